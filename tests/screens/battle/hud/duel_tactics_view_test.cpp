// The duel tactic picker: its sheet, the cast and its refusal, the running tactic and the opponent's.
#include "screens/battle/hud/duel_tactics_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "tests/screens/battle/hud/hud_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::LaneSnapshot;
using Core::Records::MatchSnapshot;
using namespace Platform::Canvas;
using Testing::HudTest;

// Runs the tactic picker against a match snapshot that the tests edit between binds. Pressing the
// portrait opens a sheet, choosing a tactic shuts it and calls the cast callback, and the picker
// then stays pending. Only a refusal or a snapshot whose own lane names the running tactic ends
// that wait. Each bind also redraws the badge, the seal and the duration bar for the player, and a
// line for the opponent.
class DuelTacticsViewTest : public HudTest {
protected:
    DuelTacticsViewTest() {
        // The player's own lane is the second one, so a view that took the first lane as its own
        // would fail here.
        frame.Lanes.resize(2);
        frame.Lanes[0].PlayerId = "rival";
        frame.Lanes[1].PlayerId = "me";
    }
    LaneSnapshot& Mine() { return frame.Lanes[1]; }
    LaneSnapshot& Rival() { return frame.Lanes[0]; }
    void Bind() { view.Bind(frame, &Mine()); }
    std::string Badge() const { return view.Badge().GetText(); }

    Node& controls = UI::UiFactory::Rect("PvpBattleControls", root, {0.02f, 0.012f}, {0.98f, 0.228f});
    // The portrait has to exist before the view, whose constructor throws if the controls hold
    // none. Members are built in the order they are declared, so keep it above the view.
    Node& portrait = UI::UiFactory::Rect("CommanderPortrait", controls, {0.835f, 0.58f}, {0.99f, 0.865f});
    std::vector<std::string> casts;
    // The id arrives as a string_view, so it is copied into a string the test owns before the call
    // returns.
    DuelTacticsView view{root, controls, [this](std::string_view id) { casts.emplace_back(id); }};
    MatchSnapshot frame;
};

TEST_F(DuelTacticsViewTest, ThePortraitOpensASheetOfFourTactics) {
    Bind();
    EXPECT_EQ(Badge(), "戰術");
    EXPECT_EQ(view.Panel(), nullptr); // built on first opening
    view.ToggleButton().Press();
    ASSERT_TRUE(view.SheetOpen());
    EXPECT_EQ(Badge(), "收起");
    const char* texts[] = {"星火超頻\n攻速 +35%\n6 秒", "凝時星環\n敵速 −45%\n5 秒", "星核爆發\n普攻 +50%\n5 秒",
                           "星幕結界\n擋自動送怪\n6 秒"};
    const char* ids[] = {"nova", "stasis", "pulse", "aegis"};
    for (int slot = 0; slot < 4; ++slot) {
        Node* card = view.Panel()->FindChild(std::string("Tactic_") + ids[slot]);
        ASSERT_NE(card, nullptr) << ids[slot];
        EXPECT_EQ(UI::CrystalUi::Label(*card->GetComponent<Button>()).GetText(), texts[slot]);
        // The cards are spaced 0.248 apart after a margin of 0.007, so slot 3 starts at 0.744 +
        // 0.007 = 0.751.
        EXPECT_NEAR(card->Transform().AnchorMin().x, 0.248f * slot + 0.007f, 1e-5f);
        // The rune lies on top of the card's button and must let the touch through to it.
        EXPECT_FALSE(card->FindDescendant("Rune")->GetComponent<RawImage>()->RaycastTarget());
    }
    view.Toggle();
    EXPECT_FALSE(view.SheetOpen());
    EXPECT_EQ(Badge(), "戰術");
}

TEST_F(DuelTacticsViewTest, ACastWaitsUntilRefusedOrConfirmedByTheLane) {
    Bind();
    view.Choose("nova"); // the sheet is shut: ignored
    EXPECT_TRUE(casts.empty());
    view.Toggle();
    view.Choose("stasis");
    EXPECT_EQ(casts, (std::vector<std::string>{"stasis"}));
    EXPECT_TRUE(view.Pending());
    EXPECT_FALSE(view.SheetOpen());
    EXPECT_FALSE(view.ToggleButton().Interactable());
    EXPECT_EQ(Badge(), "施放中");
    // Snapshots that do not yet show the tactic may arrive after the cast. They must neither end
    // the wait nor bring the ready badge back.
    Bind();
    Bind();
    EXPECT_EQ(Badge(), "施放中");
    view.Toggle(); // pending: the portrait does nothing
    EXPECT_FALSE(view.SheetOpen());

    view.Reject();
    EXPECT_EQ(Badge(), "戰術");
    EXPECT_TRUE(view.ToggleButton().Interactable());
    Bind();
    EXPECT_EQ(Badge(), "戰術");
    view.Toggle();
    view.Choose("nova");
    // The lane naming the tactic with time left is the confirmation; no separate call is needed to
    // end the wait.
    Mine().DuelTacticId = "nova";
    Mine().DuelTacticRemaining = 4.2f;
    Bind();
    EXPECT_FALSE(view.Pending());
    // Seconds are rounded up, so 4.2 reads as 5.
    EXPECT_EQ(Badge(), "5 秒");
    EXPECT_FALSE(view.ToggleButton().Interactable());
    EXPECT_TRUE(view.ActiveSeal().GetNode().ActiveSelf());
    EXPECT_TRUE(view.DurationBar().GetNode().ActiveSelf());
    // The bar shows the share of the tactic's full length. For this one of 6 s, 4.2 / 6 = 0.7 of
    // the width.
    EXPECT_NEAR(view.DurationBar().GetNode().Transform().AnchorMax().x, 4.2f / 6.0f, 1e-5f);
    EXPECT_EQ(view.ActiveSeal().UvRect(), DuelTacticsView::IconRect(0));

    // The id stays in the lane when the time runs out. An id with no time left is what marks the
    // tactic as used, and it keeps the button off.
    Mine().DuelTacticRemaining = 0;
    Bind();
    EXPECT_EQ(Badge(), "已使用");
    EXPECT_FALSE(view.ActiveSeal().GetNode().ActiveSelf());
    EXPECT_FALSE(view.DurationBar().GetNode().ActiveSelf());
    EXPECT_FALSE(view.ToggleButton().Interactable());
}

