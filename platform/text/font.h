#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_source.h"
#include "platform/text/glyph_atlas.h"

namespace Pelloran::Platform::Text {

struct FontSettings {
    // Glyphs are shaped and rasterised at this em size in pixels and scaled to any display size.
    int32_t SamplingSize = 48;
    // Pixels of distance kept around each glyph at the sampling size; outlines and the synthetic bold
    // can reach as far as this, scaled to the display size.
    int32_t Spread = 6;
    GlyphAtlasSettings Atlas;
};

// Line metrics of the font's first face, in ems (multiply by the font size).
struct FontMetrics {
    float Ascender = 0.8f;
    float Descender = -0.2f; // below the baseline, so negative
    float LineHeight = 1.0f; // baseline to baseline
};

// A glyph as HarfBuzz placed it, in pixels at the sampling size.
struct ShapedGlyph {
    int32_t Face = 0;
    uint32_t GlyphId = 0;
    uint32_t Cluster = 0; // index of its first character in the shaped text
    float XAdvance = 0.0f;
    float XOffset = 0.0f;
    float YOffset = 0.0f;
    bool SyntheticBold = false;
};

// A glyph's signed-distance block in the atlas and where it sits against the pen, in pixels at the
// sampling size (spread included): Left from the pen, Top above the baseline.
struct FontGlyph {
    bool HasInk = false;
    GlyphAtlasRegion Region;
    float Left = 0.0f;
    float Top = 0.0f;
};

// A fallback chain of faces (regular and bold) and the signed-distance atlas paired with it.
// Main thread only.
class Font {
public:
    explicit Font(const IFontSource& source, FontSettings settings = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The faces that opened, in fallback order.
    std::vector<FontFile> Faces(FontWeight weight) const;
    bool HasCharacter(char32_t c, FontWeight weight = FontWeight::Regular) const;
    // True when every character that is not white space has a glyph in the chain.
    bool HasCharacters(std::string_view utf8, FontWeight weight = FontWeight::Regular) const;
    FontMetrics Metrics() const;

    // Puts the glyphs of the characters into the atlas ahead of use; answers how many were new.
    int32_t PrepareCharacters(std::string_view utf8, FontWeight weight = FontWeight::Regular);
    int32_t PrepareCharacters(std::u32string_view text, FontWeight weight = FontWeight::Regular);

    // Shapes text[start, start + length) with the whole text as context; each character is drawn by the
    // first face of the chain that has it.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, size_t start, size_t length, FontWeight weight);
    // The same, appended to `out`: a caller that keeps `out` shapes without allocating.
    void Shape(std::u32string_view text, size_t start, size_t length, FontWeight weight, std::vector<ShapedGlyph>& out);
    // The glyph's atlas entry, rasterised on first use.
    const FontGlyph& Glyph(int32_t face, uint32_t glyphId);

    const GlyphAtlas& Atlas() const;
    const FontSettings& Settings() const { return settings_; }

private:
    struct Impl;
    FontSettings settings_;
    std::unique_ptr<Impl> impl_;
};

} // namespace Pelloran::Platform::Text
