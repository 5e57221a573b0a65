/*
 * Declares the runtime form of a battle upgrade: an immutable-by-interface rule that answers cost
 * and bonus questions for a level the caller supplies. The rule stores no current level, so one
 * instance can serve many units, as the shared fallback references do. Callers check CanUpgrade or
 * NextCost before raising a level, then pass the new level to the bonus methods. Those methods
 * expect the total level reached, not the number of levels just gained.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Units {

enum class BattleUpgradeScope : int32_t { Global = 0, CombatStyle = 1, Unit = 2 };

// Picks how ResolveAttackInterval shortens an interval: dividing by a rate or subtracting seconds.
// A positive interval reduction is subtracted in either mode.
enum class BattleUpgradeAttackTimingMode : int32_t { AttackRateMultiplier = 0, FixedIntervalReduction = 1 };

// The rule's own formulas read AttackRatePercent, AttackIntervalSeconds, SpecialMagnitudePercent,
// PassiveIntervalSeconds and, for a fixed step, AttackFlat. The other kinds have no formula here
// and are obtained by passing the kind to ModifierTotal.
enum class BattleUpgradeModifierKind : int32_t {
    AttackPercent = 0,
    AttackRatePercent = 1,
    AttackIntervalSeconds = 2,
    CriticalRate = 3,
    DefenseReduction = 4,
    ProjectileCount = 5,
    StatusStrengthPercent = 6,
    CooldownPercent = 7,
    SpecialMagnitudePercent = 8,
    AttackFlat = 9,
    PassiveIntervalSeconds = 10,
    MechanicMagnitude = 11,
    SlowStrength = 12,
    StunDuration = 13,
    SecondaryHitCoefficient = 14,
    BlazeCurrentHealth = 15,
    LunarResistanceBreak = 16,
};

// Only declared, since battle_upgrade_definition.h includes this header and including it back
// would form a cycle. Pointers to the type are enough here.
struct BattleUpgradeLevelDefinition;

struct BattleUpgradeModifierRule {
    BattleUpgradeModifierKind Kind = BattleUpgradeModifierKind::AttackPercent;
    float Value = 0.0f;
};

// One level's own contribution, not a running total; BattleUpgradeRule adds the levels together.
class BattleUpgradeLevelRule {
public:
    BattleUpgradeLevelRule(int32_t cost, std::string description, std::vector<BattleUpgradeModifierRule> modifiers);

    int32_t Cost() const { return cost_; }
    const std::string& Description() const { return description_; }
    const std::vector<BattleUpgradeModifierRule>& Modifiers() const { return modifiers_; }
    float ModifierTotal(BattleUpgradeModifierKind kind) const;

private:
    int32_t cost_;
    std::string description_;
    std::vector<BattleUpgradeModifierRule> modifiers_;
};

// One hero's in-battle upgrade rule: costs, levels and the bonuses at a level. A value.
class BattleUpgradeRule {
public:
    // Share of base attack gained per level when there is no fixed step; at the cap of 6 that is
    // 60%.
    static constexpr float BaseAttackFractionPerLevel = 0.1f;
    // Seven-level price table: entry n raises level n to n + 1.
    static constexpr std::array<int32_t, 6> UpgradePrices = {200, 400, 700, 1000, 1500, 2000};

    // Passing nullptr for levelDefinitions selects the linear per-level numbers. A fixedStep takes
    // effect only with sevenLevelUpgrades set and at least one stat modifier in the step.
    BattleUpgradeRule(std::string_view definitionId, BattleUpgradeScope scope, int32_t levelCap, int32_t baseCost,
                      int32_t costGrowth, float attackBonusPerLevel, BattleUpgradeAttackTimingMode timingMode,
                      float attackRateBonusPerLevel, float intervalReductionPerLevel, float minimumAttackInterval,
                      float specialMagnitudeBonusPerLevel,
                      const std::vector<BattleUpgradeLevelDefinition>* levelDefinitions = nullptr,
                      bool sevenLevelUpgrades = true, const BattleUpgradeLevelDefinition* fixedStep = nullptr);

    // Never allows an upgrade; for heroes whose upgrade was traded for an ability.
    static const BattleUpgradeRule& PassiveOnly();
    static const BattleUpgradeRule& GlobalFallback();
    static const BattleUpgradeRule& LegacyFallback();
    static BattleUpgradeRule CreateFallback(bool sevenLevelUpgrades);

    bool SevenLevelUpgrades() const { return sevenLevelUpgrades_; }
    // True only if the step was actually applied, not merely passed in.
    bool HasFixedStep() const { return hasFixedStep_; }
    const std::string& DefinitionId() const { return definitionId_; }
    BattleUpgradeScope Scope() const { return scope_; }
    int32_t LevelCap() const { return levelCap_; }
    int32_t BaseCost() const { return baseCost_; }
    int32_t CostGrowth() const { return costGrowth_; }
    float AttackBonusPerLevel() const { return attackBonusPerLevel_; }
    BattleUpgradeAttackTimingMode TimingMode() const { return timingMode_; }
    float AttackRateBonusPerLevel() const { return attackRateBonusPerLevel_; }
    float IntervalReductionPerLevel() const { return intervalReductionPerLevel_; }
    float MinimumAttackInterval() const { return minimumAttackInterval_; }
    float SpecialMagnitudeBonusPerLevel() const { return specialMagnitudeBonusPerLevel_; }
    const std::vector<BattleUpgradeLevelRule>& Levels() const { return levels_; }

    // Relies on levelCap_ never being negative, since std::clamp needs its lower bound to be no
    // greater than its upper.
    int32_t ClampLevel(int32_t level) const;
    // Rejects a negative level instead of clamping it, which also protects the array indexing in
    // NextCost and DescriptionForNext.
    bool CanUpgrade(int32_t currentLevel) const;
    // -1 when the level cannot be raised.
    int32_t NextCost(int32_t currentLevel) const;
    std::string DescriptionForNext(int32_t currentLevel) const;
    float ModifierTotal(BattleUpgradeModifierKind kind, int32_t level) const;
    static float AttackPointsPerLevel(float baseAttack);
    float FlatAttackBonus(float baseAttack, int32_t level) const;
    float AttackMultiplier(int32_t level, float baseAttack) const;
    float AttackRateMultiplier(int32_t level) const;
    float SpecialMagnitudeMultiplier(int32_t level) const;
    float PassiveIntervalReduction(int32_t level) const;
    float ResolveAttackInterval(float baseIntervalSeconds, int32_t level) const;

private:
    bool sevenLevelUpgrades_;
    bool hasFixedStep_;
    std::string definitionId_;
    BattleUpgradeScope scope_;
    // In a seven-level rule this is either 0 or 6, whatever the number of authored levels.
    int32_t levelCap_;
    int32_t baseCost_;
    int32_t costGrowth_;
    float attackBonusPerLevel_;
    BattleUpgradeAttackTimingMode timingMode_;
    float attackRateBonusPerLevel_;
    float intervalReductionPerLevel_;
    float minimumAttackInterval_;
    float specialMagnitudeBonusPerLevel_;
    // Entry n describes the step from level n to n + 1. Empty switches the rate, special and
    // interval methods to their linear formulas.
    std::vector<BattleUpgradeLevelRule> levels_;
};

} // namespace Pelloran::Core::Units
