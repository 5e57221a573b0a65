#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace Pelloran::Bench {

// The test suite's benchmark entries set PELLORAN_BENCH_SMOKE: every benchmark then runs one round, to
// show that it still runs rather than how fast.
inline bool SmokeRun() {
    const char* value = std::getenv("PELLORAN_BENCH_SMOKE");
    return value != nullptr && *value != '\0' && *value != '0';
}

// A fixed iteration count, or one in a smoke run.
inline benchmark::IterationCount Iterations(benchmark::IterationCount count) { return SmokeRun() ? 1 : count; }

} // namespace Pelloran::Bench
