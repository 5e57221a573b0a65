// The monster shop: its ledger, prices and affordability, the dispatch command and its answer, and
// the wait for an answer that never comes.
#include "screens/battle/arena/pvp_monster_shop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/battle/arena/arena_controls_fixture.h"
#include "ui/kit/crystal_ui.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Battle::EnemyKind;
using namespace Platform::Canvas;
using Core::Records::LaneSnapshot;
using Core::Records::MatchCommand;
using Core::Records::MatchCommandType;
using Core::Records::MatchSnapshot;
using Testing::ArenaControlsTest;
using Testing::ScriptedAuthority;

// Registers three enemies before every test but leaves building the controls to the test itself,
// so that a test can first remove an enemy or alter the opening frame. From then on the tests
// change the authority's frame and call Push to let the shop see it.
class MonsterShopTest : public ArenaControlsTest {
protected:
    void SetUp() override {
        AddEnemy("meteor-sprinter", "流星疾行者", EnemyKind::Sprinter);
        AddEnemy("rift-twin", "裂隙雙子", EnemyKind::SplitElite);
        AddEnemy("glass-warden", "琉璃守衛", EnemyKind::HitShieldElite);
    }

    PvpMonsterShop& Shop() { return controls->Shop(); }
    std::string Status() { return Shop().Status()->GetText(); }
    // Opens the shop a frame after the arena prepared it.
    void Open() {
        Step();
        Shop().ShowMonsterShop();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Shop().IsOpen());
    }
    // Looks the button up at the moment of purchase, since reopening the shop makes new rows and
    // an older pointer would count as a foreign origin.
    void Buy(const std::string& id) { Shop().BuyMonster(Shop().BuyButton(id), id); }
};

TEST_F(MonsterShopTest, TheLedgerListsKnownMonstersCheapestFirstAndHidesAfterAFrame) {
    // Removed before Build, so the shop has no definition for this id and must leave its row out
    // without a gap. The warden, third by price, then takes the second slot, with its top at 0.84
    // - 0.245 = 0.595.
    scene.Enemies.erase("rift-twin");
    Build();
    Node* ledger = Shop().PreparedShop();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->Name(), "PreparedDispatchLedger");
    EXPECT_TRUE(ledger->ActiveSelf());
    // The ledger is built active and one frame later is switched off, still in the tree and ready
    // to be opened.
    Step();
    EXPECT_FALSE(ledger->ActiveSelf());

    Node* first = ledger->FindDescendant("Dispatch_meteor-sprinter");
    Node* second = ledger->FindDescendant("Dispatch_glass-warden");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ledger->FindDescendant("Dispatch_rift-twin"), nullptr);
    EXPECT_NEAR(first->Transform().AnchorMax().y, 0.84f, 1e-5f);
    EXPECT_NEAR(second->Transform().AnchorMax().y, 0.84f - 0.245f, 1e-5f);
    EXPECT_EQ(first->FindChild("Trait")->GetComponent<Text>()->GetText(), "快速推進");
    EXPECT_EQ(second->FindChild("Trait")->GetComponent<Text>()->GetText(), "10 次命中破盾");
    EXPECT_EQ(first->FindChild("Name")->GetComponent<Text>()->GetText(), "流星疾行者");
    EXPECT_FALSE(first->FindChild("Monster")->GetComponent<Image>()->RaycastTarget());
    // The split elite has no row in this test, so its trait text is asked for directly by the
    // kind's number.
    EXPECT_EQ(PvpMonsterShop::TraitOf(static_cast<int32_t>(EnemyKind::SplitElite)), "擊倒後分裂");
}

