// Board layout: the PvP board region, the board grid fitter, the trial field and hero ball occupancy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/maps/board_render_metrics.h"
#include "core/units/ball_visual_definition.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/board_grid_metrics_fitter.h"
#include "screens/battle/look/multiplayer_board_layout.h"
#include "screens/battle/look/pvp_arena_layout_geometry.h"
#include "screens/battle/look/trial_field_layout.h"
#include "screens/battle/look/unit_visual_fitter.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Maps::BoardRenderMetrics;
using Core::Maps::LaneOrientation;
using Core::Units::UnitRarity;
using Platform::Rect;
using Platform::Vector2;

// Compares field by field, so a failure names the edge that is off, and the label tells which case
// of a table it belongs to.
void ExpectRect(const Rect& r, float x, float y, float w, float h, float tolerance, const std::string& label) {
    EXPECT_NEAR(r.x, x, tolerance) << label;
    EXPECT_NEAR(r.y, y, tolerance) << label;
    EXPECT_NEAR(r.width, w, tolerance) << label;
    EXPECT_NEAR(r.height, h, tolerance) << label;
}

// In the bottom case the width is 663.65 / 1080 = 0.614491 and x is half the remainder, 0.192755.
// The top case mirrors y: 1 - 0.403002 - 0.414781 = 0.182217. Above the bottom board remain
// 0.182217 x 960 = 174.93 units, the gap of 59.73 plus 115.2; in the short case they are 176, the
// gap of 56 plus 120. That second part is 12% of the arena height both times.
TEST(PvpArenaLayoutGeometry, BoardRegionSitsUnderTheClearanceGapAndMirrorsOnTop) {
    struct Case {
        const char* name;
        Vector2 arena, viewport;
        LaneOrientation side;
        Rect region;
    };
    const Case cases[] = {
        // Board 663.65 x 398.19; 0.15 x 398.19 = 59.73 beats the clearance of 56.
        {"portrait, bottom",
         {1080, 960},
         {1080, 1920},
         LaneOrientation::Bottom,
         {0.192755f, 0.403002f, 0.614491f, 0.414781f}},
        {"portrait, top",
         {1080, 960},
         {1080, 1920},
         LaneOrientation::Top,
         {0.192755f, 0.182217f, 0.614491f, 0.414781f}},
        // Board 414.78 x 248.87; 0.15 x 248.87 = 37.33 is below the clearance, so the gap is 56.
        {"short, normal",
         {1000, 1000},
         {1080, 1200},
         LaneOrientation::Normal,
         {0.292609f, 0.575131f, 0.414782f, 0.248869f}},
    };
    for (const Case& c : cases)
        ExpectRect(PvpArenaLayoutGeometry::BoardRegion(c.arena, c.side, c.viewport), c.region.x, c.region.y,
                   c.region.width, c.region.height, 2e-5f, c.name);
}

TEST(PvpArenaLayoutGeometry, RefusesSizesThatAreNotPositiveAndFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero, negative, infinite and NaN each stand for a different check. NaN compares false with
    // everything, so a plain "not above zero is refused" written as x <= 0 would let it through.
    for (const Vector2 bad : {Vector2{0, 100}, Vector2{100, -1}, Vector2{inf, 100}, Vector2{100, nan}}) {
        try {
            // One argument is bad while the other is valid, so the parameter name proves which
            // check fired. ADD_FAILURE records the miss and carries on, so the remaining values
            // are still tried.
            PvpArenaLayoutGeometry::BoardRegion(bad, LaneOrientation::Bottom, {1080, 1920});
            ADD_FAILURE() << "arena accepted";
        } catch (const Platform::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "arenaSize");
        }
        try {
            PvpArenaLayoutGeometry::BoardRegion({100, 100}, LaneOrientation::Bottom, bad);
            ADD_FAILURE() << "viewport accepted";
        } catch (const Platform::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "viewport");
        }
    }
}

