/*
 * Holds the special rules of monster kinds: stat multipliers, regeneration, hit shields and
 * movement locks. The multipliers depend on the kind alone, while the other rules change the
 * runtime monster passed in. Breaking a shield sets a movement lock, which the movement step later
 * uses up.
 */
#include "core/battle/enemy_archetype_rules.h"

#include <cmath>

#include "core/battle/battle_math.h"
#include "core/battle/enemy_runtime.h"

namespace Pelloran::Core::Battle {

float EnemyArchetypeRules::HealthMultiplier(EnemyKind kind) {
    switch (kind) {
    case EnemyKind::Shield: return 5.0f;
    case EnemyKind::Elite: return 10.0f;
    case EnemyKind::Lightning: return 3.0f;
    // Only the exact kinds above are scaled; SplitElite and HitShieldElite get 1.
    default: return 1.0f;
    }
}

float EnemyArchetypeRules::MoveSpeedMultiplier(EnemyKind kind) {
    switch (kind) {
    case EnemyKind::Fast: return 1.6f;
    case EnemyKind::Sprinter: return 1.9f;
    default: return 1.0f;
    }
}

void EnemyArchetypeRules::Regenerate(EnemyRuntime* enemy, float seconds) {
    if (!enemy || !enemy->Definition || enemy->Definition->Kind() != EnemyKind::Regeneration) return;
    if (enemy->Dead || enemy->Escaped || !(enemy->Hp > 0.0f)) return;
    if (!std::isfinite(seconds) || !(seconds > 0.0f)) return;
    // Healing is a negative loss: 1000 maximum health over 0.5 seconds gives -10.
    enemy->ApplyHealthLoss(enemy->MaxHp * -0.02f * seconds);
}

int32_t EnemyArchetypeRules::InitialShieldHits(EnemyKind kind) {
    switch (kind) {
    case EnemyKind::HitShieldElite: return EliteShieldHits;
    case EnemyKind::Shield: return ShieldHitCount;
    default: return 0;
    }
}

bool EnemyArchetypeRules::TryAbsorbHit(EnemyRuntime* enemy) {
    // The elite's hit shield is handled by the damage application, not here.
    if (!enemy || !enemy->Definition || enemy->Definition->Kind() != EnemyKind::Shield) return false;
    if (enemy->ShieldHitsRemaining <= 0) return false;
    enemy->ShieldHitsRemaining--;
    enemy->HasTakenDamage = true;
    if (enemy->ShieldHitsRemaining == 0) {
        // Taking the larger value keeps a longer lock already running from being cut short.
        enemy->MovementLockRemaining = MaxF(enemy->MovementLockRemaining, ShieldBreakRootSeconds);
    }
    return true;
}

float EnemyArchetypeRules::ConsumeMovableSeconds(EnemyRuntime* enemy, float deltaSeconds) {
    if (!enemy || !(deltaSeconds > 0.0f)) return 0.0f;
    const float lock = enemy->MovementLockRemaining;
    // Uses up the lock, so call this once per step. A lock of 0.3 in a step of 0.5 leaves 0.2
    // seconds to walk.
    enemy->MovementLockRemaining = MaxF(0.0f, lock - deltaSeconds);
    return MaxF(0.0f, deltaSeconds - MinF(MaxF(0.0f, lock), deltaSeconds));
}

} // namespace Pelloran::Core::Battle
