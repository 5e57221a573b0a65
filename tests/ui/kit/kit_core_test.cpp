// The factory's builders, the theme, press feedback, transitions, safe areas, grids, pools and modals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/artwork_uv_cover.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/responsive_grid.h"
#include "ui/kit/reusable_view_pool.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/ui_transition.h"
#include "ui/kit/unit_collection_visual_assets.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

// Checks the kit's building blocks on a live scene without a renderer, by building nodes, sending
// pointer events and running frames, then reading back rectangles, components and callback counts.
// Tests that involve motion use fixed frames of 1/60 s, and Settle runs a full second of them so
// that an animation has ended before its result is read. Geometry that needs no scene is tested
// through plain function calls with worked numbers. The attached kit, the shared theme and the
// instant-pages switch are shared state, so they are restored after use.
constexpr float Frame = 1.0f / 60.0f;

class KitCoreTest : public ::testing::Test {
protected:
    KitCoreTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        // The order of 100 is the baseline for the layer test, where the enemy layer gets 115 and
        // modal layers start at 200, both above this canvas.
        root.AddComponent<Canvas>().SetSortingOrder(100);
        // Pointer events find their targets through the raycaster, so taps would hit nothing
        // without it.
        root.AddComponent<GraphicRaycaster>();
        UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~KitCoreTest() override {
        // Reset here and not in the test that sets it, so that a failed assertion cannot leave
        // pages instant for later tests.
        UiTransition::InstantLobbyPages = false;
        UiKit::Detach();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(Frame);
    }
    // Steps long enough for any kit motion to end.
    void Settle() { Step(60); }
    // The layout is updated first so that the hit test uses the current rectangles. The frame
    // afterwards gives whatever the click started a chance to run.
    void Tap(Vector2 at) {
        scene.UpdateCanvas();
        scene.Events().PointerDown(0, at);
        scene.Events().PointerUp(0, at);
        Step();
    }
    static Platform::Rect World(const Node& node) { return node.Transform().WorldBounds(); }

