// The star-fate symbols: every hero's cell at every rank, how a cell is cut from its sheet, the symbol
// images, and the two sheets painted in code.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/icon_canvas.h"
#include "visuals/effects/star_fate_symbols.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Rect;

// The expected cells of one hero, cells[0] being rank 1. The id is a view, which is fine here
// because the table holds string literals only.
struct HeroCells {
    std::string_view id;
    std::array<int32_t, 5> cells;
};

// The expected table is written out in full, so changing a hero's cell in the code has to be
// matched here. Cells run from 0 to 17 across both sheets, and a cell may serve many heroes. The
// moonfan row counts too: Cell still answers for that hero, although its seals show their own
// emblem.
constexpr HeroCells Heroes[] = {
    {"arc", {6, 13, 4, 3, 12}},         {"ascender", {7, 14, 13, 5, 17}},    {"bloom", {7, 16, 15, 1, 17}},
    {"breaker", {5, 13, 3, 6, 14}},     {"burstwave", {10, 8, 6, 5, 12}},    {"chaos", {2, 1, 10, 3, 8}},
    {"chorus", {2, 16, 1, 6, 14}},      {"dawnray", {0, 14, 13, 1, 12}},     {"dawnwarden", {0, 14, 11, 5, 13}},
    {"ruzezire", {3, 14, 8, 12, 4}},    {"dragonvein", {2, 16, 3, 1, 13}},   {"eclipse", {3, 11, 5, 2, 14}},
    {"emberseed", {7, 3, 12, 14, 10}},  {"equalizer", {2, 16, 7, 1, 14}},    {"firefly", {7, 1, 2, 10, 14}},
    {"flare", {3, 5, 12, 1, 14}},       {"forge", {5, 3, 13, 6, 14}},        {"frost", {4, 8, 1, 2, 5}},
    {"frostqueen", {15, 4, 17, 13, 6}}, {"gravity", {8, 16, 4, 6, 10}},      {"growth", {7, 13, 15, 8, 14}},
    {"guardian", {5, 4, 13, 6, 14}},    {"hexmist", {5, 8, 2, 11, 10}},      {"hourglass", {8, 10, 2, 5, 11}},
    {"hunter", {17, 2, 13, 0, 5}},      {"hunter-x", {13, 11, 1, 2, 6}},     {"iriscrown", {2, 14, 16, 17, 10}},
    {"ironthorn", {5, 2, 16, 1, 6}},    {"judicator", {5, 17, 6, 3, 13}},    {"lens", {2, 1, 0, 5, 14}},
    {"mint", {16, 7, 2, 15, 14}},       {"mirrorchant", {2, 16, 1, 11, 12}}, {"moonfan", {11, 2, 0, 1, 12}},
    {"needle", {13, 5, 14, 6, 12}},     {"nightveil", {8, 11, 2, 5, 13}},    {"nova", {14, 12, 1, 6, 0}},
    {"prism", {2, 5, 1, 14, 10}},       {"pursue", {16, 13, 3, 8, 1}},       {"rankcatalyst", {0, 4, 13, 1, 14}},
    {"reaper", {11, 5, 0, 3, 6}},       {"sentinel", {0, 1, 8, 2, 6}},       {"shock", {6, 4, 8, 5, 14}},
    {"snowbell", {4, 2, 16, 13, 15}},   {"soulpact", {7, 16, 2, 1, 17}},     {"staranchor", {8, 5, 0, 4, 10}},
    {"starfall", {12, 2, 0, 1, 14}},    {"stone", {5, 8, 4, 0, 2}},          {"stormcrown", {17, 6, 4, 14, 10}},
    {"swift", {1, 12, 13, 7, 14}},      {"syl", {5, 16, 3, 13, 0}},          {"taiji", {9, 16, 7, 10, 0}},
    {"tempo", {8, 16, 1, 6, 14}},       {"tidecaller", {4, 10, 1, 6, 11}},   {"tripulse", {6, 8, 2, 0, 3}},
    {"twin", {1, 16, 2, 0, 13}},        {"void", {2, 11, 10, 12, 17}},       {"volt", {6, 1, 5, 0, 10}},
    {"xuanwu", {5, 4, 13, 1, 10}},
};

// Ranks start at 1 and the array at 0: stone at rank 3 reads cells[2], which is 4.
TEST(StarFateSymbols, EveryHeroShowsItsOwnCellAtEachRank) {
    for (const HeroCells& h : Heroes)
        for (int32_t rank = 1; rank <= 5; ++rank)
            EXPECT_EQ(StarFateSymbols::Cell(h.id, rank), h.cells[static_cast<size_t>(rank - 1)]) << h.id << " " << rank;
}

