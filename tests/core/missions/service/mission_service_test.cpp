/*
 * Runs MissionService against an in-memory profile with a real reward service and event hub.
 * Events published on the hub become progress in the profile, and a claim pays the mission's
 * reward table back into that same profile. A clock the test sets by hand decides which daily or
 * weekly round is current, so rounds change without waiting. Refusals are checked by comparing a
 * text dump of the profile before and after the call. The last test leaves the hand-made catalogue
 * and checks the shipped mission and reward assets against each other.
 */
#include "core/missions/service/mission_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/assets/asset_database.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Missions;
using namespace Pelloran::Core::Profile;
using namespace Pelloran::Core::Rewards;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;
namespace Time = Pelloran::Platform::Time;

namespace {

// Calling value() on the parse result makes a mistyped time literal stop the test instead of
// running it at some default time.
Time::TimePoint At(const char* text) { return Time::ParseRoundTrip(text).value(); }

// Builds one definition from the few fields the tests vary. The id doubles as the title.
MissionDefinition Mission(std::string id, GameEventType event, int32_t target, MissionCategory category,
                          MissionPeriod period, int32_t sort, bool enabled = true, std::string table = "") {
    MissionDefinition m;
    m.MissionId = id;
    m.Title = id;
    m.ProgressEvent = event;
    m.TargetCount = target;
    // Without an explicit table the name is derived from the id, so "daily-summon" pays
    // "table-daily-summon". Rewards() builds its ids with the same prefix, and the two must stay
    // in step.
    m.RewardTableId = table.empty() ? "table-" + id : table;
    m.SortOrder = sort;
    m.Enabled = enabled;
    m.Category = category;
    m.Period = period;
    return m;
}

// The missions are listed out of sort order on purpose of the ordering test: "daily-summon" (20)
// stands before "daily-battles" (10). "retired" is disabled, and "unpaid" names a table that
// Rewards() does not hold. A mission added here also changes the totals the summary test expects.
std::shared_ptr<const MissionCatalog> Catalog() {
    auto catalog = std::make_shared<MissionCatalog>();
    catalog->Configure({
        Mission("tutorial", GameEventType::TutorialCompleted, 1, MissionCategory::NewPlayer, MissionPeriod::Once, 10),
        Mission("newbie-versus", GameEventType::VersusVictory, 1, MissionCategory::NewPlayer, MissionPeriod::Once, 5),
        Mission("daily-summon", GameEventType::UnitSummoned, 10, MissionCategory::Daily, MissionPeriod::Daily, 20),
        Mission("daily-battles", GameEventType::BattleCompleted, 3, MissionCategory::Daily, MissionPeriod::Daily, 10),
        Mission("weekly-merge", GameEventType::UnitMerged, 5, MissionCategory::Daily, MissionPeriod::Weekly, 30),
        Mission("retired", GameEventType::UnitSummoned, 1, MissionCategory::Daily, MissionPeriod::Daily, 0, false),
        Mission("unpaid", GameEventType::TeamChanged, 1, MissionCategory::Daily, MissionPeriod::Daily, 40, true,
                "no-such-table"),
    });
    return catalog;
}

// One table for each mission of Catalog() except "unpaid", each paying 100 gold and one ticket.
// "retired" has a table too, so its refused claim cannot be put down to a missing reward.
std::shared_ptr<RewardCatalog> Rewards() {
    auto catalog = std::make_shared<RewardCatalog>();
    std::vector<RewardTableEntry> tables;
    for (const char* id : {"tutorial", "newbie-versus", "daily-summon", "daily-battles", "weekly-merge", "retired"})
        tables.push_back({std::string("table-") + id, {{RewardType::Gold, 100}, {RewardType::GachaTicket, 1}}});
    catalog->Configure(std::move(tables));
    return catalog;
}

// Members are initialised in the order they are declared, and that order matters: rewards points
// at players, and missions points at players, rewards and hub. Destruction runs backwards, so
// missions goes while everything it points at still exists.
struct Fixture {
    std::shared_ptr<MemoryPlayerRepository> repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players{repository, MakeUnits({"flare", "volt"}), "p1"};
    RewardService rewards{&players, Rewards()};
    GameEventHub hub;
    // 04:00 UTC is noon at UTC+8, the offset the rounds turn on, so the start lies well inside
    // Thursday's round.
    Time::TimePoint now = At("2026-12-31T04:00:00Z");
    // The clock lambda reads now through this at each call, so assigning f.now moves the service's
    // time with no further step. It also ties the service to this very object: a copied fixture
    // would still read the old one's clock.
    MissionService missions{&players, Catalog(), &rewards, &hub, [this] { return now; }};

