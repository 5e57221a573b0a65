/*
 * Checks the monthly trial ladder of six stages: which month an instant belongs to, which stages
 * are open, and what a clear pays. The fixture joins a test player, a clock that can be set and
 * the service under test. Tests either claim stages through CompleteStage or write the stored
 * progress directly, then compare the service's answers with the player's gold and the stored
 * data. Progress counts only while its cycle id matches the clock's UTC month.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bridges/periodic_trial_progression_service.h"
#include "core/profile/transaction_service.h"
#include "platform/base/errors.h"
#include "tests/core/progression/progression_test_support.h"

using namespace Pelloran::Core::Bridges;
using Pelloran::Core::Profile::TransactionService;
using Pelloran::Core::Rewards::RewardDefinition;
using Pelloran::Core::Rewards::RewardType;
using Pelloran::Platform::ArgumentError;
using Pelloran::Platform::ArgumentNullError;
using Pelloran::Tests::TestClock;
using Pelloran::Tests::TestPlayer;
namespace Time = Pelloran::Platform::Time;

namespace {

// A new id for each claim, so that a duplicate answer comes from the stage being claimed already
// and not from a repeated request.
std::string Id() { return TransactionService::NewId("periodic-trial"); }

// trials takes pointers into player and a function from clock, so both must be declared above it.
struct TrialFixture : testing::Test {
    TestPlayer player;
    TestClock clock{"2026-03-10T08:00:00Z"};
    PeriodicTrialProgressionService trials{&player.Players, &player.Rewards, clock.Function()};

    // A reference to the raw stored data, past the service's month check: tests use it to plant
    // old progress and to see what a claim really wrote.
    Pelloran::Core::Profile::PeriodicTrialProgressData& Stored() { return player.Profile().PeriodicTrialProgress; }
};

} // namespace

TEST(PeriodicTrialCycle, PeriodKeysFollowTheUtcMonth) {
    struct Case {
        const char* instant;
        const char* id;
        const char* start;
        const char* end;
    };
    // The start belongs to the month and the end is the start of the next one. The last tenth of a
    // microsecond of March is still 2026-03, midnight is already 2026-04, and December ends in
    // January 2027. In the last case 05:00 at +08:00 is 21:00 UTC on 29 February, as 2028 is a
    // leap year.
    const Case cases[] = {
        // 01:30 UTC on 1 April.
        {"2026-03-31T23:30:00-02:00", "2026-04", "2026-04-01T00:00:00.0000000Z", "2026-05-01T00:00:00.0000000Z"},
        {"2026-12-15T12:00:00Z", "2026-12", "2026-12-01T00:00:00.0000000Z", "2027-01-01T00:00:00.0000000Z"},
        {"2026-03-31T23:59:59.9999999Z", "2026-03", "2026-03-01T00:00:00.0000000Z", "2026-04-01T00:00:00.0000000Z"},
        {"2026-04-01T00:00:00Z", "2026-04", "2026-04-01T00:00:00.0000000Z", "2026-05-01T00:00:00.0000000Z"},
        // Still February in UTC though March at UTC+8.
        {"2028-03-01T05:00:00+08:00", "2028-02", "2028-02-01T00:00:00.0000000Z", "2028-03-01T00:00:00.0000000Z"},
    };
    for (const Case& c : cases) {
        const PeriodicTrialCycle cycle = PeriodicTrialCycle::Resolve(*Time::ParseRoundTrip(c.instant));
        EXPECT_EQ(cycle.Id, c.id) << c.instant;
        EXPECT_EQ(Time::FormatRoundTrip(cycle.StartsAtUtc), c.start) << c.instant;
        EXPECT_EQ(Time::FormatRoundTrip(cycle.EndsAtUtc), c.end) << c.instant;
    }
}

TEST(PeriodicTrialProgressionService, ConstructionChecks) {
    TestPlayer player;
    TestClock clock("2026-03-10T08:00:00Z");
    try {
        // The empty braces pass a clock function with no target, which must be refused at
        // construction and not at the first claim.
        PeriodicTrialProgressionService service(&player.Players, &player.Rewards, {});
        FAIL() << "no error";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "utcNow");
    }
    std::vector<PeriodicTrialStageReward> doubled = PeriodicTrialProgressionService::DefaultCatalog();
    // Index 5 holds stage 6, so this change makes stage 1 appear twice and leaves stage 6 out,
    // with the number of entries still six.
    doubled[5].Stage = 1;
    std::vector<PeriodicTrialStageReward> empty = PeriodicTrialProgressionService::DefaultCatalog();
    // Here the stage numbers are right, but stage 3 would pay 0 gold. The catalog is refused with
    // the same message as one with wrong numbers.
    empty[2] = PeriodicTrialStageReward(3, {{RewardType::Gold, 0}});
    for (const auto& catalog : {doubled, empty}) {
        try {
            PeriodicTrialProgressionService service(&player.Players, &player.Rewards, clock.Function(), catalog);
            // Records the failure without leaving the test, so the second catalog is still tried.
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& error) {
            EXPECT_STREQ(error.what(), "Periodic trial rewards must define stages 1 through 6 exactly once.");
            EXPECT_EQ(error.ParamName(), "values");
        }
    }
}

TEST_F(TrialFixture, DefaultStages) {
    ASSERT_EQ(trials.Stages().size(), 6u);
    EXPECT_EQ(trials.Find(1)->Rewards, (std::vector<RewardDefinition>{{RewardType::Gold, 12000}}));
    EXPECT_EQ(trials.Find(6)->Rewards,
              (std::vector<RewardDefinition>{
                  {RewardType::Gold, 80000}, {RewardType::Diamond, 250}, {RewardType::GachaTicket, 6}}));
    EXPECT_EQ(trials.Find(7), nullptr);
}

TEST_F(TrialFixture, LastMonthsProgressReadsAsNothing) {
    // The clock stands in March, so February's five cleared stages must read as none, with only
    // stage 1 open.
    Stored().CycleId = "2026-02";
    Stored().HighestClearedStage = 5;
    Stored().ClaimedStages = {1, 2, 3, 4, 5};
    EXPECT_FALSE(trials.IsCurrentCycle());
    EXPECT_EQ(trials.HighestClearedStage(), 0);
    EXPECT_EQ(trials.HighestUnlockedStage(), 1);
    EXPECT_FALSE(trials.IsCleared(1));
    EXPECT_FALSE(trials.IsUnlocked(2));

    // Only the cycle id changes; the same stored progress now counts, which shows that the reads
    // above did not wipe it.
    Stored().CycleId = "2026-03";
    EXPECT_EQ(trials.HighestClearedStage(), 5);
    // A stored value beyond the ladder is held at 6, and the highest unlocked stage stays at 6 too
    // instead of moving on to 7.
    Stored().HighestClearedStage = 40;
    EXPECT_EQ(trials.HighestClearedStage(), 6);
    EXPECT_EQ(trials.HighestUnlockedStage(), 6);
}

TEST_F(TrialFixture, StageOnePaysOncePerMonth) {
    const int32_t gold = player.Gold();
    const PeriodicTrialClaimResult first = trials.CompleteStage(1, true, Id());
    EXPECT_TRUE(first.Success());
    EXPECT_TRUE(first.FirstClear);
    EXPECT_EQ(first.Rewards, (std::vector<RewardDefinition>{{RewardType::Gold, 12000}}));
    EXPECT_EQ(player.Gold(), gold + 12000);
    EXPECT_EQ(Stored().CycleId, "2026-03");
    EXPECT_TRUE(trials.IsUnlocked(2));

    // The request id is new, yet the stage is already claimed this month: the answer is a success
    // marked duplicate, with no rewards and no change in gold.
    const PeriodicTrialClaimResult again = trials.CompleteStage(1, true, Id());
    EXPECT_TRUE(again.Success());
    EXPECT_TRUE(again.Transaction.Duplicate);
    EXPECT_FALSE(again.FirstClear);
    EXPECT_TRUE(again.Rewards.empty());
    EXPECT_EQ(player.Gold(), gold + 12000);

    // The first instant of April already opens the new cycle. Stage 1 pays again, which makes 2 x
    // 12000 = 24000 in all, and the claimed list starts over with just this stage.
    clock.Set("2026-04-01T00:00:00Z");
    EXPECT_EQ(trials.HighestUnlockedStage(), 1);
    const PeriodicTrialClaimResult nextMonth = trials.CompleteStage(1, true, Id());
    EXPECT_TRUE(nextMonth.FirstClear);
    EXPECT_EQ(player.Gold(), gold + 24000);
    EXPECT_EQ(Stored().CycleId, "2026-04");
    EXPECT_EQ(Stored().ClaimedStages, (std::vector<int32_t>{1}));
    EXPECT_EQ(Stored().HighestClearedStage, 1);
}

TEST_F(TrialFixture, LadderOrderAndRejections) {
    struct Case {
        int32_t stage;
        bool victory;
        const char* request;
        const char* code;
    };
    // Stage 2 is a real stage but stage 1 is not cleared, so it alone is reported as locked.
    // Stages outside 1 to 6, a lost run and an empty request id share the other code.
    for (const Case& c :
         {Case{2, true, "r", "periodic-trial-stage-locked"}, Case{7, true, "r", "periodic-trial-not-completed"},
          Case{0, true, "r", "periodic-trial-not-completed"}, Case{1, false, "r", "periodic-trial-not-completed"},
          Case{1, true, "", "periodic-trial-not-completed"}}) {
        const PeriodicTrialClaimResult result = trials.CompleteStage(c.stage, c.victory, c.request);
        EXPECT_FALSE(result.Success()) << c.stage;
        EXPECT_EQ(result.Transaction.ErrorCode, c.code) << c.stage;
        EXPECT_EQ(result.Transaction.Message, c.code);
        EXPECT_EQ(result.Transaction.TransactionId, c.request);
    }
    // None of the refused claims may have started a cycle in the stored progress.
    EXPECT_TRUE(Stored().CycleId.empty());

    // The stages must go upwards, since each clear opens the next; any other order would meet a
    // locked stage.
    for (int32_t stage = 1; stage <= 6; ++stage)
        ASSERT_TRUE(trials.CompleteStage(stage, true, Id()).FirstClear) << stage;
    EXPECT_EQ(trials.HighestClearedStage(), 6);
    EXPECT_TRUE(trials.IsCleared(6));
}

TEST_F(TrialFixture, ARequestIdReusedInANewMonthReportsNoRewards) {
    const std::string request = Id();
    ASSERT_TRUE(trials.CompleteStage(1, true, request).FirstClear);
    clock.Set("2026-04-02T00:00:00Z");
    // Stage 1 is unclaimed in April, but the request id was already used in March. The claim
    // therefore counts as a duplicate that pays nothing, and the stored cycle stays at March
    // instead of moving on.
    const PeriodicTrialClaimResult reused = trials.CompleteStage(1, true, request);
    EXPECT_TRUE(reused.Success());
    EXPECT_TRUE(reused.Transaction.Duplicate);
    EXPECT_FALSE(reused.FirstClear);
    EXPECT_TRUE(reused.Rewards.empty());
    EXPECT_EQ(Stored().CycleId, "2026-03");
}
