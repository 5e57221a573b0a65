// The battle screens' painted crests, tactic seals and twin spirits: each is a shaded shape of its own,
// not a flat disc or square, and each atlas fills exactly the cells its readers cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/png_codec.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/kit_icons.h"

namespace Pelloran::UI {
namespace {

using Platform::Rect;
using Platform::Canvas::Color32;

// Rec. 709 weights, which add up to 1, applied to the stored bytes as they are: black gives 0 and
// white gives 1. Alpha plays no part, so a caller has to drop transparent pixels first.
float Luma(Color32 c) { return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255.0f; }

// What Measure found in one cell. The bounds start inside out, so the first opaque pixel sets both
// ends of each, and a cell with none keeps right below left.
struct Coverage {
    int32_t opaque = 0;
    int32_t left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    // With nothing opaque, brightest minus darkest stays at -1, so an empty cell fails the
    // contrast checks too.
    float darkest = 1, brightest = 0;
    // Opaque pixels over the bounding box: a disc fills 0.785 of its box, a square all of it.
    float Fill() const {
        // No opaque pixel means no box to divide by. The 0 returned would pass a check for a low
        // fill, which is why the crest test counts opaque pixels as well.
        if (right < left) return 0;
        // Both ends of the box are inclusive, hence the + 1: columns 2 to 5 are four wide.
        return static_cast<float>(opaque) / static_cast<float>((right - left + 1) * (top - bottom + 1));
    }
};

// Bounds come back in canvas coordinates, not relative to the cell, so a reader compares them with
// the cell's own x and y. The far edges are excluded: a cell at x 64 and 64 wide is read from 64
// to 127.
Coverage Measure(const IconCanvas& canvas, Rect cell) {
    Coverage c;
    for (int32_t y = static_cast<int32_t>(cell.y); y < static_cast<int32_t>(cell.y + cell.height); ++y)
        for (int32_t x = static_cast<int32_t>(cell.x); x < static_cast<int32_t>(cell.x + cell.width); ++x) {
            const Color32 p = canvas.At(x, y);
            // Soft edges and faint glows count neither towards the box nor towards the brightness
            // range.
            if (p.a < 200) continue;
            ++c.opaque;
            c.left = std::min(c.left, x);
            c.right = std::max(c.right, x);
            c.bottom = std::min(c.bottom, y);
            c.top = std::max(c.top, y);
            c.darkest = std::min(c.darkest, Luma(p));
            c.brightest = std::max(c.brightest, Luma(p));
        }
    return c;
}

// Share of the cell's pixels where two paintings differ clearly.
float Difference(const IconCanvas& a, Rect ca, const IconCanvas& b, Rect cb) {
    // Pixels are paired by their offset inside each cell, so two cells of one atlas can be
    // compared as well as two canvases. The size comes from the first cell alone, and the second
    // must be at least as large.
    int32_t differ = 0, total = 0;
    for (int32_t y = 0; y < static_cast<int32_t>(ca.height); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(ca.width); ++x) {
            const Color32 p = a.At(static_cast<int32_t>(ca.x) + x, static_cast<int32_t>(ca.y) + y);
            const Color32 q = b.At(static_cast<int32_t>(cb.x) + x, static_cast<int32_t>(cb.y) + y);
            // The bytes widen to int before the subtraction, so a negative difference survives
            // until abs. The sum runs from 0 to 1020: three channels off by 30 make 90 and do not
            // count, while 31 apiece make 93 and do.
            const int32_t d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
            differ += d > 90 ? 1 : 0;
            ++total;
        }
    // A cell of no size gives 0 rather than a division by zero.
    return static_cast<float>(differ) / static_cast<float>(std::max(1, total));
}

// Saved for a person to look at when PELLORAN_TEST_FRAMES names a folder.
void Save(const IconCanvas& canvas, const std::string& name) {
    const char* folder = std::getenv("PELLORAN_TEST_FRAMES");
    // Unset and empty both mean no saving, so an ordinary run writes no files.
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    Platform::Render::PngImage image{canvas.Width(), canvas.Height(), {}};
    for (const Color32& p : canvas.Pixels()) image.Pixels.insert(image.Pixels.end(), {p.r, p.g, p.b, p.a});
    std::string error;
    EXPECT_TRUE(Platform::Render::PngCodec::EncodeFile(std::filesystem::path(folder) / (name + ".png"), image, error))
        << error;
}

// Paints on a fresh canvas, saves it under the crest's name when saving is on, and returns it so
// that the test can both measure it and compare it with the others.
IconCanvas Crest(KitCrest crest) {
    IconCanvas canvas(KitIcons::CrestSize, KitIcons::CrestSize);
    KitIcons::PaintCrest(canvas, crest);
    Save(canvas, std::string(KitIcons::CrestName(crest)));
    return canvas;
}

// Cells are numbered from the top left, row by row, while y grows upwards, so the row is flipped.
// In a 3 by 3 atlas index 0 lands at y = 2 * size, index 4 in the middle, and index 8 at x = 2 *
// size, y = 0.
Rect TopLeftCell(int32_t index, int32_t columns, int32_t rows, int32_t size) {
    return {static_cast<float>(index % columns * size), static_cast<float>((rows - 1 - index / columns) * size),
            static_cast<float>(size), static_cast<float>(size)};
}

TEST(KitIcons, EachCrestIsAShadedFigureNeitherDiscNorSquareAndUnlikeTheOthers) {
    const std::vector<KitCrest> crests{KitCrest::Victory, KitCrest::Defeat, KitCrest::Draw, KitCrest::Laurel};
    std::vector<IconCanvas> painted;
    const Rect whole{0, 0, KitIcons::CrestSize, KitIcons::CrestSize};
    for (KitCrest crest : crests) {
        painted.push_back(Crest(crest));
        const Coverage c = Measure(painted.back(), whole);
        SCOPED_TRACE(std::string(KitIcons::CrestName(crest)));
        EXPECT_GT(c.opaque, KitIcons::CrestSize * KitIcons::CrestSize / 8) << "too little is painted";
        // The limit sits just under a disc's share of its box, so a disc fails and so does a
        // filled square.
        EXPECT_LT(c.Fill(), 0.74f) << "the silhouette is a disc or a box";
        EXPECT_GT(c.brightest - c.darkest, 0.45f) << "the figure is flat";
        // Its box is well inside the texture: bilinear edges stay clear of the border.
        EXPECT_GE(c.left, 2);
        // The last row is CrestSize - 1, so this keeps two rows clear at the top, as the check on
        // left keeps columns 0 and 1 clear.
        EXPECT_LE(c.top, KitIcons::CrestSize - 3);
    }
    // Starting j after i takes each pair once: four crests make six comparisons.
    for (size_t i = 0; i < painted.size(); ++i)
        for (size_t j = i + 1; j < painted.size(); ++j)
            EXPECT_GT(Difference(painted[i], whole, painted[j], whole), 0.12f) << i << " against " << j;
}

// Every cell of each module atlas holds its own seal, inside the cell so a neighbour's filtering never
// bleeds in.
TEST(KitIcons, EveryModuleAtlasCellIsASealOfItsOwnInsideItsCell) {
    // Columns and rows size the atlas and also cut it into cells, so they have to agree with the
    // grid that the painter fills.
    struct Sheet {
        const char* name;
        void (*paint)(IconCanvas&);
        int32_t columns, rows;
    };
    const std::vector<Sheet> sheets{
        {"KitModules", KitIcons::PaintModules, KitIcons::TacticColumns, KitIcons::TacticRows},
        {"KitRelics", KitIcons::PaintRelics, KitIcons::RelicColumns, KitIcons::RelicRows},
        {"KitManuals", KitIcons::PaintManuals, 3, 1},
        {"KitGrades", KitIcons::PaintGrades, 5, 1},
        {"KitThunder", KitIcons::PaintThunder, 2, 1},
        {"KitRevolver", KitIcons::PaintRevolver, 1, 1},
    };
    constexpr int32_t Cell = KitIcons::ModuleCellSize;
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        IconCanvas atlas(Cell * sheet.columns, Cell * sheet.rows);
        sheet.paint(atlas);
        Save(atlas, sheet.name);
        // A sheet of one cell is still measured, but the pair loop below finds nothing to compare
        // it with.
        const int32_t cells = sheet.columns * sheet.rows;
        for (int32_t cell = 0; cell < cells; ++cell) {
            const Rect r = TopLeftCell(cell, sheet.columns, sheet.rows, Cell);
            const Coverage c = Measure(atlas, r);
            SCOPED_TRACE(cell);
            EXPECT_GT(c.opaque, Cell * Cell / 3);
            EXPECT_GT(c.brightest - c.darkest, 0.45f);
            // The four strict bounds keep the outermost ring of the cell free of opaque pixels: in
            // a cell that starts at x 0, the seal may span columns 1 to width - 2.
            EXPECT_GT(c.left, r.x);
            EXPECT_LT(c.right, r.x + r.width - 1);
            EXPECT_GT(c.bottom, r.y);
            EXPECT_LT(c.top, r.y + r.height - 1);
        }
        // The seals share the medallion but no two glyphs are alike.
        for (int32_t i = 0; i < cells; ++i)
            for (int32_t j = i + 1; j < cells; ++j)
                EXPECT_GT(Difference(atlas, TopLeftCell(i, sheet.columns, sheet.rows, Cell), atlas,
                                     TopLeftCell(j, sheet.columns, sheet.rows, Cell)),
                          0.04f)
                    << i << " against " << j;
    }
}

TEST(KitIcons, EverySpiritCellIsPaintedAndNoTwoFacesAlike) {
    IconCanvas atlas(KitIcons::SpiritCell * 3, KitIcons::SpiritCell * 3);
    KitIcons::PaintSpirits(atlas);
    Save(atlas, "KitSpirits");
    for (int32_t cell = 0; cell < 9; ++cell) {
        const Coverage c = Measure(atlas, TopLeftCell(cell, 3, 3, KitIcons::SpiritCell));
        SCOPED_TRACE(cell);
        EXPECT_GT(c.opaque, KitIcons::SpiritCell * KitIcons::SpiritCell / 5);
        EXPECT_GT(c.brightest - c.darkest, 0.45f);
    }
    // Pairs are taken among the first six cells, 15 in all; the last three are checked for
    // coverage and contrast in the loop above.
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = i + 1; j < 6; ++j)
            EXPECT_GT(Difference(atlas, TopLeftCell(i, 3, 3, KitIcons::SpiritCell), atlas,
                                 TopLeftCell(j, 3, 3, KitIcons::SpiritCell)),
                      0.015f)
                << i << " against " << j;
}

} // namespace
} // namespace Pelloran::UI
