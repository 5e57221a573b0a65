// The blaze cue window: once per (tick, caster), per lane, never for an older tick.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "screens/battle/lanes/blaze_cue_window.h"

namespace Pelloran::Screens::Battle {
namespace {

struct Ask {
    bool local;
    int64_t tick;
    int32_t caster;
    bool first;
};

TEST(BlazeCueWindowTest, AnswersFirstOncePerTickAndCasterOnEachLane) {
    const std::vector<Ask> asks = {
        {true, 10, 7, true},   // a new cast
        {true, 10, 7, false},  // the same cast hitting another enemy
        {true, 10, 8, true},   // another caster at that tick
        {false, 10, 7, true},  // the away lane keeps its own window
        {false, 10, 7, false}, //
        {true, 9, 9, false},   // an older tick, even for a new caster
        {true, 11, 7, true},   // a newer tick forgets the casters of the last one
        {true, 10, 8, false},  // the tick before is now older
        {true, 11, 8, true},   //
        {false, 11, 7, true},  //
        {true, -5, 1, false},  //
    };
    BlazeCueWindow window;
    for (size_t i = 0; i < asks.size(); ++i) {
        const Ask& a = asks[i];
        EXPECT_EQ(window.First(a.local, a.tick, a.caster), a.first) << "ask " << i;
    }
    EXPECT_EQ(window.Home().last, 11);
    EXPECT_EQ(window.Home().casters.size(), 2u);
}

TEST(BlazeCueWindowTest, ClearForgetsBothWindows) {
    BlazeCueWindow window;
    EXPECT_TRUE(window.First(true, 40, 1));
    EXPECT_TRUE(window.First(false, 40, 1));
    window.Clear();
    EXPECT_EQ(window.Home().last, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(window.Away().last, std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(window.Home().casters.empty());
    // A fresh battle starts its ticks again from zero.
    EXPECT_TRUE(window.First(true, 0, 1));
    EXPECT_TRUE(window.First(false, 0, 1));
    // An empty window takes even the smallest tick.
    window.Clear();
    EXPECT_TRUE(window.First(true, std::numeric_limits<int64_t>::min(), 3));
    EXPECT_FALSE(window.First(true, std::numeric_limits<int64_t>::min(), 3));
}

} // namespace
} // namespace Pelloran::Screens::Battle
