// The text and number helpers of platform/base. The input is taken as text (split at its first
// newline into two strings where a pair is wanted) and as raw numbers. Nothing may crash, throw
// anything but the documented ArgumentError family, or break a round trip that the helpers promise:
// strict UTF-8 decoding and encoding, UTF-16 counting and ordering, Base64, shortest float text,
// the date and round-trip time forms, checked against saturating and wrapping arithmetic.
#include "fuzz/fuzz_check.h"
#include "platform/base/base64.h"
#include "platform/base/color.h"
#include "platform/base/errors.h"
#include "platform/base/guid.h"
#include "platform/base/json_fields.h"
#include "platform/base/number_format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/base/utf8_strict.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Base = Pelloran::Platform;
namespace Text = Pelloran::Platform::Text;
namespace Utf8Strict = Pelloran::Platform::Utf8Strict;
namespace NumberFormat = Pelloran::Platform::NumberFormat;
namespace Numbers = Pelloran::Platform::Numbers;
namespace Time = Pelloran::Platform::Time;

namespace {

// Reduces a comparison result to -1, 0 or 1, so the checks depend on its sign and not on its size:
// 7 and 1 count as the same answer.
int Sign(int value) { return (value > 0) - (value < 0); }

// Reads a value in native byte order. Bytes past the end of the input stay zero, so a short input
// still gives a defined value: the bytes 01 02 read as int32_t on a little-endian machine are 513.
// The memcpy avoids an unaligned read.
template <class T>
T Take(const uint8_t* data, size_t size, size_t offset = 0) {
    uint8_t bytes[sizeof(T)] = {};
    for (size_t i = 0; i < sizeof(T) && offset + i < size; ++i) bytes[i] = data[offset + i];
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// Runs the four strict entry points against each other, then the lenient decoder against the
// strict one. The strict ones must agree on whether the text is valid; their decoded output is
// used only when it is.
void CheckUtf8(std::string_view text) {
    Utf8Strict::DecodeError error;
    const bool valid = Utf8Strict::Validate(text, error);
    FUZZ_CHECK(valid == Utf8Strict::IsValid(text), "Validate and IsValid disagree");
    // Since no index is below zero size, this also demands that the empty text is valid.
    FUZZ_CHECK(valid || error.Index < text.size(), "a strict decoding fault points past the text");
    std::u32string points;
    std::u16string units;
    FUZZ_CHECK(Utf8Strict::Decode(text, points, error) == valid, "Decode and Validate disagree");
    FUZZ_CHECK(Utf8Strict::DecodeUtf16(text, units, error) == valid, "DecodeUtf16 and Validate disagree");

    const std::u32string lenient = Text::DecodeUtf8(text);
    size_t count = 0;
    // NextCodePoint moves the index, and the loop header counts its calls. The check inside stops
    // a call that makes no progress from looping forever.
    for (size_t index = 0; index < text.size(); ++count) {
        const size_t before = index;
        Text::NextCodePoint(text, index);
        FUZZ_CHECK(index > before && index <= text.size(), "NextCodePoint does not advance within the text");
    }
    FUZZ_CHECK(count == lenient.size(), "NextCodePoint and DecodeUtf8 count differently");
    if (valid) {
        FUZZ_CHECK(lenient == points, "the lenient decoder differs from the strict one on valid text");
        FUZZ_CHECK(Text::EncodeUtf8(points) == text, "valid UTF-8 does not encode back to itself");
        // A code point above U+FFFF takes two units: U+1F600 is one entry in points but two in
        // units.
        FUZZ_CHECK(Text::Utf16Length(text) == units.size(), "Utf16Length differs from the UTF-16 decoding");
    }
    // Whatever came in, the lenient round trip gives valid UTF-8.
    FUZZ_CHECK(Utf8Strict::IsValid(Text::EncodeUtf8(lenient)), "EncodeUtf8 wrote ill-formed UTF-8");
}

// Checks the comparison both ways round, because a sort needs the two answers to be opposite.
// UTF-16 order is not byte order: U+1F600 starts with the unit D83D and sorts before U+FF5E,
// although its UTF-8 bytes sort after.
void CheckOrdering(std::string_view a, std::string_view b) {
    FUZZ_CHECK(Text::CompareOrdinalUtf16(a, a) == 0, "a text is not equal to itself");
    FUZZ_CHECK(Sign(Text::CompareOrdinalUtf16(a, b)) == -Sign(Text::CompareOrdinalUtf16(b, a)),
               "CompareOrdinalUtf16 is not antisymmetric");
    std::u16string ua, ub;
    Utf8Strict::DecodeError error;
    // Ill-formed text has no strict UTF-16 form to compare with, so for such a pair only the
    // symmetry checks apply.
    if (Utf8Strict::DecodeUtf16(a, ua, error) && Utf8Strict::DecodeUtf16(b, ub, error)) {
        FUZZ_CHECK(Sign(Text::CompareOrdinalUtf16(a, b)) == Sign(ua.compare(ub)),
                   "CompareOrdinalUtf16 differs from comparing the UTF-16 code units");
    }
    const int ignoreCase = Text::CompareOrdinalIgnoreCase(a, b);
    FUZZ_CHECK(Sign(ignoreCase) == -Sign(Text::CompareOrdinalIgnoreCase(b, a)),
               "CompareOrdinalIgnoreCase is not antisymmetric");
    FUZZ_CHECK(Text::EqualsOrdinalIgnoreCase(a, b) == (ignoreCase == 0),
               "EqualsOrdinalIgnoreCase and Compare disagree");
    FUZZ_CHECK(Text::EqualsOrdinalIgnoreCase(a, Text::ToUpperInvariant(a)), "upper-casing changed more than case");
    FUZZ_CHECK(Text::EqualsOrdinalIgnoreCase(a, Text::ToLowerInvariant(a)), "lower-casing changed more than case");
}

void CheckTrimSplit(std::string_view text) {
    const std::string trimmed = Text::Trim(text);
    FUZZ_CHECK(Text::Trim(trimmed) == trimmed, "Trim is not idempotent");
    FUZZ_CHECK(Text::IsBlank(text) == trimmed.empty(), "IsBlank and Trim disagree");
    FUZZ_CHECK(text.find(trimmed) != std::string_view::npos, "Trim made up text");
    // Taking the first byte as separator makes sure that a non-empty text really is split. "a,ba"
    // is cut at 'a' into "", ",b" and "", so the empty pieces at both ends must survive for Join
    // to restore it.
    const char separator = text.empty() ? ',' : text[0];
    FUZZ_CHECK(Text::Join(Text::Split(text, separator), std::string(1, separator)) == text, "Join does not undo Split");
}

// Encodes the raw input and decodes it again, then tries a part of the input as Base64 text in its
// own right.
void CheckBase64(const uint8_t* data, size_t size, std::string_view text) {
    std::vector<uint8_t> decoded;
    std::string error;
    const std::string encoded = Base::Base64::Encode({data, size});
    FUZZ_CHECK(Base::Base64::TryDecode(encoded, decoded, error), "Base64 refuses its own text");
    FUZZ_CHECK(decoded == std::vector<uint8_t>(data, data + size), "Base64 does not decode what it encoded");
    if (Base::Base64::TryDecode(text, decoded, error)) {
        std::vector<uint8_t> again;
        // Compares the bytes and not the texts, so an accepted text need not be spelled the way
        // Encode would write it.
        FUZZ_CHECK(Base::Base64::TryDecode(Base::Base64::Encode(decoded), again, error) && again == decoded,
                   "Base64 text decodes to bytes that do not round-trip");
    } else {
        FUZZ_CHECK(decoded.empty() && !error.empty(), "a refused Base64 text left output or no reason");
    }
}

// The five numbers lie one after another at offsets 0, 8, 12, 20 and 24, so 28 bytes fill them
// all; with fewer, the later ones become zero. The format is arbitrary text, and each formatter
// must either accept it or refuse it with an ArgumentError.
void CheckNumbers(const uint8_t* data, size_t size, std::string_view format) {
    const double d = Take<double>(data, size);
    const float f = Take<float>(data, size, 8);
    const int64_t i = Take<int64_t>(data, size, 12);
    const int32_t a = Take<int32_t>(data, size, 20);
    const int32_t b = Take<int32_t>(data, size, 24);

    // NaN is not equal even to itself, and JSON has no number for NaN or infinity, so only finite
    // values can be compared after a round trip.
    if (std::isfinite(f)) {
        const std::string shortest = NumberFormat::ToShortestString(f);
        FUZZ_CHECK(std::strtof(shortest.c_str(), nullptr) == f, "the shortest float text does not read back");
        float read = 0.0f;
        FUZZ_CHECK(Base::Json::ReadValue(Base::Json::FromFloat(f), read) && read == f,
                   "a float written to JSON does not read back");
    }
    if (std::isfinite(d)) {
        const std::string shortest = NumberFormat::ToShortestString(d);
        FUZZ_CHECK(std::strtod(shortest.c_str(), nullptr) == d, "the shortest double text does not read back");
    }

    const bool accepted = NumberFormat::IsValidFormat(format);
    try {
        NumberFormat::Format(d, format);
        NumberFormat::Format(f, format);
        FUZZ_CHECK(accepted, "a format IsValidFormat refuses was accepted");
    } catch (const Base::ArgumentError&) {
        FUZZ_CHECK(!accepted, "a format IsValidFormat accepts was refused");
    }
    try {
        // The integer overload may accept or refuse the format; only another kind of exception
        // would escape.
        NumberFormat::Format(i, format);
    } catch (const Base::ArgumentError&) {}
    // Stands outside a try block on purpose: this call must cope with a bad format itself, and an
    // exception from it would end the run.
    NumberFormat::FormatOrDefault(d, format);
    std::string composed;
    const std::vector<NumberFormat::FormatArg> args = {i, f, d, std::string(format)};
    const bool composedOk = NumberFormat::TryComposite(format, args, composed);
    try {
        FUZZ_CHECK(NumberFormat::Composite(format, args) == composed && composedOk,
                   "Composite and TryComposite disagree");
    } catch (const Base::ArgumentError&) {
        FUZZ_CHECK(!composedOk, "Composite threw where TryComposite succeeded");
    }

    // Here d can be NaN, infinite or far outside the integer ranges. The results are not compared;
    // the calls only have to return.
    Numbers::ClampToInt32(d);
    Numbers::ClampToInt64(d);
    Numbers::RoundToInt32HalfToEven(d);
    Numbers::RoundToInt64AwayFromZero(d);
    // The remainder keeps the exponent within -63..63.
    Numbers::Pow(f, b % 64);
    // The sum is exact in 64 bits and serves as the reference: 2147483647 + 1 is 2147483648, so
    // CheckedAdd must throw and SaturatingAdd must answer 2147483647.
    const int64_t exact = static_cast<int64_t>(a) + b;
    try {
        FUZZ_CHECK(Numbers::CheckedAdd(a, b) == exact, "CheckedAdd is wrong");
    } catch (const Base::OverflowError&) {
        FUZZ_CHECK(exact > Numbers::Int32Max || exact < Numbers::Int32Min, "CheckedAdd overflowed without cause");
    }
    FUZZ_CHECK(Numbers::SaturatingAdd(a, b) == std::clamp<int64_t>(exact, Numbers::Int32Min, Numbers::Int32Max),
               "SaturatingAdd is wrong");
    // The product of two 32-bit values has a magnitude of at most 2^62, so it is exact here too.
    const int64_t product = static_cast<int64_t>(a) * b;
    FUZZ_CHECK(Numbers::SaturatingMultiply(a, b) == std::clamp<int64_t>(product, Numbers::Int32Min, Numbers::Int32Max),
               "SaturatingMultiply is wrong");
    // No wider type is used for 64-bit products, so the helpers check each other. For 2^62 times 4
    // the wrapped product is 0; CheckedMultiply must throw there, and the saturated product must
    // sit at a limit.
    try {
        FUZZ_CHECK(Numbers::CheckedMultiply(i, static_cast<int64_t>(a)) ==
                       Numbers::WrappingMultiply(i, static_cast<int64_t>(a)),
                   "CheckedMultiply differs from the wrapped product where it does not overflow");
    } catch (const Base::OverflowError&) {
        const int64_t saturated = Numbers::SaturatingMultiply(i, static_cast<int64_t>(a));
        FUZZ_CHECK(saturated == Numbers::Int64Max || saturated == Numbers::Int64Min, "an overflow did not saturate");
    }
}

// Sends one instant through milliseconds, ticks, calendar date and text. A value outside the
// supported years ends the checks through the exception, which is an accepted answer.
void CheckInstants(int64_t value, int32_t months) {
    try {
        const Time::TimePoint t = Time::FromUnixMilliseconds(value);
        FUZZ_CHECK(Time::ToUnixMilliseconds(t) == value, "Unix milliseconds do not read back");
        FUZZ_CHECK(Time::FromTicks(Time::Ticks(t)) == t, "ticks do not read back");
        const Time::Date date = Time::UtcDate(t);
        FUZZ_CHECK(Time::IsValidDate(date.Year, date.Month, date.Day), "a time in range has an invalid date");
        FUZZ_CHECK(Time::ParseRoundTrip(Time::FormatRoundTrip(t)) == t, "a time in range does not read back");
        const Time::Date moved = Time::AddMonths(date, months);
        FUZZ_CHECK(Time::IsValidDate(moved.Year, moved.Month, moved.Day), "AddMonths answered an invalid date");
    } catch (const Base::ArgumentOutOfRangeError&) {
        // outside years 1..9999
    }
}

// Tries the text as a date, a month and a round-trip time in turn; text that does not parse skips
// that block. The days value serves both as a day shift and, reduced, as a time offset.
void CheckTime(std::string_view text, int32_t days) {
    if (const auto date = Time::ParseDate(text)) {
        FUZZ_CHECK(Time::IsValidDate(date->Year, date->Month, date->Day), "ParseDate answered an invalid date");
        FUZZ_CHECK(Time::ParseDate(Time::FormatDate(*date)) == date, "a date does not read back");
        // Stricter than the value check above: ParseDate may accept only the exact spelling that
        // FormatDate writes. Months and round-trip times are held to the value alone.
        FUZZ_CHECK(Time::FormatDate(*date) == text, "a date text is not in its one form");
        // A move past years 1..9999 is refused, never wrapped.
        constexpr int64_t LastDayNumber = 3'652'058; // 9999-12-31
        const int64_t target = Time::DayNumber(*date) + days;
        // Day numbers run from 0 to LastDayNumber. One day after 9999-12-31 is 3652059, so AddDays
        // has to throw instead of answering.
        if (target >= 0 && target <= LastDayNumber) {
            FUZZ_CHECK(Time::DayNumber(Time::AddDays(*date, days)) == target, "AddDays moved by the wrong count");
        } else {
            bool refused = false;
            try {
                (void)Time::AddDays(*date, days);
            } catch (const Base::ArgumentOutOfRangeError&) {
                refused = true;
            }
            FUZZ_CHECK(refused, "AddDays answered a date outside years 1..9999");
        }
    }
    if (const auto month = Time::ParseMonth(text)) {
        FUZZ_CHECK(Time::ParseMonth(Time::FormatMonth(*month)) == month, "a month does not read back");
    }
    if (const auto instant = Time::ParseRoundTrip(text)) {
        FUZZ_CHECK(Time::ParseRoundTrip(Time::FormatRoundTrip(*instant)) == instant,
                   "a round-trip time does not read back");
        // The remainder keeps the sign of days and stays within -839..839, just short of 14 * 60
        // either way.
        const int32_t offset = days % (14 * 60);
        try {
            const Time::Date local = Time::DateAtOffset(*instant, offset);
            FUZZ_CHECK(Time::IsValidDate(local.Year, local.Month, local.Day), "DateAtOffset answered an invalid date");
        } catch (const Base::ArgumentOutOfRangeError&) {
            // the local date falls outside years 1..9999
        }
        // Has its own try block so that a local date refused above does not skip this check.
        try {
            FUZZ_CHECK(Time::ParseRoundTrip(Time::FormatRoundTrip(*instant, offset)) == instant,
                       "a round-trip time with an offset does not read back");
        } catch (const Base::ArgumentOutOfRangeError&) {
            // the local time falls outside years 1..9999
        }
    }
}

} // namespace

// Uses the same bytes in several roles. For "0.00", a newline and 28 more bytes, the first part is
// the format, date and colour text, and the rest supplies the raw numbers and the day shift. The
// UTF-8, trimming and Base64 encoding checks see the whole input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t newline = text.find('\n');
    // Without a newline the length is npos, so first is the whole text and second is empty, which
    // makes all numbers read from second zero.
    const std::string_view first = text.substr(0, newline);
    const std::string_view second = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);

    CheckUtf8(text);
    CheckOrdering(first, second);
    CheckTrimSplit(text);
    CheckBase64(data, size, first);
    CheckNumbers(reinterpret_cast<const uint8_t*>(second.data()), second.size(), first);
    CheckTime(first, Take<int32_t>(reinterpret_cast<const uint8_t*>(second.data()), second.size()));
    // Years 1..9999 span about -62 to 253 trillion milliseconds. The remainder reaches just under
    // 400 trillion either way, so many inputs land in range while refusals are still reached;
    // unreduced 64-bit values would nearly all be refused.
    CheckInstants(Take<int64_t>(data, size) % 400'000'000'000'000, Take<int32_t>(data, size, 8));

    Base::Color color;
    if (Base::TryParseHtmlColor(first, color)) {
        FUZZ_CHECK(Base::ParseHtmlColor(first) == color, "ParseHtmlColor and TryParseHtmlColor disagree");
    }
    // The answer is not compared; the call only has to return for arbitrary text.
    Base::Guid::IsGuidText(first);
    return 0;
}
