/*
 * Checks the heroes and constellation nodes that are built in code rather than read from assets. A
 * unit is created first, then LegendaryRoster, HunterXDefinition or PursueDefinition fills in its
 * progression, mechanic and nodes. The expectations pin exact ids, costs, magnitudes and texts, so
 * a balance change in those builders has to be repeated here. Node entries are optional values and
 * are dereferenced, after a size check where the test makes one.
 */
#include <gtest/gtest.h>

#include "core/units/hunter_x_definition.h"
#include "core/units/legendary_roster.h"
#include "core/units/pursue_definition.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_progression_calculator.h"

using namespace Pelloran::Core::Units;
using C = ConstellationEffectKind;

TEST(StandardNodes, BloomGrowsAndOthersUseTheFixedRanks) {
    // The second argument is the first rank to build, so 3 yields ranks 3 to 5 and leaves the
    // lower ones to the caller.
    const auto bloom = ConstellationDefinition::StandardNodes("bloom", 3);
    ASSERT_EQ(bloom.size(), 3u);
    const char* ids[] = {"bloom-c3", "bloom-c4", "bloom-c5"};
    // The magnitude follows 0.005 x (rank + 1): rank 3 gives 0.02 and rank 5 gives 0.03. The text
    // shows it as percentage points without trailing zeros, hence 2 but 2.5.
    const float magnitudes[] = {0.02f, 0.025f, 0.03f};
    const char* descriptions[] = {"相鄰英雄的攻擊力加成再增加2個百分點。", "相鄰英雄的攻擊力加成再增加2.5個百分點。",
                                  "相鄰英雄的攻擊力加成再增加3個百分點。"};
    const int32_t costs[] = {50, 70, 100};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bloom[i].Id(), ids[i]);
        EXPECT_FLOAT_EQ(bloom[i].EffectMagnitude(), magnitudes[i]);
        EXPECT_EQ(bloom[i].Description(), descriptions[i]);
        EXPECT_EQ(bloom[i].EffectKind(), C::MechanicStrength);
        EXPECT_EQ(bloom[i].ShardCost(), costs[i]);
    }
    EXPECT_EQ(bloom[0].DisplayName(), "森靈共鳴 3");
    // Same formula one rank lower: 0.005 x 3 = 0.015, shown as 1.5 points.
    EXPECT_EQ(ConstellationDefinition::StandardNodes("bloom", 2)[0].Description(),
              "相鄰英雄的攻擊力加成再增加1.5個百分點。");

    // A start beyond the last rank gives an empty list, while a start of 0 is raised to rank 1 and
    // gives the full five.
    EXPECT_TRUE(ConstellationDefinition::StandardNodes("x", 6).empty());
    const auto all = ConstellationDefinition::StandardNodes("x", 0);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].Id(), "x-c1");
    EXPECT_EQ(all[0].DisplayName(), "初耀");
    EXPECT_EQ(all[3].Description(), "爆擊傷害增加15%。");
    EXPECT_EQ(all[4].EffectKind(), C::AttackMultiplier);
    EXPECT_FLOAT_EQ(all[4].EffectMagnitude(), 0.08f);
    // "Bloom" is not "bloom".
    EXPECT_EQ(ConstellationDefinition::StandardNodes("Bloom")[0].DisplayName(), "初耀");
}

TEST(LegendaryRoster, LookupsAreOrdinal) {
    ASSERT_EQ(LegendaryRoster::Entries().size(), 15u);
    const auto* starfall = LegendaryRoster::Find("starfall");
    ASSERT_NE(starfall, nullptr);
    // Find returns the address of the entry in the roster itself, not a copy, so pointers can be
    // compared.
    EXPECT_EQ(starfall, &LegendaryRoster::Entries()[1]);
    EXPECT_EQ(LegendaryRoster::Find("Starfall"), nullptr);
    EXPECT_TRUE(LegendaryRoster::Contains("staranchor"));
    EXPECT_FALSE(LegendaryRoster::Contains(""));
    EXPECT_FALSE(LegendaryRoster::Contains("STARANCHOR"));
    EXPECT_FALSE(LegendaryRoster::IsLegendaryMechanic(UnitMechanicKind::DarkBlade));
    EXPECT_TRUE(LegendaryRoster::IsLegendaryMechanic(UnitMechanicKind::AnchorGuard));
    EXPECT_TRUE(LegendaryRoster::IsLegendaryMechanic(UnitMechanicKind::DawnJudgement));
    // A number cast into the enum has to be rejected when it is not one of the roster's mechanics.
    EXPECT_FALSE(LegendaryRoster::IsLegendaryMechanic(static_cast<UnitMechanicKind>(115)));
    EXPECT_EQ(LegendaryRoster::Version, "star-vanguard-01");
}

