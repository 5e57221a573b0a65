// The growth journey and the trial landing through the host, over recording builders that keep the
// contexts the shell filled: the tabs they open on, the commands' service calls and dialogues, the
// completion of every command, and the landing's stages, mode switch and stage start.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/bridges/challenge_progression_service.h"
#include "core/bridges/periodic_trial_progression_service.h"
#include "core/progression/growth_journey_service.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "screens/lobby/lobby_navigation_view.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Records::MatchMode;
using Platform::Canvas::Node;
using Screens::Voyage::GrowthJourneyContext;
using Screens::Voyage::GrowthJourneyView;

// Runs the growth journey and the trial landing in a booted app by calling the commands in the
// contexts that the shell hands to its page builders. SetUp replaces both builders: the journey's
// keeps a copy of the context and still builds the real view, the landing's only keeps the copy. A
// test opens a page, takes the newest context, calls a command, answers the dialogue through its
// buttons, and then reads the live profile. Two marks recur: ProcessedTransactionIds shows whether
// a request was carried out, and GrowthJourneyCompletions shows that the journey's waiting button
// was released.
class GrowthFlowsTest : public ModuleFlowSteps {
protected:
    GrowthController& Growth() const { return PelloranAppTestAccess::Growth(*app); }
    // Boot comes first because the builders are set on the controller of the app it creates. The
    // source language is selected because the tests compare dialogue texts word for word.
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-growth-flows"});
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        Growth().buildGrowthJourney = [this](Node& root, const GrowthJourneyContext* context) {
            journeys.push_back(*context);
            return GrowthJourneyView::Build(root, context);
        };
        // Adds nothing to the root, so whatever a landing test finds on the screen was put there
        // by the shell itself.
        Growth().buildTrialLanding = [this](Node&, const Screens::Battle::TrialLandingContext& context) {
            landings.push_back(context);
        };
    }
    Core::Progression::GrowthJourneyService& Journey() { return *app->Runtime()->growthJourney; }
    std::string Screen() const { return app->Screens().CurrentScreenName(); }
    // Needs at least one processed request, as back() on an empty list is undefined. Callers first
    // make a claim that has been granted.
    std::string LastRequest() { return Profile().ProcessedTransactionIds.back(); }
    // Searches the whole history, so it can also prove that a kind of request was never made.
    bool Requested(std::string_view prefix) {
        const auto& ids = Profile().ProcessedTransactionIds;
        return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return id.starts_with(prefix); });
    }
    const Core::Units::UnitDefinition& Unit(std::string_view id) const {
        return *app->Definitions().unitsById.at(std::string(id));
    }
    std::string OwnedHero() { return Profile().UnlockedUnits.front(); }
    // Removes the id before adding it, so a hero is never listed twice. The hero moves to the end
    // of the list, which can change what OwnedHero returns.
    void Own(const std::string& id, bool owned) {
        auto& unlocked = Profile().UnlockedUnits;
        unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), id), unlocked.end());
        if (owned) unlocked.push_back(id);
    }
    int32_t Stock(std::string_view item) { return Profile().InventoryFor(item).Amount; }
    // Shards of one hero are stocked under that hero's own key; the free-choice shards are a
    // separate item, unit_shard_choice.
    int32_t Shards(const std::string& id) { return Stock("unit_shard:" + id); }

    // Each opening of a page adds one entry, so the size also counts rebuilds. Growing the vector
    // can move its entries, which is why tests that go on using a context take a copy.
    std::vector<GrowthJourneyContext> journeys;
    std::vector<Screens::Battle::TrialLandingContext> landings;
};

