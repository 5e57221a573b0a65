/*
 * Checks what overclock modules do to a battle: siege kills that raise the other lane's monster
 * health, salvage gold, the last stand, spawn suppression, the opening ward, critical penalties,
 * shot damage, on-hit effects and pierce rolls. Most tests build an OverclockLane with chosen
 * loadouts, script its random draws and then call one step of the runtime through
 * CombatRuntimeTestAccess. The draw log is checked as closely as the results, because an extra or
 * reordered draw would change the random numbers that later steps receive. The closing tests cover
 * snapshot and restore, and a longer run without modules whose totals must not move.
 */
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../battle/battle_session_test_support.h"
#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/records/overclock_loadout.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;
using Records::OverclockLoadout;

// Hands out the draws a test scripts and logs every call; an unscripted draw fails the test.
class ScriptedRandom final : public Battle::IRandomProvider {
public:
    // Values are taken from the front, one for each call. Doubles and whole numbers have separate
    // queues, so only the log shows how the two kinds of call were interleaved.
    std::deque<double> doubles;
    std::deque<int32_t> ints;
    std::string log;

    // The script has no state to save: State reports 0 and RestoreState does nothing.
    uint64_t State() const override { return 0; }
    void RestoreState(uint64_t) override {}
    double NextDouble() override {
        // The call is logged before the queue is checked, so an unscripted draw appears in the log
        // too.
        log += "d ";
        if (doubles.empty()) {
            ADD_FAILURE() << "unscripted NextDouble";
            // Rolls here succeed when the draw lies below the chance, so a value close to 1 makes
            // an unscripted roll miss and lets the test run on to its other checks.
            return 0.999;
        }
        const double v = doubles.front();
        doubles.pop_front();
        return v;
    }
    int32_t Next(int32_t maximumExclusive) override {
        // The bound is part of the log entry, so a choice between two reads as "n2 " and a wrong
        // range would be noticed.
        log += "n" + std::to_string(maximumExclusive) + " ";
        if (ints.empty()) {
            ADD_FAILURE() << "unscripted Next";
            return 0;
        }
        const int32_t v = ints.front();
        ints.pop_front();
        return v;
    }
};

// The slots run attack, breach, universal and amplifiers. Tests pass an empty string to get past a
// slot they do not use.
OverclockLoadout Loadout(std::string unit, std::string attack = {}, std::string breach = {}, std::string universal = {},
                         std::vector<std::string> amplifiers = {}) {
    return OverclockLoadout{std::move(unit), std::move(attack), std::move(breach), std::move(universal),
                            std::move(amplifiers)};
}

// Mob and Boss have a speed of 0, which keeps movement out of tests that look at health, damage or
// draws.
EnemyPtr Mob() { return Enemy("mob", Battle::EnemyKind::Normal, 100.0f, 0.0f); }
EnemyPtr Boss() { return Enemy("boss", Battle::EnemyKind::Boss, 1000.0f, 0.0f); }

// A lane whose heroes "ace" (slot 0, runtime id 1) and "bee" (slot 1, runtime id 2) carry the given
// loadouts; the opening choice, if any, takes its first option. Draws come from a script.
struct OverclockLane {
    UnitPtr ace = Hero("ace");
    UnitPtr bee = Hero("bee");
    std::shared_ptr<Battle::BattleSession> session;
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::unique_ptr<CombatRuntime> runtime;

    // versus chooses between a lane with the versus path and a solo lane, and board = false leaves
    // the heroes in the roster without placing them.
    explicit OverclockLane(const std::vector<OverclockLoadout>& loadouts, bool versus = true, bool board = true,
                           int32_t soloLives = 10) {
        session = Session(NormalOnlyRules(), {ace, bee});
        if (board) Battle::TestSupport::Arrange(*session, {{0, 1, "ace", 1}, {1, 2, "bee", 1}});
        // The loadouts are given first, and the selection is completed before the runtime is built
        // on this session.
        session->ConfigureOverclock(loadouts, false);
        session->CompleteOverclockSelection();
        Battle::SoloModeRunRules rules = SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f);
        // This matters for solo lanes only: a versus lane starts with 40 lives although the
        // default here is 10, as the last stand test asserts.
        rules.SetInitialCoreLives(soloLives);
        // A versus lane gets the path and index 0, a solo lane a null path and -1. The fixture
        // keeps its own pointer to the random source, so a test can add draws after the lane
        // exists.
        runtime = std::make_unique<CombatRuntime>(session, Pool({Mob(), Boss()}), Battle::BattleModeId::Endless, 1,
                                                  versus ? CanonicalPvpPath() : nullptr, versus ? 0 : -1, nullptr,
                                                  nullptr, nullptr, random, rules);
    }

    // With these two operators lane-> reaches the runtime, while lane. reaches the fixture's own
    // members such as session and random.
    CombatRuntime& operator*() { return *runtime; }
    CombatRuntime* operator->() { return runtime.get(); }

    // A monster placed on the lane directly.
    Battle::EnemyRuntime& Spawn(const EnemyPtr& definition) {
        // Naming the definition skips the kind draw, so placing a monster this way uses nothing
        // from the script.
        EXPECT_TRUE(runtime->SpawnEnemy(1.0f, true, nullptr, 0, definition));
        return *runtime->Enemies().back();
    }

    Battle::ProjectileRuntime ShotOf(const std::string& hero, int32_t runtimeId) const {
        Battle::ProjectileRuntime p;
        p.SourceUnitRuntimeId = runtimeId;
        // A name other than "ace" or "bee" yields a shot without a source hero, which one of the
        // damage cases relies on.
        p.SourceDefinition = hero == "ace" ? ace : hero == "bee" ? bee : nullptr;
        return p;
    }
};

// The result was never on a lane. It carries just what the defeat handling is tested on, the
// definition and the dead flag, and a test may change the flags afterwards.
Battle::EnemyRuntime Defeated(const EnemyPtr& definition) {
    Battle::EnemyRuntime e;
    e.Definition = definition;
    e.Dead = true;
    return e;
}

// ---- Siege growth and salvage gold ----

