#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/skill_impacts.h"

namespace {

using namespace Pelloran::Visuals;
using Pelloran::Core::Units::UnitMechanicKind;
using Pelloran::Platform::Color;
using Pelloran::Platform::Vector2;

constexpr double Frame = 1.0 / 60.0;
constexpr int32_t Heroes = 15;

// A full board: fifteen heroes each landing a hit on the lane every frame, one hit in four a kill, an
// elite's shield breaking every twelfth frame, and now and then a legendary passive and a skill impact.
// Every frame is a whole engine frame, so the accent count starts again and the canvas re-meshes.
struct FullBoard {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    CombatParticleSystem* layer = nullptr;
    int64_t accents = 0;

    FullBoard() {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        layer = &CombatParticleSystem::GetOrCreate(root);
        scene.UpdateCanvas();
    }
    void Play(int64_t frame) {
        static constexpr Color Hues[5] = {
            {1.0f, 0.42f, 0.2f, 1.0f}, {0.3f, 0.8f, 1.0f, 1.0f}, {0.7f, 0.4f, 1.0f, 1.0f},
            {1.0f, 0.85f, 0.3f, 1.0f}, {0.4f, 1.0f, 0.6f, 0.9f},
        };
        for (int32_t hero = 0; hero < Heroes; ++hero) {
            const auto k = static_cast<int32_t>((frame + hero) % 60);
            // Enemies spread along the lane, so each kill finds room for its weave.
            const Vector2 enemy{static_cast<float>(hero % 5) * 150.0f - 300.0f,
                                300.0f + static_cast<float>(k) * 9.0f - static_cast<float>(hero / 5) * 120.0f};
            CombatSkillImpacts::PlayDamageAccent(*layer, enemy, Hues[hero % 5], (frame + hero) % 4 == 0);
        }
        accents += layer->Accents();
        if (frame % 12 == 0) CombatSkillImpacts::PlayEliteShieldBreak(*layer, {0, 420});
        if (frame % 30 == 0)
            CombatSkillImpacts::PlayLegendaryPassive(*layer, UnitMechanicKind::TidalPulse, Vector2{0, 200}, false);
        if (frame % 30 == 15)
            CombatSkillImpacts::PlaySkillImpact(*layer, UnitMechanicKind::ChainReach, Vector2{-200, -300},
                                                Vector2{120, 380}, false);
        engine.Frame(Frame);
    }
};

void BM_FullBoardAccents(benchmark::State& state) {
    FullBoard board;
    // Long enough for every pooled particle, ring and mesh buffer to exist.
    Pelloran::Bench::RunSteadyFrames(state, 240, [&](int64_t frame) { board.Play(frame); });
    state.counters["accents_per_frame"] =
        static_cast<double>(board.accents) / static_cast<double>(board.engine.FrameCount());
    state.counters["live_particles"] = board.layer->LiveParticles();
    state.counters["live_rings"] = board.layer->LiveRings();
    state.counters["weave_bursts"] = board.layer->Weave() ? board.layer->Weave()->Live() : 0;
}
BENCHMARK(BM_FullBoardAccents);

} // namespace
