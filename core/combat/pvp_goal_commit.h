#pragma once

#include <algorithm>
#include <vector>

#include "core/combat/combat_runtime.h"
#include "core/combat/pvp_goal_candidate.h"

namespace Pelloran::Core::Combat {

// The match's commit of one goal candidate on its lane: preview the core state, validate, record the
// goal event, apply; on any failure it rolls the candidate back on that lane and rethrows.
class IPvpGoalCommitter {
public:
    virtual ~IPvpGoalCommitter() = default;
    // True when the match became terminal; the remaining candidates of the frame are then left alone.
    virtual bool Commit(CombatRuntime& lane, const PvpGoalCandidate& candidate) = 0;
};

// A candidate with the lane that reported it.
struct PvpLaneGoalCandidate {
    CombatRuntime* Lane;
    PvpGoalCandidate Candidate;
};

// Commits go by the lane's player slot, then by the enemy's lane-local id (unique within a lane),
// whatever order the lanes were ticked in.
inline bool PvpGoalCommitsBefore(const PvpLaneGoalCandidate& a, const PvpLaneGoalCandidate& b) {
    const int32_t slotA = a.Lane->PvpPlayerSlotIndex();
    const int32_t slotB = b.Lane->PvpPlayerSlotIndex();
    if (slotA != slotB) return slotA < slotB;
    return a.Candidate.Enemy->RuntimeId < b.Candidate.Enemy->RuntimeId;
}

inline void OrderPvpGoalCommits(std::vector<PvpLaneGoalCandidate>& candidates) {
    std::sort(candidates.begin(), candidates.end(), PvpGoalCommitsBefore);
}

} // namespace Pelloran::Core::Combat
