// Orb art layers: what each layer draws for a table of sizes and looks, motif membership and dispatch,
// binding of the motes, and the pose, glint, crest and motif motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/units/legendary_roster.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/balls/duel_orb_art.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Layer = DuelOrbArt::Layer;
using Source = DuelOrbArt::MotifSource;

// Used as the shot age to mean that no shot is in flight: the shot table below expects kick and
// gain of 0 for it, crit or not.
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float Pi = 3.14159265358979f;

// The order matters: the dispatch test compares this list index by index with
// DuelOrbArt::Painters, so a new painter hero must stand at the same position in both. These 26
// ids, the 4 figures, the 27 crests and "ruzezire" make up the 58 that the membership test
// expects.
const std::vector<std::string> PainterHeroes{
    "arc",        "needle",      "stone",      "ironthorn",  "hexmist",   "burstwave",  "tripulse",
    "mint",       "taiji",       "moonfan",    "growth",     "nightveil", "staranchor", "eclipse",
    "judicator",  "mirrorchant", "tidecaller", "dragonvein", "firefly",   "soulpact",   "stormcrown",
    "dawnwarden", "starfall",    "hourglass",  "iriscrown",  "frostqueen"};
// A reference to the same list, so the tests that loop over it cover all 26 painter heroes, and
// the dispatch test expects a painter for each. It must be defined after PainterHeroes, which it
// binds to.
const std::vector<std::string>& BuiltPainters = PainterHeroes;
const std::vector<std::string> FigureHeroes{"volt", "void", "flare", "frost"};
const std::vector<std::string> CrestHeroes{
    "syl",     "swift",    "lens",     "nova",     "twin",     "bloom",    "chaos",     "forge",     "prism",
    "shock",   "tempo",    "chorus",   "hunter",   "pursue",   "reaper",   "xuanwu",    "breaker",   "gravity",
    "dawnray", "snowbell", "guardian", "hunter-x", "sentinel", "ascender", "emberseed", "equalizer", "rankcatalyst"};

// Shared fixture: a canvas root under which each test builds its own portraits. Layers read the
// fixture's tint at the moment they are configured, so a test changes the look by assigning tint
// before it builds a layer, and puts the old value back if it builds more.
class OrbArtTest : public ::testing::Test {
protected:
    OrbArtTest() : scene(engine), root(scene.CreateRoot("Canvas")) { root.AddComponent<Canvas>(); }

    // Adds a new child on each call, so layers built earlier in a test keep their own node and
    // mesh and can be compared with later ones.
    Node& Portrait(float w, float h) {
        Node& node = root.CreateChild("Portrait");
        node.Transform().Place({0, 0}, {0, 0}, {0, 0}, {w, h});
        return node;
    }
    // Rebuilds the mesh directly, without a canvas update, so that a test can read vertices at
    // once. The layer takes its size from the portrait; at the default 100 x 100 the unit s, half
    // the shorter side, is 50.
    DuelOrbArt& Layered(Layer layer, const std::string& hero, int32_t rank, bool framed, float w = 100, float h = 100) {
        DuelOrbArt& art = DuelOrbArt::Create(Portrait(w, h), layer);
        art.Configure(hero, tint, rank, framed);
        art.Rebuild();
        return art;
    }

    // Members are initialised in the order they are declared: the scene takes the engine and the
    // root comes from the scene, so these three must stay in this order.
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Color tint{0.2f, 0.6f, 1.0f, 1.0f};
};

// Distance from the local origin, which is the centre of the rectangle because Create sets the
// pivot to (0.5, 0.5).
float Radius(const UiVertex& v) { return std::hypot(v.position.x, v.position.y); }
// An empty mesh gives 0, which is why the rows that expect no triangles can use an extent of 0.
float MaxRadius(const Mesh& mesh) {
    float r = 0;
    for (const UiVertex& v : mesh.vertices) r = std::max(r, Radius(v));
    return r;
}
// Degrees counter-clockwise from the positive x axis. atan2 returns -180 to 180, so negative
// results are shifted: straight down is -90 and becomes 270. A direction a hair below the x axis
// reads as nearly 360, not 0.
float AngleOf(Vector2 v) {
    float a = std::atan2(v.y, v.x) * 180.0f / Pi;
    return a < 0 ? a + 360.0f : a;
}
Vector2 Xy(const UiVertex& v) { return {v.position.x, v.position.y}; }

// Membership is checked from both sides: each listed id is accepted, and near misses are refused.
TEST(OrbMotifs, ExactlyTheListedHeroesHaveAMotif) {
    size_t count = 0;
    for (const auto* group : {&PainterHeroes, &FigureHeroes, &CrestHeroes})
        for (const std::string& id : *group) {
            EXPECT_TRUE(DuelOrbArt::SupportsMotif(id)) << id;
            ++count;
        }
    EXPECT_TRUE(DuelOrbArt::SupportsMotif("ruzezire"));
    // 26 painters + 4 figures + 27 crests = 57, plus "ruzezire", which stands in no list. Adding a
    // hero to a list means raising this total too.
    EXPECT_EQ(count + 1, 58u);
    // The match is on the whole id and is case-sensitive: a capital, a trailing space, a dropped
    // hyphen or a truncated id must all fail.
    for (const char* id : {"Volt", "volt ", "", "hunterx", "hunter-", "ruzezir", "ember", "lightning"})
        EXPECT_FALSE(DuelOrbArt::SupportsMotif(id)) << '"' << id << '"';
}

// Sources decide which code draws a hero, so the lists must not overlap; an id without a motif,
// such as the capitalised "Arc", maps to None.
TEST(OrbMotifs, DispatchSendsEachHeroToItsDrawer) {
    for (const std::string& id : PainterHeroes) EXPECT_EQ(DuelOrbArt::MotifSourceOf(id), Source::Painter) << id;
    for (const std::string& id : FigureHeroes) EXPECT_EQ(DuelOrbArt::MotifSourceOf(id), Source::Figure) << id;
    for (const std::string& id : CrestHeroes) EXPECT_EQ(DuelOrbArt::MotifSourceOf(id), Source::Crest) << id;
    EXPECT_EQ(DuelOrbArt::MotifSourceOf("ruzezire"), Source::EmberFlow);
    EXPECT_EQ(DuelOrbArt::MotifSourceOf("Arc"), Source::None);
    EXPECT_EQ(DuelOrbArt::MotifSourceOf(""), Source::None);
    // The painter table holds the painter heroes in dispatch order, each with its painter.
    ASSERT_EQ(DuelOrbArt::Painters.size(), PainterHeroes.size());
    // The size was asserted just before, so the index stays within both containers.
    for (size_t i = 0; i < PainterHeroes.size(); ++i) {
        EXPECT_EQ(DuelOrbArt::Painters[i].hero, PainterHeroes[i]);
        const bool built =
            std::find(BuiltPainters.begin(), BuiltPainters.end(), PainterHeroes[i]) != BuiltPainters.end();
        EXPECT_EQ(DuelOrbArt::PainterFor(PainterHeroes[i]) != nullptr, built) << PainterHeroes[i];
    }
    // PainterFor answers for painter heroes only; a figure hero has a motif and still gets null.
    EXPECT_EQ(DuelOrbArt::PainterFor("volt"), nullptr);
}

