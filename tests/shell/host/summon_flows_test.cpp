// The summon hub's flows through the host, without a game server: the hero summon's quote, confirm
// and commit road with its reveal (a hero of a content update among its cards), the module draw's
// guards and confirmation text, the stored record of a module operation, the lobby entry that offers
// a stored record again, and the adoption of a fetched module record.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gacha/gacha_pool_definition.h"
#include "core/overclock/overclock_catalog.h"
#include "core/overclock/remote/pending_overclock_operation.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "platform/storage/stored_settings.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Shell {
namespace {

using Core::Overclock::OverclockCatalog;
using Core::Overclock::PendingOverclockOperation;
using Platform::Canvas::Node;

// SetTickets and Tickets both match inventory entries on this id, so the two helpers agree on what
// counts as a ticket.
constexpr std::string_view Ticket = "gacha_ticket";

// GoogleTest builds a new fixture for each test, so each test boots an app of its own and may
// change the profile, the selected pool or the definitions. The helpers here write straight into
// the loaded profile; the steps that press buttons, read texts and run frames are inherited.
class SummonFlowsTest : public ModuleFlowSteps {
protected:
    // The app has to be booted before anything touches the profile. The source language is
    // selected because the tests compare whole Chinese sentences, and under another language those
    // texts would differ.
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-summon"});
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        UseMemorySettings();
    }
    // Replaces the balance instead of adding to it: every ticket entry is erased first, then at
    // most one is written. SetTickets(3) followed by SetTickets(10) leaves a single entry of 10,
    // and zero or less leaves no entry at all. Nothing is saved here; only the profile in memory
    // changes.
    void SetTickets(int32_t amount) {
        auto& inventory = Profile().Inventory;
        std::erase_if(inventory, [](const auto& entry) { return entry.ItemId == Ticket; });
        if (amount > 0) inventory.push_back({std::string(Ticket), amount});
    }
    // Returns the first matching entry, which is the whole balance as long as SetTickets leaves at
    // most one. A missing entry reads as 0.
    int32_t Tickets() {
        for (const auto& entry : Profile().Inventory)
            if (entry.ItemId == Ticket) return entry.Amount;
        return 0;
    }
    // A session of the game server for the profile's own player, as a sign-in leaves it.
    void SignInAs(std::string playerId, std::string token = "token-1") {
        const auto restored =
            app->Online()->RemoteSession().RestoreValidatedSession({playerId, token, playerId, "game-account"});
        // A failed ASSERT leaves only this helper, not the test that called it; the test then runs
        // on and its own expectations fail as well.
        ASSERT_TRUE(restored.Success);
    }
    // The record is made from the profile as it stands at the call, so sign-in and profile changes
    // that matter to it must come first. It is only returned; a test that wants it stored passes
    // it to SavePendingModule.
    PendingOverclockOperation StoredDraw(std::string pool, int32_t count) {
        return PendingOverclockOperation::Create(Profile(), std::move(pool), count);
    }
    // Plays the reveal as a player would, the chest tapped open and the cards shown at once, until its
    // buttons take a tap.
    bool RevealUntilItsChoice() {
        // Bounded at 900 frames so a reveal that never finishes ends in false rather than in a
        // hang. It reports by return value because one caller must put a definition back before it
        // may fail.
        for (int frame = 0; frame < 900; ++frame) {
            // The repeat button is looked for before anything is tapped, and it must be
            // interactable, not merely present: a press on a button that is still locked would not
            // stand for a player's choice.
            if (Node* repeat = At("RepeatPull"))
                if (auto* button = repeat->GetComponent<Platform::Canvas::Button>(); button && button->IsInteractable())
                    return true;
            // Both names are tried on every frame, so the loop needs no knowledge of which stage
            // the reveal is in; a node that is absent is passed over. The click event is raised
            // directly, without asking whether the button is interactable.
            for (std::string_view name : {"OpenChest", "SkipReveal"})
                if (Node* node = At(name))
                    if (auto* button = node->GetComponent<Platform::Canvas::Button>()) button->OnClick().Raise();
            // One frame passes between attempts so the reveal can react to the tap before the
            // nodes are looked up again.
            Frames(1);
        }
        return false;
    }
};

