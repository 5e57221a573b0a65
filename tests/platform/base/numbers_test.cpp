/*
 * Pins numeric helpers at the points where implementations tend to differ: ties, type limits, NaN,
 * signed zero and overflow. The integer helpers come in families that treat an out-of-range result
 * differently, by throwing, by clamping or by wrapping, and the same limits are tried against each
 * family. Power and interpolation results are compared exactly where the last bit matters and with
 * a tolerance where the expected value is a rounded decimal. Several checks compare bit patterns,
 * since ordinary equality cannot tell the two zeros apart.
 */
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/numbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Numbers;

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
} // namespace

TEST(Numbers, ApproximatelyUsesARelativeToleranceWithATinyFloor) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The allowed gap grows with the values: 0.5 passes and 1.5 fails at one million, while near 1
    // a gap of 5e-7 passes and 2e-6 fails. At zero the floor takes over and the comparison is
    // strict, so 7 epsilons pass and exactly 8 do not. NaN is not close to anything, itself
    // included.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0f + 5e-7f, true},
        {1.0f, 1.000002f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 1.5f, false},
        {0.0f, 7 * FloatEpsilon, true},
        {0.0f, 8 * FloatEpsilon, false},
        {-1e-45f, 1e-45f, true},
        {0.0f, 1e-30f, false},
        {std::nanf(""), std::nanf(""), false},
        {1.0f, std::nanf(""), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // The swapped call checks that the result does not depend on argument order.
        EXPECT_EQ(Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(Numbers, RoundingOfHalves) {
    struct Case {
        double v, awayFromZero, toEven;
    };
    // Ties to even picks the even neighbour, so 1.5 and 2.5 both become 2, and 3166.5 becomes
    // 3166. The values just beside 2.5 stay on their side when narrowed to float, so one row
    // serves both types. Equality treats -0.0 and 0.0 as the same, so the sign of a zero result is
    // not checked here.
    const Case cases[] = {
        {0.5, 1, 0},    {1.5, 2, 2},    {2.5, 3, 2},    {-0.5, -1, -0},       {-2.5, -3, -2},
        {2.4999, 2, 2}, {2.5001, 3, 3}, {-1.5, -2, -2}, {3166.5, 3167, 3166},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfAwayFromZero(c.v), c.awayFromZero) << c.v;
        EXPECT_EQ(RoundHalfToEven(c.v), c.toEven) << c.v;
        EXPECT_EQ(RoundHalfAwayFromZero(static_cast<float>(c.v)), static_cast<float>(c.awayFromZero)) << c.v;
        EXPECT_EQ(RoundHalfToEven(static_cast<float>(c.v)), static_cast<float>(c.toEven)) << c.v;
    }
    EXPECT_EQ(Truncate(-2.7), -2.0);
    EXPECT_EQ(Truncate(2.7f), 2.0f);
}

TEST(Numbers, FloatToIntegerConversionsClampAndMapNaNToZero) {
    struct Case {
        double v;
        int32_t clamped32, away32, even32;
        int64_t clamped64;
    };
    // Converting an out-of-range double or a NaN to an integer is undefined in C++, so the limits
    // have to be handled before the cast. The plain clamp truncates, which is why -0.7 gives 0
    // there but -1 from both roundings. 2147483647.5 would round up to 2147483648, so the rounded
    // value needs clamping as well.
    const Case cases[] = {
        {NaN, 0, 0, 0, 0},
        {Inf, Int32Max, Int32Max, Int32Max, Int64Max},
        {-Inf, Int32Min, Int32Min, Int32Min, Int64Min},
        {2.5, 2, 3, 2, 2},
        {-2.5, -2, -3, -2, -2},
        {-0.7, 0, -1, -1, 0},
        {2147483647.4, Int32Max, Int32Max, Int32Max, 2147483647},
        {2147483647.5, Int32Max, Int32Max, Int32Max, 2147483647},
        {2147483648.0, Int32Max, Int32Max, Int32Max, 2147483648LL},
        {-2147483648.9, Int32Min, Int32Min, Int32Min, -2147483648LL},
        {-2147483649.0, Int32Min, Int32Min, Int32Min, -2147483649LL},
        {9223372036854775808.0, Int32Max, Int32Max, Int32Max, Int64Max},
        {-9223372036854775808.0, Int32Min, Int32Min, Int32Min, Int64Min},
        {1e300, Int32Max, Int32Max, Int32Max, Int64Max},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampToInt32(c.v), c.clamped32) << c.v;
        EXPECT_EQ(RoundToInt32AwayFromZero(c.v), c.away32) << c.v;
        EXPECT_EQ(RoundToInt32HalfToEven(c.v), c.even32) << c.v;
        EXPECT_EQ(ClampToInt64(c.v), c.clamped64) << c.v;
    }
    EXPECT_EQ(RoundToInt64AwayFromZero(-2.5), -3);
    EXPECT_EQ(RoundToInt64HalfToEven(-2.5), -2);
    EXPECT_EQ(RoundToInt64HalfToEven(NaN), 0);
    // The largest double below 2^63 still converts exactly.
    EXPECT_EQ(ClampToInt64(9223372036854774784.0), 9223372036854774784LL);
}

