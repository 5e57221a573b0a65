#pragma once

// A board of cells under a canvas with a Taiji formation effect on it, the audio service recording the
// cues it plays, and formations detected from a list of Taiji slots as the battle detects them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/audio/service/recording_audio_device.h"
#include "visuals/effects/taiji_formation_board_vfx.h"

namespace Pelloran::Visuals::Testing {

// A board whose every slot holds a ball unless `occupied` says fewer: links to the right and below in
// slot order, the corners held, and the first 3 x 3 block found row by row.
inline TaijiFormationRecord Formation(std::vector<int32_t> slots, int32_t rows = 3, int32_t columns = 5,
                                      int32_t occupied = -1) {
    std::sort(slots.begin(), slots.end());
    auto has = [&](int32_t s) { return std::binary_search(slots.begin(), slots.end(), s); };
    TaijiFormationRecord f;
    f.Rows = rows;
    f.Columns = columns;
    f.TaijiSlots = slots;
    f.OccupiedCount = occupied < 0 ? static_cast<int32_t>(slots.size()) : occupied;
    for (const int32_t s : slots) {
        if (s % columns + 1 < columns && has(s + 1)) f.Connections.push_back({s, s + 1});
        if (s / columns + 1 < rows && has(s + columns)) f.Connections.push_back({s, s + columns});
        if (TaijiFormationBoardVfx::IsCornerSlot(s, rows, columns)) ++f.CornerCount;
    }
    for (int32_t top = 0; top + 3 <= rows && f.CloudHandsSlots.empty(); ++top) {
        for (int32_t left = 0; left + 3 <= columns; ++left) {
            std::vector<int32_t> block;
            for (int32_t r = top; r < top + 3; ++r)
                for (int32_t c = left; c < left + 3; ++c)
                    if (has(r * columns + c)) block.push_back(r * columns + c);
            if (block.size() == 9) {
                f.CloudHandsSlots = block;
                break;
            }
        }
    }
    return f;
}

class TaijiBoardTest : public ::testing::Test {
protected:
    TaijiBoardTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        canvas.AddComponent<Platform::Canvas::Canvas>();
        auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        device = recording.get();
        Audio::GameAudioService::Install(
            {&engine, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
        board = &canvas.CreateChild("Board");
        board->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -90}, {150, 90});
        UseBoard(3, 5);
        vfx = &TaijiFormationBoardVfx::Create(board, true);
    }
    ~TaijiBoardTest() override { Audio::GameAudioService::Uninstall(); }

    // Cells 56 across, 60 apart, row 0 at the top, centred on the board.
    void UseBoard(int32_t rows, int32_t columns) {
        for (Platform::Canvas::Node* cell : cells)
            if (cell) cell->DestroyImmediate();
        cells.clear();
        for (int32_t slot = 0; slot < rows * columns; ++slot) {
            const float x = 60.0f * (static_cast<float>(slot % columns) - 0.5f * static_cast<float>(columns - 1));
            const float y = 60.0f * (0.5f * static_cast<float>(rows - 1) - static_cast<float>(slot / columns));
            Platform::Canvas::Node& cell = board->CreateChild("Cell" + std::to_string(slot));
            cell.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {x - 28, y - 28}, {x + 28, y + 28});
            cells.push_back(&cell);
        }
        if (vfx) vfx->Root()->SetAsLastSibling();
    }
    std::span<Platform::Canvas::Node* const> Cells() const { return cells; }
    void Bind(const TaijiFormationRecord* formation, bool temporaryCloudHands = false) {
        vfx->Bind(formation, cells, temporaryCloudHands);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Removes the children a rebuild destroyed (they go at the end of the frame).
    void Settle() { scene.ProcessDestroys(); }
    std::vector<std::string> Clips() const { return device->Clips(); }

    // The tint of the soft graphic a segment or ornament holds.
    static Platform::Color TintOf(const Platform::Canvas::Node& node, std::string_view child = "Filament") {
        const Platform::Canvas::Node* holder = node.FindChild(child);
        const auto* graphic = holder ? holder->GetComponent<Platform::Canvas::Graphic>() : nullptr;
        return graphic ? graphic->GetColor() : Platform::Color{-1, -1, -1, -1};
    }
    static std::vector<std::string> Names(const Platform::Canvas::Node& parent) {
        std::vector<std::string> names;
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            if (!parent.Child(i).IsDestroyed()) names.push_back(parent.Child(i).Name());
        return names;
    }
    static bool Near(Platform::Vector2 a, Platform::Vector2 b, float tolerance = 1e-4f) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& canvas;
    Platform::Canvas::Node* board = nullptr;
    std::vector<Platform::Canvas::Node*> cells;
    TaijiFormationBoardVfx* vfx = nullptr;
    Audio::Testing::RecordingAudioDevice* device = nullptr;
};

} // namespace Pelloran::Visuals::Testing
