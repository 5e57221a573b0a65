// The cloud fleet screen over fixed decks: the frame and its waiting state, every page's texts and
// buttons, the order and reply cycle with its notices, the bell's chord, and the road back.
#include "screens/fleet/cloud_fleet_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/match/coop_week.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/fleet/bell_flight.h"
#include "screens/meta_art/fleet_artwork.h"
#include "tests/screens/fleet/fleet_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Fleet {
namespace {

namespace Ui = Platform::Canvas;
using Tab = CloudFleetView::Tab;
using namespace Testing;

// Runs the whole fleet screen without a server: the harness opens the view on a host node, hands
// it decks as replies and keeps each order the view sends in fleet.orders. A test presses buttons
// by node name, reads the texts that result and compares the recorded orders, then answers them to
// finish the cycle. Open gives a fresh screen that already has its deck, while Fresh leaves it
// waiting for one. Opening again destroys the former host and clears the orders, so references to
// the earlier view must not be used after that; fleet.view is the open one.
class CloudFleetViewTest : public ::testing::Test, protected Pelloran::Testing::HeadlessCanvas {
protected:
    CloudFleetViewTest() : fleet(false) {}

    // A fresh screen on its own host in place of the last one.
    CloudFleetView& Fresh(Tab tab, bool local = false) {
        // The old screen goes before the new one is built, because lookups by name start at the
        // root and would otherwise find its nodes first.
        if (host) host->DestroyImmediate();
        host = &UI::UiFactory::Rect("Host", root, {0, 0}, {1, 1});
        fleet.orders.clear();
        return fleet.Open(*host, tab, local);
    }
    CloudFleetView& Open(Tab tab, const FleetDeck& deck, bool local = false) {
        CloudFleetView& view = Fresh(tab, local);
        fleet.Visit(deck);
        return view;
    }

