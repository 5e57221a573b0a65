// The confirmation and message dialogue: its answers, its veil and what its body holds.
#include "screens/meta_art/dialogue_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Screens::MetaArt {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;

// Step hands this to the engine as seconds, so the 60 steps of Settle play one second of motion.
constexpr float Frame = 1.0f / 60.0f;

// Each test gets its own engine, scene and root canvas, with a full-screen button lying under the
// dialogue. Taps go in as pointer events on the scene, not as direct calls on a button, so
// whatever lies on top at that point takes them. The counters then tell where a tap ended up:
// underClicks rises only when one got through to the screen below.
class DialogueTest : public ::testing::Test {
protected:
    DialogueTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>().SetSortingOrder(100);
        root.AddComponent<GraphicRaycaster>();
        // The kit is handed a pointer to this fixture's engine. The destructor's body detaches it
        // again, which happens before the engine member is destroyed.
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        // The anchors stretch the panel over the whole root, so a tap that nothing above it stops
        // adds to underClicks.
        Image& under = UI::UiFactory::Panel("Under", root, {0.1f, 0.1f, 0.1f, 1}, {0, 0}, {1, 1});
        under.GetNode().AddComponent<Button>().AddClickListener([this] { ++underClicks; });
    }
    ~DialogueTest() override {
        // A static flag outlives the fixture, so it is put back to false for whichever test runs
        // next.
        UI::UiTransition::InstantLobbyPages = false;
        UI::UiKit::Detach();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(Frame);
    }
    // Steps long enough for any kit motion to end.
    void Settle() { Step(60); }
    // The canvas is laid out first, so the pointer meets the nodes where they now stand. Press and
    // release fall on the same point, then a single frame runs: what a tap sets off over time
    // still needs Settle.
    void Tap(Vector2 at) {
        scene.UpdateCanvas();
        scene.Events().PointerDown(0, at);
        scene.Events().PointerUp(0, at);
        Step();
    }
    static Platform::Rect World(const Node& node) { return node.Transform().WorldBounds(); }
    Node* Find(const char* path) { return root.Find(path); }
    // The node is used without a check, so the path must exist when this is called. A node at x
    // 100 with a width of 200 gives 200.
    Vector2 CentreOf(const char* path) {
        scene.UpdateCanvas();
        const Platform::Rect r = World(*Find(path));
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    int underClicks = 0;
    int accepted = 0, cancelled = 0, dismissed = 0;
    Node* dismissedOverlay = nullptr;
    // The answers and the dismissal only raise counters. The dismissed overlay is kept as a bare
    // pointer to compare its address, and it must not be read through, since the modal may be gone
    // by then.
    Node& Open(bool confirmation, bool requireAccept = false,
               const std::vector<Core::Rewards::RewardDefinition>& rewards = {}) {
        return DialogueView::Build(
            root, "ConfirmationModal", "確認", "確定", confirmation, [this] { ++accepted; }, [this] { ++cancelled; },
            [this](Node* overlay) {
                ++dismissed;
                dismissedOverlay = overlay;
            },
            requireAccept, {}, false, rewards);
    }
    static constexpr Vector2 Backdrop{540, 100}; // under the window, on the veil

    // Members are built in the order they are declared: the scene takes the engine and the root
    // comes from the scene, so this order must stay. The counters stand earlier, so they outlive
    // the scene whose listeners write to them.
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(DialogueTest, AConfirmationBlocksTheScreenAndAnswersOnceAfterItsExit) {
    Node& overlay = Open(true);
    Settle();
    EXPECT_GE(overlay.GetComponent<Canvas>()->SortingOrder(), UI::CombatVisualLayers::Modal);
    EXPECT_EQ(Find("ConfirmationModal/SafeArea/Window/Cancel/Label")->GetComponent<Text>()->GetText(), "取消");
    EXPECT_EQ(Find("ConfirmationModal/SafeArea/Window/Confirm/Label")->GetComponent<Text>()->GetText(), "確認");
    EXPECT_NE(Find("ConfirmationModal/SafeArea/Window/Body/Message"), nullptr);
    // A tap on the window reaches neither the veil nor the screen under it.
    Tap(CentreOf("ConfirmationModal/SafeArea/Window/Title"));
    // No counter falls below zero, so a sum of 0 means that none of the three moved.
    EXPECT_EQ(underClicks + accepted + cancelled, 0);

    // The point is taken once, before the first tap, so both taps land on the same spot whatever
    // the exit does to the window.
    const Vector2 confirm = CentreOf("ConfirmationModal/SafeArea/Window/Confirm");
    Tap(confirm);
    Tap(confirm);           // the closing modal takes no second answer
    EXPECT_EQ(accepted, 0); // the exit plays first
    Settle();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(dismissedOverlay, &overlay);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(Find("ConfirmationModal"), nullptr);
    // The screen under it takes taps again.
    Tap(Backdrop);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(DialogueTest, ABackdropTapOrTheCrossCancelsAConfirmation) {
    for (const char* way : {"backdrop", "cross"}) {
        // The answers start again for each way of closing. underClicks is left alone, as it has to
        // stay 0 through both.
        accepted = cancelled = 0;
        Open(true);
        Settle();
        // Both sides would be plain character pointers without the string, and == would then
        // compare addresses, not letters.
        Tap(std::string(way) == "backdrop" ? Backdrop : CentreOf("ConfirmationModal/SafeArea/Window/DialogClose"));
        Settle();
        EXPECT_EQ(cancelled, 1) << way;
        EXPECT_EQ(accepted, 0) << way;
        EXPECT_EQ(underClicks, 0) << way;
        EXPECT_EQ(Find("ConfirmationModal"), nullptr) << way;
    }
}

TEST_F(DialogueTest, AMessageClosesAsAcceptAndOneThatRequiresAcceptanceOnlyByItsButton) {
    Open(false);
    EXPECT_EQ(Find("ConfirmationModal/SafeArea/Window/Close/Label")->GetComponent<Text>()->GetText(), "確定");
    Settle();
    Tap(Backdrop);
    // Only the one frame inside Tap has run since the tap, with no Settle before this check.
    EXPECT_EQ(accepted, 1); // a message closes without an exit
    EXPECT_EQ(dismissed, 1);

    Open(false, true);
    Settle();
    EXPECT_EQ(Find("ConfirmationModal/SafeArea/Window/DialogClose"), nullptr);
    EXPECT_EQ(Find("ConfirmationModal/SafeArea/Window/Close/Label")->GetComponent<Text>()->GetText(), "確認");
    Tap(Backdrop);
    // Still the 1 left by the first message: the tap on the veil added nothing. The button then
    // brings it to 2.
    EXPECT_EQ(accepted, 1);
    EXPECT_NE(Find("ConfirmationModal"), nullptr);
    Tap(CentreOf("ConfirmationModal/SafeArea/Window/Close"));
    EXPECT_EQ(accepted, 2);
    EXPECT_EQ(underClicks, 0);
}

TEST_F(DialogueTest, TheBodyIsTheBuilderThenTheRewardsThenTheMessage) {
    Open(false, false, {Core::Rewards::RewardDefinition(Core::Rewards::RewardType::Gold, 50)});
    EXPECT_NE(Find("ConfirmationModal/SafeArea/Window/Body/Rewards/Reward_0"), nullptr);
    EXPECT_EQ(Find("ConfirmationModal/SafeArea/Window/Body/Message"), nullptr);
    Find("ConfirmationModal")->DestroyImmediate();
    int built = 0;
    // Rewards are passed here as well, yet no Rewards node appears: a builder takes the place of
    // the rewards, just as the rewards took the place of the message above. All three callbacks
    // are null, and nothing is tapped.
    DialogueView::Build(root, "Custom", "確認", "確定", false, nullptr, nullptr, nullptr, false, {}, true,
                        {Core::Rewards::RewardDefinition(Core::Rewards::RewardType::Gold, 50)}, [&](Node& body) {
                            ++built;
                            body.CreateChild("Mine");
                        });
    EXPECT_EQ(built, 1);
    EXPECT_NE(Find("Custom/SafeArea/Window/Body/Mine"), nullptr);
    EXPECT_EQ(Find("Custom/SafeArea/Window/Body/Rewards"), nullptr);
    EXPECT_EQ(Find("Custom")->GetComponent<UI::UiTransition>()->Kind(), UI::UiTransitionKind::CenterExpand);
}

} // namespace
} // namespace Pelloran::Screens::MetaArt
