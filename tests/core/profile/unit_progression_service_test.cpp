/*
 * Follows a hero's upgrade from price to displayed numbers. UnitProgressionService previews and
 * performs the step to the next level on a PlayerService; UnitUpgradeStatPreviewService turns two
 * levels into text rows; UnitLevelStatCalculator supplies the raw values behind those rows. The
 * tests set level, gold, shards and ownership straight in the profile and then compare the preview
 * with them. The calculator tests need no profile and pin the growth formulas, their limits and
 * the rules tied to particular hero ids.
 */
#include <gtest/gtest.h>

#include "core/profile/player_repository.h"
#include "core/profile/unit_level_stat_calculator.h"
#include "core/profile/unit_progression_service.h"
#include "core/profile/unit_upgrade_stat_preview_service.h"
#include "platform/base/errors.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Profile;
using namespace Pelloran::Core;
using Pelloran::Tests::Fields;
using Units::UnitDefinition;
using Units::UnitRarity;

namespace {

// The id doubles as the name. An attack of 100 and a rate of 1 keep expected values easy to read:
// one level adds 7 attack and the interval is 1 second.
std::shared_ptr<UnitDefinition> Hero(const std::string& id, UnitRarity rarity = UnitRarity::Common,
                                     float attack = 100.0f, float rate = 1.0f) {
    auto unit = std::make_shared<UnitDefinition>();
    unit->Configure(id, id, attack, rate, rarity, nullptr);
    return unit;
}

// "plain" is common, "legend" legendary, "sage" common with an ultimate of 2.5 times its attack.
UnitDefinitionList Heroes() {
    auto sage = Hero("sage");
    sage->ConfigureUltimate("sage-ult", "Ult", "", Units::UltimateEffectKind::MeteorFall, 40.0f, 2.5f, 3.0f, 0.5f);
    return {Hero("plain"), Hero("legend", UnitRarity::Legendary), sage};
}

// The members build on one another: players and stats need units, and progression needs both, so
// their order must not change.
struct Fixture {
    UnitDefinitionList units = Heroes();
    std::unique_ptr<PlayerService> players =
        std::make_unique<PlayerService>(std::make_shared<MemoryPlayerRepository>(), units, "p1");
    std::shared_ptr<const UnitUpgradeStatPreviewService> stats =
        std::make_shared<const UnitUpgradeStatPreviewService>(units);
    UnitProgressionService progression{players.get(), stats};

    PlayerProfile& Profile() { return players->Profile(); }
    // Sets the level directly, with no cost paid and no request id used.
    void Level(const std::string& id, int32_t level) { Profile().ProgressionFor(id).Level = level; }
    // Shards are kept in the inventory under a key made from the hero id. The reference lets a
    // test set the amount by assignment.
    int32_t& Shards(const std::string& id) { return Profile().InventoryFor("unit_shard:" + id).Amount; }
};

// A missing key fails the test here and names the key. Use HasKey where absence is a valid
// outcome.
double Value(const Units::IUnitStatValueSource& values, std::string_view key) {
    double value = 0.0;
    EXPECT_TRUE(values.TryGetValue(key, value)) << key;
    return value;
}

bool HasKey(const Units::IUnitStatValueSource& values, std::string_view key) {
    double value = 0.0;
    return values.TryGetValue(key, value);
}

} // namespace

TEST(UnitProgressionService, RequiresThePlayerService) {
    try {
        UnitProgressionService service(nullptr);
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "playerService");
    }
}

TEST(UnitProgressionService, PricesTheNextLevelFromTheProgressionTables) {
    struct Case {
        std::string hero;
        int32_t level;
        int32_t gold;
        int32_t shards;
    };
    // The price at a level is for the step to the next one. For the legendary hero, gold alone
    // pays up to level 9; from level 10 shards join in and the gold price starts again lower, from
    // 100000 down to 10000. At level 20 there is no further step, so both costs are zero.
    const std::vector<Case> cases = {
        {"plain", 1, 200, 0},       {"plain", 5, 900, 0},         {"plain", 10, 3400, 0},   {"plain", 19, 14200, 0},
        {"legend", 1, 1500, 0},     {"legend", 9, 100000, 0},     {"legend", 10, 10000, 1}, {"legend", 12, 40000, 5},
        {"legend", 16, 200000, 20}, {"legend", 19, 1000000, 100}, {"legend", 20, 0, 0},     {"plain", 20, 0, 0},
    };
    for (const Case& c : cases) {
        // A new fixture for each row keeps the level set for one case out of the next.
        Fixture f;
        f.Level(c.hero, c.level);
        const UnitUpgradePreview preview = f.progression.Preview(c.hero);
        EXPECT_EQ(preview.GoldCost, c.gold) << c.hero << " " << c.level;
        EXPECT_EQ(preview.ShardCost, c.shards) << c.hero << " " << c.level;
        EXPECT_EQ(preview.CurrentLevel, c.level);
        // Level 19 leads to 20, and 20 stays at 20.
        EXPECT_EQ(preview.NextLevel, std::min(20, c.level + 1));
        EXPECT_EQ(preview.LevelCap, 20);
    }
}

