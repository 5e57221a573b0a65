#pragma once

#include "core/records/match_enums.h"
#include "platform/base/json_fwd.h"
#include <cstdint>
#include <string>

namespace Pelloran::Core::Records {

// One player command. Authorities stamp Sequence 1, 2, ...; a session refuses 0.
struct MatchCommand {
    int64_t Sequence = 0;
    std::string PlayerId;
    MatchCommandType Type = MatchCommandType::Summon;
    // -1 means no slot, because 0 can be a real slot. BoardIndex has no such marker and starts at
    // 0. Type starts at Summon, so a default command does not show that its type was never set.
    int32_t SourceSlot = -1;
    int32_t TargetSlot = -1;
    int32_t BoardIndex = 0;
    std::string UnitId;
    std::string ModuleId;
};

void FromJson(const Platform::Json::json& j, MatchCommand& value);
Platform::Json::json ToJson(const MatchCommand& value);

} // namespace Pelloran::Core::Records
