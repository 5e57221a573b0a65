/*
 * Describes how a battle upgrade grows with its level and turns that description into a rule for
 * the battle code. The fields keep the numbers as they were authored or configured, and the
 * accessors correct them on reading, so ToRule passes on the corrected bonuses. The seven-level
 * form of the rule is built once and kept, and therefore each Configure method drops the kept copy
 * after changing a field.
 */
#include "core/units/battle_upgrade_definition.h"

#include <algorithm>

#include "platform/assets/asset_database.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Units {

using Platform::Json::Read;

// A negative cost becomes 0 here. Levels read from JSON are filled field by field and do not pass
// through this limit.
BattleUpgradeLevelDefinition::BattleUpgradeLevelDefinition(int32_t levelCost, std::string levelDescription,
                                                           std::vector<BattleUpgradeModifierDefinition> stats,
                                                           std::vector<BattleUpgradeModifierDefinition> abilities)
    : cost(std::max(0, levelCost)), description(std::move(levelDescription)), statModifiers(std::move(stats)),
      abilityModifiers(std::move(abilities)) {}

// Returns a new list with the stat modifiers first and the ability modifiers after them, each
// group in its own order.
std::vector<BattleUpgradeModifierDefinition> BattleUpgradeLevelDefinition::AllModifiers() const {
    std::vector<BattleUpgradeModifierDefinition> all = statModifiers;
    all.insert(all.end(), abilityModifiers.begin(), abilityModifiers.end());
    return all;
}

// Negative bonuses count as 0, so an authored -0.1 gives no bonus instead of weakening the unit
// with every level.
float BattleUpgradeDefinition::AttackBonusPerLevel() const { return std::max(0.0f, attackBonusPerLevel); }
float BattleUpgradeDefinition::AttackRateBonusPerLevel() const { return std::max(0.0f, attackRateBonusPerLevel); }
float BattleUpgradeDefinition::IntervalReductionPerLevel() const { return std::max(0.0f, intervalReductionPerLevel); }
// The floor of 0.01 keeps the interval positive even when 0 or a negative number was authored.
float BattleUpgradeDefinition::MinimumAttackInterval() const { return std::max(0.01f, minimumAttackInterval); }
float BattleUpgradeDefinition::SpecialMagnitudeBonusPerLevel() const {
    return std::max(0.0f, specialMagnitudeBonusPerLevel);
}

bool BattleUpgradeDefinition::Matches(std::string_view unitId, Units::UnitCombatStyle combatStyle) const {
    switch (scope) {
    // A blank target matches nothing, not even a blank unit id, so an upgrade without its target
    // set does not reach any unit.
    case BattleUpgradeScope::Unit: return !Platform::Text::IsNullOrWhiteSpace(targetUnitId) && targetUnitId == unitId;
    case BattleUpgradeScope::CombatStyle: return targetCombatStyle == combatStyle;
    case BattleUpgradeScope::Global: return true;
    }
    // Reached only when scope holds a number outside the three named values, for example from a
    // bad cast; such an upgrade matches no unit.
    return false;
}

// Keeps only the seven-level rule; the other form is built anew on each call. The copy is filled
// inside a const method, so a change to any field that goes into the rule has to reset it, or
// callers would keep getting the old rule.
BattleUpgradeRule BattleUpgradeDefinition::ToRule(bool sevenLevelUpgrades) const {
    if (sevenLevelUpgrades && cachedSevenLevelRule) return *cachedSevenLevelRule;
    BattleUpgradeRule rule(id, scope, LevelCap(), BaseCost(), CostGrowth(), AttackBonusPerLevel(), timingMode,
                           AttackRateBonusPerLevel(), IntervalReductionPerLevel(), MinimumAttackInterval(),
                           SpecialMagnitudeBonusPerLevel(), &levels, sevenLevelUpgrades,
                           fixedStep ? &*fixedStep : nullptr);
    if (sevenLevelUpgrades) cachedSevenLevelRule = rule;
    return rule;
}

