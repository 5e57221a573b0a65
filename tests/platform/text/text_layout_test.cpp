#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/text/signed_distance.h"
#include "tests/support/counted_allocations.h"
#include "text_test_fonts.h"

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Text;
using Pelloran::Platform::Text::Testing::OpenTestFont;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = OpenTestFont();
        PELLORAN_REQUIRE_CJK_FONT(*font);
    }

    TextSettings Box(float width, float height, float size = 20.0f) {
        TextSettings s;
        s.Size = {width, height};
        s.FontSize = size;
        return s;
    }

    // The visible characters of each line.
    std::vector<std::string> Lines(std::string_view text, const TextSettings& s) {
        const TextLayoutResult r = TextLayout::Layout(*font, text, s);
        const std::u32string chars = DecodeUtf8(text);
        std::vector<std::string> out;
        for (const TextLine& line : r.Lines) {
            out.push_back(EncodeUtf8(std::u32string_view(chars).substr(line.FirstCharacter, line.CharacterCount)));
        }
        return out;
    }

    // Pixels of the quad's uv rectangle on its page.
    struct Ink {
        int inside = 0; // above the edge value
        int border = 0; // the largest value on the rectangle's rim
    };
    Ink InkOf(const GlyphQuad& q) {
        const GlyphAtlasPage& page = font->Atlas().Page(q.Page);
        const int x0 = int(std::lround(q.Uv.x * page.Width));
        const int y0 = int(std::lround(q.Uv.y * page.Height));
        const int w = int(std::lround(q.Uv.width * page.Width));
        const int h = int(std::lround(q.Uv.height * page.Height));
        Ink ink;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const uint8_t v = page.Pixels[y * page.Width + x];
                if (v > SignedDistance::EdgeValue) ++ink.inside;
                if (x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1) ink.border = std::max<int>(ink.border, v);
            }
        }
        return ink;
    }

    std::unique_ptr<Font> font;
};

} // namespace

TEST_F(TextLayoutTest, RendersTraditionalChineseToInkedQuads) {
    const TextLayoutResult r = TextLayout::Layout(*font, "合作共鳴", Box(400, 100, 32));
    ASSERT_EQ(r.Quads.size(), 4u);
    ASSERT_EQ(r.Lines.size(), 1u);
    EXPECT_FALSE(r.Truncated);
    EXPECT_FLOAT_EQ(r.EdgeValue, 128.0f / 255.0f);
    float previous = -1e9f;
    for (const GlyphQuad& q : r.Quads) {
        const Ink ink = InkOf(q);
        EXPECT_GT(ink.inside, 50) << "no ink in the glyph box";
        EXPECT_LT(ink.border, SignedDistance::EdgeValue) << "ink touches the box's rim";
        EXPECT_GT(q.Screen.x, previous);
        previous = q.Screen.x;
        EXPECT_GT(q.Screen.width, 0.0f);
        EXPECT_EQ(q.Color, Color::White());
        EXPECT_GT(q.DistanceScale, 0.0f);
        EXPECT_EQ(q.Dilate, 0.0f);
        // Inside the box (upper-left alignment).
        EXPECT_GE(q.Screen.yMax(), 0.0f);
        EXPECT_LE(q.Screen.yMax(), 100.0f + 1.0f);
    }
    EXPECT_EQ(r.AtlasGeneration, font->Atlas().Generation());
}

TEST_F(TextLayoutTest, RendersFromAnExplicitFontFile) {
    const std::vector<FontFile> faces = font->Faces(FontWeight::Regular);
    ASSERT_FALSE(faces.empty());
    Font single(FileFontSource({faces.front()}));
    EXPECT_TRUE(single.HasCharacters("合作共鳴"));
    const TextLayoutResult r = TextLayout::Layout(single, "合作共鳴", Box(400, 100, 32));
    EXPECT_EQ(r.Quads.size(), 4u);
    // No bold face given: the bold is the regular one thickened.
    ASSERT_EQ(single.Faces(FontWeight::Bold).size(), 1u);
    EXPECT_TRUE(single.Faces(FontWeight::Bold)[0].SyntheticBold);
    TextSettings bold = Box(400, 100, 32);
    bold.Style = FontStyle::Bold;
    const TextLayoutResult b = TextLayout::Layout(single, "合", bold);
    ASSERT_EQ(b.Quads.size(), 1u);
    EXPECT_GT(b.Quads[0].Dilate, 0.0f);
}

