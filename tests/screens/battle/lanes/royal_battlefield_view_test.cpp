// The shared solo and co-op battlefield: palettes, routes by distance and the layout it builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/lanes/royal_battlefield_view.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchMode;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

// The tolerance of 1e-4 is far below one byte step, 1/255 or about 0.0039, so a colour that is off
// by a single byte value in one channel still fails while float rounding passes.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

// Compares two floats per point with an absolute tolerance. It serves for anchors, which are
// fractions of the parent, and for offsets and route points alike.
void ExpectPoint(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// Leaving out the offsets is itself a check: the defaults demand that both are zero. ASSERT_NE
// returns from this helper only, so after a null node the calling test carries on and must not
// dereference that node unguarded. The trace adds the node's name to a failure, since the reported
// line lies in here.
void ExpectAnchors(const Node* node, Vector2 min, Vector2 max, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    ASSERT_NE(node, nullptr);
    SCOPED_TRACE(node->Name());
    ExpectPoint(node->Transform().AnchorMin(), min);
    ExpectPoint(node->Transform().AnchorMax(), max);
    ExpectPoint(node->Transform().OffsetMin(), offsetMin);
    ExpectPoint(node->Transform().OffsetMax(), offsetMax);
}

// Takes r, g and b as bytes from 0 to 255 but alpha as a fraction from 0 to 1. Bytes(11, 32, 60,
// 0.35f) is therefore the colour 0x0B203C at 35 percent opacity.
Color Bytes(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Gives each test a fresh engine and scene holding one canvas, with an empty stretched
// BattleScreen node for Build to fill. The view also keeps a static mode outside these objects,
// which the fixture has to reset by hand.
class BattlefieldTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, not in the order of this list: the
    // scene needs the engine, and root is a reference that can only be bound once the scene
    // exists. Moving the declarations would break this.
    BattlefieldTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        screen = &root.CreateChild("BattleScreen");
        screen->Transform().Stretch();
        scene.UpdateCanvas();
        // Build changes the mode that the one-argument EvaluatePath uses, and that mode outlives
        // the scene. Resetting it here as well as in the destructor keeps a test independent of
        // what ran before it.
        RoyalBattlefieldView::ResetLegacyEvaluationMode();
    }
    ~BattlefieldTest() override {
        RoyalBattlefieldView::ResetLegacyEvaluationMode();
        UI::UiKit::Detach();
    }
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* screen = nullptr;
};

// Challenge and Endless share a backdrop but differ in lower tint and path colours. Adding a mode
// to PaletteFor means extending both the separate checks and the shared loop below.
TEST(BattlefieldPalette, ModesDifferOnlyInBackdropTintAndRoute) {
    const RoyalBattlefieldPalette challenge = RoyalBattlefieldView::PaletteFor(MatchMode::Challenge);
    const RoyalBattlefieldPalette endless = RoyalBattlefieldView::PaletteFor(MatchMode::Endless);
    const RoyalBattlefieldPalette coop = RoyalBattlefieldView::PaletteFor(MatchMode::Coop);
    ExpectColor(challenge.Backdrop, Bytes(11, 32, 60, 0.35f));
    ExpectColor(challenge.LowerTint, Bytes(0x1C, 0x42, 0x66, 0.26f));
    ExpectColor(challenge.PathUnderlay, Bytes(0x2C, 0xBA, 0xAF, 0.80f));
    ExpectColor(challenge.PathStroke, Bytes(0x2B, 0x50, 0x6E, 0.98f));
    ExpectColor(endless.Backdrop, Bytes(11, 32, 60, 0.35f));
    ExpectColor(endless.LowerTint, Bytes(0x1A, 0x3E, 0x59, 0.26f));
    ExpectColor(endless.PathUnderlay, Bytes(0x72, 0xAB, 0xC7, 0.76f));
    ExpectColor(endless.PathStroke, Bytes(0x24, 0x4F, 0x6D, 0.98f));
    // Coop has fully transparent black for backdrop and tint, so these two layers add no colour
    // there, while its path colours stay nearly opaque.
    ExpectColor(coop.Backdrop, Color{0, 0, 0, 0});
    ExpectColor(coop.LowerTint, Color{0, 0, 0, 0});
    ExpectColor(coop.PathUnderlay, Bytes(0x47, 0xB6, 0xBB, 0.76f));
    ExpectColor(coop.PathStroke, Bytes(0x24, 0x53, 0x61, 0.98f));
    for (const RoyalBattlefieldPalette& p : {challenge, endless, coop}) {
        ExpectColor(p.BoardSurface, Bytes(0x0D, 0x27, 0x48, 1));
        ExpectColor(p.CellSurface, Bytes(0x19, 0x3A, 0x5E, 1));
        ExpectColor(p.CellBorder, Bytes(0x52, 0x89, 0xAF, 1));
        ExpectColor(p.SelectedCell, Bytes(0x78, 0xFF, 0xD0, 1));
        ExpectColor(p.Spawn, Bytes(0x67, 0xD3, 0xFF, 1));
        ExpectColor(p.Goal, Bytes(0x78, 0xFF, 0xD0, 1));
    }
    // FAIL records the failure and returns, so it is reached only when nothing was thrown. An
    // exception of another type is not caught here and also fails the test.
    try {
        RoyalBattlefieldView::PaletteFor(MatchMode::Versus);
        FAIL() << "Versus has no shared battlefield palette";
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "mode");
        // The whole message is compared, so rewording it in PaletteFor breaks this test. Build has
        // a message of its own that says "view" instead of "palette".
        EXPECT_STREQ(e.what(), "The shared battlefield palette supports Challenge, Coop and Endless only.");
    }
}

