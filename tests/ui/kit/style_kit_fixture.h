#pragma once

// A phone-sized scene for the style-kit widget tests: a root canvas of 1080 x 1920 with no graphics
// device, so painted sprites and atlases land on the kit's null device.

#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI::Testing {

class StyleKitTest : public ::testing::Test {
protected:
    StyleKitTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
    }
    ~StyleKitTest() override { UiKit::Detach(); }
    // The rectangle's size in canvas units after a layout pass.
    Platform::Vector2 Size(Platform::Canvas::Node& node) {
        scene.UpdateCanvas();
        const Platform::Rect r = node.Transform().GetRect();
        return {r.width, r.height};
    }
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

} // namespace Pelloran::UI::Testing
