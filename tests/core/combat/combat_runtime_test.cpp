/*
 * Checks single rules of the combat runtime on small lanes: what the constructor sets up or
 * rejects, how the kind of lane picks lives and wave length, which bosses a versus lane gets, and
 * how lives and attack suppression change. No lane is ticked. The tests build a runtime, set its
 * clock or lives through CombatRuntimeTestAccess and read the result at once. That keeps each
 * expected number traceable to a few calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/battle/pvp_boss_catalog.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;

// Only the four leading arguments are given, so this pins what the defaults of the rest mean: a
// solo lane with no versus slot and no round bosses.
TEST(CombatRuntime, SoloEndlessDefaults) {
    auto session = Session(MakeRules());
    const CombatRuntime runtime(session, Pool({Enemy("slime", Battle::EnemyKind::Normal)}),
                                Battle::BattleModeId::Endless, 99);
    // The expected rules come from the same factory with a null argument, so the test follows the
    // built-in endless values instead of repeating their numbers.
    const Battle::SoloModeRunRules defaults = Battle::SoloModeRunRules::Endless(nullptr);
    EXPECT_EQ(runtime.Wave(), 1);
    EXPECT_EQ(runtime.Outcome(), BattleOutcome::Playing);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), "戰鬥開始");
    EXPECT_EQ(runtime.Lives(), defaults.InitialCoreLives());
    EXPECT_EQ(runtime.StartingLives(), defaults.InitialCoreLives());
    // A fresh provider with the same seed has the same state, which shows that constructing this
    // lane leaves no random draw behind.
    EXPECT_EQ(runtime.RandomState(), Battle::DeterministicRandomProvider(99).State());
    EXPECT_EQ(CombatRuntimeTestAccess::SoloModeRules(runtime).Mode(), Battle::BattleModeId::Endless);
    EXPECT_EQ(CombatRuntimeTestAccess::SoloModeRules(runtime).WaveDurationSeconds(), defaults.WaveDurationSeconds());
    EXPECT_EQ(CombatRuntimeTestAccess::WaveDurationSeconds(runtime), defaults.WaveDurationSeconds());
    EXPECT_EQ(runtime.PvpPlayerSlotIndex(), -1);
    EXPECT_FALSE(runtime.HasRoundBosses());
    EXPECT_EQ(runtime.RoundBossId(1), "");
    EXPECT_EQ(runtime.NextLaneLocalEnemyRuntimeId(), 1);
    EXPECT_EQ(CombatRuntimeTestAccess::AttackSuppressionRemaining(runtime), 0.0f);
    EXPECT_EQ(runtime.DamageEvents().Capacity(), 1024);
    EXPECT_TRUE(runtime.Enemies().empty());
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(runtime).empty());
    // The first regular spawn is due on the first tick.
    EXPECT_EQ(CombatRuntimeTestAccess::SpawnAccumulator(runtime),
              CombatRuntimeTestAccess::CurrentSpawnInterval(runtime));
}

// Each row breaks one argument and keeps the others usable, so the reported parameter name points
// at exactly that fault.
TEST(CombatRuntime, ConstructionFaults) {
    auto session = Session(MakeRules());
    auto pool = Pool({Enemy("slime", Battle::EnemyKind::Normal)});
    // The error must always name param. An empty message means that the text is not compared for
    // that row.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string param;
        std::string message;
    };
    const Case cases[] = {
        {"no session", [&] { CombatRuntime(nullptr, pool, Battle::BattleModeId::Endless, 1); }, "battle", ""},
        {"no enemies", [&] { CombatRuntime(session, nullptr, Battle::BattleModeId::Endless, 1); }, "enemyDefinitions",
         ""},
        {"rules of another mode",
         [&] {
             CombatRuntime(session, pool, Battle::BattleModeId::Challenge, 1, nullptr, -1, nullptr, nullptr, nullptr,
                           nullptr, Battle::SoloModeRunRules::Endless(nullptr));
         },
         "soloRules", "Solo mode rules do not match the combat mode."},
        {"versus slot 2",
         [&] { CombatRuntime(session, pool, Battle::BattleModeId::Endless, 1, CanonicalPvpPath(), 2); },
         "playerSlotIndex", ""},
        {"untyped path",
         [&] {
             // This evaluator is not null and slot 0 is valid, so the only thing left to reject is
             // the way the path was built, from bare points.
             auto raw = std::make_shared<const Maps::BattlePathEvaluator>(
                 std::vector<Platform::Vector2>{{0.0f, 0.0f}, {1.0f, 1.0f}});
             CombatRuntime(session, pool, Battle::BattleModeId::Endless, 1, raw, 0);
         },
         "pvpPathEvaluator", "PvP combat requires the canonical Path v2 evaluator."},
    };
    for (const Case& c : cases) {
        // Reaching ADD_FAILURE means the constructor accepted bad input. It does not stop the
        // test, so later rows still run, while an exception of another type is not caught here and
        // fails the whole test.
        try {
            c.make();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Platform::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.name;
            if (!c.message.empty()) {
                EXPECT_EQ(std::string(e.what()), c.message) << c.name;
            }
        }
    }
}

// The mode alone does not decide the lane: coop and versus both pass Endless, yet start with 80
// and 40 lives and have waves of 10 s and 90 s. The trailing slot, the path with a player slot, or
// the solo rules make the difference.
TEST(CombatRuntime, LaneKindsChooseLivesAndWaveLength) {
    auto pool = Pool({Enemy("slime", Battle::EnemyKind::Normal), Enemy("king", Battle::EnemyKind::Boss)});
    const CombatRuntime coop(Session(MakeRules()), pool, Battle::BattleModeId::Endless, 1, nullptr, -1, nullptr,
                             nullptr, nullptr, nullptr, std::nullopt, std::nullopt, 0);
    const CombatRuntime versus(Session(MakeRules()), pool, Battle::BattleModeId::Endless, 1, CanonicalPvpPath(), 1);
    const CombatRuntime trial(Session(MakeRules()), pool, Battle::BattleModeId::Challenge, 1, nullptr, -1, nullptr,
                              nullptr, nullptr, nullptr, SoloRules(Battle::BattleModeId::Challenge, 10, 30.0f, 2.0f));
    EXPECT_EQ(coop.Lives(), 80);
    EXPECT_EQ(CombatRuntimeTestAccess::WaveDurationSeconds(coop), 10.0f);
    EXPECT_EQ(versus.Lives(), 40);
    EXPECT_EQ(CombatRuntimeTestAccess::WaveDurationSeconds(versus), 90.0f);
    EXPECT_EQ(versus.PvpPlayerSlotIndex(), 1);
    EXPECT_EQ(CombatRuntimeTestAccess::CurrentSpawnInterval(versus), 1.6f);
    EXPECT_EQ(trial.Lives(), 5);
    // This length comes from the 30 s in the rules passed above.
    EXPECT_EQ(CombatRuntimeTestAccess::WaveDurationSeconds(trial), 30.0f);
}

// Once linked, the lanes must not hold separate counts. Writing from each side in turn, with
// values other than the starting 80, would expose a stale copy in either lane.
TEST(CombatRuntime, SharedCoreIsOneLifeCount) {
    auto pool = Pool({Enemy("slime", Battle::EnemyKind::Normal)});
    CombatRuntime left(Session(MakeRules()), pool, Battle::BattleModeId::Endless, 1, nullptr, -1, nullptr, nullptr,
                       nullptr, nullptr, std::nullopt, std::nullopt, 0);
    CombatRuntime right(Session(MakeRules()), pool, Battle::BattleModeId::Endless, 2, nullptr, -1, nullptr, nullptr,
                        nullptr, nullptr, std::nullopt, std::nullopt, 1);
    left.ShareCoreWith(right);
    EXPECT_EQ(left.Lives(), 80);
    EXPECT_EQ(right.Lives(), 80);
    CombatRuntimeTestAccess::SetLives(left, 51);
    EXPECT_EQ(right.Lives(), 51);
    CombatRuntimeTestAccess::SetLives(right, 12);
    EXPECT_EQ(left.Lives(), 12);
}

// The index depends on seed and round alone, so it can be asked without a lane. The row with seed
// -1 checks that a negative seed still gives a usable index, here 0.
TEST(CombatRuntime, BossIndexForRound) {
    struct Case {
        int32_t seed;
        int32_t round;
        int32_t index;
    };
    for (const Case& c : {Case{0, 1, 3}, Case{0, 2, 1}, Case{12345, 1, 5}, Case{-1, 1, 0}}) {
        EXPECT_EQ(CombatRuntime::BossIndexForRound(c.seed, c.round), c.index) << c.seed << "," << c.round;
    }
}

// The table is all or nothing: with six of the seven catalog bosses in the pool the lane has no
// round bosses and returns an empty id, instead of using the six it has.
TEST(CombatRuntime, RoundBossTableNeedsAllSevenBosses) {
    Battle::EnemyPool six{Enemy("slime", Battle::EnemyKind::Normal)};
    for (int32_t k = 1; k <= 6; ++k) six.push_back(Enemy(Battle::PvpBossCatalog::IdFor(k), Battle::EnemyKind::Boss));
    Battle::EnemyPool seven = six;
    seven.push_back(Enemy(Battle::PvpBossCatalog::IdFor(7), Battle::EnemyKind::Boss));

    const CombatRuntime partial(Session(MakeRules()), std::make_shared<const Battle::EnemyPool>(six),
                                Battle::BattleModeId::Endless, 1, CanonicalPvpPath(), 0);
    EXPECT_FALSE(partial.HasRoundBosses());
    EXPECT_EQ(partial.RoundBossId(1), "");
    // Without a boss draw the accumulator starts at the full 1.6 s interval, so the first spawn is
    // due at once.
    EXPECT_EQ(CombatRuntimeTestAccess::SpawnAccumulator(partial), 1.6f);

    // The lane seed is 1 and the trailing 0 is the boss seed. They differ so that using the wrong
    // one can show.
    const CombatRuntime full(Session(MakeRules()), std::make_shared<const Battle::EnemyPool>(seven),
                             Battle::BattleModeId::Endless, 1, CanonicalPvpPath(), 0, nullptr, nullptr, nullptr,
                             nullptr, std::nullopt, 0);
    EXPECT_TRUE(full.HasRoundBosses());
    // The boss seed, not the lane seed, picks the bosses: round 1 of seed 0 is table entry 3.
    EXPECT_EQ(full.RoundBossId(1), Battle::PvpBossCatalog::IdFor(4));
    // BossIndexForRound(0, 2) is 1, and catalog ids count from 1, so index 1 is IdFor(2).
    EXPECT_EQ(full.RoundBossId(2), Battle::PvpBossCatalog::IdFor(2));
    // The opening boss draw delays the first spawn by 1.4 s.
    EXPECT_EQ(CombatRuntimeTestAccess::SpawnAccumulator(full), 1.6f - 1.4f);
}

TEST(CombatRuntime, LivesGrantsAndSurrender) {
    auto session = Session(MakeRules());
    CombatRuntime runtime(session, Pool({Enemy("slime", Battle::EnemyKind::Normal)}), Battle::BattleModeId::Endless, 1);
    ASSERT_EQ(runtime.StartingLives(), 5);
    // A negative grant is ignored, not taken as damage; otherwise the lane would drop from 5 lives
    // to 0.
    CombatRuntimeTestAccess::GrantLives(runtime, -5);
    EXPECT_EQ(runtime.Lives(), 5);
    // Grants are capped: 5 + 100 stops at 9.
    CombatRuntimeTestAccess::GrantLives(runtime, 100);
    EXPECT_EQ(runtime.Lives(), 9);
    runtime.Surrender();
    EXPECT_EQ(runtime.Lives(), 0);
    EXPECT_EQ(runtime.Outcome(), BattleOutcome::Lost);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), "已投降");
    // The marker shows whether the second surrender writes anything. It survives, so surrendering
    // a lane that is already lost does nothing.
    CombatRuntimeTestAccess::SetLastEvent(runtime, "x");
    runtime.Surrender();
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), "x");
}

// Suppression is held as an end time. A new call can move that end later but not earlier, and one
// call adds at most 2 s from the current clock.
TEST(CombatRuntime, AttackSuppressionKeepsTheLaterEnd) {
    CombatRuntime runtime(Session(MakeRules()), Pool({Enemy("slime", Battle::EnemyKind::Normal)}),
                          Battle::BattleModeId::Endless, 1);
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 4.0f);
    // Ten seconds are cut to two, so at 4.0 the end is 6.0.
    runtime.SuppressAttacks(10.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::AttackSuppressionRemaining(runtime), 2.0f);
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 4.5f);
    // From 4.5 this call would end at 5.5, before the 6.0 already set, so 6.0 stays and 1.5 s
    // remain.
    runtime.SuppressAttacks(1.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::AttackSuppressionRemaining(runtime), 1.5f);
    // These lengths are dropped, not clamped. Had infinity been cut to the 2 s cap, the end would
    // move to 6.5 and 2.0 would remain.
    for (float ignored :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        runtime.SuppressAttacks(ignored);
        EXPECT_EQ(CombatRuntimeTestAccess::AttackSuppressionRemaining(runtime), 1.5f);
    }
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 9.0f);
    // The end at 6.0 is three seconds past, and the remainder stops at zero instead of reaching
    // -3.
    EXPECT_EQ(CombatRuntimeTestAccess::AttackSuppressionRemaining(runtime), 0.0f);
}

} // namespace
} // namespace Pelloran::Core::Combat