TEST(UnitProgressionService, AHeroAtTheCapCannotUpgradeAndShowsNoChanges) {
    Fixture f;
    f.Level("sage", 20);
    const UnitUpgradePreview preview = f.progression.Preview("sage");
    EXPECT_EQ(preview.NextLevel, 20);
    EXPECT_EQ(preview.GoldCost, 0);
    EXPECT_EQ(preview.ShardCost, 0);
    EXPECT_FALSE(preview.CanUpgrade);
    EXPECT_EQ(preview.UnavailableReason, "已達目前等級上限");
    EXPECT_TRUE(preview.StatChanges.empty());
}

TEST(UnitProgressionService, AnOwnedHeroWithoutProgressIsAtLevelOneAndIsNotAdded) {
    Fixture f;
    auto& units = f.Profile().Units;
    // Only the progress entry is removed. The hero is still among the unlocked ones, so it counts
    // as owned.
    units.erase(std::remove_if(units.begin(), units.end(), [](const auto& u) { return u.UnitId == "plain"; }),
                units.end());
    const std::string before = Fields(f.Profile());
    const UnitUpgradePreview preview = f.progression.Preview("plain");
    EXPECT_EQ(preview.UnitId, "plain");
    EXPECT_EQ(preview.CurrentLevel, 1);
    EXPECT_EQ(preview.NextLevel, 2);
    EXPECT_EQ(preview.GoldCost, 200);
    EXPECT_TRUE(preview.CanUpgrade);
    // A preview is a read: it assumes level 1 for the missing entry but must not create one.
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(UnitProgressionService, ReasonsComeInTheirOrder) {
    struct Case {
        std::string name;
        std::string hero;
        int32_t level;
        int32_t gold;
        int32_t shards;
        bool owned;
        std::string reason;
    };
    // Ownership is asked first: an unowned hero at the cap gets the ownership reason, not the cap
    // one. Gold comes before shards, so being short of both reports gold. The row with 40000 gold
    // and 5 shards has exactly the price of level 12, which is enough.
    const std::vector<Case> cases = {
        {"common with gold and no shards", "plain", 3, 450, 0, true, ""},
        {"legendary short of shards", "legend", 12, 40000, 4, true, "專屬碎片不足"},
        {"legendary short of shards and gold", "legend", 12, 39999, 4, true, "金幣不足"},
        {"legendary with both", "legend", 12, 40000, 5, true, ""},
        {"unowned at the cap with gold", "plain", 20, 999999, 0, false, "尚未取得這位英雄"},
        {"unowned below the cap", "legend", 1, 999999, 0, false, "尚未取得這位英雄"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Level(c.hero, c.level);
        f.Profile().Currencies.Gold = c.gold;
        f.Shards(c.hero) = c.shards;
        auto& unlocked = f.Profile().UnlockedUnits;
        // The progress entry stays in place, so the result shows that ownership follows the
        // unlocked list and not the stored level.
        if (!c.owned) unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), c.hero), unlocked.end());
        const UnitUpgradePreview preview = f.progression.Preview(c.hero);
        EXPECT_EQ(preview.UnavailableReason, c.reason) << c.name;
        // The two fields must agree: an empty reason and a possible upgrade go together.
        EXPECT_EQ(preview.CanUpgrade, c.reason.empty()) << c.name;
        EXPECT_EQ(preview.CurrentGold, c.gold) << c.name;
        EXPECT_EQ(preview.CurrentShards, c.shards) << c.name;
    }
}