TEST(BattlefieldColours, HexIsOpaqueAndAlphaIsClamped) {
    ExpectColor(RoyalBattlefieldView::Hex(0x0B203C), Bytes(11, 32, 60, 1));
    ExpectColor(RoyalBattlefieldView::Alpha({0.2f, 0.3f, 0.4f, 1}, 1.7f), {0.2f, 0.3f, 0.4f, 1});
    ExpectColor(RoyalBattlefieldView::Alpha({0.2f, 0.3f, 0.4f, 1}, -0.5f), {0.2f, 0.3f, 0.4f, 0});
}

// Progress is a share of the route's length, measured in anchor fractions and not in pixels, so x
// and y count alike. For Challenge 0.43 / 3.49 lies 0.43 along the first leg, at x = 0.07 + 0.43 =
// 0.5. Endless is a closed ring of 2 * (0.84 + 0.8) = 3.28, so progress 1 is back at the start and
// 0.5 is the opposite corner.
TEST(BattlefieldRoutes, EvaluatedByDistanceAndClamped) {
    struct Case {
        MatchMode mode;
        float progress;
        Vector2 expected;
    };
    // Challenge: 0.86 + 0.455 + 0.86 + 0.455 + 0.86 = 3.49 in all.
    const std::vector<Case> cases{
        {MatchMode::Challenge, 0.0f, {0.07f, 0.045f}},
        {MatchMode::Challenge, -2.0f, {0.07f, 0.045f}},
        {MatchMode::Challenge, 3.0f, {0.93f, 0.955f}},
        {MatchMode::Challenge, 0.43f / 3.49f, {0.5f, 0.045f}},
        {MatchMode::Challenge, (0.86f + 0.455f) / 3.49f, {0.93f, 0.5f}},
        {MatchMode::Endless, 0.0f, {0.08f, 0.1f}},
        {MatchMode::Endless, 1.0f, {0.08f, 0.1f}},
        {MatchMode::Endless, 0.5f, {0.92f, 0.9f}},
        {MatchMode::Coop, 1.0f, {0.06f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        ExpectPoint(RoyalBattlefieldView::EvaluatePath(c.mode, c.progress), c.expected);
    }
    // A route of one point has no length to divide, so whatever the progress, that point is the
    // answer.
    ExpectPoint(RoyalBattlefieldView::EvaluateByDistance({{0.3f, 0.4f}}, 0.7f), {0.3f, 0.4f});
    // A zero-length segment is passed over.
    ExpectPoint(RoyalBattlefieldView::EvaluateByDistance({{0, 0}, {0, 0}, {1, 0}}, 0.5f), {0.5f, 0});
}

// The partner's start is the local start mirrored about y = 0.5: 1 - 0.045 = 0.955 at the same x
// of 0.94. Both routes end at the same point, and by progress 0.75 they have to coincide, which
// also requires both to be equally long up to there.
TEST(BattlefieldRoutes, PartnerWalksTheMirroredCoopRouteIntoTheSameCorridor) {
    ExpectPoint(RoyalBattlefieldView::EvaluatePartnerCoopPath(0), {0.94f, 0.955f});
    ExpectPoint(RoyalBattlefieldView::EvaluatePartnerCoopPath(1), {0.06f, 0.5f});
    ExpectPoint(RoyalBattlefieldView::EvaluatePartnerCoopPath(0.75f),
                RoyalBattlefieldView::EvaluatePath(MatchMode::Coop, 0.75f));
}

// The first sample is the start and the last is the end, so a count of 3 puts one sample between
// them. With a count of 1 there is no way to hold both ends, and the call is refused.
TEST(BattlefieldRoutes, SamplesSpanTheRouteAndNeedTwo) {
    const std::vector<Vector2> samples = RoyalBattlefieldView::BuildPathSamples(MatchMode::Coop, 3);
    ASSERT_EQ(samples.size(), 3u);
    ExpectPoint(samples[0], {0.94f, 0.045f});
    ExpectPoint(samples[2], {0.06f, 0.5f});
    try {
        RoyalBattlefieldView::BuildPathSamples(MatchMode::Coop, 1);
        FAIL();
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "sampleCount");
    }
}

// The pixel rows count down from the top of a plate 971 high, whereas v counts up from the bottom,
// hence the 1 - 380 / 971. Row 0 ends at pixel 380 and is 257 high, so it starts at 123; row 2
// runs from 636 to 885. Sideways, 0.09 is left out at both ends: 0.09 + 0.82 + 0.09 = 1.
TEST(BattlefieldRoutes, TheTrialGridRowsCutThePlateAtItsPixelRows) {
    const Platform::Rect top = RoyalBattlefieldView::TrialGridRowUv(0);
    EXPECT_FLOAT_EQ(top.x, 0.09f);
    EXPECT_FLOAT_EQ(top.width, 0.82f);
    EXPECT_NEAR(top.y, 1 - 380.0f / 971, 1e-6f);
    EXPECT_NEAR(top.height, 257.0f / 971, 1e-6f);
    const Platform::Rect bottom = RoyalBattlefieldView::TrialGridRowUv(2);
    EXPECT_NEAR(bottom.y, 1 - 885.0f / 971, 1e-6f);
    EXPECT_NEAR(bottom.height, 249.0f / 971, 1e-6f);
}

// Each refusal must name the argument at fault, so that a caller can tell a missing screen from an
// unsupported mode.
TEST_F(BattlefieldTest, RefusesAMissingScreenAndModesWithoutASharedField) {
    try {
        RoyalBattlefieldView::Build(nullptr, 5, 3, MatchMode::Challenge);
        FAIL();
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "screen");
    }
    try {
        RoyalBattlefieldView::Build(screen, 5, 3, MatchMode::Versus);
        FAIL();
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "mode");
        EXPECT_STREQ(e.what(), "The shared battlefield view supports Challenge, Coop and Endless only.");
    }
    // A refused Build must leave the screen as it was. The mode therefore has to be checked before
    // the first node is created.
    EXPECT_EQ(screen->ChildCount(), 0u);
}

