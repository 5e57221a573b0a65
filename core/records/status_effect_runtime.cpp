/*
 * Gives StatusEffectRuntime its JSON reading and writing by naming its fields to the shared record
 * macro.
 */
#include "core/records/status_effect_runtime.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

PELLORAN_JSON_RECORD(StatusEffectRuntime, Kind, SourceId, SourceUnitId, Remaining, Magnitude, Stacks, MaxStacks,
                     RefreshRule, TickInterval, NextTick, DamageMode, MaxHealthFraction)

} // namespace Pelloran::Core::Records