TEST_F(DuelTacticsViewTest, AnOverclockSelectionOrAnOutcomeShutsThePicker) {
    struct Case {
        bool overclock;
        Core::Records::MatchOutcome outcome;
    };
    for (const Case& c :
         {Case{true, Core::Records::MatchOutcome::Playing}, Case{false, Core::Records::MatchOutcome::Defeat}}) {
        // One view serves both cases, so both fields are reset and bound first; otherwise the
        // sheet could not open for the second case.
        frame.OverclockSelectionPending = false;
        frame.Outcome = Core::Records::MatchOutcome::Playing;
        Bind();
        view.Toggle();
        ASSERT_TRUE(view.SheetOpen());
        frame.OverclockSelectionPending = c.overclock;
        frame.Outcome = c.outcome;
        Bind();
        EXPECT_FALSE(view.SheetOpen());
        EXPECT_FALSE(view.ToggleButton().Interactable());
        EXPECT_EQ(Badge(), "戰術"); // not left saying "collapse" over a closed sheet
        // The picker stays shut while the condition lasts, so a direct toggle must do nothing
        // either.
        view.Toggle();
        EXPECT_FALSE(view.SheetOpen());
    }
}

TEST_F(DuelTacticsViewTest, TheOpponentLineNamesTheirRunningTactic) {
    struct Case {
        const char* id;
        float remaining;
        const char* line;
    };
    // Time is rounded up, so 2.5 and 2.1 both read 3. Below one second the line is dropped instead
    // of showing 1, as 0.9 shows. An id without a known name falls back to the general word.
    const Case cases[] = {
        {"stasis", 2.5f, "對手 · 凝時星環　3 秒"}, {"stasis", 2.1f, "對手 · 凝時星環　3 秒"},
        {"stasis", 1.0f, "對手 · 凝時星環　1 秒"}, {"stasis", 0.9f, ""},
        {"mystery", 4.0f, "對手 · 戰術　4 秒"},
    };
    for (const Case& c : cases) {
        Rival().DuelTacticId = c.id;
        Rival().DuelTacticRemaining = c.remaining;
        Bind();
        EXPECT_EQ(view.RivalBadge().GetText(), c.line) << c.remaining;
    }
    // There is nothing to compare here: the bind only has to get through without the player's
    // lane.
    view.Bind(frame, nullptr); // no lane: nothing
}

TEST(DuelTacticsLookups, NamesIconsAndAtlasCells) {
    struct Case {
        const char* id;
        const char* name;
        int32_t icon;
    };
    for (const Case& c : {Case{"nova", "星火超頻", 0}, Case{"stasis", "凝時星環", 6}, Case{"pulse", "星核爆發", 4},
                          Case{"aegis", "星幕結界", 15}, Case{"", "戰術", 15}}) {
        EXPECT_EQ(DuelTacticsView::Name(c.id), c.name);
        EXPECT_EQ(DuelTacticsView::Icon(c.id), c.icon);
    }
    // The atlas has 5 columns and 4 rows, counted from the top left, while y grows upwards. Icon 6
    // is in column 1 and row 1, so x = 0.2 and y = 1 - 2 * 0.25 = 0.5. Icon 15 is in the last row,
    // at y = 0.
    const Platform::Rect six = DuelTacticsView::IconRect(6);
    EXPECT_FLOAT_EQ(six.x, 0.2f);
    EXPECT_FLOAT_EQ(six.y, 0.5f);
    EXPECT_FLOAT_EQ(six.width, 0.2f);
    EXPECT_FLOAT_EQ(six.height, 0.25f);
    EXPECT_FLOAT_EQ(DuelTacticsView::IconRect(15).y, 0.0f);
}

TEST_F(HudTest, ThePickerNeedsACommanderPortrait) {
    // These controls have no portrait child, which the picker needs as its button, so construction
    // has to fail at once.
    Node& bare = UI::UiFactory::Rect("Bare", root, {0, 0}, {1, 1});
    EXPECT_THROW(DuelTacticsView(root, bare, {}), Platform::InvalidOperationError);
}

} // namespace
} // namespace Pelloran::Screens::Battle
