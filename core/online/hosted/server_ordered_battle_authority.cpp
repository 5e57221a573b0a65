#include "core/online/hosted/server_ordered_battle_authority.h"

#include <algorithm>
#include <exception>

#include "core/match/match_state_check.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Online {

using Platform::InvalidOperationError;
using Records::MatchMode;
using Records::MatchSnapshot;

// The server's cadence: each frame is one tick of 0.1 s of match time.
constexpr float TickSeconds = 0.1f;

ServerOrderedBattleAuthority::ServerOrderedBattleAuthority(std::string localPlayerId,
                                                           std::shared_ptr<Match::MatchSession> match,
                                                           std::shared_ptr<IMatchChannel> socket,
                                                           std::optional<OnlineMatchSnapshot> hostedStart)
    : localPlayerId_(std::move(localPlayerId)), match_(std::move(match)), socket_(std::move(socket)),
      hosted_(hostedStart.has_value()) {
    if (!match_) throw Platform::ArgumentNullError("match");
    if (!socket_) throw Platform::ArgumentNullError("socket");
    latest_ = match_->CreateSnapshot();
    const bool versus = match_->Mode() == MatchMode::Versus;
    if (hostedStart && hostedStart->ServerTick >= 1 && (hostedStart->State || !versus)) {
        MatchFrame start;
        start.Tick = hostedStart->ServerTick;
        if (hostedStart->State) start.Snapshot = *hostedStart->State;
        start.Replay = hostedStart->Commands;
        start.Check = hostedStart->Check;
        start.FromStart = true;
        if (!Apply(start)) throw InvalidOperationError("The match start was refused: " + lastRefusal_);
    }
}

bool ServerOrderedBattleAuthority::Submit(Records::MatchCommand* command) {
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
    if (match_->Mode() != MatchMode::Versus) return Replay(frame);
    const MatchSnapshot& snapshot = frame.Snapshot;
    try {
        if (snapshot.ServerTick != frame.Tick) throw InvalidOperationError("Frame tick and snapshot tick differ.");
        if (frame.Terminal &&
            (frame.WinnerPlayerId != snapshot.WinnerPlayerId || snapshot.Phase != Records::MatchPhase::Finished))
            throw InvalidOperationError("Terminal frame does not finish the match it names.");
        if (!frame.Terminal && snapshot.Phase == Records::MatchPhase::Finished)
            throw InvalidOperationError("A finished frame must be the terminal frame.");
        match_->RestorePvpSnapshot(snapshot);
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

// Outside versus the device runs the session itself on the server's commands, tick by tick, and
// compares the state check; a frame made from a start replays every tick the session has not run.
bool ServerOrderedBattleAuthority::Replay(const MatchFrame& frame) {
    const auto refuse = [this](std::string why) {
        ++refusedFrames_;
        lastRefusal_ = std::move(why);
        return false;
    };
    if (diverged_) return refuse("The match has drifted from the server's; it must be rebuilt from a start.");
    const int64_t from = match_->TickCount();
    if (from != revision_) return refuse("The session is not at the last applied tick.");
    if (!frame.FromStart && frame.Tick != from + 1) return refuse("Frame does not follow the last applied tick.");
    const auto seated = [this](const Records::MatchCommand& command) {
        return match_->GetLane(command.PlayerId) != nullptr;
    };
    // Checked before anything runs: a frame refused here leaves the session as it was.
    if (std::any_of(frame.Commands.begin(), frame.Commands.end(), [&](const auto& c) { return !seated(c); }) ||
        std::any_of(frame.Replay.begin(), frame.Replay.end(), [&](const auto& c) { return !seated(c.Command); }))
        return refuse("Frame holds a command of a player outside this match.");
    if (frame.Check.empty()) return refuse("Frame carries no state check.");
    try {
        if (frame.FromStart) {
            auto next = frame.Replay.begin();
            while (next != frame.Replay.end() && next->Tick <= from) ++next;
            for (int64_t tick = from + 1; tick <= frame.Tick; ++tick) {
                for (; next != frame.Replay.end() && next->Tick == tick; ++next) match_->Submit(next->Command);
                match_->Tick(TickSeconds);
            }
        } else {
            for (const auto& command : frame.Commands) match_->Submit(command);
            match_->Tick(TickSeconds);
        }
    } catch (const std::exception& e) {
        diverged_ = true;
        return refuse(e.what());
    }
    MatchSnapshot snapshot = match_->CreateSnapshot();
    const bool finished = snapshot.Phase == Records::MatchPhase::Finished;
    // The session has run the tick and cannot take it back: a frame that disagrees leaves it
    // drifted, and every later frame is refused until the match is rebuilt.
    if (Match::MatchStateCheck(snapshot) != frame.Check) {
        diverged_ = true;
        return refuse("The state check differs from the server's.");
    }
    if ((frame.Terminal && (!finished || frame.WinnerPlayerId != snapshot.WinnerPlayerId)) ||
        (!frame.Terminal && !frame.FromStart && finished)) {
        diverged_ = true;
        return refuse("Terminal frame does not finish the match it names.");
    }
    latest_ = std::move(snapshot);
    for (const auto& entry : latest_.PlayerCommandSequences)
        if (entry.PlayerId == localPlayerId_) sequence_ = std::max(sequence_, entry.LastAcceptedSequence);
    revision_ = frame.Tick;
    refusedCommands_.insert(refusedCommands_.end(), frame.Refused.begin(), frame.Refused.end());
    if (frame.Terminal || (frame.FromStart && finished)) {
        terminal_ = true;
        winnerPlayerId_ = latest_.WinnerPlayerId;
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