// Stores the numbers unchecked and leaves the level list and the fixed step alone. Called after
// ConfigureLevels, it replaces the cap that was taken from the list.
void BattleUpgradeDefinition::Configure(std::string definitionId, BattleUpgradeScope definitionScope,
                                        int32_t maximumLevel, int32_t initialCost, int32_t costIncrease,
                                        float attackBonus, BattleUpgradeAttackTimingMode attackTimingMode,
                                        float attackRateBonus, float intervalReduction, float minimumInterval,
                                        float specialMagnitudeBonus, std::string unitId,
                                        Units::UnitCombatStyle combatStyle) {
    id = std::move(definitionId);
    scope = definitionScope;
    levelCap = maximumLevel;
    baseCost = initialCost;
    costGrowth = costIncrease;
    attackBonusPerLevel = attackBonus;
    timingMode = attackTimingMode;
    attackRateBonusPerLevel = attackRateBonus;
    intervalReductionPerLevel = intervalReduction;
    minimumAttackInterval = minimumInterval;
    specialMagnitudeBonusPerLevel = specialMagnitudeBonus;
    targetUnitId = std::move(unitId);
    targetCombatStyle = combatStyle;
    cachedSevenLevelRule.reset();
}

void BattleUpgradeDefinition::ConfigureLevels(std::vector<BattleUpgradeLevelDefinition> levelDefinitions) {
    levels = std::move(levelDefinitions);
    // A filled list decides the cap, so 7 entries set it to 7. An empty list removes the levels
    // and keeps the cap as it was.
    if (!levels.empty()) levelCap = static_cast<int32_t>(levels.size());
    cachedSevenLevelRule.reset();
}

// Passing no value removes the fixed step, and ToRule then hands the rule a null pointer for it.
void BattleUpgradeDefinition::ConfigureFixedStep(std::optional<BattleUpgradeLevelDefinition> step) {
    fixedStep = std::move(step);
    cachedSevenLevelRule.reset();
}

void FromJson(const Platform::Json::json& j, BattleUpgradeModifierDefinition& value) {
    Read(j, "kind", value.kind);
    Read(j, "value", value.value);
}

void FromJson(const Platform::Json::json& j, BattleUpgradeLevelDefinition& value) {
    Read(j, "cost", value.cost);
    Read(j, "description", value.description);
    Read(j, "statModifiers", value.statModifiers);
    Read(j, "abilityModifiers", value.abilityModifiers);
}

std::shared_ptr<const BattleUpgradeDefinition>
BattleUpgradeDefinition::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&, std::string_view) {
    // Writes the fields directly, so levelCap comes from its own key and is not taken from the
    // number of levels as in ConfigureLevels. The object is new and holds no kept rule, so nothing
    // has to be reset.
    auto d = std::make_shared<BattleUpgradeDefinition>();
    Read(j, "id", d->id);
    Read(j, "scope", d->scope);
    Read(j, "targetUnitId", d->targetUnitId);
    Read(j, "targetCombatStyle", d->targetCombatStyle);
    Read(j, "levelCap", d->levelCap);
    Read(j, "baseCost", d->baseCost);
    Read(j, "costGrowth", d->costGrowth);
    Read(j, "attackBonusPerLevel", d->attackBonusPerLevel);
    Read(j, "timingMode", d->timingMode);
    Read(j, "attackRateBonusPerLevel", d->attackRateBonusPerLevel);
    Read(j, "intervalReductionPerLevel", d->intervalReductionPerLevel);
    Read(j, "minimumAttackInterval", d->minimumAttackInterval);
    Read(j, "specialMagnitudeBonusPerLevel", d->specialMagnitudeBonusPerLevel);
    Read(j, "levels", d->levels);
    Read(j, "fixedStep", d->fixedStep);
    return d;
}

} // namespace Pelloran::Core::Units
