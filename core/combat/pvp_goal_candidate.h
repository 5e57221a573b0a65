#pragma once

#include <cstdint>

#include "core/battle/enemy_runtime.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {

// An enemy of a versus lane whose step this frame reached the goal. It stays on the lane, active,
// until the match commits or rolls it back. The enemy is owned by its lane.
struct PvpGoalCandidate {
    Battle::EnemyRuntime* Enemy;
    int64_t PreviousProgressFixed;
    int64_t CurrentProgressFixed;

    // Throws ArgumentNullError "enemy" for none.
    PvpGoalCandidate(Battle::EnemyRuntime* enemy, int64_t previousProgressFixed, int64_t currentProgressFixed)
        : Enemy(enemy), PreviousProgressFixed(previousProgressFixed), CurrentProgressFixed(currentProgressFixed) {
        if (enemy == nullptr) throw Platform::ArgumentNullError("enemy");
    }
};

} // namespace Pelloran::Core::Combat
