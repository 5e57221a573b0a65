/*
 * Ties a whole lane to JSON: its scalar counters and timers, its strategy record, and the lists of
 * units, monsters, projectiles, timers and recent events. The nested records have JSON functions
 * of their own, so a change inside one of them is made in its own list and not here.
 */
#include "core/records/lane_snapshot.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

// The order here need not match the order of some other record, but the names must match the
// members of LaneSnapshot. A counter missing from this list would be absent from the JSON, and a
// lane rebuilt from it could not recover the value.
PELLORAN_JSON_RECORD(LaneSnapshot, OverclockLoadouts, OverclockChoices, OverclockSuppressedWave, OverclockStrategy,
                     PlayerId, BoardRows, BoardColumns, BoardCount, Gold, FreeSummonsRemaining, SummonCost,
                     NextBoardUnitId, BossMagicMark, PetrifiedUnitRuntimeId, PetrifiedUpgradeLevel, BossSummonHalfPrice,
                     PaidSummonCount, Lives, Charge, Contributed, Relays, ControlHits, Rescues, Interrupts,
                     AssistedDamage, ReliefActive, StartingLives, Wave, Kills, Enemies, Shields, Finished, Surrendered,
                     BattleRandomState, CombatRandomState, NextLaneLocalEnemyRuntimeId, NextProjectileRuntimeId,
                     NextDamageEventSequence, CombatSimulationTick, CombatElapsedSeconds, SpawnAccumulator, TotalDamage,
                     PressureEligibleKills, TransferredEnemyCount, ShopDispatchCount, DuelTacticId, DuelTacticStartedAt,
                     DuelTacticRemaining, BossBreaches, BossBreachLoss, HeroDamage, PressurePending, ReportedKills,
                     BotActionTimer, BotUpgradeCounter, AttackPowerFieldRemaining, AttackPowerFieldMultiplier,
                     PursuitStacks, DarkBlades, PursuitPassiveElapsed, PursuitPassiveActive, HunterActiveUnlocked,
                     HunterActiveUsed, RangerCharge, RangerDamageDealt, RangerClosed, RangerCritRemaining,
                     AttackSuppressionRemaining, TaijiCloudHandsRemaining, CombatLastEvent, Board, Upgrades,
                     EnemyStates, ProjectileStates, RecentProjectileResolutions, AttackTimers, PassiveTimers,
                     SkillCooldowns, RecentDamageEvents)

} // namespace Pelloran::Core::Records
