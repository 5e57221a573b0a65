// The victory laurels drawn on Mesa mid-pass in each of the five styles: both mirrored halves light
// up in the style's colours, and a looping fanfare at rest leaves the overlay clear.
#include <gtest/gtest.h>

#include <string>

#include "core/bridges/mobile_cadence.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "tests/support/reference_screen.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "visuals/balls/sky_fanfare.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Canvas::Color32;

class FanfareDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 540, H = 960;
    FanfareDrawTest() : KitDrawTest(W, H, "Laurels") {}

    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        Core::Bridges::MobileCadence::Bind(&engine, nullptr);
        engine.SetTargetFrameRate(60);
        overlay = &root->CreateChild("Overlay");
        overlay->Transform().Place({0, 0}, {0, 0}, {0, 0}, {W, H});
    }
    void TearDown() override {
        Core::Bridges::MobileCadence::Bind(nullptr, nullptr);
        KitDrawTest::TearDown();
    }
    // The lit pixels of a half of the frame (left or right), every other pixel counted.
    int32_t Lit(bool right) const {
        int32_t lit = 0;
        for (int32_t y = 0; y < H; y += 2)
            for (int32_t x = right ? W / 2 : 0; x < (right ? W : W / 2); x += 2) {
                const Color32 c = Pixel(x, y);
                lit += c.r + c.g + c.b > 90 ? 1 : 0;
            }
        return lit;
    }
    void Save(const std::string& name) {
        std::string error;
        Pelloran::Testing::SaveFrame(name, W, H, pixels, error);
        EXPECT_TRUE(error.empty()) << error;
    }

    Platform::Canvas::Node* overlay = nullptr;
};

TEST_F(FanfareDrawTest, EachStyleLightsBothHalvesMidPass) {
    if (!Ready()) return;
    for (int32_t style = 1; style <= 5; ++style) {
        SkyFanfare& fanfare = *SkyFanfare::Play(*overlay, style, false);
        for (int i = 0; i < 20; ++i) engine.Frame(0.03);
        ASSERT_NO_FATAL_FAILURE(Draw());
        Save("sky_fanfare_" + std::to_string(style));
        EXPECT_GT(Lit(false), 60) << style;
        EXPECT_GT(Lit(true), 60) << style;
        fanfare.GetNode().DestroyImmediate();
    }
}

TEST_F(FanfareDrawTest, ALoopAtRestLeavesTheOverlayClear) {
    if (!Ready()) return;
    SkyFanfare::Play(*overlay, 3, true);
    engine.Frame(2.0);
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_EQ(Lit(false) + Lit(true), 0);
    engine.Frame(0.95);
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_GT(Lit(false) + Lit(true), 120);
}

} // namespace
} // namespace Pelloran::Visuals
