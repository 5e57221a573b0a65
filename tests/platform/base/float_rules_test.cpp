#include <gtest/gtest.h>

#include <limits>

#include "platform/base/float_rules.h"

namespace Pelloran::Platform {
namespace {

// A program linked with fast-math starts with subnormals flushed to zero, which changes battle
// results near the smallest floats.
TEST(FloatRules, SubnormalsSurviveArithmetic) {
    volatile float smallest = std::numeric_limits<float>::denorm_min();
    volatile float two = 2.0f;
    const float doubled = smallest * two;
    EXPECT_GT(doubled, 0.0f);
    EXPECT_EQ(doubled / two, std::numeric_limits<float>::denorm_min());
}

// With contraction off (where the processor has fused multiply-add, as phones do), a*b+c rounds the product first; a
// fused multiply-add would keep the exact product and give another last bit for these values.
TEST(FloatRules, ProductsAreRoundedBeforeTheSum) {
    volatile float a = 1.0f + std::numeric_limits<float>::epsilon();
    volatile float b = 1.0f - std::numeric_limits<float>::epsilon();
    volatile float c = -1.0f;
    const float separate = a * b + c;
    EXPECT_EQ(separate, 0.0f);
}

} // namespace
} // namespace Pelloran::Platform
