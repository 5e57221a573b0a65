#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/match/battle_authority.h"
#include "core/match/match_session.h"
#include "core/online/session/online_match_records.h"
#include "core/online/session/remote_match_socket.h"

namespace Pelloran::Core::Online {

// The authority of a match the game server runs. The device sends its player's commands and applies
// the server's frames in order, each through the session's frame checks before it is shown; a frame
// they refuse is dropped and the last accepted one stays. A versus frame is the server's snapshot,
// restored; outside versus a frame is the tick's commands, which the device's own session plays
// and then compares with the frame's state check (a start replays the kept commands from the seed).
class ServerOrderedBattleAuthority final : public Match::IBattleAuthority, public Match::IServerOrderedBattleAuthority {
public:
    // A start that has run (ServerTick at least 1) is restored (versus) or replayed into the session
    // first, through the same checks; one they refuse throws InvalidOperationError. Throws ArgumentNullError "match" /
    // "socket".
    ServerOrderedBattleAuthority(std::string localPlayerId, std::shared_ptr<Match::MatchSession> match,
                                 std::shared_ptr<IMatchChannel> socket, std::optional<OnlineMatchSnapshot> hostedStart);

    // The frames applied in one Tick at most; a longer queue is a catch-up, applied over several.
    static constexpr int32_t FramesPerTick = 8;

    const std::string& LocalPlayerId() const override { return localPlayerId_; }
    // Refused while input is held, after the terminal frame, during a catch-up, while disconnected
    // and for another player's command. A blank player id becomes the local player's; every sent
    // command takes the next sequence.
    bool Submit(Records::MatchCommand* command) override;
    // Applies queued server frames; the server keeps the match's time.
    void Tick(float elapsedSeconds) override;
    // A private copy of the latest applied frame.
    Records::MatchSnapshot GetSnapshot() override;
    // The last applied server tick.
    int64_t SnapshotRevision() const override { return revision_; }
    bool Restoring() const override { return restoring_; }

    // True for a match without a hosted start, or once the terminal frame is applied and no catch-up
    // runs.
    bool CanShowResult() const { return !hosted_ || (terminal_ && !restoring_); }
    bool InputHeld() const { return inputHeld_; }
    void SetInputHeld(bool held) { inputHeld_ = held; }
    bool OpeningPending() const { return latest_.OverclockSelectionPending; }
    bool TerminalApplied() const { return terminal_; }
    // The winner the terminal frame named; empty before it.
    const std::string& WinnerPlayerId() const { return winnerPlayerId_; }

    // Frames the checks refused, and why the last one was.
    int64_t RefusedFrames() const { return refusedFrames_; }
    const std::string& LastRefusal() const { return lastRefusal_; }
    // Sequences of this player's commands the server dropped, as its frames named them.
    const std::vector<int64_t>& RefusedCommands() const { return refusedCommands_; }
    // Outside versus: a frame disagreed after the session ran it, so no later frame can follow; the
    // match must be rebuilt from a new start.
    bool Diverged() const { return diverged_; }

private:
    bool Apply(const MatchFrame& frame);
    bool Replay(const MatchFrame& frame);
    void Adopt(const Records::MatchSnapshot& snapshot);

    std::string localPlayerId_;
    std::shared_ptr<Match::MatchSession> match_;
    std::shared_ptr<IMatchChannel> socket_;
    bool hosted_ = false;
    Records::MatchSnapshot latest_;
    int64_t revision_ = 0;
    int64_t sequence_ = 0;
    bool restoring_ = false;
    bool inputHeld_ = false;
    bool terminal_ = false;
    bool diverged_ = false;
    std::string winnerPlayerId_;
    int64_t refusedFrames_ = 0;
    std::string lastRefusal_;
    std::vector<int64_t> refusedCommands_;
};

} // namespace Pelloran::Core::Online
