// The route of a PvP lane: its corridor pieces and gates, their layout on the lane's rectangle, the
// pulse, and the step from path progress to world points on both lane orientations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/maps/battle_path_evaluator.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_route_portal.h"
#include "screens/battle/lanes/pvp_enemy_path_view.h"
#include "screens/battle/look/battlefield_presentation_theme.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Maps::BattlePathEvaluator;
using Core::Maps::LaneOrientation;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Canvas;
using Platform::Canvas::Node;

// Absolute tolerance in lane units. It absorbs float rounding, yet stays far below the 0.04 units
// that the small-resize test has to tell apart.
constexpr float Tol = 1e-3f;

// Right along the bottom, a short step up, then left: the middle piece is short on a small lane.
std::shared_ptr<const BattlePathEvaluator> Route() {
    // The pieces are 0.8, 0.15 and 0.6 long in normalized units. On the 400 x 300 arena the middle
    // one is 0.15 x 300 = 45 units, while the other two are 320 and 240.
    return std::make_shared<const BattlePathEvaluator>(
        std::vector<Vector2>{{0.1f, 0.2f}, {0.9f, 0.2f}, {0.9f, 0.35f}, {0.3f, 0.35f}});
}

// Compares the two axes separately, so a failure names the axis that is off. Callers widen the
// tolerance where progress is quantized.
void ExpectPoint(Vector2 actual, Vector2 expected, float tolerance = Tol) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Holds a scene with a 400 x 300 arena and at most one path view. Members are destroyed in reverse
// order of declaration, so the view goes before the nodes, scene and engine it was built on; keep
// it declared last.
class PathViewTest : public ::testing::Test {
protected:
    PathViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(540, 960);
        canvas.AddComponent<Canvas>();
        arena = &canvas.CreateChild("Arena");
        // Expected positions in the tests are worked out from this size, measured from the arena's
        // centre: normalized (0.1, 0.2) becomes (-0.4 x 400, -0.3 x 300) = (-160, -90).
        arena->Transform().SetSizeDelta({400.0f, 300.0f});
        // The board exists before any path view does, so a route root that was merely appended
        // would land at index 1 instead of under the board.
        arena->CreateChild("Board").Transform().Stretch();
    }
    // Each call replaces the view, so a reference returned by an earlier call dangles afterwards.
    // The new view is constructed before the assignment destroys the old one, so both exist
    // briefly in the same arena.
    PvpEnemyPathView& Make(LaneOrientation orientation = LaneOrientation::Bottom) {
        view = std::make_unique<PvpEnemyPathView>(arena, Route(), orientation);
        return *view;
    }
    // Where a normalized lane point lies on screen, read from the arena's own world bounds.
    Vector2 Screen(Vector2 normalized) const {
        // Taken from the arena and not from the path's mapper, so the expected point doesn't
        // depend on the code under test. Orientation isn't applied here: callers pass points
        // already mirrored for a top lane.
        const Rect b = arena->Transform().WorldBounds();
        return {b.x + normalized.x * b.width, b.y + normalized.y * b.height};
    }
    // Arrows of a piece are switched together. A mix leaves both flags false and fails the
    // expectation, and the result is then false, as for hidden arrows.
    bool ArrowsShown(const PvpEnemyPathView::SegmentView& piece) const {
        bool all = true, none = true;
        for (const auto& arrow : piece.Arrows) {
            all = all && arrow->ActiveSelf();
            none = none && !arrow->ActiveSelf();
        }
        EXPECT_TRUE(all || none);
        return all;
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& canvas;
    Node* arena = nullptr;
    std::unique_ptr<PvpEnemyPathView> view;
};

TEST_F(PathViewTest, MissingArgumentsAreRefusedByName) {
    // Runs a constructor that has to throw and checks which parameter the error names. Returning
    // normally is recorded as a failure; an exception of another type isn't caught here and ends
    // the test.
    const auto refused = [](const auto& make, const char* name) {
        try {
            make();
            ADD_FAILURE() << name << " was not checked";
        } catch (const Platform::ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), name);
        }
    };
    refused([] { PvpEnemyPathView(nullptr, Route(), LaneOrientation::Top); }, "parent");
    refused([&] { PvpEnemyPathView(arena, nullptr, LaneOrientation::Top); }, "evaluator");
}

