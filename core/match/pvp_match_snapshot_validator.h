#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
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

    // A set kept as one open-addressed table that a clear leaves in place, so that a check made
    // again and again finds and inserts without allocating.
    template <class Key, class Hash>
    class ScratchSet {
    public:
        // False when the key was there already.
        bool Insert(const Key& key);
        bool Contains(const Key& key) const;
        size_t Size() const { return count_; }
        void Clear();

    private:
        size_t Probe(const Key& key) const;
        void Grow();

        std::vector<Key> keys_;
        std::vector<uint32_t> marks_;
        uint32_t mark_ = 1;
        size_t count_ = 0;
    };
    struct IdHash {
        size_t operator()(int32_t id) const { return static_cast<size_t>(static_cast<uint32_t>(id) * 2654435761u); }
    };
    using IdSet = ScratchSet<int32_t, IdHash>;
    // Views into the frame being checked, which outlives the check.
    using TextSet = ScratchSet<std::string_view, std::hash<std::string_view>>;

    // The scratch of one frame check, reused between calls: the lane sets, the frame's enemy ids and
    // the enemy index of the registry last seen.
    class LaneChecks {
    public:
        TextSet Roster;
        TextSet SeenUnits;
        IdSet Board;
        IdSet Timer;
        IdSet Shots;
        IdSet Resolved;
        TextSet EnemyIds;
        IdSet Rounds;
        std::string CanonicalEnemyId;
        std::string CanonicalPlayerId;
        std::string PreviousPlayerId;
        // Player ids found free of surrounding white space, the newest last.
        std::vector<std::string> TrimmedIds;
        // The enemy id floors of an accepted frame, by player.
        std::map<std::string, int64_t> Floors;
        PvpEnemyIndex Enemies;
        // The registry the index was built from, entry by entry with the id each entry had.
        std::vector<std::pair<const Battle::EnemyDefinition*, std::string>> EnemySources;
        bool EnemiesBuilt = false;

        // Clears what one lane's check filled.
        void ClearLane();
        // False (nothing cleared) when the sets grew too large to keep.
        bool Reset();
    };

    // Claims a match-scoped enemy id for the frame being checked; false when it was claimed before.
    class EnemyIdClaims {
    public:
        virtual bool Claim(const std::string& enemyRuntimeId) = 0;

    protected:
        ~EnemyIdClaims() = default;
    };

    explicit PvpMatchSnapshotValidator(std::shared_ptr<PvpGoalEventAdapter> adapter = nullptr);
    ~PvpMatchSnapshotValidator();
    PvpMatchSnapshotValidator(const PvpMatchSnapshotValidator&) = delete;
    PvpMatchSnapshotValidator& operator=(const PvpMatchSnapshotValidator&) = delete;

    const std::shared_ptr<PvpGoalEventAdapter>& EventAdapter() const { return eventAdapter; }

    static const Maps::BattleLaneInstance& FindLane(const Maps::BattleMapInstance& map, int32_t playerSlotIndex);
    void ValidateDescriptor(const Records::BattleMatchDescriptor* descriptor, const Maps::BattleMapInstance* map);
    void CanonicalizeDescriptorIdentitySources(Records::BattleMatchDescriptor* descriptor);
    void ValidateEnemyIdentitySources(const PvpEnemyDefinitions* definitions);
    void ValidateFrame(const Records::MatchSnapshot* snapshot, const Maps::BattleMapInstance* map,
                       const PvpEnemyDefinitions* definitions);
    void ValidateLane(const Records::LaneSnapshot& lane, const Records::MatchPlayerDescriptor& player,
                      const Maps::BattlePathEvaluator& path, const Records::PvpGoalTransitionSnapshot& transitions,
                      std::unordered_set<std::string>& allEnemyIds, const PvpEnemyIndex& enemies);

    // The one affordability rule of an upgrade row, shared by the snapshot capture and the lane
    // checks so that a frame the game captured is one it accepts.
    static bool CanAffordUpgrade(bool laneFinished, bool surrendered, int32_t gold, int32_t cost) {
        return !laneFinished && !surrendered && cost >= 0 && gold >= cost;
    }

    // Restore and continuity.
    PvpGoalTransitionState ValidateRestore(const Records::MatchSnapshot* snapshot, const Maps::BattleMapInstance* map,
                                           const PvpEnemyDefinitions* definitions);
    void ValidateAgainstCurrent(const Records::MatchSnapshot* incoming,
                                const Records::PvpGoalTransitionSnapshot* current,
                                const std::map<std::string, int64_t>* nextEnemyIds, int64_t currentServerTick);
    void ValidateAgainstAcceptedSnapshot(const Records::MatchSnapshot* incoming,
                                         const Records::MatchSnapshot* accepted);
    static Records::MatchSnapshot CaptureAcceptedAuthorityFloor(const Records::MatchSnapshot* source);
    static bool DescriptorIdentityEquals(const Records::BattleMatchDescriptor* left,
                                         const Records::BattleMatchDescriptor* right);
    static bool EnvelopeEquivalent(const Records::PvpGoalEventEnvelope* left,
                                   const Records::PvpGoalEventEnvelope* right);
    static Records::MatchSnapshot CloneSnapshot(const Records::MatchSnapshot* source);
    static Records::BattleMatchDescriptor CloneDescriptor(const Records::BattleMatchDescriptor* value);
    static std::optional<Records::LaneSnapshot> CloneLane(const Records::LaneSnapshot* lane);

    // A match-scoped enemy id read back into its slot and lane-local id.
    static bool TryParseMatchScopedEnemyId(std::string_view text, int32_t& slot, int64_t& localId);
    static bool SameTagSet(const std::vector<std::string>& tags, const std::vector<std::string>& expected);
    static bool SameElements(const std::vector<Records::EnemyElementResistanceDefinition>& elements,
                             const std::vector<Records::EnemyElementResistanceDefinition>& expected);
    // The reason a projectile in flight could not continue, or none.
    static std::optional<std::string> ProjectileContinuationError(const Records::ProjectileSnapshot& projectile,
                                                                  std::unordered_set<int32_t>& shots,
                                                                  const std::unordered_set<std::string>& roster,
                                                                  const Records::EnemySnapshot* trackedTarget,
                                                                  float elapsedSeconds);
    static const Records::EnemySnapshot* FindActive(const Records::LaneSnapshot& lane, int32_t runtimeId);
    static bool IsMoonfan(const Records::LaneSnapshot& lane, int32_t runtimeId);

