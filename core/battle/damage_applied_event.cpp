/*
 * Converts a damage event to and from a JSON object, one line per field. The two functions mirror
 * each other: a key written by one is read by the other under the same literal name.
 */
#include "core/battle/damage_applied_event.h"

namespace Pelloran::Core::Battle {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// Fills an existing event in place. The keys are literals, so renaming a member leaves the format
// alone, while changing a literal must be done in both functions or the value is lost on a round
// trip.
void FromJson(const json& j, DamageAppliedEvent& value) {
    Read(j, "Sequence", value.Sequence);
    Read(j, "ServerTick", value.ServerTick);
    Read(j, "SourceRuntimeId", value.SourceRuntimeId);
    Read(j, "SourceUnitId", value.SourceUnitId);
    Read(j, "AbilityId", value.AbilityId);
    Read(j, "TargetRuntimeId", value.TargetRuntimeId);
    Read(j, "AppliedAmount", value.AppliedAmount);
    Read(j, "DisplayAmount", value.DisplayAmount);
    Read(j, "Critical", value.Critical);
    Read(j, "Killed", value.Killed);
    Read(j, "SourceKind", value.SourceKind);
    Read(j, "Element", value.Element);
    Read(j, "StyleKey", value.StyleKey);
    Read(j, "LanePlayerId", value.LanePlayerId);
    Read(j, "TargetProgress", value.TargetProgress);
    Read(j, "TargetPathProgressFixed", value.TargetPathProgressFixed);
}

json ToJson(const DamageAppliedEvent& value) {
    json j = json::object();
    Write(j, "Sequence", value.Sequence);
    Write(j, "ServerTick", value.ServerTick);
    Write(j, "SourceRuntimeId", value.SourceRuntimeId);
    Write(j, "SourceUnitId", value.SourceUnitId);
    Write(j, "AbilityId", value.AbilityId);
    Write(j, "TargetRuntimeId", value.TargetRuntimeId);
    // The applied and displayed amounts travel as separate values; neither is worked out from the
    // other here, so both have to be set before writing.
    Write(j, "AppliedAmount", value.AppliedAmount);
    Write(j, "DisplayAmount", value.DisplayAmount);
    Write(j, "Critical", value.Critical);
    Write(j, "Killed", value.Killed);
    Write(j, "SourceKind", value.SourceKind);
    Write(j, "Element", value.Element);
    Write(j, "StyleKey", value.StyleKey);
    Write(j, "LanePlayerId", value.LanePlayerId);
    Write(j, "TargetProgress", value.TargetProgress);
    Write(j, "TargetPathProgressFixed", value.TargetPathProgressFixed);
    return j;
}

} // namespace Pelloran::Core::Battle