// Shared base for the tests that need real rectangles. The root is fixed at 2000 x 2000 and the
// components under test sit on children whose size is set by hand.
class LayoutOnCanvas : public ::testing::Test {
protected:
    LayoutOnCanvas() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {2000, 2000});
    }
    // Both anchors sit at the parent's centre, so the offsets alone give the size: the node is
    // exactly width x height and does not follow the root. The scene owns the node; the caller
    // just gets a reference.
    Platform::Canvas::Node& Sized(std::string name, float width, float height) {
        Platform::Canvas::Node& node = root.CreateChild(std::move(name));
        node.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-width / 2, -height / 2}, {width / 2, height / 2});
        return node;
    }
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

TEST_F(LayoutOnCanvas, TrialFieldRunsTheRouteAroundBothBoardsAtOneGap) {
    Platform::Canvas::Node& arena = Sized("Arena", 1026, 1219.2f);
    Platform::Canvas::Node& route = arena.CreateChild("Route");
    route.Transform().Stretch();
    Platform::Canvas::Node& lower = arena.CreateChild("Lower");
    Platform::Canvas::Node& upper = arena.CreateChild("Upper");
    // The sizes are read straight afterwards without a canvas update, so Configure must lay the
    // field out at once.
    arena.AddComponent<TrialFieldLayout>().Configure(&route, &lower, &upper);
    ExpectRect(route.Transform().GetRect(), -953.72f / 2, -1219.2f / 2, 953.72f, 1219.2f, 0.01f, "route");
    for (auto* board : {&lower, &upper}) {
        EXPECT_NEAR(board->Transform().SizeDelta().x, 663.65f, 0.01f);
        EXPECT_NEAR(board->Transform().SizeDelta().y, 398.19f, 0.01f);
        EXPECT_EQ(board->Transform().AnchorMin(), Vector2(0.5f, 0.5f));
    }
    EXPECT_NEAR(upper.Transform().AnchoredPosition().y, 277.37f, 0.01f);
    EXPECT_NEAR(lower.Transform().AnchoredPosition().y, -277.37f, 0.01f);
    EXPECT_EQ(upper.Transform().AnchoredPosition().x, 0.0f);

    // A very wide arena: the height limits the board and the vertical room the gap, which stays at least 0.
    arena.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-990, -150}, {990, 150});
    // Nothing calls Configure again: by the end of the canvas update the component has to have
    // picked up the new arena size by itself.
    scene.UpdateCanvas();
    // Board height 300 x 0.355 x 0.92 = 97.98, times 5/3 gives a width of 163.3. The height is 0.6
    // of the width, so width x 0.3 in the next check is half a board.
    const float width = 300 * 0.355f * 0.92f * 5 / 3.0f;
    EXPECT_NEAR(upper.Transform().SizeDelta().x, width, 0.01f);
    // The gap is (300 x 0.455 - 97.98) / 2 = 19.26, so the route spans the arena's height.
    EXPECT_NEAR(upper.Transform().AnchoredPosition().y, 19.26f + width * 0.3f, 0.01f);
    EXPECT_NEAR(route.Transform().GetRect().height, 300.0f, 0.01f);
}

TEST_F(LayoutOnCanvas, TrialFieldWithoutAreaOrRectsDoesNothing) {
    // The zero width is what the second Configure has to catch. The first one fails earlier, on
    // the missing route. In both cases the boards must keep the 100 x 100 of a freshly created
    // node.
    Platform::Canvas::Node& arena = Sized("Arena", 0, 500);
    Platform::Canvas::Node& lower = arena.CreateChild("Lower");
    Platform::Canvas::Node& upper = arena.CreateChild("Upper");
    auto& layout = arena.AddComponent<TrialFieldLayout>();
    layout.Configure(nullptr, &lower, &upper);
    EXPECT_EQ(upper.Transform().SizeDelta(), Vector2(100, 100));
    Platform::Canvas::Node& route = arena.CreateChild("Route");
    layout.Configure(&route, &lower, &upper);
    EXPECT_EQ(upper.Transform().SizeDelta(), Vector2(100, 100));
}

