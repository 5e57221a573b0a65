#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/accounts/remembered_session_store.h"
#include "core/online/session/online_session_records.h"

namespace Pelloran::Shell {

// The game-account session remembered on the device, and the token this process itself signed in
// with. The store is opened for a profile folder (nothing: the default folder) and opened again when
// the folder changes; loading it forgets which token this process holds.
class RememberedLogin {
public:
    using Folder = std::optional<std::filesystem::path>;

    // The remembered session of the folder's store, loaded once per folder.
    const std::optional<Core::Accounts::RememberedSession>& Saved(const Folder& folder);
    // Keeps a game-account session of the game server; any other snapshot changes nothing. A storage
    // failure is logged and the session stays remembered in memory.
    void Remember(const Core::Online::OnlineSessionSnapshot& snapshot, const Folder& folder);
    // Lets go of a session wherever this token is held.
    void Forget(std::string_view accessToken, const Folder& folder);
    // The token is the remote session's current one, or, while that has none, the one this process
    // signed in with.
    bool OwnsToken(std::string_view accessToken, std::string_view currentAccessToken) const;

    const std::optional<std::string>& AuthenticatedToken() const { return authenticatedToken_; }
    // This process holds the token while the remote session has none (a rebuilt connection).
    void Hold(std::string accessToken) { authenticatedToken_ = std::move(accessToken); }

private:
    std::unique_ptr<Core::Accounts::RememberedSessionStore> store_;
    Folder storeFolder_;
    std::optional<Core::Accounts::RememberedSession> saved_;
    std::optional<std::string> authenticatedToken_;
};

} // namespace Pelloran::Shell
