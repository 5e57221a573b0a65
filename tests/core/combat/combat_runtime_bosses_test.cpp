/*
 * Checks how bosses are chosen, halted and cast, and how monsters and power pass between two
 * lanes. CoopLane and Versus build the two kinds of lane. Most tests set the lane clock directly
 * and call one step through CombatRuntimeTestAccess, so a cast or a standstill is seen without
 * movement or shots in between. The transfer and shop tests fill a versus lane and watch what it
 * still accepts.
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

// One plain monster and one boss for each skill number. Each call creates new definitions, so
// bosses from two rosters can be compared by id but not by pointer.
Battle::EnemyPool CoopRoster() {
    Battle::EnemyPool pool{Enemy("mob", Battle::EnemyKind::Normal, 100.0f, 0.0f)};
    for (int32_t k = 1; k <= Battle::PvpBossCatalog::Count; ++k)
        pool.push_back(Enemy(Battle::PvpBossCatalog::IdFor(k), Battle::EnemyKind::Boss));
    return pool;
}

// The lane is returned as a temporary and so built directly in the caller's variable, without a
// copy or a move.
CombatRuntime CoopLane(std::shared_ptr<Battle::BattleSession> session, int32_t lane = 0) {
    return CombatRuntime(std::move(session), std::make_shared<const Battle::EnemyPool>(CoopRoster()),
                         Battle::BattleModeId::Endless, 3, nullptr, -1, nullptr, nullptr, nullptr, nullptr,
                         SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f), std::nullopt, lane);
}

// The path and side 0 make this a versus lane; CoopLane passes no path and side -1.
CombatRuntime Versus(std::shared_ptr<const Battle::EnemyPool> pool) {
    return CombatRuntime(Session(NormalOnlyRules()), std::move(pool), Battle::BattleModeId::Endless, 1,
                         CanonicalPvpPath(), 0);
}

TEST(CombatRuntimeBosses, CoopRotationStartsAtTheFeaturedBoss) {
    CombatRuntime runtime = CoopLane(Session(NormalOnlyRules()));
    // The roster is sorted by id; find where skill 3's boss sits.
    runtime.SetFeaturedBoss(3);
    // Rebuilds the order that the rotation walks through: bosses only, sorted by id.
    const Battle::EnemyPool sorted = [] {
        Battle::EnemyPool bosses;
        for (const auto& e : CoopRoster()) {
            if (e->IsBoss()) bosses.push_back(e);
        }
        std::sort(bosses.begin(), bosses.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
        return bosses;
    }();
    const int32_t offset = Battle::PvpBossCatalog::FeaturedRosterPosition(sorted, 3);
    struct Case {
        int32_t wave;
        int32_t entry;
    };
    // A boss comes every fifth wave, and wave w takes entry w / 5 - 1. Wave 40 is entry 7, which
    // wraps round the seven bosses to the featured one again.
    for (const Case& c : {Case{5, 0}, Case{10, 1}, Case{40, 7}}) {
        const auto boss = runtime.CoopBossForWave(c.wave);
        ASSERT_NE(boss, nullptr) << c.wave;
        EXPECT_EQ(boss->Id(), sorted[static_cast<size_t>((c.entry + offset) % 7)]->Id()) << c.wave;
    }
    EXPECT_EQ(runtime.CoopBossForWave(5)->Id(), Battle::PvpBossCatalog::IdFor(3));
    EXPECT_TRUE(runtime.Featured(runtime.CoopBossForWave(5).get()));
    // Waves 0, 4 and 6 are not boss waves. Wave 805 is a multiple of five and still has none, so
    // the rotation ends somewhere after wave 40.
    for (int32_t wave : {0, 4, 6, 805}) EXPECT_EQ(runtime.CoopBossForWave(wave), nullptr) << wave;
}

TEST(CombatRuntimeBosses, FeaturedBossMustBeInTheRoster) {
    auto pool = Pool(
        {Enemy("mob", Battle::EnemyKind::Normal), Enemy(Battle::PvpBossCatalog::IdFor(1), Battle::EnemyKind::Boss)});
    CombatRuntime runtime(Session(NormalOnlyRules()), pool, Battle::BattleModeId::Endless, 1, nullptr, -1, nullptr,
                          nullptr, nullptr, nullptr, std::nullopt, std::nullopt, 0);
    // Zero stands for no featured boss and is accepted without looking in the roster.
    runtime.SetFeaturedBoss(0);
    EXPECT_EQ(CombatRuntimeTestAccess::FeaturedSkill(runtime), 0);
    runtime.SetFeaturedBoss(1);
    EXPECT_EQ(CombatRuntimeTestAccess::FeaturedSkill(runtime), 1);
    // Caught by hand because the message is checked as well as the type.
    try {
        runtime.SetFeaturedBoss(2);
        ADD_FAILURE() << "no error";
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "Featured boss missing from roster.");
    }
}

TEST(CombatRuntimeBosses, ABossStandsStillAroundItsCast) {
    auto session = Session(NormalOnlyRules());
    CombatRuntime runtime = CoopLane(session);
    // This boss is never spawned; the test only sets the cast times that the movement rule reads.
    Battle::EnemyRuntime boss;
    boss.BossCastAtSeconds = 10.0f;
    // Lane time is already the step's end. Windup at 9.62: of a step from 9.5 to 10 only 0.12 s may be walked.
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 10.0f);
    // Written as the same float subtraction that the step needs, so that the comparison can be
    // exact.
    EXPECT_EQ(CombatRuntimeTestAccess::BossMovementSeconds(runtime, boss, 0.5f), (10.0f - 0.38f) - (10.0f - 0.5f));
    // The step from 8.5 to 9 ends before the windup and is walked in full.
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 9.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::BossMovementSeconds(runtime, boss, 0.5f), 0.5f);
    // The step from 9.8 to 9.9 lies wholly inside the windup.
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 9.9f);
    EXPECT_EQ(CombatRuntimeTestAccess::BossMovementSeconds(runtime, boss, 0.1f), 0.0f);
    // Now the cast is over. The boss stays put until 0.55 s after it: the step from 10 to 10.5 is
    // lost, and of the one from 10.25 to 10.75 the 0.2 s after 10.55 remain.
    boss.BossCastAtSeconds = 0.0f;
    boss.LastBossCastTime = 10.0f;
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 10.5f);
    EXPECT_EQ(CombatRuntimeTestAccess::BossMovementSeconds(runtime, boss, 0.5f), 0.0f);
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 10.75f);
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::BossMovementSeconds(runtime, boss, 0.5f), 0.2f);
    // With the rework off there is no standstill, and the step that gave 0.2 s is walked in full.
    session->SetBossRework(false);
    EXPECT_EQ(CombatRuntimeTestAccess::BossMovementSeconds(runtime, boss, 0.5f), 0.5f);
}

TEST(CombatRuntimeBosses, TheDevourerEatsTheSmallMonstersOnItsLane) {
    auto session = Session(NormalOnlyRules());
    CombatRuntime runtime = CoopLane(session);
    runtime.SetFeaturedBoss(1);
    FakeTeam team;
    runtime.SetTeam(&team);
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("small", Battle::EnemyKind::Normal, 40.0f, 0.0f)));
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("small", Battle::EnemyKind::Normal, 60.0f, 0.0f)));
    // Health is set by hand so that the meal is known: 40 + 60 = 100, and ten times that, 1000,
    // goes to both the boss's maximum and its current health.
    runtime.Enemies()[0]->Hp = 40.0f;
    runtime.Enemies()[1]->Hp = 60.0f;
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, runtime.CoopBossForWave(5)));
    // The list holds pointers, so this reference survives the removal of the two eaten monsters.
    Battle::EnemyRuntime& boss = *runtime.Enemies().back();
    const float maxHp = boss.MaxHp;
    const float hp = boss.Hp;
    EXPECT_EQ(boss.BossCastAtSeconds, 5.0f);
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 5.0f);
    CombatRuntimeTestAccess::CastDueBossSkills(runtime);
    ASSERT_EQ(runtime.Enemies().size(), 1u);
    EXPECT_EQ(boss.MaxHp, maxHp + 1000.0f);
    EXPECT_EQ(boss.Hp, hp + 1000.0f);
    // Zero means that no cast is pending, which is why the second call below changes nothing.
    EXPECT_EQ(boss.BossCastAtSeconds, 0.0f);
    EXPECT_EQ(boss.LastBossCastTime, 5.0f);
    EXPECT_EQ(boss.StarRushUntil, 10.0f);
    // A boss casts once.
    CombatRuntimeTestAccess::CastDueBossSkills(runtime);
    EXPECT_EQ(boss.MaxHp, maxHp + 1000.0f);
}

// The cast fell due at 5 and the lane is at 6, but a movement lock holds it back. The due time is
// left standing, so the cast is put off rather than dropped.
TEST(CombatRuntimeBosses, ALockedBossKeepsItsCast) {
    CombatRuntime runtime = CoopLane(Session(NormalOnlyRules()));
    runtime.SetFeaturedBoss(1);
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, runtime.CoopBossForWave(5)));
    Battle::EnemyRuntime& boss = *runtime.Enemies().back();
    boss.MovementLockRemaining = 1.0f;
    CombatRuntimeTestAccess::SetElapsedSeconds(runtime, 6.0f);
    CombatRuntimeTestAccess::CastDueBossSkills(runtime);
    EXPECT_EQ(boss.BossCastAtSeconds, 5.0f);
}

TEST(CombatRuntimeBosses, CoopPowerAndAid) {
    FakeTeam team;
    CombatRuntime left = CoopLane(Session(NormalOnlyRules()), 0);
    CombatRuntime right = CoopLane(Session(NormalOnlyRules()), 1);
    EXPECT_FALSE(CombatRuntimeTestAccess::Aiding(left));
    left.SetCoopPartner(&right);
    left.SetTeam(&team);
    // A partner and a team are not enough: either a running team burst or an aid time must be
    // added.
    EXPECT_FALSE(CombatRuntimeTestAccess::Aiding(left));
    team.burst = 1.0f;
    EXPECT_TRUE(CombatRuntimeTestAccess::Aiding(left));
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::FieldPower(left), 1.35f);
    // The burst is cleared so that only the aid time can account for the next answer.
    team.burst = 0.0f;
    left.SetAidUntil(8.0f);
    EXPECT_TRUE(CombatRuntimeTestAccess::Aiding(left));
    left.ApplyCoopPower(1.35f, 8.0f);
    // The two calls do not replace each other. The stronger multiplier, 1.35 from the first, and
    // the longer time, 10 s from the second, are both kept.
    left.ApplyCoopPower(1.2f, 10.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(left), "合作共鳴啟動");
    EXPECT_EQ(CombatRuntimeTestAccess::AttackPowerFieldMultiplier(left), 1.35f);
    EXPECT_EQ(left.CoopPowerSeconds(), 10.0f);
    // Ten seconds use up the power time, and the multiplier falls back to 1.
    left.Tick(10.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::AttackPowerFieldMultiplier(left), 1.0f);
    // Nothing was placed on the right lane, so the id alone decides: for lane 0, 2 is a partner's
    // id, while 3 and 0 are not. The right lane was given no partner and rejects 1.
    EXPECT_TRUE(CombatRuntimeTestAccess::PartnerTarget(left, 2));
    EXPECT_FALSE(CombatRuntimeTestAccess::PartnerTarget(left, 3));
    EXPECT_FALSE(CombatRuntimeTestAccess::PartnerTarget(left, 0));
    EXPECT_FALSE(CombatRuntimeTestAccess::PartnerTarget(right, 1));
}

TEST(CombatRuntimeBosses, TransfersReportWhatArrivedAndStopAtTheCap) {
    struct Case {
        const char* name;
        int32_t standing;
        int32_t sent;
        int32_t arrived;
    };
    // The number that arrives is the smallest of the number sent, a batch of 20 and the room left
    // below 30 monsters. With 27 standing and 10 sent, 3 arrive.
    const Case cases[] = {
        {"more than a batch", 0, 25, 20},
        {"a full lane", 30, 5, 0},
        {"room for three", 27, 10, 3},
        {"nothing sent", 0, 0, 0},
    };
    for (const Case& c : cases) {
        CombatRuntime runtime = Versus(Pool({Enemy("mob", Battle::EnemyKind::Normal, 100.0f, 0.0f)}));
        for (int32_t i = 0; i < c.standing; ++i) ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, nullptr));
        EXPECT_EQ(runtime.ReceiveTransferredEnemies(c.sent, 1.0f), c.arrived) << c.name;
        EXPECT_EQ(CombatRuntimeTestAccess::TransferredEnemyCount(runtime), c.arrived) << c.name;
        EXPECT_LE(runtime.AliveCount(), 30) << c.name;
        if (c.sent > 0) {
            // The message names what arrived, not what was sent: 25 sent reads 20, and a full lane
            // reads 0.
            EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(runtime), "對手轉送 " + std::to_string(c.arrived) + " 隻怪物")
                << c.name;
        }
        for (const auto& e : runtime.Enemies()) {
            // Only the arrivals are held to this rule; the monsters placed beforehand are not
            // looked at.
            if (e->IsAutoTransfer) {
                EXPECT_FALSE(e->GeneratesPressure) << c.name;
            }
        }
    }
}

TEST(CombatRuntimeBosses, ShopMonstersNeedAVersusLaneWithRoom) {
    auto pool = Pool({Enemy("mob", Battle::EnemyKind::Normal, 100.0f, 0.0f)});
    const auto bought = Enemy("bought", Battle::EnemyKind::Fast, 100.0f, 0.0f);
    CombatRuntime versus = Versus(pool);
    // A missing definition is turned down even though the lane has room.
    EXPECT_FALSE(versus.TryReceiveShopMonster(nullptr));
    EXPECT_TRUE(versus.TryReceiveShopMonster(bought));
    EXPECT_TRUE(versus.Enemies().back()->IsShopDispatch);
    EXPECT_FALSE(versus.Enemies().back()->GeneratesPressure);
    while (versus.AliveCount() < 30) ASSERT_TRUE(versus.SpawnEnemy(1.0f, true, nullptr, 0, nullptr));
    EXPECT_FALSE(versus.TryReceiveShopMonster(bought));

    // Neither a path nor a side is given, so this lane is no versus lane and refuses the monster
    // despite being empty.
    CombatRuntime solo(Session(NormalOnlyRules()), pool, Battle::BattleModeId::Endless, 1);
    EXPECT_FALSE(solo.TryReceiveShopMonster(bought));
}

TEST(CombatRuntimeBosses, VersusSpawnsFreezeTheirCoreDamage) {
    CombatRuntime runtime = Versus(Pool({Enemy("mob", Battle::EnemyKind::Normal, 100.0f, 0.0f)}));
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, nullptr));
    ASSERT_TRUE(runtime.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("big", Battle::EnemyKind::Boss, 100.0f, 0.0f)));
    // The damage a monster will do to the core is stored as it spawns, by kind: 1 for a normal
    // monster, 30 for a boss.
    EXPECT_EQ(runtime.Enemies()[0]->CoreDamageFixed, 1);
    EXPECT_EQ(runtime.Enemies()[1]->CoreDamageFixed, 30);
    EXPECT_EQ(runtime.Enemies()[0]->PathProgressFixed, 0);
    try {
        runtime.ReceiveTransferredEnemies(1, 1.0f);
    } catch (...) {
        ADD_FAILURE() << "a transfer with ids to spare failed";
    }
}

} // namespace
} // namespace Pelloran::Core::Combat
