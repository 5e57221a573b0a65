// The lobby tour over a lobby of named places: the counting of present places, the card beside each
// place, the outline clamped to the screen, and the ends of the tour.
#include "screens/onboarding/lobby_orientation_guide.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Onboarding {
namespace {

using Platform::Vector2;
using Platform::Canvas::Node;

// A tour is built as a layer over a small lobby screen on a headless canvas. Tests add places
// first, then call Open(), then drive the tour by pressing its buttons by node name and reading
// the counters its callbacks raise.
class LobbyTourTest : public ::testing::Test {
protected:
    LobbyTourTest() : screen(UI::UiFactory::Rect("LobbyScreen", ui.root, {0, 0}, {1, 1})) {}

    // A place of the lobby on the anchors (fractions of the screen).
    Node& Add(Node& parent, const char* name, float l, float b, float r, float t) {
        return UI::UiFactory::Rect(name, parent, {l, b}, {r, t});
    }
    // All nine places, stacked from the top of the screen down.
    void AddAll() {
        for (size_t i = 0; i < LobbyOrientationGuide::Steps().size(); ++i) {
            // Each place is 0.06 high with a gap of 0.04 to the next. The ninth (i = 8) has its
            // top at 0.95 - 0.8 = 0.15 and its bottom at 0.09, so the whole stack stays on the
            // screen.
            const float top = 0.95f - 0.1f * static_cast<float>(i);
            Add(screen, std::string(LobbyOrientationGuide::Steps()[i].Target).c_str(), 0.1f, top - 0.06f, 0.9f, top);
        }
    }
    // Places have to be on the canvas before this call, because the tour looks them up while it is
    // being built. Both callbacks just count, so a test can tell a single report from a repeated
    // one.
    LobbyOrientationGuide& Open() {
        layer = &LobbyOrientationGuide::Build(
            ui.root, screen, [this] { ++finished; }, [this] { ++missions; });
        return *layer->GetComponent<LobbyOrientationGuide>();
    }
    // Needs Open() first and a name that exists in the layer, since neither lookup is checked for
    // null.
    void Press(const char* name) { layer->FindDescendant(name)->GetComponent<Platform::Canvas::Button>()->Press(); }
    static Vector2 Min(const Node* n) { return n->Transform().AnchorMin(); }
    static Vector2 Max(const Node* n) { return n->Transform().AnchorMax(); }

