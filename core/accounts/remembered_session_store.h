#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/accounts/session_crypto.h"

namespace Pelloran::Core::Accounts {

// A game-account session kept on the device between launches.
struct RememberedSession {
    std::string PlayerId;
    std::string AccessToken;
};

// "remembered-session.bin" in a folder, sealed by the device's session crypto: the token is never
// on disk in the clear. Every call of every store runs under one process-wide lock.
class RememberedSessionStore {
public:
    static constexpr std::string_view FileName = "remembered-session.bin";

    // No folder: the persistent data folder.
    explicit RememberedSessionStore(std::filesystem::path folder = {});

    // The session, or nothing. A file that cannot be read back (altered, sealed on another device,
    // damaged) is deleted and reads as nothing.
    std::optional<RememberedSession> Load();
    // Raises StorageError when the session cannot be sealed or written; nothing is then remembered.
    void Save(std::string_view playerId, std::string_view accessToken);
    // Deletes the file when it holds this token; answers whether it did.
    bool ClearIfMatches(std::string_view accessToken);

    const std::filesystem::path& FilePath() const { return path_; }

private:
    std::optional<RememberedSession> LoadLocked();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    SessionCrypto crypto_;
};

} // namespace Pelloran::Core::Accounts