private:
    PvpEnemyIndex BuildEnemyIndex(const PvpEnemyDefinitions* definitions);
    // The index of `definitions`, built again only when the registry differs from the one it was built from.
    const PvpEnemyIndex& EnemyIndexFor(const PvpEnemyDefinitions* definitions, LaneChecks& checks);
    std::unique_ptr<LaneChecks> TakeChecks();
    void GiveBack(std::unique_ptr<LaneChecks> checks);
    void CheckFrame(const Records::MatchSnapshot& s, const Maps::BattleMapInstance* map,
                    const PvpEnemyDefinitions* definitions, LaneChecks& checks);
    // ValidateDescriptor with its texts in `checks`.
    void CheckDescriptor(const Records::BattleMatchDescriptor* descriptor, const Maps::BattleMapInstance* map,
                         LaneChecks& checks);
    static void ValidateCapturedForm(const Records::MatchSnapshot& snapshot);
    void CheckLane(const Records::LaneSnapshot& lane, const Records::MatchPlayerDescriptor& player,
                   const Maps::BattlePathEvaluator& path, const Records::PvpGoalTransitionSnapshot& transitions,
                   EnemyIdClaims& allEnemyIds, const PvpEnemyIndex& enemies, LaneChecks& checks);
    void CheckEnemy(const Records::LaneSnapshot& lane, const Records::EnemySnapshot& enemy, int32_t slot,
                    const Maps::BattlePathEvaluator& path, const Records::PvpGoalTransitionSnapshot& transitions,
                    EnemyIdClaims& allEnemyIds, const PvpEnemyIndex& enemies, LaneChecks& checks, float movementLockCap,
                    bool overdueCastsAllowed, int64_t& highestLocalId);

    std::shared_ptr<PvpGoalEventAdapter> eventAdapter;
    Combat::PvpGoalDamagePolicy damagePolicy;
    std::atomic<LaneChecks*> pendingChecks{nullptr};
};

template <class Key, class Hash>
size_t PvpMatchSnapshotValidator::ScratchSet<Key, Hash>::Probe(const Key& key) const {
    const size_t mask = keys_.size() - 1;
    size_t i = Hash{}(key)&mask;
    while (marks_[i] == mark_ && !(keys_[i] == key)) i = (i + 1) & mask;
    return i;
}

template <class Key, class Hash>
bool PvpMatchSnapshotValidator::ScratchSet<Key, Hash>::Insert(const Key& key) {
    if ((count_ + 1) * 2 > keys_.size()) Grow();
    const size_t i = Probe(key);
    if (marks_[i] == mark_) return false;
    marks_[i] = mark_;
    keys_[i] = key;
    ++count_;
    return true;
}

template <class Key, class Hash>
bool PvpMatchSnapshotValidator::ScratchSet<Key, Hash>::Contains(const Key& key) const {
    return count_ != 0 && marks_[Probe(key)] == mark_;
}

template <class Key, class Hash>
void PvpMatchSnapshotValidator::ScratchSet<Key, Hash>::Clear() {
    count_ = 0;
    // A new mark empties every slot at once; only a wrapped mark has to wipe them.
    if (++mark_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0u);
        mark_ = 1;
    }
}

template <class Key, class Hash>
void PvpMatchSnapshotValidator::ScratchSet<Key, Hash>::Grow() {
    std::vector<Key> keys = std::move(keys_);
    std::vector<uint32_t> marks = std::move(marks_);
    const uint32_t live = mark_;
    keys_.assign(keys.empty() ? 32 : keys.size() * 2, Key{});
    marks_.assign(keys_.size(), 0u);
    mark_ = 1;
    count_ = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (marks[i] == live) (void)Insert(keys[i]);
    }
}

} // namespace Pelloran::Core::Match
