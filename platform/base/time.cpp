/*
 * Converts between instants in 100 ns ticks, calendar dates, Unix times and fixed-layout text, for
 * years 1 to 9999. A TimePoint counts from the Unix epoch, while Ticks and FromTicks count from
 * 0001-01-01, a constant offset away. Dates turn into day counts through ToSysDays, which
 * validates them, and come back through FromSysDays, which checks the range. The conversions throw
 * on values out of range, whereas the parsers answer an empty optional for text they reject.
 */
#include "platform/base/time.h"

#include <ctime>

#include "platform/base/errors.h"

namespace Pelloran::Platform::Time {

namespace {

using Ticks100ns = TimePoint::duration;
using std::chrono::days;
using std::chrono::sys_days;

// The 719162 days from 0001-01-01 to 1970-01-01, times TicksPerDay.
constexpr int64_t UnixEpochTicks = 621355968000000000;
constexpr int64_t TicksPerSecond = 10000000;
constexpr int64_t TicksPerDay = 864000000000;
// 9999-12-31T23:59:59.9999999, the last representable instant.
constexpr int64_t MaxTicks = 3155378975999999999;

sys_days ToSysDays(Date d) {
    // Validation must come before the casts below, since the calendar types store narrower fields
    // and would not keep an arbitrary int.
    if (!IsValidDate(d.Year, d.Month, d.Day))
        throw ArgumentOutOfRangeError("date", "Year, Month, and Day parameters describe an un-representable DateTime.");
    return sys_days(std::chrono::year(d.Year) / static_cast<unsigned>(d.Month) / static_cast<unsigned>(d.Day));
}

// 0001-01-01 and 9999-12-31: the calendar's year field is 16 bits, so a day outside this range would
// come back as a wrapped year.
constexpr sys_days FirstDay = sys_days(std::chrono::year(1) / 1 / 1);
constexpr sys_days LastDay = sys_days(std::chrono::year(9999) / 12 / 31);

[[noreturn]] void ThrowUnrepresentable() {
    throw ArgumentOutOfRangeError("value", "The added or subtracted value results in an un-representable DateTime.");
}

Date FromSysDays(sys_days days) {
    if (days < FirstDay || days > LastDay) ThrowUnrepresentable();
    const std::chrono::year_month_day ymd(days);
    return Date{static_cast<int>(ymd.year()), static_cast<int32_t>(static_cast<unsigned>(ymd.month())),
                static_cast<int32_t>(static_cast<unsigned>(ymd.day()))};
}

// Rounds toward negative infinity, where plain division rounds toward zero. One tick before the
// epoch is -1 / 10000000: the quotient 0 has a remainder and mixed signs, so the answer is -1, the
// second that contains that tick. b must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Pads but never cuts a longer number. It expects a non-negative value, because zeros go in front
// of a sign: -5 at width 3 would give "0-5".
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// Reads exactly `width` ASCII digits at text[i].
bool ReadDigits(std::string_view text, size_t& i, size_t width, int64_t& value) {
    if (i + width > text.size()) return false;
    value = 0;
    for (size_t k = 0; k < width; ++k) {
        const char c = text[i + k];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // The position moves only when all digits were read; after a failure, value may hold the
    // digits seen so far.
    i += width;
    return true;
}

bool Expect(std::string_view text, size_t& i, char c) {
    if (i >= text.size() || text[i] != c) return false;
    ++i;
    return true;
}

// "yyyy-MM" at text[i], answering year and month.
bool ReadYearMonth(std::string_view text, size_t& i, int64_t& year, int64_t& month) {
    // The && order does the reading from left to right. A failure can leave i partway through, so
    // callers give up on false instead of trying another form.
    return ReadDigits(text, i, 4, year) && Expect(text, i, '-') && ReadDigits(text, i, 2, month);
}

} // namespace

// Floor rather than a cast, so that an instant before 1970 also rounds to the earlier tick.
TimePoint Now() { return std::chrono::floor<Ticks100ns>(Clock::now()); }

int64_t Ticks(TimePoint t) { return t.time_since_epoch().count() + UnixEpochTicks; }

TimePoint FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeError("ticks",
                                      "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return TimePoint(Ticks100ns(ticks - UnixEpochTicks));
}

TimePoint FromUnixSeconds(int64_t seconds) {
    constexpr int64_t min = -62135596800;
    constexpr int64_t max = 253402300799;
    if (seconds < min || seconds > max)
        throw ArgumentOutOfRangeError("seconds", "Valid values are between -62135596800 and 253402300799, inclusive.");
    // The range check also keeps this product inside int64: the largest accepted value gives about
    // 2.5e18.
    return TimePoint(Ticks100ns(seconds * TicksPerSecond));
}

TimePoint FromUnixMilliseconds(int64_t milliseconds) {
    constexpr int64_t min = -62135596800000;
    constexpr int64_t max = 253402300799999;
    if (milliseconds < min || milliseconds > max)
        throw ArgumentOutOfRangeError("milliseconds",
                                      "Valid values are between -62135596800000 and 253402300799999, inclusive.");
    return TimePoint(Ticks100ns(milliseconds * 10000));
}

// The offset belongs to the instant t and not to the present, as daylight saving can change it. A
// failed lookup reads as UTC.
int32_t LocalOffsetMinutes(TimePoint t) {
    const std::time_t seconds = static_cast<std::time_t>(ToUnixSeconds(t));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    // tm_gmtoff is in seconds, and the division drops any part of a minute toward zero: -17762
    // gives -296.
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

int64_t ToUnixSeconds(TimePoint t) { return FloorDiv(t.time_since_epoch().count(), TicksPerSecond); }
int64_t ToUnixMilliseconds(TimePoint t) { return FloorDiv(t.time_since_epoch().count(), 10000); }

// Floor puts an instant before 1970 on its own day: one tick before the epoch is 1969-12-31, where
// truncation would give 1970-01-01.
Date UtcDate(TimePoint t) { return FromSysDays(std::chrono::floor<days>(t)); }

TimePoint StartOfDay(Date d) { return TimePoint(ToSysDays(d)); }

Date AddDays(Date d, int32_t count) { return FromSysDays(ToSysDays(d) + days(count)); }

Date AddMonths(Date d, int32_t months) {
    ToSysDays(d); // validates
    // Months are counted from zero in 64 bits, so no int32 count can overflow the sum. 2024-01-31
    // plus one month is index 24289, which splits into year 2024 and remainder 1, February.
    const int64_t index = static_cast<int64_t>(d.Year) * 12 + (d.Month - 1) + months;
    const int64_t year = FloorDiv(index, 12);
    if (year < 1 || year > 9999) ThrowUnrepresentable();
    const int32_t month = static_cast<int32_t>(index - year * 12) + 1;
    const std::chrono::year_month_day_last last(
        std::chrono::year(static_cast<int>(year)),
        std::chrono::month_day_last(std::chrono::month(static_cast<unsigned>(month))));
    const int32_t lastDay = static_cast<int32_t>(static_cast<unsigned>(last.day()));
    // The day is cut to the month's length, so 2024-01-31 plus one month is 2024-02-29. Going back
    // a month then gives 2024-01-29, not the starting date.
    return Date{static_cast<int32_t>(year), month, std::min(d.Day, lastDay)};
}

// The ISO encoding runs from Monday 1 to Sunday 7, so the result runs from Monday 0 to Sunday 6.
int32_t Weekday(Date d) { return static_cast<int32_t>(std::chrono::weekday(ToSysDays(d)).iso_encoding()) - 1; }

// 0001-01-01 is day 0 and 1970-01-01 is day 719162. The division is exact because StartOfDay is a
// midnight.
int64_t DayNumber(Date d) { return Ticks(StartOfDay(d)) / TicksPerDay; }

bool IsValidDate(int32_t year, int32_t month, int32_t day) {
    // std::chrono::day keeps only the low byte, so the day is bounded before it gets there.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    // The bounds above let 30 February through; ok() applies the real month length and leap years.
    return std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                       std::chrono::day(static_cast<unsigned>(day)))
        .ok();
}

// Writes the fields as they stand, without checking that they form a real date.
std::string FormatDate(Date d) {
    std::string out = FormatMonth(d);
    out.push_back('-');
    AppendPadded(out, d.Day, 2);
    return out;
}

std::string FormatMonth(Date d) {
    std::string out;
    AppendPadded(out, d.Year, 4);
    out.push_back('-');
    AppendPadded(out, d.Month, 2);
    return out;
}

std::optional<Date> ParseDate(std::string_view text) {
    size_t i = 0;
    int64_t year = 0, month = 0, day = 0;
    // Widths are fixed and the whole text must be used, so "2024-1-05" and "2024-01-05 " are both
    // refused.
    if (!ReadYearMonth(text, i, year, month) || !Expect(text, i, '-') || !ReadDigits(text, i, 2, day) ||
        i != text.size())
        return std::nullopt;
    if (!IsValidDate(static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)))
        return std::nullopt;
    return Date{static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

std::optional<Date> ParseMonth(std::string_view text) {
    size_t i = 0;
    int64_t year = 0, month = 0;
    if (!ReadYearMonth(text, i, year, month) || i != text.size()) return std::nullopt;
    // Day 1 exists in every month, so this tests the year and month alone; "0000-01" fails here.
    if (!IsValidDate(static_cast<int32_t>(year), static_cast<int32_t>(month), 1)) return std::nullopt;
    return Date{static_cast<int32_t>(year), static_cast<int32_t>(month), 1};
}

// The shift comes before the date is taken: 23:30 UTC at +60 minutes falls on the next day.
Date DateAtOffset(TimePoint t, int32_t offsetMinutes) { return UtcDate(t + std::chrono::minutes(offsetMinutes)); }

std::string FormatRoundTrip(TimePoint t, int32_t offsetMinutes) {
    const TimePoint local = t + std::chrono::minutes(offsetMinutes);
    const sys_days day = std::chrono::floor<days>(local);
    // Because day was floored, this lies from 0 up to just under TicksPerDay, even before 1970,
    // and the fields below are never negative.
    const int64_t ticksOfDay = (local - day).count();
    // A local time past year 9999 (or before year 1) has no text that reads back.
    std::string out = FormatDate(FromSysDays(day));
    out.push_back('T');
    AppendPadded(out, ticksOfDay / (3600 * TicksPerSecond), 2);
    out.push_back(':');
    AppendPadded(out, ticksOfDay / (60 * TicksPerSecond) % 60, 2);
    out.push_back(':');
    AppendPadded(out, ticksOfDay / TicksPerSecond % 60, 2);
    out.push_back('.');
    AppendPadded(out, ticksOfDay % TicksPerSecond, 7);
    if (offsetMinutes == 0) return out + "Z";
    // Working on the magnitude writes the sign once: -330 becomes "-05:30". ParseRoundTrip takes
    // offsets up to 14:00, so text with a larger one does not read back.
    const int32_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    out.push_back(offsetMinutes < 0 ? '-' : '+');
    AppendPadded(out, magnitude / 60, 2);
    out.push_back(':');
    AppendPadded(out, magnitude % 60, 2);
    return out;
}

// Time, seconds, fraction and zone are each optional, and text without a zone is read as UTC. The
// date is checked early because StartOfDay throws on an invalid one, while this function reports
// bad text by an empty result.
std::optional<TimePoint> ParseRoundTrip(std::string_view text) {
    size_t i = 0;
    int64_t year = 0, month = 0, day = 0;
    if (!ReadYearMonth(text, i, year, month) || !Expect(text, i, '-') || !ReadDigits(text, i, 2, day))
        return std::nullopt;
    if (!IsValidDate(static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)))
        return std::nullopt;
    int64_t hour = 0, minute = 0, second = 0, fraction = 0;
    if (i < text.size() && text[i] == 'T') {
        ++i;
        if (!ReadDigits(text, i, 2, hour) || !Expect(text, i, ':') || !ReadDigits(text, i, 2, minute))
            return std::nullopt;
        if (i < text.size() && text[i] == ':') {
            ++i;
            if (!ReadDigits(text, i, 2, second)) return std::nullopt;
            if (i < text.size() && text[i] == '.') {
                ++i;
                int digits = 0;
                while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                    if (++digits > 7) return std::nullopt;
                    fraction = fraction * 10 + (text[i++] - '0');
                }
                if (digits == 0) return std::nullopt;
                // Scales a short fraction to seven digits, that is, to ticks: ".5" reads as 5 and
                // becomes 5000000.
                for (; digits < 7; ++digits) fraction *= 10;
            }
        }
        // A leap second written as 60 is refused.
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    int64_t offsetMinutes = 0;
    if (i < text.size() && text[i] == 'Z') {
        ++i;
    } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        const bool negative = text[i++] == '-';
        int64_t oh = 0, om = 0;
        if (!ReadDigits(text, i, 2, oh) || !Expect(text, i, ':') || !ReadDigits(text, i, 2, om)) return std::nullopt;
        // The limit is on the total, so 14:00 passes and 14:01 does not.
        if (om > 59 || oh * 60 + om > 14 * 60) return std::nullopt;
        offsetMinutes = (negative ? -1 : 1) * (oh * 60 + om);
    }
    if (i != text.size()) return std::nullopt;

    const Date date{static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
    // The offset is subtracted to get from local time to UTC. For 01:00+02:00 the minutes are 60 -
    // 120 = -60, which lands at 23:00 on the day before.
    const int64_t ticks =
        Ticks(StartOfDay(date)) + ((hour * 60 + minute - offsetMinutes) * 60 + second) * TicksPerSecond + fraction;
    // A valid local date can leave the range once its offset is applied, as 0001-01-01T00:00+01:00
    // does. Testing here returns an empty result where FromTicks would throw.
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return FromTicks(ticks);
}

} // namespace Pelloran::Platform::Time