// Checks the text builder alone, without opening a page, because the flow tests below use
// DrawReceipt itself as the expected message and would not notice wrong wording.
TEST_F(SummonFlowsTest, TheDrawReceiptNamesTheCountTheCostAndTheQuestion) {
    struct Case {
        int32_t Count;
        int32_t Cost;
        bool Tickets;
        // Without a category the receipt speaks of a summon; with one it starts with that category
        // and speaks of a draw.
        std::optional<std::string_view> Category;
        std::string Expected;
    };
    // The second row shows the grouping, 2900 written as 2,900. In the third, payment by tickets
    // replaces the price with the count: the 2800 passed in appears nowhere and the line reads
    // ×10.
    const Case cases[] = {
        {1, 300, false, std::nullopt, "召喚 1 次\n本次消耗：鑽石 300\n是否開始召喚？"},
        {10, 2900, false, "模組補給", "模組補給 · 抽獎 10 次\n本次消耗：鑽石 2,900\n是否開始抽獎？"},
        {10, 2800, true, std::nullopt, "召喚 10 次\n本次消耗：召喚券 ×10\n是否開始召喚？"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SummonController::DrawReceipt(c.Count, c.Cost, c.Tickets, c.Category), c.Expected) << c.Expected;
}

// Follows one pull from the hub's request through the question to the charge and the running
// reveal, and asks again at two points where a request must be ignored: while the question is open
// and while the reveal runs.
TEST_F(SummonFlowsTest, ATenPullPaidByDiamondsIsConfirmedChargedAndRevealedOverTheHub) {
    const auto* pool = app->Definitions().gachaPool.get();
    ASSERT_NE(pool, nullptr);
    // Three tickets are too few for ten pulls. A quote that mixed both means of payment would
    // change the ticket count or leave more than 50 diamonds.
    SetTickets(3);
    Profile().Currencies.Diamonds = pool->tenPullCost + 50;
    Summons().ShowGacha();
    Frames(10);
    int returned = 0;
    // The counter stands in for the hub's return action, which makes it visible whether and when
    // the pull hands control back.
    Summons().PullGacha(10, [&] { ++returned; });
    ASSERT_NE(At("ConfirmationModal"), nullptr);
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), SummonController::DrawReceipt(10, pool->tenPullCost, false, {}));
    // A second tap while the question is open asks nothing more.
    Summons().PullGacha(1, [&] { ++returned; });
    // The second request was for one pull, so a question that had been replaced would now show a
    // single pull's receipt instead of the ten pull's.
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), SummonController::DrawReceipt(10, pool->tenPullCost, false, {}));

    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(Profile().Currencies.Diamonds, 50) << "three tickets never pay part of a ten pull";
    EXPECT_EQ(Tickets(), 3);
    EXPECT_TRUE(Summons().PullInProgress());
    ASSERT_NE(Summons().GachaPresentation(), nullptr);
    EXPECT_TRUE(Summons().GachaPresentation()->IsPresenting());
    // The charge is already made here, yet the return action has to wait: running it now would
    // open a page over the reveal.
    EXPECT_EQ(returned, 0);
    // Nothing else is asked while the reveal runs.
    Summons().PullGacha(1, [&] { ++returned; });
    EXPECT_EQ(At("ConfirmationModal"), nullptr);
}

