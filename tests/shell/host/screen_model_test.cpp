// BeginScreen's resets, the lobby dressing and the message modal, on a headless canvas.
#include "shell/context/screen_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;

// Runs ScreenModel on an engine and scene made for the test alone. The HostState behind the model
// is a plain member, so a test can dirty a field, call the model and read the field back.
// Declaration order matters: the scene is built from the engine, the canvas reference comes from
// the scene, and the model is built on the state.
class ScreenModelTest : public ::testing::Test {
protected:
    ScreenModelTest() : scene(engine), canvas(scene.CreateRoot("MobilePortraitCanvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        style = &canvas.AddComponent<UI::LobbyTextStyle>();
        // Off to begin with, so a lobby screen that finds it on has had it switched on by the
        // model.
        style->SetEnabled(false);
        // The kit is reached through static calls and holds no tie to this fixture's lifetime, so
        // the destructor has to undo this attachment.
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        model.AttachCanvas(canvas, style);
        model.BuildLobbyLayers();
    }
    // Runs before the members are destroyed, so the kit is detached while the engine it was given
    // still exists.
    ~ScreenModelTest() override { UI::UiKit::Detach(); }
    void Frame() { engine.Frame(1 / 60.0); }

    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    UI::LobbyTextStyle* style = nullptr;
    HostState state;
    ScreenModel model{state};
};

// Gives the battle state a non-null authority to lose. The test compares only the pointer with
// null, so the answers here are the smallest that satisfy the interface.
class Authority final : public Core::Match::IBattleAuthority {
public:
    const std::string& LocalPlayerId() const override { return id; }
    bool Submit(Core::Records::MatchCommand*) override { return true; }
    void Tick(float) override {}
    Core::Records::MatchSnapshot GetSnapshot() override { return {}; }
    std::string id;
};

TEST_F(ScreenModelTest, BeginScreenResetsWhatBelongedToThePreviousScreen) {
    struct Case {
        const char* name;
        bool persistent;     // the lobby background shows and the root is transparent
        bool lobbyTextStyle; // the lobby text look is on
    };
    // The two flags are separate expectations: ChallengeLobbyScreen wants the lobby text look
    // without the lobby background, so neither can be derived from the other.
    const Case cases[] = {
        {"LobbyScreen", true, true},           {"StoreScreen", true, true},       {"BattleSandboxScreen", false, false},
        {"ChallengeLobbyScreen", false, true}, {"LoginScreenHost", false, false}, {"TimedMissionScreen", true, true},
        {"UnitDetailScreen", false, false},
    };
    Authority authority;
    for (const Case& c : cases) {
        // Every field is set away from its reset value again on each turn. The turn before left
        // them reset, and without this the later cases would pass even if BeginScreen did nothing.
        state.battle.authority = &authority;
        state.battle.battleTimeScale = 2;
        state.battle.catchingUp = true;
        state.battle.trialExitConfirmationOpen = true;
        state.immediateLobbyNavigation = true;
        state.pendingLobbySlideDirection = 1;
        state.pendingLobbyIncomingStartX = 40;
        // Opens a modal so that the null check on TransientModal below has something to prove.
        model.ShowMessage("標題", "內容", nullptr);

        Ui::Node& root = model.BeginScreen(c.name);
        EXPECT_EQ(root.Name(), c.name);
        EXPECT_EQ(model.Screen(), &root);
        EXPECT_EQ(state.battle.authority, nullptr) << c.name;
        EXPECT_FLOAT_EQ(state.battle.battleTimeScale, 1) << c.name;
        EXPECT_FALSE(state.battle.catchingUp) << c.name;
        EXPECT_FALSE(state.battle.trialExitConfirmationOpen) << c.name;
        EXPECT_FALSE(state.immediateLobbyNavigation) << c.name;
        EXPECT_EQ(state.pendingLobbySlideDirection, 0) << c.name;
        EXPECT_FALSE(state.pendingLobbyIncomingStartX.has_value()) << c.name;
        EXPECT_EQ(model.TransientModal(), nullptr) << c.name;
        EXPECT_EQ(model.PersistentLobbyBackground()->ActiveSelf(), c.persistent) << c.name;
        EXPECT_EQ(style->Enabled(), c.lobbyTextStyle) << c.name;
        const Platform::Color colour = root.GetComponent<Ui::Image>()->GetColor();
        // A persistent screen has alpha 0 so the shared background shows through its root; the
        // others cover it with alpha 1.
        EXPECT_FLOAT_EQ(colour.a, c.persistent ? 0.0f : 1.0f) << c.name;
        // BeginScreen has to read immediateLobbyNavigation before clearing it: the flag is down by
        // now, yet the replacement was still made in place.
        EXPECT_TRUE(model.LastReplacedInPlace()) << c.name << ": immediate navigation replaces in place";
        Frame();
    }
}

// LastReplacedInPlace describes the latest BeginScreen call, so the order of the screens is part
// of the test. Entering the sign-in host is in place, leaving it for the store is not.
TEST_F(ScreenModelTest, ReplaceInPlaceOnlyForTheSignInHostImmediateNavigationOrAMessageRefresh) {
    model.BeginScreen("StoreScreen");
    model.BeginScreen("GachaScreen");
    EXPECT_FALSE(model.LastReplacedInPlace());
    model.BeginScreen("LoginScreenHost");
    EXPECT_TRUE(model.LastReplacedInPlace());
    model.BeginScreen("StoreScreen");
    EXPECT_FALSE(model.LastReplacedInPlace());
    model.RefreshAfterMessage([&] { model.BeginScreen("StoreScreen"); });
    EXPECT_TRUE(model.LastReplacedInPlace());
    // A refresh alone is not enough: the callback opens GachaScreen over StoreScreen, and the
    // differing name makes it an ordinary change.
    model.RefreshAfterMessage([&] { model.BeginScreen("GachaScreen"); });
    EXPECT_FALSE(model.LastReplacedInPlace());
}

TEST_F(ScreenModelTest, ALobbyPageGetsTheBarsAndOtherScreensHideThem) {
    Core::Profile::PlayerProfile profile;
    profile.DisplayName = "星核指揮官";
    profile.AccountLevel = 7;
    // Long enough to need two group separators, while the 80 diamonds below must come out with
    // none.
    profile.Currencies.Gold = 1234567;
    profile.Currencies.Diamonds = 80;
    model.BeginScreen("LobbyScreen");
    model.ConfigureLobbyPage(Screens::Lobby::LobbyPage::Battle, &profile, "p1");
    Ui::Node* bar = model.PersistentCurrency();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_EQ(bar->Find("LobbyTopBar/AccountChip/PlayerName")->GetComponent<Ui::Text>()->GetText(), "星核指揮官");
    EXPECT_EQ(bar->Find("CurrencyAnchor/GoldChip/Value")->GetComponent<Ui::Text>()->GetText(), "1,234,567");
    EXPECT_EQ(bar->Find("CurrencyAnchor/DiamondChip/Value")->GetComponent<Ui::Text>()->GetText(), "80");
    ASSERT_NE(model.Navigation(), nullptr);
    EXPECT_TRUE(model.Navigation()->SwipeRoot()->ActiveSelf());
    EXPECT_EQ(model.Navigation()->Selected(), Screens::Lobby::LobbyPage::Battle);

    // The bar pointer from the lobby page is used again after this change of screen: the bars are
    // hidden, not destroyed.
    model.BeginScreen("BattleSandboxScreen");
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_FALSE(model.Navigation()->SwipeRoot()->ActiveSelf());
}

TEST_F(ScreenModelTest, TheAvatarIsRebuiltOnlyWhenItsLookChanges) {
    Core::Profile::PlayerProfile profile;
    model.BeginScreen("LobbyScreen");
    model.ConfigureLobbyPage(Screens::Lobby::LobbyPage::Battle, &profile, "p1");
    Ui::Node* chip = model.PersistentCurrency()->Find("LobbyTopBar/AccountChip");
    // Held as a Ref because the last check comes after a rebuild. A raw pointer could mislead
    // there, since a new node may be given the address of a freed one.
    Ui::Ref<Ui::Node> first = chip->FindChild("PlayerAvatar");
    model.RefreshPersistentCurrency(&profile);
    EXPECT_TRUE(first.Is(chip->FindChild("PlayerAvatar")));
    profile.AvatarUnitId = "frost";
    model.RefreshPersistentCurrency(&profile);
    EXPECT_FALSE(first.Is(chip->FindChild("PlayerAvatar")));
}

// The exception must reach the caller and the flag must still come down, so the reset has to
// happen on the throwing path as well as on the normal one.
TEST_F(ScreenModelTest, AFailingCloseActionClearsTheRefreshFlag) {
    model.BeginScreen("StoreScreen");
    EXPECT_THROW(model.RefreshAfterMessage([] { throw std::runtime_error("close failed"); }), std::runtime_error);
    EXPECT_FALSE(state.refreshingAfterMessage);
}

TEST_F(ScreenModelTest, AMessageRefreshRestoresTheListPositionOfTheSameScreen) {
    auto build = [&] {
        Ui::Node& root = model.BeginScreen("StoreScreen");
        Ui::Node& view = root.CreateChild("Offers");
        view.Transform().Stretch();
        Ui::Node& content = view.CreateChild("Content");
        // Anchored to the top edge and 4000 high against a 1920 canvas, so a scroll offset of 900
        // (900 + 1920 = 2820) still lies inside the list.
        content.Transform().Place({0, 1}, {1, 1}, {0, -4000}, {0, 0});
        view.AddComponent<Ui::ScrollRect>().SetContent(&content);
        return &content;
    };
    Ui::Node* content = build();
    content->Transform().SetAnchoredPosition({0, 900});
    model.RefreshAfterMessage([&] { build(); });
    // Looked up afresh through the model, because the earlier content pointer belongs to the
    // screen that was replaced.
    Ui::Node* rebuilt = model.Screen()->Find("Offers/Content");
    ASSERT_NE(rebuilt, nullptr);
    // The build callback sets no offset of its own, so 900 can only have been carried over by the
    // refresh.
    EXPECT_FLOAT_EQ(rebuilt->Transform().AnchoredPosition().y, 900);
}

TEST_F(ScreenModelTest, TheHeaderHasItsCardTitleAndBackButton) {
    model.BeginScreen("StoreScreen");
    int backs = 0;
    Ui::Node& header = model.AddHeader("商城", true, [&] { ++backs; });
    EXPECT_EQ(header.Name(), "Header");
    EXPECT_NE(header.FindChild("Title"), nullptr);
    ASSERT_NE(header.FindChild("Back"), nullptr);
    Ui::Node& content = model.ScreenContent("Body");
    // The body stops at 87% of its parent's height, which leaves the top 13% to the header.
    EXPECT_FLOAT_EQ(content.Transform().AnchorMax().y, 0.87f);
}

} // namespace
} // namespace Pelloran::Shell
