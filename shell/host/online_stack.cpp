/*
 * Fills the adapter's single session in place and returns a reference to it, so a later Begin or
 * End changes what earlier callers still see, and builds the loopback settings for use without a
 * configured backend.
 */
#include "shell/host/online_stack.h"

#include "shell/host/development_mode.h"

namespace Pelloran::Shell {

const OnlineSession& LocalOnlineGameSessionAdapter::Begin(std::string_view playerId, bool developmentMode) {
    current_.PlayerId = std::string(playerId);
    current_.AccessToken = developmentMode ? std::string(DevelopmentMode::LocalSessionToken) : std::string();
    current_.Transport = SessionTransport::Local;
    return current_;
}

BackendConnectionSettings BackendConnectionSettings::RuntimeFallback() {
    BackendConnectionSettings s;
    s.Mode = BackendConnectionMode::LocalServer;
    s.HttpAddress = "http://127.0.0.1:5050";
    s.WebSocketAddress = "ws://127.0.0.1:5050";
    s.TimeoutSeconds = 6.0;
    s.OfflineFallback = false;
    return s;
}

} // namespace Pelloran::Shell
