// The summon chest sheet painted in code: a pastel crystal treasure chest with a star core in its lock,
// in four cells of a 2 x 2 sheet (rows bottom first): closed top left, half open top right, the star-core
// glow bottom left and the opened chest bottom right.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/base/numbers.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/style_kit_paint.h"

namespace Pelloran::Screens::Summons {

namespace {

using Platform::Color;
using Platform::Vector2;
using UI::IconCanvas;
using UI::IconShape;
using UI::StyleKitPaint;

// PaintSheet halves this into 384-pixel cells, so it has to stay even for the cells to meet on
// whole pixels.
constexpr int32_t SheetPixels = 768;

const Color GoldTop = Color::FromBytes(255, 236, 160);
const Color GoldBottom = Color::FromBytes(222, 150, 56);
const Color GoldRim = Color::FromBytes(124, 68, 40);
const Color BodyTop = Color::FromBytes(196, 172, 255);
const Color BodyBottom = Color::FromBytes(118, 92, 214);
const Color LidTop = Color::FromBytes(214, 196, 255);
const Color LidBottom = Color::FromBytes(146, 118, 232);
const Color PlankLine = Color{0.34f, 0.22f, 0.62f, 0.35f};
const Color CoreTop = Color::FromBytes(236, 252, 255);
const Color CoreBottom = Color::FromBytes(110, 200, 255);
const Color Warm = Color{1, 0.93f, 0.62f, 1};

// Lets the parts be drawn in units of r around the centre c, with y pointing up. PaintSheet sets c
// to (192, 180.48) and r to 176.64 pixels for each 384-pixel cell.
struct Painter {
    IconCanvas& canvas;
    Vector2 c;
    float r;

