/*
 * Times a single combat lane in two ways: one tick of a settled lane with a full board, and whole
 * challenge runs played until they are decided or reach a time limit. The steady benchmark divides
 * its time per tick by a floor measured in the same process, which compares better between
 * machines than bare nanoseconds. Seeds are fixed and the simulation moves by a constant step
 * rather than by the clock, so the load does not depend on how fast the machine is.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "combat_bench_fixtures.h"

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/battle/damage_pipeline.h"
#include "core/combat/combat_runtime.h"
#include "core/units/unit_definition.h"
#include "platform/base/json_fields.h"

namespace {

using namespace Pelloran::Core;
using namespace Pelloran::Core::Battle;
using namespace Pelloran::Core::Combat;
using namespace Pelloran::Core::Records;
using namespace Pelloran::Core::Battle::BenchFixtures;
using Clock = std::chrono::steady_clock;

constexpr float Step = 1.0f / 60.0f;

// A lane of 30 monsters that can neither die nor move and a board of 15 heroes firing at them, run
// until its shots and statuses have settled.
struct SteadyLane {
    std::shared_ptr<BattleSession> session = std::make_shared<BattleSession>(Rules(), Roster(), 4242);
    std::unique_ptr<CombatRuntime> runtime;

    SteadyLane() {
        session->SetGold(1 << 30);
        int32_t slot = -1;
        // Summons until the session refuses. With this much gold the refusal should come from a
        // full board and not from an empty purse.
        while (session->TrySummon(slot) == SummonFailure::None) {}
        auto pool = std::make_shared<const EnemyPool>(EnemyPool{Enemy("wall", EnemyKind::Normal, 1.0e30f, 0.0f)});
        // Waves that never end and no spawns of their own: the lane holds only the enemies spawned below.
        const SoloModeRunRules still({.Mode = BattleModeId::Endless,
                                      .RunKind = SoloRunKind::Endless,
                                      .WaveDurationSeconds = 1.0e9f,
                                      .CheckpointInterval = 1,
                                      .MaximumActiveEnemies = 100,
                                      .SpawnIntervalBase = 1.0e9f,
                                      .SpawnIntervalDecay = 0.0f,
                                      .MinimumSpawnInterval = 1.0e9f});
        runtime = std::make_unique<CombatRuntime>(session, pool, BattleModeId::Endless, 4242, nullptr, -1, nullptr,
                                                  nullptr, nullptr, nullptr, still);
        for (int i = 0; i < 30; ++i) runtime->SpawnEnemy(1.0f, true, nullptr, 0, nullptr);
        // 3600 steps of 1/60 s play one minute of lane time before anything is measured.
        for (int i = 0; i < 3600; ++i) runtime->Tick(Step);
    }
};

// The least a tick must do for 30 monsters: one damage formula and one status step each.
double FloorNanoseconds() {
    const DamageConfig config(100.0f, -1.0f, 0.9f, 1.0f);
    std::vector<StatusEffectCollection> statuses(30);
    // The slow lasts 1e9 s, while 20,000 rounds of 1/60 s add up to only about 333 s, so every
    // Advance has a live effect to work on.
    for (auto& s : statuses) s.Apply(StatusEffectCollection::Timed(StatusEffectKind::Slow, 1, 1.0e9f, 0.6f), 0.0f);
    std::vector<StatusEffectCollection::PeriodicTick> ticks;
    ticks.reserve(8);
    DamageRequest request(40.0f, 1.0f, false, 1.5f, 1.0f, 1.0f, 5.0f, 0.1f, 1.0f);
    const int rounds = 20000;
    float sink = 0.0f;
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (auto& s : statuses) {
            // Clearing keeps the capacity, so the list itself allocates nothing in the timed loop
            // unless more than eight ticks arrive at once.
            ticks.clear();
            s.Advance(Step, ticks);
            sink += DamagePipeline::Resolve(request, config).FinalDamage;
        }
        // Makes the request depend on the running sum, so the damage cannot be computed once and
        // reused for every round.
        request.Attack = sink > 1e30f ? 1.0f : request.Attack;
    }
    benchmark::DoNotOptimize(sink);
    // Divided by the rounds and not by the 30 statuses as well: the result stands for all 30
    // monsters and compares directly with one lane tick.
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / rounds;
}

void BM_LaneTickFullBoard(benchmark::State& state) {
    SteadyLane lane;
    // Measured before the allocation count is read, so the vectors the floor builds do not show up
    // in the lane's figure.
    const double floor = FloorNanoseconds();
    const long long before = Pelloran::Bench::AllocationCount();
    // The library's own timing cannot be read from inside the benchmark, so the ratio to the floor
    // needs a clock of its own.
    const auto start = Clock::now();
    for (auto _ : state) lane.runtime->Tick(Step);
    const double perTick = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    Pelloran::Bench::ReportAllocations(state, before);
    state.counters["live_enemies"] = static_cast<double>(lane.runtime->AliveCount());
    state.counters["floor_ns"] = floor;
    state.counters["ratio_to_floor"] = perTick / floor;
    // A share of 1 means the tick uses up the whole goal of 10,000 ns; a tick of 2,500 ns gives
    // 0.25.
    state.counters["goal_10us_share"] = perTick / 10000.0;
}
BENCHMARK(BM_LaneTickFullBoard);

// A 40-wave challenge run of 20 s waves on one lone lane, played headless in steps of 1 / range(0) s
// with a summon whenever gold allows and a merge every two seconds; real time is the floor.
void BM_ChallengeRun40Waves(benchmark::State& state) {
    const float step = 1.0f / static_cast<float>(state.range(0));
    // Two seconds counted in frames: 120 at 60 steps a second and 60 at 30, so both arguments try
    // merges at the same pace in lane time.
    const int32_t mergeEvery = static_cast<int32_t>(2 * state.range(0));
    const EnemyPool monsters{
        Enemy("slime", EnemyKind::Normal, 120.0f, 0.6f),    Enemy("runner", EnemyKind::Fast, 90.0f, 1.0f),
        Enemy("brute", EnemyKind::Armored, 260.0f, 0.5f),   Enemy("guard", EnemyKind::Shield, 150.0f, 0.6f),
        Enemy("elite", EnemyKind::Elite, 300.0f, 0.6f),     Enemy("rift", EnemyKind::SplitElite, 340.0f, 0.6f),
        Enemy("spark", EnemyKind::Lightning, 110.0f, 0.8f), Enemy("warden", EnemyKind::Boss, 400.0f, 0.4f)};
    auto pool = std::make_shared<const EnemyPool>(monsters);
    const SoloModeRunRules rules({.WaveLimit = 40,
                                  .WaveDurationSeconds = 20.0f,
                                  .PerWaveHealthMultiplier = 1.02f,
                                  .SpawnIntervalBase = 1.2f,
                                  .SpawnIntervalDecay = 0.02f,
                                  .MinimumSpawnInterval = 0.5f});
    double simulated = 0.0;
    double wall = 0.0;
    int64_t ticks = 0;
    for (auto _ : state) {
        // A run uses up its session and lane, so each pass builds new ones. The clock kept by hand
        // starts after that, while the time the library reports includes it.
        auto session = std::make_shared<BattleSession>(Rules(), Roster(), 99, nullptr, nullptr, nullptr, nullptr, 2);
        session->SetGold(1 << 20);
        CombatRuntime lane(session, pool, BattleModeId::Challenge, 99, nullptr, -1, nullptr, nullptr, nullptr, nullptr,
                           rules);
        const auto start = Clock::now();
        int32_t frame = 0;
        // The limit is 800 + 40 * 20 = 1,600 s, twice the 800 s that 40 waves of 20 s take, and
        // stops a run that never reaches an outcome.
        while (lane.Outcome() == BattleOutcome::Playing && lane.ElapsedSeconds() < 800.0f + 40.0f * 20.0f) {
            int32_t slot = -1;
            // Tries one summon on each of two boards. A refusal, whatever its reason, is ignored
            // and the next frame tries again.
            for (int32_t board = 0; board < 2; ++board) session->TrySummon(board, slot);
            if (frame % mergeEvery == 0) {
                const auto& units = session->Board();
                bool merged = false;
                // Tries pairs with the lower slot as source until one merge succeeds, so a round
                // makes at most one. Frame 0 passes the test above too, right after the first
                // summons.
                for (size_t a = 0; a < units.size() && !merged; ++a) {
                    for (size_t b = a + 1; b < units.size() && !merged; ++b) {
                        merged =
                            session->TryMerge(static_cast<int32_t>(a), static_cast<int32_t>(b)) == MergeFailure::None;
                    }
                }
            }
            lane.Tick(step);
            ++frame;
        }
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += lane.ElapsedSeconds();
        ticks += frame;
        benchmark::DoNotOptimize(lane.TotalDamage());
        // Overwritten in each pass, so outcome and waves describe the last run, while the speed
        // figures below are taken over all runs.
        state.counters["outcome"] = static_cast<double>(lane.Outcome());
        state.counters["waves"] = static_cast<double>(lane.Wave());
    }
    // Lane seconds played per second of wall time: 800 s played in 0.1 s give 8,000, which is a
    // share of 0.8 below.
    state.counters["times_real_time"] = simulated / wall;
    // The goal is 10,000 times real time at 60 steps a second.
    state.counters["goal_10000x_share"] = simulated / wall / 10000.0;
    state.counters["us_per_tick"] = wall * 1.0e6 / static_cast<double>(ticks);
}
BENCHMARK(BM_ChallengeRun40Waves)->Arg(60)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace
