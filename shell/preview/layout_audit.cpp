// The audit of a settled capture: every text the last frame drew, checked against its containers, the
// other texts and the pixels under it, and the frame itself checked for a single colour.
#include "shell/preview/layout_audit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

#include "platform/base/json_fields.h"
#include "platform/base/number_format.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/draw_list.h"
#include "platform/canvas/text.h"
#include "platform/render/png_codec.h"
#include "platform/render/sdf_text_layout.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Shell::Preview {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;

namespace {

// Names whose node frames what it holds; a word of the name, as the kit writes them ("MissionCard").
constexpr std::array<std::string_view, 6> CardWords = {"Card", "Panel", "Button", "Pill", "Plate", "Frame"};
// Longer texts are cut in the node's label.
constexpr size_t LabelBytes = 40;
// Two glyph boxes overlap once they share this much on both axes.
constexpr float OverlapPixels = 1.5f;
// A copy of a text this close to it is its shadow drawn as a node of its own.
constexpr float CopyOffsetPixels = 4.0f;
// Below this alpha a text is not shown at all.
constexpr float VisibleAlpha = 0.15f;
// A pixel this far from the ink (in 0..255 steps, summed over the channels) is ground, not ink.
constexpr int GroundDistance = 72;
// A target for the sampling stride rather than a hard cap: Under derives its step from the total
// cell area, and rounding the step down can push the count somewhat above this.
constexpr size_t ContrastSamples = 4000;

// Tests how the word ends, case-sensitively, so "Discard" does not hold "Card". The search moves
// on after a failed match: in "CardinalCard" the hit at 0 is followed by 'i' and rejected, and the
// hit at 8 ends the name and counts.
bool IsWordOfName(std::string_view name, std::string_view word) {
    for (size_t at = name.find(word); at != std::string_view::npos; at = name.find(word, at + 1)) {
        const size_t end = at + word.size();
        // "Cards" and "CardFace" end the word; "Cardinal" does not.
        if (end == name.size() || !std::islower(static_cast<unsigned char>(name[end])) || name[end] == 's') return true;
    }
    return false;
}

bool IsCardName(std::string_view name) {
    return std::any_of(CardWords.begin(), CardWords.end(), [&](std::string_view w) { return IsWordOfName(name, w); });
}

// Boxes thinner than one pixel on either axis count as empty. This drops glyphs that are clipped
// away and containers that are bare anchors.
bool HasArea(const Rect& r) { return r.width >= 1.0f && r.height >= 1.0f; }

// A zero-size rect counts as a point here, so an empty default Rect would pull the origin into the
// result. Callers therefore seed the union with their first real box or corner.
Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Boxes that do not meet give a zero width or height, never a negative one. The position then
// means nothing: x 0..10 against 20..30 gives x 20, width 0. Test the size of the result, not its
// place.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A box shrunk by the margin on each side, never below its centre.
Rect Inset(const Rect& r, float margin) {
    // A margin of 6 on a box 8 wide is held to 4, which leaves width 0 at the centre instead of a
    // box turned inside out.
    const float mx = std::min(margin, r.width / 2), my = std::min(margin, r.height / 2);
    return {r.x + mx, r.y + my, r.width - 2 * mx, r.height - 2 * my};
}

// The slack widens the outer box on every side, so with 2 px an inner edge standing 1.5 px outside
// still counts as contained.
bool Contains(const Rect& outer, const Rect& inner, float slack) {
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

std::string Number(double v) { return Platform::NumberFormat::Format(v, "0.#"); }

// A box from the screen's top-left, as the captures are looked at.
std::string Box(const Rect& r, float screenHeight) {
    // Canvas y runs upwards, so yMax becomes the printed top. On a screen 1920 high, a box from y
    // 1800 to 1850 prints its top as 70 and its bottom as 120.
    return "(" + Number(r.xMin()) + "," + Number(screenHeight - r.yMax()) + ")-(" + Number(r.xMax()) + "," +
           Number(screenHeight - r.yMin()) + ")";
}

std::string Hex(Color c) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (const float channel : {c.r, c.g, c.b}) {
        const int v = std::clamp(static_cast<int>(std::lround(channel * 255.0f)), 0, 255);
        out += Digits[v / 16];
        out += Digits[v % 16];
    }
    return out;
}

// How far the inner box stands past the outer one on each side it crosses.
std::string Past(const Rect& outer, const Rect& inner) {
    // Uses the same Tolerance as the containment checks in Check, so a finding about a box past
    // its container names the sides that caused it. "top" compares yMax because y runs upwards.
    std::string out;
    auto side = [&out](const char* name, float by) {
        if (by <= LayoutAudit::Tolerance) return;
        if (!out.empty()) out += ", ";
        out += std::string(name) + " " + Number(by) + " px";
    };
    side("left", outer.xMin() - inner.xMin());
    side("right", inner.xMax() - outer.xMax());
    side("top", inner.yMax() - outer.yMax());
    side("bottom", outer.yMin() - inner.yMin());
    return out;
}

std::string Label(const Platform::Canvas::Node& node, std::string_view text) {
    // The cut counts bytes, so it can land inside a UTF-8 sequence. With a two-byte character at
    // bytes 39 and 40, byte 40 is a continuation byte, so one more byte is dropped and the label
    // ends at 39. Half a character would make the JSON library throw when the report is dumped.
    std::string shown(text.substr(0, std::min(text.size(), LabelBytes)));
    // Never cut inside a character.
    while (shown.size() < text.size() && !shown.empty() &&
           (static_cast<unsigned char>(text[shown.size()]) & 0xC0) == 0x80)
        shown.pop_back();
    // Both sizes are still comparable here because the cut is the one thing that has changed the
    // length; newlines are replaced afterwards, one byte for one byte.
    if (shown.size() < text.size()) shown += "…";
    for (char& c : shown)
        if (c == '\n') c = ' ';
    return node.Path() + " \"" + shown + "\"";
}

// Vertex colours are bytes and the renderer's colour is 0..1, so a vertex alpha of 255 under a
// renderer alpha of 0.5 gives 0.5.
Color Multiply(Platform::Canvas::Color32 v, Color renderer) {
    return {v.r / 255.0f * renderer.r, v.g / 255.0f * renderer.g, v.b / 255.0f * renderer.b, v.a / 255.0f * renderer.a};
}

// A label of a control that cannot be used now (an upgrade the gold does not pay for): such labels are
// dimmed on purpose, and legibility rules leave inactive controls out.
bool InInactiveControl(const Platform::Canvas::Node& node) {
    // The walk starts at the node itself and goes up to the root. One enabled control that is not
    // interactable is enough, even when a nearer control is interactable; disabled control
    // components are passed over.
    for (const Platform::Canvas::Node* up = &node; up; up = up->Parent()) {
        std::vector<Platform::Canvas::Selectable*> controls;
        up->GetComponents(controls);
        for (const Platform::Canvas::Selectable* control : controls)
            if (control->IsActiveAndEnabled() && !control->IsInteractable()) return true;
    }
    return false;
}

// The defaults describe something that draws nothing: with Alpha 0 it can never reach CoverAlpha,
// so it hides no text.
struct DrawnArea {
    Rect Bounds;
    float Alpha = 0;
    bool IsText = false;
};

// Reduces a draw command to what the cover test in Collect needs. Commands without vertices or
// colour writes, such as those that touch just the stencil, keep the empty default, so they still
// take a slot but cover nothing.
DrawnArea Area(const Platform::Canvas::DrawCommand& command) {
    DrawnArea area;
    if (!command.mesh || command.mesh->vertices.empty() || !command.colorWrite) return area;
    // The bounds start inverted so that the first vertex sets all four sides.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, alpha = 0;
    for (const Platform::Canvas::UiVertex& v : command.mesh->vertices) {
        const Vector2 p = command.transform.Apply(v.position.XY());
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        alpha += v.color.a / 255.0f;
    }
    area.Bounds = {x0, y0, x1 - x0, y1 - y0};
    if (command.clip) area.Bounds = Intersect(area.Bounds, command.clipRect);
    // Alpha is the plain mean over the vertices, whatever area each one spans, times the command's
    // fade. A quad fading from 1 to 0 averages 0.5 and so passes the cover limit of 0.45 as a
    // whole.
    area.Alpha = alpha / static_cast<float>(command.mesh->vertices.size()) * command.color.a;
    area.IsText = dynamic_cast<const Platform::Canvas::Text*>(command.graphic) != nullptr;
    return area;
}

// Channels are ints in 0..255, so differences between two pixels can go negative without wrapping.
struct Rgb {
    int r = 0, g = 0, b = 0;
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
};

// Four bytes per pixel, the fourth ignored. There is no range check: Under clamps its ranges to
// the frame and CheckSingleColour loops inside it. The index is widened to size_t before
// multiplying, so large frames do not overflow int.
Rgb Pixel(const Platform::Render::PngImage& frame, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frame.Width) + static_cast<size_t>(x)) * 4;
    return {frame.Pixels[i], frame.Pixels[i + 1], frame.Pixels[i + 2]};
}

