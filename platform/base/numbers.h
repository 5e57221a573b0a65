#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/base/float_rules.h"

namespace Pelloran::Platform::Numbers {

// The smallest positive float (the denormal 2^-149): the engine's float epsilon.
inline constexpr float FloatEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float FloatMax = std::numeric_limits<float>::max();
inline constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
inline constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();
inline constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();
inline constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();
inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr double DoublePi = std::numbers::pi;

// Into 0..1 as std::clamp(v, 0, 1) would (a -0 stays -0), except that a NaN reads as 0: a ratio such
// as elapsed / duration over a zero duration must not leak a NaN into a colour or a scale.
constexpr float Clamp01(float v) { return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f; }

// The smoothstep polynomial t * t * (3 - 2t), written in that order (the expanded 3t^2 - 2t^3 rounds
// differently). It does not clamp: t is already in 0..1, or the caller passes Clamp01(t).
constexpr float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

// |a - b| < max(1e-6 * max(|a|, |b|), 8 * FloatEpsilon).
bool Approximately(float a, float b);

// Neither infinite nor NaN.
inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(double v) { return std::isfinite(v); }

// Rounding of the value to an integral value of the same type.
inline float RoundHalfAwayFromZero(float v) { return std::round(v); }
inline double RoundHalfAwayFromZero(double v) { return std::round(v); }
float RoundHalfToEven(float v);
double RoundHalfToEven(double v);
inline float Truncate(float v) { return std::trunc(v); }
inline double Truncate(double v) { return std::trunc(v); }

// Float to integer conversions that never hit undefined behaviour: NaN gives 0 and values out of
// range clamp to the integer type's limits. The value is truncated toward zero first.
int32_t ClampToInt32(double v);
int64_t ClampToInt64(double v);
// Rounded variants (the rounding applied, then clamped as above).
int32_t RoundToInt32AwayFromZero(double v);
int32_t RoundToInt32HalfToEven(double v);
int64_t RoundToInt64AwayFromZero(double v);
int64_t RoundToInt64HalfToEven(double v);

// Checked arithmetic: throws OverflowError when the result leaves the type.
int32_t CheckedAdd(int32_t a, int32_t b);
int32_t CheckedSubtract(int32_t a, int32_t b);
int32_t CheckedMultiply(int32_t a, int32_t b);
int64_t CheckedAdd(int64_t a, int64_t b);
int64_t CheckedSubtract(int64_t a, int64_t b);
int64_t CheckedMultiply(int64_t a, int64_t b);
int32_t CheckedToInt32(int64_t v);

// Saturating arithmetic: clamps at the type's limits.
int32_t SaturatingAdd(int32_t a, int32_t b);
int32_t SaturatingSubtract(int32_t a, int32_t b);
int32_t SaturatingMultiply(int32_t a, int32_t b);
int64_t SaturatingAdd(int64_t a, int64_t b);
int64_t SaturatingSubtract(int64_t a, int64_t b);
int64_t SaturatingMultiply(int64_t a, int64_t b);
int32_t SaturatingToInt32(int64_t v);

// Two's-complement wrap-around, computed in unsigned arithmetic.
constexpr int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrappingMultiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int64_t WrappingAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t WrappingMultiply(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// Deterministic integer powers, the same on every machine (powf differs between C libraries):
// repeated squaring in double precision, rounded once to the result type. A negative exponent
// gives 1 / base^-exponent.
float Pow(float base, int32_t exponent);
double Pow(double base, int32_t exponent);

} // namespace Pelloran::Platform::Numbers
