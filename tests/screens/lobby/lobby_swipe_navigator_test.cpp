// The swipe on a page root: the neighbour's preview beside the page, blocks from dragging controls,
// the delayed hand-back of a preview and the hand-over to the host on a page change.
#include "screens/lobby/lobby_swipe_navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"

namespace Pelloran::Screens::Lobby {
namespace {

namespace Ui = Platform::Canvas;

// Stands a page and one follower on a canvas and drives the navigator with a faked pointer. Each
// Touch writes the pointer sample and runs one frame, so a gesture is a row of Drag calls closed
// by Lift. The callbacks only record what they are given, and the tests compare those records with
// the positions of the nodes.
class LobbySwipeNavigatorTest : public ::testing::Test {
protected:
    explicit LobbySwipeNavigatorTest(float width = 1440) : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(static_cast<int32_t>(width), 1920);
        canvas.AddComponent<Ui::Canvas>();
        page = &canvas.CreateChild("Page");
        page->Transform().Place({0, 0}, {1, 1});
        follower = &canvas.CreateChild("Follower");
        follower->Transform().Place({0, 0}, {1, 1});
        swipe = &page->AddComponent<LobbySwipeNavigator>();
        // The follower list holds a null, the page itself and the same follower twice on purpose;
        // FollowerCount must come out as 1, or the page or the follower could be moved twice by
        // one drag.
        swipe->Configure(
            LobbyPage::Battle, [this](LobbyPage p) { navigated.push_back(p); }, [this] { return allowed; },
            {follower, nullptr, page, follower});
        // The acquire callback names each preview after its page's number, so Social shows up as
        // "Preview4" in the released list. The release callback notes the name and leaves the node
        // on the canvas. The hand-over callback writes into the same navigated list as the plain
        // one and also keeps the x it was given.
        swipe->ConfigureAdjacentPreview(
            [this](LobbyPage p) {
                acquired.push_back(p);
                Ui::Node& n = canvas.CreateChild("Preview" + std::to_string(static_cast<int>(p)));
                n.Transform().Place({0, 0}, {1, 1});
                return &n;
            },
            [this](Ui::Node* n) { released.push_back(n->Name()); },
            [this](LobbyPage p, float x) {
                navigated.push_back(p);
                incomingX = x;
            });
        // The reader is set on the class rather than on this navigator, and its lambda captures
        // the fixture. The destructor must therefore clear it, or it would point at a dead fixture
        // when the next test starts.
        LobbySwipeNavigator::UsePointerReader([this] { return pointer; });
        engine.Frame(0.016);
    }
    ~LobbySwipeNavigatorTest() override { LobbySwipeNavigator::UsePointerReader(nullptr); }
    // The touch pressed at, or moved to, (x, y) for one frame.
    void Drag(float x, float y) { Touch(x, y, true); }
    void Lift(float x, float y) { Touch(x, y, false); }
    // The sample stays as written until the next call, so frames run by Seconds after a Lift go on
    // seeing a released touch.
    void Touch(float x, float y, bool pressed) {
        pointer.TouchSupported = true;
        pointer.TouchPressed = pressed;
        pointer.TouchPosition = {x, y};
        engine.Frame(1 / 60.0);
    }
    // Runs whole frames of 1/60 s until at least s has passed, so a wait may overshoot by up to
    // one frame. Delays checked with it need a margin.
    void Seconds(double s) {
        for (double t = 0; t < s; t += 1 / 60.0) engine.Frame(1 / 60.0);
    }
    // The offset from the anchored resting place: 0 means the node is settled.
    static float X(const Ui::Node* n) { return n->Transform().AnchoredPosition().x; }