TEST_F(MonsterShopTest, OpeningShowsPricesAndEnablesOnlyWhatTheGoldBuys) {
    Build();
    Mine().Gold = 130;
    Push();
    Open();
    // Opening reuses the prepared node and renames it; closing gives the old name back, as a later
    // test checks.
    EXPECT_EQ(Shop().PreparedShop()->Name(), "MonsterShopOverlay");
    EXPECT_TRUE(Shop().PreparedShop()->ActiveSelf());
    EXPECT_EQ(Shop().Balance()->GetText(), "局內金幣　$130");
    EXPECT_EQ(Status(), std::string(PvpMonsterShop::DispatchHint));
    struct Case {
        const char* id;
        const char* title;
        bool enabled;
    };
    // 130 gold covers the prices 60 and 120 but not 180, so only the warden's button is off and
    // wears the disabled colour.
    for (const Case& c : {Case{"meteor-sprinter", "派遣 $60", true}, Case{"rift-twin", "派遣 $120", true},
                          Case{"glass-warden", "派遣 $180", false}}) {
        Button* buy = Shop().BuyButton(c.id);
        ASSERT_NE(buy, nullptr) << c.id;
        EXPECT_EQ(UI::CrystalUi::Label(*buy).GetText(), c.title);
        EXPECT_EQ(buy->Interactable(), c.enabled) << c.id;
        EXPECT_EQ(buy->TargetGraphic()->GetColor(),
                  c.enabled ? PvpMonsterShop::EnabledButton : PvpMonsterShop::DisabledButton)
            << c.id;
    }
    // A push while the shop is open refreshes balance and buttons without reopening it. The amount
    // gets a thousands separator.
    Mine().Gold = 1200;
    Push();
    EXPECT_EQ(Shop().Balance()->GetText(), "局內金幣　$1,200");
    EXPECT_TRUE(Shop().BuyButton("glass-warden")->Interactable());
}

TEST_F(MonsterShopTest, ADispatchWaitsForItsAnswerAndShowsIt) {
    struct Case {
        int32_t value;
        const char* failure;
        const char* open;   // status line while the shop is open
        const char* closed; // feedback line once it was closed
    };
    // A success is silent once the shop is closed, while a failure then gets a shorter line than
    // in the open shop. Two different failure codes share one text.
    const Case cases[] = {
        {1, "", "怪物已進入對手路線", ""},
        {0, "InsufficientGold", "局內金幣不足", "金幣不足"},
        {0, "MonsterUnavailable", "對手路線暫時無法接收怪物", "暫時無法派遣"},
        {0, "LaneUnavailable", "對手路線暫時無法接收怪物", "暫時無法派遣"},
    };
    for (const Case& c : cases) {
        // Runs every outcome twice, with the shop left open and with it closed before the answer
        // arrives. Closing must not drop the wait for the answer.
        for (const bool closeFirst : {false, true}) {
            Build();
            Open();
            Buy("meteor-sprinter");
            ASSERT_EQ(authority->submitted.size(), 1u);
            EXPECT_EQ(authority->submitted[0].Type, MatchCommandType::DispatchMonster);
            EXPECT_EQ(authority->submitted[0].UnitId, "meteor-sprinter");
            EXPECT_EQ(Shop().PendingDispatch(), 1);
            EXPECT_EQ(Status(), "正在派遣…");
            // The sprinter's 60 is within the starting 100 gold, so its disabled button comes from
            // the pending dispatch and not from the price.
            for (const char* id : {"meteor-sprinter", "rift-twin"})
                EXPECT_FALSE(Shop().BuyButton(id)->Interactable()) << id;
            Buy("meteor-sprinter"); // one dispatch at a time
            EXPECT_EQ(authority->submitted.size(), 1u);

            if (closeFirst) Shop().CloseMonsterShop();
            // Clears the line first, so whatever it shows afterwards was written by the answer.
            controls->ShowFeedback("");
            // The answer is written into the authority's frame, and the shop learns of it only
            // with the Push that follows.
            ScriptedAuthority::Answer(authority->frame, authority->submitted[0], c.value, c.failure);
            Push();
            EXPECT_EQ(Shop().PendingDispatch(), 0) << c.failure;
            if (closeFirst) {
                EXPECT_EQ(Feedback(), c.closed) << c.failure;
            } else {
                EXPECT_EQ(Status(), c.open) << c.failure;
                EXPECT_TRUE(Shop().BuyButton("meteor-sprinter")->Interactable()) << c.failure;
            }
            controls.reset();
        }
    }
}