// Two colours are checked both against the theme and against literal bytes. The first check
// catches a view that drifts from the theme, the second a change made in the theme itself, which
// the view would otherwise follow unnoticed.
TEST_F(PathViewTest, TheColoursAreTheThemeRouteColours) {
    EXPECT_EQ(PvpEnemyPathView::CorridorSurface, BattlefieldPresentationTheme::RouteBrass);
    EXPECT_EQ(PvpEnemyPathView::CorridorSurface, Color::FromBytes(247, 206, 131));
    EXPECT_EQ(PvpEnemyPathView::CorridorGlow, BattlefieldPresentationTheme::RouteBronze);
    EXPECT_EQ(PvpEnemyPathView::CorridorGlow, Color::FromBytes(112, 76, 47, 235));
    EXPECT_EQ(PvpEnemyPathView::CorridorEnergy, Color(0.7f, 0.88f, 0.75f, 0.86f));
}

TEST_F(PathViewTest, BuildsOnePiecePerSegmentUnderTheBoardAndBothGates) {
    PvpEnemyPathView& path = Make();
    Node* root = path.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "PvpEnemyPath");
    EXPECT_EQ(root->Parent(), arena);
    // The root is created after the board but has to come first among the siblings, because later
    // siblings are drawn over earlier ones.
    EXPECT_EQ(root->SiblingIndex(), 0);
    EXPECT_EQ(root->Transform().AnchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(root->Transform().AnchorMax(), Vector2(1.0f, 1.0f));

    // Four waypoints give three pieces. This is an ASSERT because the code below indexes the
    // pieces and would read past the end if there were fewer.
    ASSERT_EQ(path.Segments().size(), 3u);
    const std::vector<std::string> names{"PathCorridor_00", "PathCorridor_01", "PathCorridor_02", "EnemySpawnGate",
                                         "EnemyGoalLine"};
    ASSERT_EQ(root->ChildCount(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(root->Child(i).Name(), names[i]);
    // Segment order has to match child order, so that index i means the same piece in both.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(path.Segments()[i].Root.Get(), &root->Child(i));

    const PvpEnemyPathView::SegmentView& piece = path.Segments()[0];
    struct Band {
        const char* name;
        float half;
        Platform::Canvas::Image* image;
    };
    for (const Band b : {Band{"EnergyGlow", 5.0f, piece.Glow.Get()}, Band{"RouteSurface", 1.75f, piece.Surface.Get()},
                         Band{"EnergyCenter", 1.5f, piece.Energy.Get()}}) {
        ASSERT_NE(b.image, nullptr) << b.name;
        const auto& t = b.image->GetNode().Transform();
        EXPECT_EQ(b.image->GetNode().Name(), b.name);
        EXPECT_EQ(t.AnchorMin(), Vector2(0.0f, 0.5f)) << b.name;
        EXPECT_EQ(t.AnchorMax(), Vector2(1.0f, 0.5f)) << b.name;
        EXPECT_FLOAT_EQ(t.OffsetMin().y, -b.half) << b.name;
        EXPECT_FLOAT_EQ(t.OffsetMax().y, b.half) << b.name;
        // None of the bands may take pointer hits, or the corridor could catch input meant for
        // something else.
        EXPECT_FALSE(b.image->RaycastTarget()) << b.name;
    }
    for (int32_t k = 0; k < 3; ++k) {
        const Node& arrow = *piece.Arrows[static_cast<size_t>(k)];
        EXPECT_EQ(arrow.Name(), "DirectionArrow_0" + std::to_string(k));
        // Anchors at 0.25, 0.5 and 0.75 of the piece keep the arrows evenly spread whatever its
        // length, with no arrow on a corner.
        EXPECT_FLOAT_EQ(arrow.Transform().AnchorMin().x, 0.25f * static_cast<float>(k + 1));
        EXPECT_FLOAT_EQ(arrow.Transform().AnchorMin().y, 0.5f);
        EXPECT_EQ(arrow.Transform().SizeDelta(), Vector2(14.0f, 14.0f));
        // Without the pointer art the painted pointer shows, never a blank texture.
        const Node* inlay = arrow.FindChild("DirectionInlay");
        ASSERT_NE(inlay, nullptr);
        const auto* raw = inlay->GetComponent<Platform::Canvas::RawImage>();
        EXPECT_TRUE(raw->Enabled());
        EXPECT_NE(raw->Texture().id, 0u);
    }

    Node* spawn = root->FindChild("EnemySpawnGate");
    Node* goal = root->FindChild("EnemyGoalLine");
    EXPECT_EQ(path.SpawnGate(), spawn);
    EXPECT_EQ(spawn->Transform().AnchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(goal->Transform().AnchorMin(), Vector2(0.3f, 0.35f));
    EXPECT_EQ(spawn->Transform().OffsetMax(), Vector2(34.0f, 34.0f));
    // Both gates carry the same component; only the exit flag tells the goal from the spawn.
    EXPECT_FALSE(spawn->GetComponent<EnemyRoutePortal>()->Exit());
    EXPECT_TRUE(goal->GetComponent<EnemyRoutePortal>()->Exit());
}

TEST_F(PathViewTest, ATopLaneMirrorsItsGatesAndPieces) {
    PvpEnemyPathView& path = Make(LaneOrientation::Top);
    EXPECT_EQ(path.CoordinateMapper().Orientation(), LaneOrientation::Top);
    EXPECT_EQ(path.SpawnGate()->Transform().AnchorMin(), Vector2(0.1f, 0.8f));
    // Compared with a tolerance because 1 - 0.35 in float need not round to the same value as
    // 0.65.
    EXPECT_NEAR(path.Root()->FindChild("EnemyGoalLine")->Transform().AnchorMin().y, 0.65f, 1e-6f);
    // The step up of the bottom lane is a step down here.
    EXPECT_NEAR(path.Segments()[1].Root->Transform().Rotation(), -90.0f, Tol);
    // The piece runs from y = 0.8 down to 0.65, so its centre is at 0.725, which is 67.5 units
    // above the arena's centre.
    ExpectPoint(path.Segments()[1].Root->Transform().AnchoredPosition(), {160.0f, 300.0f * (0.725f - 0.5f)});
}

TEST_F(PathViewTest, PiecesAreLaidOnTheLaneWithArrowsOnlyOnLongOnes) {
    PvpEnemyPathView& path = Make();
    struct Expected {
        Vector2 centre; // from the arena's centre
        float length;
        float angle;
        bool arrows;
    };
    // 400 x 300: 320 across, 45 up (too short for arrows), 240 back.
    const Expected small[] = {{{0.0f, -90.0f}, 320.0f, 0.0f, true},
                              {{160.0f, -67.5f}, 45.0f, 90.0f, false},
                              {{40.0f, -45.0f}, 240.0f, 180.0f, true}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& t = path.Segments()[i].Root->Transform();
        EXPECT_EQ(t.AnchorMin(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(t.Pivot(), Vector2(0.5f, 0.5f));
        ExpectPoint(t.AnchoredPosition(), small[i].centre);
        // The additional 3.5 is the full surface width, 1.75 past each end, so two pieces meeting
        // at a right angle fill the corner. The height of 10 is that of the glow.
        ExpectPoint(t.SizeDelta(), {small[i].length + 3.5f, 10.0f});
        EXPECT_NEAR(t.Rotation(), small[i].angle, Tol);
        EXPECT_EQ(ArrowsShown(path.Segments()[i]), small[i].arrows);
    }

    // On a taller lane the same step is 81 units long: long enough, and the next frame lays it out.
    arena->Transform().SetSizeDelta({400.0f, 540.0f});
    path.Advance(0.016f);
    const auto& step = path.Segments()[1].Root->Transform();
    ExpectPoint(step.SizeDelta(), {81.0f + 3.5f, 10.0f});
    EXPECT_TRUE(ArrowsShown(path.Segments()[1]));
}

// The arena grows by only 0.05 units. Advance skips the layout for such a change, while Bind lays
// out regardless.
TEST_F(PathViewTest, ASizeChangeBelowATenthIsNotLaidOutUntilForced) {
    PvpEnemyPathView& path = Make();
    const auto& first = path.Segments()[0].Root->Transform();
    arena->Transform().SetSizeDelta({400.05f, 300.0f});
    path.Advance(0.016f);
    // The tolerance is tighter than usual: a layout would give 323.54, just 0.04 more than the old
    // value.
    EXPECT_NEAR(first.SizeDelta().x, 323.5f, 1e-4f);
    path.Bind();
    EXPECT_NEAR(first.SizeDelta().x, 320.04f + 3.5f, 1e-3f);
}

TEST_F(PathViewTest, AnEmptyLaneLaysNothingOutUntilItHasASize) {
    arena->Transform().SetSizeDelta({0.0f, 0.0f});
    PvpEnemyPathView& path = Make();
    // Still the size the piece had before any layout; a layout would have set a height of 10.
    EXPECT_EQ(path.Segments()[0].Root->Transform().SizeDelta(), Vector2(100.0f, 100.0f));
    Rect bounds{1, 2, 3, 4};
    EXPECT_FALSE(path.TryGetSpawnGateBounds(arena, bounds));
    // The rectangle was filled with other values beforehand, so this proves that a failed call
    // clears its output.
    EXPECT_EQ(bounds, Rect());
    arena->Transform().SetSizeDelta({400.0f, 300.0f});
    // A zero time step is enough: the layout depends on the arena's size and not on elapsed time.
    path.Advance(0.0f);
    ExpectPoint(path.Segments()[0].Root->Transform().SizeDelta(), {323.5f, 10.0f});
}

TEST_F(PathViewTest, FixedProgressRunsFromSpawnToGoalAndNoFurther) {
    for (const LaneOrientation orientation : {LaneOrientation::Bottom, LaneOrientation::Top}) {
        SCOPED_TRACE(static_cast<int>(orientation));
        PvpEnemyPathView& path = Make(orientation);
        const bool top = orientation == LaneOrientation::Top;
        const auto mirrored = [top](Vector2 p) { return top ? Vector2{p.x, 1.0f - p.y} : p; };
        struct Case {
            int64_t progress;
            Vector2 normalized;
        };
        // Length 0.8 + 0.15 + 0.6 = 1.55; 5000 is 0.775 along, on the first piece.
        for (const Case c : {Case{0, {0.1f, 0.2f}}, Case{5000, {0.875f, 0.2f}}, Case{10000, {0.3f, 0.35f}}}) {
            Vector2 world{7, 7};
            EXPECT_TRUE(path.TryEvaluateWorldPositionFixed(c.progress, world)) << c.progress;
            // Fixed progress is measured in whole ten-thousandths of each piece.
            ExpectPoint(world, Screen(mirrored(c.normalized)), 0.05f);
        }
        // Fixed progress outside 0 to 10000 is refused and the output cleared, unlike normalized
        // progress, which is clamped to the ends.
        for (const int64_t outside : {int64_t{10001}, int64_t{-1}}) {
            Vector2 world{7, 7};
            EXPECT_FALSE(path.TryEvaluateWorldPositionFixed(outside, world)) << outside;
            EXPECT_EQ(world, Vector2());
        }
    }
}

TEST_F(PathViewTest, NormalizedProgressIsClampedToThePath) {
    PvpEnemyPathView& path = Make(LaneOrientation::Top);
    Vector2 end, beyond, start, before;
    ASSERT_TRUE(path.TryEvaluateWorldPosition(1.0f, end));
    ASSERT_TRUE(path.TryEvaluateWorldPosition(1.5f, beyond));
    ASSERT_TRUE(path.TryEvaluateWorldPosition(0.0f, start));
    ASSERT_TRUE(path.TryEvaluateWorldPosition(-2.0f, before));
    EXPECT_EQ(end, beyond);
    EXPECT_EQ(start, before);
    ExpectPoint(end, Screen({0.3f, 0.65f}));
    ExpectPoint(start, Screen({0.1f, 0.8f}));
    Vector2 nowhere{7, 7};
    // NaN has no nearest end to clamp to, so the call fails and resets the output.
    EXPECT_FALSE(path.TryEvaluateWorldPosition(std::nanf(""), nowhere));
    EXPECT_EQ(nowhere, Vector2());
}

TEST_F(PathViewTest, WithoutItsRootThePathAnswersNothing) {
    PvpEnemyPathView& path = Make();
    // Destroys the nodes while the view object lives on, so the reference stays valid but
    // everything it points to in the scene is gone.
    path.Root()->DestroyImmediate();
    Vector2 world{7, 7};
    EXPECT_FALSE(path.TryEvaluateWorldPosition(0.5f, world));
    EXPECT_FALSE(path.TryEvaluateWorldPositionFixed(5000, world));
    Rect bounds{1, 2, 3, 4};
    EXPECT_FALSE(path.TryGetSpawnGateBounds(arena, bounds));
    // Nothing is asserted for these last two calls: the test is that they return without touching
    // the destroyed nodes.
    path.Advance(0.1f);
    path.Bind();
}

TEST_F(PathViewTest, TheSpawnGateBoundsAreItsSquashedSquareInTheReferenceSpace) {
    PvpEnemyPathView& path = Make();
    Rect bounds;
    ASSERT_TRUE(path.TryGetSpawnGateBounds(arena, bounds));
    // The spawn point (0.1, 0.2) of a 400 x 300 arena, from its centre: (-160, -90); 68 wide, 68 x 0.84 high.
    EXPECT_NEAR(bounds.x, -160.0f - 34.0f, Tol);
    // Half of 57.12 is 28.56. The gate's own offsets stay at 34 on both axes, so the 0.84 squash
    // has to show up in the bounds.
    EXPECT_NEAR(bounds.y, -90.0f - 28.56f, Tol);
    EXPECT_NEAR(bounds.width, 68.0f, Tol);
    EXPECT_NEAR(bounds.height, 57.12f, Tol);
    // The bounds still hold the result of the successful call, so the next check shows that a null
    // reference space clears them.
    EXPECT_FALSE(path.TryGetSpawnGateBounds(nullptr, bounds));
    EXPECT_EQ(bounds, Rect());
}

TEST_F(PathViewTest, TheGlowAndEnergyLinePulseWithoutRebuilding) {
    PvpEnemyPathView& path = Make();
    const auto& piece = path.Segments()[2];
    scene.UpdateCanvas();
    // Counted after a canvas update, so the first build of both images is already in the baseline.
    const int64_t rebuilds = piece.Glow->RebuildCount() + piece.Energy->RebuildCount();
    // a = sin(2.2 t) x 0.5 + 0.5: 0.5 at the start, 1 at t = pi / 4.4, 0 at 3 pi / 4.4.
    struct Case {
        float at;
        float a;
    };
    float elapsed = 0.0f;
    for (const Case c : {Case{0.0f, 0.5f}, Case{3.14159265f / 4.4f, 1.0f}, Case{3.0f * 3.14159265f / 4.4f, 0.0f}}) {
        // Advance takes a time step, so the loop passes the difference to reach each absolute
        // time. The first step is zero and still has to write the colours for a = 0.5.
        path.Advance(c.at - elapsed);
        elapsed = c.at;
        const Color glow = piece.Glow->RendererColor();
        EXPECT_NEAR(glow.r, 112.0f / 255.0f, 1e-5f);
        EXPECT_NEAR(glow.a, 0.69f + 0.17f * c.a, 1e-4f) << c.at;
        const Color energy = piece.Energy->RendererColor();
        // The energy colour moves at most 35% of the way towards (0.72, 0.92, 1, 1). At a = 1 its
        // alpha is 0.86 + 0.14 x 0.35 = 0.909.
        const float k = 0.35f * c.a;
        EXPECT_NEAR(energy.r, 0.7f + 0.02f * k, 1e-4f) << c.at;
        EXPECT_NEAR(energy.g, 0.88f + 0.04f * k, 1e-4f) << c.at;
        EXPECT_NEAR(energy.b, 0.75f + 0.25f * k, 1e-4f) << c.at;
        EXPECT_NEAR(energy.a, 0.86f + 0.14f * k, 1e-4f) << c.at;
    }
    // Time never runs backwards.
    path.Advance(-5.0f);
    // The clock stays at the trough, where a = 0. Had it gone back five seconds, a would be close
    // to 0.5 and the alpha about 0.775.
    EXPECT_NEAR(piece.Glow->RendererColor().a, 0.69f, 1e-4f);
    // A pending rebuild would run in this update, so the counts are compared only after it. The
    // pulse changes the renderer colour alone and has to leave both meshes as they were.
    scene.UpdateCanvas();
    EXPECT_EQ(piece.Glow->RebuildCount() + piece.Energy->RebuildCount(), rebuilds);
}

} // namespace
} // namespace Pelloran::Screens::Battle
