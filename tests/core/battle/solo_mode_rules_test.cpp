/*
 * Checks how solo runs get their numbers: SoloModeProgressionDefinition holds floors, trial stages
 * and endless settings and resolves them into a SoloModeRunRules, which then answers per-wave
 * questions such as health and spawn interval. The rule tests cover the curves and constructor
 * limits. The progression tests follow the data from built-in defaults, Configure, JSON or the
 * shipped asset to the resolved rules. Floors and stages are clamped on the way, so out-of-range
 * requests resolve to the nearest valid entry.
 */
#include <gtest/gtest.h>

#include "core/battle/solo_mode_progression_definition.h"
#include "core/battle/solo_mode_run_rules.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

// Health rises by 6.5% of the block's base per wave and the base is multiplied by 1.65 at every
// tenth wave. Wave 9 is 1 + 8 * 0.065 = 1.52, wave 11 is 1.65 * 1.065 = 1.75725, and wave 20 is
// 1.65 * 1.65 = 2.7225. Wave 0 is treated like wave 1.
TEST(SoloModeRunRules, EndlessHealthCurve) {
    const SoloModeRunRules endless = SoloModeRunRules::Endless(nullptr);
    struct Case {
        int32_t wave;
        float expected;
    };
    const Case cases[] = {{0, 1.0f}, {1, 1.0f}, {9, 1.52f}, {10, 1.65f}, {11, 1.75725f}, {19, 2.61525f}, {20, 2.7225f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(endless.ResolveHealthMultiplier(c.wave), c.expected) << c.wave;
    EXPECT_EQ(endless.ResolveHealthMultiplier(10), 1.65f);
}

TEST(SoloModeRunRules, ChallengeHealthGrowsPerWave) {
    const SoloModeRunRules floor11 = SoloModeProgressionDefinition().ResolveChallenge(11);
    EXPECT_FLOAT_EQ(floor11.ResolveHealthMultiplier(1), 1.6288946f);
    // Growth starts after the first wave, so wave 3 has two factors of 1.08 on top of the floor's
    // own multiplier.
    EXPECT_FLOAT_EQ(floor11.ResolveHealthMultiplier(3), 1.6288946f * 1.08f * 1.08f);
}

// The per-wave factor of 1.16 is stored and reported but does not enter the health calculation of
// this mode, which stays at 1 even at wave 800.
TEST(SoloModeRunRules, LegacyEndlessHasFlatHealth) {
    const SoloModeRunRules legacy = SoloModeRunRules::LegacyEndlessCompatibility();
    for (int32_t wave : {1, 10, 55, 800}) EXPECT_EQ(legacy.ResolveHealthMultiplier(wave), 1.0f);
    EXPECT_EQ(legacy.PerWaveHealthMultiplier(), 1.16f);
    EXPECT_FALSE(legacy.HasFiniteWaveLimit());
}

TEST(SoloModeRunRules, SpawnIntervalCurves) {
    const SoloModeRunRules floor1 = SoloModeRunRules::Challenge(nullptr);
    // The decay already counts on wave 1: 1.22 - 0.035 = 1.185, then 1.22 - 0.07 = 1.15.
    EXPECT_FLOAT_EQ(floor1.ResolveSpawnInterval(1), 1.185f);
    EXPECT_FLOAT_EQ(floor1.ResolveSpawnInterval(2), 1.15f);
    const SoloModeRunRules endless = SoloModeRunRules::Endless(nullptr);
    EXPECT_FLOAT_EQ(endless.ResolveSpawnInterval(1), 1.125f);
    // Going from 1.125 to 0.35 over 31 waves averages 0.025 per wave; later waves stay at or above
    // this minimum.
    EXPECT_FLOAT_EQ(endless.ResolveSpawnInterval(32), 0.35f);
    for (int32_t wave = 1; wave <= 200; ++wave) ASSERT_GE(endless.ResolveSpawnInterval(wave), 0.35f);
}

// Ten floors form a chapter, and the base drops by 0.03 per chapter. Floor 10 is still in the
// first; floors 91 to 100 are nine chapters on, so 1.22 - 9 * 0.03 = 0.95.
TEST(SoloModeRunRules, ChallengeSpawnBaseFallsPerChapter) {
    const SoloModeProgressionDefinition progression;
    struct Case {
        int32_t floor;
        float base;
    };
    for (const Case& c : {Case{1, 1.22f}, Case{10, 1.22f}, Case{11, 1.19f}, Case{91, 0.95f}, Case{100, 0.95f}}) {
        EXPECT_FLOAT_EQ(progression.ResolveChallenge(c.floor).SpawnIntervalBase(), c.base) << c.floor;
    }
}

// Each number of the argument list lands in its own field (distinct values, none clamped).
TEST(SoloModeRunRules, TheArgumentListFillsTheSameFieldsAsTheSettings) {
    // The arguments are positional and many neighbours share a type, so exchanging two of them
    // would still compile.
    const SoloModeRunRules r(BattleModeId::Endless, SoloRunKind::Endless, 7, 40, 12.0f, 1.5f, 1.25f, 5, 1.75f, 0.125f,
                             33, true, true, 2.5f, 0.0625f, 0.75f, 90.0f, "2026-04");
    EXPECT_EQ(r.Mode(), BattleModeId::Endless);
    EXPECT_EQ(r.RunKind(), SoloRunKind::Endless);
    EXPECT_EQ(r.ChallengeFloor(), 7);
    EXPECT_EQ(r.WaveLimit(), 40);
    EXPECT_EQ(r.WaveDurationSeconds(), 12.0f);
    EXPECT_EQ(r.FloorHealthMultiplier(), 1.5f);
    EXPECT_EQ(r.PerWaveHealthMultiplier(), 1.25f);
    EXPECT_EQ(r.CheckpointInterval(), 5);
    EXPECT_EQ(r.CheckpointHealthMultiplier(), 1.75f);
    EXPECT_EQ(r.IntraBlockHealthGrowth(), 0.125f);
    EXPECT_EQ(r.MaximumActiveEnemies(), 33);
    EXPECT_TRUE(r.LoopsPath());
    EXPECT_TRUE(r.PopulationLimitEnabled());
    EXPECT_EQ(r.SpawnIntervalBase(), 2.5f);
    EXPECT_EQ(r.SpawnIntervalDecay(), 0.0625f);
    EXPECT_EQ(r.MinimumSpawnInterval(), 0.75f);
    EXPECT_EQ(r.NormalEnemyBaseHp(), 90.0f);
    EXPECT_EQ(r.PeriodId(), "2026-04");
}

// Out-of-range settings are corrected silently instead of being rejected. Each input below lies
// outside its limit, apart from the mode, run kind, flags and spawn base.
TEST(SoloModeRunRules, ConstructorClamps) {
    const SoloModeRunRules r({.Mode = BattleModeId::Challenge,
                              .RunKind = SoloRunKind::StandardTrial,
                              .ChallengeFloor = 250,
                              .WaveLimit = -3,
                              .WaveDurationSeconds = 0.5f,
                              .FloorHealthMultiplier = 0.0f,
                              .PerWaveHealthMultiplier = 0.5f,
                              .CheckpointInterval = 0,
                              .CheckpointHealthMultiplier = 0.5f,
                              .IntraBlockHealthGrowth = -1.0f,
                              .MaximumActiveEnemies = 0,
                              .LoopsPath = false,
                              .PopulationLimitEnabled = false,
                              .SpawnIntervalBase = 1.0f,
                              .SpawnIntervalDecay = -1.0f,
                              .MinimumSpawnInterval = 2.0f,
                              .NormalEnemyBaseHp = -5.0f,
                              .PeriodId = "  2026-03 "});
    EXPECT_EQ(r.ChallengeFloor(), 100);
    // Zero is also the wave limit that endless runs carry, so a negative limit ends up the same.
    EXPECT_EQ(r.WaveLimit(), 0);
    EXPECT_EQ(r.WaveDurationSeconds(), 1.0f);
    // The floor multiplier keeps a small positive minimum, whereas the growth factors below may
    // not fall under 1 and so can never shrink health.
    EXPECT_EQ(r.FloorHealthMultiplier(), 0.01f);
    EXPECT_EQ(r.PerWaveHealthMultiplier(), 1.0f);
    EXPECT_EQ(r.CheckpointInterval(), 1);
    EXPECT_EQ(r.CheckpointHealthMultiplier(), 1.0f);
    EXPECT_EQ(r.IntraBlockHealthGrowth(), 0.0f);
    EXPECT_EQ(r.MaximumActiveEnemies(), 1);
    EXPECT_EQ(r.SpawnIntervalDecay(), 0.0f);
    // The minimum interval may not exceed the base: 2.0 is lowered to the base of 1.0.
    EXPECT_EQ(r.MinimumSpawnInterval(), 1.0f);
    EXPECT_EQ(r.NormalEnemyBaseHp(), 0.0f);
    // Surrounding spaces are trimmed from the period id.
    EXPECT_EQ(r.PeriodId(), "2026-03");
    EXPECT_EQ(r.InitialCoreLives(), 5);
}

TEST(SoloModeRunRules, ShieldEliteFloors) {
    const SoloModeProgressionDefinition progression;
    EXPECT_TRUE(progression.ResolveChallenge(15).HasShieldElite());
    EXPECT_TRUE(progression.ResolveChallenge(95).HasShieldElite());
    EXPECT_FALSE(progression.ResolveChallenge(16).HasShieldElite());
    // The run kind counts as well as the number: stage 5 of a periodic trial has no shield elite.
    EXPECT_FALSE(progression.ResolvePeriodicTrial(5, "2026-03").HasShieldElite());
}

// The two runs differ in the last flag alone, which lowers the starting lives from 5 to 2. An
// expedition reports Challenge as its mode, and its second argument becomes the wave limit.
TEST(SoloModeRunRules, ExpeditionLastStandStartsWithTwoLives) {
    const SoloModeRunRules normal = SoloModeRunRules::Expedition(3, 2, 21, 0.75f, 1.32f, 1.55f, false);
    const SoloModeRunRules lastStand = SoloModeRunRules::Expedition(3, 2, 21, 0.75f, 1.32f, 1.55f, true);
    EXPECT_EQ(normal.InitialCoreLives(), 5);
    EXPECT_EQ(lastStand.InitialCoreLives(), 2);
    EXPECT_EQ(normal.Mode(), BattleModeId::Challenge);
    EXPECT_EQ(normal.WaveLimit(), 2);
    EXPECT_EQ(normal.MinimumSpawnInterval(), 0.42f);
}

TEST(SoloModeProgressionDefinition, ResolvesClampedFloorsAndStages) {
    const SoloModeProgressionDefinition progression;
    EXPECT_EQ(progression.ResolveChallenge(0).ChallengeFloor(), 1);
    EXPECT_EQ(progression.ResolveChallenge(-5).ChallengeFloor(), 1);
    EXPECT_EQ(progression.ResolveChallenge(250).ChallengeFloor(), 100);
    // Floor 10 closes a chapter and has two waves, while floor 9 has one.
    EXPECT_EQ(progression.ResolveChallenge(10).WaveLimit(), 2);
    EXPECT_EQ(progression.ResolveChallenge(9).WaveLimit(), 1);
    const SoloModeRunRules stage = progression.ResolvePeriodicTrial(9, "2026-03");
    // There are six stages, so 9 is clamped to 6. The stage number is reported through
    // ChallengeFloor, and the figures below belong to that last stage.
    EXPECT_EQ(stage.ChallengeFloor(), 6);
    EXPECT_EQ(stage.FloorHealthMultiplier(), 2.8f);
    EXPECT_EQ(stage.NormalEnemyBaseHp(), 200000.0f);
    EXPECT_EQ(stage.RunKind(), SoloRunKind::PeriodicTrial);
}

TEST(SoloModeProgressionDefinition, PeriodicTrialNeedsAPeriodId) {
    const SoloModeProgressionDefinition progression;
    // An id of spaces is as invalid as an empty one.
    for (const char* id : {"", "   "}) {
        try {
            progression.ResolvePeriodicTrial(1, id);
            FAIL() << "accepted '" << id << "'";
        } catch (const Platform::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "A periodic trial run requires a period id.");
            EXPECT_EQ(e.ParamName(), "periodId");
        }
    }
    // The factory makes the same check itself, even when it gets no stage settings.
    EXPECT_THROW(SoloModeRunRules::PeriodicTrial(nullptr, " "), Platform::ArgumentError);
}

// The multiplier is 1.05 to the power of floor - 1: floor 10 gives 1.05^9, about 1.5513, and floor
// 100 gives 1.05^99, about 125.24. Floors 0 and 300 are clamped to 1 and 100 first.
TEST(SoloModeProgressionDefinition, StandardFloorHealthMultipliers) {
    struct Case {
        int32_t floor;
        float expected;
    };
    for (const Case& c : {Case{1, 1.0f}, Case{10, 1.5513282f}, Case{11, 1.6288946f}, Case{50, 10.921333f},
                          Case{100, 125.2393f}, Case{0, 1.0f}, Case{300, 125.2393f}}) {
        EXPECT_FLOAT_EQ(SoloModeProgressionDefinition::StandardFloorHealthMultiplier(c.floor), c.expected) << c.floor;
    }
}

TEST(SoloModeProgressionDefinition, ConfigureKeepsTheLastEntryPerFloorInOrder) {
    SoloModeProgressionDefinition progression;
    // Floor 3 is listed twice and the later entry wins, giving 5 waves and a multiplier of 3. The
    // stored list is sorted by floor, whatever the input order.
    progression.Configure({ChallengeFloorProgression(3, 4, 2.0f, 1.1f), ChallengeFloorProgression(1, 1, 1.0f, 1.0f),
                           ChallengeFloorProgression(3, 5, 3.0f, 1.2f)},
                          nullptr);
    ASSERT_EQ(progression.ChallengeFloors().size(), 2u);
    EXPECT_EQ(progression.ChallengeFloors()[0].Floor(), 1);
    EXPECT_EQ(progression.ChallengeFloors()[1].Floor(), 3);
    EXPECT_EQ(progression.ResolveChallenge(3).WaveLimit(), 5);
    EXPECT_EQ(progression.ResolveChallenge(3).FloorHealthMultiplier(), 3.0f);
    // Passing null for the endless settings selects the built-in ones with 90-second waves.
    EXPECT_EQ(progression.Endless().WaveDurationSeconds(), 90.0f);
}

// A newly constructed definition has 20-second endless waves until ResetToDefaults replaces them
// with 90-second ones. Code that needs the standard values must therefore reset or load, not just
// construct.
TEST(SoloModeProgressionDefinition, NewInstanceAndDefaultsDifferInEndlessWaveLength) {
    SoloModeProgressionDefinition progression;
    EXPECT_EQ(progression.ResolveEndless().WaveDurationSeconds(), 20.0f);
    EXPECT_EQ(progression.ResolveEndless().WaveLimit(), 0);
    progression.ResetToDefaults();
    EXPECT_EQ(progression.ResolveEndless().WaveDurationSeconds(), 90.0f);
    EXPECT_EQ(progression.ChallengeFloors().size(), 100u);
    EXPECT_EQ(progression.PeriodicTrialStages().size(), 6u);
}

// Reading JSON without an endless section gives 90 seconds, not the 20 of a new instance. A floor
// or wave limit of 0 in the data is raised to 1.
TEST(SoloModeProgressionDefinition, AssetWithoutEndlessReadsTheBuiltInSettings) {
    SoloModeProgressionDefinition progression;
    FromJson(Platform::Json::json::parse(R"({"challengeFloors":[{"floor":0,"waveLimit":0}]})"), progression);
    EXPECT_EQ(progression.Endless().WaveDurationSeconds(), 90.0f);
    EXPECT_EQ(progression.ChallengeFloors()[0].Floor(), 1);
    EXPECT_EQ(progression.ChallengeFloors()[0].WaveLimit(), 1);
}

TEST(SoloModeProgressionDefinition, ShippedAssetLoadsWithEveryFloor) {
    auto& db = Platform::AssetDatabase::Default();
    ASSERT_TRUE(db.Exists(SoloModeProgressionDefinition::DefaultResourcePath));
    const auto progression = SoloModeProgressionDefinition::LoadOrFallback(db);
    EXPECT_EQ(progression->Name(), "SoloModeProgression_Default");
    EXPECT_EQ(progression->ChallengeFloors().size(), 100u);
    EXPECT_EQ(progression->PeriodicTrialStages().size(), 6u);
    for (int32_t floor = 1; floor <= 100; ++floor) {
        // Entries lie in floor order without gaps, so floor n is at index n - 1.
        ASSERT_EQ(progression->ChallengeFloors()[static_cast<size_t>(floor - 1)].Floor(), floor);
    }
    EXPECT_EQ(progression->ResolveEndless().WaveDurationSeconds(), 90.0f);
    // The comparison is exact, so the asset and the formula have to be changed together.
    EXPECT_EQ(progression->ResolveChallenge(50).FloorHealthMultiplier(),
              SoloModeProgressionDefinition::StandardFloorHealthMultiplier(50));
}

TEST(SoloModeProgressionDefinition, MissingAssetFallsBackToTheDefaults) {
    // This root holds no assets, which forces the fallback.
    Platform::AssetDatabase db(std::filesystem::temp_directory_path() / "no-such-asset-root");
    const auto progression = SoloModeProgressionDefinition::LoadOrFallback(db);
    // The name tells which way the definition came about, since its values match the defaults.
    EXPECT_EQ(progression->Name(), "SoloModeProgression_RuntimeFallback");
    EXPECT_EQ(progression->ChallengeFloors().size(), 100u);
    EXPECT_EQ(progression->ResolveEndless().WaveDurationSeconds(), 90.0f);
}

} // namespace
} // namespace Pelloran::Core::Battle
