/*
 * Tracks summon sounds and merge presentations by command sequence while they are pending, and
 * reads a merge's result out of a match snapshot. Each kind has its own bounded collection with a
 * map of time stamps beside it, and the two are written and erased under the same sequence so that
 * neither outlives the other. The stamps carry the last frame's match time, which Expired compares
 * with a later snapshot's elapsed time.
 */
#include "ui/battle/arena/pvp_arena_command_presentations.h"

namespace Pelloran::UI {

PvpArenaCommandPresentations::PvpArenaCommandPresentations(PvpArenaScene& sceneRef) : scene(sceneRef) {}

void PvpArenaCommandPresentations::AddSummonSound(int64_t sequence) {
    if (sequence <= 0) return;
    // Room is made only for a new sequence, by dropping the entry at the front of the container.
    // Adding a sequence already held evicts nothing, even at the limit, and just restarts its
    // stamp.
    if (pendingSummonSounds.count(sequence) == 0 && pendingSummonSounds.size() >= MaxPendingSummonSounds) {
        soundStamps.erase(*pendingSummonSounds.begin());
        pendingSummonSounds.erase(pendingSummonSounds.begin());
    }
    pendingSummonSounds.insert(sequence);
    soundStamps[sequence] = Now();
}

void PvpArenaCommandPresentations::AddMergePresentation(int64_t sequence,
                                                        const PendingMergePresentation& presentation) {
    if (sequence <= 0) return;
    if (pendingMergePresentations.count(sequence) == 0 &&
        pendingMergePresentations.size() >= MaxPendingMergePresentations) {
        mergeStamps.erase(pendingMergePresentations.begin()->first);
        pendingMergePresentations.erase(pendingMergePresentations.begin());
    }
    // A repeated sequence replaces its earlier presentation and starts the waiting time again.
    pendingMergePresentations[sequence] = presentation;
    mergeStamps[sequence] = Now();
}

void PvpArenaCommandPresentations::PresentBossCasts(BattleLaneView&, const Core::Match::LaneSnapshot&,
                                                    const Core::Match::LaneSnapshot&) {}

void PvpArenaCommandPresentations::SyncMergePresentations(const Core::Match::MatchSnapshot*) {}

void PvpArenaCommandPresentations::SyncCommandSounds(const Core::Match::MatchSnapshot*) {}

PvpArenaCommandPresentations::MergeOutcome
PvpArenaCommandPresentations::ResolveAuthoritativeMergeOutcome(const Core::Match::MatchSnapshot* value,
                                                               std::string_view playerId, int64_t sequence) {
    if (value == nullptr) return MergeOutcome::Unknown;
    const Core::Match::MatchEvent* last = nullptr;
    // The scan runs to the end, so the last matching event decides: a rejection followed by an
    // acceptance of the same sequence gives Accepted. Sequence and player must both match.
    for (const auto& e : value->RecentEvents)
        if (e.CommandSequence == sequence && e.PlayerId == playerId && e.EventId == "Merge") last = &e;
    if (last == nullptr) return MergeOutcome::Unknown;
    // All three signs of success are needed; "accepted" with a Value of 0 still counts as
    // Rejected. Unknown is kept for a null snapshot or no matching event.
    return last->Value > 0 && last->Message == "accepted" && last->FailureCode.empty() ? MergeOutcome::Accepted
                                                                                       : MergeOutcome::Rejected;
}

PvpArenaCommandPresentations::Stamp PvpArenaCommandPresentations::Now() const { return {lastFrameSeconds, sawFrame}; }

bool PvpArenaCommandPresentations::Expired(const Stamp& stamp, const Core::Match::MatchSnapshot& value) const {
    // A stamp taken before any frame was seen has no usable time and never expires. The comparison
    // is strict, so an entry exactly at the timeout is still pending.
    return stamp.Known && value.ElapsedSeconds - stamp.Seconds > PendingAnswerTimeoutSeconds;
}

} // namespace Pelloran::UI
