#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_upgrade_catalog.h"
#include "core/battle/board_unit.h"
#include "core/battle/overclock_combat_bonuses.h"
#include "core/battle/random_provider.h"
#include "core/battle/taiji_formation.h"
#include "core/overclock/overclock_module_definition.h"
#include "core/overclock/overclock_profile_data.h"
#include "core/records/lane_records.h"
#include "core/records/lane_snapshot.h"
#include "core/records/overclock_snapshots.h"
#include "core/units/battle_upgrade_rule.h"
#include "core/units/unit_enums.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Battle {

class StarExpedition;

enum class SummonFailure : int32_t { None = 0, BoardFull = 1, EmptyRoster = 2, InsufficientGold = 3, InvalidBoard = 4 };

enum class MergeFailure : int32_t {
    None = 0,
    SameSlot = 1,
    EmptySlot = 2,
    UnitMismatch = 3,
    RankMismatch = 4,
    MaxRank = 5,
    BoardMismatch = 6,
    Petrified = 7,
};

// One merge as it happened: the two units before it and the unit it placed. The default value is no merge.
class MergeResolution {
public:
    MergeResolution() = default;
    MergeResolution(int32_t sourceSlot, int32_t targetSlot, int32_t resultSlot, BoardUnitPtr source,
                    BoardUnitPtr target, BoardUnitPtr result, Units::UnitMergeKind mergeKind)
        : sourceSlot_(sourceSlot), targetSlot_(targetSlot), resultSlot_(resultSlot), source_(std::move(source)),
          target_(std::move(target)), result_(std::move(result)), mergeKind_(mergeKind) {}

    int32_t SourceSlot() const { return sourceSlot_; }
    int32_t TargetSlot() const { return targetSlot_; }
    int32_t ResultSlot() const { return resultSlot_; }
    const BoardUnitPtr& Source() const { return source_; }
    const BoardUnitPtr& Target() const { return target_; }
    const BoardUnitPtr& Result() const { return result_; }
    Units::UnitMergeKind MergeKind() const { return mergeKind_; }
    int32_t ResultStarRank() const { return result_ != nullptr ? result_->StarRank : 0; }

private:
    int32_t sourceSlot_ = 0;
    int32_t targetSlot_ = 0;
    int32_t resultSlot_ = 0;
    BoardUnitPtr source_;
    BoardUnitPtr target_;
    BoardUnitPtr result_;
    Units::UnitMergeKind mergeKind_ = Units::UnitMergeKind::Standard;
};

// The player's side of one battle lane: board, gold, summons, merges, in-battle upgrades, overclock
// loadouts and the opening choice, hero abilities and the marks a versus boss leaves on the board.
// Every random choice comes from the session's own generator, so a session replays identically from
// its seed and its commands. A command that fails answers its failure and changes nothing, the
// generator included. Main thread only; events are raised synchronously after the state change.
class BattleSession {
public:
    using UnitDefinitionPtr = std::shared_ptr<const Units::UnitDefinition>;
    using UnitRoster = std::vector<UnitDefinitionPtr>;
    // Hero id to a number, ordinal keys.
    using UnitLevelMap = std::map<std::string, int32_t, std::less<>>;
    using BonusSelector = std::function<float(const OverclockCombatBonuses&)>;

    static constexpr int32_t HunterActiveCost = 2000;
    static constexpr float DarkBladeSeconds = 2.5f;
    static constexpr float DarkBladeExpiryThreshold = 1e-6f;
    static constexpr double PursuitPassivePeriodSeconds = 15.0;
    static constexpr double PursuitPassiveTolerance = 1e-6;
    static constexpr float MagicMarkAttackFactor = 0.7f;