    Ui::Node* At(std::string_view name, Ui::Node* under = nullptr) const {
        // A null under widens the search to the whole canvas.
        return (under ? under : &root)->FindDescendant(name, false);
    }
    std::string TextOf(std::string_view name, Ui::Node* under = nullptr) const {
        Ui::Node* node = At(name, under);
        // A missing node and a node without a text give different marks, so a failed comparison
        // tells which of the two it was.
        if (!node) return "<none>";
        Ui::Text* text = node->GetComponent<Ui::Text>();
        return text ? text->GetText() : "<no text>";
    }
    std::string LabelOf(std::string_view button) const { return TextOf("Label", At(button)); }
    Ui::Button* ButtonOf(std::string_view name) const {
        Ui::Node* node = At(name);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    bool Enabled(std::string_view name) const {
        Ui::Button* button = ButtonOf(name);
        // A button that is not there counts as disabled, so a false result alone does not prove
        // that the button is drawn.
        return button && button->IsInteractable();
    }
    // A press as the player makes it: nothing happens on a disabled control.
    void Click(std::string_view name) {
        Ui::Button* button = ButtonOf(name);
        ASSERT_NE(button, nullptr) << name;
        if (button->IsInteractable()) button->OnClick().Raise();
    }
    float Meter(std::string_view name, Ui::Node* under = nullptr) const {
        // The named meter has to exist, as its node is used unchecked. The right anchor of the
        // fill is the filled share, and a fill that is switched off reads as 0 whatever its anchor
        // says.
        Ui::Node* fill = At(name, under)->FindDescendant("MeterFill", true);
        return fill->ActiveSelf() ? fill->Transform().AnchorMax().x : 0.0f;
    }
    Fleet::BellFlight* Flight() const {
        Ui::Node* node = At("BellFlight");
        // Null when no flight is on the canvas, so tests assert on it before they ask for its
        // verdict.
        return node ? node->GetComponent<Fleet::BellFlight>() : nullptr;
    }
    std::string Context(int32_t vista) const { return TextOf("Context", At("Vista" + std::to_string(vista))); }

    FleetHarness fleet;
    Ui::Node* host = nullptr;
};

// Covers the time between opening the screen and the first deck. The view is busy from the start
// although it has sent no order itself, and the bell page carries the same title as the home page.
TEST_F(CloudFleetViewTest, OpensOnItsTitleAndWaitsForTheFirstReply) {
    const struct {
        Tab tab;
        const char* title;
    } cases[] = {
        {Tab::Home, "星盟遠征"}, {Tab::Display, "星藏展示櫃"}, {Tab::Mail, "好友信使"}, {Tab::Bell, "星盟遠征"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CloudFleetView& view = Fresh(c.tab);
        EXPECT_EQ(TextOf("PageTitle", &view.GetNode()), c.title);
        EXPECT_NE(At("LoadingDots", &view.GetNode()), nullptr);
        EXPECT_TRUE(view.Busy());
        EXPECT_EQ(view.Location(), c.tab);
        EXPECT_FALSE(view.GetNode().FindDescendant("Secondary", true)->GetComponent<Ui::Button>()->IsInteractable())
            << "no reload while the first reply is awaited";
    }
    EXPECT_TRUE(fleet.orders.empty()) << "the shell sends the first visit";
    // The views of the loop are out of scope here, so the last one opened is reached through the
    // harness.
    fleet.view->Back();
    EXPECT_EQ(fleet.leaves, 1) << "without a deck back closes";
}

// The texts come from the member deck: 14 medals, armour 132 of 180, 2 wood and second place with
// 340. Each door is tried from the home page and left again with Back, so the pages do not stack
// up.
TEST_F(CloudFleetViewTest, TheHomePageShowsTheGuildAndItsThreeDoors) {
    CloudFleetView& view = Open(Tab::Home, MemberDeck());
    EXPECT_FALSE(view.Busy());
    EXPECT_EQ(At("LoadingDots"), nullptr);
    EXPECT_EQ(TextOf("Ship"), Core::Match::CoopWeek::Name(2));
    EXPECT_EQ(TextOf("Balance"), "勳章　14");
    EXPECT_EQ(Context(0), "護甲　132 / 180");
    EXPECT_EQ(Context(1), "建設 Lv.1　·　木料 2");
    EXPECT_EQ(Context(2), "第 2 名　·　340 里");
    EXPECT_EQ(LabelOf("Pier0"), "挑戰");
    EXPECT_EQ(LabelOf("Pier1"), "每週任務");
    EXPECT_EQ(LabelOf("Pier2"), "查看排名");
    EXPECT_EQ(TextOf("Notice"), "每週一 08:00（UTC+8）更新");

    const struct {
        const char* door;
        Tab tab;
    } doors[] = {{"Pier0", Tab::Bell},
                 {"WholePier1", Tab::Hall},
                 {"Pier2", Tab::Race},
                 {"FleetBazaar", Tab::Trade},
                 {"FleetShelf", Tab::Display}};
    // Going back from a page behind a door must not leave the screen; leaves stays 0 until Back is
    // pressed on the home page itself.
    for (const auto& d : doors) {
        SCOPED_TRACE(d.door);
        Click(d.door);
        EXPECT_EQ(view.Location(), d.tab);
        view.Back();
        EXPECT_EQ(view.Location(), Tab::Home);
    }
    EXPECT_EQ(fleet.leaves, 0);
    view.Back();
    EXPECT_EQ(fleet.leaves, 1);
}

// Without a fleet the home page names the activities instead of showing figures. A charted member
// gets the same general line in place of the armour, and the second deck reaches the open screen
// through Visit, so the page is also shown to redraw.
TEST_F(CloudFleetViewTest, TheHomePageOfAStrangerOrACharteredSailor) {
    Open(Tab::Home, StrangerDeck());
    EXPECT_EQ(TextOf("Ship"), "星盟遠征");
    EXPECT_EQ(Context(0), "三響破甲");
    EXPECT_EQ(Context(2), "每週競逐");
    FleetDeck charted = MemberDeck();
    charted.Charted = true;
    fleet.Visit(charted);
    EXPECT_EQ(Context(0), "三響破甲");
}

TEST_F(CloudFleetViewTest, AnOrderWaitsForItsReplyAndOnlyOneIsInFlight) {
    CloudFleetView& view = Open(Tab::Home, MemberDeck());
    Click("Pier1");
    Click("Supply");
    ASSERT_EQ(fleet.orders.size(), 1u);
    // The order carries the seat, day and revision of the deck on show, not values of its own.
    const FleetOrder& build = fleet.orders[0];
    EXPECT_EQ(build.Action, "build");
    EXPECT_EQ(build.Seat, "seat-7");
    EXPECT_EQ(build.Day, 20455);
    EXPECT_EQ(build.Revision, 41);
    EXPECT_TRUE(view.Busy());
    EXPECT_NE(At("Waiting"), nullptr) << "the page stays under its cover";
    EXPECT_NE(At("Supply"), nullptr);
    // Attempt and Reload are called directly, past any disabled button, so the view itself has to
    // refuse them. Harvest1 would send a claim from this same deck if nothing were waiting.
    view.Attempt("claim", 1, -1);
    view.Reload();
    Click("Harvest1");
    EXPECT_EQ(fleet.orders.size(), 1u) << "nothing more is sent while one order waits";

    FleetDeck after = MemberDeck();
    after.Wood = 9;
    after.Stock = 1;
    // Built is what closes the button for the day; the wood count alone would still allow a
    // delivery.
    after.Built = true;
    fleet.Answer(after, "applied");
    EXPECT_FALSE(view.Busy());
    EXPECT_EQ(At("Waiting"), nullptr);
    EXPECT_EQ(TextOf("Notice"), "木料已交付　·　勳章 +1");
    EXPECT_EQ(view.State()->Wood, 9);
    EXPECT_FALSE(Enabled("Supply")) << "wood was delivered today";

    // Secondary is the reload button. It works again once the reply is in, and sends a visit with
    // no choice, written as -1.
    Click("Secondary");
    ASSERT_EQ(fleet.orders.size(), 2u);
    EXPECT_EQ(fleet.orders[1].Action, "visit");
    EXPECT_EQ(fleet.orders[1].Choice, -1);
    fleet.Answer(after, "ok");
    EXPECT_EQ(TextOf("Notice"), "每週一 08:00（UTC+8）更新") << "a plain ok keeps the page's own notice";
}

// Receive is called directly with a made-up order, so each notice depends on the reply and the
// order it answers, not on earlier presses. For an applied reply the action picks the words; for
// the other statuses the status does, so a strike and a gift each get the line of their status.
TEST_F(CloudFleetViewTest, EveryReplyStatusLeavesItsNotice) {
    struct Case {
        const char* status;
        const char* action;
        int32_t choice;
        int32_t lastPower;
        bool sharing;
        const char* notice;
    };
    const Case cases[] = {
        {"applied", "gift", -1, 0, false, "禮物已送達"},
        {"applied", "show", 2, 0, false, "展示櫃已儲存"},
        {"applied", "claim", 2, 0, false, "勳章 +6"},
        {"applied", "trade", 1, 0, false, "已收藏　星臺圖紙"},
        {"applied", "build", -1, 0, false, "木料已交付　·　勳章 +1"},
        {"applied", "permit", 1, 0, true, "下一局起開放觀戰"},
        {"applied", "permit", 0, 0, false, "已停止分享"},
        {"applied", "prize", -1, 0, false, "獎勵已領取"},
        {"empty", "strike", 213, 0, false, "今日出擊已用完"},
        {"limit", "gift", -1, 0, false, "今日收送已達上限"},
        {"pledged", "strike", 213, 0, false, "本週已為其他星盟參賽"},
        {"refresh", "claim", 1, 0, false, "已同步最新進度，請再確認"},
        {"already", "gift", -1, 0, false, "今天已贈送"},
        {"unchanged", "show", 1, 0, false, "目前設定未變更"},
        {"membership", "build", -1, 0, false, "請先加入星盟"},
        {"not-friends", "gift", -1, 0, false, "需要雙方互為好友"},
        {"", "gift", -1, 0, false, "目前無法進行，請重新確認"},
        {"teapot", "trade", 3, 0, false, "目前無法進行，請重新確認"},
    };
    CloudFleetView& view = Open(Tab::Hall, MemberDeck());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.action);
        FleetDeck next = MemberDeck();
        next.Status = c.status;
        // The outcome of a permit reply is described by the deck's sharing flag together with the
        // order, so the rows keep the two in step: choice 1 with sharing on, choice 0 with it off.
        next.LastPower = c.lastPower;
        next.Sharing = c.sharing;
        // The order comes from an unchanged member deck, as if it had been sent before the reply
        // altered anything.
        FleetOrder order = MemberDeck().Order(c.action, c.choice, -1);
        view.Receive(next, order);
        EXPECT_EQ(TextOf("Notice"), c.notice);
    }
}

// The reply decides the result, not the prediction. Both cases send the same exact chord with 48
// predicted, but when the reply says 40 the notice gives 40 damage and 2 medals instead of 3, and
// the flight plays as a miss.
TEST_F(CloudFleetViewTest, AStrikeIsSentWithTheChordAndItsReplyCountsTheMedals) {
    const struct {
        int32_t power;
        const char* notice;
    } cases[] = {{48, "鐘鳴 20　·　傷害 48　·　勳章 +3"}, {40, "鐘鳴 20　·　傷害 40　·　勳章 +2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        CloudFleetView& view = Open(Tab::Home, MemberDeck());
        Click("Pier0");
        // ruzezire, starfall, taiji: 1 + 2 x 5 + 3 x 3 = 20, the day's target.
        for (const char* ball : {"Tone0", "Tone4", "Tone2"}) Click(ball);
        EXPECT_EQ(TextOf("Prediction"), "鐘聲 20　·　預計傷害 48");
        EXPECT_EQ(LabelOf("StrikeBell"), "出擊");
        Click("StrikeBell");
        ASSERT_EQ(fleet.orders.size(), 1u);
        EXPECT_EQ(fleet.orders[0].Action, "strike");
        EXPECT_EQ(fleet.orders[0].Choice, CloudFleet::Pack(0, 4, 2));
        FleetDeck after = MemberDeck();
        after.Tries = 0;
        after.LastPower = c.power;
        fleet.Answer(after, "applied");
        // The notice still names the chime 20 although the same reply empties the chord, so the
        // sum has to be worked out from the order or before the chord is cleared.
        EXPECT_EQ(TextOf("Notice"), c.notice);
        EXPECT_EQ(view.Note(), 0) << "an applied strike empties the chord";
        // An empty chord has no packed value, which Chord reports as -1.
        EXPECT_EQ(view.Chord(), -1);
        Fleet::BellFlight* flight = Flight();
        ASSERT_NE(flight, nullptr) << "the strike plays on the bell page";
        EXPECT_EQ(flight->Exact(), c.power == 48);
        // The reply used up the last try, so the same button now offers practice.
        EXPECT_EQ(LabelOf("StrikeBell"), "試敲") << "no tries left";
    }
}

// Ball k is worth k + 1, times 1, 2 or 3 by its step. Balls 1, 4, 2 give 2 x 1 + 5 x 2 + 3 x 3 =
// 21, one off the target of 20, and predict 36. The misses here lose 4 for each further point: 5
// off gives 20, 6 off 16 and 7 off 12. The order counts too, so the same balls in other steps can
// give another sum.
TEST_F(CloudFleetViewTest, TheBellPredictsThePowerOfEachChord) {
    const struct {
        std::vector<int32_t> balls;
        const char* prediction;
        bool strikable;
    } cases[] = {
        {{0, 2, 1}, "鐘聲 13　·　預計傷害 12", true}, {{3, 0, 2}, "鐘聲 15　·　預計傷害 20", true},
        {{4, 2, 0}, "鐘聲 14　·　預計傷害 16", true}, {{1, 4, 2}, "鐘聲 21　·　預計傷害 36", true},
        {{1, 4}, "目前 12　·　再選 1 顆", false},     {{3}, "目前 4　·　再選 2 顆", false},
        {{}, "依序選三顆球，湊出目標鐘聲", false},
    };
    CloudFleetView& view = Open(Tab::Bell, MemberDeck());
    EXPECT_EQ(Context(0), "今日可出擊　1 次");
    EXPECT_EQ(TextOf("Aim"), "目標鐘聲　20");
    EXPECT_EQ(TextOf("Armor"), "護甲　132 / 180");
    // The meter shows the armour that is left, 132 / 180 or about 0.733, not the damage done.
    EXPECT_NEAR(Meter("Shell"), 132.0f / 180.0f, 1e-4f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prediction);
        // Each case begins with an empty chord; otherwise the balls of the last one would stay
        // taken and their presses would do nothing.
        Click("RestartChord");
        for (int32_t ball : c.balls) Click("Tone" + std::to_string(ball));
        EXPECT_EQ(view.Note(), static_cast<int32_t>(c.balls.size()));
        EXPECT_EQ(TextOf("Prediction"), c.prediction);
        EXPECT_EQ(Enabled("StrikeBell"), c.strikable);
        for (int32_t k = 0; k < CloudFleet::Balls; ++k) {
            // A ball can be used once in a chord, and with three chosen every tile is closed, so a
            // fourth press cannot change a finished chord.
            const bool taken = std::find(c.balls.begin(), c.balls.end(), k) != c.balls.end();
            EXPECT_EQ(Enabled("Tone" + std::to_string(k)), !taken && c.balls.size() < 3) << k;
        }
        // Each filled step shows the ball's worth and its multiplier, so ball 4 in the second step
        // reads 5×2.
        for (size_t i = 0; i < c.balls.size(); ++i)
            EXPECT_EQ(TextOf("Multiplier", At("Striker" + std::to_string(i))),
                      std::to_string(c.balls[i] + 1) + "×" + std::to_string(i + 1));
    }
    // Relies on the last case being the empty one: the first step is bare again, with a plus sign
    // and its multiplier alone.
    EXPECT_EQ(TextOf("Blank", At("Striker0")), "＋");
    EXPECT_EQ(TextOf("Multiplier", At("Striker0")), "×1");
    // Building and clearing chords stays on the screen; an order goes out just when the bell is
    // struck.
    EXPECT_TRUE(fleet.orders.empty());
}

// The steps are filled from the left without gaps. Undoing step 2 leaves balls 0 and 1 in place,
// while undoing step 0 takes the two later balls with it, since they could not stand behind an
// empty step.
TEST_F(CloudFleetViewTest, TouchingAFilledStepEmptiesItAndTheStepsAfterIt) {
    CloudFleetView& view = Open(Tab::Bell, MemberDeck());
    for (const char* ball : {"Tone0", "Tone1", "Tone2"}) Click(ball);
    Click("Undo2");
    EXPECT_EQ(view.Note(), 2);
    EXPECT_EQ(view.Melody(), (std::array<int32_t, 3>{0, 1, -1}));
    Click("Undo2");
    EXPECT_EQ(view.Note(), 2) << "an empty step has nothing to undo";
    // The ball that was undone can be chosen again, and it refills the third step so that the next
    // undo has a full chord to empty.
    Click("Tone2");
    Click("Undo0");
    EXPECT_EQ(view.Note(), 0);
    EXPECT_EQ(view.Melody(), (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_NE(At("Hero", At("Tone0")), nullptr) << "the ball tiles show their heroes";
}

// A chord is built towards one target, so a deck with another target clears it. A refresh that
// brings the same target must not throw away the player's choice.
TEST_F(CloudFleetViewTest, ANewTargetEmptiesAHalfBuiltChord) {
    CloudFleetView& view = Open(Tab::Bell, MemberDeck());
    Click("Tone3");
    Click("Tone1");
    fleet.Visit(MemberDeck());
    EXPECT_EQ(view.Note(), 2) << "the same day and target keep the chord";
    FleetDeck moved = MemberDeck();
    // The member deck's target is 20; this is the one field that differs from the deck before it.
    moved.Target = 17;
    fleet.Visit(moved);
    EXPECT_EQ(view.Note(), 0);
    EXPECT_EQ(TextOf("Aim"), "目標鐘聲　17");
}

// Practice works out its result on the screen, with the same chord rules as a real strike: 1 + 10
// + 9 = 20 is exact and gives 48. It sends no order and leaves the deck as it was.
TEST_F(CloudFleetViewTest, WithoutTriesTheBellIsFreePractice) {
    FleetDeck deck = MemberDeck();
    deck.Tries = 0;
    deck.Shell = 0;
    deck.Cleared = true;
    CloudFleetView& view = Open(Tab::Bell, deck);
    EXPECT_EQ(Context(0), "自由練習");
    EXPECT_EQ(LabelOf("StrikeBell"), "試敲");
    // With the armour gone the figures give way to a line saying that it is broken, and the fill
    // is off.
    EXPECT_EQ(TextOf("Armor"), "全盟破甲");
    EXPECT_EQ(Meter("Shell"), 0.0f);
    for (const char* ball : {"Tone0", "Tone4", "Tone2"}) Click(ball);
    Click("StrikeBell");
    EXPECT_TRUE(fleet.orders.empty()) << "practice sends nothing";
    EXPECT_EQ(TextOf("Notice"), "練習傷害 48　·　不扣次數");
    Fleet::BellFlight* flight = Flight();
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->Exact());
    EXPECT_EQ(view.State()->Tries, 0);

    // A player without a fleet may practise as well; the armour line asks them to join instead.
    Open(Tab::Bell, StrangerDeck());
    EXPECT_EQ(TextOf("Armor"), "請先加入星盟");
    EXPECT_EQ(Context(0), "自由練習");
}

// The rules lie over the page they were opened from. Back closes them without leaving that page,
// the close button does the same, and the next Back goes home. Each case therefore starts from the
// home page again.
TEST_F(CloudFleetViewTest, TheRulesPagesOpenFromTheBellAndTheRace) {
    CloudFleetView& view = Open(Tab::Home, MemberDeck());
    const struct {
        const char* door;
        const char* help;
        const char* title;
        const char* first;
    } cases[] = {{"Pier0", "Scoring", "三響破甲", "選三顆不同英雄球，依序乘 1、2、3 後相加。"},
                 {"Pier2", "Prizes", "飛舟競賽", "每週首次出擊即代表該星盟參賽。換盟後需等下週再出擊。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Click(c.door);
        Click(c.help);
        // ShowHelp tells whether the rules are open; it does not open them.
        EXPECT_TRUE(view.ShowHelp());
        EXPECT_EQ(TextOf("RulesTitle"), c.title);
        EXPECT_EQ(TextOf("Rule1"), c.first);
        EXPECT_NE(At("Rule5"), nullptr);
        EXPECT_EQ(TextOf("Number5"), "5");
        view.Back();
        EXPECT_FALSE(view.ShowHelp()) << "back closes the rules first";
        Click(c.help);
        Click("CloseHelp");
        EXPECT_FALSE(view.ShowHelp());
        view.Back();
        EXPECT_EQ(view.Location(), Tab::Home);
    }
}

// Three replies the page cannot draw: a progress list with three entries where the hall has four
// tasks, a deck without race data, and no deck at all. The view drops its state rather than keep
// old figures on show, and offers a reload as the way out.
TEST_F(CloudFleetViewTest, AnUnusableReplyAsksForAReload) {
    CloudFleetView& view = Open(Tab::Hall, MemberDeck());
    FleetDeck shortened = MemberDeck();
    shortened.Progress = {1, 2, 3};
    FleetDeck raceless = MemberDeck();
    // Missing race data makes a deck unusable, while an empty list is fine and stands for a week
    // without places.
    raceless.Race.reset();
    const std::optional<FleetDeck> replies[] = {shortened, raceless, std::nullopt};
    for (const auto& reply : replies) {
        // Puts a visit in flight first, so the bad reply answers an order that is really waiting.
        Click("Secondary");
        ASSERT_FALSE(fleet.orders.empty());
        view.Receive(reply, fleet.orders.back());
        EXPECT_FALSE(view.State().has_value());
        EXPECT_EQ(TextOf("Issue"), "無法確認進度，請重新讀取。");
        EXPECT_EQ(LabelOf("Refresh"), "重新讀取");
        // The hall itself must be gone, not just covered by the message.
        EXPECT_EQ(At("Workshop"), nullptr);
        const size_t sent = fleet.orders.size();
        Click("Refresh");
        ASSERT_EQ(fleet.orders.size(), sent + 1);
        EXPECT_EQ(fleet.orders.back().Action, "visit");
        // A good reply also restores the reload button for the next round of the loop.
        fleet.Answer(MemberDeck(), "ok");
        EXPECT_NE(At("Workshop"), nullptr) << "a good reply brings the page back";
    }
}

// Leaving a page does not cancel its order. The claim sent from the hall is answered while the
// home page is on show: the notice tells of the 4 medals, but the reply must not pull the player
// back into the hall.
TEST_F(CloudFleetViewTest, BackWhileAnOrderWaitsReturnsToTheEntryOrCloses) {
    CloudFleetView& view = Open(Tab::Home, MemberDeck());
    Click("Pier1");
    Click("Harvest1");
    ASSERT_EQ(fleet.orders.size(), 1u);
    view.Back();
    EXPECT_EQ(view.Location(), Tab::Home);
    EXPECT_TRUE(view.Busy());
    EXPECT_NE(At("Waiting"), nullptr) << "the order stays in flight under the cover";
    EXPECT_NE(At("Logbook"), nullptr);
    fleet.Answer(MemberDeck(), "applied");
    EXPECT_EQ(TextOf("Notice"), "勳章 +4");
    EXPECT_NE(At("Logbook"), nullptr) << "the reply draws the page on show";

    // The same claim again, this time with two steps back: the first returns to the home page, the
    // second leaves the screen with the order still unanswered.
    Click("Pier1");
    Click("Harvest1");
    view.Back();
    view.Back();
    EXPECT_EQ(fleet.leaves, 1) << "on the entry page back closes even while waiting";
}

// Privacy is reached through the display case and belongs to it, so Back goes there and not
// straight home. The Keep button takes the same road and sends no order by itself.
TEST_F(CloudFleetViewTest, FromPrivacyBackGoesToTheDisplayCase) {
    CloudFleetView& view = Open(Tab::Home, MemberDeck());
    Click("FleetShelf");
    Click("ViewPermission");
    EXPECT_EQ(view.Location(), Tab::Privacy);
    view.Back();
    EXPECT_EQ(view.Location(), Tab::Display);
    Click("ViewPermission");
    Click("Keep");
    EXPECT_EQ(view.Location(), Tab::Display);
    view.Back();
    EXPECT_EQ(view.Location(), Tab::Home);
}

// The wood meter counts from zero to the next level's mark, not from the last one: 8 wood shows 8
// / 9, though a level was already reached at 4. At 16 the hall is complete and the meter full, but
// deliveries stay open as upkeep.
TEST_F(CloudFleetViewTest, TheHallShowsItsLevelWoodAndTasks) {
    struct Case {
        int32_t wood;
        const char* timber;
        float meter;
        const char* supply;
        const char* craft;
    };
    const Case cases[] = {
        {8, "8 / 9", 8.0f / 9.0f, "交付", "升級會館可解鎖更多藏品"},
        {16, "16 / 16", 1.0f, "維護", "會館完工，可協助維護"},
        {0, "0 / 4", 0.0f, "交付", "升級會館可解鎖更多藏品"},
    };
    Open(Tab::Hall, MemberDeck());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wood);
        FleetDeck deck = MemberDeck();
        deck.Wood = c.wood;
        // The page stays open and each deck redraws it, so the texts must follow the newest wood
        // count.
        fleet.Visit(deck);
        EXPECT_EQ(TextOf("Timber"), c.timber);
        EXPECT_NEAR(Meter("Construction"), c.meter, 1e-4f);
        EXPECT_EQ(LabelOf("Supply"), c.supply);
        // The hall's keepsake picture holds a "Craft" of its own.
        EXPECT_EQ(At("Workshop")->FindChild("Inside")->FindChild("Craft")->GetComponent<Ui::Text>()->GetText(),
                  c.craft);
        EXPECT_TRUE(Enabled("Supply"));
    }
    EXPECT_EQ(TextOf("ExchangeRate"), "木料 1　→　勳章 1");
    EXPECT_EQ(TextOf("Wallet"), "勳章　14");

    FleetDeck deck = MemberDeck();
    // Four tasks in four states. The first has 5 of 3 and is shown capped as 3 / 3, its reward
    // already taken; the second is done and can be claimed; the third and fourth fall short, so
    // they name their reward on a closed button.
    deck.Progress = {5, 3, 1, 0};
    fleet.Visit(deck);
    const struct {
        const char* value;
        float gauge;
        const char* harvest;
        bool enabled;
    } rows[] = {{"3 / 3", 1.0f, "已領取", false},
                {"3 / 3", 1.0f, "領取 +4", true},
                {"1 / 3", 1.0f / 3.0f, "勳章 +6", false},
                {"0 / 1", 0.0f, "勳章 +6", false}};
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Ui::Node* item = At("Item" + std::to_string(i));
        EXPECT_EQ(TextOf("Task", item), std::string(CloudFleetView::TaskNames[static_cast<size_t>(i)]));
        EXPECT_EQ(TextOf("Value", item), rows[i].value);
        EXPECT_NEAR(Meter("Gauge", item), rows[i].gauge, 1e-4f);
        EXPECT_EQ(LabelOf("Harvest" + std::to_string(i)), rows[i].harvest);
        EXPECT_EQ(Enabled("Harvest" + std::to_string(i)), rows[i].enabled);
    }
    // The claim names its task by its index from 0.
    Click("Harvest1");
    ASSERT_EQ(fleet.orders.size(), 1u);
    EXPECT_EQ(fleet.orders[0].Action, "claim");
    EXPECT_EQ(fleet.orders[0].Choice, 1);