TEST_F(TextLayoutTest, CoversTheGameLanguagesAndItsSymbols) {
    const char32_t covered[] = {U'合', U'鳴', U'国',     U'あ',     U'ア',     U'한', U'ệ',  U'A',
                                U'z',  U'7',  U'✦',      U'›',      U'‹',      U'—',  U'·',  U'×',
                                U'●',  U'◆',  U'\u3000', U'\u2212', U'\u2192', U'，', U'。', U'！'};
    for (char32_t c : covered) EXPECT_TRUE(font->HasCharacter(c)) << std::hex << uint32_t(c);
    EXPECT_FALSE(font->HasCharacter(U'\U0010FFFD'));
    EXPECT_TRUE(font->HasCharacters("合作共鳴 Team 7 ✦"));
    EXPECT_FALSE(font->HasCharacters("合\U0010FFFD"));
    EXPECT_TRUE(font->HasCharacters(" \n"));
}

TEST_F(TextLayoutTest, PreWarmsCharactersOnce) {
    Font fresh(FileFontSource(font->Faces(FontWeight::Regular)));
    EXPECT_EQ(fresh.PrepareCharacters("合作共鳴合 "), 4);
    EXPECT_EQ(fresh.PrepareCharacters("合作共鳴"), 0);
    EXPECT_EQ(fresh.PrepareCharacters("合作", FontWeight::Bold), 0); // the same glyphs, thickened
    EXPECT_EQ(fresh.Atlas().PageCount(), 1);
}

TEST_F(TextLayoutTest, WrapsChineseBetweenAnyTwoCharactersAndLatinAtSpaces) {
    // CJK glyphs advance one em: 3.5 ems hold three.
    EXPECT_EQ(Lines("合作共鳴合作共鳴", Box(70, 500)), (std::vector<std::string>{"合作共", "鳴合作", "共鳴"}));
    // A closing mark never starts a line; it takes the character before it along.
    EXPECT_EQ(Lines("合作共，鳴", Box(70, 500)), (std::vector<std::string>{"合作", "共，鳴"}));
    EXPECT_EQ(Lines("合作\n共鳴", Box(500, 500)), (std::vector<std::string>{"合作", "共鳴"}));
    // A paragraph does not end on one character alone: the line above gives it its last one, unless
    // that would leave the line above too short to matter.
    EXPECT_EQ(Lines("合作共鳴", Box(70, 500)), (std::vector<std::string>{"合作", "共鳴"}));
    EXPECT_EQ(Lines("合作共鳴\n合作", Box(70, 500)), (std::vector<std::string>{"合作", "共鳴", "合作"}));
    EXPECT_EQ(Lines("合作共", Box(45, 500)), (std::vector<std::string>{"合作", "共"}));

    TextSettings latin = Box(0, 500);
    const float twoWords = TextLayout::PreferredSize(*font, "alpha beta", latin).Width;
    latin.Size.x = twoWords + 1.0f;
    EXPECT_EQ(Lines("alpha beta gamma", latin), (std::vector<std::string>{"alpha beta ", "gamma"}));
    const TextLayoutResult r = TextLayout::Layout(*font, "alpha beta gamma", latin);
    EXPECT_NEAR(r.Lines[0].Width, twoWords, 0.01f); // the trailing space does not count
    // A word wider than the box is cut where it must be.
    latin.Size.x = twoWords / 4.0f;
    for (const std::string& line : Lines("abcdefghijkl", latin)) EXPECT_FALSE(line.empty());
    EXPECT_GT(Lines("abcdefghijkl", latin).size(), 1u);
    // Mixed text breaks between a Chinese character and a Latin word.
    EXPECT_EQ(Lines("合作abc", Box(45, 500)), (std::vector<std::string>{"合作", "abc"}));
    // Korean wraps at its spaces; a syllable cut off its word would read as another word. A word wider
    // than the box is still cut, and a Korean word may break beside a Chinese character.
    EXPECT_EQ(Lines("협동 공격력", Box(70, 500)), (std::vector<std::string>{"협동 ", "공격력"}));
    EXPECT_EQ(Lines("공격력공격력", Box(70, 500)), (std::vector<std::string>{"공격력", "공격력"}));
    EXPECT_EQ(Lines("공격 3회", Box(70, 500)), (std::vector<std::string>{"공격 ", "3회"}));
    EXPECT_EQ(Lines("合作협동", Box(45, 500)), (std::vector<std::string>{"合作", "협동"}));
    // A katakana word keeps together too; kana and kanji around it break anywhere.
    EXPECT_EQ(Lines("一般モンスター", Box(110, 500)), (std::vector<std::string>{"一般", "モンスター"}));

    TextSettings overflow = Box(70, 500);
    overflow.HorizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lines("合作共鳴合作共鳴", overflow), (std::vector<std::string>{"合作共鳴合作共鳴"}));
}