// The overload without a mode reads the static one that Build stores. At progress 1 the Endless
// ring would give (0.08, 0.1), so the coop end point proves that the mode has changed.
TEST_F(BattlefieldTest, TheOneArgumentEvaluationFollowsTheLastBuild) {
    ExpectPoint(RoyalBattlefieldView::EvaluatePath(0.5f), {0.92f, 0.9f}); // Endless before any build
    RoyalBattlefieldView::Build(screen, 5, 3, MatchMode::Coop);
    ExpectPoint(RoyalBattlefieldView::EvaluatePath(1.0f), {0.06f, 0.5f});
}

// Pins the node names, anchors and colours that Challenge produces. Nodes are looked up by name or
// path, so renaming one in Build shows up here as a null node.
TEST_F(BattlefieldTest, ChallengeGoldenLayout) {
    const RoyalBattlefieldLayout layout = RoyalBattlefieldView::Build(screen, 5, 3, MatchMode::Challenge);
    EXPECT_EQ(layout.Mode(), MatchMode::Challenge);
    EXPECT_TRUE(layout.HasGoal());
    EXPECT_EQ(layout.Palette(), RoyalBattlefieldView::PaletteFor(MatchMode::Challenge));
    ASSERT_EQ(layout.PathWaypoints().size(), 6u);
    Node* arena = layout.Arena();
    ASSERT_EQ(arena, screen->FindChild("EnemyArena"));
    ExpectAnchors(arena, {0.025f, 0.265f}, {0.975f, 0.90f});
    ExpectAnchors(arena->FindChild("ModeBackdrop"), {0, 0}, {1, 1});
    ExpectAnchors(arena->Find("ModeBackdrop/ModeBackdropTint"), {0, 0}, {1, 0.55f});
    ExpectColor(arena->FindChild("ModeBackdrop")->GetComponent<Image>()->GetColor(), Bytes(11, 32, 60, 0.35f));

    Node* route = arena->FindChild("TrialPath");
    ASSERT_NE(route, nullptr);
    // The first segment runs along the bottom; the second climbs the right side.
    ExpectAnchors(route->Find("PathUnderlay/UnderlaySegment_00"), {0.07f, 0.045f}, {0.93f, 0.045f}, {0, -5}, {0, 5});
    // A vertical leg has the same x in both anchors, so its thickness comes from the offsets
    // alone: 1.75 to each side makes a stroke 3.5 wide, above an underlay of 10.
    ExpectAnchors(route->Find("PathStroke/StrokeSegment_01"), {0.93f, 0.045f}, {0.93f, 0.5f}, {-1.75f, 0}, {1.75f, 0});
    // There is one cap per waypoint and one segment per pair of neighbours. Six waypoints give
    // caps 00 to 05 but segments only up to 04, which is why UnderlaySegment_05 must not exist.
    ExpectAnchors(route->Find("PathUnderlay/UnderlayCap_05"), {0.93f, 0.955f}, {0.93f, 0.955f}, {-5, -5}, {5, 5});
    EXPECT_EQ(route->Find("PathUnderlay/UnderlaySegment_05"), nullptr);
    // The drawn Challenge route has colours of its own. They are not the PathUnderlay and
    // PathStroke of the Challenge palette, so changing the palette does not recolour this path.
    ExpectColor(route->Find("PathUnderlay/UnderlaySegment_00")->GetComponent<Image>()->GetColor(),
                Bytes(112, 76, 47, 235 / 255.0f));
    ExpectColor(route->Find("PathStroke/StrokeSegment_00")->GetComponent<Image>()->GetColor(), Bytes(247, 206, 131, 1));

    // Segment 2 runs right to left: its arrows turn half round, a third and two thirds along.
    Node* arrow = route->Find("PathStroke/TrialPathArrow_02_01");
    // The name holds the segment and then the arrow's number on it. Arrow 01 of segment 2 sits a
    // third of the way from 0.93 to 0.07, at 0.93 - 0.86 / 3, or about 0.643.
    const float x = 0.93f + (0.07f - 0.93f) / 3;
    ExpectAnchors(arrow, {x, 0.5f}, {x, 0.5f}, {-11, -6}, {11, 6});
    // Both 180 and -180 degrees point left, so the sign is dropped before comparing. An upward leg
    // such as segment 1 has a rotation of 90.
    EXPECT_NEAR(std::fabs(arrow->Transform().Rotation()), 180.0f, 1e-3f);
    EXPECT_NEAR(route->Find("PathStroke/TrialPathArrow_01_02")->Transform().Rotation(), 90.0f, 1e-3f);
    EXPECT_NE(route->Find("PathStroke/TrialPathArrow_04_02"), nullptr);

    // The gates stand on the first and last waypoints. In this mode they are children of the route
    // node, not of the arena.
    ExpectPoint(route->FindChild("SpawnGate")->Transform().AnchorMin(), {0.07f, 0.045f});
    ExpectPoint(route->FindChild("GoalGate")->Transform().AnchorMin(), {0.93f, 0.955f});

    ASSERT_EQ(layout.Boards().size(), 2u);
    ASSERT_EQ(layout.BoardSelectors().size(), 2u);
    ASSERT_EQ(layout.BoardSelectionBorders().size(), 2u);
    // Index 0 is the lower board in boards, selectors and borders, and Board() is the same node as
    // Boards()[0]. Callers that pair the three lists by index depend on this order.
    EXPECT_EQ(layout.Board(), layout.Boards()[0]);
    EXPECT_EQ(layout.Boards()[0]->Name(), "TrialBoard_Lower");
    EXPECT_EQ(layout.Boards()[1]->Name(), "TrialBoard_Upper");
    EXPECT_EQ(layout.BoardSelectors()[1]->GetNode().Name(), "TrialBoardSelector_Upper");
    // The selectors hang directly under the arena, beside the board area and not inside the boards
    // they select.
    EXPECT_EQ(&layout.BoardSelectors()[0]->GetNode(), arena->FindChild("TrialBoardSelector_Lower"));
    const ColorBlock colours = layout.BoardSelectors()[0]->Colors();
    ExpectColor(colours.highlightedColor, {1, 0.96f, 0.78f, 1});
    ExpectColor(colours.pressedColor, {0.82f, 0.94f, 1, 1});
    EXPECT_EQ(layout.BoardSelectors()[0]->TargetGraphic(),
              arena->FindChild("TrialBoardSelector_Lower")->GetComponent<Image>());

    Node* board = layout.Board();
    EXPECT_EQ(board->Parent()->Name(), "BoardArea");
    ExpectAnchors(board->Parent(), {0, 0}, {1, 1});
    const auto* fitter = board->GetComponent<AspectRatioFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->Mode(), AspectRatioFitter::AspectMode::FitInParent);
    // The ratio is 5 columns / 3 rows = 1.6667, so fitting the board into its parent keeps the
    // cells square.
    EXPECT_NEAR(fitter->AspectRatio(), 1.6666666f, 1e-5f);
    // The board's own image is invisible and takes no raycasts. What the player sees comes from
    // its children, such as the grid rows and the border.
    EXPECT_EQ(board->GetComponent<Image>()->GetColor().a, 0.0f);
    EXPECT_FALSE(board->GetComponent<Image>()->RaycastTarget());
    // Grid rows count from the top but anchors from the bottom, so GridRow0 takes the upper third,
    // 2/3 to 1, and GridRow2 the lower one.
    ExpectAnchors(board->Find("TrialGridArtwork/GridRow0"), {0, 2.0f / 3}, {1, 1});
    ExpectAnchors(board->Find("TrialGridArtwork/GridRow2"), {0, 0}, {1, 1.0f / 3});
    Node* border = board->FindChild("SelectionBorder");
    // The border reaches 4 units past the board on each side, and without a filled centre it
    // leaves the cells inside visible.
    ExpectAnchors(border, {0, 0}, {1, 1}, {-4, -4}, {4, 4});
    EXPECT_EQ(&border->GetComponent<Image>()->GetNode(), &layout.BoardSelectionBorders()[0]->GetNode());
    EXPECT_FALSE(border->GetComponent<Image>()->FillCenter());

    Node* enemyLayer = layout.EnemyLayer();
    EXPECT_EQ(enemyLayer->Parent(), route);
    // The enemy layer has to be the route's last child, so whatever Build adds to the route must
    // be created before it. It also has a Canvas of its own with a fixed sorting order.
    EXPECT_EQ(enemyLayer->SiblingIndex(), static_cast<int>(route->ChildCount()) - 1);
    ASSERT_NE(enemyLayer->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(enemyLayer->GetComponent<Canvas>()->SortingOrder(), 115);
}