TEST(Numbers, CheckedArithmeticThrowsOnOverflow) {
    EXPECT_EQ(CheckedAdd(Int32Max - 1, 1), Int32Max);
    EXPECT_EQ(CheckedSubtract(Int32Min + 1, 1), Int32Min);
    // 46340 is the largest int32_t whose square fits. 46341 squared is 2147488281, past the
    // maximum of 2147483647, and is expected to throw below.
    EXPECT_EQ(CheckedMultiply(int32_t{46340}, int32_t{46340}), 2147395600);
    EXPECT_EQ(CheckedAdd(Int64Max - 1, int64_t{1}), Int64Max);
    EXPECT_EQ(CheckedMultiply(int64_t{-3037000499}, int64_t{3037000499}), -9223372030926249001LL);
    EXPECT_EQ(CheckedToInt32(int64_t{Int32Min}), Int32Min);

    EXPECT_THROW(CheckedAdd(Int32Max, 1), OverflowError);
    EXPECT_THROW(CheckedSubtract(Int32Min, 1), OverflowError);
    // The result would be 2147483648, one more than the maximum. Multiplying the minimum by -1
    // fails for the same reason.
    EXPECT_THROW(CheckedSubtract(0, Int32Min), OverflowError);
    EXPECT_THROW(CheckedMultiply(int32_t{46341}, int32_t{46341}), OverflowError);
    EXPECT_THROW(CheckedMultiply(Int32Min, -1), OverflowError);
    EXPECT_THROW(CheckedAdd(Int64Max, int64_t{1}), OverflowError);
    EXPECT_THROW(CheckedSubtract(Int64Min, int64_t{1}), OverflowError);
    EXPECT_THROW(CheckedMultiply(Int64Min, int64_t{-1}), OverflowError);
    EXPECT_THROW(CheckedToInt32(int64_t{Int32Max} + 1), OverflowError);
    EXPECT_THROW(CheckedToInt32(int64_t{Int32Min} - 1), OverflowError);
}

TEST(Numbers, SaturatingArithmeticClampsAtTheLimits) {
    struct Case32 {
        int32_t a, b, sum, difference, product;
    };
    // A clamped result must go to the limit on the side of the true result. With -1 and Int32Min
    // the difference is exactly Int32Max and needs no clamping, while the product 2147483648 does.
    // 65536 times -65536 is -2^32, which would wrap to 0, so looking at the wrapped value alone
    // would miss the overflow.
    const Case32 cases32[] = {
        {Int32Max, 1, Int32Max, Int32Max - 1, Int32Max},
        {Int32Min, -1, Int32Min, Int32Min + 1, Int32Max},
        {Int32Min, 1, Int32Min + 1, Int32Min, Int32Min},
        {0, Int32Min, Int32Min, Int32Max, 0},
        {-1, Int32Min, Int32Min, Int32Max, Int32Max},
        {65536, -65536, 0, 131072, Int32Min},
        {3, 4, 7, -1, 12},
    };
    for (const auto& c : cases32) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << ", " << c.b;
        EXPECT_EQ(SaturatingSubtract(c.a, c.b), c.difference) << c.a << ", " << c.b;
        EXPECT_EQ(SaturatingMultiply(c.a, c.b), c.product) << c.a << ", " << c.b;
    }
    struct Case64 {
        int64_t a, b, sum, difference, product;
    };
    // The last row repeats that trap in 64 bits: the product is -2^64, whose low 64 bits are zero.
    const Case64 cases64[] = {
        {Int64Max, 1, Int64Max, Int64Max - 1, Int64Max},
        {Int64Min, -1, Int64Min, Int64Min + 1, Int64Max},
        {0, Int64Min, Int64Min, Int64Max, 0},
        {int64_t{1} << 32, -(int64_t{1} << 32), 0, int64_t{1} << 33, Int64Min},
    };
    for (const auto& c : cases64) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << ", " << c.b;
        EXPECT_EQ(SaturatingSubtract(c.a, c.b), c.difference) << c.a << ", " << c.b;
        EXPECT_EQ(SaturatingMultiply(c.a, c.b), c.product) << c.a << ", " << c.b;
    }
    EXPECT_EQ(SaturatingToInt32(int64_t{1} << 40), Int32Max);
    EXPECT_EQ(SaturatingToInt32(-(int64_t{1} << 40)), Int32Min);
    EXPECT_EQ(SaturatingToInt32(int64_t{-5}), -5);
}