    // The engine must outlive the scene built on it, and the scene must outlive the root it owns;
    // this order of declaration guarantees both.
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

void ExpectRect(const Platform::Rect& actual, const Platform::Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST_F(KitCoreTest, FactoryBuildersPlaceTheirRectanglesOnTheirAnchorsAndOffsets) {
    // A parent of 1000 x 500 at the origin makes anchor fractions easy to turn into units: 0.1
    // across is 100 and 0.2 up is 100.
    Node& parent = UiFactory::Rect("Parent", root, {0, 0}, {0, 0}, {0, 0}, {1000, 500});
    struct Case {
        const char* name;
        std::function<Node&(Node&)> build;
        Vector2 anchorMin, anchorMax;
        Platform::Rect world;
    };
    // The world rectangle is the anchors times the parent's size plus the offsets. For the first
    // case the left is 0.1 * 1000 + 4 = 104 and the right is 500 - 4 = 496, so the width is 392.
    // The bottom is 100 + 6 = 106 and the top is 300 - 6 = 294, so the height is 188.
    const Case cases[] = {
        {"Rect",
         [](Node& p) -> Node& {
             return UiFactory::Rect("A", p, {0.1f, 0.2f}, {0.5f, 0.6f}, {4, 6}, {-4, -6});
         },
         {0.1f, 0.2f},
         {0.5f, 0.6f},
         {104, 106, 392, 188}},
        {"Panel",
         [](Node& p) -> Node& {
             return UiFactory::Panel("B", p, {1, 0, 0, 1}, {0, 0}, {1, 1}, {10, 10}, {-10, -10}).GetNode();
         },
         {0, 0},
         {1, 1},
         {10, 10, 980, 480}},
        {"CirclePanel",
         [](Node& p) -> Node& {
             return UiFactory::CirclePanel("C", p, {1, 1, 1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-20, -20}, {20, 20});
         },
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {480, 230, 40, 40}},
        {"FramedPanel",
         [](Node& p) -> Node& {
             return UiFactory::FramedPanel("D", p, {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0.5f}, {0.5f, 1}).GetNode();
         },
         {0, 0.5f},
         {0.5f, 1},
         {0, 250, 500, 250}},
        {"FlatButton",
         [](Node& p) -> Node& {
             return UiFactory::FlatButton("E", p, "確定", {0, 0, 1, 1}, {1, 1, 1, 1}, nullptr, {0.25f, 0},
                                          {0.75f, 0.2f}, {0, 5}, {0, -5})
                 .GetNode();
         },
         {0.25f, 0},
         {0.75f, 0.2f},
         {250, 5, 500, 90}},
        {"RoyalCard",
         [](Node& p) -> Node& {
             return UiFactory::RoyalCard("F", p, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 0}, {0.2f, 0.2f}).GetNode();
         },
         {0, 0},
         {0.2f, 0.2f},
         {0, 0, 200, 100}},
        {"Text",
         [](Node& p) -> Node& {
             return UiFactory::Text("G", p, "確定", 20, {1, 1, 1, 1}, TextAnchor::MiddleLeft, {0, 0.9f}, {1, 1})
                 .GetNode();
         },
         {0, 0.9f},
         {1, 1},
         {0, 450, 1000, 50}},
        {"DiamondBadge",
         [](Node& p) -> Node& {
             return UiFactory::DiamondBadge("H", p, "1", {1, 0, 0, 1}, {1, 1, 1, 1}, {0.9f, 0.8f}, {1, 1}, 20);
         },
         {0.9f, 0.8f},
         {1, 1},
         {900, 400, 100, 100}},
    };
    for (const Case& c : cases) {
        Node& node = c.build(parent);
        EXPECT_EQ(node.Parent(), &parent) << c.name;
        EXPECT_EQ(node.Transform().AnchorMin(), c.anchorMin) << c.name;
        EXPECT_EQ(node.Transform().AnchorMax(), c.anchorMax) << c.name;
        // A centred pivot makes later scaling, such as press feedback, grow and shrink about the
        // middle.
        EXPECT_EQ(node.Transform().Pivot(), (Vector2{0.5f, 0.5f})) << c.name;
        ExpectRect(World(node), c.world, c.name);
    }
}

TEST_F(KitCoreTest, FramedPanelCastsTheKitShadowOnlyForAVisibleFillAndAlwaysThePaleOutline) {
    // The pair 0.06 and 0.05 brackets the alpha at which a fill counts as visible: at 0.05 the
    // shadow is already off.
    for (const auto& [alpha, shadowOn] : {std::pair{1.0f, true}, std::pair{0.06f, true}, std::pair{0.05f, false}}) {
        Image& panel = UiFactory::FramedPanel("Card", root, {0.2f, 0.3f, 0.4f, alpha}, {1, 0, 0, 1}, {0, 0}, {1, 1}, {},
                                              {}, UiSurfaceStyle::CommercialRounded);
        std::vector<Shadow*> effects;
        // An Outline is also a Shadow, so asking for shadows returns both effects, the plain
        // shadow first. The casts below tell them apart.
        panel.GetNode().GetComponents(effects);
        ASSERT_EQ(effects.size(), 2u);
        const Shadow* shadow = effects[0];
        const auto* outline = dynamic_cast<const Outline*>(effects[1]);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(dynamic_cast<const Outline*>(shadow), nullptr);
        // For a faint fill the shadow is disabled, not left out, so the panel has two effects at
        // any alpha.
        EXPECT_EQ(shadow->Enabled(), shadowOn) << alpha;
        EXPECT_EQ(shadow->EffectColor(), UiFactory::FrameShadow);
        EXPECT_EQ(shadow->EffectDistance(), (Vector2{0, -3}));
        EXPECT_EQ(outline->EffectColor(), UiFactory::FrameOutline); // the border argument is not the outline
        EXPECT_EQ(outline->EffectDistance(), (Vector2{1, -1}));
        EXPECT_EQ(panel.GetSprite(), UnitCollectionVisualAssets::RoundedSprite());
        EXPECT_EQ(panel.Type(), ImageType::Sliced);
    }
}

TEST_F(KitCoreTest, FlatButtonHasAnInsetLabelWhiteByDefaultAndRunsItsActionOnAClick) {
    int clicks = 0;
    Button& button =
        UiFactory::FlatButton("Go", root, "確定", {0, 0, 1, 1}, {1, 1, 1, 1}, [&] { ++clicks; }, {0, 0}, {0.5f, 0.1f});
    const Node* label = button.GetNode().FindChild("Label");
    ASSERT_NE(label, nullptr);
    // The label is inset by 3.5 % of the width and 3 % of the height on each side, so the margin
    // scales with the button.
    EXPECT_EQ(label->Transform().AnchorMin(), (Vector2{0.035f, 0.03f}));
    EXPECT_EQ(label->Transform().AnchorMax(), (Vector2{0.965f, 0.97f}));
    EXPECT_EQ(label->GetComponent<Text>()->GetColor(), (Color{1, 1, 1, 1}));
    // The control's own transition is off because the press is shown by UiButtonFeedback.
    EXPECT_EQ(button.GetTransition(), Selectable::Transition::None);
    EXPECT_NE(button.GetNode().GetComponent<UiButtonFeedback>(), nullptr);
    // The button covers half the width and a tenth of the height of a 1080 x 1920 screen, 540 x
    // 192, so this point is its centre.
    Tap({270, 96});
    EXPECT_EQ(clicks, 1);

    Button& tinted = UiFactory::RoyalButton("Buy", root, "確定", {0, 0, 1, 1}, {1, 1, 1, 1}, nullptr, {0, 0}, {1, 1},
                                            {}, {}, 30, UiSurfaceStyle::CommercialRounded, Color{1, 0.8f, 0, 1});
    // The optional last argument replaces the white that a label gets by default.
    EXPECT_EQ(tinted.GetNode().FindChild("Label")->GetComponent<Text>()->GetColor(), (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(tinted.GetNode().FindChild("TopShine"), nullptr);
}

TEST_F(KitCoreTest, NumericCornerRankBadgeClampsTheRank) {
    // Ranks are held between 1 and 7: 0 shows as 1, 9 as 7, and a rank in between is shown
    // unchanged.
    for (const auto& [rank, shown] : {std::pair{0, "1"}, std::pair{4, "4"}, std::pair{9, "7"}}) {
        Node& badge = UiFactory::NumericCornerRankBadge("Rank", root, rank, {1, 1, 1, 1}, 24);
        EXPECT_EQ(badge.FindChild("Label")->GetComponent<Text>()->GetText(), shown);
    }
}

TEST_F(KitCoreTest, ThemeDefaultsComeFromTheThemeAsset) {
    UIThemeDefinition theme;
    // A new definition has no groups at all until ResetToDefaults creates them, so reading through
    // a group pointer before that would dereference null.
    EXPECT_FALSE(theme.Palette || theme.Spacing || theme.Animation || theme.Typography || theme.SelectedTab ||
                 theme.Card);
    theme.ResetToDefaults();
    ASSERT_TRUE(theme.Palette && theme.Spacing && theme.Animation && theme.Typography && theme.SelectedTab &&
                theme.Card);
    EXPECT_FLOAT_EQ(theme.Animation->TabSeconds, 0.18f);
    EXPECT_FLOAT_EQ(theme.Spacing->Small, 12.0f);
    EXPECT_EQ(theme.Palette->LegendaryGold, (Color{0.95f, 0.74f, 0.3f, 1}));
    EXPECT_EQ(UIThemeDefinition::Vexmoor().DarkCosmicBlue, UIPaletteTokens().DarkCosmicBlue);
    EXPECT_EQ(&UiFactory::SharedTheme(), &KitTheme::Shared());
    // A group the shared theme lacks reads as its defaults.
    UiFactory::SharedTheme().Animation.reset();
    // The shared theme's animation group has just been removed, so this value comes from the
    // accessor's fallback. Code that reads tokens through KitTheme needs no null check of its own.
    EXPECT_FLOAT_EQ(KitTheme::Animation().TabSeconds, 0.18f);
    // Puts the removed group back, because other tests read the same shared theme.
    UiFactory::SharedTheme().ResetToDefaults();
}

TEST_F(KitCoreTest, PressFeedbackScalesTheVisualAndDelayedNavigationWaitsForTheRelease) {
    int clicks = 0;
    Button& button =
        UiFactory::FlatButton("Go", root, "確定", {0, 0, 1, 1}, {1, 1, 1, 1}, [&] { ++clicks; }, {0, 0}, {0.5f, 0.1f});
    Node& visual = UiFactory::Rect("Visual", button.GetNode(), {0, 0}, {1, 1});
    UiButtonFeedback& feedback = UiButtonFeedback::Attach(button.GetNode());
    EXPECT_EQ(&UiButtonFeedback::Attach(button.GetNode()), &feedback);
    // Scaling a child instead of the button leaves the button's own rectangle, and with it the
    // area that takes touches, at full size during a press.
    feedback.Configure(&visual);
    feedback.DelayNavigationUntilRelease();
    // The second call must not hook the click again, or one release would run the action twice.
    feedback.DelayNavigationUntilRelease(); // once per button
    scene.UpdateCanvas();
    // The press and release are sent separately, unlike in Tap, so that the held state can be
    // examined between them.
    scene.Events().PointerDown(0, {270, 96});
    Step(20);
    // Twenty frames are a third of a second, enough for the visual to reach its pressed scale and
    // stay there while the finger is down.
    EXPECT_NEAR(visual.Transform().LocalScale().x, KitTheme::Animation().PressScale, 1e-4f);
    EXPECT_FLOAT_EQ(button.GetNode().Transform().LocalScale().x, 1.0f);
    scene.Events().PointerUp(0, {270, 96});
    // The click is held back until the release animation ends; running it at once could replace
    // the screen before the button is seen to spring back.
    EXPECT_EQ(clicks, 0); // the release is still animating
    Settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(visual.Transform().LocalScale().x, 1.0f);

    // Under reduced effects the release is instant, so is the click.
    engine.SetQualityLevel(0);
    Tap({270, 96});
    EXPECT_EQ(clicks, 2);
}

TEST_F(KitCoreTest, TransitionsAnimateUnderFullEffectsAndJumpToTheirEndUnderReducedEffects) {
    for (const int quality : {2, 0}) {
        // Level 2 gives full motion and level 0 reduced effects, and every transition kind has to
        // behave the same way under each.
        engine.SetQualityLevel(quality);
        const bool reduced = quality == 0;
        for (const UiTransitionKind kind : {UiTransitionKind::Page, UiTransitionKind::Modal, UiTransitionKind::Panel,
                                            UiTransitionKind::CenterExpand}) {
            const std::string what = std::to_string(quality) + "/" + std::to_string(static_cast<int>(kind));
            Node& screen = UiFactory::Rect("Screen", root, {0, 0}, {1, 1});
            Node& card = UiFactory::Rect("Card", screen, {0.2f, 0.2f}, {0.8f, 0.8f});
            UiTransition& t = UiTransition::Enter(screen, &card, kind);
            const CanvasGroup* group = screen.GetComponent<CanvasGroup>();
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(t.Entering(), !reduced) << what;
            // With reduced effects the end state must be in place when Enter returns, before any
            // frame runs, so nothing half transparent is drawn.
            if (reduced) {
                EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << what;
                EXPECT_FLOAT_EQ(card.Transform().LocalScale().x, 1.0f) << what;
                EXPECT_EQ(card.Transform().AnchoredPosition(), (Vector2{0, 0})) << what;
            } else {
                // With full effects the screen must start almost invisible, or it would flash at
                // full strength before fading in.
                EXPECT_LT(group->Alpha(), 0.01f) << what;
            }
            Settle();
            EXPECT_FALSE(t.Entering()) << what;
            EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << what;
            EXPECT_NEAR(card.Transform().LocalScale().x, 1.0f, 1e-5f) << what;
            EXPECT_NEAR(card.Transform().AnchoredPosition().y, 0.0f, 1e-4f) << what;

            int completed = 0, second = 0;
            UiTransition::ExitAndDestroy(&screen, [&] { ++completed; });
            // The second call arrives while the first exit may still be running. With full effects
            // its callback is dropped, so a double tap on close cannot run two continuations. With
            // reduced effects the first call has already removed the screen, and the second
            // completes at once.
            UiTransition::ExitAndDestroy(&screen, [&] { ++second; });
            EXPECT_EQ(completed, reduced ? 1 : 0) << what;
            EXPECT_TRUE(t.Closing()) << what;
            // Runs the exit to its end, after which the first callback must have run exactly once
            // and the screen must be gone from the root.
            Settle();
            EXPECT_EQ(completed, 1) << what;
            // Once the root is gone (at once under reduced effects) a late call only completes.
            EXPECT_EQ(second, reduced ? 1 : 0) << what;
            EXPECT_EQ(root.FindChild("Screen"), nullptr) << what;
        }
    }
}

TEST_F(KitCoreTest, TransitionEdgesInstantPagesCompleteImmediatelyAndAGoneRoot) {
    UiTransition::InstantLobbyPages = true;
    Node& page = UiFactory::Rect("Page", root, {0, 0}, {1, 1});
    EXPECT_FALSE(UiTransition::Enter(page, nullptr, UiTransitionKind::Page).Entering());
    // The switch covers pages only: a modal entered on the very same node, with the switch still
    // on, has to animate.
    EXPECT_TRUE(UiTransition::Enter(page, nullptr, UiTransitionKind::Modal).Entering());
    UiTransition& t = *page.GetComponent<UiTransition>();
    // Jumps to the finished state without a frame, leaving the group at full alpha.
    t.CompleteImmediately();
    EXPECT_FALSE(t.Entering());
    EXPECT_FLOAT_EQ(page.GetComponent<CanvasGroup>()->Alpha(), 1.0f);

    // The reference is taken while the page exists, because the plain node reference must not be
    // used after the destruction below.
    Ref<Node> gone(&page);
    page.DestroyImmediate();
    int completed = 0;
    UiTransition::ExitAndDestroy(gone, [&] { ++completed; });
    // An exit on a screen that is already gone still calls back, so a caller waiting to continue
    // is not left hanging.
    EXPECT_EQ(completed, 1);
}

TEST_F(KitCoreTest, SafeAreaFitterFollowsAnInsetOnEverySideAndCoverKeepsTheViewport) {
    struct Case {
        float left, bottom, right, top;
    };
    Node& screen = UiFactory::Rect("Screen", root, {0, 0}, {1, 1});
    auto& fitter = screen.AddComponent<SafeAreaFitter>();
    Node& art = UiFactory::Rect("Backdrop", screen, {0, 0}, {1, 1});
    // The backdrop is a child of the fitted screen but has to keep covering the whole viewport, so
    // it must make up for whatever its parent loses to the insets.
    fitter.CoverViewport(art);
    // Each side is inset alone before all four together, so a mix-up of two sides cannot cancel
    // out.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{40, 0, 0, 0}, Case{0, 60, 0, 0}, Case{0, 0, 30, 0}, Case{0, 0, 0, 90},
                          Case{40, 60, 30, 90}}) {
        const std::string what = std::to_string(c.left) + " " + std::to_string(c.bottom) + " " +
                                 std::to_string(c.right) + " " + std::to_string(c.top);
        engine.SetSafeAreaInsets(c.left, c.bottom, c.right, c.top);
        Step();
        // The screen moves by the left and bottom insets and shrinks by both insets on each axis,
        // while the art keeps the full 1080 x 1920.
        ExpectRect(World(screen), {c.left, c.bottom, 1080 - c.left - c.right, 1920 - c.bottom - c.top}, what);
        ExpectRect(World(art), {0, 0, 1080, 1920}, what);
    }
    // A reward overlay spans the screen and fits only its safe content.
    Node& overlay = UiFactory::Rect("Reward", root, {0.2f, 0.2f}, {0.4f, 0.4f});
    auto& viewport = overlay.AddComponent<RewardOverlayViewport>();
    Node& content = UiFactory::Rect("Safe", overlay, {0, 0}, {1, 1});
    viewport.SetSafeContent(&content);
    // The overlay was built from 0.2 to 0.4 of the screen and must now span all of it, already
    // without a frame having run.
    ExpectRect(World(overlay), {0, 0, 1080, 1920}, "overlay");
    // The insets of the last case still apply: the width is 1080 - 40 - 30 = 1010 and the height
    // is 1920 - 60 - 90 = 1770.
    ExpectRect(World(content), {40, 60, 1010, 1770}, "content");
}

TEST(ResponsiveCollectionGrid, GeometryAndContentHeight) {
    struct Case {
        float width;
        int32_t columns;
        float spacing;
        int32_t padding;
        float aspect;
        int32_t wantColumns;
        float wantWidth, wantHeight;
    };
    // The cell width is what remains after the padding and gaps, shared among the columns: (1000 -
    // 2 * 16 - 3 * 16) / 4 = 230. The height is the width times the aspect, rounded to a whole
    // unit with halves going to the even one.
    const Case cases[] = {
        {1000, 4, 16, 16, 1.49f, 4, 230, 343}, // 230 x 1.49 = 342.7
        {101, 1, 0, 0, 0.5f, 1, 101, 50},      // 50.5 to even
        {103, 1, 0, 0, 0.5f, 1, 103, 52},      // 51.5 to even
        {200, 2, 0, 0, 0.1f, 2, 100, 50},      // the aspect is at least 0.5
        {2, 4, 16, 16, 1, 4, 1, 1},            // never narrower than one unit a column
        {300, 0, -5, -3, 1, 1, 300, 300},      // at least one column, no negative spacing or padding
    };
    for (const Case& c : cases) {
        const ResponsiveGridGeometry g =
            ResponsiveCollectionGrid::Calculate(c.width, c.columns, c.spacing, c.padding, c.aspect);
        EXPECT_EQ(g.Columns, c.wantColumns) << c.width;
        EXPECT_FLOAT_EQ(g.CellWidth, c.wantWidth) << c.width;
        EXPECT_FLOAT_EQ(g.CellHeight, c.wantHeight) << c.width;
        EXPECT_GE(g.Spacing, 0.0f);
        EXPECT_GE(g.HorizontalPadding, 0);
    }
    const ResponsiveGridGeometry g = ResponsiveCollectionGrid::Calculate(1000, 4, 16, 16, 1.49f);
    // A hundred items in four columns make 25 rows of 343 with 24 gaps between them, plus 14 + 32
    // = 46 of top and bottom padding.
    EXPECT_FLOAT_EQ(ResponsiveCollectionGrid::CalculateContentHeight(100, g, 24, 14, 32), 25 * 343 + 24 * 24 + 46);
    // Five items need a second, partly filled row, and the negative spacing counts as zero instead
    // of pulling the rows together.
    EXPECT_FLOAT_EQ(ResponsiveCollectionGrid::CalculateContentHeight(5, g, -3, 14, 32), 2 * 343 + 46);
    // With no items only the padding remains; a formula with rows minus one gaps must not subtract
    // a gap here.
    EXPECT_FLOAT_EQ(ResponsiveCollectionGrid::CalculateContentHeight(0, g, 24, 14, 32), 46);
}

TEST_F(KitCoreTest, AGridOfAHundredItemsScrolledThroughAPoolNeverMakesMoreViewsThanFitPlusOneRow) {
    Node& viewport = UiFactory::Rect("GridViewport", root, {0, 0}, {0, 0}, {0, 0}, {1000, 1200});
    viewport.AddComponent<RectMask>();
    Node& content = UiFactory::Rect("GridContent", viewport, {0, 1}, {1, 1});
    // With the pivot on the top edge, changing the height makes the content grow downwards and
    // leaves its first row in place.
    content.Transform().SetPivot({0.5f, 1});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    constexpr int32_t items = 100;
    constexpr float vSpacing = 24, top = 14, bottom = 32;
    const ResponsiveGridGeometry g = ResponsiveCollectionGrid::Calculate(1000, 4, 16, 16, 1.49f);
    const float contentHeight = ResponsiveCollectionGrid::CalculateContentHeight(items, g, vSpacing, top, bottom);
    content.Transform().SetSizeWithCurrentAnchors(Axis::Vertical, contentHeight);

    // The factory only makes a blank cell of the right size; text and position are set on every
    // bind, since a view is reused for different items.
    ReusableViewPool<Text> pool(content, [&](Node& parent) {
        return &UiFactory::Text("Cell", parent, "", 20, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 1}, {0, 1}, {},
                                {g.CellWidth, g.CellHeight});
    });
    // A row advances by 343 + 24 = 367, so 1200 / 367 rounds up to four rows that fit, and the
    // pool may create at most 4 * (4 + 1) = 20 views.
    const float pitch = g.CellHeight + vSpacing;
    const int rowsThatFit = static_cast<int>(std::ceil(1200.0f / pitch));
    std::vector<int> shown;
    auto bind = [&] {
        const float scrolled = content.Transform().AnchoredPosition().y;
        // At the top of the list (0 - 14) / 367 floors to -1, because of the padding, and is
        // raised to row 0.
        const int firstRow = std::max(0, static_cast<int>(std::floor((scrolled - top) / pitch)));
        // The last row is inclusive and capped at (100 - 1) / 4 = 24, so the scroll to the end
        // does not ask for rows past the data.
        const int lastRow =
            std::min((items - 1) / g.Columns, static_cast<int>(std::floor((scrolled + 1200 - top) / pitch)));
        // Everything goes back to the pool before anything is rented, so the views from the
        // previous position are reused. Renting first would push the number created past the
        // limit.
        pool.ReleaseAll();
        shown.clear();
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int col = 0; col < g.Columns; ++col) {
                const int index = row * g.Columns + col;
                if (index >= items) break;
                Text& cell = pool.Rent();
                cell.SetText(std::to_string(index));
                // Cells hang from the content's top left corner, so y runs negative going down.
                // The cell height is subtracted as well because this point is the cell's lower
                // left corner.
                const Vector2 at{16 + col * (g.CellWidth + g.Spacing), -(top + row * pitch) - g.CellHeight};
                cell.Transform().SetOffsets(at, at + Vector2{g.CellWidth, g.CellHeight});
                shown.push_back(index);
            }
        }
    };
    scroll.OnValueChanged().Subscribe([&](Vector2) { bind(); }).Release();
    // Fills the first screen by hand, since nothing has scrolled yet to trigger the subscription.
    bind();
    // Goes from the top to the bottom in steps of 0.05. The slack of 0.001 keeps accumulated
    // rounding from skipping the last step, and the max below stops a tiny negative position.
    for (float n = 1; n >= -0.001f; n -= 0.05f) {
        scroll.SetVerticalNormalizedPosition(std::max(n, 0.0f));
        Step();
        ASSERT_FALSE(shown.empty());
        EXPECT_LE(pool.CreatedCount(), static_cast<size_t>(g.Columns * (rowsThatFit + 1))) << n;
    }
    // At the end, the last items are shown, and every shown cell lies over the viewport.
    EXPECT_EQ(shown.back(), items - 1);
    scene.UpdateCanvas();
    // Views become children in the order they are made, and after ReleaseAll the pool hands them
    // out from the first again. The first RentedCount children are therefore the ones in use.
    for (size_t i = 0; i < pool.RentedCount(); ++i) {
        const Node& cell = content.Child(i);
        EXPECT_TRUE(cell.ActiveSelf());
        const Platform::Rect r = World(cell);
        // These two checks ask for overlap with the viewport, not containment, because rows at the
        // edges may be partly cut off.
        EXPECT_GT(r.yMax(), 0.0f);
        EXPECT_LT(r.y, 1200.0f);
    }
    EXPECT_GT(pool.CreatedCount(), 0u);
}