TEST_F(SummonFlowsTest, TheRevealsRepeatPullsAgainAfterTheFinishedPullReturnedToTheHub) {
    const auto* pool = app->Definitions().gachaPool.get();
    ASSERT_NE(pool, nullptr);
    SetTickets(0);
    // Pays for exactly two ten pulls and leaves 50, so each charge can be told apart: one price
    // plus 50 after the first, 50 after the second.
    Profile().Currencies.Diamonds = pool->tenPullCost * 2 + 50;
    Summons().ShowGacha();
    Frames(10);
    int returned = 0;
    // As the hub's own button asks it: the pull's return opens the hub again.
    const auto backToHub = [&] {
        // Counting comes before the page is opened, so the count is right even while the hub is
        // being built again.
        ++returned;
        Summons().ShowGacha();
    };
    Summons().PullGacha(10, backToHub);
    Press("Confirm", "ConfirmationModal");
    // An ASSERT, since the repeat below can only be judged if the first pull was charged exactly
    // once.
    ASSERT_EQ(Profile().Currencies.Diamonds, pool->tenPullCost + 50);
    ASSERT_TRUE(RevealUntilItsChoice());
    EXPECT_EQ(TextIn("RepeatPull", "Label"), "再抽十次");

    Press("RepeatPull");
    EXPECT_EQ(returned, 1) << "the finished pull went back to the hub first";
    EXPECT_EQ(app->Screens().CurrentScreenName(), "GachaScreen");
    // The repeat's question need not be there right after the press, so up to 600 frames are
    // allowed for it. The request goes through the same confirmation as a first pull and charges
    // nothing before the answer.
    ASSERT_TRUE(FramesUntil([&] { return At("ConfirmationModal") != nullptr; }, {.Frames = 600}))
        << "the repeat asks again";
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), SummonController::DrawReceipt(10, pool->tenPullCost, false, {}));
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(Profile().Currencies.Diamonds, 50) << "the second ten pull is charged";
    EXPECT_TRUE(Summons().PullInProgress());
    ASSERT_NE(Summons().GachaPresentation(), nullptr);
    EXPECT_TRUE(Summons().GachaPresentation()->IsPresenting());
    EXPECT_TRUE(RevealUntilItsChoice()) << "and revealed";
    // Still one: the second reveal has reached its buttons, but nobody has pressed any of them, so
    // the second pull has not returned.
    EXPECT_EQ(returned, 1);
}

TEST_F(SummonFlowsTest, AHeroThatCameWithAContentUpdateRevealsWithItsNameAndArt) {
    // The host's own definitions (not a const object): a hero the shipped assets do not hold joins
    // them as a content update would, and the pool gives only that hero.
    auto& definitions = const_cast<GameDefinitions&>(app->Definitions());
    // The new hero borrows the art of a visual the assets do hold, so the test needs no asset of
    // its own and the card still has something to draw.
    auto visual = Platform::AssetDatabase::Default().Load<Core::Units::BallVisualDefinition>(
        "BallVisuals/BallVisual_PurpleSword");
    ASSERT_NE(visual, nullptr);
    auto hero = std::make_shared<Core::Units::UnitDefinition>();
    hero->Configure("tidewarden", "潮汐守望", 24, 1, Core::Units::UnitRarity::Common, visual);
    // Proves the premise of the test. If either folder held this id, the card could find its name
    // there and the test would pass without the added definition being used.
    for (const std::string_view folder : {GameDefinitions::UnitFolder, GameDefinitions::UnitSubfolder})
        for (const auto& unit : Platform::AssetDatabase::Default().LoadAll<Core::Units::UnitDefinition>(folder))
            ASSERT_NE(unit->Id(), "tidewarden") << "the shipped assets hold no such hero";
    definitions.allUnits.push_back(hero);
    // The index is rebuilt after the hero is appended; built earlier, it would not cover the new
    // entry.
    definitions.IndexUnits();
    // A copy is changed, not the loaded pool, because the definition is shared and the original
    // has to go back unchanged at the end.
    auto pool = std::make_shared<Core::Gacha::GachaPoolDefinition>(*definitions.gachaPool);
    // One rarity with a rate of 1 and one unit of that rarity leave the roll a single outcome, so
    // the test does not depend on chance.
    pool->rates = {{Core::Gacha::GachaRarity::Common, 1.0f}};
    pool->units = {{"tidewarden", Core::Gacha::GachaRarity::Common, 1}};
    // The ten-pull guarantee and the pity are switched off because this pool holds nothing above
    // Common that either could hand out.
    pool->guaranteeTenPull = false;
    pool->legendaryPity = 0;
    std::string error;
    // The changed pool must pass the same validation as a loaded one; otherwise a later failure
    // might come from a malformed pool and not from the reveal.
    ASSERT_TRUE(pool->Validate(error)) << error;
    const auto shipped = definitions.gachaPool;
    definitions.gachaPool = pool;

    SetTickets(0);
    // Just enough for one pull, with no tickets to pay instead.
    Profile().Currencies.Diamonds = pool->singleCost;
    Summons().ShowGacha();
    Frames(10);
    Summons().PullGacha(1, [] {});
    Press("Confirm", "ConfirmationModal");
    // The outcome is kept and asserted only after the shipped pool is back: a failed ASSERT
    // returns at once and would skip the restoring line.
    const bool shown = RevealUntilItsChoice();
    definitions.gachaPool = shipped;
    ASSERT_TRUE(shown);
    // Result cards are named after the unit's id, so finding this one also proves that the pull
    // gave the added hero.
    Node* card = At("Result_tidewarden");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextIn("Result_tidewarden", "UnitName"), "潮汐守望") << "not shown as a missing definition";
    Node* portrait = card->FindDescendant("UnitPortrait", false);
    ASSERT_NE(portrait, nullptr);
    std::vector<Visuals::BallVisualView*> art;
    portrait->GetComponentsInChildren(art, true);
    EXPECT_FALSE(art.empty()) << "the hero's ball is drawn on its card";
}

