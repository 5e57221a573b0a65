/*
 * Builds and runs a full-screen, three-page story overlay with a picture, captions, progress marks
 * and exit buttons. Build creates the layer, stores the caller's callbacks, has Frame lay out the
 * widgets, then calls Show, which fills them for one page. Taps go through Advance or Choose: the
 * first page turns in place, while other exits run a stored callback, at most one per overlay. The
 * picture is a single sheet of three stacked bands, and Show selects one by its texture rectangle.
 * When no sheet can be loaded, PaintScenes draws one with the Band helpers, so its band order and
 * Show's arithmetic must agree.
 */
#include "screens/onboarding/first_beacon.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Onboarding {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::TextAnchor;
using UI::GameLanguage;
using UI::IconCanvas;
using UI::StarCourtArt;
using UI::StarCourtMedal;
using UI::StyleKitPaint;

namespace {

constexpr Color Backdrop = Color::FromBytes(15, 42, 52, 255);

float Hash(int32_t i, int32_t salt) {
    const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    return v - std::floor(v);
}

// One page of the book: a band of the sheet, painted in its own pixels (y up, like the canvas).
struct Band {
    // Borrowed, not owned: a Band is meant to live only while its page is being painted.
    IconCanvas& canvas;
    // Size of one page in pixels; h is a third of the sheet's height, not the whole of it.
    float w, h;

    // Turns page fractions into pixels. Values outside 0 to 1 are allowed; Dome uses y = -0.35 for
    // a centre below the page.
    Vector2 At(float x, float y) const { return {x * w, y * h}; }
    // Limits painting to a square around c with sides of twice reach. Anything drawn beyond reach
    // is cut off, so a helper that grows a shape must raise its reach too.
    void Clip(Vector2 c, float reach) { canvas.SetClip({c.x - reach, c.y - reach, reach * 2, reach * 2}); }