    PlayerProfile& Profile() { return players.Profile(); }
    // The defaults describe an event that counts: the profile's own player "p1", an amount of 1
    // and a valid battle.
    void Publish(GameEventType type, int32_t amount = 1, std::string player = "p1", bool valid = true) {
        GameEvent e;
        e.Type = type;
        e.PlayerId = std::move(player);
        e.Amount = amount;
        e.ValidCompletedBattle = valid;
        hub.Publish(e);
    }
    // value() throws for an id the catalogue lacks, so a misspelt mission fails the test instead
    // of reading as 0. A disabled mission such as "retired" still has a state.
    int32_t Progress(const char* id) { return missions.StateFor(id).value().Progress; }
    // A ticket reward lands in the inventory, not in the currencies. An absent entry counts as 0,
    // so the helper also works before the first payout.
    int32_t Tickets() {
        for (const InventoryEntry& entry : Profile().Inventory)
            if (entry.ItemId == "gacha_ticket") return entry.Amount;
        return 0;
    }
};

} // namespace

// Events are matched by kind, player and validity. An empty player id counts for the local player
// while "p2" does not, and progress is cut off at the target: 500 summons towards 10 give 10.
TEST(MissionService, CountsHubEventsIntoTheMissionsOfTheirKind) {
    struct Case {
        const char* name;
        GameEvent event;
        const char* mission;
        int32_t progress;
    };
    // Fixture::Publish has no way to mark a battle as surrendered, so these events are built by
    // hand.
    auto event = [](GameEventType type, int32_t amount, const char* player, bool valid = true,
                    bool surrendered = false) {
        GameEvent e;
        e.Type = type;
        e.Amount = amount;
        e.PlayerId = player;
        e.ValidCompletedBattle = valid;
        e.Surrendered = surrendered;
        return e;
    };
    const Case cases[] = {
        {"a summon", event(GameEventType::UnitSummoned, 1, "p1"), "daily-summon", 1},
        {"a summon without a player id", event(GameEventType::UnitSummoned, 1, ""), "daily-summon", 1},
        {"another player's summon", event(GameEventType::UnitSummoned, 1, "p2"), "daily-summon", 0},
        {"an amount of 0", event(GameEventType::UnitSummoned, 0, "p1"), "daily-summon", 0},
        {"a negative amount", event(GameEventType::UnitSummoned, -3, "p1"), "daily-summon", 0},
        {"an amount past the target stops there", event(GameEventType::UnitSummoned, 500, "p1"), "daily-summon", 10},
        {"a played battle", event(GameEventType::BattleCompleted, 1, "p1"), "daily-battles", 1},
        {"a battle too short or without kills", event(GameEventType::BattleCompleted, 1, "p1", false), "daily-battles",
         0},
        {"a surrendered battle", event(GameEventType::BattleCompleted, 1, "p1", true, true), "daily-battles", 0},
        {"a versus victory is not a battle mission", event(GameEventType::VersusVictory, 1, "p1"), "daily-battles", 0},
        {"a versus victory", event(GameEventType::VersusVictory, 1, "p1"), "newbie-versus", 1},
        {"a merge counts weekly", event(GameEventType::UnitMerged, 2, "p1"), "weekly-merge", 2},
        {"a disabled mission does not count", event(GameEventType::UnitSummoned, 1, "p1"), "retired", 0},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case starts progress at 0; with a shared one the summons of
        // earlier rows would add up.
        Fixture f;
        f.hub.Publish(c.event);
        EXPECT_EQ(f.Progress(c.mission), c.progress) << c.name;
    }
}