    Open(Tab::Hall, StrangerDeck());
    EXPECT_FALSE(Enabled("Supply")) << "only a member delivers wood";
}

// One button serves two ends. With no prize waiting it leads to the bell and sends nothing; when
// the deck holds a rank from last week it claims that prize and names the medals, 5 for third
// place.
TEST_F(CloudFleetViewTest, TheRaceListsTheFleetsAndLastWeeksPrize) {
    CloudFleetView& view = Open(Tab::Race, MemberDeck());
    EXPECT_EQ(Context(2), "本週　340 里");
    EXPECT_EQ(TextOf("Place", At("Row0")), "#1");
    EXPECT_EQ(TextOf("Ship", At("Row0")), UI::GameLanguage::Translate(Core::Match::CoopWeek::Name(5)) + " · 6");
    EXPECT_EQ(TextOf("Score", At("Row2")), "288 里");
    // The member's fleet is second, so its mark is on Row1 and on no row above it.
    EXPECT_NE(At("Mine", At("Row1")), nullptr) << "the player's own fleet";
    EXPECT_EQ(At("Mine", At("Row0")), nullptr);
    EXPECT_EQ(At("Start"), nullptr);
    EXPECT_EQ(LabelOf("RegattaReward"), "前往出擊");
    Click("RegattaReward");
    EXPECT_EQ(view.Location(), Tab::Bell);
    EXPECT_TRUE(fleet.orders.empty());

    FleetDeck deck = MemberDeck();
    deck.LastRank = 3;
    // An empty list, not a missing one: the page shows its line for a week without places instead
    // of the reload message.
    deck.Race = std::vector<RegattaLine>{};
    Open(Tab::Race, deck);
    EXPECT_EQ(TextOf("Start"), "本週尚無排名，出擊後即可參賽");
    EXPECT_EQ(At("Row0"), nullptr);
    EXPECT_EQ(LabelOf("RegattaReward"), "上週第 3 名　·　領取 5 枚勳章");
    Click("RegattaReward");
    ASSERT_EQ(fleet.orders.size(), 1u);
    EXPECT_EQ(fleet.orders[0].Action, "prize");
}

