#include "core/online/hosted/server_ordered_battle_authority.h"

#include <algorithm>
#include <exception>

#include "core/match/pvp_match_snapshot_validator.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Online {

using Match::MatchMode;
using Match::MatchSnapshot;
using Platform::InvalidOperationError;

namespace {

// Outside versus no frame gate exists; a frame must still be of this match, in its mode, with the
// session's lanes in the session's order.
void CheckOwnMatch(const MatchSnapshot& frame, const Match::MatchSession& match) {
    if (frame.Mode != match.Mode()) throw InvalidOperationError("Frame belongs to another mode.");
    if (frame.Descriptor && frame.Descriptor->MatchId != match.Descriptor().MatchId)
        throw InvalidOperationError("Frame belongs to another match.");
    const auto& order = match.LaneOrder();
    if (frame.Lanes.size() != order.size()) throw InvalidOperationError("Frame does not hold this match's lanes.");
    for (size_t i = 0; i < order.size(); ++i) {
        if (frame.Lanes[i].PlayerId != order[i]) throw InvalidOperationError("Frame does not hold this match's lanes.");
    }
}

} // namespace

ServerOrderedBattleAuthority::ServerOrderedBattleAuthority(std::string localPlayerId,
                                                           std::shared_ptr<Match::MatchSession> match,
                                                           std::shared_ptr<IMatchChannel> socket,
                                                           std::optional<OnlineMatchSnapshot> hostedStart)
    : localPlayerId_(std::move(localPlayerId)), match_(std::move(match)), socket_(std::move(socket)),
      hosted_(hostedStart.has_value()) {
    if (!match_) throw Platform::ArgumentNullError("match");
    if (!socket_) throw Platform::ArgumentNullError("socket");
    latest_ = match_->CreateSnapshot();
    if (hostedStart && hostedStart->ServerTick >= 1 && hostedStart->State) {
        MatchFrame start;
        start.Tick = hostedStart->ServerTick;
        start.Snapshot = *hostedStart->State;
        if (!Apply(start)) throw InvalidOperationError("The match start was refused: " + lastRefusal_);
    }
}

bool ServerOrderedBattleAuthority::Submit(Match::MatchCommand* command) {
    if (command == nullptr || inputHeld_ || terminal_ || restoring_ || !socket_->IsConnected()) return false;
    if (command->PlayerId.empty()) command->PlayerId = localPlayerId_;
    // The server takes a command only from its own player; another id is not worth the trip.
    if (command->PlayerId != localPlayerId_) return false;
    command->Sequence = ++sequence_;
    socket_->SendCommandAsync(*command);
    return true;
}

void ServerOrderedBattleAuthority::Tick(float) {
    // A queue longer than one tick's share is a catch-up: commands wait until it is applied.
    if (socket_->QueuedFrameCount() > static_cast<size_t>(FramesPerTick)) restoring_ = true;
    MatchFrame frame;
    for (int32_t applied = 0; applied < FramesPerTick && socket_->TryReadFrame(frame); ++applied) Apply(frame);
    if (!socket_->HasQueuedFrames()) restoring_ = false;
}

MatchSnapshot ServerOrderedBattleAuthority::GetSnapshot() {
    return Match::PvpMatchSnapshotValidator::CloneSnapshot(&latest_);
}

bool ServerOrderedBattleAuthority::Apply(const MatchFrame& frame) {
    // A catch-up may resend what was applied; the tick says so.
    if (terminal_ || frame.Tick <= revision_) return false;
    const MatchSnapshot& snapshot = frame.Snapshot;
    try {
        if (snapshot.ServerTick != frame.Tick) throw InvalidOperationError("Frame tick and snapshot tick differ.");
        if (frame.Terminal &&
            (frame.WinnerPlayerId != snapshot.WinnerPlayerId || snapshot.Phase != Match::MatchPhase::Finished))
            throw InvalidOperationError("Terminal frame does not finish the match it names.");
        if (!frame.Terminal && snapshot.Phase == Match::MatchPhase::Finished)
            throw InvalidOperationError("A finished frame must be the terminal frame.");
        if (match_->Mode() == MatchMode::Versus)
            match_->RestorePvpSnapshot(snapshot);
        else
            CheckOwnMatch(snapshot, *match_);
        if (frame.Terminal) match_->ApplyHostedResult(&snapshot);
    } catch (const std::exception& e) {
        ++refusedFrames_;
        lastRefusal_ = e.what();
        return false;
    }
    Adopt(snapshot);
    revision_ = frame.Tick;
    refusedCommands_.insert(refusedCommands_.end(), frame.Refused.begin(), frame.Refused.end());
    if (frame.Terminal) {
        terminal_ = true;
        winnerPlayerId_ = frame.WinnerPlayerId;
    }
    return true;
}

void ServerOrderedBattleAuthority::Adopt(const MatchSnapshot& snapshot) {
    latest_ = Match::PvpMatchSnapshotValidator::CloneSnapshot(&snapshot);
    // A rebuilt authority (a resumed match) goes on above the sequences the server already took.
    for (const auto& entry : snapshot.PlayerCommandSequences) {
        if (entry.PlayerId == localPlayerId_) sequence_ = std::max(sequence_, entry.LastAcceptedSequence);
    }
}

} // namespace Pelloran::Core::Online