TEST(MissionService, ProgressIsSavedAndStopsBeingWrittenOnceTheTargetIsReached) {
    Fixture f;
    f.Publish(GameEventType::UnitSummoned, 9);
    // A second service over the same repository shows what was saved, not what the first one
    // merely holds in memory.
    PlayerService reloaded{f.repository, MakeUnits({"flare", "volt"}), "p1"};
    ASSERT_NE(reloaded.Profile().FindMission("daily-summon"), nullptr);
    EXPECT_EQ(reloaded.Profile().FindMission("daily-summon")->Progress, 9);
    f.Publish(GameEventType::UnitSummoned);
    // Read only after the tenth summon, because reaching the target is itself a change that gets
    // saved. The five summons that follow have nothing left to add and must not cause a write.
    const int64_t saves = f.players.SaveGeneration();
    f.Publish(GameEventType::UnitSummoned, 5);
    EXPECT_EQ(f.players.SaveGeneration(), saves);
    EXPECT_EQ(f.Progress("daily-summon"), 10);
}

// Each jump of the clock goes to 16:00 UTC, which is midnight at UTC+8, the first instant of the
// new round. A service that turned its rounds at UTC midnight would fail here.
TEST(MissionService, DailyAndWeeklyRoundsStartOverAndOnceMissionsDoNot) {
    Fixture f;
    f.Publish(GameEventType::UnitSummoned, 4);
    f.Publish(GameEventType::UnitMerged, 3);
    f.Publish(GameEventType::VersusVictory);
    // Thursday 2026-12-31 at UTC+8 turns into Friday: the day's round is new, the week's is not.
    f.now = At("2026-12-31T16:00:00Z");
    // No event has come in since the clock moved, so the state itself has to notice that the
    // stored 4 belongs to yesterday.
    EXPECT_EQ(f.Progress("daily-summon"), 0);
    EXPECT_EQ(f.Progress("weekly-merge"), 3);
    EXPECT_EQ(f.Progress("newbie-versus"), 1);
    // The first event of a new round counts from 0: the result is 1, not the old 4 plus 1.
    f.Publish(GameEventType::UnitSummoned);
    EXPECT_EQ(f.Progress("daily-summon"), 1);
    // Monday 2027-01-04 at UTC+8.
    f.now = At("2027-01-03T16:00:00Z");
    // The 3 merges survived Friday but not Monday, since the weekly round turns with the week.
    EXPECT_EQ(f.Progress("weekly-merge"), 0);
    EXPECT_EQ(f.Progress("newbie-versus"), 1);
}

// The request id makes a claim repeatable: sending it again reports success as a duplicate without
// paying twice, while a new id in the same round is refused.
TEST(MissionService, AClaimPaysItsTableOncePerRound) {
    Fixture f;
    f.Publish(GameEventType::UnitSummoned, 10);
    // The gold is compared relative to the starting balance, so the test does not depend on what a
    // new profile owns.
    const int32_t gold = f.Profile().Currencies.Gold;
    const auto first = f.missions.Claim("daily-summon", "req-1");
    EXPECT_TRUE(first.Success);
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(f.Profile().Currencies.Gold, gold + 100);
    EXPECT_EQ(f.Tickets(), 1);
    EXPECT_TRUE(f.missions.StateFor("daily-summon")->Claimed);

    // The same request again is the same claim; another request is refused.
    const auto repeated = f.missions.Claim("daily-summon", "req-1");
    EXPECT_TRUE(repeated.Success);
    EXPECT_TRUE(repeated.Duplicate);
    // Taken after the duplicate, so the comparison below covers the refused second request alone.
    const std::string before = Fields(f.Profile());
    const auto again = f.missions.Claim("daily-summon", "req-2");
    EXPECT_FALSE(again.Success);
    EXPECT_EQ(again.ErrorCode, "transaction-rejected");
    EXPECT_EQ(Fields(f.Profile()), before);
    EXPECT_EQ(f.Profile().Currencies.Gold, gold + 100);

    // Tomorrow the mission is open again.
    f.now = At("2027-01-01T04:00:00Z");
    EXPECT_FALSE(f.missions.StateFor("daily-summon")->Claimed);
    // The new round is open but its progress is 0 again, so the claim is refused for lack of
    // progress and not because of yesterday's payout.
    EXPECT_FALSE(f.missions.Claim("daily-summon", "req-3").Success);
    f.Publish(GameEventType::UnitSummoned, 10);
    // The same "req-3" that was refused above now succeeds: a refusal does not use up its request
    // id.
    EXPECT_TRUE(f.missions.Claim("daily-summon", "req-3").Success);
    EXPECT_EQ(f.Profile().Currencies.Gold, gold + 200);
}

