// One battle frame of the Challenge field: the combat runtime ticks a lane with a full board of 15
// heroes firing at 30 monsters, the presentation places the monsters on the route from the lane's
// live enemies, and the GL renderer draws the whole 1080 x 1920 screen (Mesa's software GL in CI).
// The goal is at most 4 ms of CPU and 60 draw calls a frame; the figure that holds on a shared machine
// is floor_ratio, the frame's CPU time over a bare frame's (see bench/support/gl_frames.h).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/core/combat/combat_bench_fixtures.h"
#include "bench/support/allocation_counter.h"
#include "bench/support/gl_frames.h"
#include "bench/support/smoke.h"
#include "core/combat/combat_runtime.h"
#include "core/records/match_mode.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/lanes/royal_battlefield_view.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ball_visual_view.h"

namespace {

using namespace Pelloran::Core::Battle;
using namespace Pelloran::Core::Combat;
using namespace Pelloran::Core::Battle::BenchFixtures;
using Pelloran::Core::Records::MatchMode;
using Pelloran::Platform::Vector2;
using Pelloran::Platform::Canvas::Node;
using Pelloran::Screens::Battle::RoyalBattlefieldView;
using Pelloran::UI::UiFactory;

constexpr float Step = 1.0f / 60.0f;
constexpr int EnemyCount = 30;

struct FullField {
    Pelloran::Platform::Engine engine;
    Pelloran::Bench::GlFrames gl{1080, 1920};
    std::unique_ptr<Pelloran::Platform::Canvas::Scene> scene;
    std::shared_ptr<BattleSession> session = std::make_shared<BattleSession>(Rules(), Roster(), 4242);
    std::unique_ptr<CombatRuntime> runtime;
    std::vector<Node*> enemies;

    FullField() {
        Pelloran::UI::UiKit::Attach({&engine, gl.renderer.get(), nullptr});
        engine.SetScreenSize(1080, 1920);
        scene = std::make_unique<Pelloran::Platform::Canvas::Scene>(engine);
        scene->SetRenderer(gl.renderer.get());
        Node& root = scene->CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        Node& screen = UiFactory::Rect("BattleScreen", root, {0, 0}, {1, 1});

        // Slow monsters that cannot die, so the field keeps its 30 on the route.
        session->SetGold(1 << 30);
        int32_t slot = -1;
        while (session->TrySummon(slot) == SummonFailure::None) {}
        auto pool = std::make_shared<const EnemyPool>(EnemyPool{Enemy("wall", EnemyKind::Normal, 1.0e30f, 0.02f)});
        // Waves that never end and no spawns of their own: the lane holds only the enemies spawned below.
        const SoloModeRunRules still({.Mode = BattleModeId::Endless,
                                      .RunKind = SoloRunKind::Endless,
                                      .WaveDurationSeconds = 1.0e9f,
                                      .CheckpointInterval = 1,
                                      .MaximumActiveEnemies = 100,
                                      .SpawnIntervalBase = 1.0e9f,
                                      .SpawnIntervalDecay = 0.0f,
                                      .MinimumSpawnInterval = 1.0e9f});
        runtime = std::make_unique<CombatRuntime>(session, pool, BattleModeId::Endless, 4242, nullptr, -1, nullptr,
                                                  nullptr, nullptr, nullptr, still);
        for (int i = 0; i < EnemyCount; ++i) runtime->SpawnEnemy(1.0f, true, nullptr, 0, nullptr);

        scene->UpdateCanvas();
        const auto layout = RoyalBattlefieldView::Build(&screen, 5, 3, MatchMode::Challenge);
        for (Node* board : layout.Boards()) {
            for (int cell = 0; cell < 15; ++cell) {
                Node& at = UiFactory::Rect("BoardCell", *board, {0, 0}, {1, 1});
                Pelloran::Visuals::BallVisualView::Create(
                    at, nullptr, Pelloran::Visuals::BallVisualPresentationMode::StaticThumbnail);
            }
        }
        for (int i = 0; i < EnemyCount; ++i)
            enemies.push_back(&UiFactory::CirclePanel("Enemy", *layout.EnemyLayer(), {1, 0.3f, 0.3f, 1}, {0, 0}, {0, 0},
                                                      {-40, -40}, {40, 40}));
    }
    ~FullField() {
        scene.reset();
        Pelloran::UI::UiKit::Detach();
    }

    // Simulation, presentation and drawing of one frame.
    void Frame() {
        runtime->Tick(Step);
        const auto& live = runtime->Enemies();
        for (size_t i = 0; i < enemies.size(); ++i) {
            const bool shown = i < live.size();
            enemies[i]->SetActive(shown);
            if (!shown) continue;
            const Vector2 at = RoyalBattlefieldView::EvaluatePath(MatchMode::Challenge, live[i]->Progress / 100.0f);
            enemies[i]->Transform().SetAnchors(at, at);
        }
        engine.Frame(Step);
    }
};

void BM_ChallengeFieldFrameWithAFullBoardAnd30Enemies(benchmark::State& state) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    FullField field;
    field.gl.renderer->SetShapeDrawing(state.range(0) != 0);
    Pelloran::Bench::RunSteadyFrames(state, field.gl, 600, [&] { field.Frame(); });
    state.counters["live_enemies"] = static_cast<double>(field.runtime->AliveCount());
    state.counters["goal_4ms_share"] = state.counters["cpu_ms"] / 4.0;
    state.counters["goal_60_draws_share"] = state.counters["draw_calls"] / 60.0;
}
// Argument 1 draws the shapes per pixel, 0 as their triangles (a device without the shape stage).
BENCHMARK(BM_ChallengeFieldFrameWithAFullBoardAnd30Enemies)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Pelloran::Bench::Iterations(200));

} // namespace
