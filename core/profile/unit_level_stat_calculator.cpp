/*
 * Turns a hero definition, a permanent level and a star fate into a set of numbers keyed by stat
 * name. Nothing is kept between calls: Calculate clamps the level once and derives the per-level
 * figures from that level or from the steps above level 1. Authored values are written first, and
 * a hero's own rule may then replace one of them. The upgrade preview runs it once for the current
 * level and once for the target level and presents the two sets side by side.
 */
#include "core/profile/unit_level_stat_calculator.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/units/hero_combat_traits.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "core/units/unit_progression_calculator.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

using Units::UnitCombatStyle;
using Units::UnitMechanicKind;
using Units::UnitPermanentProgressionRules;
using Units::UnitProgressionCalculator;

namespace {

// The heroes whose shown stats follow a rule of their own, by id.
struct HeroStatRule {
    std::string_view Id;
    // Slow percent = base + per level x (level - 1), whatever the authored slow multiplier.
    double LevelSlowBase = -1.0;
    // Read only when LevelSlowBase is 0 or more; the default of -1 there means the hero has no
    // slow rule.
    double LevelSlowPerLevel = 0.0;
};

constexpr std::array<HeroStatRule, 1> HeroStatRules = {{
    {.Id = Units::HeroIds::Snowbell, .LevelSlowBase = 11.0, .LevelSlowPerLevel = 0.3},
}};

// Null means the hero has no special rule, so the result must be tested before a field is read.
const HeroStatRule* RuleFor(std::string_view id) {
    for (const HeroStatRule& rule : HeroStatRules)
        if (rule.Id == id) return &rule;
    return nullptr;
}

} // namespace

Units::UnitStatValueSet UnitLevelStatCalculator::Calculate(const Units::UnitDefinition* unit, int32_t level,
                                                           int32_t starFate) const {
    if (unit == nullptr) return {};
    const int32_t clamped = UnitPermanentProgressionRules::ClampLevel(level);
    // Steps above level 1, so at level 1 the per-level terms below are all zero.
    const int32_t k = clamped - 1;
    const HeroStatRule* rule = RuleFor(unit->Id());
    Units::UnitStatValueSet::Values values;

    // Held apart from the "attack" value because ultimatePower multiplies this figure, without the
    // star fate bonus.
    const double permanentAttack = UnitPermanentProgressionRules::ResolveAttack(unit, clamped);
    values["attack"] = permanentAttack + UnitProgressionCalculator::StarFateBaseAttackBonus(unit, clamped, starFate);
    values["attackRate"] = static_cast<double>(std::max(0.0f, unit->AttackRate()));
    values["targetCount"] = static_cast<double>(std::max(1, unit->TargetCount()));
    // The thresholds in these checks sit just off the neutral value, so float noise around 1 or 0
    // does not add a stat the hero lacks.
    if (unit->BossDamageMultiplier() > 1.0001f) values["bossMultiplier"] = unit->BossDamageMultiplier();
    if (unit->PassiveMagnitude() > 0.0001f) values["passiveMagnitude"] = unit->PassiveMagnitude();
    if (unit->PassiveDuration() > 0.0001f) values["passiveDuration"] = unit->PassiveDuration();
    if (unit->SlowMultiplier() < 0.9999f)
        values["slow"] = std::max(0.0, 1.0 - static_cast<double>(unit->SlowMultiplier())) * 100.0;
    // Has to come after the authored slow, since it overwrites the same key. With k = 10 Snowbell
    // gets 11.0 + 0.3 x 10 = 14 percent.
    if (rule != nullptr && rule->LevelSlowBase >= 0.0)
        values["slow"] = rule->LevelSlowBase + rule->LevelSlowPerLevel * static_cast<double>(k);
    if (unit->SlowDuration() > 0.0001f) values["slowDuration"] = unit->SlowDuration();
    // The guard keeps a zero rate out of the division; a rate of 0.5 gives 2 seconds.
    if (unit->AttackRate() > 0.001f) values["attackInterval"] = 1.0 / static_cast<double>(unit->AttackRate());

    const Units::UnitMechanicDefinition& mechanic = unit->Mechanic();
    if (mechanic.Kind() == UnitMechanicKind::TimedRankGrowth) {
        const float reduced =
            mechanic.Magnitude() - mechanic.IntervalReductionPerPermanentLevel() * static_cast<float>(k);
        const double bonus =
            starFate > 1 ? static_cast<double>(Units::HeroCombatTraits::For(unit->Id()).StarFateGrowthSeconds) : 0.0;
        // The star fate bonus is taken off before the floor is applied, so it cannot push the
        // interval below MinimumInterval.
        values["growthInterval"] =
            std::max(static_cast<double>(mechanic.MinimumInterval()), static_cast<double>(reduced) - bonus);
    }
    if (unit->CombatStyle() == UnitCombatStyle::ReversePath) {
        // With k = 9 this is 26 - 1.664 x 9 = 11.024; with k = 10 it would be 9.36, so the minimum
        // of 10 takes over.
        values["swordInterval"] =
            std::max(ReversePathMinimumInterval, ReversePathBaseInterval - ReversePathIntervalReductionPerLevel * k);
        values["mingjianMultiplier"] = static_cast<double>(std::max(0.0f, unit->PassiveMagnitude()));
    }
    const Units::UltimateDefinition* ultimate = unit->Ultimate();
    // UnitUpgradeStatPreviewService::Preview finds hasUltimate by this same test; the two must
    // stay alike, or the flag and the ultimate keys disagree.
    if (ultimate != nullptr && !Platform::Text::IsBlank(ultimate->Id())) {
        values["ultimateCooldown"] = static_cast<double>(std::max(0.0f, ultimate->CooldownSeconds()));
        values["ultimatePower"] = permanentAttack * static_cast<double>(std::max(0.0f, ultimate->Magnitude()));
        values["ultimateDuration"] = static_cast<double>(std::max(0.0f, ultimate->DurationSeconds()));
        values["ultimateSecondaryMagnitude"] = static_cast<double>(std::max(0.0f, ultimate->SecondaryMagnitude()));
    }
    return Units::UnitStatValueSet(std::move(values));
}

} // namespace Pelloran::Core::Profile