TEST(OverclockEffects, SiegeGrowthRaisesTheOpponentsHealthEveryTwentyKillsUpToFourHundred) {
    OverclockLane lane({Loadout("ace", "", "", "oc-siege-s")});
    // Each entry pairs the amount with the kill count read inside the callback, which shows that
    // the count is already up to date when subscribers are told.
    std::vector<std::pair<int32_t, float>> raised;
    auto heard = lane->OverclockOpponentHealthRaised.Subscribe(
        [&](float amount) { raised.emplace_back(CombatRuntimeTestAccess::OverclockSiegeKillCount(*lane), amount); });
    const Battle::EnemyRuntime kill = Defeated(Mob());
    // 401 kills give raises at 20, 40 and so on up to 400, which is 20 raises. At 0.02 each they
    // add up to 0.4, the same value at which the receiving lane stops.
    for (int32_t i = 0; i < 401; ++i) CombatRuntimeTestAccess::RegisterOverclockDefeat(*lane, kill);

    ASSERT_EQ(raised.size(), 20u);
    for (size_t i = 0; i < raised.size(); ++i) {
        EXPECT_EQ(raised[i].first, 20 * static_cast<int32_t>(i + 1));
        EXPECT_EQ(raised[i].second, 0.02f);
    }
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockSiegeKillCount(*lane), 400); // the 401st kill is not counted
    // Counting kills is free of chance, so the script must stay untouched.
    EXPECT_EQ(lane.random->log, "");
}

TEST(OverclockEffects, OnlyNormalKillsOnAVersusLaneCountForSiegeGrowthAndSalvage) {
    struct Case {
        const char* name;
        bool versus;
        EnemyPtr definition;
        bool dead;
        bool escaped;
        int32_t counted;
        int32_t gold;
    };
    // The solo row separates the two modules: the kill is not counted for siege growth, yet the 5
    // gold of salvage is still paid.
    const Case cases[] = {
        {"normal kill", true, Mob(), true, false, 1, 5}, {"boss kill", true, Boss(), true, false, 0, 0},
        {"escaped", true, Mob(), true, true, 0, 0},      {"not dead", true, Mob(), false, false, 0, 0},
        {"solo lane", false, Mob(), true, false, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The strongest module of the board counts, whichever hero carries it.
        OverclockLane lane({Loadout("ace", "", "", "oc-siege-s"), Loadout("bee", "", "", "oc-salvage-s")}, c.versus);
        // Gold is compared with its value before the kill, so the starting gold of the rules does
        // not matter.
        const int32_t gold = lane.session->Gold();
        Battle::EnemyRuntime e = Defeated(c.definition);
        e.Dead = c.dead;
        e.Escaped = c.escaped;
        CombatRuntimeTestAccess::RegisterOverclockDefeat(*lane, e);
        EXPECT_EQ(CombatRuntimeTestAccess::OverclockSiegeKillCount(*lane), c.counted);
        EXPECT_EQ(lane.session->Gold() - gold, c.gold);
    }
}

TEST(OverclockEffects, ABoardWithoutSiegeGrowthCountsNoKill) {
    OverclockLane lane({Loadout("ace", "", "", "oc-salvage-s")});
    // The lane and the kill would both qualify. Only the siege module is absent, and that alone
    // keeps the count at zero.
    CombatRuntimeTestAccess::RegisterOverclockDefeat(*lane, Defeated(Mob()));
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockSiegeKillCount(*lane), 0);
}

// The match session forwards one lane's raise to the other lane.
TEST(OverclockEffects, TwentyKillsRaiseTheOtherLanesMonstersByTwoPercent) {
    OverclockLane attacker({Loadout("ace", "", "", "oc-siege-s")});
    OverclockLane defender({});
    Battle::EnemyRuntime& mob = defender.Spawn(Mob());
    // Half health makes the share visible: scaling must raise health and maximum together, or the
    // ratio at the end would move away from 0.5.
    mob.Hp = mob.MaxHp * 0.5f;
    const float maxHp = mob.MaxHp;
    auto forward = attacker->OverclockOpponentHealthRaised.Subscribe(
        [&](float amount) { defender->AddOverclockOpponentHealth(amount); });
    for (int32_t i = 0; i < 20; ++i) CombatRuntimeTestAccess::RegisterOverclockDefeat(*attacker, Defeated(Mob()));

    EXPECT_EQ(CombatRuntimeTestAccess::OverclockIncomingHealthBonus(*defender), 0.02f);
    // The expected value is multiplied in double and rounded to float once, like the scaling it
    // checks. A pure float product could differ in the last bit and fail the exact comparison.
    EXPECT_EQ(mob.MaxHp, static_cast<float>(static_cast<double>(maxHp) * static_cast<double>(1.02f)));
    EXPECT_FLOAT_EQ(mob.Hp / mob.MaxHp, 0.5f);
}

// ---- Opponent health ----

TEST(OverclockEffects, TheIncomingBonusStopsAtFortyPercent) {
    OverclockLane lane({});
    Battle::EnemyRuntime& live = lane.Spawn(Mob());
    Battle::EnemyRuntime& dead = lane.Spawn(Mob());
    dead.Dead = true;
    // Setting the bonus directly does not touch monsters already on the lane, so the maxima read
    // next are still the unscaled ones.
    CombatRuntimeTestAccess::SetOverclockIncomingHealthBonus(*lane, 0.38f);
    const float liveMax = live.MaxHp;
    const float deadMax = dead.MaxHp;

    lane->AddOverclockOpponentHealth(0.02f);
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockIncomingHealthBonus(*lane), 0.4f);
    // Live monsters are scaled by the step from the old bonus to the new one, 1.40 / 1.38 or about
    // 1.0145, and not by the whole bonus. Otherwise repeated raises would compound.
    const float factor = (1.0f + 0.4f) / (1.0f + 0.38f);
    EXPECT_EQ(live.MaxHp, static_cast<float>(static_cast<double>(liveMax) * static_cast<double>(factor)));
    EXPECT_EQ(live.Hp, live.MaxHp);
    // Dead monsters are passed over.
    EXPECT_EQ(dead.MaxHp, deadMax);

    const float capped = live.MaxHp;
    // With the bonus at its limit the step is 1, so a further raise leaves both the bonus and the
    // monsters as they are.
    lane->AddOverclockOpponentHealth(0.02f);
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockIncomingHealthBonus(*lane), 0.4f);
    EXPECT_EQ(live.MaxHp, capped);

    // Later monsters arrive with the whole bonus.
    OverclockLane plain({});
    // A second lane without a bonus gives the plain maximum, against which the newly spawned
    // monster is compared.
    const float base = plain.Spawn(Mob()).MaxHp;
    EXPECT_EQ(lane.Spawn(Mob()).MaxHp,
              static_cast<float>(static_cast<double>(base) * static_cast<double>(1.0f + 0.4f)));
}

