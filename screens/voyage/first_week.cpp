/*
 * Paints nine round emblems onto one sheet and shows a seven-day plan that uses the first seven.
 * Cell maps an index to its part of the sheet, and Mark puts that part into a picture, painting
 * the sheet through PaintSheet only when no texture is found. The FirstWeek constructor builds the
 * banner, the day strip and the route panel once; Select then writes their changing texts, colours
 * and marks from the context. Refresh swaps the context and selects the same day again. The
 * context is held by pointer, so it must outlive its use here.
 */
#include "screens/voyage/first_week.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/progression/growth_journey_service.h"
#include "platform/base/numbers.h"
#include "platform/canvas/controls.h"
#include "screens/voyage/growth_journey_view.h"
#include "screens/voyage/voyage_labels.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Voyage {

using Platform::Color;
using Platform::Vector2;
using UI::GameLanguage;
using UI::IconCanvas;
using UI::IconShape;
using UI::StyleKitPaint;

namespace {

// A third of the sheet less 0.004; with the 0.002 inset in Cell, neighbouring columns keep a gap
// and do not bleed into each other.
constexpr float CellWidth = 0.32933334f;
struct Row {
    float y, height;
};
// Listed from the top row down while y grows upwards, so the first row has the largest y. Thin
// gaps part the rows: the middle one ends at 0.671 and the top one starts at 0.674.
constexpr std::array<Row, 3> Rows{{{0.674f, 0.326f}, {0.344f, 0.327f}, {0.0f, 0.342f}}};

// Anything above 5 falls in the last row, including indices past the ninth emblem.
int32_t RowOf(int32_t index) { return index < 3 ? 0 : index < 6 ? 1 : 2; }

// Every emblem is a gilt medallion around an enamel disc; the glyph on it names the day.
struct Enamel {
    Color top, bottom;
};
// The order must match Glyphs and the sheet's cells, since one index picks all three.
constexpr std::array<Enamel, 9> Enamels{{
    {Color::FromBytes(52, 142, 168), Color::FromBytes(16, 58, 92)},  // compass rose
    {Color::FromBytes(66, 118, 196), Color::FromBytes(22, 44, 104)}, // ship
    {Color::FromBytes(120, 92, 186), Color::FromBytes(44, 30, 96)},  // lighthouse
    {Color::FromBytes(38, 150, 128), Color::FromBytes(12, 70, 66)},  // anchor
    {Color::FromBytes(186, 78, 140), Color::FromBytes(88, 24, 80)},  // star
    {Color::FromBytes(204, 112, 52), Color::FromBytes(116, 44, 22)}, // chart
    {Color::FromBytes(196, 54, 66), Color::FromBytes(98, 16, 38)},   // crown
    {Color::FromBytes(40, 112, 120), Color::FromBytes(14, 44, 58)},  // crew
    {Color::FromBytes(148, 86, 46), Color::FromBytes(70, 34, 20)},   // route
}};

const Color GoldTop = Color::FromBytes(255, 232, 150);
const Color GoldBottom = Color::FromBytes(196, 128, 42);
const Color GoldRim = Color::FromBytes(92, 52, 18);
const Color IvoryTop = Color::FromBytes(255, 251, 236);
const Color IvoryBottom = Color::FromBytes(226, 206, 160);
const Color Ink = Color::FromBytes(60, 34, 20);

// Lets the glyphs be drawn in units of the medallion's radius, with the origin at its centre and y
// upwards. With centre (110, 110) and radius 100, At(0.5, -0.2) is (160, 90).
struct Painter {
    IconCanvas& canvas;
    Vector2 c;
    float r;

