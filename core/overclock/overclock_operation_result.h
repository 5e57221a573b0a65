#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/overclock/overclock_profile_data.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Overclock {

// The answer of every overclock operation, local or from the game server (the server's body has
// the same keys).
struct OverclockOperationResult {
    bool Success = false;
    // A request id that was already served.
    bool Duplicate = false;
    // Kebab-case; empty on success.
    std::string ErrorCode;
    // Player-facing.
    std::string Message;
    std::string RequestId;
    // Balance after the operation.
    int32_t Diamonds = 0;
    int64_t Revision = 0;
    // Server revision of the commit, 0 when not told.
    int64_t CommittedRevision = 0;
    int32_t CommittedDiamonds = 0;
    // The record after the operation, when the answer carries one.
    std::optional<OverclockProfileData> State;
    std::vector<std::string> ModuleIds;
};

void FromJson(const Platform::Json::json& j, OverclockOperationResult& value);
Platform::Json::json ToJson(const OverclockOperationResult& value);

} // namespace Pelloran::Core::Overclock
