/*
 * Steps fifteen animated hero balls at a fixed 60 Hz and measures the frame with and without the
 * canvas work. The constructor lays the cells out once, and each frame then moves one shared clock
 * on and hands it to the views. The scene is updated by hand, because the engine's own frame is
 * not run here.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "core/units/legendary_roster.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace {

using namespace Pelloran::Visuals;

constexpr float Frame = 1.0f / 60.0f;

// A 5 x 3 board of animated balls, one per built-in hero, stepped and laid out once per frame.
struct Board {
    // The scene is built from the engine, so the engine must stay declared above it: members are
    // built in this order and destroyed in reverse.
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    std::vector<BallVisualView*> views;
    float now = 0;

    Board() {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        const auto& heroes = Pelloran::Core::Units::LegendaryRoster::Entries();
        // The roster must hold at least 15 entries, as the loop indexes it directly. Cell 7 gets x
        // = 2 * 180 = 360 and y = 1 * 180 = 180, leaving a gap of 10 between neighbours.
        for (int i = 0; i < 15; ++i) {
            auto& cell = root.CreateChild("Cell");
            const float x = static_cast<float>(i % 5) * 180, y = static_cast<float>(i / 5) * 180;
            cell.Transform().Place({0, 0}, {0, 0}, {x, y}, {x + 170, y + 170});
            views.push_back(&BallVisualView::Create(cell, HeroBallVisuals::For(heroes[static_cast<size_t>(i)].Id).get(),
                                                    BallVisualPresentationMode::AnimatedHero));
        }
    }
    void Step() {
        now += Frame;
        for (BallVisualView* view : views) view->Step(Frame, now);
    }
};

void BM_AnimatedBoardFrame(benchmark::State& state) {
    Board board;
    const auto laidOut = [&](int64_t) {
        board.Step();
        board.scene.UpdateCanvas();
    };
    // The first callback also updates the canvas, while the second only steps the views.
    Pelloran::Bench::RunSteadyFrames(state, 60, laidOut, [&](int64_t) { board.Step(); });
}
BENCHMARK(BM_AnimatedBoardFrame);

void BM_AnimatedBoardFrameAndCanvasUpdate(benchmark::State& state) {
    Board board;
    Pelloran::Bench::RunSteadyFrames(state, 60, [&](int64_t) {
        board.Step();
        board.scene.UpdateCanvas();
    });
}
BENCHMARK(BM_AnimatedBoardFrameAndCanvasUpdate);

} // namespace
