// The impact brush: merging, budget and replacement of contact strokes, their ageing and their mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/ui_math.h"
#include "platform/engine/engine.h"
#include "visuals/effects/impact_brush.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

// The shared look for plain hits: its accent (0.2, 0.4, 1) is the colour stroke edges move
// towards, and with it a plain hit gets 2 facets that do not point inward.
const ProjectileVisualProfile Orb({1, 0.5f, 0.2f, 1}, {0.2f, 0.4f, 1, 1}, ProjectileShape::Orb, 20, 1, 0, 4, 10, false,
                                  false, false, false);

// Member order matters here: the scene is built from the engine and the root from the scene, so
// engine, scene and root must stay declared in this order.
class ImpactBrushTest : public ::testing::Test {
protected:
    ImpactBrushTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        brush = &ImpactBrush::Create(root);
    }
    // Every hit made here travels straight up with size 3, so a plain one spans 3 * 1.75 + 40 =
    // 45.25 units. Tests vary only the place, the critical flag and the look.
    void Hit(Vector2 p, bool critical, const ProjectileVisualProfile& style = Orb) {
        brush->Confirm(p, {0, 100}, {1, 0.5f, 0.2f, 1}, style, 3, critical);
    }
    // Rebuilds before reading, so the counts reflect all the Confirm and Advance calls made so
    // far.
    const Mesh& Drawn() {
        brush->Rebuild();
        return brush->GetMesh();
    }
    Platform::Engine engine;
    Scene scene;
    Node& root;
    ImpactBrush* brush = nullptr;
};

