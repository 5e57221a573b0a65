/*
 * Turns a label's string into glyph quads and then into mesh vertices, and supplies a simple
 * layout engine in which each character has the same width. That engine decodes the string to code
 * points and breaks them into index ranges, both held in shared buffers, so a measure or layout
 * call decodes first, breaks lines second and overwrites what the last call left. A label passes
 * its text and settings to the scene's current engine and keeps the measures and glyphs it gets
 * back. Setters mark these stale; measures are renewed when next asked for, glyphs when the mesh
 * is next populated. Both caches also remember which engine filled them, so swapping the engine
 * renews them too.
 */
#include "platform/canvas/text.h"

#include <algorithm>
#include <cmath>

#include "platform/base/text.h"
#include "platform/canvas/scene.h"

namespace Pelloran::Platform::Canvas {

namespace {

// Lenient UTF-8: a malformed sequence becomes U+FFFD, one per bad byte.
void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80)
            cp = b;
        else if ((b & 0xE0) == 0xC0)
            cp = b & 0x1F, extra = 1;
        else if ((b & 0xF0) == 0xE0)
            cp = b & 0x0F, extra = 2;
        else if ((b & 0xF8) == 0xF0)
            cp = b & 0x07, extra = 3;
        else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the string counts as malformed. E2 82 at the end gives
        // two U+FFFD: one for the lead byte, then one for 82, which cannot start a character.
        if (i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a good character right after it is still read: E2
            // 41 42 gives U+FFFD, A, B.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

// These are the places where a line may wrap and the cells that get no quad. 0x3000 is the
// ideographic space; a no-break space is not in the set, so lines do not wrap at it.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

} // namespace

// ---- FixedAdvanceFont ----

void FixedAdvanceFont::Decode(std::string_view text) { DecodeUtf8(text, chars_); }

// Fills lines_ with half-open ranges of chars_, so Decode must have run for the same text. A
// newline ends a paragraph and belongs to no line: "a\n" gives [0, 1) and the empty line [2, 2).
void FixedAdvanceFont::BreakLines(float fontSize, bool wrap, float width) {
    lines_.clear();
    const float adv = Advance(fontSize);
    const size_t n = chars_.size();
    size_t start = 0;
    while (start <= n) {
        size_t end = start;
        while (end < n && chars_[end] != U'\n') ++end;
        // [start, end) is one paragraph.
        size_t lineStart = start;
        if (wrap && adv > 0.0f) {
            const auto perLine = static_cast<size_t>(std::max(1.0f, std::floor((width + 1e-3f) / adv)));
            // With 8 characters to a line, "hello world" has its cut at index 8; the search steps
            // back to the space at 5, giving [0, 5) and then [6, 11). Starting the search at the
            // cut itself lets a word that exactly fills the line stay whole.
            while (end - lineStart > perLine) {
                size_t cut = lineStart + perLine;
                // Prefer the last space that still fits; the space itself is dropped.
                size_t space = cut;
                while (space > lineStart && !IsSpace(chars_[space])) --space;
                if (space > lineStart) {
                    lines_.push_back({lineStart, space});
                    lineStart = space + 1;
                } else {
                    // No space after the line's first character, so the word is split. As perLine
                    // is at least 1, each pass moves forward and the loop ends even in a box of no
                    // width.
                    lines_.push_back({lineStart, cut});
                    lineStart = cut;
                }
            }
        }
        lines_.push_back({lineStart, end});
        if (end >= n) break;
        start = end + 1;
    }
    // The loop adds one empty line for an empty text; removing it makes such a text measure zero
    // high.
    if (n == 0) lines_.clear();
}

float FixedAdvanceFont::PreferredWidth(std::string_view text, const TextSettings& settings) {
    Decode(text);
    BreakLines(settings.fontSize, false, 0);
    size_t widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.end - l.begin);
    return static_cast<float>(widest) * Advance(settings.fontSize);
}

float FixedAdvanceFont::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
    Decode(text);
    BreakLines(settings.fontSize, settings.horizontalOverflow == HorizontalWrapMode::Wrap, width);
    return static_cast<float>(lines_.size()) * LineHeight(settings.fontSize, settings.lineSpacing);
}

