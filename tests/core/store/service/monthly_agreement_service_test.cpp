/*
 * Exercises monthly agreements over a hand-set clock: activating one, claiming its daily reward,
 * counting its days and asking for its benefits. Buy writes the agreement straight into the
 * profile at the fixture's current time, with no receipt, and the service then works from that
 * record. A claim depends on the UTC date, the expiry and the count of days already claimed, so
 * the tests move the clock or edit the record between calls.
 */
#include "core/store/service/monthly_agreement_service.h"

#include <gtest/gtest.h>

#include <string>

#include "core/store/service/store_service.h"
#include "tests/core/store/service/store_test_support.h"

using namespace Pelloran::Core;
using namespace Pelloran::Core::Store;
using namespace Pelloran::Tests::StoreTest;
namespace Time = Pelloran::Platform::Time;

namespace {

struct Fixture {
    // Balances start at zero, so that each check reads what was paid.
    Fixture() { players.Profile().Currencies.Gold = players.Profile().Currencies.Diamonds = 0; }

    std::shared_ptr<Profile::MemoryPlayerRepository> repository = std::make_shared<Profile::MemoryPlayerRepository>();
    Profile::PlayerService players{repository, StoreUnits(), "p1", true};
    Rewards::RewardService rewards{&players, StoreRewards()};
    std::shared_ptr<StoreCatalog> catalog = Catalog();
    Time::TimePoint now = At("2027-01-15T23:00:00Z");
    Time::UtcNow clock = [this] { return now; };
    MonthlyAgreementService monthly{&players, catalog, &rewards, clock};

    Profile::PlayerProfile& P() { return players.Profile(); }
    // The catalogue's answer is dereferenced unchecked, so the id must exist there. No reward is
    // paid here: after one Buy and one claim the diamonds stand at 60, the daily amount alone.
    void Buy(const char* agreementId) {
        Profile::PlayerProfile& p = P();
        MonthlyAgreementService::Activate(p, *catalog->MonthlyAgreement(agreementId), now);
    }
};

} // namespace

TEST(MonthlyAgreementService, ClaimsOncePerUtcDayUntilTheAgreementEnds) {
    Fixture f;
    f.Buy("monthly-copper");
    const MonthlyAgreementResult first = f.monthly.ClaimDaily("monthly-copper", "monthly-daily-1");
    EXPECT_TRUE(first.Success);
    EXPECT_EQ(first.Message, "今日月卡獎勵已領取。");
    ASSERT_TRUE(first.Agreement);
    EXPECT_EQ(first.Agreement->LastClaimDateUtc, "2027-01-15");
    EXPECT_EQ(first.Agreement->ClaimedDayCount, 1);
    EXPECT_EQ(f.P().Currencies.Diamonds, 60);
    EXPECT_EQ(f.P().Currencies.Gold, 2000);

    // The same request again replays without paying twice; a new one the same day is refused.
    EXPECT_TRUE(f.monthly.ClaimDaily("monthly-copper", "monthly-daily-1").Transaction.Duplicate);
    const MonthlyAgreementResult sameDay = f.monthly.ClaimDaily("monthly-copper", "monthly-daily-2");
    EXPECT_FALSE(sameDay.Success);
    EXPECT_EQ(sameDay.Message, "今天已領取，或月卡已到期。");
    EXPECT_FALSE(f.monthly.CanClaimDaily("monthly-copper"));
    EXPECT_EQ(f.P().Currencies.Diamonds, 60);

    // Two hours later it is another UTC day.
    f.now = At("2027-01-16T01:00:00Z");
    EXPECT_TRUE(f.monthly.CanClaimDaily("monthly-copper"));
    EXPECT_TRUE(f.monthly.ClaimDaily("monthly-copper", "monthly-daily-3").Success);
    EXPECT_EQ(f.P().Currencies.Diamonds, 120);

    // Past its 30 days nothing more is paid.
    f.now = At("2027-02-14T23:00:01Z");
    // The purchase at 23:00 on 15 January ran 30 days, to 23:00 on 14 February; the clock now
    // stands one second beyond.
    EXPECT_FALSE(f.monthly.IsActive("monthly-copper"));
    EXPECT_EQ(f.monthly.RemainingDays("monthly-copper"), 0);
    const MonthlyAgreementResult expired = f.monthly.ClaimDaily("monthly-copper", "monthly-daily-4");
    EXPECT_FALSE(expired.Success);
    EXPECT_EQ(expired.Message, "今天已領取，或月卡已到期。");
}