// Takes the whole screen, not an arena, and must give the same board as the laid-out field above.
// The co-op test at the end relies on the same size.
TEST(TrialFieldLayout, BoardSizeIsMeasuredOnTheChallengeArenaShare) {
    const Vector2 board = TrialFieldLayout::BoardSize({1080, 1920});
    EXPECT_NEAR(board.x, 663.65f, 0.01f);
    EXPECT_NEAR(board.y, 398.19f, 0.01f);
}

// Sets just the preset id and leaves the other metrics at their defaults, so the numbers expected
// below depend on those defaults. Each call returns a new object.
std::shared_ptr<BoardRenderMetrics> DefaultMetrics() {
    auto metrics = std::make_shared<BoardRenderMetrics>();
    metrics->presetId = "Board5x3";
    return metrics;
}

// Margins and spacing scale with the board, and the cells share what is left. At 410 wide: (410 -
// 2 x 12 - 4 x 4) / 5 = 74. At double size with inset 2 the margin is 2 x (12 + 2) = 28 and the
// spacing 8, so (820 - 56 - 32) / 5 = 146.4. When the artwork fills the board, the margin is 5% of
// a cell's share and the spacing twice that: 500 / 5 x 0.05 = 5 and 10, so (500 - 10 - 40) / 5 =
// 90.
TEST(BoardGridMetricsFitter, FitsMarginsSpacingAndCells) {
    struct Case {
        const char* name;
        int rows, columns;
        float inset, spacingScale;
        bool fills;
        Vector2 size;
        Platform::Canvas::RectOffset padding;
        Vector2 spacing, cell;
    };
    const Case cases[] = {
        {"reference size", 3, 5, 0, 1, false, {410, 246}, {12, 12, 12, 12}, {4, 4}, {74, 71.333336f}},
        {"doubled with inset", 3, 5, 2, 1, false, {820, 492}, {28, 28, 28, 28}, {8, 8}, {146.4f, 140}},
        {"half spacing", 3, 5, 0, 0.5f, false, {410, 246}, {12, 12, 12, 12}, {2, 2}, {75.6f, 72.666664f}},
        {"artwork fills", 3, 5, 0, 1, true, {500, 300}, {5, 5, 5, 5}, {10, 10}, {90, 90}},
        // 410 / 5 x 0.05 = 4.1 and 246 / 3 x 0.05 = 4.1 round to 4.
        {"artwork fills, rounded", 3, 5, 0, 1, true, {410, 246}, {4, 4, 4, 4}, {8, 8}, {74, 74}},
    };
    for (const Case& c : cases) {
        BoardGridFit fit;
        ASSERT_TRUE(BoardGridMetricsFitter::Fit(*DefaultMetrics(), c.rows, c.columns, c.inset, c.spacingScale, c.fills,
                                                c.size.x, c.size.y, fit))
            << c.name;
        EXPECT_EQ(fit.Padding.left, c.padding.left) << c.name;
        EXPECT_EQ(fit.Padding.right, c.padding.right) << c.name;
        EXPECT_EQ(fit.Padding.top, c.padding.top) << c.name;
        EXPECT_EQ(fit.Padding.bottom, c.padding.bottom) << c.name;
        EXPECT_NEAR(fit.Spacing.x, c.spacing.x, 1e-4f) << c.name;
        EXPECT_NEAR(fit.Spacing.y, c.spacing.y, 1e-4f) << c.name;
        EXPECT_NEAR(fit.CellSize.x, c.cell.x, 1e-4f) << c.name;
        EXPECT_NEAR(fit.CellSize.y, c.cell.y, 1e-4f) << c.name;
    }
    BoardGridFit fit;
    // A board without width, as before its first layout, is refused with false, so a caller has to
    // check the result before it uses the fit.
    EXPECT_FALSE(BoardGridMetricsFitter::Fit(*DefaultMetrics(), 3, 5, 0, 1, false, 0, 246, fit));
}

