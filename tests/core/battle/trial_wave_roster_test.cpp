/*
 * Checks which monsters a trial wave can contain and how much health they spawn with. Each test
 * builds a small enemy pool, resolves a challenge floor or periodic trial from the shared
 * progression, and gives both to a roster, with spawn weights where they matter. The roster then
 * answers for a wave number: its boss, its opening shield monster, the list of definitions, or the
 * scaled health. Pools contain null entries or lack a kind in places, so the fallbacks are covered
 * too.
 */
#include "core/battle/trial_wave_roster.h"

#include <gtest/gtest.h>

#include "core/battle/solo_mode_progression_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

std::shared_ptr<const EnemyDefinition> Make(const char* id, EnemyKind kind, float hp = 100.0f) {
    auto d = std::make_shared<EnemyDefinition>();
    d->Configure(id, id, kind, hp, 0.62f, 0, 0, 10, Platform::Color::White());
    return d;
}

// Drains the listing from front to back. MoveNext() must succeed before Current() is read, and an
// empty listing gives an empty vector.
std::vector<std::string> List(TrialWaveRoster::WaveEnemies enemies) {
    std::vector<std::string> ids;
    while (enemies.MoveNext()) ids.push_back(enemies.Current()->Id());
    return ids;
}

// Builds rules with a single profile starting at wave 1. Later waves use it as well, which is why
// waves 1 and 2 can be compared.
std::shared_ptr<const BattleRulesDefinition> OneProfile(std::vector<EnemySpawnWeight> weights) {
    auto rules = std::make_shared<BattleRulesDefinition>();
    rules->ConfigureEnemySpawnProfiles({EnemyWaveSpawnProfile(1, std::move(weights))});
    return rules;
}

const SoloModeProgressionDefinition progression;

// Bosses rotate in id order, not pool order, and the null entry is skipped. With three bosses the
// expected position is (floor - 1 + wave - 1) mod 3: floor 1 wave 4 gives 0, boss-a, and floor 2
// wave 1 gives 1, boss-b.
TEST(TrialWaveRoster, WaveBossesRotateByWaveAndFloor) {
    const EnemyPool pool{Make("boss-c", EnemyKind::Boss), Make("grunt", EnemyKind::Normal),
                         Make("boss-a", EnemyKind::Boss), nullptr, Make("boss-b", EnemyKind::Boss)};
    const TrialWaveRoster floor1(progression.ResolveChallenge(1), nullptr, pool);
    ASSERT_TRUE(floor1.HasWaveBoss());
    const char* expected[] = {"boss-a", "boss-b", "boss-c", "boss-a"};
    for (int32_t wave = 1; wave <= 4; ++wave) EXPECT_EQ(floor1.BossAt(wave)->Id(), expected[wave - 1]);
    const TrialWaveRoster floor2(progression.ResolveChallenge(2), nullptr, pool);
    EXPECT_EQ(floor2.BossAt(1)->Id(), "boss-b");
}

TEST(TrialWaveRoster, PeriodicTrialsHaveNoBossesNorOpeningShield) {
    const EnemyPool pool{Make("boss", EnemyKind::Boss), Make("glass", EnemyKind::HitShieldElite)};
    // The pool holds both a boss and a shield monster, and 5 would bring an opening shield on a
    // challenge floor, so the empty answers come from the trial being periodic.
    const TrialWaveRoster trial(progression.ResolvePeriodicTrial(5, "2026-03"), nullptr, pool);
    EXPECT_FALSE(trial.HasWaveBoss());
    EXPECT_EQ(trial.OpeningShield(), nullptr);
    EXPECT_EQ(trial.BossAt(1), nullptr);
}

TEST(TrialWaveRoster, OpeningShieldOnlyOnFloorsEndingInFive) {
    const EnemyPool withShield{Make("grunt", EnemyKind::Normal), Make("glass", EnemyKind::HitShieldElite)};
    EXPECT_EQ(TrialWaveRoster(progression.ResolveChallenge(15), nullptr, withShield).OpeningShield()->Id(), "glass");
    EXPECT_EQ(TrialWaveRoster(progression.ResolveChallenge(14), nullptr, withShield).OpeningShield(), nullptr);
    const EnemyPool noShield{Make("grunt", EnemyKind::Normal)};
    EXPECT_EQ(TrialWaveRoster(progression.ResolveChallenge(15), nullptr, noShield).OpeningShield(), nullptr);
}

// The last argument says whether bosses are barred. A barred or absent kind falls back to a normal
// monster; without one, the first non-null entry that is allowed is taken, so speedy when bosses
// are barred and boss when they are not.
TEST(TrialWaveRoster, ResolveEnemyFallbacks) {
    const EnemyPool pool{Make("boss", EnemyKind::Boss), Make("grunt", EnemyKind::Normal),
                         Make("speedy", EnemyKind::Fast)};
    EXPECT_EQ(TrialWaveRoster::ResolveEnemy(pool, EnemyKind::Boss, true)->Id(), "grunt");
    EXPECT_EQ(TrialWaveRoster::ResolveEnemy(pool, EnemyKind::Boss, false)->Id(), "boss");
    EXPECT_EQ(TrialWaveRoster::ResolveEnemy(pool, EnemyKind::Tank, true)->Id(), "grunt");

    const EnemyPool noNormal{nullptr, Make("boss", EnemyKind::Boss), Make("speedy", EnemyKind::Fast)};
    EXPECT_EQ(TrialWaveRoster::ResolveEnemy(noNormal, EnemyKind::Tank, true)->Id(), "speedy");
    EXPECT_EQ(TrialWaveRoster::ResolveEnemy(noNormal, EnemyKind::Tank, false)->Id(), "boss");
    EXPECT_EQ(TrialWaveRoster::ResolveEnemy({}, EnemyKind::Normal, false), nullptr);
}

