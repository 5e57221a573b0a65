/*
 * Times writing a lane's runtime into a snapshot and putting a lane back from one. Both benchmarks
 * start from the same fixture, a versus lane played for about a minute so that its shots, timers
 * and histories have filled up. The capture benchmark measures only what the runtime writes by
 * itself. The restore works from a wider snapshot, to which the fixture adds the board, the
 * enemies, the damage events, the random states and the lane's counters. The list sizes reported
 * beside each time tell how much data it covers.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "combat_bench_fixtures.h"

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_path_evaluator.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/records/lane_snapshot.h"
#include "core/units/unit_definition.h"
#include "platform/base/json_fields.h"

namespace {

using namespace Pelloran::Core;
using namespace Pelloran::Core::Battle;
using namespace Pelloran::Core::Combat;
using namespace Pelloran::Core::Battle::BenchFixtures;

constexpr float Step = 1.0f / 60.0f;

// Takes three arguments where the Hero of the shared fixtures needs at least four, so both names
// can be visible without making a call ambiguous. The flight time is a flat 0.4 s, as the last
// argument turns scaling by distance off.
std::shared_ptr<Units::UnitDefinition> Hero(const char* id, float attack, float rate) {
    auto unit = std::make_shared<Units::UnitDefinition>();
    unit->Configure(id, "", attack, rate, Units::UnitRarity::Legendary, nullptr);
    // Shots long enough in flight that the lane always has some on the way.
    unit->ConfigureCombat(unit->CombatStyle(), unit->TargetCount(), unit->SecondaryDamageMultiplier(),
                          unit->SlowMultiplier(), unit->SlowDuration(), unit->BossDamageMultiplier(),
                          unit->AuraDamagePerStar(), 0.4f, unit->DisplayColor(), false);
    return unit;
}

Pelloran::Core::Records::EnemySnapshot Capture(const EnemyRuntime& e) {
    Pelloran::Core::Records::EnemySnapshot s;
    e.WriteSnapshot(s);
    return s;
}

// A versus lane at its fullest: 15 heroes, 30 standing monsters that never fall, shots in flight, a
// full resolution history and a full damage ring. Driven by the lane's step functions (a versus lane
// is not ticked on its own).
struct FullVersusLane {
    std::shared_ptr<BattleSession> session;
    std::unique_ptr<CombatRuntime> runtime;

    FullVersusLane() {
        BattleSession::UnitRoster roster{Hero("nova", 45.0f, 1.2f), Hero("ember", 40.0f, 1.0f),
                                         Hero("frost", 30.0f, 0.9f), Hero("far", 35.0f, 1.1f)};
        session = std::make_shared<BattleSession>(Rules(), roster, 4242);
        session->SetGold(1 << 30);
        int32_t slot = -1;
        // Gold is plentiful, so the loop should end on a full board; a refusal for any other
        // reason would end it just the same and leave fewer heroes.
        while (session->TrySummon(slot) == SummonFailure::None) {}
        auto e = std::make_shared<EnemyDefinition>();
        e->Configure("wall", "wall", EnemyKind::Normal, 1.0e30f, 0.0f, 5.0f, 0.1f, 10,
                     Pelloran::Platform::Color::White());
        auto path = std::make_shared<Pelloran::Core::Maps::BattlefieldPathDefinition>();
        path->ConfigurePvpDualLaneV2();
        // The path has to be configured before this point, since the evaluator is built from it
        // here. The last argument is the lane's slot on the dual path.
        runtime = std::make_unique<CombatRuntime>(session, std::make_shared<const EnemyPool>(EnemyPool{e}),
                                                  BattleModeId::Endless, 4242,
                                                  std::make_shared<const Maps::BattlePathEvaluator>(path), 0);
        for (int i = 0; i < 30; ++i) runtime->SpawnEnemy(1.0f, true, nullptr, 0, nullptr);
        // The heroes fire together; half a second past the minute finds their shots in flight.
        for (int i = 0; i < 3630; ++i) {
            // One step played by hand: the tick opens, passives and attacks are scheduled, shots
            // are resolved, and cleanup comes last, once the hits of this step are in.
            runtime->BeginTick(Step);
            runtime->SchedulePassives(Step);
            runtime->ScheduleAttacks(0.0f);
            runtime->ResolveProjectiles();
            runtime->CleanupAndReward();
        }
    }

    // Puts together the snapshot that the restore benchmark reads. The runtime writes its own part
    // first, and the rest is then filled from the session's board and the runtime's accessors, so
    // a field added to the lane's state may need a line here as well.
    Pelloran::Core::Records::LaneSnapshot Snapshot() const {
        Pelloran::Core::Records::LaneSnapshot lane;
        runtime->WriteRuntimeSnapshot(&lane);
        // The board the lane's timers and shots name, as the match's capture writes it.
        const auto& board = session->Board();
        for (size_t slot = 0; slot < board.size(); ++slot) {
            const auto& unit = board[slot];
            // Empty slots are left out of the list, so an entry's position says nothing about its
            // place on the board and each one carries its slot number.
            if (!unit) continue;
            Pelloran::Core::Records::BoardUnitSnapshot entry;
            entry.Slot = static_cast<int32_t>(slot);
            entry.RuntimeId = unit->RuntimeId;
            if (unit->Definition) entry.UnitId = unit->Definition->Id();
            entry.StarRank = unit->StarRank;
            lane.Board.push_back(std::move(entry));
        }
        for (const auto& enemy : runtime->Enemies()) lane.EnemyStates.push_back(Capture(*enemy));
        // Asks for the ring's whole capacity, so no event is held back by the limit.
        runtime->DamageEvents().CopyLatest(&lane.RecentDamageEvents, CombatRuntime::DamageEventCapacity);
        lane.NextLaneLocalEnemyRuntimeId = runtime->NextLaneLocalEnemyRuntimeId();
        // The session and the lane each keep a random state of their own. Both must be saved for a
        // restored lane to go on with the same draws.
        lane.BattleRandomState = session->RandomState();
        lane.CombatRandomState = runtime->RandomState();
        lane.Lives = runtime->Lives();
        lane.Wave = runtime->Wave();
        lane.Kills = runtime->DefeatedEnemies();
        return lane;
    }

    // Counts what is in the snapshot passed in, not what is in the live lane, so the two
    // benchmarks can show different figures for the same fixture.
    void Describe(benchmark::State& state, const Pelloran::Core::Records::LaneSnapshot& lane) const {
        state.counters["enemies"] = static_cast<double>(lane.EnemyStates.size());
        state.counters["shots"] = static_cast<double>(lane.ProjectileStates.size());
        state.counters["resolutions"] = static_cast<double>(lane.RecentProjectileResolutions.size());
        // A snapshot with no damage events shows no such counter at all, rather than a 0.
        if (!lane.RecentDamageEvents.empty()) {
            state.counters["damage_events"] = static_cast<double>(lane.RecentDamageEvents.size());
        }
        state.counters["attack_timers"] = static_cast<double>(lane.AttackTimers.size());
    }
};

// The per-frame capture into a snapshot kept between frames.
void BM_WriteRuntimeSnapshotFullLane(benchmark::State& state) {
    FullVersusLane lane;
    Pelloran::Core::Records::LaneSnapshot kept;
    // The first write lets the lists grow to their size before counting starts. Later writes into
    // the same snapshot can reuse that memory, so the loop shows the steady cost of a frame.
    lane.runtime->WriteRuntimeSnapshot(&kept);
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        lane.runtime->WriteRuntimeSnapshot(&kept);
        benchmark::DoNotOptimize(kept.ProjectileStates.data());
    }
    Pelloran::Bench::ReportAllocations(state, before);
    lane.Describe(state, kept);
}
BENCHMARK(BM_WriteRuntimeSnapshotFullLane);

// Preparing and applying a full lane's snapshot, as a rebuild from the server does once per lane.
void BM_PvpLaneRestoreFullLane(benchmark::State& state) {
    FullVersusLane lane;
    // Built once, outside the loop, so its cost is not measured and every pass restores the same
    // state.
    const Pelloran::Core::Records::LaneSnapshot snapshot = lane.Snapshot();
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // Preparing yields a separate value that is then applied, and both halves are timed. The
        // lane is not stepped between passes, so from the second pass on it is restored to the
        // state it was just given.
        lane.runtime->ApplyPreparedPvpLaneRestore(lane.runtime->PrepareValidatedPvpLaneRestore(&snapshot));
    }
    Pelloran::Bench::ReportAllocations(state, before);
    lane.Describe(state, snapshot);
}
BENCHMARK(BM_PvpLaneRestoreFullLane);

} // namespace
