// Labels of each language draw with that language's own face first; Japanese and Korean labels put
// ink in every glyph box on Mesa.
#include "tests/platform/render/gl_fixture.h"

#include <filesystem>
#include <set>

#include "platform/render/sdf_text_layout.h"
#include "platform/text/system_font_source.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Render::Testing;
using Platform::Rect;
using Platform::Vector2;
using Platform::Text::FontWeight;

// Han, kana and Hangul are probed separately because a font may cover one script and lack another.
// The empty font argument asks for the layout's default.
bool HasCjkFonts(Platform::Render::SdfTextLayout& layout) {
    return layout.HasCharacters({}, "合作共鳴") && layout.HasCharacters({}, "ひらがな") &&
           layout.HasCharacters({}, "한국어");
}

// Works on font chains and shaped glyphs alone, so a null graphics device is enough and no window
// is needed.
class RegionalFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameTypography::Attach(&layout);
        if (!HasCjkFonts(layout))
            PELLORAN_TEST_UNAVAILABLE() << "No CJK fonts (scripts/install-deps installs fonts-noto-cjk)";
    }
    // The attached layout is a member of this fixture, so it must be detached before the fixture
    // is destroyed. The language is put back because it is shared with the tests that run
    // afterwards.
    void TearDown() override {
        GameLanguage::Select("zh-Hant");
        GameTypography::Attach(nullptr);
    }
    // Asks for the Regular weight whatever the role. The title font answers that request with a
    // bold face, which is why the first test expects the family's Bold face for titles.
    Platform::Text::FontFile FirstFace(TypographyRole role, std::string_view code) {
        return layout.FontOf(GameTypography::FontFor(role, code)).Faces(FontWeight::Regular).front();
    }
    // Declared before the layout, which is built from it and has to be destroyed first.
    Platform::Render::NullGraphicsDevice device;
    Platform::Render::SdfTextLayout layout{device};
};

TEST_F(RegionalFaceTest, EachLanguagesOwnFaceLeadsItsChains) {
    const auto source = FirstFace(TypographyRole::Body, "zh-Hant");
    for (std::string_view code : {"zh-Hans", "ja", "ko"}) {
        for (TypographyRole role : {TypographyRole::Body, TypographyRole::DisplayTitle}) {
            const FontWeight weight = role == TypographyRole::Body ? FontWeight::Regular : FontWeight::Bold;
            // The expected face comes straight from the system font lookup, not through
            // GameTypography, so the two sides of the comparison are found independently.
            const auto own = Platform::Text::SystemFontSource(Platform::Text::FontFamily::Sans,
                                                              std::string(GameTypography::FontLanguage(code)))
                                 .Faces(weight)
                                 .front();
            EXPECT_EQ(FirstFace(role, code), own) << code;
        }
        // Without this check the test would also pass on a system where each language resolved to
        // the same face.
        EXPECT_NE(FirstFace(TypographyRole::Body, code), source) << code;
    }
    // The fonts follow the selected language, and a label's font follows it on a refresh.
    GameLanguage::Select("ja");
    EXPECT_EQ(GameTypography::BodyFont(), GameTypography::FontFor(TypographyRole::Body, "ja"));
    // An empty font counts as body text.
    EXPECT_EQ(GameTypography::ForCurrentLanguage({}), GameTypography::FontFor(TypographyRole::Body, "ja"));
    const auto koTitle = GameTypography::FontFor(TypographyRole::DisplayTitle, "ko");
    // The role is kept and the language replaced: a title font made for Korean turns into the
    // Japanese title font while Japanese is selected.
    EXPECT_EQ(GameTypography::ForCurrentLanguage(koTitle), GameTypography::TitleFont());
    EXPECT_EQ(GameTypography::TitleFont(), GameTypography::BoldFont());
    EXPECT_EQ(GameTypography::TitleFont().name, "Fonts/GenSenRounded2TW-B");
    EXPECT_EQ(GameTypography::FontFor(TypographyRole::Body, "ja"), GameTypography::FontFor(TypographyRole::Body, "ja"));
    // The layout is new for each test, so the first call has glyphs to prepare. The second finds
    // them all ready and reports 0.
    EXPECT_GT(VexmoorText::PrepareGlyphs(GameTypography::BodyFont(), "準備された文字"), 0);
    EXPECT_EQ(VexmoorText::PrepareGlyphs(GameTypography::BodyFont(), "準備された文字"), 0);
}

// English and Vietnamese lead with the rounded Latin face, Vietnamese letters included; the Chinese
// chains keep their own face first.
TEST_F(RegionalFaceTest, LatinLanguagesLeadWithTheRoundedLatinFace) {
    auto rounded = [](const Platform::Text::FontFile& face) {
        return std::filesystem::path(face.Path).filename().string().starts_with("Quicksand");
    };
    for (std::string_view code : {"en", "vi"}) {
        for (TypographyRole role : {TypographyRole::Body, TypographyRole::DisplayTitle}) {
            EXPECT_TRUE(rounded(FirstFace(role, code))) << code << " " << FirstFace(role, code).Path;
        }
        auto& font = layout.FontOf(GameTypography::FontFor(TypographyRole::Body, code));
        const std::u32string text = U"Chiến thắng";
        // Face is the glyph's position in the font chain, and 0 is the leading face. A letter such
        // as ế or ắ that the rounded face lacked would come from a later one and show a higher
        // number.
        for (const auto& glyph : font.Shape(text, 0, text.size(), FontWeight::Regular)) {
            EXPECT_EQ(glyph.Face, 0) << code << ": every letter from the rounded face";
        }
    }
    EXPECT_FALSE(rounded(FirstFace(TypographyRole::Body, "zh-Hant")));
}

