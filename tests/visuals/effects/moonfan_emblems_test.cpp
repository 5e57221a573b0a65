// The moon-fan emblems: the sheet's cell geometry, the shared sprites, the rank seals and the painted
// sheet's discs.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/icon_canvas.h"
#include "visuals/effects/moonfan_emblems.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Rect;

// The expected rectangle of one cell on a sheet w wide and h high. Cells are numbered from the top
// left, yet y is measured up from the bottom edge, so cell 0 has the largest y.
struct CellCase {
    int32_t cell;
    float w, h;
    Rect rect;
};

TEST(MoonfanEmblems, CellsAreCutThreeByThreeWithTheLowestRowAsTallAsWide) {
    const float k = MoonfanEmblems::RowShare;
    // Cell 7 on the 900 by 1000 sheet is row 2, column 1: x is 1 * 300, and its height is the
    // width, 300, because the lowest row does not use RowShare.
    const CellCase cases[] = {
        {0, 1200, 1254, {0, 1254 - 1254 * k, 400, 1254 * k}},
        {4, 1200, 1254, {400, 1254 - 2 * 1254 * k, 400, 1254 * k}},
        {8, 1200, 1254, {800, 1254 - 2 * 1254 * k - 400, 400, 400}},
        {7, 900, 1000, {300, 1000 - 2 * 1000 * k - 300, 300, 300}},
        {2, 900, 1000, {600, 1000 - 1000 * k, 300, 1000 * k}},
    };
    for (const CellCase& c : cases) {
        const Rect r = MoonfanEmblems::CellRect(c.cell, c.w, c.h);
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f) << c.cell;
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f) << c.cell;
        EXPECT_NEAR(r.width, c.rect.width, 1e-3f) << c.cell;
        EXPECT_NEAR(r.height, c.rect.height, 1e-3f) << c.cell;
    }
    // The painted sheet's cells are square and lie on it.
    const Rect low = MoonfanEmblems::CellRect(6, 1200, 1254);
    // At this size a RowShare row is 400 high, so three rows take 1200 of the 1254 and 54 are left
    // under the lowest one.
    EXPECT_NEAR(low.y, 54, 1e-2f);
    EXPECT_NEAR(MoonfanEmblems::CellRect(0, 1200, 1254).height, 400, 1e-2f);
}

TEST(MoonfanEmblems, EachCellHasOneSharedNamedSprite) {
    ASSERT_TRUE(MoonfanEmblems::Loaded());
    for (int32_t n = 0; n < MoonfanEmblems::Cells; ++n) {
        const SpriteRef icon = MoonfanEmblems::Icon(n);
        ASSERT_NE(icon, nullptr) << n;
        // A second call must hand back the very same sprite, not an equal copy.
        EXPECT_EQ(icon, MoonfanEmblems::Icon(n)) << n;
        EXPECT_EQ(icon->name, "MoonfanConstellationIcon_" + std::to_string(n));
        // The expected rectangle comes from the sprite's own texture size, so the check does not
        // depend on the sheet's resolution.
        const Rect r = MoonfanEmblems::CellRect(n, static_cast<float>(icon->texture.width),
                                                static_cast<float>(icon->texture.height));
        EXPECT_NEAR(icon->rect.x, r.x, 1e-3f) << n;
        EXPECT_NEAR(icon->rect.y, r.y, 1e-3f) << n;
        EXPECT_EQ(icon->pivot, (Platform::Vector2{0.5f, 0.5f}));
        EXPECT_EQ(icon->pixelsPerUnit, 100.0f);
    }
    EXPECT_EQ(MoonfanEmblems::Icon(-1), nullptr);
    EXPECT_EQ(MoonfanEmblems::Icon(9), nullptr);
}

TEST(MoonfanEmblems, TheMoonSealOfARankIsItsCellAndTheArtIsWhiteKeptInShape) {
    Platform::Engine engine;
    Scene scene(engine);
    Node& root = scene.CreateRoot("Canvas");
    root.AddComponent<Canvas>();
    Image& image = root.CreateChild("Seal").AddComponent<Image>();
    // Start from a tinted, half-transparent image, so the white expected below can only come from
    // DrawMoonSeal.
    image.SetColor({0.2f, 0.3f, 0.4f, 0.5f});
    // Pairs of rank and expected cell: the cell is rank - 1 held to 0..4, so rank 3 gives cell 2,
    // while -3 gives 0 and 7 gives 4.
    const int32_t ranks[][2] = {{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 4}, {7, 4}};
    for (const auto& r : ranks) {
        MoonfanEmblems::DrawMoonSeal(image, r[0]);
        EXPECT_EQ(image.GetSprite(), MoonfanEmblems::Icon(r[1])) << r[0];
    }
    EXPECT_EQ(image.GetColor(), Platform::Color::White());
    EXPECT_FALSE(image.RaycastTarget());
    EXPECT_TRUE(image.PreserveAspect());
}

// The first six emblems sit on a round disc, the last three are the glyph alone.
TEST(MoonfanEmblems, TheFirstSixCellsKeepTheirDisc) {
    ASSERT_TRUE(MoonfanEmblems::Loaded());
    const UI::IconCanvas* sheet = UI::KitTextures::Painted(MoonfanEmblems::AtlasPath);
    ASSERT_NE(sheet, nullptr);
    for (int32_t n = 0; n < MoonfanEmblems::Cells; ++n) {
        const Rect r =
            MoonfanEmblems::CellRect(n, static_cast<float>(sheet->Width()), static_cast<float>(sheet->Height()));
        // On the rim, just inside the disc's edge, below the centre.
        const int32_t x = static_cast<int32_t>(r.x + r.width / 2);
        // In a cell 400 wide the sample lies 0.391 * 400 = 156.4 below the centre; y grows
        // upwards, hence the minus.
        const int32_t y = static_cast<int32_t>(r.y + r.height / 2 - 0.85f * 0.46f * r.width);
        EXPECT_EQ(sheet->At(x, y).a, n < 6 ? 255 : 0) << n;
        // Three pixels in from the lower left corner every cell is clear, so no disc fills its
        // square out to the corners.
        EXPECT_EQ(sheet->At(static_cast<int32_t>(r.x) + 3, static_cast<int32_t>(r.y) + 3).a, 0) << n;
    }
}

} // namespace
} // namespace Pelloran::Visuals