TEST(MonthlyAgreementService, TheDailyBudgetEndsTheClaimsEvenWhileTimeRemains) {
    Fixture f;
    f.Buy("monthly-copper");
    // Set by hand to the limit of 30 while the clock has not moved, so the claim count is the one
    // thing that can refuse. The pointer is valid because Buy created the record just above.
    f.P().MonthlyAgreementFor("monthly-copper")->ClaimedDayCount = 30;
    EXPECT_TRUE(f.monthly.IsActive("monthly-copper"));
    EXPECT_FALSE(f.monthly.CanClaimDaily("monthly-copper"));
    EXPECT_FALSE(f.monthly.ClaimDaily("monthly-copper", "monthly-daily-1").Success);
}

TEST(MonthlyAgreementService, RemainingDaysRoundUpAndReadZeroWhenUnknown) {
    // The days are counted from the fixture's 23:00 on 15 January, and a started day counts as a
    // whole one. An expiry that cannot be read as a time gives 0, the same as one that has passed.
    const struct {
        const char* Expires;
        int32_t Days;
    } cases[] = {
        {"2027-01-16T01:00:00Z", 1},         // two hours left
        {"2027-01-17T23:00:00Z", 2},         // exactly two days
        {"2027-01-17T23:00:00.0000001Z", 3}, // a tick past two days
        {"2027-01-15T23:00:00Z", 0},         // ends now
        {"not a time", 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.P().MonthlyAgreements.push_back({"monthly-copper", "", c.Expires, "", 30, 0});
        EXPECT_EQ(f.monthly.RemainingDays("monthly-copper"), c.Days) << c.Expires;
    }
    Fixture f;
    EXPECT_EQ(f.monthly.RemainingDays("monthly-copper"), 0);
}

TEST(MonthlyAgreementService, BuyingAgainWhileActiveAddsItsDays) {
    Fixture f;
    f.Buy("monthly-copper");
    f.now = At("2027-01-25T23:00:00Z");
    f.Buy("monthly-copper");
    // On 25 January 20 of the first 30 days remain, and the second purchase adds 30, which makes
    // 50. The claim limit grows as well, 30 plus 30, or the added days could not all be claimed.
    EXPECT_EQ(f.monthly.RemainingDays("monthly-copper"), 50);
    EXPECT_EQ(f.P().MonthlyAgreementFor("monthly-copper")->DailyClaimLimit, 60);
}

TEST(MonthlyAgreementService, BenefitsHoldOnlyWhileTheirAgreementRuns) {
    Fixture f;
    EXPECT_FALSE(f.monthly.HasBenefit(MonthlyAgreementBenefit::TrialDoubleSpeed));
    f.Buy("monthly-silver");
    EXPECT_TRUE(f.monthly.HasBenefit(MonthlyAgreementBenefit::TrialDoubleSpeed));
    EXPECT_FALSE(f.monthly.HasBenefit(MonthlyAgreementBenefit::CoopDoubleSpeed));
    // None can be passed like other values, but it must not count as held even while an agreement
    // runs.
    EXPECT_FALSE(f.monthly.HasBenefit(MonthlyAgreementBenefit::None));
    f.now = At("2027-03-01T00:00:00Z");
    EXPECT_FALSE(f.monthly.HasBenefit(MonthlyAgreementBenefit::TrialDoubleSpeed));
}

TEST(MonthlyAgreementService, AMissingAgreementOrDailyTableIsRefusedBeforeAnyTransaction) {
    Fixture f;
    f.catalog->MonthlyAgreements[1].Enabled = false;
    f.catalog->MonthlyAgreements[0].DailyRewardTableId = "no-such-table";
    f.Buy("monthly-copper");
    // A disabled agreement answers just as an unknown one does. The three calls send the same
    // request id and still get two different messages, so a refusal at this stage does not use the
    // id up.
    for (const char* id : {"no-such-agreement", "monthly-silver"})
        EXPECT_EQ(f.monthly.ClaimDaily(id, "monthly-daily-1").Message, "找不到對應的月卡方案。") << id;
    const MonthlyAgreementResult noTable = f.monthly.ClaimDaily("monthly-copper", "monthly-daily-1");
    EXPECT_FALSE(noTable.Success);
    EXPECT_EQ(noTable.Message, "月卡每日獎勵尚未設定。");
    EXPECT_EQ(f.P().Currencies.Diamonds, 0);
}
