/*
 * Measures one frame of the Challenge battlefield under a steady load. The fixture builds the
 * field once in its constructor, and its step then moves the enemies and updates the canvas, so
 * construction stays out of the timed loop. The benchmark runs that step through the shared
 * steady-frame helper, which warms up first and then counts allocations over the timed frames. The
 * draw command count is read after the loop and describes the last frame.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "core/records/match_mode.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/battle/lanes/royal_battlefield_view.h"
#include "ui/kit/ui_factory.h"
#include "visuals/balls/ball_visual_view.h"

namespace {

using Pelloran::Core::Match::MatchMode;
using Pelloran::Platform::Vector2;
using Pelloran::Platform::Ui::Node;
using Pelloran::UI::RoyalBattlefieldView;
using Pelloran::UI::UiFactory;

constexpr float Frame = 1.0f / 60.0f;
constexpr int EnemyCount = 30;

// The Challenge field on a 1080 x 1920 screen: both trial boards full of hero balls (15 cells each) and
// 30 enemies walking the route, each a drawn disc moved every frame along the route by distance.
struct FullField {
    // Declared before the scene, which is constructed from it and so must also be destroyed first.
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Ui::Scene scene{engine};
    std::vector<Node*> enemies;
    float progress[EnemyCount] = {};

    FullField() {
        engine.SetScreenSize(1080, 1920);
        Node& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Ui::Canvas>();
        Node& screen = UiFactory::Rect("BattleScreen", root, {0, 0}, {1, 1});
        scene.UpdateCanvas();
        // The 5 and 3 multiply to the 15 slots filled on each board below; change them together.
        const auto layout = RoyalBattlefieldView::Build(&screen, 5, 3, MatchMode::Challenge);
        for (Node* board : layout.Boards()) {
            for (int slot = 0; slot < 15; ++slot) {
                Node& cell = UiFactory::Rect("BoardCell", *board, {0, 0}, {1, 1});
                Pelloran::Visuals::BallVisualView::Create(
                    cell, nullptr, Pelloran::Visuals::BallVisualPresentationMode::StaticThumbnail);
            }
        }
        for (int i = 0; i < EnemyCount; ++i) {
            // Even spacing along the route: enemy 0 starts at 0, enemy 15 at 0.5 and enemy 29 at
            // about 0.967.
            progress[i] = static_cast<float>(i) / EnemyCount;
            enemies.push_back(&UiFactory::CirclePanel("Enemy", *layout.EnemyLayer(), {1, 0.3f, 0.3f, 1}, {0, 0}, {0, 0},
                                                      {-40, -40}, {40, 40}));
        }
        scene.UpdateCanvas();
    }
    void Step() {
        for (int i = 0; i < EnemyCount; ++i) {
            // One step adds 1/2400 of the route, so a lap takes 2400 steps, or 40 seconds at 60
            // frames a second.
            progress[i] += Frame / 40.0f;
            // Subtracting 1 instead of resetting to 0 keeps the overshoot, so the spacing between
            // enemies survives the wrap.
            if (progress[i] > 1) progress[i] -= 1;
            const Vector2 at = RoyalBattlefieldView::EvaluatePath(MatchMode::Challenge, progress[i]);
            // Both anchors sit on the same point, so the disc keeps the 80 x 80 size its offsets
            // gave it.
            enemies[static_cast<size_t>(i)]->Transform().SetAnchors(at, at);
        }
        scene.UpdateCanvas();
    }
};

void BM_ChallengeFieldFrameWithAFullBoardAnd30Enemies(benchmark::State& state) {
    FullField field;
    Pelloran::Bench::RunSteadyFrames(state, 120, [&](int64_t) { field.Step(); });
    const size_t draws = field.scene.GetDrawList().commands.size();
    state.counters["draw_calls"] = static_cast<double>(draws);
    std::printf("battlefield frame: %zu draw commands\n", draws);
}
BENCHMARK(BM_ChallengeFieldFrameWithAFullBoardAnd30Enemies);

} // namespace