// Takes the median of each channel on its own, so the result may be a colour that no pixel has. It
// reorders the vector it is given and needs at least one pixel. For an even count it picks the
// upper middle: index 2 of 4.
Rgb Median(std::vector<Rgb>& pixels) {
    Rgb out;
    const size_t mid = pixels.size() / 2;
    for (int Rgb::*channel : {&Rgb::r, &Rgb::g, &Rgb::b}) {
        std::nth_element(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(mid), pixels.end(),
                         [channel](const Rgb& a, const Rgb& b) { return a.*channel < b.*channel; });
        out.*channel = pixels[mid].*channel;
    }
    return out;
}

// The ground a text stands on: the median of the commonest of its colours, in steps of 16 a channel;
// the edges of the glyphs and their shadows spread over many steps, a fill keeps to one.
Rgb Commonest(const std::vector<Rgb>& pixels) {
    std::unordered_map<int, std::vector<Rgb>> steps;
    // The top four bits of each channel form the key: 200,100,50 gives 12, 6, 3 and so 0xC63.
    // Pixels within one step share a bucket, which absorbs slight noise in a fill.
    for (const Rgb& p : pixels) steps[(p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4)].push_back(p);
    // Needs a non-empty input, since the end iterator is dereferenced below. CheckContrast ensures
    // this by calling it when at least a tenth of a non-empty sample is ground.
    auto top = std::max_element(steps.begin(), steps.end(),
                                [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    return Median(top->second);
}

Color Over(Color top, Color ground) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + ground.r * (1 - a), top.g * a + ground.g * (1 - a), top.b * a + ground.b * (1 - a), 1.0f};
}