// Calls the commit directly with a quote taken beforehand, which leaves a gap between quote and
// commit where the profile can change.
TEST_F(SummonFlowsTest, AQuoteChangedBetweenConfirmationAndCommitChargesNothing) {
    const auto* pool = app->Definitions().gachaPool.get();
    ASSERT_NE(pool, nullptr);
    SetTickets(0);
    Profile().Currencies.Diamonds = pool->tenPullCost * 2;
    const Core::Gacha::GachaQuote quote = app->Runtime()->gachaService->Quote(pool, 10);
    // Fixes the starting point: with no tickets the quote is in diamonds. Ten tickets then arrive,
    // so the quote held and a fresh one differ in their means of payment.
    ASSERT_FALSE(quote.Tickets);
    // Tickets arrive meanwhile: a fresh quote would now spend them.
    SetTickets(10);
    int returned = 0;
    Summons().CommitGachaPull(quote, [&] { ++returned; });
    EXPECT_FALSE(Summons().PullInProgress());
    // The full two prices are still there, although they would have covered the pull: the refusal
    // comes from the changed quote and not from a lack of diamonds.
    EXPECT_EQ(Profile().Currencies.Diamonds, pool->tenPullCost * 2);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "召喚條件已變更");
    EXPECT_EQ(TextIn("MessageModal", "Message"), Core::Gacha::GachaService::QuoteChangedMessage);
    Press("Close", "MessageModal");
    EXPECT_EQ(returned, 1) << "the failure's close runs the return action";
}

TEST_F(SummonFlowsTest, LeavingTheScreenEndsTheRevealAndItsLateReturnDoesNothing) {
    const auto* pool = app->Definitions().gachaPool.get();
    ASSERT_NE(pool, nullptr);
    // One ticket is enough for a single pull, so the commit goes through whatever the diamond
    // balance is.
    SetTickets(1);
    Summons().ShowGacha();
    int returned = 0;
    Summons().CommitGachaPull(app->Runtime()->gachaService->Quote(pool, 1), [&] { ++returned; });
    ASSERT_TRUE(Summons().PullInProgress());
    // Remembered before the screen changes. Leaving must raise the number, so work started under
    // the old value can be told from the current one.
    const int64_t generation = Summons().PresentationGeneration();
    app->ShowLobby();
    EXPECT_FALSE(Summons().PullInProgress());
    EXPECT_GT(Summons().PresentationGeneration(), generation);
    EXPECT_FALSE(Summons().GachaPresentation()->IsPresenting());
    // Plays the late return: the presentation is cancelled once more after the lobby has already
    // ended it. The return action would open the hub over the lobby, so it must stay uncalled.
    Summons().GachaPresentation()->Cancel(true);
    Frames(5);
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
}