    // Paints over the whole page, so it has to come before everything else. A shape is a function
    // that is negative inside, hence the constant -1 covers every pixel. The gradient runs from
    // the horizon colour at 0.28 h to the top colour at h.
    void Sky(Color top, Color horizon) {
        canvas.ClearClip();
        canvas.Fill([](Vector2) { return -1.0f; }, top, horizon, h * 0.28f, h);
    }
    // Uses the salts from salt to salt + 3; the pages pass 1, 11 and 21, so their star patterns
    // differ. Heights stay between 0.42 h and 0.98 h, above the sea.
    void Stars(int32_t count, int32_t salt, float alpha) {
        for (int32_t i = 0; i < count; ++i) {
            const Vector2 p{w * Hash(i, salt), h * (0.42f + 0.56f * Hash(i, salt + 1))};
            // Squaring the fraction makes small stars common: r runs from 0.8 to 2.6, and it
            // passes 2.2 only for fractions above about 0.88, so roughly one star in eight becomes
            // a sparkle. The largest sparkle size, 7.8, fits the reach of 12.
            const float r = 0.8f + 1.8f * Hash(i, salt + 2) * Hash(i, salt + 2);
            Clip(p, 12);
            if (r > 2.2f)
                StyleKitPaint::Sparkle(canvas, p, r * 3.0f, Color{1, 0.97f, 0.86f, alpha});
            else
                canvas.Fill(IconCanvas::Circle(p, r), Color{0.9f, 0.97f, 1, alpha * (0.5f + 0.5f * Hash(i, salt + 3))});
        }
        canvas.ClearClip();
    }
    // The star dome's ribs over the harbour, as the observatory's glass shows them.
    void Dome(Color rib) {
        // With the centre this far below the page, the three rings show only as shallow arches:
        // radii of 1.02, 1.22 and 1.42 h put their crowns at 0.67, 0.87 and 1.07 h.
        const Vector2 c = At(0.5f, -0.35f);
        for (int32_t k = 0; k < 3; ++k) {
            const float r = h * (1.02f + 0.2f * static_cast<float>(k));
            canvas.ClearClip();
            canvas.Stroke(IconCanvas::Circle(c, r), 1.4f, Color{rib.r, rib.g, rib.b, rib.a * (1.0f - 0.25f * k)});
        }
        // Starts at 1 and stops at 7 because the angles 0 and pi would give level ribs at -0.35 h,
        // below the page. The others stand 22.5 degrees apart.
        for (int32_t k = 1; k < 8; ++k) {
            const float a = Platform::Numbers::Pi * static_cast<float>(k) / 8.0f;
            const Vector2 d{std::cos(a), std::sin(a)};
            const Vector2 from = c + d * (h * 0.7f), to = c + d * (h * 1.45f);
            // Only the pixels around the rib: the sheet is painted on the main thread.
            canvas.SetClip({std::min(from.x, to.x) - 3, std::min(from.y, to.y) - 3, std::abs(to.x - from.x) + 6,
                            std::abs(to.y - from.y) + 6});
            // The rib at k = 4 is upright, so its box is hardly wider than the 6 pixels of margin;
            // without them the clip would have almost no width and the rib would vanish.
            canvas.Fill(IconCanvas::Capsule(from, to, 0.7f), Fade(rib, 0.6f));
        }
        canvas.ClearClip();
    }
    static Color Fade(Color c, float k) { return {c.r, c.g, c.b, c.a * k}; }
    // Fills the page from its foot up to level, which must be above zero because the glints divide
    // by it. It covers what was painted there before, so ships and anything else on the water come
    // afterwards.
    void Sea(Color top, Color bottom, float level, Color glint) {
        canvas.SetClip({0, 0, w, level + 2});
        canvas.Fill([level](Vector2 p) { return p.y - level; }, top, bottom, 0, level);
        for (int32_t i = 0; i < 36; ++i) {
            const float y = level * (0.1f + 0.85f * Hash(i, 41));
            // The last factor ties a glint's length to its height: it is 0.4 at a tenth of level
            // and 1.25 at 0.95 of level, so glints near the waterline are the longer ones.
            const float x = w * Hash(i, 42), len = w * (0.02f + 0.05f * Hash(i, 43)) * (y / level + 0.3f);
            canvas.SetClip({x - len - 2, y - 2, len * 2 + 4, 4});
            canvas.Fill(IconCanvas::Capsule({x - len, y}, {x + len, y}, 0.9f), Fade(glint, 0.3f + 0.5f * Hash(i, 44)));
        }
        canvas.ClearClip();
    }
    // The quay's stone front along the sea, and the town's roofs behind it.
    void Harbour(float level, Color stone, Color roofs, bool lit) {
        canvas.SetClip({0, level - 4, w, h * 0.22f});
        for (int32_t k = 0; k < 11; ++k) {
            const float x = w * (0.02f + 0.1f * static_cast<float>(k)), span = w * (0.035f + 0.02f * Hash(k, 51));
            const float base = level + h * 0.05f, top = base + h * (0.05f + 0.05f * Hash(k, 52));
            // Keeps the middle of the town open: the houses at 0.42 w and 0.52 w are skipped.
            // FleetHome paints its lighthouse at 0.5 w before calling this, and roofs there would
            // cover the tower.
            if (std::abs(x - w * 0.5f) < w * 0.12f) continue;
            canvas.SetClip({x - span - 2, level - 4, span * 2 + 4, top - level + 6});
            canvas.Fill(IconCanvas::Polygon({{x - span, base}, {x + span, base}, {x, top}}, 1), roofs);
            canvas.Fill(IconCanvas::Box({x, base - h * 0.025f}, {span * 0.8f, h * 0.03f}, 1), roofs);
            if (lit) {
                const Vector2 window{x + span * 0.2f, base - h * 0.02f};
                canvas.Fill(IconCanvas::Box(window, {2.2f, 3.0f}, 0.8f), Color::FromBytes(255, 210, 120, 230));
            }
        }
        canvas.SetClip({0, level - 4, w, h * 0.22f});
        // The larger of two edge distances is negative only between both edges, which gives a
        // strip from level to level + 0.035 h across the full width. Its foot meets the sea when
        // Sea is given the same level.
        canvas.Fill([&](Vector2 p) { return std::max(p.y - (level + h * 0.035f), level - p.y); }, stone,
                    StyleKitPaint::Darken(stone, 0.3f), level, level + h * 0.035f);
        canvas.ClearClip();
    }
    // Sizes hang on one number: the hull reaches size to each side of at, and the mast rises to
    // 1.5 size. The clip spans 1.6 size sideways and from -0.8 to 2.4 size in height, so the whole
    // rig fits.
    void Ship(Vector2 at, float size, Color hull, Color sail, bool light) {
        Clip(at + Vector2{0, size * 0.8f}, size * 1.6f);
        canvas.Fill(IconCanvas::Polygon({{at.x - size, at.y + size * 0.25f},
                                         {at.x + size, at.y + size * 0.25f},
                                         {at.x + size * 0.7f, at.y - size * 0.12f},
                                         {at.x - size * 0.7f, at.y - size * 0.12f}},
                                        1),
                    hull);
        canvas.Fill(IconCanvas::Capsule({at.x, at.y + size * 0.2f}, {at.x, at.y + size * 1.5f}, 1.2f), hull);
        canvas.Fill(IconCanvas::Polygon({{at.x - size * 0.05f, at.y + size * 1.4f},
                                         {at.x - size * 0.05f, at.y + size * 0.35f},
                                         {at.x - size * 0.75f, at.y + size * 0.35f}},
                                        1),
                    sail);
        canvas.Fill(IconCanvas::Polygon({{at.x + size * 0.08f, at.y + size * 1.2f},
                                         {at.x + size * 0.08f, at.y + size * 0.35f},
                                         {at.x + size * 0.6f, at.y + size * 0.35f}},
                                        1),
                    StyleKitPaint::Darken(sail, 0.12f));
        if (light) canvas.Glow({at.x, at.y + size * 0.3f}, size * 0.6f, Color{1, 0.82f, 0.45f, 0.7f});
        canvas.ClearClip();
    }
    // A round flame spirit: a glowing ball crowned by tongues of fire, with its stars above.
    void Flame(Vector2 c, float r, int32_t stars, float heat) {
        // The square is shifted up because the tongues rise to 1.55 r while little lies below the
        // ball.
        Clip(c + Vector2{0, r * 0.4f}, r * 2.4f);
        // heat scales only the strength of this outer glow: 1.2 gives an alpha of 0.54 instead of
        // 0.45.
        canvas.Glow(c, r * 2.1f, Color{1, 0.55f, 0.18f, 0.45f * heat});
        for (int32_t k = -2; k <= 2; ++k) {
            const float x = c.x + r * 0.36f * static_cast<float>(k);
            // The middle tongue is the tallest, 1.55 r above the centre; the outermost pair end at
            // 1.19 r.
            const float tip = c.y + r * (1.55f - 0.18f * static_cast<float>(std::abs(k)));
            canvas.Fill(IconCanvas::Polygon(
                            {{x - r * 0.32f, c.y + r * 0.2f}, {x + r * 0.32f, c.y + r * 0.2f}, {x, tip}}, r * 0.1f),
                        Color::FromBytes(255, 214, 92), Color::FromBytes(236, 82, 34), c.y, tip);
        }
        // Painted after the tongues so that the ball hides their flat feet, and before the
        // highlight, eyes and stars that lie on it.
        canvas.Emblem(IconCanvas::Circle(c, r), Color::FromBytes(255, 186, 84), Color::FromBytes(196, 56, 30),
                      Color::FromBytes(92, 24, 12), c.y - r, c.y + r, std::max(2.0f, r * 0.06f));
        canvas.Glow(c + Vector2{-r * 0.25f, r * 0.25f}, r * 0.55f, Color{1, 0.96f, 0.8f, 0.55f});
        // Eyes: the spirit is awake.
        for (const float side : {-1.0f, 1.0f})
            canvas.Fill(IconCanvas::Capsule(c + Vector2{side * r * 0.3f, r * 0.02f},
                                            c + Vector2{side * r * 0.3f, r * 0.2f}, r * 0.08f),
                        Color::FromBytes(70, 20, 14));
        for (int32_t s = 0; s < stars; ++s) {
            // Centres the row for any count: one star sits at c.x, two sit at 0.25 r to either
            // side. The row lies on the lower half of the ball, and a count of zero draws none.
            const float x = c.x + r * 0.5f * (static_cast<float>(s) - 0.5f * static_cast<float>(stars - 1));
            StyleKitPaint::Star(canvas, {x, c.y - r * 0.55f}, r * 0.2f, r * 0.09f, Color::FromBytes(255, 244, 190),
                                Color::FromBytes(240, 170, 60));
        }
        canvas.ClearClip();
    }
    // The brass compass in a cupped palm, its needle still glowing.
    void Compass(Vector2 c, float r) {
        Clip(c, r * 2.2f);
        // The palm goes first, so the brass case covers its middle and only the rim of the hand
        // shows.
        canvas.Fill(IconCanvas::Polygon({{c.x - r * 1.9f, c.y - r * 0.2f},
                                         {c.x - r * 1.2f, c.y - r * 1.1f},
                                         {c.x + r * 1.2f, c.y - r * 1.1f},
                                         {c.x + r * 1.9f, c.y - r * 0.2f},
                                         {c.x + r * 1.2f, c.y - r * 0.55f},
                                         {c.x - r * 1.2f, c.y - r * 0.55f}},
                                        r * 0.2f),
                    Color::FromBytes(214, 160, 128), Color::FromBytes(120, 76, 60), c.y - r * 1.1f, c.y);
        canvas.Emblem(IconCanvas::Circle(c, r), Color::FromBytes(255, 228, 150), Color::FromBytes(176, 112, 40),
                      Color::FromBytes(80, 44, 16), c.y - r, c.y + r, std::max(2.0f, r * 0.08f));
        canvas.Fill(IconCanvas::Circle(c, r * 0.78f), Color::FromBytes(28, 62, 82), Color::FromBytes(10, 30, 44),
                    c.y - r, c.y + r);
        // Eight marks, one every 45 degrees, just inside the edge of the dial at 0.78 r.
        for (int32_t k = 0; k < 8; ++k) {
            const float a = Platform::Numbers::Pi * static_cast<float>(k) / 4.0f;
            const Vector2 d{std::cos(a), std::sin(a)};
            canvas.Fill(IconCanvas::Capsule(c + d * (r * 0.62f), c + d * (r * 0.74f), r * 0.025f),
                        Color::FromBytes(240, 210, 140));
        }
        canvas.Fill(IconCanvas::Polygon({{c.x, c.y + r * 0.62f}, {c.x - r * 0.1f, c.y}, {c.x + r * 0.1f, c.y}}),
                    Color::FromBytes(255, 120, 80));
        canvas.Fill(IconCanvas::Polygon({{c.x, c.y - r * 0.62f}, {c.x + r * 0.1f, c.y}, {c.x - r * 0.1f, c.y}}),
                    Color::FromBytes(220, 226, 236));
        canvas.Glow(c, r * 0.5f, Color{1, 0.7f, 0.3f, 0.6f});
        canvas.ClearClip();
    }
    // height measures from the foot to the point where beams and glow start; the roof ends a
    // little higher, at 1.08 height. lit switches the palette as well as the light.
    void Lighthouse(Vector2 foot, float height, bool lit) {
        const float half = height * 0.13f;
        const Vector2 top{foot.x, foot.y + height};
        if (lit) {
            // Two beams fanning out from the lamp over the water.
            canvas.ClearClip();
            // The beams come before the tower and without its clip: they reach 0.55 w to each
            // side, far past the square set below, and the tower then covers their origin.
            for (const float side : {-1.0f, 1.0f})
                canvas.Fill(IconCanvas::Polygon({top,
                                                 {top.x + side * w * 0.55f, top.y + height * 0.32f},
                                                 {top.x + side * w * 0.55f, top.y - height * 0.18f}}),
                            [&](Vector2 p) {
                                // Fades a beam evenly with sideways distance: alpha is 0.32 at the
                                // lamp, 0.16 at 0.275 w and zero at 0.55 w. The clamp keeps it
                                // from going negative at the far edge.
                                const float k = std::clamp(1.0f - std::abs(p.x - top.x) / (w * 0.55f), 0.0f, 1.0f);
                                return Color{1, 0.92f, 0.62f, 0.32f * k};
                            });
        }
        Clip({foot.x, foot.y + height * 0.5f}, height * 0.75f);
        const Color stone = lit ? Color::FromBytes(238, 226, 206) : Color::FromBytes(60, 78, 98);
        const Color shade = lit ? Color::FromBytes(170, 140, 120) : Color::FromBytes(28, 40, 58);
        canvas.Fill(IconCanvas::Polygon({{foot.x - half * 1.25f, foot.y},
                                         {foot.x + half * 1.25f, foot.y},
                                         {foot.x + half * 0.75f, foot.y + height * 0.78f},
                                         {foot.x - half * 0.75f, foot.y + height * 0.78f}},
                                        1),
                    stone, shade, foot.y, foot.y + height * 0.78f);
        for (int32_t k = 1; k <= 3; ++k) {
            const float y = foot.y + height * 0.2f * static_cast<float>(k);
            // Follows the taper of the wall: the half widths are 1.125, 1.0 and 0.875 of half at
            // 0.2, 0.4 and 0.6 of the height, which nearly match the tower's own edge there.
            const float hw = half * (1.25f - 0.5f * static_cast<float>(k) * 0.25f);
            canvas.Fill(IconCanvas::Box({foot.x, y}, {hw, height * 0.03f}, 1),
                        lit ? Color::FromBytes(200, 60, 52) : Color::FromBytes(40, 30, 44));
        }
        canvas.Fill(IconCanvas::Box({foot.x, foot.y + height * 0.8f}, {half * 1.1f, height * 0.025f}, 1), shade);
        canvas.Fill(IconCanvas::Box({foot.x, foot.y + height * 0.89f}, {half * 0.6f, height * 0.07f}, 1.5f),
                    lit ? Color::FromBytes(255, 236, 160) : Color::FromBytes(36, 50, 70));
        canvas.Fill(IconCanvas::Polygon({{foot.x - half * 0.8f, foot.y + height * 0.96f},
                                         {foot.x + half * 0.8f, foot.y + height * 0.96f},
                                         {foot.x, foot.y + height * 1.08f}},
                                        1),
                    shade);
        if (lit) canvas.Glow(top, height * 0.32f, Color{1, 0.9f, 0.55f, 0.8f});
        canvas.ClearClip();
    }
};

// Paints from back to front, as each call covers the ones before it. The town's roofs overlap the
// foot of the dark tower, the sea closes the quay's lower edge, and ships and compass lie on the
// water.
void NightHarbour(Band& b) {
    b.Sky(Color::FromBytes(8, 16, 44), Color::FromBytes(22, 58, 86));
    b.Stars(60, 1, 0.85f);
    b.Dome(Color{0.55f, 0.78f, 1.0f, 0.22f});
    // The moon half hidden behind the dome's shadow.
    const Vector2 moon = b.At(0.5f, 0.72f);
    b.Clip(moon, b.h * 0.25f);
    b.canvas.Glow(moon, b.h * 0.22f, Color{0.6f, 0.8f, 1, 0.35f});
    // Cutting a slightly smaller circle, moved right and up, out of the moon's disc leaves a
    // crescent on its lower left.
    b.canvas.Fill(IconCanvas::Cut(IconCanvas::Circle(moon, b.h * 0.09f),
                                  IconCanvas::Circle(moon + Vector2{b.h * 0.045f, b.h * 0.02f}, b.h * 0.085f)),
                  Color::FromBytes(232, 242, 255), Color::FromBytes(160, 190, 230), moon.y - b.h * 0.09f,
                  moon.y + b.h * 0.09f);
    b.canvas.ClearClip();
    const float level = b.h * 0.3f;
    b.Lighthouse(b.At(0.8f, 0.34f), b.h * 0.36f, false);
    b.Harbour(level, Color::FromBytes(34, 50, 70), Color::FromBytes(16, 26, 46), false);
    b.Sea(Color::FromBytes(18, 44, 70), Color::FromBytes(6, 16, 32), level, Color{0.6f, 0.8f, 1, 0.5f});
    b.Ship(b.At(0.16f, 0.2f), b.h * 0.07f, Color::FromBytes(14, 22, 38), Color::FromBytes(54, 72, 100), false);
    b.Ship(b.At(0.3f, 0.24f), b.h * 0.05f, Color::FromBytes(14, 22, 38), Color::FromBytes(48, 64, 92), false);
    b.Compass(b.At(0.5f, 0.17f), b.h * 0.1f);
}

// Has no town: the sea comes first and the quay is laid over it, then the arc, the flames and the
// core. Each later shape stands on or in front of the earlier ones.
void FlameWakes(Band& b) {
    b.Sky(Color::FromBytes(22, 18, 58), Color::FromBytes(92, 46, 72));
    b.Stars(44, 11, 0.7f);
    b.Dome(Color{1.0f, 0.78f, 0.55f, 0.2f});
    const Vector2 moon = b.At(0.5f, 0.72f);
    b.Clip(moon, b.h * 0.25f);
    b.canvas.Glow(moon, b.h * 0.2f, Color{0.75f, 0.8f, 1, 0.3f});
    b.canvas.Fill(IconCanvas::Circle(moon, b.h * 0.075f), Color::FromBytes(240, 236, 255),
                  Color::FromBytes(190, 180, 220), moon.y - b.h * 0.075f, moon.y + b.h * 0.075f);
    b.canvas.ClearClip();
    const float level = b.h * 0.26f;
    b.Sea(Color::FromBytes(54, 40, 80), Color::FromBytes(16, 14, 40), level, Color{1, 0.7f, 0.45f, 0.55f});
    // The quay the two flames stand on, and the core they guard between them.
    b.canvas.SetClip({0, 0, b.w, level + b.h * 0.06f});
    b.canvas.Fill(IconCanvas::Box(b.At(0.5f, 0.24f), {b.w * 0.36f, b.h * 0.045f}, 6), Color::FromBytes(118, 86, 80),
                  Color::FromBytes(58, 38, 44), b.h * 0.19f, b.h * 0.29f);
    b.canvas.ClearClip();
    // The spark the two share as they merge.
    b.canvas.SetClip({b.w * 0.38f - 4, b.h * 0.34f - 4, b.w * 0.24f + 8, b.w * 0.12f + 8});
    // Draws the upper half of a ring about 3.2 pixels thick. Points below the centre get a large
    // positive distance and so count as outside. The radius of 0.12 w around 0.5 w puts the ends
    // at 0.38 w and 0.62 w, exactly where the two flames are centred.
    b.canvas.Fill(
        [&](Vector2 p) {
            const Vector2 c = b.At(0.5f, 0.34f);
            const float r = b.w * 0.12f;
            const float d = (p - c).Magnitude();
            return p.y < c.y ? 1e3f : std::abs(d - r) - 1.6f;
        },
        Color{1, 0.86f, 0.5f, 0.65f});
    b.canvas.ClearClip();
    // The flames follow the arc so that they cover its ends.
    b.Flame(b.At(0.38f, 0.34f), b.h * 0.085f, 1, 1);
    b.Flame(b.At(0.62f, 0.34f), b.h * 0.085f, 1, 1);
    const Vector2 core = b.At(0.5f, 0.2f);
    b.Clip(core, b.h * 0.12f);
    b.canvas.Glow(core, b.h * 0.1f, Color{0.5f, 0.95f, 1, 0.55f});
    b.canvas.Emblem(IconCanvas::Polygon({{core.x, core.y + b.h * 0.06f},
                                         {core.x + b.h * 0.04f, core.y},
                                         {core.x, core.y - b.h * 0.06f},
                                         {core.x - b.h * 0.04f, core.y}}),
                    Color::FromBytes(170, 250, 255), Color::FromBytes(40, 140, 190), Color::FromBytes(16, 50, 80),
                    core.y - b.h * 0.06f, core.y + b.h * 0.06f, 2);
    b.canvas.ClearClip();
}

// The lit tower must precede Harbour, whose quay runs across the page below its foot, and the
// flame comes last because it stands in front of both.
void FleetHome(Band& b) {
    b.Sky(Color::FromBytes(52, 56, 128), Color::FromBytes(250, 168, 108));
    b.Stars(18, 21, 0.45f);
    b.Dome(Color{1.0f, 0.92f, 0.7f, 0.18f});
    b.canvas.ClearClip();
    // A wide glow low in the sky, painted with no clip since it spans 0.42 w each way; tower, town
    // and sea then cover parts of it.
    b.canvas.Glow(b.At(0.5f, 0.3f), b.w * 0.42f, Color{1, 0.78f, 0.45f, 0.45f});
    const float level = b.h * 0.3f;
    b.Lighthouse(b.At(0.5f, 0.36f), b.h * 0.36f, true);
    b.Harbour(level, Color::FromBytes(120, 92, 96), Color::FromBytes(86, 58, 86), true);
    b.Sea(Color::FromBytes(228, 150, 120), Color::FromBytes(60, 60, 120), level, Color{1, 0.92f, 0.7f, 0.7f});
    for (const float x : {0.12f, 0.3f, 0.7f, 0.88f})
        b.Ship(b.At(x, 0.12f), b.h * 0.075f, Color::FromBytes(70, 40, 44), Color::FromBytes(255, 240, 214), true);
    // Braziers lit along the piers on either side of the tower.
    for (const float x : {0.26f, 0.74f}) {
        const Vector2 fire = b.At(x, 0.42f);
        b.Clip(fire, b.h * 0.08f);
        // The stand is painted before its fire, whose base starts at fire.y; together they stay
        // within the reach of 0.08 h.
        b.canvas.Fill(IconCanvas::Box(fire - Vector2{0, b.h * 0.035f}, {b.h * 0.018f, b.h * 0.03f}, 2),
                      Color::FromBytes(90, 56, 46));
        b.canvas.Fill(
            IconCanvas::Polygon(
                {fire + Vector2{-b.h * 0.025f, 0}, fire + Vector2{b.h * 0.025f, 0}, fire + Vector2{0, b.h * 0.06f}}, 2),
            Color::FromBytes(255, 226, 120), Color::FromBytes(240, 100, 40), fire.y, fire.y + b.h * 0.06f);
        b.canvas.ClearClip();
    }
    b.Flame(b.At(0.5f, 0.33f), b.h * 0.06f, 2, 1.2f);
}

} // namespace

