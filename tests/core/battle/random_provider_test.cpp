/*
 * Fixes the exact number sequence of the deterministic random provider, since a run can only be
 * replayed if seed and state produce the same draws. The golden cases tie a seed to its initial
 * state and first raw output; the remaining tests check the bounded and fractional draws, saving
 * and restoring state, and rejected bounds. State is all that has to be carried over to continue a
 * sequence in another instance.
 */
#include "core/battle/random_provider.h"

#include <gtest/gtest.h>

#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

struct SeedCase {
    int32_t seed;
    uint64_t state;
    uint64_t firstOutput;
};

class SeedGolden : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeedGolden, StateAndFirstDraw) {
    const SeedCase c = GetParam();
    DeterministicRandomProvider random(c.seed);
    EXPECT_EQ(random.State(), c.state);
    EXPECT_EQ(random.NextUInt64(), c.firstOutput);
}

INSTANTIATE_TEST_SUITE_P(DeterministicRandomProvider, SeedGolden,
                         ::testing::Values(SeedCase{0, 0xE220A8397B1DCDAFull, 0x7BBCB40D550682D0ull},
                                           SeedCase{1, 0x910A2DEC89025CC1ull, 0x4B46A55DF3611B9Bull},
                                           // A negative seed is zero-extended: it seeds from 0xFFFFFFFF.
                                           SeedCase{-1, 0x73B13BA2AFF181C0ull, 0x792812A989BA5F9Cull}));

// Each line builds a new provider, so all the seed 0 lines convert the same raw output,
// 0x7BBCB40D550682D0. Its remainder is 8 modulo 10 and 6 modulo 7, and as a fraction of 2^64 it is
// about 0.48335.
TEST(DeterministicRandomProvider, FirstDrawOfSeedZeroInEveryForm) {
    EXPECT_EQ(DeterministicRandomProvider(0).Next(10), 8);
    EXPECT_EQ(DeterministicRandomProvider(0).Next(7), 6);
    EXPECT_DOUBLE_EQ(DeterministicRandomProvider(0).NextDouble(), 0.4833481342839381);
    EXPECT_EQ(DeterministicRandomProvider(1).Next(10), 5);
}

TEST(DeterministicRandomProvider, DrawsStayInRange) {
    DeterministicRandomProvider random(12345);
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = random.Next(3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(random.Next(1), 0);
}

TEST(DeterministicRandomProvider, RestoreStateZeroUsesTheFallback) {
    DeterministicRandomProvider random(5);
    random.RestoreState(0);
    EXPECT_EQ(random.State(), 0x9E3779B97F4A7C15ull);
    EXPECT_EQ(random.State(), DeterministicRandomProvider::NonZeroFallback);
}

TEST(DeterministicRandomProvider, RestoredStateReplaysLaterDraws) {
    DeterministicRandomProvider a(77);
    // Moves past the seeded state, so the saved value is one from the middle of a sequence.
    a.Next(100);
    const uint64_t saved = a.State();
    std::vector<int32_t> first;
    for (int i = 0; i < 20; ++i) first.push_back(a.Next(1000));
    // An unrelated seed shows that nothing of it survives RestoreState.
    DeterministicRandomProvider b(-9);
    b.RestoreState(saved);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b.Next(1000), first[i]);
}

TEST(DeterministicRandomProvider, BoundBelowOneThrowsWithoutConsumingADraw) {
    for (int32_t bound : {0, -3}) {
        DeterministicRandomProvider random(0);
        const uint64_t before = random.State();
        try {
            random.Next(bound);
            FAIL() << "no error for bound " << bound;
        } catch (const Platform::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "maximumExclusive");
        }
        // The bound is rejected before the state advances: the next draw is still 8, the first one
        // of seed 0.
        EXPECT_EQ(random.State(), before);
        EXPECT_EQ(random.Next(10), 8);
    }
}

TEST(DeterministicRandomProvider, MixIsTheSplitMixFinaliser) {
    // Seeding is Mix(seed + golden gamma).
    EXPECT_EQ(DeterministicRandomProvider::Mix(0x9E3779B97F4A7C15ull), 0xE220A8397B1DCDAFull);
    // Mix leaves zero at zero, so seed 0 owes its non-zero state to the constant added beforehand.
    EXPECT_EQ(DeterministicRandomProvider::Mix(0), 0u);
}

} // namespace
} // namespace Pelloran::Core::Battle
