// The commander bar: the settings-only form, the currency amounts, the name that shrinks and is cut,
// the avatar or its shield, and the callbacks each control hands on.
#include "screens/social/player_top_bar_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/economy/currency_kind.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/wallet_service.h"
#include "platform/base/errors.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;
using Core::Profile::PlayerProfile;

// Holds one empty strip and one profile; a test puts a bar into the strip with Build, reads it
// back by node name or path, and learns which callbacks ran from what they pushed into opened. The
// strip stays for the whole test while the bars in it come and go.
class PlayerTopBarViewTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    PlayerTopBarViewTest() {
        // A bar across the top of the screen, as the hero screens place it.
        region = &root.CreateChild("TopBarRegion");
        region->Transform().Place({0, 1}, {1, 1}, {0, -150}, {0, 0});
        profile.DisplayName = "星夜旅人";
        profile.AccountLevel = 37;
        profile.Currencies.Gold = 1234567;
        profile.Currencies.Diamonds = 980;
    }

    // The context points at the fixture's own profile instead of holding values, so a test may
    // change the profile up to the moment it calls Build. Each callback pushes a different word,
    // which lets a test notice a swapped pair of callbacks.
    PlayerTopBarContext Wired() {
        PlayerTopBarContext c;
        c.Profile = &profile;
        c.OpenProfile = [this] { opened.push_back("profile"); };
        c.OpenGold = [this] { opened.push_back("gold"); };
        c.OpenDiamonds = [this] { opened.push_back("diamonds"); };
        c.OpenSettings = [this] { opened.push_back("settings"); };
        return c;
    }
    Ui::Node& Build(const PlayerTopBarContext& context) {
        // Bars of earlier calls go first, at once, or a lookup by name could still find the old
        // one. Counting down keeps the remaining indices right as children vanish, and with no
        // children the unsigned index is tested at zero before it is used.
        for (size_t i = region->ChildCount(); i-- > 0;) region->Child(i).DestroyImmediate();
        Ui::Node& bar = PlayerTopBarView::Build(*region, context);
        engine.Frame(1 / 30.0);
        return bar;
    }
    Ui::Node* At(std::string_view name) const { return region->FindDescendant(name, true); }
    Ui::Text* TextAt(std::string_view path) const {
        Ui::Node* node = region->Find(path);
        return node ? node->GetComponent<Ui::Text>() : nullptr;
    }
    // A missing node or text gives a marker word, so a wrong path fails as a readable mismatch and
    // is not confused with a label that is empty.
    std::string Shown(std::string_view path) const {
        Ui::Text* text = TextAt(path);
        return text ? text->GetText() : "<none>";
    }
    // Raises the button's event directly, with no pointer involved. ASSERT_NE leaves only this
    // function when the node is missing: the failure is recorded and the calling test goes on.
    void Click(std::string_view name) {
        Ui::Node* node = At(name);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->OnClick().Raise();
    }
    std::vector<Ui::Button*> Buttons() const {
        std::vector<Ui::Button*> buttons;
        region->GetComponentsInChildren(buttons, true);
        return buttons;
    }

    Ui::Node* region = nullptr;
    PlayerProfile profile;
    std::vector<std::string> opened;
};

TEST_F(PlayerTopBarViewTest, TheSettingsOnlyBarBuildsOneButtonWithoutAProfile) {
    PlayerTopBarContext c = Wired();
    c.HideCommander = true;
    c.Profile = nullptr; // a read would be a null dereference
    Ui::Node& bar = Build(c);
    EXPECT_EQ(bar.Name(), "CollectionResourceBar");
    EXPECT_EQ(bar.GetComponent<Ui::Graphic>(), nullptr) << "a plain rectangle";
    const std::vector<Ui::Button*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->GetNode().Name(), "TeamSettings");
    std::vector<Ui::Text*> texts;
    region->GetComponentsInChildren(texts, true);
    EXPECT_TRUE(texts.empty()) << "no name, level or amount";
    EXPECT_NE(At("TeamSettings")->FindDescendant("Icon", false), nullptr);
    Click("TeamSettings");
    EXPECT_EQ(opened, std::vector<std::string>{"settings"});
}

TEST_F(PlayerTopBarViewTest, TheFullBarNeedsAProfile) {
    PlayerTopBarContext c = Wired();
    c.Profile = nullptr;
    EXPECT_THROW(PlayerTopBarView::Build(*region, c), Platform::ArgumentNullError);
}

