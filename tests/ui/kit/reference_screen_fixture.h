#pragma once

// A drawing test of a whole screen as the player sees it: 1080 x 1920 through the screen scaler, the
// game's own fonts for the selected language, a check that every label shows all of its text, and
// the frame saved as a PNG when PELLORAN_TEST_FRAMES names a folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sdf_text_layout.h"
#include "tests/support/contrast.h"
#include "tests/support/reference_screen.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"

namespace Pelloran::UI::Testing {

class ReferenceScreenTest : public KitDrawTest {
protected:
    static constexpr int32_t W = Pelloran::Testing::ReferenceWidth;
    static constexpr int32_t H = Pelloran::Testing::ReferenceHeight;

    explicit ReferenceScreenTest(const char* targetName) : KitDrawTest(W, H, targetName) {}

    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        GameLanguage::Select(GameLanguage::SourceCode);
        fonts = std::make_shared<Platform::Render::SdfTextLayout>(*renderer);
        scene->SetTextLayout(fonts);
        GameTypography::Attach(fonts.get());
        UiKit::Attach({&engine, renderer.get(), fonts.get()});
        Pelloran::Testing::UseScreenScaler(*root);
    }
    void TearDown() override {
        GameLanguage::Select(GameLanguage::SourceCode);
        GameTypography::Attach(nullptr);
        KitDrawTest::TearDown();
        fonts.reset();
    }

    // The labels under the node that do not show all of their text, one a line; empty when all do.
    std::string CutLabels(const Platform::Canvas::Node& under) const {
        return Pelloran::Testing::Describe(Pelloran::Testing::LabelsNotShownWhole(under, *fonts));
    }
    // Saves the last frame drawn as <name>.png in the frames folder, when one is named.
    void SaveFrame(const std::string& name) {
        std::string error;
        Pelloran::Testing::SaveFrame(name, W, H, pixels, error);
        EXPECT_TRUE(error.empty()) << error;
    }

    // The drawn colour at the median luminance of a world rectangle: what a label's glyphs stand on,
    // since they cover less than half of their box.
    Platform::Color BackdropOf(const Platform::Rect& r) const {
        std::vector<Platform::Color> seen;
        for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.y + r.height); y += 2)
            for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.x + r.width); x += 2)
                if (x >= 0 && y >= 0 && x < W && y < H) {
                    const Platform::Canvas::Color32 c = Pixel(x, y);
                    seen.push_back({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1});
                }
        if (seen.empty()) return {0, 0, 0, 1};
        auto luminance = [](Platform::Color c) { return Pelloran::Testing::RelativeLuminance(c); };
        std::nth_element(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(seen.size() / 2), seen.end(),
                         [&](Platform::Color a, Platform::Color b) { return luminance(a) < luminance(b); });
        return seen[seen.size() / 2];
    }
    // A label's ink against what the last frame drew under it.
    float InkContrast(const Platform::Canvas::Text& label) const {
        const Platform::Color backdrop = BackdropOf(label.GetNode().Transform().WorldBounds());
        return Pelloran::Testing::ContrastRatio(Pelloran::Testing::Over(label.GetColor(), backdrop), backdrop);
    }
    // The spread of luminance (0..1) between the brightest and the darkest tenth of a world rectangle:
    // near zero on a flat fill.
    float ShadeSpread(const Platform::Rect& r) const {
        std::vector<float> seen;
        for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.y + r.height); ++y)
            for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.x + r.width); ++x)
                if (x >= 0 && y >= 0 && x < W && y < H) {
                    const Platform::Canvas::Color32 c = Pixel(x, y);
                    seen.push_back(Pelloran::Testing::RelativeLuminance({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}));
                }
        if (seen.size() < 10) return 0;
        std::sort(seen.begin(), seen.end());
        return seen[seen.size() * 9 / 10] - seen[seen.size() / 10];
    }

    std::shared_ptr<Platform::Render::SdfTextLayout> fonts;
};

} // namespace Pelloran::UI::Testing