TEST(LegendaryRoster, ConfigureStarfallReachesEighteenHundredAtLevelTwenty) {
    UnitDefinition unit;
    LegendaryRoster::Configure(unit, *LegendaryRoster::Find("starfall"), nullptr);
    // Growth is solved from the target: level 20 lies 19 steps above level 1, so (1800 - 570) / 19
    // is about 64.74 per level. Percent growth has to be 0, or it would add to this and overshoot
    // 1800.
    EXPECT_FLOAT_EQ(unit.Progression().PermanentAttackFlat(), (1800.0f - 570.0f) / 19.0f);
    EXPECT_FLOAT_EQ(unit.Progression().PermanentAttackPercent(), 0.0f);
    EXPECT_NEAR(UnitProgressionCalculator::PermanentAttack(&unit, 20), 1800.0, 1e-3);
    EXPECT_EQ(unit.DisplayColor(), Pelloran::Platform::ParseHtmlColor("#FEA46F"));
    EXPECT_TRUE(unit.DistanceBasedFlight());
    EXPECT_EQ(unit.Mechanic().Kind(), UnitMechanicKind::MeteorCadence);
    EXPECT_EQ(unit.Mechanic().Cadence(), 4);
    EXPECT_EQ(unit.Mechanic().Title(), "星河");
    ASSERT_EQ(unit.Constellation().Nodes().size(), 5u);
    EXPECT_EQ(unit.Constellation().Nodes()[1]->EffectKind(), C::StarfallBaseAttack);
    EXPECT_EQ(unit.Constellation().Nodes()[4]->DisplayName(), "星隕·銀河");
    EXPECT_FLOAT_EQ(unit.Constellation().Nodes()[0]->EffectMagnitude(), 12.0f);

    UnitDefinition dawn;
    LegendaryRoster::Configure(dawn, *LegendaryRoster::Find("dawnwarden"), nullptr);
    // This hero grows the other way round, by 7% with no flat part, so the flat growth above is
    // not shared by the whole roster.
    EXPECT_FLOAT_EQ(dawn.Progression().PermanentAttackPercent(), 0.07f);
    EXPECT_FLOAT_EQ(dawn.Progression().PermanentAttackFlat(), 0.0f);
    EXPECT_EQ(dawn.Role(), UnitRole::Attack);
    EXPECT_EQ(dawn.Constellation().Nodes()[1]->Description(), "血線額外增傷效果提高20%。");
}

TEST(LegendaryRoster, ConfigureFrostqueen) {
    UnitDefinition unit;
    // The unit starts with a passive and a 4-second slow so that the checks below can prove
    // Configure wipes them. On a fresh unit they would pass without any clearing.
    unit.ConfigurePassive(UnitPassiveKind::Chill, 3, 2);
    unit.ConfigureCombat(UnitCombatStyle::Single, 1, 1.0f, 1.0f, 4.0f, 1.0f, 0.0f, 0.45f,
                         Pelloran::Platform::Color::White());
    LegendaryRoster::Configure(unit, *LegendaryRoster::Find("frostqueen"), nullptr);
    const auto& node = *unit.Constellation().Nodes()[1];
    EXPECT_EQ(node.DisplayName(), "霜后·星紋");
    EXPECT_EQ(node.Description(), "緩速強度與裂解追加傷害提高20%。");
    EXPECT_EQ(node.ShardCost(), 30);
    EXPECT_EQ(node.Id(), "frostqueen-c2");
    ASSERT_NE(unit.Ultimate(), nullptr);
    // The ultimate object remains but is neutral: magnitude 0 and a cooldown of 1 second, which is
    // the lowest UltimateDefinition accepts.
    EXPECT_FLOAT_EQ(unit.Ultimate()->CooldownSeconds(), 1.0f);
    EXPECT_FLOAT_EQ(unit.Ultimate()->Magnitude(), 0.0f);
    EXPECT_EQ(unit.PassiveKind(), UnitPassiveKind::None);
    EXPECT_FLOAT_EQ(unit.SlowDuration(), 0.0f);
    // Passive and slow are gone by now, so the Control role does not come from either of them.
    EXPECT_EQ(unit.Role(), UnitRole::Control);
    EXPECT_EQ(unit.Rarity(), UnitRarity::Legendary);
    EXPECT_FLOAT_EQ(unit.Mechanic().Duration(), 2.5f);
}