// The pixels of the frame under the text's glyphs (screen pixels scaled to the frame's).
std::vector<Rgb> Under(const AuditedText& text, const Platform::Render::PngImage& frame, Vector2 screen) {
    std::vector<Rgb> out;
    const float sx = static_cast<float>(frame.Width) / screen.x, sy = static_cast<float>(frame.Height) / screen.y;
    // Whole quads are preferred because they include the margin around the ink, where the ground
    // shows. The tight glyph boxes stand in when no cells were filled in.
    const std::vector<Rect>& cells = text.Cells.empty() ? text.Glyphs : text.Cells;
    double area = 0;
    for (const Rect& g : cells) area += static_cast<double>(g.width * sx) * static_cast<double>(g.height * sy);
    // Cells covering 64000 frame pixels give sqrt(64000 / 4000) = 4, so every fourth pixel on each
    // axis is read, about 4000 in all. Short texts keep step 1 and are read in full.
    const int step = std::max(1, static_cast<int>(std::sqrt(area / static_cast<double>(ContrastSamples))));
    for (const Rect& g : cells) {
        // Edges are rounded outwards so pixels partly under a cell count, then clamped so a text
        // hanging off the frame reads nothing outside it.
        const int x0 = std::max(0, static_cast<int>(g.xMin() * sx)),
                  x1 = std::min(frame.Width, static_cast<int>(std::ceil(g.xMax() * sx)));
        const int y0 = std::max(0, static_cast<int>(g.yMin() * sy)),
                  y1 = std::min(frame.Height, static_cast<int>(std::ceil(g.yMax() * sy)));
        for (int y = y0; y < y1; y += step)
            for (int x = x0; x < x1; x += step) out.push_back(Pixel(frame, x, y));
    }
    return out;
}