    // Declared before screen, whose initializer already builds under ui.root.
    Testing::HeadlessCanvas ui;
    Node& screen;
    Node* layer = nullptr;
    int finished = 0;
    int missions = 0;
};

TEST_F(LobbyTourTest, WithEveryPlaceTheCounterRunsFromOneToNineAndTheLastStepFinishes) {
    AddAll();
    LobbyOrientationGuide& guide = Open();
    EXPECT_GE(layer->GetComponent<Platform::Canvas::Canvas>()->SortingOrder(), 225);
    // The checks run before the press, so step 8 still shows "9 / 9" with the finishing label, and
    // the ninth press is the one that ends the tour.
    for (int32_t step = 0; step < 9; ++step) {
        const auto& place = LobbyOrientationGuide::Steps()[static_cast<size_t>(step)];
        EXPECT_EQ(guide.Index(), step);
        EXPECT_EQ(guide.Target()->Name(), place.Target);
        EXPECT_EQ(guide.Progress()->GetText(), "大廳導覽　" + std::to_string(step + 1) + " / 9");
        EXPECT_EQ(guide.Heading()->GetText(), place.Title);
        EXPECT_EQ(guide.Detail()->GetText(), place.Detail);
        EXPECT_EQ(guide.NextLabel()->GetText(), step == 8 ? "完成" : "下一步");
        // Checked on each step, so a tour that reports its end too early fails at the step where
        // it happened.
        EXPECT_EQ(finished, 0);
        Press("GuideNext");
    }
    EXPECT_EQ(finished, 1);
    // Past the end nothing moves and nothing is reported again.
    Press("GuideNext");
    Press("MissionIntroClose");
    EXPECT_EQ(finished, 1);
    // Finishing reports through the callback and leaves the layer standing; removing it is up to
    // whoever opened it.
    EXPECT_FALSE(layer->IsDestroyed());
}

TEST_F(LobbyTourTest, AHiddenPlaceIsSkippedAndLeftOutOfTheCount) {
    AddAll();
    // Hidden before the tour opens, so the total is 8 from the start. Four presses from the first
    // place then reach the fifth shown one, and three more reach the eighth.
    screen.FindChild("StarPass")->SetActive(false);
    LobbyOrientationGuide& guide = Open();
    for (int i = 0; i < 4; ++i) Press("GuideNext");
    EXPECT_EQ(guide.Heading()->GetText(), "遠古寶箱");
    EXPECT_EQ(guide.Progress()->GetText(), "大廳導覽　5 / 8");
    for (int i = 0; i < 3; ++i) Press("GuideNext");
    EXPECT_EQ(guide.Progress()->GetText(), "大廳導覽　8 / 8");
    EXPECT_EQ(guide.NextLabel()->GetText(), "完成");
    // On the last step the skip button also ends the tour through the same finished callback.
    Press("SkipNewPlayerMissions");
    EXPECT_EQ(finished, 1);
}

TEST_F(LobbyTourTest, PlacesAreFoundUnderTheScreenFirstThenTheCanvasAndOnlyWhenTheTourOpens) {
    Node& bar = Add(ui.root, "BottomBar", 0, 0, 1, 0.1f);
    Node& barStore = Add(bar, "NavStore", 0.5f, 0, 0.7f, 1);
    // The same name now stands under the bar and under the screen, and the tour must take the one
    // under the screen. NavFriends exists under the bar alone, so it shows the fallback to the
    // canvas.
    Node& screenStore = Add(screen, "NavStore", 0.1f, 0.5f, 0.3f, 0.6f);
    Node& friends = Add(bar, "NavFriends", 0.7f, 0, 0.9f, 1);
    LobbyOrientationGuide& guide = Open();
    Add(screen, "ModeStrip", 0.1f, 0.7f, 0.9f, 0.8f); // too late to be shown
    EXPECT_EQ(guide.Resolved(6), &screenStore);
    EXPECT_NE(guide.Resolved(6), &barStore);
    EXPECT_EQ(guide.Resolved(7), &friends);
    EXPECT_EQ(guide.Resolved(0), nullptr);
    // Steps without a place are passed over at the start: the tour opens on step 6 and yet counts
    // it as "1 / 2", because the counter numbers present places and not step indices.
    EXPECT_EQ(guide.Target(), &screenStore);
    EXPECT_EQ(guide.Progress()->GetText(), "大廳導覽　1 / 2");
    // "查看新手任務" reports the wish and leaves the tour where it is.
    Press("OpenNewPlayerMissions");
    EXPECT_EQ(missions, 1);
    EXPECT_EQ(finished, 0);
    // A place hidden when its turn comes is skipped: here that ends the tour.
    friends.SetActive(false);
    Press("GuideNext");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(guide.Target(), nullptr);
}

TEST_F(LobbyTourTest, TheCardStaysClearOfThePlaceAndTheOutlineKeepsToTheScreen) {
    struct Case {
        const char* What;
        float L, B, R, T;
        // Expected lower edge of the card; its upper edge is checked as this plus the card's
        // height of 0.26.
        float CardBottom;
        Vector2 FrameMin, FrameMax;
    };
    // The outline lies 0.004 outside the place sideways and 0.003 up and down, and the card keeps
    // 0.02 from the outline. For "high" the outline's bottom is 0.697, so the card's bottom is
    // 0.697 - 0.02 - 0.26 = 0.417. For "highest" the same sum gives 0.017, which is raised to
    // 0.065; the limit wins even though the card's top at 0.325 then reaches over the outline's
    // bottom at 0.297.
    const Case cases[] = {
        // Upper half: the card goes below, its bottom never under 0.065.
        {"high", 0.2f, 0.7f, 0.8f, 0.8f, 0.7f - 0.003f - 0.28f, {0.196f, 0.697f}, {0.804f, 0.803f}},
        {"highest", 0.2f, 0.3f, 0.8f, 0.9f, 0.065f, {0.196f, 0.297f}, {0.804f, 0.903f}},
        // Lower half: above it, its bottom never over 0.665.
        {"low", 0.2f, 0.1f, 0.8f, 0.2f, 0.2f + 0.003f + 0.02f, {0.196f, 0.097f}, {0.804f, 0.203f}},
        {"tall low", 0.2f, 0.05f, 0.8f, 0.7f, 0.665f, {0.196f, 0.047f}, {0.804f, 0.703f}},
        // Touching the corners of the screen: the outline is clamped to it.
        {"top left", 0, 0.9f, 0.3f, 1, 0.897f - 0.28f, {0, 0.897f}, {0.304f, 1}},
        {"bottom right", 0.7f, 0, 1, 0.08f, 0.083f + 0.02f, {0.696f, 0}, {1, 0.083f}},
    };
    for (const Case& k : cases) {
        Node& place = Add(screen, "ModeStrip", k.L, k.B, k.R, k.T);
        LobbyOrientationGuide& guide = Open();
        ASSERT_EQ(guide.Target(), &place) << k.What;
        const float eps = 1e-4f;
        EXPECT_NEAR(Min(guide.Card()).y, k.CardBottom, eps) << k.What;
        EXPECT_NEAR(Max(guide.Card()).y, k.CardBottom + 0.26f, eps) << k.What;
        EXPECT_NEAR(Min(guide.Card()).x, 0.05f, eps) << k.What;
        EXPECT_NEAR(Max(guide.Card()).x, 0.95f, eps) << k.What;
        EXPECT_NEAR(Min(guide.Frame()).x, k.FrameMin.x, eps) << k.What;
        EXPECT_NEAR(Min(guide.Frame()).y, k.FrameMin.y, eps) << k.What;
        EXPECT_NEAR(Max(guide.Frame()).x, k.FrameMax.x, eps) << k.What;
        EXPECT_NEAR(Max(guide.Frame()).y, k.FrameMax.y, eps) << k.What;
        // The shades cover all the rest: below, above, left and right of the outline.
        const Vector2 lo = Min(guide.Frame()), hi = Max(guide.Frame());
        // Rows are min x, min y, max x, max y. The side shades span just the outline's height, so
        // they do not overlap the lower and upper ones. In "top left" the outline touches x = 0
        // and y = 1, so the left and upper shades shrink to nothing.
        const float shades[4][4] = {{0, 0, 1, lo.y}, {0, hi.y, 1, 1}, {0, lo.y, lo.x, hi.y}, {hi.x, lo.y, 1, hi.y}};
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(Min(guide.Shade(i)).x, shades[i][0], eps) << k.What << " shade " << i;
            EXPECT_NEAR(Min(guide.Shade(i)).y, shades[i][1], eps) << k.What << " shade " << i;
            EXPECT_NEAR(Max(guide.Shade(i)).x, shades[i][2], eps) << k.What << " shade " << i;
            EXPECT_NEAR(Max(guide.Shade(i)).y, shades[i][3], eps) << k.What << " shade " << i;
        }
        // Both go at once, because the next round adds another "ModeStrip" and a leftover one
        // could be found in its place.
        layer->DestroyImmediate();
        place.DestroyImmediate();
    }
}