TEST_F(KitCoreTest, PoolRentsFreeViewsFirstAndRefusesANullFactory) {
    int made = 0;
    ReusableViewPool<Node> pool(root, [&](Node& parent) {
        ++made;
        return &parent.CreateChild("View");
    });
    Node& a = pool.Rent();
    Node& b = pool.Rent();
    pool.ReleaseAll();
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    // After a full release the oldest view comes back first, active again, and the factory is not
    // called a third time.
    EXPECT_EQ(&pool.Rent(), &a);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_EQ(made, 2);
    // Building the pool with this factory is fine; the null is detected when Rent needs a view,
    // and is reported as an error so that no null reference is returned.
    ReusableViewPool<Node> broken(root, [](Node&) -> Node* { return nullptr; });
    try {
        broken.Rent();
        FAIL() << "no error";
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Reusable view factory returned null.");
    }
}

TEST_F(KitCoreTest, ModalLayersTakeTheNextFreeOrderAndKeepAHighOwnOne) {
    Node& a = UiFactory::Rect("A", root, {0, 0}, {1, 1});
    Node& b = UiFactory::Rect("B", root, {0, 0}, {1, 1});
    Node& c = UiFactory::Rect("C", root, {0, 0}, {1, 1});
    // This layer brings its own canvas with an order of 250, above the next free modal order, and
    // must keep it.
    Canvas& own = c.AddComponent<Canvas>();
    own.SetOverrideSorting(true);
    own.SetSortingOrder(250);
    EXPECT_EQ(CombatVisualLayers::ConfigureModalLayer(&a).SortingOrder(), 200);
    // Each new modal goes one above the highest so far, so the one opened last lies on top.
    EXPECT_EQ(CombatVisualLayers::ConfigureModalLayer(&b).SortingOrder(), 201);
    EXPECT_EQ(CombatVisualLayers::ConfigureModalLayer(&c).SortingOrder(), 250);
    EXPECT_NE(a.GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_TRUE(a.GetComponent<CanvasGroup>()->BlocksRaycasts());
    // The group blocks raycasts so that touches do not reach the screen below, and stays
    // interactable so that the modal's own controls work.
    EXPECT_TRUE(a.GetComponent<CanvasGroup>()->Interactable());
    Node& enemies = UiFactory::Rect("Enemies", root, {0, 0}, {1, 1});
    EXPECT_EQ(CombatVisualLayers::ConfigureEnemyLayer(&enemies).SortingOrder(), 115);
    // The enemy layer lies above the root canvas but must let touches pass through.
    EXPECT_FALSE(enemies.GetComponent<CanvasGroup>()->BlocksRaycasts());
    EXPECT_EQ(CombatVisualLayers::NextModalOrder(), 251); // enemy layers are not modal
    c.DestroyImmediate();
    b.DestroyImmediate();
    // With 250 and 201 gone only the layer at 200 is left. The next order is worked out from the
    // layers that exist, not from a running counter, so it comes down again as modals close.
    EXPECT_EQ(CombatVisualLayers::NextModalOrder(), 201);
    try {
        CombatVisualLayers::ConfigureModalLayer(nullptr);
        FAIL() << "no error";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "layer");
    }
}