void CheckContrast(const AuditedText& text, const Platform::Render::PngImage& frame, Vector2 screen,
                   std::vector<LayoutFinding>& findings) {
    if (text.OwnMaterial || text.Inactive) return;
    std::vector<Rgb> pixels = Under(text, frame, screen);
    if (pixels.empty()) return;
    const Rgb ink{static_cast<int>(text.Ink.r * 255), static_cast<int>(text.Ink.g * 255),
                  static_cast<int>(text.Ink.b * 255)};
    // Sorts out the pixels that differ clearly from the ink. Of 1000 samples, 100 such pixels are
    // enough for their commonest colour to be the ground; with 99 the median of all samples is
    // used, which lies near the ink and gives a low ratio.
    std::vector<Rgb> ground;
    for (const Rgb& p : pixels)
        if (std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) > GroundDistance) ground.push_back(p);
    // Hardly anything apart from the ink: the ground is the ink's own colour.
    const Color under = (ground.size() * 10 >= pixels.size() ? Commonest(ground) : Median(pixels)).ToColor();
    // Blending first judges faded text as it is seen. White over black is 21:1 at full alpha but
    // about 5.3:1 at alpha 0.5.
    const Color shown = Over(text.Ink, under);
    double ratio = LayoutAudit::ContrastRatio(shown, under);
    // The better of the two ratios counts: an outline can rescue ink that is close to the ground,
    // but never makes a readable text fail.
    if (text.Outlined) ratio = std::max(ratio, LayoutAudit::ContrastRatio(shown, Over(text.OutlineInk, under)));
    const double needed = LayoutAudit::RequiredContrast(text.FontSize);
    // The small allowance keeps borderline values from being reported: against 4.5, a ratio of
    // 4.46 passes and 4.44 does not.
    if (ratio + 0.05 >= needed) return;
    findings.push_back({"contrast", text.Node,
                        Platform::NumberFormat::Format(ratio, "0.0#") + ":1, ink " + Hex(shown) + " over " +
                            Hex(under) + ", needs " + Number(needed) + ":1 at " + Number(text.FontSize) + " px"});
}

bool GlyphsOverlap(const AuditedText& a, const AuditedText& b) {
    // A cheap way out before the pairwise loop: if the whole texts share too little width, no two
    // of their glyphs can share enough.
    if (Intersect(a.Bounds(), b.Bounds()).width < OverlapPixels) return false;
    for (const Rect& ga : a.Glyphs)
        for (const Rect& gb : b.Glyphs) {
            const Rect shared = Intersect(ga, gb);
            if (shared.width > OverlapPixels && shared.height > OverlapPixels) return true;
        }
    return false;
}

