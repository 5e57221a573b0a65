/*
 * Lays out UTF-8 text in a box and yields positioned glyph quads, line records and text
 * measurements. Shape turns the text into clusters whose advances do not depend on the final size,
 * so Break can split them into lines again and again while a best-fit size is searched. Layout
 * then drops lines that do not fit, lets Elide shorten a line where needed, and places the glyphs;
 * PreferredSize stops after breaking. These steps share one set of lists per thread, so each call
 * overwrites what the previous one left there. Line positions are measured downward from the top
 * of the text until Layout converts them to box coordinates, where y grows upward from the bottom
 * edge.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/text.h"
#include "platform/text/line_breaking.h"
#include "platform/text/rich_text.h"
#include "platform/text/signed_distance.h"

namespace Pelloran::Platform::Text {

namespace {

// Slack in width and height comparisons, so that rounding does not wrap or drop a line that
// exactly fills the box.
constexpr float Epsilon = 0.001f;
// Shear of the synthetic italic (about 11 degrees) and thickening of the synthetic bold, in ems.
constexpr float ItalicShear = 0.2f;
constexpr float SyntheticBoldEm = 0.035f;

// The smallest piece a line can be split into: some characters together with the glyphs
// [GlyphBegin, GlyphEnd) that draw them. A cluster may have no glyphs, as a newline does, but it
// still holds its place in the character order.
struct Cluster {
    int32_t FirstCharacter = 0;
    int32_t CharacterCount = 0;
    int32_t GlyphBegin = 0;
    int32_t GlyphEnd = 0;
    float Advance = 0.0f; // at the sampling size
    int32_t Style = 0;
    bool Space = false;
    bool Newline = false;
    bool BreakBefore = false;
};

// The text as characters, styles, shaped glyphs and clusters; independent of the size.
struct Shaped {
    // Tags are already removed here, so character indices elsewhere count visible text and
    // newlines, not the markup.
    std::u32string Characters;
    // Indexed by Cluster::Style, with one entry per run.
    std::vector<RichTextStyle> Styles;
    std::vector<ShapedGlyph> Glyphs;
    std::vector<Cluster> Clusters;
};

// A half-open range of clusters. The newline that ends a line sits at End and belongs to no line,
// while spaces at a wrap stay inside the range.
struct LineRange {
    int32_t Begin = 0; // clusters
    int32_t End = 0;
    bool Forced = false; // broken inside a word because the word alone is wider than the box
};

// The lists run in parallel, one entry per line. Descents keep the sign of the font's metrics and
// are subtracted to find a line's bottom, so a descent below the baseline is negative.
struct Broken {
    std::vector<LineRange> Lines;
    std::vector<float> Widths;
    std::vector<float> Ascents;
    std::vector<float> Descents;
    std::vector<float> Baselines; // from the top of the text, downward
    float MaxWidth = 0.0f;
    float Height = 0.0f;
    bool Forced = false;
};

bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

// Lists kept from one layout to the next on this thread, so that laying out or measuring a text
// allocates nothing once they have grown to the texts shown.
struct Scratch {
    std::u32string Source;
    std::vector<RichTextRun> Runs;
    std::vector<int32_t> StyleOf;
    Shaped Text;
    // A copy of Text that Elide may extend, so that Text keeps describing the unshortened text.
    Shaped WithEllipsis;
    Broken Lines;
    std::vector<LineRange> Ranges;
    std::vector<float> Widths;
    std::vector<int32_t> Ellipsis;
    std::vector<std::pair<int32_t, uint32_t>> QuadGlyphs;
};

// References into the scratch hold their content only until the next layout or measurement on the
// same thread.
Scratch& Kept() {
    thread_local Scratch scratch;
    return scratch;
}

// Fills kept.Text in four steps: decode and filter the characters, split them into styled runs,
// shape each stretch of one style between newlines, then mark where a line may break.
void Shape(Font& font, std::string_view utf8, const TextSettings& settings, Scratch& kept) {
    Shaped& shaped = kept.Text;
    shaped.Characters.clear();
    shaped.Styles.clear();
    shaped.Glyphs.clear();
    shaped.Clusters.clear();
    std::u32string& source = kept.Source;
    source.clear();
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = NextCodePoint(utf8, i);
        // The tab has to become a space before the next test, which drops control characters other
        // than the newline. A carriage return is dropped too, so a CR LF pair gives one line
        // break.
        if (c == U'\t') c = U' ';
        if (c < 0x20 && c != U'\n') continue;
        source.push_back(c);
    }
    std::vector<int32_t>& styleOf = kept.StyleOf;
    styleOf.clear();
    if (settings.RichText) {
        const size_t runs = RichText::Parse(source, kept.Runs);
        // Only the first `runs` entries belong to this text; later ones may be left over from a
        // longer one.
        for (size_t r = 0; r < runs; ++r) {
            const RichTextRun& run = kept.Runs[r];
            shaped.Styles.push_back(run.Style);
            shaped.Characters += run.Text;
            // One style index per character, parallel to Characters: runs of 3 and 2 characters
            // give 0, 0, 0, 1, 1.
            styleOf.insert(styleOf.end(), run.Text.size(), static_cast<int32_t>(shaped.Styles.size()) - 1);
        }
    } else if (!source.empty()) {
        // Plain text is one run in the element's own look.
        shaped.Styles.emplace_back();
        shaped.Characters = source;
        styleOf.assign(source.size(), 0);
    }
    const std::u32string& text = shaped.Characters;
    const int32_t n = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < n) {
        if (text[start] == U'\n') {
            // A newline is never shaped. Its empty cluster keeps the character indices continuous
            // and carries the style that gives an empty line its height.
            shaped.Clusters.push_back({start, 1, static_cast<int32_t>(shaped.Glyphs.size()),
                                       static_cast<int32_t>(shaped.Glyphs.size()), 0.0f, styleOf[start], false, true,
                                       false});
            ++start;
            continue;
        }
        // A stretch ends at a newline or a style change, because each call to the font takes a
        // single weight and each cluster has a single style.
        int32_t end = start + 1;
        while (end < n && text[end] != U'\n' && styleOf[end] == styleOf[start]) ++end;
        const int32_t style = styleOf[start];
        const bool bold = IsBold(settings.Style) || shaped.Styles[style].Bold;
        // Glyphs come in cluster order for left-to-right text; each cluster spans the characters up to
        // the next cluster's first one.
        const int32_t base = static_cast<int32_t>(shaped.Glyphs.size());
        font.Shape(text, start, end - start, bold ? FontWeight::Bold : FontWeight::Regular, shaped.Glyphs);
        const int32_t total = static_cast<int32_t>(shaped.Glyphs.size());
        // When shaping gives no glyphs, each character still gets a cluster of zero width, so that
        // no part of the text is missing from the lines.
        if (total == base) {
            for (int32_t c = start; c < end; ++c) {
                shaped.Clusters.push_back({c, 1, base, base, 0.0f, style, IsWhiteSpace(text[c]), false, false});
            }
        }
        int32_t g = base;
        while (g < total) {
            // Glyphs that share a cluster value are gathered into one cluster. In a stretch of
            // characters 4 to 7, glyphs with the values 4, 4, 6 give characters 4-5 with two
            // glyphs and 6-7 with one. The inner loop takes at least glyph g itself, so the outer
            // loop always advances.
            const int32_t first = std::max(start, static_cast<int32_t>(shaped.Glyphs[g].Cluster));
            int32_t h = g;
            float advance = 0.0f;
            while (h < total && static_cast<int32_t>(shaped.Glyphs[h].Cluster) <= first) {
                advance += shaped.Glyphs[h].XAdvance;
                ++h;
            }
            const int32_t next = h < total ? static_cast<int32_t>(shaped.Glyphs[h].Cluster) : end;
            // The first cluster begins at the start of the stretch even if its glyph reports a
            // later character, so that leading characters are not lost.
            const int32_t from = g == base ? start : first;
            shaped.Clusters.push_back(
                {from, std::max(1, next - from), g, h, advance, style, IsWhiteSpace(text[from]), false, false});
            g = h;
        }
        start = end;
    }
    // A break is judged between the last character of one cluster and the first of the next. Next
    // to a newline the flag stays false, since the newline ends the line by itself.
    for (size_t k = 1; k < shaped.Clusters.size(); ++k) {
        Cluster& cluster = shaped.Clusters[k];
        const Cluster& previous = shaped.Clusters[k - 1];
        if (cluster.Newline || previous.Newline) continue;
        const char32_t before = text[previous.FirstCharacter + previous.CharacterCount - 1];
        cluster.BreakBefore = LineBreaking::CanBreakBetween(before, text[cluster.FirstCharacter]);
    }
}

// A size tag overrides the element's size, so text in such a tag keeps its size while best fit
// tries others.
float SizeOf(const Shaped& shaped, const Cluster& cluster, float size) {
    return shaped.Styles[cluster.Style].Size.value_or(size);
}

// Fills `out` greedily: clusters are added to a line until one does not fit, then the line ends at
// the last allowed break, or inside the word if there is none. Without wrap only newlines end a
// line and maxWidth is not used.
void Break(const Shaped& shaped, const FontMetrics& metrics, float samplingSize, float size, bool wrap, float maxWidth,
           float lineSpacing, Broken& out) {
    out.Lines.clear();
    out.Widths.clear();
    out.Ascents.clear();
    out.Descents.clear();
    out.Baselines.clear();
    out.MaxWidth = 0.0f;
    out.Height = 0.0f;
    out.Forced = false;
    const std::vector<Cluster>& clusters = shaped.Clusters;
    const int32_t n = static_cast<int32_t>(clusters.size());
    // Advances are stored at the sampling size and scaled here: an advance of 32 at sampling size
    // 64 is 10 wide at size 20.
    auto width = [&](int32_t k) { return clusters[k].Advance * SizeOf(shaped, clusters[k], size) / samplingSize; };
    int32_t lineStart = 0;
    // The latest cluster on the current line that may start a new one; -1 when there is none yet.
    int32_t lastBreak = -1;
    float lineWidth = 0.0f;
    auto emit = [&](int32_t end, bool forced) {
        out.Lines.push_back({lineStart, end, forced});
        out.Forced = out.Forced || forced;
    };
    for (int32_t k = 0; k < n; ++k) {
        if (clusters[k].Newline) {
            // The next line starts behind the newline, so a text that ends with one gets an empty
            // last line from the final emit.
            emit(k, false);
            lineStart = k + 1;
            lastBreak = -1;
            lineWidth = 0.0f;
            continue;
        }
        const float w = width(k);
        // Recorded before the width test, so that the break right in front of this cluster can be
        // used when the cluster itself does not fit.
        if (k > lineStart && clusters[k].BreakBefore) lastBreak = k;
        // A space never starts a wrap; it may hang over the edge and is left out of the line's
        // width below. The first cluster of a line is always accepted, however wide, so every line
        // makes progress.
        if (wrap && !clusters[k].Space && k > lineStart && lineWidth + w > maxWidth + Epsilon) {
            if (lastBreak > lineStart) {
                emit(lastBreak, false);
                lineStart = lastBreak;
                lineWidth = 0.0f;
                // The clusters after the break move to the new line with their widths.
                for (int32_t j = lineStart; j < k; ++j) lineWidth += width(j);
            }
            // The moved part may still be too wide together with this cluster. In a box of 30,
            // after a prefix of 5, a word with 25 placed and 10 to come first moves to its own
            // line, then is cut there because 35 exceeds 30.
            if (k > lineStart && lineWidth + w > maxWidth + Epsilon) {
                emit(k, true);
                lineStart = k;
                lineWidth = 0.0f;
            }
            lastBreak = -1;
        }
        lineWidth += w;
    }
    // An empty text gets no line at all and so a height of 0.
    if (n > 0) emit(n, false);
    // A paragraph does not end on one Chinese or Japanese character alone: the line above gives it
    // its last character, where a break is allowed there.
    for (size_t i = 1; wrap && i < out.Lines.size(); ++i) {
        LineRange& line = out.Lines[i];
        LineRange& above = out.Lines[i - 1];
        const bool paragraphEnd = line.End == n || clusters[line.End].Newline;
        // The line above must run straight into this one, not end at a newline, and needs three
        // clusters so that it keeps at least two after giving one away.
        if (!paragraphEnd || line.End - line.Begin != 1 || above.Forced || above.End != line.Begin ||
            above.End - above.Begin < 3)
            continue;
        const Cluster& alone = clusters[line.Begin];
        const Cluster& given = clusters[line.Begin - 1];
        if (alone.Space || given.Space || !given.BreakBefore ||
            !LineBreaking::IsCjk(shaped.Characters[static_cast<size_t>(alone.FirstCharacter)]))
            continue;
        // Both ends move together so that the ranges stay adjacent: [0, 5) and [5, 6) become [0,
        // 4) and [4, 6).
        --above.End;
        --line.Begin;
    }

    // Measured only now, because the step above may still have moved a cluster between lines.
    float baseline = 0.0f;
    for (size_t i = 0; i < out.Lines.size(); ++i) {
        const LineRange& line = out.Lines[i];
        float lineSize = 0.0f;
        float ink = 0.0f;
        float running = 0.0f;
        for (int32_t k = line.Begin; k < line.End; ++k) {
            lineSize = std::max(lineSize, SizeOf(shaped, clusters[k], size));
            running += width(k);
            // Spaces count only once something follows them: advances of 10, a space of 5, 10 and
            // another space of 5 give an ink width of 25.
            if (!clusters[k].Space) ink = running;
        }
        if (lineSize <= 0.0f) {
            // An empty line takes the size of the line break that ends it, or of the one before it.
            if (line.End < n)
                lineSize = SizeOf(shaped, clusters[line.End], size);
            else if (line.Begin > 0)
                lineSize = SizeOf(shaped, clusters[line.Begin - 1], size);
            else
                lineSize = size;
        }
        const float ascent = metrics.Ascender * lineSize;
        // The first baseline lies one ascent below the top, so line spacing affects only the later
        // lines. Each step uses the size of the line it leads to, which gives a line with large
        // text more room above it.
        baseline += i == 0 ? ascent : metrics.LineHeight * lineSize * lineSpacing;
        out.Widths.push_back(ink);
        out.Ascents.push_back(ascent);
        out.Descents.push_back(metrics.Descender * lineSize);
        out.Baselines.push_back(baseline);
        out.MaxWidth = std::max(out.MaxWidth, ink);
        out.Height = baseline - metrics.Descender * lineSize;
    }
}

// Shortens the line so that it ends with an ellipsis inside the box's width, keeping at least its
// first cluster, and appends the ellipsis as a cluster after the text's own. Answers the line's new
// width.
float Elide(Shaped& shaped, Font& font, const TextSettings& settings, LineRange& range, float size, float sampling,
            float boxWidth) {
    // The ellipsis takes the look of the line's last cluster before shortening; an empty line
    // borrows the style of the cluster in front of it.
    const int32_t style = range.End > range.Begin ? shaped.Clusters[range.End - 1].Style
                          : range.Begin > 0       ? shaped.Clusters[range.Begin - 1].Style
                                                  : 0;
    const FontWeight weight = IsBold(settings.Style) || (!shaped.Styles.empty() && shaped.Styles[style].Bold)
                                  ? FontWeight::Bold
                                  : FontWeight::Regular;
    const std::u32string mark = font.HasCharacter(U'\u2026', weight) ? U"\u2026" : U"...";
    const std::vector<ShapedGlyph> glyphs = font.Shape(mark, 0, mark.size(), weight);
    Cluster cluster;
    // The ellipsis stands for no character of the text, so it starts past the end with a count of
    // 0. Its glyphs are appended too, which leaves all existing indices valid.
    cluster.FirstCharacter = static_cast<int32_t>(shaped.Characters.size());
    cluster.CharacterCount = 0;
    cluster.GlyphBegin = static_cast<int32_t>(shaped.Glyphs.size());
    for (const ShapedGlyph& g : glyphs) cluster.Advance += g.XAdvance;
    shaped.Glyphs.insert(shaped.Glyphs.end(), glyphs.begin(), glyphs.end());
    cluster.GlyphEnd = static_cast<int32_t>(shaped.Glyphs.size());
    cluster.Style = shaped.Styles.empty() ? 0 : style;
    if (shaped.Styles.empty()) shaped.Styles.emplace_back();
    shaped.Clusters.push_back(cluster);

    auto widthOf = [&](const Cluster& c) { return c.Advance * SizeOf(shaped, c, size) / sampling; };
    const float markWidth = widthOf(shaped.Clusters.back());
    // The inked width of every prefix of the line, so that the cut below walks back in one pass.
    std::vector<float> ink(static_cast<size_t>(range.End - range.Begin + 1), 0.0f);
    float running = 0.0f;
    for (int32_t k = range.Begin; k < range.End; ++k) {
        running += widthOf(shaped.Clusters[k]);
        const size_t at = static_cast<size_t>(k - range.Begin);
        ink[at + 1] = shaped.Clusters[k].Space ? ink[at] : running;
    }
    int32_t end = range.End;
    // Walks back until the remaining ink and the mark fit. With prefixes of 10, 20 and 30, a mark
    // of 6 and a box of 27, the third cluster goes, since 36 is too wide and 26 fits. The first
    // cluster stays even if it does not fit.
    while (end > range.Begin + 1 && (shaped.Clusters[end - 1].Space ||
                                     ink[static_cast<size_t>(end - range.Begin)] + markWidth > boxWidth + Epsilon)) {
        --end;
    }
    // The spaces in front of the cut go too, so that the ellipsis sits against the last word.
    while (end > range.Begin && shaped.Clusters[end - 1].Space) --end;
    range.End = end;
    float advance = 0.0f;
    for (int32_t k = range.Begin; k < end; ++k) advance += widthOf(shaped.Clusters[k]);
    return advance + markWidth;
}

// Rejects sizes that are not finite, which would spoil every comparison in the breaking. A font
// size of zero or less passes only with best fit, which takes its size from its own limits.
bool Usable(const TextSettings& s) {
    return std::isfinite(s.FontSize) && std::isfinite(s.Size.x) && std::isfinite(s.Size.y) &&
           std::isfinite(s.LineSpacing) && (s.FontSize > 0.0f || s.ResizeTextForBestFit);
}

} // namespace

TextLayoutResult TextLayout::Layout(Font& font, std::string_view utf8, const TextSettings& settings) {
    TextLayoutResult result;
    Layout(font, utf8, settings, result);
    return result;
}

void TextLayout::Layout(Font& font, std::string_view utf8, const TextSettings& settings, TextLayoutResult& result) {
    // Everything is reset before the settings are tested, so unusable settings leave an empty
    // result instead of that of an earlier call.
    result.Quads.clear();
    result.Lines.clear();
    result.Truncated = false;
    result.CharacterCount = 0;
    result.TextWidth = 0.0f;
    result.TextHeight = 0.0f;
    result.AtlasGeneration = 0;
    result.EdgeValue = static_cast<float>(SignedDistance::EdgeValue) / 255.0f;
    result.OutlineColor = settings.OutlineColor;
    result.OutlineWidth = std::max(0.0f, settings.OutlineWidth);
    result.FontSize = settings.FontSize;
    if (!Usable(settings)) return;
    Scratch& scratch = Kept();
    Shape(font, utf8, settings, scratch);
    const Shaped& shaped = scratch.Text;
    const FontMetrics metrics = font.Metrics();
    const float sampling = static_cast<float>(font.Settings().SamplingSize);
    const bool wrap = settings.HorizontalOverflow == HorizontalWrapMode::Wrap;
    const float boxWidth = std::max(0.0f, settings.Size.x);
    const float boxHeight = std::max(0.0f, settings.Size.y);
    // Each call overwrites scratch.Lines, so the reference it returns always shows the size broken
    // last.
    auto breakAt = [&](float size) -> const Broken& {
        Break(shaped, metrics, sampling, size, wrap, boxWidth, settings.LineSpacing, scratch.Lines);
        return scratch.Lines;
    };

    float size = settings.FontSize;
    if (settings.ResizeTextForBestFit) {
        // Limits given in the wrong order are tolerated: the smaller one becomes the lower bound,
        // raised to at least 1.
        int32_t lo = std::max(1, std::min(settings.BestFitMinSize, settings.BestFitMaxSize));
        int32_t hi = std::max(lo, settings.BestFitMaxSize);
        auto fits = [&](int32_t s) {
            const Broken& b = breakAt(static_cast<float>(s));
            return b.Height <= boxHeight + Epsilon && (wrap ? !b.Forced : b.MaxWidth <= boxWidth + Epsilon);
        };
        // Binary search for the largest whole size that fits, which relies on smaller sizes
        // fitting whenever a larger one does. From 10 to 40 with 22 as the largest fit it tries
        // 25, 17, 21, 23 and 22. If nothing fits, the lower limit stands.
        int32_t best = lo;
        while (lo <= hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    result.FontSize = size;
    // Broken again because the last size tried in the search need not be the chosen one.
    const Broken& broken = breakAt(size);
    result.TextWidth = broken.MaxWidth;
    result.TextHeight = broken.Height;
    // Counts the whole text without newlines, including lines that are cut off below.
    result.CharacterCount = static_cast<int32_t>(
        shaped.Characters.size() -
        static_cast<size_t>(std::count(shaped.Characters.begin(), shaped.Characters.end(), U'\n')));

    // Lines that fit the height; the first line always shows, even when it is a little taller than the
    // box, because a missing title reads worse than one that overlaps its margin. A box with no height
    // is collapsed and shows nothing.
    size_t kept = broken.Lines.size();
    const bool truncate = settings.VerticalOverflow == VerticalWrapMode::Truncate;
    if (truncate) {
        kept = broken.Lines.empty() || boxHeight <= 0.0f ? 0 : 1;
        while (kept < broken.Lines.size() && broken.Baselines[kept] - broken.Descents[kept] <= boxHeight + Epsilon) {
            ++kept;
        }
    }
    // Lines that do not fit end the last line shown with an ellipsis; so does a best-fit line that is
    // still wider than the box at the smallest size. Other text that overflows its width by its
    // settings stays whole.
    std::vector<LineRange>& ranges = scratch.Ranges;
    // Copies, because Elide shortens a range and changes its width while the broken lines stay as
    // measured.
    ranges.assign(broken.Lines.begin(), broken.Lines.begin() + static_cast<std::ptrdiff_t>(kept));
    std::vector<float>& widths = scratch.Widths;
    widths.assign(broken.Widths.begin(), broken.Widths.begin() + static_cast<std::ptrdiff_t>(kept));
    std::vector<int32_t>& ellipsis = scratch.Ellipsis; // the line's ellipsis cluster
    ellipsis.assign(kept, -1);
    Shaped& withEllipsis = scratch.WithEllipsis;
    // The shaped text is copied only when a line first needs an ellipsis. Ellipses are appended
    // behind the text's clusters, so the ranges are valid in either version.
    const Shaped* source = &shaped;
    const bool dropped = kept < broken.Lines.size();
    result.Truncated = dropped;
    for (size_t i = 0; i < kept; ++i) {
        const bool last = dropped && i + 1 == kept;
        const bool tooWide = settings.ResizeTextForBestFit && !wrap && widths[i] > boxWidth + Epsilon;
        if (!last && !tooWide) continue;
        if (source != &withEllipsis) {
            withEllipsis = shaped;
            source = &withEllipsis;
        }
        // Taken before the call, this is the index at which Elide will append its cluster.
        ellipsis[i] = static_cast<int32_t>(withEllipsis.Clusters.size());
        widths[i] = Elide(withEllipsis, font, settings, ranges[i], size, sampling, boxWidth);
        result.Truncated = true;
    }
    const Shaped& drawn = *source;
    // Only the shown lines count for the vertical alignment. In a box of 100 a block of 40 has its
    // top at 70 when centred and at 40 when aligned to the bottom.
    const float blockHeight = kept == 0 ? 0.0f : broken.Baselines[kept - 1] - broken.Descents[kept - 1];
    float top = boxHeight;
    switch (settings.Alignment) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: top = (boxHeight + blockHeight) / 2.0f; break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: top = blockHeight; break;
    default: break;
    }

    const float spread = static_cast<float>(font.Settings().Spread);
    // Counted without the ellipses, so that the line records below refer to the text's own
    // characters.
    const int32_t n = static_cast<int32_t>(shaped.Clusters.size());
    // The glyph of each quad, for the uv rectangles at the end.
    std::vector<std::pair<int32_t, uint32_t>>& quadGlyphs = scratch.QuadGlyphs;
    quadGlyphs.clear();
    for (size_t i = 0; i < kept; ++i) {
        const LineRange& range = ranges[i];
        const float lineWidth = widths[i];
        float x = 0.0f;
        switch (settings.Alignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        // Negative for a line wider than the box, which then overhangs both sides equally.
        case TextAnchor::LowerCenter: x = (boxWidth - lineWidth) / 2.0f; break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: x = boxWidth - lineWidth; break;
        default: break;
        }
        const float baseline = top - broken.Baselines[i];
        TextLine line;
        line.Width = lineWidth;
        line.Baseline = baseline;
        line.Height = broken.Ascents[i] - broken.Descents[i];
        line.Ellipsis = ellipsis[i] >= 0;
        // The empty line after a final newline begins at n, where there is no cluster to ask for
        // its first character.
        if (range.Begin < n) {
            line.FirstCharacter = shaped.Clusters[std::min(range.Begin, n - 1)].FirstCharacter;
            const int32_t endCharacter = range.End < n ? shaped.Clusters[range.End].FirstCharacter
                                                       : static_cast<int32_t>(shaped.Characters.size());
            line.CharacterCount = std::max(0, endCharacter - line.FirstCharacter);
        } else {
            line.FirstCharacter = static_cast<int32_t>(shaped.Characters.size());
        }
        result.Lines.push_back(line);
        // Adds the quads of one cluster and moves x on, so clusters have to be placed from left to
        // right, the ellipsis last.
        auto place = [&](const Cluster& cluster) {
            const RichTextStyle& style = drawn.Styles[cluster.Style];
            const float clusterSize = style.Size.value_or(size);
            const float scale = clusterSize / sampling;
            const bool italic = IsItalic(settings.Style) || style.Italic;
            for (int32_t g = cluster.GlyphBegin; g < cluster.GlyphEnd; ++g) {
                const ShapedGlyph& shapedGlyph = drawn.Glyphs[g];
                const FontGlyph& glyph = font.Glyph(shapedGlyph.Face, shapedGlyph.GlyphId);
                if (glyph.HasInk) {
                    GlyphQuad quad;
                    quad.Page = glyph.Region.Page;
                    const float w = static_cast<float>(glyph.Region.Width) * scale;
                    const float h = static_cast<float>(glyph.Region.Height) * scale;
                    const float left = x + (shapedGlyph.XOffset + glyph.Left) * scale;
                    const float topEdge = baseline + (shapedGlyph.YOffset + glyph.Top) * scale;
                    // The rectangle is given by its lower left corner, as y grows upward here.
                    quad.Screen = Rect(left, topEdge - h, w, h);
                    if (italic) {
                        // The slant pivots on the baseline: a glyph 20 high that reaches 5 below
                        // it moves left by 1 at its bottom, and the skew of 4 puts its top 3 to
                        // the right.
                        quad.Screen.x += (quad.Screen.y - baseline) * ItalicShear;
                        quad.Skew = h * ItalicShear;
                    }
                    quad.Color = style.TextColor.value_or(settings.Color);
                    quad.HasTagColor = style.TextColor.has_value();
                    // Converts a difference in the field, read as a fraction of 255, to a distance
                    // at the drawn size. The field changes by 127 / spread per sampling pixel, so
                    // a spread of 8 at scale 0.5 gives about 8.03.
                    quad.DistanceScale = 255.0f * spread * scale / 127.0f;
                    quad.Dilate = shapedGlyph.SyntheticBold ? SyntheticBoldEm * clusterSize : 0.0f;
                    quad.Line = static_cast<int32_t>(i);
                    result.Quads.push_back(quad);
                    // Kept in step with result.Quads, one entry per quad, as the last loop looks
                    // glyphs up by quad index.
                    quadGlyphs.emplace_back(shapedGlyph.Face, shapedGlyph.GlyphId);
                }
                // Outside the ink test, because a glyph without ink, such as a space, still moves
                // the pen.
                x += shapedGlyph.XAdvance * scale;
            }
        };
        for (int32_t k = range.Begin; k < range.End; ++k) place(drawn.Clusters[k]);
        if (ellipsis[i] >= 0) place(drawn.Clusters[ellipsis[i]]);
    }
    // Uv rectangles last: rasterising a glyph may have enlarged a page and moved the earlier ones.
    for (size_t q = 0; q < result.Quads.size(); ++q) {
        result.Quads[q].Uv = font.Atlas().Uv(font.Glyph(quadGlyphs[q].first, quadGlyphs[q].second).Region);
    }
    // Read after the last glyph lookup, so that it matches the atlas the uv rectangles were taken
    // from.
    result.AtlasGeneration = font.Atlas().Generation();
}

// Best fit is ignored here: both measurements use FontSize, which therefore has to be positive
// even when the settings ask for best fit.
TextPreferredSize TextLayout::PreferredSize(Font& font, std::string_view utf8, const TextSettings& settings) {
    TextPreferredSize size;
    if (!Usable(settings) || settings.FontSize <= 0.0f) return size;
    Scratch& scratch = Kept();
    Shape(font, utf8, settings, scratch);
    const Shaped& shaped = scratch.Text;
    const FontMetrics metrics = font.Metrics();
    const float sampling = static_cast<float>(font.Settings().SamplingSize);
    // The width comes from a pass without wrapping, the height from a second one at the box's
    // width. The width has to be read in between, since the second pass overwrites the same lists.
    Break(shaped, metrics, sampling, settings.FontSize, false, 0.0f, settings.LineSpacing, scratch.Lines);
    size.Width = scratch.Lines.MaxWidth;
    const bool wrap = settings.HorizontalOverflow == HorizontalWrapMode::Wrap;
    Break(shaped, metrics, sampling, settings.FontSize, wrap, std::max(0.0f, settings.Size.x), settings.LineSpacing,
          scratch.Lines);
    size.Height = scratch.Lines.Height;
    return size;
}

} // namespace Pelloran::Platform::Text
