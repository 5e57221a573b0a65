/*
 * Connects a lane's combat simulation with the match's goal ledger. During a frame the lane calls
 * PvpMatchGoalCommitter with itself and a candidate; that adds the match context and calls
 * PvpGoalTransitionCommitter, which reaches back into the same lane through IPvpGoalLane. The
 * interface keeps the commit logic apart from the concrete runtime, and CombatGoalLane is the
 * forwarding link between them. The server tick has to be set before the commits that belong to
 * it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/combat/combat_runtime.h"
#include "core/combat/pvp_goal_commit.h"
#include "core/maps/battle_map_instance.h"
#include "core/match/pvp_goal_event_adapter.h"
#include "core/match/pvp_goal_transition_state.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "core/records/battle_match_descriptor.h"

namespace Pelloran::Core::Match {

// What a successful commit hands back; a failed one throws, so no result stands for failure. The
// snapshot is a separate copy that already includes this goal and does not change with later
// commits.
struct PvpGoalCommitResult {
    Records::PvpGoalEventEnvelope Envelope;
    Records::PvpGoalTransitionSnapshot PostTransitionSnapshot;
    // True when the outcome after this goal is anything other than Playing.
    bool MatchBecameTerminal = false;

    // Takes both records by value and moves them in, so a caller copies only what it needs to
    // keep.
    PvpGoalCommitResult(Records::PvpGoalEventEnvelope envelope,
                        Records::PvpGoalTransitionSnapshot postTransitionSnapshot, bool matchBecameTerminal)
        : Envelope(std::move(envelope)), PostTransitionSnapshot(std::move(postTransitionSnapshot)),
          MatchBecameTerminal(matchBecameTerminal) {}
};

// The values follow the order in which Commit reaches the points, and all of them come before its
// first lasting write.
enum class PvpGoalCommitFaultPoint : int32_t {
    CandidateSequenceValidation = 0,
    ReachedStateWrite = 1,
    CoreDamageWrite = 2,
    EventAppend = 3,
};

class IPvpGoalCommitFaultInjector {
public:
    virtual ~IPvpGoalCommitFaultInjector() = default;
    // Returning normally lets the commit go on; throwing makes it fail at `point`.
    virtual void ThrowIfRequested(PvpGoalCommitFaultPoint point) = 0;
};

// What a commit needs of the lane's simulation: its combat runtime in the game.
class IPvpGoalLane {
public:
    virtual ~IPvpGoalLane() = default;
    virtual int32_t PvpPlayerSlotIndex() const = 0;
    virtual bool UsesCanonicalPvpPath() const = 0;
    // Works out the core state after the damage without changing the lane. Commit passes this same
    // value to the validate and apply calls.
    virtual Combat::PvpGoalCoreState PreviewPvpGoalCoreState(int64_t coreDamageFixed) const = 0;
    virtual void ValidatePvpGoalTransition(const Battle::EnemyRuntime* enemy,
                                           const Combat::PvpGoalCoreState& nextCore) const = 0;
    // Called once every check has passed and the event is staged. If it throws, Commit calls the
    // rollback and leaves the ledger as it was.
    virtual void ApplyPreparedPvpGoalTransition(Battle::EnemyRuntime* enemy,
                                                const Combat::PvpGoalCoreState& nextCore) = 0;
    // Called on any failure, even one found before the candidate was checked, so an implementation
    // must accept a candidate for which nothing has been applied yet.
    virtual void RollbackPvpGoalCandidate(Battle::EnemyRuntime* enemy, int64_t previousProgressFixed) = 0;
};

// Forwards each call to the runtime and adds no rules. It holds a reference, so the runtime must
// outlive it; Commit makes one on the stack for a single call.
class CombatGoalLane final : public IPvpGoalLane {
public:
    explicit CombatGoalLane(Combat::CombatRuntime& combat) : combat_(combat) {}
    int32_t PvpPlayerSlotIndex() const override { return combat_.PvpPlayerSlotIndex(); }
    bool UsesCanonicalPvpPath() const override { return combat_.UsesCanonicalPvpPath(); }
    Combat::PvpGoalCoreState PreviewPvpGoalCoreState(int64_t coreDamageFixed) const override {
        return combat_.PreviewPvpGoalCoreState(coreDamageFixed);
    }
    void ValidatePvpGoalTransition(const Battle::EnemyRuntime* enemy,
                                   const Combat::PvpGoalCoreState& nextCore) const override {
        combat_.ValidatePvpGoalTransition(enemy, nextCore);
    }
    void ApplyPreparedPvpGoalTransition(Battle::EnemyRuntime* enemy,
                                        const Combat::PvpGoalCoreState& nextCore) override {
        combat_.ApplyPreparedPvpGoalTransition(enemy, nextCore);
    }
    void RollbackPvpGoalCandidate(Battle::EnemyRuntime* enemy, int64_t previousProgressFixed) override {
        combat_.RollbackPvpGoalCandidate(enemy, previousProgressFixed);
    }

private:
    Combat::CombatRuntime& combat_;
};

// Commits one goal candidate of a PvP tick: the enemy's terminal state, the core lives and shields and
// the canonical goal event, all together or not at all; on any failure the candidate is rolled back
// and the failure rethrown.
class PvpGoalTransitionCommitter {
public:
    // Without an adapter the committer creates its own. Passing one lets several users share its
    // cache of identifiers.
    explicit PvpGoalTransitionCommitter(std::shared_ptr<PvpGoalEventAdapter> adapter = nullptr);

    const std::shared_ptr<PvpGoalEventAdapter>& EventAdapter() const { return eventAdapter; }
    PvpMatchSnapshotValidator& SnapshotValidator() { return *snapshotValidator; }

    PvpGoalCommitResult Commit(const Records::BattleMatchDescriptor& descriptor, const Maps::BattleMapInstance& map,
                               const std::string& playerId, int32_t playerSlotIndex, int64_t serverTick,
                               const Maps::BattleLaneInstance* lane, IPvpGoalLane* combat,
                               const Combat::PvpGoalCandidate& candidate, PvpGoalTransitionState* transitions,
                               IPvpGoalCommitFaultInjector* faults = nullptr);
    // Wraps the runtime in a CombatGoalLane and calls the overload above, so both follow the same
    // rules.
    PvpGoalCommitResult Commit(const Records::BattleMatchDescriptor& descriptor, const Maps::BattleMapInstance& map,
                               const std::string& playerId, int32_t playerSlotIndex, int64_t serverTick,
                               const Maps::BattleLaneInstance* lane, Combat::CombatRuntime* combat,
                               const Combat::PvpGoalCandidate& candidate, PvpGoalTransitionState* transitions,
                               IPvpGoalCommitFaultInjector* faults = nullptr);

    // Throws InvalidOperationError "Goal coordinate is not finite." for NaN and infinities.
    static int64_t ToCoordinateFixed(float normalizedCoordinate);

private:
    // Must stay declared before `snapshotValidator`: members are initialised in declaration order,
    // and the validator is built from this pointer.
    std::shared_ptr<PvpGoalEventAdapter> eventAdapter;
    std::unique_ptr<PvpMatchSnapshotValidator> snapshotValidator;
};

// The committer as a versus lane's frame calls it: bound to one match's descriptor, map and ledger,
// at the server tick being simulated.
class PvpMatchGoalCommitter final : public Combat::IPvpGoalCommitter {
public:
    // Keeps references to everything but the optional injector, so the committer, descriptor, map
    // and transitions must all outlive this object.
    PvpMatchGoalCommitter(PvpGoalTransitionCommitter& committer, const Records::BattleMatchDescriptor& descriptor,
                          const Maps::BattleMapInstance& map, PvpGoalTransitionState& transitions,
                          IPvpGoalCommitFaultInjector* faults = nullptr)
        : committer_(committer), descriptor_(descriptor), map_(map), transitions_(transitions), faults_(faults) {}

    // The tick stays in force for every later Commit until it is set again, and is stamped into
    // each goal event.
    void SetServerTick(int64_t serverTick) { serverTick_ = serverTick; }
    // Returns true when this goal ended the match. Failures come out as exceptions after the
    // candidate has been rolled back.
    bool Commit(Combat::CombatRuntime& lane, const Combat::PvpGoalCandidate& candidate) override;

private:
    PvpGoalTransitionCommitter& committer_;
    const Records::BattleMatchDescriptor& descriptor_;
    const Maps::BattleMapInstance& map_;
    PvpGoalTransitionState& transitions_;
    IPvpGoalCommitFaultInjector* faults_;
    int64_t serverTick_ = 0;
};

} // namespace Pelloran::Core::Match