TEST(TrialWaveRoster, EnemiesForListsEachDefinitionOnce) {
    const EnemyPool pool{Make("grunt", EnemyKind::Normal), Make("glass", EnemyKind::HitShieldElite),
                         Make("speedy", EnemyKind::Fast), Make("boss-a", EnemyKind::Boss)};
    // Boss and Normal weights both lead to grunt, and glass is both the opening shield and a
    // weighted kind, yet each is listed once. The wave boss boss-a comes last.
    const auto rules = OneProfile({EnemySpawnWeight(EnemyKind::HitShieldElite, 1), EnemySpawnWeight(EnemyKind::Boss, 2),
                                   EnemySpawnWeight(EnemyKind::Fast, 0), EnemySpawnWeight(EnemyKind::Normal, 1)});
    const TrialWaveRoster roster(progression.ResolveChallenge(5), rules, pool);
    // The shield opens; the drawn boss kind is a normal monster; the zero weight is left out.
    EXPECT_EQ(List(roster.EnemiesFor(1)), (std::vector<std::string>{"glass", "grunt", "boss-a"}));
    EXPECT_EQ(List(roster.EnemiesFor(2)), (std::vector<std::string>{"glass", "grunt", "boss-a"}));
}

// Grunt is chosen although speedy stands first in the pool. With an empty pool there is nothing to
// fall back on, and the listing ends at once.
TEST(TrialWaveRoster, ProfileWithoutPositiveWeightsListsANormalMonster) {
    const EnemyPool pool{Make("speedy", EnemyKind::Fast), Make("grunt", EnemyKind::Normal)};
    const TrialWaveRoster roster(progression.ResolvePeriodicTrial(1, "2026-03"),
                                 OneProfile({EnemySpawnWeight(EnemyKind::Fast, 0)}), pool);
    EXPECT_EQ(List(roster.EnemiesFor(1)), (std::vector<std::string>{"grunt"}));
    EXPECT_TRUE(List(TrialWaveRoster(progression.ResolveChallenge(1), nullptr, {}).EnemiesFor(1)).empty());
}

// The listing is single pass; a caller that needs it again must ask EnemiesFor() for a new one.
TEST(TrialWaveRoster, WaveListingCannotRestart) {
    const TrialWaveRoster roster(progression.ResolveChallenge(1), nullptr, {Make("grunt", EnemyKind::Normal)});
    auto enemies = roster.EnemiesFor(1);
    EXPECT_THROW(enemies.Reset(), Platform::UnsupportedOperationError);
}

TEST(TrialWaveRoster, SpawnHealth) {
    const TrialWaveRoster trial(progression.ResolvePeriodicTrial(3, "2026-03"), nullptr, {});
    // 200000 x 1.55 x 1.08, whatever the authored health.
    EXPECT_FLOAT_EQ(trial.SpawnHealth(*Make("grunt", EnemyKind::Normal, 90.0f), 2), 334800.0f);
    // A non-normal monster keeps its own health.
    EXPECT_FLOAT_EQ(trial.SpawnHealth(*Make("speedy", EnemyKind::Fast, 90.0f), 1), 90.0f * 1.55f);

    const TrialWaveRoster floor11(progression.ResolveChallenge(11), nullptr, {});
    // Unlike a normal monster in a trial, the boss scales from its authored health: 5000 becomes
    // about 40722, a factor near 8.144. The tolerance of 1 absorbs float rounding.
    EXPECT_NEAR(floor11.SpawnHealth(*Make("boss", EnemyKind::Boss, 5000.0f), 1), 40722.0f, 1.0f);
}

// With 0 as the second argument the authored health is used: 130 x 2 = 260. An authored health of
// 0 counts as 1, giving 3 at a multiplier of 3. The Shield monster goes from 10 to 50 and is not
// replaced by the 500 passed in, while the Elite's 10 stands at 100 before the 1.5 multiplier.
TEST(TrialWaveRoster, ScaledHealth) {
    EXPECT_EQ(TrialWaveRoster::ScaledHealth(*Make("grunt", EnemyKind::Normal, 130.0f), 0.0f, 2.0f), 260.0f);
    EXPECT_EQ(TrialWaveRoster::ScaledHealth(*Make("zero", EnemyKind::Normal, 0.0f), 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(TrialWaveRoster::ScaledHealth(*Make("wall", EnemyKind::Shield, 10.0f), 500.0f, 1.0f), 50.0f);
    EXPECT_EQ(TrialWaveRoster::ScaledHealth(*Make("champ", EnemyKind::Elite, 10.0f), 0.0f, 1.5f), 150.0f);
}

} // namespace
} // namespace Pelloran::Core::Battle
