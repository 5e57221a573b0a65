#include "core/battlepass/battle_pass_experience.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/profile/player_profile.h"

using Pelloran::Core::BattlePass::BattlePassExperience;
using Pelloran::Core::Profile::BattlePassProgressData;

namespace {

struct AddCase {
    int32_t Level, Experience, Cap, Amount;
    int32_t WantLevel, WantExperience;
};

constexpr int32_t Max = std::numeric_limits<int32_t>::max();

constexpr AddCase Cases[] = {
    {0, 0, 30, 250, 2, 50},
    {3, 40, 30, 60, 4, 0},
    {29, 90, 30, 20, 30, 0}, // reaching the cap drops the remainder
    {30, 0, 30, 100, 30, 0}, // nothing beyond the cap
    {0, 0, 0, 5000, 30, 0},  // a cap below 1 means 30
    {0, 0, -4, 150, 1, 50},
    {-3, -10, 30, 150, 1, 50},          // negative stored values count as 0
    {40, 20, 30, 1, 30, 0},             // a level above the cap is brought down to it
    {30000000, 0, Max, 1, 30000000, 1}, // level × 100 leaves 32 bits
    {0, 99, Max, Max, 21474837, 46},
    {5, 10, 30, 0, 5, 10}, // no amount: unchanged
    {5, 10, 30, -50, 5, 10},
};

} // namespace

TEST(BattlePassExperience, AddAccumulatesHundredPerLevelUpToTheCap) {
    for (const AddCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.Level << "/" << c.Experience << " cap " << c.Cap << " +" << c.Amount);
        BattlePassProgressData progress;
        progress.UnlockedLevel = c.Level;
        progress.ExperienceInLevel = c.Experience;
        progress.LevelCap = c.Cap;
        BattlePassExperience::Add(&progress, c.Amount);
        EXPECT_EQ(progress.UnlockedLevel, c.WantLevel);
        EXPECT_EQ(progress.ExperienceInLevel, c.WantExperience);
        EXPECT_EQ(progress.LevelCap, c.Cap);
    }
    EXPECT_NO_THROW(BattlePassExperience::Add(nullptr, 100));
}