TEST_F(TextLayoutTest, AlignsInBothAxes) {
    struct Case {
        TextAnchor anchor;
        float centreX; // of the line's ink
        float centreY; // of the line box
    } cases[] = {
        {TextAnchor::UpperLeft, 20, -1},   {TextAnchor::UpperCenter, 100, -1},   {TextAnchor::UpperRight, 180, -1},
        {TextAnchor::MiddleLeft, 20, 100}, {TextAnchor::MiddleCenter, 100, 100}, {TextAnchor::MiddleRight, 180, 100},
        {TextAnchor::LowerLeft, 20, -2},   {TextAnchor::LowerCenter, 100, -2},   {TextAnchor::LowerRight, 180, -2},
    };
    const FontMetrics m = font->Metrics();
    for (const Case& c : cases) {
        TextSettings s = Box(200, 200, 20);
        s.Alignment = c.anchor;
        const TextLayoutResult r = TextLayout::Layout(*font, "合作", s);
        ASSERT_EQ(r.Lines.size(), 1u);
        const TextLine& line = r.Lines[0];
        EXPECT_NEAR(line.Width, 40.0f, 0.5f);
        const float left = r.Quads[0].Screen.x + 6 * 20 / 48.0f; // the spread's share of the quad
        EXPECT_NEAR(left + line.Width / 2, c.centreX, 3.0f) << int(c.anchor);
        const float top = line.Baseline + m.Ascender * 20;
        const float bottom = line.Baseline + m.Descender * 20;
        if (c.centreY == -1) {
            EXPECT_NEAR(top, 200.0f, 0.01f) << int(c.anchor);
        } else if (c.centreY == -2) {
            EXPECT_NEAR(bottom, 0.0f, 0.01f) << int(c.anchor);
        } else {
            EXPECT_NEAR((top + bottom) / 2, c.centreY, 0.01f) << int(c.anchor);
        }
    }
}