void FixedAdvanceFont::Layout(std::string_view text, const TextSettings& settings, const Rect& rect,
                              TextLayoutResult& result) {
    result.Clear();
    // Clear leaves the atlas texture as it was, so it is reset here.
    result.atlasTexture = 0;
    Decode(text);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    float size = settings.fontSize;
    if (settings.bestFit) {
        // The largest whole size from the maximum down that fits the rectangle.
        const int32_t lo = std::max(1, std::min(settings.minSize, settings.maxSize));
        // Keeps the range non-empty when the bounds are swapped: a minimum of 40 with a maximum of
        // 10 tries size 10 alone.
        const int32_t hi = std::max(lo, settings.maxSize);
        // The smallest size stands if the search finds none that fits; the text is then cut
        // further down.
        size = static_cast<float>(lo);
        for (int32_t s = hi; s >= lo; --s) {
            const auto fs = static_cast<float>(s);
            BreakLines(fs, wrap, rect.width);
            size_t widest = 0;
            for (const Line& l : lines_) widest = std::max(widest, l.end - l.begin);
            const bool fitsHeight =
                static_cast<float>(lines_.size()) * LineHeight(fs, settings.lineSpacing) <= rect.height + 1e-3f;
            const bool fitsWidth = static_cast<float>(widest) * Advance(fs) <= rect.width + 1e-3f;
            if (fitsHeight && fitsWidth) {
                size = fs;
                break;
            }
        }
    }
    BreakLines(size, wrap, rect.width);
    const float adv = Advance(size);
    const float lineHeight = LineHeight(size, settings.lineSpacing);
    size_t lineCount = lines_.size();
    const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
    if (truncate && lineHeight > 0.0f) {
        // The first line always shows unless the box has no height, as with the real fonts.
        const auto fit = static_cast<size_t>(std::max(0.0f, std::floor((rect.height + 1e-3f) / lineHeight)));
        // A box 25 high with lines of 10 shows two lines; one 5 high still shows one.
        lineCount = std::min(lineCount, rect.height > 0.0f ? std::max<size_t>(1, fit) : 0);
    }
    // Lines that do not fit end the last line shown with a one-character ellipsis inside the width; so
    // does a best-fit line still wider than the box at the smallest size.
    const auto perLine = static_cast<size_t>(std::max(1.0f, std::floor((rect.width + 1e-3f) / std::max(adv, 1e-6f))));
    const bool dropped = lineCount > 0 && lineCount < lines_.size();
    std::vector<uint8_t>& elided = elided_;
    elided.assign(lineCount, 0);
    size_t hidden = 0;
    for (size_t i = 0; i < lineCount; ++i) {
        Line& l = lines_[i];
        const bool tooWide = settings.bestFit && !wrap && l.end - l.begin > perLine;
        if (!tooWide && !(dropped && i + 1 == lineCount)) continue;
        elided[i] = 1;
        const size_t end = l.end;
        // One cell is kept for the ellipsis: with 8 cells to a line, 7 characters stay. At least
        // one character is always allowed.
        const size_t room = perLine > 1 ? perLine - 1 : 1;
        // A line already short enough keeps its characters and just gains the ellipsis.
        if (l.end - l.begin > room) l.end = l.begin + room;
        while (l.end > l.begin + 1 && IsSpace(chars_[l.end - 1])) --l.end;
        // The last line shown is left out when lines were dropped, because the count below starts
        // at its new end and would count its cut characters twice.
        if (!(dropped && i + 1 == lineCount)) hidden += end - l.end;
    }
    // The cut of the last line shown and every line after it.
    if (dropped) {
        hidden +=
            static_cast<size_t>(std::count_if(chars_.begin() + static_cast<std::ptrdiff_t>(lines_[lineCount - 1].end),
                                              chars_.end(), [](char32_t c) { return c != U'\n'; }));
    }
    result.fontSizeUsed = size;
    result.lineCount = static_cast<int32_t>(lineCount);
    result.characterCount =
        static_cast<int32_t>(chars_.size() - static_cast<size_t>(std::count(chars_.begin(), chars_.end(), U'\n')));
    result.truncated = lineCount < lines_.size() || std::find(elided.begin(), elided.end(), uint8_t{1}) != elided.end();
    // A space dropped at a wrap between two shown lines counts as shown, since it is never added
    // to hidden.
    result.shownCharacters = lineCount == 0 ? 0 : result.characterCount - static_cast<int32_t>(hidden);
    const float total = static_cast<float>(lineCount) * lineHeight;
    // The y axis points up, so lines are placed downwards from here. With 20 of text in a box 40
    // high, middle alignment starts 10 below the top edge. Text taller than its box makes the
    // difference negative and, when centred, sticks out equally above and below.
    const float top = rect.yMax() - (rect.height - total) * VerticalFractionFromTop(settings.alignment);
    const float h = HorizontalFraction(settings.alignment);
    for (size_t i = 0; i < lineCount; ++i) {
        const Line& l = lines_[i];
        // The ellipsis counts towards the width, so centred and right-aligned lines are placed
        // with it included.
        const size_t cells = l.end - l.begin + (elided[i] ? 1 : 0);
        const float lineWidth = static_cast<float>(cells) * adv;
        const float x0 = rect.x + (rect.width - lineWidth) * h;
        const float lineTop = top - static_cast<float>(i) * lineHeight;
        for (size_t k = 0; k < cells; ++k) {
            // A space keeps its cell but gets no quad. The range test comes first because the
            // ellipsis cell lies past the line's end and must not be looked up in chars_.
            if (l.begin + k < l.end && IsSpace(chars_[l.begin + k])) continue;
            const float x = x0 + static_cast<float>(k) * adv;
            GlyphQuad& g = result.glyphs.emplace_back();
            g.position = {x, lineTop - size, adv, size};
            g.uv = {0, 0, 1, 1};
        }
    }
}

