/*
 * Converts floating-point and 64-bit values to bounded integers, does integer arithmetic that
 * throws or saturates on overflow, and raises numbers to integer powers. The rounding conversions
 * round first and then go through the two clamping functions, which settle NaN and range. Add,
 * subtract and multiply share templates that take an overflow flag from a compiler builtin and
 * pass it to Checked or Saturate. Nothing here keeps state.
 */
#include "platform/base/numbers.h"

#include "platform/base/errors.h"

namespace Pelloran::Platform::Numbers {

bool Approximately(float a, float b) {
    // Single precision throughout, so the answer matches the rules' own float arithmetic.
    const float tolerance = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), FloatEpsilon * 8.0f);
    // Equal finite values pass this strict test because the tolerance is at least eight denormals.
    // Two equal infinities subtract to NaN and so compare false, as does a NaN on either side.
    return std::fabs(b - a) < tolerance;
}

// nearbyint honours the current rounding mode; the game never leaves the default (to nearest, ties to even).
float RoundHalfToEven(float v) { return std::nearbyint(v); }
double RoundHalfToEven(double v) { return std::nearbyint(v); }

int32_t ClampToInt32(double v) {
    // NaN would fail both range comparisons and reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    // The cast is undefined outside the target range, so both ends, infinities included, are
    // answered before it. 2147483647.9 has become 2147483647 by now and goes on to the cast.
    if (v >= 2147483648.0) return Int32Max;
    if (v <= -2147483648.0) return Int32Min;
    return static_cast<int32_t>(v);
}

int64_t ClampToInt64(double v) {
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    // 2^63 is exactly representable; every double below it converts safely.
    if (v >= 9223372036854775808.0) return Int64Max;
    if (v <= -9223372036854775808.0) return Int64Min;
    return static_cast<int64_t>(v);
}

// The two roundings differ only on ties: 2.5 gives 3 here and 2 in the half-to-even variant, while
// 3.5 gives 4 in both.
int32_t RoundToInt32AwayFromZero(double v) { return ClampToInt32(std::round(v)); }
int32_t RoundToInt32HalfToEven(double v) { return ClampToInt32(std::nearbyint(v)); }
int64_t RoundToInt64AwayFromZero(double v) { return ClampToInt64(std::round(v)); }
int64_t RoundToInt64HalfToEven(double v) { return ClampToInt64(std::nearbyint(v)); }

namespace {

template <class T>
T Checked(bool overflowed, T value) {
    if (overflowed) throw OverflowError();
    return value;
}

// An overflowing sum has the sign of its operands; a difference the sign of a; a product the sign
// the operands' signs give.
template <class T>
T Saturate(bool overflowed, T value, bool positive) {
    if (!overflowed) return value;
    return positive ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
T CheckedAddT(T a, T b) {
    T r;
    const bool overflowed = __builtin_add_overflow(a, b, &r); // before r is read
    return Checked(overflowed, r);
}
template <class T>
T CheckedSubtractT(T a, T b) {
    T r;
    const bool overflowed = __builtin_sub_overflow(a, b, &r); // before r is read
    return Checked(overflowed, r);
}
template <class T>
T CheckedMultiplyT(T a, T b) {
    T r;
    const bool overflowed = __builtin_mul_overflow(a, b, &r); // before r is read
    return Checked(overflowed, r);
}
template <class T>
T SaturatingAddT(T a, T b) {
    T r;
    const bool overflowed = __builtin_add_overflow(a, b, &r);
    // Addition overflows only when both operands have the same sign, so a alone tells the
    // direction.
    return Saturate(overflowed, r, a > 0);
}
template <class T>
T SaturatingSubtractT(T a, T b) {
    T r;
    const bool overflowed = __builtin_sub_overflow(a, b, &r);
    // Zero counts as positive because 0 minus the type's minimum overflows upward.
    return Saturate(overflowed, r, a >= 0);
}
template <class T>
T SaturatingMultiplyT(T a, T b) {
    T r;
    const bool overflowed = __builtin_mul_overflow(a, b, &r);
    // A product that overflows has no zero operand, so equal sign tests mean a positive result:
    // the minimum times -1 saturates to the maximum.
    return Saturate(overflowed, r, (a < 0) == (b < 0));
}

} // namespace

int32_t CheckedAdd(int32_t a, int32_t b) { return CheckedAddT(a, b); }
int32_t CheckedSubtract(int32_t a, int32_t b) { return CheckedSubtractT(a, b); }
int32_t CheckedMultiply(int32_t a, int32_t b) { return CheckedMultiplyT(a, b); }
int64_t CheckedAdd(int64_t a, int64_t b) { return CheckedAddT(a, b); }
int64_t CheckedSubtract(int64_t a, int64_t b) { return CheckedSubtractT(a, b); }
int64_t CheckedMultiply(int64_t a, int64_t b) { return CheckedMultiplyT(a, b); }
int32_t CheckedToInt32(int64_t v) {
    if (v > Int32Max || v < Int32Min) throw OverflowError();
    return static_cast<int32_t>(v);
}

int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturatingAddT(a, b); }
int32_t SaturatingSubtract(int32_t a, int32_t b) { return SaturatingSubtractT(a, b); }
int32_t SaturatingMultiply(int32_t a, int32_t b) { return SaturatingMultiplyT(a, b); }
int64_t SaturatingAdd(int64_t a, int64_t b) { return SaturatingAddT(a, b); }
int64_t SaturatingSubtract(int64_t a, int64_t b) { return SaturatingSubtractT(a, b); }
int64_t SaturatingMultiply(int64_t a, int64_t b) { return SaturatingMultiplyT(a, b); }
int32_t SaturatingToInt32(int64_t v) {
    if (v > Int32Max) return Int32Max;
    if (v < Int32Min) return Int32Min;
    return static_cast<int32_t>(v);
}

namespace {

double PowByRepeatedSquaring(double base, int32_t exponent) {
    // The magnitude in unsigned arithmetic, so that INT32_MIN negates safely.
    uint32_t e = exponent < 0 ? 0u - static_cast<uint32_t>(exponent) : static_cast<uint32_t>(exponent);
    double result = 1.0;
    double square = base;
    // Each bit of e decides whether the current square joins the result. For 3^5, e is binary 101:
    // the result takes 3, the square passes through 9 to 81, and 3 * 81 gives 243. Exponent 0
    // skips the loop and gives 1 for every base.
    while (e != 0) {
        if (e & 1u) result *= square;
        e >>= 1;
        if (e != 0) square *= square;
    }
    // The reciprocal is taken once at the end, so a power that overflows to infinity comes back as
    // 0.
    return exponent < 0 ? 1.0 / result : result;
}

} // namespace

float Pow(float base, int32_t exponent) {
    return static_cast<float>(PowByRepeatedSquaring(static_cast<double>(base), exponent));
}

double Pow(double base, int32_t exponent) { return PowByRepeatedSquaring(base, exponent); }

} // namespace Pelloran::Platform::Numbers
