/*
 * Commits a goal in two phases: everything that can be refused is worked out first on copies and
 * previews, and the lane and the ledger are changed only at the end. The checks pin the slot,
 * player, lane, path and candidate to one another, then the core state is previewed, the crossing
 * point compared with fixed geometry, and the event created, validated and staged. A failure at
 * any step reaches one catch block, which rolls the candidate back and rethrows.
 * PvpMatchGoalCommitter looks up the player and lane for a running match and passes them into the
 * same path.
 */
#include "core/match/pvp_goal_transition_committer.h"

#include <cmath>

#include "core/maps/battle_lane_coordinate_mapper.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Match {

using Maps::BattleLaneInstance;
using Maps::LaneOrientation;

namespace {

[[noreturn]] void Fail(const std::string& message) { throw Platform::InvalidOperationError(message); }

// Path progress at the goal. A candidate must arrive at exactly this value from 9999 or less.
constexpr int64_t GoalFixed = 10000;
// The goal's x in ten-thousandths of the normalized map width: 0.94 * 10000 = 9400.
constexpr int64_t CrossingXFixed = 9400;

// A null injector means no faults. An injector reports a fault by throwing, so it takes the same
// rollback path as a real failure.
void Fault(IPvpGoalCommitFaultInjector* faults, PvpGoalCommitFaultPoint point) {
    if (faults != nullptr) faults->ThrowIfRequested(point);
}

} // namespace

// A null adapter is replaced by a private one. The validator is handed the stored member, not the
// parameter, because the parameter may already have been moved from.
PvpGoalTransitionCommitter::PvpGoalTransitionCommitter(std::shared_ptr<PvpGoalEventAdapter> adapter)
    : eventAdapter(adapter ? std::move(adapter) : std::make_shared<PvpGoalEventAdapter>()),
      snapshotValidator(std::make_unique<PvpMatchSnapshotValidator>(eventAdapter)) {}

// Scales to ten-thousandths and rounds to an integer so that positions can be compared exactly.
// The nearest float to 0.94 lies slightly below it, yet the product stored as a float is 9400;
// cutting off the fraction of a more precise product would give 9399.
int64_t PvpGoalTransitionCommitter::ToCoordinateFixed(float normalizedCoordinate) {
    if (!std::isfinite(normalizedCoordinate)) Fail("Goal coordinate is not finite.");
    const float scaled = normalizedCoordinate * 10000.0f;
    return Platform::Numbers::RoundToInt64AwayFromZero(static_cast<double>(scaled));
}

PvpGoalCommitResult PvpGoalTransitionCommitter::Commit(const Records::BattleMatchDescriptor& descriptor,
                                                       const Maps::BattleMapInstance& map, const std::string& playerId,
                                                       int32_t playerSlotIndex, int64_t serverTick,
                                                       const BattleLaneInstance* lane, Combat::CombatRuntime* combat,
                                                       const Combat::PvpGoalCandidate& candidate,
                                                       PvpGoalTransitionState* transitions,
                                                       IPvpGoalCommitFaultInjector* faults) {
    if (combat == nullptr) {
        // A null runtime is passed on so that the other overload reports it in its usual order of
        // checks. The cast is needed because a bare nullptr would match both overloads.
        return Commit(descriptor, map, playerId, playerSlotIndex, serverTick, lane, static_cast<IPvpGoalLane*>(nullptr),
                      candidate, transitions, faults);
    }
    CombatGoalLane goalLane(*combat);
    return Commit(descriptor, map, playerId, playerSlotIndex, serverTick, lane, &goalLane, candidate, transitions,
                  faults);
}