    Vector2 At(float x, float y) const { return c + Vector2{x * r, y * r}; }
    // A raised glyph part: shadowed, rimmed, shaded from top to bottom, bevelled and glossed.
    void Relief(const IconShape& shape, Color top, Color bottom, float rim = 0.025f) {
        // The shading runs over a fixed span about the medallion's centre, not over the shape's
        // own height, so separate parts look lit by one light. The rim never goes below 2 pixels:
        // at radius 60 the default 0.025 would give 1.5 and is raised.
        canvas.Emblem(shape, top, bottom, GoldRim, c.y - 0.62f * r, c.y + 0.62f * r, std::max(2.0f, rim * r));
    }
    void Gold(const IconShape& shape) { Relief(shape, GoldTop, GoldBottom); }
    void Ivory(const IconShape& shape) { Relief(shape, IvoryTop, IvoryBottom); }
    // Keeps the order of the points, which must follow the polygon's outline.
    std::vector<Vector2> Points(std::initializer_list<Vector2> unit) const {
        std::vector<Vector2> out;
        for (const Vector2 u : unit) out.push_back(At(u.x, u.y));
        return out;
    }
};

// Paints from back to front, each layer covering the middle of the one before: shadow, dark edge,
// gilt band, rivets, enamel, light. It has to run before the glyph, which it would otherwise
// cover.
void Medallion(Painter& p, const Enamel& enamel) {
    IconCanvas& canvas = p.canvas;
    const IconShape outer = IconCanvas::Circle(p.c, p.r);
    canvas.Shadow(outer, {0, -0.05f * p.r}, 0.06f * p.r, Color{0.02f, 0.02f, 0.08f, 0.5f});
    // A shape answers a signed distance, negative inside, so subtracting 0.03 r grows the circle
    // by that much. The gilt circle painted next leaves only a thin dark edge of it.
    canvas.Fill([&](Vector2 q) { return outer(q) - 0.03f * p.r; }, GoldRim);
    canvas.Fill(outer, GoldTop, GoldBottom, p.c.y - p.r, p.c.y + p.r);
    canvas.Bevel(outer, 0.08f * p.r, 0.6f);
    // Rivets around the gilt band, as on a ship's fitting.
    for (int32_t k = 0; k < 16; ++k) {
        // Sixteen steps of Pi/8 close the circle. At 0.905 r with a radius of 0.032 r, the rivets
        // stay within the gilt band between 0.8 r and r.
        const float a = static_cast<float>(k) * Platform::Numbers::Pi / 8.0f;
        const Vector2 at = p.c + Vector2{std::cos(a), std::sin(a)} * (0.905f * p.r);
        canvas.Fill(IconCanvas::Circle(at, 0.032f * p.r), Color::FromBytes(255, 246, 206), GoldRim, at.y - 4, at.y + 4);
    }
    const IconShape disc = IconCanvas::Circle(p.c, 0.8f * p.r);
    canvas.Fill([&](Vector2 q) { return disc(q) - 0.025f * p.r; }, GoldRim);
    canvas.Fill(disc, enamel.top, enamel.bottom, p.c.y - 0.8f * p.r, p.c.y + 0.8f * p.r);
    // A soft light in the enamel's upper half and a faint ring inside the rim.
    canvas.Glow(p.At(-0.15f, 0.25f), 0.62f * p.r, Color{1, 1, 1, 0.18f});
    canvas.Stroke(IconCanvas::Circle(p.c, 0.7f * p.r), 0.012f * p.r, Color{1, 0.92f, 0.7f, 0.35f});
    // The strength has the opposite sign to the gilt band's bevel, so the disc looks sunk where
    // the band looks raised.
    canvas.Bevel(disc, 0.05f * p.r, -0.5f);
}

void CompassRose(Painter& p) {
    // The shorter ivory star is turned by an eighth of a circle to fill the diagonals and goes
    // under the gold one. The hub comes last, to cover the point where the arms meet.
    p.Ivory(IconCanvas::Star(p.c, 0.46f * p.r, 0.12f * p.r, 4, Platform::Numbers::Pi / 4));
    p.Gold(IconCanvas::Star(p.c, 0.62f * p.r, 0.14f * p.r, 4, 0));
    // The north point in red, as every chart marks it.
    p.Relief(IconCanvas::Polygon(p.Points({{0, 0.62f}, {-0.1f, 0.12f}, {0.1f, 0.12f}})), Color::FromBytes(240, 84, 72),
             Color::FromBytes(150, 30, 36));
    p.Gold(IconCanvas::Circle(p.c, 0.1f * p.r));
}

void Ship(Painter& p) {
    // Sails first so the hull overlaps their foot.
    p.Ivory(IconCanvas::Polygon(p.Points({{-0.04f, 0.58f}, {-0.04f, -0.08f}, {-0.46f, -0.08f}}), 0.02f * p.r));
    p.Ivory(IconCanvas::Polygon(p.Points({{0.06f, 0.5f}, {0.06f, -0.08f}, {0.4f, -0.08f}}), 0.02f * p.r));
    // The mast goes over the inner edges of both sails, and the hull painted later hides its foot.
    p.Gold(IconCanvas::Capsule(p.At(0.01f, -0.14f), p.At(0.01f, 0.62f), 0.035f * p.r));
    p.Relief(IconCanvas::Polygon(p.Points({{0.01f, 0.7f}, {0.01f, 0.58f}, {0.2f, 0.64f}})),
             Color::FromBytes(240, 84, 72), Color::FromBytes(150, 30, 36));
    p.Relief(
        IconCanvas::Polygon(p.Points({{-0.58f, -0.14f}, {0.6f, -0.14f}, {0.4f, -0.4f}, {-0.42f, -0.4f}}), 0.03f * p.r),
        Color::FromBytes(176, 106, 56), Color::FromBytes(96, 50, 24));
    p.Gold(IconCanvas::Capsule(p.At(-0.52f, -0.2f), p.At(0.54f, -0.2f), 0.025f * p.r));
    // Waves under the keel.
    for (int32_t k = 0; k < 3; ++k) {
        const float x = -0.36f + 0.36f * static_cast<float>(k);
        // The box reaches from -0.62, the ring's centre, up to -0.38, so only the upper half of
        // each ring is left as a wave crest.
        p.canvas.Fill(IconCanvas::Intersect(IconCanvas::Ring(p.At(x, -0.62f), 0.15f * p.r, 0.04f * p.r),
                                            IconCanvas::Box(p.At(x, -0.5f), {0.2f * p.r, 0.12f * p.r}, 0)),
                      Color{0.85f, 0.95f, 1, 0.85f});
    }
}

void Lighthouse(Painter& p) {
    // The beams, behind everything, fanning from the lamp.
    for (const float side : {-1.0f, 1.0f})
        p.canvas.Fill(IconCanvas::Polygon(p.Points({{0, 0.38f}, {side * 0.7f, 0.58f}, {side * 0.7f, 0.26f}})),
                      Color{1, 0.95f, 0.6f, 0.42f});
    p.canvas.Glow(p.At(0, 0.38f), 0.32f * p.r, Color{1, 0.95f, 0.6f, 0.7f});
    // The outline is kept because the red bands below are cut with it, which makes them follow the
    // tower's taper.
    const IconShape tower =
        IconCanvas::Polygon(p.Points({{-0.2f, -0.5f}, {0.2f, -0.5f}, {0.12f, 0.24f}, {-0.12f, 0.24f}}));
    p.Ivory(tower);
    // The bands are wider than the tower and 0.16 high, so the lower one covers -0.42 to -0.26.
    // Each gets a gradient over its own height.
    for (const float y : {-0.34f, -0.04f})
        p.canvas.Fill(IconCanvas::Intersect(tower, IconCanvas::Box(p.At(0, y), {0.3f * p.r, 0.08f * p.r}, 0)),
                      Color::FromBytes(226, 70, 64), Color::FromBytes(160, 36, 40), p.c.y + (y - 0.08f) * p.r,
                      p.c.y + (y + 0.08f) * p.r);
    p.Gold(IconCanvas::Box(p.At(0, 0.27f), {0.17f * p.r, 0.03f * p.r}, 0.01f * p.r));
    p.Relief(IconCanvas::Box(p.At(0, 0.38f), {0.1f * p.r, 0.08f * p.r}, 0.02f * p.r), Color::FromBytes(255, 246, 170),
             Color::FromBytes(255, 196, 80));
    p.Relief(IconCanvas::Polygon(p.Points({{-0.15f, 0.46f}, {0.15f, 0.46f}, {0, 0.62f}}), 0.01f * p.r),
             Color::FromBytes(236, 84, 70), Color::FromBytes(150, 32, 38));
    p.Relief(IconCanvas::Box(p.At(0, -0.55f), {0.36f * p.r, 0.06f * p.r}, 0.04f * p.r), Color::FromBytes(126, 140, 152),
             Color::FromBytes(70, 80, 94));
}

void Anchor(Painter& p) {
    const IconShape ring = IconCanvas::Ring(p.At(0, 0.48f), 0.1f * p.r, 0.045f * p.r);
    const IconShape shaft = IconCanvas::Capsule(p.At(0, 0.36f), p.At(0, -0.5f), 0.055f * p.r);
    const IconShape stock = IconCanvas::Capsule(p.At(-0.28f, 0.24f), p.At(0.28f, 0.24f), 0.05f * p.r);
    // The box's upper edge lies at the ring's centre, -0.08, so only the lower half remains as the
    // curved arms.
    const IconShape arm = IconCanvas::Intersect(IconCanvas::Ring(p.At(0, -0.08f), 0.44f * p.r, 0.055f * p.r),
                                                IconCanvas::Box(p.At(0, -0.4f), {0.6f * p.r, 0.32f * p.r}, 0));
    const IconShape flukes =
        IconCanvas::Union(IconCanvas::Polygon(p.Points({{-0.54f, -0.02f}, {-0.34f, -0.06f}, {-0.5f, -0.22f}})),
                          IconCanvas::Polygon(p.Points({{0.54f, -0.02f}, {0.34f, -0.06f}, {0.5f, -0.22f}})));
    // The parts are joined before painting so that one rim and one shadow go round the whole
    // anchor; painted singly, each would draw its rim across the joints.
    p.Gold(IconCanvas::Union(IconCanvas::Union(ring, shaft), IconCanvas::Union(stock, IconCanvas::Union(arm, flukes))));
}

void Star(Painter& p) {
    p.Gold(IconCanvas::Star(p.At(0, -0.02f), 0.6f * p.r, 0.26f * p.r, 5, 0));
    // Its points reach 0.26, the inner radius of the gold star, so it fits the core and leaves the
    // five gold points bare.
    p.Ivory(IconCanvas::Star(p.At(0, -0.02f), 0.26f * p.r, 0.11f * p.r, 5, 0));
    for (const Vector2 at : {p.At(-0.46f, 0.42f), p.At(0.5f, 0.36f), p.At(0.42f, -0.48f)})
        StyleKitPaint::Sparkle(p.canvas, at, 0.11f * p.r, Color{1, 0.98f, 0.85f, 0.95f});
}

void Chart(Painter& p) {
    // A folded sea chart of three panels, the middle one in shade.
    const std::array<float, 4> xs{-0.52f, -0.17f, 0.17f, 0.52f};
    for (size_t k = 0; k < 3; ++k) {
        // The two lifts swap from panel to panel, so neighbours meet at the same height along a
        // fold: the first panel's right edge and the second's left are both lowered by 0.06.
        const float lift = k % 2 == 0 ? 0.06f : -0.06f;
        const float lift2 = k % 2 == 0 ? -0.06f : 0.06f;
        const IconShape panel = IconCanvas::Polygon(p.Points({{xs[k], -0.42f + lift},
                                                              {xs[k + 1], -0.42f + lift2},
                                                              {xs[k + 1], 0.42f + lift2},
                                                              {xs[k], 0.42f + lift}}),
                                                    0.01f * p.r);
        if (k == 1)
            p.Relief(panel, Color::FromBytes(232, 210, 160), Color::FromBytes(190, 160, 108));
        else
            p.Ivory(panel);
    }
    // The dashed course to an X.
    const std::array<Vector2, 6> course{Vector2{-0.4f, -0.24f}, {-0.26f, -0.06f}, {-0.08f, 0.02f},
                                        {0.08f, -0.02f},        {0.2f, 0.12f},    {0.28f, 0.24f}};
    for (const Vector2 at : course) p.canvas.Fill(IconCanvas::Circle(p.At(at.x, at.y), 0.034f * p.r), Ink);
    // The same bar turned 45 degrees each way about its own middle makes the cross, just past the
    // last dot of the course. The finer rim keeps the thin strokes from being swallowed.
    for (const float turn : {0.785f, -0.785f})
        p.Relief(IconCanvas::Rotate(IconCanvas::Capsule(p.At(0.38f, 0.22f), p.At(0.38f, 0.42f), 0.035f * p.r),
                                    p.At(0.38f, 0.32f), turn),
                 Color::FromBytes(240, 84, 72), Color::FromBytes(150, 30, 36), 0.012f);
}

void Crown(Painter& p) {
    const IconShape crown = IconCanvas::Polygon(p.Points({{-0.46f, -0.3f},
                                                          {0.46f, -0.3f},
                                                          {0.54f, 0.34f},
                                                          {0.26f, 0.06f},
                                                          {0, 0.46f},
                                                          {-0.26f, 0.06f},
                                                          {-0.54f, 0.34f}}),
                                                0.03f * p.r);
    p.Gold(crown);
    // The band goes over the crown's lower edge and hides it.
    p.Gold(IconCanvas::Box(p.At(0, -0.36f), {0.5f * p.r, 0.08f * p.r}, 0.04f * p.r));
    // The pearls sit a little above the polygon's tips, at 0.38 over 0.34 and at 0.52 over 0.46,
    // so they rest on the points.
    for (const Vector2 tip : {p.At(-0.54f, 0.38f), p.At(0, 0.52f), p.At(0.54f, 0.38f)})
        p.Ivory(IconCanvas::Circle(tip, 0.07f * p.r));
    const std::array<Color, 3> gems{Color::FromBytes(90, 200, 255), Color::FromBytes(240, 70, 90),
                                    Color::FromBytes(90, 230, 150)};
    // The gems stand 0.26 apart, and the middle one is larger, 0.09 against 0.065.
    for (int32_t k = 0; k < 3; ++k) {
        const Vector2 at = p.At(-0.26f + 0.26f * static_cast<float>(k), -0.08f);
        p.Relief(IconCanvas::Circle(at, (k == 1 ? 0.09f : 0.065f) * p.r), StyleKitPaint::Lighten(gems[k], 0.4f),
                 StyleKitPaint::Darken(gems[k], 0.35f), 0.015f);
    }
}

void Crew(Painter& p) {
    // A crest with three hero balls, the game's own heroes, under a laurel of two sprigs.
    const IconShape shield = IconCanvas::Polygon(p.Points({{-0.5f, 0.5f},
                                                           {0.5f, 0.5f},
                                                           {0.5f, -0.02f},
                                                           {0.32f, -0.38f},
                                                           {0, -0.6f},
                                                           {-0.32f, -0.38f},
                                                           {-0.5f, -0.02f}}),
                                                 0.05f * p.r);
    p.Gold(shield);
    // Growing by a negative amount shrinks the shield, leaving a gold border of 0.07 r around the
    // blue field.
    const IconShape field = IconCanvas::Grow(shield, -0.07f * p.r);
    p.canvas.Fill(field, Color::FromBytes(34, 74, 120), Color::FromBytes(14, 32, 66), p.c.y - 0.6f * p.r,
                  p.c.y + 0.5f * p.r);
    const std::array<Enamel, 3> balls{{{Color::FromBytes(255, 140, 90), Color::FromBytes(190, 50, 40)},
                                       {Color::FromBytes(130, 220, 255), Color::FromBytes(40, 110, 200)},
                                       {Color::FromBytes(170, 240, 140), Color::FromBytes(50, 150, 80)}}};
    const std::array<Vector2, 3> at{p.At(-0.2f, 0.16f), p.At(0.2f, 0.16f), p.At(0, -0.2f)};
    for (size_t k = 0; k < 3; ++k) {
        p.canvas.Shadow(IconCanvas::Circle(at[k], 0.17f * p.r), {0, -0.03f * p.r}, 0.04f * p.r,
                        Color{0, 0, 0.05f, 0.5f});
        // The gold disc is 0.025 r wider than the ball painted over it and shows as a thin ring.
        // The shadow before it and the highlight after it depend on this order.
        p.canvas.Fill(IconCanvas::Circle(at[k], 0.185f * p.r), GoldBottom);
        StyleKitPaint::Ball(p.canvas, at[k], 0.16f * p.r, balls[k].top, balls[k].bottom);
        p.canvas.Glow(at[k] + Vector2{-0.05f * p.r, 0.06f * p.r}, 0.07f * p.r, Color{1, 1, 1, 0.75f});
    }
    p.Ivory(IconCanvas::Star(p.At(0, 0.38f), 0.07f * p.r, 0.03f * p.r, 5, 0));
}

void Route(Painter& p) {
    // An open scroll with a dotted route from a harbour ring to a flag.
    const IconShape sheet = IconCanvas::Box(p.At(0, 0), {0.42f * p.r, 0.4f * p.r}, 0.02f * p.r);
    p.Ivory(sheet);
    // The rolls span 0.36 to 0.52 on either side and so cover the sheet's edges at 0.4; knobs
    // close their ends.
    for (const float y : {0.44f, -0.44f}) {
        p.Relief(IconCanvas::Capsule(p.At(-0.5f, y), p.At(0.5f, y), 0.08f * p.r), Color::FromBytes(236, 208, 150),
                 Color::FromBytes(168, 122, 70));
        for (const float x : {-0.56f, 0.56f}) p.Gold(IconCanvas::Circle(p.At(x, y), 0.06f * p.r));
    }
    // The dots lead from beside the harbour ring at (-0.28, -0.24) to the flagpole at 0.28.
    const std::array<Vector2, 7> dots{Vector2{-0.24f, -0.2f}, {-0.12f, -0.1f}, {0.0f, -0.12f}, {0.1f, -0.02f},
                                      {0.08f, 0.1f},          {0.14f, 0.2f},   {0.24f, 0.22f}};
    for (const Vector2 d : dots) p.canvas.Fill(IconCanvas::Circle(p.At(d.x, d.y), 0.03f * p.r), Ink);
    p.canvas.Stroke(IconCanvas::Circle(p.At(-0.28f, -0.24f), 0.05f * p.r), 0.02f * p.r, Ink);
    p.Gold(IconCanvas::Capsule(p.At(0.28f, 0.14f), p.At(0.28f, 0.36f), 0.018f * p.r));
    p.Relief(IconCanvas::Polygon(p.Points({{0.29f, 0.36f}, {0.29f, 0.24f}, {0.42f, 0.3f}})),
             Color::FromBytes(240, 84, 72), Color::FromBytes(150, 30, 36), 0.01f);
}

using Glyph = void (*)(Painter&);
// The day strip uses entries 0 to 6 for days 1 to 7; the last two are reached by asking Mark for 7
// or 8.
constexpr std::array<Glyph, 9> Glyphs{CompassRose, Ship, Lighthouse, Anchor, Star, Chart, Crown, Crew, Route};

// Paints the whole sheet in one pass, taking each place from Cell, so the painted cells and the
// parts Mark cuts out cannot drift apart.
void PaintSheet(IconCanvas& canvas) {
    const float side = static_cast<float>(FirstWeek::SheetPixels);
    for (int32_t i = 0; i < 9; ++i) {
        const Platform::Rect uv = FirstWeek::Cell(i);
        const Platform::Rect cell{uv.x * side, uv.y * side, uv.width * side, uv.height * side};
        // Must come before the drawing: the Painter's centre is half the cell's size with no
        // offset, so the canvas has to place it within the sheet.
        canvas.SetCell(cell);
        // The shorter side sets the radius, so the medallion stays round in a cell that is not
        // square. At 0.44 of that side, 0.06 is left at each edge for the dark rim and the shadow.
        Painter p{canvas, {cell.width * 0.5f, cell.height * 0.5f}, 0.44f * std::min(cell.width, cell.height)};
        Medallion(p, Enamels[static_cast<size_t>(i)]);
        Glyphs[static_cast<size_t>(i)](p);
        // The shine comes last, so it lies over the glyph as well as the enamel.
        canvas.Gloss(IconCanvas::Circle(p.c, 0.8f * p.r), p.c.y + 0.1f * p.r, p.c.y + 0.8f * p.r, 0.16f);
    }
    // Puts the canvas back to the full sheet, so nothing done with it afterwards is confined to
    // the ninth cell.
    canvas.SetCell({0, 0, side, side});
}

} // namespace