    // The player-side state a lane snapshot restores to; built without touching the session, so it can
    // be dropped without effect.
    struct RestoreState {
        std::vector<BoardUnitPtr> Board;
        UnitLevelMap UpgradeLevels;
        int32_t Gold = 0;
        int32_t FreeSummonsRemaining = 0;
        int32_t PaidSummonCount = 0;
        int32_t NextUnitId = 1;
        bool BossMagicMark = false;
        int32_t PetrifiedUnitRuntimeId = 0;
        int32_t PetrifiedUpgradeLevel = 0;
        bool BossSummonHalfPrice = false;
        uint64_t RandomState = 0;
        int32_t PursuitStacks = 0;
        std::vector<Records::DarkBladeSnapshot> DarkBlades;
        float PursuitPassiveElapsed = 0.0f;
        bool HunterActiveUsed = false;
    };

    // Throws ArgumentNullError "rules", ArgumentOutOfRangeError "boardCount" below 1 and OverflowError
    // when the board would not fit 32 bits. A null generator is replaced by one seeded with `seed`.
    BattleSession(std::shared_ptr<const BattleRulesDefinition> rules, UnitRoster roster, int32_t seed,
                  std::shared_ptr<const BattleUpgradeCatalog> battleUpgradeCatalog = nullptr,
                  std::shared_ptr<IRandomProvider> randomProvider = nullptr,
                  std::shared_ptr<const UnitLevelMap> unitConstellationRanks = nullptr,
                  std::shared_ptr<const UnitLevelMap> unitPermanentLevels = nullptr, int32_t boardCount = 1);
    BattleSession(const BattleSession&) = delete;
    BattleSession& operator=(const BattleSession&) = delete;

    // ---- Board, gold, summon and merge ----
    const std::vector<BoardUnitPtr>& Board() const { return board_; }
    const BattleRulesDefinition& Rules() const { return *rules_; }
    const UnitRoster& Roster() const { return roster_; }
    int32_t BoardCount() const { return boardCount_; }
    int32_t SlotsPerBoard() const { return slotsPerBoard_; }
    int32_t BoardRows() const { return rules_->BoardRows(); }
    int32_t BoardColumns() const { return rules_->BoardColumns(); }
    int32_t PaidSummonCount() const { return paidSummonCount_; }
    int32_t NextBoardUnitId() const { return nextUnitId_; }
    int32_t StandardSummonCost() const;
    int32_t CurrentSummonCost() const;
    const UnitLevelMap& UnitUpgradeLevels() const { return unitUpgradeLevels_; }
    uint64_t RandomState() const { return random_->State(); }

    int32_t Gold() const { return gold_; }
    void SetGold(int32_t value) { gold_ = value; }
    int32_t FreeSummonsRemaining() const { return freeSummonsRemaining_; }
    void SetFreeSummonsRemaining(int32_t value) { freeSummonsRemaining_ = value; }
    bool ArenaShop() const { return arenaShop_; }
    void SetArenaShop(bool value) { arenaShop_ = value; }
    bool SevenLevelUpgrades() const { return sevenLevelUpgrades_; }
    void SetSevenLevelUpgrades(bool value) { sevenLevelUpgrades_ = value; }
    bool BossRework() const { return bossRework_; }
    void SetBossRework(bool value) { bossRework_ = value; }

    SummonFailure TrySummon(int32_t& slot) { return TrySummon(0, slot); }
    SummonFailure TrySummon(int32_t boardIndex, int32_t& slot);
    bool IsValidSlot(int32_t slot) const { return slot >= 0 && slot < static_cast<int32_t>(board_.size()); }
    // Puts a unit (or none) straight into a slot, past the summon rules and gold: the capture mode's
    // fixed boards. False, changing nothing, outside the board.
    bool PlaceUnit(int32_t slot, BoardUnitPtr unit) {
        if (!IsValidSlot(slot)) return false;
        board_[static_cast<size_t>(slot)] = std::move(unit);
        return true;
    }
    int32_t BoardIndexForSlot(int32_t slot) const;
    bool IsBoardFull(int32_t boardIndex) const;
    bool IsSameBoard(int32_t firstSlot, int32_t secondSlot) const;
    MergeFailure ValidateMerge(int32_t sourceSlot, int32_t targetSlot) const;
    static MergeFailure ValidateMergePair(const Units::UnitDefinition* source, int32_t sourceRank,
                                          const Units::UnitDefinition* target, int32_t targetRank, int32_t maximumRank);
    MergeFailure TryMerge(int32_t sourceSlot, int32_t targetSlot);
    MergeFailure TryMerge(int32_t sourceSlot, int32_t targetSlot, MergeResolution& resolution);