// ---- Text ----

Text::Text() { SetRaycastTarget(false); }

// Size 30 gives 18, size 16 gives 12 and size 8 stays 8. The small subtraction stops a product
// that rounding left just above a whole number from going up to the next one.
float Text::ShrinkFloor(float fontSize) {
    if (!std::isfinite(fontSize) || fontSize <= 0) return 0;
    return std::max(std::min(std::floor(fontSize), ShrinkFloorMinimum),
                    std::ceil(fontSize * ShrinkFloorFraction - 1e-3f));
}

// Pass true when the change can alter the preferred size: that also drops the cached measures and
// marks the layout dirty. Alignment passes false, as it only moves glyphs inside the box.
void Text::Changed(bool layout) {
    glyphsStale_ = true;
    if (layout) measured_ = {};
    SetVerticesDirty();
    if (layout) SetLayoutDirty();
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    Changed(true);
}

// There is no equality test here, nor in SetBestFit, so each call causes a new layout even with
// the same values.
void Text::SetFont(FontHandle font) {
    settings_.font = std::move(font);
    Changed(true);
}

void Text::SetFontSize(float size) {
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    Changed(true);
}

void Text::SetFontStyle(FontStyle style) {
    if (style == settings_.style) return;
    settings_.style = style;
    Changed(true);
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == settings_.alignment) return;
    settings_.alignment = alignment;
    Changed(false);
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == settings_.horizontalOverflow) return;
    settings_.horizontalOverflow = mode;
    Changed(true);
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == settings_.verticalOverflow) return;
    settings_.verticalOverflow = mode;
    Changed(true);
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == settings_.lineSpacing) return;
    settings_.lineSpacing = spacing;
    Changed(true);
}

void Text::SetBestFit(bool enabled, int32_t minSize, int32_t maxSize) {
    settings_.bestFit = enabled;
    settings_.minSize = minSize;
    settings_.maxSize = maxSize;
    Changed(true);
}

void Text::SetRichText(bool value) {
    if (value == settings_.richText) return;
    settings_.richText = value;
    Changed(true);
}

// Four vertices and six indices for each quad: 10 glyphs with 2 copies reserve 80 and 120. The
// string gets one byte per glyph, which is enough for ASCII.
void Text::ReserveGlyphs(size_t glyphs, size_t copies) {
    text_.reserve(glyphs);
    layout_.glyphs.reserve(glyphs);
    ReserveMesh(glyphs * 4 * copies, glyphs * 6 * copies);
}

