#pragma once

#include <chrono>

#include "bench/support/allocation_counter.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/scene.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Bench {

struct FrameCost {
    double Micros = 0;
    long long Allocations = 0;
};

// One canvas pass over a screen of a single full-size image: the floor a screen's own cost is read
// against on the same machine in the same run.
inline FrameCost MeasureBareFrame(Platform::Canvas::Node& root, Platform::Canvas::Scene& scene) {
    using Clock = std::chrono::steady_clock;
    Platform::Canvas::Node& bare = UI::UiFactory::Rect("BareScreen", root, {0, 0}, {1, 1});
    bare.AddComponent<Platform::Canvas::Image>();
    const long long before = AllocationCount();
    const Clock::time_point start = Clock::now();
    scene.UpdateCanvas();
    FrameCost cost;
    cost.Micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    cost.Allocations = AllocationCount() - before;
    bare.DestroyImmediate();
    return cost;
}

} // namespace Pelloran::Bench
