// The canvas's text interface over the signed-distance fonts, measured without drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/unavailable.h"

#include "platform/render/graphics_device.h"
#include "platform/render/sdf_text_layout.h"
#include "platform/text/system_font_source.h"

namespace Pelloran::Platform::Render {
namespace {

// Runs on the null graphics device, so these tests need fonts but no window or GL context.
class SdfTextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!layout.HasCharacters({}, "合作共鳴"))
            PELLORAN_TEST_UNAVAILABLE()
                << "No Traditional Chinese font is installed (scripts/install-deps installs fonts-noto-cjk)";
    }
    // Declared before the layout, which is constructed with it, and so destroyed after it.
    NullGraphicsDevice device;
    SdfTextLayout layout{device};
};

TEST_F(SdfTextLayoutTest, MeasuresAndWrapsChineseText) {
    Canvas::TextSettings s;
    s.fontSize = 40;
    const float width = layout.PreferredWidth("合作共鳴", s);
    // Four characters at size 40 make 160; the slack of 8 allows for a font whose advances are not
    // exactly one em.
    EXPECT_NEAR(width, 160.0f, 8.0f); // four full-width characters of one em
    const float oneLine = layout.PreferredHeight("合作共鳴", s, 1000);
    const float wrapped = layout.PreferredHeight("合作共鳴", s, 90);
    EXPECT_GT(oneLine, 0.0f);
    // A width of 90 holds two characters (80) but not three (120), so the text takes two lines.
    // The factor 1.5 leaves room for spacing that does not exactly double.
    EXPECT_GT(wrapped, oneLine * 1.5f);
    s.horizontalOverflow = Canvas::HorizontalWrapMode::Overflow;
    // With overflow the width no longer breaks lines, so 90 measures the same as 1000.
    EXPECT_FLOAT_EQ(layout.PreferredHeight("合作共鳴", s, 90), oneLine);
}

TEST_F(SdfTextLayoutTest, GlyphQuadsSitInTheRectangleOnTheAtlasTexture) {
    Canvas::TextSettings s;
    s.fontSize = 30;
    s.alignment = Canvas::TextAnchor::MiddleCenter;
    Canvas::TextLayoutResult r;
    // The box spans -100 to 100 across and 50 to 110 up. Its origin is away from zero, so quads
    // placed without regard to the box would fall outside the bounds below.
    const Rect box{-100, 50, 200, 60};
    layout.Layout("合作 共鳴", s, box, r);
    ASSERT_EQ(r.glyphs.size(), 4u); // the space has no quad
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_FLOAT_EQ(r.fontSizeUsed, 30.0f);
    EXPECT_EQ(r.atlasTexture, layout.AtlasTexture({}).Id());
    EXPECT_TRUE(layout.AtlasTexture({}).SignedDistance());
    for (const Canvas::GlyphQuad& g : r.glyphs) {
        // Quads may overhang the box a little, hence the 10 units of slack on each side.
        EXPECT_GE(g.position.xMin(), box.xMin() - 10);
        EXPECT_LE(g.position.xMax(), box.xMax() + 10);
        EXPECT_GT(g.position.yMin(), box.yMin() - 10);
        EXPECT_LT(g.position.yMax(), box.yMax() + 10);
        EXPECT_GT(g.uv.width, 0.0f);
    }
    // Centred: as much room on the left as on the right.
    const float left = r.glyphs.front().position.xMin() - box.xMin();
    // Glyphs come in reading order, so the first and last quads mark the two ends of the single
    // line.
    const float right = box.xMax() - r.glyphs.back().position.xMax();
    EXPECT_NEAR(left, right, 6.0f);

    // Best fit picks a smaller size for a box that is too small.
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 60;
    layout.Layout("合作共鳴", s, {0, 0, 100, 40}, r);
    // On one line four characters need four times the size, so a width of 100 allows 25 at most.
    // The set size of 30 would need 120. The lower bound is minSize.
    EXPECT_LE(r.fontSizeUsed, 25.0f);
    EXPECT_GE(r.fontSizeUsed, 10.0f);
}

TEST_F(SdfTextLayoutTest, RichTextColourAndItalicSlantReachTheGlyphs) {
    Canvas::TextSettings s;
    s.fontSize = 30;
    s.richText = true;
    Canvas::TextLayoutResult r;
    layout.Layout("合<color=#FF0000>作</color>", s, {0, 0, 200, 60}, r);
    // The tags take no quads of their own: only the two characters remain, and the second carries
    // the colour.
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_FALSE(r.glyphs[0].hasColor);
    EXPECT_TRUE(r.glyphs[1].hasColor);
    EXPECT_EQ(r.glyphs[1].color, Color(1, 0, 0, 1));

    s.richText = false;
    layout.Layout("<color=#FF0000>作</color>", s, {0, 0, 400, 60}, r);
    // With rich text off the tag is ordinary text, so no glyph may pick up a colour from it.
    for (const Canvas::GlyphQuad& g : r.glyphs) EXPECT_FALSE(g.hasColor);

    s.style = Canvas::FontStyle::Italic;
    layout.Layout("作", s, {0, 0, 200, 60}, r);
    ASSERT_EQ(r.glyphs.size(), 1u);
    EXPECT_GT(r.glyphs[0].skew, 0.0f);
}

