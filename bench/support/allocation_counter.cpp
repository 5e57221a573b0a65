#include "bench/support/allocation_counter.h"

// Under the sanitizers (the test suite runs every benchmark once) the GL benchmarks keep their window
// to the end, as the drawing tests do, with the same leak checker settings.
#include "tests/support/gl_leak_checks.h"

// The counting operator new is the tests' own (tests/support/counted_allocations.cpp), compiled into
// every benchmark program beside this file.
#include "tests/support/counted_allocations.h"

namespace Pelloran::Bench {

long long AllocationCount() { return Testing::AllocationCount(); }

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

} // namespace Pelloran::Bench
