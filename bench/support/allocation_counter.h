#pragma once

#include <benchmark/benchmark.h>

// Every benchmark program links a global operator new that counts heap allocations, so a query
// that allocates shows up in its counter.
namespace Pelloran::Bench {

long long AllocationCount();

// Sets the "allocs_per_call" counter from the allocations made since `before`.
void ReportAllocations(benchmark::State& state, long long before);

} // namespace Pelloran::Bench
