#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/battle/trial_wave_roster.h"
#include "core/maps/battle_map_instance.h"
#include "core/match/pvp_goal_transition_state.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "core/records/battle_match_descriptor.h"
#include "core/records/match_snapshot.h"

namespace Pelloran::Core::Match {

// The acceptance checks a pinned versus session puts outside data through before it takes any of
// it. Every operation throws InvalidOperationError naming the first rule that failed and changes
// nothing.
class IPvpFrameGate {
public:
    virtual ~IPvpFrameGate() = default;
    // The identity sources of a fresh copy of the descriptor and the local player id, in their
    // canonical form, before the session pins them.
    virtual void CanonicalizeIdentities(Records::BattleMatchDescriptor& descriptor, std::string& localPlayerId) = 0;
    // The pinned descriptor against the map and the enemy registry, before every command and tick.
    virtual void ValidateDescriptor(const Records::BattleMatchDescriptor& descriptor) = 0;
    // A server frame as a restore source; answers the goal ledger rebuilt from it.
    virtual PvpGoalTransitionState ValidateRestore(const Records::MatchSnapshot& snapshot) = 0;
    // A server frame against the session's current ledger, next enemy id of each lane and tick.
    virtual void ValidateAgainstCurrent(const Records::MatchSnapshot& snapshot,
                                        const Records::PvpGoalTransitionSnapshot& current,
                                        const std::map<std::string, int64_t>& nextEnemyIds,
                                        int64_t currentServerTick) = 0;
    // A terminal server frame: frame validation and, when a server frame was accepted before, its floor.
    virtual void ValidateHostedFrame(const Records::MatchSnapshot& snapshot,
                                     const Records::MatchSnapshot* acceptedFloor) = 0;
};

// The gate over the snapshot validator, the pinned map and the versus enemy registry.
class PvpSessionFrameGate final : public IPvpFrameGate {
public:
    // Throws ArgumentNullError "map" / "enemies".
    PvpSessionFrameGate(std::shared_ptr<const Maps::BattleMapInstance> map,
                        std::shared_ptr<const Battle::EnemyPool> enemies);

    PvpMatchSnapshotValidator& Validator() { return validator_; }

    void CanonicalizeIdentities(Records::BattleMatchDescriptor& descriptor, std::string& localPlayerId) override;
    void ValidateDescriptor(const Records::BattleMatchDescriptor& descriptor) override;
    PvpGoalTransitionState ValidateRestore(const Records::MatchSnapshot& snapshot) override;
    void ValidateAgainstCurrent(const Records::MatchSnapshot& snapshot,
                                const Records::PvpGoalTransitionSnapshot& current,
                                const std::map<std::string, int64_t>& nextEnemyIds, int64_t currentServerTick) override;
    void ValidateHostedFrame(const Records::MatchSnapshot& snapshot,
                             const Records::MatchSnapshot* acceptedFloor) override;

private:
    PvpMatchSnapshotValidator validator_;
    std::shared_ptr<const Maps::BattleMapInstance> map_;
    std::shared_ptr<const Battle::EnemyPool> enemies_;
    // The last descriptor that passed. The map and the registry never change, so the same
    // descriptor passes again and is not checked anew before every command and tick.
    std::optional<Records::BattleMatchDescriptor> accepted_;
};

} // namespace Pelloran::Core::Match