TEST_F(MonsterShopTest, ADispatchWhoseAnswerNeverComesFreesTheButtonsAfterTheTimeout) {
    Build();
    Open();
    Buy("meteor-sprinter");
    ASSERT_EQ(Shop().PendingDispatch(), 1);
    // The wait adds up over calls: 0.1 seconds short of the limit the button is still locked, even
    // after a frame without an answer, and the next 0.2 seconds cross it.
    controls->AdvancePending(PvpMonsterShop::PendingDispatchTimeoutSeconds - 0.1f);
    Push();
    EXPECT_FALSE(Shop().BuyButton("meteor-sprinter")->Interactable());
    controls->AdvancePending(0.2f);
    EXPECT_EQ(Shop().PendingDispatch(), 0);
    EXPECT_TRUE(Shop().BuyButton("meteor-sprinter")->Interactable());
    EXPECT_EQ(Status(), "對手路線暫時無法接收怪物");

    // A late answer to the abandoned dispatch changes nothing.
    ScriptedAuthority::Answer(authority->frame, authority->submitted[0], 1);
    // The late answer reports success, yet the refusal text must stay because no dispatch is
    // waiting for it any more.
    Push();
    EXPECT_EQ(Status(), "對手路線暫時無法接收怪物");

    // Closed, the timeout speaks on the feedback line.
    Buy("meteor-sprinter");
    Shop().CloseMonsterShop();
    controls->AdvancePending(PvpMonsterShop::PendingDispatchTimeoutSeconds);
    EXPECT_EQ(Feedback(), "暫時無法派遣");
}

TEST_F(MonsterShopTest, StaleUnaffordableAndRefusedPurchasesAreHandled) {
    Build();
    Open();
    Button* stale = Shop().BuyButton("meteor-sprinter");
    Shop().CloseMonsterShop();
    Open();
    // The new row's button may be given the freed one's address; only a distinct one is a stale origin.
    if (stale != Shop().BuyButton("meteor-sprinter")) Shop().BuyMonster(stale, "meteor-sprinter");
    // A purchase counts only when the button belongs to the row of the monster asked for; the
    // sprinter's id with the twin's button sends nothing.
    Shop().BuyMonster(Shop().BuyButton("rift-twin"), "meteor-sprinter"); // another row's button
    Buy("glass-warden");                                                 // 100 gold is not enough
    EXPECT_TRUE(authority->submitted.empty());

    // The command reaches the authority and is recorded, but false means it was not accepted. The
    // shop then must not wait for an answer, so nothing is pending.
    authority->answer = [](MatchCommand&, MatchSnapshot&) { return false; };
    Buy("meteor-sprinter");
    EXPECT_EQ(authority->submitted.size(), 1u);
    EXPECT_EQ(Status(), "派遣未送出");
    EXPECT_EQ(Shop().PendingDispatch(), 0);
}

TEST_F(MonsterShopTest, AnOverclockSelectionKeepsTheShopShutAndClosesAnOpenOne) {
    Build([](MatchSnapshot& f) { f.OverclockSelectionPending = true; });
    Step();
    Shop().ShowMonsterShop();
    EXPECT_FALSE(Shop().IsOpen());

    authority->frame.OverclockSelectionPending = false;
    Push();
    Open();
    // A selection that begins while the shop is open closes it on the next push, which also
    // renames the node, hides it and drops the rows, so the button lookup gives null.
    authority->frame.OverclockSelectionPending = true;
    Push();
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_FALSE(Shop().PreparedShop()->ActiveSelf());
    EXPECT_EQ(Shop().PreparedShop()->Name(), "PreparedDispatchLedger");
    EXPECT_EQ(Shop().BuyButton("meteor-sprinter"), nullptr);
}

TEST_F(MonsterShopTest, AMatchWithoutTheShopSaysWhyAndSellsNothing) {
    Build([](MatchSnapshot& f) { f.Descriptor->ArenaShop = false; });
    Open(); // opened from the action bar, prepared on demand
    EXPECT_EQ(Status(), "雙方皆使用新版時開放派遣");
    EXPECT_FALSE(Shop().BuyButton("meteor-sprinter")->Interactable());
    // Calls the purchase directly, past the disabled button, to show that the shop itself refuses
    // and not just the button.
    Shop().BuyMonster(Shop().BuyButton("meteor-sprinter"), "meteor-sprinter");
    EXPECT_TRUE(authority->submitted.empty());
}

} // namespace
} // namespace Pelloran::Screens::Battle