TEST_F(SummonFlowsTest, TheHubSwitchesPoolsInPlaceOnlyWhenNothingRuns) {
    // Starts from a known pool, so each selection checked below is the result of a press.
    Summons().SelectPool(0);
    Summons().ShowGacha();
    Frames(10);
    // The screen's address tells the two ways of switching apart: it stays the same when pages are
    // swapped inside the hub and changes when the hub is built again.
    Node* screen = app->Screens().Screen();
    ASSERT_NE(At("PoolView0"), nullptr);
    EXPECT_EQ(At("PoolView1"), nullptr) << "a pool's page is built when first shown";

    // Sets the flag alone, with no pull behind it, so the refused switch can only come from the
    // flag. It is cleared again before the same button is pressed a second time.
    Summons().SetPullInProgress(true);
    Press("Pool1", "PoolView0");
    EXPECT_EQ(Summons().SelectedPool(), 0);
    Summons().SetPullInProgress(false);

    Press("Pool1", "PoolView0");
    EXPECT_EQ(Summons().SelectedPool(), 1);
    EXPECT_EQ(app->Screens().Screen(), screen);
    ASSERT_NE(At("PoolView1"), nullptr);
    EXPECT_TRUE(At("PoolView1")->ActiveSelf());
    // The page left behind is kept and switched off, not removed. The search is given true here
    // because the node it has to return is expected to be inactive.
    EXPECT_FALSE(app->Canvas()->FindDescendant("PoolView0", true)->ActiveSelf());

    // After a save its figures are stale: the whole page is built again on the new pool.
    app->Runtime()->playerService->Save();
    Press("Pool2", "PoolView1");
    EXPECT_EQ(Summons().SelectedPool(), 2);
    // The old address is only compared here, never read through, so it does not matter whether
    // that screen still exists.
    EXPECT_NE(app->Screens().Screen(), screen);
    EXPECT_NE(At("PoolView2"), nullptr);
}

TEST_F(SummonFlowsTest, AModuleDrawIsAskedOnlyForAPoolAndACountOfOneOrTen) {
    struct Case {
        std::string Pool;
        int32_t Count;
        bool Asked;
    };
    // The refused requests come first on purpose. The accepted one leaves its question open, and
    // any row after it would find a modal whether or not its own request was refused. A real pool
    // with a count of 5 and an unknown pool with a count of 1 each break one condition alone.
    const Case cases[] = {{std::string(OverclockCatalog::ModulePool), 5, false},
                          {"overclock-unknown", 1, false},
                          {std::string(OverclockCatalog::AmplifierPool), 10, true}};
    for (const Case& c : cases) {
        Modules().RequestModuleDraw(c.Pool, c.Count);
        EXPECT_EQ(At("ConfirmationModal") != nullptr, c.Asked) << c.Pool << " " << c.Count;
    }
    EXPECT_EQ(TextIn("ConfirmationModal", "Title"), "確認抽獎");
    // The amplifier pool asks for 2900 diamonds for ten and puts its own category into the
    // receipt, where a hero summon passes none.
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), SummonController::DrawReceipt(10, 2900, false, "超級增幅"));
}

// No test signs in unless it calls SignInAs, so the draw meets a profile without a session. It
// stops at a message, marks no pull as running, and closing the message leads to the hub.
TEST_F(SummonFlowsTest, ADrawWithoutASignedInPlayerAsksForASignIn) {
    Modules().DrawModules(std::string(OverclockCatalog::ModulePool), 1);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "登入後抽取");
    EXPECT_FALSE(Summons().PullInProgress());
    Press("Close", "MessageModal");
    EXPECT_EQ(app->Screens().CurrentScreenName(), "GachaScreen");
}

