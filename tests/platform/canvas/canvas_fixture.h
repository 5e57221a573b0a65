#pragma once

#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"

namespace Pelloran::Platform::Canvas::Testing {

// A portrait screen of 1080 x 1920 under one scaled root canvas with a raycaster: canvas units are
// screen pixels.
class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>().SetSortingOrder(100);
        root.AddComponent<CanvasScaler>();
        root.AddComponent<GraphicRaycaster>();
    }

    // A child placed by anchors and offsets, as the UI kit does.
    Node& Box(Node& parent, const char* name, Vector2 min, Vector2 max, Vector2 offMin = {}, Vector2 offMax = {}) {
        Node& n = parent.CreateChild(name);
        n.Transform().Place(min, max, offMin, offMax);
        return n;
    }
    Image& Panel(Node& parent, const char* name, Vector2 min, Vector2 max, Vector2 offMin = {}, Vector2 offMax = {}) {
        return Box(parent, name, min, max, offMin, offMax).AddComponent<Image>();
    }

    Engine engine;
    Scene scene;
    Node& root;
};

inline void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

} // namespace Pelloran::Platform::Canvas::Testing
