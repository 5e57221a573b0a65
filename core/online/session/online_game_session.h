#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/accounts/game_account_credentials.h"
#include "core/online/platform_identity_credential.h"
#include "core/online/session/online_session_records.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Online {

// Receives the stages a sign-in passes, on the main thread.
using OnlineStageProgress = std::function<void(OnlineConnectionStage)>;

// The nonce of a credential the game builds itself from a signed-in snapshot, to mirror that player
// in the local session. The server session refuses such a credential unsent: it proves nothing.
inline constexpr std::string_view LocalMirrorNonce = "local-mirror";

// The player's online session: signed out, or signed in with a server or the local stand-in.
class IOnlineGameSession {
public:
    virtual ~IOnlineGameSession() = default;
    // A copy of the signed-in state; none while signed out.
    virtual std::optional<OnlineSessionSnapshot> Current() const = 0;
    // Signs in with a platform credential, reporting Health and Authenticate (Failed on a failure);
    // failures "server-unhealthy", "invalid-credential", "authentication-failed" or "cancelled".
    virtual Platform::Task<OnlineSignInResult> SignInAsync(Online::PlatformIdentityCredential credential,
                                                           OnlineStageProgress progress,
                                                           Platform::CancellationToken cancellation) = 0;
    // Finds a match and opens its channel, reporting Queue, Connect and Ready (Cancelled or Failed at
    // the end otherwise). The result's snapshot carries the server's start as MatchStart.
    virtual Platform::Task<OnlineMatchResult> FindMatchAsync(OnlineMatchRequest request, OnlineStageProgress progress,
                                                             Platform::CancellationToken cancellation) = 0;
    // Ends the matchmaking or match state and keeps the sign-in.
    virtual Platform::Task<void> LeaveAsync(Platform::CancellationToken cancellation) = 0;
    // Leaves, then signs out. The server's session is ended by a logout of its own, not here.
    virtual Platform::Task<void> SignOutAsync(Platform::CancellationToken cancellation) = 0;
};

// Game accounts of the game server. An input the form's rules refuse answers "invalid-game-account"
// with the rule's message, without a request.
class IGameAccountOnlineSession {
public:
    virtual ~IGameAccountOnlineSession() = default;
    virtual Platform::Task<OnlineSignInResult> RegisterGameAccountAsync(Accounts::GameAccountCredentials credentials,
                                                                        OnlineStageProgress progress,
                                                                        Platform::CancellationToken cancellation) = 0;
    virtual Platform::Task<OnlineSignInResult> LoginGameAccountAsync(Accounts::GameAccountCredentials credentials,
                                                                     OnlineStageProgress progress,
                                                                     Platform::CancellationToken cancellation) = 0;
};

// Adopts a session the server has just validated (a resume), as a game-account session.
class IValidatedSessionRestorer {
public:
    virtual ~IValidatedSessionRestorer() = default;
    // Throws ArgumentError "A server-validated session is required." without a token or a player id.
    virtual OnlineSignInResult RestoreValidatedSession(const OnlineAuthenticationSession& session) = 0;
};

} // namespace Pelloran::Core::Online
