#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_particle_system.h"

namespace {

using namespace Pelloran::Visuals;
using Pelloran::Platform::Color;

constexpr float Frame = 1.0f / 60.0f;

// A pool of the later effects with nothing to do, so the frame walks every step.
class IdlePool final : public ICombatEffectPool {
public:
    void Advance(CombatParticleSystem&, const CombatFrame& frame) override { benchmark::DoNotOptimize(frame); }
};

// One effects layer with every pool at its cap: 320 particles, 32 rings and 96 tracked ids of each kind.
// Particles and rings that end are spawned again at once, and ids that age out are registered again.
struct FullLayer {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    CombatParticleSystem* layer = nullptr;
    int32_t nextId = 1;

    FullLayer() {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        layer = &CombatParticleSystem::GetOrCreate(root);
        for (int s = 0; s < CombatFrameStepCount; ++s)
            layer->Install(static_cast<CombatFrameStep>(s), std::make_unique<IdlePool>());
        Refill();
        scene.UpdateCanvas();
    }
    void Refill() {
        static constexpr ProjectileShape shapes[] = {ProjectileShape::Orb, ProjectileShape::Star,
                                                     ProjectileShape::SkillRibbon, ProjectileShape::Wing};
        int i = 0;
        while (layer->LiveParticles() < CombatParticleSystem::MaxParticles) {
            layer->SpawnParticle({static_cast<float>(i % 40), 0}, {20, 35}, {1, 0.8f, 0.4f, 0.9f}, 18,
                                 0.4f + 0.001f * static_cast<float>(i), (i % 2) != 0, shapes[i % 4], 15, 0);
            ++i;
        }
        while (layer->LiveRings() < CombatParticleSystem::MaxRings)
            layer->SpawnRing({0, 0}, Color::White(), 10, 90, 0.3f);
        for (auto kind :
             {TrackedEffectKind::Projectile, TrackedEffectKind::FallingStar, TrackedEffectKind::RangerStrike})
            while (layer->Tracked().Count(kind) < TrackedEffects::MaxPerKind)
                layer->Tracked().Register(kind, static_cast<int32_t>(kind), nextId++);
    }
};

void BM_EffectsLayerFrameAtEveryCap(benchmark::State& state) {
    FullLayer full;
    // 120 frames reach the steady state: every view made once.
    Pelloran::Bench::RunSteadyFrames(state, 120, [&](int64_t frame) {
        full.layer->AdvanceFrame(Frame, frame);
        full.Refill();
    });
    state.counters["live_particles"] = full.layer->LiveParticles();
    state.counters["tracked"] = full.layer->Tracked().Count();
}
BENCHMARK(BM_EffectsLayerFrameAtEveryCap);

// The same frame with the canvas update that lays out and re-meshes what moved.
void BM_EffectsLayerFrameAndCanvasUpdate(benchmark::State& state) {
    FullLayer full;
    Pelloran::Bench::RunSteadyFrames(state, 120, [&](int64_t frame) {
        full.layer->AdvanceFrame(Frame, frame);
        full.Refill();
        full.scene.UpdateCanvas();
    });
}
BENCHMARK(BM_EffectsLayerFrameAndCanvasUpdate);

} // namespace
