#pragma once

// A canvas with one 100 x 80 board cell and the UI kit attached, stepped by whole engine frames.
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle::Testing {

class BoardCellTest : public ::testing::Test {
protected:
    BoardCellTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        cell = &root.CreateChild("Cell");
        cell->Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 80});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~BoardCellTest() override { UI::UiKit::Detach(); }

    // Runs frames of `step` seconds until `seconds` have passed.
    void Run(float seconds, float step = 1.0f / 60.0f) {
        for (float t = 0.0f; t + 1e-6f < seconds; t += step) engine.Frame(std::min(step, seconds - t));
    }
    static size_t CountColour(const Platform::Canvas::Mesh& mesh, Platform::Canvas::Color32 wanted) {
        size_t n = 0;
        for (const Platform::Canvas::UiVertex& v : mesh.vertices) n += v.color == wanted ? 1 : 0;
        return n;
    }
    static float ScaleOf(const Platform::Canvas::Node& node) { return node.Transform().LocalScale().x; }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    Platform::Canvas::Node* cell = nullptr;
};

} // namespace Pelloran::Screens::Battle::Testing