// The index is the page number that Show uses, and the painters in PaintScenes follow the same
// order, so a reordered entry must move in both places. The table is built on the first call and
// lives until the program ends, so references into it stay valid.
const std::array<FirstBeacon::Text, FirstBeacon::Pages>& FirstBeacon::Texts() {
    static const std::array<Text, Pages> texts{{
        {"星港熄燈了", "夜航日誌", "月影掠過穹頂，歸航的船隊看不見燈塔。掌心的羅盤裡，還亮著一點火光。", "打開羅盤"},
        {"烈焰醒來了", "第一位同行者", "召喚兩顆一星烈焰，把牠們合成二星。和烈焰一起守住核心，重新點亮航道。",
         "出發守護航道"},
        {"船隊回港了", "你的第一盞星燈", "二星烈焰點亮了航道。接下來的七天，跟著航海圖練習編隊、試煉與合作。",
         "查看七日航海圖"},
    }};
    return texts;
}

// Paints all three pages in one pass. Each painter works in coordinates local to its cell and
// leaves the clip cleared for the next one.
void FirstBeacon::PaintScenes(IconCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height()) / Pages;
    using Painter = void (*)(Band&);
    const Painter pages[Pages] = {NightHarbour, FlameWakes, FleetHome};
    for (int32_t i = 0; i < Pages; ++i) {
        // The first page is the top band.
        canvas.SetCell({0, static_cast<float>(Pages - 1 - i) * h, w, h});
        Band band{canvas, w, h};
        pages[i](band);
    }
    // Gives the canvas back with a cell covering the whole sheet instead of the last page's band.
    canvas.SetCell({0, 0, w, h * Pages});
}