TEST(OverclockEffects, OpponentHealthNeedsAVersusLaneAndAPositiveAmount) {
    struct Case {
        const char* name;
        bool versus;
        float amount;
    };
    // NaN has its own row because it is neither above nor below zero: the amount has to pass a
    // test for being positive, not merely fail one for being negative.
    const Case cases[] = {{"solo lane", false, 0.02f},
                          {"zero", true, 0.0f},
                          {"negative", true, -0.1f},
                          {"not a number", true, std::numeric_limits<float>::quiet_NaN()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverclockLane lane({}, c.versus);
        Battle::EnemyRuntime& mob = lane.Spawn(Mob());
        const float maxHp = mob.MaxHp;
        lane->AddOverclockOpponentHealth(c.amount);
        EXPECT_EQ(CombatRuntimeTestAccess::OverclockIncomingHealthBonus(*lane), 0.0f);
        EXPECT_EQ(mob.MaxHp, maxHp);
    }
}

TEST(OverclockEffects, ScalingKeepsTheHealthShare) {
    struct Case {
        const char* name;
        float hp;
        float maxHp;
        double multiplier;
        float wantHp;
        float wantMax;
    };
    const float top = std::numeric_limits<float>::max();
    // Health keeps its share of the maximum, and that share is held to 1, so 120 of 100 becomes
    // 200 of 200 and not 240. In the last row 2e38 times 4 is beyond the float range; the maximum
    // stops at the largest float, and half of it remains as health.
    const Case cases[] = {
        {"wounded", 50.0f, 100.0f, 1.5, 75.0f, 150.0f},
        {"overhealed is held to full", 120.0f, 100.0f, 2.0, 200.0f, 200.0f},
        {"held to the largest float", 1e38f, 2e38f, 4.0, top * 0.5f, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle::EnemyRuntime e;
        e.Hp = c.hp;
        e.MaxHp = c.maxHp;
        CombatRuntimeTestAccess::ScaleOverclockHealth(e, c.multiplier);
        EXPECT_EQ(e.MaxHp, c.wantMax);
        EXPECT_EQ(e.Hp, c.wantHp);
    }
}

// ---- Last stand ----

TEST(OverclockEffects, TheLastStandSavesTheCoreOncePerBattle) {
    // "oc-laststand-s": 3 guard seconds, 0.4 permanent attack.
    OverclockLane lane({Loadout("ace", "", "", "", {"oc-laststand-s"})});
    // The trigger line is 30 percent of the starting lives, so 12 of 40 here. The assertion
    // protects the numbers that follow.
    ASSERT_EQ(lane->StartingLives(), 40);
    CombatRuntimeTestAccess::SetLives(*lane, 12);
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane, 10.0f);

    // The hit of 30 is more than the 12 lives left. The last stand keeps 1 life, and the result
    // carries the guard time and attack bonus that a commit would grant.
    const PvpGoalCoreState saved = CombatRuntimeTestAccess::PreviewOverclockCoreDamage(*lane, 30);
    EXPECT_EQ(saved.Lives, 1);
    EXPECT_EQ(saved.Outcome, BattleOutcome::Playing);
    EXPECT_FALSE(saved.ShieldAbsorbed);
    EXPECT_EQ(saved.OverclockGuardSeconds, 3.0f);
    EXPECT_EQ(saved.OverclockPermanentAttack, 0.4f);
    EXPECT_FALSE(lane->OverclockLastStandUsed()); // a preview changes nothing

    CombatRuntimeTestAccess::CommitOverclockCoreState(*lane, saved);
    // The test sets the lives itself. What it checks of the commit is the used flag, the end of
    // the guard and the attack bonus in the session.
    CombatRuntimeTestAccess::SetLives(*lane, saved.Lives);
    EXPECT_TRUE(lane->OverclockLastStandUsed());
    // The guard runs from the lane clock: 10 + 3 = 13.
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockInvulnerableUntil(*lane), 13.0f);
    EXPECT_EQ(lane.session->OverclockLastStandAttack(), 0.4f);

    // During the guard every hit is absorbed.
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane, 12.9f);
    const PvpGoalCoreState guarded = CombatRuntimeTestAccess::PreviewOverclockCoreDamage(*lane, 30);
    EXPECT_EQ(guarded.Lives, 1);
    EXPECT_TRUE(guarded.ShieldAbsorbed);
    // An absorbed hit grants no new guard time, so hits during the guard cannot extend it.
    EXPECT_EQ(guarded.OverclockGuardSeconds, 0.0f);

    // A second grant does not start the last stand again.
    CombatRuntimeTestAccess::CommitOverclockCoreState(*lane, saved);
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockInvulnerableUntil(*lane), 13.0f);

    // After the guard a hit costs lives and can lose the lane.
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane, 13.0f);
    const PvpGoalCoreState lost = CombatRuntimeTestAccess::PreviewOverclockCoreDamage(*lane, 30);
    EXPECT_EQ(lost.Lives, 0);
    EXPECT_EQ(lost.Outcome, BattleOutcome::Lost);
    EXPECT_FALSE(lost.ShieldAbsorbed);
    EXPECT_EQ(lane.random->log, "");
}

