#pragma once

namespace Pelloran::Core::Battle {

class EnemyDefinition;
class EnemyRuntime;

struct EnemyMovementSystem {
    // Progress units per second: the route's first corner reached in the kind's walking time.
    static float BaseSpeed(const EnemyDefinition* definition, float firstCornerProgress);
    static float ResolveCurrentSpeed(const EnemyRuntime* enemy);
};

} // namespace Pelloran::Core::Battle