PvpGoalCommitResult PvpGoalTransitionCommitter::Commit(const Records::BattleMatchDescriptor& descriptor,
                                                       const Maps::BattleMapInstance& map, const std::string& playerId,
                                                       int32_t playerSlotIndex, int64_t serverTick,
                                                       const BattleLaneInstance* lane, IPvpGoalLane* combat,
                                                       const Combat::PvpGoalCandidate& candidate,
                                                       PvpGoalTransitionState* transitions,
                                                       IPvpGoalCommitFaultInjector* faults) {
    // The try block also covers the argument checks, so a call refused early still rolls back its
    // candidate.
    try {
        snapshotValidator->ValidateDescriptor(&descriptor, &map);
        if (lane == nullptr) throw Platform::ArgumentNullError("lane");
        if (combat == nullptr) throw Platform::ArgumentNullError("combat");
        if (transitions == nullptr) throw Platform::ArgumentNullError("transitions");

        // The slot is named by the caller, the map lane and the combat lane; all three must agree
        // before it is used to look anything up.
        if ((playerSlotIndex != 0 && playerSlotIndex != 1) || lane->PlayerSlotIndex() != playerSlotIndex ||
            combat->PvpPlayerSlotIndex() != lane->PlayerSlotIndex())
            Fail("PvP lane slot identity mismatch.");

        const Records::MatchPlayerDescriptor* player = nullptr;
        // The loop runs to the end instead of stopping at the first match, so that two players in
        // one slot are noticed. The lane loop below does the same.
        for (const Records::MatchPlayerDescriptor& p : descriptor.Players) {
            if (p.PlayerSlotIndex != playerSlotIndex) continue;
            if (player != nullptr) Fail("Sequence contains more than one matching element");
            player = &p;
        }
        const BattleLaneInstance* mapLane = nullptr;
        for (const BattleLaneInstance& l : map.Lanes()) {
            if (l.PlayerSlotIndex() != playerSlotIndex) continue;
            if (mapLane != nullptr) Fail("Sequence contains more than one matching element");
            mapLane = &l;
        }
        // The lane is compared by address: it must be the very object held by `map`, and an equal
        // copy is refused.
        if (player == nullptr || mapLane != lane || player->PlayerId != playerId)
            Fail("PvP goal commit descriptor/map lane pin mismatch.");

        const auto& path = lane->Path();
        if (!path || !path->IsCanonicalPvpV2() || !combat->UsesCanonicalPvpPath() ||
            path->PathId() != PvpGoalEventAdapter::PathId || path->PathVersion() != PvpGoalEventAdapter::PathVersion)
            Fail("PvP goal commit requires the canonical Path v2 authority.");

        Battle::EnemyRuntime* enemy = candidate.Enemy;
        // Going from 9950 to 10000 is accepted; 10000 to 10000 is refused because the enemy had
        // already arrived.
        if (enemy == nullptr || enemy->RuntimeId < 1 || candidate.PreviousProgressFixed < 0 ||
            candidate.PreviousProgressFixed > GoalFixed - 1 || candidate.CurrentProgressFixed != GoalFixed)
            Fail("PvP goal candidate is invalid.");

        Fault(faults, PvpGoalCommitFaultPoint::CandidateSequenceValidation);
        // Sequences have no gaps: with 4 as the last committed goal, this one takes 5. The cursor
        // must stand at the same number as the last sequence.
        const int64_t last = transitions->LastCommittedSequence();
        const int64_t next = Platform::Numbers::CheckedAdd(last, int64_t{1});
        if (last < 0 || transitions->EventCursor() != last) Fail("PvP goal sequence state is invalid.");

        // Both calls are const on the lane. The previewed state is the one that is checked here,
        // recorded in the tombstone and applied later.
        const Combat::PvpGoalCoreState nextCore = combat->PreviewPvpGoalCoreState(enemy->CoreDamageFixed);
        combat->ValidatePvpGoalTransition(enemy, nextCore);

        // These points fire before the writes they are named after, which happen in
        // ApplyPreparedPvpGoalTransition, so an injected fault finds the core state still
        // unwritten.
        Fault(faults, PvpGoalCommitFaultPoint::ReachedStateWrite);
        Fault(faults, PvpGoalCommitFaultPoint::CoreDamageWrite);

        const Maps::BattleLaneCoordinateMapper mapper(lane->Orientation());
        const Maps::BattlePathSample sample = mapper.MapSample(path.get(), GoalFixed);
        const int64_t x = ToCoordinateFixed(sample.Position.x);
        const int64_t y = ToCoordinateFixed(sample.Position.y);
        // The two lanes mirror each other about the middle: 8800 and 1200 add up to 10000. The
        // sample must also be the very end of the third segment, index 2.
        const int64_t expectedY = lane->Orientation() == LaneOrientation::Top ? 8800 : 1200;
        if (sample.SegmentIndex != 2 || sample.SegmentProgressFixed != GoalFixed || x != CrossingXFixed ||
            y != expectedY)
            Fail("PvP goal crossing does not match canonical geometry.");

        // Slot 1 with local id 7 gives 4294967303, so equal local ids in the two lanes stay
        // distinct in the ledger.
        const std::string enemyRuntimeId =
            PvpGoalEventAdapter::ComposeEnemyRuntimeId(playerSlotIndex, enemy->RuntimeId);
        const std::string definitionId = enemy->Definition ? enemy->Definition->Id() : std::string();
        // Designated initializers must follow the order in which PvpGoalEventRequest declares its
        // fields.
        Records::PvpGoalEventEnvelope envelope =
            eventAdapter->Create({.MatchId = descriptor.MatchId,
                                  .AuthorityEpoch = transitions->AuthorityEpoch(),
                                  .ServerTick = serverTick,
                                  .Sequence = next,
                                  .PlayerId = playerId,
                                  .EnemyRuntimeId = enemyRuntimeId,
                                  .EnemyDefinitionId = definitionId,
                                  .PreviousProgressFixed = candidate.PreviousProgressFixed,
                                  .CrossingXFixed = CrossingXFixed,
                                  .CrossingYFixed = y,
                                  .CoreDamageFixed = enemy->CoreDamageFixed});
        eventAdapter->Validate(&envelope);

        // Returns a changed copy; `transitions` itself is still untouched.
        Records::PvpGoalTransitionSnapshot staged = transitions->StageAppend(&envelope, playerSlotIndex, enemyRuntimeId,
                                                                             nextCore.Lives, nextCore.ShieldCharges);

        Fault(faults, PvpGoalCommitFaultPoint::EventAppend);

        // The result is built before the writes because copying the envelope and snapshot
        // allocates and can throw.
        PvpGoalCommitResult result(envelope, PvpGoalTransitionState::CloneSnapshot(staged),
                                   nextCore.Outcome != Combat::BattleOutcome::Playing);
        // The lane is changed first. If that throws, the ledger has not recorded the goal; what
        // follows only moves a finished snapshot into place.
        combat->ApplyPreparedPvpGoalTransition(enemy, nextCore);
        transitions->CommitPrepared(std::move(staged));
        return result;
    } catch (...) {
        if (combat != nullptr) combat->RollbackPvpGoalCandidate(candidate.Enemy, candidate.PreviousProgressFixed);
        throw;
    }
}

// Makes no checks of its own. A slot without a player or lane leaves an empty id or a null
// pointer, and the full Commit refuses either. Only the terminal flag goes back to the lane, since
// the event is already in `transitions_`.
bool PvpMatchGoalCommitter::Commit(Combat::CombatRuntime& lane, const Combat::PvpGoalCandidate& candidate) {
    const int32_t slot = lane.PvpPlayerSlotIndex();
    std::string playerId;
    for (const Records::MatchPlayerDescriptor& player : descriptor_.Players) {
        if (player.PlayerSlotIndex == slot) playerId = player.PlayerId;
    }
    const BattleLaneInstance* mapLane = nullptr;
    for (const BattleLaneInstance& l : map_.Lanes()) {
        if (l.PlayerSlotIndex() == slot) mapLane = &l;
    }
    return committer_
        .Commit(descriptor_, map_, playerId, slot, serverTick_, mapLane, &lane, candidate, &transitions_, faults_)
        .MatchBecameTerminal;
}

} // namespace Pelloran::Core::Match
