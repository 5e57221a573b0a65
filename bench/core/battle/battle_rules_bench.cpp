#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/battle/damage_pipeline.h"
#include "core/battle/random_provider.h"

// Every heap allocation in the process is counted, so a draw or a hit that allocates shows up in
// its counter. GCC cannot see that these replacements pair malloc with free consistently.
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

using namespace Pelloran::Core::Battle;

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_RandomNext(benchmark::State& state) {
    DeterministicRandomProvider random(12345);
    const long long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(random.Next(15));
    ReportAllocations(state, before);
}
BENCHMARK(BM_RandomNext);

void BM_RandomNextDouble(benchmark::State& state) {
    DeterministicRandomProvider random(12345);
    const long long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(random.NextDouble());
    ReportAllocations(state, before);
}
BENCHMARK(BM_RandomNextDouble);

// Through the interface, as the battle code draws.
void BM_RandomNextVirtual(benchmark::State& state) {
    DeterministicRandomProvider provider(12345);
    IRandomProvider& random = provider;
    benchmark::DoNotOptimize(&random);
    const long long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(random.Next(1000));
    ReportAllocations(state, before);
}
BENCHMARK(BM_RandomNextVirtual);

void BM_DamageResolve(benchmark::State& state) {
    const DamageConfig config(100.0f, -1.0f, 0.9f, 1.0f);
    DamageRequest request(200.0f, 1.5f, true, 2.0f, 1.2f, 1.1f, 50.0f, 0.2f, 1.5f, 5.0f, 0.1f, 3.0f, 0.05f, 0.2f,
                          0.01f, 1.0f, 1.0f);
    const long long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(request);
        const DamageResult result = DamagePipeline::Resolve(request, config);
        benchmark::DoNotOptimize(result);
        request.TargetDefense = result.FinalDamage > 1e6f ? 0.0f : request.TargetDefense;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_DamageResolve);

// Without a config the default one stands in; it must not allocate either.
void BM_DamageResolveDefaultConfig(benchmark::State& state) {
    const DamageRequest request(100.0f, 1.0f, false, 0.0f, 1.0f, 1.0f, 100.0f, 0.0f, 1.0f);
    const long long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(DamagePipeline::Resolve(request, nullptr));
    ReportAllocations(state, before);
}
BENCHMARK(BM_DamageResolveDefaultConfig);

} // namespace