TEST_F(PlayerTopBarViewTest, TheFullBarShowsTheCommanderAndGroupedAmounts) {
    // The amounts stand on both sides of the first separator, 980 without one and 1,000 with it,
    // then at zero and at the largest int32_t, whose ten digits take three separators.
    const struct {
        int32_t gold, diamonds;
        const char *goldText, *diamondText;
    } cases[] = {
        {1234567, 980, "1,234,567", "980"},
        {0, 1000, "0", "1,000"},
        {std::numeric_limits<int32_t>::max(), 999999, "2,147,483,647", "999,999"},
    };
    for (const auto& c : cases) {
        profile.Currencies.Gold = c.gold;
        profile.Currencies.Diamonds = c.diamonds;
        Ui::Node& bar = Build(Wired());
        EXPECT_EQ(bar.Name(), "PlayerTopBar");
        EXPECT_EQ(Shown("PlayerTopBar/TeamGoldChip/Amount"), c.goldText);
        EXPECT_EQ(Shown("PlayerTopBar/TeamDiamondChip/Amount"), c.diamondText);
    }
    EXPECT_EQ(Shown("PlayerTopBar/TeamAccountChip/PlayerName"), "星夜旅人");
    EXPECT_EQ(Shown("PlayerTopBar/TeamAccountChip/PlayerLevel"), "指揮官 Lv.37");
    std::vector<std::string> names;
    // The vector comparison is ordered, so this pins the sequence in which the buttons are found
    // as well as their number: account, gold, diamonds, settings.
    for (Ui::Button* button : Buttons()) names.push_back(button->GetNode().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"TeamAccountChip", "TeamGoldChip", "TeamDiamondChip", "TeamSettings"}));
}

TEST_F(PlayerTopBarViewTest, APlayerNameIsShownAsTypedInEveryLanguage) {
    // The player's name happens to be a text the tables translate.
    profile.DisplayName = "設定";
    // The language is picked before Build because the labels are made there; the level then reads
    // in English while the typed name stays in its own script.
    UI::GameLanguage::Select("en");
    Build(Wired());
    EXPECT_EQ(Shown("PlayerTopBar/TeamAccountChip/PlayerName"), "設定");
    EXPECT_EQ(Shown("PlayerTopBar/TeamAccountChip/PlayerLevel"), "Commander Lv.37");
    // Only the name every profile starts with is the game's own, shown in the language.
    profile.DisplayName = "星核指揮官";
    Build(Wired());
    EXPECT_EQ(Shown("PlayerTopBar/TeamAccountChip/PlayerName"), "Star Core Commander");
}

TEST_F(PlayerTopBarViewTest, ALongNameShrinksToItsFloorAndIsThenCut) {
    // The stand-in font gives every character half its size: the name box is 358 units wide.
    const struct {
        std::string name;
        float size;
        bool cut;
    } cases[] = {
        {std::string(20, 'a'), 28, false}, {std::string(30, 'a'), 23, false}, {std::string(32, 'a'), 22, false},
        {std::string(33, 'a'), 22, true},  {std::string(80, 'a'), 22, true},
    };
    // A name of n characters at size s is n * s / 2 wide. Twenty fit at the full 28 (280 units).
    // Thirty need 345 at 23 and would need 360 at 24, so they get 23. Thirty-two take 352 at 22;
    // thirty-three would take 363, and as 22 is the floor the name is cut instead of shrinking
    // further.
    for (const auto& c : cases) {
        profile.DisplayName = c.name;
        Build(Wired());
        Ui::Text* name = TextAt("PlayerTopBar/TeamAccountChip/PlayerName");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->FontSizeUsed(), c.size) << c.name.size();
        EXPECT_EQ(name->Truncated(), c.cut) << c.name.size();
        EXPECT_EQ(name->LineCount(), 1) << c.name.size();
    }
}