TEST(Numbers, WrappingArithmeticIsTwosComplement) {
    EXPECT_EQ(WrappingAdd(Int32Max, 1), Int32Min);
    // The expected value is computed in unsigned arithmetic, which is defined to wrap, and then
    // converted. The same product in int32_t would be undefined behaviour.
    EXPECT_EQ(WrappingMultiply(int32_t{1664525}, int32_t{1013904223}), static_cast<int32_t>(1664525u * 1013904223u));
    EXPECT_EQ(WrappingAdd(Int64Max, int64_t{1}), Int64Min);
    EXPECT_EQ(WrappingMultiply(Int64Min, int64_t{-1}), Int64Min);
}

TEST(Numbers, PowHandlesZeroNegativeAndExtremeExponents) {
    EXPECT_EQ(Pow(2.0f, 0), 1.0f);
    EXPECT_EQ(Pow(0.0f, 0), 1.0f);
    EXPECT_EQ(Pow(2.0f, 10), 1024.0f);
    EXPECT_EQ(Pow(2.0f, -2), 0.25f);
    EXPECT_EQ(Pow(-2.0, 3), -8.0);
    // Int32Min cannot be negated in int32_t, so turning a negative exponent positive needs a wider
    // or unsigned type. The exponent is even, hence +1.
    EXPECT_EQ(Pow(-1.0, Int32Min), 1.0);
    EXPECT_EQ(Pow(2.0f, 200), std::numeric_limits<float>::infinity());
    // 2^-1075 lies halfway between zero and the smallest subnormal, 2^-1074, and the tie goes to
    // the even side, which is zero.
    EXPECT_EQ(Pow(2.0, -1075), 0.0);
}

TEST(Numbers, PowGoldenValuesOfTheRefundSeries) {
    // a = 150 x 1.18^(i - 1) in single precision, widened to double and rounded ties to even.
    const auto term = [](int32_t i) {
        // The power is rounded to float before the multiplication, whose result is a float again.
        // For i = 1 the exponent is 0 and the term is the bare 150.
        const float a = 150.0f * Pow(1.18f, i - 1);
        return RoundToInt64HalfToEven(static_cast<double>(a));
    };
    EXPECT_EQ(term(1), 150);
    EXPECT_EQ(term(2), 177);
    EXPECT_EQ(term(20), 3482);
    EXPECT_EQ(term(21), 4109);
}

TEST(Numbers, PowGoldenValuesOfTheEndlessHealthMultiplier) {
    // Checkpoint multiplier 1.65 every 10 waves, growth 0.065 per wave inside a block.
    const auto multiplier = [](int32_t wave) {
        const int32_t n = 10;
        const int32_t b = wave / n;
        // The first block starts at wave 1, so its offset is wave - 1, while later blocks start on
        // a multiple of ten with offset 0. Wave 19 has b = 1 and k = 9, giving 1.65 x 1.585 =
        // 2.61525.
        const int32_t k = b == 0 ? wave - 1 : wave % n;
        return Pow(1.65f, b) * (1.0f + 0.065f * static_cast<float>(k));
    };
    struct Case {
        int32_t wave;
        float expected;
    };
    const Case cases[] = {{1, 1.0f}, {9, 1.52f}, {10, 1.65f}, {11, 1.75725f}, {19, 2.61525f}, {20, 2.7225f}};
    for (const auto& c : cases) EXPECT_NEAR(multiplier(c.wave), c.expected, 2e-6f) << c.wave;
}

