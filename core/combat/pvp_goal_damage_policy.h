#pragma once

#include <cstdint>

#include "core/battle/enemy_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {

// The core damage frozen into a versus monster when it spawns: a boss takes 30 lives, anything else 1.
class PvpGoalDamagePolicy {
public:
    static constexpr int32_t VersusStartingLives = 40;
    static constexpr int32_t CoopStartingLives = 80;
    static constexpr int64_t NormalDamageFixed = 1;
    static constexpr int64_t BossDamageFixed = 30;

    // Throws ArgumentNullError "definition" for none.
    int64_t FreezeForSpawn(const Battle::EnemyDefinition* definition) const {
        if (definition == nullptr) throw Platform::ArgumentNullError("definition");
        return definition->IsBoss() ? BossDamageFixed : NormalDamageFixed;
    }

    bool IsValidForDefinition(const Battle::EnemyDefinition* definition, int64_t coreDamageFixed) const {
        return definition != nullptr && coreDamageFixed == FreezeForSpawn(definition);
    }
};

} // namespace Pelloran::Core::Combat
