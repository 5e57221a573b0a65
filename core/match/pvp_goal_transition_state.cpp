/*
 * Keeps the match's goal history as one snapshot of three parallel lists and their counters, and
 * after construction changes it only by replacing it whole. A new goal goes through StageAppend,
 * which builds and checks an extended copy, and then CommitPrepared, which puts that copy in
 * place. Restoring and raising the epoch go through Commit, which checks before it replaces.
 * ValidateStructure holds the rules shared by all these paths, so a snapshot that breaks them
 * throws and the current one stays.
 */
#include "core/match/pvp_goal_transition_state.h"

#include <unordered_set>

#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Match {

namespace {

[[noreturn]] void Fail(const std::string& message) { throw Platform::InvalidOperationError(message); }

} // namespace

// The epoch starts at 1 or more because ValidateStructure refuses anything lower in later
// snapshots.
PvpGoalTransitionState::PvpGoalTransitionState(int64_t authorityEpoch) {
    if (authorityEpoch < 1)
        throw Platform::ArgumentOutOfRangeError("authorityEpoch", "Authority epoch must be 1 or more.");
    current.AuthorityEpoch = authorityEpoch;
}

// Records hold only values (strings, vectors, optionals), so a plain copy shares nothing mutable.
Records::PvpGoalTransitionSnapshot
PvpGoalTransitionState::CloneSnapshot(const Records::PvpGoalTransitionSnapshot& snapshot) {
    return snapshot;
}

// Const, so a refused goal leaves the state as it was. The caller decides when the returned copy
// takes effect.
Records::PvpGoalTransitionSnapshot PvpGoalTransitionState::StageAppend(const Records::PvpGoalEventEnvelope* envelope,
                                                                       int32_t playerSlotIndex,
                                                                       const std::string& enemyRuntimeId,
                                                                       int32_t livesAfter,
                                                                       int32_t shieldChargesAfter) const {
    if (envelope == nullptr) throw Platform::ArgumentNullError("envelope");
    if (playerSlotIndex != 0 && playerSlotIndex != 1)
        throw Platform::ArgumentOutOfRangeError("playerSlotIndex", "Player slot must be 0 or 1.");
    // The id is passed in beside the envelope, and both must name the same enemy or the ledger
    // entry would disagree with its own event.
    if (Platform::Text::IsNullOrWhiteSpace(enemyRuntimeId) || enemyRuntimeId != envelope->SourceRuntimeId)
        Fail("Goal envelope enemy identity mismatch.");
    const int64_t last = current.LastCommittedSequence;
    const int64_t next = Platform::Numbers::CheckedAdd(last, int64_t{1});
    // With 2 as the last sequence, only an envelope numbered 3 from the current epoch fits. A
    // repeated or skipped number is refused.
    if (envelope->Sequence != next || envelope->AuthorityEpoch != current.AuthorityEpoch)
        Fail("Goal envelope sequence or epoch mismatch.");
    // An enemy can reach the goal once in the whole history, whatever the epoch. The outbox is
    // searched as well, because an event id could repeat under a different enemy.
    for (const auto& entry : current.GoalTransitionLedger) {
        if (entry && entry->EnemyRuntimeId == enemyRuntimeId) Fail("Goal transition already exists.");
    }
    for (const auto& outboxed : current.CanonicalGoalOutbox) {
        if (outboxed && outboxed->EventId == envelope->EventId) Fail("Goal transition already exists.");
    }

    // Everything below works on this copy alone.
    Records::PvpGoalTransitionSnapshot staged = CloneSnapshot(current);
    Records::PvpGoalLedgerEntry entry;
    entry.PlayerSlotIndex = playerSlotIndex;
    entry.EnemyRuntimeId = enemyRuntimeId;
    entry.GoalEventId = envelope->EventId;
    entry.Epoch = envelope->AuthorityEpoch;
    entry.CommittedSequence = envelope->Sequence;
    entry.ServerTick = envelope->ServerTick;
    // The ledger and the outbox each keep a full copy of the envelope, and ValidateStructure
    // compares the two.
    entry.Envelope = *envelope;
    entry.EnvelopeCanonicalHash = envelope->CanonicalHash;

    Records::PvpReachedGoalTombstone tombstone;
    tombstone.PlayerSlotIndex = playerSlotIndex;
    tombstone.EnemyRuntimeId = enemyRuntimeId;
    tombstone.SourceDefinitionId = envelope->SourceDefinitionId;
    // This test only avoids reading an absent payload. ValidateStructure below refuses a snapshot
    // whose envelope has none.
    if (envelope->EnemyReachedGoalPayload) {
        tombstone.PreviousProgressFixed = envelope->EnemyReachedGoalPayload->PreviousProgressFixed;
        tombstone.CoreDamageFixed = envelope->EnemyReachedGoalPayload->CoreDamageFixed;
    }
    tombstone.ReachedGoal = true;
    tombstone.TerminalState = Records::PvpEnemyTerminalState::ReachedGoal;
    tombstone.LivesAfter = livesAfter;
    tombstone.ShieldChargesAfter = shieldChargesAfter;

    // The three lists grow together so that the new goal has the same index in each. Both counters
    // then equal the list length: after two goals, the third sets them to 3.
    staged.GoalTransitionLedger.emplace_back(std::move(entry));
    staged.CanonicalGoalOutbox.emplace_back(*envelope);
    staged.ReachedGoalTombstones.emplace_back(std::move(tombstone));
    staged.LastCommittedSequence = next;
    staged.EventCursor = next;
    // Checking here, before the snapshot is handed out, is what lets CommitPrepared go without a
    // check.
    ValidateStructure(&staged);
    return staged;
}

