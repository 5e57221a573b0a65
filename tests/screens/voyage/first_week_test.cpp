// The day-mark emblems: where each is cut from the sheet, the square picture a screen gets, and the
// sheet painted in code when none ships.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/canvas/layout.h"
#include "screens/voyage/first_week.h"
#include "tests/support/headless_canvas.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Voyage {
namespace {

namespace Ui = Platform::Canvas;
using Platform::Rect;

// Checks the emblem sheet at three levels: the rectangles Cell returns, the nodes Mark builds
// around them, and the pixels painted into the sheet. Cell is pinned to literal numbers first, and
// the later tests then use it as their reference for the picture's cut and for finding each
// medallion in pixels. The last test draws all nine marks through the reference screen fixture and
// measures the result. W is the width shared by the expected cells, a third of the sheet less
// 0.002 on either side: 1/3 - 0.004 = 0.32933.
constexpr float W = 0.32933334f;

TEST(FirstWeek, EachEmblemIsCutFromItsColumnAndRow) {
    struct Case {
        int32_t index;
        Rect uv;
    };
    // Index 4 is column 1 of the middle row, so x = 1/3 + 0.002 = 0.3353 and y = 0.344. Rows count
    // down from the top of the sheet while y grows upward, which is why index 0 has the largest y.
    // For index 10 the column is 10 % 3 = 1 and the row is held at the last one.
    const Case cases[] = {
        {0, {0.002f, 0.674f, W, 0.326f}},
        {1, {1 / 3.0f + 0.002f, 0.674f, W, 0.326f}},
        {2, {2 / 3.0f + 0.002f, 0.674f, W, 0.326f}},
        {3, {0.002f, 0.344f, W, 0.327f}},
        {4, {1 / 3.0f + 0.002f, 0.344f, W, 0.327f}},
        {5, {2 / 3.0f + 0.002f, 0.344f, W, 0.327f}},
        {6, {0.002f, 0, W, 0.342f}},
        {7, {1 / 3.0f + 0.002f, 0, W, 0.342f}},
        {8, {2 / 3.0f + 0.002f, 0, W, 0.342f}},
        // Past the sheet the bottom row carries on by column.
        {10, {1 / 3.0f + 0.002f, 0, W, 0.342f}},
    };
    for (const Case& c : cases) {
        const Rect uv = FirstWeek::Cell(c.index);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-6f) << c.index;
        EXPECT_NEAR(uv.y, c.uv.y, 1e-6f) << c.index;
        EXPECT_NEAR(uv.width, c.uv.width, 1e-6f) << c.index;
        EXPECT_NEAR(uv.height, c.uv.height, 1e-6f) << c.index;
        // The top row touches the limit exactly, 0.674 + 0.326 = 1, so a slightly taller cell
        // there would sample outside the sheet.
        EXPECT_LE(uv.x + uv.width, 1.0f) << c.index;
        EXPECT_LE(uv.y + uv.height, 1.0f) << c.index;
    }
}

TEST(FirstWeek, AMarkIsTheNamedEmblemInASquareBoxOnTheAnchors) {
    Testing::HeadlessCanvas canvas;
    Ui::Node& host = UI::UiFactory::Rect("Host", canvas.root, {0, 0}, {1, 1});
    // Mark returns the innermost node of three. The checks below climb from the picture to the
    // square box, then to the outer node that carries the anchors.
    Ui::RawImage& picture = FirstWeek::Mark(host, 7, 0.1f, 0.2f, 0.5f, 0.9f);
    EXPECT_EQ(picture.GetNode().Name(), "Emblem7");
    EXPECT_FALSE(picture.RaycastTarget());
    EXPECT_EQ(picture.UvRect(), FirstWeek::Cell(7));
    EXPECT_NE(picture.Texture().id, 0u);
    Ui::Node* box = picture.GetNode().Parent();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "Daymark");
    const auto* fit = box->GetComponent<Ui::AspectRatioFitter>();
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->AspectRatio(), 1.0f);
    Ui::Node* bounds = box->Parent();
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->Transform().AnchorMin(), (Platform::Vector2{0.1f, 0.2f}));
    EXPECT_EQ(bounds->Transform().AnchorMax(), (Platform::Vector2{0.5f, 0.9f}));
    // Every mark shares the one painted sheet.
    EXPECT_EQ(FirstWeek::Mark(host, 8, 0, 0, 1, 1).Texture(), picture.Texture());
}

