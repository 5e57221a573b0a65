// The confirmation and the reward result on a headless canvas: one answer runs once, a replaced
// question answers nothing, a failed grant shows no items, and the coins fly after the close action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "shell/context/screen_model.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;

// Runs a ScreenModel on a bare engine and canvas, without an app or a server. Tests open a
// dialogue through the model, answer it by raising the events of its nodes, then step frames by
// hand. No time passes for the dialogues except in Frames.
class CommerceDialogueTest : public ::testing::Test {
protected:
    // The canvas is attached before the lobby layers are built. The profile source hands out the
    // address of the fixture's own profile, so a test changes what the model reads by editing that
    // member in place.
    CommerceDialogueTest() : scene(engine), canvas(scene.CreateRoot("MobilePortraitCanvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        auto& style = canvas.AddComponent<UI::LobbyTextStyle>();
        style.SetEnabled(false);
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        model.AttachCanvas(canvas, &style);
        model.BuildLobbyLayers();
        model.SetProfileSource([this] { return &profile; });
        profile.PlayerId = "p1";
    }
    // The kit was given a pointer to engine. This body runs before the members are destroyed, so
    // the kit lets go while the engine still exists.
    ~CommerceDialogueTest() override { UI::UiKit::Detach(); }

    // Enough frames for a question's exit motion.
    void Frames(int n = 40) {
        // The default of 40 frames at 1/60 s is about 0.67 s of engine time.
        for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0);
    }
    // Null when the canvas has no child of that name, which is how the tests tell that a dialogue
    // has closed.
    Ui::Node* Modal(std::string_view name) const { return canvas.FindChild(name); }
    // Then runs frames (a message answers at once, a question after its exit).
    void Answer(std::string_view modal, std::string_view way, int frames = 40) {
        // A failed ASSERT returns from this helper only, so the calling test carries on with its
        // own checks.
        Ui::Node* overlay = Modal(modal);
        ASSERT_NE(overlay, nullptr) << modal;
        // The veil is the overlay node itself, so its click goes straight to the overlay's
        // trigger. Any other way is the name of a button somewhere below it.
        if (way == "backdrop") {
            Ui::PointerEventData tap;
            tap.button = Ui::PointerButton::Left;
            overlay->GetComponent<Ui::EventTrigger>()->onPointerClick(tap);
        } else {
            Ui::Node* button = overlay->FindDescendant(way, false);
            ASSERT_NE(button, nullptr) << way;
            button->GetComponent<Ui::Button>()->OnClick().Raise();
        }
        Frames(frames);
    }
    std::string TextIn(std::string_view modal, std::string_view name) const {
        Ui::Node* overlay = Modal(modal);
        Ui::Node* node = overlay ? overlay->FindDescendant(name, false) : nullptr;
        auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The lobby's bars over a screen, the wallet showing the profile's totals.
    Screens::Lobby::LobbyWallet& LobbyWithWallet() {
        // Set the profile's currencies before calling this, because the page is configured from
        // them here. The reference belongs to the model's wallet.
        model.BeginScreen("StoreScreen");
        model.ConfigureLobbyPage(Screens::Lobby::LobbyPage::Store, &profile, profile.PlayerId);
        return *model.Wallet();
    }

    // The order of these members matters: scene is built on engine, canvas refers to a root that
    // scene creates, and model is built from state. Destruction runs the other way round.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    HostState state;
    ScreenModel model{state};
    Core::Profile::PlayerProfile profile;
};

TEST_F(CommerceDialogueTest, EachWayOfAnsweringAConfirmationRunsItsOneCallbackOnce) {
    // The counts are those expected after the answer. Only the Confirm button confirms; the three
    // other ways all count as a cancel.
    struct Case {
        const char* way;
        int confirms, cancels;
    };
    const Case cases[] = {{"Confirm", 1, 0}, {"Cancel", 0, 1}, {"DialogClose", 0, 1}, {"backdrop", 0, 1}};
    for (const Case& c : cases) {
        int confirms = 0, cancels = 0;
        model.ShowConfirmation(
            "確認兌換", "內容", [&] { ++confirms; }, [&] { ++cancels; });
        ASSERT_NE(Modal("ConfirmationModal"), nullptr) << c.way;
        // The model's own record and the canvas must name the same node while the question is
        // open, and both must be null once it is answered.
        EXPECT_EQ(model.TransientModal(), Modal("ConfirmationModal"));
        Answer("ConfirmationModal", c.way);
        // A second answer finds the question already gone.
        if (Modal("ConfirmationModal")) Answer("ConfirmationModal", c.way);
        EXPECT_EQ(confirms, c.confirms) << c.way;
        EXPECT_EQ(cancels, c.cancels) << c.way;
        EXPECT_EQ(Modal("ConfirmationModal"), nullptr) << c.way;
        EXPECT_EQ(model.TransientModal(), nullptr) << c.way;
    }
}

TEST_F(CommerceDialogueTest, AConfirmationReplacedBeforeItsAnswerRunsNeitherCallback) {
    // Both callbacks of the first question add to the same counter, so a zero at the end rules out
    // either having run.
    int first = 0, second = 0;
    model.ShowConfirmation(
        "第一", "內容", [&] { ++first; }, [&] { ++first; });
    // The Ref turns false once its node is destroyed, so the test can ask about the old question
    // after it has gone.
    Ui::Ref<Ui::Node> replaced = Modal("ConfirmationModal");
    model.ShowConfirmation(
        "第二", "內容", [&] { ++second; }, nullptr);
    Frames();
    EXPECT_FALSE(replaced);
    EXPECT_EQ(TextIn("ConfirmationModal", "Title"), "第二");
    // Without a cancel action the veil only closes the question.
    Answer("ConfirmationModal", "backdrop");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Modal("ConfirmationModal"), nullptr);
}

