#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/combat/pvp_goal_damage_policy.h"
#include "core/maps/battle_map_instance.h"
#include "core/match/pvp_goal_event_adapter.h"
#include "core/match/pvp_goal_transition_state.h"
#include "core/records/match_snapshot.h"

namespace Pelloran::Core::Match {

using PvpEnemyDefinitions = std::vector<std::shared_ptr<const Battle::EnemyDefinition>>;
// Canonical enemy id to its definition (owned by the definitions list of the call).
using PvpEnemyIndex = std::unordered_map<std::string, const Battle::EnemyDefinition*>;

// The acceptance gate for PvP descriptors, server frames and restore snapshots. Every check reads
// only; the first failed rule raises InvalidOperationError with its message. Validations may run on
// several threads at once.
class PvpMatchSnapshotValidator {
public:
    static constexpr std::string_view FormalMapId = "pvp_dual_lane_arena_01";
    static constexpr int32_t FormalMapVersion = 3;
    static constexpr std::string_view FormalRulesetId = "default";
    static constexpr int32_t FormalRulesetVersion = 1;

    // The scratch sets of one lane check, reused between calls.
    class LaneChecks {
    public:
        std::unordered_set<std::string> Roster;
        std::unordered_set<std::string> SeenUnits;
        std::unordered_set<int32_t> Board;
        std::unordered_set<int32_t> Timer;
        std::unordered_set<int32_t> Shots;
        std::unordered_set<int32_t> Resolved;

        // False (nothing cleared) when the sets grew too large to keep.
        bool Reset();
    };

    explicit PvpMatchSnapshotValidator(std::shared_ptr<PvpGoalEventAdapter> adapter = nullptr);
    ~PvpMatchSnapshotValidator();
    PvpMatchSnapshotValidator(const PvpMatchSnapshotValidator&) = delete;
    PvpMatchSnapshotValidator& operator=(const PvpMatchSnapshotValidator&) = delete;

    const std::shared_ptr<PvpGoalEventAdapter>& EventAdapter() const { return eventAdapter; }

    static const Battle::Maps::BattleLaneInstance& FindLane(const Battle::Maps::BattleMapInstance& map,
                                                            int32_t playerSlotIndex);
    void ValidateDescriptor(const BattleMatchDescriptor* descriptor, const Battle::Maps::BattleMapInstance* map);
    void CanonicalizeDescriptorIdentitySources(BattleMatchDescriptor* descriptor);
    void ValidateEnemyIdentitySources(const PvpEnemyDefinitions* definitions);
    void ValidateFrame(const MatchSnapshot* snapshot, const Battle::Maps::BattleMapInstance* map,
                       const PvpEnemyDefinitions* definitions);
    void ValidateLane(const LaneSnapshot& lane, const MatchPlayerDescriptor& player,
                      const Battle::Maps::BattlePathEvaluator& path, const PvpGoalTransitionSnapshot& transitions,
                      std::unordered_set<std::string>& allEnemyIds, const PvpEnemyIndex& enemies);

    // The one affordability rule of an upgrade row, shared by the snapshot capture and the lane
    // checks so that a frame the game captured is one it accepts.
    static bool CanAffordUpgrade(bool laneFinished, bool surrendered, int32_t gold, int32_t cost) {
        return !laneFinished && !surrendered && cost >= 0 && gold >= cost;
    }

    // Restore and continuity.
    PvpGoalTransitionState ValidateRestore(const MatchSnapshot* snapshot, const Battle::Maps::BattleMapInstance* map,
                                           const PvpEnemyDefinitions* definitions);
    void ValidateAgainstCurrent(const MatchSnapshot* incoming, const PvpGoalTransitionSnapshot* current,
                                const std::map<std::string, int64_t>* nextEnemyIds, int64_t currentServerTick);
    void ValidateAgainstAcceptedSnapshot(const MatchSnapshot* incoming, const MatchSnapshot* accepted);
    static MatchSnapshot CaptureAcceptedAuthorityFloor(const MatchSnapshot* source);
    static bool DescriptorIdentityEquals(const BattleMatchDescriptor* left, const BattleMatchDescriptor* right);
    static bool EnvelopeEquivalent(const PvpGoalEventEnvelope* left, const PvpGoalEventEnvelope* right);
    static MatchSnapshot CloneSnapshot(const MatchSnapshot* source);
    static BattleMatchDescriptor CloneDescriptor(const BattleMatchDescriptor* value);
    static std::optional<LaneSnapshot> CloneLane(const LaneSnapshot* lane);

    // A match-scoped enemy id read back into its slot and lane-local id.
    static bool TryParseMatchScopedEnemyId(std::string_view text, int32_t& slot, int64_t& localId);
    static bool SameTagSet(const std::vector<std::string>& tags, const std::vector<std::string>& expected);
    static bool SameElements(const std::vector<Battle::EnemyElementResistanceDefinition>& elements,
                             const std::vector<Battle::EnemyElementResistanceDefinition>& expected);
    // The reason a projectile in flight could not continue, or none.
    static std::optional<std::string> ProjectileContinuationError(const ProjectileSnapshot& projectile,
                                                                  std::unordered_set<int32_t>& shots,
                                                                  const std::unordered_set<std::string>& roster,
                                                                  const EnemySnapshot* trackedTarget,
                                                                  float elapsedSeconds);
    static const EnemySnapshot* FindActive(const LaneSnapshot& lane, int32_t runtimeId);
    static bool IsMoonfan(const LaneSnapshot& lane, int32_t runtimeId);

private:
    PvpEnemyIndex BuildEnemyIndex(const PvpEnemyDefinitions* definitions);
    static void ValidateCapturedForm(const MatchSnapshot& snapshot);
    void CheckLane(const LaneSnapshot& lane, const MatchPlayerDescriptor& player,
                   const Battle::Maps::BattlePathEvaluator& path, const PvpGoalTransitionSnapshot& transitions,
                   std::unordered_set<std::string>& allEnemyIds, const PvpEnemyIndex& enemies, LaneChecks& checks);
    void CheckEnemy(const LaneSnapshot& lane, const EnemySnapshot& enemy, int32_t slot,
                    const Battle::Maps::BattlePathEvaluator& path, const PvpGoalTransitionSnapshot& transitions,
                    std::unordered_set<std::string>& allEnemyIds, const PvpEnemyIndex& enemies,
                    const LaneChecks& checks, float movementLockCap, bool overdueCastsAllowed, int64_t& highestLocalId);

    std::shared_ptr<PvpGoalEventAdapter> eventAdapter;
    PvpGoalDamagePolicy damagePolicy;
    std::atomic<LaneChecks*> pendingChecks{nullptr};
};

} // namespace Pelloran::Core::Match