// A medallion on every cell: opaque in the middle, clear in the corners, no two alike.
TEST(FirstWeek, ThePaintedSheetHoldsNineDistinctMedallions) {
    Testing::HeadlessCanvas canvas;
    // The sheet is looked up by name below, so a mark is built first and the test does not depend
    // on another one having run before it.
    FirstWeek::Mark(canvas.root, 0, 0, 0, 1, 1);
    const UI::IconCanvas* sheet = UI::KitTextures::Painted("UI/LobbyRefresh/VoyageDaymarks");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->Width(), FirstWeek::SheetPixels);
    const float side = static_cast<float>(FirstWeek::SheetPixels);
    std::set<uint64_t> prints;
    for (int32_t i = 0; i < 9; ++i) {
        const Rect uv = FirstWeek::Cell(i);
        // The casts drop the fraction, and one side length serves both axes, so the sheet is
        // treated as square.
        const auto x0 = static_cast<int32_t>(uv.x * side), y0 = static_cast<int32_t>(uv.y * side);
        const auto w = static_cast<int32_t>(uv.width * side), h = static_cast<int32_t>(uv.height * side);
        EXPECT_EQ(sheet->At(x0 + w / 2, y0 + h / 2).a, 255) << i;
        EXPECT_EQ(sheet->At(x0 + 3, y0 + 3).a, 0) << i;
        EXPECT_EQ(sheet->At(x0 + w - 3, y0 + h - 3).a, 0) << i;
        // Hashes the middle half of the cell, every third pixel each way. Red is divided by 64,
        // leaving four levels: 10 and 50 both count as 0, while 64 counts as 1. Two medallions
        // therefore have to differ clearly, not by a faint shade, to get different prints.
        uint64_t print = 1469598103934665603ull;
        for (int32_t y = y0 + h / 4; y < y0 + 3 * h / 4; y += 3)
            for (int32_t x = x0 + w / 4; x < x0 + 3 * w / 4; x += 3)
                print = (print ^ static_cast<uint64_t>(sheet->At(x, y).r / 64)) * 1099511628211ull;
        prints.insert(print);
    }
    // The set drops repeats, so nine entries mean that no two cells share a print.
    EXPECT_EQ(prints.size(), 9u);
}

class FirstWeekDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    FirstWeekDrawTest() : ReferenceScreenTest("FirstWeek") {}
};

// The nine emblems on a dark page, each drawn with relief rather than as a flat disc.
TEST_F(FirstWeekDrawTest, TheNineEmblemsAreDrawn) {
    if (!Ready()) return;
    UI::UiFactory::Panel("Backdrop", *root, {0.06f, 0.16f, 0.2f, 1}, {0, 0}, {1, 1});
    for (int32_t i = 0; i < 9; ++i) {
        // Emblem 5 is column 2, row 1: x = 0.04 + 0.64 = 0.68 and y = 0.7 - 0.22 = 0.48. The steps
        // exceed the mark's size of 0.28 by 0.2, so neighbours never overlap and each spread is
        // measured on one emblem.
        const float x = 0.04f + 0.32f * static_cast<float>(i % 3), y = 0.7f - 0.22f * static_cast<float>(i / 3);
        FirstWeek::Mark(*root, i, x, y, x + 0.28f, y + 0.2f);
    }
    ASSERT_NO_FATAL_FAILURE(Draw());
    SaveFrame("first_week_emblems");
    std::vector<Ui::RawImage*> pictures;
    root->GetComponentsInChildren(pictures, false);
    ASSERT_EQ(pictures.size(), 9u);
    for (const Ui::RawImage* picture : pictures)
        EXPECT_GT(ShadeSpread(picture->GetNode().Transform().WorldBounds()), 0.2f) << picture->GetNode().Name();
}

} // namespace
} // namespace Pelloran::Screens::Voyage