// Triangle and vertex counts and extent of each layer for sizes and looks.
TEST_F(OrbArtTest, EachLayerDrawsItsFixedMesh) {
    // One row per layer and look. The counts pin the tessellation, so changing a step count in a
    // drawer means changing its row, and also the fixed vertex indices that later tests use.
    struct Case {
        Layer layer;
        const char* hero;
        int32_t rank;
        bool framed;
        size_t triangles, vertices;
        float extent; // furthest vertex, in multiples of s
        bool exact;   // the furthest vertex lies at extent, else extent only bounds it
    } cases[] = {
        {Layer::Contact, "volt", 1, false, 96, 100, 0.99f, true},
        {Layer::Glint, "volt", 1, false, 52, 62, 0.23f, true},
        // Two rings, crescent, three highlights, rim light and specular dot; 24 per pip.
        {Layer::Glass, "volt", 1, false, 400, 416, 0.934f, true},
        {Layer::Glass, "volt", 3, false, 400 + 3 * 24, 416 + 3 * 28, 0.934f, true},
        {Layer::Glass, "volt", 7, false, 400 + 4 * 24, 416 + 4 * 28, 0.934f, true},
        {Layer::Glass, "volt", 1, true, 208, 220, 0.785f * 0.965f, true},
        {Layer::Glass, "volt", 5, true, 208 + 4 * 24, 220 + 4 * 28, 0.785f * 0.987f, true},
        {Layer::Orbit, "volt", 5, false, 2 * 60, 2 * 74, 1.051f, false},
        {Layer::Orbit, "volt", 6, false, 3 * 60, 3 * 74, 1.051f, false},
        {Layer::Orbit, "volt", 7, false, 288 + 48 + 4 * 28, 294 + 96 + 4 * 46, 1.06f, false},
        {Layer::Fusion, "volt", 5, false, 144 + 8 * 16, 148 + 8 * 30, 1.1f, true},
        {Layer::Fusion, "volt", 6, false, 216 + 8 * 16, 222 + 8 * 30, 1.1f, true},
        {Layer::Signature, "nobody", 1, false, 76 + 20, 80 + 60, 1.079f, true},
        {Layer::Signature, "volt", 1, false, 92, 192, 1.04f, false},
        {Layer::Motes, "volt", 1, false, 92, 192, 1.04f, false},
        {Layer::Signature, "void", 1, false, 168, 180, 1.02f, false},
        {Layer::Motes, "void", 1, false, 96, 126, 1.0f, false},
        {Layer::Signature, "flare", 1, false, 5 * 36 + 28, 5 * 30 + 30, 1.25f, false},
        {Layer::Motes, "flare", 1, false, 30, 90, 1.05f, false},
        {Layer::Signature, "frost", 1, false, 6 * 20, 6 * 34, 1.085f, true},
        {Layer::Motes, "frost", 1, false, 24, 72, 0.956f, false},
        {Layer::Signature, "chorus", 1, false, 28, 84, 1.017f, false},
        {Layer::Motes, "chorus", 1, false, 16, 48, 0.95f, false},
        {Layer::Signature, "syl", 1, false, 6 * 18, 6 * 24, 1.01f, false},
        {Layer::Signature, "hunter", 1, false, 4 * 20, 4 * 26, 0.94f, false},
        {Layer::Signature, "hunter-x", 1, false, 4 * 30, 4 * 36, 1.04f, false},
        {Layer::Signature, "ruzezire", 1, false, 0, 0, 0, false},
        {Layer::Motes, "", 1, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A square and a wide rectangle, with s = 50 and s = 60. The counts must be the same for
        // both, which shows that the tessellation does not depend on the size, and that the shape
        // scales with the shorter side only.
        for (const Vector2 size : {Vector2{100, 100}, Vector2{170, 120}}) {
            DuelOrbArt& art = Layered(c.layer, c.hero, c.rank, c.framed, size.x, size.y);
            const Mesh& mesh = art.GetMesh();
            const std::string what = std::string(c.hero) + " layer " + std::to_string(static_cast<int>(c.layer)) +
                                     " rank " + std::to_string(c.rank) + (c.framed ? " framed" : "");
            EXPECT_EQ(mesh.TriangleCount(), c.triangles) << what;
            EXPECT_EQ(mesh.VertexCount(), c.vertices) << what;
            const float s = std::min(size.x, size.y) / 2;
            // The upper bound applies to all rows, with 0.1 % and 0.01 units of slack for
            // rounding. Contact at s = 50 may reach 0.99 * 50 = 49.5, plus about 0.06.
            EXPECT_LE(MaxRadius(mesh), c.extent * s * 1.001f + 0.01f) << what;
            // Rows marked exact must also reach their extent to within 0.2 % of s, so a shape that
            // shrinks fails as well as one that grows.
            if (c.exact) {
                EXPECT_NEAR(MaxRadius(mesh), c.extent * s, 0.002f * s) << what;
            }
            // Needed besides the bounds: std::max in MaxRadius keeps the old radius when compared
            // with NaN, so a NaN vertex would pass the extent checks unnoticed.
            for (const UiVertex& v : mesh.vertices)
                ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << what;
        }
    }
}

// Rank 7 gives the glass its pips and the orbit its jewels at normal sizes, so an empty mesh here
// comes from the rectangle alone.
TEST_F(OrbArtTest, DegenerateRectanglesDrawNothing) {
    // The 0.5 x 0.5 case has an area and still draws nothing, so the limit is not simply zero.
    // Together with the 1 x 1 check below it places the smallest drawn side above 0.5 and at most
    // 1.
    for (const Vector2 size : {Vector2{0.5f, 0.5f}, Vector2{0, 100}, Vector2{100, 0}, Vector2{0, 0}})
        for (const Layer layer : {Layer::Contact, Layer::Glass, Layer::Signature, Layer::Orbit, Layer::Glint,
                                  Layer::Fusion, Layer::Motes}) {
            DuelOrbArt& art = Layered(layer, "volt", 7, false, size.x, size.y);
            EXPECT_EQ(art.GetMesh().TriangleCount(), 0u) << static_cast<int>(layer);
        }
    // 1 x 1 is just drawn.
    EXPECT_EQ(Layered(Layer::Glint, "volt", 1, false, 1, 1).GetMesh().TriangleCount(), 52u);
}

// Counts and reach of each painter's body (Signature) and motes (Motes), for a square and a wide rectangle.
TEST_F(OrbArtTest, PaintersDrawTheirFixedMeshes) {
    // Unlike the layer table, each row brackets the furthest vertex from both sides. The narrow
    // ranges, such as 1.083 to 1.084 for the needle, tie the extent to one particular point of the
    // drawing.
    struct Case {
        const char* hero;
        bool detail;
        size_t triangles, vertices;
        float nearest, furthest; // bounds of the furthest vertex, in multiples of s
    } cases[] = {
        {"arc", false, 234, 282, 0.954f, 1.004f},
        {"arc", true, 36, 90, 0.954f, 1.008f},
        {"needle", false, 34, 54, 1.083f, 1.084f}, // the tip
        {"needle", true, 14, 38, 1.0f, 1.095f},
        {"stone", false, 36, 90, 0.980f, 0.995f},
        {"stone", true, 21, 45, 1.024f, 1.025f},       // the rim shard
        {"ironthorn", false, 66, 180, 1.094f, 1.095f}, // the middle thorn, beyond the rim
        {"ironthorn", true, 27, 63, 1.051f, 1.07f},
        {"hexmist", false, 180, 540, 1.05f, 1.06f},
        {"hexmist", true, 36, 84, 0.937f, 0.95f},
        {"burstwave", false, 156, 220, 1.084f, 1.085f}, // the upper bubble's ring
        {"burstwave", true, 72, 216, 1.105f, 1.116f},   // the wide band's tapering ends
        {"mint", false, 128, 168, 1.049f, 1.051f},
        {"mint", true, 20, 56, 1.098f, 1.099f},        // the top crystal's point
        {"taiji", false, 80, 240, 1.074f, 1.077f},     // the widest part of a fish
        {"taiji", true, 72, 108, 1.124f, 1.125f},      // the rim star's point
        {"tripulse", false, 171, 207, 1.063f, 1.064f}, // a corner of the blade's edge line
        {"tripulse", true, 102, 144, 1.073f, 1.074f},  // the crystal's point
        {"moonfan", false, 56, 150, 1.027f, 1.028f},   // the star on the upright rib
        {"moonfan", true, 74, 114, 1.0f, 1.07f},
        {"growth", false, 80, 120, 1.027f, 1.028f}, // the top leaf's bulge
        {"growth", true, 36, 108, 0.91f, 1.01f},
    };
    for (const Case& c : cases)
        for (const Vector2 size : {Vector2{100, 100}, Vector2{170, 120}}) {
            // The same hero draws two different meshes: its body as Signature and its loose
            // details as Motes. Rank 1 without a frame is enough, since the painter meshes do not
            // depend on either.
            DuelOrbArt& art = Layered(c.detail ? Layer::Motes : Layer::Signature, c.hero, 1, false, size.x, size.y);
            const Mesh& mesh = art.GetMesh();
            const std::string what = std::string(c.hero) + (c.detail ? " motes" : " body");
            EXPECT_EQ(mesh.TriangleCount(), c.triangles) << what;
            EXPECT_EQ(mesh.VertexCount(), c.vertices) << what;
            const float s = std::min(size.x, size.y) / 2;
            // For the needle's body at s = 50 the furthest vertex must lie between 54.15 and 54.2,
            // each bound loosened by 0.1 %.
            EXPECT_GE(MaxRadius(mesh), c.nearest * s * 0.999f) << what;
            EXPECT_LE(MaxRadius(mesh), c.furthest * s * 1.001f) << what;
        }
}

TEST_F(OrbArtTest, PaintersDrawNothingOnDegenerateRectangles) {
    // Runs over the whole painter list, so it also covers heroes without a row in the count table,
    // such as "nightveil".
    for (const std::string& hero : BuiltPainters)
        for (const Vector2 size : {Vector2{0.5f, 0.5f}, Vector2{0, 100}, Vector2{100, 0}})
            for (const Layer layer : {Layer::Signature, Layer::Motes})
                EXPECT_EQ(Layered(layer, hero, 1, false, size.x, size.y).GetMesh().TriangleCount(), 0u) << hero;
}

// Compares the two extremes, rank 1 unframed and rank 7 framed. Rank and frame may change the pose
// of a motif, but not its vertices or colours.
TEST_F(OrbArtTest, PainterMotifIgnoresRankAndFrame) {
    for (const std::string& hero : BuiltPainters) {
        // Each call builds a separate layer on its own portrait, so this mesh stays as it is while
        // the second one is built.
        const Mesh& plain = Layered(Layer::Signature, hero, 1, false).GetMesh();
        const Mesh& ranked = Layered(Layer::Signature, hero, 7, true).GetMesh();
        // An assertion rather than an expectation, because the loop below indexes the second mesh
        // by the size of the first.
        ASSERT_EQ(plain.VertexCount(), ranked.VertexCount()) << hero;
        for (size_t k = 0; k < plain.vertices.size(); ++k) {
            EXPECT_EQ(Xy(plain.vertices[k]), Xy(ranked.vertices[k])) << hero;
            EXPECT_EQ(plain.vertices[k].color, ranked.vertices[k].color) << hero;
        }
    }
}

// The "tripulse" hero draws in its own colours. The second tint differs in all channels including
// alpha, so a mix with the tint in any of them would show.
TEST_F(OrbArtTest, ThreePhasesIgnoresTheTint) {
    for (const Layer layer : {Layer::Signature, Layer::Motes}) {
        const Mesh& first = Layered(layer, "tripulse", 1, false).GetMesh();
        tint = {0.9f, 0.1f, 0.3f, 0.4f};
        const Mesh& second = Layered(layer, "tripulse", 1, false).GetMesh();
        // Put back before the next pass, so that the Motes comparison starts from the default tint
        // again.
        tint = {0.2f, 0.6f, 1.0f, 1.0f};
        ASSERT_EQ(first.VertexCount(), second.VertexCount());
        for (size_t k = 0; k < first.vertices.size(); ++k)
            EXPECT_EQ(first.vertices[k].color, second.vertices[k].color) << k;
    }
}

// The sprouts' buds sit at different angles on the two sides: -1, 32, 65 mirrored on the left, 13, 46, 79 on the right.
TEST_F(OrbArtTest, SproutBudsAreNotMirrored) {
    // Six buds of 6 + 12 vertices each, 108 in all; bud b starts at 18 * b and its star at 18 * b
    // + 6, so the second bud's star begins at vertex 24.
    const Mesh& mesh = Layered(Layer::Motes, "growth", 1, false).GetMesh();
    // Each bud is a crystal (6 vertices) then a star (12) centred on the bud.
    const float expected[] = {181, 148, 115, 13, 46, 79};
    // The middle bud on each side sits closer to the centre. The left angles are 180 minus the
    // sprout's own angle: 180 - (-1) = 181, 180 - 32 = 148 and 180 - 65 = 115.
    const float radii[] = {0.91f, 0.759f, 0.91f, 0.91f, 0.759f, 0.91f};
    ASSERT_EQ(mesh.VertexCount(), 6u * 18u);
    for (size_t b = 0; b < 6; ++b) {
        // A star's first triangle straddles its centre: the mean of its base points is the centre.
        const Vector2 q = (Xy(mesh.vertices[18 * b + 6]) + Xy(mesh.vertices[18 * b + 8])) * 0.5f;
        // A mirrored left side would give 167, 134 and 101 degrees here, far outside the
        // tolerance.
        EXPECT_NEAR(AngleOf(q), expected[b], 0.01f) << b;
        EXPECT_NEAR(std::hypot(q.x, q.y), radii[b] * 50.0f, 0.01f) << b;
    }
}

// Each bubble's small star sits up and to the left of it on both sides: its offset is not mirrored.
TEST_F(OrbArtTest, BurstWaveStarsAreNotMirrored) {
    // The mesh is two sides of 110 vertices, and each side is 46 vertices of body followed by two
    // bubbles of 32.
    const Mesh& mesh = Layered(Layer::Signature, "burstwave", 1, false).GetMesh();
    // Per side: four facets and a line (16 vertices), a ribbon (30), then per bubble a ring (20) and a star (12).
    ASSERT_EQ(mesh.VertexCount(), 220u);
    for (size_t side = 0; side < 2; ++side)
        for (size_t k = 0; k < 2; ++k) {
            // The side's sign, -1 for the left and 1 for the right. It mirrors the bubble's
            // position below but is deliberately absent from the star's offset.
            const float i = side == 0 ? -1.0f : 1.0f, kf = static_cast<float>(k);
            // Skips the bubble's ring to reach its star. For the second side and second bubble
            // this is 110 + 46 + 32 + 20 = 208, and the star's 12 vertices end exactly at 220.
            const size_t star = 110 * side + 46 + 32 * k + 20;
            const Vector2 centre = (Xy(mesh.vertices[star]) + Xy(mesh.vertices[star + 2])) * 0.5f;
            const Vector2 bubble = Vector2{i * (0.904f + 0.076f * kf), 0.463f - 0.16f * kf} * 50.0f;
            // The star's offset scales with its bubble: 3.8 units for the first and 2.9 for the
            // second. For the first the star is thus 0.798 to the left and 0.912 up.
            const float z = (0.076f - 0.018f * kf) * 50.0f;
            EXPECT_NEAR(centre.x - bubble.x, -0.21f * z, 1e-3f) << side << k;
            EXPECT_NEAR(centre.y - bubble.y, 0.24f * z, 1e-3f) << side << k;
        }
}

// The tint's alpha takes part in every mix: a clear tint stays clear where it is used as is, and its lift has
// the lift's alpha.
TEST_F(OrbArtTest, ArcRelayMixesTheTintsAlpha) {
    // Only the alpha differs from the default tint, so the alphas read below come from the mix and
    // not from a change of hue.
    tint = {0.2f, 0.6f, 1.0f, 0.0f};
    const Mesh& mesh = Layered(Layer::Signature, "arc", 1, false).GetMesh();
    tint = {0.2f, 0.6f, 1.0f, 1.0f};
    // The first flank ends in the tint; the second starts in the lifted tint.
    EXPECT_EQ(mesh.vertices[2].color.a, 0);
    // The lift moves the tint 0.43 of the way to an opaque light, so the alpha goes from 0 to
    // 0.43, about 110 of 255. The tolerance of 1 allows for either way of rounding to a byte.
    EXPECT_NEAR(mesh.vertices[3].color.a, 0.43f * 255.0f, 1.0f);
    EXPECT_EQ(mesh.vertices[0].color.a, 255); // violet keeps its own alpha
}

// Reads single vertices by index. Arcs are stored as pairs, the inner vertex at an even offset and
// the outer one at the next odd offset, so step n of an arc is at 2 * n and 2 * n + 1.
TEST_F(OrbArtTest, GlassPipsAndCrescentFollowRankAndFrame) {
    auto pip = [&](int32_t rank) {
        // The first pip's outer edge at step 3 of 7, past the fade-in; the pips come before the specular dot.
        const Mesh& mesh = Layered(Layer::Glass, "volt", rank, false).GetMesh();
        // Without a frame, 366 vertices come before the first pip whatever the rank, so 366 + 2 *
        // 3 + 1 = 373 is the outer vertex at step 3.
        return mesh.vertices[366 + 2 * 3 + 1];
    };
    const Color light = UI::AstrolabeGraphic::Light;
    // Moves the tint's colour by k toward the light, while the alpha stays fixed at 0.98 and takes
    // nothing from the tint.
    auto mix = [&](float k) {
        return ToColor32(
            {tint.r + (light.r - tint.r) * k, tint.g + (light.g - tint.g) * k, tint.b + (light.b - tint.b) * k, 0.98f});
    };
    // Higher ranks have paler pips: the share of light is 0.81 at rank 7 and 0.52 at rank 4.
    EXPECT_EQ(pip(7).color, mix(0.81f));
    EXPECT_EQ(pip(4).color, mix(0.52f));
    // Pip half-widths 11 below four stars, 17 from four; the first pip is centred at 270 degrees.
    for (const auto& [rank, half] : {std::pair{2, 11.0f}, std::pair{3, 11.0f}, std::pair{4, 17.0f}}) {
        const Mesh& mesh = Layered(Layer::Glass, "volt", rank, false).GetMesh();
        // At ranks 2 and 3 the pip runs from 259 to 281 degrees, at rank 4 from 253 to 287. The
        // second check reads step 7, the last one, at offset 14.
        EXPECT_NEAR(AngleOf(Xy(mesh.vertices[366])), 270 - half, 0.05f) << rank;
        EXPECT_NEAR(AngleOf(Xy(mesh.vertices[366 + 14])), 270 + half, 0.05f) << rank;
    }
    // The crescent's outer edge at mid sweep: alpha 0.72 unframed, 0.46 framed; transparent at both ends.
    const Mesh& open = Layered(Layer::Glass, "volt", 1, false).GetMesh();
    const Mesh& framed = Layered(Layer::Glass, "volt", 1, true).GetMesh();
    // The crescent starts at vertex 196 here but at 0 in the framed mesh, which lacks the geometry
    // drawn before it: 416 - 220 = 196. Step 12 is the middle of its 24 steps.
    EXPECT_EQ(open.vertices[196 + 2 * 12 + 1].color.a, ToColor32({0, 0, 0, 0.72f}).a);
    EXPECT_EQ(framed.vertices[2 * 12 + 1].color.a, ToColor32({0, 0, 0, 0.46f}).a);
    EXPECT_EQ(framed.vertices[1].color.a, 0);
    EXPECT_EQ(framed.vertices[2 * 24 + 1].color.a, 0);
}

// The number of jewels, where the first one sits and its base colour all depend on the rank. At
// rank 7 another 294 + 96 vertices are drawn before the jewels.
TEST_F(OrbArtTest, OrbitJewelsByRank) {
    struct Case {
        int32_t rank;
        size_t first; // the first jewel arc's first vertex
        // Angle of the first jewel's centre in degrees; its arc begins 33 degrees earlier.
        float offset;
        Color base;
    } cases[] = {
        {5, 0, 0, Color::FromBytes(86, 237, 229)},
        {6, 0, 27, Color::FromBytes(222, 177, 255)},
        {7, 294 + 96, 45, UI::AstrolabeGraphic::Gold},
    };
    for (const Case& c : cases) {
        const Mesh& mesh = Layered(Layer::Orbit, "volt", c.rank, false).GetMesh();
        // AngleOf returns no negative angles, so a start below zero is moved up a turn: rank 5
        // gives -33 + 360 = 327, rank 6 gives 27 - 33 + 360 = 354, and rank 7 gives 45 - 33 = 12.
        EXPECT_NEAR(AngleOf(Xy(mesh.vertices[c.first])), c.offset - 33 + (c.offset < 33 ? 360 : 0), 0.05f) << c.rank;
        EXPECT_NEAR(Radius(mesh.vertices[c.first]), 0.9f * 50, 0.01f);
        // The jewels take a third of the portrait's tint, but at rank 7 only 0.17, which keeps the
        // gold dominant. Red at rank 5: 0.337 + (0.2 - 0.337) * 0.33 = 0.292.
        const float k = c.rank == 7 ? 0.17f : 0.33f;
        const Color crown{c.base.r + (tint.r - c.base.r) * k, c.base.g + (tint.g - c.base.g) * k,
                          c.base.b + (tint.b - c.base.b) * k, 1};
        EXPECT_EQ(mesh.vertices[c.first + 2 * 5 + 1].color, ToColor32(crown)) << c.rank; // the arc's full middle
    }
}

// Both layers hold two bolts of 96 vertices that start opposite each other; the motes' pair is
// turned by 104 degrees against the body's.
TEST_F(OrbArtTest, VoltBoltsPointWhereTheirLayerSays) {
    const Mesh& body = Layered(Layer::Signature, "volt", 1, false).GetMesh();
    const Mesh& motes = Layered(Layer::Motes, "volt", 1, false).GetMesh();
    // The first two vertices of a bolt lie on either side of its start, so their midpoint is the
    // start itself.
    auto start = [](const Mesh& m, size_t bolt) {
        return (Xy(m.vertices[96 * bolt]) + Xy(m.vertices[96 * bolt + 1])) * 0.5f; // P0 of the bolt
    };
    EXPECT_NEAR(AngleOf(start(body, 0)), 0, 0.05f);
    EXPECT_NEAR(AngleOf(start(body, 1)), 180, 0.05f);
    EXPECT_NEAR(AngleOf(start(motes, 0)), 104, 0.05f);
    EXPECT_NEAR(AngleOf(start(motes, 1)), 284, 0.05f);
    EXPECT_NEAR(std::hypot(start(motes, 0).x, start(motes, 0).y), 0.82f * 50, 0.01f);
    // The body's bolts take the portrait's tint, while the motes' bolts have a fixed pale blue
    // whatever the tint is.
    EXPECT_EQ(body.vertices[0].color, ToColor32({tint.r, tint.g, tint.b, 0.36f}));
    EXPECT_EQ(motes.vertices[0].color, ToColor32({0.5255f, 0.8f, 1.0f, 0.36f}));
    // The same blue as at vertex 0 but opaque: 0x86 is 134, and 134 / 255 = 0.5255; 0xcc is 204,
    // and 204 / 255 = 0.8.
    EXPECT_EQ(motes.vertices[4].color, (Color32{0x86, 0xcc, 0xff, 0xff}));
}

TEST_F(OrbArtTest, ChorusRaysFollowTheCosineOfWholeNumbers) {
    const Mesh& mesh = Layered(Layer::Signature, "chorus", 1, false).GetMesh();
    // Ray lengths in multiples of s, rounded to three decimals, hence the tolerance of 0.0011
    // below. They are symmetric about the middle ray, which lies on the horizontal axis.
    const float lengths[] = {0.153f, 0.123f, 0.100f, 0.157f, 0.100f, 0.123f, 0.153f};
    for (size_t side = 0; side < 2; ++side)
        for (size_t k = 0; k < 7; ++k) {
            // Fourteen rays of 6 vertices, seven per side; the third vertex of a ray is its outer
            // point. The middle ray of the second side is (7 + 3) * 6 + 2 = 62.
            const UiVertex& front = mesh.vertices[(side * 7 + k) * 6 + 2];
            EXPECT_NEAR(Radius(front) / 50 - 0.86f, lengths[k], 0.0011f) << side << " " << k;
            // The rays fan out in steps of 8 degrees around 0 and 180. Adding 360 before the fmod
            // keeps the result positive: the first ray is -24 + 360 = 336.
            EXPECT_NEAR(AngleOf(Xy(front)), std::fmod(180.0f * static_cast<float>(side) - 24 + 8 * k + 360, 360.0f),
                        0.05f);
        }
}

TEST_F(OrbArtTest, CreateNamesAndStretchesTheLayer) {
    Node& portrait = Portrait(90, 90);
    DuelOrbArt& glass = DuelOrbArt::Create(portrait, Layer::Glass);
    DuelOrbArt& signature = DuelOrbArt::Create(portrait, Layer::Signature);
    EXPECT_EQ(glass.GetNode().Name(), "DuelGlass");
    EXPECT_EQ(signature.GetNode().Name(), "DuelSignature");
    // Anchored to the parent's two opposite corners, so the layer takes the portrait's size.
    EXPECT_EQ(glass.Transform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(glass.Transform().AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(glass.Transform().Pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_FALSE(glass.RaycastTarget());
    EXPECT_TRUE(glass.CullTransparentMesh());
    EXPECT_EQ(glass.GetLayer(), Layer::Glass);
    EXPECT_EQ(&glass.GetNode().Parent()->Child(0), &glass.GetNode()); // later layers draw over earlier ones
}

// Follows one signature through a motif hero, a hero without a motif, another motif hero and the
// fire hero, to show that the motes are created once as a sibling and then reused or switched off.
TEST_F(OrbArtTest, SignatureBindsItsMotesAndOnlySignatureDoes) {
    Node& portrait = Portrait(90, 90);
    for (const Layer layer : {Layer::Glass, Layer::Glint, Layer::Orbit})
        DuelOrbArt::Create(portrait, layer).Configure("volt", tint, 5, false);
    EXPECT_EQ(portrait.ChildCount(), 3u);

    DuelOrbArt& signature = DuelOrbArt::Create(portrait, Layer::Signature);
    // Moved away on purpose, so that the zero position checked below shows that Configure resets
    // it.
    signature.Transform().SetAnchoredPosition({5, 5});
    signature.Configure("volt", tint, 5, true);
    EXPECT_TRUE(signature.HasMotif());
    EXPECT_EQ(signature.Transform().AnchoredPosition(), (Vector2{0, 0}));
    DuelOrbArt* motes = signature.Motes();
    // Must stop the test on null, since the lines below dereference the motes.
    ASSERT_NE(motes, nullptr);
    EXPECT_EQ(motes->GetNode().Name(), "DuelMotes");
    EXPECT_EQ(motes->GetNode().Parent(), &portrait);
    EXPECT_EQ(motes->GetLayer(), Layer::Motes);
    EXPECT_EQ(motes->Hero(), "volt");
    EXPECT_EQ(motes->Rank(), 5);
    EXPECT_TRUE(motes->Framed());
    EXPECT_EQ(motes->Tint(), tint);
    // Configuring a motif leaves both layers invisible; they appear only once AnimateMotif sets
    // their alpha.
    EXPECT_EQ(signature.RendererAlpha(), 0);
    EXPECT_EQ(motes->RendererAlpha(), 0);

    // A hero without a motif keeps the motes but switches them off and draws the fallback signature.
    signature.Configure("nobody", tint, 5, true);
    EXPECT_FALSE(signature.HasMotif());
    EXPECT_FALSE(motes->GetNode().ActiveSelf());
    signature.Rebuild();
    // The 76 + 20 triangles of the "nobody" row in the layer table.
    EXPECT_EQ(signature.GetMesh().TriangleCount(), 96u);
    // Back to a motif hero: the same motes again.
    signature.Configure("void", tint, 2, false);
    EXPECT_EQ(signature.Motes(), motes);
    EXPECT_TRUE(motes->GetNode().ActiveSelf());
    EXPECT_EQ(motes->Hero(), "void");
    // Glass, glint, orbit, signature and a single motes layer: the repeated Configure calls added
    // no second one.
    EXPECT_EQ(portrait.ChildCount(), 5u);

    // The fire hero: no motes activated, the signature stays invisible, nothing to drive.
    signature.Configure("ruzezire", tint, 5, false);
    EXPECT_TRUE(signature.HasMotif());
    EXPECT_FALSE(motes->GetNode().ActiveSelf());
    EXPECT_EQ(signature.Sword(), nullptr);
    // For this hero the call changes neither alpha nor scale, even with a fresh critical shot,
    // which would brighten another motif.
    signature.AnimateMotif(1.0f, 0.0f, true, 0.24f);
    EXPECT_EQ(signature.RendererAlpha(), 0);
    EXPECT_EQ(signature.Transform().LocalScale().x, 1);

    Node& other = Portrait(90, 90);
    DuelOrbArt& fire = DuelOrbArt::Create(other, Layer::Signature);
    fire.Configure("ruzezire", tint, 5, false);
    // On a signature that had no motif before, this hero creates no motes at all, whereas above
    // the existing ones were merely deactivated.
    EXPECT_EQ(fire.Motes(), nullptr);
    EXPECT_EQ(other.ChildCount(), 1u);
    EXPECT_EQ(fire.RendererAlpha(), 0);
}

TEST_F(OrbArtTest, PoseSetsTransformAndClampedAlpha) {
    DuelOrbArt& art = DuelOrbArt::Create(Portrait(120, 80), Layer::Glint);
    // The last two arguments are the vertical and then the horizontal offset, as fractions of the
    // rectangle: y = 0.25 * 80 = 20 and x = -0.5 * 120 = -60.
    DuelOrbArt::Pose(&art, 0.9f, 33, 1.7f, 0.25f, -0.5f);
    EXPECT_EQ(art.Transform().LocalScale().x, 0.9f);
    EXPECT_EQ(art.Transform().LocalScale().y, 0.9f);
    EXPECT_EQ(art.Transform().LocalScale().z, 1.0f);
    EXPECT_EQ(art.Transform().Rotation(), 33);
    EXPECT_FLOAT_EQ(art.Transform().AnchoredPosition().x, -60);
    EXPECT_FLOAT_EQ(art.Transform().AnchoredPosition().y, 20);
    EXPECT_EQ(art.RendererAlpha(), 1);
    DuelOrbArt::Pose(&art, 1, 0, -0.2f, 0, 0);
    EXPECT_EQ(art.RendererAlpha(), 0);
    // Comparisons with NaN are false, so a plain clamp would hand it through to the renderer; Pose
    // has to turn it into 0.
    DuelOrbArt::Pose(&art, 1, 0, std::nanf(""), 0, 0);
    EXPECT_EQ(art.RendererAlpha(), 0);
    // A null layer is accepted and ignored, so callers may pass an absent one without a check.
    DuelOrbArt::Pose(nullptr, 1, 0, 1, 0, 0);
}

TEST_F(OrbArtTest, ElectricGlintCirclesAndPlainGlintRests) {
    DuelOrbArt& glint = DuelOrbArt::Create(Portrait(100, 100), Layer::Glint);
    auto pos = [&] { return glint.Transform().AnchoredPosition(); };
    glint.AnimateGlint(0, true, 0.5f);
    EXPECT_NEAR(pos().x, 35.6f * std::cos(2.84f), 1e-3f);
    EXPECT_NEAR(pos().y, 35.6f * std::sin(2.84f), 1e-3f);
    EXPECT_NEAR(glint.RendererAlpha(), 0.57f * 0.5f, 1e-5f);
    // Half a cycle after three full cycles of 1.94: the alpha is at its peak and the glint stands
    // opposite its starting point.
    glint.AnimateGlint(0.97f + 1.94f * 3, true, 1);
    EXPECT_NEAR(glint.RendererAlpha(), 1, 1e-4f);
    EXPECT_NEAR(pos().x, 35.6f * std::cos(2.84f - Pi), 1e-2f);

    // The plain glint shows for 1.42 of every 3.84 and is hidden for the rest. At 0.71, the middle
    // of that window, it is brightest.
    glint.AnimateGlint(0.71f, false, 1);
    EXPECT_NEAR(glint.RendererAlpha(), 0.96f, 1e-4f);
    EXPECT_NEAR(pos().x, 34.4f * std::cos(2.62f - 0.425f), 1e-3f);
    glint.AnimateGlint(2.0f, false, 1);
    EXPECT_EQ(glint.RendererAlpha(), 0);
    // The beat here is -3.13. std::fmod would keep the minus sign and miss the window, so the wrap
    // has to work downward as well.
    glint.AnimateGlint(-3.84f + 0.71f, false, 1); // the cycle repeats, also before zero
    EXPECT_NEAR(glint.RendererAlpha(), 0.96f, 1e-3f);

    int visible = 0, electric = 0;
    // Samples one whole plain cycle in steps of a thousandth, for both kinds of glint.
    for (int i = 0; i < 3840; ++i) {
        glint.AnimateGlint(static_cast<float>(i) / 1000.0f, false, 1);
        if (glint.RendererAlpha() > 0) ++visible;
        glint.AnimateGlint(static_cast<float>(i) / 1000.0f, true, 1);
        if (glint.RendererAlpha() >= 0.57f - 1e-5f) ++electric;
    }
    // 1.42 of the cycle is 1420 samples; the slack of 2 covers the window's ends, where the alpha
    // touches 0. The electric glint keeps at least 0.57 throughout.
    EXPECT_NEAR(visible, 1420, 2);
    EXPECT_EQ(electric, 3840);
}

class MotifMotionTest : public OrbArtTest {
protected:
    // Configures without building a mesh, since the motion only changes transform and alpha. The
    // sides differ, 100 by 80, so that an offset scaled by the wrong side is noticed.
    DuelOrbArt& Bound(const std::string& hero, int32_t rank, bool framed) {
        DuelOrbArt& signature = DuelOrbArt::Create(Portrait(100, 80), Layer::Signature);
        signature.Configure(hero, tint, rank, framed);
        return signature;
    }
    static float Scale(const DuelOrbArt& a) { return a.Transform().LocalScale().x; }
};

TEST_F(MotifMotionTest, IdleVoltReducesToItsWaves) {
    DuelOrbArt& volt = Bound("volt", 3, false);
    // At beat 0 with no shot only the resting values remain: scale 0.96 times the 0.955 used for
    // an unframed portrait, 0.9168 in all.
    volt.AnimateMotif(0, Inf, false, 1);
    EXPECT_NEAR(Scale(volt), 0.955f * 0.96f, 1e-6f);
    EXPECT_NEAR(volt.Transform().Rotation(), 0, 1e-5f);
    EXPECT_NEAR(volt.RendererAlpha(), 0.46f, 1e-6f);
    EXPECT_NEAR(Scale(*volt.Motes()), 0.955f * 0.94f, 1e-6f);
    EXPECT_NEAR(volt.Motes()->RendererAlpha(), 0.52f, 1e-6f);
    // l = 0.68: the pulse peaks.
    volt.AnimateMotif(0.544f, Inf, true, 1);
    // Body and motes turn in opposite directions: 38 * 0.544 + 9 = 29.67 degrees against -44 *
    // 0.544 - 12 = -35.94. The crit flag has no effect here, because the age is infinite.
    EXPECT_NEAR(volt.Transform().Rotation(), 38 * 0.544f + 9, 1e-3f);
    EXPECT_NEAR(volt.RendererAlpha(), 0.78f, 1e-4f);
    EXPECT_NEAR(volt.Motes()->Transform().Rotation(), -44 * 0.544f - 12, 1e-3f);
}

// With t as age over duration, kick is a half sine and gain falls as (1 - t) squared. A plain shot
// lasts 0.235 and peaks at 0.72 and 0.55; a crit lasts 0.3 and peaks at 1 and 0.85. At age 0.15 a
// crit has t = 0.5, so kick is 1 and gain 0.85 * 0.25 = 0.2125. Both are 0 from the end of the
// shot on.
TEST_F(MotifMotionTest, ShotAgeDrivesKickAndGain) {
    struct Case {
        float age;
        bool crit;
        float kick, gain;
    } cases[] = {
        {Inf, false, 0, 0},
        {Inf, true, 0, 0},
        {0, false, 0, 0.55f},
        {0, true, 0, 0.85f},
        {0.15f, true, 1, 0.85f * 0.25f},
        {0.15f, false, 0.72f * std::sin(Pi * 0.15f / 0.235f), 0.55f * (1 - 0.15f / 0.235f) * (1 - 0.15f / 0.235f)},
        {0.235f, false, 0, 0},
        {0.3f, true, 0, 0},
    };
    for (const Case& c : cases) {
        // "void": S = 0.98 - 0.12 kick; O = 0.84 + 0.12 sin(3 beat) + gain, at beat 0 with intensity 0.5.
        DuelOrbArt& art = Bound("void", 4, false);
        // For the crit at age 0.15 this gives a scale of 0.955 * (0.98 - 0.12) = 0.8213 and an
        // alpha of 0.5 * (0.84 + 0.2125) = 0.526.
        art.AnimateMotif(0, c.age, c.crit, 0.5f);
        EXPECT_NEAR(Scale(art), 0.955f * (0.98f - 0.12f * c.kick), 2e-6f) << c.age << " " << c.crit;
        EXPECT_NEAR(art.RendererAlpha(), std::min(1.0f, 0.5f * (0.84f + c.gain)), 2e-6f) << c.age << " " << c.crit;
    }
}

TEST_F(MotifMotionTest, RankAndFrameScaleThePose) {
    // Same hero and beat, so the ratios below isolate what rank and frame contribute together:
    // 0.85 on the alpha of both layers and 0.885 instead of 0.955 on the scale.
    DuelOrbArt& low = Bound("frost", 4, false);
    DuelOrbArt& high = Bound("frost", 5, true);
    low.AnimateMotif(0.3f, Inf, false, 1);
    high.AnimateMotif(0.3f, Inf, false, 1);
    EXPECT_NEAR(high.RendererAlpha(), 0.85f * low.RendererAlpha(), 1e-6f);
    EXPECT_NEAR(high.Motes()->RendererAlpha(), 0.85f * low.Motes()->RendererAlpha(), 1e-6f);
    EXPECT_NEAR(Scale(high) / Scale(low), 0.885f / 0.955f, 1e-6f);
    EXPECT_NEAR(low.Transform().Rotation(), 12 * 0.3f, 1e-5f);
    EXPECT_NEAR(low.Motes()->Transform().Rotation(), -21 * 0.3f, 1e-5f);
}

TEST_F(MotifMotionTest, RowsOfTheTableAtChosenBeats) {
    // Expected poses without a shot, at intensity 1. Rank 3 unframed keeps the alphas free of the
    // reduction tested above.
    struct Case {
        const char* hero;
        float beat;
        float angle, alpha, motesAngle, motesAlpha, motesY, motesX; // motes offsets as fractions
    } cases[] = {
        // The arc motes finish their third of a turn at 78 % of the cycle.
        {"arc", 1.0f, 4 * std::sin(Pi * 0.78f), 0.76f + 0.14f * std::sin(Pi * 0.78f), 120,
         0.51f + 0.39f * std::sin(Pi * 0.78f), 0, 0},
        {"arc", 0.5f, 4 * std::sin(Pi * 0.39f), 0.76f + 0.14f * std::sin(Pi * 0.39f), 0,
         0.51f + 0.39f * std::sin(Pi * 0.39f), 0, 0},
        // Tripulse advances 120 degrees per cycle.
        {"tripulse", 1.0f / 1.67f, 120, 0.69f, 120, 0.76f, 0, 0},
        {"starfall", 0, 0, 0.72f, 0, 0, 0.149f * 0.5f, 0.218f * 0.5f},
        {"hourglass", 0.5f, -15, 0.74f + 0.09f, 0, 0.98f * std::sin(Pi * 0.405f), 0.13f * 0.595f * 0.595f - 0.052f, 0},
        {"nightveil", 0, -7, 0.69f, 0, 0.69f, 0, 0},
        {"eclipse", 0, 13 * 0.5f - 7, 0.66f + 0.11f, 0, 0.82f - 0.145f, 0, 0},
        {"dragonvein", 0, 0, 0.63f, 0, 0.44f, 0, 0},
        {"mint", 0, 0, 0.72f, 0, 0, 0.095f * -0.46f, 0},
    };
    for (const Case& c : cases) {
        DuelOrbArt& art = Bound(c.hero, 3, false);
        art.AnimateMotif(c.beat, Inf, false, 1);
        DuelOrbArt& motes = *art.Motes();
        EXPECT_NEAR(art.Transform().Rotation(), c.angle, 2e-3f) << c.hero;
        EXPECT_NEAR(art.RendererAlpha(), c.alpha, 2e-4f) << c.hero;
        EXPECT_NEAR(motes.Transform().Rotation(), c.motesAngle, 2e-3f) << c.hero;
        EXPECT_NEAR(motes.RendererAlpha(), c.motesAlpha, 2e-4f) << c.hero;
        // The fractions apply to height and width separately. For "starfall" y is 80 * 0.0745 =
        // 5.96 and x is 100 * 0.109 = 10.9.
        EXPECT_NEAR(motes.Transform().AnchoredPosition().y, 80 * c.motesY, 2e-3f) << c.hero;
        EXPECT_NEAR(motes.Transform().AnchoredPosition().x, 100 * c.motesX, 2e-3f) << c.hero;
    }
}

TEST_F(MotifMotionTest, CrestHeroesSpinSwayAndLift) {
    struct Case {
        const char* hero;
        // f is the frequency of the hero's wave, sin(f * beat), which drives scale, alpha, sway
        // and lift together.
        float f, spin; // spin per second; 0 for a sway
        bool lifts;
        // How the motes answer a kick: a negative value pulls them inward, a positive one pushes
        // them outward.
        float swell;
    } cases[] = {
        {"lens", 2.7f, 19, false, -0.11f},    {"gravity", 1.5f, -54, false, -0.11f}, {"tempo", 6, -6, false, 0.085f},
        {"twin", 4, 0, false, 0.085f},        {"chorus", 2.7f, 0, true, 0.085f},     {"hunter", 2.7f, 0, false, -0.11f},
        {"hunter-x", 2.7f, 0, false, 0.085f}, {"snowbell", 1.5f, 0, false, 0.085f},
    };
    const float beat = 0.8f, age = 0.1f; // a plain shot, kick = 0.72 sin(pi 0.1 / 0.235)
    // Here t = 0.4255, so kick is about 0.70 and gain about 0.18; both are non-zero, so each term
    // of the formulas below takes part.
    const float t = age / 0.235f, kick = 0.72f * std::sin(Pi * t), gain = 0.55f * (1 - t) * (1 - t);
    for (const Case& c : cases) {
        DuelOrbArt& art = Bound(c.hero, 2, false);
        art.AnimateMotif(beat, age, false, 1);
        // A spinning hero turns steadily, "lens" by 19 * 0.8 = 15.2 degrees, while the others
        // swing by at most 5 degrees with the wave; "hunter" is at about 4.16.
        const float b = std::sin(c.f * beat), spin = c.spin != 0 ? c.spin * beat : 5 * b;
        // Only "chorus" lifts: 0.036 * 0.70 + 0.015 * 0.83 is about 0.038, or 3 units of the
        // height of 80. Its motes follow by 0.6 of that.
        const float d = c.lifts ? 0.036f * kick + 0.015f * b : 0;
        EXPECT_NEAR(Scale(art), (0.963f + 0.014f * b + 0.075f * kick) * 0.955f, 1e-5f) << c.hero;
        EXPECT_NEAR(art.Transform().Rotation(), 6 * kick + spin, 1e-3f) << c.hero;
        // The cap matters at this point: "hunter" would reach 0.78 + 0.083 + 0.18 = 1.04.
        EXPECT_NEAR(art.RendererAlpha(), std::min(1.0f, 0.78f + 0.1f * b + gain), 1e-5f) << c.hero;
        EXPECT_NEAR(art.Transform().AnchoredPosition().y, 80 * d, 1e-4f) << c.hero;
        DuelOrbArt& motes = *art.Motes();
        EXPECT_NEAR(Scale(motes), (0.96f - 0.023f * b + c.swell * kick) * 0.955f, 1e-5f) << c.hero;
        // The motes turn against the body, one and a half times as far, and the kick throws them
        // back further.
        EXPECT_NEAR(motes.Transform().Rotation(), -1.5f * spin - 16 * kick, 1e-3f) << c.hero;
        EXPECT_NEAR(motes.RendererAlpha(), std::min(1.0f, 0.69f - 0.14f * b + gain), 1e-5f) << c.hero;
        EXPECT_NEAR(motes.Transform().AnchoredPosition().y, 80 * 0.6f * d, 1e-4f) << c.hero;
    }
}

TEST_F(MotifMotionTest, MotionNeverRebuildsTheMesh) {
    DuelOrbArt& art = Bound("taiji", 6, false);
    // Builds both meshes and clears their dirty flags first; otherwise the initial build would be
    // counted as one caused by the motion.
    scene.UpdateCanvas();
    const int64_t before = art.RebuildCount(), motesBefore = art.Motes()->RebuildCount();
    // The ages run from 0 to 0.49, through and past both shot durations, with crits on the odd
    // steps, so idle and kicked poses are both covered.
    for (int i = 0; i < 50; ++i)
        art.AnimateMotif(0.1f * static_cast<float>(i), 0.01f * static_cast<float>(i), i % 2, 1);
    scene.UpdateCanvas();
    EXPECT_FALSE(art.VerticesDirty());
    EXPECT_EQ(art.RebuildCount(), before);
    EXPECT_EQ(art.Motes()->RebuildCount(), motesBefore);
}

TEST_F(MotifMotionTest, NonFiniteClocksLeaveFinitePoses) {
    DuelOrbArt& art = Bound("stone", 2, false);
    // The sine of infinity is NaN, so the beat has to be made finite before it reaches the waves;
    // one NaN would otherwise spread to the whole pose.
    art.AnimateMotif(Inf, std::nanf(""), true, 1);
    EXPECT_TRUE(std::isfinite(art.Transform().Rotation()));
    EXPECT_TRUE(std::isfinite(art.Transform().AnchoredPosition().y));
    DuelOrbArt& glint = DuelOrbArt::Create(Portrait(50, 50), Layer::Glint);
    glint.AnimateGlint(std::nanf(""), true, 1);
    EXPECT_TRUE(std::isfinite(glint.Transform().AnchoredPosition().x));
}

// The hue comes from the roster entry with the hero's id; an unknown or empty id falls back to the
// configured tint.
TEST_F(OrbArtTest, SkillHueReadsTheLegendaryRoster) {
    DuelOrbArt& art = DuelOrbArt::Create(Portrait(50, 50), Layer::Signature);
    art.Configure("nobody", tint, 1, false);
    EXPECT_EQ(art.SkillHue(), tint);
    art.Configure("", tint, 1, false);
    EXPECT_EQ(art.SkillHue(), tint);
    // Takes the first entry instead of a fixed id, so the test survives changes to the roster as
    // long as it is not empty.
    const auto& legend = Core::Units::LegendaryRoster::Entries().front();
    art.Configure(legend.Id, tint, 1, false);
    EXPECT_EQ(art.SkillHue(), Platform::ParseHtmlColor(legend.Hex));
    // Guards the check above: if the roster colour equalled the tint, the fallback would pass it
    // too.
    EXPECT_NE(art.SkillHue(), tint);
}

} // namespace
} // namespace Pelloran::Visuals
