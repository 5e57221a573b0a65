#pragma once

// A headless canvas at phone size with the kit attached, for the lobby chrome and star court tests.

#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI::Testing {

class KitbTest : public ::testing::Test {
protected:
    KitbTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~KitbTest() override { UiKit::Detach(); }
    Platform::Rect RectOf(const Platform::Canvas::Node& node) {
        scene.UpdateCanvas();
        return node.Transform().GetRect();
    }
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

} // namespace Pelloran::UI::Testing
