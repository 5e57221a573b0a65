#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/pvp_goal_records.h"

namespace Pelloran::Core::Match {

// The goal ledger of one PvP match. The live record only changes by whole replacement; every
// record handed out is a copy.
class PvpGoalTransitionState {
public:
    // Throws ArgumentOutOfRangeError "authorityEpoch" below 1.
    explicit PvpGoalTransitionState(int64_t authorityEpoch = 1);

    int64_t AuthorityEpoch() const { return current.AuthorityEpoch; }
    int64_t LastCommittedSequence() const { return current.LastCommittedSequence; }
    int64_t EventCursor() const { return current.EventCursor; }
    const std::vector<std::optional<Records::PvpGoalLedgerEntry>>& Ledger() const {
        return current.GoalTransitionLedger;
    }
    const std::vector<std::optional<Records::PvpGoalEventEnvelope>>& Outbox() const {
        return current.CanonicalGoalOutbox;
    }
    const std::vector<std::optional<Records::PvpReachedGoalTombstone>>& Tombstones() const {
        return current.ReachedGoalTombstones;
    }

    Records::PvpGoalTransitionSnapshot CreateSnapshot() const { return CloneSnapshot(current); }
    // The same copy, assigned over `target` so that a record kept between frames reuses its storage.
    void CopySnapshotTo(Records::PvpGoalTransitionSnapshot& target) const { target = current; }
    static Records::PvpGoalTransitionSnapshot CloneSnapshot(const Records::PvpGoalTransitionSnapshot& snapshot);

    // The live record plus one transition; the live record is not changed.
    Records::PvpGoalTransitionSnapshot StageAppend(const Records::PvpGoalEventEnvelope* envelope,
                                                   int32_t playerSlotIndex, const std::string& enemyRuntimeId,
                                                   int32_t livesAfter, int32_t shieldChargesAfter) const;
    // Takes a record from StageAppend as it is.
    void CommitPrepared(Records::PvpGoalTransitionSnapshot staged);
    void Commit(const Records::PvpGoalTransitionSnapshot& staged);
    void RestoreValidated(const Records::PvpGoalTransitionSnapshot& restored);
    // Throws InvalidOperationError "AuthorityEpoch must increase monotonically." unless it grows.
    void AdvanceAuthorityEpoch(int64_t serverEpoch);

    // Throws ArgumentNullError "value" for none and InvalidOperationError for a broken invariant.
    static void ValidateStructure(const Records::PvpGoalTransitionSnapshot* snapshot);
    static bool EnvelopeBytesEqual(const Records::PvpGoalEventEnvelope& left,
                                   const Records::PvpGoalEventEnvelope& right);

private:
    Records::PvpGoalTransitionSnapshot current;
};

} // namespace Pelloran::Core::Match