void Text::PrepareGlyphs(std::string_view characters) {
    // Overflowing both ways in a wide box, so that every character is laid out whatever the label's box.
    TextSettings settings = settings_;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.bestFit = false;
    TextLayoutResult scratch;
    ITextLayout& engine = GetScene().TextLayout();
    // In a row and one at a time: a font may write a run of characters ("0123456789") with other glyphs
    // than the characters alone.
    engine.Layout(characters, settings, {0, 0, 4096, 4096}, scratch);
    // NextCodePoint moves i on, so the loop has no step of its own, and start to i spans one whole
    // character.
    for (size_t i = 0; i < characters.size();) {
        const size_t start = i;
        // Qualified because plain Text names the label class here.
        Platform::Text::NextCodePoint(characters, i);
        engine.Layout(characters.substr(start, i - start), settings, {0, 0, 4096, 4096}, scratch);
    }
}

float Text::PreferredWidth() const {
    ITextLayout& engine = GetScene().TextLayout();
    // Assigning just the engine resets both flags, so a width or height measured by another engine
    // is never returned.
    if (measured_.engine != &engine) measured_ = {&engine};
    if (!measured_.hasWidth) {
        measured_.width = engine.PreferredWidth(text_, settings_);
        measured_.hasWidth = true;
    }
    return measured_.width;
}

float Text::PreferredHeight() const {
    ITextLayout& engine = GetScene().TextLayout();
    const float width = GetPixelAdjustedRect().width;
    if (measured_.engine != &engine) measured_ = {&engine};
    // Only the height for the latest width is kept, so a change of the rectangle's width measures
    // again without any setter being called.
    if (!measured_.hasHeight || measured_.heightAt != width) {
        measured_.height = engine.PreferredHeight(text_, settings_, width);
        measured_.heightAt = width;
        measured_.hasHeight = true;
    }
    return measured_.height;
}

void Text::OnPopulateMesh(Mesh& mesh) {
    ITextLayout& engine = GetScene().TextLayout();
    const Rect rect = GetPixelAdjustedRect();
    // A colour change alone passes this test by, and the stored glyphs are only recoloured below.
    if (glyphsStale_ || glyphsEngine_ != &engine || rect != glyphsRect_) {
        engine.Layout(text_, settings_, rect, layout_);
        // A label that does not fit shrinks before it is cut: a smaller title reads better than half a
        // title.
        // Sizes stay within what the whole-size search can hold.
        const float largest = std::min(std::floor(settings_.fontSize), 4096.0f);
        // At size 30 the retry covers 30 down to 18. At size 12 the floor equals the largest size,
        // so there is no retry and the cut text stands.
        const float floor = std::min(ShrinkFloor(settings_.fontSize), largest);
        if (layout_.truncated && !settings_.bestFit && settings_.verticalOverflow == VerticalWrapMode::Truncate &&
            floor < largest) {
            // The search runs on a copy, so FontSize still gives the size that was set while
            // FontSizeUsed gives the one found.
            TextSettings shrunk = settings_;
            shrunk.bestFit = true;
            shrunk.minSize = static_cast<int32_t>(floor);
            shrunk.maxSize = static_cast<int32_t>(largest);
            engine.Layout(text_, shrunk, rect, layout_);
        }
        glyphsStale_ = false;
        glyphsRect_ = rect;
        glyphsEngine_ = &engine;
    }
    const Color32 c = ToColor32(GetColor());
    mesh.vertices.reserve(layout_.glyphs.size() * 4);
    mesh.indices.reserve(layout_.glyphs.size() * 6);
    mesh.glyphQuads = true;
    for (const GlyphQuad& g : layout_.glyphs) {
        Color32 gc = c;
        if (g.hasColor) {
            const Color own = g.color;
            // An own alpha of 0.5 on a label with alpha 0.5 gives 0.25, stored as 64.
            gc = ToColor32(Color(own.r, own.g, own.b, own.a * GetColor().a));
        }
        // Taken before the quad is added, so that it is the index of the quad's first vertex.
        const uint32_t first = mesh.VertexCount();
        mesh.AddQuad(g.position, g.uv, gc);
        if (g.skew != 0 || g.dilate != 0) {
            for (uint32_t i = first; i < first + 4; ++i) mesh.vertices[i].uv0.z = g.dilate;
            // Vertices 1 and 2 are the quad's top edge.
            mesh.vertices[first + 1].position.x += g.skew;
            mesh.vertices[first + 2].position.x += g.skew;
        }
    }
}

} // namespace Pelloran::Platform::Canvas
