// The settings panel over the booted game: each choice goes through its service and comes back as
// the panel's message, closing forgets the message, a language chosen there is stored, selected and
// shown by a panel built again in it, and the performance record opens its sheet over the panel.
#include "shell/host/settings_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "core/settings/game_settings_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/settings/settings_menu_view.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

// Boots the app for each test, presses the settings panel's buttons by node name, and compares its
// labels with translated strings and with the settings that were stored. The helpers look the
// panel up through app->Settings() at each call, so they follow a panel that was built again,
// while a node pointer kept by a test stays with the old one. The selected language is static
// state that outlives a test, which is why the fixture puts it back when the test ends.
class SettingsOverlayTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-settings"});
        // The boot may already have ended on the lobby, and then it is not shown a second time.
        // Either way a test starts from the lobby.
        if (app->Screens().CurrentScreenName() != "LobbyScreen") app->ShowLobby();
        Frames(5);
    }
    void TearDown() override {
        AppBootTest::TearDown();
        // Without this reset the next test would begin in the language this one chose.
        GameLanguage::Select(GameLanguage::SourceCode);
    }
    void Frames(int count) {
        // Each step is 1/30 s of engine time, so Frames(30) passes one second. The canvas is
        // updated after every step, so nodes are current when a test reads them.
        for (int i = 0; i < count; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    Ui::Node* Overlay() const { return app->Settings().Overlay(); }
    // Reads the child called Label where there is one, as on a button, and otherwise the node
    // itself. The panel must be open and hold a node of that name.
    std::string TextOf(std::string_view name) const {
        Ui::Node* node = Overlay()->FindDescendant(name);
        if (Ui::Node* label = node->FindChild("Label")) node = label;
        return node->GetComponent<Ui::Text>()->GetText();
    }
    // Goes to the Button component directly, so the button's position and what lies over it play
    // no part. The panel must be open.
    void Press(std::string_view name) { Overlay()->FindDescendant(name)->GetComponent<Ui::Button>()->Press(); }
    // Translated at the time of the call, so the expected text follows the language selected at
    // that moment.
    static std::string DefaultHint() {
        return GameLanguage::Translate(Screens::Settings::SettingsMenuView::DefaultHint) + "\n" +
               GameLanguage::Translate(Screens::Settings::SettingsMenuView::FrameRateHint);
    }
};

TEST_F(SettingsOverlayTest, TheLobbysSettingsButtonOpensThePanelUnlessAMatchLocksTheLobby) {
    Ui::Node* button = app->Canvas()->FindDescendant("SettingsButton", false);
    ASSERT_NE(button, nullptr);
    // The same button is pressed under both values of the flag, so the flag alone accounts for the
    // different outcome.
    app->State().lobbyMatchNavigationLocked = true;
    button->GetComponent<Ui::Button>()->Press();
    EXPECT_EQ(Overlay(), nullptr);
    app->State().lobbyMatchNavigationLocked = false;
    button->GetComponent<Ui::Button>()->Press();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->Name(), "SettingsOverlay");
}

