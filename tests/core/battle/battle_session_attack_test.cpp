/*
 * Checks how a BattleSession turns a hero's base numbers into attack, critical chance, attack
 * interval, slow and formation bonuses. The tests build heroes, fix rules, star fate ranks and
 * permanent levels in the constructor, change session state through upgrades, marks or a board
 * arrangement, and compare the query results with values worked out by hand. State has to be set
 * before the query, since results depend on bought levels, the petrified unit and the units on the
 * boards. The larger tables build a fresh session per row, so no row inherits state from another.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle_session_test_support.h"
#include "core/units/battle_upgrade_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

using namespace TestSupport;
using C = Units::ConstellationEffectKind;

// The interval queries give this value when there is nothing to time, such as a null hero or an
// attack rate of zero.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One row of the attack table. The permanent level goes into the constructor, upgrades is the
// number of purchases made, and stars is passed to the query and may lie above the cap of seven.
struct AttackCase {
    const char* name;
    int32_t permanentLevel;
    int32_t upgrades;
    int32_t stars;
    bool magicMark;
    float attack;
};

// Base attack 100 with 7% per permanent level, +10 flat per upgrade level, +10% per star above one.
TEST(BattleSessionAttack, AttackTable) {
    // Level 5 is four steps above level one, so 100 becomes 128. Stars multiply that amount, while
    // the 20 from two upgrades is added afterwards; scaling it as well would give 177.6 instead of
    // 173.6. Seven stars give 1 + 6 x 0.1 = 1.6.
    const AttackCase cases[] = {
        {"one star", 1, 0, 1, false, 100.0f},
        {"level, upgrades and stars", 5, 2, 3, false, 173.6f}, // 1.2 x 128 + 20
        {"under the magic mark", 5, 2, 3, true, 121.52f},      // 0.7 of the above
        {"seven stars", 1, 0, 7, false, 160.0f},
        {"stars clamp at seven", 1, 0, 9, false, 160.0f},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto ember = Hero("ember");
        // Permanent levels are the seventh constructor argument and star fate ranks the sixth.
        // Both are built with Levels, so dropping one nullptr would test something else.
        BattleSession s(MakeRules(), Roster({ember}), 1, nullptr, nullptr, nullptr,
                        Levels({{"ember", c.permanentLevel}}));
        s.GainGold(100000);
        for (int32_t i = 0; i < c.upgrades; ++i) ASSERT_TRUE(s.TryUpgrade("ember"));
        s.SetBossMagicMark(c.magicMark);
        // The mark's 0.7 applies to the finished attack, upgrades included: 173.6 x 0.7 = 121.52.
        EXPECT_FLOAT_EQ(s.ResolveAttack(ember.get(), c.stars, 0), c.attack);
        EXPECT_FLOAT_EQ(s.BossAttackMultiplier(), c.magicMark ? 0.7f : 1.0f);
    }
    BattleSession s(MakeRules(), Roster({Hero("ember")}), 1);
    // A null hero resolves to zero attack, even at three stars.
    EXPECT_EQ(s.ResolveAttack(nullptr, 3, 0), 0.0f);
    EXPECT_EQ(s.ResolveBaseAttack(nullptr), 0.0f);
}

TEST(BattleSessionAttack, PetrifiedUnitAttacksWithItsFrozenLevel) {
    auto ember = Hero("ember");
    BattleSession s(MakeRules(), Roster({ember}), 1);
    s.GainGold(100000);
    ASSERT_TRUE(s.TryUpgrade("ember"));
    ASSERT_TRUE(s.TryUpgrade("ember"));
    // Unit 9 is frozen at level 0, so it misses the two levels bought above and stays at 100. Unit
    // 8 is the same hero at the live level: 100 + 2 x 10 = 120. The id passed to the query
    // decides, and no unit has to stand on the board.
    s.SetPetrifiedUnitRuntimeId(9);
    s.SetPetrifiedUpgradeLevel(0);
    EXPECT_FLOAT_EQ(s.ResolveAttack(ember.get(), 1, 9), 100.0f);
    EXPECT_FLOAT_EQ(s.ResolveAttack(ember.get(), 1, 8), 120.0f);
}

TEST(BattleSessionAttack, PursuitStacksRaiseOnlyThePursueHero) {
    auto pursue = Hero("pursue");
    pursue->Mechanic().Configure(Units::UnitMechanicKind::Pursuit, "", "", 20.0f);
    auto ember = Hero("ember");
    BattleSession s(MakeRules(), Roster({pursue, ember}), 1);
    // Three stacks of magnitude 20 add 60 to the base of 100. The stacks belong to the session,
    // yet ember stays at 100, and ResolveBaseAttack leaves them out even for pursue.
    s.SetPursuitStacks(3);
    EXPECT_FLOAT_EQ(s.ResolveAttack(pursue.get(), 1, 0), 160.0f);
    EXPECT_FLOAT_EQ(s.ResolveAttack(ember.get(), 1, 0), 100.0f);
    EXPECT_FLOAT_EQ(s.ResolveBaseAttack(pursue.get()), 100.0f);
}

TEST(BattleSessionAttack, StarFateBonusScalesWithStars) {
    auto taiji = Hero("taiji");
    // The first value raises the base attack by half. The second, 0.3, is a haste and must not
    // show up in these results. Rank 1 in the session unlocks the node.
    Nodes(*taiji, {Node(C::TaijiBaseAttackAndCalmHaste, 0.5f, 0.3f)});
    BattleSession s(MakeRules(), Roster({taiji}), 1, nullptr, nullptr, Levels({{"taiji", 1}}));
    // 1.1 x 100 + 1.1 x (100 x 0.5)
    EXPECT_FLOAT_EQ(s.ResolveAttack(taiji.get(), 2, 0), 165.0f);
    // The base attack includes the star fate bonus but not the stars.
    EXPECT_FLOAT_EQ(s.ResolveBaseAttack(taiji.get()), 150.0f);
}

TEST(BattleSessionAttack, RosterFateNeedsTheHeroesInTheRoster) {
    auto ember = Hero("ember");
    // The two ranks differ in what they reach: mint at 5 adds 0.03 attack and snowbell at 3 adds
    // none, while both give 0.1 critical damage, 0.2 together.
    const auto ranks = Levels({{"mint", 5}, {"snowbell", 3}});
    BattleSession with(MakeRules(), Roster({Hero("mint"), Hero("snowbell"), ember}), 1, nullptr, nullptr, ranks);
    EXPECT_FLOAT_EQ(with.TeamFateAttack(), 1.03f);
    EXPECT_FLOAT_EQ(with.TeamFateCritDamage(), 0.2f);
    EXPECT_FLOAT_EQ(with.ResolveAttack(ember.get(), 1, 0), 103.0f);
    EXPECT_EQ(with.TeamFate("mint"), 5);

    // The same ranks without these heroes in the roster give neutral values: 1 for the multiplier,
    // 0 for the bonus and 0 for the rank itself.
    BattleSession without(MakeRules(), Roster({ember}), 1, nullptr, nullptr, ranks);
    EXPECT_FLOAT_EQ(without.TeamFateAttack(), 1.0f);
    EXPECT_FLOAT_EQ(without.TeamFateCritDamage(), 0.0f);
    EXPECT_EQ(without.TeamFate("mint"), 0);

    BattleSession both(MakeRules(), Roster({Hero("mint"), Hero("snowbell")}), 1, nullptr, nullptr,
                       Levels({{"mint", 5}, {"snowbell", 5}}));
    // The attack bonuses add up, 1 + 0.03 + 0.03; multiplying them would give 1.0609.
    EXPECT_FLOAT_EQ(both.TeamFateAttack(), 1.06f);

    // Critical damage rises in steps at ranks 1 and 3. Rank 2 is worth no more than rank 1, and
    // rank 5 no more than rank 3.
    const std::pair<int32_t, float> crit[] = {{0, 0.0f}, {1, 0.05f}, {2, 0.05f}, {3, 0.1f}, {5, 0.1f}};
    for (const auto& [rank, value] : crit) EXPECT_FLOAT_EQ(BattleSession::TeamCrit(rank), value);
}

// One row of the critical table. chance is what ember gets and taijiChance what the taiji query
// gives for the same session; the two part under the magic mark.
struct CritCase {
    const char* name;
    bool whiteCrane;
    bool nodeUnlocked;
    bool magicMark;
    float base;
    float chance;
    float taijiChance;
    float bonusDamage;
};

TEST(BattleSessionAttack, CriticalChanceTable) {
    // A negative base is raised to zero before bonuses are added, so -1.0 with the formation and
    // its node gives 0 + 0.1 + 0.05 = 0.15. The mark takes ember's chance to zero but leaves the
    // taiji chance and the bonus damage alone.
    const CritCase cases[] = {
        {"plain", false, false, false, 0.04f, 0.04f, 0.04f, 0.0f},
        {"negative base", false, false, false, -0.3f, 0.0f, 0.0f, 0.0f},
        {"white crane", true, false, false, 0.04f, 0.14f, 0.14f, 0.0f},
        {"white crane with its node", true, true, false, 0.04f, 0.19f, 0.19f, 0.3f},
        {"white crane, negative base", true, true, false, -1.0f, 0.15f, 0.15f, 0.3f},
        {"magic mark", true, true, true, 0.04f, 0.0f, 0.19f, 0.3f},
    };
    // With five columns and fifteen slots per board, slots 20 and 25 are one above the other on
    // the second board. Ember stands on the first board and still gets the bonus.
    for (const CritCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto taiji = Hero("taiji");
        // The first value adds to the chance, the second comes back as bonus damage. At rank 0 the
        // node is locked while the formation still counts: 0.04 + 0.1 = 0.14.
        Nodes(*taiji, {Node(C::TaijiWhiteCraneCriticalBonus, 0.05f, 0.3f)});
        BattleSession s(MakeRules(), Roster({taiji, Hero("ember")}), 1, nullptr, nullptr,
                        Levels({{"taiji", c.nodeUnlocked ? 1 : 0}}), nullptr, 2);
        // The pair sits on the second board: every board is examined.
        if (c.whiteCrane) Arrange(s, {{20, 1, "taiji", 1}, {25, 2, "taiji", 1}, {0, 3, "ember", 1}});
        s.SetBossMagicMark(c.magicMark);
        // Starts at a value no row expects, so a query that leaves it unwritten fails even where
        // the expected damage is zero.
        float damage = -1.0f;
        EXPECT_FLOAT_EQ(s.ResolveCriticalChance("ember", c.base, damage), c.chance);
        EXPECT_FLOAT_EQ(damage, c.bonusDamage);
        EXPECT_FLOAT_EQ(s.ResolveCriticalChance("ember", c.base), c.chance);
        EXPECT_FLOAT_EQ(s.ResolveTaijiCriticalChance("taiji", c.base), c.taijiChance);
    }
}

TEST(BattleSessionAttack, ConstellationSums) {
    auto hero = Hero("ruzezire");
    // The order matters: rank n activates the first n nodes, and the cases below count on these
    // positions.
    Nodes(*hero,
          {Node(C::CriticalChanceBonus, 0.02f), Node(C::AttackMultiplier, 0.1f), Node(C::CriticalChanceBonus, 0.03f),
           Node(C::RuzezireCriticalChancePerStar, 0.01f), Node(C::AttackMultiplier, 0.2f)});
    struct Case {
        int32_t rank;
        float critChanceAt3Stars;
        float attackMultiplier;
    };
    // Rank 3 covers two chance nodes, 0.02 + 0.03, and one attack node. Chances are summed but
    // attack multipliers are multiplied, so rank 5 gives 1.32 and not 1.3.
    const Case cases[] = {
        {0, 0.0f, 1.0f},   {1, 0.02f, 1.0f}, {3, 0.05f, 1.1f}, {4, 0.08f, 1.1f}, // + 0.01 x 3 stars
        {5, 0.08f, 1.32f},                                                       // 1.1 x 1.2
        {9, 0.08f, 1.32f}, // the stored rank is bounded by the node count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        BattleSession s(MakeRules(), Roster({hero, Hero("mint")}), 1, nullptr, nullptr,
                        Levels({{"ruzezire", c.rank}, {"mint", 3}}));
        EXPECT_FLOAT_EQ(s.ConstellationCriticalChanceBonus("ruzezire", 3), c.critChanceAt3Stars);
        EXPECT_FLOAT_EQ(s.ConstellationAttackMultiplier("ruzezire"), c.attackMultiplier);
        // mint at rank 3 adds 0.1 critical damage to every hero.
        EXPECT_FLOAT_EQ(s.ConstellationCriticalDamageBonus("ruzezire"), 0.1f);
        EXPECT_FLOAT_EQ(s.AdjacentAuraFateBonus("ruzezire"), 0.0f);
    }
    BattleSession s(MakeRules(), Roster({hero}), 1, nullptr, nullptr, Levels({{"ruzezire", 4}}));
    EXPECT_FLOAT_EQ(s.ConstellationCriticalChanceBonus("ruzezire", 0), 0.06f); // one star at least
    // An empty id gives the neutral multiplier 1 and an unknown hero a sum of 0.
    EXPECT_FLOAT_EQ(s.ConstellationAttackMultiplier(""), 1.0f);
    EXPECT_FLOAT_EQ(s.SumConstellationMagnitude("stranger", C::CriticalChanceBonus), 0.0f);
}

struct IntervalCase {
    const char* name;
    float rate;
    int32_t upgrades;
    int32_t stars;
    std::vector<Units::ConstellationNodeDefinition> nodes;
    float interval;
};

TEST(BattleSessionAttack, IntervalTable) {
    // An upgrade level adds 0.08 to the rate, so two levels divide the interval by 1.16, and three
    // stars divide it again by 3. The speed node divides as well, 1 / 1.25 = 0.8, while the
    // reduction node subtracts seconds: 1 / 2 - 0.2 = 0.3. Taking 5 seconds off ends at 0.005
    // instead of below zero.
    const IntervalCase cases[] = {
        {"one per second", 1.0f, 0, 1, {}, 1.0f},
        {"three stars", 1.0f, 0, 3, {}, 1.0f / 3.0f},
        {"two upgrade levels", 1.0f, 2, 1, {}, 1.0f / 1.16f},
        {"upgrades and stars", 1.0f, 2, 3, {}, (1.0f / 1.16f) / 3.0f},
        {"attack speed node", 1.0f, 0, 1, {Node(C::AttackSpeedMultiplier, 0.25f)}, 0.8f},
        {"interval reduction node", 2.0f, 0, 1, {Node(C::AttackIntervalReduction, 0.2f)}, 0.3f},
        {"reduction past the minimum", 1.0f, 0, 2, {Node(C::AttackIntervalReduction, 5.0f)}, 0.005f},
        {"no attacks", 0.0f, 0, 1, {}, kInfinity},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto hero = Hero("ember", 100.0f, c.rate);
        Nodes(*hero, c.nodes);
        BattleSession s(MakeRules(), Roster({hero}), 1, nullptr, nullptr, Levels({{"ember", 1}}));
        s.GainGold(100000);
        for (int32_t i = 0; i < c.upgrades; ++i) ASSERT_TRUE(s.TryUpgrade("ember"));
        EXPECT_FLOAT_EQ(s.ResolveStarAttackInterval(hero.get(), c.stars, 0), c.interval);
    }
    BattleSession s(MakeRules(), Roster({Hero("ember")}), 1);
    EXPECT_EQ(s.ResolveStarAttackInterval(nullptr, 1, 0), kInfinity);
}

TEST(BattleSessionAttack, TimedGrowthInterval) {
    // Builds a hero whose growth time starts at magnitude. The last two Configure arguments are
    // the seconds saved per permanent level above one and the shortest interval allowed.
    auto makeGrowth = [](const std::string& id, float magnitude) {
        auto hero = Hero(id);
        hero->Mechanic().Configure(Units::UnitMechanicKind::TimedRankGrowth, "", "", magnitude, 0, 0, 1, 0, 0, 0, 0.2f,
                                   2.0f);
        return hero;
    };
    struct Case {
        const char* id;
        float magnitude;
        int32_t level;
        int32_t rank;
        float interval;
    };
    // The mint rows stay at level 1, so the second they gain can come from the rank alone. The
    // last row starts at 1 and is raised to the minimum of 2.
    const Case cases[] = {
        {"growth", 10.0f, 6, 0, 9.0f},                               // 10 - 0.2 x 5
        {"growth", 10.0f, 6, 1, 8.5f},                               // and 0.1 x its first star fate's 5
        {"mint", 10.0f, 1, 2, 9.0f},                                 // mint's second rank takes a second off
        {"mint", 10.0f, 1, 1, 10.0f},  {"growth", 1.0f, 1, 0, 2.0f}, // never below the mechanic's minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " rank " << c.rank);
        auto hero = makeGrowth(c.id, c.magnitude);
        BattleSession s(MakeRules(), Roster({hero}), 1, nullptr, nullptr, Levels({{c.id, c.rank}}),
                        Levels({{c.id, c.level}}));
        EXPECT_FLOAT_EQ(s.ResolveTimedGrowthInterval(hero.get(), 0), c.interval);
    }
    BattleSession s(MakeRules(), Roster({Hero("ember")}), 1);
    // Nothing here gives ember the growth mechanic, so its interval is infinite.
    EXPECT_EQ(s.ResolveTimedGrowthInterval(s.Roster()[0].get(), 0), kInfinity);
}

TEST(BattleSessionAttack, SnowbellSlowTakesTheStrongestUnit) {
    auto snowbell = Hero("snowbell");
    auto upgrade = std::make_shared<Units::BattleUpgradeDefinition>();
    upgrade->Configure("snowbell-upgrades", Units::BattleUpgradeScope::Unit, 2, 0, 0, 0,
                       Units::BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0, 0, 0.08f, 0, "snowbell");
    // Reached levels add up: level 1 is worth 0.05 and level 2 is worth 0.1.
    upgrade->ConfigureLevels(
        {Units::BattleUpgradeLevelDefinition(10, "", {}, {{Units::BattleUpgradeModifierKind::SlowStrength, 0.05f}}),
         Units::BattleUpgradeLevelDefinition(20, "", {}, {{Units::BattleUpgradeModifierKind::SlowStrength, 0.05f}})});
    snowbell->ConfigureBattleUpgrade(upgrade);
    BattleSession s(MakeRules(), Roster({snowbell}), 1, nullptr, nullptr, nullptr, Levels({{"snowbell", 3}}));
    // Being in the roster is not enough; without a snowbell on the board there is no slow.
    EXPECT_EQ(s.SnowbellSlow(), 0.0f);
    Arrange(s, {{0, 1, "snowbell", 1}, {4, 2, "snowbell", 2}});
    // 0.11 + 0.003 x 2 permanent levels
    EXPECT_FLOAT_EQ(s.SnowbellSlow(), 0.116f);
    s.GainGold(100000);
    ASSERT_TRUE(s.TryUpgrade("snowbell"));
    ASSERT_TRUE(s.TryUpgrade("snowbell"));
    // The petrified unit keeps level 1 (+0.05), the other has level 2 (+0.1).
    s.SetPetrifiedUnitRuntimeId(1);
    s.SetPetrifiedUpgradeLevel(1);
    // The live unit wins with 0.116 + 0.1, against 0.116 + 0.05 = 0.166 for the petrified one.
    // Adding both would give 0.382.
    EXPECT_FLOAT_EQ(s.SnowbellSlow(), 0.216f);
    // The runtime id selects the level, so unit 1 gets the bonus of its frozen level. Ember has
    // bought nothing and gets zero.
    EXPECT_FLOAT_EQ(s.CoinAbilityBonus("snowbell", 1, Units::BattleUpgradeModifierKind::SlowStrength), 0.05f);
    EXPECT_FLOAT_EQ(s.CoinAbilityBonus("ember", 0, Units::BattleUpgradeModifierKind::SlowStrength), 0.0f);
}

TEST(BattleSessionAttack, UpgradeMultipliers) {
    // A base of 50 shows that a level adds a tenth of the base attack: (50 + 2 x 5) / 50 = 1.2. A
    // fixed 10 per level would give 1.4.
    BattleSession s(MakeRules(), Roster({Hero("ember", 50.0f)}), 1);
    EXPECT_FLOAT_EQ(s.SpecialUpgradeMultiplier("ember", 0), 1.0f);
    EXPECT_FLOAT_EQ(s.AttackUpgradeMultiplier("ember"), 1.0f);
    s.GainGold(100000);
    ASSERT_TRUE(s.TryUpgrade("ember"));
    ASSERT_TRUE(s.TryUpgrade("ember"));
    EXPECT_FLOAT_EQ(s.SpecialUpgradeMultiplier("ember", 0), 1.2f);
    EXPECT_FLOAT_EQ(s.AttackUpgradeMultiplier("ember"), 1.2f); // + 5 per level on 50
    EXPECT_FLOAT_EQ(s.AttackUpgradeMultiplier("stranger"), 1.0f);
}

TEST(BattleSessionAttack, TaijiFormationMultipliers) {
    auto taiji = Hero("taiji");
    // Rank 2 is needed to unlock both nodes, the calm haste and the five targets.
    Nodes(*taiji, {Node(C::TaijiBaseAttackAndCalmHaste, 0.1f, 0.3f), Node(C::TaijiFiveTargetBasic, 0)});
    BattleSession s(MakeRules(), Roster({taiji, Hero("ember")}), 1, nullptr, nullptr, Levels({{"taiji", 2}}), nullptr,
                    2);

    // Empty boards: only the calm haste of the node.
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackSpeedMultiplier("taiji", false), 1.3f);
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackSpeedMultiplier("ember", false), 1.0f);
    // With the flag set, both heroes get the values that a Cloud Hands block gives further down,
    // even on empty boards. Taiji also gets 2.2, so its calm haste of 0.3 is not added on top.
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackSpeedMultiplier("ember", true), 2.2f);
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackSpeedMultiplier("taiji", true), 2.2f);
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackMultiplier("ember", true), 2.5f);
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackMultiplier("taiji", false), 1.0f);
    EXPECT_EQ(s.ResolveTaijiBasicTargetCount("taiji", 2), 5);
    // Five is a lower limit, so a request for 7 stays. A hero without the node is raised from 0 to
    // 1.
    EXPECT_EQ(s.ResolveTaijiBasicTargetCount("taiji", 7), 7);
    EXPECT_EQ(s.ResolveTaijiBasicTargetCount("ember", 0), 1);

    // Board 0 has two corners; board 1 a Cloud Hands block, which is stronger.
    std::vector<Records::BoardUnitSnapshot> board = {{0, 1, "taiji", 1}, {14, 2, "taiji", 1}};
    int32_t id = 3;
    // Less 15, these are slots 1 to 3, 6 to 8 and 11 to 13, a three by three block that touches no
    // corner. The corners of board 0 therefore must not appear in the result.
    for (int32_t slot : {16, 17, 18, 21, 22, 23, 26, 27, 28}) board.push_back({slot, id++, "taiji", 1});
    Arrange(s, board);
    const TaijiFormationStatePtr strongest = s.ResolveTaijiFormation();
    // This compares pointers, so the search over the boards has to return the very instance kept
    // for board 1.
    EXPECT_EQ(strongest, s.ResolveTaijiFormation(1));
    EXPECT_TRUE(strongest->CloudHandsActive());
    EXPECT_EQ(strongest->CornerCount(), 0);
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackSpeedMultiplier("taiji", false), 2.2f);
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackMultiplier("taiji", false), 2.5f);
    // The block alone does not activate Borrow Force; the full board in the next test does.
    EXPECT_FALSE(s.IsTaijiBorrowForceActive());
    // The cache hands out the same instance while the board stays.
    EXPECT_EQ(s.ResolveTaijiFormation(0), s.ResolveTaijiFormation(0));

    EXPECT_THROW(s.ResolveTaijiFormation(-1), Platform::ArgumentOutOfRangeError);
    try {
        s.ResolveTaijiFormation(2);
        // Reached if nothing was thrown, so a missing exception cannot pass unnoticed.
        FAIL();
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "boardIndex");
    }
}

TEST(BattleSessionAttack, TaijiCornersAndTies) {
    auto taiji = Hero("taiji");
    // No star fate ranks are passed, so calm haste cannot add to the speeds below.
    BattleSession s(MakeRules(), Roster({taiji}), 1, nullptr, nullptr, nullptr, nullptr, 2);
    // The same shape on both boards: board 0 stays.
    Arrange(s, {{0, 1, "taiji", 1}, {4, 2, "taiji", 1}, {15, 3, "taiji", 1}, {19, 4, "taiji", 1}});
    EXPECT_EQ(s.ResolveTaijiFormation(), s.ResolveTaijiFormation(0));
    // A corner is worth 0.1 and only those of the chosen board count; all four together would make
    // 1.4.
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackSpeedMultiplier("taiji", false), 1.2f);

    std::vector<Records::BoardUnitSnapshot> full;
    for (int32_t slot = 15; slot < 30; ++slot) full.push_back({slot, slot, "taiji", 1});
    Arrange(s, full);
    EXPECT_TRUE(s.IsTaijiBorrowForceActive());
    // Four corners and Cloud Hands.
    EXPECT_FLOAT_EQ(s.ResolveTaijiAttackSpeedMultiplier("taiji", false), 2.6f);
}

} // namespace
} // namespace Pelloran::Core::Battle