// Index 5 is column 2 of the middle row, so x is about 0.669 and y is 0.344. Negative indices give
// the first cell. There is no upper limit: 9 gives column 0 of the last row, the same as 6.
Platform::Rect FirstWeek::Cell(int32_t index) {
    const int32_t i = std::max(0, index);
    const Row& row = Rows[static_cast<size_t>(RowOf(i))];
    return {static_cast<float>(i % 3) / 3.0f + 0.002f, row.y, CellWidth, row.height};
}

// The limits are fractions of the host. The picture is returned so that the caller can tint it, as
// Select does for days still ahead.
Platform::Canvas::RawImage& FirstWeek::Mark(Platform::Canvas::Node& host, int32_t index, float minX, float minY,
                                            float maxX, float maxY) {
    Platform::Canvas::Node& box = UI::StarCourtArt::Square(host, "Daymark", minX, minY, maxX, maxY);
    Platform::Canvas::RawImage& picture =
        UI::StarCourtArt::Art(box, "Emblem" + std::to_string(index), SheetPath, 0, 0, 1, 1);
    if (!picture.Texture().id) {
        // No sheet ships: the painted one has the same cells.
        std::string resource = "UI/";
        resource += SheetPath;
        picture.SetTexture(StyleKitPaint::AuthoredOrPainted(resource, SheetPixels, SheetPixels, PaintSheet)->Handle());
        // White leaves the painted colours as they are, whatever tint the picture had while its
        // texture was missing.
        picture.SetColor(Color::White());
    }
    // Applies to a supplied sheet and a painted one alike, which is why both need the same layout.
    picture.SetUvRect(Cell(index));
    return picture;
}

} // namespace Pelloran::Screens::Voyage