TEST_F(TextLayoutTest, BestFitChoosesTheLargestSizeInRangeThatFits) {
    TextSettings s = Box(100, 200);
    s.HorizontalOverflow = HorizontalWrapMode::Overflow;
    s.ResizeTextForBestFit = true;
    s.BestFitMinSize = 10;
    s.BestFitMaxSize = 40;
    // Four one-em glyphs in 100 pixels: 25.
    EXPECT_EQ(TextLayout::Layout(*font, "合作共鳴", s).FontSize, 25.0f);
    // Plenty of room: the maximum.
    EXPECT_EQ(TextLayout::Layout(*font, "合", s).FontSize, 40.0f);
    // No room at all: the minimum, where the line keeps its first character and ends with an ellipsis.
    s.Size = {10, 200};
    const TextLayoutResult tiny = TextLayout::Layout(*font, "合作共鳴", s);
    EXPECT_EQ(tiny.FontSize, 10.0f);
    EXPECT_EQ(tiny.Quads.size(), 2u) << "合 and the ellipsis";
    EXPECT_TRUE(tiny.Truncated);
    // Wrapping: the height decides.
    s.HorizontalOverflow = HorizontalWrapMode::Wrap;
    s.Size = {100, 60};
    const TextLayoutResult wrapped = TextLayout::Layout(*font, "合作共鳴合作共鳴", s);
    EXPECT_GE(wrapped.FontSize, 10.0f);
    EXPECT_LE(wrapped.FontSize, 40.0f);
    EXPECT_LE(wrapped.TextHeight, 60.0f);
    EXPECT_FALSE(wrapped.Truncated);
    TextSettings larger = s;
    larger.ResizeTextForBestFit = false;
    larger.FontSize = wrapped.FontSize + 1;
    EXPECT_GT(TextLayout::Layout(*font, "合作共鳴合作共鳴", larger).TextHeight, 60.0f);
}

TEST_F(TextLayoutTest, TruncatesLinesThatDoNotFitTheHeight) {
    const FontMetrics m = font->Metrics();
    const float twoLines = (m.Ascender - m.Descender) * 20 + m.LineHeight * 20 + 1;
    TextSettings s = Box(200, twoLines);
    const TextLayoutResult r = TextLayout::Layout(*font, "合\n作\n共", s);
    EXPECT_EQ(r.Lines.size(), 2u);
    EXPECT_TRUE(r.Truncated);
    EXPECT_EQ(r.Quads.size(), 3u) << "合, 作 and the ellipsis after it";
    EXPECT_TRUE(r.Lines[1].Ellipsis);
    for (const GlyphQuad& q : r.Quads) EXPECT_LT(q.Line, 2);

    s.VerticalOverflow = VerticalWrapMode::Overflow;
    const TextLayoutResult all = TextLayout::Layout(*font, "合\n作\n共", s);
    EXPECT_EQ(all.Lines.size(), 3u);
    EXPECT_FALSE(all.Truncated);
    // Line spacing multiplies the distance between baselines.
    EXPECT_NEAR(all.Lines[0].Baseline - all.Lines[1].Baseline, m.LineHeight * 20, 0.01f);
    s.LineSpacing = 0.89f;
    const TextLayoutResult tight = TextLayout::Layout(*font, "合\n作", s);
    EXPECT_NEAR(tight.Lines[0].Baseline - tight.Lines[1].Baseline, m.LineHeight * 20 * 0.89f, 0.01f);
    // A box lower than one line still shows its first line; a box with no height shows nothing.
    s.Size.y = 5;
    s.VerticalOverflow = VerticalWrapMode::Truncate;
    const TextLayoutResult low = TextLayout::Layout(*font, "合", s);
    EXPECT_EQ(low.Quads.size(), 1u);
    EXPECT_FALSE(low.Truncated);
    s.Size.y = 0;
    EXPECT_TRUE(TextLayout::Layout(*font, "合", s).Quads.empty());
}

