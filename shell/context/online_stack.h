#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/accounts/platform_identity_adapter.h"
#include "core/backend/runtime/server_clock.h"
#include "core/online/backend_connection_settings.h"
#include "core/online/session/local_online_game_session_adapter.h"
#include "core/online/session/online_session_records.h"
#include "core/online/session/player_community_client.h"
#include "core/online/session/remote_online_game_session_adapter.h"
#include "platform/async/task.h"

namespace Pelloran::Shell {

enum class SessionTransport { None, Local, RemoteServer };

// A signed-in session as the shell sees it.
struct OnlineSession {
    std::string PlayerId;
    std::string AccessToken;
    SessionTransport Transport = SessionTransport::None;
    // Only a session of the game server counts as a real login; a local session never reaches a route
    // that needs one.
    bool IsRealLogin() const { return Transport == SessionTransport::RemoteServer && !AccessToken.empty(); }
};

// The offline session of the local profile: no server, no real login.
class LocalOnlineGameSessionAdapter {
public:
    // The local session of a player: carries the local constant token only in development mode, so
    // that nothing outside development can mistake it for a development sign-in.
    const OnlineSession& Begin(std::string_view playerId, bool developmentMode);
    const OnlineSession& Current() const { return current_; }
    void End() { current_ = {}; }

private:
    OnlineSession current_;
};

// The online stack, built once per process: the local, offline session of the local profile, and
// beside it the game server's session, its community calls and the platform identities. The server
// counts only once its health was seen at start-up.
class OnlineStack {
public:
    // Without settings (definitions not loaded), the run-time fallback's.
    explicit OnlineStack(std::shared_ptr<const Core::Online::BackendConnectionSettings> settings);
    ~OnlineStack();
    OnlineStack(const OnlineStack&) = delete;
    OnlineStack& operator=(const OnlineStack&) = delete;

    LocalOnlineGameSessionAdapter& Local() { return local_; }
    const Core::Online::BackendConnectionSettings& Settings() const { return *settings_; }
    bool HasServer() const { return remoteAvailable_; }
    void SetRemoteAvailable(bool available) { remoteAvailable_ = available; }
    // GET "/health" on the configured server; when it answers healthy the server counts and the clock
    // takes the server's time. Answers whether the server counts.
    // The clock must outlive the stack; the probe ends quietly when the stack goes first.
    Platform::Task<bool> ProbeServer(Core::Backend::ServerClock& clock);
    bool ProbeRunning() const { return probeRunning_; }

    // The session of the road in use: the server's once a player signed in there, else the local one.
    const OnlineSession& Current() const { return remoteSession_ ? *remoteSession_ : local_.Current(); }
    void AdoptRemoteSession(const Core::Online::OnlineSessionSnapshot& snapshot);
    // A sign-out: the local session's road is the one in use again.
    void DropRemoteSession() { remoteSession_.reset(); }

    Core::Online::RemoteOnlineGameSessionAdapter& RemoteSession() { return *remote_; }
    // The remote session's match channel, which a hosted match's authority reads.
    Core::Online::RemoteMatchSocket& MatchSocket() { return *socket_; }
    const std::shared_ptr<Core::Online::RemoteMatchSocket>& MatchSocketShared() const { return socket_; }
    Core::Online::LocalOnlineGameSessionAdapter& LocalSession() { return localSession_; }
    Core::Online::PlayerCommunityClient& Community() { return *community_; }
    Core::Accounts::IPlatformIdentityAdapter* GoogleIdentity() const { return google_.get(); }
    Core::Accounts::IPlatformIdentityAdapter* AppleIdentity() const { return apple_.get(); }

private:
    static Platform::Task<bool> RunProbe(OnlineStack* self, std::shared_ptr<const bool> alive,
                                         Core::Backend::ServerClock& clock);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Platform::CancellationSource lifetime_;
    std::shared_ptr<const Core::Online::BackendConnectionSettings> settings_;
    LocalOnlineGameSessionAdapter local_;
    std::optional<OnlineSession> remoteSession_;
    std::shared_ptr<Core::Online::RemoteMatchSocket> socket_ = std::make_shared<Core::Online::RemoteMatchSocket>();
    std::unique_ptr<Core::Online::RemoteOnlineGameSessionAdapter> remote_;
    Core::Online::LocalOnlineGameSessionAdapter localSession_;
    std::unique_ptr<Core::Online::PlayerCommunityClient> community_;
    std::unique_ptr<Core::Accounts::IPlatformIdentityAdapter> google_;
    std::unique_ptr<Core::Accounts::IPlatformIdentityAdapter> apple_;
    bool remoteAvailable_ = false;
    bool probeRunning_ = false;
};

} // namespace Pelloran::Shell
