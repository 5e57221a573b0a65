#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/enemy_runtime.h"
#include "core/battle/projectile_runtime.h"
#include "core/combat/combat_fwd.h"
#include "core/combat/flat_id_map.h"
#include "core/combat/hero_damage_ledger.h"
#include "core/records/damage_applied_event.h"
#include "core/records/projectile_snapshot.h"

namespace Pelloran::Core::Combat {

// The combat half of a versus lane rebuilt from a lane snapshot, detached from the lane until it is
// applied. Applying takes over the enemy list and the hero damage, so a state is applied once.
class PvpCombatRestoreState {
public:
    std::vector<std::unique_ptr<Battle::EnemyRuntime>> Enemies;
    std::vector<Battle::ProjectileRuntime> Projectiles;
    std::vector<Records::ProjectileResolutionSnapshot> ProjectileResolutions;
    std::vector<Records::DamageAppliedEvent> DamageEvents;
    // Keyed by board unit runtime id.
    FlatIdMap<float> NextAttackAt;
    FlatIdMap<int32_t> MoonfanAttackPhases;
    FlatIdMap<float> NextPassiveAt;
    // Keyed by hero id, ordinal keys.
    std::map<std::string, float, std::less<>> SkillCooldowns;
    int64_t NextEnemyId = 1;
    int32_t NextProjectileId = 1;
    int64_t NextDamageEventSequence = 0;
    int64_t SimulationTick = 0;
    float ElapsedSeconds = 0.0f;
    float SpawnAccumulator = 0.0f;
    float TotalDamage = 0.0f;
    int32_t PressureEligibleKills = 0;
    int32_t TransferredEnemyCount = 0;
    // In the snapshot's order, which is the order the heroes were first credited.
    HeroDamageLedger HeroDamage;
    float AttackPowerFieldRemaining = 0.0f;
    float AttackPowerFieldMultiplier = 1.0f;
    float TaijiCloudHandsRemaining = 0.0f;
    float RangerCharge = 0.0f;
    float RangerDamageDealt = 0.0f;
    bool RangerClosed = false;
    // Window ends, chosen so that capturing the restored lane writes the snapshot's remaining time.
    float RangerCritUntil = 0.0f;
    float AttackSuppressedUntil = 0.0f;
    std::string LastEvent;
    int32_t Lives = 0;
    int32_t ShieldCharges = 0;
    int32_t Wave = 1;
    int32_t DefeatedEnemies = 0;
    // Value-initialised: Playing.
    BattleOutcome Outcome{};
};

} // namespace Pelloran::Core::Combat
