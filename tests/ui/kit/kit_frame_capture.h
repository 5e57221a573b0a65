#pragma once

// Drawing tests at the game's reference resolution: the root canvas scales through the screen scaler
// like the app's, and each frame read back is saved as a PNG when PELLORAN_TEST_FRAMES names a folder
// (outside the source tree), so a person can look at what the probes checked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/render/png_codec.h"
#include "tests/ui/kit/kit_draw_fixture.h"

namespace Pelloran::UI::Testing {

class ReferenceDrawTest : public KitDrawTest {
protected:
    static constexpr int32_t ReferenceWidth = 1080;
    static constexpr int32_t ReferenceHeight = 1920;

    explicit ReferenceDrawTest(const char* targetName) : KitDrawTest(ReferenceWidth, ReferenceHeight, targetName) {}

    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        auto& scaler = root->AddComponent<Platform::Canvas::CanvasScaler>();
        scaler.SetReferenceResolution({ReferenceWidth, ReferenceHeight});
        scaler.SetMatchWidthOrHeight(0.5f);
    }

    // Draws, then saves the frame as <folder>/<name>.png when the switch is set.
    void DrawAndSave(const std::string& name) {
        Draw();
        const char* folder = std::getenv("PELLORAN_TEST_FRAMES");
        if (!folder || !*folder || pixels.empty()) return;
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        Platform::Render::PngImage image;
        image.Width = ReferenceWidth;
        image.Height = ReferenceHeight;
        image.Pixels.resize(pixels.size() * 4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            image.Pixels[i * 4] = pixels[i].r;
            image.Pixels[i * 4 + 1] = pixels[i].g;
            image.Pixels[i * 4 + 2] = pixels[i].b;
            image.Pixels[i * 4 + 3] = 255;
        }
        std::string error;
        EXPECT_TRUE(
            Platform::Render::PngCodec::EncodeFile(std::filesystem::path(folder) / (name + ".png"), image, error))
            << error;
    }
};

} // namespace Pelloran::UI::Testing
