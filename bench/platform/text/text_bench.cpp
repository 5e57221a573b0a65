/*
 * Times the two main costs of showing text: filling a glyph atlas from nothing, and laying out a
 * paragraph whose glyphs are already there. Both use the system's regular faces, and both skip
 * with an error when those lack the Chinese characters tested for.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/text.h"
#include "platform/text/system_font_source.h"
#include "platform/text/text_layout.h"

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Text;

namespace {

// Static, so the system's fonts are looked up once and not within a timed loop.
const std::vector<FontFile>& SystemFaces() {
    static const std::vector<FontFile> faces = SystemFontSource().Faces(FontWeight::Regular);
    return faces;
}

// On false the state is already marked as skipped and the caller has to return at once.
bool Usable(benchmark::State& state, const Font& font) {
    if (font.HasCharacters("合作共鳴")) return true;
    state.SkipWithError("No Traditional Chinese font is installed");
    return false;
}

// A fresh atlas filled with 3,000 ideographs, as a long session of screens would.
void BM_GlyphAtlasBuild3000Cjk(benchmark::State& state) {
    std::u32string ideographs;
    // Runs from U+4E00 to U+59B7, within the block of unified ideographs.
    for (char32_t c = 0x4E00; c < 0x4E00 + 3000; ++c) ideographs.push_back(c);
    const FileFontSource source(SystemFaces());
    for (auto _ : state) {
        // A new font for each pass, since a kept one would already hold the glyphs. Its
        // construction and destruction are timed too.
        Font font(source);
        if (!Usable(state, font)) return;
        benchmark::DoNotOptimize(font.PrepareCharacters(ideographs));
        state.counters["pages"] = font.Atlas().PageCount();
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_GlyphAtlasBuild3000Cjk)->Unit(benchmark::kMillisecond);

// A wrapped, best-fit paragraph of mixed Chinese and Latin with rich text, glyphs already in the atlas.
void BM_LayoutParagraph(benchmark::State& state) {
    Font font{FileFontSource(SystemFaces())};
    if (!Usable(state, font)) return;
    std::string paragraph;
    for (int i = 0; i < 6; ++i) {
        paragraph += "合作模式中，兩位指揮官共享同一條路線與<color=#FFD070>星辰能量</color>，"
                     "每 3 波敵人後可以<b>合併英雄</b>並升級 Rank 7 的 Team 技能。";
    }
    TextSettings settings;
    settings.Size = {900, 1200};
    settings.ResizeTextForBestFit = true;
    settings.BestFitMinSize = 18;
    settings.BestFitMaxSize = 40;
    settings.LineSpacing = 1.04f;
    settings.Alignment = TextAnchor::MiddleCenter;
    // This result is dropped: the call only brings the glyphs into the atlas before timing.
    TextLayout::Layout(font, paragraph, settings);
    size_t quads = 0;
    for (auto _ : state) {
        const TextLayoutResult result = TextLayout::Layout(font, paragraph, settings);
        quads = result.Quads.size();
        benchmark::DoNotOptimize(result.Quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads);
    // Counts the source text, colour and bold tags included, so it exceeds the characters shown.
    state.counters["characters"] = static_cast<double>(Utf16Length(paragraph));
}
BENCHMARK(BM_LayoutParagraph)->Unit(benchmark::kMicrosecond);

} // namespace
