/*
 * Ties the overclock choice and the overclock strategy to JSON as two separate records, one for a
 * hero and one for a lane.
 */
#include "core/records/overclock_snapshots.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

PELLORAN_JSON_RECORD(OverclockChoiceSnapshot, UnitId, Options, SelectedModuleId)

PELLORAN_JSON_RECORD(OverclockStrategicSnapshot, SiegeKillCount, IncomingHealthBonus, CriticalChancePenalty,
                     CriticalDamagePenalty, WardBlockCount, WardRemainingRounds, LastStandUsed, InvulnerableUntil,
                     InvulnerableRemaining, PermanentAttackBonus)

} // namespace Pelloran::Core::Records
