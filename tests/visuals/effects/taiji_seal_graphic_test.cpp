// The Taiji seal graphic: what each kind draws (counts and a vertex digest), the trigram dial, the
// inward spiral of a stroke whose radius shrinks, and how a narrow rectangle scales the emblems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/taiji_seal_graphic.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;
using Kind = TaijiSealGraphic::Kind;

constexpr float Pi = 3.14159265358979f;

class SealTest : public ::testing::Test {
protected:
    SealTest() : scene(engine), root(scene.CreateRoot("Canvas")) { root.AddComponent<Canvas>(); }

    TaijiSealGraphic& Seal(Kind kind, float w = 200, float h = 200) {
        Node& box = root.CreateChild("Box");
        box.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-w / 2, -h / 2}, {w / 2, h / 2});
        Node& node = TaijiSealGraphic::Make(box, "Seal", kind);
        auto* seal = node.GetComponent<TaijiSealGraphic>();
        seal->Rebuild();
        return *seal;
    }

    Platform::Engine engine;
    Scene scene;
    Node& root;
};

Vector2 Xy(const UiVertex& v) { return {v.position.x, v.position.y}; }
float Length(Vector2 v) { return std::hypot(v.x, v.y); }

// FNV-1a over positions in 1/64 units and the colour bytes, so a golden survives last-bit differences.
uint64_t Digest(const Mesh& mesh) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            h ^= (value >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (const UiVertex& v : mesh.vertices) {
        mix(static_cast<uint32_t>(static_cast<int32_t>(std::lround(v.position.x * 64.0f))));
        mix(static_cast<uint32_t>(static_cast<int32_t>(std::lround(v.position.y * 64.0f))));
        mix(static_cast<uint32_t>(v.color.r) | static_cast<uint32_t>(v.color.g) << 8 |
            static_cast<uint32_t>(v.color.b) << 16 | static_cast<uint32_t>(v.color.a) << 24);
    }
    for (uint32_t i : mesh.indices) mix(i);
    return h;
}