TEST_F(TextLayoutTest, RichTextOnStylesAndOffShowsTheTags) {
    TextSettings s = Box(600, 200, 20);
    s.Color = Color(0, 0, 1, 1);
    const std::string text = "合<color=#FF0000>作</color><size=40>共</size><i>鳴</i>";
    const TextLayoutResult on = TextLayout::Layout(*font, text, s);
    ASSERT_EQ(on.Quads.size(), 4u);
    EXPECT_EQ(on.Quads[0].Color, Color(0, 0, 1, 1));
    EXPECT_EQ(on.Quads[1].Color, Color(1, 0, 0, 1));
    EXPECT_NEAR(on.Quads[2].Screen.height / on.Quads[0].Screen.height, 2.0f, 0.3f);
    EXPECT_EQ(on.Quads[0].Skew, 0.0f);
    EXPECT_GT(on.Quads[3].Skew, 0.0f);
    // The larger character makes its line taller.
    EXPECT_NEAR(on.Lines[0].Height, (font->Metrics().Ascender - font->Metrics().Descender) * 40, 0.01f);

    s.RichText = false;
    const TextLayoutResult off = TextLayout::Layout(*font, text, s);
    size_t visible = 0;
    for (char32_t c : DecodeUtf8(text)) visible += c != U' ';
    EXPECT_EQ(off.Quads.size(), visible);
    for (const GlyphQuad& q : off.Quads) EXPECT_EQ(q.Color, Color(0, 0, 1, 1));

    // Bold through a tag draws the bold face's glyph.
    s.RichText = true;
    const TextLayoutResult bold = TextLayout::Layout(*font, "<b>合</b>合", s);
    ASSERT_EQ(bold.Quads.size(), 2u);
    EXPECT_FALSE(bold.Quads[0].Uv == bold.Quads[1].Uv);
}

TEST_F(TextLayoutTest, AnswersItsPreferredSize) {
    TextSettings s = Box(50, 0, 20);
    const TextPreferredSize size = TextLayout::PreferredSize(*font, "合作共鳴", s);
    EXPECT_NEAR(size.Width, 80.0f, 0.5f);
    const FontMetrics m = font->Metrics();
    // 50 pixels hold two characters: two lines.
    EXPECT_NEAR(size.Height, (m.Ascender - m.Descender) * 20 + m.LineHeight * 20, 0.01f);
    EXPECT_EQ(TextLayout::PreferredSize(*font, "", s).Width, 0.0f);
}

// Layouts keep their lists between calls on a thread: whatever was laid out before, a text comes out
// as it does first on a thread of its own.
TEST_F(TextLayoutTest, LaysOutEachTextAsAloneWhateverCameBefore) {
    struct Case {
        const char* name;
        const char* text;
        TextSettings settings;
    };
    TextSettings rich = Box(300, 60);
    rich.RichText = true;
    TextSettings fit = Box(90, 30);
    fit.ResizeTextForBestFit = true;
    fit.HorizontalOverflow = HorizontalWrapMode::Overflow;
    fit.BestFitMinSize = 12;
    fit.BestFitMaxSize = 30;
    const Case cases[] = {
        {"cut with an ellipsis", "合作共鳴合作共鳴合作共鳴 and a long tail of words", Box(120, 30)},
        {"rich", "<b>粗</b><color=#FF0000>紅<size=30>大</size></color>後", rich},
        {"short", "146", Box(200, 60)},
        {"best fit", "共鳴合作共鳴合作", fit},
        {"empty", "", Box(100, 40)},
        {"lines", "合作\n共鳴\n", Box(300, 200)},
        {"short again", "7", Box(200, 60)},
    };
    std::vector<TextLayoutResult> alone(std::size(cases));
    std::vector<TextPreferredSize> sizes(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::thread([&] {
            alone[i] = TextLayout::Layout(*font, cases[i].text, cases[i].settings);
            sizes[i] = TextLayout::PreferredSize(*font, cases[i].text, cases[i].settings);
        }).join();
    }
    TextLayoutResult kept;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            TextLayout::Layout(*font, cases[i].text, cases[i].settings, kept);
            const TextLayoutResult& want = alone[i];
            ASSERT_EQ(kept.Quads.size(), want.Quads.size());
            for (size_t q = 0; q < want.Quads.size(); ++q) {
                EXPECT_EQ(kept.Quads[q].Screen, want.Quads[q].Screen);
                EXPECT_EQ(kept.Quads[q].Uv, want.Quads[q].Uv);
                EXPECT_EQ(kept.Quads[q].Color, want.Quads[q].Color);
                EXPECT_EQ(kept.Quads[q].Line, want.Quads[q].Line);
            }
            ASSERT_EQ(kept.Lines.size(), want.Lines.size());
            for (size_t l = 0; l < want.Lines.size(); ++l) {
                EXPECT_EQ(kept.Lines[l].FirstCharacter, want.Lines[l].FirstCharacter);
                EXPECT_EQ(kept.Lines[l].CharacterCount, want.Lines[l].CharacterCount);
                EXPECT_EQ(kept.Lines[l].Width, want.Lines[l].Width);
                EXPECT_EQ(kept.Lines[l].Baseline, want.Lines[l].Baseline);
                EXPECT_EQ(kept.Lines[l].Ellipsis, want.Lines[l].Ellipsis);
            }
            EXPECT_EQ(kept.FontSize, want.FontSize);
            EXPECT_EQ(kept.Truncated, want.Truncated);
            EXPECT_EQ(kept.CharacterCount, want.CharacterCount);
            EXPECT_EQ(kept.TextWidth, want.TextWidth);
            EXPECT_EQ(kept.TextHeight, want.TextHeight);
            const TextPreferredSize size = TextLayout::PreferredSize(*font, cases[i].text, cases[i].settings);
            EXPECT_EQ(size.Width, sizes[i].Width);
            EXPECT_EQ(size.Height, sizes[i].Height);
        }
    }
}