TEST_F(SettingsOverlayTest, AChoiceIsStoredAndTheOpenPanelShowsItsMessage) {
    app->ShowSettingsOverlay();
    Ui::Node* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(TextOf("SettingsFeedback"), DefaultHint()) << "the hint on first opening";
    Press("FrameRate120");
    EXPECT_EQ(app->Runtime()->gameSettings->Current().TargetFrameRate, 120);
    EXPECT_EQ(Overlay(), overlay) << "refreshed in place";
    EXPECT_EQ(TextOf("SettingsFeedback"), GameLanguage::Format("幀率上限已設為 {0} FPS", 120));
    // The starting value is read, not assumed: if music starts on, the press must store false and
    // show the message for off, and the other way round.
    const bool music = app->Runtime()->gameSettings->Current().MusicEnabled;
    Press("MusicToggle");
    EXPECT_EQ(app->Runtime()->gameSettings->Current().MusicEnabled, !music);
    EXPECT_EQ(TextOf("SettingsFeedback"), GameLanguage::Translate(music ? "音樂已關閉" : "音樂已開啟"));
    Press("DamageNumberOff");
    EXPECT_EQ(app->Runtime()->gameSettings->Current().DamageNumberMode, Core::Profile::DamageNumberDisplayMode::Off);
    EXPECT_EQ(TextOf("SettingsFeedback"), GameLanguage::Translate("傷害數字已關閉"));

    // Closing forgets the message at once; the next opening shows the hint again.
    app->Settings().Close();
    EXPECT_TRUE(app->Settings().Feedback().empty());
    // Thirty frames give the closing one second; the node is expected to be gone only after that,
    // unlike the message.
    Frames(30);
    EXPECT_EQ(Overlay(), nullptr);
    app->ShowSettingsOverlay();
    EXPECT_EQ(TextOf("SettingsFeedback"), DefaultHint());
    // A new screen takes the panel with it.
    app->BeginScreen("StoreScreen");
    // No frame runs after BeginScreen, so the panel has to be gone when that call returns.
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(SettingsOverlayTest, ALanguageChosenInThePanelIsStoredSelectedAndShown) {
    app->ShowSettingsOverlay();
    for (size_t i = 0; i < GameLanguage::Codes.size(); ++i) {
        // Starts at the second code and wraps round: three codes would be taken in the order 1, 2,
        // 0. The first code therefore comes last.
        const std::string code(GameLanguage::Codes[(i + 1) % GameLanguage::Codes.size()]);
        SCOPED_TRACE(code);
        app->Settings().ChangeInterfaceLanguage(code);
        EXPECT_EQ(GameLanguage::Current(), code);
        EXPECT_EQ(app->Runtime()->playerService->Profile().Settings.InterfaceLanguage, code);
        EXPECT_EQ(GameLanguage::LoginLocale(), code);
        ASSERT_NE(Overlay(), nullptr);
        EXPECT_EQ(TextOf("InterfaceLanguage"), GameLanguage::CurrentName());
        EXPECT_EQ(TextOf("AudioSettingsTitle"), GameLanguage::Translate("聲音"));
        EXPECT_EQ(TextOf("SettingsFeedback"), GameLanguage::Translate("顯示語言已儲存"));
    }
    // The language already stored is selected and confirmed again.
    app->Settings().ChangeInterfaceLanguage(GameLanguage::Current());
    EXPECT_EQ(TextOf("SettingsFeedback"), GameLanguage::Translate("顯示語言已儲存"));
    // An unknown code, or a change with the panel closed, is ignored.
    const std::string before = GameLanguage::Current();
    app->Settings().ChangeInterfaceLanguage("xx");
    EXPECT_EQ(GameLanguage::Current(), before);
    app->BeginScreen("StoreScreen");
    app->Settings().ChangeInterfaceLanguage("ja");
    EXPECT_EQ(GameLanguage::Current(), before);
}

TEST_F(SettingsOverlayTest, OfflineTheStatisticsPageAsksNothingAndOpensOnce) {
    app->ShowSettingsOverlay();
    Press("UsageChoice");
    Ui::Node* page = Overlay()->FindDescendant("ParticipationOverlay");
    ASSERT_NE(page, nullptr);
    // No frame has run since the press, so the page and its notice must be complete as soon as the
    // press returns.
    EXPECT_EQ(page->FindDescendant("Notice")->GetComponent<Ui::Text>()->GetText(),
              "本機練習不計入。請登入連線帳號後再查看設定。");
    Press("UsageChoice");
    int pages = 0;
    // The comparison adds 1 for each direct child of that name, so two presses that each added a
    // page would give 2.
    for (size_t i = 0; i < Overlay()->ChildCount(); ++i) pages += Overlay()->Child(i).Name() == "ParticipationOverlay";
    EXPECT_EQ(pages, 1);
}

TEST_F(SettingsOverlayTest, ThePerformanceRecordOpensTheSheetOverThePanel) {
    app->ShowSettingsOverlay();
    Press("BattlePerformance");
    Ui::Node* sheet = Overlay()->FindChild("PerformanceSheet");
    ASSERT_NE(sheet, nullptr);
    // No battle was played since the game started.
    EXPECT_EQ(sheet->FindDescendant("NoTrace")->GetComponent<Ui::Text>()->GetText(), "本次開啟遊戲後尚未進入戰鬥");
    Press("ClosePerformance");
    // The sheet gets two frames to go away after its button was pressed.
    Frames(2);
    EXPECT_EQ(Overlay()->FindChild("PerformanceSheet"), nullptr);
    EXPECT_NE(Overlay(), nullptr) << "the panel stays";
}

} // namespace
} // namespace Pelloran::Shell
