/*
 * Keeps one player's saved session in step between memory and the device store, along with the
 * token this process holds. Remember and Forget both go through Saved, which opens the store for
 * the folder, so store_ is set whenever they use it. Memory is changed before the device, and a
 * store exception is logged there, so a failed write does not undo the change for this run.
 */
#include "shell/signin/remembered_login.h"

#include <exception>

#include "platform/base/log.h"

namespace Pelloran::Shell {

const std::optional<Core::Accounts::RememberedSession>& RememberedLogin::Saved(const Folder& folder) {
    // The store pointer is tested too: a new object has an empty storeFolder_, which equals the
    // default folder, and would otherwise skip its first load.
    if (store_ && storeFolder_ == folder) return saved_;
    store_ = std::make_unique<Core::Accounts::RememberedSessionStore>(folder.value_or(std::filesystem::path{}));
    storeFolder_ = folder;
    saved_ = store_->Load();
    authenticatedToken_.reset();
    return saved_;
}

void RememberedLogin::Remember(const Core::Online::OnlineSessionSnapshot& snapshot, const Folder& folder) {
    if (snapshot.Provider != "game-account" || snapshot.Transport != Core::Online::OnlineTransportKind::RemoteServer ||
        snapshot.AccessToken.empty())
        return;
    // Loaded first, so that a first load does not undo what follows.
    const auto& saved = Saved(folder);
    // Set before the early return below, so that a resumed session equal to the saved one still
    // counts as held by this process.
    authenticatedToken_ = snapshot.AccessToken;
    if (saved && saved->AccessToken == snapshot.AccessToken && saved->PlayerId == snapshot.PlayerId) return;
    saved_ = Core::Accounts::RememberedSession{snapshot.PlayerId, snapshot.AccessToken};
    try {
        store_->Save(snapshot.PlayerId, snapshot.AccessToken);
    } catch (const std::exception&) {
        Platform::Log::Warning("Unable to save secure login on this device.");
    }
}

void RememberedLogin::Forget(std::string_view given, const Folder& folder) {
    if (given.empty()) return;
    // A copy: the caller may hand in the saved session's own token, which is reset below.
    const std::string accessToken(given);
    const auto& saved = Saved(folder);
    if (saved && saved->AccessToken == accessToken) {
        saved_.reset();
        try {
            store_->ClearIfMatches(accessToken);
        } catch (const std::exception&) {
            Platform::Log::Warning("Unable to remove saved login on this device.");
        }
    }
    // Checked apart from the saved session, because Hold can set a token that was not saved.
    if (authenticatedToken_ == accessToken) authenticatedToken_.reset();
}

bool RememberedLogin::OwnsToken(std::string_view accessToken, std::string_view currentAccessToken) const {
    if (accessToken.empty()) return false;
    // A current token decides alone; the held one is not consulted even if it would match.
    if (!currentAccessToken.empty()) return accessToken == currentAccessToken;
    return authenticatedToken_ && *authenticatedToken_ == accessToken;
}

} // namespace Pelloran::Shell
