/*
 * Gathers one player's lane into a single value: economy, board, combat counters, random states
 * and the objects in flight. The nested records are held by value, so copying a LaneSnapshot
 * copies its vectors and strings too and shares nothing with the source. Several members are
 * positions in a running process, such as the next ids, the tick and the random states, and they
 * belong together with the lists captured at the same instant.
 */
#pragma once

#include "core/records/damage_applied_event.h"
#include "core/records/enemy_snapshot.h"
#include "core/records/lane_records.h"
#include "core/records/overclock_loadout.h"
#include "core/records/overclock_snapshots.h"
#include "core/records/projectile_snapshot.h"
#include "platform/base/json_fwd.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Pelloran::Core::Records {

// One lane (one player) at one instant.
struct LaneSnapshot {
    std::vector<Records::OverclockLoadout> OverclockLoadouts;
    std::vector<Records::OverclockChoiceSnapshot> OverclockChoices;
    int32_t OverclockSuppressedWave = 0;
    Records::OverclockStrategicSnapshot OverclockStrategy;
    std::string PlayerId;
    int32_t BoardRows = 0;
    int32_t BoardColumns = 0;
    // Starts at 1, not 0 like the rows and columns: a default lane has one board.
    int32_t BoardCount = 1;
    int32_t Gold = 0;
    int32_t FreeSummonsRemaining = 0;
    int32_t SummonCost = 0;
    int32_t NextBoardUnitId = 0;
    bool BossMagicMark = false;
    int32_t PetrifiedUnitRuntimeId = 0;
    int32_t PetrifiedUpgradeLevel = 0;
    bool BossSummonHalfPrice = false;
    int32_t PaidSummonCount = 0;
    int32_t Lives = 0;
    int32_t Charge = 0;
    int32_t Contributed = 0;
    int32_t Relays = 0;
    int32_t ControlHits = 0;
    int32_t Rescues = 0;
    int32_t Interrupts = 0;
    int64_t AssistedDamage = 0;
    bool ReliefActive = false;
    int32_t StartingLives = 0;
    int32_t Wave = 0;
    int32_t Kills = 0;
    // A stored count, separate from the EnemyStates list; changing one does not update the other.
    int32_t Enemies = 0;
    int32_t Shields = 0;
    bool Finished = false;
    bool Surrendered = false;
    // Two separate 64-bit states, one for battle and one for combat. JSON has to keep them as
    // whole integers: read through a double, 9007199254740993 would become 9007199254740992, which
    // is a different state.
    uint64_t BattleRandomState = 0;
    uint64_t CombatRandomState = 0;
    // Enemy and projectile ids start at 1, so 0 is left free, matching the 0 that runtime id
    // fields hold by default. The damage sequence below starts at 0 instead.
    int64_t NextLaneLocalEnemyRuntimeId = 1;
    int32_t NextProjectileRuntimeId = 1;
    int64_t NextDamageEventSequence = 0;
    int64_t CombatSimulationTick = 0;
    float CombatElapsedSeconds = 0.0f;
    float SpawnAccumulator = 0.0f;
    float TotalDamage = 0.0f;
    int32_t PressureEligibleKills = 0;
    int32_t TransferredEnemyCount = 0;
    int32_t ShopDispatchCount = 0;
    std::string DuelTacticId;
    float DuelTacticStartedAt = 0.0f;
    float DuelTacticRemaining = 0.0f;
    int32_t BossBreaches = 0;
    int32_t BossBreachLoss = 0;
    std::vector<HeroDamageSnapshot> HeroDamage;
    int64_t PressurePending = 0;
    int32_t ReportedKills = 0;
    float BotActionTimer = 0.0f;
    int32_t BotUpgradeCounter = 0;
    float AttackPowerFieldRemaining = 0.0f;
    // A factor, so its neutral value is 1; a default of 0 would wipe out whatever it multiplies.
    float AttackPowerFieldMultiplier = 1.0f;
    int32_t PursuitStacks = 0;
    std::vector<DarkBladeSnapshot> DarkBlades;
    float PursuitPassiveElapsed = 0.0f;
    bool PursuitPassiveActive = false;
    bool HunterActiveUnlocked = false;
    bool HunterActiveUsed = false;
    float RangerCharge = 0.0f;
    float RangerDamageDealt = 0.0f;
    bool RangerClosed = false;
    float RangerCritRemaining = 0.0f;
    float AttackSuppressionRemaining = 0.0f;
    float TaijiCloudHandsRemaining = 0.0f;
    std::string CombatLastEvent;
    std::vector<BoardUnitSnapshot> Board;
    std::vector<BattleUpgradeSnapshot> Upgrades;
    std::vector<EnemySnapshot> EnemyStates;
    std::vector<ProjectileSnapshot> ProjectileStates;
    std::vector<ProjectileResolutionSnapshot> RecentProjectileResolutions;
    std::vector<AttackTimerSnapshot> AttackTimers;
    std::vector<PassiveTimerSnapshot> PassiveTimers;
    std::vector<SkillCooldownSnapshot> SkillCooldowns;
    std::vector<Records::DamageAppliedEvent> RecentDamageEvents;
};

void FromJson(const Platform::Json::json& j, LaneSnapshot& value);
Platform::Json::json ToJson(const LaneSnapshot& value);

} // namespace Pelloran::Core::Records