TEST_F(LobbyTourTest, TheOutlineFollowsAPlaceThatMovesAfterTheTourOpened) {
    Node& place = Add(screen, "TrophyRoad", 0.1f, 0.1f, 0.4f, 0.2f);
    LobbyOrientationGuide& guide = Open();
    EXPECT_NEAR(Min(guide.Card()).y, 0.223f, 1e-4f);
    place.Transform().Place({0.1f, 0.8f}, {0.4f, 0.9f});
    // One frame is enough for the tour to read the place's new position. The card also changes
    // sides: it stood above the low place at 0.2 + 0.003 + 0.02 = 0.223 and now hangs below the
    // high one at 0.517.
    ui.engine.Frame(1 / 30.0);
    EXPECT_NEAR(Min(guide.Frame()).y, 0.797f, 1e-4f);
    EXPECT_NEAR(Min(guide.Card()).y, 0.797f - 0.28f, 1e-4f);
}

TEST_F(LobbyTourTest, ALobbyWithoutAnyPlaceFinishesAtOnce) {
    Add(screen, "SomethingElse", 0, 0, 1, 1);
    LobbyOrientationGuide& guide = Open();
    // The end is reported while the tour is still being built, before Open() has set layer, so a
    // finished callback must not rely on the layer.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(guide.Target(), nullptr);
    // StepCount, one past the last valid index, is the resting value of a tour that has ended.
    EXPECT_EQ(guide.Index(), LobbyOrientationGuide::StepCount);
    Press("GuideNext");
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