TEST_F(SealTest, MakeStretchesAnUnhitSealOverItsParent) {
    Node& box = root.CreateChild("Box");
    Node& node = TaijiSealGraphic::Make(box, "Plume", Kind::Feather);
    EXPECT_EQ(node.Name(), "Plume");
    EXPECT_EQ(node.Parent(), &box);
    EXPECT_EQ(node.Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(node.Transform().AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(node.Transform().OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(node.Transform().OffsetMax(), Vector2(0, 0));
    const auto* seal = node.GetComponent<TaijiSealGraphic>();
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->GetKind(), Kind::Feather);
    EXPECT_FALSE(seal->RaycastTarget());
    EXPECT_TRUE(seal->CullTransparentMesh());
}

// Counts follow from the primitives: a stroke is 64 triangles and 27 highlight lines (300 vertices, 118
// triangles), a glow 50 / 48, a star or gem 12 / 4, a line 4 / 2, a 72-segment ring 146 / 144, an inset
// plate 16 / 16. A width that swells as sin(pi m) is zero at the end of its run, so that last segment
// draws nothing. The digests were taken from a run checked against these counts, the probes of the draw test and a
// look at the drawn emblems.
TEST_F(SealTest, EachKindDrawsItsFixedMesh) {
    struct Case {
        Kind kind;
        uint32_t vertices;
        size_t triangles;
        uint64_t digest;
    } const cases[] = {
        // Four strokes, a glow and a star, seven stars.
        {Kind::Whip, 1346, 552, 4753374657696846380ull},
        // Two glows, two legs, two wings (a triangle and nine feathers), the body, 24 neck lines, beak,
        // head, crown and eye.
        {Kind::Crane, 729, 461, 9347016122193977859ull},
        // Two passes of three strokes, a glow and a star.
        {Kind::Clouds, 1924, 812, 10951025898607544407ull},
        // Two rings, 12 solid and 12 broken bars (36 lines), eight stars.
        {Kind::Dial, 532, 392, 13536751589098565185ull},
        // Six strokes and six stars.
        {Kind::Lightning, 1872, 732, 15560513499648411157ull},
        // Four triangles and the quill.
        {Kind::Feather, 16, 6, 8528298891696642404ull},
        // Two plates and four corner ornaments (two spikes with their lines, a gem and a star each).
        {Kind::Tide, 184, 88, 18037195447444811835ull},
        {Kind::Frame, 152, 56, 5004662049719402491ull},
        // Currents (four sides of 64 triangles, 32 lines and 4 stars), four crests of 23 drawn segments
        // of two lines, a curl stroke and a star.
        {Kind::Waves, 3456, 1432, 7851280149682981716ull},
        // Four wash triangles and the storm currents.
        {Kind::Wash, 1484, 580, 12783259903321903572ull},
        // Four meridians: 21 segments of three lines and a last of one, four stars, a glow and a star,
        // two flame triangles.
        {Kind::Arcs, 1488, 792, 8502048131331633165ull},
    };
    for (const Case& c : cases) {
        const Mesh& mesh = Seal(c.kind).GetMesh();
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << static_cast<int>(c.kind);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << static_cast<int>(c.kind);
        EXPECT_EQ(Digest(mesh), c.digest) << static_cast<int>(c.kind);
    }
}

TEST_F(SealTest, AKindOutsideTheElevenDrawsNothing) {
    for (int32_t k : {-1, 11, 99}) EXPECT_EQ(Seal(static_cast<Kind>(k)).GetMesh().VertexCount(), 0u) << k;
}

// Each line quad of the dial is read back into (trigram, bar, solid): its centre's direction gives the
// trigram, its radius the bar, its length whether the bar is whole or broken.
TEST_F(SealTest, TheDialsTrigramsFollowTheGrayCode) {
    const float s = 100;
    const Mesh& mesh = Seal(Kind::Dial).GetMesh();
    int pieces[8][3] = {};
    int solid[8][3] = {};
    const auto& ix = mesh.indices;
    for (size_t t = 0; t + 5 < ix.size(); t += 3) {
        const uint32_t i = ix[t];
        // A line is the triangle pair (i, i+1, i+2), (i+2, i+3, i); rings share vertices between
        // neighbours and stars are single triangles.
        if (!(ix[t + 1] == i + 1 && ix[t + 2] == i + 2 && ix[t + 3] == i + 2 && ix[t + 4] == i + 3 && ix[t + 5] == i))
            continue;
        const Vector2 a = Xy(mesh.vertices[i]), b = Xy(mesh.vertices[i + 1]);
        const Vector2 c = Xy(mesh.vertices[i + 2]), d = Xy(mesh.vertices[i + 3]);
        const Vector2 centre = (a + b + c + d) * 0.25f;
        const float length = Length((c + d) * 0.5f - (a + b) * 0.5f);
        float angle = std::atan2(centre.y, centre.x) * 180.0f / Pi;
        if (angle < 0) angle += 360;
        const int j = static_cast<int>(std::lround(angle / 45.0f)) % 8;
        const float radius = Length(centre) / s;
        const int bar = static_cast<int>(std::lround((radius - 0.795f) / 0.045f));
        ASSERT_GE(bar, 0);
        ASSERT_LE(bar, 2);
        ++pieces[j][bar];
        if (std::fabs(length - 0.232f * s) < 0.01f) {
            ++solid[j][bar];
        } else {
            EXPECT_NEAR(length, (0.116f - 0.02552f) * s, 0.01f);
        }
        t += 3;
    }
    // Bars b = 0, 1, 2 of trigram j are solid where bit b of j ^ (j >> 1) is set.
    const char* patterns[8] = {"---", "#--", "##-", "-#-", "-##", "###", "#-#", "--#"};
    for (int j = 0; j < 8; ++j) {
        for (int b = 0; b < 3; ++b) {
            const bool whole = patterns[j][b] == '#';
            EXPECT_EQ(pieces[j][b], whole ? 1 : 2) << j << " " << b;
            EXPECT_EQ(solid[j][b], whole ? 1 : 0) << j << " " << b;
        }
    }
}

// The whip's Pearl stroke runs from radius 0.98 to 0.78: its outer points come steadily inward.
TEST_F(SealTest, AStrokeWhoseEndIsInsideItsStartSpiralsInward) {
    const float s = 100;
    const Mesh& mesh = Seal(Kind::Whip).GetMesh();
    // After two strokes, the glow and the star, and the Light stroke: 300 + 300 + 50 + 12 + 300.
    const uint32_t first = 962;
    std::vector<float> radii;
    // Step i draws its two triangles (6 vertices) then, from step 6, its line (4): the new outer point is
    // the third vertex of the step's first triangle.
    uint32_t v = first;
    for (int i = 1; i <= 32; ++i) {
        radii.push_back(Length(Xy(mesh.vertices[v + 2])) / s);
        v += 6 + (i >= 6 ? 4 : 0);
    }
    EXPECT_NEAR(radii.front(), 0.98f - 0.2f / 32.0f, 1e-3f);
    EXPECT_NEAR(radii.back(), 0.78f, 1e-3f);
    for (size_t i = 1; i < radii.size(); ++i) EXPECT_LT(radii[i], radii[i - 1]) << i;
    // Its final outer point lies at 184 + 192 = 376 degrees, that is 16.
    const Vector2 last = Xy(mesh.vertices[v - 4 - 6 + 2]);
    EXPECT_NEAR(std::atan2(last.y, last.x) * 180.0f / Pi, 16.0f, 0.05f);
}

// s is half the smaller side: in a 60 x 200 rectangle the dial keeps a radius of 0.926 x 30 on both axes,
// while the frame kinds still reach out to the rectangle's own width and height.
TEST_F(SealTest, ANarrowRectangleScalesRadiiByHalfItsWidth) {
    auto extent = [](const Mesh& mesh) {
        Vector2 e;
        for (const UiVertex& v : mesh.vertices) {
            e.x = std::max(e.x, std::fabs(v.position.x));
            e.y = std::max(e.y, std::fabs(v.position.y));
        }
        return e;
    };
    const Vector2 dial = extent(Seal(Kind::Dial, 60, 200).GetMesh());
    // Furthest out are the tips of the large stars at 22.5 + 90 k degrees: 0.92 s cos 22.5 + 0.084 s on
    // either axis, a little past the outer ring's edge at 0.926 s.
    const float tip = 30.0f * (0.92f * std::cos(Pi / 8) + 0.084f);
    EXPECT_NEAR(dial.x, tip, 0.02f);
    EXPECT_NEAR(dial.y, tip, 0.02f);

    struct Reach {
        Kind kind;
        float x, y; // fraction of the half-width and half-height reached
    } const reaches[] = {{Kind::Tide, 0.996f, 0.992f},
                         {Kind::Frame, 0.984f, 0.97f},
                         {Kind::Wash, 1.0f, 1.0f},
                         {Kind::Waves, 0.84f, 0.95f},
                         {Kind::Arcs, 0.9f, 0.9f}};
    for (const Reach& r : reaches) {
        const Vector2 e = extent(Seal(r.kind, 60, 200).GetMesh());
        EXPECT_GE(e.x, r.x * 30.0f - 0.05f) << static_cast<int>(r.kind);
        EXPECT_GE(e.y, r.y * 100.0f - 0.05f) << static_cast<int>(r.kind);
        // Only the corner stars and the meridian nodes poke a little past the edge.
        EXPECT_LE(e.x, 1.05f * 30.0f) << static_cast<int>(r.kind);
        EXPECT_LE(e.y, 1.05f * 100.0f) << static_cast<int>(r.kind);
    }
}

// The feather runs from p - (0.89 s, 0.34 s) to p + (0.89 s, 0.34 s): its first vertex is the root and
// its last triangle ends on the tip, in Light.
TEST_F(SealTest, TheFeatherRunsAlongItsDiagonal) {
    const Mesh& mesh = Seal(Kind::Feather).GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 16u);
    EXPECT_NEAR(mesh.vertices[0].position.x, -89.0f, 1e-3f);
    EXPECT_NEAR(mesh.vertices[0].position.y, -34.0f, 1e-3f);
    EXPECT_NEAR(mesh.vertices[11].position.x, 89.0f, 1e-3f);
    EXPECT_NEAR(mesh.vertices[11].position.y, 34.0f, 1e-3f);
    const Color32 light = ToColor32(UI::AstrolabeGraphic::Light);
    EXPECT_EQ(mesh.vertices[11].color.r, light.r);
    EXPECT_EQ(mesh.vertices[11].color.b, light.b);
    // The root of the lower half is Ink.
    EXPECT_EQ(mesh.vertices[6].color.b, ToColor32(TaijiSealGraphic::Ink).b);
}

} // namespace
} // namespace Pelloran::Visuals