TEST(OverclockEffects, TheLastStandWaitsForThirtyPercentOfTheStartingLives) {
    struct Case {
        const char* name;
        int32_t lives;
        int64_t damage;
        bool module;
        int32_t wantLives;
        float wantGuard;
        BattleOutcome wantOutcome;
    };
    // The line is checked against the lives left after the hit: 40 - 27 = 13 stays above 12, while
    // 40 - 28 = 12 is on it and triggers. Lives above zero are kept as they are, and only a hit
    // that would empty the core is raised to 1. Negative damage counts as none; the smallest
    // 64-bit value is included because negating it or subtracting it from the lives would
    // overflow.
    const Case cases[] = {
        {"leaves 13 of 40", 40, 27, true, 13, 0.0f, BattleOutcome::Playing},
        {"leaves exactly 12 of 40", 40, 28, true, 12, 3.0f, BattleOutcome::Playing},
        {"a small hit below the line", 12, 1, true, 11, 3.0f, BattleOutcome::Playing},
        {"empties the core", 5, 30, true, 1, 3.0f, BattleOutcome::Playing},
        {"without the module", 12, 30, false, 0, 0.0f, BattleOutcome::Lost},
        {"a negative hit heals nothing", 20, -5, false, 20, 0.0f, BattleOutcome::Playing},
        {"the smallest hit value", 20, std::numeric_limits<int64_t>::min(), false, 20, 0.0f, BattleOutcome::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new lane for each row is necessary, since the last stand works once per battle.
        OverclockLane lane(c.module ? std::vector<OverclockLoadout>{Loadout("ace", "", "", "", {"oc-laststand-s"})}
                                    : std::vector<OverclockLoadout>{});
        CombatRuntimeTestAccess::SetLives(*lane, c.lives);
        const PvpGoalCoreState state = CombatRuntimeTestAccess::PreviewOverclockCoreDamage(*lane, c.damage);
        EXPECT_EQ(state.Lives, c.wantLives);
        EXPECT_EQ(state.OverclockGuardSeconds, c.wantGuard);
        EXPECT_EQ(state.Outcome, c.wantOutcome);
    }
}

TEST(OverclockEffects, ABreachTriggersTheLastStandAndTheGuardAbsorbsTheNext) {
    // A solo lane with 10 lives puts the line at 3.
    OverclockLane lane({Loadout("ace", "", "", "", {"oc-laststand-s"})}, false, true, 10);
    Battle::EnemyRuntime& first = lane.Spawn(Enemy("runner", Battle::EnemyKind::Normal, 100.0f, 5.0f));
    // The monster stands just short of the end, so one step of half a second carries it through
    // and produces a breach.
    first.Progress = 99.9f;
    CombatRuntimeTestAccess::MoveEnemies(*lane, 0.5f);
    EXPECT_TRUE(first.Escaped);
    EXPECT_EQ(lane->Lives(), 9);
    EXPECT_FALSE(lane->OverclockLastStandUsed()); // 9 of 10 is above the line

    // From 3 lives the breach leaves 2, which is under the line. The lane keeps those 2, as the
    // hit did not empty the core.
    CombatRuntimeTestAccess::SetLives(*lane, 3);
    Battle::EnemyRuntime& second = lane.Spawn(Enemy("runner", Battle::EnemyKind::Normal, 100.0f, 5.0f));
    second.Progress = 99.9f;
    CombatRuntimeTestAccess::MoveEnemies(*lane, 0.5f);
    EXPECT_EQ(lane->Lives(), 2);
    // The message is compared exactly, so rewording it in the runtime means changing it here too.
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*lane), "絕境反擊觸發，核心無敵並提升攻擊力");
    EXPECT_TRUE(lane->OverclockLastStandUsed());
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockInvulnerableUntil(*lane), lane->ElapsedSeconds() + 3.0f);

    Battle::EnemyRuntime& third = lane.Spawn(Enemy("runner", Battle::EnemyKind::Normal, 100.0f, 5.0f));
    third.Progress = 99.9f;
    CombatRuntimeTestAccess::MoveEnemies(*lane, 0.5f);
    // The third monster gets through while the guard is running, so the lives stay at 2 and only
    // the message tells of the breach.
    EXPECT_EQ(lane->Lives(), 2);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*lane), "核心無敵抵擋了一次突破");
}

// ---- Spawn suppression ----

TEST(OverclockEffects, SpawnSuppressionSkipsAtMostOneNormalNativeSpawnPerWave) {
    // "oc-tide-s": 2.5% a spawn.
    OverclockLane lane({Loadout("ace", "", "", "oc-tide-s")}, false);
    const EnemyPtr mob = Mob();
    const EnemyPtr elite = Enemy("elite", Battle::EnemyKind::Elite);

    // Both calls are refused before a number is drawn: the first because its last argument is
    // false, the second because the monster is an elite.
    EXPECT_FALSE(CombatRuntimeTestAccess::SuppressOverclockSpawn(*lane, *mob, false));
    EXPECT_FALSE(CombatRuntimeTestAccess::SuppressOverclockSpawn(*lane, *elite, true));
    EXPECT_EQ(lane.random->log, ""); // neither draws

    // The roll succeeds only below the chance, so a draw equal to it misses and 0.0249 hits. The
    // first value is widened from float because 0.025f and the double 0.025 are not the same
    // number.
    lane.random->doubles = {static_cast<double>(0.025f), 0.0249};
    EXPECT_FALSE(CombatRuntimeTestAccess::SuppressOverclockSpawn(*lane, *mob, true));
    EXPECT_TRUE(CombatRuntimeTestAccess::SuppressOverclockSpawn(*lane, *mob, true));
    EXPECT_EQ(lane->OverclockSuppressedWave(), 1);
    // The third call leaves the log at two draws: once a wave has had its suppression, the roll is
    // skipped altogether.
    EXPECT_FALSE(CombatRuntimeTestAccess::SuppressOverclockSpawn(*lane, *mob, true)); // the wave had its one
    EXPECT_EQ(lane.random->log, "d d ");

    // The limit is kept as the number of the last suppressed wave, so moving on to wave 2 is
    // enough to allow another one.
    CombatRuntimeTestAccess::SetWave(*lane, 2);
    lane.random->doubles = {0.0};
    EXPECT_TRUE(CombatRuntimeTestAccess::SuppressOverclockSpawn(*lane, *mob, true));
    EXPECT_EQ(lane->OverclockSuppressedWave(), 2);
}

