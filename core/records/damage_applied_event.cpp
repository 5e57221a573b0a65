/*
 * Ties the fields of DamageAppliedEvent to the JSON pair its header declares; a member added to
 * the struct must be added here too, or the JSON will not carry it.
 */
#include "core/records/damage_applied_event.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

PELLORAN_JSON_RECORD(DamageAppliedEvent, Sequence, ServerTick, SourceRuntimeId, SourceUnitId, AbilityId,
                     TargetRuntimeId, AppliedAmount, DisplayAmount, Critical, Killed, SourceKind, Element, StyleKey,
                     LanePlayerId, TargetProgress, TargetPathProgressFixed)

} // namespace Pelloran::Core::Records