    bool TryUpgrade(std::string_view unitId);
    int32_t CurrentUpgradeCostFor(std::string_view unitId) const;
    int32_t GetUnitUpgradeLevel(std::string_view unitId, int32_t runtimeId) const;
    // The reference stays valid for the session's life.
    const Units::BattleUpgradeRule& GetUpgradeRule(std::string_view unitId) const;

    bool TrySpendGold(int32_t cost);
    // Saturates at the 32-bit maximum; a negative amount adds nothing.
    void GainGold(int32_t amount);

    const Units::UnitDefinition* FindTeamMember(std::string_view unitId) const;
    int32_t PermanentLevel(std::string_view unitId) const;
    int32_t ConstellationRank(std::string_view unitId) const;
    bool TryGetConstellationEffect(std::string_view unitId, Units::ConstellationEffectKind kind, float& magnitude,
                                   float& secondary) const;
    bool ProtectedMint(const BoardUnit* unit) const;
    // Throws InvalidOperationError "An untouched exhibition roster is required." unless the session is
    // fresh, has two boards and the route's five heroes in order.
    void ArrangeExhibition(const StarExpedition* route);

    // ---- Attack resolution ----
    float ResolveAttack(const Units::UnitDefinition* unit, int32_t stars, int32_t runtimeId) const;
    float ResolveBaseAttack(const Units::UnitDefinition* unit) const;
    float BossAttackMultiplier() const { return bossMagicMark_ ? MagicMarkAttackFactor : 1.0f; }
    int32_t TeamFate(std::string_view id) const;
    static float TeamCrit(int32_t rank);
    float TeamFateCritDamage() const { return teamFateCritDamage_; }
    float TeamFateAttack() const { return teamFateAttack_; }
    float SnowbellSlow() const;
    float ResolveCriticalChance(std::string_view unitId, float chance) const;
    float ResolveCriticalChance(std::string_view unitId, float chance, float& teamCritDamage) const;
    float ResolveTeamCriticalChance(float baseChance, float& bonusDamage) const;
    float ConstellationCriticalChanceBonus(std::string_view unitId, int32_t starRank) const;
    float ConstellationCriticalDamageBonus(std::string_view unitId) const;
    float AdjacentAuraFateBonus(std::string_view unitId) const;
    float SumConstellationMagnitude(std::string_view unitId, Units::ConstellationEffectKind kind) const;
    float ConstellationAttackMultiplier(std::string_view unitId) const;
    float ResolveStarAttackInterval(const Units::UnitDefinition* unit, int32_t stars, int32_t runtimeId) const;
    float ResolveUpgradedAttackInterval(std::string_view unitId, float baseIntervalSeconds, int32_t runtimeId) const;
    float ResolveTimedGrowthInterval(const Units::UnitDefinition* unit, int32_t runtimeId) const;
    float CoinAbilityBonus(std::string_view unitId, int32_t runtimeId, Units::BattleUpgradeModifierKind kind) const;
    float SpecialUpgradeMultiplier(std::string_view unitId, int32_t runtimeId) const;
    float AttackUpgradeMultiplier(std::string_view unitId) const;
    // The strongest board's formation.
    TaijiFormationStatePtr ResolveTaijiFormation() const;
    // Throws ArgumentOutOfRangeError "boardIndex" outside 0 .. BoardCount - 1.
    TaijiFormationStatePtr ResolveTaijiFormation(int32_t boardIndex) const;
    float ResolveTaijiAttackSpeedMultiplier(std::string_view unitId, bool temporaryCloudHandsActive) const;
    float ResolveTaijiAttackMultiplier(std::string_view unitId, bool temporaryCloudHandsActive) const;
    float ResolveTaijiCriticalChance(std::string_view unitId, float baseCriticalChance) const;
    int32_t ResolveTaijiBasicTargetCount(std::string_view unitId, int32_t authoredTargetCount) const;
    bool IsTaijiBorrowForceActive() const;