// Needs the same content as well as nearly the same place and size, so two different labels
// stacked on each other are still reported as an overlap.
bool IsCopy(const AuditedText& a, const AuditedText& b) {
    if (a.Content != b.Content) return false;
    const Rect ra = a.Bounds(), rb = b.Bounds();
    return std::fabs(ra.x - rb.x) <= CopyOffsetPixels && std::fabs(ra.y - rb.y) <= CopyOffsetPixels &&
           std::fabs(ra.width - rb.width) <= CopyOffsetPixels && std::fabs(ra.height - rb.height) <= CopyOffsetPixels;
}

void CheckSingleColour(const Platform::Render::PngImage& frame, std::vector<LayoutFinding>& findings) {
    // An empty frame leaves here, so at least pixel 0,0 is sampled below and neither the division
    // by total nor the dereference of top meets an empty map.
    if (frame.Width <= 0 || frame.Height <= 0) return;
    std::unordered_map<uint32_t, size_t> counts;
    size_t total = 0;
    // Every third pixel on each axis is enough for a share of the frame: a 1080 by 1920 capture
    // gives 360 * 640 = 230400 samples. The colours must match exactly, as no steps are merged
    // here.
    for (int y = 0; y < frame.Height; y += 3)
        for (int x = 0; x < frame.Width; x += 3) {
            const Rgb p = Pixel(frame, x, y);
            ++counts[static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b)];
            ++total;
        }
    const auto top = std::max_element(counts.begin(), counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    const double share = static_cast<double>(top->second) / static_cast<double>(total);
    if (share < LayoutAudit::SingleColourShare) return;
    const uint32_t c = top->first;
    findings.push_back({"single-colour", "",
                        Platform::NumberFormat::Format(share * 100, "0.#") + "% of the frame is RGB " +
                            std::to_string(c >> 16) + "," + std::to_string(c >> 8 & 0xFF) + "," +
                            std::to_string(c & 0xFF)});
}

} // namespace

Rect AuditedText::Bounds() const {
    // No glyphs gives a zero rect at the origin. Check skips such texts before using their bounds.
    if (Glyphs.empty()) return {};
    Rect out = Glyphs.front();
    for (const Rect& g : Glyphs) out = Union(out, g);
    return out;
}

std::string LayoutFinding::Line(std::string_view route, std::string_view language) const {
    // A finding about the whole frame has an empty node, and its separating space is dropped with
    // it, so the line reads "route language single-colour: ...".
    return std::string(route) + " " + std::string(language) + " " + Check + (Node.empty() ? "" : " " + Node) + ": " +
           Detail;
}