TEST(Numbers, PowGoldenValuesOfTheFloorHealthMultiplier) {
    struct Case {
        int32_t floor;
        float expected;
        float tolerance;
    };
    // Past the first row, the tolerance is half a unit of the last digit written in the expected
    // value, for example 5e-5 for 1.5513.
    const Case cases[] = {
        {1, 1.0f, 0.0f}, {10, 1.5513f, 5e-5f}, {11, 1.6289f, 5e-5f}, {50, 10.921f, 5e-4f}, {100, 125.24f, 5e-3f},
    };
    for (const auto& c : cases) {
        // The power is taken in double and narrowed once at the end, unlike the single-precision
        // series above.
        const float m = static_cast<float>(Pow(1.05, c.floor - 1));
        EXPECT_NEAR(m, c.expected, c.tolerance) << c.floor;
    }
}

// The versus monster growth 1.1^floor(t / 15) and the boss growth 1.75^(wave - 1), against values
// rounded once from the exact product (this machine's powf is one unit off for 1.1^56).
TEST(Numbers, PowIsTheCorrectlyRoundedPowerOfTheMonsterGrowth) {
    EXPECT_EQ(Pow(1.1f, 56), 207.96530151367188f);
    EXPECT_EQ(Pow(1.1f, 100), 13780.642578125f);
    EXPECT_EQ(Pow(1.75f, 20), 72570.640625f);
}

TEST(Numbers, PiIsTheValueEveryWrittenOutPiRoundsTo) {
    // These are checked at compile time, so both constants must stay constexpr. Doubling is exact
    // in binary floating point, so twice the constant must equal the rounded literal of two pi.
    static_assert(Pi == 3.14159265f);
    static_assert(Pi == 3.14159265358979f);
    static_assert(Pi == 3.14159265358979323846f);
    static_assert(2.0f * Pi == 6.2831853071795864769f);
    static_assert(DoublePi == 3.14159265358979323846);
    static_assert(DoublePi == 3.141592653589793);
    static_assert(2.0 * DoublePi == 6.283185307179586);
    EXPECT_EQ(std::bit_cast<uint32_t>(Pi), 0x40490FDBu);
}

TEST(Numbers, Clamp01ReadsANaNAsZeroAndOtherwiseClampsAsStdClamp) {
    // Comparing bits demands positive zero. With EXPECT_EQ on the floats, a result of -0.0 would
    // pass as well.
    EXPECT_EQ(std::bit_cast<uint32_t>(Clamp01(std::nanf(""))), 0u);
    EXPECT_EQ(std::bit_cast<uint32_t>(Clamp01(-std::nanf(""))), 0u);
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {-inf,  -2.0f,        -FloatEpsilon, -0.0f,       0.0f, FloatEpsilon,
                            0.25f, 0.999999940f, 1.0f,          1.00000012f, 7.5f, inf};
    for (const float v : values) {
        // std::clamp returns -0.0 unchanged, because it is not less than 0.0, so the sign must
        // survive here, while -2.0 gives the positive lower bound.
        EXPECT_EQ(std::bit_cast<uint32_t>(Clamp01(v)), std::bit_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f))) << v;
    }
    EXPECT_TRUE(std::signbit(Clamp01(-0.0f)));
    EXPECT_FALSE(std::signbit(Clamp01(-2.0f)));
    EXPECT_EQ(Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Clamp01(-inf), 0.0f);
    EXPECT_EQ(Clamp01(inf), 1.0f);
}

TEST(Numbers, SmoothStepIsTheFactoredPolynomial) {
    struct Case {
        float t, expected;
    };
    // With t * t * (3 - 2t), 0.25 gives 0.0625 x 2.5 = 0.15625. These inputs and results are exact
    // in binary, so they cannot tell the two ways of writing the polynomial apart.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.25f, 0.15625f}, {0.75f, 0.84375f}};
    for (const auto& c : cases) EXPECT_EQ(SmoothStep(c.t), c.expected) << c.t;
    // Goldens of the factored form; the expanded 3t^2 - 2t^3 gives the neighbouring float for these.
    const std::pair<float, uint32_t> bits[] = {{0.3f, 0x3E5D2F1Cu}, {0.7f, 0x3F48B439u}, {0.9f, 0x3F78D4FDu}};
    for (const auto& [t, expected] : bits) EXPECT_EQ(std::bit_cast<uint32_t>(SmoothStep(t)), expected) << t;
    // It does not clamp: outside 0..1 the polynomial carries on.
    EXPECT_EQ(SmoothStep(2.0f), -4.0f);
    // Here t * t is 1 and 3 - 2t is 5.
    EXPECT_EQ(SmoothStep(-1.0f), 5.0f);
}