// landed opens the last page instead of the first. Any callback may be empty. The returned layer
// is the overlay's root; the callbacks have to remove it, as nothing here does.
Node& FirstBeacon::Build(Node& canvas, bool landed, std::function<void()> close, std::function<void()> quests,
                         std::function<void()> lesson, std::function<void()> seven, std::function<void()> guide) {
    Node& layer = UI::UiFactory::Panel("NewPlayerMissionIntro", canvas, Backdrop, {0, 0}, {1, 1}).GetNode();
    Platform::Canvas::Canvas& sorting = UI::CombatVisualLayers::ConfigureModalLayer(&layer);
    // Only ever raises the order: a layer that already sorts higher keeps its place.
    if (sorting.SortingOrder() < MinimumOrder) sorting.SetSortingOrder(MinimumOrder);
    FirstBeacon& beacon = layer.AddComponent<FirstBeacon>();
    beacon.leave_ = std::move(close);
    beacon.missions_ = std::move(quests);
    beacon.start_ = std::move(lesson);
    beacon.journey_ = std::move(seven);
    beacon.map_ = std::move(guide);
    beacon.Frame(layer, landed);
    // Must follow Frame: Show writes through the references that Frame fills and silently skips
    // those still empty, which would leave the page blank.
    beacon.Show(landed ? 2 : 0);
    return layer;
}

