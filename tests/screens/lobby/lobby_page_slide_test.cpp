// Page roots sliding on real time: the eased path, parking, stopping early and destroying.
#include "screens/lobby/lobby_page_slide.h"

#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"

namespace Pelloran::Screens::Lobby {
namespace {

namespace Ui = Platform::Canvas;
using Slide = LobbyPageSlideTransition;

// Gives each test one page root stretched over a 1080 by 1920 canvas. The slide lives as a
// component on that root, so the tests start it through static calls, run frames and read the
// root's position and active state.
class LobbyPageSlideTest : public ::testing::Test {
protected:
    LobbyPageSlideTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        page = &canvas.CreateChild("Page");
        page->Transform().Place({0, 0}, {1, 1});
    }
    // At the default 0.05 s a full slide of 0.2 s needs four frames. Tests that want the end run
    // five or six, which leaves room for rounding.
    void Frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    float X() const { return page->Transform().AnchoredPosition().x; }

    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    Ui::Node* page = nullptr;
};

TEST_F(LobbyPageSlideTest, EasesOutOverTwoTenthsOfRealTimeWhateverTheBattleSpeed) {
    // Scaled time stands still, so the page can only arrive if the slide counts unscaled time.
    engine.SetTimeScale(0);
    Slide::Play(page, 1080, 0, false);
    EXPECT_FLOAT_EQ(X(), 1080);
    Frames(2); // 0.1 s: half the time, seven eighths of the way
    // With an eased value of 0.875 the page has an eighth of 1080 left to go, so X is about 135.
    EXPECT_NEAR(X(), 1080 * (1 - Slide::Ease(0.5f)), 1);
    EXPECT_NEAR(Slide::Ease(0.5f), 0.875f, 1e-6);
    Frames(3);
    EXPECT_FLOAT_EQ(X(), 0);
    // The component stays on the page after the slide and merely reports that it is not running.
    EXPECT_FALSE(page->GetComponent<Slide>()->Running());
    EXPECT_TRUE(page->ActiveSelf());
}

TEST_F(LobbyPageSlideTest, AParkedPageWithItsOwnLayerStaysActiveButHidden) {
    // Gives the page its own Canvas and GraphicRaycaster. Parking then switches those two off
    // instead of deactivating the root.
    Slide::PrepareSurface(page);
    page->Transform().SetAnchoredPosition({-200, 0});
    Slide::Park(page, -1080);
    Frames(6);
    EXPECT_FLOAT_EQ(X(), -1080);
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_FALSE(page->GetComponent<Ui::Canvas>()->Enabled());
    EXPECT_FALSE(page->GetComponent<Ui::GraphicRaycaster>()->Enabled());
    // Passing false brings the drawing back but leaves the raycaster off, so the page is visible
    // and takes no touches.
    Slide::ShowPage(page, false);
    EXPECT_TRUE(page->GetComponent<Ui::Canvas>()->Enabled());
    EXPECT_FALSE(page->GetComponent<Ui::GraphicRaycaster>()->Enabled());
}

// A team drag under a hidden page: the drag and the tap-to-replace choice are dropped.
class TeamDrag final : public LobbyPageDragOwner {
public:
    void CancelForHiddenPage() override { ++cancelled; }
    int cancelled = 0;
};

TEST_F(LobbyPageSlideTest, HidingAPageDropsTheTeamDragsUnderIt) {
    Slide::PrepareSurface(page);
    auto& drag = page->CreateChild("Formation").AddComponent<TeamDrag>();
    auto& asleep = page->CreateChild("Backpack").AddComponent<TeamDrag>();
    // The cancel must also reach inactive children, so this drag is put to sleep before the page
    // is hidden.
    asleep.GetNode().SetActive(false);
    Slide::HidePage(page);
    EXPECT_EQ(drag.cancelled, 1);
    EXPECT_EQ(asleep.cancelled, 1);
    Slide::ShowPage(page, true);
    // Showing the page cancels nothing further; the count still comes from the hide alone.
    EXPECT_EQ(drag.cancelled, 1);
}

// Without PrepareSurface there is no own layer to switch off, so the whole root is deactivated at
// the end of the slide.
TEST_F(LobbyPageSlideTest, ParkingAPlainRootDeactivatesIt) {
    Slide::Park(page, 1080);
    Frames(6);
    EXPECT_FALSE(page->ActiveSelf());
}

TEST_F(LobbyPageSlideTest, StoppingAParkingSlideLeavesTheRootAtItsEndAndVisible) {
    Slide::Park(page, 1080);
    Frames(1);
    // Jumps to the end position and drops the parking step that would have hidden the root. The
    // six frames afterwards prove that it does not run late.
    page->GetComponent<Slide>()->CompleteImmediately();
    Frames(6);
    EXPECT_FLOAT_EQ(X(), 1080);
    EXPECT_TRUE(page->ActiveSelf());
}

TEST_F(LobbyPageSlideTest, ALeavingPageIsInertAndDestroyedAtTheEnd) {
    // The last argument asks for the page to be destroyed on arrival. Input is cut off at once,
    // before any frame, so a leaving page cannot be pressed.
    Slide::Play(page, 0, -1080, true);
    const auto* group = page->GetComponent<Ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(group->Interactable());
    Frames(6);
    // Looked up through the canvas, because page and group point to destroyed objects by now.
    EXPECT_EQ(canvas.FindChild("Page"), nullptr);
}

TEST_F(LobbyPageSlideTest, ASecondPlayRestartsFromItsOwnStart) {
    Slide::Play(page, 1080, 0, false);
    Frames(2);
    Slide::Play(page, -500, 0, false);
    EXPECT_FLOAT_EQ(X(), -500);
    // Five frames are 0.25 s, enough for a whole slide counted from the second Play.
    Frames(5);
    EXPECT_FLOAT_EQ(X(), 0);
    Slide::Play(nullptr, 0, 1, false); // a missing page is ignored
}

} // namespace
} // namespace Pelloran::Screens::Lobby