TEST(UnitProgressionService, AnUnknownOrBlankHeroIsNotOwnedAndHasNoRows) {
    Fixture f;
    for (const char* id : {"nobody", ""}) {
        // Even for these ids a filled-in preview comes back instead of an error, so a caller can
        // show the reason.
        const UnitUpgradePreview preview = f.progression.Preview(id);
        EXPECT_FALSE(preview.CanUpgrade);
        EXPECT_EQ(preview.UnavailableReason, "尚未取得這位英雄");
        EXPECT_EQ(preview.CurrentShards, 0);
        EXPECT_TRUE(preview.StatChanges.empty());
        EXPECT_EQ(preview.GoldCost, 200); // priced as a common hero at level 1
    }
}

TEST(UnitProgressionService, StatChangesKeepOnlyRowsWhoseTextChanges) {
    Fixture f;
    f.Level("sage", 1);
    // The service itself also gives the unchanged attack interval row.
    const auto all = f.stats->Preview("sage", 1, 2, nullptr, 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].Id, "attackInterval");
    EXPECT_EQ(all[1].CurrentText, "1s");
    EXPECT_EQ(all[1].TargetText, "1s");

    const UnitUpgradePreview preview = f.progression.Preview("sage");
    // The interval reads 1s at both levels, so the progression service drops it and two rows
    // remain.
    ASSERT_EQ(preview.StatChanges.size(), 2u);
    const auto& attack = preview.StatChanges[0];
    EXPECT_EQ(attack.Id, "attack");
    EXPECT_EQ(attack.Label, "Attack");
    EXPECT_EQ(attack.CurrentText, "100");
    // One level adds 7% of the base attack of 100. The ultimate is 2.5 times the attack, so it
    // goes from 250 to 107 x 2.5 = 267.5.
    EXPECT_EQ(attack.TargetText, "107");
    EXPECT_EQ(attack.DeltaText, "+7");
    EXPECT_EQ(attack.Comparison, 1);
    const auto& ultimate = preview.StatChanges[1];
    EXPECT_EQ(ultimate.Id, "ultimatePower");
    EXPECT_EQ(ultimate.CurrentText, "250");
    EXPECT_EQ(ultimate.TargetText, "267.5");
}

TEST(UnitProgressionService, WithoutAStatPreviewTheChangesAreEmpty) {
    Fixture f;
    // The stat service is optional: the preview still works without it and only the rows are
    // missing.
    const UnitProgressionService bare(f.players.get());
    EXPECT_TRUE(bare.Preview("sage").StatChanges.empty());
}

TEST(UnitProgressionService, UsesTheResolvedPresentation) {
    Fixture f;
    Units::UnitStatPresentationDefinition presentation;
    presentation.Configure({Units::UnitStatPresentationEntry().Configure("cd", "冷卻", "ultimateCooldown"),
                            Units::UnitStatPresentationEntry().Configure("atk", "攻擊", "attack", "0.0")});
    std::string asked;
    // The resolver returns the address of a local and writes to another, so both are declared
    // before the service and outlive it. The id is copied into a string because a view does not
    // own its characters.
    const UnitProgressionService service(f.players.get(), f.stats, [&](std::string_view id) {
        asked = std::string(id);
        return &presentation;
    });
    const UnitUpgradePreview preview = service.Preview("plain");
    EXPECT_EQ(asked, "plain");
    ASSERT_EQ(preview.StatChanges.size(), 1u); // "plain" has no ultimate: its cooldown row is "—" both times
    EXPECT_EQ(preview.StatChanges[0].Id, "atk");
    // The format of the resolved entry applies: one decimal place, where the default rows show
    // 107.
    EXPECT_EQ(preview.StatChanges[0].TargetText, "107.0");
}

TEST(UnitProgressionService, UpgradeIsThePlayerServicesUpgrade) {
    Fixture f;
    const auto result = f.progression.Upgrade("plain", "up-1");
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(f.Profile().ProgressionFor("plain").Level, 2);
    // The new profile starts with 100000 gold and the step from level 1 costs 200.
    EXPECT_EQ(f.Profile().Currencies.Gold, 100000 - 200);
    EXPECT_TRUE(f.progression.Upgrade("plain", "up-1").Duplicate);
    // Uses a new request id, since "up-1" has been applied and would be answered as a duplicate.
    EXPECT_EQ(f.progression.Upgrade("nobody", "up-2").ErrorCode, "unit-missing");
}

