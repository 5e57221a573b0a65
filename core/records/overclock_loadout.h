#pragma once

#include <string>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Records {

// One hero's sockets; an empty id is an empty socket.
struct OverclockLoadout {
    std::string UnitId;
    std::string AttackModuleId;
    std::string BreachModuleId;
    std::string UniversalModuleId;
    std::vector<std::string> AmplifierModuleIds;

    OverclockLoadout Clone() const { return *this; }
    // Attack, breach and universal ids, then the amplifiers, without empty entries.
    std::vector<std::string> AllIds() const;
};

void FromJson(const Platform::Json::json& j, OverclockLoadout& value);
Platform::Json::json ToJson(const OverclockLoadout& value);
void WriteJson(Platform::Json::JsonWriter& writer, const OverclockLoadout& value);

} // namespace Pelloran::Core::Records