TEST(OverclockEffects, ASuppressedNaturalSpawnAddsNoMonster) {
    OverclockLane lane({Loadout("ace", "", "", "oc-tide-s")}, false);
    lane.random->doubles = {0.5, 0.0}; // the kind draw, then the suppression draw
    // The call still reports success although no monster appears, so a caller cannot take true to
    // mean that one was added.
    EXPECT_TRUE(lane->SpawnEnemy(1.0f, true, nullptr, 0, nullptr));
    EXPECT_TRUE(lane->Enemies().empty());
    EXPECT_EQ(lane.random->log, "d d ");
}

TEST(OverclockEffects, SpawnSuppressionWithoutTheModuleNeverDraws) {
    // Without the module the roll must not happen at all. A draw with a chance of zero would give
    // the same answer but shift the numbers that follow.
    for (const bool board : {true, false}) {
        SCOPED_TRACE(board ? "board without the module" : "empty board");
        OverclockLane lane({Loadout("ace", "", "", "oc-salvage-s")}, false, board);
        EXPECT_FALSE(CombatRuntimeTestAccess::SuppressOverclockSpawn(*lane, *Mob(), true));
        EXPECT_EQ(lane.random->log, "");
    }
}

// ---- Opening ward ----

TEST(OverclockEffects, TheOpeningWardBlocksInTheFirstThreeRounds) {
    // "oc-ward-s": 60%.
    OverclockLane lane({Loadout("ace", "", "", "", {"oc-ward-s"})});
    // The first draw equals the chance of 0.6 and misses, and 0.59 is just below it and blocks.
    lane.random->doubles = {static_cast<double>(0.6f), 0.59};
    EXPECT_FALSE(lane->TryBlockOverclockInterference(1)); // a draw of p or more fails
    // Only successful blocks are counted, so the failed roll leaves the count at 0.
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockWardBlockCount(*lane), 0);
    EXPECT_TRUE(lane->TryBlockOverclockInterference(3));
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockWardBlockCount(*lane), 1);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*lane), "開幕屏障抵擋對手干擾");
    EXPECT_EQ(lane.random->log, "d d ");

    // Rounds 4 and 0 lie outside 1 to 3 and are turned down without a draw, as the unchanged log
    // shows.
    EXPECT_FALSE(lane->TryBlockOverclockInterference(4));
    EXPECT_FALSE(lane->TryBlockOverclockInterference(0));
    EXPECT_EQ(lane.random->log, "d d ");
}

TEST(OverclockEffects, TheOpeningWardNeedsTheModuleAndAVersusLane) {
    struct Case {
        const char* name;
        std::vector<OverclockLoadout> loadouts;
        bool versus;
    };
    // Each row meets one condition and fails the other: a versus lane without the ward, then the
    // ward on a solo lane.
    const Case cases[] = {{"no ward on the board", {Loadout("ace", "", "", "oc-siege-s")}, true},
                          {"solo lane", {Loadout("ace", "", "", "", {"oc-ward-s"})}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverclockLane lane(c.loadouts, c.versus);
        EXPECT_FALSE(lane->TryBlockOverclockInterference(1));
        EXPECT_EQ(lane.random->log, "");
        EXPECT_EQ(lane->CreateOverclockStrategySnapshot(1).WardRemainingRounds, 0);
    }
}

TEST(OverclockEffects, TheSnapshotCountsTheWardRoundsLeft) {
    OverclockLane lane({Loadout("ace", "", "", "", {"oc-ward-s"})});
    // The current round is included in what is left, so the value is 4 minus the round and never
    // below 0: round 1 gives 3, round 3 gives 1 and round 6 gives 0.
    const int32_t rounds[][2] = {{1, 3}, {3, 1}, {4, 0}, {6, 0}};
    for (const auto& [round, left] : rounds) {
        EXPECT_EQ(lane->CreateOverclockStrategySnapshot(round).WardRemainingRounds, left) << "round " << round;
    }
}

// ---- Critical penalties ----

TEST(OverclockEffects, CriticalPenaltiesOfTheOpponent) {
    // The opponent is a session without a runtime of its own, since the lane is given only the
    // session as its source. It is created outside the loop and so outlives the lanes that hold
    // its raw pointer.
    auto opponent = Session(NormalOnlyRules(), {Hero("rival")});
    opponent->ConfigureOverclock(std::vector<OverclockLoadout>{Loadout("rival", "", "", "", {"oc-revolver-s"})}, false);
    opponent->CompleteOverclockSelection();
    // If the module were not selected, the revolver rows would fail for a reason that has nothing
    // to do with the penalty.
    ASSERT_TRUE(opponent->RevolverSelected());

    struct Case {
        const char* name;
        bool revolver;
        float penalty;
        float damage;
        float want;
    };
    // The penalty is subtracted, the revolver halves, and the result never drops below 1. The
    // second row is 3 / 2 = 1.5 and the third 2 - 0.25 = 1.75; in the last, 1.1 - 0.25 = 0.85 is
    // lifted to 1.
    const Case cases[] = {
        {"revolver and penalty", true, 0.2f, 1.5f, 1.0f}, // max(1, 0.65)
        {"revolver halves", true, 0.0f, 3.0f, 1.5f},
        {"penalty only", false, 0.25f, 2.0f, 1.75f},
        {"never below plain damage", false, 0.25f, 1.1f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverclockLane lane({});
        if (c.revolver) lane->SetOpposingOverclockSource(opponent.get());
        EXPECT_EQ(CombatRuntimeTestAccess::OpposingRevolver(*lane), c.revolver);
        lane->SetOverclockCriticalDamagePenalty(c.penalty);
        EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::OverclockCriticalDamage(*lane, c.damage), c.want);
    }

    OverclockLane lane({});
    lane->SetOverclockCriticalChancePenalty(0.06f);
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::OverclockCriticalChance(*lane, 0.3f), 0.24f);
    // 0.05 less 0.06 would be negative, so the chance is held at 0.
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockCriticalChance(*lane, 0.05f), 0.0f);
}