// Where the glyphs land and how they look, leaving out the atlas coordinates, which depend on the order in
// which a layout object met its glyphs.
void ExpectSamePlacement(const Canvas::TextLayoutResult& a, const Canvas::TextLayoutResult& b) {
    EXPECT_EQ(a.lineCount, b.lineCount);
    EXPECT_FLOAT_EQ(a.fontSizeUsed, b.fontSizeUsed);
    // A fatal assertion leaves only this function. It keeps the loop from indexing past the
    // shorter list, but the caller goes on.
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
        EXPECT_EQ(a.glyphs[i].position, b.glyphs[i].position) << "glyph " << i;
        // The width of a glyph's atlas area does not depend on where it was put, so it can be
        // compared between layout objects while the full uv cannot.
        EXPECT_EQ(a.glyphs[i].uv.width, b.glyphs[i].uv.width) << "glyph " << i;
        EXPECT_EQ(a.glyphs[i].hasColor, b.glyphs[i].hasColor) << "glyph " << i;
        EXPECT_EQ(a.glyphs[i].color, b.glyphs[i].color) << "glyph " << i;
        EXPECT_EQ(a.glyphs[i].skew, b.glyphs[i].skew) << "glyph " << i;
        EXPECT_EQ(a.glyphs[i].dilate, b.glyphs[i].dilate) << "glyph " << i;
    }
}

// Adds the atlas texture and full uv to the comparison, so both results have to come from the same
// layout object.
void ExpectSameLayout(const Canvas::TextLayoutResult& a, const Canvas::TextLayoutResult& b) {
    ExpectSamePlacement(a, b);
    EXPECT_EQ(a.atlasTexture, b.atlasTexture);
    // Bounded by the shorter list, because a count mismatch found in ExpectSamePlacement does not
    // stop this function.
    for (size_t i = 0; i < std::min(a.glyphs.size(), b.glyphs.size()); ++i)
        EXPECT_EQ(a.glyphs[i].uv, b.glyphs[i].uv) << "glyph " << i;
}

TEST_F(SdfTextLayoutTest, TheSameTextLaidOutAgainGivesTheSameGlyphs) {
    Canvas::TextSettings s;
    s.fontSize = 28;
    s.richText = true;
    s.style = Canvas::FontStyle::Bold;
    const Rect box{10, -20, 120, 80};
    const char* text = "合作<color=#00FF00>共鳴</color> 1234";
    Canvas::TextLayoutResult first, again, reused;
    layout.Layout(text, s, box, first);
    // Other characters are laid out in between, so the second pass also shows that glyphs added
    // later leave the earlier atlas coordinates alone.
    layout.Layout("別的字 5678", s, {0, 0, 300, 40}, reused);
    layout.Layout(text, s, box, again);
    ExpectSameLayout(first, again);
    // A result that held a longer text before comes out the same.
    layout.Layout(text, s, box, reused);
    ExpectSameLayout(first, reused);
}

// Each case lays out the base text, then changes one input and lays out over a copy of that
// result. The outcome must match that of a second layout object which was never given the base
// settings and box together.
TEST_F(SdfTextLayoutTest, AChangedTextSizeOrRectangleIsLaidOutAnew) {
    Canvas::TextSettings base;
    base.fontSize = 30;
    base.alignment = Canvas::TextAnchor::MiddleCenter;
    const Rect baseBox{0, 0, 200, 60};
    struct Case {
        const char* name;
        const char* text;
        float fontSize;
        Rect box;
        bool bestFit;
    };
    const Case cases[] = {
        {"string", "共鳴合作", 30, baseBox, false},
        {"longer string", "合作共鳴合作共鳴", 30, baseBox, false},
        {"size", "合作共鳴", 24, baseBox, false},
        {"rectangle moved", "合作共鳴", 30, {15, -30, 200, 60}, false},
        {"rectangle narrower", "合作共鳴", 30, {0, 0, 70, 200}, false},
        {"best fit", "合作共鳴", 30, {0, 0, 100, 40}, true},
    };
    SdfTextLayout other{device};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas::TextSettings changed = base;
        changed.fontSize = c.fontSize;
        changed.bestFit = c.bestFit;
        changed.minSize = 10;
        changed.maxSize = 60;
        Canvas::TextLayoutResult before, after, fresh;
        layout.Layout("合作共鳴", base, baseBox, before);
        // Starting from the old result shows that no glyph, size or line count from it survives
        // the new layout.
        after = before;
        layout.Layout(c.text, changed, c.box, after);
        other.Layout(c.text, changed, c.box, fresh);
        // The two objects met their glyphs in different orders, so only placement is compared.
        ExpectSamePlacement(after, fresh);
        EXPECT_EQ(after.atlasTexture, layout.AtlasTexture({}).Id());
        // Guards the table itself: a case that came out like the base would prove nothing. The
        // reordered string may keep its count, size and positions, which is why uv is looked at
        // too.
        bool moved = after.glyphs.size() != before.glyphs.size() || after.fontSizeUsed != before.fontSizeUsed;
        for (size_t i = 0; !moved && i < after.glyphs.size(); ++i)
            moved = after.glyphs[i].position != before.glyphs[i].position || after.glyphs[i].uv != before.glyphs[i].uv;
        EXPECT_TRUE(moved);
    }
}