TEST_F(SummonFlowsTest, ADrawWithoutAStoredRecordNeedsARealPoolAndCount) {
    // Signed in as the profile's own player, so the draws below are not turned away at the sign-in
    // question and reach the check of pool and count.
    SignInAs(Profile().PlayerId);
    ASSERT_TRUE(Modules().OwnsModuleSession(Modules().CurrentModuleSession()));
    Summons().ShowGacha();
    // Each pair breaks one condition: an empty pool with a valid count, then a real pool with a
    // count of zero.
    for (const auto& [pool, count] :
         std::vector<std::pair<std::string, int32_t>>{{"", 1}, {std::string(OverclockCatalog::ModulePool), 0}}) {
        Modules().DrawModules(pool, count);
        EXPECT_FALSE(Summons().PullInProgress()) << pool << count;
        EXPECT_FALSE(Modules().OverclockTransactionPending());
        // A refused draw leaves no trace: neither the waiting page nor a modal, besides the two
        // flags checked above.
        EXPECT_EQ(At("ModuleDrawWaiting"), nullptr);
        EXPECT_EQ(app->Screens().TransientModal(), nullptr);
    }
}

TEST_F(SummonFlowsTest, OnlyTheSignedInSessionOfTheLoadedPlayerOwnsModuleOperations) {
    const std::string player = Profile().PlayerId;
    EXPECT_FALSE(Modules().OwnsModuleSession(std::nullopt));
    EXPECT_FALSE(Modules().OwnsModuleSession(Modules().CurrentModuleSession())) << "no session signed in";
    SignInAs(player, "token-1");
    auto session = Modules().CurrentModuleSession();
    ASSERT_TRUE(session);
    struct Case {
        std::string PlayerId;
        std::string Token;
        bool Owns;
    };
    // After the matching row, each row changes one value: a token of spaces, another token,
    // another player. The blank one has to be refused although the player is right.
    const Case cases[] = {{player, "token-1", true},
                          {player, "  ", false},
                          {player, "token-2", false},
                          {player + "-other", "token-1", false}};
    for (const Case& c : cases) {
        // Starts from the real session and overwrites only the player and the token, so anything
        // else it carries stays as signed in.
        IModuleArea::ModuleSession asked = *session;
        asked.PlayerId = c.PlayerId;
        asked.AccessToken = c.Token;
        EXPECT_EQ(Modules().OwnsModuleSession(asked), c.Owns) << c.PlayerId << " '" << c.Token << "'";
    }
    // The loaded profile of another player owns no session, even its own token's.
    SignInAs(player + "-other", "token-3");
    // The session agrees with the sign-in this time, but the loaded profile still belongs to the
    // first player. Ownership needs profile, player and token to match together.
    EXPECT_FALSE(Modules().OwnsModuleSession(Modules().CurrentModuleSession()));
}

TEST_F(SummonFlowsTest, TheStoredRecordIsFlushedOnEveryWriteAndReadBackOnlyWhenValid) {
    const std::string player = Profile().PlayerId;
    EXPECT_EQ(ModuleController::PendingModuleKey(player), "Vexmoor.PendingOverclockDraw." + player);
    const PendingOverclockOperation record = StoredDraw(std::string(OverclockCatalog::ModulePool), 10);
    // Saves are counted from here, as earlier steps may already have flushed the settings.
    const int32_t saves = settings.SaveCount();
    Modules().SavePendingModule(player, record);
    EXPECT_EQ(settings.SaveCount(), saves + 1);
    const auto read = Modules().ReadPendingModule(player);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RequestId, record.RequestId);
    EXPECT_EQ(read->Count, 10);
    EXPECT_FALSE(Modules().ReadPendingModule(player + "-other")) << "each player has a record of its own";

    Modules().ClearPendingModule(player);
    // Clearing is flushed like a write: one save for storing, one for clearing, two in all.
    EXPECT_EQ(settings.SaveCount(), saves + 2);
    EXPECT_FALSE(Modules().ReadPendingModule(player));

    // A draw of three reads as none and stays where it is.
    PendingOverclockOperation odd = record;
    odd.Count = 3;
    // Written straight into the settings, so the check on reading is met by a count that
    // SavePendingModule was never asked to store.
    settings.SetString(ModuleController::PendingModuleKey(player), odd.ToJsonText());
    EXPECT_FALSE(Modules().ReadPendingModule(player));
    // Reading a record that is not valid must not delete it.
    EXPECT_TRUE(settings.GetString(ModuleController::PendingModuleKey(player)));
}

