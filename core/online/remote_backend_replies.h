#pragma once

#include <cstdint>
#include <string>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// GET "/health".
struct ServerHealthResponse {
    bool Ok = false;
    // The server's clock in round-trip form; empty from a server that does not tell it.
    std::string ServerTimeUtc;
};

// PUT "/profiles/" + id.
struct SavePlayerProfileResponse {
    bool Success = false;
    bool Duplicate = false;
    // The profile's revision on the server after the call.
    int64_t Revision = 0;
    std::string ErrorCode;
    std::string Message;
};

void FromJson(const Platform::Json::json& j, ServerHealthResponse& value);
Platform::Json::json ToJson(const ServerHealthResponse& value);
void FromJson(const Platform::Json::json& j, SavePlayerProfileResponse& value);
Platform::Json::json ToJson(const SavePlayerProfileResponse& value);

} // namespace Pelloran::Core::Online