// Creates the widgets once; positions are fractions of the parent node. Texts that change with the
// page start empty and are kept as references for Show, while landed affects only the caption of
// one button.
void FirstBeacon::Frame(Node& layer, bool landed) {
    Node& focus = StarCourtArt::Box(layer, "Focus", 0, 0, 1, 1);
    UI::CrystalUi::Background(focus, "Dome", std::string("UI/") + DomePath);
    Node& safe = UI::MetaCardUi::SafeArea(focus);

    Node& chapter = StarCourtArt::Card(safe, "Chapter", StarCourtArt::Deep, 0.226f, 0.894f, 0.774f, 0.968f).GetNode();
    folio_ = &StarCourtArt::Label(chapter, "Folio", "", 32, 0.035f, 0.04f, 0.965f, 0.96f, TextAnchor::MiddleCenter,
                                  StarCourtArt::Gilt, false);
    StarCourtArt::Action(
        safe, "MissionIntroClose", "×", [this] { Choose(leave_); }, 0.827f, 0.895f, 0.955f, 0.969f, 39, false);
    heading_ = &StarCourtArt::Label(safe, "Title", "", 62, 0.05f, 0.796f, 0.95f, 0.89f, TextAnchor::MiddleCenter,
                                    std::nullopt, false);

    StarCourtMedal& brass = StarCourtArt::Medal(safe, "BrassClock", StarCourtMedal::Cut::Atlas, StarCourtArt::Gilt,
                                                0.081f, 0.421f, 0.919f, 0.801f, 1);
    // The motion is decided here, when the overlay is built; without the component the medal
    // simply stays still.
    if (!UI::UiMotionPolicy::ReducedEffects())
        brass.GetNode().AddComponent<UI::StarCourtMotion>().Configure(0, 3.2f, 0, 0);

    Node& portal = StarCourtArt::Box(safe, "Portal", 0.043f, 0.446f, 0.957f, 0.782f);
    Node& window = StarCourtArt::Fit(StarCourtArt::Box(portal, "NightWindow", 0, 0, 1, 1), 1.99f);
    StarCourtArt::Card(window, "Recess", StarCourtArt::Deep, 0, 0, 1, 1);
    Platform::Canvas::RawImage& scene =
        StarCourtArt::Art(window, "BeaconScene", ScenePath, 0.014f, 0.028f, 0.986f, 0.972f);
    // An id of zero means that no picture was loaded for the scene.
    if (!scene.Texture().id) {
        // No picture book ships: the painted one keeps the same three bands.
        scene.SetTexture(
            StyleKitPaint::AuthoredOrPainted(std::string("UI/") + ScenePath, SceneWidth, SceneHeight, PaintScenes)
                ->Handle());
        // White leaves the painted colours untinted.
        scene.SetColor(Color::White());
    }
    scene_ = &scene;
    Node& lamplighter = StarCourtArt::Box(window, "Lamplighter", 0, 0, 1, 1);
    lights_ = &lamplighter.AddComponent<UI::BeaconLights>();
    Node& touch = StarCourtArt::Box(window, "TouchPanorama", 0.014f, 0.029f, 0.986f, 0.971f);
    // A tap on the picture acts like the main button on the first two pages. On the last page it
    // does nothing, so journey_ is started only from the button itself.
    StarCourtArt::Touch(touch, [this] {
        if (shot_ < 2) Advance();
    });

    Node& logbook = StarCourtArt::Card(safe, "Logbook", StarCourtArt::Deep, 0.046f, 0.221f, 0.954f, 0.427f).GetNode();
    Node& paper = StarCourtArt::Box(logbook, "EntryPaper", 0.017f, 0.008f, 0.983f, 0.99f);
    lead_ = &StarCourtArt::Label(paper, "Entry", "", 40, 0.04f, 0.685f, 0.96f, 0.958f, TextAnchor::MiddleCenter,
                                 StarCourtArt::Gilt, false);
    story_ = &StarCourtArt::Label(paper, "Story", "", 36, 0.056f, 0.069f, 0.944f, 0.567f, TextAnchor::MiddleCenter,
                                  std::nullopt, true);
    for (int32_t i = 0; i < Pages; ++i) {
        // Spaces the three marks evenly around the middle of the paper, at 0.42, 0.50 and 0.58.
        const float x = 0.42f + 0.08f * static_cast<float>(i);
        stops_[static_cast<size_t>(i)] =
            &StarCourtArt::Medal(paper, "Station" + std::to_string(i), StarCourtMedal::Cut::Jewel, StarCourtArt::Jade,
                                 x - 0.023f, 0.56f, x + 0.023f, 0.698f, 1);
    }

    Platform::Canvas::Button& next = StarCourtArt::Action(
        safe, "GuideNext", "", [this] { Advance(); }, 0.184f, 0.123f, 0.816f, 0.207f, 39, true);
    // The caption is found by its child name. If there is no such child, next_ stays empty and
    // Show leaves the button without a changing title.
    if (Node* label = next.GetNode().FindChild("Label")) next_ = label->GetComponent<Platform::Canvas::Text>();

    // Shares leave_ with the close button at the top, so both count as the same exit.
    StarCourtArt::Action(
        safe, "SkipNewPlayerMissions", landed ? "返回大廳" : "略過", [this] { Choose(leave_); }, 0.044f, 0.033f, 0.284f,
        0.109f, 29, false);
    StarCourtArt::Action(
        safe, "OpenNewPlayerMissions", "新手任務", [this] { Choose(missions_); }, 0.302f, 0.033f, 0.647f, 0.109f, 29,
        false);
    StarCourtArt::Action(
        safe, "HarborMap", "大廳導覽", [this] { Choose(map_); }, 0.665f, 0.033f, 0.956f, 0.109f, 29, false);
}