TEST_F(SummonFlowsTest, TheLobbyEntryOffersAStoredRecordOnItsPoolsPageInsteadOfTheHome) {
    struct Case {
        std::string Pool;
        bool Equip;
        int32_t Tab;
        std::string Title;
    };
    // The amplifier pool is the hub's page 2 and the module pool page 1. A record of an equipment
    // change names no pool; it is offered on page 1 as well, under a title of its own.
    const Case cases[] = {{std::string(OverclockCatalog::AmplifierPool), false, 2, "查回這次補給"},
                          {std::string(OverclockCatalog::ModulePool), false, 1, "查回這次補給"},
                          {"", true, 1, "查回超頻配置"}};
    const std::string player = Profile().PlayerId;
    // A commander already set up: the lobby entry has nothing to ask first.
    Profile().CommanderLanguage = "zh-Hant";
    // Without an owned session the record waits and the home opens.
    Modules().SavePendingModule(player, StoredDraw(cases[0].Pool, 1));
    app->ShowLobby();
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    SignInAs(player);
    for (const Case& c : cases) {
        // Back to page 0, which no row expects, so the page found afterwards was chosen by the
        // lobby entry and not left over from the row before.
        Summons().SelectPool(0);
        // An equipment record has an empty pool and a count of zero, and carries the unit's
        // loadout instead; a draw record carries a pool and a count.
        const PendingOverclockOperation record =
            c.Equip ? PendingOverclockOperation::Create(
                          Profile(), {}, 0, Profile().Overclock.ForUnit(app->Definitions().allUnits.front()->Id()))
                    : StoredDraw(c.Pool, 1);
        // The key depends on the player alone, so each row replaces the record of the row before.
        Modules().SavePendingModule(player, record);
        app->ShowLobby();
        Frames(5);
        EXPECT_EQ(app->Screens().CurrentScreenName(), "GachaScreen") << c.Title;
        EXPECT_EQ(Summons().SelectedPool(), c.Tab) << c.Pool;
        EXPECT_EQ(TextIn("RecoverModuleReceipt", "Title"), c.Title) << c.Pool;
    }
}

// Hands four results to the same session in turn: equal, too old, newer and different, then older
// than the one just adopted. Only the third may change the inventory.
TEST_F(SummonFlowsTest, AFetchedModuleRecordIsAdoptedOnlyWhenNewerAndDifferent) {
    const std::string player = Profile().PlayerId;
    SignInAs(player);
    const auto session = *Modules().CurrentModuleSession();
    const Core::Overclock::OverclockModuleDefinition& first = OverclockCatalog::All().front();
    Profile().Overclock.Inventory = {{first.Id, 1}};
    // The profile starts at revision 4, so 5 counts as newer and 3 as older.
    Profile().AppliedServerProfileRevision = 4;
    Core::Overclock::OverclockOperationResult result;
    result.Success = true;
    result.Revision = 5;
    // The state is copied from the profile, so this first result differs in its revision alone.
    result.State = Profile().Overclock;
    const int64_t saves = app->Runtime()->playerService->SaveGeneration();
    Modules().ApplyModuleState(session, &result);
    EXPECT_EQ(app->Runtime()->playerService->SaveGeneration(), saves) << "an equal record is not saved";

    // Different contents now, which leaves the revision 3 as the only ground for refusing it.
    result.State->Inventory = {{first.Id, 3}};
    result.Revision = 3;
    Modules().ApplyModuleState(session, &result);
    EXPECT_EQ(Profile().Overclock.Owned(first.Id), 1) << "older than the profile's revision";

    result.Revision = 6;
    Modules().ApplyModuleState(session, &result);
    EXPECT_EQ(Profile().Overclock.Owned(first.Id), 3);
    EXPECT_GT(app->Runtime()->playerService->SaveGeneration(), saves);

    result.State->Inventory = {{first.Id, 7}};
    // 5 is above the 4 the profile started with but below the 6 adopted just now, so a check
    // against the starting revision would wrongly let it through.
    result.Revision = 5;
    Modules().ApplyModuleState(session, &result);
    EXPECT_EQ(Profile().Overclock.Owned(first.Id), 3) << "older than the revision last adopted";
}

} // namespace
} // namespace Pelloran::Shell
