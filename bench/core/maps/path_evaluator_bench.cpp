/*
 * Measures single calls of the battle path evaluator: resolving a position, looking for a goal
 * crossing and checking for the canonical path. The benchmarks share one evaluator, which they
 * fetch before the timed loop. Results go through DoNotOptimize so that the compiler cannot drop
 * the calls, and allocations are counted from just before the loop.
 */
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"

#include <memory>

#include "core/maps/battle_path_evaluator.h"
#include "core/maps/battlefield_path_definition.h"

namespace {

using Pelloran::Core::Maps::BattlefieldPathDefinition;
using Pelloran::Core::Maps::BattlePathEvaluator;
using Pelloran::Core::Maps::BattlePathSample;
using Pelloran::Core::Maps::LaneOrientation;
using Pelloran::Platform::Vector2Int;

// The static is built by the lambda on the first call and reused afterwards. Since callers take
// the reference ahead of their loops, the cost of configuring the path stays out of the timings.
const BattlePathEvaluator& Canonical() {
    static const BattlePathEvaluator evaluator([] {
        auto path = std::make_shared<BattlefieldPathDefinition>();
        path->ConfigurePvpDualLaneV2();
        return path;
    }());
    return evaluator;
}

void BM_ResolveFixed(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    int64_t p = 0;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        BattlePathSample sample = path.ResolveFixed(p);
        benchmark::DoNotOptimize(sample);
        // Keeps p within 0 to 10000: after 9990 comes 10027 % 10001 = 26. As 37 and 10001 have no
        // common factor, the walk visits each position once before it repeats.
        p = (p + 37) % 10001;
    }
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_ResolveFixed);

// A monster stepping along the path: no crossing, the canonical check is not needed.
void BM_GoalCrossingMidPath(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    BattlePathSample crossing;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        bool crossed = path.TryGetGoalCrossing(5000, 5120, crossing);
        benchmark::DoNotOptimize(crossed);
        benchmark::DoNotOptimize(crossing);
    }
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_GoalCrossingMidPath);

// The step that reaches the goal: the canonical check runs on every such call.
void BM_GoalCrossingAtGoal(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    BattlePathSample crossing;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // The step runs from 9990 to 10040 and so passes 10000, the last position that
        // BM_ResolveFixed visits.
        bool crossed = path.TryGetGoalCrossing(9990, 10040, crossing);
        benchmark::DoNotOptimize(crossed);
        benchmark::DoNotOptimize(crossing);
    }
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_GoalCrossingAtGoal);

void BM_GoalPlaneCrossingFixed(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    Vector2Int center;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // The inputs are constants, so the figure stands for this one case and not for an average
        // over many segments.
        bool crossed = path.TryGetGoalPlaneCrossingFixed(9400, 1300, 9600, 1100, LaneOrientation::Bottom, center);
        benchmark::DoNotOptimize(crossed);
        benchmark::DoNotOptimize(center);
    }
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_GoalPlaneCrossingFixed);

// The check on its own, to be set against BM_GoalCrossingAtGoal, where it is part of the call.
void BM_CanonicalCheck(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        bool canonical = path.IsCanonicalPvpV2();
        benchmark::DoNotOptimize(canonical);
    }
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_CanonicalCheck);

} // namespace