TEST(UnitProgressionService, GoldEqualToTheCostIsEnoughAndOneLessIsNot) {
    // The two amounts lie on either side of the price. With 200 the upgrade leaves 0 gold; with
    // 199 it is refused, and both level and gold stay unchanged.
    for (const int32_t gold : {199, 200}) {
        Fixture f;
        f.Profile().Currencies.Gold = gold;
        EXPECT_EQ(f.progression.Preview("plain").GoldCost, 200);
        const auto result = f.progression.Upgrade("plain", "up-1");
        EXPECT_EQ(result.Success, gold == 200) << gold;
        EXPECT_EQ(f.Profile().ProgressionFor("plain").Level, gold == 200 ? 2 : 1) << gold;
        EXPECT_EQ(f.Profile().Currencies.Gold, gold == 200 ? 0 : 199) << gold;
    }
}

TEST(UnitUpgradeStatPreviewService, TheFirstOfEqualIdsIsUsed) {
    // The null entry and the blank id ahead of the twins must be skipped without trouble. The
    // twins differ in attack, so the text 50 proves that the first one was kept.
    const UnitUpgradeStatPreviewService stats(
        {nullptr, Hero(""), Hero("twin", UnitRarity::Common, 50.0f), Hero("twin", UnitRarity::Common, 80.0f)});
    // Both levels are the same, and rows still come back: this service does not filter unchanged
    // ones.
    const auto rows = stats.Preview("twin", 1, 1, nullptr, 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].CurrentText, "50");
    EXPECT_TRUE(stats.Preview(" ", 1, 2, nullptr, 0).empty());
    EXPECT_TRUE(stats.Preview("other", 1, 2, nullptr, 0).empty());
}

TEST(UnitUpgradeStatPreviewService, DefaultEntries) {
    // Checked by position, because rows are produced in the order of these entries.
    const auto& entries = UnitUpgradeStatPreviewService::DefaultEntries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[2].Id(), "growthInterval");
    EXPECT_EQ(entries[2].Label(), "成長時間");
    EXPECT_EQ(entries[2].NumberFormat(), "0.0");
    EXPECT_EQ(entries[2].Suffix(), "秒");
    // For an interval a smaller number is the improvement, so the comparison has to be turned
    // round.
    EXPECT_EQ(entries[2].Comparison(), Units::UnitStatComparisonDirection::LowerIsBetter);
    EXPECT_TRUE(entries[4].RequiresUltimate());
    EXPECT_FALSE(entries[0].Optional());
}

TEST(UnitLevelStatCalculator, SnowbellsSlowFollowsItsLevel) {
    // This id has its own rule: the slow starts at 11 and gains 0.3 per level, so level 20 gives
    // 11 + 19 x 0.3 = 16.7. The configured factor of 0.5 would otherwise mean 50. Level 99 is
    // treated as 20.
    auto snowbell = Hero("snowbell");
    snowbell->ConfigureCombat(Units::UnitCombatStyle::Single, 1, 1.0f, 0.5f, 2.0f, 1.0f, 0.0f, 0.45f,
                              Pelloran::Platform::Color::White());
    const UnitLevelStatCalculator calculator;
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(snowbell.get(), 1, 0), "slow"), 11.0);
    EXPECT_NEAR(Value(calculator.Calculate(snowbell.get(), 20, 0), "slow"), 16.7, 1e-9);
    EXPECT_NEAR(Value(calculator.Calculate(snowbell.get(), 99, 0), "slow"), 16.7, 1e-9);

    // Any other id takes the slow from its configured factor: (1 - 0.75) x 100 = 25, the same at
    // level 20.
    auto chill = Hero("chill");
    chill->ConfigureCombat(Units::UnitCombatStyle::Single, 1, 1.0f, 0.75f, 2.0f, 1.0f, 0.0f, 0.45f,
                           Pelloran::Platform::Color::White());
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(chill.get(), 20, 0), "slow"), 25.0);
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(chill.get(), 1, 0), "slowDuration"), 2.0);
}

TEST(UnitLevelStatCalculator, ReversePathSwordIntervalShortensToTen) {
    auto blade = Hero("blade");
    blade->ConfigureCombat(Units::UnitCombatStyle::ReversePath, 1, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.45f,
                           Pelloran::Platform::Color::White());
    blade->ConfigurePassive(Units::UnitPassiveKind::ReversePath, 1.5f);
    const UnitLevelStatCalculator calculator;
    struct Case {
        int32_t level;
        double seconds;
    };
    // Each level takes off 6.4% of the initial 26 seconds, which is 1.664. Level 10 gives 26 - 9 x
    // 1.664 = 11.024; level 11 would give 9.36 and is held at the lower limit of 10.
    for (const Case& c : std::vector<Case>{{1, 26.0}, {2, 24.336}, {10, 11.024}, {11, 10.0}, {20, 10.0}})
        EXPECT_NEAR(Value(calculator.Calculate(blade.get(), c.level, 0), "swordInterval"), c.seconds, 1e-9) << c.level;
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(blade.get(), 1, 0), "mingjianMultiplier"), 1.5);
    const UnitUpgradeStatPreviewService stats({blade});
    // The jump to level 11 reaches that limit. The comparison is 1 although the number falls,
    // because a shorter interval counts as better.
    const auto rows = stats.Preview("blade", 1, 11, nullptr, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].Id, "swordInterval");
    EXPECT_EQ(rows[2].CurrentText, "26s");
    EXPECT_EQ(rows[2].TargetText, "10s");
    EXPECT_EQ(rows[2].Comparison, 1);
}

TEST(UnitLevelStatCalculator, MintsSecondStarFateTakesASecondOffItsGrowth) {
    const auto grower = [](const std::string& id, float seconds) {
        auto hero = Hero(id);
        // The last two arguments are the seconds saved per level, 0.25, and the shortest interval
        // allowed, 3.
        hero->ConfigureMechanic(Units::UnitMechanicKind::TimedRankGrowth, "grow", "", seconds, 0.0f, 0.0f, 1.0f, 0,
                                0.0f, 0.0f, 0.25f, 3.0f);
        return hero;
    };
    const UnitLevelStatCalculator calculator;
    const auto mint = grower("mint", 12.0f);
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(mint.get(), 1, 1), "growthInterval"), 12.0);
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(mint.get(), 1, 2), "growthInterval"), 11.0);
    // Nineteen steps of 0.25 take 4.75 off 12. The second star fate then takes one more second,
    // giving 6.25.
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(mint.get(), 20, 1), "growthInterval"), 7.25);
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(mint.get(), 20, 2), "growthInterval"), 6.25);
    const auto slowMint = grower("mint", 3.5f);
    // 3.5 less one second would be 2.5, so the lower limit of 3 applies after the star-fate second
    // as well.
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(slowMint.get(), 1, 2), "growthInterval"), 3.0);
    // Only mint has the star-fate second.
    const auto other = grower("sprout", 12.0f);
    EXPECT_DOUBLE_EQ(Value(calculator.Calculate(other.get(), 1, 2), "growthInterval"), 12.0);

    const UnitUpgradeStatPreviewService stats({mint});
    // The star fate is passed as the last argument, so the row starts at 11. Level 2 gives 10.75,
    // shown as 10.8 with one decimal.
    const auto rows = stats.Preview("mint", 1, 2, nullptr, 2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].Id, "growthInterval");
    EXPECT_EQ(rows[2].CurrentText, "11.0秒");
    EXPECT_EQ(rows[2].TargetText, "10.8秒");
}