TEST_F(LayoutOnCanvas, GridFitterConfiguresTheGridAndClampsItsInputs) {
    Platform::Canvas::Node& board = Sized("Board", 500, 300);
    auto& fitter = board.AddComponent<BoardGridMetricsFitter>();
    // Out-of-range inputs are raised to the nearest allowed value instead of being refused: rows
    // and columns to 1, the inset to 0, the spacing scale to 0.1. Zero rows or columns would
    // otherwise end up as a divisor.
    fitter.Configure(DefaultMetrics(), 0, 0, -3, 0.01f, true);
    EXPECT_EQ(fitter.Rows(), 1);
    EXPECT_EQ(fitter.Columns(), 1);
    EXPECT_EQ(fitter.ExtraInset(), 0.0f);
    EXPECT_EQ(fitter.SpacingScale(), 0.1f);
    // A second Configure replaces the first one's values. The test adds no grid itself, so the
    // fitter has to supply the GridLayoutGroup it sets up.
    fitter.Configure(DefaultMetrics(), 3, 5, 0, 1, true);
    auto* grid = board.GetComponent<Platform::Canvas::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetConstraint(), Platform::Canvas::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->ConstraintCount(), 5);
    EXPECT_EQ(grid->CellSize(), Vector2(90, 90));
    EXPECT_EQ(grid->Spacing(), Vector2(10, 10));
    EXPECT_EQ(grid->ChildAlignment(), Platform::Canvas::TextAnchor::MiddleCenter);
    // A new size fits again.
    board.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-500, -150}, {500, 150});
    scene.UpdateCanvas();
    // Width and height are fitted independently: 1000 / 5 x 0.05 = 10 of margin and 20 of spacing
    // give (1000 - 20 - 80) / 5 = 180, while the height is still 300 and keeps its 90. Cells need
    // not be square.
    EXPECT_EQ(grid->CellSize(), Vector2(180, 90));
}

TEST(UnitVisualFitter, ResolvesOccupancyByRarity) {
    struct Case {
        float board;
        UnitRarity rarity;
        float occupancy;
    };
    const Case cases[] = {
        {1.24f, UnitRarity::Legendary, 1.24f},
        {1.24f, UnitRarity::Common, 1.12f},
        {1.24f, UnitRarity::Epic, 1.12f},
        {1.24f, UnitRarity::Rare, 1.12f},
        {1.24f, UnitRarity::Basic, 1.12f},
        {2.0f, UnitRarity::Legendary, 1.28f},
        {0.5f, UnitRarity::Common, 0.88f * 0.9032258f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UnitVisualFitter::ResolveOccupancy(c.board, c.rarity), c.occupancy, 1e-5f)
            << c.board << " " << static_cast<int>(c.rarity);
}

TEST_F(LayoutOnCanvas, ApplyOccupancyCentresTheAnchorAndClamps) {
    Platform::Canvas::Node& anchor = Sized("Anchor", 10, 10);
    struct Case {
        float occupancy, inset;
    };
    for (const Case c : {Case{1.24f, -0.12f}, Case{0.6f, 0.125f}, Case{1.0f, 0.0f}, Case{3.0f, -0.14f}}) {
        UnitVisualFitter::ApplyOccupancy(&anchor, c.occupancy);
        EXPECT_NEAR(anchor.Transform().AnchorMin().x, c.inset, 1e-6f) << c.occupancy;
        EXPECT_NEAR(anchor.Transform().AnchorMin().y, c.inset, 1e-6f) << c.occupancy;
        EXPECT_NEAR(anchor.Transform().AnchorMax().x, 1 - c.inset, 1e-6f) << c.occupancy;
        // Zero offsets leave the size entirely to the anchors, so the ball follows its cell when
        // the cell is resized.
        EXPECT_EQ(anchor.Transform().OffsetMin(), Vector2(0, 0));
        EXPECT_EQ(anchor.Transform().OffsetMax(), Vector2(0, 0));
    }
}

// The chain is cell, UnitVisual, UnitAnchor, UnitRoot and then the four layers. The anchor carries
// the occupancy and takes the cell's shape, here 124 x 99.2. The root's fitter then cuts that to a
// square of 99.2, so the ball stays round in a cell that is not square.
TEST_F(LayoutOnCanvas, CreateBuildsTheLayersInOrder) {
    Platform::Canvas::Node& cell = Sized("Cell", 100, 80);
    const UnitVisualLayers layers = UnitVisualFitter::Create(&cell, 1.24f, "UnitVisual");
    Platform::Canvas::Node* compatibility = cell.FindChild("UnitVisual");
    ASSERT_NE(compatibility, nullptr);
    EXPECT_EQ(layers.Anchor->Parent(), compatibility);
    EXPECT_EQ(layers.Anchor->Name(), "UnitAnchor");
    EXPECT_NEAR(layers.Anchor->Transform().AnchorMin().x, -0.12f, 1e-6f);
    EXPECT_EQ(layers.Root->Name(), "UnitRoot");
    EXPECT_EQ(layers.Root->Parent(), layers.Anchor);
    auto* fitter = layers.Root->GetComponent<Platform::Canvas::AspectRatioFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->AspectRatio(), 1.0f);
    EXPECT_EQ(fitter->Mode(), Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    const char* names[] = {"PortraitLayer", "FrameLayer", "AuraLayer", "EffectLayer"};
    Platform::Canvas::Node* nodes[] = {layers.Portrait, layers.Frame, layers.Aura, layers.Effect};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(nodes[i]->Name(), names[i]);
        EXPECT_EQ(nodes[i]->Parent(), layers.Root);
        // Later siblings are drawn on top, so the index is the stacking order: the portrait lies
        // under its frame, with aura and effect above both.
        EXPECT_EQ(nodes[i]->SiblingIndex(), i);
        auto* group = nodes[i]->GetComponent<Platform::Canvas::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        // The layers cover the cell and can reach past it, so they must let pointer input through
        // to what lies beneath.
        EXPECT_FALSE(group->BlocksRaycasts());
    }
    // Without a compatibility name the layers go straight into the cell.
    Platform::Canvas::Node& plain = Sized("Plain", 100, 80);
    // A name made of spaces counts as no name, so no wrapper node is created for it.
    EXPECT_EQ(UnitVisualFitter::Create(&plain, 1.12f, "  ").Anchor->Parent(), &plain);
    try {
        UnitVisualFitter::Create(nullptr, 1.24f);
        ADD_FAILURE() << "a missing cell was accepted";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "cell");
    }
}