// Makes no check, so it must be given a snapshot that StageAppend returned from this object, with
// no other change in between; a staged copy that has gone stale would overwrite the newer state.
// It only moves, which suits its place as the last step of a goal commit.
void PvpGoalTransitionState::CommitPrepared(Records::PvpGoalTransitionSnapshot staged) { current = std::move(staged); }

// For snapshots that were not staged here. The check comes first, so a refused snapshot leaves
// `current` as it was.
void PvpGoalTransitionState::Commit(const Records::PvpGoalTransitionSnapshot& staged) {
    ValidateStructure(&staged);
    current = CloneSnapshot(staged);
}

// Replaces the whole state and checks the snapshot only against itself, not against the epoch or
// sequence held now.
void PvpGoalTransitionState::RestoreValidated(const Records::PvpGoalTransitionSnapshot& restored) { Commit(restored); }

// The new epoch must be strictly higher: from 3, both 4 and 7 are accepted and 3 is not. Earlier
// entries keep their own epoch, and the sequence runs on instead of starting again at 1.
void PvpGoalTransitionState::AdvanceAuthorityEpoch(int64_t serverEpoch) {
    if (serverEpoch <= current.AuthorityEpoch) Fail("AuthorityEpoch must increase monotonically.");
    Records::PvpGoalTransitionSnapshot next = CloneSnapshot(current);
    next.AuthorityEpoch = serverEpoch;
    Commit(next);
}

// Compares the id and the stored canonical form, not the single fields.
bool PvpGoalTransitionState::EnvelopeBytesEqual(const Records::PvpGoalEventEnvelope& left,
                                                const Records::PvpGoalEventEnvelope& right) {
    return left.EventId == right.EventId && left.CanonicalHash == right.CanonicalHash &&
           left.CanonicalBytes == right.CanonicalBytes;
}

