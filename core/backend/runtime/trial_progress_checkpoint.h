#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/online/remote_backend_gateway.h"
#include "core/profile/player_profile.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Backend {

// Uploads the device's trial progress into the server's profile through a revisioned save.
struct TrialProgressCheckpoint {
    // The server profile's revision after the upload: the local applied revision when the server
    // already had everything, the new one after a save. None when the server profile belongs to
    // another player or is older than the one the device applied, or the save failed; a revision
    // conflict reads the profile again and tries once more. Raises OperationCancelledError on
    // cancellation.
    static Platform::Task<std::optional<int64_t>> SaveAsync(Online::RemoteBackendGateway& gateway,
                                                            Profile::PlayerProfile local, std::string accessToken,
                                                            Platform::CancellationToken cancellation);
};

} // namespace Pelloran::Core::Backend
