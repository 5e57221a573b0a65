#pragma once

// An offscreen GL ES target with the UI kit attached, for the drawing tests of what is built on the
// kit (Mesa under xvfb-run in CI): a scene with one root canvas the size of the target, drawn and
// read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/render/gl_fixture.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI::Testing {

class KitDrawTest : public ::testing::Test {
protected:
    KitDrawTest(int32_t width, int32_t height, const char* targetName)
        : width_(width), height_(height), targetName_(targetName) {}

    void SetUp() override {
        std::string why;
        if (!Platform::Render::Testing::SharedWindow(why)) PELLORAN_TEST_UNAVAILABLE() << "No GL ES 3 display: " << why;
        renderer = std::make_unique<Platform::Render::GlRenderer>(Platform::AssetDatabase::Default());
        target = renderer->CreateRenderTarget(width_, height_, targetName_);
        ASSERT_TRUE(target);
        renderer->SetActiveRenderTarget(target);
        renderer->SetClearColor({0, 0, 0, 1});
        UiKit::Attach({&engine, renderer.get(), nullptr});
        engine.SetScreenSize(width_, height_);
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        root = &scene->CreateRoot("Canvas");
        root->AddComponent<Platform::Canvas::Canvas>();
    }
    void TearDown() override {
        scene.reset();
        UiKit::Detach();
        target.reset();
        renderer.reset();
    }
    // False when SetUp skipped the test or failed: a derived SetUp stops there.
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    void Draw() {
        scene->UpdateCanvas();
        renderer->Render(scene->GetDrawList());
        ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
    }
    // Rows bottom first, like the canvas's y axis.
    Platform::Canvas::Color32 Pixel(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width_ + x)]; }

    Platform::Engine engine;
    std::unique_ptr<Platform::Render::GlRenderer> renderer;
    std::shared_ptr<Platform::Render::RenderTarget> target;
    std::unique_ptr<Platform::Canvas::Scene> scene;
    Platform::Canvas::Node* root = nullptr;
    std::vector<Platform::Canvas::Color32> pixels;

private:
    int32_t width_;
    int32_t height_;
    const char* targetName_;
};

} // namespace Pelloran::UI::Testing
