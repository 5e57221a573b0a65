/*
 * Pins the festival calendar, the weekly visitor, the reward tables and the hero list to fixed
 * expected values. Date turns UTC seconds into a day number, Weekend reads that number, and
 * Visitor takes a week number, which is the day divided by seven. Day 0 is Monday 1969-12-29, so
 * earlier dates are negative and have to wrap as well.
 */
#include "core/festival/festival_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

using Pelloran::Core::Festival::FestivalRules;

TEST(FestivalRules, DateCountsUtcDaysSoThatMondaysAreWholeWeeks) {
    struct Case {
        const char* when;
        int64_t utc;
        int32_t day;
    };
    // The expected day is utc divided by 86400, rounded down, plus 3. Second 86399 still gives 0 +
    // 3, while -1 rounds down to -1 and gives 2; division toward zero would give 3.
    const Case cases[] = {
        {"1970-01-01 00:00, a Thursday", 0, 3},
        {"1970-01-01 23:59:59", 86399, 3},
        {"1970-01-02 00:00", 86400, 4},
        {"2026-12-28 00:00, a Monday", 1798416000, 20818},
        {"2026-12-31 00:00, a Thursday", 1798675200, 20821},
        {"2027-01-03 23:59:59, a Sunday", 1799020799, 20824},
        {"2027-01-04 00:00, a Monday", 1799020800, 20825},
        {"1969-12-31 23:59:59, a Wednesday", -1, 2},
        {"1969-12-29 00:00, a Monday", -259200, 0},
        {"1969-12-28 23:59:59, a Sunday", -259201, -1},
        {"the last second that fits", 185542586927999, INT32_MAX},
        {"the first second that fits", -185542587446400, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        EXPECT_EQ(FestivalRules::Date(c.utc), c.day);
    }
    EXPECT_EQ(FestivalRules::Date(1798416000) % 7, 0);
    EXPECT_FALSE(FestivalRules::Weekend(FestivalRules::Date(1798416000)));
    EXPECT_TRUE(FestivalRules::Weekend(FestivalRules::Date(1799020799)));
}

TEST(FestivalRules, DateRefusesADayPastThirtyTwoBits) {
    // The first two values lie one second beyond the extremes accepted above, so the range has to
    // be checked before the day is narrowed to 32 bits.
    for (const int64_t utc : {int64_t{185542586928000}, int64_t{-185542587446401}, INT64_MAX, INT64_MIN}) {
        EXPECT_THROW(FestivalRules::Date(utc), std::overflow_error) << utc;
    }
}

TEST(FestivalRules, WeekendsAndVisitorsWrapForEveryDayAndWeek) {
    const bool weekend[7] = {false, false, false, false, false, true, true};
    for (int32_t day = -14; day < 14; ++day) {
        // In C++ the remainder of a negative number is negative: -1 % 7 is -1, and adding 7 turns
        // it into index 6, Sunday.
        EXPECT_EQ(FestivalRules::Weekend(day), weekend[((day % 7) + 7) % 7]) << day;
    }
    EXPECT_TRUE(FestivalRules::Weekend(-1)); // 1969-12-28, a Sunday
    EXPECT_EQ(FestivalRules::Visitor(0), "taiji");
    EXPECT_EQ(FestivalRules::Visitor(7), "stormcrown");
    EXPECT_EQ(FestivalRules::Visitor(8), "taiji");
    // 20818 / 7 is week 2974, and with a cycle of eight visitors 2974 % 8 picks index 6.
    EXPECT_EQ(FestivalRules::Visitor(2974), "hunter-x"); // the week of 2026-12-28
    EXPECT_EQ(FestivalRules::Visitor(-1), "stormcrown");
    EXPECT_EQ(FestivalRules::Visitor(INT32_MIN), "taiji");
    EXPECT_EQ(FestivalRules::Visitor(INT32_MAX), "stormcrown");
}

TEST(FestivalRules, TablesAndTheirOutsides) {
    struct Case {
        const char* table;
        int32_t (*rule)(int32_t);
        std::vector<int32_t> at;
        std::vector<int32_t> value;
    };
    // Input outside a table is answered differently per rule: gold falls to 0, the wish goal stays
    // at 6, wish shards grow by one but stop at INT32_MAX, and an unknown exchange costs
    // INT32_MAX.
    const Case cases[] = {
        {"chest gold",
         FestivalRules::ChestGold,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, -1},
         {0, 200, 250, 300, 350, 400, 500, 1000, 0, 0}},
        {"voyage gold", FestivalRules::VoyageGold, {0, 1, 2, 3, 4}, {0, 250, 300, 300, 0}},
        {"wish goal", FestivalRules::WishGoal, {0, 1, 2, 3, 99}, {1, 3, 6, 6, 6}},
        {"wish shards", FestivalRules::WishShards, {0, 1, 2, INT32_MAX}, {1, 2, 3, INT32_MAX}},
        {"bingo goal", FestivalRules::BingoGoal, {0, 1, 2}, {1, 3, 8}},
        {"exchange cost", FestivalRules::ExchangeCost, {0, 1, 2, 3, -1}, {12, 8, 3, INT32_MAX, INT32_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        std::vector<int32_t> value;
        for (const int32_t at : c.at) value.push_back(c.rule(at));
        EXPECT_EQ(value, c.value);
    }
}

TEST(FestivalRules, TheWishHeroesAreFiftyEightDistinctIds) {
    const auto& heroes = FestivalRules::Heroes();
    const std::set<std::string_view> distinct(heroes.begin(), heroes.end());
    EXPECT_EQ(distinct.size(), 58u);
    EXPECT_FALSE(distinct.contains(""));
    EXPECT_EQ(heroes.front(), "arc");
    EXPECT_EQ(heroes[23], "hunter-x");
    EXPECT_EQ(heroes[24], "hunter");
    EXPECT_EQ(heroes.back(), "ruzezire");
    for (const std::string_view visitor : FestivalRules::Visitors) EXPECT_TRUE(FestivalRules::IsHero(visitor));
    // Ids match exactly, so case, a trailing space or a cut-off id makes a stranger.
    for (const char* other : {"", "Flare", "flare ", "hunter-", "unknown"}) EXPECT_FALSE(FestivalRules::IsHero(other));
    EXPECT_TRUE(FestivalRules::IsHero("ruzezire"));
}
