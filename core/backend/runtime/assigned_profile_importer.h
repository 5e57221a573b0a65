#pragma once

#include <stdexcept>
#include <string>

#include "core/online/remote_backend_gateway.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Backend {

// The import failed; the message is meant for the player.
class AssignedProfileImportError : public std::runtime_error {
public:
    explicit AssignedProfileImportError(const std::string& message) : std::runtime_error(message) {}
};

// Puts the server's profile of a signed-in player into the player's profile file.
struct AssignedProfileImporter {
    static constexpr const char* ReadFailedMessage = "無法讀取帳號資料，請稍後重新登入。";
    static constexpr const char* InconsistentMessage = "伺服器帳號資料不完整，請聯絡管理者。";

    // Fetches the server profile. None on the server (404 "profile-not-found") keeps the local one.
    // Otherwise the local purchases, trial progress, star journal and mission introduction are
    // merged into it, and it is saved unless the local profile already applied that revision.
    // A player service still running for this player (`earlierService`) is retired before the save,
    // so that none of its later saves can write over the import. Raises AssignedProfileImportError
    // on a failed read or an inconsistent profile, OperationCancelledError on cancellation.
    static Platform::Task<void> ImportAsync(Online::RemoteBackendGateway& gateway,
                                            Profile::IPlayerRepository& repository, std::string playerId,
                                            std::string accessToken, Platform::CancellationToken cancellation,
                                            Profile::PlayerService* earlierService = nullptr);
};

} // namespace Pelloran::Core::Backend
