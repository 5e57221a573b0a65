#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/taiji_formation_board_vfx.h"

namespace {

using Pelloran::Platform::Canvas::Node;
using Pelloran::Visuals::TaijiFormationBoardVfx;
using Pelloran::Visuals::TaijiFormationRecord;

constexpr float Frame = 1.0f / 60.0f;
constexpr int32_t Rows = 3, Columns = 5;

// A 5 x 3 board with its cells, an effect on it, and a formation of the given slots (links to the right
// and below, corners, the 3 x 3 block when it is full, Borrow Force when every slot is Taiji).
struct Board {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    Node* grid = nullptr;
    std::vector<Node*> cells;
    TaijiFormationBoardVfx* vfx = nullptr;
    TaijiFormationRecord formation;

    explicit Board(const std::vector<int32_t>& slots) {
        engine.SetScreenSize(1080, 1920);
        auto& root = scene.CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        grid = &root.CreateChild("Board");
        grid->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-450, -270}, {450, 270});
        for (int32_t slot = 0; slot < Rows * Columns; ++slot) {
            const float x = 180.0f * static_cast<float>(slot % Columns - 2);
            const float y = 180.0f * static_cast<float>(1 - slot / Columns);
            Node& cell = grid->CreateChild("Cell" + std::to_string(slot));
            cell.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {x - 80, y - 80}, {x + 80, y + 80});
            cells.push_back(&cell);
        }
        vfx = &TaijiFormationBoardVfx::Create(grid, false);
        formation.Rows = Rows;
        formation.Columns = Columns;
        formation.TaijiSlots = slots;
        formation.OccupiedCount = static_cast<int32_t>(slots.size());
        auto has = [&](int32_t s) { return std::find(slots.begin(), slots.end(), s) != slots.end(); };
        for (const int32_t s : slots) {
            if (s % Columns + 1 < Columns && has(s + 1)) formation.Connections.push_back({s, s + 1});
            if (s / Columns + 1 < Rows && has(s + Columns)) formation.Connections.push_back({s, s + Columns});
            if (TaijiFormationBoardVfx::IsCornerSlot(s, Rows, Columns)) ++formation.CornerCount;
        }
        std::vector<int32_t> block{0, 1, 2, 5, 6, 7, 10, 11, 12};
        if (std::all_of(block.begin(), block.end(), has)) formation.CloudHandsSlots = block;
        vfx->Bind(&formation, cells, false);
        engine.Frame(Frame);
    }
    void Step(int64_t frame) {
        engine.Frame(Frame);
        // The board refreshes now and then with the same formation; a Borrow Force hit lands every 10th frame.
        if (frame % 30 == 0) vfx->Bind(&formation, cells, false);
        if (frame % 10 == 0) vfx->PulseBorrowForce();
    }
};

std::vector<int32_t> AllSlots() {
    std::vector<int32_t> slots;
    for (int32_t s = 0; s < Rows * Columns; ++s) slots.push_back(s);
    return slots;
}

// Borrow Force over the whole board: 15 ornaments, 22 links and 11 strands, 28 rings, 45 motes, the
// pulsing resonance, stepped through the engine's frame (component updates and the canvas's late phase).
void BM_TaijiBorrowForceBoardFrame(benchmark::State& state) {
    Board board(AllSlots());
    // The cinematic runs its 1.8 s in the warm-up.
    Pelloran::Bench::RunSteadyFrames(state, 180, [&](int64_t frame) { board.Step(frame); });
    state.counters["ornaments"] = static_cast<double>(board.vfx->BallAnimations().size());
    state.counters["segments"] = static_cast<double>(board.vfx->Segments().size());
    state.counters["motes"] = static_cast<double>(board.vfx->AmbientParticles().size());
}
BENCHMARK(BM_TaijiBorrowForceBoardFrame);

// Cloud Hands with the tide field breathing, and one cell sliding so positions are recomputed every
// frame.
void BM_TaijiCloudHandsBoardFrameWithAMovingCell(benchmark::State& state) {
    Board board({0, 1, 2, 5, 6, 7, 10, 11, 12});
    Pelloran::Bench::RunSteadyFrames(state, 120, [&](int64_t frame) {
        const float dx = static_cast<float>(frame % 20);
        board.cells[6]->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-260 + dx, -80}, {-100 + dx, 80});
        board.Step(frame);
    });
    state.counters["ornaments"] = static_cast<double>(board.vfx->BallAnimations().size());
    state.counters["segments"] = static_cast<double>(board.vfx->Segments().size());
}
BENCHMARK(BM_TaijiCloudHandsBoardFrameWithAMovingCell);

} // namespace
