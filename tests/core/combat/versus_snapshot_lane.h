#pragma once

// A versus lane for the snapshot and restore tests, driven by the lane's own step functions, and the
// lane snapshot written the way the match layer captures one.

#include <memory>
#include <string>
#include <vector>

#include "../battle/battle_session_test_support.h"
#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/records/enemy_snapshot.h"
#include "core/records/lane_snapshot.h"

namespace Pelloran::Core::Combat::CombatTest {

inline Records::EnemySnapshot CaptureEnemy(const Battle::EnemyRuntime& e) {
    Records::EnemySnapshot s;
    e.WriteSnapshot(s);
    return s;
}

// The combat fields of a lane snapshot: the runtime's own, the monsters and the lane summary, with the
// board the timers belong to.
inline Records::LaneSnapshot CaptureCombat(const CombatRuntime& runtime) {
    Records::LaneSnapshot lane;
    lane.Board = Battle::TestSupport::Capture(CombatRuntimeTestAccess::Battle(runtime)).Board;
    runtime.WriteRuntimeSnapshot(&lane);
    for (const auto& enemy : runtime.Enemies()) lane.EnemyStates.push_back(CaptureEnemy(*enemy));
    runtime.DamageEvents().CopyLatest(&lane.RecentDamageEvents, CombatRuntime::DamageEventCapacity);
    lane.NextLaneLocalEnemyRuntimeId = runtime.NextLaneLocalEnemyRuntimeId();
    lane.CombatRandomState = runtime.RandomState();
    lane.Lives = runtime.Lives();
    lane.Shields = runtime.ShieldCharges();
    lane.Wave = runtime.Wave();
    lane.Kills = runtime.DefeatedEnemies();
    lane.Finished = runtime.Outcome() != BattleOutcome::Playing;
    return lane;
}

// Heroes on slots 0..2 of a 5 x 3 board over a versus lane whose monsters stand still; the spawn stream
// and every shot draw from the lane's generator.
struct VersusLane {
    std::shared_ptr<Battle::BattleSession> session;
    std::unique_ptr<CombatRuntime> runtime;

    static std::vector<std::shared_ptr<const Units::UnitDefinition>> Roster() {
        auto chain = Hero("chain", 60.0f, 1.3f);
        chain->ConfigureMechanic(Units::UnitMechanicKind::ChainReach, "chain", "", 0.5f, 0.0f, 0.0f);
        auto cadence = Hero("cadence", 40.0f, 1.6f);
        cadence->ConfigureMechanic(Units::UnitMechanicKind::CadenceBurst, "cadence", "", 0.5f, 0.0f, 0.0f);
        auto nova = Hero("nova", 80.0f, 1.0f);
        // Shots long enough in flight that a capture finds some on the way.
        for (const auto& hero : {nova, chain, cadence}) EditCombat(*hero, [](HeroCombat& c) { c.travel = 0.4f; });
        return {nova, chain, cadence};
    }

    static std::shared_ptr<const Battle::EnemyPool> Monsters() {
        static const auto pool = Pool({Enemy("idle", Battle::EnemyKind::Normal, 600.0f, 0.0f),
                                       Enemy("warden", Battle::EnemyKind::Boss, 400.0f, 0.0f)});
        return pool;
    }

    // Monsters that walk, too slowly to reach the goal within a test.
    static std::shared_ptr<const Battle::EnemyPool> Walkers() {
        static const auto pool = Pool({Enemy("idle", Battle::EnemyKind::Normal, 600.0f, 0.5f),
                                       Enemy("warden", Battle::EnemyKind::Boss, 400.0f, 0.3f)});
        return pool;
    }

    explicit VersusLane(int32_t seed = 11, std::shared_ptr<const Battle::EnemyPool> monsters = Monsters()) {
        session = Session(NormalOnlyRules(), Roster());
        Battle::TestSupport::Arrange(*session, {{0, 1, "nova", 2}, {1, 2, "chain", 1}, {2, 3, "cadence", 1}});
        runtime = std::make_unique<CombatRuntime>(session, std::move(monsters), Battle::BattleModeId::Endless, seed,
                                                  CanonicalPvpPath(), 0);
    }

    // The steps of a lane tick that exist for a versus lane, but movement (the versus mover is its own).
    void Step(float seconds) {
        if (!runtime->BeginTick(seconds)) return;
        CombatRuntimeTestAccess::SpawnEnemies(*runtime, seconds);
        CombatRuntimeTestAccess::TickSwiftBlade(*runtime, seconds);
        runtime->SchedulePassives(seconds);
        runtime->ScheduleAttacks(0.0f);
        runtime->ResolveProjectiles();
        runtime->CleanupAndReward();
        CombatRuntimeTestAccess::EvaluateOutcome(*runtime);
    }

    void Run(int32_t steps, float seconds = 1.0f / 30.0f) {
        for (int32_t i = 0; i < steps; ++i) Step(seconds);
    }

    // Whole versus ticks, as the match layer runs them; answers the goal candidates seen.
    size_t RunVersus(int32_t steps, float seconds = 1.0f / 30.0f) {
        size_t candidates = 0;
        for (int32_t i = 0; i < steps; ++i) {
            runtime->ValidatePvpTickPreconditions(seconds, 0, false);
            candidates += runtime->TickPvp(seconds).size();
            runtime->CompletePvpTick();
        }
        return candidates;
    }
};

} // namespace Pelloran::Core::Combat::CombatTest