TEST(StarFateSymbols, RanksAreKeptWithinOneToFiveAndStrangersGetTheCommonCells) {
    // The fallback cells for ids that are not in the table, one per rank.
    const int32_t common[] = {0, 1, 2, 6, 17};
    // Ids match exactly. A capital letter or a trailing space is enough to make a known hero a
    // stranger, and an empty id is one as well.
    for (const std::string_view id : {"", "nobody", "Taiji", "taiji "})
        for (int32_t rank = 1; rank <= 5; ++rank)
            EXPECT_EQ(StarFateSymbols::Cell(id, rank), common[rank - 1]) << id << " " << rank;
    EXPECT_EQ(StarFateSymbols::Cell("stone", 3), 4);
    // Ranks below 1 take the rank 1 cell, which is 5 for stone, and rank 6 takes the rank 5 cell,
    // which is 2. No rank reads outside the table.
    EXPECT_EQ(StarFateSymbols::Cell("stone", 0), 5);
    EXPECT_EQ(StarFateSymbols::Cell("stone", -7), 5);
    EXPECT_EQ(StarFateSymbols::Cell("stone", 6), 2);
    // Both fallbacks at once: an unknown id with a rank far too high gives the last common cell.
    EXPECT_EQ(StarFateSymbols::Cell("nobody", 99), 17);
}

// A cell's centre in sheet pixels, measured from the left and from the top. UV rectangles count y
// from the bottom, hence the flip in the test.
struct UvCase {
    int32_t cell;
    float centreX, centreYFromTop;
};

TEST(StarFateSymbols, ACellIsCutAroundItsCentreInTheSheet) {
    // The centres do not lie on an exact grid, and the second sheet has slightly different ones:
    // cell 9 repeats the top left place of cell 0, one pixel off in both directions.
    const UvCase cases[] = {
        {0, 230, 219}, {1, 628, 219},   {2, 1030, 219}, {4, 628, 615},   {8, 1030, 1004},
        {9, 229, 218}, {11, 1028, 218}, {13, 613, 610}, {15, 229, 1001}, {17, 1028, 1001},
    };
    for (const UvCase& c : cases) {
        // Cell 4 traced through: x = (628 - 194) / 1254 = 0.346, y = 1 - (615 + 194) / 1254 =
        // 0.355, and both sides are 388 / 1254 = 0.309. The 194 is half the cut, so the symbol
        // stays centred in it.
        const Rect uv = StarFateSymbols::CellUv(c.cell);
        EXPECT_NEAR(uv.x, (c.centreX - 194) / 1254, 1e-6f) << c.cell;
        EXPECT_NEAR(uv.y, 1 - (c.centreYFromTop + 194) / 1254, 1e-6f) << c.cell;
        EXPECT_NEAR(uv.width, 388.0f / 1254, 1e-6f) << c.cell;
        EXPECT_NEAR(uv.height, 388.0f / 1254, 1e-6f) << c.cell;
    }
    // The cases above sample ten cells. This covers all 18, since a cut reaching over the sheet's
    // edge would sample outside the picture.
    for (int32_t cell = 0; cell < 18; ++cell) {
        const Rect uv = StarFateSymbols::CellUv(cell);
        EXPECT_GE(uv.x, 0) << cell;
        EXPECT_GE(uv.y, 0) << cell;
        EXPECT_LE(uv.x + uv.width, 1) << cell;
        EXPECT_LE(uv.y + uv.height, 1) << cell;
    }
}