// Measures are kept for their inputs: one asked again with any input changed is measured anew.
TEST_F(SdfTextLayoutTest, AChangedTextOrSettingIsMeasuredAnew) {
    Canvas::TextSettings base;
    base.fontSize = 30;
    struct Case {
        const char* name;
        const char* text;
        float fontSize;
        Canvas::FontStyle style;
        bool richText;
        Canvas::HorizontalWrapMode wrap;
        float width;
    };
    // Several rows differ in a single input. The two with tags share a string and differ in
    // richText, and the two narrow ones differ in wrapping, so a kept measure looked up without
    // that input would return its neighbour's value.
    const Case cases[] = {
        {"same", "合作共鳴", 30, Canvas::FontStyle::Normal, false, Canvas::HorizontalWrapMode::Wrap, 400},
        {"string", "合作", 30, Canvas::FontStyle::Normal, false, Canvas::HorizontalWrapMode::Wrap, 400},
        {"size", "合作共鳴", 20, Canvas::FontStyle::Normal, false, Canvas::HorizontalWrapMode::Wrap, 400},
        {"bold", "ab cd", 30, Canvas::FontStyle::Bold, false, Canvas::HorizontalWrapMode::Wrap, 400},
        {"rich text", "<b>ab</b>", 30, Canvas::FontStyle::Normal, true, Canvas::HorizontalWrapMode::Wrap, 400},
        {"tags shown", "<b>ab</b>", 30, Canvas::FontStyle::Normal, false, Canvas::HorizontalWrapMode::Wrap, 400},
        {"narrow", "合作共鳴", 30, Canvas::FontStyle::Normal, false, Canvas::HorizontalWrapMode::Wrap, 70},
        {"narrow overflowing", "合作共鳴", 30, Canvas::FontStyle::Normal, false, Canvas::HorizontalWrapMode::Overflow,
         70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas::TextSettings s = base;
        s.fontSize = c.fontSize;
        s.style = c.style;
        s.richText = c.richText;
        s.horizontalOverflow = c.wrap;
        // Every case after the others' measures, against a layout that measures it first.
        for (const Case& other : cases) {
            Canvas::TextSettings o = base;
            o.fontSize = other.fontSize;
            o.style = other.style;
            o.richText = other.richText;
            o.horizontalOverflow = other.wrap;
            // The results are dropped; these calls only fill the shared layout with measures that
            // could be mistaken for the one asked for next.
            layout.PreferredWidth(other.text, o);
            layout.PreferredHeight(other.text, o, other.width);
        }
        // Made anew for each case, so its answer cannot come from an earlier measure. Both sides
        // do the same arithmetic, which is why exact equality is expected.
        SdfTextLayout fresh{device};
        EXPECT_EQ(layout.PreferredWidth(c.text, s), fresh.PreferredWidth(c.text, s));
        EXPECT_EQ(layout.PreferredHeight(c.text, s, c.width), fresh.PreferredHeight(c.text, s, c.width));
    }
}

TEST_F(SdfTextLayoutTest, FontsByHandleWithTheBodyFontForUnknownIds) {
    auto bold = std::make_unique<Text::Font>(Text::SystemFontSource(), SdfTextLayout::DefaultFontSettings());
    // Taken before the move, after which the layout owns the font; it serves only to check that
    // the handle leads to the same object.
    Text::Font* raw = bold.get();
    const Canvas::FontHandle handle = layout.AddFont("Title", std::move(bold));
    EXPECT_EQ(handle.id, 1u);
    EXPECT_EQ(&layout.FontOf(handle), raw);
    // An id that was never handed out falls back to the font of the default handle, whatever name
    // comes with it.
    EXPECT_EQ(&layout.FontOf({42, "Nothing"}), &layout.FontOf({}));
    // The return value counts glyphs newly prepared, so the same characters give 0 the second
    // time.
    EXPECT_GT(layout.PrepareGlyphs(handle, "鳴響"), 0);
    EXPECT_EQ(layout.PrepareGlyphs(handle, "鳴響"), 0);
    // The added font has an atlas texture of its own, apart from the body font's.
    EXPECT_NE(layout.AtlasTexture(handle).Id(), layout.AtlasTexture({}).Id());
}

} // namespace
} // namespace Pelloran::Platform::Render