TEST(HunterXDefinition, ConfigureBuildsTheDarkBladeHero) {
    UnitDefinition unit;
    // The general Configure runs first to give the unit its id and base values; the hero's own
    // builder then works on that unit.
    unit.Configure("hunter-x", "", 24.0f, 1.0f, UnitRarity::Legendary, nullptr);
    HunterXDefinition::Configure(unit);
    const auto& nodes = unit.Constellation().Nodes();
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[0]->Id(), "hunter-x-c1");
    EXPECT_EQ(nodes[0]->EffectKind(), C::HunterExecution);
    // This node carries two separate numbers. They are checked one by one because swapping them
    // would still build a valid node.
    EXPECT_FLOAT_EQ(nodes[0]->EffectMagnitude(), 2.0f);
    EXPECT_FLOAT_EQ(nodes[0]->SecondaryMagnitude(), 0.111f);
    EXPECT_EQ(nodes[0]->ShardCost(), 20);
    EXPECT_EQ(nodes[1]->Id(), "hunter-x-c2");
    EXPECT_EQ(nodes[4]->Id(), "hunter-x-c5");
    EXPECT_FLOAT_EQ(unit.Progression().AttackFlatPerStar(), 15.0f);
    EXPECT_FLOAT_EQ(unit.Progression().IntervalReductionPerStar(), 0.1f);
    // The minimum matters because the per-star reduction of 0.1 is linear: enough stars would
    // otherwise bring the interval to zero or below.
    EXPECT_FLOAT_EQ(unit.Progression().MinimumAttackInterval(), 0.05f);
    EXPECT_EQ(unit.Progression().StarMode(), UnitStarProgressionMode::Linear);
    EXPECT_EQ(unit.Mechanic().Kind(), UnitMechanicKind::DarkBlade);
    EXPECT_FLOAT_EQ(unit.Mechanic().Magnitude(), 2.5f);
}

TEST(PursueDefinition, ConfigureBuildsThePursuitHero) {
    UnitDefinition unit;
    unit.Configure("pursue", "", 24.0f, 1.0f, UnitRarity::Legendary, nullptr);
    PursueDefinition::Configure(unit);
    const auto& nodes = unit.Constellation().Nodes();
    ASSERT_EQ(nodes.size(), 5u);
    // As with the dark blade hero, the order of the two magnitudes is part of what is checked.
    EXPECT_FLOAT_EQ(nodes[1]->EffectMagnitude(), 15.0f);
    EXPECT_FLOAT_EQ(nodes[1]->SecondaryMagnitude(), 10.0f);
    EXPECT_EQ(nodes[4]->EffectKind(), C::AttackIntervalReduction);
    EXPECT_EQ(nodes[4]->ShardCost(), 100);
    EXPECT_FLOAT_EQ(unit.Progression().AttackFlatPerStar(), 20.0f);
    // Twice the minimum interval of the dark blade hero, so the two builders cannot share one
    // constant.
    EXPECT_FLOAT_EQ(unit.Progression().MinimumAttackInterval(), 0.1f);
    EXPECT_EQ(unit.Mechanic().Kind(), UnitMechanicKind::Pursuit);
}