TEST_F(ImpactBrushTest, IsAStretchedGraphicThatTakesNoInput) {
    Node& node = brush->GetNode();
    EXPECT_EQ(node.Name(), "StarContact");
    EXPECT_EQ(node.Parent(), &root);
    EXPECT_EQ(node.Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(node.Transform().AnchorMax(), Vector2(1, 1));
    EXPECT_FALSE(brush->RaycastTarget());
    EXPECT_EQ(brush->Budget(), 20);
    EXPECT_EQ(brush->Count(), 0);
    EXPECT_EQ(Drawn().VertexCount(), 0u);
}

// The three hits lie 100 units apart, too far to merge, so each keeps a stroke of its own and the
// index in StrokeAt follows the order of the hits.
TEST_F(ImpactBrushTest, AStrokeTakesItsSpanLifeFacetsAndEdgeFromTheHit) {
    const ProjectileVisualProfile shardJitter(Orb.Color(), Orb.Accent(), ProjectileShape::Shard, 20, 1, 0, 4, 10, true,
                                              true, false, false);
    const ProjectileVisualProfile jitter(Orb.Color(), Orb.Accent(), ProjectileShape::Orb, 20, 1, 0, 4, 10, false, true,
                                         false, false);
    brush->Confirm({0, 0}, {0, 0}, {1, 0.5f, 0.2f, 1}, Orb, 3, false);
    // The travel (30, 40) has length 50, which normalises to the direction (0.6, 0.8) checked
    // below.
    brush->Confirm({100, 0}, {30, 40}, {1, 0.5f, 0.2f, 1}, shardJitter, 6, true);
    brush->Confirm({200, 0}, {1, 0}, {1, 0.5f, 0.2f, 1}, jitter, 0, false);
    ASSERT_EQ(brush->Count(), 3);
    const auto& plain = brush->StrokeAt(0);
    EXPECT_EQ(plain.Direction, Vector2(0, 1)); // no travel: along +y
    EXPECT_FLOAT_EQ(plain.Span, 3 * 1.75f + 40);
    EXPECT_FLOAT_EQ(plain.Duration, 0.165f);
    EXPECT_EQ(plain.Facets, 2);
    EXPECT_FALSE(plain.Inward);
    // Edge: the impact colour moved 62 % to the accent.
    EXPECT_NEAR(plain.Edge.r, 1 + (0.2f - 1) * 0.62f, 1e-6f);
    // Blue goes from 0.2 towards the accent's 1: 0.2 + 0.8 * 0.62 = 0.696.
    EXPECT_NEAR(plain.Edge.b, 0.2f + (1 - 0.2f) * 0.62f, 1e-6f);
    const auto& critical = brush->StrokeAt(1);
    EXPECT_NEAR(critical.Direction.x, 0.6f, 1e-6f);
    EXPECT_NEAR(critical.Direction.y, 0.8f, 1e-6f);
    // Size 6 gives 10.5 + 67 = 77.5: a critical stroke has the same growth per size as a plain one
    // but a larger base.
    EXPECT_FLOAT_EQ(critical.Span, 6 * 1.75f + 67);
    EXPECT_FLOAT_EQ(critical.Duration, 0.26f);
    EXPECT_EQ(critical.Facets, 3); // the shape rule wins over jitter
    EXPECT_TRUE(critical.Inward);
    // A critical edge moves towards warm gold.
    EXPECT_NEAR(critical.Edge.g, 0.5f + (0.86f - 0.5f) * 0.62f, 1e-6f);
    EXPECT_NEAR(critical.Edge.b, 0.2f + (0.46f - 0.2f) * 0.62f, 1e-6f);
    EXPECT_EQ(brush->StrokeAt(2).Facets, 4);
}

// Merging needs both a young stroke and a near one; the cases below break one condition at a time.
TEST_F(ImpactBrushTest, NearSimultaneousHitsOnOneSpotMergeAndACriticalOneUpgradesInPlace) {
    Hit({0, 0}, false);
    brush->Advance(0.03f);
    Hit({10, 0}, false); // 0.03 s old and 10 units away: merged
    EXPECT_EQ(brush->Count(), 1);
    brush->Advance(0.03f);
    // This also shows that the plain merge before it did not restart the stroke's age: had it done
    // so, the stroke would be only 0.03 s old here and would merge again.
    Hit({10, 0}, false); // 0.06 s old: a stroke of its own
    EXPECT_EQ(brush->Count(), 2);

    brush->Advance(0.2f); // both gone
    EXPECT_EQ(brush->Count(), 0);
    Hit({0, 0}, false);
    brush->Advance(0.02f);
    // Unlike a plain merge, a critical one takes over the stroke: it moves the origin to the new
    // hit and sets the age back to 0, so the upgraded stroke plays in full.
    Hit({10, 0}, true);
    ASSERT_EQ(brush->Count(), 1);
    EXPECT_TRUE(brush->StrokeAt(0).Critical);
    EXPECT_EQ(brush->StrokeAt(0).Origin, Vector2(10, 0));
    EXPECT_EQ(brush->StrokeAt(0).Age, 0.0f);
    Hit({5, 0}, true); // a critical stroke is never overwritten by a merge
    EXPECT_EQ(brush->StrokeAt(0).Origin, Vector2(10, 0));
    Hit({100, 0}, false); // too far to merge
    // Two, not three: the critical hit at (5, 0) was swallowed by the critical stroke at (10, 0)
    // rather than given a stroke of its own.
    EXPECT_EQ(brush->Count(), 2);
}

TEST_F(ImpactBrushTest, AFullBudgetDropsPlainHitsAndLetsACriticalOneReplaceTheOldestPlainStroke) {
    brush->SetBudget(8);
    // Hits 100 units apart cannot merge, and after eight steps of 0.01 s the first is 0.08 s old,
    // well under the 0.165 s of a plain stroke, so all eight are still alive.
    for (int i = 0; i < 8; ++i) {
        Hit({100.0f * static_cast<float>(i), 0}, i == 3);
        brush->Advance(0.01f);
    }
    ASSERT_EQ(brush->Count(), 8);
    Hit({0, 500}, false);
    EXPECT_EQ(brush->Count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_NE(brush->StrokeAt(i).Origin, Vector2(0, 500));
    // Replacement happens in the same slot, so the count stays at 8 and the new stroke shows up at
    // index 0. The critical stroke at index 3 is not a candidate.
    Hit({0, 500}, true);
    EXPECT_EQ(brush->Count(), 8);
    EXPECT_EQ(brush->StrokeAt(0).Origin, Vector2(0, 500)); // the first hit was the oldest plain stroke
    EXPECT_TRUE(brush->StrokeAt(0).Critical);
    // The budget never exceeds the storage, and a lowered one cuts no live stroke.
    brush->SetBudget(64);
    EXPECT_EQ(brush->Budget(), 20);
    // A lowered budget limits only new strokes; the live ones stay until they age out.
    brush->SetBudget(2);
    EXPECT_EQ(brush->Count(), 8);
}

// With only critical strokes alive there is nothing a new critical hit may replace, so the third
// hit is dropped and both earlier strokes keep their places.
TEST_F(ImpactBrushTest, EveryStrokeCriticalLeavesNoRoomForAnother) {
    brush->SetBudget(2);
    Hit({0, 0}, true);
    Hit({100, 0}, true);
    Hit({200, 0}, true);
    EXPECT_EQ(brush->Count(), 2);
    EXPECT_EQ(brush->StrokeAt(1).Origin, Vector2(100, 0));
}

// Each tip is a kite of 5 vertices and 4 triangles. A plain hit has 2 facets on 2 sides, so 4
// tips: 20 vertices and 16 triangles.
TEST_F(ImpactBrushTest, TheMeshHoldsATipPerFacetAndSideAndACrossForCriticalHits) {
    Hit({0, 0}, false);
    const Mesh& plain = Drawn();
    EXPECT_EQ(plain.VertexCount(), 2u * 2u * 5u);
    EXPECT_EQ(plain.TriangleCount(), 2u * 2u * 4u);
    // A fresh plain fan opens from the hit point and stays within its span.
    const float span = 3 * 1.75f + 40;
    // The hit is at the origin, so a vertex's distance from the origin is its distance from the
    // hit point.
    float reach = 0;
    for (const UiVertex& v : plain.vertices) reach = std::max(reach, std::hypot(v.position.x, v.position.y));
    EXPECT_GT(reach, span * 0.5f);
    EXPECT_LE(reach, span);
    for (const UiVertex& v : plain.vertices) EXPECT_GE(v.position.y, -1.0f); // the fan points along the travel

    Hit({300, 0}, true,
        ProjectileVisualProfile(Orb.Color(), Orb.Accent(), ProjectileShape::Diamond, 20, 1, 0, 4, 10, false, false,
                                false, false));
    const Mesh& both = Drawn();
    // The critical stroke adds 3 facets on 2 sides plus 4 tips for the cross, 10 tips in all: 50
    // vertices on top of the 20, and 40 triangles on top of the 16.
    EXPECT_EQ(both.VertexCount(), 20u + (2u * 3u + 4u) * 5u);
    EXPECT_EQ(both.TriangleCount(), 16u + (2u * 3u + 4u) * 4u);

    // 0.3 s outlasts both the plain life of 0.165 s and the critical one of 0.26 s.
    brush->Advance(0.3f);
    EXPECT_EQ(brush->Count(), 0);
    EXPECT_EQ(Drawn().VertexCount(), 0u);
}

TEST_F(ImpactBrushTest, AHitPointThatIsNotANumberIsDroppedAndATravelThatIsNotFinitePointsUp) {
    const float nan = std::nanf(""), inf = INFINITY;
    brush->Confirm({nan, 0}, {0, 1}, Color::White(), Orb, 3, true);
    brush->Confirm({0, inf}, {0, 1}, Color::White(), Orb, 3, true);
    EXPECT_EQ(brush->Count(), 0);
    EXPECT_EQ(Drawn().VertexCount(), 0u);
    brush->Confirm({0, 0}, {inf, nan}, Color::White(), Orb, 3, false);
    // Both components are finite, but their squares, 1e60, exceed the largest float, about 3.4e38,
    // so a length computed in float overflows. Such a travel must fall back to up as well.
    brush->Confirm({100, 0}, {1e30f, 1e30f}, Color::White(), Orb, 3, false);
    ASSERT_EQ(brush->Count(), 2);
    EXPECT_EQ(brush->StrokeAt(0).Direction, Vector2(0, 1));
    EXPECT_EQ(brush->StrokeAt(1).Direction, Vector2(0, 1));
    for (const UiVertex& v : Drawn().vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
}

TEST(ImpactBrushStrokeTip, IsAKiteBrightInTheMiddleAndFadingToItsFarPoint) {
    Mesh mesh;
    mesh.AddVertex({9, 9}, {}); // indices count from the vertices already there
    // The tip starts at (10, 20) and runs 40 up to y = 60. Its shoulders sit a quarter of the way
    // along, at y = 30, and 5 to each side. The alphas of the two colours, 0.1 and 0.3, are
    // ignored in favour of the 0.8 passed last.
    ImpactBrush::StrokeTip(mesh, {10, 20}, {0, 1}, 40, 5, {0.2f, 0.4f, 0.6f, 0.1f}, {1, 0.5f, 0, 0.3f}, 0.8f);
    ASSERT_EQ(mesh.VertexCount(), 6u);
    const auto at = [&](uint32_t i) { return Vector2(mesh.vertices[i].position.x, mesh.vertices[i].position.y); };
    EXPECT_EQ(at(1), Vector2(10, 20));
    EXPECT_EQ(at(2), Vector2(5, 30));
    EXPECT_EQ(at(3), Vector2(10, 60));
    EXPECT_EQ(at(4), Vector2(15, 30));
    EXPECT_EQ(at(5), Vector2(10, 30));
    EXPECT_EQ(mesh.vertices[1].color, ToColor32({1, 0.5f, 0, 0.8f}));
    EXPECT_EQ(mesh.vertices[2].color, ToColor32({0.2f, 0.4f, 0.6f, 0.8f * 0.9f}));
    EXPECT_EQ(mesh.vertices[3].color, ToColor32({1, 0.5f, 0, 0.8f * 0.06f}));
    // The centre is the second colour moved 84 % to white at full alpha: green 0.5 + 0.5 * 0.84 =
    // 0.92, blue 0.84.
    EXPECT_EQ(mesh.vertices[5].color, ToColor32({1, 0.5f + 0.5f * 0.84f, 0.84f, 0.8f}));
    // Four triangles fan around the centre, vertex 5, and the last one closes the loop back to
    // vertex 1. With one vertex already in the mesh, every index is shifted by 1.
    const std::vector<uint32_t> triangles{1, 2, 5, 2, 3, 5, 3, 4, 5, 4, 1, 5};
    EXPECT_EQ(mesh.indices, triangles);
}

} // namespace
} // namespace Pelloran::Visuals