// With 4 wood the hall opens the first six keepsakes; the last three name the level they need
// instead of a price. Items 0 and 2 are already owned in the member deck, which takes the place of
// the price as well.
TEST_F(CloudFleetViewTest, TheShopPricesItsKeepsakesByTheHallLevel) {
    FleetDeck deck = MemberDeck();
    deck.Wood = 4;
    deck.Medals = 10;
    CloudFleetView& view = Open(Tab::Trade, deck);
    EXPECT_EQ(TextOf("Wallet"), "勳章　10");
    const char* costs[] = {"已收藏",    "7 枚勳章",  "已收藏",    "12 枚勳章", "12 枚勳章",
                           "15 枚勳章", "會館 Lv.2", "會館 Lv.2", "會館 Lv.2"};
    for (int32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        Ui::Node* find = At("Find" + std::to_string(i));
        // The shop counts its items from 0, the artwork from 1, hence the i + 1 here and in the
        // picture's name.
        EXPECT_EQ(TextOf("Title", find), MetaArt::FleetArtwork::Name(i + 1));
        EXPECT_EQ(TextOf("Cost", find), costs[i]);
        EXPECT_NE(At("Keepsake" + std::to_string(i + 1), find), nullptr);
    }
    const struct {
        int32_t item;
        const char* cost;
        bool tradable;
    } picks[] = {{1, "需 7 枚勳章　·　持有 10", true},
                 {3, "需 12 枚勳章　·　持有 10", false},
                 {6, "需會館 Lv.2", false},
                 {0, "已收藏", false}};
    // Any card opens the confirmation, which then says why a trade is closed. Of the four, item 1
    // alone can be bought: 7 medals are needed and 10 held. Item 3 costs 12, item 6 needs a higher
    // hall and item 0 is owned.
    for (const auto& p : picks) {
        SCOPED_TRACE(p.item);
        Click("Find" + std::to_string(p.item));
        EXPECT_TRUE(view.Detail());
        EXPECT_EQ(view.Pick(), p.item);
        ASSERT_NE(At("ConfirmTrade"), nullptr);
        EXPECT_EQ(TextOf("Name"), MetaArt::FleetArtwork::Name(p.item + 1));
        EXPECT_EQ(TextOf("Cost", At("ConfirmTrade")), p.cost);
        EXPECT_EQ(Enabled("Trade"), p.tradable);
        // Cancelling closes the confirmation and sends nothing, so the trade further down is the
        // first order.
        Click("CancelTrade");
        EXPECT_FALSE(view.Detail());
        EXPECT_EQ(At("ConfirmTrade"), nullptr);
    }
    Click("Find1");
    Click("Trade");
    ASSERT_EQ(fleet.orders.size(), 1u);
    EXPECT_EQ(fleet.orders[0].Action, "trade");
    // A trade names the item from 0, unlike a show order, which counts from 1.
    EXPECT_EQ(fleet.orders[0].Choice, 1);
    FleetDeck bought = deck;
    // Bit i of Owned stands for item i, and 10 medals less the price of 7 leave 3.
    bought.Owned |= 1 << 1;
    bought.Medals = 3;
    fleet.Answer(bought, "applied");
    // An applied trade closes the confirmation but keeps the item picked.
    EXPECT_FALSE(view.Detail());
    EXPECT_EQ(view.Pick(), 1);
    EXPECT_EQ(TextOf("Notice"), "已收藏　星臺圖紙");
    EXPECT_EQ(TextOf("Cost", At("Find1")), "已收藏");

    Click("OpenCabinet");
    EXPECT_EQ(view.Location(), Tab::Display);

    Open(Tab::Trade, StrangerDeck());
    Click("Find0");
    // A stranger is told to join before price or level come into it.
    EXPECT_EQ(TextOf("Cost", At("ConfirmTrade")), "請先加入星盟");
    EXPECT_FALSE(Enabled("Trade"));
}

