#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/graphic.h"

namespace Pelloran::Platform::Canvas {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    FontHandle font;
    float fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int32_t minSize = 10;
    int32_t maxSize = 40;
    bool richText = false;
};

// One glyph's quad in the text's local space and its atlas coordinates.
struct GlyphQuad {
    Rect position;
    Rect uv;
    // A rich-text colour replaces the graphic's colour (alpha multiplies).
    bool hasColor = false;
    Color color;
    float skew = 0;   // the top edge moves right by this much (slanted italics)
    float dilate = 0; // display pixels the glyph's face grows by (synthetic bold); uv0.z of its vertices
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    int32_t lineCount = 0;
    float fontSizeUsed = 0;
    uint32_t atlasTexture = 0;
    // The text's characters (rich-text tags removed) and how many of them the lines show; when not all
    // show, the last line shown ends with an ellipsis.
    int32_t characterCount = 0;
    int32_t shownCharacters = 0;
    bool truncated = false;
    void Clear() {
        glyphs.clear();
        lineCount = 0;
        fontSizeUsed = 0;
        characterCount = 0;
        shownCharacters = 0;
        truncated = false;
    }
};

// Measures and lays out text; the font engine plugs in here.
class ITextLayout {
public:
    virtual ~ITextLayout() = default;
    // The width of the widest line when nothing wraps.
    virtual float PreferredWidth(std::string_view text, const TextSettings& settings) = 0;
    // The height of the text wrapped at `width` (unless it overflows horizontally).
    virtual float PreferredHeight(std::string_view text, const TextSettings& settings, float width) = 0;
    // Glyph quads for the text in `rect`, with best fit, wrapping, alignment and truncation applied.
    // With vertical truncation, lines that do not fit the box at the size used are left out and the
    // last line shown ends with an ellipsis; the first line always shows unless the box has no height.
    // With best fit and horizontal overflow, a line still wider than the box at the smallest size
    // ends with an ellipsis inside the width.
    virtual void Layout(std::string_view text, const TextSettings& settings, const Rect& rect,
                        TextLayoutResult& result) = 0;
    // Whether the font has a glyph for every character of the text.
    virtual bool HasCharacters(const FontHandle& font, std::string_view text) = 0;
};

// A stand-in font for headless runs: every character advances the same fraction of the font size, a
// line is the font size times the line spacing high, lines wrap at spaces (or inside a word too long
// for a line) and at "\n". It has every character; its ellipsis is one character wide.
class FixedAdvanceFont final : public ITextLayout {
public:
    explicit FixedAdvanceFont(float advanceEm = 0.5f, float lineHeightEm = 1.0f)
        : advance_(advanceEm), lineHeight_(lineHeightEm) {}
    float PreferredWidth(std::string_view text, const TextSettings& settings) override;
    float PreferredHeight(std::string_view text, const TextSettings& settings, float width) override;
    void Layout(std::string_view text, const TextSettings& settings, const Rect& rect,
                TextLayoutResult& result) override;
    bool HasCharacters(const FontHandle&, std::string_view) override { return true; }

    float Advance(float fontSize) const { return advance_ * fontSize; }
    float LineHeight(float fontSize, float spacing) const { return lineHeight_ * fontSize * spacing; }

private:
    struct Line {
        size_t begin, end; // code point indices
    };
    void Decode(std::string_view text);
    void BreakLines(float fontSize, bool wrap, float width);
    float advance_;
    float lineHeight_;
    // Kept between calls, so that laying out a changed label allocates nothing once they are grown.
    std::u32string chars_;
    std::vector<Line> lines_;
    std::vector<uint8_t> elided_;
};

// A label drawn from the canvas's text layout.
class Text final : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    const TextSettings& Settings() const { return settings_; }
    const FontHandle& Font() const { return settings_.font; }
    void SetFont(FontHandle font);
    float FontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);
    FontStyle Style() const { return settings_.style; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool BestFit() const { return settings_.bestFit; }
    void SetBestFit(bool enabled, int32_t minSize, int32_t maxSize);
    bool RichText() const { return settings_.richText; }
    void SetRichText(bool value);

    // Filled by the last mesh rebuild (FontSizeUsed is the size a label shrank to).
    int32_t LineCount() const { return layout_.lineCount; }
    float FontSizeUsed() const { return layout_.fontSizeUsed; }
    // Whether the last mesh rebuild had to cut the text (it ends with an ellipsis), and how many of its
    // characters it shows.
    bool Truncated() const { return layout_.truncated; }
    int32_t ShownCharacters() const { return layout_.shownCharacters; }
    int32_t CharacterCount() const { return layout_.characterCount; }

    // A label without best fit whose text does not fit its box at its size shrinks, as best fit does,
    // down to this floor before its text is cut: 60 % of the size, but not below 12 units (or the size
    // itself when that is smaller).
    static constexpr float ShrinkFloorFraction = 0.6f;
    static constexpr float ShrinkFloorMinimum = 12.0f;
    static float ShrinkFloor(float fontSize);

    // Room for a text of that many glyphs ahead of its first layout, mesh included (times `copies` for
    // the shadows and outlines that copy its quads), for labels in a pool.
    void ReserveGlyphs(size_t glyphs, size_t copies = 1);
    // Lays each character out once in this label's font and style, so that their glyphs are in the text
    // layout's atlas before the label first shows them: a label whose numbers change during play then
    // never adds a glyph (and allocates for it) in the middle of a frame.
    void PrepareGlyphs(std::string_view characters);

    uint32_t MainTexture() const override { return layout_.atlasTexture; }

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

    Text();

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    void Changed(bool layout);
    std::string text_;
    TextSettings settings_;
    TextLayoutResult layout_;
    // A colour change rebuilds the mesh too; the glyphs stay as laid out until the text, a setting, the
    // rectangle or the layout engine changes.
    bool glyphsStale_ = true;
    Rect glyphsRect_;
    const ITextLayout* glyphsEngine_ = nullptr;
    // The last measures asked of the layout engine, kept until the text or a setting that moves its
    // glyphs changes: views ask for them every frame, and shaping a text anew costs the frame its heap.
    struct Measured {
        const ITextLayout* engine = nullptr;
        bool hasWidth = false;
        float width = 0;
        bool hasHeight = false;
        float heightAt = 0;
        float height = 0;
    };
    mutable Measured measured_;
};

} // namespace Pelloran::Platform::Canvas