// An unknown mission and a disabled one give the same answer, so a caller cannot tell them apart.
// A missing reward table has its own code, and unfinished progress is turned down as a rejected
// transaction.
TEST(MissionService, RefusedClaimsChangeNothing) {
    struct Case {
        const char* mission;
        const char* code;
        const char* message;
    };
    // A null message means the text is not checked for that case, only the code.
    const Case cases[] = {
        {"nowhere", "mission-missing", "任務不存在。 "},
        {"retired", "mission-missing", "任務不存在。 "},
        {"unpaid", "reward-table-missing", "任務獎勵尚未設定。 "},
        {"daily-battles", "transaction-rejected", nullptr},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Two battles leave "daily-battles" one short of its target of 3. The team change below
        // completes "unpaid", so only the missing table can stop that claim.
        f.Publish(GameEventType::BattleCompleted, 2);
        f.Publish(GameEventType::TeamChanged);
        // Taken after publishing, as the events change the profile themselves.
        const std::string before = Fields(f.Profile());
        const auto result = f.missions.Claim(c.mission, "req");
        EXPECT_FALSE(result.Success) << c.mission;
        EXPECT_EQ(result.ErrorCode, c.code) << c.mission;
        if (c.message) {
            EXPECT_EQ(result.Message, c.message);
        }
        // Equal dumps mean that no gold, ticket or claimed flag was left behind by a claim that
        // failed part of the way.
        EXPECT_EQ(Fields(f.Profile()), before) << c.mission;
    }
}

// The Daily category also holds the weekly mission, since category and period are separate fields.
TEST(MissionService, StatesAndSummaryOfOneCategoryInSortOrder) {
    Fixture f;
    f.Publish(GameEventType::BattleCompleted, 3);
    f.Publish(GameEventType::UnitSummoned, 10);
    ASSERT_TRUE(f.missions.Claim("daily-summon", "req").Success);
    f.Publish(GameEventType::UnitMerged, 1);

    std::vector<std::string> ids;
    for (const MissionState& state : f.missions.States(MissionCategory::Daily))
        ids.push_back(state.Definition->MissionId);
    // The order follows the sort numbers 10, 20, 30 and 40. "retired" has the lowest number, 0,
    // but is left out because it is disabled.
    EXPECT_EQ(ids, (std::vector<std::string>{"daily-battles", "daily-summon", "weekly-merge", "unpaid"}));
    const MissionSummary daily = f.missions.Summary(MissionCategory::Daily);
    EXPECT_EQ(daily.Total, 4);
    // Of the four missions, "weekly-merge" (1 of 5) and "unpaid" (0 of 1) are incomplete and
    // "daily-battles" is claimable. The claimed "daily-summon" counts only in the total, so the
    // two numbers need not add up to it.
    EXPECT_EQ(daily.Incomplete, 2);
    EXPECT_EQ(daily.Claimable, 1);
    const MissionSummary newbie = f.missions.Summary(MissionCategory::NewPlayer);
    EXPECT_EQ(newbie.Total, 2);
    EXPECT_EQ(newbie.Incomplete, 2);
    EXPECT_EQ(newbie.Claimable, 0);
    // Definitions() returns the whole catalogue, the disabled mission included, unlike States()
    // and Summary().
    EXPECT_EQ(f.missions.Definitions().size(), 7u);
    EXPECT_FALSE(f.missions.StateFor("nowhere").has_value());
}

