#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/projectile_flights.h"

namespace {

using namespace Pelloran::Visuals;
using Pelloran::Platform::Vector2;

constexpr float Frame = 1.0f / 60.0f;

// One effects layer with its projectile pool at the cap: 96 tracked straight shots of table heroes, one
// critical in four, flying 0.5 s from a row of balls to a row of targets. A shot that lands is launched
// again at once, so every frame moves 96 shots, emits trails, lays strokes and repaints the comets.
struct FullPool {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    CombatParticleSystem* layer = nullptr;
    ProjectileFlights* flights = nullptr;
    Pelloran::Core::Units::UnitDefinition heroes[3];
    int32_t nextId = 1;

    FullPool() {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        layer = &CombatParticleSystem::GetOrCreate(root);
        flights = &ProjectileFlights::Of(*layer);
        const char* ids[] = {"frost", "syl", "stormcrown"};
        for (int i = 0; i < 3; ++i) {
            heroes[i].Configure(ids[i], "Hero", 24, 1, Pelloran::Core::Units::UnitRarity::Legendary, nullptr);
            heroes[i].ConfigureCombat(Pelloran::Core::Units::UnitCombatStyle::Single, 1, 0, 1, 0, 1, 0, 0.5f,
                                      {0.4f, 0.7f, 1, 1});
        }
        Refill();
        scene.UpdateCanvas();
    }
    void Refill() {
        while (flights->ActiveCount() < CombatParticleSystem::MaxProjectiles) {
            const int32_t id = nextId++;
            const float x = static_cast<float>(id % 5) * 120.0f - 240.0f;
            flights->PlayAimedShot(id, &heroes[id % 3], 1 + id % 7, {x, -600}, {x * 0.5f, 400}, 0.5f, id % 4 == 0,
                                   false, static_cast<float>(id % 30) / 60.0f, true);
        }
    }
    void Paint() {
        flights->EnamelWake()->Rebuild();
        if (flights->ContactBrush()) flights->ContactBrush()->Rebuild();
    }
};

void BM_ProjectilePoolFrameAtTheCap(benchmark::State& state) {
    FullPool full;
    // 240 frames reach the steady state: every view, particle and mesh buffer made once.
    Pelloran::Bench::RunSteadyFrames(state, 240, [&](int64_t frame) {
        full.layer->AdvanceFrame(Frame, frame);
        full.Refill();
        full.Paint();
    });
    state.counters["shots"] = full.flights->ActiveCount();
    state.counters["live_particles"] = full.layer->LiveParticles();
    state.counters["comet_vertices"] = full.flights->EnamelWake()->GetMesh().VertexCount();
}
BENCHMARK(BM_ProjectilePoolFrameAtTheCap);

// The same frame with the canvas update that lays out and re-meshes what moved.
void BM_ProjectilePoolFrameAndCanvasUpdate(benchmark::State& state) {
    FullPool full;
    Pelloran::Bench::RunSteadyFrames(state, 240, [&](int64_t frame) {
        full.layer->AdvanceFrame(Frame, frame);
        full.Refill();
        full.scene.UpdateCanvas();
    });
}
BENCHMARK(BM_ProjectilePoolFrameAndCanvasUpdate);

} // namespace
