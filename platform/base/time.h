#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Pelloran::Platform::Time {

using Clock = std::chrono::system_clock;
using TimePoint = std::chrono::time_point<Clock, std::chrono::duration<int64_t, std::ratio<1, 10000000>>>;
// Services take the current UTC time as a function.
using UtcNow = std::function<TimePoint()>;

// The system clock truncated to 100 ns, so that the round-trip text reads back the same instant.
TimePoint Now();

// 100 ns ticks since 0001-01-01T00:00:00 (the original runtime's tick count) and back. The From
// functions throw ArgumentOutOfRangeError outside 0001-01-01 .. 9999-12-31T23:59:59.9999999.
int64_t Ticks(TimePoint t);
TimePoint FromTicks(int64_t ticks);
TimePoint FromUnixSeconds(int64_t seconds);
TimePoint FromUnixMilliseconds(int64_t milliseconds);
int64_t ToUnixSeconds(TimePoint t);
int64_t ToUnixMilliseconds(TimePoint t);

// A civil date.
struct Date {
    int32_t Year = 1;
    int32_t Month = 1;
    int32_t Day = 1;
    bool operator==(const Date&) const = default;
};

// The functions taking a Date throw ArgumentOutOfRangeError for an invalid date or a result
// outside years 1..9999.
Date UtcDate(TimePoint t);
TimePoint StartOfDay(Date d); // 00:00 UTC of that date
Date AddDays(Date d, int32_t days);
Date AddMonths(Date d, int32_t months); // day clamped to the month's length
// Monday 0 .. Sunday 6.
int32_t Weekday(Date d);
// Days since 0001-01-01 (the tick count divided by one day).
int64_t DayNumber(Date d);
bool IsValidDate(int32_t year, int32_t month, int32_t day);

// Exact "yyyy-MM-dd" and "yyyy-MM" (invariant, no surrounding white space).
std::string FormatDate(Date d);
std::string FormatMonth(Date d);
std::optional<Date> ParseDate(std::string_view text);
std::optional<Date> ParseMonth(std::string_view text); // day 1

// The instant seen at a fixed offset from UTC, in minutes (UTC+8 is 480). Throws
// ArgumentOutOfRangeError when that date falls outside years 1..9999.
Date DateAtOffset(TimePoint t, int32_t offsetMinutes);

// The device's offset from UTC at that instant, in minutes (the time zone's rules, summer time
// included); 0 where the zone is unknown.
int32_t LocalOffsetMinutes(TimePoint t);

// ISO 8601 round-trip "yyyy-MM-ddTHH:mm:ss.fffffffZ", or with "+08:00" for a non-zero offset.
// Throws ArgumentOutOfRangeError when the time at that offset falls outside years 1..9999.
std::string FormatRoundTrip(TimePoint t, int32_t offsetMinutes = 0);
// Reads the round-trip form and the usual ISO 8601 variants (fewer fraction digits, "Z" or an
// offset); no offset means UTC.
std::optional<TimePoint> ParseRoundTrip(std::string_view text);

} // namespace Pelloran::Platform::Time