TEST(OverclockEffects, ACriticalChancePenaltyReachesTheShot) {
    OverclockLane lane({}, false);
    Battle::EnemyRuntime& mob = lane.Spawn(Mob());
    const Battle::BoardUnit& ace = *lane.session->Board()[0];
    // The rules' base chance crits on a draw of 0; a penalty as large takes the whole chance away.
    lane.random->doubles = {0.0, 0.0};
    CombatRuntimeTestAccess::QueueProjectile(*lane, ace, 0, &mob, 100.0f);
    // The penalty is read from the rules instead of being written as a number, so the test still
    // holds if the base chance changes.
    lane->SetOverclockCriticalChancePenalty(lane.session->Rules().BaseCritRate());
    CombatRuntimeTestAccess::QueueProjectile(*lane, ace, 0, &mob, 100.0f);
    ASSERT_EQ(CombatRuntimeTestAccess::Projectiles(*lane).size(), 2u);
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(*lane)[0].Critical);
    EXPECT_FALSE(CombatRuntimeTestAccess::Projectiles(*lane)[1].Critical);
    // The second shot draws as well, although its chance is zero. The number of draws for a shot
    // therefore does not depend on the penalty.
    EXPECT_EQ(lane.random->log, "d d ");
}

// ---- Shot damage and on-hit effects ----

