#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/online/remote_backend_gateway.h"
#include "core/online/server_connection_watchdog.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/canvas/node.h"
#include "platform/engine/routine.h"
#include "shell/host/host_parts.h"

namespace Pelloran::Shell {

// The signed-in session's guard: the server watchdog, the server-disconnect dialog with its
// automatic retries, the replaced-session notice, the post-login probe retries and sign-out.
// Main thread only.
class SessionGuard {
public:
    static constexpr double ProbeIntervalSeconds = 3;
    static constexpr int32_t ProbeFailureLimit = 3;
    static constexpr double ProbeTimeoutSeconds = 3;
    static constexpr double RevocationLimitSeconds = 5;
    // The longest countdown before the reconnection checks give up.
    static constexpr int32_t LongestReconnectDelay = 8;
    static constexpr std::string_view DisconnectedScreen = "ServerDisconnected";
    static constexpr std::string_view DisconnectNotice = "ServerDisconnectNotice";
    static constexpr std::string_view ReplacedScreen = "SessionReplaced";
    static constexpr std::string_view ReplacedNotice = "SessionReplacedNotice";
    static constexpr std::string_view ProbeScreen = "LoginMatchCheck";

    explicit SessionGuard(IHostParts& app);
    ~SessionGuard();
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

    void StartServerWatchdog();
    void StopServerWatchdog() { serverWatchdog_.Stop(); }
    bool WatchdogRunning() const { return serverWatchdog_.IsRunning(); }
    void HandleServerDisconnected();
    // Counts down, checks the server's health and calls resume once it answers, while the dialog
    // stays the open one over its owner screen.
    Platform::Routine WaitForLobbyConnection(Platform::Canvas::Ref<Platform::Canvas::Node> owner,
                                             Platform::Canvas::Ref<Platform::Canvas::Node> dialog,
                                             std::function<void()> resume);
    void HandleReplacedLogin(std::string access);
    // Waits for a background sign-out; never fails (an invalid task is done at once).
    static Platform::Task<void> ObserveDisconnectCleanup(Platform::Task<void> task);
    void RetryLoginMatchCheck();
    void SignOut();
    // The friends badge: the open invitations of that player (the status replies and the friends list
    // both tell it).
    void ShowInviteCount(const std::string& playerId, int32_t count);

private:
    using Operation = std::shared_ptr<Platform::CancellationSource>;

    Platform::Task<bool> Probe(Platform::CancellationToken cancellation);
    static Platform::Task<bool> RunProbe(SessionGuard* self, std::shared_ptr<const bool> alive,
                                         Platform::CancellationToken cancellation);
    static Platform::Task<void> RunSignOut(SessionGuard* self, std::shared_ptr<const bool> alive, Operation operation,
                                           std::string revokeToken, std::string provider);
    // Answers whether the server's session is gone (revoked or no longer valid).
    static Platform::Task<bool> Revoke(SessionGuard* self, std::string token);
    // Completes after that much of the engine's real time, or never once the guard is gone.
    Platform::Task<void> RealSeconds(double seconds);
    Platform::Task<void> PlatformSignOut(const std::string& provider, Platform::CancellationToken cancellation);

    // The one online operation: the sign-in roads' and the match entry's.
    Operation ResetOnlineOperation();
    bool OwnsOnlineOperation(const Operation& operation) const;
    void CompleteOnlineOperation(const Operation& operation);

    void LocalSignOut();
    void ShowNotice(std::string_view screen, std::string_view name, std::string_view title, std::string_view message,
                    bool confirmation, std::function<void()> accept, std::function<void()> cancel,
                    std::string_view acceptLabel, std::string_view cancelLabel,
                    Platform::Canvas::Ref<Platform::Canvas::Node>* owner = nullptr,
                    Platform::Canvas::Ref<Platform::Canvas::Node>* dialog = nullptr);
    bool IsNativeGoogleIdentity() const;
    bool ServerOrderedMatchUnsettled() const;
    std::string RemoteAccessToken() const;
    std::string RemotePlayerId() const;

    IHostParts& app_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The watchdog's own gateway, with the probe's short time-out.
    std::shared_ptr<Core::Online::RemoteBackendGateway> probeGateway_;
    Core::Online::ServerConnectionWatchdog serverWatchdog_;
};

} // namespace Pelloran::Shell
