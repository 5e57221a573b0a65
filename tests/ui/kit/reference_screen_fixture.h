#pragma once

// A drawing test of a whole screen as the player sees it: 1080 x 1920 through the screen scaler, the
// game's own fonts for the selected language, a check that every label shows all of its text, and
// the frame saved as a PNG when PELLORAN_TEST_FRAMES names a folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/sdf_text_layout.h"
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
    std::string CutLabels(const Platform::Ui::Node& under) const {
        return Pelloran::Testing::Describe(Pelloran::Testing::LabelsNotShownWhole(under, *fonts));
    }
    // Saves the last frame drawn as <name>.png in the frames folder, when one is named.
    void SaveFrame(const std::string& name) {
        std::string error;
        Pelloran::Testing::SaveFrame(name, W, H, pixels, error);
        EXPECT_TRUE(error.empty()) << error;
    }

    std::shared_ptr<Platform::Render::SdfTextLayout> fonts;
};

} // namespace Pelloran::UI::Testing
