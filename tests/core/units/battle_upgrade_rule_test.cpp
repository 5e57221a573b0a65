/*
 * Checks how battle upgrades are priced, how their bonuses add up and which definition a unit ends
 * up with. An editable definition is turned into a rule by ToRule, whose flag chooses between
 * seven-level matches and the older scheme; the rule then answers for costs, intervals and
 * bonuses. The catalogue picks a definition by scope and falls back to built-in rules when it has
 * none. Level arguments are the current level, counted from 0, so a cap of 6 gives the seven
 * levels 0 to 6.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/battle/battle_upgrade_catalog.h"
#include "core/units/battle_upgrade_definition.h"
#include "core/units/battle_upgrade_rule.h"
#include "core/units/unit_definition.h"

using namespace Pelloran::Core::Battle;
using namespace Pelloran::Core::Units;
using Pelloran::Core::Units::UnitCombatStyle;
using Pelloran::Core::Units::UnitDefinition;
using Kind = BattleUpgradeModifierKind;

namespace {

BattleUpgradeLevelDefinition Level(int32_t cost, std::string text, std::vector<BattleUpgradeModifierDefinition> stats,
                                   std::vector<BattleUpgradeModifierDefinition> abilities = {}) {
    return BattleUpgradeLevelDefinition(cost, std::move(text), std::move(stats), std::move(abilities));
}

// The numbers are the same for every definition built here, so the catalogue tests tell results
// apart by id alone.
std::shared_ptr<BattleUpgradeDefinition> Definition(std::string id, BattleUpgradeScope scope, std::string unitId = {},
                                                    UnitCombatStyle style = UnitCombatStyle::Single) {
    auto d = std::make_shared<BattleUpgradeDefinition>();
    d->Configure(std::move(id), scope, 5, 90, 75, 0.12f, BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0.08f,
                 0.0f, 0.08f, 0.1f, std::move(unitId), style);
    return d;
}

} // namespace

TEST(BattleUpgradeRule, LegacyFallbackLinearCosts) {
    const auto& rule = BattleUpgradeRule::LegacyFallback();
    EXPECT_EQ(rule.DefinitionId(), "battle-upgrade-built-in-fallback");
    EXPECT_EQ(rule.LevelCap(), 5);
    // Cost grows by 75 per level from 90, so level 4 costs 90 + 4 x 75 = 390. Below level 0 and at
    // the cap the answer is -1, meaning there is no next upgrade.
    const int32_t costs[] = {90, 165, 240, 315, 390};
    for (int32_t level = 0; level < 5; ++level) EXPECT_EQ(rule.NextCost(level), costs[level]);
    EXPECT_EQ(rule.NextCost(-1), -1);
    EXPECT_EQ(rule.NextCost(5), -1);
    EXPECT_FALSE(rule.CanUpgrade(5));
    EXPECT_EQ(rule.DescriptionForNext(0), "");

    // 1.0 / (1 + 0.08 x 3)
    EXPECT_NEAR(rule.ResolveAttackInterval(1.0f, 3), 1.0f / 1.24f, 1e-6);
    EXPECT_FLOAT_EQ(rule.ResolveAttackInterval(1.0f, 0), 1.0f);
    // The minimum interval holds even at level 0, where no upgrade has been bought: 0.01 is raised
    // to 0.08.
    EXPECT_FLOAT_EQ(rule.ResolveAttackInterval(0.01f, 0), 0.08f);
    // The bonus is 10% of the base attack per level, and the level is clamped to the cap, so level
    // 99 counts as 5 and gives 50.
    EXPECT_FLOAT_EQ(rule.FlatAttackBonus(100.0f, 3), 30.0f);
    EXPECT_FLOAT_EQ(rule.FlatAttackBonus(100.0f, 99), 50.0f);
    // The multiplier is the bonus measured against the base: 1 + 20 / 100. A base of 0 yields 1
    // rather than a division by zero.
    EXPECT_FLOAT_EQ(rule.AttackMultiplier(2, 100.0f), 1.2f);
    EXPECT_FLOAT_EQ(rule.AttackMultiplier(2, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(rule.SpecialMagnitudeMultiplier(2), 1.2f);
    EXPECT_FLOAT_EQ(rule.PassiveIntervalReduction(5), 0.0f);
}

TEST(BattleUpgradeRule, SevenLevelTableWinsOverAuthoredCosts) {
    EXPECT_EQ(BattleUpgradeRule::GlobalFallback().LevelCap(), 6);
    const int32_t prices[] = {200, 400, 700, 1000, 1500, 2000};
    for (int32_t level = 0; level < 6; ++level)
        EXPECT_EQ(BattleUpgradeRule::GlobalFallback().NextCost(level), prices[level]);
    EXPECT_EQ(BattleUpgradeRule::GlobalFallback().NextCost(6), -1);

    BattleUpgradeDefinition d;
    // Costs 5, 6 and 7 differ from the fixed price table on purpose, to show which of the two a
    // rule uses.
    d.ConfigureLevels({Level(5, "一", {{Kind::AttackRatePercent, 0.1f}}),
                       Level(6, "二", {{Kind::AttackRatePercent, 0.1f}}),
                       Level(7, "三", {{Kind::AttackRatePercent, 0.1f}})});
    const BattleUpgradeRule seven = d.ToRule(true);
    EXPECT_EQ(seven.LevelCap(), 6);
    EXPECT_EQ(seven.NextCost(0), 200);
    EXPECT_EQ(seven.NextCost(5), 2000);
    // Only three levels were authored, so levels 4 to 6 can still be bought but add nothing: the
    // total stays at 0.3, and their descriptions are empty.
    EXPECT_FLOAT_EQ(seven.ModifierTotal(Kind::AttackRatePercent, 6), seven.ModifierTotal(Kind::AttackRatePercent, 3));
    EXPECT_EQ(seven.DescriptionForNext(2), "三");
    for (int32_t level = 3; level <= 5; ++level) EXPECT_EQ(seven.DescriptionForNext(level), "");

    // Outside seven-level matches the authored levels decide: their number is the cap and their
    // costs are the prices. At level 1 the next cost is the second entry, 6.
    const BattleUpgradeRule legacy = d.ToRule(false);
    EXPECT_EQ(legacy.LevelCap(), 3);
    EXPECT_EQ(legacy.NextCost(1), 6);
    EXPECT_FLOAT_EQ(legacy.AttackRateMultiplier(2), 1.2f);

    // Cap 0 stays 0 in seven-level mode.
    const auto& passive = BattleUpgradeRule::PassiveOnly();
    EXPECT_EQ(passive.LevelCap(), 0);
    EXPECT_EQ(passive.NextCost(0), -1);
    EXPECT_EQ(passive.DefinitionId(), "passive-only");
    // An empty id is replaced by a placeholder and a minimum interval of 0 is raised to 0.01, so
    // later divisions and lookups have usable values.
    BattleUpgradeRule zero("", BattleUpgradeScope::Unit, 0, 0, 0, 0,
                           BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0, 0, 0, 0, nullptr, true, nullptr);
    EXPECT_EQ(zero.LevelCap(), 0);
    EXPECT_EQ(zero.DefinitionId(), "battle-upgrade-unnamed");
    EXPECT_FLOAT_EQ(zero.MinimumAttackInterval(), 0.01f);
}

TEST(BattleUpgradeRule, FixedSteps) {
    BattleUpgradeDefinition d;
    // A fixed step is one level repeated up to the cap. At level 4 the flat attack is 4 x 12 = 48,
    // whatever base attack is passed in.
    d.ConfigureFixedStep(Level(1, "每級", {{Kind::AttackFlat, 12.0f}}, {{Kind::MechanicMagnitude, 0.5f}}));
    const BattleUpgradeRule rule = d.ToRule(true);
    EXPECT_TRUE(rule.HasFixedStep());
    EXPECT_EQ(rule.Levels().size(), 6u);
    EXPECT_EQ(rule.LevelCap(), 6);
    EXPECT_FLOAT_EQ(rule.FlatAttackBonus(999.0f, 4), 48.0f);
    EXPECT_FLOAT_EQ(rule.ModifierTotal(Kind::MechanicMagnitude, 2), 1.0f);
    EXPECT_EQ(rule.DescriptionForNext(5), "每級");
    // Fixed steps only apply to seven-level matches.
    EXPECT_FALSE(d.ToRule(false).HasFixedStep());

    // A step counts only if its stats list is filled. With abilities alone it is dropped and the
    // linear bonus returns: 2 x 10% of 100 = 20.
    BattleUpgradeDefinition abilitiesOnly;
    abilitiesOnly.ConfigureFixedStep(Level(1, "", {}, {{Kind::AttackFlat, 12.0f}}));
    const BattleUpgradeRule notFixed = abilitiesOnly.ToRule(true);
    EXPECT_FALSE(notFixed.HasFixedStep());
    EXPECT_TRUE(notFixed.Levels().empty());
    EXPECT_FLOAT_EQ(notFixed.FlatAttackBonus(100.0f, 2), 20.0f);
}

TEST(BattleUpgradeRule, LinearCostClampsInsteadOfOverflowing) {
    BattleUpgradeRule rule("huge", BattleUpgradeScope::Global, 5, 2000000000, 2000000000, 0,
                           BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0, 0, 0.08f, 0, nullptr, false,
                           nullptr);
    EXPECT_EQ(rule.NextCost(0), 2000000000);
    // The true sum, 2000000000 + 4 x 2000000000, does not fit in 32 bits, so the cost stops at the
    // largest int32 value instead of wrapping to a negative one.
    EXPECT_EQ(rule.NextCost(4), 2147483647);
}

TEST(BattleUpgradeRule, AttackIntervalModes) {
    BattleUpgradeRule fixed("f", BattleUpgradeScope::Global, 5, 0, 0, 0,
                            BattleUpgradeAttackTimingMode::FixedIntervalReduction, 0.5f, 0.15f, 0.3f, 0, nullptr,
                            false);
    // Each level takes off 0.15 seconds: 1.0 - 0.3 = 0.7. Level 5 would reach 0.25 and is held at
    // the minimum of 0.3.
    EXPECT_FLOAT_EQ(fixed.ResolveAttackInterval(1.0f, 2), 0.7f);
    EXPECT_FLOAT_EQ(fixed.ResolveAttackInterval(1.0f, 5), 0.3f);
    EXPECT_FLOAT_EQ(fixed.ResolveAttackInterval(0.1f, 0), 0.3f);

    // A positive reduction is subtracted even in rate mode, and the rate then does not apply.
    BattleUpgradeRule both("b", BattleUpgradeScope::Global, 5, 0, 0, 0,
                           BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0.5f, 0.1f, 0.05f, 0, nullptr, false);
    // 1.0 - 2 x 0.1 = 0.8. Had the rate of 0.5 been used, the result would be 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(both.ResolveAttackInterval(1.0f, 2), 0.8f);

    std::vector<BattleUpgradeLevelDefinition> levels = {Level(10, "", {{Kind::AttackRatePercent, -3.0f}}),
                                                        Level(10, "", {{Kind::PassiveIntervalSeconds, -1.0f}})};
    BattleUpgradeRule slow("s", BattleUpgradeScope::Global, 5, 0, 0, 0,
                           BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0, 0, 0.05f, 0, &levels, false);
    // 1 - 3 would be negative, so the multiplier is held at 0.01. The interval then becomes 0.5 /
    // 0.01 = 50 seconds, long but finite and positive.
    EXPECT_FLOAT_EQ(slow.AttackRateMultiplier(1), 0.01f);
    EXPECT_FLOAT_EQ(slow.ResolveAttackInterval(0.5f, 1), 50.0f);
    // A negative reduction would lengthen the passive interval, so the total is held at 0.
    EXPECT_FLOAT_EQ(slow.PassiveIntervalReduction(2), 0.0f);
    EXPECT_FLOAT_EQ(slow.SpecialMagnitudeMultiplier(2), 1.0f);
}

TEST(BattleUpgradeCatalog, ResolvesInScopeOrder) {
    auto style = Definition("style-area", BattleUpgradeScope::CombatStyle, "", UnitCombatStyle::Area);
    auto unit = Definition("unit-starfall", BattleUpgradeScope::Unit, "starfall");
    auto blankUnit = Definition("unit-blank", BattleUpgradeScope::Unit, " ");
    auto global1 = Definition("global-1", BattleUpgradeScope::Global);
    auto global2 = Definition("global-2", BattleUpgradeScope::Global);
    // The null entry is skipped, which leaves five definitions. The order is mixed so that scope,
    // not position, has to decide the winner.
    const BattleUpgradeCatalog catalog({style, nullptr, blankUnit, global1, unit, global2});
    EXPECT_EQ(catalog.Definitions().size(), 5u);

    // Unit scope beats combat style, and style beats global. Ids are compared with case, so
    // "STARFALL" misses the unit entry and lands on the style one.
    EXPECT_EQ(catalog.Resolve("starfall", UnitCombatStyle::Area).DefinitionId(), "unit-starfall");
    EXPECT_EQ(catalog.Resolve("STARFALL", UnitCombatStyle::Area).DefinitionId(), "style-area");
    EXPECT_EQ(catalog.Resolve("other", UnitCombatStyle::Single).DefinitionId(), "global-1");
    // A unit definition whose unit id is blank matches nothing, not even a blank id. Among globals
    // the first in the list wins.
    EXPECT_EQ(catalog.Resolve(" ", UnitCombatStyle::Single).DefinitionId(), "global-1");

    const BattleUpgradeCatalog empty({});
    EXPECT_EQ(empty.Resolve("x", UnitCombatStyle::Single, true).LevelCap(), 6);
    EXPECT_EQ(empty.Resolve("x", UnitCombatStyle::Single, false).LevelCap(), 5);
    EXPECT_EQ(empty.Resolve(nullptr).DefinitionId(), "battle-upgrade-built-in-fallback");

    UnitDefinition hero;
    hero.Configure("starfall", "starfall", 24.0f, 1.0f, Pelloran::Core::Units::UnitRarity::Legendary, nullptr);
    EXPECT_EQ(catalog.Resolve(&hero).DefinitionId(), "unit-starfall");
    // A definition attached to the unit itself comes before the whole catalogue, even though its
    // own scope is only Global.
    auto own = Definition("own", BattleUpgradeScope::Global);
    hero.ConfigureBattleUpgrade(own);
    EXPECT_EQ(catalog.Resolve(&hero).DefinitionId(), "own");
}

TEST(BattleUpgradeDefinition, GettersClampAndTheCacheClearsOnEdit) {
    BattleUpgradeDefinition d;
    d.Configure("", BattleUpgradeScope::Global, 0, -5, -5, -1, BattleUpgradeAttackTimingMode::AttackRateMultiplier, -1,
                -1, 0, -1);
    EXPECT_EQ(d.LevelCap(), 1);
    EXPECT_EQ(d.BaseCost(), 0);
    EXPECT_FLOAT_EQ(d.MinimumAttackInterval(), 0.01f);
    // This call comes before the next Configure on purpose: if an edit left the earlier rule
    // cached, the "renamed" check below would fail.
    const BattleUpgradeRule first = d.ToRule(true);
    EXPECT_EQ(first.DefinitionId(), "battle-upgrade-unnamed");
    EXPECT_EQ(first.LevelCap(), 6);
    // The stored cap of 0 was raised to 1, which applies here, while the seven-level rule above
    // ignores it and uses 6.
    EXPECT_EQ(d.ToRule(false).LevelCap(), 1);

    d.Configure("renamed", BattleUpgradeScope::Global, 3, 0, 0, 0, BattleUpgradeAttackTimingMode::AttackRateMultiplier,
                0, 0, 0.1f, 0);
    EXPECT_EQ(d.ToRule(true).DefinitionId(), "renamed");
    // Two authored levels now override the cap of 3 set just before.
    d.ConfigureLevels({Level(1, "", {}), Level(2, "", {})});
    EXPECT_EQ(d.LevelCap(), 2);
    EXPECT_EQ(d.ToRule(false).LevelCap(), 2);

    EXPECT_TRUE(Definition("g", BattleUpgradeScope::Global)->Matches("anything", UnitCombatStyle::Pierce));
    // An empty unit id does not match an empty id, and a scope value outside the known ones
    // matches nothing rather than acting as global.
    EXPECT_FALSE(Definition("u", BattleUpgradeScope::Unit, "")->Matches("", UnitCombatStyle::Single));
    EXPECT_FALSE(Definition("x", static_cast<BattleUpgradeScope>(7))->Matches("", UnitCombatStyle::Single));

    const BattleUpgradeLevelDefinition negative(-5, "", {});
    EXPECT_EQ(negative.Cost(), 0);
}
