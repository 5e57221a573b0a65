/*
 * Times the battle random provider and the damage formula on their own, with no session or lane
 * around them. Each benchmark reads the allocation counter after its setup and reports against
 * that reading once the loop ends, so building the objects stays out of the allocation figure.
 * Results go through DoNotOptimize, since the compiler could otherwise drop work whose value is
 * never read.
 */
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"

#include "core/battle/damage_pipeline.h"
#include "core/battle/random_provider.h"

namespace {

using namespace Pelloran::Core::Battle;

void BM_RandomNext(benchmark::State& state) {
    DeterministicRandomProvider random(12345);
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(random.Next(15));
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_RandomNext);

void BM_RandomNextDouble(benchmark::State& state) {
    DeterministicRandomProvider random(12345);
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(random.NextDouble());
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_RandomNextDouble);

// Through the interface, as the battle code draws.
void BM_RandomNextVirtual(benchmark::State& state) {
    DeterministicRandomProvider provider(12345);
    IRandomProvider& random = provider;
    // Letting the address escape keeps the compiler from being sure what stands behind the
    // reference, so the call is less likely to be turned into a direct, inlined one.
    benchmark::DoNotOptimize(&random);
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(random.Next(1000));
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_RandomNextVirtual);

void BM_DamageResolve(benchmark::State& state) {
    const DamageConfig config(100.0f, -1.0f, 0.9f, 1.0f);
    DamageRequest request(200.0f, 1.5f, true, 2.0f, 1.2f, 1.1f, 50.0f, 0.2f, 1.5f, 5.0f, 0.1f, 3.0f, 0.05f, 0.2f, 0.01f,
                          1.0f, 1.0f);
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // Treating the request as possibly changed makes each pass load its fields again, so the
        // formula cannot be folded into a constant or lifted out of the loop.
        benchmark::DoNotOptimize(request);
        const DamageResult result = DamagePipeline::Resolve(request, config);
        benchmark::DoNotOptimize(result);
        // Ties each pass to the result of the one before. The defence drops to 0 only when the
        // damage exceeds 1,000,000 and otherwise keeps its value.
        request.TargetDefense = result.FinalDamage > 1e6f ? 0.0f : request.TargetDefense;
    }
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_DamageResolve);

// Without a config the default one stands in; it must not allocate either.
void BM_DamageResolveDefaultConfig(benchmark::State& state) {
    const DamageRequest request(100.0f, 1.0f, false, 0.0f, 1.0f, 1.0f, 100.0f, 0.0f, 1.0f);
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(DamagePipeline::Resolve(request, nullptr));
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_DamageResolveDefaultConfig);

} // namespace