TEST(UnitLevelStatCalculator, KeysArePresentOnlyWhereTheirRuleApplies) {
    const UnitLevelStatCalculator calculator;
    // Without a definition there are no values at all, not even an attack of zero.
    EXPECT_FALSE(HasKey(calculator.Calculate(nullptr, 1, 0), "attack"));

    const auto plain = Hero("plain", UnitRarity::Common, 100.0f, 0.0f);
    // Level 0 counts as level 1, so the attack is the base value. A rate of zero keeps its own key
    // but gives no interval, which would need a division by zero.
    const auto values = calculator.Calculate(plain.get(), 0, 0);
    EXPECT_DOUBLE_EQ(Value(values, "attack"), 100.0);
    EXPECT_DOUBLE_EQ(Value(values, "attackRate"), 0.0);
    EXPECT_DOUBLE_EQ(Value(values, "targetCount"), 1.0);
    // Absent keys matter to the rows: a value that does not apply must be missing, because a
    // stored zero or neutral factor would be shown as a real stat.
    for (const char* key : {"bossMultiplier", "passiveMagnitude", "passiveDuration", "slow", "slowDuration",
                            "attackInterval", "growthInterval", "swordInterval", "ultimateCooldown", "ultimatePower"})
        EXPECT_FALSE(HasKey(values, key)) << key;

    auto hunter = Hero("hunter", UnitRarity::Common, 100.0f, 2.0f);
    // The counterpart to the plain hero: three targets, a boss factor other than 1, a passive and
    // an ultimate, so that their keys appear.
    hunter->ConfigureCombat(Units::UnitCombatStyle::Single, 3, 1.0f, 1.0f, 0.0f, 1.5f, 0.0f, 0.45f,
                            Pelloran::Platform::Color::White());
    hunter->ConfigurePassive(Units::UnitPassiveKind::Burn, 0.2f, 4.0f);
    hunter->ConfigureUltimate("hunt", "Hunt", "", Units::UltimateEffectKind::MeteorFall, 30.0f, 2.0f, 5.0f, 0.25f);
    const auto full = calculator.Calculate(hunter.get(), 3, 0);
    // Level 3 is two steps of 7%, about 114. The growth rate is written as a float widened to
    // double, because 0.07f and 0.07 differ by more than this comparison tolerates.
    EXPECT_DOUBLE_EQ(Value(full, "attack"), 100.0 + 2 * 100.0 * static_cast<double>(0.07f));
    EXPECT_DOUBLE_EQ(Value(full, "attackInterval"), 0.5);
    EXPECT_DOUBLE_EQ(Value(full, "targetCount"), 3.0);
    EXPECT_DOUBLE_EQ(Value(full, "bossMultiplier"), 1.5);
    EXPECT_DOUBLE_EQ(Value(full, "passiveMagnitude"), static_cast<double>(0.2f));
    EXPECT_DOUBLE_EQ(Value(full, "passiveDuration"), 4.0);
    EXPECT_DOUBLE_EQ(Value(full, "ultimateCooldown"), 30.0);
    // Built from the attack at the same level, not from the base value: about 114 x 2 = 228.
    EXPECT_DOUBLE_EQ(Value(full, "ultimatePower"), Value(full, "attack") * 2.0);
    EXPECT_DOUBLE_EQ(Value(full, "ultimateDuration"), 5.0);
    EXPECT_DOUBLE_EQ(Value(full, "ultimateSecondaryMagnitude"), 0.25);
}

TEST(UnitProgressionService, TheStoredStarFateAddsItsBaseAttackBonus) {
    auto taiji = Hero("taiji");
    taiji->Constellation().Configure(std::vector<Units::ConstellationNodeDefinition>{Units::ConstellationNodeDefinition(
        "taiji-c1", "c1", "", 20, Units::ConstellationEffectKind::TaijiBaseAttackAndCalmHaste, 0.1f)});
    // A factor of 1 makes the ultimate's power equal to the attack it is based on, so any
    // star-fate bonus slipping into it would show at once.
    taiji->ConfigureUltimate("taiji-ult", "Ult", "", Units::UltimateEffectKind::MeteorFall, 40.0f, 1.0f, 0.0f, 0.0f);
    const UnitDefinitionList units = {taiji};
    PlayerService players(std::make_shared<MemoryPlayerRepository>(), units, "p1");
    const UnitProgressionService progression(&players, std::make_shared<const UnitUpgradeStatPreviewService>(units));

    const UnitUpgradePreview without = progression.Preview("taiji");
    ASSERT_FALSE(without.StatChanges.empty());
    EXPECT_EQ(without.StatChanges[0].CurrentText, "100");
    // The star fate is stored in the profile and not passed to Preview, which has to read it there
    // and hand it to the stat rows.
    players.Profile().ProgressionFor("taiji").Constellation = 1;
    const UnitUpgradePreview preview = progression.Preview("taiji");
    // Attack and ultimate power remain; the attack interval does not change with the level and is
    // dropped.
    ASSERT_EQ(preview.StatChanges.size(), 2u);
    EXPECT_EQ(preview.StatChanges[0].CurrentText, "110");
    EXPECT_EQ(preview.StatChanges[0].TargetText, "118"); // 107 x 1.1 = 117.7
    // The ultimate's power follows the permanent attack alone.
    EXPECT_EQ(preview.StatChanges[1].Id, "ultimatePower");
    EXPECT_EQ(preview.StatChanges[1].CurrentText, "100");
    EXPECT_EQ(preview.StatChanges[1].TargetText, "107");
}
