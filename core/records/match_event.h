#pragma once

#include "platform/base/json_fwd.h"
#include <cstdint>
#include <string>

namespace Pelloran::Core::Records {

// One report of the match.
struct MatchEvent {
    int64_t HunterEffectSequence = 0;
    int32_t SourceSlot = -1;
    int32_t TargetSlot = -1;
    int32_t SourceRuntimeId = 0;
    int32_t TargetRuntimeId = 0;
    std::string TargetPlayerId;
    int64_t Tick = 0;
    int64_t CommandSequence = 0;
    std::string PlayerId;
    std::string EventId;
    std::string Message;
    std::string FailureCode;
    int32_t Value = 0;

    // Strings are values, so a plain copy is the field-by-field copy.
    MatchEvent Clone() const { return *this; }
    bool operator==(const MatchEvent&) const = default;
};

void FromJson(const Platform::Json::json& j, MatchEvent& value);
Platform::Json::json ToJson(const MatchEvent& value);

} // namespace Pelloran::Core::Records