// The portrait shrinks to 0.964 of its parent in both directions, 0.972 - 0.008 and 0.9685 -
// 0.0045, and its centre moves to (0.49, 0.4865). The adjustment is chosen by the sprite path of
// this one frame.
TEST_F(LayoutOnCanvas, PortraitSitsCentredInTheCrimsonMoonbladeFrame) {
    Platform::Canvas::Node& portrait = Sized("Portrait", 10, 10);
    Core::Units::BallVisualDefinition visual;
    visual.frameSprite = "Balls/Frames/Ball_Frame_CrimsonMoonblade";
    UnitVisualFitter::CenterBoardPortrait(&portrait, visual);
    EXPECT_NEAR(portrait.Transform().AnchorMin().x, 0.008f, 1e-6f);
    EXPECT_NEAR(portrait.Transform().AnchorMin().y, 0.0045f, 1e-6f);
    EXPECT_NEAR(portrait.Transform().AnchorMax().x, 0.972f, 1e-6f);
    EXPECT_NEAR(portrait.Transform().AnchorMax().y, 0.9685f, 1e-6f);
    visual.frameSprite = "Balls/Frames/Ball_Frame_Gold";
    // The same node gets another frame and must return to full stretch. Skipping the reset would
    // leave a reused portrait with the offsets of the frame before.
    UnitVisualFitter::CenterBoardPortrait(&portrait, visual);
    EXPECT_EQ(portrait.Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(portrait.Transform().AnchorMax(), Vector2(1, 1));
}

} // namespace
} // namespace Pelloran::Screens::Battle