namespace Pelloran::Screens::Voyage {

namespace {

// Emblems of days still ahead read a little cooler than reached ones.
constexpr Color AheadTint{0.85f, 0.89f, 0.96f, 1};
constexpr Color FrameTint = Color::FromBytes(126, 69, 17, 255);

// A missing context or service counts as no logins, so callers need no check of their own.
int32_t LoginDays(const GrowthJourneyContext* context) {
    return context && context->Service ? context->Service->Days() : 0;
}

} // namespace

// Keeps the address of `context`, not a copy. The touch handlers hold `this`, so the object must
// stay in place for as long as its nodes can be tapped. `jump` may be empty.
FirstWeek::FirstWeek(Platform::Canvas::Node& safe, const GrowthJourneyContext& context,
                     std::function<void(int32_t)> jump)
    : context_(&context), start_(std::move(jump)) {
    using Platform::Canvas::TextAnchor;
    using UI::StarCourtArt;
    Platform::Canvas::Node& banner =
        StarCourtArt::Card(safe, "SupplyBanner", StarCourtArt::Deep, 0.276f, 0.916f, 0.956f, 0.982f).GetNode();
    StarCourtArt::Label(banner, "GrowthTitle", "七日航海圖", 38, 0.038f, 0.045f, 0.607f, 0.966f, TextAnchor::MiddleLeft,
                        std::nullopt, false);
    days_ = &StarCourtArt::Label(banner, "Logins", "", 26, 0.612f, 0.06f, 0.964f, 0.94f, TextAnchor::MiddleRight,
                                 StarCourtArt::Gilt, false);

    Platform::Canvas::Node& week =
        StarCourtArt::Card(safe, "Week", StarCourtArt::Deep, 0.033f, 0.679f, 0.967f, 0.905f).GetNode();
    Platform::Canvas::Node& strip = StarCourtArt::Box(week, "DayStrip", 0.021f, 0.531f, 0.979f, 0.972f);
    // Days count from 1 and the member arrays from 0. Each cell is a seventh of the strip, so day
    // 3 spans 2/7 to 3/7.
    for (int32_t d = 1; d <= 7; ++d) {
        const auto i = static_cast<size_t>(d - 1);
        Platform::Canvas::Node& cell =
            StarCourtArt::Box(strip, "PlanDay" + std::to_string(d), static_cast<float>(d - 1) / 7.0f, 0.014f,
                              static_cast<float>(d) / 7.0f, 0.993f);
        StarCourtArt::Touch(cell, [this, d] { Select(d); });
        // The children are made from back to front: selection frame, emblem, reached stamp,
        // number.
        UI::StarCourtMedal& frame = StarCourtArt::Card(cell, "Selected", FrameTint, 0.027f, 0.022f, 0.973f, 0.978f);
        // The frame covers nearly the whole cell and would otherwise take the taps meant for the
        // cell itself; the number is set the same way.
        frame.SetRaycastTarget(false);
        highlights_[i] = &frame.GetNode();
        lamps_[i] = &Mark(cell, d - 1, 0.056f, 0.307f, 0.944f, 0.951f);
        stamps_[i] = &StarCourtArt::Medal(cell, "GoalReached", UI::StarCourtMedal::Cut::Jewel, StarCourtArt::Aqua,
                                          0.647f, 0.211f, 0.953f, 0.481f, 1)
                          .GetNode();
        Platform::Canvas::Text& number =
            StarCourtArt::Label(cell, "Number", std::to_string(d), 29, 0.052f, 0.021f, 0.948f, 0.327f,
                                TextAnchor::MiddleCenter, std::nullopt, false);
        number.SetRaycastTarget(false);
    }

    Platform::Canvas::Node& route = UI::VoyagePage::Paper(week, "Route", 0.012f, 0.026f, 0.988f, 0.519f);
    // The two notes and the button start without text, because Select writes them at the end of
    // the constructor and on every change.
    state_ =
        &UI::VoyagePage::Note(route, "DayLabel", "", 27, 0.007f, 0.599f, 0.657f, 0.964f, TextAnchor::MiddleLeft, false);
    goal_ = &UI::VoyagePage::Note(route, "Goal", "", 31, 0.007f, 0.038f, 0.654f, 0.596f, TextAnchor::MiddleLeft, true);
    // The kit's main gold action, whose deep ink reads on the gold face.
    travel_ = &UI::OrluneUi::Button(
        "PracticeDay", route, "", {0.669f, 0.093f}, {0.999f, 0.9f},
        [this] {
            // The day is read at the tap and not when the button is made, so one button serves
            // whichever day is selected.
            if (start_) start_(selected_);
        },
        true, 30);
    // Opens on the day matching the logins: 0 gives day 1, 3 gives day 3 and 12 gives day 7. It
    // must come last, since Select writes through the pointers set above.
    Select(std::clamp(LoginDays(context_), 1, 7));
}

// A day outside 1 to 7 leaves the selection as it was, which also keeps the index into Steps in
// range. All seven cells are set afresh, so the previous day needs no separate clearing.
void FirstWeek::Select(int32_t day) {
    if (day < 1 || day > 7) return;
    selected_ = day;
    const int32_t logins = LoginDays(context_);
    // The count shown stops at 7, though the raw count is used below. The lambda captures its
    // number by value and does not lean on this call's locals.
    Show(*days_, [shown = std::clamp(logins, 0, 7)] { return GameLanguage::Format("登入 {0} / 7", shown); });
    // Without a completion callback no day counts as done, and the empty function is never called.
    const bool known = context_ && context_->CompletedStep != nullptr;
    for (int32_t d = 1; d <= 7; ++d) {
        const auto i = static_cast<size_t>(d - 1);
        const bool done = known && context_->CompletedStep(d);
        highlights_[i]->SetActive(d == day);
        stamps_[i]->SetActive(done);
        // A day keeps its full colour if it is selected, completed or already reached by logins.
        // With three logins, an uncompleted day 5 stays cool until it is tapped.
        lamps_[i]->SetColor(d == day || done || d <= logins ? Color::White() : AheadTint);
    }
    const bool done = known && context_->CompletedStep(day);
    Show(*state_,
         [day, done] { return GameLanguage::Format(done ? "第 {0} 天　·　已完成" : "第 {0} 天　·　航行目標", day); });
    const Step& step = Steps[static_cast<size_t>(day - 1)];
    Say(*goal_, step.Goal);
    // While the service reports day 7 unclaimed, the button offers a look at the reward in place
    // of the step's own caption. Only the caption changes: a tap still passes 7 to the jump.
    // Without a service the step's caption is used.
    const bool sealed = day == 7 && context_ && context_->Service && !context_->Service->IsClaimed(7);
    if (Platform::Canvas::Text* label = LabelOf(*travel_))
        Say(*label, sealed ? std::string_view("查看獎勵") : step.Button);
}

// Keeps the day being viewed and does not return to the login day. The new context is again held
// by address and must live on after the call.
void FirstWeek::Refresh(const GrowthJourneyContext& context) {
    context_ = &context;
    Select(selected_);
}

} // namespace Pelloran::Screens::Voyage
