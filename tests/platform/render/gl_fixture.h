/*
 * Draws canvas scenes into an offscreen GL target and lets tests probe the pixels read back from
 * it. The window and its context are shared by the whole process, while SetUp makes a new
 * renderer, target and scene for each test. A test fills the tree under root with Box and Panel,
 * calls Draw, and then compares At with an expected colour through Near. Probes see what the last
 * Draw read back, so a changed scene has to be drawn again first. Coordinates count from the
 * bottom left corner.
 */
#pragma once

#include <gtest/gtest.h>

#include "tests/support/unavailable.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_window.h"

namespace Pelloran::Platform::Render::Testing {

// One window and GL context for the whole test program, made on first use and never closed: the GL
// driver keeps allocations of its own until the process ends.
inline GlWindow* SharedWindow(std::string& why) {
    static std::string error;
    // The lambda runs on the first call only. A null result is kept as well, so later tests do not
    // try again and are given the same stored reason.
    static GlWindow* window = []() -> GlWindow* {
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        // A variable that is set but empty counts as unset.
        if ((!x || !*x) && (!wl || !*wl)) {
            error = "no DISPLAY (CI runs the tests under xvfb-run)";
            return nullptr;
        }
        GlWindow::Options o;
        o.title = "pelloran render tests";
        o.width = 128;
        o.height = 128;
        o.resizable = false;
        auto w = GlWindow::Create(o, error);
        // Releasing the pointer gives up ownership, so no destructor closes the window at exit.
        return w.release();
    }();
    why = error;
    return window;
}

// A canvas the size of an offscreen target, drawn by a fresh renderer. Canvas units are pixels.
class GlCanvasTest : public ::testing::Test {
protected:
    static constexpr int32_t Width = 200;
    static constexpr int32_t Height = 160;

    void SetUp() override {
        std::string why;
        window = SharedWindow(why);
        if (!window) PELLORAN_TEST_UNAVAILABLE() << "No GL ES 3 display: " << why;
        renderer = std::make_unique<GlRenderer>(AssetDatabase::Default());
        target = renderer->CreateRenderTarget(Width, Height, "TestTarget");
        ASSERT_TRUE(target);
        renderer->SetActiveRenderTarget(target);
        renderer->SetClearColor({0, 0, 0, 1});
        engine.SetScreenSize(Width, Height);
        scene = std::make_unique<Canvas::Scene>(engine);
        root = &scene->CreateRoot("Canvas");
        root->AddComponent<Canvas::Canvas>().SetSortingOrder(100);
        root->AddComponent<Canvas::GraphicRaycaster>();
    }

    // GoogleTest calls this even when SetUp failed, and resetting a null pointer does nothing. The
    // scene goes first, and the target goes before the renderer that made it.
    void TearDown() override {
        scene.reset();
        target.reset();
        renderer.reset();
    }

    Canvas::Node& Box(Canvas::Node& parent, const char* name, Rect pixels) {
        Canvas::Node& n = parent.CreateChild(name);
        // The rectangle is passed as its two corners, relative to the parent: {40, 0, 120, 160}
        // runs from (40, 0) to (160, 160).
        n.Transform().Place({0, 0}, {0, 0}, {pixels.x, pixels.y}, {pixels.xMax(), pixels.yMax()});
        return n;
    }
    Canvas::Image& Panel(Canvas::Node& parent, const char* name, Rect pixels, Color color) {
        auto& image = Box(parent, name, pixels).AddComponent<Canvas::Image>();
        image.SetColor(color);
        return image;
    }

    // Lays out, draws into the target and reads it back.
    void Draw() {
        scene->UpdateCanvas();
        renderer->Render(scene->GetDrawList());
        ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
    }
    Canvas::Color32 At(int32_t x, int32_t y) const {
        // A probe outside the target is recorded as a failure and yields a default colour, so the
        // vector is not read out of range and the test carries on.
        if (x < 0 || y < 0 || x >= Width || y >= Height) {
            ADD_FAILURE() << "probe (" << x << ", " << y << ") is off the target";
            return {};
        }
        return pixels[static_cast<size_t>(y * Width + x)];
    }

    GlWindow* window = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    std::shared_ptr<RenderTarget> target;
    Engine engine;
    std::unique_ptr<Canvas::Scene> scene;
    Canvas::Node* root = nullptr;
    std::vector<Canvas::Color32> pixels;
};

// Compares channel by channel, alpha included, and the tolerance itself still passes: with 3, an
// expected 128 accepts 125 to 131.
inline ::testing::AssertionResult Near(Canvas::Color32 actual, Canvas::Color32 expected, int tolerance = 3) {
    auto d = [](uint8_t a, uint8_t b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
}

constexpr Canvas::Color32 Black{0, 0, 0, 255};
constexpr Canvas::Color32 Red{255, 0, 0, 255};
constexpr Canvas::Color32 Green{0, 255, 0, 255};
constexpr Canvas::Color32 Blue{0, 0, 255, 255};
constexpr Canvas::Color32 White{255, 255, 255, 255};

} // namespace Pelloran::Platform::Render::Testing
