#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/maps/battle_path_evaluator.h"
#include "core/maps/battlefield_path_definition.h"

// Every heap allocation in the process is counted, so a query that allocates shows up in its
// counter. GCC cannot see that these replacements pair malloc with free consistently.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Pelloran::Core::Battle::Maps::BattlePathEvaluator;
using Pelloran::Core::Battle::Maps::BattlePathSample;
using Pelloran::Core::Battle::Maps::LaneOrientation;
using Pelloran::Platform::Vector2Int;
using Pelloran::Visuals::BattlefieldPathDefinition;

const BattlePathEvaluator& Canonical() {
    static const BattlePathEvaluator evaluator([] {
        auto path = std::make_shared<BattlefieldPathDefinition>();
        path->ConfigurePvpDualLaneV2();
        return path;
    }());
    return evaluator;
}

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_ResolveFixed(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    int64_t p = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        BattlePathSample sample = path.ResolveFixed(p);
        benchmark::DoNotOptimize(sample);
        p = (p + 37) % 10001;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ResolveFixed);

// A monster stepping along the path: no crossing, the canonical check is not needed.
void BM_GoalCrossingMidPath(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    BattlePathSample crossing;
    const long long before = allocations.load();
    for (auto _ : state) {
        bool crossed = path.TryGetGoalCrossing(5000, 5120, crossing);
        benchmark::DoNotOptimize(crossed);
        benchmark::DoNotOptimize(crossing);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GoalCrossingMidPath);

// The step that reaches the goal: the canonical check runs on every such call.
void BM_GoalCrossingAtGoal(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    BattlePathSample crossing;
    const long long before = allocations.load();
    for (auto _ : state) {
        bool crossed = path.TryGetGoalCrossing(9990, 10040, crossing);
        benchmark::DoNotOptimize(crossed);
        benchmark::DoNotOptimize(crossing);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GoalCrossingAtGoal);

void BM_GoalPlaneCrossingFixed(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    Vector2Int center;
    const long long before = allocations.load();
    for (auto _ : state) {
        bool crossed = path.TryGetGoalPlaneCrossingFixed(9400, 1300, 9600, 1100, LaneOrientation::Bottom, center);
        benchmark::DoNotOptimize(crossed);
        benchmark::DoNotOptimize(center);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GoalPlaneCrossingFixed);

void BM_CanonicalCheck(benchmark::State& state) {
    const BattlePathEvaluator& path = Canonical();
    const long long before = allocations.load();
    for (auto _ : state) {
        bool canonical = path.IsCanonicalPvpV2();
        benchmark::DoNotOptimize(canonical);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CanonicalCheck);

} // namespace
