/*
 * Converts a match command to and from JSON, using the same key strings in both directions.
 */
#include "core/match/match_command.h"

namespace Pelloran::Core::Match {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// One flat record serves every command type: the slots, board index, unit id and module id are all
// read whatever Type says, and nothing here checks that they suit it.
void FromJson(const json& j, MatchCommand& value) {
    Read(j, "Sequence", value.Sequence);
    Read(j, "PlayerId", value.PlayerId);
    Read(j, "Type", value.Type);
    Read(j, "SourceSlot", value.SourceSlot);
    Read(j, "TargetSlot", value.TargetSlot);
    Read(j, "BoardIndex", value.BoardIndex);
    Read(j, "UnitId", value.UnitId);
    Read(j, "ModuleId", value.ModuleId);
}

json ToJson(const MatchCommand& value) {
    json j = json::object();
    Write(j, "Sequence", value.Sequence);
    Write(j, "PlayerId", value.PlayerId);
    Write(j, "Type", value.Type);
    Write(j, "SourceSlot", value.SourceSlot);
    Write(j, "TargetSlot", value.TargetSlot);
    Write(j, "BoardIndex", value.BoardIndex);
    Write(j, "UnitId", value.UnitId);
    Write(j, "ModuleId", value.ModuleId);
    return j;
}

} // namespace Pelloran::Core::Match
