/*
 * Adds experience to a pass by turning level and remainder into one total and splitting it again,
 * so one award can raise several levels.
 */
#include "core/battlepass/battle_pass_experience.h"

#include <algorithm>

#include "core/profile/player_profile.h"

namespace Pelloran::Core::BattlePass {

void BattlePassExperience::Add(Profile::BattlePassProgressData* progress, int32_t amount) {
    if (progress == nullptr || amount <= 0) return;
    const int64_t cap = progress->LevelCap < 1 ? DefaultLevelCap : progress->LevelCap;
    // Summed in 64 bits to avoid overflow; negative stored values count as zero.
    const int64_t total = static_cast<int64_t>(std::max(0, progress->UnlockedLevel)) * ExperiencePerLevel + amount +
                          std::max(0, progress->ExperienceInLevel);
    const int64_t level = std::min(cap, total / ExperiencePerLevel);
    progress->UnlockedLevel = static_cast<int32_t>(level);
    // Experience beyond the cap is dropped.
    progress->ExperienceInLevel = level >= cap ? 0 : static_cast<int32_t>(total % ExperiencePerLevel);
}

} // namespace Pelloran::Core::BattlePass