TEST_F(CloudFleetViewTest, TheDisplayCaseArrangesThreeSlots) {
    FleetDeck deck = MemberDeck();
    // Each hex digit is one slot, the lowest being slot 0, and holds the item's index plus 1, with
    // 0 for an empty slot. 0x321 therefore puts items 0, 1 and 2 into slots 0, 1 and 2.
    deck.Shelf = 0x321;
    deck.Owned = 0b000000111;
    CloudFleetView& view = Open(Tab::Display, deck);
    EXPECT_EQ(TextOf("Notice"), "只展示選定藏品，不影響戰鬥");
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NE(At("Keepsake" + std::to_string(i + 1), At("CabinetSlot" + std::to_string(i))), nullptr) << i;
    EXPECT_EQ(TextOf("Title", At("CabinetSlot0")), "已選取");
    EXPECT_EQ(TextOf("Title", At("CabinetSlot2")), "3");
    EXPECT_EQ(view.Pick(), 0);
    // Choosing a slot also picks the item inside it, so saving is closed until another item is
    // picked.
    Click("CabinetSlot1");
    EXPECT_EQ(view.Position(), 1);
    EXPECT_EQ(view.Pick(), 1);
    EXPECT_EQ(TextOf("Piece"), "星臺圖紙");
    EXPECT_NE(At("PickGlow", At("Crafted1")), nullptr);
    EXPECT_FALSE(Enabled("SetPiece")) << "the slot already holds it";
    EXPECT_TRUE(Enabled("RemovePiece"));
    EXPECT_FALSE(Enabled("Crafted5")) << "not owned";
    // Picking an owned item leaves the chosen slot alone; position 1 is still where it will go.
    Click("Crafted2");
    EXPECT_EQ(view.Pick(), 2);
    EXPECT_TRUE(Enabled("SetPiece"));
    Click("SetPiece");
    ASSERT_EQ(fleet.orders.size(), 1u);
    EXPECT_EQ(fleet.orders[0].Action, "show");
    // The choice is the item's index plus 1, as on the shelf, so item 2 is sent as 3; Index is the
    // slot.
    EXPECT_EQ(fleet.orders[0].Choice, 3);
    EXPECT_EQ(fleet.orders[0].Index, 1);
    FleetDeck saved = deck;
    // The middle digit turns from 2 to 3: slot 1 now holds item 2.
    saved.Shelf = 0x331;
    fleet.Answer(saved, "applied");
    EXPECT_EQ(TextOf("Notice"), "展示櫃已儲存");
    Click("RemovePiece");
    ASSERT_EQ(fleet.orders.size(), 2u);
    // Choice 0 empties the slot given by Index, which is why items are sent counted from 1.
    EXPECT_EQ(fleet.orders[1].Choice, 0);
    EXPECT_EQ(fleet.orders[1].Index, 1);

    FleetDeck bare = MemberDeck();
    bare.Owned = 0;
    bare.Shelf = 0;
    // With nothing owned and nothing on show, the page points to the shop and both slot buttons
    // are closed.
    Open(Tab::Display, bare);
    EXPECT_EQ(TextOf("Piece"), "在星盟商店兌換藏品");
    EXPECT_EQ(TextOf("Hole", At("CabinetSlot0")), "＋");
    EXPECT_FALSE(Enabled("RemovePiece")) << "an empty slot";
    EXPECT_FALSE(Enabled("SetPiece"));
    for (int32_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(Enabled("Crafted" + std::to_string(k)));
        const Ui::Node* craft = At("Craft", At("Crafted" + std::to_string(k)));
        ASSERT_NE(craft, nullptr);
        EXPECT_LT(craft->GetComponent<Ui::RawImage>()->GetColor().a, 0.5f) << "greyed";
    }
    Click("GoShop");
    // The second Open replaced the screen, so the page is read from fleet.view and not from the
    // reference taken at the start.
    EXPECT_EQ(fleet.view->Location(), Tab::Trade);
}

