/*
 * Drives a combat lane with hand-picked time steps and checks waves, spawning, breaches, kills,
 * damage events and the end of the battle. Solo and Coop build a lane from a session, an enemy
 * pool and a rule set; time then enters through Tick, and extra monsters enter through SpawnEnemy.
 * Results are read from the runtime's getters, from the session and through
 * CombatRuntimeTestAccess, which also applies damage directly. Many cases use a speed of 0, so
 * monsters stand still, or a spawn interval of 1000 seconds, so the timed stream adds no more than
 * its first monster. Each test builds its own lanes, so no combat state passes from one test to
 * another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "../battle/battle_session_test_support.h"
#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/battle/pvp_boss_catalog.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();

// Builds a lane with no path argument and with -1 where the versus test passes lane index 0.
// Callers that need to read gold or arrange a board pass their own session; otherwise a fresh one
// with the normal-only rules is made, so lanes built without a session do not share one.
CombatRuntime Solo(Battle::BattleModeId mode, const Battle::SoloModeRunRules& rules,
                   std::shared_ptr<const Battle::EnemyPool> pool,
                   std::shared_ptr<Battle::BattleSession> session = nullptr, int32_t seed = 5) {
    if (session == nullptr) session = Session(NormalOnlyRules());
    return CombatRuntime(session, std::move(pool), mode, seed, nullptr, -1, nullptr, nullptr, nullptr, nullptr, rules);
}

// The lane number goes in as the last constructor argument and decides which runtime ids are
// handed out. Neither the 30 second wave length nor the 1000 second interval in these rules drives
// a co-op lane: the tests below expect wave 800 at 7998.5 seconds, which fits ten-second waves,
// and spawns at fixed seconds.
CombatRuntime Coop(int32_t lane, std::shared_ptr<const Battle::EnemyPool> pool,
                   std::shared_ptr<Battle::BattleSession> session = nullptr) {
    if (session == nullptr) session = Session(NormalOnlyRules());
    // The match layer gives co-op lanes endless rules that do not loop the path.
    return CombatRuntime(session, std::move(pool), Battle::BattleModeId::Endless, 3, nullptr, -1, nullptr, nullptr,
                         nullptr, nullptr, SoloRules(Battle::BattleModeId::Endless, 0, 30.0f, 1000.0f), std::nullopt,
                         lane);
}

// The interval is 1.6 seconds less 0.12 for each wave after the first, with a floor of 0.75. Wave
// 8 gives 1.6 - 0.84 = 0.76, just above the floor; wave 9 would give 0.64 and is held at 0.75, as
// is wave 40.
TEST(CombatRuntimeTick, VersusSpawnInterval) {
    struct Case {
        int32_t wave;
        float interval;
    };
    for (const Case& c : {Case{1, 1.6f}, Case{2, 1.48f}, Case{8, 0.76f}, Case{9, 0.75f}, Case{40, 0.75f}}) {
        EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::VersusSpawnInterval(c.wave), c.interval) << c.wave;
    }
    // An exact comparison, unlike the tolerant ones above, so the runtime must evaluate the
    // formula in float and reach the same rounded result.
    EXPECT_EQ(CombatRuntimeTestAccess::VersusSpawnInterval(2), std::max(0.75f, 1.6f - 0.12f * 1.0f));
}

// The wave number is the count of full 30 second spans plus one, capped at the challenge's 10
// waves. The steps stop just short of a boundary, on it, and at the end of the last wave.
TEST(CombatRuntimeTick, WaveFollowsLaneTimeAndTheChallengeLimit) {
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Challenge, SoloRules(Battle::BattleModeId::Challenge, 10, 30.0f, 1000.0f),
             Pool({Enemy("slime", Battle::EnemyKind::Normal)}));
    runtime.Tick(29.9f);
    EXPECT_EQ(runtime.Wave(), 1);
    runtime.Tick(0.1f);
    // The two steps must add up to exactly 30 in float, because the boundary itself already
    // belongs to wave 2.
    EXPECT_EQ(runtime.ElapsedSeconds(), 30.0f);
    EXPECT_EQ(runtime.Wave(), 2);
    EXPECT_FALSE(CombatRuntimeTestAccess::ChallengeSpawnWindowClosed(runtime));
    // At 300 seconds the uncapped count would be 11. The wave stays at 10, spawning closes, and
    // there is no next wave to wait for.
    runtime.Tick(270.0f);
    EXPECT_EQ(runtime.Wave(), 10);
    EXPECT_TRUE(CombatRuntimeTestAccess::ChallengeSpawnWindowClosed(runtime));
    EXPECT_EQ(CombatRuntimeTestAccess::SecondsUntilNextWave(runtime), 0.0f);
}

// The spawn interval is short and the stream spawns on its first real step, so a step that got
// through would show up as a monster as well as in the tick counter and the clock.
TEST(CombatRuntimeTick, StepsThatAreNotPositiveDoNothing) {
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Endless, SoloRules(Battle::BattleModeId::Endless, 0, 30.0f, 1.0f),
             Pool({Enemy("slime", Battle::EnemyKind::Normal)}));
    // NaN compares false with everything, so a guard written as step <= 0 would let it through and
    // poison the elapsed time. The guard has to reject whatever is not greater than zero.
    for (float step : {0.0f, -1.0f, Nan}) {
        runtime.Tick(step);
        EXPECT_EQ(CombatRuntimeTestAccess::SimulationTick(runtime), 0);
        EXPECT_EQ(runtime.ElapsedSeconds(), 0.0f);
        EXPECT_TRUE(runtime.Enemies().empty());
    }
    // After a surrender even a positive step leaves the counter at 0, because a finished lane no
    // longer advances.
    runtime.Surrender();
    runtime.Tick(1.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::SimulationTick(runtime), 0);
}

// Passing a path and lane index 0 makes this a versus lane, which must not advance on its own. The
// test pins the exception type and its full text; a different exception type is not caught here
// and fails the test.
TEST(CombatRuntimeTick, VersusLaneRefusesThePlainTick) {
    CombatRuntime runtime(Session(NormalOnlyRules()), Pool({Enemy("slime", Battle::EnemyKind::Normal)}),
                          Battle::BattleModeId::Endless, 1, CanonicalPvpPath(), 0);
    try {
        runtime.Tick(0.1f);
        ADD_FAILURE() << "no error";
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "PvP combat must be ticked through MatchSession candidate ordering.");
    }
}

// The spawn accumulator starts at one full interval, so the first step spawns at once however
// short it is. After that, one step spawns as many monsters as there are full intervals in the
// accumulator and keeps the remainder.
TEST(CombatRuntimeTick, TimedStreamSpawnsOnTheFirstTickAndCatchesUp) {
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Endless, SoloRules(Battle::BattleModeId::Endless, 0, 30.0f, 2.0f),
             Pool({Enemy("slime", Battle::EnemyKind::Normal)}));
    runtime.Tick(0.1f);
    ASSERT_EQ(runtime.Enemies().size(), 1u);
    EXPECT_EQ(runtime.Enemies()[0]->RuntimeId, 1);
    EXPECT_EQ(runtime.Enemies()[0]->MaxHp, 100.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), "怪物進入戰場");
    // 0.1 s left over plus 4.0 s: two more spawns in one step.
    runtime.Tick(4.0f);
    EXPECT_EQ(runtime.Enemies().size(), 3u);
    // The sum repeats the runtime's additions and subtractions in the same order. Float rounding
    // depends on that order, so simplifying this to 0.1f would break the exact comparison.
    float expected = 2.0f + 0.1f - 2.0f;
    expected = expected + 4.0f - 2.0f - 2.0f;
    EXPECT_EQ(CombatRuntimeTestAccess::SpawnAccumulator(runtime), expected);
}

// The boss uses the catalog id for wave 5, since second 49 lies in the fifth ten-second wave. The
// pool lists b-mob before a-mob to show that spawn order comes from the ids and not from the pool.
TEST(CombatRuntimeTick, CoopScheduleSpawnsAtSecondsOneAndFiveAndTheBossAtFortyNine) {
    auto pool = Pool({Enemy("b-mob", Battle::EnemyKind::Normal, 100.0f, 0.0f),
                      Enemy("a-mob", Battle::EnemyKind::Normal, 100.0f, 0.0f),
                      Enemy(Battle::PvpBossCatalog::IdFor(5), Battle::EnemyKind::Boss, 100.0f, 0.0f)});
    auto session = Session(NormalOnlyRules());
    session->SetBossMagicMark(true);
    CombatRuntime runtime = Coop(1, pool, session);
    runtime.Tick(1.0f);
    ASSERT_EQ(runtime.Enemies().size(), 1u);
    // Mobs in id order: a-mob first; lane 1 hands out even ids.
    EXPECT_EQ(runtime.Enemies()[0]->Definition->Id(), "a-mob");
    EXPECT_EQ(runtime.Enemies()[0]->RuntimeId, 2);
    runtime.Tick(4.0f);
    ASSERT_EQ(runtime.Enemies().size(), 2u);
    EXPECT_EQ(runtime.Enemies()[1]->Definition->Id(), "b-mob");
    EXPECT_EQ(runtime.Enemies()[1]->RuntimeId, 4);
    // Stops a tenth of a second short of the boss, so the next step isolates what the boss spawn
    // changes: one more monster, the event line, the cleared magic mark and the first cast time.
    runtime.Tick(43.9f);
    EXPECT_EQ(runtime.ElapsedSeconds(), 48.9f);
    const size_t before = runtime.Enemies().size();
    EXPECT_TRUE(session->BossMagicMark());
    runtime.Tick(0.1f);
    ASSERT_EQ(runtime.Enemies().size(), before + 1);
    EXPECT_TRUE(runtime.Enemies().back()->Definition->IsBoss());
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), "Boss 出現");
    EXPECT_FALSE(session->BossMagicMark());
    // The first cast is set five seconds after the spawn second, so 54 here.
    EXPECT_EQ(runtime.Enemies().back()->BossCastAtSeconds, 49.0f + 5.0f);
}

// Fifteen seconds cover the schedule at seconds 1, 5, 11 and 15, hence four monsters. Lane 0 gets
// ids 1, 3, 5, 7 and lane 1 gets 2, 4, 6, 8, so the ids of two paired lanes never collide.
TEST(CombatRuntimeTick, CoopLanesHandOutOddAndEvenIds) {
    auto pool = Pool({Enemy("mob", Battle::EnemyKind::Normal, 100.0f, 0.0f)});
    for (int32_t lane : {0, 1}) {
        CombatRuntime runtime = Coop(lane, pool);
        runtime.Tick(15.0f);
        ASSERT_EQ(runtime.Enemies().size(), 4u) << lane;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(runtime.Enemies()[i]->RuntimeId, lane + 1 + 2 * static_cast<int32_t>(i)) << lane;
        }
    }
}

TEST(CombatRuntimeTick, CoopLaneWithoutTeamStopsAtWave800) {
    CombatRuntime runtime = Coop(0, Pool({Enemy("mob", Battle::EnemyKind::Normal, 100.0f, 0.0f)}));
    // With ten-second waves, 7998.5 seconds is 799 full waves plus one. Another 100 seconds would
    // give wave 810 without the cap.
    runtime.Tick(7998.5f);
    const size_t spawned = runtime.Enemies().size();
    EXPECT_EQ(runtime.Wave(), 800);
    runtime.Tick(100.0f);
    EXPECT_EQ(runtime.Wave(), 800);
    // Second 7999 is odd but its slot (a = 9) spawns nothing without bosses; nothing after it either.
    EXPECT_EQ(runtime.Enemies().size(), spawned);
}

// A solo lane starts with 5 lives and loses 1 to a normal monster or 2 to a boss. A co-op lane
// starts with 80 and loses 1 or 30, so the boss row ends at 50.
TEST(CombatRuntimeTick, BreachCostsByLaneKind) {
    struct Case {
        const char* name;
        int32_t coopLane;
        Battle::EnemyKind kind;
        int32_t livesLeft;
        const char* text;
    };
    const Case cases[] = {
        {"solo normal", -1, Battle::EnemyKind::Normal, 4, "怪物突破防線"},
        {"solo boss", -1, Battle::EnemyKind::Boss, 3, "Boss 突破防線，失去 2 點生命"},
        {"co-op normal", 0, Battle::EnemyKind::Normal, 79, "怪物突破防線"},
        {"co-op boss", 0, Battle::EnemyKind::Boss, 50, "Boss 突破防線，失去 30 點生命"},
    };
    for (const Case& c : cases) {
        auto session = Session(NormalOnlyRules());
        session->SetBossRework(false);
        // The lane's own spawns stand still; only the walker reaches the core.
        auto pool = Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)});
        CombatRuntime runtime = c.coopLane >= 0
                                    ? Coop(c.coopLane, pool, session)
                                    : Solo(Battle::BattleModeId::Endless,
                                           SoloRules(Battle::BattleModeId::Endless, 0, 30.0f, 1000.0f), pool, session);
        // Passing a definition places this monster directly, outside the lane's own spawning, so
        // its kind is known for each row.
        ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("walker", c.kind))) << c.name;
        // One long step takes the walker all the way to the core. The lane's idle monsters spawn
        // within the same step, so the check on the last event also requires the breach line to be
        // written after the spawn lines.
        runtime.Tick(200.0f);
        EXPECT_EQ(runtime.Lives(), c.livesLeft) << c.name;
        EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), c.text) << c.name;
        for (const auto& e : runtime.Enemies()) EXPECT_NE(e->Definition->Id(), "walker") << c.name;
    }
}

// Two equal walkers reach the core while the ward is up. The first breach is blocked and the
// second costs one life, so 80 becomes 79; a ward that covered the whole step would leave 80.
TEST(CombatRuntimeTick, TeamWardStopsOneBreach) {
    FakeTeam team;
    team.ward = true;
    auto session = Session(NormalOnlyRules());
    CombatRuntime runtime = Coop(0, Pool({Enemy("x", Battle::EnemyKind::Normal, 100.0f, 0.0f)}), session);
    // The runtime receives a plain pointer, so the team must outlive its use. Declaring it before
    // the runtime ensures that, since locals are destroyed in reverse order.
    runtime.SetTeam(&team);
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("walker", Battle::EnemyKind::Normal)));
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("walker", Battle::EnemyKind::Normal)));
    runtime.Tick(0.5f);
    runtime.Tick(100.0f);
    EXPECT_EQ(team.blocks, 1);
    EXPECT_EQ(runtime.Lives(), 79);
}

// The last rule argument turns the loop on. A monster that gets to the end wraps round to a
// progress below 100 and costs no life, where the same walk without the loop is a breach.
TEST(CombatRuntimeTick, EndlessLoopKeepsMonstersOnThePath) {
    CombatRuntime runtime = Solo(Battle::BattleModeId::Endless,
                                 SoloRules(Battle::BattleModeId::Endless, 0, 30.0f, 1000.0f, false, 20, true),
                                 Pool({Enemy("slime", Battle::EnemyKind::Normal)}));
    runtime.Tick(0.1f);
    ASSERT_EQ(runtime.Enemies().size(), 1u);
    runtime.Tick(200.0f);
    ASSERT_EQ(runtime.Enemies().size(), 1u);
    EXPECT_LT(runtime.Enemies()[0]->Progress, 100.0f);
    EXPECT_EQ(runtime.Lives(), 5);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), "怪物完成一圈，仍在無盡路徑中前進");
}

// The rules allow 20 living monsters, and the lane is lost when a 21st appears, not when the limit
// is reached. With a one second interval and a full accumulator at the start, the first step
// spawns two and later steps one each, so the loss comes on step 20.
TEST(CombatRuntimeTick, EndlessPopulationLimitEndsTheLane) {
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Endless, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1.0f, true, 20, true),
             Pool({Enemy("slime", Battle::EnemyKind::Normal, 100.0f, 0.0f)}));
    int32_t ticks = 0;
    // The bound on ticks makes a lane that never ends fail the checks below instead of hanging the
    // test run.
    while (runtime.Outcome() == BattleOutcome::Playing && ticks < 100) {
        runtime.Tick(1.0f);
        ++ticks;
        if (runtime.Outcome() == BattleOutcome::Playing) {
            EXPECT_LE(runtime.AliveCount(), 20);
        }
    }
    EXPECT_EQ(runtime.Outcome(), BattleOutcome::Lost);
    EXPECT_TRUE(runtime.PopulationLimitExceeded());
    EXPECT_EQ(runtime.AliveCount(), 21);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), "場上怪物超過 20 隻，無盡挑戰結束");
    // A lost lane ignores further time, so the stream cannot push the count past 21.
    runtime.Tick(5.0f);
    EXPECT_EQ(runtime.AliveCount(), 21);
}

// Without the population limit, the timed stream pauses at 30 living monsters. The unused time
// stays in the accumulator: 1 at the start plus 40, less 30 spawns, leaves about 11 intervals that
// are still due when room appears.
TEST(CombatRuntimeTick, StreamCapHoldsTimeUntilThereIsRoom) {
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Endless, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1.0f),
             Pool({Enemy("slime", Battle::EnemyKind::Normal, 100.0f, 0.0f)}));
    runtime.Tick(40.0f);
    EXPECT_EQ(runtime.AliveCount(), 30);
    EXPECT_GE(CombatRuntimeTestAccess::SpawnAccumulator(runtime), 10.0f);
}

// A killed split elite pays its reward, counts as one defeat and is replaced by two weaker
// monsters, which are ordinary kills from then on.
TEST(CombatRuntimeTick, SplitEliteSplitsOnceIntoTwoHalves) {
    auto session = Session(NormalOnlyRules());
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Endless, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f),
             Pool({Enemy("slime", Battle::EnemyKind::Normal)}), session);
    // Uses up the stream's immediate first spawn. That slime stays at index 0, which is why the
    // offspring are expected at 1 and 2.
    runtime.Tick(0.01f);
    CombatRuntimeTestAccess::SetLastEvent(runtime, "");
    const auto split = Enemy("rift", Battle::EnemyKind::SplitElite, 100.0f, 0.62f, 36);
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, split));
    Battle::EnemyRuntime& parent = *runtime.Enemies().back();
    parent.Progress = 40.0f;
    // Copied now because cleanup takes the parent out of the enemy list, after which the reference
    // must not be used.
    const float parentMax = parent.MaxHp;
    const int32_t gold = session->Gold();
    // Damage equal to the remaining health kills the parent but does not remove it. The reward,
    // the defeat count and the split all happen in CleanupAndReward.
    CombatRuntimeTestAccess::ApplyResolvedDamage(runtime, &parent, parent.Hp, false,
                                                 {.AbilityId = "test", .Kind = Records::DamageSourceKind::Skill}, true);
    runtime.CleanupAndReward();
    EXPECT_EQ(session->Gold(), gold + 36);
    EXPECT_EQ(runtime.DefeatedEnemies(), 1);
    ASSERT_EQ(runtime.Enemies().size(), 3u);
    const Battle::EnemyRuntime& first = *runtime.Enemies()[1];
    const Battle::EnemyRuntime& second = *runtime.Enemies()[2];
    EXPECT_EQ(first.Progress, 40.0f);
    // The second half is placed 2 behind the first, so the pair do not overlap on the path.
    EXPECT_EQ(second.Progress, 38.0f);
    for (const Battle::EnemyRuntime* child : {&first, &second}) {
        // Each half gets 50 percent of the parent's maximum health, never less than 1.
        EXPECT_EQ(child->MaxHp, std::max(1.0f, parentMax * 0.5f));
        EXPECT_TRUE(child->IsSplitOffspring);
        EXPECT_FALSE(child->GeneratesPressure);
    }
    // Offspring do not split again.
    Battle::EnemyRuntime& child = *runtime.Enemies()[1];
    CombatRuntimeTestAccess::ApplyResolvedDamage(runtime, &child, child.Hp, false,
                                                 {.AbilityId = "test", .Kind = Records::DamageSourceKind::Skill}, true);
    runtime.CleanupAndReward();
    // Three monsters less the killed half leaves two, so no new pair was added. The half still
    // counts as a defeat.
    EXPECT_EQ(runtime.Enemies().size(), 2u);
    EXPECT_EQ(runtime.DefeatedEnemies(), 2);
}

// Two waves of ten seconds close the spawn window at second 20, but that alone does not win: the
// slime from the first step must die too. The pool has no boss, so no wave end adds another
// monster.
TEST(CombatRuntimeTick, ChallengeIsWonOnceTheLastMonsterIsGone) {
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Challenge, SoloRules(Battle::BattleModeId::Challenge, 2, 10.0f, 1000.0f),
             Pool({Enemy("slime", Battle::EnemyKind::Normal, 100.0f, 0.0f)}));
    runtime.Tick(0.1f);
    ASSERT_EQ(runtime.Enemies().size(), 1u);
    runtime.Tick(20.0f);
    EXPECT_TRUE(CombatRuntimeTestAccess::ChallengeSpawnWindowClosed(runtime));
    EXPECT_EQ(runtime.Outcome(), BattleOutcome::Playing);
    Battle::EnemyRuntime& last = *runtime.Enemies()[0];
    CombatRuntimeTestAccess::ApplyResolvedDamage(runtime, &last, last.Hp, false,
                                                 {.AbilityId = "test", .Kind = Records::DamageSourceKind::Skill}, true);
    // No explicit cleanup is needed here, since this step clears the dead monster itself and then
    // decides the outcome.
    runtime.Tick(0.1f);
    EXPECT_EQ(runtime.Outcome(), BattleOutcome::Won);
}

// Each hit takes 11.1 percent of the health left at that moment, so the hits shrink: 200 gives
// 22.2, and the 177.8 that remains gives about 19.74.
TEST(CombatRuntimeTick, SwiftBladeCutsAFractionOfCurrentHealthEveryHalfSecond) {
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Endless, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f),
             Pool({Enemy("slime", Battle::EnemyKind::Normal, 200.0f, 0.0f)}));
    runtime.Tick(0.01f);
    ASSERT_EQ(runtime.Enemies().size(), 1u);
    Battle::EnemyRuntime& enemy = *runtime.Enemies()[0];
    // Sets health directly so that the expected amounts start from a known 200.
    enemy.Hp = enemy.MaxHp = 200.0f;
    // The argument is the runtime id of the source unit, and 0 is refused. The valid id 9 comes
    // back in the damage events below.
    EXPECT_THROW(runtime.ApplySwiftBlade(0), Platform::ArgumentOutOfRangeError);
    runtime.ApplySwiftBlade(9);
    std::vector<Records::DamageAppliedEvent> hits;
    auto subscription = CombatRuntimeTestAccess::DamageApplied(runtime).Subscribe(
        [&](const Records::DamageAppliedEvent& e) { hits.push_back(e); });
    runtime.Tick(0.5f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].DisplayAmount, 22.2f);
    EXPECT_EQ(hits[0].SourceRuntimeId, 9);
    EXPECT_EQ(hits[0].AbilityId, "hunter-x.swift-blade.tick");
    EXPECT_EQ(hits[0].StyleKey, "hunter-x.swift-blade");
    EXPECT_EQ(hits[0].SourceKind, Records::DamageSourceKind::Status);
    runtime.Tick(0.5f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[1].DisplayAmount, 0.111f * (200.0f - hits[0].AppliedAmount));
    EXPECT_EQ(enemy.SwiftBladeHitCount, 2);
}

// The boss appears when the clock reaches the end of its wave, not during it, and carries the
// number of the wave that has just ended.
TEST(CombatRuntimeTick, TrialWaveBossSpawnsWhenItsWaveEnds) {
    auto session = Session(NormalOnlyRules());
    auto pool = Pool({Enemy("slime", Battle::EnemyKind::Normal, 100.0f, 0.0f),
                      Enemy("warden", Battle::EnemyKind::Boss, 100.0f, 0.0f)});
    CombatRuntime runtime = Solo(Battle::BattleModeId::Challenge,
                                 SoloRules(Battle::BattleModeId::Challenge, 3, 10.0f, 1000.0f), pool, session);
    runtime.Tick(9.9f);
    const auto bosses = [&] {
        int32_t n = 0;
        for (const auto& e : runtime.Enemies()) n += e->Definition->IsBoss() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(bosses(), 0);
    runtime.Tick(0.1f);
    EXPECT_EQ(bosses(), 1);
    EXPECT_EQ(runtime.Enemies().back()->TrialWave, 1);
    // This single step runs from second 10 to 35 and passes the ends of waves 2 and 3, so both
    // bosses are caught up. Nothing is added after the third and last wave.
    runtime.Tick(25.0f);
    EXPECT_EQ(bosses(), 3);
}

// The remaining count covers monsters on the field and those still due before the wave ends. With
// an interval of 4 the next spawns fall at seconds 4 and 8, while the one at 12 lies past the wave
// end at 10.
TEST(CombatRuntimeTick, SecondsUntilNextWaveAndTrialStatus) {
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Challenge, SoloRules(Battle::BattleModeId::Challenge, 5, 10.0f, 4.0f),
             Pool({Enemy("slime", Battle::EnemyKind::Normal, 100.0f, 0.0f)}));
    runtime.Tick(2.5f);
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::SecondsUntilNextWave(runtime), 7.5f);
    const auto [wave, remaining] = CombatRuntimeTestAccess::TrialWaveStatus(runtime);
    EXPECT_EQ(wave, 1);
    // One spawned (at the first tick) plus ceil((1.5 + 7.5) / 4) - 1 = 2 still to come.
    EXPECT_EQ(remaining, 1 + 2);
}

} // namespace
} // namespace Pelloran::Core::Combat

namespace Pelloran::Core::Combat {
namespace {

TEST(CombatRuntimeTick, SpawnKillAndWardLines) {
    struct Case {
        const char* name;
        Battle::EnemyKind kind;
        const char* spawned;
        const char* killed;
    };
    const Case cases[] = {
        {"monster", Battle::EnemyKind::Normal, "怪物進入戰場", "怪物已擊敗"},
        {"boss", Battle::EnemyKind::Boss, "Boss 出現", "Boss 已擊敗"},
    };
    for (const Case& c : cases) {
        auto session = Session(NormalOnlyRules());
        CombatRuntime runtime =
            Solo(Battle::BattleModeId::Endless, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f),
                 Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)}), session);
        // No step is run for this lane, so its own stream stays silent and the placed monster is
        // the last one in the list.
        ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("x", c.kind, 100.0f, 0.0f, 25)));
        EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), c.spawned) << c.name;
        Battle::EnemyRuntime& enemy = *runtime.Enemies().back();
        CombatRuntimeTestAccess::ApplyResolvedDamage(
            runtime, &enemy, enemy.Hp, false, {.AbilityId = "test", .Kind = Records::DamageSourceKind::Skill}, true);
        // Read after the fatal hit, so the 25 gold must come from the cleanup and not from the
        // damage itself.
        const int32_t gold = session->Gold();
        runtime.CleanupAndReward();
        EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), c.killed) << c.name;
        EXPECT_EQ(session->Gold(), gold + 25) << c.name;
        EXPECT_EQ(runtime.PressureEligibleKills(), 1) << c.name;
    }

    // A lone walker meets the ward, so the ward's own line replaces the breach line and all 80
    // lives remain.
    FakeTeam team;
    team.ward = true;
    CombatRuntime coop = Coop(0, Pool({Enemy("x", Battle::EnemyKind::Normal, 100.0f, 0.0f)}));
    coop.SetTeam(&team);
    ASSERT_TRUE(coop.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("walker", Battle::EnemyKind::Normal)));
    coop.Tick(100.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(coop), "合力護住星核");
    EXPECT_EQ(coop.Lives(), 80);
}

} // namespace
} // namespace Pelloran::Core::Combat

namespace Pelloran::Core::Combat {
namespace {

// The strike happens inside SpawnEnemy, with no step needed, and is credited to one unit of the
// board even though all fifteen units are needed to arm it here.
TEST(CombatRuntimeTick, TaijiBorrowForceStrikesEachNewMonster) {
    auto taiji = Hero("taiji");
    auto session = Session(NormalOnlyRules(), {taiji});
    std::vector<Records::BoardUnitSnapshot> board;
    // A board full of Taiji borrows force; the lowest runtime id (5, in slot 9) is the source.
    for (int32_t slot = 0; slot < 15; ++slot) board.push_back({slot, slot < 9 ? 20 + slot : slot - 4, "taiji", 1});
    Battle::TestSupport::Arrange(*session, board);
    ASSERT_TRUE(session->IsTaijiBorrowForceActive());
    CombatRuntime runtime =
        Solo(Battle::BattleModeId::Endless, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f),
             Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)}), session);
    // The subscription must exist before the first spawn, or the strike would go unseen. The list
    // is declared first because the callback holds a reference to it.
    std::vector<Records::DamageAppliedEvent> events;
    auto subscription = CombatRuntimeTestAccess::DamageApplied(runtime).Subscribe(
        [&](const Records::DamageAppliedEvent& e) { events.push_back(e); });
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("big", Battle::EnemyKind::Armored, 1000.0f, 0.0f)));
    const Battle::EnemyRuntime& plain = *runtime.Enemies().back();
    ASSERT_EQ(events.size(), 1u);
    // The strike is 4 percent of the monster's maximum health, 40 for a maximum of 1000. Reading
    // MaxHp from the spawned monster keeps the check independent of any change to health at spawn,
    // and being armored does not reduce the amount.
    EXPECT_FLOAT_EQ(events[0].AppliedAmount, plain.MaxHp * 0.04f);
    EXPECT_EQ(events[0].DisplayAmount, events[0].AppliedAmount);
    EXPECT_EQ(events[0].SourceRuntimeId, 5);
    EXPECT_EQ(events[0].SourceUnitId, "taiji");
    EXPECT_EQ(events[0].AbilityId, "taiji.borrow-force");
    EXPECT_EQ(events[0].StyleKey, "damage.taiji.borrow-force");
    EXPECT_EQ(events[0].Element, Records::DamageElement::Arcane);
    EXPECT_EQ(events[0].SourceKind, Records::DamageSourceKind::Skill);
    EXPECT_EQ(events[0].Sequence, 1);
    EXPECT_TRUE(plain.HasTakenDamage);
    // Spawn lines are written after the borrow-force line.
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), "怪物進入戰場");

    // A hit-shield elite takes it through its shield: one point and one layer.
    ASSERT_TRUE(
        runtime.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("glass", Battle::EnemyKind::HitShieldElite, 1000.0f, 0.0f)));
    const Battle::EnemyRuntime& elite = *runtime.Enemies().back();
    ASSERT_EQ(events.size(), 2u);
    // The percentage is ignored while the hit shield holds: a strike that would be worth about 40
    // counts as 1 and takes the shield from 10 layers to 9.
    EXPECT_EQ(events[1].AppliedAmount, 1.0f);
    EXPECT_EQ(events[1].Sequence, 2);
    EXPECT_EQ(elite.ShieldHitsRemaining, 9);
}

} // namespace
} // namespace Pelloran::Core::Combat