// Endless has no goal, and its route, gate and enemy layer sit directly under the arena because
// there is no TrialPath node to hold them.
TEST_F(BattlefieldTest, EndlessGoldenLayout) {
    const RoyalBattlefieldLayout layout = RoyalBattlefieldView::Build(screen, 5, 3, MatchMode::Endless);
    EXPECT_FALSE(layout.HasGoal());
    Node* arena = layout.Arena();
    ExpectAnchors(arena, {0.035f, 0.36f}, {0.965f, 0.73f});
    EXPECT_EQ(arena->FindChild("TrialPath"), nullptr);
    Node* gate = arena->FindChild("SpawnGate");
    // Both anchors lie on the first waypoint, so the size is set by the offsets: a square of 46
    // units centred there. The core inside covers the middle 28 percent, from 0.36 to 0.64.
    ExpectAnchors(gate, {0.08f, 0.1f}, {0.08f, 0.1f}, {-23, -23}, {23, 23});
    ExpectColor(gate->GetComponent<Image>()->GetColor(), Bytes(0x67, 0xD3, 0xFF, 1));
    ExpectAnchors(gate->FindChild("SpawnGateCore"), {0.36f, 0.36f}, {0.64f, 0.64f});
    ExpectColor(gate->FindChild("SpawnGateCore")->GetComponent<Image>()->GetColor(), {1, 1, 1, 0.72f});
    EXPECT_EQ(arena->FindChild("GoalGate"), nullptr);
    // A closed ring: four segments, five caps.
    EXPECT_NE(arena->Find("PathUnderlay/UnderlaySegment_03"), nullptr);
    EXPECT_EQ(arena->Find("PathUnderlay/UnderlaySegment_04"), nullptr);
    EXPECT_NE(arena->Find("PathUnderlay/UnderlayCap_04"), nullptr);
    // The board area stays inside the ring: the route runs at x = 0.08 and 0.92 and at y = 0.1 and
    // 0.9, which leaves a gap of 0.055 at the sides and 0.07 above and below.
    ExpectAnchors(arena->FindChild("BoardArea"), {0.135f, 0.17f}, {0.865f, 0.83f});
    ASSERT_EQ(layout.Boards().size(), 1u);
    EXPECT_EQ(layout.Board()->Name(), "Board");
    EXPECT_TRUE(layout.BoardSelectors().empty());
    EXPECT_TRUE(layout.BoardSelectionBorders().empty());
    // Anchors outside 0 to 1 let the artwork overhang the board: 7.5 percent at each side, 5.9
    // below and 10.5 above. As child 0 it comes before the board's other children.
    ExpectAnchors(layout.Board()->FindChild("RoyalBoardArtwork"), {-0.075f, -0.059f}, {1.075f, 1.105f});
    EXPECT_EQ(layout.Board()->FindChild("RoyalBoardArtwork")->SiblingIndex(), 0);
    EXPECT_EQ(layout.EnemyLayer()->Parent(), arena);
}