// A bare canvas to hang images on. No screen size is set, because these tests compare anchors and
// image settings, not laid-out sizes.
class SymbolImageTest : public ::testing::Test {
protected:
    SymbolImageTest() : scene(engine), root(scene.CreateRoot("Canvas")) { root.AddComponent<Canvas>(); }
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(SymbolImageTest, ASymbolImageFillsItsHolderTakesNoHitsAndShowsTheTintedCell) {
    Node& holder = root.CreateChild("Holder");
    RawImage& icon = StarFateSymbols::Create(holder);
    EXPECT_EQ(icon.GetNode().Parent(), &holder);
    // Stretched anchors let one image serve holders of any size.
    EXPECT_EQ(icon.GetNode().Transform().AnchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(icon.GetNode().Transform().AnchorMax(), (Platform::Vector2{1, 1}));
    EXPECT_FALSE(icon.RaycastTarget());
    const Platform::Color tint{0.2f, 0.6f, 0.9f, 0.8f};
    StarFateSymbols::Set(icon, 4, tint);
    EXPECT_EQ(icon.Texture(), StarFateSymbols::Sheet(false)->Handle());
    EXPECT_EQ(icon.UvRect(), StarFateSymbols::CellUv(4));
    EXPECT_EQ(icon.GetColor(), tint);
    // Going from cell 4 to cell 13 crosses to the other sheet, so Set has to change the texture as
    // well as the UV rectangle. With the UVs alone, the image would show a symbol of the first
    // sheet.
    StarFateSymbols::Set(icon, 13, Platform::Color::White());
    EXPECT_EQ(icon.Texture(), StarFateSymbols::Sheet(true)->Handle());
    EXPECT_EQ(icon.UvRect(), StarFateSymbols::CellUv(13));
    // Both sheets are painted once and shared.
    EXPECT_EQ(StarFateSymbols::Sheet(true).get(), StarFateSymbols::Sheet(true).get());
    EXPECT_NE(StarFateSymbols::Sheet(true).get(), StarFateSymbols::Sheet(false).get());
}

// The painted sheets: a medal on every cell centre, clear between the cells, no two symbols alike.
TEST_F(SymbolImageTest, EachSheetHoldsNineDistinctMedalsOnTheCellCentres) {
    // One fingerprint per medal, gathered over both sheets, so a symbol repeated on the other
    // sheet is caught too.
    std::set<uint64_t> prints;
    for (const bool emblems : {false, true}) {
        const auto texture = StarFateSymbols::Sheet(emblems);
        ASSERT_EQ(texture->Width(), 1254);
        ASSERT_EQ(texture->Height(), 1254);
        // The pixels are read from the painted canvas, not back from the texture, so no renderer
        // is needed.
        const UI::IconCanvas* canvas =
            UI::KitTextures::Painted(emblems ? StarFateSymbols::EmblemsResource : StarFateSymbols::SealsResource);
        ASSERT_NE(canvas, nullptr);
        for (int32_t k = 0; k < 9; ++k) {
            const int32_t cell = emblems ? 9 + k : k;
            const Rect uv = StarFateSymbols::CellUv(cell);
            // Turns the UV corner back into whole pixels. Rounding matters because the float
            // product can land just below the integer, and a plain cast would then be one pixel
            // off. For cell 4 the corner is x = 434, y = 445.
            const int32_t x0 = static_cast<int32_t>(std::lround(uv.x * 1254));
            const int32_t y0 = static_cast<int32_t>(std::lround(uv.y * 1254));
            // Opaque in the middle and along the rim, clear in the cell's corners.
            EXPECT_EQ(canvas->At(x0 + 194, y0 + 194).a, 255) << cell;
            EXPECT_EQ(canvas->At(x0 + 194, y0 + 194 + 150).a, 255) << cell;
            // Four pixels in from both sides is about 269 from the centre, beyond any circle that
            // fits in the cell. A round medal must leave it clear.
            EXPECT_EQ(canvas->At(x0 + 4, y0 + 4).a, 0) << cell;
            EXPECT_EQ(canvas->At(x0 + 384, y0 + 384).a, 0) << cell;
            // Bright relief on a darker face: the glyph is not a flat disc.
            int32_t bright = 0, dark = 0;
            // The fingerprint starts from a fixed value, and each sample is mixed in by xor and
            // multiply. Overflow simply wraps, as the type is unsigned, and the order of the
            // samples affects the result.
            uint64_t print = 1469598103934665603ull;
            // Samples the inner 200 x 200 pixels at every fourth pixel, 50 x 50 = 2500 samples.
            // The 150 asked for below is therefore 6 % of them.
            for (int32_t y = y0 + 94; y < y0 + 294; y += 4)
                for (int32_t x = x0 + 94; x < x0 + 294; x += 4) {
                    const Color32 c = canvas->At(x, y);
                    // Reds from 150 to 225 count as neither, so a medal of middling tones would
                    // fail both checks.
                    if (c.r > 225) ++bright;
                    if (c.r < 150) ++dark;
                    // Only whether the red is above 200 goes into the fingerprint. Two symbols
                    // must differ in the shape of their relief; a slight difference in shade is
                    // not enough.
                    print = (print ^ static_cast<uint64_t>(c.r > 200)) * 1099511628211ull;
                }
            EXPECT_GT(bright, 150) << cell;
            EXPECT_GT(dark, 150) << cell;
            prints.insert(print);
        }
    }
    // Two sheets of nine medals. The set merges equal fingerprints, so any repeated symbol makes
    // the size smaller than 18.
    EXPECT_EQ(prints.size(), 18u);
}

} // namespace
} // namespace Pelloran::Visuals