    // ---- Overclock loadouts and choices ----
    // Installs the loadouts of roster heroes and builds the opening choice. An invalid loadout throws
    // InvalidOperationError and leaves the session exactly as it was.
    void ConfigureOverclock(std::span<const Records::OverclockLoadout> values, bool fillWithManuals);
    static void ValidateOverclockLoadout(const Records::OverclockLoadout& value);
    static Records::OverclockLoadout CloneOverclockLoadout(const Records::OverclockLoadout& value);
    const Records::OverclockLoadout* FindLoadout(std::string_view unitId) const;
    std::vector<Records::OverclockLoadout> CreateOverclockLoadoutsSnapshot() const;
    const std::vector<Records::OverclockChoiceSnapshot>& OverclockChoices() const { return overclockChoices_; }
    bool OverclockSelectionPending() const;
    bool SelectOverclock(std::string_view unitId, std::string_view moduleId);
    void CompleteOverclockSelection();
    void RefreshSelectedAmplifier();
    const Overclock::OverclockModuleDefinition* SelectedManual() const { return selectedManual_; }
    void SetSelectedManual(const Overclock::OverclockModuleDefinition* value);
    const BattleSession* AlliedOverclockSource() const { return alliedOverclockSource_; }
    void SetAlliedOverclockSource(const BattleSession* value) { alliedOverclockSource_ = value; }
    float OverclockLastStandAttack() const { return overclockLastStandAttack_; }
    void SetOverclockLastStandAttack(float value) { overclockLastStandAttack_ = value; }
    bool RevolverSelected() const;
    float RevolverTeamAttack() const;
    int32_t ManualCoreBonus() const;
    float ManualResistanceReduction() const;
    float ManualAttackMultiplier() const;
    // Cached per hero id until the next selection change.
    const OverclockCombatBonuses& OverclockBonuses(std::string_view unitId) const;
    float OverclockFixedAttack(const Units::UnitDefinition* unit) const;
    float StrongestOverclockOnBoard(const BonusSelector& select) const;
    // Cached per hero id until the next selection change.
    const std::vector<const Overclock::OverclockModuleDefinition*>& TacticalLoadout(std::string_view unitId) const;
    void RestoreTacticalSummon();
    // Null lists throw "Missing overclock snapshot."; any mismatch throws InvalidOperationError. The
    // session is not changed.
    std::vector<Records::OverclockChoiceSnapshot>
    ValidateOverclockRestore(const std::vector<Records::OverclockLoadout>* loadouts,
                             const std::vector<Records::OverclockChoiceSnapshot>* choices) const;
    void ApplyOverclockRestore(std::vector<Records::OverclockChoiceSnapshot> choices);