// Walks the whole history on each call, so its cost grows with the number of goals.
void PvpGoalTransitionState::ValidateStructure(const Records::PvpGoalTransitionSnapshot* snapshot) {
    if (snapshot == nullptr) throw Platform::ArgumentNullError("value");
    const Records::PvpGoalTransitionSnapshot& s = *snapshot;
    if (s.AuthorityEpoch < 1) Fail("AuthorityEpoch must be positive.");
    const auto count = static_cast<int64_t>(s.GoalTransitionLedger.size());
    // One number describes all five: the lengths of the three lists, the last sequence and the
    // cursor. An empty history needs both counters at 0.
    if (static_cast<int64_t>(s.CanonicalGoalOutbox.size()) != count ||
        static_cast<int64_t>(s.ReachedGoalTombstones.size()) != count || s.LastCommittedSequence != count ||
        s.EventCursor != count)
        Fail("Goal ledger/outbox/cursor counts are inconsistent.");
    std::unordered_set<std::string> eventIds;
    std::unordered_set<std::string> enemyIds;
    // Zero lies below any valid epoch, so the first entry is free to start at any epoch from 1 up.
    int64_t previousEpoch = 0;
    for (int64_t i = 0; i < count; ++i) {
        const auto& entryAt = s.GoalTransitionLedger[static_cast<size_t>(i)];
        const auto& envelopeAt = s.CanonicalGoalOutbox[static_cast<size_t>(i)];
        const auto& tombstoneAt = s.ReachedGoalTombstones[static_cast<size_t>(i)];
        // The list elements are optional, so each is tested before the references below are bound
        // to it.
        if (!entryAt) Fail("Null goal ledger entry.");
        if (!envelopeAt) Fail("Null goal outbox entry.");
        if (!tombstoneAt) Fail("Null goal tombstone.");
        const Records::PvpGoalLedgerEntry& entry = *entryAt;
        const Records::PvpGoalEventEnvelope& envelope = *envelopeAt;
        const Records::PvpReachedGoalTombstone& tombstone = *tombstoneAt;
        // Sequences count from 1 while indexes count from 0.
        const int64_t sequence = i + 1;
        // Epochs may repeat or rise but not fall: 1, 1, 3 holds under a current epoch of 3, and 1,
        // 3, 2 does not. The order of the terms matters in two places, since the payload and the
        // entry's envelope are each tested just before they are dereferenced.
        const bool holds =
            entry.CommittedSequence == sequence && envelope.Sequence == sequence && entry.Epoch >= 1 &&
            entry.Epoch == envelope.AuthorityEpoch && entry.Epoch >= previousEpoch && entry.Epoch <= s.AuthorityEpoch &&
            entry.ServerTick == envelope.ServerTick && entry.GoalEventId == envelope.EventId &&
            entry.EnemyRuntimeId == envelope.SourceRuntimeId && tombstone.PlayerSlotIndex == entry.PlayerSlotIndex &&
            tombstone.EnemyRuntimeId == entry.EnemyRuntimeId &&
            tombstone.SourceDefinitionId == envelope.SourceDefinitionId && envelope.EnemyReachedGoalPayload &&
            tombstone.PreviousProgressFixed == envelope.EnemyReachedGoalPayload->PreviousProgressFixed &&
            tombstone.CoreDamageFixed == envelope.EnemyReachedGoalPayload->CoreDamageFixed && tombstone.ReachedGoal &&
            tombstone.TerminalState == Records::PvpEnemyTerminalState::ReachedGoal && tombstone.LivesAfter >= 0 &&
            tombstone.ShieldChargesAfter >= 0 && entry.EnvelopeCanonicalHash == envelope.CanonicalHash &&
            entry.Envelope && EnvelopeBytesEqual(*entry.Envelope, envelope);
        // The message gives the index, so index 0 means the goal with sequence 1.
        if (!holds) Fail("Goal transition invariant failed at index " + std::to_string(i) + ".");
        // insert reports false in `second` when the value is already in the set, which catches an
        // event or an enemy that appears twice anywhere in the history.
        if (!eventIds.insert(envelope.EventId).second || !enemyIds.insert(entry.EnemyRuntimeId).second)
            Fail("Duplicate goal event or enemy identity.");
        previousEpoch = entry.Epoch;
    }
}

} // namespace Pelloran::Core::Match
