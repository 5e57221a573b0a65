/*
 * Ties a player command to JSON, including the slots and ids that a given type may leave at their
 * defaults.
 */
#include "core/records/match_command.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

PELLORAN_JSON_RECORD(MatchCommand, Sequence, PlayerId, Type, SourceSlot, TargetSlot, BoardIndex, UnitId, ModuleId)

} // namespace Pelloran::Core::Records