TEST(OverclockEffects, ShotDamageTakesTheSourceHerosPenetrationAndBossDamage) {
    // ace: boss damage 0.16, resistance penetration 0.32, flat defence penetration 30;
    // bee: defence penetration 0.4.
    OverclockLane lane(
        {Loadout("ace", "oc-bossbreaker-s", "oc-resist-s", "oc-needle-s"), Loadout("bee", "", "oc-armor-s")});
    const Battle::EnemyRuntime& mob = lane.Spawn(Mob());
    const Battle::EnemyRuntime& boss = lane.Spawn(Boss());

    // One request serves as the starting point for each case. Its defence reduction of 0.7 and
    // flat penetration of 2 are not zero, so the cases show whether modules add to existing values
    // or overwrite them.
    Battle::DamageRequest source(100.0f, 1.0f, false, 1.5f, 1.0f, 1.0f, 50.0f, 0.5f, 2.0f);
    source.PercentDefenseReduction = 0.7f;
    source.FlatDefensePenetration = 2.0f;

    struct Case {
        const char* name;
        std::string hero;
        bool ignoreDefense;
        bool ignoreResistance;
        bool atBoss;
        float resistance;
        float wantDefense;
        float wantResistance;
        float wantBoss;
        float wantPercent;
        float wantFlat;
    };
    // Resistance penetration multiplies: 0.5 x 0.68 = 0.34. Flat penetration adds: 2 + 30 = 32.
    // Boss damage multiplies at a boss only: 2 x 1.16 = 2.32. For bee 0.7 + 0.4 would be 1.1 and
    // is held to 1. A negative resistance is left alone, because shrinking it would take away part
    // of the target's weakness.
    const Case cases[] = {
        {"ace at a monster", "ace", false, false, false, 0.5f, 50.0f, 0.5f * (1.0f - 0.32f), 2.0f, 0.7f, 32.0f},
        {"ace at a boss", "ace", false, false, true, 0.5f, 50.0f, 0.5f * (1.0f - 0.32f), 2.0f * (1.0f + 0.16f), 0.7f,
         32.0f},
        {"negative resistance stays", "ace", false, false, false, -0.2f, 50.0f, -0.2f, 2.0f, 0.7f, 32.0f},
        {"pierce through defence", "ace", true, false, false, 0.5f, 0.0f, 0.5f * (1.0f - 0.32f), 2.0f, 0.7f, 32.0f},
        {"pierce through resistance", "ace", false, true, false, 0.5f, 50.0f, 0.0f, 2.0f, 0.7f, 32.0f},
        {"defence penetration is held to 1", "bee", false, false, true, 0.5f, 50.0f, 0.5f, 2.0f, 1.0f, 2.0f},
        {"no source hero", "", false, true, true, 0.5f, 50.0f, 0.0f, 2.0f, 0.7f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runtime id is 1 even in bee's row, so the modules must be found through the source
        // definition and not through the id.
        Battle::ProjectileRuntime shot = lane.ShotOf(c.hero, 1);
        shot.OverclockIgnoreDefense = c.ignoreDefense;
        shot.OverclockIgnoreResistance = c.ignoreResistance;
        Battle::DamageRequest in = source;
        // The copy takes the row's resistance, and the shared request stays unchanged for the next
        // row.
        in.TargetResistance = c.resistance;
        const Battle::DamageRequest out =
            CombatRuntimeTestAccess::OverclockNormalDamage(*lane, in, shot, c.atBoss ? boss : mob);
        EXPECT_EQ(out.TargetDefense, c.wantDefense);
        // The ignore flags travel with the shot, so they work even in the row without a source
        // hero, where no module can be looked up.
        EXPECT_EQ(out.TargetResistance, c.wantResistance);
        EXPECT_EQ(out.BossMultiplier, c.wantBoss);
        EXPECT_EQ(out.PercentDefenseReduction, c.wantPercent);
        EXPECT_EQ(out.FlatDefensePenetration, c.wantFlat);
        EXPECT_EQ(out.Attack, in.Attack);
        EXPECT_EQ(out.CritDamage, in.CritDamage);
    }
}

TEST(OverclockEffects, HitsSlowAndLowerBossResistance) {
    // ace: slow 0.14; bee: boss resistance 0.1.
    OverclockLane lane({Loadout("ace", "", "", "oc-frost-s"), Loadout("bee", "", "", "oc-boss-s")});
    Battle::EnemyRuntime& mob = lane.Spawn(Mob());
    Battle::EnemyRuntime& boss = lane.Spawn(Boss());

    CombatRuntimeTestAccess::ApplyOverclockOnHit(*lane, lane.ShotOf("ace", 1), mob);
    ASSERT_EQ(mob.StatusEffects.Active().size(), 1u);
    const Records::StatusEffectRuntime& slow = mob.StatusEffects.Active()[0];
    EXPECT_EQ(slow.Kind, Records::StatusEffectKind::Slow);
    // The slow carries the source id -1 instead of the hero's runtime id, unlike the resistance
    // effect below, which records bee's id 2.
    EXPECT_EQ(slow.SourceId, -1);
    EXPECT_EQ(slow.Remaining, 2.0f);
    // The magnitude is stored as the factor that remains: a slow of 0.14 becomes 0.86, and on a
    // boss, at half strength, 0.93.
    EXPECT_EQ(slow.Magnitude, 1.0f - 0.14f);

    CombatRuntimeTestAccess::ApplyOverclockOnHit(*lane, lane.ShotOf("ace", 1), boss);
    ASSERT_EQ(boss.StatusEffects.Active().size(), 1u);
    EXPECT_EQ(boss.StatusEffects.Active()[0].Magnitude, 1.0f - 0.14f * 0.5f); // half on a boss

    CombatRuntimeTestAccess::ApplyOverclockOnHit(*lane, lane.ShotOf("bee", 2), mob); // not a boss: nothing
    EXPECT_EQ(mob.StatusEffects.Active().size(), 1u);
    // The resistance is set only now, after the boss has received its slow, so it affects just the
    // next effect.
    boss.StatusResistance = 0.5f;
    CombatRuntimeTestAccess::ApplyOverclockOnHit(*lane, lane.ShotOf("bee", 2), boss);
    ASSERT_EQ(boss.StatusEffects.Active().size(), 2u);
    const Records::StatusEffectRuntime& breach = boss.StatusEffects.Active()[1];
    EXPECT_EQ(breach.Kind, Records::StatusEffectKind::OverclockBossResistance);
    EXPECT_EQ(breach.SourceId, 2);
    EXPECT_EQ(breach.Remaining, 1.5f); // 3 s shortened by the status resistance
    // Status resistance shortens the duration, 3 x 0.5 = 1.5 seconds, but leaves the strength of
    // the effect at 0.1.
    EXPECT_EQ(boss.StatusEffects.OverclockResistanceReduction(), 0.1f);
}

// ---- Pierce rolls ----

TEST(OverclockEffects, APierceRollDrawsOnlyWithTheModule) {
    // bee: "oc-void-s", 3%.
    struct Case {
        const char* name;
        std::string hero;
        std::deque<double> doubles;
        std::deque<int32_t> ints;
        int32_t want;
        std::string log;
    };
    // The result is 0 for no pierce, 1 for defence and 2 for resistance. The second draw, which
    // chooses between the two, is made only after the first has succeeded, so a miss costs a
    // single draw.
    const Case cases[] = {
        {"no module", "ace", {}, {}, 0, ""},
        {"misses", "bee", {static_cast<double>(0.03f)}, {}, 0, "d "},
        {"ignores defence", "bee", {0.0299}, {0}, 1, "d n2 "},
        {"ignores resistance", "bee", {0.0}, {1}, 2, "d n2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverclockLane lane({Loadout("bee", "", "oc-void-s")});
        lane.random->doubles = c.doubles;
        lane.random->ints = c.ints;
        EXPECT_EQ(CombatRuntimeTestAccess::RollOverclockPierce(*lane, c.hero), c.want);
        EXPECT_EQ(lane.random->log, c.log);
    }
}

// The volley's pierce roll comes before the shot's critical draw, and the shot carries its result.
TEST(OverclockEffects, AVolleyRollsItsPierceBeforeTheCriticalDraw) {
    OverclockLane lane({Loadout("bee", "", "oc-void-s")}, false);
    Battle::EnemyRuntime& mob = lane.Spawn(Mob());
    mob.Progress = 40.0f;
    // The 0.0 makes the pierce roll succeed, and the 0.5 is left for the critical draw. With the
    // order reversed the log would read "d d n2 " instead.
    lane.random->doubles = {0.0, 0.5};
    lane.random->ints = {1};
    // The second board entry is bee, the hero that carries the module.
    CombatRuntimeTestAccess::Fire(*lane, *lane.session->Board()[1], 1.0f);
    EXPECT_EQ(lane.random->log, "d n2 d ");
    ASSERT_EQ(CombatRuntimeTestAccess::Projectiles(*lane).size(), 1u);
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(*lane)[0].OverclockIgnoreResistance);
    EXPECT_FALSE(CombatRuntimeTestAccess::Projectiles(*lane)[0].OverclockIgnoreDefense);
}

// ---- Snapshot and restore ----

TEST(OverclockEffects, TheStrategySnapshotRoundTrips) {
    OverclockLane lane({Loadout("ace", "", "", "", {"oc-laststand-s"})});
    // Each field gets a different value other than its default, so a field that is dropped or
    // mixed up on the way through the snapshot shows.
    CombatRuntimeTestAccess::SetOverclockSiegeKillCount(*lane, 37);
    CombatRuntimeTestAccess::SetOverclockIncomingHealthBonus(*lane, 0.12f);
    lane->SetOverclockCriticalChancePenalty(0.06f);
    lane->SetOverclockCriticalDamagePenalty(0.25f);
    CombatRuntimeTestAccess::SetOverclockWardBlockCount(*lane, 2);
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane, 20.0f);
    CombatRuntimeTestAccess::SetLives(*lane, 10);
    // The last stand state is produced by a real hit: 10 lives less 1 is 9, under the line of 12,
    // and at 20 seconds the guard is set to end at 23.
    CombatRuntimeTestAccess::CommitOverclockCoreState(*lane,
                                                      CombatRuntimeTestAccess::PreviewOverclockCoreDamage(*lane, 1));
    const Records::OverclockStrategicSnapshot s = lane->CreateOverclockStrategySnapshot(2);
    EXPECT_EQ(s.SiegeKillCount, 37);
    EXPECT_EQ(s.IncomingHealthBonus, 0.12f);
    EXPECT_EQ(s.CriticalChancePenalty, 0.06f);
    EXPECT_EQ(s.CriticalDamagePenalty, 0.25f);
    EXPECT_EQ(s.WardBlockCount, 2);
    EXPECT_TRUE(s.LastStandUsed);
    EXPECT_EQ(s.InvulnerableUntil, 23.0f);
    EXPECT_EQ(s.PermanentAttackBonus, 0.4f);
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane, 21.0f);
    // The remaining guard time is worked out from the clock when the snapshot is made: 23 - 21 =
    // 2.
    EXPECT_EQ(lane->CreateOverclockStrategySnapshot(2).InvulnerableRemaining, 2.0f);

    OverclockLane other({Loadout("ace", "", "", "", {"oc-laststand-s"})});
    // This monster is on the lane before the restore, which is needed for the check at the end
    // that its maximum is left alone.
    Battle::EnemyRuntime& mob = other.Spawn(Mob());
    const float maxHp = mob.MaxHp;
    other->RestoreOverclockStrategy(s);
    // The clock has to match the time at which s was taken. InvulnerableRemaining depends on it
    // and would otherwise break the comparison of the whole snapshot.
    CombatRuntimeTestAccess::SetElapsedSeconds(*other, 20.0f);
    EXPECT_EQ(other->CreateOverclockStrategySnapshot(2), s);
    EXPECT_EQ(other.session->OverclockLastStandAttack(), 0.4f);
    EXPECT_EQ(mob.MaxHp, maxHp); // monsters on the lane are not rescaled
}