    // ---- Hero abilities ----
    bool HunterActiveUnlocked() const;
    bool HunterActiveUsed() const { return hunterActiveUsed_; }
    void SetHunterActiveUsed(bool value) { hunterActiveUsed_ = value; }
    bool CanActivateHunterAbility() const;
    bool TryConsumeHunterAbility(BoardUnitPtr& caster, std::string& failureCode);
    bool ApplyDarkBlade(int32_t targetRuntimeId);
    void ClearDarkBlade(int32_t runtimeId);
    void PruneDarkBlades();
    void TickDarkBlades(float seconds);
    std::vector<Records::DarkBladeSnapshot> CreateDarkBladeSnapshot() const { return darkBlades_; }
    static Records::DarkBladeSnapshot CloneDarkBlade(const Records::DarkBladeSnapshot& mark) { return mark; }
    // Throws InvalidOperationError "Dark blade snapshot is invalid." at the first bad blade.
    static std::vector<Records::DarkBladeSnapshot> ValidateAndCopyDarkBlades(const Records::LaneSnapshot& snapshot);
    int32_t PursuitStacks() const { return pursuitStacks_; }
    void SetPursuitStacks(int32_t value) { pursuitStacks_ = value; }
    float PursuitPassiveElapsed() const { return pursuitPassiveElapsed_; }
    void SetPursuitPassiveElapsed(float value) { pursuitPassiveElapsed_ = value; }
    bool PursuitPassiveActive() const;
    void InitializePursuit();
    void AddPursuitStacks(int32_t count);
    void OnPursuitStarChanged(const UnitDefinitionPtr& previous, int32_t before, int32_t after, int32_t slot);
    void ResolvePursuitMerge(const MergeResolution& merge);
    void TickPursuit(float seconds);
    bool TryChangeStarRank(int32_t slot, int32_t newRank);
    bool TryResolveTimedRankGrowth(const BoardUnitPtr& unit, UnitDefinitionPtr& previousDefinition,
                                   UnitDefinitionPtr& transformedDefinition);

    // ---- Versus boss effects and snapshot restore ----
    bool BossMagicMark() const { return bossMagicMark_; }
    void SetBossMagicMark(bool value) { bossMagicMark_ = value; }
    int32_t PetrifiedUnitRuntimeId() const { return petrifiedUnitRuntimeId_; }
    void SetPetrifiedUnitRuntimeId(int32_t value) { petrifiedUnitRuntimeId_ = value; }
    int32_t PetrifiedUpgradeLevel() const { return petrifiedUpgradeLevel_; }
    void SetPetrifiedUpgradeLevel(int32_t value) { petrifiedUpgradeLevel_ = value; }
    bool BossSummonHalfPrice() const { return bossSummonHalfPrice_; }
    void SetBossSummonHalfPrice(bool value) { bossSummonHalfPrice_ = value; }
    bool IsPetrified(const BoardUnit* unit) const;
    void ClearTemporaryBossEffects();
    // Bit s of the answer is set for each slot s the skill acted on (0 for skills without a mask).
    int32_t ApplyVersusBossSkill(int32_t ability);
    std::vector<int32_t> RandomOccupiedSlots(int32_t limit);
    void TransformBossTarget(int32_t slot);
    // Checks every player-side field of the snapshot against this session's rules and roster; throws
    // InvalidOperationError at the first mismatch. The session is not changed.
    RestoreState PrepareSnapshotRestore(const Records::LaneSnapshot* snapshot) const;
    static void ValidateBossState(const Records::LaneSnapshot& snapshot);
    // Throws ArgumentNullError "state" for a board of another length. Raises no event.
    void ApplySnapshotRestore(const RestoreState& state);
    void RestoreRandomState(uint64_t state) { random_->RestoreState(state); }

    // ---- Events ----
    Platform::Event<int32_t> UnitSummoned;
    Platform::Event<const MergeResolution&> UnitMerged;
    Platform::Event<const std::string&> UnitUpgraded;
    Platform::Event<const UnitDefinitionPtr&, int32_t, int32_t> AuthoredStarActivated;
    Platform::Event<const UnitDefinitionPtr&, int32_t> PursuitActivated;
    Platform::Event<int32_t, int32_t> DarkBladeResolved;

private:
    const UnitDefinitionPtr* FindTeamMemberPtr(std::string_view unitId) const;
    // The roster index of the first hero with this id, or -1. Callers mostly pass a roster hero's own
    // id, which is found by its address before any text is compared.
    int32_t MemberIndex(std::string_view unitId) const {
        for (size_t i = 0; i < memberIds_.size(); ++i) {
            if (memberIds_[i].data() == unitId.data() && memberIds_[i].size() == unitId.size()) {
                return memberFirstIndex_[i];
            }
        }
        return MemberIndexByText(unitId);
    }
    int32_t MemberIndexByText(std::string_view unitId) const;
    void RefreshMemberUpgradeLevels();
    int32_t TakeNextUnitId();
    void RequireUnitIdAvailable(int32_t count) const;
    int32_t SlotOfRuntimeId(int32_t runtimeId) const;
    bool AnyUnitOnBoard(std::string_view unitId) const;
    const Overclock::OverclockModuleDefinition* SelectedAmplifier() const { return selectedAmplifier_; }
    void ClearOverclockCaches();
    void RemoveUnit(int32_t slot) { board_[static_cast<size_t>(slot)].reset(); }

