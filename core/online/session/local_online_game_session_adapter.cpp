/*
 * Keeps the signed-in snapshot in memory and answers each call with a task that is already
 * complete. SignInAsync fills the snapshot, LeaveAsync clears its match fields and SignOutAsync
 * drops it. FindMatchAsync only looks at whether it exists, to choose the error.
 */
#include "core/online/session/local_online_game_session_adapter.h"

#include "platform/base/text.h"

namespace Pelloran::Core::Online {

Platform::Task<OnlineSignInResult>
LocalOnlineGameSessionAdapter::SignInAsync(Online::PlatformIdentityCredential credential, OnlineStageProgress,
                                           Platform::CancellationToken) {
    // A refused credential returns before current_ is touched, so an earlier sign-in stays.
    if (Platform::Text::IsBlank(credential.IdentityToken))
        return Platform::FromResult(
            OnlineSignInResult::Failed("invalid-credential", "The credential has no identity token."));
    OnlineSessionSnapshot snapshot;
    snapshot.Transport = OnlineTransportKind::LocalAuthority;
    snapshot.Provider = credential.Provider;
    // Provider "guest" with token "42" gives "local-guest-42", and the same pair gives the same id
    // at each sign-in.
    snapshot.PlayerId = "local-" + credential.Provider + "-" + credential.IdentityToken;
    snapshot.DisplayName = credential.DisplayName;
    // Copied here, before the move below empties the local snapshot into the result.
    current_ = snapshot;
    return Platform::FromResult(OnlineSignInResult::Succeeded(std::move(snapshot)));
}

Platform::Task<void> LocalOnlineGameSessionAdapter::LeaveAsync(Platform::CancellationToken) {
    if (current_) {
        // Only match state is reset; the player id, name and provider stay for the next match.
        current_->TicketId.clear();
        current_->MatchId.clear();
        current_->MatchStart.reset();
        current_->MatchmakingTicket.reset();
        current_->ServerTick = 0;
        current_->Stage = OnlineConnectionStage::Idle;
    }
    return Platform::CompletedTask();
}

Platform::Task<OnlineMatchResult> LocalOnlineGameSessionAdapter::FindMatchAsync(OnlineMatchRequest,
                                                                                OnlineStageProgress progress,
                                                                                Platform::CancellationToken) {
    // Reported before the result in both cases, signed in or not.
    if (progress) progress(OnlineConnectionStage::Failed);
    if (!current_)
        return Platform::FromResult(OnlineMatchResult::Failed("not-authenticated", "No player is signed in."));
    return Platform::FromResult(
        OnlineMatchResult::Failed("match-not-ready", "The local session has no game server to run matches."));
}

Platform::Task<void> LocalOnlineGameSessionAdapter::SignOutAsync(Platform::CancellationToken cancellation) {
    // Leaves first, while the snapshot still exists; when signed out, both steps change nothing.
    auto left = LeaveAsync(std::move(cancellation));
    current_.reset();
    return left;
}

} // namespace Pelloran::Core::Online