// A gift needs a mutual friend, fewer than 5 sent today, none yet to this friend and room on the
// friend's side. The button's label gives the reason when it is one of the last two and otherwise
// shows the count. Watching depends on the friendship alone, so it stays open when gifts are
// closed.
TEST_F(CloudFleetViewTest, TheMessengerGivesOnlyToAMutualFriendWithRoomLeft) {
    struct Case {
        bool mutual, gave, full;
        int32_t sent;
        const char* gift;
        bool giftable, watchable;
    };
    const Case cases[] = {
        {true, false, false, 2, "送禮　2 / 5", true, true},    {true, false, false, 5, "送禮　5 / 5", false, true},
        {true, true, false, 3, "今天已贈送", false, true},     {true, false, true, 1, "對方今天已收滿", false, true},
        {false, false, false, 0, "送禮　0 / 5", false, false},
    };
    CloudFleetView& view = Open(Tab::Mail, MemberDeck());
    EXPECT_EQ(TextOf("PageTitle"), "好友信使");
    EXPECT_EQ(TextOf("Notice"), "每日各可寄送與收到 5 份禮物");
    EXPECT_EQ(TextOf("FriendName"), "Lumen 星");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift);
        FleetDeck deck = MemberDeck();
        deck.Friend = "f-1";
        deck.Mutual = c.mutual;
        deck.Gave = c.gave;
        deck.Full = c.full;
        deck.GiftCount = c.sent;
        deck.Incoming = 4;
        // Just the first row, with 2 sent, has a medal received from the friend, which changes the
        // thanks line.
        deck.Received = c.sent == 2;
        fleet.Visit(deck);
        EXPECT_EQ(LabelOf("Gift"), c.gift);
        EXPECT_EQ(Enabled("Gift"), c.giftable);
        EXPECT_EQ(Enabled("Observe"), c.watchable);
        EXPECT_EQ(Context(2), "今日已收到　4 / 5");
        EXPECT_EQ(TextOf("Thanks"), c.sent == 2 ? "今天已收到對方的勳章" : "贈送 1 枚勳章，不扣自己的勳章");
    }
    EXPECT_EQ(TextOf("Balance"), "勳章　14");
    // The last row of the table is still on show, with a friend who is not mutual, so the press
    // meets a closed button.
    Click("Observe");
    EXPECT_EQ(fleet.watches, 0) << "not a mutual friend";
    FleetDeck deck = MemberDeck();
    deck.Friend = "f-1";
    deck.Mutual = true;
    fleet.Visit(deck);
    Click("Observe");
    // Watching goes to the shell and is not an order: the gift below is the first entry in
    // fleet.orders.
    EXPECT_EQ(fleet.watches, 1);
    Click("Gift");
    ASSERT_EQ(fleet.orders.size(), 1u);
    EXPECT_EQ(fleet.orders[0].Action, "gift");
    EXPECT_EQ(fleet.orders[0].Friend, "f-1");
    fleet.Answer(deck, "applied");
    EXPECT_EQ(TextOf("Notice"), "禮物已送達");
    // The messenger was the entry page here, so Back leaves the screen instead of going to the
    // home page.
    view.Back();
    EXPECT_EQ(fleet.leaves, 1);
}

