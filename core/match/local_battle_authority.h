#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/match/arena_frame_buffers.h"
#include "core/match/battle_authority.h"
#include "core/match/match_session.h"

namespace Pelloran::Core::Match {

// Drives a match session on the device; the session's exceptions reach the caller.
class LocalBattleAuthority final : public IBattleAuthority {
public:
    // Throws ArgumentNullError "session".
    LocalBattleAuthority(std::string localPlayerId, std::shared_ptr<MatchSession> session);

    const std::string& LocalPlayerId() const override { return localPlayerId_; }
    // A blank player id becomes the local player's; every command takes the next sequence, even one
    // the session then refuses.
    bool Submit(Records::MatchCommand* command) override;
    void Tick(float elapsedSeconds) override { session_->Tick(elapsedSeconds); }
    Records::MatchSnapshot GetSnapshot() override { return session_->CreateSnapshot(); }
    bool OpeningPending() const { return session_->OverclockSelectionPending(); }
    Records::MatchSnapshot GetArenaFrame(ArenaFrameBuffers* buffers) { return session_->CaptureFrame(buffers); }
    const MatchSession& Session() const { return *session_; }

private:
    std::shared_ptr<MatchSession> session_;
    int64_t sequence_ = 0;
    std::string localPlayerId_;
};

// Forwards commands to a match transport and shows the latest snapshot received.
class NetworkBattleAuthority final : public IBattleAuthority {
public:
    // Throws ArgumentNullError "transport".
    NetworkBattleAuthority(std::string localPlayerId, std::shared_ptr<IMatchTransport> transport);

    const std::string& LocalPlayerId() const override { return localPlayerId_; }
    // Nothing is queued while disconnected.
    bool Submit(Records::MatchCommand* command) override;
    // The elapsed time is not used: the server keeps time.
    void Tick(float elapsedSeconds) override;
    // The latest snapshot received, unchanged.
    Records::MatchSnapshot GetSnapshot() override { return latest_; }
    const Records::MatchSnapshot& Latest() const { return latest_; }

private:
    std::shared_ptr<IMatchTransport> transport_;
    Records::MatchSnapshot latest_;
    int64_t sequence_ = 0;
    std::string localPlayerId_;
};

} // namespace Pelloran::Core::Match
