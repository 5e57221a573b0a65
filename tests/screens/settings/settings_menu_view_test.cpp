// The settings panel on a headless canvas: the texts of its choices and its account line, which
// buttons are selected or pressable for each context, the callbacks each control reports, the
// default hint and the language picker.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/settings/settings_menu_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Settings {
namespace {

namespace Ui = Platform::Canvas;
using Core::Accounts::AccountLinkAvailability;
using Core::Profile::DamageNumberDisplayMode;
using Status = GoogleLinkStatus;

// Opens the settings overlay on a headless canvas from a SettingsMenuContext and reads texts,
// colours and button states back through node paths. Open stores the overlay that the lookup
// helpers search, so it has to run before them. A test reaches another state either by refreshing
// the same overlay with a changed context or by destroying it and opening a new one. Callbacks
// only record what they were given, so what the panel shows changes through the context, not
// through a press. The text table at the top needs no canvas and calls the binding's static
// functions directly.
class SettingsMenuTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    // Only the pointer is replaced here. An overlay opened earlier stays under root, which is why
    // tests that open several call DestroyImmediate in between.
    Ui::Node& Open(const SettingsMenuContext& context) {
        overlay = &SettingsMenuView::Build(root, context);
        return *overlay;
    }
    // The exact path below the panel is tried first, then a search through all descendants, so a
    // bare name such as "UsageChoice" works without knowing its parent. Use it for nodes that must
    // exist: a miss counts as a test failure, so checks for absence call FindDescendant on the
    // overlay themselves.
    Ui::Node& Find(const std::string& path) const {
        Ui::Node* node = overlay->Find("SafeArea/SettingsPanel/" + path);
        if (!node) node = overlay->FindDescendant(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    Ui::Button& ButtonAt(const std::string& path) const { return *Find(path).GetComponent<Ui::Button>(); }
    // A button keeps its caption in a child named "Label", while a plain line such as
    // SettingsFeedback carries the Text itself. Looking for the child first lets one helper read
    // both.
    std::string TextOf(const std::string& path) const {
        Ui::Node& node = Find(path);
        if (Ui::Node* label = node.FindChild("Label")) return label->GetComponent<Ui::Text>()->GetText();
        return node.GetComponent<Ui::Text>()->GetText();
    }
    // The tests see which choice is selected by its label colour. They compare colours with each
    // other and never with a fixed value, so a change of palette does not break them.
    Platform::Color LabelColor(const std::string& path) const {
        return Find(path).FindChild("Label")->GetComponent<Ui::Text>()->GetColor();
    }
    // A signed-in game account together with a Ready Google availability is the combination in
    // which the tests expect the link row. Only the link status and the busy flag vary between its
    // callers.
    static SettingsMenuContext SignedInGameAccount(Status status, bool busy = false) {
        SettingsMenuContext c;
        c.SignedIn = true;
        c.SignedInProvider = "game-account";
        c.SignedInDisplayName = "Pilot";
        c.GoogleAvailability = AccountLinkAvailability::Ready;
        c.LinkStatus = status;
        c.GoogleLinkBusy = busy;
        return c;
    }

    // Not owned: the node belongs to the tree under root. After DestroyImmediate the pointer is
    // stale until the next Open sets it again.
    Ui::Node* overlay = nullptr;
};

TEST(SettingsMenuTexts, FrameRatesDamageModesAndProviders) {
    EXPECT_EQ(SettingsMenuBinding::FrameRateText(30), "省電 30");
    EXPECT_EQ(SettingsMenuBinding::FrameRateText(60), "60 FPS");
    EXPECT_EQ(SettingsMenuBinding::FrameRateText(120), "120 FPS");
    EXPECT_EQ(SettingsMenuBinding::DamageModeText(DamageNumberDisplayMode::Floating), "浮動");
    EXPECT_EQ(SettingsMenuBinding::DamageModeText(DamageNumberDisplayMode::Stationary), "定點");
    EXPECT_EQ(SettingsMenuBinding::DamageModeText(DamageNumberDisplayMode::Off), "關閉");
    // Ids match whatever their case, and both game account ids share one label. An empty or
    // unknown id falls back to the general 玩家帳號 instead of showing the raw id.
    const std::pair<const char*, const char*> providers[] = {{"google", "Google"},
                                                             {"GOOGLE", "Google"},
                                                             {"Apple", "Apple"},
                                                             {"game-account", "遊戲帳號"},
                                                             {"Game-Account", "遊戲帳號"},
                                                             {"game-account-local", "遊戲帳號"},
                                                             {"", "玩家帳號"},
                                                             {"steam", "玩家帳號"}};
    for (const auto& [provider, label] : providers)
        EXPECT_EQ(SettingsMenuBinding::ProviderLabel(provider), label) << provider;
}

TEST_F(SettingsMenuTest, TheFrameAndDamageButtonsSelectTheStoredValueAndReportTheirOwn) {
    std::vector<int32_t> rates;
    std::vector<DamageNumberDisplayMode> modes;
    SettingsMenuContext c;
    c.Settings.TargetFrameRate = 60;
    c.Settings.DamageNumberMode = DamageNumberDisplayMode::Off;
    c.SetFrameRate = [&](int32_t rate) { rates.push_back(rate); };
    c.SetDamageNumberMode = [&](DamageNumberDisplayMode mode) { modes.push_back(mode); };
    Open(c);
    // The label of the stored rate, 60, gives the reference colour. 30 and 120 must differ from it
    // and equal each other, so exactly one of the three stands out.
    const Platform::Color selected = LabelColor("FrameRateSettings/FrameRate60");
    EXPECT_NE(selected, LabelColor("FrameRateSettings/FrameRate30"));
    EXPECT_EQ(LabelColor("FrameRateSettings/FrameRate30"), LabelColor("FrameRateSettings/FrameRate120"));
    // The damage buttons use the same colour for their selected choice, so the reference taken
    // from the frame rates serves here too.
    EXPECT_EQ(LabelColor("DamageNumberSettings/DamageNumberOff"), selected);
    EXPECT_NE(LabelColor("DamageNumberSettings/DamageNumberFloating"), selected);
    EXPECT_EQ(TextOf("FrameRateSettings/FrameRate30"), "省電 30");

    ButtonAt("FrameRateSettings/FrameRate120").Press();
    ButtonAt("DamageNumberSettings/DamageNumberStationary").Press();
    // The press reports the button's own 120, not the stored 60. A single entry in each list also
    // shows that building the panel reported nothing by itself.
    EXPECT_EQ(rates, std::vector<int32_t>{120});
    EXPECT_EQ(modes, std::vector<DamageNumberDisplayMode>{DamageNumberDisplayMode::Stationary});

    // A refresh moves the selection in place.
    c.Settings.TargetFrameRate = 120;
    // Asserted rather than expected, because the colours read below say nothing about the new
    // context if the refresh did not take place. The overlay pointer stays in use, since the panel
    // is updated and not rebuilt.
    ASSERT_TRUE(SettingsMenuView::Refresh(*overlay, c));
    EXPECT_EQ(LabelColor("FrameRateSettings/FrameRate120"), selected);
    EXPECT_NE(LabelColor("FrameRateSettings/FrameRate60"), selected);
    EXPECT_FALSE(SettingsMenuView::Refresh(root, c)) << "no panel on the canvas itself";
}

TEST_F(SettingsMenuTest, TheLinkRowFollowsTheServerStatus) {
    // The line field holds only the second line of the account text; the first, with provider and
    // name, is the same for each row. The pressable field serves twice, for the button state and
    // for the callback counts.
    struct Case {
        Status status;
        bool busy;
        const char* button;
        bool pressable;
        const char* line;
    };
    // Unknown and Loading look alike to the player. Unlinked appears twice because busy overrides
    // it: the same status goes from a pressable 綁定 Google to a disabled 綁定中….
    const Case cases[] = {
        {Status::Unknown, false, "讀取中…", false, "正在確認 Google 綁定狀態"},
        {Status::Loading, false, "讀取中…", false, "正在確認 Google 綁定狀態"},
        {Status::Unlinked, false, "綁定 Google", true, "尚未綁定 Google"},
        {Status::Unlinked, true, "綁定中…", false, "正在綁定 Google…"},
        {Status::Linked, false, "已綁定 Google", false, "Google 已綁定，進度已連結"},
        {Status::Failed, false, "重試連線", true, "Google 狀態讀取失敗"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        // Declared inside the loop, so each row counts from zero. The lambdas below hold
        // references to them, and the overlay is destroyed before they go out of scope.
        int links = 0, refreshes = 0;
        SettingsMenuContext c = SignedInGameAccount(k.status, k.busy);
        // Both callbacks are set in each row, so a count of zero comes from the button's state or
        // its choice of action, not from a missing callback.
        c.ManageGoogleLink = [&] { ++links; };
        c.RefreshGoogleLinkStatus = [&] { ++refreshes; };
        Open(c);
        EXPECT_TRUE(Find("AccountSettings/GoogleLinkButton").ActiveSelf());
        EXPECT_EQ(TextOf("AccountSettings/GoogleLinkButton"), k.button);
        EXPECT_EQ(ButtonAt("AccountSettings/GoogleLinkButton").Interactable(), k.pressable);
        // For Linked the whole text is "遊戲帳號  Pilot\nGoogle 已綁定，進度已連結".
        EXPECT_EQ(TextOf("AccountSettings/GoogleAccountStatus"), std::string("遊戲帳號  Pilot\n") + k.line);
        // The sign-out button moves up beside the link row.
        EXPECT_FLOAT_EQ(Find("AccountSettings/LogoutButton").Transform().AnchorMin().y, 0.4f);
        // Pressed in the disabled rows as well, to show that a disabled button reports nothing.
        ButtonAt("AccountSettings/GoogleLinkButton").Press();
        // A failed status asks again instead of linking.
        EXPECT_EQ(refreshes, k.pressable && k.status == Status::Failed ? 1 : 0);
        // Failed gives one refresh and no link, an idle Unlinked gives one link and no refresh.
        // The busy Unlinked row has the right status but is not pressable, so both counts stay
        // zero.
        EXPECT_EQ(links, k.pressable && k.status == Status::Unlinked ? 1 : 0);
        // The next row opens under the same root, so this overlay has to go first or two panels
        // would stand side by side.
        overlay->DestroyImmediate();
    }
}

TEST_F(SettingsMenuTest, TheAccountLineWithoutTheLinkRow) {
    // Here accountButton is the expected pressable state of the button named in buttonName, which
    // is the sign-in or the sign-out button depending on signedIn.
    struct Case {
        const char* name;
        bool signedIn;
        AccountLinkAvailability availability;
        const char* line;
        bool accountButton;
        const char* buttonName;
    };
    // Signed out, the availability decides both the line and whether sign-in can be pressed. The
    // signed-in row sets no provider id, so its line starts with the general 玩家帳號.
    const Case cases[] = {
        {"signed out, Google not configured", false, AccountLinkAvailability::NotConfigured, "Google 登入即將開放",
         false, "GoogleSignInButton"},
        {"signed out, preview", false, AccountLinkAvailability::DevelopmentPreview, "尚未登入 Google 帳號", true,
         "GoogleSignInButton"},
        {"signed in on the device", true, AccountLinkAvailability::NotConfigured,
         "玩家帳號  Pilot\n玩家資料已保存於此裝置", true, "LogoutButton"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SettingsMenuContext c;
        c.SignedIn = k.signedIn;
        // Set for the signed-out rows too, whose expected lines leave the name out: a leftover
        // name must not show without a sign-in.
        c.SignedInDisplayName = "Pilot";
        c.GoogleAvailability = k.availability;
        Open(c);
        EXPECT_FALSE(Find("AccountSettings/GoogleLinkButton").ActiveSelf());
        EXPECT_EQ(TextOf("AccountSettings/GoogleAccountStatus"), k.line);
        EXPECT_EQ(ButtonAt(std::string("AccountSettings/") + k.buttonName).Interactable(), k.accountButton);
        EXPECT_EQ(TextOf(std::string("AccountSettings/") + k.buttonName), k.signedIn ? "登出" : "Google 登入");
        // The sign-in and sign-out buttons share this height as long as the link row is hidden.
        EXPECT_FLOAT_EQ(Find(std::string("AccountSettings/") + k.buttonName).Transform().AnchorMin().y, 0.19f);
        overlay->DestroyImmediate();
    }
}

TEST_F(SettingsMenuTest, TheFeedbackLineShowsTheHintWhenBlankAndTogglesShowTheirState) {
    int music = 0;
    SettingsMenuContext c;
    // Only music is changed. Sound keeps the context's default, which the label below shows as on.
    c.Settings.MusicEnabled = false;
    c.ToggleMusic = [&] { ++music; };
    Open(c);
    EXPECT_EQ(TextOf("SettingsFeedback"), "設定立即生效並保存。\n較低幀率可減少耗電與裝置發熱。");
    EXPECT_EQ(TextOf("AudioSettings/MusicToggle"), "音樂  關閉");
    EXPECT_EQ(TextOf("AudioSettings/SoundToggle"), "音效  開啟");
    // The callback takes no argument: it says that a press happened, not which state is wanted.
    // The new state reaches the label with the next Refresh.
    ButtonAt("AudioSettings/MusicToggle").Press();
    EXPECT_EQ(music, 1);
    // Absent callbacks make their controls do nothing.
    ButtonAt("AudioSettings/SoundToggle").Press();
    ButtonAt("AccountPrivacy/PrivacyPolicyButton").Press();
    c.Feedback = "音樂已開啟";
    c.Settings.MusicEnabled = true;
    SettingsMenuView::Refresh(*overlay, c);
    EXPECT_EQ(TextOf("SettingsFeedback"), "音樂已開啟");
    EXPECT_EQ(TextOf("AudioSettings/MusicToggle"), "音樂  開啟");
    // A single space counts as blank, so the hint returns for text that is not empty but would
    // show nothing.
    c.Feedback = " ";
    SettingsMenuView::Refresh(*overlay, c);
    EXPECT_EQ(TextOf("SettingsFeedback"), "設定立即生效並保存。\n較低幀率可減少耗電與裝置發熱。");
}

TEST_F(SettingsMenuTest, TheStatisticsButtonOnlyWithItsCallbackAndItNamesTheOverlay) {
    Open({});
    // Searched directly, because Find would report the missing button as a failure.
    EXPECT_EQ(overlay->FindDescendant("UsageChoice"), nullptr);
    overlay->DestroyImmediate();
    Ui::Node* opened = nullptr;
    SettingsMenuContext c;
    // The callback receives the overlay node itself. Keeping its address lets the test compare
    // identity with the overlay that Open returned.
    c.OpenStats = [&](Ui::Node& over) { opened = &over; };
    Open(c);
    ButtonAt("UsageChoice").Press();
    EXPECT_EQ(opened, overlay);
}

TEST_F(SettingsMenuTest, TheLanguagePickerMarksTheCurrentLanguageAndReportsTheChosenOne) {
    std::vector<std::string> chosen;
    SettingsMenuContext c;
    c.SetLanguage = [&](std::string code) { chosen.push_back(code); };
    Open(c);
    auto* binding = overlay->GetComponent<SettingsMenuBinding>();
    ButtonAt("InterfaceLanguage").Press();
    ASSERT_NE(binding->LanguagePicker(), nullptr);
    // Kept for two later checks: that a second opening leaves the same node in place, and that the
    // node is hidden once a language is chosen.
    Ui::Node* picker = binding->LanguagePicker();
    // Called directly this time, so the rule of one picker is seen to hold in the binding and not
    // just in the button.
    binding->OpenLanguages();
    EXPECT_EQ(binding->LanguagePicker(), picker) << "one picker at a time";
    // Walking the full list of codes makes a language without a button in the picker fail here.
    for (std::string_view code : UI::GameLanguage::Codes) {
        Ui::Node* button = picker->FindDescendant("Language_" + std::string(code));
        ASSERT_NE(button, nullptr) << code;
        // The mark is a child node that exists only on the current language's button. The test
        // selects no language itself, so it relies on zh-Hant being current when the picker opens.
        EXPECT_EQ(button->FindChild("Selected") != nullptr, code == "zh-Hant") << code;
    }
    picker->FindDescendant("Language_ja")->GetComponent<Ui::Button>()->Press();
    EXPECT_EQ(chosen, std::vector<std::string>{"ja"});
    // The binding lets go of the picker as soon as a choice is made, so a later opening can build
    // a new one. The node is still reachable through the pointer kept above, which is how its
    // hidden state can be read.
    EXPECT_EQ(binding->LanguagePicker(), nullptr);
    EXPECT_FALSE(picker->ActiveSelf());

    // Without a language callback the picker does not open.
    overlay->DestroyImmediate();
    Open({});
    overlay->GetComponent<SettingsMenuBinding>()->OpenLanguages();
    EXPECT_EQ(overlay->GetComponent<SettingsMenuBinding>()->LanguagePicker(), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Settings