    std::vector<Records::DarkBladeSnapshot> darkBlades_;
    bool hunterActiveUsed_ = false;
    std::vector<Records::OverclockLoadout> overclockLoadouts_;
    std::vector<Records::OverclockChoiceSnapshot> overclockChoices_;
    mutable std::map<std::string, OverclockCombatBonuses, std::less<>> overclockBonusCache_;
    const BattleSession* alliedOverclockSource_ = nullptr;
    const Overclock::OverclockModuleDefinition* selectedManual_ = nullptr;
    const Overclock::OverclockModuleDefinition* selectedAmplifier_ = nullptr;
    mutable std::map<std::string, std::vector<const Overclock::OverclockModuleDefinition*>, std::less<>>
        tacticalLoadouts_;
    float overclockLastStandAttack_ = 0.0f;
    int32_t pursuitStacks_ = 0;
    float pursuitPassiveElapsed_ = 0.0f;
    std::shared_ptr<const BattleRulesDefinition> rules_;
    UnitRoster roster_;
    std::shared_ptr<IRandomProvider> random_;
    std::shared_ptr<const BattleUpgradeCatalog> upgradeCatalog_;
    std::shared_ptr<const UnitLevelMap> constellationRanks_;
    std::shared_ptr<const UnitLevelMap> permanentLevels_;
    UnitLevelMap unitUpgradeLevels_;
    mutable std::vector<TaijiFormationRules::BoardCache> taijiBoards_;
    int32_t boardCount_ = 1;
    int32_t slotsPerBoard_ = 0;
    int32_t paidSummonCount_ = 0;
    int32_t nextUnitId_ = 1;
    bool arenaShop_ = true;
    bool sevenLevelUpgrades_ = true;
    bool bossRework_ = true;
    std::vector<BoardUnitPtr> board_;
    int32_t gold_ = 0;
    int32_t freeSummonsRemaining_ = 0;
    bool bossMagicMark_ = false;
    int32_t petrifiedUnitRuntimeId_ = 0;
    int32_t petrifiedUpgradeLevel_ = 0;
    bool bossSummonHalfPrice_ = false;
    // Roster and ranks never change, so the roster fate factors are fixed at construction.
    float teamFateAttack_ = 1.0f;
    float teamFateCritDamage_ = 0.0f;

    // Upgrade rules depend only on the hero, the seven-level flag and the fixed roster and ranks, so
    // they are built once per hero and flag. Heroes outside the roster all share one rule per flag.
    mutable std::map<std::string, Units::BattleUpgradeRule, std::less<>> upgradeRules_[2];
    mutable std::optional<Units::BattleUpgradeRule> nonMemberUpgradeRule_[2];

    // Per roster hero, so that the per-shot queries find a hero by the address of its own id instead
    // of by text. Levels and ranks are fixed with the roster; upgrade levels follow every upgrade,
    // boss reset and restore; rules and bonuses point into the id-keyed caches above.
    std::vector<std::string_view> memberIds_;
    std::vector<int32_t> memberFirstIndex_;
    std::vector<int32_t> memberPermanentLevels_;
    std::vector<int32_t> memberConstellationRanks_;
    std::vector<int32_t> memberUpgradeLevels_;
    mutable std::vector<const Units::BattleUpgradeRule*> memberUpgradeRules_[2];
    mutable std::vector<const OverclockCombatBonuses*> memberBonuses_;
    mutable std::vector<const std::vector<const Overclock::OverclockModuleDefinition*>*> memberTactical_;
};

} // namespace Pelloran::Core::Battle