// A label whose number changes every frame is measured and laid out again each time; once the lists
// have grown to the longest number, that costs the heap nothing.
TEST_F(TextLayoutTest, ChangedNumbersAreLaidOutWithoutAllocating) {
    TextSettings s = Box(200, 60, 28);
    s.Alignment = TextAnchor::MiddleCenter;
    TextSettings rich = s;
    rich.RichText = true;
    TextLayoutResult kept;
    auto frame = [&](const char* text) {
        TextLayout::PreferredSize(*font, text, s);
        TextLayout::Layout(*font, text, s, kept);
        TextLayout::Layout(*font, text, rich, kept);
    };
    frame("0123456789!");
    const long long before = Pelloran::Testing::AllocationCount();
    for (const char* text : {"146", "98!", "3", "531", "1234567890", "7!"}) frame(text);
    EXPECT_EQ(Pelloran::Testing::AllocationCount() - before, 0);
}

// Numbers past fifteen characters do not fit a string's own buffer: the label over a wall of 10^30
// health keeps one string and writes each new number over it, so formatting and laying out its changing
// thirty-digit numbers costs nothing once the string and the lists have grown to the longest.
TEST_F(TextLayoutTest, ChangedLongNumbersAreFormattedAndLaidOutWithoutAllocating) {
    TextSettings s = Box(2000, 60, 28);
    s.HorizontalOverflow = HorizontalWrapMode::Overflow;
    std::string text;
    TextLayoutResult kept;
    auto frame = [&](auto value, std::string_view format) {
        NumberFormat::FormatTo(text, value, format);
        TextLayout::PreferredSize(*font, text, s);
        TextLayout::Layout(*font, text, s, kept);
    };
    text.reserve(64);
    // In a row and one at a time: this font writes digits in a run ("0123456789", the exponent of
    // "1E+30") with other glyphs than the digits alone.
    const std::string_view characters = "0123456789.,E+-";
    TextLayout::Layout(*font, characters, s, kept);
    for (size_t i = 0; i < characters.size(); ++i) TextLayout::Layout(*font, characters.substr(i, 1), s, kept);
    frame(3.4e38, "#,0");
    const long long before = Pelloran::Testing::AllocationCount();
    frame(1.0e30, "0");
    EXPECT_EQ(text, "1000000000000000000000000000000");
    frame(9.87654321e29, "0");
    frame(1.25e30, "#,0");
    EXPECT_EQ(text, "1,250,000,000,000,000,000,000,000,000,000");
    frame(1.0e30f, "0.##E+0");
    frame(int64_t{-9223372036854775807} - 1, "N0");
    frame(1.0e30, "");
    EXPECT_EQ(text, "1E+30");
    EXPECT_EQ(Pelloran::Testing::AllocationCount() - before, 0);
}

