/*
 * Keeps the shell's local session beside the objects that talk to the game server, and decides
 * which of the two sessions is in use. Construction wires the remote parts from one configuration,
 * yet the server does not count until a probe finds it healthy or the host says so. An adopted
 * remote session takes precedence over the local one until it is dropped. The destructor and the
 * probe coroutine share one flag, through which a probe that resumes late learns that the stack is
 * gone.
 */
#include "shell/context/online_stack.h"

#include "core/accounts/android_google_identity_adapter.h"
#include "core/accounts/unavailable_platform_identity_adapter.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "core/online/session/remote_online_http_gateway.h"
#include "shell/context/development_mode.h"

namespace Pelloran::Shell {

// The reference leads to the adapter's own record, so a later Begin or End changes what an earlier
// caller still holds.
const OnlineSession& LocalOnlineGameSessionAdapter::Begin(std::string_view playerId, bool developmentMode) {
    current_.PlayerId = std::string(playerId);
    current_.AccessToken = developmentMode ? std::string(DevelopmentMode::LocalSessionToken) : std::string();
    current_.Transport = SessionTransport::Local;
    return current_;
}

OnlineStack::OnlineStack(std::shared_ptr<const Core::Online::BackendConnectionSettings> settings)
    : settings_(settings ? std::move(settings) : Core::Online::BackendConnectionSettings::RuntimeFallback()) {
    const Core::Online::RemoteBackendConfiguration server = settings_->BuildConfiguration();
    remote_ = std::make_unique<Core::Online::RemoteOnlineGameSessionAdapter>(
        std::make_shared<Core::Online::RemoteOnlineHttpGateway>(server,
                                                                std::make_shared<Core::Online::RemoteHttpTransport>()),
        socket_);
    community_ = std::make_unique<Core::Online::PlayerCommunityClient>(
        server, std::make_shared<Core::Online::RemoteHttpTransport>());
    google_ = std::make_unique<Core::Accounts::AndroidGoogleIdentityAdapter>(server.ApiBaseUrl);
    // Apple sign-in is not offered on this device: its road exists, its button is hidden.
    apple_ = std::make_unique<Core::Accounts::UnavailablePlatformIdentityAdapter>(
        "apple", Core::Accounts::PlatformIdentityAvailability::NotSupported);
}

// The flag falls before the cancellation, so a probe that Cancel wakes already sees the stack as
// gone.
OnlineStack::~OnlineStack() {
    *alive_ = false;
    lifetime_.Cancel();
}

Platform::Task<bool> OnlineStack::ProbeServer(Core::Backend::ServerClock& clock) {
    return RunProbe(this, alive_, clock);
}

// Static, with its own share of the flag, because the coroutine may outlive the stack: after a
// wait, self is touched only once the flag has been read.
Platform::Task<bool> OnlineStack::RunProbe(OnlineStack* self, std::shared_ptr<const bool> alive,
                                           Core::Backend::ServerClock& clock) {
    self->probeRunning_ = true;
    const Platform::CancellationToken cancellation = self->lifetime_.Token();
    Core::Online::RemoteBackendGateway gateway(self->settings_->BuildConfiguration(),
                                               std::make_shared<Core::Online::RemoteHttpTransport>());
    bool healthy = false;
    try {
        const auto health = co_await gateway.CheckHealthAsync(cancellation);
        healthy = health.Success && health.Value && health.Value->Ok;
        // The server's time is taken once it is known to answer.
        if (healthy && *alive) co_await clock.SynchroniseAsync(gateway, cancellation);
    } catch (...) {
        // A probe that cannot finish leaves the game offline.
        healthy = false;
    }
    if (!*alive) co_return false;
    self->remoteAvailable_ = healthy;
    self->probeRunning_ = false;
    co_return healthy;
}

void OnlineStack::AdoptRemoteSession(const Core::Online::OnlineSessionSnapshot& snapshot) {
    // A snapshot that is not the server's, or has no player id, leaves the session in use as it
    // was.
    if (snapshot.Transport != Core::Online::OnlineTransportKind::RemoteServer || snapshot.PlayerId.empty()) return;
    remoteSession_ = OnlineSession{snapshot.PlayerId, snapshot.AccessToken, SessionTransport::RemoteServer};
}

} // namespace Pelloran::Shell
