/*
 * Pins the numbers behind a unit's growth outside and inside battle: upgrade prices, refunds,
 * attack, attack interval and star bonuses. The Rules tests check plain arithmetic by level or
 * rank, while the Calc tests feed in a UnitDefinition whose Configure values drive the result. The
 * two meet in PermanentAttack, which must agree with the Rules overload that takes a unit. Many
 * cases sit just outside the valid range, because some inputs are clamped, some give zero and some
 * throw, and callers see those differences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/units/battle_upgrade_rule.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "core/units/unit_progression_calculator.h"
#include "platform/base/errors.h"

using namespace Pelloran::Core::Units;
using Rules = UnitPermanentProgressionRules;
using Calc = UnitProgressionCalculator;

TEST(UnitPermanentProgressionRules, UpgradeCosts) {
    struct Case {
        int32_t level;
        int32_t gold;
    };
    // Levels below 1 are priced as level 1, so 0 and -4 both cost 200. From level 20 up there is
    // no next level and the price is 0.
    for (const Case& c :
         {Case{19, 14200}, Case{20, 0}, Case{25, 0}, Case{0, 200}, Case{-4, 200}, Case{1, 200}, Case{10, 3400}}) {
        EXPECT_EQ(Rules::UpgradeGoldCost(c.level), c.gold) << c.level;
    }
    // Legendary units have their own prices and Epic at level 10 matches the plain gold cost of
    // 3400. The Legendary price does not simply rise with level: level 9 costs 100000, level 10
    // costs 10000 plus 1 in the second part of the pair.
    EXPECT_EQ(Rules::UpgradeCost(UnitRarity::Legendary, 10), std::make_pair(10000, 1));
    EXPECT_EQ(Rules::UpgradeCost(UnitRarity::Legendary, 9), std::make_pair(100000, 0));
    EXPECT_EQ(Rules::UpgradeCost(UnitRarity::Legendary, 19), std::make_pair(1000000, 100));
    EXPECT_EQ(Rules::UpgradeCost(UnitRarity::Epic, 10), std::make_pair(3400, 0));
    EXPECT_EQ(Rules::UpgradeCost(UnitRarity::Legendary, 20), std::make_pair(0, 0));
    EXPECT_EQ(Rules::TotalUpgradeGold(), 92100);
    // Equal or reversed bounds sum nothing. An upper bound past the cap adds nothing either, so 19
    // to 99 costs just the last step, 14200.
    EXPECT_EQ(Rules::TotalUpgradeGold(5, 5), 0);
    EXPECT_EQ(Rules::TotalUpgradeGold(10, 3), 0);
    EXPECT_EQ(Rules::TotalUpgradeGold(19, 99), 14200);
}

TEST(UnitPermanentProgressionRules, LegacyRefundAndStarFate) {
    EXPECT_EQ(Rules::LegacyExcessLevelRefund(20), 0);
    EXPECT_EQ(Rules::LegacyExcessLevelRefund(-3), 0);
    EXPECT_EQ(Rules::LegacyExcessLevelRefund(21), 3482);
    // The refund accumulates over the excess levels: 3482 for level 21, then 4109 more for level
    // 22.
    EXPECT_EQ(Rules::LegacyExcessLevelRefund(22), 7591);
    // Levels from 60 up refund the same as 60.
    EXPECT_EQ(Rules::LegacyExcessLevelRefund(60), Rules::LegacyExcessLevelRefund(1000));
    // Proves that the cap starts at 60 and not one level earlier.
    EXPECT_GT(Rules::LegacyExcessLevelRefund(60), Rules::LegacyExcessLevelRefund(59));

    const int32_t costs[] = {20, 30, 50, 70, 100};
    for (int32_t rank = 1; rank <= 5; ++rank) EXPECT_EQ(Rules::StarFateShardCost(rank), costs[rank - 1]);
    // Unlike levels, an out-of-range rank is an error and is not clamped.
    EXPECT_THROW(Rules::StarFateShardCost(0), Pelloran::Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(Rules::StarFateShardCost(6), Pelloran::Platform::ArgumentOutOfRangeError);
}

TEST(UnitPermanentProgressionRules, AttackMultiplier) {
    // Each level above the first adds 7%, so level 20 gives 1 + 19 x 0.07 = 2.33.
    EXPECT_DOUBLE_EQ(Rules::AttackMultiplier(20), 2.33);
    EXPECT_DOUBLE_EQ(Rules::AttackMultiplier(0), 1.0);
    // A negative base attack resolves to zero, never to a negative hit.
    EXPECT_DOUBLE_EQ(Rules::ResolveAttack(-5.0, 20), 0.0);
    EXPECT_DOUBLE_EQ(Rules::ResolveAttack(100.0, 2), 107.0);
}

TEST(UnitProgressionCalculator, PermanentAttack) {
    UnitDefinition unit;
    unit.Configure("", "", 100.0f, 1.0f, UnitRarity::Legendary, nullptr);
    EXPECT_DOUBLE_EQ(Calc::PermanentAttack(&unit, 1), 100.0);
    // The percent is the single-precision 0.07 widened, not the exact 0.07.
    EXPECT_DOUBLE_EQ(Calc::PermanentAttack(&unit, 20), 100.0 + 19.0 * 100.0 * static_cast<double>(0.07f));
    // The widened float shifts the result by about 5.7e-7, far beyond what EXPECT_DOUBLE_EQ
    // allows, so computing with an exact 0.07 would fail here.
    EXPECT_NEAR(Calc::PermanentAttack(&unit, 20), 233.00000057, 1e-8);
    EXPECT_DOUBLE_EQ(Calc::PermanentAttack(&unit, 0), 100.0);
    EXPECT_DOUBLE_EQ(Rules::ResolveAttack(&unit, 20), Calc::PermanentAttack(&unit, 20));

    UnitDefinition negative;
    negative.Configure("", "", -10.0f, 1.0f, UnitRarity::Legendary, nullptr);
    negative.Progression().Configure(3.0f, 0.07f, UnitStarProgressionMode::Linear);
    EXPECT_DOUBLE_EQ(Calc::PermanentAttack(&negative, 1), 0.0);
    // The negative base is raised to 0 before growth is added: 0 + 4 levels x 3 = 12. Clamping
    // only the final sum would give -10 + 12 = 2.
    EXPECT_DOUBLE_EQ(Calc::PermanentAttack(&negative, 5), 12.0);
    EXPECT_DOUBLE_EQ(Calc::PermanentAttack(nullptr, 5), 0.0);
}

TEST(UnitProgressionCalculator, StarMultipliersAndInterval) {
    // A null unit still gets the default star curve, not zero. Stars above 7 count as 7, so 9
    // stars give the same 1.6.
    EXPECT_FLOAT_EQ(Calc::StarAttackMultiplier(nullptr, 0), 1.0f);
    EXPECT_FLOAT_EQ(Calc::StarAttackMultiplier(nullptr, 7), 1.6f);
    EXPECT_FLOAT_EQ(Calc::StarAttackMultiplier(nullptr, 9), 1.6f);
    EXPECT_FLOAT_EQ(Calc::StarAttackRateMultiplier(nullptr, 9), 7.0f);

    UnitDefinition unit;
    unit.Configure("", "", 24.0f, 0.5f, UnitRarity::Legendary, nullptr);
    // The base interval is 1 / 0.5 = 2 seconds, and four stars divide it by 4.
    EXPECT_FLOAT_EQ(Calc::StarAttackInterval(&unit, 4), 0.5f);
    unit.Configure("", "", 24.0f, 200.0f, UnitRarity::Legendary, nullptr);
    // 1 / 200 = 0.005 is raised to the 0.01 floor before the star division, so the final interval
    // can still drop below that floor.
    EXPECT_FLOAT_EQ(Calc::StarAttackInterval(&unit, 4), 0.01f / 4.0f);
    unit.Configure("", "", 24.0f, 0.0f, UnitRarity::Legendary, nullptr);
    // A zero attack rate means the unit never attacks. Infinity expresses that without a division
    // fault, and a null unit is treated alike.
    EXPECT_EQ(Calc::StarAttackInterval(&unit, 1), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Calc::StarAttackInterval(nullptr, 1), std::numeric_limits<float>::infinity());
}

TEST(UnitProgressionCalculator, ResolveAttackAddsTheUpgradeBonus) {
    UnitDefinition unit;
    unit.Configure("", "", 100.0f, 1.0f, UnitRarity::Legendary, nullptr);
    const auto& rule = Pelloran::Core::Units::BattleUpgradeRule::LegacyFallback();
    // 1.2 x 100 + 10% of the base attack per upgrade level.
    EXPECT_FLOAT_EQ(Calc::ResolveAttack(&unit, 1, rule, 3, 3), 120.0f + 30.0f);
    EXPECT_FLOAT_EQ(Calc::ResolveAttack(nullptr, 1, rule, 3, 3), 0.0f);
}

TEST(UnitProgressionCalculator, StarFateBaseAttackBonus) {
    using C = ConstellationEffectKind;
    UnitDefinition starfall;
    starfall.Configure("", "", 100.0f, 1.0f, UnitRarity::Legendary, nullptr);
    starfall.ConfigureMechanic(UnitMechanicKind::MeteorCadence, "", "", 1);
    starfall.Constellation().Configure(std::vector<ConstellationNodeDefinition>{
        {"s1", "", "", 20, C::StarfallCount, 12},
        {"s2", "", "", 30, C::StarfallBaseAttack, 0.2f},
    });
    // Rank 1 reaches just the first node, and the attack node is second, so the bonus appears at
    // rank 2.
    EXPECT_DOUBLE_EQ(Calc::StarFateBaseAttackBonus(&starfall, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(Calc::StarFateBaseAttackBonus(&starfall, 1, 2), 100.0 * static_cast<double>(0.2f));

    UnitDefinition other;
    other.Constellation().Configure(std::vector<ConstellationNodeDefinition>{
        {"o1", "", "", 20, C::StarfallBaseAttack, 0.2f},
    });
    // A starfall attack node does nothing on a unit that was not given the MeteorCadence mechanic,
    // even at a rank well past the node.
    EXPECT_DOUBLE_EQ(Calc::StarFateBaseAttackBonus(&other, 1, 5), 0.0);
    other.Constellation().Configure(std::vector<ConstellationNodeDefinition>{
        {"t1", "", "", 20, C::TaijiBaseAttackAndCalmHaste, 0.5f},
    });
    // This node kind counts without any ConfigureMechanic call. The unit's attack was never
    // configured either, so 12 is half of a default attack of 24.
    EXPECT_DOUBLE_EQ(Calc::StarFateBaseAttackBonus(&other, 1, 1), 12.0);
    EXPECT_DOUBLE_EQ(Calc::StarFateBaseAttackBonus(nullptr, 1, 1), 0.0);
}
