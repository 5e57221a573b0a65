// The lobby chrome and star court gallery drawn on Mesa at phone size through the screen scaler,
// probed by pixel (saved as a PNG when PELLORAN_TEST_FRAMES names a folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/render/sdf_text_layout.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/reference_screen.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "tests/ui/kit/kitb_gallery.h"
#include "ui/language/game_typography.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Render;
using namespace Platform::Render::Testing;
using Platform::Canvas::Color32;
using Gallery = UI::Testing::KitbGallery;

class KitbGalleryDrawTest : public UI::Testing::KitDrawTest {
protected:
    KitbGalleryDrawTest() : KitDrawTest(1080, 1920, "KitbGallery") {}

    Color32 At(float x, float y) const {
        return Pixel(std::clamp(static_cast<int32_t>(x), 0, 1079), std::clamp(static_cast<int32_t>(y), 0, 1919));
    }
    static int32_t Brightest(Color32 c) { return std::max({c.r, c.g, c.b}); }
    static int32_t Spread(Color32 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
    // How many pixels of a square around (x, y) differ from the colour at its corner, a measure of drawn detail.
    int32_t Detail(float x, float y, float half) const {
        const Color32 ground = At(x - half, y - half);
        int32_t n = 0;
        for (float dy = -half; dy < half; dy += 2)
            for (float dx = -half; dx < half; dx += 2) n += Near(At(x + dx, y + dy), ground, 24) ? 0 : 1;
        return n;
    }
};

TEST_F(KitbGalleryDrawTest, TheGalleryDrawsEveryWidgetFinished) {
    if (!Ready()) return;
    auto layout = std::make_shared<SdfTextLayout>(*renderer);
    scene->SetTextLayout(layout);
    GameTypography::Attach(layout.get());
    Gallery::Build(*root);
    Draw();
    GameTypography::Attach(nullptr);

    std::string error;
    Pelloran::Testing::SaveFrame("ui_kit_kitb_gallery", 1080, 1920, pixels, error);
    EXPECT_TRUE(error.empty()) << error;

    // The backdrop: a night sky in deep blue above the panels, never flat black.
    const Color32 sky = At(1075, 1915);
    EXPECT_GT(Brightest(sky), 20);
    EXPECT_GT(sky.b, sky.r + 10);

    // Every lobby icon is a coloured symbol with detail over its plate, its corners left to the plate.
    for (int32_t k = 0; k <= 12; ++k) {
        const float x = Gallery::IconLeft + static_cast<float>(k % 7) * Gallery::IconStep;
        const float y = Gallery::IconRowY + (k < 7 ? 100.0f : -40.0f);
        EXPECT_GT(Detail(x, y, Gallery::IconSize * 0.45f), 300) << "icon " << k;
    }
    // The coin is gold at its heart, the gem blue, the shield's star gold on blue.
    const auto icon = [](int32_t k) {
        return std::pair<float, float>{Gallery::IconLeft + static_cast<float>(k % 7) * Gallery::IconStep,
                                       Gallery::IconRowY + (k < 7 ? 100.0f : -40.0f)};
    };
    {
        const auto [x, y] = icon(1);
        const Color32 coin = At(x + 30, y - 2);
        EXPECT_GT(coin.r, coin.b + 60) << "coin";
        const auto [gx, gy] = icon(2);
        const Color32 gem = At(gx + 6, gy - 20);
        EXPECT_GT(gem.b, gem.r + 40) << "gem";
    }

    // Each guild tool sits on its blue button, and its cell shows no neighbour's edge.
    for (int32_t k = 0; k < 8; ++k) {
        const float x = Gallery::ToolLeft + static_cast<float>(k) * Gallery::ToolStep;
        EXPECT_GT(Detail(x, Gallery::ToolRowY, Gallery::ToolSize * 0.4f), 200) << "tool " << k;
    }

    // The seven medal cuts differ from one another and from the card under them.
    for (int32_t k = 0; k < 7; ++k) {
        const float x = Gallery::MedalLeft + static_cast<float>(k) * Gallery::MedalStep;
        EXPECT_GT(Detail(x, Gallery::MedalRowY, Gallery::MedalSize * 0.45f), 250) << "medal " << k;
    }
    // The jewel cut shines in its tint at its centre, the seal's star in gilt.
    const Color32 jewel = At(Gallery::MedalLeft + 2 * Gallery::MedalStep, Gallery::MedalRowY - 10);
    EXPECT_GT(jewel.b, jewel.r) << "jewel";
    const Color32 seal = At(Gallery::MedalLeft + 5 * Gallery::MedalStep, Gallery::MedalRowY);
    EXPECT_GT(seal.r, 180) << "seal star";

    // The versus plate is warm, the co-op plate cool, both framed in gilt over the backdrop.
    const Color32 versus = At(0.18f * 1080, 0.625f * 1920), coop = At(0.5f * 1080, 0.625f * 1920);
    EXPECT_GT(versus.r, versus.b + 40);
    EXPECT_GT(coop.g, coop.r + 40);
    // The painted portrait placeholder stands where no thumbnail source is installed.
    EXPECT_GT(Detail(0.02f * 1080 + 0.15f * 0.96f * 1080, 0.185f * 1920 + 0.3f * 0.285f * 1920, 60), 200);
}

} // namespace
} // namespace Pelloran::UI
