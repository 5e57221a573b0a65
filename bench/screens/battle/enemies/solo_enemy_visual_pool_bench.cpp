// One battle frame of a solo lane full to the pool's 56 views: the combat runtime ticks a board of
// heroes hitting (and slowing) monsters that cannot die, the solo pool binds, eases and labels them,
// and the GL renderer draws the 1080 x 1920 screen. After the warm-up a frame should allocate nothing;
// its time is reported as floor_ratio, over a bare frame's (see bench/support/gl_frames.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/core/combat/combat_bench_fixtures.h"
#include "bench/support/allocation_counter.h"
#include "bench/support/gl_frames.h"
#include "bench/support/smoke.h"
#include "core/combat/combat_runtime.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "ui/kit/ui_kit.h"

namespace {

using namespace Pelloran::Core::Battle;
using namespace Pelloran::Core::Combat;
using namespace Pelloran::Core::Battle::BenchFixtures;
using Pelloran::Platform::Vector2;
using Pelloran::Platform::Canvas::Node;
using Pelloran::Screens::Battle::EnemyBoard;
using Pelloran::Screens::Battle::EnemyVisualPool;

constexpr float Step = 1.0f / 60.0f;

// A serpentine of three rows across the arena.
Vector2 Serpentine(float p) {
    const float row = std::min(p * 3.0f, 2.999f);
    const int r = static_cast<int>(row);
    const float t = row - static_cast<float>(r);
    return {r % 2 == 0 ? 0.05f + 0.9f * t : 0.95f - 0.9f * t, 0.15f + 0.35f * static_cast<float>(r)};
}

struct FullLane {
    Pelloran::Platform::Engine engine;
    Pelloran::Bench::GlFrames gl{1080, 1920};
    std::unique_ptr<Pelloran::Platform::Canvas::Scene> scene;
    std::shared_ptr<BattleSession> session = std::make_shared<BattleSession>(Rules(), Roster(), 4242);
    std::unique_ptr<CombatRuntime> runtime;
    std::unique_ptr<EnemyVisualPool> pool;

    FullLane() {
        Pelloran::UI::UiKit::Attach({&engine, gl.renderer.get(), nullptr});
        engine.SetScreenSize(1080, 1920);
        scene = std::make_unique<Pelloran::Platform::Canvas::Scene>(engine);
        scene->SetRenderer(gl.renderer.get());
        Node& root = scene->CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        Node& arena = root.CreateChild("Arena");
        arena.Transform().Place({0.035f, 0.36f}, {0.965f, 0.73f});
        Node& layer = arena.CreateChild("EnemyLayer");
        layer.Transform().Stretch();

        session->SetGold(1 << 30);
        int32_t slot = -1;
        while (session->TrySummon(slot) == SummonFailure::None) {}
        auto kinds = std::make_shared<const EnemyPool>(EnemyPool{Enemy("wall", EnemyKind::Normal, 1.0e6f, 0.02f)});
        // Waves that never end and no spawns of their own: the lane holds only the enemies spawned below.
        const SoloModeRunRules still({.Mode = BattleModeId::Endless,
                                      .RunKind = SoloRunKind::Endless,
                                      .WaveDurationSeconds = 1.0e9f,
                                      .CheckpointInterval = 1,
                                      .MaximumActiveEnemies = 100,
                                      .SpawnIntervalBase = 1.0e9f,
                                      .SpawnIntervalDecay = 0.0f,
                                      .MinimumSpawnInterval = 1.0e9f});
        runtime = std::make_unique<CombatRuntime>(session, kinds, BattleModeId::Endless, 4242, nullptr, -1, nullptr,
                                                  nullptr, nullptr, nullptr, still);
        for (int i = 0; i < EnemyVisualPool::TrialCapacity; ++i) runtime->SpawnEnemy(1.0f, true, nullptr, 0, nullptr);

        pool = std::make_unique<EnemyVisualPool>(&layer, EnemyBoard::Trial(Serpentine), nullptr,
                                                 [](const Pelloran::Screens::Battle::ShownKind&) {
                                                     return Pelloran::Platform::Color{1, 0.3f, 0.3f, 1};
                                                 });
        pool->ShareHealthLayer(nullptr);
    }
    ~FullLane() {
        pool.reset();
        scene.reset();
        Pelloran::UI::UiKit::Detach();
    }

    void Frame() {
        runtime->Tick(Step);
        pool->BattleSeconds = runtime->ElapsedSeconds();
        pool->Bind(&runtime->Enemies());
        pool->Advance(Step);
        pool->ArrangeHealth();
        engine.Frame(Step);
    }
};

void BM_SoloLaneFrameWith56PooledMonsters(benchmark::State& state) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    FullLane lane;
    Pelloran::Bench::RunSteadyFrames(state, lane.gl, 300, [&] { lane.Frame(); });
    state.counters["shown"] = static_cast<double>(lane.pool->ActiveCount());
}
BENCHMARK(BM_SoloLaneFrameWith56PooledMonsters)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Pelloran::Bench::Iterations(200));

} // namespace
