/*
 * Works out how fast a monster advances along its route: a pace set by its kind, and a live speed
 * scaled by its status effects that drops to 0 once it is dead or gone.
 */
#include "core/battle/enemy_movement_system.h"

#include "core/battle/enemy_runtime.h"

namespace Pelloran::Core::Battle {

namespace {

float SecondsToFirstCorner(EnemyKind kind) {
    switch (kind) {
    case EnemyKind::Fast:
    case EnemyKind::Flying:
    case EnemyKind::Lightning: return 5.3f;
    case EnemyKind::Armored:
    case EnemyKind::Boss:
    case EnemyKind::Tank: return 6.8f;
    case EnemyKind::Sprinter: return 4.8f;
    default: return 6.0f;
    }
}

} // namespace

float EnemyMovementSystem::BaseSpeed(const EnemyDefinition* definition, float firstCornerProgress) {
    // Only the sign of the authored speed matters.
    if (!definition || definition->Speed() <= 0.0f) return 0.0f;
    // With the corner at progress 12, a Sprinter gets 12 / 4.8 = 2.5 units per second.
    return firstCornerProgress / SecondsToFirstCorner(definition->Kind());
}

float EnemyMovementSystem::ResolveCurrentSpeed(const EnemyRuntime* enemy) {
    // Negating Hp > 0 makes a NaN health stop the monster too.
    if (!enemy || enemy->Dead || enemy->Escaped || !(enemy->Hp > 0.0f)) return 0.0f;
    return enemy->BaseMoveSpeed * enemy->StatusEffects.MovementMultiplier();
}

} // namespace Pelloran::Core::Battle
