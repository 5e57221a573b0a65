// The festival's sheets are painted in code when no authored picture ships: each book holds three banner
// paintings, the shortcut atlas's bottom third holds the seventh day's chest, and any other path has none.
#include <gtest/gtest.h>

#include "screens/meta_art/festival_paintings.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::Screens::MetaArt {
namespace {

class FestivalPaintingsTest : public UI::Testing::StyleKitTest {
protected:
    FestivalPaintingsTest() { UI::UiKit::Attach({&engine, nullptr, nullptr}); }
};

TEST_F(FestivalPaintingsTest, EachBookIsThreeOpaqueBannersAsTheFestivalPageCutsThem) {
    for (const char* book : FestivalPaintings::Books) {
        SCOPED_TRACE(book);
        const auto sheet = FestivalPaintings::Sheet(book);
        ASSERT_TRUE(sheet);
        // The page shows 0.994 of the width and 0.325 of the height of a row in a 2.73 : 1 card.
        const float banner =
            0.994f * static_cast<float>(sheet->Width()) / (0.32533336f * static_cast<float>(sheet->Height()));
        EXPECT_NEAR(banner, 2.73f, 0.1f);
        const UI::IconCanvas* pixels = UI::KitTextures::Painted(std::string("UI/LobbyRefresh/") + book);
        ASSERT_NE(pixels, nullptr);
        for (int y = 0; y < pixels->Height(); y += 37)
            for (int x = 0; x < pixels->Width(); x += 41) ASSERT_EQ(pixels->At(x, y).a, 255) << x << ", " << y;
    }
}

TEST_F(FestivalPaintingsTest, TheShortcutAtlasHoldsTheChestInItsBottomThird) {
    const auto atlas = FestivalPaintings::Sheet("ShortcutAtlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Height(), 3 * atlas->Width());
    const UI::IconCanvas& pixels = *UI::KitTextures::Painted("UI/LobbyRefresh/ShortcutAtlas");
    const int side = pixels.Width();
    EXPECT_GT(pixels.At(side / 2, side / 2).a, 240) << "the chest stands in the middle of its cell";
    EXPECT_EQ(pixels.At(2, 2).a, 0);
    EXPECT_EQ(pixels.At(side / 2, side + side / 2).a, 0) << "nothing spills into the rows above";
}

TEST_F(FestivalPaintingsTest, APathItDoesNotPaintHasNoSheet) {
    EXPECT_FALSE(FestivalPaintings::Sheet("FestivalMidnight"));
    EXPECT_FALSE(FestivalPaintings::Sheet(""));
}

} // namespace
} // namespace Pelloran::Screens::MetaArt
