#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/allocation_counter.h"

namespace Pelloran::Bench {

// Runs `warm` for the first `warmup` frames, so that every view and buffer exists, then `steady` once
// per iteration, and reports the allocations of the steady frames. Frame numbers count on from the
// warm-up, so no two frames share one.
template <class Warm, class Steady>
void RunSteadyFrames(benchmark::State& state, int64_t warmup, Warm&& warm, Steady&& steady) {
    int64_t frame = 0;
    for (; frame < warmup; ++frame) warm(frame);
    const long long before = AllocationCount();
    for (auto _ : state) steady(frame++);
    ReportAllocations(state, before);
}

template <class Frame>
void RunSteadyFrames(benchmark::State& state, int64_t warmup, Frame&& frame) {
    RunSteadyFrames(state, warmup, frame, frame);
}

} // namespace Pelloran::Bench