    // With those values At(0.8, 0) lies at x = 192 + 0.8 * 176.64, about 333.3 pixels.
    Vector2 At(float x, float y) const { return c + Vector2{x * r, y * r}; }
    std::vector<Vector2> Points(std::initializer_list<Vector2> unit) const {
        std::vector<Vector2> out;
        for (const Vector2 u : unit) out.push_back(At(u.x, u.y));
        return out;
    }
    // hx and hy are half extents: the chest body at y -0.34 with hy 0.36 reaches from -0.7 to
    // 0.02.
    IconShape Box(float x, float y, float hx, float hy, float round) const {
        return IconCanvas::Box(At(x, y), {hx * r, hy * r}, round * r);
    }
    // y0 and y1 are the heights between which the colours run, so they should match the shape's
    // own bottom and top. The default rim is about 3.9 pixels at the present scale; the floor of 2
    // takes over once r drops below about 91.
    void Relief(const IconShape& shape, Color top, Color bottom, float y0, float y1, float rim = 0.022f) {
        canvas.Emblem(shape, top, bottom, GoldRim, c.y + y0 * r, c.y + y1 * r, std::max(2.0f, rim * r));
    }
    void Gold(const IconShape& shape, float y0, float y1) { Relief(shape, GoldTop, GoldBottom, y0, y1); }
    // Spares the pixels a part cannot reach: the painter walks every pixel of its clip for each layer.
    void Clip(float x0, float y0, float x1, float y1) {
        // Recovers the cell's size from the centre, which PaintSheet puts at 0.5 of the width and
        // 0.47 of the height: 2 * 192 = 384 and 2 * 180.48 / 0.94 = 384. If that placement
        // changes, the 0.94 must change with it, or the clip no longer ends at the cell's edge.
        const float w = 2 * c.x, h = 2 * c.y / 0.94f;
        const float left = std::clamp(c.x + x0 * r, 0.0f, w), right = std::clamp(c.x + x1 * r, 0.0f, w);
        const float bottom = std::clamp(c.y + y0 * r, 0.0f, h), top = std::clamp(c.y + y1 * r, 0.0f, h);
        canvas.SetClip({left, bottom, right - left, top - bottom});
    }
};

// Comes first in each chest picture, so that the chest is painted over it.
void FloorShadow(Painter& p) {
    p.canvas.Shadow(p.Box(0, -0.74f, 0.78f, 0.07f, 0.07f), {0, 0}, 0.09f * p.r, Color{0.2f, 0.12f, 0.42f, 0.32f});
}

// The body: lilac planks bound by gold straps, a gold foot and the star lock.
void Body(Painter& p, bool lockLit) {
    // Holds until ClearClip below, so a part added here must fit inside it or widen it. The foot's
    // half width of 0.84 leaves room for the rim within 0.98.
    p.Clip(-0.98f, -0.86f, 0.98f, 0.16f);
    const IconShape body = p.Box(0, -0.34f, 0.8f, 0.36f, 0.08f);
    p.Relief(body, BodyTop, BodyBottom, -0.7f, 0.02f, 0.028f);
    // The lines are wider than the body, 0.9 against 0.8, and the intersection trims them to its
    // outline.
    for (const float y : {-0.22f, -0.46f})
        p.canvas.Fill(IconCanvas::Intersect(body, p.Box(0, y, 0.9f, 0.008f, 0)), PlankLine);
    p.canvas.Gloss(body, p.c.y - 0.2f * p.r, p.c.y + 0.02f * p.r, 0.18f);
    for (const float x : {-0.56f, 0.56f}) p.Gold(p.Box(x, -0.34f, 0.075f, 0.37f, 0.03f), -0.71f, 0.03f);
    p.Gold(p.Box(0, -0.68f, 0.84f, 0.055f, 0.05f), -0.74f, -0.62f);
    // The lock: a gold shield holding the crystal star core.
    const IconShape plate = IconCanvas::Polygon(
        p.Points({{-0.17f, 0.02f}, {0.17f, 0.02f}, {0.17f, -0.2f}, {0, -0.34f}, {-0.17f, -0.2f}}), 0.035f * p.r);
    p.Gold(plate, -0.36f, 0.04f);
    // Painted after the plate and before the star, so the light lies on the gold and behind the
    // core.
    if (lockLit) p.canvas.Glow(p.At(0, -0.13f), 0.34f * p.r, Color{1, 0.95f, 0.7f, 0.55f});
    p.canvas.Emblem(IconCanvas::Star(p.At(0, -0.13f), 0.12f * p.r, 0.055f * p.r, 5, 0), CoreTop, CoreBottom,
                    Color::FromBytes(40, 70, 150), p.c.y - 0.25f * p.r, p.c.y - 0.01f * p.r, 2.0f);
    p.canvas.Glow(p.At(-0.03f, -0.1f), 0.05f * p.r, Color{1, 1, 1, 0.85f});
    p.canvas.ClearClip();
}

// The closed lid: a rounded dome with gold trim and the hinge band.
void ClosedLid(Painter& p, float turn) {
    // Also draws the lifting lid of the half-open chest, which passes a turn of -0.2; the closed
    // one passes 0.
    p.Clip(-1.02f, -0.12f, 1.02f, 1.0f);
    // The pivot is the lid's lower right corner, so a turn moves the left end furthest.
    const Vector2 hinge = p.At(0.8f, 0.02f);
    // Each lid part goes through this after its own shape is complete, which keeps the trim and
    // the gem in place on the dome. The colour and gloss heights given below are not turned.
    auto turned = [&](IconShape shape) { return turn == 0 ? shape : IconCanvas::Rotate(shape, hinge, turn); };
    // The dome is the top of a large circle cut by a box. The circle peaks at -0.62 + 1.04 = 0.42,
    // exactly the box's top, and has fallen to about 0.04 at the sides, where x is 0.8.
    const IconShape dome = turned(
        IconCanvas::Intersect(IconCanvas::Circle(p.At(0, -0.62f), 1.04f * p.r), p.Box(0, 0.2f, 0.8f, 0.22f, 0.06f)));
    p.Relief(dome, LidTop, LidBottom, 0.0f, 0.44f, 0.028f);
    p.canvas.Gloss(dome, p.c.y + 0.15f * p.r, p.c.y + 0.42f * p.r, 0.3f);
    for (const float x : {-0.56f, 0.56f})
        p.Gold(turned(IconCanvas::Intersect(dome, p.Box(x, 0.2f, 0.075f, 0.3f, 0))), 0.0f, 0.44f);
    p.Gold(turned(p.Box(0, 0.02f, 0.84f, 0.05f, 0.04f)), -0.03f, 0.07f);
    // A gem on the lid's crown.
    p.canvas.Emblem(turned(IconCanvas::Circle(p.At(0, 0.27f), 0.075f * p.r)), Color::FromBytes(255, 200, 236),
                    Color::FromBytes(226, 96, 178), GoldRim, p.c.y + 0.2f * p.r, p.c.y + 0.35f * p.r, 3.0f);
    p.canvas.ClearClip();
}

void Sparkles(Painter& p, std::initializer_list<Vector2> at, float size, float alpha) {
    for (const Vector2 u : at)
        StyleKitPaint::Sparkle(p.canvas, p.At(u.x, u.y), size * p.r, Color{1, 0.98f, 0.86f, alpha});
}

// The position is in the painter's units, and size scales the radii and the highlight's offset
// together. At size 1.6 the star's outer radius is 0.3 * 1.6 * 176.64, about 85 pixels.
void StarCore(Painter& p, Vector2 at, float size) {
    p.canvas.Glow(p.At(at.x, at.y), 0.62f * size * p.r, Color{1, 0.94f, 0.66f, 0.9f});
    StyleKitPaint::Ball(p.canvas, p.At(at.x, at.y), 0.2f * size * p.r, CoreTop, CoreBottom);
    p.canvas.Emblem(IconCanvas::Star(p.At(at.x, at.y), 0.3f * size * p.r, 0.13f * size * p.r, 5, 0),
                    Color::FromBytes(255, 250, 214), Color::FromBytes(255, 196, 84), Color::FromBytes(196, 110, 40),
                    p.c.y + (at.y - 0.3f * size) * p.r, p.c.y + (at.y + 0.3f * size) * p.r, 2.0f);
    p.canvas.Glow(p.At(at.x - 0.05f * size, at.y + 0.06f * size), 0.09f * size * p.r, Color{1, 1, 1, 0.9f});
}

void Closed(Painter& p) {
    FloorShadow(p);
    p.canvas.Glow(p.At(0, -0.1f), 1.0f * p.r, Color{0.8f, 0.9f, 1, 0.35f});
    Body(p, false);
    ClosedLid(p, 0);
    Sparkles(p, {{-0.78f, 0.5f}, {0.74f, 0.62f}, {0.88f, -0.2f}}, 0.1f, 0.9f);
}

void HalfOpen(Painter& p) {
    FloorShadow(p);
    p.canvas.Glow(p.At(0, 0.05f), 0.95f * p.r, Color{1, 0.92f, 0.6f, 0.55f});
    // Light already spills through the gap under the lifting lid.
    p.canvas.Fill(p.Box(0, 0.05f, 0.74f, 0.06f, 0.05f), Warm);
    // The body and the lid must follow the strip of light: they cover its edges and leave it
    // visible in the gap alone.
    Body(p, true);
    ClosedLid(p, -0.2f);
    Sparkles(p, {{-0.7f, 0.36f}, {-0.3f, 0.5f}, {0.1f, 0.62f}}, 0.09f, 0.95f);
}

void Glow(Painter& p) {
    p.canvas.Glow(p.c, 0.95f * p.r, Color{1, 0.9f, 0.6f, 0.7f});
    p.canvas.Glow(p.c, 0.55f * p.r, Color{1, 0.97f, 0.84f, 0.9f});
    StarCore(p, {0, 0}, 1.6f);
    Sparkles(p, {{-0.62f, 0.4f}, {0.6f, 0.5f}, {0.5f, -0.52f}, {-0.5f, -0.5f}}, 0.12f, 0.95f);
}

void Opened(Painter& p) {
    FloorShadow(p);
    // Rays fanning up out of the chest, then the warm light they come from.
    for (int32_t k = -2; k <= 2; ++k) {
        // The five rays stand 0.32 radians apart, from -0.64 to 0.64, with 0 pointing straight up.
        const float a = static_cast<float>(k) * 0.32f;
        const Vector2 tip{std::sin(a) * 1.05f, 0.08f + std::cos(a) * 0.95f};
        const Vector2 side{std::cos(a) * 0.13f, -std::sin(a) * 0.13f};
        // The corners go round the outline: base left, tip left, tip right, base right. For k = 0
        // the tip is (0, 1.03) and the side (0.13, 0), so the ray widens from 0.2 at the base to
        // 0.26 at the tip. Slanted rays get a base narrowed by the cosine of their angle.
        p.canvas.Fill(IconCanvas::Polygon(p.Points({{-0.1f * side.x / 0.13f, 0.06f},
                                                    {tip.x - side.x, tip.y - side.y},
                                                    {tip.x + side.x, tip.y + side.y},
                                                    {0.1f * side.x / 0.13f, 0.06f}})),
                      Color{1, 0.95f, 0.7f, 0.3f});
    }
    p.canvas.Glow(p.At(0, 0.2f), 1.0f * p.r, Color{1, 0.9f, 0.58f, 0.75f});
    // The lid thrown back: its violet lining faces us above the body.
    p.Clip(-0.98f, -0.06f, 0.98f, 0.68f);
    const IconShape lining =
        IconCanvas::Polygon(p.Points({{-0.8f, 0.06f}, {0.8f, 0.06f}, {0.72f, 0.5f}, {-0.72f, 0.5f}}), 0.04f * p.r);
    p.Relief(lining, Color::FromBytes(150, 116, 226), Color::FromBytes(86, 60, 170), 0.06f, 0.5f, 0.028f);
    p.Gold(p.Box(0, 0.52f, 0.76f, 0.05f, 0.04f), 0.47f, 0.57f);
    for (const float x : {-0.52f, 0.52f}) p.Gold(p.Box(x, 0.28f, 0.065f, 0.22f, 0.03f), 0.06f, 0.5f);
    // The glowing inside and the star core rising out of it.
    p.canvas.Fill(p.Box(0, 0.03f, 0.76f, 0.065f, 0.06f), Color::FromBytes(255, 250, 226), Warm, p.c.y - 0.03f * p.r,
                  p.c.y + 0.09f * p.r);
    p.canvas.ClearClip();
    // The body comes after the lid and the glowing inside because it hides the lower part of that
    // strip, which spans -0.035 to 0.095 while the body's top is at 0.02. The star core follows so
    // that it rises in front.
    Body(p, true);
    StarCore(p, {0, 0.36f}, 0.95f);
    Sparkles(p, {{-0.64f, 0.7f}, {0.66f, 0.76f}, {-0.34f, 0.84f}, {0.36f, 0.2f}, {-0.86f, 0.1f}}, 0.1f, 0.95f);
}

// Cell origins count from the bottom left, so the row at y = half is the upper one. The summon
// animation picks its cells by the same layout.
void PaintSheet(IconCanvas& canvas) {
    const float side = static_cast<float>(SheetPixels);
    const float half = side * 0.5f;
    using Cell = void (*)(Painter&);
    struct Placed {
        float x, y;
        Cell paint;
    };
    const std::array<Placed, 4> cells{{{0, half, Closed}, {half, half, HalfOpen}, {0, 0, Glow}, {half, 0, Opened}}};
    for (const Placed& cell : cells) {
        canvas.SetCell({cell.x, cell.y, half, half});
        // The centre sits slightly below the middle of the cell, which leaves about 1.15 units
        // above it and 1.02 below for lids, rays and sparkles.
        Painter p{canvas, {half * 0.5f, half * 0.47f}, 0.46f * half};
        cell.paint(p);
    }
    canvas.SetCell({0, 0, side, side});
}

// Painted once for the process: every kit generation copies the same pixels instead of painting again.
const IconCanvas& Master() {
    static const IconCanvas master = [] {
        IconCanvas canvas(SheetPixels, SheetPixels);
        // Alpha 0 marks a pixel as unpainted, which is what CopyMaster tests for.
        canvas.ClearTo({1, 1, 1, 0});
        PaintSheet(canvas);
        return canvas;
    }();
    return master;
}

void CopyMaster(IconCanvas& canvas) {
    const IconCanvas& master = Master();
    // Walks the full sheet, so the target must be at least SheetPixels on both sides; ChestTexture
    // asks for exactly that size.
    for (int32_t y = 0; y < SheetPixels; ++y)
        for (int32_t x = 0; x < SheetPixels; ++x) {
            const Platform::Canvas::Color32 c = master.At(x, y);
            // Unpainted pixels are skipped and leave the target as it was.
            if (c.a > 0) canvas.Over(x, y, Color::FromBytes(c.r, c.g, c.b, c.a), 1);
        }
}

} // namespace

// ChestLayer cuts this texture by quarters, so whatever picture comes back has to keep the
// four-cell layout.
Platform::Canvas::TextureHandle DorovoriSummonAnimation::ChestTexture() {
    return UI::StyleKitPaint::AuthoredOrPainted(ChestResource, SheetPixels, SheetPixels, CopyMaster)->Handle();
}

} // namespace Pelloran::Screens::Summons
