/*
 * Checks when heroes shoot, which monsters they pick and how strong each shot is. Timing tests go
 * through Board: Place puts a monster at a chosen progress, Schedule moves the lane clock by hand
 * and runs the attack scheduler alone, and the launched shots are counted. Targeting and volley
 * tests skip the timers by calling Fire or BestTargets through CombatRuntimeTestAccess. The last
 * test changes the session between shots and compares each new shot with one from a freshly built
 * board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../battle/battle_session_test_support.h"
#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/overclock/overclock_module_definition.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;

// What UntilAttack reports for a hero with no shot coming: suppressed, gone from the board, a
// support hero, or one without a usable interval.
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A lane of standing monsters and a board laid out by the test; every launched shot is recorded.
struct Board {
    std::shared_ptr<Battle::BattleSession> session;
    std::unique_ptr<CombatRuntime> runtime;
    std::vector<Battle::ProjectileRuntime> launched;
    Platform::Subscription subscription;

    // Lane -1 leaves co-op out; the co-op test passes 0 and 1 for its two sides.
    explicit Board(std::vector<std::shared_ptr<const Units::UnitDefinition>> roster,
                   std::vector<Records::BoardUnitSnapshot> units, int32_t coopLane = -1) {
        session = Session(NormalOnlyRules(), roster);
        Battle::TestSupport::Arrange(*session, std::move(units));
        runtime = std::make_unique<CombatRuntime>(
            session, Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)}), Battle::BattleModeId::Endless, 1,
            nullptr, -1, nullptr, nullptr, nullptr, nullptr,
            SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f), std::nullopt, coopLane);
        // The callback holds this object's address, so a Board has to stay where it was built.
        subscription = runtime->ProjectileLaunched.Subscribe(
            [this](const Battle::ProjectileRuntime& p) { launched.push_back(p); });
    }

    // Health and progress are overwritten after the spawn, so the test's numbers hold whatever the
    // spawn worked out. The list holds pointers, so a returned reference stays good when later
    // calls make the list grow. The high default health keeps a target alive through many shots.
    Battle::EnemyRuntime& Place(float progress, float hp = 1.0e6f) {
        EXPECT_TRUE(
            runtime->SpawnEnemy(1.0f, true, nullptr, 0, Enemy("target", Battle::EnemyKind::Normal, 100.0f, 0.0f)));
        Battle::EnemyRuntime& e = *runtime->Enemies().back();
        e.Hp = e.MaxHp = hp;
        e.Progress = progress;
        return e;
    }

    // Shots launched during one scheduling step.
    size_t Schedule(float dt, float accelerated = 0.0f) {
        // The clock moves first because the scheduler takes the lane time as the end of the step.
        // Tick is not called, so the result counts launches of this step only.
        const size_t before = launched.size();
        CombatRuntimeTestAccess::SetElapsedSeconds(*runtime, runtime->ElapsedSeconds() + dt);
        runtime->ScheduleAttacks(accelerated);
        return launched.size() - before;
    }
};

UnitPtr Shooter(const std::string& id, float rate = 1.0f) {
    auto hero = Hero(id, 100.0f, rate);
    // With one target an attack launches one shot, so counting shots counts attacks.
    EditCombat(*hero, [&](HeroCombat& edit) { edit.targets = 1; });
    return hero;
}

// The first scheduling step only starts the timer, 0.2 s after the step's end: here 0.5 + 0.2 =
// 0.7. At 0.6875 nothing is due, at 0.75 the shot leaves.
TEST(CombatRuntimeAttacks, ANewHeroWaitsBeforeItsFirstShot) {
    auto hero = Shooter("nova");
    Board board({hero}, {{0, 1, "nova", 1}});
    board.Place(10.0f);
    EXPECT_EQ(board.Schedule(0.5f), 0u);
    EXPECT_FLOAT_EQ(board.runtime->UntilAttack(1), 0.2f);
    EXPECT_EQ(board.Schedule(0.1875f), 0u);
    EXPECT_EQ(board.Schedule(0.0625f), 1u);
    // The next shot is counted from the due time 0.7, not from the step's end at 0.75, so coarse
    // steps do not slow a hero down: 1.7 - 0.75 = 0.95.
    EXPECT_FLOAT_EQ(board.runtime->UntilAttack(1), 0.7f + 1.0f - 0.75f);
}

TEST(CombatRuntimeAttacks, ALongStepFiresOncePerWholeInterval) {
    auto hero = Shooter("nova", 2.0f);
    Board board({hero}, {{0, 1, "nova", 1}});
    board.Place(10.0f);
    // This short step is needed to start the timer. A single step of 2 s would start it at 2.2 and
    // launch nothing.
    board.Schedule(0.1f);
    // Timer at 0.3, interval 0.5: 0.3, 0.8, 1.3, 1.8 are due by 2.0.
    EXPECT_EQ(board.Schedule(1.9f), 4u);
}

TEST(CombatRuntimeAttacks, SuppressionPushesTimersBack) {
    Board board({Shooter("nova")}, {{0, 1, "nova", 1}});
    board.Place(10.0f);
    board.Schedule(0.1f);
    board.runtime->SuppressAttacks(2.0f);
    EXPECT_EQ(board.runtime->UntilAttack(1), Infinity);
    EXPECT_EQ(board.Schedule(1.9f), 0u);
    EXPECT_EQ(board.Schedule(0.1f), 1u);
}

TEST(CombatRuntimeAttacks, TheNovaTacticBringsTheNextShotForward) {
    Board board({Shooter("nova")}, {{0, 1, "nova", 1}});
    board.Place(10.0f);
    board.Schedule(0.1f);
    // Lane time reaches 0.3, the first shot leaves and the next one is due at 1.3.
    board.Schedule(0.2f);
    ASSERT_FLOAT_EQ(board.runtime->UntilAttack(1), 1.0f);
    // 0.35 s earlier per accelerated second, counted only since the suppression ended (0.9 s here).
    EXPECT_EQ(board.Schedule(0.6f, 1.0f), 0u);
    // The full second would take off 0.35; with 0.9 s counted it is 0.315, so the shot is due at
    // 0.985 and 0.085 s remain at lane time 0.9.
    EXPECT_NEAR(board.runtime->UntilAttack(1), 1.3f - 0.35f * 0.9f - 0.9f, 1e-6f);
}

TEST(CombatRuntimeAttacks, AHeroThatLeavesTheBoardLosesItsTimer) {
    Board board({Shooter("nova")}, {{0, 1, "nova", 1}});
    board.Place(10.0f);
    board.Schedule(0.1f);
    ASSERT_NE(board.runtime->UntilAttack(1), Infinity);
    Battle::TestSupport::Arrange(*board.session, {});
    // A scheduling step runs between the removal and the check, so the test asks for the timer to
    // be gone after the next step, not at once.
    board.Schedule(0.1f);
    EXPECT_EQ(board.runtime->UntilAttack(1), Infinity);
}

TEST(CombatRuntimeAttacks, IntervalsThatNeverEndACatchUpNeverFire) {
    // A manual that slows attacks by 100 % or more, or by no number at all, leaves a zero, negative or
    // non-number interval; a catch-up over it would never end.
    struct Case {
        const char* name;
        float attackSpeed;
        float rate;
    };
    const Case cases[] = {
        {"slowed past a stop", -2.0f, 1.0f},
        {"stopped", -1.0f, 1.0f},
        {"no number", std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {"no attack rate", 0.0f, 0.0f},
    };
    // Every case must come back from Schedule at all, then launch nothing in a 5 s step that would
    // bring several shots at the usual 1 s interval.
    for (const Case& c : cases) {
        Board board({Shooter("nova", c.rate)}, {{0, 1, "nova", 1}});
        const Overclock::OverclockModuleDefinition manual(
            "test-manual", "test", Overclock::OverclockTier::B, Overclock::OverclockCategory::Utility,
            Overclock::OverclockEffect::ArmorManual, c.attackSpeed, 0.0f, 0.0f, "");
        board.session->SetSelectedManual(&manual);
        board.Place(10.0f);
        EXPECT_EQ(board.Schedule(0.1f), 0u) << c.name;
        EXPECT_EQ(board.Schedule(5.0f), 0u) << c.name;
        EXPECT_EQ(board.runtime->UntilAttack(1), Infinity) << c.name;
        // The session was given a pointer to the manual, which is destroyed before the board at
        // the end of the pass, so the pointer is cleared first.
        board.session->SetSelectedManual(nullptr);
    }
}

// Monsters a and c share progress 30. Both policies put a, the earlier spawn, before c, so ranking
// from the back is not simply the front ranking reversed.
TEST(CombatRuntimeAttacks, EqualProgressIsRankedByRuntimeIdForBothPolicies) {
    Board board({Shooter("nova")}, {});
    Battle::EnemyRuntime& a = board.Place(30.0f);
    Battle::EnemyRuntime& b = board.Place(50.0f);
    Battle::EnemyRuntime& c = board.Place(30.0f);
    Battle::EnemyRuntime& d = board.Place(10.0f);
    // One collection serves all the rankings below, so BestTargets may reorder the candidates but
    // must not lose any of them.
    CombatRuntimeTestAccess::CollectTargets(*board.runtime);
    const Battle::FrontmostTargetingPolicy front;
    const Battle::BackmostTargetingPolicy back;
    const auto ids = [](const std::vector<Battle::EnemyRuntime*>& list) {
        std::vector<int32_t> out;
        for (const Battle::EnemyRuntime* e : list) out.push_back(e->RuntimeId);
        return out;
    };
    EXPECT_EQ(ids(CombatRuntimeTestAccess::BestTargets(*board.runtime, front, 3)),
              (std::vector<int32_t>{b.RuntimeId, a.RuntimeId, c.RuntimeId}));
    EXPECT_EQ(ids(CombatRuntimeTestAccess::BestTargets(*board.runtime, back, 3)),
              (std::vector<int32_t>{d.RuntimeId, a.RuntimeId, c.RuntimeId}));
    EXPECT_TRUE(CombatRuntimeTestAccess::BestTargets(*board.runtime, front, 0).empty());
    // The in-place ranking matches the policies' own answer.
    std::vector<Battle::EnemyRuntime*> all{&a, &b, &c, &d};
    EXPECT_EQ(ids(CombatRuntimeTestAccess::BestTargets(*board.runtime, front, 4)),
              ids(front.SelectTargets(all, 4, false)));
    EXPECT_EQ(ids(CombatRuntimeTestAccess::BestTargets(*board.runtime, back, 4)),
              ids(back.SelectTargets(all, 4, false)));
}

// Of the monsters at 10, 60 and 30, two targets mean 60 first and 30 second. The lead shot has
// full attack, the second half of it, and the one at 10 is left out.
TEST(CombatRuntimeAttacks, VolleysHitTheFrontmostWithSecondaryDamage) {
    auto hero = Shooter("nova");
    EditCombat(*hero, [&](HeroCombat& edit) {
        edit.targets = 2;
        edit.secondary = 0.5f;
    });
    Board board({hero}, {{0, 1, "nova", 1}});
    Battle::EnemyRuntime& rear = board.Place(10.0f);
    Battle::EnemyRuntime& front = board.Place(60.0f);
    board.Place(30.0f);
    CombatRuntimeTestAccess::Fire(*board.runtime, *board.session->Board()[0], 1.0f);
    ASSERT_EQ(board.launched.size(), 2u);
    EXPECT_EQ(board.launched[0].TargetEnemyRuntimeId, front.RuntimeId);
    EXPECT_EQ(board.launched[1].RuntimeAttack, board.launched[0].RuntimeAttack * 0.5f);
    EXPECT_NE(board.launched[1].TargetEnemyRuntimeId, rear.RuntimeId);
    // The nova hero accents a volley of several targets at its lead shot.
    EXPECT_TRUE(board.launched[0].AccentAtImpact);
    EXPECT_FALSE(board.launched[1].AccentAtImpact);
}

TEST(CombatRuntimeAttacks, ReversePathHitsEveryMonsterFromTheRear) {
    auto hero = Shooter("drift");
    // The target count stays at 1 from Shooter, yet three shots leave: this style ignores the
    // count and takes the whole lane. Spawn order 40, 5, 90 differs from the expected order 5, 40,
    // 90, so an unsorted list would fail.
    EditCombat(*hero, [&](HeroCombat& edit) { edit.style = Units::UnitCombatStyle::ReversePath; });
    Board board({hero}, {{0, 1, "drift", 1}});
    Battle::EnemyRuntime& middle = board.Place(40.0f);
    Battle::EnemyRuntime& rear = board.Place(5.0f);
    Battle::EnemyRuntime& front = board.Place(90.0f);
    CombatRuntimeTestAccess::Fire(*board.runtime, *board.session->Board()[0], 1.0f);
    ASSERT_EQ(board.launched.size(), 3u);
    EXPECT_EQ(board.launched[0].TargetEnemyRuntimeId, rear.RuntimeId);
    EXPECT_EQ(board.launched[1].TargetEnemyRuntimeId, middle.RuntimeId);
    EXPECT_EQ(board.launched[2].TargetEnemyRuntimeId, front.RuntimeId);
    // The attack rate of 1 gives the other shooters an interval of 1 s; this style replaces it
    // with 26 s.
    EXPECT_EQ(CombatRuntimeTestAccess::BaseAttackInterval(*board.runtime, *board.session->Board()[0]), 26.0f);
}

TEST(CombatRuntimeAttacks, EchoShotsFlyTwiceAsLong) {
    auto hero = Shooter("twin");
    EditCombat(*hero, [&](HeroCombat& edit) {
        edit.style = Units::UnitCombatStyle::Echo;
        edit.travel = 0.3f;
    });
    Board board({hero}, {{0, 1, "twin", 1}});
    board.Place(10.0f);
    CombatRuntimeTestAccess::Fire(*board.runtime, *board.session->Board()[0], 1.0f);
    ASSERT_EQ(board.launched.size(), 2u);
    EXPECT_FLOAT_EQ(board.launched[0].TravelSeconds, 0.3f);
    // The echo's flight is derived from the first shot's: 2 x 0.3 + 0.08 = 0.68 s.
    EXPECT_FLOAT_EQ(board.launched[1].TravelSeconds, 2.0f * 0.3f + 0.08f);
    // The twin hero's echo is accented at impact.
    EXPECT_TRUE(board.launched[1].AccentAtImpact);
}

TEST(CombatRuntimeAttacks, SupportHeroesNeverFireButRaiseTheAura) {
    auto support = Hero("aura");
    EditCombat(*support, [&](HeroCombat& edit) {
        edit.style = Units::UnitCombatStyle::Support;
        edit.aura = 0.1f;
    });
    auto hero = Shooter("nova");
    Board board({support, hero}, {{0, 1, "aura", 2}, {1, 2, "nova", 1}});
    board.Place(10.0f);
    board.Schedule(0.1f);
    // Runtime id 1 is the support hero, which gets no timer; the one shot launched at 0.3 s comes
    // from the nova hero.
    EXPECT_EQ(board.runtime->UntilAttack(1), Infinity);
    board.Schedule(0.2f);
    ASSERT_EQ(board.launched.size(), 1u);
    // The expected attack is rebuilt from the session without the aura. The factor 1.2 matches 1 +
    // 0.1 x 2, the aura value taken with the 2 in the support's board entry.
    const float plain =
        board.session->ResolveAttack(hero.get(), 1, 2) * board.session->ConstellationAttackMultiplier("nova");
    EXPECT_FLOAT_EQ(board.launched[0].RuntimeAttack, plain * 1.2f);
}

// Without aid a lane reaches all its own monsters and the partner's beyond the corner. While
// aiding it gives up its own before the corner and reaches all of the partner's.
TEST(CombatRuntimeAttacks, AnAidingCoopLaneShootsPastTheCornerAndThePartner) {
    auto hero = Shooter("nova");
    EditCombat(*hero, [&](HeroCombat& edit) { edit.targets = 5; });
    Board left({hero}, {{0, 1, "nova", 1}}, 0);
    Board right({hero}, {}, 1);
    left.runtime->SetCoopPartner(right.runtime.get());
    right.runtime->SetCoopPartner(left.runtime.get());
    const float corner = Maps::BattleLaneRoutes::CoopCorner();
    Battle::EnemyRuntime& ownNear = left.Place(corner - 5.0f);
    Battle::EnemyRuntime& ownFar = left.Place(corner + 5.0f);
    Battle::EnemyRuntime& theirNear = right.Place(corner - 5.0f);
    Battle::EnemyRuntime& theirFar = right.Place(corner + 5.0f);
    // Targets are collected afresh on each call, so the second call sees the aid. Ids of both
    // lanes end up in one list and must not collide; they are sorted because only membership
    // matters here.
    const auto eligible = [&] {
        CombatRuntimeTestAccess::CollectTargets(*left.runtime);
        std::vector<int32_t> ids;
        for (const Battle::EnemyRuntime* e :
             CombatRuntimeTestAccess::BestTargets(*left.runtime, Battle::BackmostTargetingPolicy(), 10))
            ids.push_back(e->RuntimeId);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(eligible(), (std::vector<int32_t>{ownNear.RuntimeId, ownFar.RuntimeId, theirFar.RuntimeId}));
    // Lane time is still 0, so aid until 10 is in force at once.
    left.runtime->SetAidUntil(10.0f);
    ASSERT_TRUE(CombatRuntimeTestAccess::Aiding(*left.runtime));
    std::vector<int32_t> aiding{ownFar.RuntimeId, theirNear.RuntimeId, theirFar.RuntimeId};
    std::sort(aiding.begin(), aiding.end());
    EXPECT_EQ(eligible(), aiding);
}

// The session keeps each hero's upgrade level and rule at hand for the shots; an upgrade, the boss
// reset and a restore made mid-run must all reach the very next shot.
TEST(CombatRuntimeAttacks, ShotsFollowUpgradeLevelsChangedMidRun) {
    // Steps of 0.25 s for at most 10 s until a new shot appears. If none ever did, the expectation
    // fails and 0 is returned instead of reading the back of an empty vector.
    const auto nextShot = [](Board& board) {
        const size_t before = board.launched.size();
        for (int i = 0; i < 40 && board.launched.size() == before; ++i) board.Schedule(0.25f);
        EXPECT_GT(board.launched.size(), before);
        return board.launched.empty() ? 0.0f : board.launched.back().RuntimeAttack;
    };
    // Gives the reference value: the first shot of a new board whose upgrades were bought before
    // anything was fired.
    const auto firstShot = [&nextShot](int32_t upgrades) {
        Board board({Shooter("nova")}, {{0, 1, "nova", 1}});
        board.session->SetGold(1 << 20);
        for (int32_t i = 0; i < upgrades; ++i) EXPECT_TRUE(board.session->TryUpgrade("nova"));
        board.Place(10.0f);
        return nextShot(board);
    };
    // If upgrades did not change the attack, the equalities below would hold without proving
    // anything.
    ASSERT_NE(firstShot(2), firstShot(0));

    Board board({Shooter("nova")}, {{0, 1, "nova", 1}});
    board.session->SetGold(1 << 20);
    board.Place(10.0f);
    EXPECT_EQ(nextShot(board), firstShot(0));
    ASSERT_TRUE(board.session->TryUpgrade("nova"));
    ASSERT_TRUE(board.session->TryUpgrade("nova"));
    EXPECT_EQ(nextShot(board), firstShot(2));
    board.session->ApplyVersusBossSkill(7);
    EXPECT_EQ(nextShot(board), firstShot(0));

    // Board, next unit id and random state are taken over from the running session, so of the
    // values set here only the upgrade level is new: 1, which no earlier shot of this board had.
    Battle::BattleSession::RestoreState state;
    state.Board = board.session->Board();
    state.UpgradeLevels = {{"nova", 1}};
    state.NextUnitId = board.session->NextBoardUnitId();
    state.RandomState = board.session->RandomState();
    board.session->ApplySnapshotRestore(state);
    EXPECT_EQ(nextShot(board), firstShot(1));
}

} // namespace
} // namespace Pelloran::Core::Combat
