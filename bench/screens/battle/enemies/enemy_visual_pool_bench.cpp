// One PvP lane frame with 60 monsters walking the canonical path: each frame a new enemy list is bound
// (every monster a little further on), the views glide, and the canvas is updated, headless or drawn
// with the GL renderer (Mesa's software GL in CI). Bind and Advance should allocate nothing once the
// pool is warm. Figures that hold on a shared machine are ratios to a floor measured in the same run:
// the headless frame over a canvas update of the same still lane, the GL frame over a bare GL frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/gl_frames.h"
#include "bench/support/smoke.h"
#include "core/maps/battle_path_evaluator.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/records/enemy_snapshot.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace {

using Pelloran::Core::Maps::BattlePathEvaluator;
using Pelloran::Core::Maps::LaneOrientation;
using Pelloran::Core::Records::EnemySnapshot;
using Pelloran::Platform::Canvas::Node;
using Pelloran::Screens::Battle::EnemyVisualPool;
using Pelloran::UI::UiFactory;

constexpr float Step = 1.0f / 60.0f;
constexpr int EnemyCount = 60;
// Fixed progress a monster walks per frame.
constexpr int64_t Stride = 7;

struct Lane {
    Pelloran::Platform::Engine engine;
    std::unique_ptr<Pelloran::Bench::GlFrames> gl;
    std::unique_ptr<Pelloran::Platform::Canvas::Scene> scene;
    std::shared_ptr<const BattlePathEvaluator> path;
    std::unique_ptr<EnemyVisualPool> pool;
    std::vector<EnemySnapshot> enemies;
    long long bindAllocations = 0;
    long long frames = 0;

    explicit Lane(bool drawn) {
        if (drawn) gl = std::make_unique<Pelloran::Bench::GlFrames>(1080, 1920);
        Pelloran::UI::UiKit::Attach({&engine, gl ? gl->renderer.get() : nullptr, nullptr});
        engine.SetScreenSize(1080, 1920);
        scene = std::make_unique<Pelloran::Platform::Canvas::Scene>(engine);
        if (gl) scene->SetRenderer(gl->renderer.get());
        Node& root = scene->CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        Node& layer = UiFactory::Rect("EnemyLayer", root, {0.0f, 0.1f}, {1.0f, 0.5f});
        scene->UpdateCanvas();

        auto definition = std::make_shared<Pelloran::Core::Maps::BattlefieldPathDefinition>();
        definition->ConfigurePvpDualLaneV2();
        path = std::make_shared<const BattlePathEvaluator>(definition);
        pool = std::make_unique<EnemyVisualPool>(
            &layer, Pelloran::Screens::Battle::EnemyBoard::Versus(path, LaneOrientation::Bottom));
        for (int i = 0; i < EnemyCount; ++i) {
            EnemySnapshot e;
            e.RuntimeId = i + 1;
            e.EnemyId = "slime";
            e.Hp = e.MaxHp = 100.0f;
            e.PathId = path->PathId();
            e.IsBoss = i % 20 == 0;
            Place(e, 150 * i);
            enemies.push_back(e);
        }
    }
    ~Lane() {
        pool.reset();
        scene.reset();
        Pelloran::UI::UiKit::Detach();
    }

    void Place(EnemySnapshot& e, int64_t progress) const {
        const auto sample = path->ResolveFixed(progress % 10000);
        e.PathProgressFixed = sample.PathProgressFixed;
        e.SegmentIndex = sample.SegmentIndex;
        e.SegmentProgressFixed = sample.SegmentProgressFixed;
    }

    // A new frame from the authority, bound and stepped; then the canvas.
    void Frame() {
        for (EnemySnapshot& e : enemies) Place(e, e.PathProgressFixed + Stride);
        const long long before = Pelloran::Bench::AllocationCount();
        pool->Bind(enemies);
        pool->Advance(Step);
        bindAllocations += Pelloran::Bench::AllocationCount() - before;
        ++frames;
        if (gl)
            engine.Frame(Step);
        else
            scene->UpdateCanvas();
    }
    // A whole lap first: each view meets the goal stretch once and builds its omen band there.
    void Warm() {
        for (int i = 0; i < 10000 / Stride + 100; ++i) Frame();
        bindAllocations = 0;
        frames = 0;
    }
    void ReportBind(benchmark::State& state) const {
        state.counters["bind_advance_allocs_per_frame"] =
            static_cast<double>(bindAllocations) / static_cast<double>(frames > 0 ? frames : 1);
        state.counters["active_views"] = pool->ActiveCount();
    }
};

void BM_LaneFrameWith60GlidingEnemies(benchmark::State& state) {
    Lane lane(false);
    lane.Warm();
    double frameMs = 0.0;
    double floorMs = 0.0;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        const double start = Pelloran::Bench::ThreadCpuMs();
        lane.Frame();
        frameMs += Pelloran::Bench::ThreadCpuMs() - start;
        state.PauseTiming();
        // The floor: the same canvas updated again with nothing changed.
        const double floorStart = Pelloran::Bench::ThreadCpuMs();
        lane.scene->UpdateCanvas();
        floorMs += Pelloran::Bench::ThreadCpuMs() - floorStart;
        state.ResumeTiming();
    }
    Pelloran::Bench::ReportAllocations(state, before);
    lane.ReportBind(state);
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = frameMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["floor_ratio"] = floorMs > 0.0 ? frameMs / floorMs : 0.0;
}
BENCHMARK(BM_LaneFrameWith60GlidingEnemies)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Pelloran::Bench::Iterations(300));

void BM_DrawnLaneFrameWith60GlidingEnemies(benchmark::State& state) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    Lane lane(true);
    lane.Warm();
    Pelloran::Bench::RunSteadyFrames(state, *lane.gl, 0, [&] { lane.Frame(); });
    lane.ReportBind(state);
}
BENCHMARK(BM_DrawnLaneFrameWith60GlidingEnemies)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Pelloran::Bench::Iterations(200));

} // namespace