TEST_F(TextLayoutTest, MovingAtlasKeepsLaidOutUvsCurrent) {
    FontSettings small;
    small.Atlas = {64, 256};
    Font growing(FileFontSource(font->Faces(FontWeight::Regular)), small);
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 60; ++c) many.push_back(c);
    const TextLayoutResult r = TextLayout::Layout(growing, EncodeUtf8(many), Box(4000, 4000, 20));
    EXPECT_GT(growing.Atlas().Generation(), 0u);
    EXPECT_GT(growing.Atlas().PageCount(), 1);
    EXPECT_EQ(r.AtlasGeneration, growing.Atlas().Generation());
    // Every uv rectangle lies on its page and has ink where it says.
    for (const GlyphQuad& q : r.Quads) {
        EXPECT_GE(q.Uv.x, 0.0f);
        EXPECT_LE(q.Uv.xMax(), 1.0f);
        EXPECT_LE(q.Uv.yMax(), 1.0f);
        const GlyphAtlasPage& page = growing.Atlas().Page(q.Page);
        int best = 0;
        for (int y = int(q.Uv.y * page.Height); y < int(q.Uv.yMax() * page.Height); ++y) {
            for (int x = int(q.Uv.x * page.Width); x < int(q.Uv.xMax() * page.Width); ++x) {
                best = std::max<int>(best, page.Pixels[y * page.Width + x]);
            }
        }
        EXPECT_GT(best, SignedDistance::EdgeValue);
    }
}

TEST_F(TextLayoutTest, BadSettingsLayOutNothing) {
    TextSettings s = Box(100, 100, 0);
    EXPECT_TRUE(TextLayout::Layout(*font, "合", s).Quads.empty());
    s.FontSize = std::nanf("");
    EXPECT_TRUE(TextLayout::Layout(*font, "合", s).Quads.empty());
    s.FontSize = 20;
    EXPECT_TRUE(TextLayout::Layout(*font, "", s).Quads.empty());
    EXPECT_TRUE(TextLayout::Layout(*font, "", s).Lines.empty());
}

namespace {

struct FitCase {
    const char* name;
    const char* text;
    // The box is as wide as this text at the size used plus widthSlack (200 without one), and as high
    // as this many lines at that size plus heightSlack.
    const char* widthOf;
    float widthSlack;
    float lines;
    float heightSlack;
    int32_t floor;        // best fit from here up to Largest; 0: no best fit, the size is Largest
    const char* shown;    // the visible characters of each line shown, "|" between lines
    bool ellipsis;        // the last line shown ends with one
    float size;           // the size used
    bool oneLine = false; // horizontal overflow instead of wrapping
};

constexpr int32_t Largest = 40;

const FitCase FitCases[] = {
    {"FitsAtItsLargestSize", "合作", nullptr, 0, 1, 1, 10, "合作", false, 40},
    {"ShrinksToTheLargestSizeThatFits", "合作共鳴合作共鳴", "合作共鳴合作共鳴", 0.5f, 1, 0.5f, 10, "合作共鳴合作共鳴",
     false, 17},
    {"AtTheFloorTheLastLineShownEndsWithAnEllipsis", "合作共鳴合作共鳴合作共鳴", "合作共鳴合", 0.5f, 1, 0.5f, 20,
     "合作共鳴", true, 20},
    {"ACjkTitleAHairTallerThanItsBoxStillShows", "挑戰勝利", nullptr, 0, 1, -0.8f, 30, "挑戰勝利", false, 30},
    {"VietnameseWrapsAtTheSpaceWhenTwoLinesFit", "Chiến thắng", "Chiến thắ", 0, 2, 0.5f, 20, "Chiến |thắng", false, 20},
    {"VietnameseEndsWithAnEllipsisAfterAWholeWord", "Chiến thắng", "Chiến thắ", 0, 1, 0.5f, 20, "Chiến", true, 20},
    {"CombiningMarksStayWithTheirLetter", "Chie\u0302\u0301n tha\u0306\u0301ng", "Chie\u0302\u0301\u2026", 0.5f, 1,
     0.5f, 20, "Chie\u0302\u0301", true, 20},
    {"MultiLineKeepsTheLinesThatFit", "第一行\n第二行\n第三行", nullptr, 0, 2, 0.5f, 20, "第一行|第二行", true, 20},
    {"WithoutBestFitTheSizeStays", "第一行\n第二行", nullptr, 0, 1, 0.5f, 0, "第一行", true, 40},
    {"AOneLineFitEndsWithAnEllipsisInsideTheWidthAtTheFloor", "Chiến thắng", "Chiến th\u2026", 0.5f, 1, 0.5f, 20,
     "Chiến th", true, 20, true},
    {"AOneLineFitThatFitsShowsWhole", "Chiến thắng", "Chiến thắng", 0.5f, 1, 0.5f, 20, "Chiến thắng", false, 20, true},
};

class TextFitTest : public TextLayoutTest, public ::testing::WithParamInterface<FitCase> {};

} // namespace

