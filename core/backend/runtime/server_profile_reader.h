#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/online/remote_backend_gateway.h"
#include "core/profile/player_profile.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Backend {

// GET "/profiles/" + id: the server's copy of a player's profile and its revision.
struct ServerProfileRead {
    enum class Outcome { Found, Missing, Failed, Inconsistent };
    Outcome Result = Outcome::Failed;
    int64_t Revision = 0;
    Profile::PlayerProfile Profile;
    // The call's status and code when it failed.
    int64_t StatusCode = 0;
    std::string ErrorCode;

    // Found only when the reply names this player, holds a revision of 0 or more and a profile of
    // this player. Raises OperationCancelledError when the cancellation was requested.
    static Platform::Task<ServerProfileRead> FetchAsync(Online::RemoteBackendGateway& gateway, std::string playerId,
                                                        std::string accessToken,
                                                        Platform::CancellationToken cancellation);
};

} // namespace Pelloran::Core::Backend
