// The legendary heroes' motif painters: their fixed meshes, their pinned vertex buffers, the roster colour
// kept under any tint, and the figures the painters promise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/units/legendary_roster.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/balls/duel_orb_art.h"
#include "visuals/balls/legendary_orb_painters.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Layer = DuelOrbArt::Layer;

constexpr float Pi = 3.14159265358979f;

class LegendaryPainterTest : public ::testing::Test {
protected:
    LegendaryPainterTest() : scene(engine), root(scene.CreateRoot("Canvas")) { root.AddComponent<Canvas>(); }

    // The body (Signature layer) or the motes (Motes layer) of a hero's motif on a w x h portrait.
    const Mesh& Painted(const std::string& hero, bool detail, float w = 100, float h = 100) {
        Node& portrait = root.CreateChild("Portrait");
        portrait.Transform().Place({0, 0}, {0, 0}, {0, 0}, {w, h});
        DuelOrbArt& art = DuelOrbArt::Create(portrait, detail ? Layer::Motes : Layer::Signature);
        art.Configure(hero, tint, 1, false);
        art.Rebuild();
        return art.GetMesh();
    }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    Color tint{0.2f, 0.6f, 1.0f, 1.0f};
};

// The vertex buffer and triangle list reduced to 64 bits: positions in 1/64 units, colours as bytes.
uint64_t Digest(const Mesh& mesh) {
    uint64_t h = 14695981039346656037ull;
    auto add = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) {
            h ^= (v >> (8 * k)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (const UiVertex& v : mesh.vertices) {
        add(static_cast<uint32_t>(static_cast<int32_t>(std::lround(v.position.x * 64.0f))));
        add(static_cast<uint32_t>(static_cast<int32_t>(std::lround(v.position.y * 64.0f))));
        add(static_cast<uint32_t>(v.color.r) | static_cast<uint32_t>(v.color.g) << 8 |
            static_cast<uint32_t>(v.color.b) << 16 | static_cast<uint32_t>(v.color.a) << 24);
    }
    for (const uint32_t i : mesh.indices) add(i);
    return h;
}

std::string Hex(uint64_t v) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

Vector2 Xy(const UiVertex& v) { return {v.position.x, v.position.y}; }
float Length(Vector2 v) { return std::hypot(v.x, v.y); }
float AngleOf(Vector2 v) {
    const float a = std::atan2(v.y, v.x) * 180.0f / Pi;
    return a < 0 ? a + 360.0f : a;
}
// A star's first triangle straddles its centre: the mean of its base points is the centre.
Vector2 StarCentre(const Mesh& mesh, size_t first) {
    return (Xy(mesh.vertices[first]) + Xy(mesh.vertices[first + 2])) * 0.5f;
}
// A crystal's back tip is its first vertex and its front tip its third.
Vector2 CrystalCentre(const Mesh& mesh, size_t first) {
    return (Xy(mesh.vertices[first]) + Xy(mesh.vertices[first + 2])) * 0.5f;
}

Color32 RosterColour(const std::string& hero) {
    return ToColor32(Platform::ParseHtmlColor(Core::Units::LegendaryRoster::Find(hero)->Hex));
}

const std::vector<std::string> SkillHueHeroes{"nightveil",  "staranchor", "eclipse",   "judicator", "mirrorchant",
                                              "tidecaller", "dragonvein", "firefly",   "soulpact",  "stormcrown",
                                              "dawnwarden", "starfall",   "hourglass", "iriscrown"};

// Triangles: a triangle 1, a line 2, a star 4, a crystal 2, a ribbon 28, an arc 2 per step, a ring 2 per
// segment. Vertices: 3 per triangle, 4 per line, 12 per star, 6 per crystal, 30 per ribbon, 2 + 2 per step
// per arc, 2 + 2 per segment per ring.
TEST_F(LegendaryPainterTest, EachPainterDrawsItsFixedTriangleCounts) {
    struct Case {
        const char* hero;
        size_t bodyTriangles, motesTriangles, bodyVertices, motesVertices;
    } cases[] = {
        {"nightveil", 112, 26, 228, 72},    {"staranchor", 116, 124, 214, 156}, {"eclipse", 103, 170, 147, 240},
        {"judicator", 70, 22, 130, 58},     {"mirrorchant", 124, 30, 372, 86},  {"tidecaller", 108, 48, 172, 144},
        {"dragonvein", 108, 40, 212, 108},  {"firefly", 120, 64, 224, 192},     {"soulpact", 116, 76, 348, 120},
        {"stormcrown", 123, 108, 213, 162}, {"dawnwarden", 132, 180, 198, 216}, {"starfall", 56, 28, 168, 84},
        {"hourglass", 240, 40, 344, 120},   {"iriscrown", 46, 110, 124, 176},   {"frostqueen", 132, 60, 208, 180},
    };
    ASSERT_EQ(std::size(cases), Core::Units::LegendaryRoster::Entries().size());
    for (const Case& c : cases) {
        EXPECT_NE(DuelOrbArt::PainterFor(c.hero), nullptr) << c.hero;
        EXPECT_TRUE(Core::Units::LegendaryRoster::Contains(c.hero)) << c.hero;
        for (const Vector2 size : {Vector2{100, 100}, Vector2{170, 120}}) {
            const Mesh& body = Painted(c.hero, false, size.x, size.y);
            const Mesh& motes = Painted(c.hero, true, size.x, size.y);
            EXPECT_EQ(body.TriangleCount(), c.bodyTriangles) << c.hero;
            EXPECT_EQ(motes.TriangleCount(), c.motesTriangles) << c.hero;
            EXPECT_EQ(body.VertexCount(), c.bodyVertices) << c.hero;
            EXPECT_EQ(motes.VertexCount(), c.motesVertices) << c.hero;
        }
    }
}

// Painters are deterministic: each body and each motes buffer is pinned, and a wide portrait draws the
// motif of a square of its smaller side.
TEST_F(LegendaryPainterTest, VertexBuffersArePinned) {
    struct Case {
        const char* hero;
        uint64_t body, motes;
    } cases[] = {
        {"nightveil", 0xc27c3a00d7c6b0a3ull, 0xeeaafbc1cd3412b8ull},
        {"staranchor", 0x3ea5e4238733e837ull, 0xe907dbfe4542a3edull},
        {"eclipse", 0xf1a3f03a8520e1deull, 0xfdcfbd63ace92a60ull},
        {"judicator", 0xddbd8c5093ece2a9ull, 0xd5ed010d0fd0fd77ull},
        {"mirrorchant", 0xe1e04d9034fb7411ull, 0xecfa0696c3391ea7ull},
        {"tidecaller", 0x39bce6a43f99ac5dull, 0x46447919309988b3ull},
        {"dragonvein", 0x9841e6ee7444c8ffull, 0x465cd61216560865ull},
        {"firefly", 0xfce788e79361dabdull, 0x7ea9a38eb19fa661ull},
        {"soulpact", 0x675e0eab8b805df9ull, 0xc9065fe27c4be107ull},
        {"stormcrown", 0x402b0679368e6ca3ull, 0xb613ad69b012f2a4ull},
        {"dawnwarden", 0x3d94f5867daf0040ull, 0xf57e7f963d08a4b8ull},
        {"starfall", 0xa417670a5d6dc543ull, 0x9123053dac4cf2feull},
        {"hourglass", 0x18c63b4e3b64328aull, 0x07f50bd66250e4ffull},
        {"iriscrown", 0xa4fd60dd964083d7ull, 0xbd7eb18025e6e425ull},
        {"frostqueen", 0x6c9dfc71e61bdf22ull, 0xcde09a3ccf8e1490ull},
    };
    for (const Case& c : cases) {
        const uint64_t body = Digest(Painted(c.hero, false)), motes = Digest(Painted(c.hero, true));
        EXPECT_EQ(Hex(body), Hex(c.body)) << c.hero << " body";
        EXPECT_EQ(Hex(motes), Hex(c.motes)) << c.hero << " motes";
        EXPECT_EQ(body, Digest(Painted(c.hero, false))) << c.hero;
        for (const bool detail : {false, true})
            EXPECT_EQ(Digest(Painted(c.hero, detail, 170, 120)), Digest(Painted(c.hero, detail, 120, 120))) << c.hero;
    }
}

// A legendary motif keeps its roster colour whatever the tint: what is drawn in the roster colour under one
// tint is drawn in it under another.
TEST_F(LegendaryPainterTest, SkillHueHeroesKeepTheirRosterColour) {
    for (const std::string& hero : SkillHueHeroes) {
        const Color32 roster = RosterColour(hero);
        size_t kept = 0;
        for (const bool detail : {false, true}) {
            tint = {0.2f, 0.6f, 1.0f, 1.0f};
            const Mesh& first = Painted(hero, detail);
            tint = {0.9f, 0.1f, 0.3f, 0.5f};
            const Mesh& second = Painted(hero, detail);
            ASSERT_EQ(first.VertexCount(), second.VertexCount()) << hero;
            for (size_t k = 0; k < first.vertices.size(); ++k) {
                if (first.vertices[k].color != roster) continue;
                EXPECT_EQ(second.vertices[k].color, roster) << hero << " vertex " << k;
                ++kept;
            }
        }
        EXPECT_GT(kept, 0u) << hero;
    }
    tint = {0.2f, 0.6f, 1.0f, 1.0f};
}

// The frost queen is on the roster but paints in the tint.
TEST_F(LegendaryPainterTest, IceCrownFollowsTheTint) {
    const Color32 roster = RosterColour("frostqueen");
    for (const bool detail : {false, true}) {
        size_t tinted = 0;
        for (const UiVertex& v : Painted("frostqueen", detail).vertices) {
            EXPECT_NE(v.color, roster);
            if (v.color == ToColor32(tint)) ++tinted;
        }
        EXPECT_GT(tinted, 0u) << detail;
    }
    // Painted in the roster colour, the crown shows it where it showed the tint.
    const Mesh& plain = Painted("frostqueen", false);
    const Color tinted = tint;
    tint = Platform::ParseHtmlColor(Core::Units::LegendaryRoster::Find("frostqueen")->Hex);
    const Mesh& rosterTinted = Painted("frostqueen", false);
    tint = tinted;
    for (size_t k = 0; k < plain.vertices.size(); ++k) {
        if (plain.vertices[k].color == ToColor32(tinted)) {
            EXPECT_EQ(rosterTinted.vertices[k].color, roster) << k;
        }
    }
}

// Two tints change only what is listed with the tint: the first arc's start colour and the flare bases.
TEST_F(LegendaryPainterTest, EclipseDiffersOnlyWhereTheTintIsListed) {
    const Mesh& first = Painted("eclipse", false);
    tint = {0.9f, 0.1f, 0.3f, 1.0f};
    const Mesh& second = Painted("eclipse", false);
    // The light arc's 21 inner vertices; then, after both arcs (42 + 40 vertices), per flare of 13
    // vertices the first facet's base corners and the second facet's base.
    std::set<size_t> listed;
    for (size_t k = 0; k <= 40; k += 2) listed.insert(k);
    for (size_t f = 0; f < 5; ++f)
        for (const size_t k : {0u, 2u, 5u}) listed.insert(82 + 13 * f + k);
    ASSERT_EQ(first.VertexCount(), second.VertexCount());
    for (size_t k = 0; k < first.vertices.size(); ++k)
        EXPECT_EQ(first.vertices[k].color != second.vertices[k].color, listed.count(k) == 1) << k;
    const Mesh& firstMotes = Painted("eclipse", true);
    tint = {0.2f, 0.6f, 1.0f, 1.0f};
    EXPECT_EQ(Digest(firstMotes), Digest(Painted("eclipse", true)));
}

// Both notes stand upright with their flags to the right; their feet sit at -9 and 171 degrees.
TEST_F(LegendaryPainterTest, MirrorSongNotesStandUpright) {
    const Mesh& mesh = Painted("mirrorchant", true);
    // Per half: the stem (4 vertices), the flag (3), the head (24) and a star (12).
    for (size_t half = 0; half < 2; ++half) {
        const size_t first = 43 * half;
        const Vector2 top = Xy(mesh.vertices[first + 4]), flag = Xy(mesh.vertices[first + 5]);
        const Vector2 foot = Xy(mesh.vertices[first + 7]);
        EXPECT_NEAR(top.y - foot.y, 0.246f * 50, 1e-3f) << half;
        EXPECT_NEAR(top.x - foot.x, 0.066f * 50, 1e-3f) << half;
        EXPECT_NEAR(flag.x - top.x, 0.114f * 50, 1e-3f) << half;
        EXPECT_NEAR(AngleOf(foot), half == 0 ? 351.0f : 171.0f, 0.01f) << half;
        EXPECT_NEAR(Length(foot), 0.91f * 50, 1e-3f) << half;
        EXPECT_NEAR(StarCentre(mesh, first + 31).x, foot.x - 0.048f * 50, 1e-3f) << half;
    }
}

// The left pass puts its large crystal at the bottom, the right pass at the top.
TEST_F(LegendaryPainterTest, TimeSandCrystalsSitBelowThenAbove) {
    const Mesh& mesh = Painted("hourglass", true);
    // Per side: five grains (30 vertices) and the middle grain's star (12), then the large crystal.
    for (size_t side = 0; side < 2; ++side) {
        const Vector2 q = CrystalCentre(mesh, 60 * side + 42);
        EXPECT_NEAR(q.x, 0, 1e-4f) << side;
        EXPECT_NEAR(q.y, (side == 0 ? -0.856f : 0.856f) * 50, 1e-3f) << side;
        EXPECT_NEAR(Length(Xy(mesh.vertices[60 * side + 44]) - Xy(mesh.vertices[60 * side + 42])), 2 * 0.24f * 50,
                    1e-3f);
    }
}

// Each crown prong ends in a star: the middle one (90 degrees) reaches 1.091, the others 1.004.
TEST_F(LegendaryPainterTest, StormCrownMiddleProngStandsTallest) {
    const Mesh& mesh = Painted("stormcrown", false);
    // Per pass: a rim arc (20 vertices), nine lines (36), a spark (3), then the star.
    const float reach[] = {1.004f, 1.091f, 1.004f};
    for (size_t k = 0; k < 3; ++k) {
        const Vector2 tip = StarCentre(mesh, 71 * k + 59);
        EXPECT_NEAR(Length(tip), std::hypot(reach[k], 0.032f) * 50, 1e-3f) << k;
        EXPECT_NEAR(Length(tip) / 50, reach[k], 0.0006f) << k;
    }
}

// The nine sun rays reach 1.128 in the middle, 1.057 and 0.984 alternately beside it.
TEST_F(LegendaryPainterTest, DawnMiddleRayReachesFurthest) {
    const Mesh& mesh = Painted("dawnwarden", false);
    // After two rim arcs (50 + 46 vertices), a ray is two facets and a line (10 vertices); its tip is the
    // third vertex.
    const float reach[] = {1.057f, 0.984f, 1.057f, 0.984f, 1.128f, 0.984f, 1.057f, 0.984f, 1.057f};
    for (size_t n = 0; n < 9; ++n) {
        const Vector2 tip = Xy(mesh.vertices[96 + 10 * n + 2]);
        EXPECT_NEAR(Length(tip), reach[n] * 50, 1e-3f) << n;
        EXPECT_NEAR(AngleOf(tip), 18.0f + 18.0f * static_cast<float>(n), 0.01f) << n;
    }
}

// Two large meteors with tails of 0.795 and two small ones, at scale 0.69, with tails of 0.4; the tails
// trail up and to the right.
TEST_F(LegendaryPainterTest, MeteorShowerHasTwoSizes) {
    const Mesh& mesh = Painted("starfall", false);
    const float tails[] = {0.795f, 0.4f, 0.795f, 0.4f}, scales[] = {1, 0.69f, 1, 0.69f};
    const float flight = std::hypot(0.825f, 0.565f); // the flight direction is a unit vector to 1e-4
    // Per meteor: four facets (12 vertices), a crystal (6), two stars (24).
    for (size_t m = 0; m < 4; ++m) {
        const Vector2 head = Xy(mesh.vertices[42 * m]), tail = Xy(mesh.vertices[42 * m + 2]);
        EXPECT_NEAR(Length(tail - head), tails[m] * flight * 50, 1e-3f) << m;
        EXPECT_GT(tail.x, head.x);
        EXPECT_GT(tail.y, head.y);
        EXPECT_NEAR(Length(Xy(mesh.vertices[42 * m + 14]) - Xy(mesh.vertices[42 * m + 12])),
                    2 * 0.12f * scales[m] * flight * 50, 1e-3f)
            << m;
    }
}

// Stars sit on the tip of shard 0 only and on the mote crystals of shards -2, 0 and 2.
TEST_F(LegendaryPainterTest, PrismStarsOnlyWhereListed) {
    const Mesh& body = Painted("iriscrown", false);
    // Per shard four facets and a line (16 vertices); shard 0 (the fourth) adds a star.
    ASSERT_EQ(body.VertexCount(), 7u * 16u + 12u);
    const Vector2 tip = StarCentre(body, 3 * 16 + 16);
    EXPECT_NEAR(AngleOf(tip), 90, 0.01f);
    EXPECT_NEAR(Length(tip), 1.11f * 50, 1e-3f);
    const Mesh& motes = Painted("iriscrown", true);
    // Per shard an arc (14 vertices) and a crystal (6), and a star for even shards.
    size_t first = 0;
    for (int n = -3; n <= 3; ++n) {
        first += 20;
        if (n % 2 != 0) continue;
        const Vector2 q = StarCentre(motes, first);
        EXPECT_NEAR(AngleOf(q), 213.0f + 19.0f * static_cast<float>(n + 3), 0.01f) << n;
        EXPECT_NEAR(Length(q), 0.917f * 50, 1e-3f) << n;
        first += 12;
    }
    EXPECT_EQ(first, motes.VertexCount());
}

// The shards' spectral colours: hue (n + 3) 0.131 of a turn, saturation 0.68, value 1.
TEST(LegendaryOrbPainters, SpectralColoursComeFromHsv) {
    struct Case {
        float hue, saturation, value;
        Color rgb;
    } cases[] = {
        {0, 0.68f, 1, {1, 0.32f, 0.32f, 1}},         {0.131f, 0.68f, 1, {1, 0.85448f, 0.32f, 1}},
        {0.262f, 0.68f, 1, {0.61104f, 1, 0.32f, 1}}, {0.393f, 0.68f, 1, {0.32f, 1, 0.56344f, 1}},
        {0.524f, 0.68f, 1, {0.32f, 0.90208f, 1, 1}}, {0.655f, 0.68f, 1, {0.32f, 0.3676f, 1, 1}},
        {0.786f, 0.68f, 1, {0.80688f, 0.32f, 1, 1}}, {1.25f, 1, 0.5f, {0.25f, 0.5f, 0, 1}},
        {-0.5f, 0, 0.8f, {0.8f, 0.8f, 0.8f, 1}},     {1.0f / 3.0f, 1, 1, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        const Color rgb = HsvToRgb(c.hue, c.saturation, c.value);
        EXPECT_NEAR(rgb.r, c.rgb.r, 1e-4f) << c.hue;
        EXPECT_NEAR(rgb.g, c.rgb.g, 1e-4f) << c.hue;
        EXPECT_NEAR(rgb.b, c.rgb.b, 1e-4f) << c.hue;
        EXPECT_EQ(rgb.a, 1) << c.hue;
    }
    const Color nan = HsvToRgb(std::nanf(""), 1, 1);
    EXPECT_TRUE(std::isfinite(nan.r) && std::isfinite(nan.g) && std::isfinite(nan.b));
}

} // namespace
} // namespace Pelloran::Visuals
