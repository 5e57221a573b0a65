#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/damage_number_system.h"

namespace {

using Pelloran::Core::Records::DamageElement;
using Pelloran::Core::Records::DamageSourceKind;
using Pelloran::Platform::Vector2;
using Pelloran::Visuals::DamageNumberSystem;
using Mode = DamageNumberSystem::DamageNumberDisplayMode;

constexpr float Frame = 1.0f / 60.0f;
constexpr int32_t Live = 300;

// A layer of 300 views kept full: every frame steps 300 live numbers, and the ones that end are replaced
// at once by new hits of every style (basic, skill, ultimate and burning hits, one critical in five,
// a third of them stationary) on 40 targets spread over the battle area.
struct FullLayer {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    DamageNumberSystem* layer = nullptr;
    Pelloran::Core::Records::DamageAppliedEvent hit;
    int64_t sequence = 1;
    int64_t shown = 0;

    FullLayer() {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        layer = &DamageNumberSystem::Create(&root, nullptr, Live);
        hit.SourceUnitId = "arc";
        hit.LanePlayerId = "p1";
        Refill();
        scene.UpdateCanvas();
    }
    void Refill() {
        while (layer->ActiveCount() < Live) {
            const int64_t s = sequence++;
            constexpr DamageSourceKind kinds[] = {DamageSourceKind::Basic, DamageSourceKind::Skill,
                                                  DamageSourceKind::Ultimate, DamageSourceKind::Status};
            hit.Sequence = s;
            hit.TargetRuntimeId = static_cast<int32_t>(1 + s % 40);
            hit.AppliedAmount = static_cast<float>(10 + (s * 37) % 50000);
            hit.Critical = s % 5 == 0;
            hit.SourceKind = kinds[s % 4];
            hit.Element = hit.SourceKind == DamageSourceKind::Status ? DamageElement::Fire : DamageElement::Neutral;
            const Vector2 at{static_cast<float>(s % 9) * 100.0f - 400.0f, static_cast<float>(s % 13) * 120.0f - 720.0f};
            if (layer->Show(hit, at, s % 3 == 0 ? Mode::Stationary : Mode::Floating, false)) ++shown;
        }
    }
};

void BM_DamageNumbersFrameWith300Live(benchmark::State& state) {
    FullLayer full;
    // 120 frames reach the steady state: every view has shown a number and every text buffer has grown.
    const int64_t before = full.shown;
    int64_t frames = 0;
    Pelloran::Bench::RunSteadyFrames(state, 120, [&](int64_t) {
        full.layer->Advance(Frame);
        full.Refill();
        ++frames;
    });
    state.counters["live"] = full.layer->ActiveCount();
    state.counters["shown_per_frame"] = static_cast<double>(full.shown - before) / static_cast<double>(frames);
}
BENCHMARK(BM_DamageNumbersFrameWith300Live);

// The same frame with the canvas update that lays out and re-meshes what changed. Its warm-up is longer:
// a text mesh grows the first time its view shows a longer number, so every view must have shown one of
// the longest texts (six characters) before the frames are steady.
void BM_DamageNumbersFrameAndCanvasUpdate(benchmark::State& state) {
    FullLayer full;
    Pelloran::Bench::RunSteadyFrames(state, 1200, [&](int64_t) {
        full.layer->Advance(Frame);
        full.Refill();
        full.scene.UpdateCanvas();
    });
    state.counters["live"] = full.layer->ActiveCount();
}
BENCHMARK(BM_DamageNumbersFrameAndCanvasUpdate);

} // namespace
