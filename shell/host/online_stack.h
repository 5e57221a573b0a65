#pragma once

#include <memory>
#include <string>
#include <string_view>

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

// Where the backend connection settings point.
enum class BackendConnectionMode { Offline, LocalServer, Production };

struct BackendConnectionSettings {
    BackendConnectionMode Mode = BackendConnectionMode::Offline;
    std::string HttpAddress;
    std::string WebSocketAddress;
    double TimeoutSeconds = 6.0;
    bool OfflineFallback = false;
    // Code-built when the asset is missing: the local server on the loopback host, port 5050.
    static BackendConnectionSettings RuntimeFallback();
};

// The online stack, built once per process from what exists: the local, offline adapter today; the
// remote session, match socket and identity adapters plug in beside it.
class OnlineStack {
public:
    explicit OnlineStack(BackendConnectionSettings settings) : settings_(std::move(settings)) {}

    LocalOnlineGameSessionAdapter& Local() { return local_; }
    const BackendConnectionSettings& Settings() const { return settings_; }
    // A game server can be reached only once a remote session adapter is plugged in.
    bool HasServer() const { return remoteAvailable_; }
    void SetRemoteAvailable(bool available) { remoteAvailable_ = available; }
    // The session of the road in use: the remote one when it exists, else the local one.
    const OnlineSession& Current() const { return local_.Current(); }

private:
    BackendConnectionSettings settings_;
    LocalOnlineGameSessionAdapter local_;
    bool remoteAvailable_ = false;
};

} // namespace Pelloran::Shell