TEST_P(TextFitTest, ShrinksToTheFloorThenEndsWithAnEllipsis) {
    const FitCase& c = GetParam();
    const FontMetrics m = font->Metrics();
    TextSettings s = Box(200, 0, static_cast<float>(Largest));
    if (c.widthOf) {
        TextSettings measure = s;
        measure.FontSize = c.size;
        s.Size.x = TextLayout::PreferredSize(*font, c.widthOf, measure).Width + c.widthSlack;
    }
    s.Size.y = (m.Ascender - m.Descender) * c.size + (c.lines - 1) * m.LineHeight * c.size + c.heightSlack;
    s.ResizeTextForBestFit = c.floor > 0;
    if (c.oneLine) s.HorizontalOverflow = HorizontalWrapMode::Overflow;
    s.BestFitMinSize = c.floor;
    s.BestFitMaxSize = Largest;

    const TextLayoutResult r = TextLayout::Layout(*font, c.text, s);
    const std::u32string chars = DecodeUtf8(c.text);
    std::string shown;
    int32_t shownCount = 0;
    for (const TextLine& line : r.Lines) {
        if (!shown.empty() || &line != &r.Lines.front()) shown += "|";
        shown += EncodeUtf8(std::u32string_view(chars).substr(line.FirstCharacter, line.CharacterCount));
        shownCount += line.CharacterCount;
        EXPECT_LE(line.Width, s.Size.x + 0.01f) << "line " << shown;
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(r.FontSize, c.size);
    EXPECT_EQ(r.Truncated, c.ellipsis);
    ASSERT_FALSE(r.Lines.empty());
    EXPECT_EQ(r.Lines.back().Ellipsis, c.ellipsis);
    if (c.ellipsis) {
        EXPECT_LT(shownCount, r.CharacterCount);
    } else {
        EXPECT_EQ(shownCount, r.CharacterCount);
    }
    // Every quad sits on a line shown; the ellipsis adds one glyph of ink on the last of them.
    for (const GlyphQuad& q : r.Quads) EXPECT_LT(q.Line, static_cast<int32_t>(r.Lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFitTest, ::testing::ValuesIn(FitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, TheEllipsisTakesTheStyleOfTheTextItEnds) {
    TextSettings s = Box(200, 0, 20);
    const FontMetrics m = font->Metrics();
    s.Size.y = (m.Ascender - m.Descender) * 20 + 0.5f;
    const TextLayoutResult r = TextLayout::Layout(*font, "<color=#ff0000>紅色</color>\n下一行", s);
    ASSERT_EQ(r.Quads.size(), 3u);
    EXPECT_TRUE(r.Quads.back().HasTagColor);
    EXPECT_EQ(r.Quads.back().Color, Color(1, 0, 0, 1));
    EXPECT_GT(r.Quads.back().Screen.x, r.Quads[1].Screen.x + 10) << "after 色";
}
