/*
 * Holds battle upgrades as authored data: modifiers grouped into levels, and levels grouped into a
 * definition that also carries a target and plain per-level numbers. The data flows one way: the
 * Configure methods or FromAsset supply a definition, ToRule converts it into a BattleUpgradeRule,
 * and that rule does the arithmetic for costs and bonuses. Integer accessors such as Cost and
 * LevelCap clamp on the way out, so reading a field directly can give a different number from its
 * accessor.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/battle_upgrade_rule.h"
#include "core/units/unit_enums.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Units {

struct BattleUpgradeModifierDefinition {
    // The kind decides the unit of value: percent kinds hold fractions, so 0.08 means 8%, while
    // interval kinds hold seconds.
    BattleUpgradeModifierKind kind = BattleUpgradeModifierKind::AttackPercent;
    float value = 0.0f;

    BattleUpgradeModifierDefinition() = default;
    BattleUpgradeModifierDefinition(BattleUpgradeModifierKind modifierKind, float modifierValue)
        : kind(modifierKind), value(modifierValue) {}

    BattleUpgradeModifierKind Kind() const { return kind; }
    float Value() const { return value; }
};

struct BattleUpgradeLevelDefinition {
    // Kept as authored, so it may be negative; Cost() turns that into 0.
    int32_t cost = 0;
    std::string description;
    // Also decides whether a fixed step counts: BattleUpgradeRule ignores a step whose stat
    // modifiers are empty, even when it has ability modifiers.
    std::vector<BattleUpgradeModifierDefinition> statModifiers;
    std::vector<BattleUpgradeModifierDefinition> abilityModifiers;

    BattleUpgradeLevelDefinition() = default;
    BattleUpgradeLevelDefinition(int32_t levelCost, std::string levelDescription,
                                 std::vector<BattleUpgradeModifierDefinition> stats,
                                 std::vector<BattleUpgradeModifierDefinition> abilities = {});

    int32_t Cost() const { return cost < 0 ? 0 : cost; }
    const std::string& Description() const { return description; }
    const std::vector<BattleUpgradeModifierDefinition>& StatModifiers() const { return statModifiers; }
    const std::vector<BattleUpgradeModifierDefinition>& AbilityModifiers() const { return abilityModifiers; }
    // Stat modifiers, then ability modifiers.
    std::vector<BattleUpgradeModifierDefinition> AllModifiers() const;
};

// An authored upgrade definition; the catalogue picks one per hero and turns it into a rule.
class BattleUpgradeDefinition {
public:
    static constexpr std::string_view AssetType = "BattleUpgradeDefinition";

    const std::string& Id() const { return id; }
    BattleUpgradeScope Scope() const { return scope; }
    const std::string& TargetUnitId() const { return targetUnitId; }
    Units::UnitCombatStyle TargetCombatStyle() const { return targetCombatStyle; }
    // An authored cap of 0 or less still reads as 1 here, whereas BattleUpgradeRule itself accepts
    // a cap of 0 and then allows no upgrade.
    int32_t LevelCap() const { return levelCap < 1 ? 1 : levelCap; }
    int32_t BaseCost() const { return baseCost < 0 ? 0 : baseCost; }
    int32_t CostGrowth() const { return costGrowth < 0 ? 0 : costGrowth; }
    float AttackBonusPerLevel() const;
    BattleUpgradeAttackTimingMode TimingMode() const { return timingMode; }
    float AttackRateBonusPerLevel() const;
    float IntervalReductionPerLevel() const;
    float MinimumAttackInterval() const;
    float SpecialMagnitudeBonusPerLevel() const;
    const std::vector<BattleUpgradeLevelDefinition>& Levels() const { return levels; }

    bool Matches(std::string_view unitId, Units::UnitCombatStyle combatStyle) const;
    // Seven-level rules are cached until the definition is changed.
    BattleUpgradeRule ToRule(bool sevenLevelUpgrades = true) const;

    void Configure(std::string definitionId, BattleUpgradeScope definitionScope, int32_t maximumLevel,
                   int32_t initialCost, int32_t costIncrease, float attackBonus,
                   BattleUpgradeAttackTimingMode attackTimingMode, float attackRateBonus, float intervalReduction,
                   float minimumInterval, float specialMagnitudeBonus, std::string unitId = {},
                   Units::UnitCombatStyle combatStyle = Units::UnitCombatStyle::Single);
    void ConfigureLevels(std::vector<BattleUpgradeLevelDefinition> levelDefinitions);
    void ConfigureFixedStep(std::optional<BattleUpgradeLevelDefinition> step);

    // The result is shared and const, so holders can read it and call ToRule but cannot
    // reconfigure it.
    static std::shared_ptr<const BattleUpgradeDefinition> FromAsset(const Platform::Json::json& j,
                                                                    Platform::AssetDatabase& db, std::string_view path);

private:
    std::string id = "battle-upgrade-default";
    BattleUpgradeScope scope = BattleUpgradeScope::Global;
    std::string targetUnitId;
    Units::UnitCombatStyle targetCombatStyle = Units::UnitCombatStyle::Single;
    // These defaults, down to the special magnitude bonus, equal the numbers in
    // BattleUpgradeRule::CreateFallback. Change both together if an untouched definition should
    // keep behaving like the fallback.
    int32_t levelCap = 5;
    int32_t baseCost = 90;
    int32_t costGrowth = 75;
    float attackBonusPerLevel = 0.12f;
    BattleUpgradeAttackTimingMode timingMode = BattleUpgradeAttackTimingMode::AttackRateMultiplier;
    float attackRateBonusPerLevel = 0.08f;
    float intervalReductionPerLevel = 0.0f;
    float minimumAttackInterval = 0.08f;
    float specialMagnitudeBonusPerLevel = 0.1f;
    // Empty means the per-level numbers above apply. When filled, the rule takes its rate,
    // interval and special bonuses from these modifiers instead.
    std::vector<BattleUpgradeLevelDefinition> levels;
    // One step that a seven-level rule repeats at each level in place of the authored levels.
    std::optional<BattleUpgradeLevelDefinition> fixedStep;
    // Mutable so that the const ToRule can fill it. Code that changes a field above must also
    // clear it, or ToRule would go on returning the old numbers.
    mutable std::optional<BattleUpgradeRule> cachedSevenLevelRule;
};

void FromJson(const Platform::Json::json& j, BattleUpgradeModifierDefinition& value);
void FromJson(const Platform::Json::json& j, BattleUpgradeLevelDefinition& value);

} // namespace Pelloran::Core::Units
