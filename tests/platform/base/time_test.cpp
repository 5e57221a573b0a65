/*
 * Pins a calendar and clock layer that counts 100-nanosecond ticks from the start of year 1 and
 * covers years 1 to 9999. Instants are plain points in UTC: an offset is applied when text is
 * read, or when a date or text is produced, and is not part of the value. Calculations throw
 * ArgumentOutOfRangeError for invalid dates or results outside the range, while parsers answer
 * with an empty optional. The edges of the range are tested from both sides.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/base/errors.h"
#include "platform/base/time.h"

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Time;

namespace {
// Reports unreadable text as a failure but still returns a value, so the calling test goes on
// without reading an empty optional. ASSERT_TRUE cannot be used here, as it needs a function that
// returns void.
TimePoint Parse(std::string_view text) {
    const auto t = ParseRoundTrip(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(TimePoint{});
}
} // namespace

TEST(Time, TicksCountFromYearOne) {
    // 1970-01-01 is day 719162, and 719162 x 864000000000 ticks per day gives this number.
    EXPECT_EQ(Ticks(FromUnixSeconds(0)), 621355968000000000);
    EXPECT_EQ(Ticks(StartOfDay({1, 1, 1})), 0);
    EXPECT_EQ(Ticks(FromTicks(3155378975999999999)), 3155378975999999999);
    EXPECT_EQ(FromTicks(621355968000000000), FromUnixSeconds(0));
    EXPECT_EQ(ToUnixSeconds(FromUnixSeconds(253402300799)), 253402300799);
    EXPECT_EQ(ToUnixMilliseconds(FromUnixMilliseconds(-1)), -1);
    // One millisecond before the epoch is -0.001 seconds, which floors to -1, where integer
    // division would give 0.
    EXPECT_EQ(ToUnixSeconds(FromUnixMilliseconds(-1)), -1); // floors, not truncates
    EXPECT_EQ(ToUnixMilliseconds(FromUnixSeconds(1765209600)), 1765209600000);

    EXPECT_THROW(FromTicks(-1), ArgumentOutOfRangeError);
    // This is the first tick of year 10000, one past the last accepted value. The seconds and
    // milliseconds below mark the same instant.
    EXPECT_THROW(FromTicks(3155378976000000000), ArgumentOutOfRangeError);
    EXPECT_THROW(FromUnixSeconds(253402300800), ArgumentOutOfRangeError);
    EXPECT_THROW(FromUnixSeconds(-62135596801), ArgumentOutOfRangeError);
    EXPECT_THROW(FromUnixMilliseconds(253402300800000), ArgumentOutOfRangeError);
    EXPECT_NO_THROW(FromUnixSeconds(-62135596800));
}

TEST(Time, NowIsWholeTicksAndRoundTrips) {
    const TimePoint now = Now();
    // The text holds seven fraction digits, exactly one tick, so a finer reading from the clock
    // would be lost and the comparison would fail.
    EXPECT_EQ(ParseRoundTrip(FormatRoundTrip(now)), now);
    EXPECT_EQ(ParseRoundTrip(FormatRoundTrip(now, 480)), now);
}

TEST(Time, DayNumbersAndWeekdays) {
    struct Case {
        Date date;
        int64_t dayNumber;
        int32_t weekday;
    };
    // Weekdays run from 0 for Monday to 6 for Sunday. Day 0 is a Monday, so the weekday is the day
    // number modulo 7: 719162 leaves 3, a Thursday.
    const Case cases[] = {
        {{1, 1, 1}, 0, 0},         // a Monday
        {{1970, 1, 1}, 719162, 3}, // Thursday
        {{2026, 1, 5}, 739620, 0}, // Monday
        {{2026, 3, 1}, 739675, 6}, // Sunday
        {{2026, 3, 2}, 739676, 0}, {{2024, 2, 29}, 738944, 3}, {{9999, 12, 31}, 3652058, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayNumber(c.date), c.dayNumber) << FormatDate(c.date);
        EXPECT_EQ(DayNumber(c.date), Ticks(StartOfDay(c.date)) / 864000000000) << FormatDate(c.date);
        EXPECT_EQ(Weekday(c.date), c.weekday) << FormatDate(c.date);
    }
    // The largest day number is 3652058, so the cast to int32_t loses nothing.
    EXPECT_EQ(static_cast<int32_t>(DayNumber({2026, 3, 1})) ^ 3611385, 3953570);
    // An impossible day is refused, not rolled over into March.
    EXPECT_THROW(DayNumber({2026, 2, 30}), ArgumentOutOfRangeError);
}

TEST(Time, DatesAtAnOffset) {
    const TimePoint t = Parse("2026-03-02T01:00:00+08:00");
    // 01:00 at +08:00 is 17:00 UTC on the day before, so the UTC date and the local date differ.
    EXPECT_EQ(UtcDate(t), (Date{2026, 3, 1}));
    EXPECT_EQ(Weekday(UtcDate(t)), 6);
    EXPECT_EQ(DateAtOffset(t, 480), (Date{2026, 3, 2}));
    // Offsets are in minutes. 16:00 UTC plus 480 minutes is exactly local midnight and belongs to
    // the new day, while one tick earlier, in the next check, still belongs to the old one.
    EXPECT_EQ(DateAtOffset(Parse("2026-12-31T16:00:00Z"), 480), (Date{2027, 1, 1}));
    EXPECT_EQ(DateAtOffset(Parse("2026-12-31T15:59:59.9999999Z"), 480), (Date{2026, 12, 31}));
    EXPECT_EQ(DateAtOffset(Parse("2026-01-01T02:00:00Z"), -180), (Date{2025, 12, 31}));
    // Instants before 1970 have to floor to the day, since truncating toward zero would give
    // 1970-01-01.
    EXPECT_EQ(UtcDate(FromUnixSeconds(-1)), (Date{1969, 12, 31}));
}

TEST(Time, AddingDaysAndMonths) {
    EXPECT_EQ(AddDays({2026, 2, 28}, 1), (Date{2026, 3, 1}));
    EXPECT_EQ(AddDays({2024, 2, 28}, 1), (Date{2024, 2, 29}));
    EXPECT_EQ(AddDays({2026, 1, 5}, -7), (Date{2025, 12, 29}));
    EXPECT_EQ(AddMonths({2026, 12, 1}, 1), (Date{2027, 1, 1}));
    // When the target month is shorter, the day is cut back to its last day and does not spill
    // into the next month.
    EXPECT_EQ(AddMonths({2026, 1, 31}, 1), (Date{2026, 2, 28}));
    EXPECT_EQ(AddMonths({2024, 3, 31}, -1), (Date{2024, 2, 29}));
    EXPECT_EQ(AddMonths({2026, 3, 15}, -15), (Date{2024, 12, 15}));
    EXPECT_THROW(AddDays({9999, 12, 31}, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(AddMonths({1, 1, 1}, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(AddMonths({2026, 13, 1}, 1), ArgumentOutOfRangeError);
    EXPECT_EQ(AddDays({1, 1, 1}, 3652058), (Date{9999, 12, 31}));
    EXPECT_EQ(AddDays({9999, 12, 31}, -3652058), (Date{1, 1, 1}));
}

TEST(Time, DaysFarOutOfRangeAreRefusedNotWrapped) {
    // A year past 32767 would wrap in the calendar's 16-bit year field and land back inside 1..9999.
    EXPECT_THROW(AddDays({5, 1, 1}, 50331649), ArgumentOutOfRangeError);
    // 3652058 plus the int32_t maximum does not fit in 32 bits, so the sum has to be formed in a
    // wider type before the range check.
    EXPECT_THROW(AddDays({9999, 12, 31}, std::numeric_limits<int32_t>::max()), ArgumentOutOfRangeError);
    EXPECT_THROW(AddDays({1, 1, 1}, std::numeric_limits<int32_t>::min()), ArgumentOutOfRangeError);
    EXPECT_THROW(AddDays({1, 1, 1}, -1), ArgumentOutOfRangeError);
}

TEST(Time, DaysAboveThirtyOneAreInvalid) {
    // 257 and 287 have the low bytes of the valid days 1 and 31.
    for (int32_t day : {32, 256, 257, 287, 65537, std::numeric_limits<int32_t>::max()}) {
        EXPECT_FALSE(IsValidDate(2024, 1, day)) << day;
        const Date d{2024, 1, day};
        // Adding zero days must validate its input too, as Date itself can hold an impossible day.
        EXPECT_THROW(AddDays(d, 0), ArgumentOutOfRangeError) << day;
        EXPECT_THROW(StartOfDay(d), ArgumentOutOfRangeError) << day;
        EXPECT_THROW(Weekday(d), ArgumentOutOfRangeError) << day;
        EXPECT_THROW(DayNumber(d), ArgumentOutOfRangeError) << day;
        EXPECT_THROW(AddMonths(d, 1), ArgumentOutOfRangeError) << day;
    }
    EXPECT_TRUE(IsValidDate(2024, 1, 31));
}

TEST(Time, ExactDateAndMonthText) {
    EXPECT_EQ(FormatDate({2026, 3, 1}), "2026-03-01");
    EXPECT_EQ(FormatDate({1, 1, 1}), "0001-01-01");
    EXPECT_EQ(FormatMonth({2026, 12, 9}), "2026-12");

    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    // The form is exact: four, two and two digits, dashes between them and nothing before or
    // after. "+026-03-01" has the right length, and guards against a number parser that takes a
    // sign as part of the year.
    const Case dates[] = {
        {"2026-03-01", Date{2026, 3, 1}}, {"2024-02-29", Date{2024, 2, 29}},
        {"0001-01-01", Date{1, 1, 1}},    {"2026-02-29", std::nullopt},
        {"2026-02-30", std::nullopt},     {"2026-13-01", std::nullopt},
        {"0000-01-01", std::nullopt},     {"2026-3-01", std::nullopt},
        {"2026-03-1", std::nullopt},      {"26-03-01", std::nullopt},
        {" 2026-03-01", std::nullopt},    {"2026-03-01 ", std::nullopt},
        {"2026/03/01", std::nullopt},     {"2026-03-01T00:00:00", std::nullopt},
        {"+026-03-01", std::nullopt},     {"", std::nullopt},
    };
    for (const auto& c : dates) EXPECT_EQ(ParseDate(c.text), c.date) << c.text;

    // A month is returned as its first day.
    const Case months[] = {
        {"2026-12", Date{2026, 12, 1}}, {"2026-00", std::nullopt},   {"2026-1", std::nullopt},
        {"2026-12-01", std::nullopt},   {"2026-12\n", std::nullopt},
    };
    for (const auto& c : months) EXPECT_EQ(ParseMonth(c.text), c.date) << c.text;
}

TEST(Time, RoundTripTextWritesSevenFractionDigits) {
    const TimePoint opening = Parse("2026-12-09T00:00:00+08:00");
    EXPECT_EQ(FormatRoundTrip(opening), "2026-12-08T16:00:00.0000000Z");
    EXPECT_EQ(FormatRoundTrip(opening, 480), "2026-12-09T00:00:00.0000000+08:00");
    // The offset moves the clock fields as well as the suffix: 16:00 UTC less 150 minutes is
    // 13:30, written with -02:30.
    EXPECT_EQ(FormatRoundTrip(opening, -150), "2026-12-08T13:30:00.0000000-02:30");
    EXPECT_EQ(FormatRoundTrip(FromTicks(Ticks(opening) + 1234567)), "2026-12-08T16:00:00.1234567Z");
    EXPECT_EQ(FormatRoundTrip(FromTicks(0)), "0001-01-01T00:00:00.0000000Z");
    EXPECT_EQ(FormatRoundTrip(FromTicks(3155378975999999999)), "9999-12-31T23:59:59.9999999Z");
}

TEST(Time, RoundTripParsing) {
    const TimePoint base = Parse("2026-12-08T16:00:00.0000000Z");
    EXPECT_EQ(Ticks(base), Ticks(StartOfDay({2026, 12, 8})) + 16LL * 3600 * 10000000);
    struct Case {
        const char* text;
        int64_t ticksAfterBase;
    };
    // Fraction digits count from the left, so ".5" is 5000000 ticks and ".123" is 1230000. An
    // offset is subtracted to reach UTC: 10:30 at -05:30 is 16:00. A bare date means midnight, 16
    // hours before the base.
    const Case cases[] = {
        {"2026-12-09T00:00:00+08:00", 0},
        {"2026-12-09T00:00:00.0000000+08:00", 0},
        {"2026-12-08T16:00:00", 0}, // no offset is UTC
        {"2026-12-08T16:00", 0},
        {"2026-12-08T16:00:00.5Z", 5000000},
        {"2026-12-08T16:00:00.123Z", 1230000},
        {"2026-12-08T16:00:00.0000001Z", 1},
        {"2026-12-08T10:30:00-05:30", 0},
        {"2026-12-08T16:00:00+00:00", 0},
        {"2026-12-08", -16LL * 3600 * 10000000},
    };
    for (const auto& c : cases) EXPECT_EQ(Ticks(Parse(c.text)) - Ticks(base), c.ticksAfterBase) << c.text;

    // An eighth fraction digit is refused and not rounded, and a point needs at least one digit
    // after it. An offset must include its minutes.
    const char* rejected[] = {
        "",
        "2026-12-08T16:00:00.Z",
        "2026-12-08T16:00:00.12345678Z",
        "2026-12-08T24:00:00Z",
        "2026-12-08T16:60:00Z",
        "2026-12-08T16:00:60Z",
        "2026-02-30T00:00:00Z",
        "2026-12-08T16:00:00+15:00",
        "2026-12-08T16:00:00+08",
        "2026-12-08T16:00:00Zjunk",
        " 2026-12-08T16:00:00Z",
        "2026-12-08T16:00:00Z ",
        "2026-12-08T16",
        "0001-01-01T00:00:00+01:00", // before the first representable instant
        "9999-12-31T23:00:00-01:00", // after the last
    };
    // Even text whose instant falls outside the range gives nullopt, whereas FromTicks throws for
    // such a value.
    for (const char* text : rejected) EXPECT_EQ(ParseRoundTrip(text), std::nullopt) << text;
}

TEST(Time, InstantsWithOffsetsCompareAbsolutely) {
    const TimePoint start = Parse("2026-12-09T00:00:00+08:00");
    EXPECT_EQ(start, Parse("2026-12-08T16:00:00Z"));
    // The local clock reads one tick before midnight, so this is the instant directly before
    // start.
    EXPECT_LT(Parse("2026-12-08T23:59:59.9999999+08:00"), start);
}