// A null catalogue is accepted and acts like an empty one: lists come back empty, a claim reports
// a missing mission and a lesson is not recorded.
TEST(MissionService, WithoutACatalogueThereAreNoMissions) {
    Fixture f;
    MissionService empty{&f.players, nullptr, &f.rewards, &f.hub, [] { return At("2026-12-31T04:00:00Z"); }};
    // Both services share this hub, so the event is published while the one without a catalogue is
    // attached as well.
    f.Publish(GameEventType::UnitSummoned);
    EXPECT_TRUE(empty.Definitions().empty());
    EXPECT_TRUE(empty.States(MissionCategory::Daily).empty());
    EXPECT_EQ(empty.Summary(MissionCategory::NewPlayer).Total, 0);
    EXPECT_EQ(empty.Claim("daily-summon", "req").ErrorCode, "mission-missing");
    EXPECT_FALSE(empty.CompleteLesson(TutorialLesson::Trial).has_value());
    EXPECT_FALSE(empty.HasCompletedLesson(TutorialLesson::Versus));
}

TEST(MissionService, ALessonIsRecordedOnceAndFinishesTheTutorialMission) {
    Fixture f;
    std::vector<GameEventType> published;
    // The listener records every event on the hub, which shows how often a lesson is announced and
    // not just that it was stored.
    auto listen = f.hub.Subscribe([&](const GameEvent& e) { published.push_back(e.Type); });
    EXPECT_FALSE(f.missions.HasCompletedLesson(TutorialLesson::Trial));

    const auto trial = f.missions.CompleteLesson(TutorialLesson::Trial);
    ASSERT_TRUE(trial.has_value());
    EXPECT_TRUE(trial->Success);
    // rfind with position 0 can match only at the very start, so this checks the prefix and leaves
    // the rest of the id open.
    EXPECT_EQ(trial->TransactionId.rfind("tutorial-lesson-", 0), 0u);
    EXPECT_EQ(published, std::vector<GameEventType>{GameEventType::TutorialCompleted});
    EXPECT_TRUE(f.missions.HasCompletedLesson(TutorialLesson::Trial));
    // The mission's target is 1, so the event sent by this one lesson is enough to make it
    // claimable.
    EXPECT_TRUE(f.missions.StateFor("tutorial")->Claimable());
    EXPECT_FALSE(f.missions.HasCompletedLesson(TutorialLesson::Versus));

    // An empty result means there was nothing to record. The event count staying at 1 shows that a
    // repeat is not announced either.
    EXPECT_FALSE(f.missions.CompleteLesson(TutorialLesson::Trial).has_value());
    EXPECT_EQ(published.size(), 1u);
    // The versus lesson is still recorded and announced although the mission already stands at its
    // target.
    EXPECT_TRUE(f.missions.CompleteLesson(TutorialLesson::Versus).has_value());
    EXPECT_EQ(published.size(), 2u);
    EXPECT_TRUE(f.missions.HasCompletedLesson(TutorialLesson::Versus));
}

