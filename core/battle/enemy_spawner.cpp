#include "core/battle/enemy_spawner.h"

#include <cmath>
#include <limits>

#include "core/battle/enemy_runtime.h"

namespace Pelloran::Core::Battle {

bool EnemySpawner::TryFindSpawnProgress(const std::vector<EnemyRuntime*>* activeEnemies, float minimumSpacing,
                                        bool usesCanonicalPath, float& normalizedProgress) {
    normalizedProgress = 0.0f;
    if (!(minimumSpacing > 0.0f)) return true;
    const float spacing = minimumSpacing > 0.1f ? 0.1f : minimumSpacing;

    std::vector<float> occupied;
    if (activeEnemies) {
        for (const EnemyRuntime* e : *activeEnemies) {
            if (!e || e->Dead || e->Escaped || !(e->Hp > 0.0f) || !e->IsTargetable) continue;
            occupied.push_back(usesCanonicalPath ? static_cast<float>(e->PathProgressFixed) / 10000.0f
                                                 : e->Progress / 100.0f);
        }
    }

    // A tiny spacing gives a step count past int range (infinity for a denormal); every candidate
    // passes the distance test below such a spacing anyway, so the bound only keeps the conversion defined.
    const float stepCount = std::floor(1.0f / spacing);
    constexpr int MaxSteps = std::numeric_limits<int>::max() - 1;
    const int steps = stepCount < static_cast<float>(MaxSteps) ? static_cast<int>(stepCount) : MaxSteps;
    for (int i = 0; i <= steps; ++i) {
        const float candidate = spacing * static_cast<float>(i);
        if (candidate >= 1.0f) break;
        bool free = true;
        for (float p : occupied) {
            if (!(spacing <= std::fabs(p - candidate) + 0.000001f)) {
                free = false;
                break;
            }
        }
        if (free) {
            normalizedProgress = candidate;
            return true;
        }
    }
    normalizedProgress = 0.0f;
    return false;
}

} // namespace Pelloran::Core::Battle