// Safe to repeat for the same page, except that its sound plays again. Out-of-range pages are
// clamped, so -1 shows page 0 and 5 shows page 2, which also keeps the table index below valid.
void FirstBeacon::Show(int32_t page) {
    shot_ = std::clamp(page, 0, Pages - 1);
    if (Platform::Canvas::RawImage* scene = scene_.Get())
        scene->SetUvRect({0.002f, static_cast<float>(2 - shot_) / 3.0f + 0.002f, 0.996f, 0.32933334f});
    if (UI::BeaconLights* lights = lights_.Get()) lights->Change(shot_);
    if (Platform::Canvas::Text* folio = folio_.Get()) {
        // Copied into the formatter, so the formatter needs neither this component nor the current
        // value of shot_.
        const int32_t number = shot_ + 1;
        UI::VexmoorText::Reformat(*folio, [number] { return GameLanguage::Format("星港序章　{0} / 3", number); });
    }
    const Text& text = Texts()[static_cast<size_t>(shot_)];
    if (Platform::Canvas::Text* t = heading_.Get()) t->SetText(text.Heading);
    if (Platform::Canvas::Text* t = lead_.Get()) t->SetText(text.Lead);
    if (Platform::Canvas::Text* t = story_.Get()) t->SetText(text.Story);
    if (Platform::Canvas::Text* t = next_.Get()) t->SetText(text.Next);
    // Marks up to and including the current page turn gilt: on page 1 the first two are gilt and
    // the third stays jade.
    for (int32_t k = 0; k < Pages; ++k)
        if (StarCourtMedal* mark = stops_[static_cast<size_t>(k)].Get())
            mark->DrawAs(StarCourtMedal::Cut::Jewel, k <= shot_ ? StarCourtArt::Gilt : StarCourtArt::Jade, 1);
    // Cleared first so that page 0 is silent and does not keep the cue of a page shown earlier.
    // Opening directly on the last page plays that page's cue too.
    cue_.reset();
    if (shot_ == 1) cue_ = Audio::GameSfx::FireIgnite;
    if (shot_ == 2) cue_ = Audio::GameSfx::AccentDawnray;
    if (cue_) Audio::GameAudioService::PlayRuntimeSound(*cue_);
}

// Only page 0 turns to the next page. Page 1 leaves through start_, so stepping does not reach
// page 2; Build opens that one when landed is true, and from there the way on is journey_.
void FirstBeacon::Advance() {
    if (closed_) return;
    if (shot_ == 0) {
        Show(1);
        return;
    }
    Choose(shot_ == 1 ? start_ : journey_);
}

// The common way out for all buttons. The first choice wins and later taps are ignored; an empty
// callback is skipped, yet it still uses up the choice.
void FirstBeacon::Choose(const std::function<void()>& exit) {
    if (closed_) return;
    // Set before the callback runs, so a second tap or a call back into this overlay from inside
    // it cannot start another exit.
    closed_ = true;
    // A copy: the shell may remove the overlay, and this component with it, inside the callback.
    const std::function<void()> run = exit;
    // Has to stay the last step: the component may be gone once this returns, so no member can be
    // touched afterwards.
    if (run) run();
}

} // namespace Pelloran::Screens::Onboarding
