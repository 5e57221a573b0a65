/*
 * Pins the exact arithmetic and edge rules of the small vector, rectangle and colour types. Most
 * of the cases sit on a boundary: a length near the normalizing cutoff, a point on a rectangle's
 * edge, a malformed colour string, a number with bits to spare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

using namespace Pelloran::Platform;

TEST(Vector2, NormalizingATinyVectorGivesZero) {
    struct Case {
        Vector2 in;
        Vector2 out;
    };
    // The cutoff lies between the first and last rows: a length of 1e-5 collapses to zero, while
    // 2e-5 is still scaled up to a full unit.
    const Case cases[] = {
        {{1e-5f, 0.0f}, {0.0f, 0.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{3.0f, 4.0f}, {0.6f, 0.8f}},
        {{2e-5f, 0.0f}, {1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const Vector2 n = c.in.Normalized();
        EXPECT_FLOAT_EQ(n.x, c.out.x);
        EXPECT_FLOAT_EQ(n.y, c.out.y);
    }
}

TEST(Vector2, ArithmeticAndDistances) {
    const Vector2 a{1.0f, 2.0f};
    const Vector2 b{4.0f, 6.0f};
    EXPECT_EQ(a + b, Vector2(5.0f, 8.0f));
    EXPECT_EQ(b - a, Vector2(3.0f, 4.0f));
    EXPECT_EQ(Vector2::Scale(a, b), Vector2(4.0f, 12.0f));
    EXPECT_FLOAT_EQ(Vector2::Dot(a, b), 16.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::SqrDistance(a, b), 25.0f);
    // The factor is clamped to 1, so the result stops at b; without the clamp it would be (7, 10).
    EXPECT_EQ(Vector2::Lerp(a, b, 2.0f), b);
}

TEST(Rect, EdgesAndContainment) {
    const Rect r{12.0f, 12.0f, 386.0f, 222.0f};
    EXPECT_FLOAT_EQ(r.xMax(), 398.0f);
    EXPECT_FLOAT_EQ(r.yMax(), 234.0f);
    EXPECT_TRUE(r.Contains({12.0f, 12.0f}));
    // The left and bottom edges belong to the rectangle and the right one does not: 12 + 386 = 398
    // is already outside.
    EXPECT_FALSE(r.Contains({398.0f, 20.0f}));
}

TEST(Color, ParsesHtmlColours) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Hex digits may be of either case, and alpha is 1 when only six are given. A missing #, a
    // wrong digit count, a non-hex digit or empty text gives the clear colour.
    const Case cases[] = {
        {"#FF8000", Color(1.0f, 128 / 255.0f, 0.0f, 1.0f)},
        {"#ff800080", Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f)},
        {"FF8000", Color::Clear()},
        {"#FF80", Color::Clear()},
        {"#GG8000", Color::Clear()},
        {"", Color::Clear()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseHtmlColor(c.text), c.expected) << c.text;
    }
}

TEST(Color, ReadsA24BitRgbNumberAsTheSameBytesWithItsOwnAlpha) {
    // Being a static_assert, this also requires both functions to stay usable in constant
    // expressions.
    static_assert(Color::FromRgb24(0xff8000) == Color::FromBytes(255, 128, 0));
    struct Case {
        uint32_t rgb;
        float alpha;
        Color expected;
    };
    const Case cases[] = {
        {0x1b1236, 1.0f, Color::FromBytes(0x1b, 0x12, 0x36)},
        {0xffffff, 0.55f, Color(1.0f, 1.0f, 1.0f, 0.55f)},
        {0x000000, 0.0f, Color::Clear()},
        // Bits above the 24 are not a channel.
        {0xab00ff00, 1.0f, Color(0.0f, 1.0f, 0.0f, 1.0f)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Color::FromRgb24(c.rgb, c.alpha), c.expected) << std::hex << c.rgb;
    }
}
