/*
 * Holds a flat set of combat bonus totals that starts neutral and can be compared as a whole.
 */
#pragma once

namespace Pelloran::Core::Battle {

// What one hero's overclock modules add up to in combat; every field starts at 0.
struct OverclockCombatBonuses {
    float Attack = 0.0f;
    float AttackSpeed = 0.0f;
    float CriticalChance = 0.0f;
    float CriticalDamage = 0.0f;
    float DefensePenetration = 0.0f;
    float ResistancePenetration = 0.0f;
    float VoidPierce = 0.0f;
    float Slow = 0.0f;
    float BossResistance = 0.0f;
    float SpawnSuppression = 0.0f;
    float AdditionalAttack = 0.0f;
    float BossDamage = 0.0f;
    float FlatDefensePenetration = 0.0f;
    float SalvageGold = 0.0f;
    float SiegeGrowth = 0.0f;
    float EnemyCriticalChance = 0.0f;
    float EnemyCriticalDamage = 0.0f;
    float EarlyWard = 0.0f;
    float LastStandSeconds = 0.0f;
    float LastStandAttack = 0.0f;
    float ShieldBypassChance = 0.0f;
    float ShieldExecuteChance = 0.0f;
    float ActionStopChance = 0.0f;

    // Compares every field exactly, with no tolerance: totals added up in a different order may
    // differ in the last bit and count as unequal, and a NaN field makes a value unequal even to
    // itself. A newly added field joins the comparison by itself.
    bool operator==(const OverclockCombatBonuses&) const = default;
};

} // namespace Pelloran::Core::Battle
