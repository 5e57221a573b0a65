/*
 * Runs the checks of a versus session by passing its data, with the pinned map and enemy pool, to
 * one snapshot validator. It adds the order of the checks and a memory of the last descriptor that
 * passed, which lets repeated calls return early.
 */
#include "core/match/pvp_frame_gate.h"

#include <utility>

#include "platform/base/errors.h"

namespace Pelloran::Core::Match {

PvpSessionFrameGate::PvpSessionFrameGate(std::shared_ptr<const Maps::BattleMapInstance> map,
                                         std::shared_ptr<const Battle::EnemyPool> enemies)
    : map_(std::move(map)), enemies_(std::move(enemies)) {
    // The members are tested because the parameters were moved from and are now empty. With both
    // null, the error names "map".
    if (map_ == nullptr) throw Platform::ArgumentNullError("map");
    if (enemies_ == nullptr) throw Platform::ArgumentNullError("enemies");
}

void PvpSessionFrameGate::CanonicalizeIdentities(Records::BattleMatchDescriptor& descriptor,
                                                 std::string& localPlayerId) {
    // The new id is kept aside and stored last, so a throw from either call leaves localPlayerId
    // as it was, and a bad local id leaves the descriptor untouched too.
    std::string local = validator_.EventAdapter()->CanonicalizeId(localPlayerId, "localPlayerId");
    validator_.CanonicalizeDescriptorIdentitySources(&descriptor);
    localPlayerId = std::move(local);
}

void PvpSessionFrameGate::ValidateDescriptor(const Records::BattleMatchDescriptor& descriptor) {
    // The same identity, players in either order, passes the same checks.
    if (accepted_ && PvpMatchSnapshotValidator::DescriptorIdentityEquals(&*accepted_, &descriptor)) return;
    validator_.ValidateDescriptor(&descriptor, map_.get());
    validator_.ValidateEnemyIdentitySources(enemies_.get());
    // Reached only when both checks passed. After a throw, the descriptor accepted earlier stays
    // on record.
    accepted_ = descriptor;
}

PvpGoalTransitionState PvpSessionFrameGate::ValidateRestore(const Records::MatchSnapshot& snapshot) {
    return validator_.ValidateRestore(&snapshot, map_.get(), enemies_.get());
}

void PvpSessionFrameGate::ValidateAgainstCurrent(const Records::MatchSnapshot& snapshot,
                                                 const Records::PvpGoalTransitionSnapshot& current,
                                                 const std::map<std::string, int64_t>& nextEnemyIds,
                                                 int64_t currentServerTick) {
    validator_.ValidateAgainstCurrent(&snapshot, &current, &nextEnemyIds, currentServerTick);
}

void PvpSessionFrameGate::ValidateHostedFrame(const Records::MatchSnapshot& snapshot,
                                              const Records::MatchSnapshot* acceptedFloor) {
    // The frame must hold up by itself before it is compared with the floor; a null floor skips
    // the comparison.
    validator_.ValidateFrame(&snapshot, map_.get(), enemies_.get());
    if (acceptedFloor != nullptr) validator_.ValidateAgainstAcceptedSnapshot(&snapshot, acceptedFloor);
}

} // namespace Pelloran::Core::Match