TEST_F(KitCoreTest, CommercialModalHasItsPartsAndClosesFromTheBackdropOnlyWhenAsked) {
    // Both settings run the same steps, so the only difference in the counts must come from the
    // backdrop tap.
    for (const bool dismiss : {true, false}) {
        int closes = 0;
        CommercialModalHandle h = CommercialModalView::Build(
            root, "ShopModal", "ShopCard", "確認", [&] { ++closes; }, dismiss, "ShopClose");
        ASSERT_NE(h.Overlay, nullptr);
        EXPECT_EQ(h.Card->Name(), "ShopCard");
        EXPECT_EQ(h.Content->Name(), "Content");
        EXPECT_EQ(h.CloseButton->GetNode().Name(), "ShopClose");
        EXPECT_EQ(h.Card->FindChild("Title")->GetComponent<Text>()->Alignment(), TextAnchor::MiddleLeft);
        EXPECT_NE(h.Card->FindChild("Divider"), nullptr);
        Settle();
        // This point is near the bottom edge of the screen, on the backdrop and outside the card.
        Tap({540, 60});
        EXPECT_EQ(closes, dismiss ? 1 : 0);
        // The close button works in both cases, so the count goes up by one whatever the backdrop
        // did. The handler only counts, which is why the overlay still exists and has to be
        // destroyed by hand.
        h.CloseButton->Press();
        EXPECT_EQ(closes, dismiss ? 2 : 1);
        h.Overlay->DestroyImmediate();
    }
}

