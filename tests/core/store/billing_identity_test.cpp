/*
 * Checks the calendar that gives monthly packs their season and the product ids that count as
 * monthly. Season ids and ends are computed from an instant shifted to UTC+8, so the table
 * concentrates on instants around 16:00 UTC, where the month changes. Ids are matched exactly
 * against fixed lists.
 */
#include "core/store/billing_identity.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/base/errors.h"

using Pelloran::Core::Store::BillingIdentity;
using Pelloran::Core::Store::LegendaryCommerceContent;
using namespace Pelloran::Platform::Time;

namespace {

// Dereferences the parse result unchecked, so the text must be a valid round-trip timestamp.
TimePoint At(const char* text) { return *ParseRoundTrip(text); }

// End is the instant at which Season is over, written in UTC.
struct SeasonCase {
    const char* Instant;
    const char* Season;
    const char* End;
};

// The month turns at 16:00 UTC on its last day (midnight at UTC+8).
constexpr SeasonCase Seasons[] = {
    {"2026-01-31T15:59:59.9999999Z", "monthly-2026-01", "2026-01-31T16:00:00Z"},
    {"2026-01-31T16:00:00Z", "monthly-2026-02", "2026-02-28T16:00:00Z"},
    {"2026-02-28T15:59:59Z", "monthly-2026-02", "2026-02-28T16:00:00Z"},
    {"2026-03-01T00:00:00Z", "monthly-2026-03", "2026-03-31T16:00:00Z"},
    {"2028-02-10T12:00:00Z", "monthly-2028-02", "2028-02-29T16:00:00Z"},
    {"2026-12-31T15:59:59.9999999Z", "monthly-2026-12", "2026-12-31T16:00:00Z"},
    {"2026-12-31T16:00:00Z", "monthly-2027-01", "2027-01-31T16:00:00Z"},
    {"2026-11-30T16:00:00Z", "monthly-2026-12", "2026-12-31T16:00:00Z"},
};

} // namespace

TEST(BillingIdentity, SeasonIdAndEndFollowTheMonthAtUtcPlusEight) {
    for (const SeasonCase& c : Seasons) {
        SCOPED_TRACE(c.Instant);
        const TimePoint instant = At(c.Instant);
        EXPECT_EQ(BillingIdentity::SeasonId(instant), c.Season);
        const TimePoint end = BillingIdentity::SeasonEnd(instant);
        EXPECT_EQ(end, At(c.End));
        // Dropping the first ten characters removes the date and leaves the time and offset, which
        // must be midnight at UTC+8 for every season.
        EXPECT_EQ(FormatRoundTrip(end, BillingIdentity::SeasonOffsetMinutes).substr(10), "T00:00:00.0000000+08:00");
        // The end is the first instant of the next season.
        EXPECT_NE(BillingIdentity::SeasonId(end), c.Season);
        // One tick earlier still belongs to the season, so neighbouring seasons meet without a gap
        // or an overlap.
        EXPECT_EQ(BillingIdentity::SeasonId(end - TimePoint::duration(1)), c.Season);
    }
    // The last season of the calendar has no end, and past it there is no season.
    EXPECT_EQ(BillingIdentity::SeasonId(At("9999-12-31T15:59:59Z")), "monthly-9999-12");
    // The end would fall in year 10000, which is out of range. The instant after it fails for the
    // id too, because 16:00 UTC on the last day is already the next year at UTC+8.
    EXPECT_THROW(BillingIdentity::SeasonEnd(At("9999-12-01T00:00:00Z")), Pelloran::Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(BillingIdentity::SeasonId(At("9999-12-31T16:00:00Z")), Pelloran::Platform::ArgumentOutOfRangeError);
}

TEST(BillingIdentity, MonthlyPacksAreTheThreeAgreementProducts) {
    EXPECT_EQ(BillingIdentity::MonthlyPacks[0], "monthly_copper_twd170");
    EXPECT_EQ(BillingIdentity::MonthlyPacks[1], "monthly_silver_twd330");
    EXPECT_EQ(BillingIdentity::MonthlyPacks[2], "monthly_gold_twd690");
    for (auto id : BillingIdentity::MonthlyPacks) EXPECT_TRUE(BillingIdentity::IsMonthlyPack(id)) << id;
    // A trailing space or another letter case is enough to be refused, as is an id that merely
    // contains the word monthly.
    for (auto id : {"", "monthly_gold_twd690 ", "MONTHLY_GOLD_TWD690", "collector_pass_monthly_330"})
        EXPECT_FALSE(BillingIdentity::IsMonthlyPack(id)) << id;
    for (auto id : BillingIdentity::LegendaryStarterProducts) EXPECT_FALSE(BillingIdentity::IsMonthlyPack(id)) << id;
    EXPECT_EQ(LegendaryCommerceContent::StarterGold, 50000);
}
