/*
 * Ties a match event to JSON, carrying both the slot and the runtime id of source and target.
 */
#include "core/records/match_event.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

PELLORAN_JSON_RECORD(MatchEvent, HunterEffectSequence, SourceSlot, TargetSlot, SourceRuntimeId, TargetRuntimeId,
                     TargetPlayerId, Tick, CommandSequence, PlayerId, EventId, Message, FailureCode, Value)

} // namespace Pelloran::Core::Records
