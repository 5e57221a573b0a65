#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Pelloran::Core::Accounts {

// The signed-in identity of the local development backend.
struct LocalAuthenticationSession {
    std::string PlayerId;
    std::string DisplayName;
};

// The backend's authentication service.
class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;
    virtual const LocalAuthenticationSession& CurrentSession() const = 0;
};

// The local development identity, kept in "local-development-identity.json" of the data folder:
// the device's player id and name, so that the same device plays as the same local player. The
// file holds no secret.
class LocalAuthenticationService final : public IAuthenticationService {
public:
    static constexpr std::string_view FileName = "local-development-identity.json";

    // The identity of the player id in the folder's file; a missing, unreadable or other player's
    // file is written anew for this player (a failure to write only logs: the identity stays in
    // memory).
    LocalAuthenticationService(std::filesystem::path folder, std::string_view playerId);

    const LocalAuthenticationSession& CurrentSession() const override { return session_; }
    const std::filesystem::path& FilePath() const { return path_; }

private:
    std::filesystem::path path_;
    LocalAuthenticationSession session_;
};

} // namespace Pelloran::Core::Accounts
