#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/path_inferno.h"

namespace {

using namespace Pelloran::Visuals;
using Pelloran::Platform::Vector2;

constexpr float Frame = 1.0f / 60.0f;

// One effects layer with its path-flame pool at the cap: 60 lanes of 97 samples, each a gentle wave, lit
// again under its key as soon as its re-arm allows, so every frame drives 60 burning or re-arming views,
// their ribbons and plumes, the ember stream and the duplicate test of 60 calls.
struct FullInferno {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    CombatParticleSystem* layer = nullptr;
    PathInferno* inferno = nullptr;
    std::vector<std::vector<Vector2>> lanes;
    std::vector<std::string> keys;

    FullInferno() {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        layer = &CombatParticleSystem::GetOrCreate(root);
        inferno = &PathInferno::Of(*layer);
        CombatVisualRandom::Seed(5);
        for (int32_t lane = 0; lane < CombatParticleSystem::MaxPathFlames; ++lane) {
            std::vector<Vector2> points;
            for (int32_t i = 0; i <= 96; ++i) {
                const float t = static_cast<float>(i) / 96.0f;
                points.push_back({-480.0f + 960.0f * t, -800.0f + 26.0f * static_cast<float>(lane) +
                                                            40.0f * std::sin(6.0f * t + static_cast<float>(lane))});
            }
            lanes.push_back(std::move(points));
            keys.push_back("False:solo:" + std::to_string(1000 + lane));
        }
        scene.UpdateCanvas();
    }
    // One lane lit per warm-up frame staggers the burnings; then every lane asks every frame.
    void Light(int64_t frame) {
        if (frame < CombatParticleSystem::MaxPathFlames) {
            const auto lane = static_cast<size_t>(frame);
            inferno->PlayRuzezirePathInferno(lanes[lane], keys[lane], false);
            return;
        }
        for (size_t lane = 0; lane < lanes.size(); ++lane)
            inferno->PlayRuzezirePathInferno(lanes[lane], keys[lane], false);
    }
};

void BM_PathInfernoAtThePoolCap(benchmark::State& state) {
    FullInferno full;
    // 600 frames: every view has burned and re-armed at least twice, every buffer is made.
    Pelloran::Bench::RunSteadyFrames(state, 600, [&](int64_t frame) {
        full.Light(frame);
        full.layer->AdvanceFrame(Frame, frame);
    });
    state.counters["views"] = full.inferno->CreatedPathFlameCount();
    state.counters["burning"] = full.inferno->ActivePathFlameCount();
    state.counters["live_particles"] = full.layer->LiveParticles();
}
BENCHMARK(BM_PathInfernoAtThePoolCap);

// The same frame with the canvas update that rebuilds the ribbon and plume meshes of every burning path.
void BM_PathInfernoAndCanvasUpdateAtThePoolCap(benchmark::State& state) {
    FullInferno full;
    Pelloran::Bench::RunSteadyFrames(state, 600, [&](int64_t frame) {
        full.Light(frame);
        full.layer->AdvanceFrame(Frame, frame);
        full.scene.UpdateCanvas();
    });
    state.counters["views"] = full.inferno->CreatedPathFlameCount();
    state.counters["burning"] = full.inferno->ActivePathFlameCount();
}
BENCHMARK(BM_PathInfernoAndCanvasUpdateAtThePoolCap);

} // namespace
