#pragma once

#include <cstdint>

namespace Pelloran::Core::Profile {
struct BattlePassProgressData;
}

namespace Pelloran::Core::BattlePass {

// Battle pass experience: 100 a level, up to the progress's level cap.
struct BattlePassExperience {
    static constexpr int32_t ExperiencePerLevel = 100;
    static constexpr int32_t DefaultLevelCap = 30;

    // Nothing for absent progress or an amount of 0 or less.
    static void Add(Profile::BattlePassProgressData* progress, int32_t amount);
};

} // namespace Pelloran::Core::BattlePass