TEST_F(BattlefieldTest, CoopGoldenLayout) {
    const RoyalBattlefieldLayout layout = RoyalBattlefieldView::Build(screen, 5, 3, MatchMode::Coop);
    Node* arena = layout.Arena();
    ExpectAnchors(arena, {0.011f, 0.305f}, {0.989f, 0.91f});
    // The transparent backdrop and tint nodes are still built in this mode, so code may look them
    // up whatever the mode is.
    ExpectColor(arena->FindChild("ModeBackdrop")->GetComponent<Image>()->GetColor(), {0, 0, 0, 0});
    ExpectColor(arena->Find("ModeBackdrop/ModeBackdropTint")->GetComponent<Image>()->GetColor(), {0, 0, 0, 0});
    // The partner walks this leg downwards, from 0.955 to 0.5, yet the anchors run from low to
    // high because the minimum must not exceed the maximum.
    ExpectAnchors(arena->Find("PathUnderlay/UpperUnderlaySegment_00"), {0.94f, 0.5f}, {0.94f, 0.955f}, {-5, 0}, {5, 0});
    EXPECT_NE(arena->Find("PathStroke/UpperStrokeCap_01"), nullptr);
    EXPECT_NEAR(arena->Find("PathStroke/TrialPathArrow_00_01")->Transform().Rotation(), 90.0f, 1e-3f);
    ExpectPoint(arena->FindChild("PartnerSpawnGate")->Transform().AnchorMin(), {0.94f, 0.955f});
    ExpectPoint(arena->FindChild("SpawnGate")->Transform().AnchorMin(), {0.94f, 0.045f});
    ExpectPoint(arena->FindChild("GoalGate")->Transform().AnchorMin(), {0.06f, 0.5f});
    // The two board areas mirror each other in height, 0.245 against 1 - 0.755, and meet at x =
    // 0.46: the local one starts there and the partner's ends there, so they do not overlap
    // sideways.
    ExpectPoint(arena->FindChild("LocalBoardArea")->Transform().AnchorMin(), {0.46f, 0.245f});
    ExpectPoint(arena->FindChild("PartnerBoardArea")->Transform().AnchorMax(), {0.46f, 0.755f});
    ASSERT_EQ(layout.Boards().size(), 2u);
    EXPECT_EQ(layout.Boards()[0]->Name(), "Board");
    EXPECT_EQ(layout.Boards()[1]->Name(), "PartnerBoard");
    EXPECT_EQ(layout.Boards()[1]->Parent()->Name(), "PartnerBoardArea");
    EXPECT_EQ(layout.Board()->FindChild("RoyalBoardArtwork"), nullptr);
    EXPECT_EQ(layout.Board()->FindChild("TrialGridArtwork"), nullptr);
}