TEST(ArtworkUvCover, CropsTheLongerSideAroundTheCentre) {
    struct Case {
        float art, rect;
        Platform::Rect want;
    };
    // The crop keeps the fraction of the longer side that matches the target. Art twice as wide as
    // a square target shows half its width, starting at (1 - 0.5) / 2 = 0.25. An aspect of 0 is
    // raised to 0.001, which leaves a strip of that height starting at 0.4995.
    const Case cases[] = {
        {1, 1, {0, 0, 1, 1}},
        {2, 1, {0.25f, 0, 0.5f, 1}},     // wide art in a square: crop the sides
        {0.5f, 1, {0, 0.25f, 1, 0.5f}},  // tall art in a square: crop top and bottom
        {0, 1, {0, 0.4995f, 1, 0.001f}}, // the aspect is at least 0.001
    };
    for (const Case& c : cases) {
        const Platform::Rect r = ArtworkUvCover::Cover({0, 0, 1, 1}, c.art, c.rect);
        ExpectRect(r, c.want, std::to_string(c.art));
    }
    // The crop stays inside the given part of the texture: half of its 0.5 width is 0.25, centred
    // by starting at 0.5 + 0.125 = 0.625.
    ExpectRect(ArtworkUvCover::Cover({0.5f, 0.5f, 0.5f, 0.5f}, 2, 1), {0.625f, 0.5f, 0.25f, 0.5f}, "sub rect");
}

