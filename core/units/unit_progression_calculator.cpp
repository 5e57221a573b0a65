/*
 * Turns a hero's definition, permanent level and battle stars into attack and attack interval.
 * Permanent growth is added per level in double; ResolveAttack then scales it by stars in float
 * and adds the battle upgrade bonus. The star-fate bonus is a separate result that ResolveAttack
 * does not include.
 */
#include "core/units/unit_progression_calculator.h"

#include <algorithm>
#include <limits>

#include "core/units/battle_upgrade_rule.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"

namespace Pelloran::Core::Units {

double UnitProgressionCalculator::PermanentAttackPerLevel(const UnitDefinition* unit) {
    if (unit == nullptr) return 0.0;
    const UnitProgressionDefinition& p = unit->Progression();
    // With the default 24 attack, 7 percent and no flat gain this is 1.68 a level, so
    // PermanentAttack at level 20 is 24 + 1.68 * 19 = 55.92.
    return static_cast<double>(std::max(0.0f, unit->BaseAttack())) * static_cast<double>(p.PermanentAttackPercent()) +
           static_cast<double>(p.PermanentAttackFlat());
}

double UnitProgressionCalculator::PermanentAttack(const UnitDefinition* unit, int32_t level) {
    if (unit == nullptr) return 0.0;
    return static_cast<double>(std::max(0.0f, unit->BaseAttack())) +
           PermanentAttackPerLevel(unit) * static_cast<double>(UnitPermanentProgressionRules::ClampLevel(level) - 1);
}

double UnitProgressionCalculator::StarFateBaseAttackBonus(const UnitDefinition* unit, int32_t level, int32_t starFate) {
    if (unit == nullptr) return 0.0;
    // The mechanic picks which node kind to look for, and a hero without that node gets 0. A node
    // magnitude of 0.5 on a level 1 hero with 24 attack adds 12.
    const ConstellationEffectKind effect = unit->Mechanic().Kind() == UnitMechanicKind::MeteorCadence
                                               ? ConstellationEffectKind::StarfallBaseAttack
                                               : ConstellationEffectKind::TaijiBaseAttackAndCalmHaste;
    const ConstellationNodeDefinition* node = unit->Constellation().FindUnlocked(effect, starFate);
    if (node == nullptr) return 0.0;
    return PermanentAttack(unit, level) * static_cast<double>(node->EffectMagnitude());
}

float UnitProgressionCalculator::StarAttackMultiplier(const UnitDefinition*, int32_t stars) {
    // Stars outside 1 to 7 are clamped, giving 1.0 to 1.6.
    return 1.0f + 0.1f * static_cast<float>(std::clamp(stars, 1, 7) - 1);
}

float UnitProgressionCalculator::StarAttackRateMultiplier(const UnitDefinition*, int32_t stars) {
    return static_cast<float>(std::clamp(stars, 1, 7));
}

float UnitProgressionCalculator::StarAttackInterval(const UnitDefinition* unit, int32_t stars) {
    // The negated test also sends a NaN rate to infinity, and it keeps a rate of 0 away from the
    // division below.
    if (unit == nullptr || !(unit->AttackRate() > 0.0f)) return std::numeric_limits<float>::infinity();
    // The minimum applies to the one-star interval, before the division by stars. A rate of 1
    // gives 1 s at one star and 0.25 s at four.
    return std::max(unit->Progression().MinimumAttackInterval(), 1.0f / unit->AttackRate()) /
           StarAttackRateMultiplier(unit, stars);
}

float UnitProgressionCalculator::ResolveAttack(const UnitDefinition* unit, int32_t permanentLevel,
                                               const Units::BattleUpgradeRule& upgrades, int32_t upgradeLevel,
                                               int32_t stars) {
    if (unit == nullptr) return 0.0f;
    // Stars scale the permanent attack but not the upgrade bonus: level 1, 24 attack and 3 stars
    // give 1.2 * 24 = 28.8 before the bonus.
    return StarAttackMultiplier(unit, stars) * static_cast<float>(PermanentAttack(unit, permanentLevel)) +
           upgrades.FlatAttackBonus(unit->BaseAttack(), upgradeLevel);
}

} // namespace Pelloran::Core::Units