TEST_F(GrowthFlowsTest, TheLobbyOpensBothPagesAndTheJourneyComesBackOnTheTabItWasLeftOn) {
    Screens::Lobby::LobbyHomeContext home = app->Lobby().HomeContext();
    ASSERT_TRUE(home.OpenGrowthJourney);
    ASSERT_TRUE(home.StartChallenge);
    home.StartChallenge();
    EXPECT_EQ(Screen(), "ChallengeLobbyScreen") << "the battle entry opens the landing, not a battle";
    EXPECT_EQ(app->Road().Match(), nullptr);

    home.OpenGrowthJourney();
    ASSERT_EQ(Screen(), "GrowthJourneyScreen");
    ASSERT_EQ(journeys.size(), 1u);
    EXPECT_EQ(journeys.back().InitialTabId, "journey") << "the run's first opening";
    // The context points at the live profile, so a change made to it later is seen through a
    // context captured before.
    EXPECT_EQ(journeys.back().Profile, &Profile());
    EXPECT_EQ(journeys.back().Service, app->Runtime()->growthJourney.get());
    EXPECT_EQ(journeys.back().Units.size(), app->Definitions().allUnits.size());
    ASSERT_NE(Growth().GrowthJourneyShown(), nullptr);
    EXPECT_NE(app->Screens().Screen()->FindDescendant("GrowthJourneyContent", false), nullptr);

    // The tab is chosen on a view that is about to go away, so the choice has to be remembered
    // outside it.
    Growth().GrowthJourneyShown()->SelectTab("shards");
    app->ShowLobby();
    Frames(5); // the journey's screen is gone by now, its view with it
    EXPECT_EQ(Growth().GrowthJourneyShown(), nullptr);
    app->Lobby().HomeContext().OpenGrowthJourney();
    EXPECT_EQ(journeys.back().InitialTabId, "shards");
    // A tab asked for by name wins over the remembered one, which is shards at this point.
    Growth().ShowGrowthJourneyAt("legendary");
    EXPECT_EQ(journeys.back().InitialTabId, "legendary");

    // The chart's steps are the host's: day 6 is done once its lesson is, and day 7 leads nowhere.
    EXPECT_FALSE(journeys.back().CompletedStep(6));
    // The same context is asked before and after this change: the step is worked out at each call,
    // not stored when the page was built.
    Profile().Journal.RelayLesson = true;
    EXPECT_TRUE(journeys.back().CompletedStep(6));
    journeys.back().VisitStep(7);
    EXPECT_EQ(Screen(), "GrowthJourneyScreen");
    journeys.back().Close();
    EXPECT_EQ(Screen(), "LobbyScreen");
}

