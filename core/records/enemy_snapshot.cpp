/*
 * Ties a monster snapshot to JSON as one flat record: the fields inherited from EnemyState and
 * those EnemySnapshot adds stand in the same list, with no nested object for the base.
 */
#include "core/records/enemy_snapshot.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

// A field added to EnemyState has to be added here as well; copying the state whole would carry
// it, but the JSON would not.
PELLORAN_JSON_RECORD(EnemySnapshot, SnowCrest, StarRushUntil, RuntimeId, EnemyRuntimeId, EnemyId, Hp, MaxHp,
                     BaseMoveSpeed, CurrentMoveSpeed, Defense, PhysicalResistance, MagicResistance, HitRadius,
                     StatusResistance, SpawnSpacing, IsTargetable, HasTakenDamage, IsSplitOffspring,
                     ShieldHitsRemaining, MovementLockRemaining, SwiftBlade, SwiftBladeTickRemaining,
                     SwiftBladeHitCount, SwiftBladeSourceRuntimeId, EnemyTags, ElementResistances, ActiveEffects,
                     Progress, PathId, SegmentIndex, SegmentProgressFixed, PathProgressFixed, CoreDamageFixed,
                     ReachedGoal, TerminalState, IsBoss, LastBossCastTime, BossCastSlotMask, BossCastAtSeconds,
                     GeneratesPressure, IsShopDispatch, IsAutoTransfer)

} // namespace Pelloran::Core::Records
