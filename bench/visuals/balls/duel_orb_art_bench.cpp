/*
 * Measures boards of duel orbs that tick and shoot on staggered periods, first with a fixed list
 * of hero ids and then with the legendary roster. Each board owns its cells and keeps one
 * last-shot time per cell in a parallel vector, so the two must grow together. A frame steps the
 * board and, in most of the benchmarks, then updates the canvas by hand. The last benchmark also
 * binds each cell to another hero before the step, which adds the cost of changing motifs.
 */
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "core/units/legendary_roster.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/balls/duel_orb_drivers.h"

namespace {

using namespace Pelloran::UI;
using namespace Pelloran::Visuals;

constexpr float Frame = 1.0f / 60.0f;

// A 5 x 3 board of layered orbs at five to seven stars, every hero with a motif, shooting now and then.
struct OrbBoard {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    // cells and firedAt share an index: the constructor pushes to both once per orb, and Step
    // relies on their equal length.
    std::vector<std::unique_ptr<DuelOrbCell>> cells;
    std::vector<float> firedAt;
    float now = 0;

    OrbBoard() {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        const char* heroes[] = {"volt", "void",  "flare",   "frost",      "lens",      "chaos",  "taiji",   "arc",
                                "mint", "tempo", "gravity", "stormcrown", "hourglass", "chorus", "hunter-x"};
        for (int i = 0; i < 15; ++i) {
            auto& portrait = root.CreateChild("Portrait");
            const float x = static_cast<float>(i % 5) * 180, y = static_cast<float>(i / 5) * 180;
            portrait.Transform().Place({0, 0}, {0, 0}, {x, y}, {x + 170, y + 170});
            cells.push_back(std::make_unique<DuelOrbCell>(portrait));
            // The star count 5 + i % 3 runs 5, 6, 7 and repeats along the board, and the flag
            // after it is true for even cells, so neighbours differ in their settings.
            cells.back()->Bind(heroes[i], {0.4f, 0.7f, 1.0f, 1.0f}, 5 + i % 3, i % 2 == 0, 0);
            // Minus infinity stands for no shot yet: the time since the last shot is then
            // infinite, so an orb does not start out as if it had just fired.
            firedAt.push_back(-std::numeric_limits<float>::infinity());
        }
    }
    void Step() {
        now += Frame;
        for (size_t i = 0; i < cells.size(); ++i) {
            // Cell i fires when the truncated 60 Hz count is a multiple of 20 + i, so cell 0 has a
            // period of 20 counts and cell 14 one of 34. The differing periods spread the shots
            // over many frames. The time is stored before Tick, so the orb sees its shot in the
            // same frame.
            if (static_cast<int>(now * 60) % (20 + static_cast<int>(i)) == 0) firedAt[i] = now;
            cells[i]->Tick(now, static_cast<int32_t>(i), firedAt[i], i % 4 == 0);
        }
    }
};

void BM_OrbBoardFrame(benchmark::State& state) {
    OrbBoard board;
    const auto laidOut = [&](int64_t) {
        board.Step();
        board.scene.UpdateCanvas();
    };
    // The canvas update is only in the first callback; the second leaves layout and meshing out.
    Pelloran::Bench::RunSteadyFrames(state, 60, laidOut, [&](int64_t) { board.Step(); });
}
BENCHMARK(BM_OrbBoardFrame);

void BM_OrbBoardFrameAndCanvasUpdate(benchmark::State& state) {
    OrbBoard board;
    Pelloran::Bench::RunSteadyFrames(state, 60, [&](int64_t) {
        board.Step();
        board.scene.UpdateCanvas();
    });
}
BENCHMARK(BM_OrbBoardFrameAndCanvasUpdate);

} // namespace

namespace {

// A 5 x 3 board of the fifteen legendary heroes' orbs at five to seven stars, animating and shooting now
// and then; their motifs are drawn in their roster colours.
struct LegendaryOrbBoard {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    std::vector<std::unique_ptr<DuelOrbCell>> cells;
    std::vector<float> firedAt;
    float now = 0;

    LegendaryOrbBoard() {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        const auto& heroes = Pelloran::Core::Units::LegendaryRoster::Entries();
        // Here the roster sets the board's size. Fifteen heroes fill three rows of five, and more
        // would add rows upwards.
        for (size_t i = 0; i < heroes.size(); ++i) {
            auto& portrait = root.CreateChild("Portrait");
            const float x = static_cast<float>(i % 5) * 180, y = static_cast<float>(i / 5) * 180;
            portrait.Transform().Place({0, 0}, {0, 0}, {x, y}, {x + 170, y + 170});
            cells.push_back(std::make_unique<DuelOrbCell>(portrait));
            cells.back()->Bind(heroes[i].Id, {0.4f, 0.7f, 1.0f, 1.0f}, 5 + static_cast<int32_t>(i % 3), i % 2 == 0, 0);
            firedAt.push_back(-std::numeric_limits<float>::infinity());
        }
    }
    void Step() {
        now += Frame;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (static_cast<int>(now * 60) % (20 + static_cast<int>(i)) == 0) firedAt[i] = now;
            cells[i]->Tick(now, static_cast<int32_t>(i), firedAt[i], i % 4 == 0);
        }
    }
};

void BM_LegendaryOrbBoardFrame(benchmark::State& state) {
    LegendaryOrbBoard board;
    Pelloran::Bench::RunSteadyFrames(state, 60, [&](int64_t) {
        board.Step();
        board.scene.UpdateCanvas();
    });
}
BENCHMARK(BM_LegendaryOrbBoardFrame);

// Every cell rebound to the next legendary hero each frame, so every motif is rebuilt; the warm-up lets
// each cell draw every hero once.
void BM_LegendaryOrbBoardRebind(benchmark::State& state) {
    LegendaryOrbBoard board;
    const auto& heroes = Pelloran::Core::Units::LegendaryRoster::Entries();
    // With 15 heroes, cell 14 takes hero 14 on frame 0 and hero 0 on frame 1. Any run of
    // heroes.size() consecutive frames therefore takes each cell through the whole roster, which
    // is why the warm-up has that length. The star count and the flag stay with the cell, not the
    // hero.
    Pelloran::Bench::RunSteadyFrames(state, static_cast<int64_t>(heroes.size()), [&](int64_t frame) {
        for (size_t i = 0; i < board.cells.size(); ++i)
            board.cells[i]->Bind(heroes[(i + static_cast<size_t>(frame)) % heroes.size()].Id, {0.4f, 0.7f, 1.0f, 1.0f},
                                 5 + static_cast<int32_t>(i % 3), i % 2 == 0, 0);
        // The step follows the rebind, so Tick works on the new hero. firedAt is left alone, so
        // the shot rhythm carries on across rebinds.
        board.Step();
        board.scene.UpdateCanvas();
    });
}
BENCHMARK(BM_LegendaryOrbBoardRebind);

} // namespace