TEST(OverclockEffects, ARestoredStrategyIsHeldToTheRangesTheLaneCanReach) {
    // Each field gets a value that play could not produce. Finite values are brought to the
    // nearest limit: 5000 kills become 400, a bonus of 7 becomes 0.4, and negative values become
    // 0. NaN and the infinities given here become 0 and not the upper limit.
    Records::OverclockStrategicSnapshot s;
    s.SiegeKillCount = 5000;
    s.IncomingHealthBonus = 7.0f;
    s.CriticalChancePenalty = -1.0f;
    s.CriticalDamagePenalty = std::numeric_limits<float>::quiet_NaN();
    s.WardBlockCount = -3;
    s.InvulnerableUntil = std::numeric_limits<float>::infinity();
    s.PermanentAttackBonus = std::numeric_limits<float>::infinity();
    OverclockLane lane({});
    lane->RestoreOverclockStrategy(s);
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockSiegeKillCount(*lane), 400);
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockIncomingHealthBonus(*lane), 0.4f);
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockCriticalChancePenalty(*lane), 0.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockCriticalDamagePenalty(*lane), 0.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockWardBlockCount(*lane), 0);
    EXPECT_EQ(CombatRuntimeTestAccess::OverclockInvulnerableUntil(*lane), 0.0f);
    EXPECT_EQ(lane.session->OverclockLastStandAttack(), 0.0f);
}

// ---- A lane without modules ----

struct RunTotals {
    float damage = 0.0f;
    int32_t kills = 0;
    int32_t lives = 0;
    int32_t gold = 0;
    uint64_t random = 0;
    float elapsed = 0.0f;
};

// Plays a whole battle with fixed seeds and returns its totals. The pool covers five kinds of
// monster, and the heroes differ in target count, slow and rate, so the run passes through many
// parts of combat at once.
RunTotals PlainRun() {
    auto nova = Hero("nova", 40.0f, 1.2f);
    EditCombat(*nova, [&](HeroCombat& edit) {
        edit.targets = 2;
        edit.secondary = 0.6f;
    });
    auto frost = Hero("frost", 25.0f, 0.9f);
    EditCombat(*frost, [&](HeroCombat& edit) {
        edit.slow = 0.6f;
        edit.slowSeconds = 1.5f;
    });
    auto session = Session(MakeRules(), {nova, frost, Hero("ace", 30.0f)}, 11);
    const Battle::EnemyPool pool = {
        Enemy("slime", Battle::EnemyKind::Normal, 120.0f), Enemy("runner", Battle::EnemyKind::Fast, 90.0f),
        Enemy("brute", Battle::EnemyKind::Armored, 260.0f), Enemy("elite", Battle::EnemyKind::Elite, 300.0f),
        Enemy("warden", Battle::EnemyKind::Boss, 400.0f)};
    CombatRuntime lane(session, std::make_shared<const Battle::EnemyPool>(pool), Battle::BattleModeId::Endless, 11,
                       nullptr, -1, nullptr, nullptr, nullptr, nullptr,
                       SoloRules(Battle::BattleModeId::Endless, 0, 15.0f, 0.5f));
    // 30 x 90 frames of a thirtieth of a second cap the run at 90 seconds, but it ends as soon as
    // the outcome is decided. The recorded run is lost after about 44.9 seconds.
    for (int32_t frame = 0; frame < 30 * 90 && lane.Outcome() == BattleOutcome::Playing; ++frame) {
        int32_t slot = -1;
        // A summon is tried in each frame and its result is ignored, since a refusal is part of
        // the recorded run. It comes before the tick; swapping the two would change which frame a
        // new hero first takes part in, and with it the totals.
        session->TrySummon(0, slot);
        lane.Tick(1.0f / 30.0f);
    }
    return {lane.TotalDamage(), lane.DefeatedEnemies(), lane.Lives(),
            session->Gold(),    lane.RandomState(),     lane.ElapsedSeconds()};
}

// Recorded from the same run before the overclock effects existed: a lane without modules plays
// exactly as it did, draw for draw.
TEST(OverclockEffects, ALaneWithoutModulesPlaysAsBefore) {
    const RunTotals t = PlainRun();
    EXPECT_EQ(t.damage, 27682.0f);
    EXPECT_EQ(t.kills, 40);
    EXPECT_EQ(t.lives, 0);
    EXPECT_EQ(t.gold, 308);
    // The final state of the random source is the strictest check: one draw too many would change
    // it even if damage, kills and gold happened to come out the same.
    EXPECT_EQ(t.random, 5380538888010301892ull);
    EXPECT_FLOAT_EQ(t.elapsed, 44.8996582f);
}

} // namespace
} // namespace Pelloran::Core::Combat