// The trial lesson counts as done only by its own flag. The versus lesson counts by its flag, or,
// when the trial flag is unset, by a tutorial mission with progress or a claim. So progress 1 with
// no flags gives versus but not trial, and progress 1 with the trial flag gives trial but not
// versus.
TEST(MissionService, TheVersusLessonAlsoCountsAsDoneWhenTheTutorialMissionWas) {
    struct Case {
        int32_t progress;
        bool claimed, trialFlag, versusFlag;
        bool trial, versus;
    };
    const Case cases[] = {
        {0, false, false, false, false, false},
        {0, false, true, false, true, false},
        {0, false, false, true, false, true},
        {1, false, false, false, false, true},
        {0, true, false, false, false, true},
        // The trial lesson alone finishes the mission; the versus lesson is still to play.
        {1, false, true, false, true, false},
        {1, true, true, false, true, false},
        {1, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The entry is set directly in the profile because some of these mixtures, such as a claim
        // with no progress, do not come about by playing events.
        MissionProgressEntry& entry = f.Profile().MissionFor("tutorial");
        entry.Progress = c.progress;
        entry.Claimed = c.claimed;
        entry.TrialTutorialCompleted = c.trialFlag;
        entry.VersusTutorialCompleted = c.versusFlag;
        EXPECT_EQ(f.missions.HasCompletedLesson(TutorialLesson::Trial), c.trial);
        EXPECT_EQ(f.missions.HasCompletedLesson(TutorialLesson::Versus), c.versus);
    }
}

// The first call stores a flag in the profile; later calls find it, return an empty result and
// leave the profile as it was.
TEST(MissionService, IntroductionIsOneTransactionPerProfile) {
    Fixture f;
    const auto first = f.missions.Introduce();
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->Success);
    EXPECT_EQ(first->TransactionId.rfind("mission-intro-", 0), 0u);
    EXPECT_TRUE(f.Profile().NewPlayerMissionIntroduced);
    const std::string after = Fields(f.Profile());
    EXPECT_FALSE(f.missions.Introduce().has_value());
    EXPECT_EQ(Fields(f.Profile()), after);
}

// Dispose ends the hub subscription, but the states can still be read afterwards.
TEST(MissionService, DisposedItHearsNoMoreEvents) {
    Fixture f;
    f.missions.Dispose();
    f.Publish(GameEventType::UnitSummoned);
    EXPECT_EQ(f.Progress("daily-summon"), 0);
    EXPECT_EQ(f.hub.SubscriberCount(), 0u);
}

TEST(MissionCatalogAsset, TheShippedCatalogueLoadsAndEveryRewardTableExists) {
    auto& db = Pelloran::Platform::AssetDatabase::Default();
    const auto missions = db.Load<MissionCatalog>(MissionCatalog::ResourcePath);
    const auto rewards = db.Load<RewardCatalog>(RewardCatalog::ResourcePath);
    ASSERT_TRUE(missions);
    ASSERT_TRUE(rewards);
    // Validate knows nothing of rewards, so the lookup is handed in as a predicate. It returns all
    // problems as text, and each becomes a failure of its own, so one run lists them together.
    const auto problems = missions->Validate([&](std::string_view id) { return rewards->Find(id) != nullptr; });
    for (const std::string& problem : problems) ADD_FAILURE() << problem;

    int32_t daily = 0, weekly = 0, newbie = 0;
    for (const MissionDefinition& m : missions->Missions()) {
        // Category is tested before period, so a new player mission is counted as such whatever
        // its period.
        if (m.Category == MissionCategory::NewPlayer)
            ++newbie;
        else if (m.Period == MissionPeriod::Daily)
            ++daily;
        else if (m.Period == MissionPeriod::Weekly)
            ++weekly;
        // Exactly one of the two may hold: a Once mission must not be in the Daily category, and a
        // mission outside that category must be Once. A Once mission listed as Daily would never
        // come back the next day.
        EXPECT_NE(m.Period == MissionPeriod::Once, m.Category == MissionCategory::Daily) << m.MissionId;
        for (const RewardDefinition& reward : rewards->Find(m.RewardTableId)->Rewards)
            EXPECT_GT(reward.Amount, 0) << m.MissionId;
    }
    EXPECT_GT(newbie, 0);
    EXPECT_GT(daily, 0);
    EXPECT_GT(weekly, 0);

    // The tutorial lessons need their mission.
    Fixture f;
    // Built on the shipped missions without a hub, since only the catalogue lookup is wanted here.
    MissionService shipped{&f.players, missions, &f.rewards, nullptr, [] { return At("2026-12-31T04:00:00Z"); }};
    ASSERT_NE(shipped.TutorialMission(), nullptr);
    // With a target of 1 a single lesson finishes the mission, which the lesson tests above take
    // for granted.
    EXPECT_EQ(shipped.TutorialMission()->TargetCount, 1);
}