// The screen gets its style before Build. The partner board must then carry a SkyStyle of its own
// with selection 0, not 1234, while the local board gets none.
TEST_F(BattlefieldTest, ThePartnerBoardTakesAnEmptyStyleScopeUnderAWardrobe) {
    Visuals::SkyStyle::Apply(screen, 1234);
    const RoyalBattlefieldLayout layout = RoyalBattlefieldView::Build(screen, 5, 3, MatchMode::Coop);
    ASSERT_NE(layout.Boards()[1]->GetComponent<Visuals::SkyStyle>(), nullptr);
    EXPECT_EQ(layout.Boards()[1]->GetComponent<Visuals::SkyStyle>()->Selection(), 0);
    EXPECT_EQ(layout.Boards()[0]->GetComponent<Visuals::SkyStyle>(), nullptr);
}

TEST_F(BattlefieldTest, OtherBoardSizesKeepTheFitterButNoPlateArt) {
    // Each pair changes just one side of the 5 by 3 board, so a check that looked at only columns
    // or only rows would be caught.
    for (auto [columns, rows] : {std::pair{4, 3}, std::pair{5, 4}}) {
        const RoyalBattlefieldLayout endless = RoyalBattlefieldView::Build(screen, columns, rows, MatchMode::Endless);
        // These checks run before the next Build on the same screen, so they do not depend on what
        // that call does to the earlier nodes.
        EXPECT_EQ(endless.Board()->FindChild("RoyalBoardArtwork"), nullptr);
        ASSERT_NE(endless.Board()->GetComponent<AspectRatioFitter>(), nullptr);
        const RoyalBattlefieldLayout challenge =
            RoyalBattlefieldView::Build(screen, columns, rows, MatchMode::Challenge);
        // Only the RoyalBoardArtwork plate depends on the 5 by 3 size. The Challenge grid artwork
        // is present at other sizes too.
        EXPECT_NE(challenge.Board()->FindChild("TrialGridArtwork"), nullptr);
    }
}

// The record can be made without nodes. With no list of boards it falls back to a list holding the
// single board, or to an empty one when that is null too, so Boards() never has to yield a null
// entry here. HasGoal follows from the mode alone: Coop has one even with no waypoints.
TEST(BattlefieldLayoutRecord, MissingListsBecomeTheBoardOrEmpty) {
    Platform::Engine engine;
    Scene scene(engine);
    Node& board = scene.CreateRoot("Board");
    const RoyalBattlefieldLayout withBoard(nullptr, &board, nullptr, MatchMode::Endless,
                                           RoyalBattlefieldView::PaletteFor(MatchMode::Endless), {});
    ASSERT_EQ(withBoard.Boards().size(), 1u);
    EXPECT_EQ(withBoard.Boards()[0], &board);
    EXPECT_FALSE(withBoard.HasGoal());
    const RoyalBattlefieldLayout none(nullptr, nullptr, nullptr, MatchMode::Coop,
                                      RoyalBattlefieldView::PaletteFor(MatchMode::Coop), {});
    EXPECT_TRUE(none.Boards().empty());
    EXPECT_TRUE(none.BoardSelectors().empty());
    EXPECT_TRUE(none.HasGoal());
}

} // namespace
} // namespace Pelloran::Screens::Battle