namespace Pelloran::Screens::Battle {
namespace {

// Adds a portrait screen, a lane of half its height and an empty board region. The base
// constructor has already run at this point, so Sized can use the root.
class MultiplayerLayout : public LayoutOnCanvas {
protected:
    MultiplayerLayout() {
        screen = &Sized("Screen", 1080, 1920);
        lane = &Sized("Lane", 1080, 960);
        region = &lane->CreateChild("BoardRegion");
    }
    Platform::Canvas::Node* screen = nullptr;
    Platform::Canvas::Node* lane = nullptr;
    Platform::Canvas::Node* region = nullptr;
};

TEST_F(MultiplayerLayout, LaneAnchorsTheBoardRegionAndRelaysThePath) {
    // The callback counts through a reference to this local, so it must not run after the test
    // body has returned, although the component lives on in the fixture's scene.
    int binds = 0;
    auto& layout = lane->AddComponent<MultiplayerBoardLayout>();
    layout.ConfigureLane(
        screen, region, [&] { ++binds; }, LaneOrientation::Top);
    EXPECT_EQ(binds, 1);
    // Same numbers as the "portrait, top" case of the geometry test: the component writes the
    // computed region into the anchors and leaves the offsets at zero.
    EXPECT_NEAR(region->Transform().AnchorMin().x, 0.192755f, 2e-5f);
    EXPECT_NEAR(region->Transform().AnchorMin().y, 0.182217f, 2e-5f);
    EXPECT_NEAR(region->Transform().AnchorMax().x, 0.192755f + 0.614491f, 2e-5f);
    EXPECT_NEAR(region->Transform().AnchorMax().y, 0.182217f + 0.414781f, 2e-5f);
    EXPECT_EQ(region->Transform().OffsetMin(), Vector2(0, 0));

    // A lane that changes size fits again.
    lane->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-540, -600}, {540, 600});
    scene.UpdateCanvas();
    // The path is bound to the region's rectangle, so each new fit has to call the callback again.
    EXPECT_EQ(binds, 2);
    // The board is measured on the screen, which did not change. It stays 398.19 high while its
    // share of the lane falls from 0.4148 to 0.3318.
    EXPECT_NEAR(region->Transform().AnchorMax().y - region->Transform().AnchorMin().y, 398.19f / 1200, 2e-5f);
}

// BoardRegion throws on a size of zero, yet a zero screen must pass quietly here. The region keeps
// its anchors and the path is not bound to a rectangle that was not fitted.
TEST_F(MultiplayerLayout, AZeroSizedViewportLeavesTheRegionAsItWas) {
    screen->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Unusual anchors, different on both axes, so that any write by the layout would show.
    region->Transform().Place({0.1f, 0.2f}, {0.3f, 0.4f});
    int binds = 0;
    lane->AddComponent<MultiplayerBoardLayout>().ConfigureLane(
        screen, region, [&] { ++binds; }, LaneOrientation::Bottom);
    EXPECT_EQ(binds, 0);
    EXPECT_EQ(region->Transform().AnchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(region->Transform().AnchorMax(), Vector2(0.3f, 0.4f));
    // No region: nothing either.
    MultiplayerBoardLayout& other = Sized("Other", 100, 100).AddComponent<MultiplayerBoardLayout>();
    other.ConfigureLane(
        &Sized("Wide", 1080, 1920), nullptr, [&] { ++binds; }, LaneOrientation::Bottom);
    EXPECT_EQ(binds, 0);
}

TEST_F(MultiplayerLayout, CoopBoardsTakeTheTrialBoardSize) {
    Platform::Canvas::Node& local = lane->CreateChild("Local");
    Platform::Canvas::Node& partner = lane->CreateChild("Partner");
    // The boards are children of a lane 960 high but get the size measured on the 1920 screen; a
    // size taken from the parent would come out smaller.
    lane->AddComponent<MultiplayerBoardLayout>().ConfigureCoop(screen, &local, &partner);
    for (auto* board : {&local, &partner}) {
        EXPECT_NEAR(board->Transform().SizeDelta().x, 663.65f, 0.01f);
        EXPECT_NEAR(board->Transform().SizeDelta().y, 398.19f, 0.01f);
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
