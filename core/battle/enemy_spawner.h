#pragma once

#include <vector>

namespace Pelloran::Core::Battle {

class EnemyRuntime;

struct EnemySpawner {
    // The first position along the normalised path (0..1) at least minimumSpacing away from every
    // living, targetable monster. A null list counts as empty; null entries are skipped.
    static bool TryFindSpawnProgress(const std::vector<EnemyRuntime*>* activeEnemies, float minimumSpacing,
                                     bool usesCanonicalPath, float& normalizedProgress);
};

} // namespace Pelloran::Core::Battle