TEST_F(GrowthFlowsTest, TheSupplyClaimsAskTheServiceAndEveryDialogueCompletesTheJourney) {
    // The visit is recorded before any claim is tried.
    ASSERT_TRUE(Journey().Visit().Success);
    Growth().ShowGrowthJourney();
    const GrowthJourneyContext context = journeys.back();
    using Core::Rewards::RewardType;
    // A granted claim shows its rewards, a refused one the service's reason.
    struct Case {
        // The prefix, title and items describe a granted claim. For a refused one the message is
        // compared in place of the items, and the prefix is not looked at.
        std::string_view name;
        std::function<void()> command;
        std::string_view prefix;
        bool granted;
        std::string title;
        std::vector<std::string> items;
        std::string message;
    };
    // The order of the rows matters: each "again" row is refused because the row before it has
    // already taken that supply. Day 9 fails for a different reason and has its own text.
    const Case cases[] = {
        {"day one", [&] { context.ClaimDay(1); }, "growth-day-", true, "啟航補給已領取", Words(Journey().RewardsFor(1)),
         ""},
        {"day one again",
         [&] { context.ClaimDay(1); },
         "growth-day-",
         false,
         "暫時無法領取",
         {},
         "資源不足、狀態不符或操作無效。 "},
        {"a day out of the programme", [&] { context.ClaimDay(9); }, "", false, "暫時無法領取", {}, "補給日數無效。"},
        {"the daily supply", [&] { context.ClaimDaily(); }, "free-supply-", true, "每日補給已領取",
         Words({{RewardType::Gold, 2000}}), ""},
        {"the daily supply again",
         [&] { context.ClaimDaily(); },
         "free-supply-",
         false,
         "暫時無法領取",
         {},
         "資源不足、狀態不符或操作無效。 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        // Taken before the command, so a grant can be shown to add exactly one processed request.
        const size_t requests = Profile().ProcessedTransactionIds.size();
        const int32_t gold = Profile().Currencies.Gold;
        c.command();
        ASSERT_NE(At("MessageModal"), nullptr);
        EXPECT_EQ(TextIn("MessageModal", "Title"), c.title);
        if (c.granted) {
            EXPECT_EQ(Items(), c.items);
            ASSERT_EQ(Profile().ProcessedTransactionIds.size(), requests + 1);
            EXPECT_TRUE(LastRequest().starts_with(c.prefix)) << LastRequest();
            // Holds for both grants, since day one and the daily supply each pay some gold.
            EXPECT_GT(Profile().Currencies.Gold, gold);
        } else {
            EXPECT_EQ(TextIn("MessageModal", "Message"), c.message);
            EXPECT_EQ(Profile().Currencies.Gold, gold);
        }
        // Read while the dialogue is open, so the increase below comes from closing it and not
        // from the command itself.
        const int32_t completions = Growth().GrowthJourneyCompletions();
        Press("Close", "MessageModal");
        EXPECT_EQ(Growth().GrowthJourneyCompletions(), completions + 1) << "no button stays on 處理中";
        EXPECT_EQ(Screen(), "GrowthJourneyScreen");
    }
}

TEST_F(GrowthFlowsTest, TheJourneysButtonWaitsOnlyUntilItsDialogueCloses) {
    Growth().ShowGrowthJourney();
    // This is the real view made by the builder in SetUp, so the presses below go through its own
    // pending state.
    GrowthJourneyView* view = Growth().GrowthJourneyShown();
    ASSERT_NE(view, nullptr);
    // Granted, then refused (already claimed today): either way the button is free once the player read it.
    for (const std::string title : {"每日補給已領取", "暫時無法領取"}) {
        // The first press is granted and shows the first title; the second press finds the supply
        // taken and shows the other. The service is not reset between them.
        SCOPED_TRACE(title);
        Press("ClaimDailySupply");
        EXPECT_TRUE(view->Pending("daily"));
        EXPECT_EQ(TextIn("MessageModal", "Title"), title);
        Press("Close", "MessageModal");
        EXPECT_FALSE(view->Pending("daily"));
    }
    // Without the journey service the shell has nothing to ask, and the button never waits.
    auto service = std::move(app->Runtime()->growthJourney);
    // A smart pointer that has been moved from is null, so the runtime now has no journey service
    // until it is put back below.
    Press("ClaimDailySupply");
    EXPECT_FALSE(view->Pending("daily"));
    EXPECT_EQ(app->Screens().TransientModal(), nullptr);
    app->Runtime()->growthJourney = std::move(service);
}

TEST_F(GrowthFlowsTest, ACommandWithNothingToDoCompletesAtOnce) {
    Growth().ShowGrowthJourney();
    const GrowthJourneyContext context = journeys.back();
    // Checks a command that ends on the spot: one more completion, no dialogue and no new request.
    // No frames are run between the call and the checks, so a completion that came later would
    // fail.
    const auto nothingAsked = [&](std::string_view name, const std::function<void()>& command) {
        SCOPED_TRACE(std::string(name));
        const int32_t completions = Growth().GrowthJourneyCompletions();
        const size_t requests = Profile().ProcessedTransactionIds.size();
        command();
        EXPECT_EQ(Growth().GrowthJourneyCompletions(), completions + 1);
        EXPECT_EQ(app->Screens().TransientModal(), nullptr) << "nothing to answer";
        EXPECT_EQ(Profile().ProcessedTransactionIds.size(), requests);
    };
    nothingAsked("a legendary choice of an unknown hero", [&] { context.RedeemLegendary("no-such-hero"); });
    nothingAsked("a shard exchange for an unknown hero", [&] { context.RedeemShards("no-such-hero", 5); });

    // The shell without its journey service answers nothing either.
    auto service = std::move(app->Runtime()->growthJourney);
    // A hero who exists and is owned, so the commands below stop at the absent service and not at
    // an unknown id.
    const std::string hero = OwnedHero();
    nothingAsked("a day claim", [&] { context.ClaimDay(1); });
    nothingAsked("a daily claim", [&] { context.ClaimDaily(); });
    nothingAsked("a legendary choice", [&] { context.RedeemLegendary(hero); });
    nothingAsked("a shard exchange", [&] { context.RedeemShards(hero, 5); });
    app->Runtime()->growthJourney = std::move(service);
}

TEST_F(GrowthFlowsTest, TheLegendaryChoiceSpendsNothingWhenTheCollectionChangedSinceTheQuestion) {
    const std::string hero = Journey().LegendaryChoices().front()->Id();
    const std::string name = Unit(hero).DisplayName();
    // Takes the hero away so that the first question is about unlocking. The question about shards
    // is the one asked for a hero already owned.
    Own(hero, false);
    // Exactly one token: enough for one exchange, and its stock tells whether one was made.
    Profile().InventoryFor(Core::Progression::GrowthJourneyService::LegendaryChoiceToken).Amount = 1;
    Growth().ShowGrowthJourneyAt("legendary");
    const GrowthJourneyContext context = journeys.back();

    context.RedeemLegendary(hero);
    EXPECT_EQ(TextIn("ConfirmationModal", "Title"), "確認傳奇自選");
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), "確定消耗 1 張傳奇自選券，解鎖「" + name + "」？");
    Own(hero, true); // another road unlocked the hero while the question was open
    // Confirming compares the collection with what the question promised. The player agreed to an
    // unlock, so the token must not be turned into shards without asking again.
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "確認傳奇自選");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "收藏已更新。未消耗自選券，請重新確認。");
    EXPECT_EQ(Stock(Core::Progression::GrowthJourneyService::LegendaryChoiceToken), 1);
    // The request was never made, so the token was not spent and then given back.
    EXPECT_FALSE(Requested("legendary-choice-"));
    int32_t completions = Growth().GrowthJourneyCompletions();
    Press("Close", "MessageModal");
    EXPECT_EQ(Growth().GrowthJourneyCompletions(), completions + 1);

    // Asked again on the hero now owned: the token turns into its shards.
    const int32_t shards = Shards(hero);
    context.RedeemLegendary(hero);
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"),
              "確定消耗 1 張傳奇自選券，獲得「" + name + "」的 20 枚星命碎片？");
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "傳奇自選完成");
    EXPECT_EQ(Items(), Words({{Core::Rewards::RewardType::UnitShard, 20, hero}}));
    EXPECT_TRUE(LastRequest().starts_with("legendary-choice-")) << LastRequest();
    EXPECT_EQ(Stock(Core::Progression::GrowthJourneyService::LegendaryChoiceToken), 0);
    // Compared with the stock read just before, because the hero may have had shards already: a
    // stock of 5 would have to become 25.
    EXPECT_EQ(Shards(hero), shards + 20);
    completions = Growth().GrowthJourneyCompletions();
    Press("Close", "MessageModal");
    EXPECT_EQ(Growth().GrowthJourneyCompletions(), completions + 1);

    // Without a token the service refuses, and a cancelled question completes as well.
    context.RedeemLegendary(hero);
    // The question is asked even with no token left; the refusal comes only after it is confirmed.
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "暫時無法兌換");
    Press("Close", "MessageModal");
    // Read before the question this time: cancelling opens no further dialogue, so the Cancel
    // press itself has to bring the completion.
    completions = Growth().GrowthJourneyCompletions();
    context.RedeemLegendary(hero);
    Press("Cancel", "ConfirmationModal");
    EXPECT_EQ(Growth().GrowthJourneyCompletions(), completions + 1);
}