TEST_F(PlayerTopBarViewTest, TheAvatarPictureOrTheShieldLeadsTheChip) {
    PlayerTopBarContext c = Wired();
    Build(c);
    // Wired sets no sprite, so the chip falls back to the shield and has no Avatar node at all.
    EXPECT_EQ(At("Avatar"), nullptr);
    Ui::Node* shield = region->Find("PlayerTopBar/TeamAccountChip/Icon");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->GetComponent<Ui::Image>()->GetSprite(), UI::LobbyChrome::Symbol(UI::LobbyIcon::Shield));

    c.AvatarSprite = UI::OrluneUi::PillSprite();
    Build(c);
    Ui::Node* avatar = region->Find("PlayerTopBar/TeamAccountChip/Avatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->GetComponent<Ui::Image>()->GetSprite(), c.AvatarSprite);
    EXPECT_EQ(avatar->GetComponent<Ui::Image>()->GetColor(), Platform::Color::White());
    // The shield must be gone and not merely covered.
    EXPECT_EQ(region->Find("PlayerTopBar/TeamAccountChip/Icon"), nullptr);
}

TEST_F(PlayerTopBarViewTest, EachControlCallsItsOwnCallbackAndEmptyOnesDoNothing) {
    const struct {
        const char* button;
        const char* call;
    } cases[] = {{"TeamAccountChip", "profile"},
                 {"TeamGoldChip", "gold"},
                 {"TeamDiamondChip", "diamonds"},
                 {"TeamSettings", "settings"}};
    Build(Wired());
    for (const auto& c : cases) {
        opened.clear();
        Click(c.button);
        EXPECT_EQ(opened, std::vector<std::string>{c.call}) << c.button;
    }
    // Only the profile is set. A handler that called an empty std::function would throw
    // std::bad_function_call, so each control has to check its callback before calling it.
    PlayerTopBarContext bare;
    bare.Profile = &profile;
    Build(bare);
    opened.clear();
    for (const auto& c : cases) EXPECT_NO_THROW(Click(c.button)) << c.button;
    EXPECT_TRUE(opened.empty());
}

TEST_F(PlayerTopBarViewTest, AResourceChipIsAnyAmountWithItsIcon) {
    int taps = 0;
    // Resource puts a chip straight into the given parent, without a bar, so the paths below begin
    // at the chip's own name. The amount is passed as text with its separator already in it.
    Ui::Button& chip = PlayerTopBarView::Resource(*region, "TeamTokenChip", "12,000", UI::LobbyIcon::Star, {0.1f, 0.2f},
                                                  {0.3f, 0.8f}, [&] { ++taps; });
    engine.Frame(1 / 30.0);
    EXPECT_EQ(chip.GetNode().Name(), "TeamTokenChip");
    EXPECT_EQ(Shown("TeamTokenChip/Amount"), "12,000");
    EXPECT_EQ(TextAt("TeamTokenChip/Amount")->Alignment(), Ui::TextAnchor::MiddleRight);
    EXPECT_EQ(region->Find("TeamTokenChip/Icon")->GetComponent<Ui::Image>()->GetSprite(),
              UI::LobbyChrome::Symbol(UI::LobbyIcon::Star));
    chip.OnClick().Raise();
    EXPECT_EQ(taps, 1);
}

// The bar reads the profile when it is built: after a claim paid into the wallet the owning screen
// builds it again and the new balances show.
TEST_F(PlayerTopBarViewTest, ABarBuiltAgainAfterAClaimShowsTheNewBalances) {
    Core::Profile::PlayerService players(std::make_shared<Core::Profile::MemoryPlayerRepository>(), {}, "p-claim");
    players.Profile().Currencies.Gold = 9990;
    players.Profile().Currencies.Diamonds = 5;
    PlayerTopBarContext context = Wired();
    // The context keeps the address of the service's profile, so players must outlive it; the same
    // context serves both builds, and the second one finds the paid balances there.
    context.Profile = &players.Profile();
    Build(context);
    ASSERT_EQ(Shown("PlayerTopBar/TeamGoldChip/Amount"), "9,990");

    // 9990 + 1500 gives 11,490 gold and 5 + 20 gives 25 diamonds.
    ASSERT_TRUE(players.Wallet().Grant(Core::Economy::CurrencyKind::Gold, 1500, "claim-1", "mission").Success);
    ASSERT_TRUE(players.Wallet().Grant(Core::Economy::CurrencyKind::Diamond, 20, "claim-2", "mission").Success);
    EXPECT_EQ(Shown("PlayerTopBar/TeamGoldChip/Amount"), "9,990") << "a bar already built keeps what it read";
    Build(context);
    EXPECT_EQ(Shown("PlayerTopBar/TeamGoldChip/Amount"), "11,490");
    EXPECT_EQ(Shown("PlayerTopBar/TeamDiamondChip/Amount"), "25");
}

} // namespace
} // namespace Pelloran::Screens::Social
