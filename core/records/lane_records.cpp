/*
 * Ties the small per-player, per-unit and per-hero records of a lane to JSON, one list for each
 * struct. The lists stand apart from the structs, so a renamed or added member has to be changed
 * in both places.
 */
#include "core/records/lane_records.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

PELLORAN_JSON_RECORD(PlayerCommandSequenceSnapshot, PlayerId, LastAcceptedSequence)

PELLORAN_JSON_RECORD(BoardUnitSnapshot, Slot, RuntimeId, UnitId, StarRank)

PELLORAN_JSON_RECORD(BattleUpgradeSnapshot, UnitId, Level, LevelCap, Cost, CanAfford, IsMaxLevel)

PELLORAN_JSON_RECORD(AttackTimerSnapshot, UnitRuntimeId, NextAttackAt, MoonfanAttackPhase)

PELLORAN_JSON_RECORD(PassiveTimerSnapshot, UnitRuntimeId, NextTriggerAt)

PELLORAN_JSON_RECORD(SkillCooldownSnapshot, UnitId, Remaining)

PELLORAN_JSON_RECORD(DarkBladeSnapshot, TargetRuntimeId, MarkedStarRank, SecondsRemaining)

PELLORAN_JSON_RECORD(HeroDamageSnapshot, UnitId, Damage)

} // namespace Pelloran::Core::Records
