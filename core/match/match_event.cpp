/*
 * Converts a match event to and from JSON as one flat object, so the keys in the two functions
 * must stay in step.
 */
#include "core/match/match_event.h"

namespace Pelloran::Core::Match {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// Reads into the caller's object field by field and applies no rule between fields: a FailureCode
// can stand beside any EventId, and the source and target fields are read for every event.
void FromJson(const json& j, MatchEvent& value) {
    Read(j, "HunterEffectSequence", value.HunterEffectSequence);
    Read(j, "SourceSlot", value.SourceSlot);
    Read(j, "TargetSlot", value.TargetSlot);
    Read(j, "SourceRuntimeId", value.SourceRuntimeId);
    Read(j, "TargetRuntimeId", value.TargetRuntimeId);
    Read(j, "TargetPlayerId", value.TargetPlayerId);
    Read(j, "Tick", value.Tick);
    Read(j, "CommandSequence", value.CommandSequence);
    Read(j, "PlayerId", value.PlayerId);
    Read(j, "EventId", value.EventId);
    Read(j, "Message", value.Message);
    Read(j, "FailureCode", value.FailureCode);
    Read(j, "Value", value.Value);
}

// HunterEffectSequence and CommandSequence are separate counters under separate keys, so neither
// can stand in for the other.
json ToJson(const MatchEvent& value) {
    json j = json::object();
    Write(j, "HunterEffectSequence", value.HunterEffectSequence);
    Write(j, "SourceSlot", value.SourceSlot);
    Write(j, "TargetSlot", value.TargetSlot);
    Write(j, "SourceRuntimeId", value.SourceRuntimeId);
    Write(j, "TargetRuntimeId", value.TargetRuntimeId);
    Write(j, "TargetPlayerId", value.TargetPlayerId);
    Write(j, "Tick", value.Tick);
    Write(j, "CommandSequence", value.CommandSequence);
    Write(j, "PlayerId", value.PlayerId);
    Write(j, "EventId", value.EventId);
    Write(j, "Message", value.Message);
    Write(j, "FailureCode", value.FailureCode);
    Write(j, "Value", value.Value);
    return j;
}

} // namespace Pelloran::Core::Match
