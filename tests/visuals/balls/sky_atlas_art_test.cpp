// The wardrobe's sheets painted in code: each cell where SkyStyle::ArtUV cuts it, the landscapes
// filling their cells and the frame jewels ringing a clear middle in their item's colour.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/rect.h"
#include "ui/kit/icon_canvas.h"
#include "visuals/balls/sky_atlas_art.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Canvas::Color32;

constexpr int32_t S = SkyAtlasArt::Size;

// The pixel at a point of an item's cell (0..1 across it), found through the uv cut the sheet is read by.
Color32 At(const UI::IconCanvas& sheet, int32_t item, float u, float v) {
    const Platform::Rect uv = SkyStyle::ArtUV(item, 0);
    const int32_t x = static_cast<int32_t>((uv.x + uv.width * u) * S);
    const int32_t y = static_cast<int32_t>((uv.y + uv.height * v) * S);
    return sheet.At(x, y);
}

TEST(SkyAtlasArt, TheLandscapesFillTheirCellsEachInItsOwnSky) {
    UI::IconCanvas sheet(S, S);
    SkyAtlasArt::Provinces(sheet);
    for (int32_t item = 1; item <= 4; ++item)
        for (const float u : {0.02f, 0.5f, 0.98f})
            for (const float v : {0.02f, 0.5f, 0.98f}) EXPECT_EQ(At(sheet, item, u, v).a, 255) << item;
    // Snow sky blue, lava sky dark red, the isles' sky teal, the night violet, up in each cell.
    const Color32 snow = At(sheet, 1, 0.1f, 0.95f), lava = At(sheet, 2, 0.1f, 0.95f);
    const Color32 isles = At(sheet, 3, 0.1f, 0.95f), night = At(sheet, 4, 0.1f, 0.95f);
    EXPECT_GT(snow.b, snow.r + 40);
    EXPECT_GT(lava.r, lava.b);
    EXPECT_LT(lava.r + lava.g + lava.b, 200);
    EXPECT_GT(isles.g, isles.r + 40);
    EXPECT_GT(night.b, night.g + 20);
    EXPECT_LT(night.r + night.g + night.b, 160);
}

TEST(SkyAtlasArt, TheJewelsRingAClearMiddleInTheirItemsColour) {
    UI::IconCanvas sheet(S, S);
    SkyAtlasArt::Jewels(sheet);
    for (int32_t item = 1; item <= 4; ++item) {
        EXPECT_EQ(At(sheet, item, 0.5f, 0.5f).a, 0) << "the portrait shows through " << item;
        EXPECT_EQ(At(sheet, item, 0.02f, 0.02f).a, 0) << "outside the ring " << item;
        // The enamel band on the ring's left side, between the gems, in the item's tint.
        const Color32 band = At(sheet, item, 0.5f - 0.445f * 0.924f, 0.5f + 0.445f * 0.383f);
        EXPECT_EQ(band.a, 255) << item;
        const Platform::Color tint = SkyStyle::Tint(item);
        const int32_t dominant = tint.b >= tint.r && tint.b >= tint.g ? band.b : tint.r >= tint.g ? band.r : band.g;
        EXPECT_GE(dominant, std::max({band.r, band.g, band.b}) - 8) << item;
    }
}

} // namespace
} // namespace Pelloran::Visuals
