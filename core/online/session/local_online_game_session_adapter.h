#pragma once

#include <optional>

#include "core/online/session/online_game_session.h"

namespace Pelloran::Core::Online {

// The offline session: signs any credential with a token in at once, as "local-" + provider + "-" +
// token, with the local authority as its transport. It never reaches a server.
class LocalOnlineGameSessionAdapter final : public IOnlineGameSession {
public:
    LocalOnlineGameSessionAdapter() = default;

    std::optional<OnlineSessionSnapshot> Current() const override { return current_; }
    Platform::Task<OnlineSignInResult> SignInAsync(Online::PlatformIdentityCredential credential,
                                                   OnlineStageProgress progress,
                                                   Platform::CancellationToken cancellation) override;
    // No server runs matches here: "not-authenticated" while signed out, else "match-not-ready".
    Platform::Task<OnlineMatchResult> FindMatchAsync(OnlineMatchRequest request, OnlineStageProgress progress,
                                                     Platform::CancellationToken cancellation) override;
    Platform::Task<void> LeaveAsync(Platform::CancellationToken cancellation) override;
    Platform::Task<void> SignOutAsync(Platform::CancellationToken cancellation) override;

private:
    std::optional<OnlineSessionSnapshot> current_;
};

} // namespace Pelloran::Core::Online
