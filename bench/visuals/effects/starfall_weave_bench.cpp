#include <benchmark/benchmark.h>

#include <array>
#include <optional>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/starfall_pool.h"

namespace {

using namespace Pelloran::Visuals;
using Pelloran::Core::Records::HitResolutionKind;
using Pelloran::Platform::Color;
using Pelloran::Platform::Vector2;
using Kind = Pelloran::Visuals::StarBurstWeave::Kind;

constexpr float Frame = 1.0f / 60.0f;
constexpr int32_t Stones = 20;

// Twenty falling stars at every moment, half of them locked on a walking monster, each resolved after
// its dive and a short rest and replaced by a new one; and the weave kept at its sixteen bursts.
struct StarfallFrame {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    CombatParticleSystem* layer = nullptr;
    Vector2 monster{0, 0};
    std::array<int32_t, Stones> ids{};
    std::array<float, Stones> ages{};
    int32_t nextId = 1;
    int32_t bursts = 0;

    StarfallFrame() {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        layer = &CombatParticleSystem::GetOrCreate(root);
        for (int32_t i = 0; i < Stones; ++i) Launch(i, -0.03f * static_cast<float>(i));
        TopUpWeave();
        scene.UpdateCanvas();
    }
    void Launch(int32_t slot, float elapsed) {
        const int32_t id = nextId++;
        ids[static_cast<size_t>(slot)] = id;
        ages[static_cast<size_t>(slot)] = elapsed;
        const Vector2 target{-300.0f + 30.0f * static_cast<float>(slot), 400.0f - 20.0f * static_cast<float>(slot)};
        CombatParticleSystem::TargetResolver follow;
        if (slot % 2 == 0) follow = [m = &monster]() -> std::optional<Vector2> { return *m; };
        layer->PlayStarfall(id, target, std::move(follow), elapsed, std::nullopt, slot % 5 == 0);
    }
    void TopUpWeave() {
        while (layer->Weave() == nullptr || layer->Weave()->Live() < Pelloran::Visuals::StarBurstWeave::Capacity) {
            const float x = -400.0f + 50.0f * static_cast<float>(bursts % 16);
            layer->Burst(bursts % 2 == 0 ? Kind::Shield : Kind::Ascend, {x, 0}, {1, 0.72f, 0.19f, 1}, {x, -200},
                         bursts % 4 == 1);
            ++bursts;
        }
        // One kill a frame against the full weave: refused or displacing, never growing.
        layer->Burst(Kind::Dismiss, {0, static_cast<float>(bursts % 7) * 60.0f}, Color::White(), {}, false);
    }
    void Step(int64_t frame) {
        monster.x = static_cast<float>(frame % 600) - 300.0f;
        for (int32_t i = 0; i < Stones; ++i) {
            float& age = ages[static_cast<size_t>(i)];
            age += Frame;
            if (age < StarfallPool::DiveSeconds + 0.1f) continue;
            layer->ResolveStarfall(ids[static_cast<size_t>(i)],
                                   i % 3 == 0 ? HitResolutionKind::Missed : HitResolutionKind::Confirmed);
            Launch(i, -0.2f);
        }
        TopUpWeave();
        layer->AdvanceFrame(Frame, frame);
    }
};

void BM_TwentyFallingStarsAndAFullWeave(benchmark::State& state) {
    StarfallFrame f;
    // 240 frames make every comet, burst graphic and particle once.
    Pelloran::Bench::RunSteadyFrames(state, 240, [&](int64_t frame) { f.Step(frame); });
    state.counters["flying"] = f.layer->Starfall()->Flying();
    state.counters["bursts"] = f.layer->Weave()->Live();
}
BENCHMARK(BM_TwentyFallingStarsAndAFullWeave);

// The same frame with the canvas update that re-meshes the tails, the bursts and the weave.
void BM_TwentyFallingStarsAndAFullWeaveWithCanvasUpdate(benchmark::State& state) {
    StarfallFrame f;
    Pelloran::Bench::RunSteadyFrames(state, 240, [&](int64_t frame) {
        f.Step(frame);
        f.scene.UpdateCanvas();
    });
    state.counters["comets"] = static_cast<double>(f.layer->Starfall()->Comets().size());
    state.counters["burst_graphics"] = static_cast<double>(f.layer->Starfall()->Bursts().size());
}
BENCHMARK(BM_TwentyFallingStarsAndAFullWeaveWithCanvasUpdate);

} // namespace