// The button offers the opposite of the present setting: with sharing off it sends choice 1 to
// grant it, with sharing on it sends 0 to withdraw it. The words change with the deck in the
// reply, not with the press.
TEST_F(CloudFleetViewTest, ThePrivacyPageGrantsAndWithdrawsConsent) {
    const struct {
        bool sharing;
        const char* setting;
        const char* consent;
        int32_t choice;
    } cases[] = {{false, "好友觀戰已關閉", "下局起開放", 1}, {true, "好友觀戰已開放", "停止分享", 0}};
    CloudFleetView& view = Open(Tab::Display, MemberDeck());
    Click("ViewPermission");
    EXPECT_EQ(TextOf("Share"), "兩位參戰玩家都開放後，各自的好友可以觀看雙方的棋盤、生命和擊敗數。");
    EXPECT_EQ(TextOf("When"), "限對戰與合作。畫面延遲至少 20 秒，可隨時停止分享。");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        FleetDeck deck = MemberDeck();
        deck.Sharing = c.sharing;
        // Hands the deck over as the reply to a visit, which must leave the privacy page in place.
        view.Receive(deck, deck.Order("visit", -1, -1));
        ASSERT_EQ(view.Location(), Tab::Privacy);
        EXPECT_EQ(TextOf("Setting"), c.setting);
        EXPECT_EQ(LabelOf("Consent"), c.consent);
        const size_t sent = fleet.orders.size();
        Click("Consent");
        ASSERT_EQ(fleet.orders.size(), sent + 1);
        EXPECT_EQ(fleet.orders.back().Action, "permit");
        EXPECT_EQ(fleet.orders.back().Choice, c.choice);
        // The reply carries the new setting, the reverse of the one the button was drawn for.
        deck.Sharing = !c.sharing;
        fleet.Answer(deck, "applied");
        EXPECT_EQ(TextOf("Notice"), c.sharing ? "已停止分享" : "下一局起開放觀戰");
    }
}

