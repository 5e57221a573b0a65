#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/text/font.h"

namespace Pelloran::Platform::Text {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    // The box the text is laid out in; quads are placed from its lower-left corner, y up.
    Vector2 Size;
    float FontSize = 14.0f;
    FontStyle Style = FontStyle::Normal;
    Platform::Color Color = Platform::Color::White();
    TextAnchor Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
    // Multiplies the baseline-to-baseline distance.
    float LineSpacing = 1.0f;
    bool RichText = true;
    // Best fit: the largest whole size from BestFitMinSize to BestFitMaxSize at which the text fits the
    // box (FontSize is then ignored); the smallest when none does.
    bool ResizeTextForBestFit = false;
    int32_t BestFitMinSize = 10;
    int32_t BestFitMaxSize = 40;
    // Outline drawn by the renderer around the glyph edge, in pixels of the display (at most the
    // font's spread at that size).
    Platform::Color OutlineColor = Platform::Color::Black();
    float OutlineWidth = 0.0f;
};

// One glyph to draw: the atlas page and uv rectangle, the rectangle in the box (y up) and the colour.
// The renderer samples the page, takes d = (sample - EdgeValue) * DistanceScale as the signed distance in
// display pixels (positive inside), adds Dilate for a synthetic bold, and fills where d > 0 (outline
// where d > -OutlineWidth). An italic quad is sheared: its top edge moves right by Skew.
struct GlyphQuad {
    int32_t Page = 0;
    Rect Uv;
    Rect Screen;
    Platform::Color Color;
    bool HasTagColor = false; // Color comes from a rich-text colour tag, not the settings
    float DistanceScale = 1.0f;
    float Dilate = 0.0f;
    float Skew = 0.0f;
    int32_t Line = 0;
};

struct TextLine {
    int32_t FirstCharacter = 0; // in the visible characters (tags removed)
    int32_t CharacterCount = 0;
    float Width = 0.0f;    // without trailing white space
    float Baseline = 0.0f; // y in the box
    float Height = 0.0f;   // ascent to descent at the line's largest size
    bool Ellipsis = false; // ends with an ellipsis after its characters: text after them is not shown
};

struct TextLayoutResult {
    std::vector<GlyphQuad> Quads;
    std::vector<TextLine> Lines;
    // The size used (the best-fit choice when best fit is on).
    float FontSize = 0.0f;
    // Not all of the text shows: lines did not fit the box's height (at the smallest size, with best
    // fit) and the last line shown ends with an ellipsis, or, with best fit and horizontal overflow, a
    // line still wider than the box at the smallest size ends with one. The first line always shows
    // unless the box has no height.
    bool Truncated = false;
    // The text's characters without rich-text tags and line breaks; the lines' CharacterCount add up to
    // it unless the text was truncated.
    int32_t CharacterCount = 0;
    // Bounds of the laid-out lines before truncation, unaligned.
    float TextWidth = 0.0f;
    float TextHeight = 0.0f;
    // The normalised sample value of the outline (128 / 255).
    float EdgeValue = 0.0f;
    Platform::Color OutlineColor;
    float OutlineWidth = 0.0f;
    // The atlas generation the uv rectangles belong to; lay out again when the atlas moves on.
    uint64_t AtlasGeneration = 0;
};

// What the element asks of its layout parent.
struct TextPreferredSize {
    float Width = 0.0f;  // the widest line unwrapped, at the font size
    float Height = 0.0f; // every line at the box's width (wrapped when wrapping), at the font size
};

struct TextLayout {
    static TextLayoutResult Layout(Font& font, std::string_view utf8, const TextSettings& settings);
    // The same into `result`, refilling its lists: a caller that keeps the result lays out without
    // allocating once the lists have grown.
    static void Layout(Font& font, std::string_view utf8, const TextSettings& settings, TextLayoutResult& result);
    static TextPreferredSize PreferredSize(Font& font, std::string_view utf8, const TextSettings& settings);
};

} // namespace Pelloran::Platform::Text