TEST_F(GrowthFlowsTest, TheShardExchangeAsksWithTheAmountAndPaysTheChosenHero) {
    const std::string hero = OwnedHero();
    const std::string name = Unit(hero).DisplayName();
    // Enough for the small exchange and too little for the large one.
    Profile().InventoryFor("unit_shard_choice").Amount = 110;
    Growth().ShowGrowthJourneyAt("shards");
    const GrowthJourneyContext context = journeys.back();
    struct Case {
        int32_t amount;
        std::string question;
        std::string title;
        bool granted;
        int32_t shardsAfter;
        int32_t choicesAfter;
    };
    const int32_t shards = Shards(hero);
    // The refused row comes first and must leave all 110 shards in place for the second, which
    // ends at 110 - 25 = 85. Its amount of 1200 also shows the thousands separator in the
    // question.
    const Case cases[] = {
        {1200, "將 1,200 枚自選碎片轉換為「" + name + "」的星命碎片？", "暫時無法兌換", false, shards, 110},
        {25, "將 25 枚自選碎片轉換為「" + name + "」的星命碎片？", "碎片兌換完成", true, shards + 25, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        context.RedeemShards(hero, c.amount);
        EXPECT_EQ(TextIn("ConfirmationModal", "Title"), "確認碎片兌換");
        EXPECT_EQ(TextIn("ConfirmationModal", "Message"), c.question);
        Press("Confirm", "ConfirmationModal");
        EXPECT_EQ(TextIn("MessageModal", "Title"), c.title);
        if (c.granted) {
            // The literal 25 is the amount of the only row that is granted.
            EXPECT_EQ(Items(), Words({{Core::Rewards::RewardType::UnitShard, 25, hero}}));
            EXPECT_TRUE(LastRequest().starts_with("shard-choice-")) << LastRequest();
        }
        // Both stocks are compared after a refusal too, so a payment taken without a reward would
        // be noticed.
        EXPECT_EQ(Shards(hero), c.shardsAfter);
        EXPECT_EQ(Stock("unit_shard_choice"), c.choicesAfter);
        const int32_t completions = Growth().GrowthJourneyCompletions();
        Press("Close", "MessageModal");
        EXPECT_EQ(Growth().GrowthJourneyCompletions(), completions + 1);
    }
}

// Walks through three states: no journey built, journey on screen, and journey left. Only the
// second may count a completion.
TEST_F(GrowthFlowsTest, TheRefreshActsOnlyWhileTheJourneyIsOnTheCurrentScreen) {
    Growth().RefreshGrowthJourney();
    EXPECT_EQ(Growth().GrowthJourneyCompletions(), 0) << "no journey was built";
    Growth().ShowGrowthJourney();
    Growth().RefreshGrowthJourney();
    EXPECT_EQ(Growth().GrowthJourneyCompletions(), 1);
    app->ShowLobby();
    // No frames are run after the switch to the lobby, so this checks the moment right after
    // leaving, before the old screen has had time to go.
    Growth().RefreshGrowthJourney();
    EXPECT_EQ(Growth().GrowthJourneyCompletions(), 1) << "a dialogue closed after leaving changes nothing";
}

TEST_F(GrowthFlowsTest, TheLandingShowsTheChosenTrialWithItsOwnStageCount) {
    PlayerRuntime& runtime = *app->Runtime();
    struct Case {
        bool periodic;
        int32_t stages;
        Core::Battle::SoloRunKind kind;
    };
    for (const Case c : {Case{false, 100, Core::Battle::SoloRunKind::StandardTrial},
                         Case{true, 6, Core::Battle::SoloRunKind::PeriodicTrial}}) {
        SCOPED_TRACE(c.periodic);
        // Set before the landing opens, because the choice of trial decides how its context is
        // filled.
        app->Road().Selection().PeriodicTrialSelected = c.periodic;
        Growth().ShowChallengeLanding();
        EXPECT_EQ(Screen(), "ChallengeLobbyScreen");
        ASSERT_FALSE(landings.empty());
        const Screens::Battle::TrialLandingContext& landing = landings.back();
        EXPECT_EQ(landing.Periodic, c.periodic);
        EXPECT_EQ(landing.StageCount, c.stages);
        // Neither trial has been played in this profile, so both start with stage 1 open and
        // nothing cleared.
        EXPECT_EQ(landing.HighestUnlockedStage, 1);
        EXPECT_EQ(landing.ClearedStages, 0);
        // The expected rewards come from the progression service of the trial shown, so a landing
        // that mixed up the two catalogues would fail wherever their first rewards differ.
        const auto* first = c.periodic ? &runtime.periodicTrialProgression->Find(1)->Rewards
                                       : &runtime.challengeProgression->Find(1)->Rewards;
        ASSERT_TRUE(landing.Rewards(1).has_value());
        EXPECT_EQ(Words(*landing.Rewards(1)), Words(*first));
        // One past the end: stage 101 for the standard trial, stage 7 for the periodic one.
        EXPECT_FALSE(landing.Rewards(c.stages + 1).has_value()) << "none when the catalogue has no entry";
        EXPECT_FALSE(landing.IsCleared(1));
        // A run can be described for stage 3 while only stage 1 is unlocked; the lock is applied
        // on starting.
        EXPECT_EQ(landing.Run(3).RunKind(), c.kind);
        EXPECT_EQ(landing.BattleRules, app->Definitions().rules);
        EXPECT_FALSE(landing.Enemies.empty());
        // Only the periodic trial belongs to a cycle with an end. The standard one must leave both
        // texts empty, so nothing of a cycle is shown for it.
        if (c.periodic) {
            EXPECT_EQ(landing.CycleId, runtime.periodicTrialProgression->CurrentCycle().Id);
            EXPECT_TRUE(landing.Schedule.starts_with("本期結束　")) << landing.Schedule;
        } else {
            EXPECT_TRUE(landing.CycleId.empty());
            EXPECT_TRUE(landing.Schedule.empty());
        }
        Node* screen = app->Screens().Screen();
        // The recording builder draws nothing, so this artwork must come from the shell's own part
        // of the page.
        EXPECT_NE(screen->FindDescendant("ImportedBattleArtwork", false), nullptr);
        // The page wears the lobby's chrome: its top bar over the header, the navigation on the battle page.
        ASSERT_NE(app->Screens().PersistentCurrency(), nullptr);
        EXPECT_TRUE(app->Screens().PersistentCurrency()->ActiveInHierarchy());
        ASSERT_NE(app->Screens().Navigation(), nullptr);
        EXPECT_EQ(app->Screens().Navigation()->Selected(), Screens::Lobby::LobbyPage::Battle);
    }
    landings.back().Back();
    EXPECT_EQ(Screen(), "LobbyScreen");
}

TEST_F(GrowthFlowsTest, SwitchingToTheModeShownDoesNotRebuildAndTheChoiceOutlivesThePage) {
    Growth().ShowChallengeLanding();
    ASSERT_EQ(landings.size(), 1u);
    Node* page = app->Screens().Screen();
    // The standard trial is already shown. Comparing the page node as well as the count shows that
    // the screen itself was left alone.
    landings.back().SelectMode(false);
    EXPECT_EQ(landings.size(), 1u);
    EXPECT_EQ(app->Screens().Screen(), page);
    landings.back().SelectMode(true);
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_TRUE(landings.back().Periodic);
    // Leaves the landing altogether, so the next opening can know the mode only from the selection
    // kept outside the page.
    app->ShowLobby();
    app->Lobby().HomeContext().StartChallenge();
    EXPECT_TRUE(landings.back().Periodic) << "the periodic trial stays chosen for the run";
}

TEST_F(GrowthFlowsTest, StartIgnoresALockedStageAndPlaysAnUnlockedOne) {
    for (const bool periodic : {false, true}) {
        SCOPED_TRACE(periodic);
        app->Road().Selection().PeriodicTrialSelected = periodic;
        Growth().ShowChallengeLanding();
        // A copy, since the same context is used again after many frames.
        const Screens::Battle::TrialLandingContext landing = landings.back();
        // With stage 1 as the highest unlocked, this asks for stage 2.
        landing.Start(landing.HighestUnlockedStage + 1);
        // A start takes frames to reach the battle, so checking at once would miss one that had
        // been wrongly accepted.
        Frames(20);
        EXPECT_EQ(Screen(), "ChallengeLobbyScreen") << "a locked stage does nothing";
        EXPECT_EQ(app->Road().Match(), nullptr);

        landing.Start(1);
        // Ends as soon as the battle screen is there; 600 frames is the limit before the test
        // fails.
        ASSERT_TRUE(FramesUntil([&] { return Screen() == "BattleSandboxScreen"; }, {.Frames = 600}));
        EXPECT_EQ(app->Road().ActiveMode(), MatchMode::Challenge);
        EXPECT_EQ(app->Road().Selection().PeriodicTrialSelected, periodic);
        // Each trial keeps its stage in a field of its own, and the one that belongs to the chosen
        // trial must hold the stage started.
        EXPECT_EQ(periodic ? app->Road().Selection().PeriodicTrialStage : app->Road().Selection().ChallengeFloor, 1);
        // Leaves the battle before the second trial is tried, so that round also starts with no
        // match running; otherwise its check for a null match would fail.
        app->ShowLobby();
        Frames(2);
    }
}

TEST_F(GrowthFlowsTest, LeavingATrialShowsTheExitPageWhoseWayBackIsTheLanding) {
    app->Road().Selection().PeriodicTrialSelected = false;
    // Started through the entry and not the landing: here the battle screen is expected at once,
    // with no frames in between.
    app->Entry().StartMatch(MatchMode::Challenge);
    ASSERT_EQ(Screen(), "BattleSandboxScreen");
    app->Road().ShowTrialExitSummary();
    EXPECT_EQ(Screen(), "TrialExitSummaryScreen");
    // The way back is called on the host directly; no button on the exit page is pressed.
    app->RoadHost().ShowChallengeLanding();
    EXPECT_EQ(Screen(), "ChallengeLobbyScreen");
    // The landing comes back with the standard trial, the one chosen before the match.
    EXPECT_FALSE(landings.back().Periodic);
}

} // namespace
} // namespace Pelloran::Shell