// Local play draws the same pages from a deck but never sends. Buttons that would need a reply are
// closed, and Attempt and Reload, called directly here, have to hold back by themselves.
TEST_F(CloudFleetViewTest, OfflineNothingIsSentAndEveryPageSaysSo) {
    CloudFleetView& view = Open(Tab::Home, MemberDeck(), true);
    EXPECT_EQ(At("Secondary"), nullptr) << "no reload offline";
    EXPECT_EQ(TextOf("Notice"), "離線練習　·　不扣次數，不發獎勵");
    Click("Pier1");
    EXPECT_FALSE(Enabled("Supply"));
    EXPECT_FALSE(Enabled("Harvest1"));
    view.Attempt("build", -1, -1);
    view.Reload();
    view.Back();
    // The whole pier opens the bell just as its button does.
    Click("WholePier0");
    // The member deck has a try left, yet offline the bell offers practice all the same.
    EXPECT_EQ(LabelOf("StrikeBell"), "試敲");
    EXPECT_EQ(TextOf("Notice"), "離線練習　·　不扣次數，不發獎勵");
    for (const char* ball : {"Tone0", "Tone1", "Tone2"}) Click(ball);
    Click("StrikeBell");
    // Balls 0, 1 and 2 give 1 + 4 + 9 = 14, which is 6 off the target of 20 and makes 16 damage.
    EXPECT_EQ(TextOf("Notice"), "練習傷害 16　·　不扣次數");
    EXPECT_TRUE(fleet.orders.empty());
}

} // namespace
} // namespace Pelloran::Screens::Fleet