// Characters the CJK languages share take each language's own form: the regional faces of Noto CJK map
// them to different glyphs.
TEST_F(RegionalFaceTest, SharedCharactersTakeTheRegionalGlyphOfTheLanguage) {
    // Uses EXPECT because an ASSERT cannot return from a lambda that yields a value. An empty
    // result therefore has to be handled before front() is called.
    auto glyph = [&](std::string_view code, std::u32string_view text) {
        auto& font = layout.FontOf(GameTypography::FontFor(TypographyRole::Body, code));
        const auto shaped = font.Shape(text, 0, text.size(), FontWeight::Regular);
        EXPECT_EQ(shaped.size(), 1u);
        return shaped.empty() ? 0u : shaped.front().GlyphId;
    };
    // 化 has a form of its own in each of the four.
    std::set<uint32_t> forms;
    for (std::string_view code : {"zh-Hant", "zh-Hans", "ja", "ko"}) forms.insert(glyph(code, U"化"));
    // A set drops duplicates, so four entries mean that no two of the languages share a glyph.
    EXPECT_EQ(forms.size(), 4u);
    EXPECT_NE(glyph("zh-Hans", U"骨"), glyph("zh-Hant", U"骨"));
    EXPECT_NE(glyph("ja", U"骨"), glyph("zh-Hans", U"骨"));
}

class LanguageRenderTest : public GlCanvasTest {
protected:
    void SetUp() override {
        GlCanvasTest::SetUp();
        // Without a window there is no renderer to build the layout on, so the rest of the setup
        // is skipped.
        if (!window) return;
        layout = std::make_shared<Platform::Render::SdfTextLayout>(*renderer);
        scene->SetTextLayout(layout);
        GameTypography::Attach(layout.get());
        if (!HasCjkFonts(*layout))
            PELLORAN_TEST_UNAVAILABLE() << "No CJK fonts (scripts/install-deps installs fonts-noto-cjk)";
    }
    void TearDown() override {
        GameLanguage::Select("zh-Hant");
        // Detached before the base class takes down the renderer that the layout was built on.
        GameTypography::Attach(nullptr);
        GlCanvasTest::TearDown();
    }

    // Draws a white literal label across the target and checks that each glyph box has ink.
    void ExpectInkInEveryGlyph(std::string_view code, std::string_view value, size_t glyphs) {
        // The language is selected before the label is attached, so that the font check below can
        // expect that language's body font.
        GameLanguage::Select(code);
        auto& text = Box(*root, "Label", {10, 50, 180, 60}).AddComponent<Platform::Canvas::Text>();
        text.SetFontSize(34);
        text.SetColor({1, 1, 1, 1});
        text.SetAlignment(Platform::Canvas::TextAnchor::MiddleCenter);
        text.SetText(value);
        VexmoorText::Attach(text);
        VexmoorText::Literal(text);
        EXPECT_EQ(text.Font(), GameTypography::BodyFont());
        EXPECT_TRUE(layout->HasCharacters(text.Font(), value)); // no missing-glyph boxes
        Draw();
        // The label's box ends at x = 190 (10 + 180), and two more pixels are left for soft edges.
        // Row 80 is the middle of the box, where text running over would show.
        for (int x = 192; x < Width; ++x) EXPECT_TRUE(Near(At(x, 80), Black)) << "outside the label at " << x;
        Platform::Canvas::TextLayoutResult quads;
        // Lays the same text out again with the label's own settings and rectangle to learn where
        // each glyph was drawn.
        layout->Layout(text.GetText(), text.Settings(), text.Transform().GetRect(), quads);
        // Asserted, since a wrong count would make the check of each box meaningless.
        ASSERT_EQ(quads.glyphs.size(), glyphs);
        for (size_t i = 0; i < quads.glyphs.size(); ++i) {
            const Rect& g = quads.glyphs[i].position;
            // Glyph positions are local to the label, so both corners are moved into the target's
            // coordinates before pixels are read.
            const Vector2 lo = text.Transform().TransformPoint({g.xMin(), g.yMin()});
            const Vector2 hi = text.Transform().TransformPoint({g.xMax(), g.yMax()});
            int ink = 0;
            for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
                for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                    if (x >= 0 && y >= 0 && x < Width && y < Height && At(x, y).r > 160) ++ink;
            // The text is white on black, so a red value above 160 marks a well-covered pixel and
            // faint edges do not count. More than 8 such pixels are needed, which an empty box
            // cannot reach.
            EXPECT_GT(ink, 8) << code << " glyph " << i;
        }
    }
    std::shared_ptr<Platform::Render::SdfTextLayout> layout;
};

TEST_F(LanguageRenderTest, AJapaneseLabelDrawsInkInEveryGlyphBox) { ExpectInkInEveryGlyph("ja", "設定を保存", 5); }

// Five characters but four glyphs, because the space gets no box.
TEST_F(LanguageRenderTest, AKoreanLabelDrawsInkInEveryGlyphBox) { ExpectInkInEveryGlyph("ko", "설정 저장", 4); }

} // namespace
} // namespace Pelloran::UI
