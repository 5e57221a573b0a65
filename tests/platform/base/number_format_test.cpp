/*
 * Pins the text that numbers become under custom patterns, standard letter formats and composite
 * templates. The tables pair a value and a format with the exact expected text, and a mismatch
 * prints both so that the failing row can be found. Formatting uses invariant marks, a comma for
 * groups and a point for decimals, unless a composite call is given other separators. A bad format
 * or template throws ArgumentError from the direct calls, while the Try and OrDefault variants
 * answer without throwing.
 */
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/number_format.h"

#include <limits>

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::NumberFormat;

namespace {
struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};
} // namespace

TEST(NumberFormat, CustomPatternsRoundHalfAwayFromZero) {
    // Rounding starts from the shortest decimal digits and not from the binary value: the double
    // nearest 1.005 lies slightly below it, yet "0.##" must give 1.01. A comma between digit
    // places groups thousands, but one after the last digit divides by 1000, so 1500 under "0," is
    // 1.5 and rounds to 2. "#" drops an insignificant zero, hence ".5", and "%" multiplies by 100
    // first.
    const DoubleCase cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {120.4, "0", "120"},
        {131.6, "0", "132"},
        {11.2, "0", "11"},
        {0.5, "0", "1"},
        {7, "00", "07"},
        {100, "00", "100"},
        {1.5, "0.#", "1.5"},
        {2.0, "0.#", "2"},
        {0.25, "0.#", "0.3"},
        {1.0, "0.0", "1.0"},
        {0.05, "0.0", "0.1"},
        {0.15, "0.##", "0.15"},
        {1.005, "0.##", "1.01"},
        {0.999, "0.##", "1"},
        {1234.5678, "0.###", "1234.568"},
        {0.00005, "0.####", "0.0001"},
        {0.1234565, "0.######", "0.123457"},
        {1234567.0, "#,0", "1,234,567"},
        {-1234.6, "#,0", "-1,235"},
        {12.0, "#,0", "12"},
        {0.0, "#,0", "0"},
        {0.5, "#.##", ".5"},
        {0.25, "0%", "25%"},
        {1.5, "0 秒", "2 秒"},
        {3.0, "'x'0\\#", "x3#"},
        {1500.0, "0,", "2"},
        {1234567.0, "#,0.00", "1,234,567.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, NegativeValuesThatRoundToZeroHaveNoMinus) {
    // The sign has to be decided after rounding. -0.04 to one decimal leaves no digits but zero
    // and loses its minus, while -0.06 becomes -0.1 and keeps it.
    EXPECT_EQ(Format(-0.04, "0.#"), "0");
    EXPECT_EQ(Format(-0.4, "0"), "0");
    EXPECT_EQ(Format(-0.0, "0.##"), "0");
    EXPECT_EQ(Format(-0.001, "N2"), "0.00");
    EXPECT_EQ(Format(-0.06, "0.#"), "-0.1");
}

TEST(NumberFormat, FloatsRoundFromTheirShortestDigits) {
    // The exact binary values lie just below the halves; the authored digits decide.
    EXPECT_EQ(Format(0.315f, "0.##"), "0.32");
    EXPECT_EQ(Format(1.005f, "0.##"), "1.01");
    EXPECT_EQ(Format(2.675f, "0.##"), "2.68");
    // The float subtraction gives 0.14999998 in shortest digits, which rounds to 0.15 at two
    // decimals.
    EXPECT_EQ(Format(1.25f - 1.1f, "0.##"), "0.15");
    EXPECT_EQ(Format(0.1f, "0.######"), "0.1");
    EXPECT_EQ(Format(1.5f, "0.#"), "1.5");
    // As a double, 0.1f carries its binary tail.
    EXPECT_EQ(Format(static_cast<double>(0.1f), "0.#########"), "0.100000001");
}

TEST(NumberFormat, ScientificPattern) {
    // Rounding the mantissa can carry into the exponent: 9.999e15 becomes 10.00 at two decimals
    // and must be written 1E+16, not 10E+15. "E+0" shows a plus on positive exponents, while "E00"
    // omits it and pads the exponent to two digits.
    const DoubleCase cases[] = {
        {1234567.0, "0.##E+0", "1.23E+6"}, {1e15, "0.##E+0", "1E+15"},         {2.5e18, "0.##E+0", "2.5E+18"},
        {9.999e15, "0.##E+0", "1E+16"},    {0.00012345, "0.##E+0", "1.23E-4"}, {0.0, "0.##E+0", "0E+0"},
        {-1234.0, "0.##E+0", "-1.23E+3"},  {1234.0, "0.0E00", "1.2E03"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, StandardFormats) {
    // Without a precision, N and F write two decimals, and the letter may be lower case. P scales
    // before it rounds: 12.3456 becomes 1234.56, then 1,235%.
    const DoubleCase cases[] = {
        {1234567.0, "N0", "1,234,567"},
        {1234567.5, "N0", "1,234,568"},
        {-999.5, "N0", "-1,000"},
        {1234.5, "N", "1,234.50"},
        {0.25, "P0", "25%"},
        {0.125, "P1", "12.5%"},
        {12.3456, "P0", "1,235%"},
        {0.123, "F5", "0.12300"},
        {2.5, "F0", "3"},
        {1234.5, "F", "1234.50"},
        {1234.5, "n1", "1,234.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, Integers) {
    struct Case {
        int64_t value;
        const char* format;
        const char* expected;
    };
    // The int64_t minimum has no positive counterpart in its type, so its digits cannot be
    // obtained by simply negating it. D is accepted here, while a floating value with D throws.
    const Case cases[] = {
        {1, "00", "01"},
        {100, "00", "100"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "#,0", "-1,234,567"},
        {42, "", "42"},
        {42, "D5", "00042"},
        {-42, "D", "-42"},
        {7, "0.##", "7"},
        {3, "F2", "3.00"},
        {std::numeric_limits<int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.format), c.expected) << c.value << " " << c.format;
    EXPECT_EQ(Format(int32_t{5}, "00"), "05");
}

TEST(NumberFormat, NonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Format(std::numeric_limits<double>::quiet_NaN(), "0.##"), "NaN");
    EXPECT_EQ(Format(inf, "N0"), "Infinity");
    EXPECT_EQ(Format(-std::numeric_limits<float>::infinity(), "0"), "-Infinity");
}

TEST(NumberFormat, ValidityAndTheDefaultFallback) {
    struct Case {
        const char* format;
        bool valid;
    };
    // Literal text may follow the digits, as in "0 秒", but digits may not resume after it, as in
    // "0 0". An unclosed quote, a backslash with nothing after it and a section separator are
    // refused too.
    const Case cases[] = {
        {"0", true},     {"0.##", true}, {"#,0", true},  {"0.##E+0", true}, {"N0", true},   {"P0", true},
        {"F5", true},    {"", true},     {"0 秒", true}, {"D", false},      {"X", false},   {"Q2", false},
        {"N100", false}, {"abc", false}, {"'0", false},  {"0;-0", false},   {"0 0", false}, {"\\", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidFormat(c.format), c.valid) << c.format;

    // The invalid "X" falls back to a format that gives two decimals here, so 1.236 becomes 1.24.
    EXPECT_EQ(FormatOrDefault(1.236, "X"), "1.24");
    EXPECT_EQ(FormatOrDefault(1.236, "0.#"), "1.2");
    EXPECT_THROW(Format(1.5, "X"), ArgumentError);
    EXPECT_THROW(Format(1.5, "D"), ArgumentError);
    // NaN has a fixed text under a valid format, but an invalid format must still throw, so the
    // value may not bypass the format check.
    EXPECT_THROW(Format(std::numeric_limits<double>::quiet_NaN(), "X"), ArgumentError);
}

TEST(NumberFormat, ShortestRoundTripText) {
    struct FloatCase {
        float value;
        const char* expected;
    };
    // 1e7f turns to exponent form because plain text would need padding zeros, while 16777216
    // stays plain as its own digits reach the units place. The literal 1.5e-45f rounds to the
    // smallest subnormal, whose shortest text is 1E-45. Exponents have at least two digits.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {3.3199997f, "3.3199997"},
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"},
        {1234567.0f, "1234567"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-45f, "1E-45"},
        {3.4028235e38f, "3.4028235E+38"},
    };
    for (const auto& c : floats) EXPECT_EQ(ToShortestString(c.value), c.expected) << c.expected;
    struct DoubleShortCase {
        double value;
        const char* expected;
    };
    const DoubleShortCase doubles[] = {
        {0.1, "0.1"},
        {1e20, "1E+20"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1234567890123456"},
        {0.30000000000000004, "0.30000000000000004"},
        {-1e-5, "-1E-05"},
        {1.5e-300, "1.5E-300"},
    };
    for (const auto& c : doubles) EXPECT_EQ(ToShortestString(c.value), c.expected) << c.expected;
    EXPECT_EQ(Format(0.1f, ""), "0.1");
    EXPECT_EQ(Format(2.5, ""), "2.5");
}

TEST(NumberFormat, CompositeFormats) {
    EXPECT_EQ(Composite("相鄰英雄的攻擊力加成再增加{0:0.#}個百分點。", {1.5f}),
              "相鄰英雄的攻擊力加成再增加1.5個百分點。");
    EXPECT_EQ(Composite("challenge-floor-{0:00}", {1}), "challenge-floor-01");
    EXPECT_EQ(Composite("challenge-floor-{0:00}", {100}), "challenge-floor-100");
    EXPECT_EQ(Composite("spawn time {0} exceeds elapsed {1}", {2.5f, 1.25}), "spawn time 2.5 exceeds elapsed 1.25");
    EXPECT_EQ(Composite("{1}/{0:N0}/{1}", {int64_t{1234567}, "x"}), "x/1,234,567/x");
    // Doubled braces stand for one literal brace, so "{{{0}}}" reads as a literal brace, the
    // placeholder and a closing literal brace.
    EXPECT_EQ(Composite("{{0}} {{{0}}}", {7}), "{0} {7}");
    EXPECT_EQ(Composite("{0:P0}", {0.25}), "25%");
    // A text argument is inserted as it is, and its number format has no effect.
    EXPECT_EQ(Composite("{0:0.##}", {std::string("text")}), "text");
    EXPECT_EQ(Composite("no items", {}), "no items");
}

TEST(NumberFormat, CompositeWritesNumbersWithTheGivenMarksAndLeavesTextAlone) {
    const Separators points{'.', ','};
    struct Case {
        std::string_view Template;
        std::vector<FormatArg> Args;
        std::string Invariant, Pointed;
    };
    // The last row shows that marks are swapped inside inserted numbers and not in the finished
    // text: the points and commas of the template and of the string argument stay put.
    const std::vector<Case> cases = {
        {"{0:N0} 鑽石", {1280}, "1,280 鑽石", "1.280 鑽石"},
        {"{0:N2}", {1234567.891}, "1,234,567.89", "1.234.567,89"},
        {"{0:0.#} 秒, {1}", {2.5f, 3}, "2.5 秒, 3", "2,5 秒, 3"},
        {"{0:P1}", {0.125}, "12.5%", "12,5%"},
        {"v1.2, {0}", {std::string("1,5.0")}, "v1.2, 1,5.0", "v1.2, 1,5.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Composite(c.Template, c.Args), c.Invariant) << c.Template;
        EXPECT_EQ(Composite(c.Template, c.Args, points), c.Pointed) << c.Template;
        std::string tried;
        EXPECT_TRUE(TryComposite(c.Template, c.Args, tried, points));
        EXPECT_EQ(tried, c.Pointed);
    }
    EXPECT_EQ(Format(1280, "N0"), "1,280") << "the plain formatter stays invariant";
    // Both marks have to be swapped in one pass. Replacing commas first and points second would
    // turn "-1,234.5" into "-1,234,5".
    EXPECT_EQ(WithSeparators("-1,234.5", points), "-1.234,5");
    EXPECT_EQ(WithSeparators("-1,234.5", {}), "-1,234.5");
}

TEST(NumberFormat, MalformedCompositesThrowAndTryAnswersFalse) {
    // "{1}" is well formed but fails because a single argument is passed, and "{0:X}" fails on its
    // number format.
    const char* malformed[] = {"{", "}", "{0", "{a}", "{}", "{0:0.#", "{1}", "a } b", "{0:{}}", "{0:X}", "{ 0}"};
    for (const char* t : malformed) {
        EXPECT_THROW(Composite(t, {1.5}), ArgumentError) << t;
        // The preset text shows that a failed attempt leaves the output string untouched.
        std::string result = "unchanged";
        EXPECT_FALSE(TryComposite(t, {1.5}, result)) << t;
        EXPECT_EQ(result, "unchanged");
    }
    std::string result;
    EXPECT_TRUE(TryComposite("{0:0.#} 秒", {2.25}, result));
    EXPECT_EQ(result, "2.3 秒");
}