// Channels are decoded from sRGB to linear light before weighting, since the weights hold for
// light and not for stored values. They sum to 1, so white gives 1 and black 0. Alpha is ignored:
// blend before calling.
double LayoutAudit::RelativeLuminance(Color colour) {
    auto linear = [](float channel) {
        const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// The order of the arguments does not matter. Equal colours give 1, and black against white gives
// 1.05 / 0.05 = 21.
double LayoutAudit::ContrastRatio(Color a, Color b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The margin as a fraction of the font size, read from the layout's own settings so that it
// follows them. A spread of 8 at a sampling size of 64 would give 0.125, or 5 px on each side of a
// 40 px text.
float LayoutAudit::SdfGlyphMarginEm() {
    const Platform::Text::FontSettings font = Platform::Render::SdfTextLayout::DefaultFontSettings();
    return static_cast<float>(font.Spread) / static_cast<float>(font.SamplingSize);
}

std::vector<AuditedText> LayoutAudit::Collect(const Platform::Canvas::DrawList& list, Vector2 screen,
                                              float glyphMarginEm) {
    // One area per command, empty ones included, so an index into areas is also an index into the
    // commands. They are all computed first because the cover test looks ahead to later commands.
    std::vector<DrawnArea> areas;
    areas.reserve(list.commands.size());
    for (const Platform::Canvas::DrawCommand& command : list.commands) areas.push_back(Area(command));
    const Rect whole{0, 0, screen.x, screen.y};
    std::vector<AuditedText> texts;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const Platform::Canvas::DrawCommand& command = list.commands[i];
        const auto* text = dynamic_cast<const Platform::Canvas::Text*>(command.graphic);
        if (!text || !command.mesh || !command.colorWrite || command.mesh->vertices.empty()) continue;
        const Platform::Canvas::Mesh& mesh = *command.mesh;
        // Each shadow copies the whole mesh so far once and each outline four times, ahead of what
        // it copied: the text's own glyphs are the last of the blocks.
        size_t blocks = 1;
        AuditedText audited;
        std::vector<Platform::Canvas::Shadow*> effects;
        text->GetNode().GetComponents(effects);
        for (const Platform::Canvas::Shadow* effect : effects) {
            // Disabled effects are skipped, as counting one would make the block count too high
            // and the text's own glyphs too few.
            if (!effect->IsActiveAndEnabled()) continue;
            const bool outline = dynamic_cast<const Platform::Canvas::Outline*>(effect) != nullptr;
            // The factors multiply because each effect copies what the earlier ones produced: a
            // shadow and an outline together make 2 * 5 = 10 blocks.
            blocks *= outline ? 5 : 2;
            // A fainter outline still counts towards the blocks but is not credited as ground for
            // contrast. The limit applies to the effect's own alpha, before the command's fade is
            // multiplied in.
            if (outline && effect->EffectColor().a >= 0.5f) {
                audited.Outlined = true;
                audited.OutlineInk = effect->EffectColor();
                audited.OutlineInk.a *= command.color.a;
            }
        }
        // A stencil mask above clips to its shape; its bounds are what can show at most.
        Rect shown = whole;
        if (command.stencilDepth > 0)
            for (const Platform::Canvas::Node* up = &text->GetNode(); up; up = up->Parent())
                if (const auto* mask = up->GetComponent<Platform::Canvas::Mask>(); mask && mask->IsActiveAndEnabled())
                    shown = Intersect(shown, up->Transform().WorldBounds());
        // Two glyphs are 8 vertices; with a shadow and an outline the mesh holds 80, so own is 80
        // / 10 = 8 and the text's glyphs start at 72.
        const size_t own = mesh.vertices.size() / blocks;
        const size_t first = mesh.vertices.size() - own;
        const float size = text->FontSizeUsed() > 0 ? text->FontSizeUsed() : text->FontSize();
        const float margin = glyphMarginEm * size;
        // Four vertices make one glyph, and the bound lets through complete quads only.
        for (size_t v = first; v + 3 < mesh.vertices.size(); v += 4) {
            Rect local;
            for (size_t k = 0; k < 4; ++k) {
                const Vector2 p = mesh.vertices[v + k].position.XY();
                local = k == 0 ? Rect{p.x, p.y, 0, 0} : Union(local, {p.x, p.y, 0, 0});
            }
            // Transforms all four corners, picked by the bits of k, and boxes them again, so a
            // rotated glyph yields its upright bounding box. Clip rect and masks are applied after
            // the transform because they are in screen space.
            auto onScreen = [&](const Rect& r) {
                Rect out;
                for (size_t k = 0; k < 4; ++k) {
                    const Vector2 p =
                        command.transform.Apply({k % 2 ? r.xMax() : r.xMin(), k / 2 ? r.yMax() : r.yMin()});
                    out = k == 0 ? Rect{p.x, p.y, 0, 0} : Union(out, {p.x, p.y, 0, 0});
                }
                if (command.clip) out = Intersect(out, command.clipRect);
                return Intersect(out, shown);
            };
            // The margin is taken off before the transform, in the text's own units, so it scales
            // with the glyph. Spaces and clipped glyphs have no area left and add neither a glyph
            // nor a cell, which keeps the two lists in step.
            const Rect glyph = onScreen(Inset(local, margin));
            if (!HasArea(glyph)) continue;
            audited.Glyphs.push_back(glyph);
            audited.Cells.push_back(onScreen(local));
        }
        if (audited.Glyphs.empty() || first >= mesh.vertices.size()) continue;
        // The last vertex belongs to the text's own block, never to a shadow copy. It stands for
        // the whole text, so a text with several vertex colours is judged by its final one.
        audited.Ink = Multiply(mesh.vertices.back().color, command.color);
        if (audited.Ink.a < VisibleAlpha) continue;
        const Platform::Canvas::Node& node = text->GetNode();
        // Damage numbers rise, fade and stack over the board by design: an effect, not a label.
        if (node.GetComponentInParent<Visuals::DamageNumberSystem>()) continue;
        audited.Inactive = InInactiveControl(node);
        audited.Content = text->GetText();
        audited.Node = Label(node, audited.Content);
        audited.OwnMaterial = command.material != 0;
        audited.FontSize = size;
        if (const Platform::Canvas::Node* parent = node.Parent()) {
            const Rect bounds = parent->Transform().WorldBounds();
            if (HasArea(bounds)) audited.Parent = bounds;
            // Starts at the parent, so a text whose own name contains a card word is not its own
            // container. Card-named nodes without area are passed over in favour of the next one
            // up.
            for (const Platform::Canvas::Node* up = parent; up; up = up->Parent()) {
                const Rect frame = up->Transform().WorldBounds();
                if (!IsCardName(up->Name()) || !HasArea(frame)) continue;
                audited.Card = up->Path();
                audited.CardBounds = frame;
                break;
            }
        }
        const Rect box = audited.Bounds();
        // Commands draw in order, so just the later ones can hide this text. One of them must
        // cover the whole ink box within half a pixel; several partial covers do not add up, and
        // other texts never count.
        for (size_t j = i + 1; j < areas.size() && !audited.Covered; ++j)
            audited.Covered = !areas[j].IsText && areas[j].Alpha >= CoverAlpha && Contains(areas[j].Bounds, box, 0.5f);
        texts.push_back(std::move(audited));
    }
    return texts;
}

std::vector<LayoutFinding> LayoutAudit::Check(const std::vector<AuditedText>& texts,
                                              const Platform::Render::PngImage& frame, Vector2 screen) {
    std::vector<LayoutFinding> findings;
    for (size_t i = 0; i < texts.size(); ++i) {
        const AuditedText& text = texts[i];
        if (text.Covered || text.Glyphs.empty()) continue;
        const Rect box = text.Bounds();
        const bool pastParent = HasArea(text.Parent) && !Contains(text.Parent, box, Tolerance);
        if (pastParent)
            findings.push_back({"outside-parent", text.Node,
                                "box " + Box(box, screen.y) + " past its parent " + Box(text.Parent, screen.y) + ": " +
                                    Past(text.Parent, box)});
        // When the card is the parent itself, the same overhang would be reported twice.
        const bool sameAsParent = pastParent && text.CardBounds == text.Parent;
        if (!text.Card.empty() && !sameAsParent && !Contains(text.CardBounds, box, Tolerance))
            findings.push_back({"outside-card", text.Node,
                                "box " + Box(box, screen.y) + " past " + text.Card + " " +
                                    Box(text.CardBounds, screen.y) + ": " + Past(text.CardBounds, box)});
        // Looks back at earlier texts, so each pair is tested once and the finding goes to the
        // text drawn on top.
        for (size_t j = 0; j < i; ++j) {
            const AuditedText& under = texts[j];
            if (under.Covered || IsCopy(text, under) || !GlyphsOverlap(text, under)) continue;
            findings.push_back({"overlap", text.Node, "draws over " + under.Node});
        }
        CheckContrast(text, frame, screen, findings);
    }
    // Runs once per frame whatever the texts, so a blank capture is reported even when no text was
    // collected.
    CheckSingleColour(frame, findings);
    return findings;
}

std::string LayoutAudit::ReportPath(const std::string& capturePath) {
    const size_t dot = capturePath.rfind('.');
    const size_t slash = capturePath.find_last_of('/');
    // A dot counts as an extension when it comes after the last slash: "out.d/shot" has none and
    // becomes "out.d/shot.layout.json".
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (extension ? capturePath.substr(0, dot) : capturePath) + ".layout.json";
}

std::string LayoutAudit::ReportJson(std::string_view route, std::string_view language,
                                    const std::vector<AuditedText>& texts, const std::vector<LayoutFinding>& findings) {
    nlohmann::json list = nlohmann::json::array();
    for (const LayoutFinding& f : findings)
        list.push_back({{"check", f.Check}, {"node", f.Node}, {"detail", f.Detail}});
    const auto covered = std::count_if(texts.begin(), texts.end(), [](const AuditedText& t) { return t.Covered; });
    // How many texts were looked at tells an empty report from one that saw nothing.
    const nlohmann::json report = {
        {"route", route}, {"language", language}, {"texts", texts.size()}, {"covered", covered}, {"findings", list}};
    // Setting the variable to any value adds an "all" list with the measurements of every text,
    // covered ones included, which helps to see why a text was or was not reported.
    if (std::getenv("PELLORAN_LAYOUT_DUMP")) {
        nlohmann::json all = nlohmann::json::array();
        for (const AuditedText& t : texts) {
            const Rect b = t.Bounds();
            all.push_back({{"node", t.Node},
                           {"covered", t.Covered},
                           {"box", {b.x, b.y, b.width, b.height}},
                           {"parent", {t.Parent.x, t.Parent.y, t.Parent.width, t.Parent.height}},
                           {"card", t.Card},
                           {"ink", Hex(t.Ink)},
                           {"a", t.Ink.a},
                           {"size", t.FontSize},
                           {"mat", t.OwnMaterial}});
        }
        nlohmann::json withTexts = report;
        withTexts["all"] = all;
        return withTexts.dump(1);
    }
    return report.dump(1);
}

bool LayoutAudit::WriteReport(const std::vector<AuditedText>& texts, Vector2 screen, const std::string& capturePath,
                              std::string_view route, std::string_view language, std::string& error,
                              const std::vector<LayoutFinding>& earlier) {
    Platform::Render::PngImage frame;
    if (!Platform::Render::PngCodec::DecodeFile(capturePath, frame, error)) return false;
    // The checks measure in the reference frame's pixels, whatever the window's size: a screen pixel is
    // this many of them, as the canvas scales (the mean of the two axes' scales, in log space).
    const float unit = std::sqrt(screen.x / ReferenceSize.x * (screen.y / ReferenceSize.y));
    // Works on a copy, so the caller's texts stay in screen pixels.
    std::vector<AuditedText> scaled = texts;
    auto toReference = [unit](Rect& r) { r = {r.x / unit, r.y / unit, r.width / unit, r.height / unit}; };
    // All boxes must be converted together, since the checks compare them with each other.
    // FontSize stays as it is: it is the text's own size, not a length measured on screen.
    for (AuditedText& t : scaled) {
        for (Rect& g : t.Glyphs) toReference(g);
        for (Rect& c : t.Cells) toReference(c);
        toReference(t.Parent);
        toReference(t.CardBounds);
    }
    std::vector<LayoutFinding> findings = earlier;
    // The screen size is divided by the same unit as the boxes, so Under still maps them onto the
    // same frame pixels. On a 2160 by 3840 screen the unit is 2, and a tolerance of 2 px then
    // spans 4 screen pixels.
    for (LayoutFinding& f : Check(scaled, frame, {screen.x / unit, screen.y / unit})) findings.push_back(std::move(f));
    const std::string path = ReportPath(capturePath);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ReportJson(route, language, texts, findings) << '\n';
    if (!out) {
        error = "the layout report could not be written to " + path;
        return false;
    }
    return true;
}

} // namespace Pelloran::Shell::Preview
