/*
 * Checks two ways of writing an amount as text. FormatDamage gives the whole number, with
 * thousands separators on request; Format shortens it to one decimal with K, M, B or T and turns
 * to exponent form from 1E+15 on. Both are run over doubles first and then over integer overloads.
 * In both, negative and non-finite amounts come out as "0", and halves round away from zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ui/kit/compact_number_formatter.h"

namespace Pelloran::UI {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct DamageCase {
    double amount;
    bool group;
    const char* text;
};

// The 2.5 case tells this rounding from half to even, which would give 2. The -0.4 case must not
// leave a "-0".
TEST(CompactNumberFormatter, FormatDamageRoundsHalfAwayFromZeroAndGroupsOnRequest) {
    const DamageCase cases[] = {
        {0, true, "0"},
        {0.49, true, "0"},
        {0.5, true, "1"},
        {2.5, false, "3"},
        {999.5, true, "1,000"},
        {999.5, false, "1000"},
        {1234567, true, "1,234,567"},
        {1234567, false, "1234567"},
        {12345678901.4, true, "12,345,678,901"},
        {-5, true, "0"},
        {-0.4, false, "0"},
        {NaN, true, "0"},
        {Inf, true, "0"},
        {-Inf, false, "0"},
        // A double is written from its shortest round-trip digits; the integer overload is exact.
        {9223372036854775807.0, true, "9,223,372,036,854,776,000"},
    };
    for (const DamageCase& c : cases)
        EXPECT_EQ(CompactNumberFormatter::FormatDamage(c.amount, c.group), c.text) << c.amount << " " << c.group;
}

// The largest value has 19 digits, more than a double holds: converted, it would become
// 9223372036854775808. It must therefore be formatted as an integer all the way.
TEST(CompactNumberFormatter, FormatDamageOfIntegersIsExactToTheLargest64BitValue) {
    EXPECT_EQ(CompactNumberFormatter::FormatDamage(std::numeric_limits<int64_t>::max(), true),
              "9,223,372,036,854,775,807");
    EXPECT_EQ(CompactNumberFormatter::FormatDamage(std::numeric_limits<int64_t>::max(), false), "9223372036854775807");
    EXPECT_EQ(CompactNumberFormatter::FormatDamage(std::numeric_limits<int64_t>::min(), true), "0");
    EXPECT_EQ(CompactNumberFormatter::FormatDamage(int32_t{1500}, true), "1,500");
    EXPECT_EQ(CompactNumberFormatter::FormatDamage(int32_t{-1}, true), "0");
}

struct CompactCase {
    double amount;
    const char* text;
};

// Rounding can carry an amount into the next unit. 999949 is 999.949K and stays "999.9K", but
// 999950 rounds to 1000.0K and must read "1M". Likewise 999.96e12 rounds to 1000.0T, and with no
// suffix after T it becomes "1E+15". A trailing ".0" is dropped.
TEST(CompactNumberFormatter, FormatIsAnIntegerBelowAThousandThenOneDecimalWithASuffix) {
    const CompactCase cases[] = {
        {0, "0"},
        {7.5, "8"},
        {999, "999"},
        {999.4, "999"},
        {999.5, "1K"},
        {1000, "1K"},
        {1050, "1.1K"}, // 1.05 rounds half away from zero
        {1049, "1K"},
        {12345, "12.3K"},
        {999949, "999.9K"},
        {999950, "1M"}, // not "1000K"
        {1000000, "1M"},
        {2500000, "2.5M"},
        {1234567890, "1.2B"},
        {999999999999.0, "1T"},
        {4.56e12, "4.6T"},
        {999.96e12, "1E+15"},
        {1e15, "1E+15"},
        {1.234e18, "1.23E+18"},
        {9223372036854775807.0, "9.22E+18"},
        {-1, "0"},
        {-1e9, "0"},
        {NaN, "0"},
        {Inf, "0"},
        {-Inf, "0"},
    };
    for (const CompactCase& c : cases) EXPECT_EQ(CompactNumberFormatter::Format(c.amount), c.text) << c.amount;
}

TEST(CompactNumberFormatter, FormatOfIntegers) {
    EXPECT_EQ(CompactNumberFormatter::Format(int64_t{1500}), "1.5K");
    EXPECT_EQ(CompactNumberFormatter::Format(std::numeric_limits<int64_t>::max()), "9.22E+18");
    EXPECT_EQ(CompactNumberFormatter::Format(std::numeric_limits<int64_t>::min()), "0");
    EXPECT_EQ(CompactNumberFormatter::Format(int32_t{42}), "42");
}

} // namespace
} // namespace Pelloran::UI