TEST_F(KitCoreTest, DisableTextEffectsTurnsOffShadowsAndOutlinesOnTextsOnly) {
    Image& card = UiFactory::FramedPanel("Card", root, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0}, {1, 1});
    Text& text =
        UiFactory::Text("Level", card.GetNode(), "確定", 20, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    Outline& outline = UiFactory::AddOutline(text, {0, 0, 0, 1}, {1, -1});
    UnitCollectionVisualAssets::DisableTextEffects(card.GetNode());
    EXPECT_FALSE(outline.Enabled());
    // The framed panel carries an outline of its own, which must survive because it sits on an
    // image and not on a text.
    EXPECT_TRUE(card.GetNode().GetComponent<Outline>()->Enabled());
}

} // namespace
} // namespace Pelloran::UI

namespace Pelloran::UI {
namespace {

TEST_F(KitCoreTest, GridSizersSetTheCellsFromTheWidthAndFollowAResize) {
    Node& area = UiFactory::Rect("Grid", root, {0, 0}, {0, 0}, {0, 0}, {1000, 800});
    auto& grid = area.AddComponent<GridLayoutGroup>();
    auto& sizer = area.AddComponent<ResponsiveCollectionGrid>();
    // Configure sizes the cells at once, so the checks need no frame in between.
    sizer.Configure(grid, 4, 16, 16, 1.49f);
    EXPECT_EQ(grid.CellSize(), (Vector2{230, 343}));
    EXPECT_EQ(grid.ConstraintCount(), 4);
    area.Transform().SetOffsetMax({520, 800}); // 520 wide: (520 - 32 - 48) / 4 = 110
    // A later resize is picked up on a frame, unlike the first sizing.
    Step();
    // The new height is 110 * 1.49 = 163.9, rounded to 164.
    EXPECT_EQ(grid.CellSize(), (Vector2{110, std::nearbyint(110 * 1.49f)}));

    Node& list = UiFactory::Rect("List", root, {0, 0}, {0, 0}, {0, 0}, {600, 800});
    auto& fixedGrid = list.AddComponent<GridLayoutGroup>();
    fixedGrid.SetSpacing({20, 20});
    auto& fixed = list.AddComponent<ResponsiveFixedColumnGrid>();
    fixed.Configure(fixedGrid, 3, 0.5f);
    // Two gaps of 20 leave 560 for three columns. That is 186.67 each, cut down to 186 so that the
    // row cannot grow wider than the list, and the height is half of the cut width.
    EXPECT_EQ(fixedGrid.CellSize(), (Vector2{186, 93}));
    fixed.Configure(fixedGrid, 2, 0.5f, 120);
    // Two columns get (600 - 20) / 2 = 290 each. Half of that would be 145 high, but the height of
    // 120 passed as the last argument wins.
    EXPECT_EQ(fixedGrid.CellSize(), (Vector2{290, 120}));
}

} // namespace
} // namespace Pelloran::UI
