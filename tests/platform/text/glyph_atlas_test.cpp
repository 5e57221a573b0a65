#include "platform/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/errors.h"
#include "platform/text/signed_distance.h"

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Text;

namespace {

std::vector<uint8_t> Block(int32_t w, int32_t h, uint8_t value) { return std::vector<uint8_t>(w * h, value); }

// The pixel of a region at (x, y) counted from the block's top-left, as the block was given.
uint8_t At(const GlyphAtlas& atlas, const GlyphAtlasRegion& r, int32_t x, int32_t y) {
    const GlyphAtlasPage& page = atlas.Page(r.Page);
    return page.Pixels[(r.Y + r.Height - 1 - y) * page.Width + r.X + x];
}

} // namespace

TEST(GlyphAtlas, FillsTheFirstPageThenEnlargesItThenOpensAnother) {
    GlyphAtlas atlas({64, 128});
    std::vector<GlyphAtlasRegion> regions;
    for (int i = 0; i < 4; ++i) regions.push_back(atlas.Add(Block(30, 30, uint8_t(10 + i)).data(), 30, 30, 30));
    EXPECT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(atlas.Page(0).Width, 64);
    EXPECT_EQ(atlas.Generation(), 0u);

    regions.push_back(atlas.Add(Block(30, 30, 14).data(), 30, 30, 30));
    EXPECT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(atlas.Page(0).Width, 128);
    EXPECT_EQ(atlas.Page(0).Height, 128);
    EXPECT_EQ(atlas.Generation(), 1u);

    for (int i = 0; i < 12; ++i) regions.push_back(atlas.Add(Block(30, 30, 20).data(), 30, 30, 30));
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_EQ(regions.back().Page, 1);

    // Enlarging kept every block's pixels where its region says.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(At(atlas, regions[i], 0, 0), 10 + i);
        EXPECT_EQ(At(atlas, regions[i], 29, 29), 10 + i);
    }
    // No two blocks of a page overlap.
    for (size_t a = 0; a < regions.size(); ++a) {
        for (size_t b = a + 1; b < regions.size(); ++b) {
            const auto& p = regions[a];
            const auto& q = regions[b];
            if (p.Page != q.Page) continue;
            const bool apart =
                p.X + p.Width <= q.X || q.X + q.Width <= p.X || p.Y + p.Height <= q.Y || q.Y + q.Height <= p.Y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    }
}

TEST(GlyphAtlas, KeepsTheBlockUprightAndAnswersItsUv) {
    GlyphAtlas atlas({32, 32});
    // Top row 200, bottom row 50.
    std::vector<uint8_t> block{200, 200, 200, 50, 50, 50};
    const GlyphAtlasRegion r = atlas.Add(block.data(), 3, 2, 3);
    const GlyphAtlasPage& page = atlas.Page(0);
    EXPECT_EQ(page.Pixels[r.Y * page.Width + r.X], 50); // the bottom row comes first
    EXPECT_EQ(page.Pixels[(r.Y + 1) * page.Width + r.X], 200);
    const Rect uv = atlas.Uv(r);
    EXPECT_FLOAT_EQ(uv.x, r.X / 32.0f);
    EXPECT_FLOAT_EQ(uv.y, r.Y / 32.0f);
    EXPECT_FLOAT_EQ(uv.width, 3 / 32.0f);
    EXPECT_FLOAT_EQ(uv.height, 2 / 32.0f);
    EXPECT_GT(page.Revision, 0u);
}

TEST(GlyphAtlas, RefusesABlockLargerThanThePage) {
    GlyphAtlas atlas({16, 32});
    const auto big = Block(40, 4, 1);
    EXPECT_THROW(atlas.Add(big.data(), 40, 4, 40), ArgumentOutOfRangeError);
    EXPECT_THROW(atlas.Page(0), ArgumentOutOfRangeError);
}

TEST(SignedDistance, IsPositiveInsideNegativeOutsideAndHalfOnTheEdge) {
    // A 10 x 10 filled square with a half-covered left column.
    std::vector<uint8_t> coverage(100, 255);
    for (int y = 0; y < 10; ++y) coverage[y * 10] = 128;
    const int32_t spread = 4;
    const auto field = SignedDistance::FromCoverage(coverage.data(), 10, 10, 10, spread);
    ASSERT_EQ(field.size(), 18u * 18u);
    auto at = [&](int x, int y) { return field[y * 18 + x]; };
    EXPECT_GT(at(9, 9), 200);                                 // centre: deep inside
    EXPECT_LT(at(0, 0), 20);                                  // corner of the padding: far outside
    EXPECT_NEAR(at(spread, 9), SignedDistance::EdgeValue, 2); // the half-covered column is the edge
    EXPECT_LT(at(spread - 1, 9), SignedDistance::EdgeValue);
    EXPECT_GT(at(spread + 1, 9), SignedDistance::EdgeValue);
    // Monotonic from outside into the centre along the middle row.
    for (int x = 1; x <= 9; ++x) EXPECT_GE(at(x, 9), at(x - 1, 9)) << x;
}
