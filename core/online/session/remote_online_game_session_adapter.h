#pragma once

#include <memory>
#include <optional>

#include "core/online/session/online_game_session.h"
#include "core/online/session/remote_match_socket.h"
#include "core/online/session/remote_online_http_gateway.h"

namespace Pelloran::Core::Online {

// The game server's session: platform identities, game accounts and resumed sessions.
class RemoteOnlineGameSessionAdapter final : public IOnlineGameSession,
                                             public IGameAccountOnlineSession,
                                             public IValidatedSessionRestorer {
public:
    // Without a socket a match is found but its channel cannot open ("socket-failed"). The ticket is
    // polled every pollDelaySeconds (300 ms when none is given).
    explicit RemoteOnlineGameSessionAdapter(std::shared_ptr<RemoteOnlineHttpGateway> onlineGateway,
                                            std::shared_ptr<RemoteMatchSocket> matchSocket = nullptr,
                                            std::optional<double> pollDelaySeconds = std::nullopt);

    static constexpr double DefaultPollDelaySeconds = 0.3;

    std::optional<OnlineSessionSnapshot> Current() const override;
    // A credential the game made itself (a blank token, the "game-account" provider, the local
    // mirror's nonce) is refused as "invalid-credential" without a request.
    Platform::Task<OnlineSignInResult> SignInAsync(Online::PlatformIdentityCredential credential,
                                                   OnlineStageProgress progress,
                                                   Platform::CancellationToken cancellation) override;
    // Failures: "not-authenticated", "queue-failed" (a resume-only request answers the server's own
    // code, such as "no-active-match"), "queue-poll-failed", "queue-expired", "invite-" + the
    // invitation's end ("invite-declined", "invite-expired", "invite-version"), "match-not-ready",
    // "socket-failed" and "cancelled"; a ticket left behind is cancelled best-effort.
    Platform::Task<OnlineMatchResult> FindMatchAsync(OnlineMatchRequest request, OnlineStageProgress progress,
                                                     Platform::CancellationToken cancellation) override;
    // Disconnects the channel, cancels a pending ticket best-effort and clears the match state.
    Platform::Task<void> LeaveAsync(Platform::CancellationToken cancellation) override;
    Platform::Task<void> SignOutAsync(Platform::CancellationToken cancellation) override;

    // The server's own codes come back as they are ("invalid-login", "account-exists",
    // "invalid-code", "code-expired", ...); the credentials' secrets are wiped once sent.
    Platform::Task<OnlineSignInResult> RegisterGameAccountAsync(Accounts::GameAccountCredentials credentials,
                                                                OnlineStageProgress progress,
                                                                Platform::CancellationToken cancellation) override;
    Platform::Task<OnlineSignInResult> LoginGameAccountAsync(Accounts::GameAccountCredentials credentials,
                                                             OnlineStageProgress progress,
                                                             Platform::CancellationToken cancellation) override;

    OnlineSignInResult RestoreValidatedSession(const OnlineAuthenticationSession& session) override;

private:
    struct State;
    enum class Road { Identity, Login, Register };
    static Platform::Task<OnlineSignInResult> Run(std::shared_ptr<State> state, Road road,
                                                  Online::PlatformIdentityCredential credential,
                                                  Accounts::GameAccountCredentials account,
                                                  OnlineStageProgress progress,
                                                  Platform::CancellationToken cancellation);

    static Platform::Task<OnlineMatchResult> Find(std::shared_ptr<State> state, OnlineMatchRequest request,
                                                  OnlineStageProgress progress,
                                                  Platform::CancellationToken cancellation);

    // Shared with the running sign-ins, so that one outliving the adapter finds its state.
    std::shared_ptr<State> state_;
};

} // namespace Pelloran::Core::Online
