#include <gtest/gtest.h>

#include "screens/battle/coop/coop_boss_countdown.h"

namespace Pelloran::Screens::Battle {
namespace {

// A round more than one boss wave late (its round index lagging the clock) still counts to a boss
// that is ahead, never one already due.
TEST(CoopBossCountdown, MovesOnToTheFirstBossStillAhead) {
    struct Case {
        int32_t round;
        float now;
        int32_t wave;
        float dueAt;
    };
    const Case cases[] = {
        {1, 12.0f, 5, 49.0f},     {5, 48.99f, 5, 49.0f},        {5, 49.0f, 10, 99.0f},   {6, 55.0f, 10, 99.0f},
        {10, 99.0f, 15, 149.0f},  {5, 99.0f, 15, 149.0f},       {5, 150.0f, 20, 199.0f}, {1, 248.5f, 25, 249.0f},
        {11, 100.0f, 15, 149.0f}, {800, 7999.0f, 805, 8049.0f},
    };
    for (const Case& c : cases) {
        const CoopBossCountdown next = CoopBossCountdown::Next(c.round, c.now);
        EXPECT_EQ(next.Wave, c.wave) << c.round << " at " << c.now;
        EXPECT_EQ(next.DueAt, c.dueAt) << c.round << " at " << c.now;
        EXPECT_GT(next.DueAt, c.now) << c.round << " at " << c.now;
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