TEST_F(CommerceDialogueTest, AResultShowsTheItemsOfAGrantAndOnlyTheMessageOtherwise) {
    const std::vector<RewardDefinition> gold{{RewardType::Gold, 5000}};
    const std::vector<RewardDefinition> none;
    struct Case {
        bool granted;
        // A pointer, so that an absent list (nullptr) and an empty one are separate rows. Both
        // must fall back to the message.
        const std::vector<RewardDefinition>* rewards;
        const char* title;
        bool items;
    };
    const Case cases[] = {
        {true, &gold, "兌換完成", true},
        {true, &none, "兌換完成", false},
        {true, nullptr, "兌換完成", false},
        // A failed grant never shows the items it was given.
        {false, &gold, "兌換失敗", false},
    };
    for (const Case& c : cases) {
        int closes = 0;
        model.PresentPrizeTray(
            c.granted, "兌換完成", "兌換失敗", "訊息", [&] { ++closes; }, c.rewards, nullptr);
        const std::string at = std::string(c.title) + (c.rewards ? " with a list" : " without");
        EXPECT_EQ(TextIn("MessageModal", "Title"), c.title) << at;
        // Items and message exclude each other. The gold row must have a Reward_0 node and must
        // not show the message text; the other three rows must be the reverse.
        EXPECT_EQ(Modal("MessageModal")->FindDescendant("Reward_0") != nullptr, c.items) << at;
        EXPECT_EQ(TextIn("MessageModal", "Message") == "訊息", !c.items) << at;
        Answer("MessageModal", "backdrop");
        EXPECT_EQ(closes, 1) << at;
        EXPECT_EQ(Modal("MessageModal"), nullptr) << at;
    }
}

TEST_F(CommerceDialogueTest, AGrantedBodyFillsTheDialogueAndEveryWayOutClosesOnce) {
    // A body builder takes the place of the message: the message is still passed in, yet no
    // Message node may exist beside CustomBody.
    for (const char* way : {"Close", "DialogClose", "backdrop"}) {
        int closes = 0;
        model.PresentPrizeTray(
            true, "領取成功", "", "訊息", [&] { ++closes; }, nullptr,
            [](Ui::Node& body) { body.CreateChild("CustomBody"); });
        ASSERT_NE(Modal("MessageModal"), nullptr) << way;
        EXPECT_NE(Modal("MessageModal")->FindDescendant("CustomBody"), nullptr) << way;
        EXPECT_EQ(Modal("MessageModal")->FindDescendant("Message"), nullptr) << way;
        Answer("MessageModal", way);
        EXPECT_EQ(closes, 1) << way;
    }
    // A failed grant has no body of its own.
    model.PresentPrizeTray(false, "領取成功", "領取失敗", "訊息", nullptr, nullptr,
                           [](Ui::Node& body) { body.CreateChild("CustomBody"); });
    // The same builder is ignored when the grant failed, and the message comes back.
    EXPECT_EQ(Modal("MessageModal")->FindDescendant("CustomBody"), nullptr);
    EXPECT_EQ(TextIn("MessageModal", "Message"), "訊息");
}

TEST_F(CommerceDialogueTest, TheCoinsFlyIntoTheWalletAfterTheCloseActionRan) {
    profile.Currencies.Gold = 1000;
    Screens::Lobby::LobbyWallet& wallet = LobbyWithWallet();
    ASSERT_EQ(wallet.TotalGold(), 1000);
    // The profile already holds the reward before the dialogue opens, as after a real grant: 1000
    // + 5000 = 6000. The coins must still wait for the close.
    profile.Currencies.Gold += 5000;
    const std::vector<RewardDefinition> gold{{RewardType::Gold, 5000}};
    // Starts as true, so the later check also fails if the close action never runs.
    bool flyingWhenClosed = true;
    model.PresentPrizeTray(
        true, "兌換完成", "兌換失敗", "", [&] { flyingWhenClosed = wallet.Flying(); }, &gold, nullptr);
    EXPECT_FALSE(wallet.Flying());
    // A single frame, so the flight is looked at just after the close has started it.
    Answer("MessageModal", "Close", 1);
    EXPECT_FALSE(flyingWhenClosed);
    EXPECT_TRUE(wallet.Flying());

    // A failed grant leaves the wallet alone.
    wallet.Cancel();
    // Read after the flight was cancelled, as the figure that the failed grant must leave in place
    // even though the profile gains another 5000.
    const int32_t shown = wallet.TotalGold();
    profile.Currencies.Gold += 5000;
    model.PresentPrizeTray(false, "兌換完成", "兌換失敗", "", nullptr, &gold, nullptr);
    Answer("MessageModal", "Close");
    EXPECT_FALSE(wallet.Flying());
    EXPECT_EQ(wallet.TotalGold(), shown);
}

TEST_F(CommerceDialogueTest, WithoutACanvasNothingIsShownAndNothingRuns) {
    // A second model that never gets AttachCanvas. All four callbacks share one counter, and the
    // frames that follow give a delayed call the chance to show up.
    HostState bare;
    ScreenModel headless(bare);
    int runs = 0;
    headless.ShowConfirmation(
        "確認兌換", "", [&] { ++runs; }, [&] { ++runs; });
    headless.PresentPrizeTray(
        true, "兌換完成", "", "", [&] { ++runs; }, nullptr, nullptr);
    Frames();
    EXPECT_EQ(headless.TransientModal(), nullptr);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace Pelloran::Shell
