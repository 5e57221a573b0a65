// The style kits' textures through the kit's one lookup, and the painter's shaded fill.
#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/ui_math.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {
namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Color32;

constexpr const char* Unshipped = "ui/kit/test_only/unshipped_card.png";

TEST(StyleKitPaint, ATextureNotShippedIsPaintedOnceOverClearWhiteAndUploadedAgainByEachKitGeneration) {
    UiKit::Attach({});
    int paints = 0;
    const auto paint = [&paints](IconCanvas& canvas) {
        ++paints;
        StyleKitPaint::Disc(canvas, {2, 2}, 1.5f, {1, 0, 0, 1});
    };
    const auto texture = StyleKitPaint::AuthoredOrPainted(Unshipped, 8, 4, paint);
    ASSERT_TRUE(texture);
    EXPECT_EQ(StyleKitPaint::AuthoredOrPainted(Unshipped, 8, 4, paint), texture);
    // The kit's own lookup holds the same texture: no second painter runs.
    EXPECT_EQ(KitTextures::Get(Unshipped, 8, 4, [](IconCanvas&) { FAIL() << "painted twice"; }), texture->Handle());
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(KitTextures::Authored(Unshipped).has_value());

    const IconCanvas* canvas = KitTextures::Painted(Unshipped);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->At(2, 2), (Color32{255, 0, 0, 255}));
    // Where nothing was laid the pixel stays clear white, what the cards' soft edges filter toward.
    EXPECT_EQ(canvas->At(7, 3), (Color32{255, 255, 255, 0}));

    // The next kit generation (a host with a device) has a texture of its own over the same pixels.
    Platform::Render::NullGraphicsDevice device;
    UiKit::Attach({nullptr, &device, nullptr});
    const auto again = StyleKitPaint::AuthoredOrPainted(Unshipped, 8, 4, paint);
    ASSERT_TRUE(again);
    EXPECT_NE(again, texture);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(KitTextures::Painted(Unshipped)->At(2, 2), (Color32{255, 0, 0, 255}));
    UiKit::Detach();
}

TEST(IconCanvas, AShadedFillTakesItsColourAtEachPixelAtTheCoverageOfItsDistance) {
    IconCanvas canvas(8, 8);
    canvas.Fill(IconCanvas::Box({4, 4}, {1.75f, 1.75f}, 0), [](Vector2 p) { return Color{p.x / 8, p.y / 8, 0, 1}; });
    struct Case {
        int32_t x, y;
        Color32 expected;
    };
    const Case cases[] = {
        {3, 4, {112, 143, 0, 255}}, // inside: the shade at the pixel's centre
        {2, 4, {80, 143, 0, 191}},  // a quarter pixel inside the edge: three quarters covered
        {1, 4, {0, 0, 0, 0}},       // outside
    };
    for (const Case& c : cases) EXPECT_EQ(canvas.At(c.x, c.y), c.expected) << c.x << "," << c.y;

    const std::vector<Color32> before = canvas.Pixels();
    canvas.Over(-1, 3, Color::White(), 1);
    canvas.Over(8, 0, Color::White(), 1);
    EXPECT_EQ(canvas.Pixels(), before);
}

} // namespace
} // namespace Pelloran::UI