    // What the callbacks saw; declared first so the scene's teardown can still report into them.
    bool allowed = true;
    std::vector<LobbyPage> navigated;
    std::vector<LobbyPage> acquired;
    std::vector<std::string> released;
    float incomingX = 0;
    LobbyPointerSample pointer;
    // The engine is declared before the scene built on it, and the scene before the canvas it
    // creates, because members are initialised in this order.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    Ui::Node* page = nullptr;
    Ui::Node* follower = nullptr;
    LobbySwipeNavigator* swipe = nullptr;
};

TEST_F(LobbySwipeNavigatorTest, FollowersSkipNullsThePageItselfAndRepeats) { EXPECT_EQ(swipe->FollowerCount(), 1u); }

TEST_F(LobbySwipeNavigatorTest, TheNeighbourWaitsOneWideParentAwayAndTheHostGetsItsPosition) {
    Drag(500, 500);
    Drag(480, 502);
    Drag(400, 505);
    EXPECT_FLOAT_EQ(X(page), -100);
    EXPECT_FLOAT_EQ(X(follower), -100);
    ASSERT_NE(swipe->AdjacentPreview(), nullptr);
    // One entry after two moves to the left: the preview taken first is kept while the direction
    // stays the same.
    EXPECT_EQ(acquired, std::vector<LobbyPage>{LobbyPage::Social});
    // The finger went from 500 to 400, so the page is at -100 and the neighbour one parent width
    // further, at 1440 - 100 = 1340. The host receives the same 1340 on the lift and can carry on
    // without a jump.
    EXPECT_FLOAT_EQ(X(swipe->AdjacentPreview()), 1440 - 100);
    Lift(400, 505);
    EXPECT_EQ(navigated, std::vector<LobbyPage>{LobbyPage::Social});
    EXPECT_FLOAT_EQ(incomingX, 1340);
    EXPECT_EQ(released, std::vector<std::string>{"Preview4"});
    Seconds(0.3);
    EXPECT_FLOAT_EQ(X(follower), 0);
}

TEST_F(LobbySwipeNavigatorTest, TurningBackSwapsThePreviewForTheOtherSide) {
    Drag(500, 500);
    Drag(470, 500);
    // From 30 px left of the press to 60 px right of it: the left neighbour's preview goes back at
    // once and the new one waits on the other side, at -1440 + 60 = -1380.
    Drag(560, 500);
    EXPECT_EQ(acquired, (std::vector<LobbyPage>{LobbyPage::Social, LobbyPage::Collection}));
    EXPECT_EQ(released, std::vector<std::string>{"Preview4"});
    EXPECT_FLOAT_EQ(X(swipe->AdjacentPreview()), -1440 + 60);
}

TEST_F(LobbySwipeNavigatorTest, ABlockMidDragPutsEverythingBackAtOnce) {
    Drag(500, 500);
    Drag(440, 500);
    const int owner = 0;
    // The address of owner is the key of the block, so the same address has to be passed to lift
    // it. No frame runs before the checks below, which means the call itself resets the positions.
    swipe->SetInteractionBlocked(&owner, true);
    EXPECT_FLOAT_EQ(X(page), 0);
    EXPECT_FLOAT_EQ(X(follower), 0);
    EXPECT_EQ(swipe->AdjacentPreview(), nullptr);
    EXPECT_EQ(released.size(), 1u);
    EXPECT_TRUE(swipe->IsInteractionBlocked());
    swipe->SetInteractionBlocked(&owner, false);
    EXPECT_FALSE(swipe->IsInteractionBlocked());
    // The touch was not lifted in between, yet the offset counts from this 500 and not from the
    // earlier press: 400 - 500 = -100.
    Drag(500, 500);
    Drag(400, 500);
    EXPECT_FLOAT_EQ(X(page), -100);
}

TEST_F(LobbySwipeNavigatorTest, ASettledPreviewIsHandedBackAfterItsDelayOrAtTheNextDrag) {
    // 20 px is short of both the swipe and the flick distance.
    Drag(500, 500);
    Drag(480, 500);
    Lift(480, 500);
    EXPECT_TRUE(navigated.empty());
    ASSERT_NE(swipe->PendingReleasePreview(), nullptr);
    Seconds(0.1);
    EXPECT_TRUE(released.empty());
    Seconds(0.15);
    EXPECT_EQ(released, std::vector<std::string>{"Preview4"});
    EXPECT_FLOAT_EQ(X(page), 0);

    Drag(500, 500);
    Drag(480, 500);
    Lift(480, 500);
    // The new drag begins only a few frames after the lift, well inside the 0.1 s in which the
    // first half saw no release. The second "Preview4" is thus handed back by the drag and not by
    // the delay.
    Drag(500, 500);
    Drag(530, 500);
    EXPECT_EQ(released, (std::vector<std::string>{"Preview4", "Preview4"}));
}

TEST_F(LobbySwipeNavigatorTest, DisablingDropsTheGestureTheBlocksAndThePreview) {
    Drag(500, 500);
    Drag(440, 500);
    const int owner = 0;
    swipe->SetInteractionBlocked(&owner, true);
    swipe->SetInteractionBlocked(&owner, false);
    Drag(500, 500);
    Drag(440, 500);
    ASSERT_NE(swipe->AdjacentPreview(), nullptr);
    swipe->SetInteractionBlocked(&owner, true);
    // The owner has not lifted its block here; disabling clears it, so a later enable does not
    // start out blocked.
    swipe->SetEnabled(false);
    EXPECT_FALSE(swipe->IsInteractionBlocked());
    EXPECT_EQ(swipe->AdjacentPreview(), nullptr);
    swipe->SetEnabled(true);
    // The finger is still down from before the disabling. Its lift must not complete the dropped
    // gesture.
    Lift(440, 500);
    EXPECT_TRUE(navigated.empty());
}

TEST_F(LobbySwipeNavigatorTest, LosingFocusSettlesThePageAndHandsThePreviewBack) {
    Drag(500, 500);
    Drag(440, 500);
    ASSERT_NE(swipe->AdjacentPreview(), nullptr);
    // The preview goes back within this call, while the page is given time to return and is
    // checked after 0.3 s.
    swipe->OnFocusLost();
    EXPECT_EQ(swipe->AdjacentPreview(), nullptr);
    EXPECT_EQ(released.size(), 1u);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(X(page), 0);
}

TEST_F(LobbySwipeNavigatorTest, LockedNavigationNeverMovesThePage) {
    allowed = false;
    Drag(500, 500);
    // 200 px would be far past the swipe threshold, so it is the refusal of the allowed callback
    // that holds the page at 0.
    Drag(300, 500);
    EXPECT_FLOAT_EQ(X(page), 0);
    Lift(300, 500);
    EXPECT_TRUE(navigated.empty());
}

class NarrowSwipeTest : public LobbySwipeNavigatorTest {
protected:
    NarrowSwipeTest() : LobbySwipeNavigatorTest(720) {}
};

// The parent is 720 wide, below the lowest width of 1080. After 20 px to the left the neighbour
// stands at 1080 - 20 = 1060, where the real width would give 700.
TEST_F(NarrowSwipeTest, ANarrowParentStillPlacesTheNeighbourAtTheLowestWidth) {
    Drag(300, 500);
    Drag(290, 500);
    Drag(280, 500);
    ASSERT_NE(swipe->AdjacentPreview(), nullptr);
    EXPECT_FLOAT_EQ(X(swipe->AdjacentPreview()), 1080 - 20);
}

// A window half the reference size: the canvas is scaled by 0.5, and the page still follows the
// finger while the thresholds stay in screen pixels.
class ScaledSwipeTest : public LobbySwipeNavigatorTest {
protected:
    ScaledSwipeTest() : LobbySwipeNavigatorTest(540) {
        // Replaces the height of 1920 set by the base, so that 540 / 1080 and 960 / 1920 agree on
        // 0.5. The frame afterwards lets the scaler take effect before a touch arrives.
        engine.SetScreenSize(540, 960);
        canvas.AddComponent<Ui::CanvasScaler>().SetReferenceResolution({1080, 1920});
        engine.Frame(0.016);
    }
};

TEST_F(ScaledSwipeTest, ThePageStaysUnderTheFingerOnAScaledCanvas) {
    Drag(400, 500);
    Drag(350, 500);
    Drag(300, 500);
    // 100 screen pixels divided by the scale of 0.5 make 200 canvas units.
    EXPECT_NEAR(X(page), -200, 0.5f);
    EXPECT_NEAR(X(follower), -200, 0.5f);
    // 100 screen pixels are past the 64-pixel threshold: the page changes.
    Lift(300, 500);
    EXPECT_EQ(navigated.size(), 1u);
}

} // namespace
} // namespace Pelloran::Screens::Lobby
