/*
 * Paints festival art in code: three banner sheets of three pictures each, a sheet of nine relics
 * and a chest for the shortcut atlas. Sheet picks the painter by path and hands it, with a pixel
 * size, to AuthoredOrPainted. A painter sets a Brush on one cell of the canvas and lays shapes
 * from back to front, since later paint covers earlier paint; y grows upwards from the foot of the
 * cell. Scattered details take their places from Hash, which depends on its arguments alone. The
 * banner painters begin with an opaque sky and end with Finish, which shades the left side and
 * draws the border over the rest.
 */
#include "screens/meta_art/festival_paintings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/numbers.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "ui/kit/cell_brush.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/style_kit_paint.h"

namespace Pelloran::Screens::MetaArt {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Numbers::Pi;

namespace {

// Painted below the authored size (the cells cut by fraction stay the same): sanitised builds paint slowly.
constexpr int32_t SheetWidth = 1024, SheetHeight = 1125, RelicPixels = 627, ShortcutPixels = 256;

// Channels are bytes from 0 to 255. The casts keep the low eight bits, so a value outside the
// range wraps: 256 would become 0.
Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                            static_cast<uint8_t>(a));
}

// A fixed scatter, the same picture on every device.
float Hash(int32_t i, int32_t salt) {
    // The answer is the fractional part of a large sine, between 0 and 1. Taking floor rather than
    // a plain cast keeps it positive for negative values: -2.3 gives -2.3 + 3 = 0.7. The salt
    // selects the series, and callers use a run of neighbouring salts for the position, size and
    // brightness of one scatter.
    const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    return v - std::floor(v);
}

// One painting in its cell of a sheet.
struct Brush : UI::CellBrush {
    using UI::CellBrush::CellBrush;

    // Lays a colour worked out at each pixel straight onto the cell: the wide washes need no shape.
    void Wash(int32_t y0, int32_t y1, int32_t x1, const std::function<Color(float x, float y)>& shade) {
        // The limits are cut to the cell here, so a caller may ask for rows below the foot or
        // above the top. The shade is asked at pixel centres, half a pixel in, and a clear answer
        // leaves the pixel alone. Colour and alpha go to the canvas separately: the colour as
        // opaque, its alpha as the coverage.
        for (int32_t y = std::max(0, y0); y < std::min(static_cast<int32_t>(h), y1); ++y)
            for (int32_t x = 0; x < std::min(static_cast<int32_t>(w), x1); ++x) {
                const Color c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (c.a > 0) canvas.Over(left + x, bottom + y, {c.r, c.g, c.b, 1}, c.a);
            }
    }
    // Turns fractions of the cell into points from its lower left corner. Values outside 0 to 1
    // are allowed; painters use them to run a shape past the edge, as the spotlight does from
    // 1.02.
    Vector2 At(float x, float y) const { return {w * x, h * y}; }

    void Poly(std::vector<Vector2> points, Color top, Color bottom, float round = 0) {
        // The bounds have to be measured before std::move gives the points away; the other way
        // round they would be taken from an emptied vector.
        const Rect r = Bounds(points, round);
        Fill(UI::IconCanvas::Polygon(std::move(points), round), r, top, bottom);
    }

    // The whole cell shaded from the horizon colour at `horizon` up to the zenith.
    void Sky(Color zenith, Color horizon, float from) {
        // Below h * from the row is pure horizon colour; above it t climbs to 1 at the top. With
        // from = 0.3 in a cell 375 high the climb starts at 112.5 and is half done at 243.75. from
        // must stay below 1, or the divisor becomes zero.
        for (int32_t y = 0; y < static_cast<int32_t>(h); ++y) {
            const float t = Platform::Numbers::SmoothStep(
                std::clamp((static_cast<float>(y) + 0.5f - h * from) / (h * (1 - from)), 0.0f, 1.0f));
            Color c = UI::StyleKitPaint::Mix(horizon, zenith, t);
            // Mixing may leave any alpha, so it is forced to 1. The sky therefore replaces
            // whatever the cell held and has to be the first thing painted.
            c.a = 1;
            for (int32_t x = 0; x < static_cast<int32_t>(w); ++x) canvas.Over(left + x, bottom + y, c, 1);
        }
    }
    // A soft band of light across the sky.
    void Haze(float y, float spread, Color tint) {
        // The strength is greatest at height y and reaches nothing at spread above and below it.
        // Squaring k softens the fade: halfway out k is 0.5 and a quarter of the tint's alpha is
        // left. The row limits match the band, so the rest of the cell is not visited.
        Wash(static_cast<int32_t>(h * (y - spread)), static_cast<int32_t>(h * (y + spread)) + 1,
             static_cast<int32_t>(w), [=, this](float, float py) {
                 const float k = std::clamp(1.0f - std::abs(py - h * y) / (h * spread), 0.0f, 1.0f);
                 return Color{tint.r, tint.g, tint.b, tint.a * k * k};
             });
    }
    // Stars fall to the right of from and higher than above, both fractions of the cell. The
    // default from leaves the left 30 percent empty.
    void Stars(int32_t count, int32_t salt, float above, float from = 0.3f) {
        for (int32_t i = 0; i < count; ++i) {
            const Vector2 p{w * (from + (1 - from) * Hash(i, salt)), h * (above + (1 - above) * Hash(i, salt + 1))};
            // Squaring the hash favours small stars. The radius runs from 1 to 3, and a hash
            // beyond about 0.84, roughly one star in six, passes 2.4 and becomes a sparkle.
            const float r = 1.0f + 2.0f * Hash(i, salt + 2) * Hash(i, salt + 2);
            if (r > 2.4f)
                Sparkle(p, r * 3.2f, Color{1, 0.96f, 0.86f, 0.9f});
            else
                Flat(UI::IconCanvas::Circle(p, r), {p.x - r, p.y - r, 2 * r, 2 * r},
                     Color{0.92f, 0.98f, 1, 0.45f + 0.4f * Hash(i, salt + 3)});
        }
    }
    // A sea from the foot up to the horizon with glinting swell lines.
    void Sea(float horizon, Color top, Color bottom, Color shine, int32_t salt) {
        // Box takes a centre and half extents. Its half width here is the full w, so both sides
        // lie outside the cell and no softened edge shows at the left or right.
        Fill(UI::IconCanvas::Box({w / 2, h * horizon / 2}, {w, h * horizon / 2}, 0), {0, 0, w, h * horizon}, top,
             bottom);
        for (int32_t i = 0; i < 34; ++i) {
            // The swell follows perspective: y / (h * horizon) is 0 at the foot and at most 0.95
            // near the horizon. There a line keeps 1 - 0.95 * 0.6 = 0.43 of its length, and its
            // thickness falls towards 1.1.
            const float y = h * horizon * Hash(i, salt) * 0.95f, x = w * (0.25f + 0.78f * Hash(i, salt + 1));
            const float len = w * (0.02f + 0.05f * Hash(i, salt + 2)) * (1 - y / (h * horizon) * 0.6f);
            Flat(UI::IconCanvas::Capsule({x - len, y}, {x + len, y}, 1.1f + 1.3f * (1 - y / (h * horizon))),
                 {x - len - 3, y - 3, 2 * len + 6, 6},
                 Color{shine.r, shine.g, shine.b, shine.a * (0.4f + 0.6f * Hash(i, salt + 3))});
        }
    }
    // A skyline along the foot, filled down to the bottom edge: the tops are joined by straight lines,
    // the edge softened over a pixel.
    void Ridge(const std::vector<Vector2>& tops, Color top, Color bottom) {
        // The highest point limits the rows that Wash visits and is also the height where the top
        // colour is reached, so lower hills stay closer to the bottom colour.
        float highest = 0;
        for (const Vector2& t : tops) highest = std::max(highest, t.y);
        std::vector<float> line(static_cast<size_t>(w) + 1, 0);
        for (size_t i = 0; i < line.size(); ++i) {
            const float x = static_cast<float>(i) + 0.5f;
            // Finds the segment over this column. The points must come in order of rising x, and
            // there must be at least one. With 13 points over a width of 1024 they stand 85.3
            // apart, so x = 100.5 falls in the segment with k = 1, at u = 0.18. Columns outside
            // the list keep the height of the nearest end, through the clamp.
            size_t k = 0;
            while (k + 2 < tops.size() && tops[k + 1].x < x) ++k;
            const Vector2 a = tops[k], b = tops[std::min(k + 1, tops.size() - 1)];
            const float u = b.x > a.x ? std::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f) : 0.0f;
            line[i] = a.y + (b.y - a.y) * u;
        }
        Wash(0, static_cast<int32_t>(highest) + 2, static_cast<int32_t>(w), [&](float x, float y) {
            Color c = UI::StyleKitPaint::Mix(bottom, top, std::clamp(y / std::max(1.0f, highest), 0.0f, 1.0f));
            // The distance from the pixel's centre to the line becomes its coverage. For a line at
            // 80.3 the pixel centred at 80.5 gets 80.3 - 80.5 + 0.5 = 0.3; a pixel half a unit or
            // more below the line is full.
            c.a *= std::clamp(line[static_cast<size_t>(x)] - y + 0.5f, 0.0f, 1.0f);
            return c;
        });
    }
    // The left falls into shade and a fine gilt border closes the picture, so ivory captions read.
    void Finish() {
        // The shade has its full alpha of 0.66 from the left edge to 0.36 w, half of that at 0.48
        // w, and is gone at 0.6 w. Details meant to stand out belong to the right of it. Finish
        // comes last in a banner, because anything painted later would lie over the shade and the
        // border.
        Wash(0, static_cast<int32_t>(h), static_cast<int32_t>(w * 0.6f) + 1, [this](float x, float) {
            const float k = Platform::Numbers::SmoothStep(std::clamp((w * 0.6f - x) / (w * 0.24f), 0.0f, 1.0f));
            return Color{0.02f, 0.04f, 0.09f, 0.66f * k};
        });
        GiltBorder();
    }
};

// Takes half sizes, as Box does: a circle of radius r fits in Around(c, r, r).
Rect Around(Vector2 c, float rx, float ry) { return {c.x - rx, c.y - ry, 2 * rx, 2 * ry}; }

// The sheet's banner cell for row 0..2 from the top.
Rect Row(const UI::IconCanvas& canvas, int32_t row) {
    // The canvas counts y from the foot, so the row number is turned round. On a sheet 1125 high a
    // cell is 375 high; row 0 starts at 750 and row 2 at 0.
    const float h = static_cast<float>(canvas.Height()) / 3;
    return {0, h * static_cast<float>(2 - row), static_cast<float>(canvas.Width()), h};
}

// An open wooden chest with gilt bands: the lid thrown back behind it, its gold heaped and shining.
void Chest(Brush& b, Vector2 c, float s) {
    // s is half the width of the box. The whole chest reaches from 0.78 s below c to 0.93 s above
    // it, which callers need when placing it. The order is lid, light, gold, gem and then the
    // front, which hides the lower part of the heap.
    const Color wood = Rgb(158, 78, 38), woodDark = Rgb(88, 38, 20), rim = Rgb(52, 22, 12);
    const Color gilt = Rgb(255, 218, 116), giltDark = Rgb(184, 112, 34), giltRim = Rgb(110, 60, 16);
    // The lid, hinged at the back and leaning away, its lining dark.
    const Vector2 hinge{c.x, c.y + s * 0.2f};
    const UI::IconShape lid = UI::IconCanvas::Polygon({{c.x - s * 0.98f, hinge.y},
                                                       {c.x + s * 0.98f, hinge.y},
                                                       {c.x + s * 1.08f, hinge.y + s * 0.72f},
                                                       {c.x - s * 1.08f, hinge.y + s * 0.72f}},
                                                      s * 0.08f);
    const Rect lidBox{c.x - s * 1.1f, hinge.y, s * 2.2f, s * 0.75f};
    b.Emblem(lid, lidBox, wood, woodDark, rim, 3);
    // The lining is the lid's own shape shrunk by 0.14 s, so a wooden frame of even width stays
    // visible around it.
    b.Flat(UI::IconCanvas::Grow(lid, -s * 0.14f), lidBox, Rgb(70, 30, 18));
    b.Emblem(UI::IconCanvas::Box({c.x, hinge.y + s * 0.66f}, {s * 1.06f, s * 0.07f}, 2),
             Around({c.x, hinge.y + s * 0.66f}, s * 1.06f, s * 0.07f), gilt, giltDark, giltRim, 2);
    // The light and the heap of gold.
    b.Glow({c.x, c.y + s * 0.3f}, s * 2.0f, Color{1, 0.86f, 0.4f, 0.7f});
    // Coins with odd k lie 0.12 s higher, which staggers them in two rows, and the square of kf
    // lowers the ends into a heap. The middle coin sits at 0.32 s above c; the outermost at 0.2 -
    // 0.25 = -0.05 s, behind the front of the box.
    for (int32_t k = 0; k < 11; ++k) {
        const float kf = static_cast<float>(k) - 5, row = static_cast<float>(k % 2);
        b.Ball({c.x + kf * s * 0.17f, c.y + s * (0.2f + 0.12f * row - 0.01f * kf * kf)}, s * 0.14f, Rgb(255, 242, 170),
               Rgb(214, 140, 30));
    }
    b.Emblem(UI::IconCanvas::Polygon({{c.x - s * 0.2f, c.y + s * 0.32f},
                                      {c.x, c.y + s * 0.62f},
                                      {c.x + s * 0.2f, c.y + s * 0.32f},
                                      {c.x, c.y + s * 0.2f}},
                                     1),
             Around({c.x, c.y + s * 0.41f}, s * 0.2f, s * 0.21f), Rgb(200, 255, 246), Rgb(40, 170, 160),
             Rgb(10, 60, 60), 1.5f);
    // The front of the box.
    const Rect body{c.x - s, c.y - s * 0.78f, 2 * s, s * 0.98f};
    // The body's top edge is -0.78 s + 0.98 s = 0.2 s above c, the height of the hinge, so box and
    // lid meet. Changing one of these numbers opens a gap or an overlap.
    b.Emblem(UI::IconCanvas::Box({c.x, body.y + body.height / 2}, {s, body.height / 2}, s * 0.1f), body, wood, woodDark,
             rim, 3);
    for (int32_t k = 0; k < 3; ++k) {
        const float y = body.y + body.height * (0.3f + 0.3f * static_cast<float>(k));
        b.Flat(UI::IconCanvas::Capsule({c.x - s * 0.9f, y}, {c.x + s * 0.9f, y}, 1), Around({c.x, y}, s * 0.9f, 2),
               Color{0.2f, 0.08f, 0.04f, 0.35f});
    }
    b.Emblem(UI::IconCanvas::Box({c.x, body.y + body.height - s * 0.06f}, {s * 1.02f, s * 0.08f}, 2),
             Around({c.x, body.y + body.height - s * 0.06f}, s * 1.02f, s * 0.08f), gilt, giltDark, giltRim, 2);
    for (const float x : {-0.7f, 0.7f})
        b.Emblem(UI::IconCanvas::Box({c.x + x * s, body.y + body.height / 2}, {s * 0.09f, body.height / 2}, 2),
                 Around({c.x + x * s, body.y + body.height / 2}, s * 0.09f, body.height / 2), gilt, giltDark, giltRim,
                 2);
    const Vector2 lock{c.x, body.y + body.height * 0.62f};
    b.Emblem(UI::IconCanvas::Box(lock, {s * 0.2f, s * 0.24f}, s * 0.07f), Around(lock, s * 0.2f, s * 0.24f), gilt,
             giltDark, giltRim, 2);
    b.Flat(UI::IconCanvas::Union(UI::IconCanvas::Circle({lock.x, lock.y + s * 0.04f}, s * 0.06f),
                                 UI::IconCanvas::Box({lock.x, lock.y - s * 0.06f}, {s * 0.025f, s * 0.08f}, 0)),
           Around(lock, s * 0.1f, s * 0.16f), Rgb(70, 30, 10));
}

// A sailing ship seen from the side: hull, two masts with full sails, a pennant at the top.
void Ship(Brush& b, Vector2 c, float s, Color sail, Color pennant, float lean) {
    // c lies within the hull, which reaches from 0.32 s below it to 0.2 s above. The sign of lean
    // decides which way the mast tops and sails shift: callers pass 1 for right and -1 for left.
    const Color hull = Rgb(122, 58, 34), hullDark = Rgb(60, 26, 18);
    b.Emblem(UI::IconCanvas::Polygon({{c.x - s * 1.1f, c.y + s * 0.12f},
                                      {c.x + s * 1.25f, c.y + s * 0.2f},
                                      {c.x + s * 0.86f, c.y - s * 0.32f},
                                      {c.x - s * 0.82f, c.y - s * 0.32f}},
                                     s * 0.03f),
             {c.x - s * 1.1f, c.y - s * 0.32f, s * 2.35f, s * 0.52f}, hull, hullDark, Rgb(36, 14, 10), 3);
    b.Flat(UI::IconCanvas::Capsule({c.x - s * 0.95f, c.y + s * 0.02f}, {c.x + s * 1.05f, c.y + s * 0.08f}, s * 0.025f),
           Around({c.x, c.y + s * 0.05f}, s * 1.1f, s * 0.05f), Rgb(255, 206, 110));
    for (int32_t k = 0; k < 5; ++k)
        b.Ball({c.x - s * 0.5f + s * 0.28f * static_cast<float>(k), c.y - s * 0.12f}, s * 0.04f, Rgb(255, 236, 170),
               Rgb(200, 130, 40));
    for (const float mx : {-0.3f, 0.42f}) {
        // The mast at 0.42 is the taller one, 1.45 s against 1.25 s. PaintReturn repeats both
        // numbers to hang its long pennant there, so they must change together.
        const float x = c.x + s * mx, top = c.y + s * (mx < 0 ? 1.25f : 1.45f);
        b.Flat(UI::IconCanvas::Capsule({x, c.y + s * 0.1f}, {x + lean * s * 0.1f, top}, s * 0.025f),
               {x - s * 0.05f, c.y, s * 0.15f, top - c.y}, Rgb(80, 40, 24));
        // The lower sail spans 0.28 s to 0.7 s above c and the upper one 0.78 s to 1.2 s. The
        // upper is also narrower, with a half width of 0.29 s instead of 0.36 s.
        for (int32_t k = 0; k < 2; ++k) {
            const float y0 = c.y + s * (0.28f + 0.5f * static_cast<float>(k)), y1 = y0 + s * 0.42f;
            const float half = s * (0.36f - 0.07f * static_cast<float>(k));
            // Each sail bellies out before the wind.
            std::vector<Vector2> cloth;
            // This loop walks the lower edge from left to right and the next one the upper edge
            // back again, so the points form one closed outline that does not cross itself. The
            // sine is zero at the corners and pulls the middle of an edge down.
            for (int32_t i = 0; i <= 6; ++i) {
                const float u = static_cast<float>(i) / 6;
                cloth.push_back({x - half + 2 * half * u + s * 0.04f * lean, y0 - s * 0.08f * std::sin(Pi * u)});
            }
            for (int32_t i = 0; i <= 6; ++i) {
                const float u = static_cast<float>(i) / 6;
                cloth.push_back({x + half * 1.02f - 2 * half * u + s * 0.1f * lean, y1 - s * 0.03f * std::sin(Pi * u)});
            }
            b.Emblem(UI::IconCanvas::Polygon(cloth, s * 0.02f),
                     {x - half - s * 0.12f, y0 - s * 0.1f, half * 2 + s * 0.3f, y1 - y0 + s * 0.12f}, sail,
                     UI::StyleKitPaint::Darken(sail, 0.22f), Rgb(90, 70, 60), 2);
            b.Flat(UI::IconCanvas::Capsule({x - half * 1.05f, y1}, {x + half * 1.05f + s * 0.1f * lean, y1}, s * 0.02f),
                   Around({x, y1}, half * 1.2f + s * 0.1f, s * 0.03f), Rgb(90, 50, 30));
        }
        // The pennant streams from the top.
        b.Poly({{x, top}, {x, top - s * 0.14f}, {x - s * 0.55f, top - s * 0.04f + s * 0.04f * lean}}, pennant,
               UI::StyleKitPaint::Darken(pennant, 0.3f));
    }
}

// Lit windows of a harbor town along the shore.
void Town(Brush& b, float x0, float x1, float base, float top, int32_t salt, Color stone, Color window) {
    // x0 and x1 are in pixels, while base and top are fractions of the cell height; callers
    // multiply the first pair by b.w themselves. With base 0.2 and top 0.32 the walls end between
    // 0.248 and 0.32 of the height, and the gable adds half a house width above that.
    const int32_t houses = 14;
    const float span = (x1 - x0) / houses;
    for (int32_t k = 0; k < houses; ++k) {
        const float x = x0 + span * static_cast<float>(k),
                    hh = b.h * (base + (top - base) * (0.4f + 0.6f * Hash(k, salt)));
        const float y0 = b.h * base;
        b.Poly({{x, y0}, {x + span * 0.96f, y0}, {x + span * 0.96f, hh}, {x + span * 0.48f, hh + span * 0.5f}, {x, hh}},
               UI::StyleKitPaint::Lighten(stone, 0.12f), stone);
        // About seven houses in ten show a light. The separate salt keeps this choice apart from
        // the house's height.
        if (Hash(k, salt + 5) > 0.3f)
            b.Flat(UI::IconCanvas::Box({x + span * 0.48f, (y0 + hh) / 2}, {span * 0.13f, span * 0.16f}, 1),
                   Around({x + span * 0.48f, (y0 + hh) / 2}, span * 0.13f, span * 0.16f), window);
    }
}

// The sky whale facing left: head at c, body tapering right to a fluke raised at about 2.4 s.
void SkyWhale(Brush& b, Vector2 c, float s) {
    // Two curves over the same u give the outline, the back on the way out and the belly on the
    // way home. The result is lopsided around c: the head reaches about 1.2 s to the left and the
    // fluke about 2.8 s to the right.
    const Color back = Rgb(112, 164, 236), deep = Rgb(40, 70, 150), rim = Rgb(14, 20, 56);
    std::vector<Vector2> outline;
    constexpr int32_t Steps = 10;
    // u = 0 is the snout at 1.2 s left of c, u = 1 the tail stock at 2.1 s right of it.
    const auto x = [&](float u) { return c.x - s * 1.2f + s * 3.3f * u; };
    for (int32_t i = 0; i <= Steps; ++i) { // the back, from the snout to the tail stock
        // The sine gives the thick head and has faded out at u = 0.64, where its argument stops at
        // Pi. From there 0.12 s of thickness and the rising u * u term remain. The max is needed
        // for pow: the sine of Pi as a float can fall just below zero, and a negative base with
        // the power 0.7 gives NaN.
        const float u = static_cast<float>(i) / Steps;
        outline.push_back(
            {x(u),
             c.y +
                 s * (0.12f + 0.55f * std::pow(std::max(0.0f, std::sin(Pi * std::min(1.0f, u * 1.25f + 0.2f))), 0.7f) *
                                  (1 - 0.75f * u)) +
                 s * 0.35f * u * u});
    }
    for (int32_t i = Steps; i >= 0; --i) { // the belly, back to the chin
        // At u = 1 the belly ends 0.3 s above c and the back 0.47 s above it. The fluke's stock at
        // 0.38 s is set between these two ends and has to follow if either curve changes.
        const float u = static_cast<float>(i) / Steps;
        outline.push_back(
            {x(u),
             c.y -
                 s * (0.1f + 0.5f * std::pow(std::max(0.0f, std::sin(Pi * std::min(1.0f, u * 1.3f + 0.15f))), 0.8f) *
                                 (1 - 0.8f * u)) +
                 s * 0.4f * u * u});
    }
    // On their own the curves end in an upright cut at the snout. The circle reaches 1.22 s left
    // of c, just beyond the cut, and rounds the head off.
    const UI::IconShape body =
        UI::IconCanvas::Union(UI::IconCanvas::Polygon(outline, s * 0.06f),
                              UI::IconCanvas::Circle({c.x - s * 0.72f, c.y + s * 0.04f}, s * 0.5f));
    const Rect bounds{c.x - s * 1.3f, c.y - s * 0.75f, s * 3.5f, s * 1.6f};
    // The fluke: two lobes spread from the tail stock.
    const Vector2 stock{x(1), c.y + s * 0.38f};
    // Painted before the body, so the body covers the joint at the tail stock.
    b.Emblem(UI::IconCanvas::Polygon({{stock.x - s * 0.1f, stock.y - s * 0.08f},
                                      {stock.x + s * 0.62f, stock.y + s * 0.62f},
                                      {stock.x + s * 0.42f, stock.y + s * 0.18f},
                                      {stock.x + s * 0.7f, stock.y - s * 0.2f},
                                      {stock.x - s * 0.1f, stock.y + s * 0.08f}},
                                     s * 0.07f),
             {stock.x - s * 0.2f, stock.y - s * 0.3f, s * 1.0f, s * 1.0f}, back, deep, rim, 2);
    b.Emblem(body, bounds, back, deep, rim, 3);
    // The body is shrunk by 0.05 s first, which leaves the dark rim visible, and the box then
    // keeps what lies lower than 0.22 s under c. The grooves are cut with this same shape and so
    // cannot run out over the back.
    const UI::IconShape belly = UI::IconCanvas::Intersect(
        UI::IconCanvas::Grow(body, -s * 0.05f),
        UI::IconCanvas::Box({c.x + s * 0.2f, c.y - s * 0.52f}, {s * 1.6f, s * 0.3f}, s * 0.2f));
    b.Fill(belly, {c.x - s * 1.4f, c.y - s * 0.82f, s * 3.2f, s * 0.6f}, Rgb(236, 242, 255), Rgb(176, 196, 236));
    for (int32_t k = 0; k < 5; ++k) {
        const float y = c.y - s * (0.3f + 0.08f * static_cast<float>(k));
        b.Flat(UI::IconCanvas::Intersect(
                   belly, UI::IconCanvas::Capsule({c.x - s * 1.2f, y}, {c.x + s * 1.6f, y + s * 0.12f}, 1.1f)),
               {c.x - s * 1.2f, y - 2, s * 2.8f, s * 0.12f + 4}, Color{0.55f, 0.62f, 0.8f, 0.8f});
    }
    // The long fin and the eye with its kind smile.
    b.Emblem(
        UI::IconCanvas::Polygon(
            {{c.x + s * 0.05f, c.y - s * 0.28f}, {c.x + s * 0.55f, c.y - s * 0.3f}, {c.x + s * 0.1f, c.y - s * 0.95f}},
            s * 0.05f),
        {c.x, c.y - s * 0.95f, s * 0.6f, s * 0.7f}, back, deep, rim, 2);
    b.Ball({c.x - s * 0.7f, c.y + s * 0.1f}, s * 0.09f, Rgb(255, 255, 255), Rgb(20, 30, 60));
    b.Flat(UI::IconCanvas::Capsule({c.x - s * 1.15f, c.y - s * 0.1f}, {c.x - s * 0.5f, c.y - s * 0.16f}, 1.3f), bounds,
           Rgb(30, 40, 90));
    // Star freckles along the back.
    for (int32_t k = 0; k < 7; ++k) {
        // The freckles follow the back as it tapers: the first lies 0.42 s above c and the last at
        // 0.42 - 0.24 + 0.1 = 0.28 s. The square term is divided by 36, the square of the last k,
        // so it reaches exactly 1 there.
        const Vector2 p{c.x + s * (-0.3f + 0.3f * static_cast<float>(k)),
                        c.y + s * (0.42f - 0.04f * static_cast<float>(k)) +
                            s * 0.1f * static_cast<float>(k * k) / 36.0f};
        b.Glow(p, s * 0.12f, Color{0.55f, 1, 0.9f, 0.8f});
    }
}

// 0: a harbor at first light; a chest on the pier under an arc of seven stars with a golden wake.
void PaintCheckIn(UI::IconCanvas& canvas) {
    Brush b(canvas, Row(canvas, 0));
    b.Sky(Rgb(24, 34, 86), Rgb(250, 170, 120), 0.3f);
    b.Haze(0.34f, 0.2f, Color{1, 0.78f, 0.5f, 0.5f});
    b.Stars(40, 3, 0.55f);
    b.Glow(b.At(0.67f, 0.36f), b.h * 0.7f, Color{1, 0.8f, 0.45f, 0.5f});
    // The opaque sea cuts the glow off at the horizon, so the light on the water has to be drawn
    // separately after it.
    b.Sea(0.3f, Rgb(66, 86, 142), Rgb(16, 30, 70), Color{1, 0.85f, 0.6f, 0.8f}, 5);
    // The golden wake across the water.
    for (int32_t k = 0; k < 14; ++k) {
        // u = 0 is the stroke just under the horizon, with a half width of 0.01 w and alpha 0.85.
        // Towards the foot the strokes grow to 0.06 w and fade to 0.35, so the wake opens towards
        // the viewer.
        const float u = static_cast<float>(k) / 13.0f, y = b.h * 0.28f * (1 - u), half = b.w * (0.01f + 0.05f * u);
        b.Flat(UI::IconCanvas::Capsule({b.w * 0.67f - half, y}, {b.w * 0.67f + half, y}, 2.2f),
               Around({b.w * 0.67f, y}, half + 3, 4), Color{1, 0.86f, 0.45f, 0.35f + 0.5f * (1 - u)});
    }
    // The pier on its posts and the chest on it.
    for (const float x : {0.55f, 0.62f, 0.72f, 0.79f})
        b.Emblem(UI::IconCanvas::Box(b.At(x, 0.14f), {b.w * 0.006f, b.h * 0.08f}, 2),
                 Around(b.At(x, 0.14f), b.w * 0.006f, b.h * 0.08f), Rgb(110, 70, 44), Rgb(50, 30, 20), Rgb(30, 16, 10),
                 1.5f);
    b.Emblem(UI::IconCanvas::Box(b.At(0.67f, 0.22f), {b.w * 0.14f, b.h * 0.035f}, 4),
             Around(b.At(0.67f, 0.22f), b.w * 0.14f, b.h * 0.035f), Rgb(130, 84, 52), Rgb(76, 44, 28), Rgb(40, 20, 12),
             2);
    Chest(b, b.At(0.67f, 0.43f), b.h * 0.17f);
    // Seven stars on an arc, the seventh the largest.
    for (int32_t k = 0; k < 7; ++k) {
        const float kf = static_cast<float>(k);
        // The step of 0.52 fits the sine to seven stars: k = 3 gives 1.56, close to half of Pi and
        // the top of the arc, and k = 6 gives 3.12, close to Pi, which brings the last star back
        // to the height of the first.
        const Vector2 p = b.At(0.56f + 0.04f * kf, 0.71f + 0.118f * std::sin(0.52f * kf));
        const float r = b.h * (k == 6 ? 0.06f : 0.04f);
        b.Glow(p, r * 2.4f, Color{1, 0.85f, 0.4f, 0.55f});
        b.Emblem(UI::IconCanvas::Star(p, r, r * 0.45f, 5, 0), Around(p, r, r), Rgb(255, 244, 180), Rgb(240, 160, 40),
                 Rgb(130, 70, 10), 2);
    }
    b.Finish();
}

// 1: a hero's wish rising as a crystal heart between two wings of light over a night cloud sea.
void PaintWish(UI::IconCanvas& canvas) {
    Brush b(canvas, Row(canvas, 1));
    b.Sky(Rgb(26, 18, 70), Rgb(150, 80, 160), 0.2f);
    b.Haze(0.3f, 0.25f, Color{1, 0.6f, 0.8f, 0.35f});
    b.Stars(60, 9, 0.35f);
    const Vector2 c = b.At(0.695f, 0.554f);
    b.Glow(c, b.h * 0.6f, Color{1, 0.7f, 0.9f, 0.55f});
    for (const float side : {-1.0f, 1.0f})
        for (int32_t k = 0; k < 5; ++k) {
            // Later feathers are steeper and shorter: the angle goes from 22.5 to about 80 degrees
            // and the length from 0.36 h to 0.2 h. Multiplying x alone by side mirrors the wing.
            const float kf = static_cast<float>(k), angle = (0.25f + 0.16f * kf) * Pi / 2,
                        len = b.h * (0.36f - 0.04f * kf);
            const Vector2 base{c.x + side * b.h * 0.09f, c.y + b.h * 0.02f * kf};
            const Vector2 tip{base.x + side * len * std::cos(angle) * 1.15f,
                              base.y + len * std::sin(angle) - b.h * 0.05f};
            const float wd = b.h * (0.035f - 0.003f * kf);
            // On one side the tip lies left of the base, so the bounds take the smaller x and an
            // absolute width; a plain difference would be negative there.
            b.Fill(UI::IconCanvas::Capsule(base, tip, wd),
                   {std::min(base.x, tip.x) - wd, std::min(base.y, tip.y) - wd, std::abs(tip.x - base.x) + 2 * wd,
                    std::abs(tip.y - base.y) + 2 * wd},
                   Rgb(255, 250, 244), Rgb(250, 170, 220));
        }
    const float r = b.h * 0.16f;
    // Comes after the wings, so that the crystal hides the roots of the feathers.
    b.Emblem(UI::IconCanvas::Polygon({{c.x, c.y + r * 1.3f},
                                      {c.x + r * 0.8f, c.y + r * 0.2f},
                                      {c.x, c.y - r * 1.2f},
                                      {c.x - r * 0.8f, c.y + r * 0.2f}},
                                     2),
             Around(c, r * 0.8f, r * 1.3f), Rgb(255, 220, 250), Rgb(200, 70, 170), Rgb(90, 20, 80), 3);
    b.Poly({{c.x, c.y + r * 1.1f},
            {c.x + r * 0.35f, c.y + r * 0.2f},
            {c.x, c.y - r * 0.3f},
            {c.x - r * 0.35f, c.y + r * 0.2f}},
           Color{1, 1, 1, 0.7f}, Color{1, 0.8f, 0.95f, 0.2f});
    b.Sparkle({c.x - r * 0.2f, c.y + r * 0.5f}, r * 0.5f, Color{1, 1, 1, 0.95f});
    std::vector<Vector2> far, near;
    // Both cloud lines need points from x = 0 to the full width, which is why k runs to 16
    // inclusive. Their sines differ in step, so the crests do not line up.
    for (int32_t k = 0; k <= 16; ++k) {
        const float x = b.w * static_cast<float>(k) / 16;
        far.push_back({x, b.h * (0.22f + 0.05f * std::sin(1.7f * static_cast<float>(k)))});
        near.push_back({x, b.h * (0.11f + 0.04f * std::sin(2.3f * static_cast<float>(k) + 1))});
    }
    b.Ridge(far, Rgb(176, 130, 210, 230), Rgb(96, 60, 150, 240));
    // The near bank is lower and must follow the far one, or the far bank would cover it.
    b.Ridge(near, Rgb(120, 84, 176, 250), Rgb(50, 32, 104));
    b.Finish();
}

// 2: the star voyage ship leaving harbor under a night of constellations, its helm wheel aglow.
void PaintVoyage(UI::IconCanvas& canvas) {
    Brush b(canvas, Row(canvas, 2));
    b.Sky(Rgb(10, 22, 60), Rgb(40, 96, 140), 0.25f);
    b.Stars(80, 15, 0.3f);
    // A constellation route across the sky.
    const Vector2 route[] = {b.At(0.52f, 0.82f), b.At(0.62f, 0.9f), b.At(0.72f, 0.8f), b.At(0.84f, 0.88f),
                             b.At(0.94f, 0.76f)};
    // Five points make four links. The bounds get 2 pixels more above and below, since a nearly
    // level link would otherwise have almost no height to be drawn in.
    for (int32_t k = 0; k + 1 < 5; ++k)
        b.Flat(UI::IconCanvas::Capsule(route[k], route[k + 1], 1.4f),
               {std::min(route[k].x, route[k + 1].x), std::min(route[k].y, route[k + 1].y) - 2,
                std::abs(route[k + 1].x - route[k].x), std::abs(route[k + 1].y - route[k].y) + 4},
               Color{0.7f, 0.95f, 1, 0.55f});
    // Placed after the links, so the sparkles sit on top of the joints.
    for (const Vector2 p : route) b.Sparkle(p, b.h * 0.04f, Color{0.85f, 1, 1, 0.95f});
    b.Sea(0.3f, Rgb(30, 76, 120), Rgb(8, 22, 50), Color{0.6f, 0.95f, 1, 0.7f}, 17);
    // The ship's c is at 0.3, the same height as the sea's horizon. The keel then lies 0.32 * 0.32
    // = 0.1 of the cell height lower, in the water.
    Ship(b, b.At(0.665f, 0.3f), b.h * 0.32f, Rgb(240, 236, 220), Rgb(115, 239, 207), 1);
    // The helm wheel glowing at the stern.
    const Vector2 c = b.At(0.547f, 0.411f);
    const float r = b.h * 0.06f;
    // The post runs from the hub down 1.8 r, to 0.411 - 0.108 = 0.303 of the height. Ring and
    // spokes are painted over it.
    b.Emblem(UI::IconCanvas::Box({c.x, c.y - r * 0.9f}, {r * 0.12f, r * 0.9f}, 1),
             Around({c.x, c.y - r * 0.9f}, r * 0.12f, r * 0.9f), Rgb(150, 90, 50), Rgb(80, 44, 24), Rgb(40, 20, 12),
             1.5f);
    b.Glow(c, r * 2.6f, Color{1, 0.85f, 0.45f, 0.6f});
    b.Emblem(UI::IconCanvas::Ring(c, r, r * 0.22f), Around(c, r * 1.1f, r * 1.1f), Rgb(255, 224, 140),
             Rgb(186, 112, 34), Rgb(90, 50, 12), 2);
    for (int32_t k = 0; k < 6; ++k) {
        // Six spokes stand 60 degrees apart. They end at 1.35 r, beyond the ring, and the ends
        // that stick out look like handles.
        const Vector2 d{std::cos(Pi * static_cast<float>(k) / 3), std::sin(Pi * static_cast<float>(k) / 3)};
        b.Flat(UI::IconCanvas::Capsule(c, c + d * (r * 1.35f), r * 0.09f), Around(c, r * 1.4f, r * 1.4f),
               Rgb(236, 176, 80));
    }
    b.Finish();
}

// 3: the first win's chest bursting open on a battlefield at noon, crossed banners behind it.
void PaintFirstWin(UI::IconCanvas& canvas) {
    Brush b(canvas, Row(canvas, 0));
    b.Sky(Rgb(40, 110, 190), Rgb(255, 210, 150), 0.25f);
    b.Haze(0.3f, 0.2f, Color{1, 0.9f, 0.7f, 0.5f});
    const Vector2 c = b.At(0.718f, 0.46f);
    // Sun rays behind the chest.
    for (int32_t k = 0; k < 12; ++k) {
        // Twelve rays stand 30 degrees apart, and the added 0.13 turns them all a little so that
        // none is exactly level or upright. n is d turned by a quarter, which makes a ray a
        // triangle with its point at c and a far end 0.14 h wide.
        const float a = Pi * static_cast<float>(k) / 6 + 0.13f;
        const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const float len = b.h * 0.9f, half = b.h * 0.07f;
        b.Poly({c, c + d * len + n * half, c + d * len - n * half}, Color{1, 0.95f, 0.7f, 0.28f},
               Color{1, 0.95f, 0.7f, 0.28f});
    }
    b.Glow(c, b.h * 0.55f, Color{1, 0.55f, 0.25f, 0.55f});
    std::vector<Vector2> hills;
    for (int32_t k = 0; k <= 12; ++k)
        hills.push_back(
            {b.w * static_cast<float>(k) / 12, b.h * (0.26f + 0.06f * std::sin(1.3f * static_cast<float>(k)))});
    // The hills cover the lower rays, so the light seems to come from behind the land.
    b.Ridge(hills, Rgb(120, 180, 90), Rgb(50, 110, 60));
    // Crossed banners.
    for (const float side : {-1.0f, 1.0f}) {
        // Foot and top lie on opposite sides of c.x, which makes the two poles cross, at about
        // 0.63 of the cell height. The cloth hangs outwards from the top, hence the min in its
        // bounds.
        const Vector2 foot{c.x - side * b.h * 0.35f, b.h * 0.18f}, top{c.x + side * b.h * 0.22f, b.h * 0.92f};
        b.Flat(UI::IconCanvas::Capsule(foot, top, 3),
               Around({(foot.x + top.x) / 2, (foot.y + top.y) / 2}, std::abs(top.x - foot.x) / 2 + 4,
                      (top.y - foot.y) / 2 + 4),
               Rgb(90, 50, 26));
        const Color cloth = side < 0 ? Rgb(220, 60, 50) : Rgb(40, 150, 130);
        b.Emblem(UI::IconCanvas::Polygon({top,
                                          {top.x + side * b.h * 0.3f, top.y - b.h * 0.04f},
                                          {top.x + side * b.h * 0.24f, top.y - b.h * 0.14f},
                                          {top.x + side * b.h * 0.3f, top.y - b.h * 0.24f},
                                          {top.x - side * b.h * 0.03f, top.y - b.h * 0.22f}},
                                         1),
                 {std::min(top.x, top.x + side * b.h * 0.3f), top.y - b.h * 0.24f, b.h * 0.3f, b.h * 0.24f},
                 UI::StyleKitPaint::Lighten(cloth, 0.2f), cloth, UI::StyleKitPaint::Darken(cloth, 0.5f), 2);
    }
    Chest(b, c, b.h * 0.18f);
    b.Finish();
}

// 4: this week's guest hero in a spotlight on a stage, the crowd's lanterns below.
void PaintVisitor(UI::IconCanvas& canvas) {
    Brush b(canvas, Row(canvas, 1));
    b.Sky(Rgb(30, 20, 60), Rgb(90, 40, 90), 0.2f);
    b.Stars(30, 23, 0.6f);
    // The cone, stage, pool of light and shadow are centred on nearly the same x, written out in
    // their own calls. Moving the hero means moving those numbers too.
    const Vector2 c = b.At(0.734f, 0.47f);
    // The spotlight cone from above onto the stage.
    b.Poly({b.At(0.7f, 1.02f), b.At(0.77f, 1.02f), b.At(0.86f, 0.25f), b.At(0.61f, 0.25f)},
           Color{0.75f, 1, 0.95f, 0.16f}, Color{0.75f, 1, 0.95f, 0.4f});
    // The stage, its boards lit where the light falls.
    b.Emblem(UI::IconCanvas::Box(b.At(0.734f, 0.18f), {b.w * 0.21f, b.h * 0.07f}, 6),
             Around(b.At(0.734f, 0.18f), b.w * 0.21f, b.h * 0.07f), Rgb(186, 124, 72), Rgb(92, 50, 30), Rgb(40, 20, 14),
             3);
    b.Emblem(UI::IconCanvas::Box(b.At(0.734f, 0.245f), {b.w * 0.215f, b.h * 0.012f}, 3),
             Around(b.At(0.734f, 0.245f), b.w * 0.215f, b.h * 0.012f), Rgb(255, 222, 130), Rgb(190, 116, 34),
             Rgb(100, 56, 14), 1.5f);
    b.Glow(b.At(0.734f, 0.26f), b.h * 0.26f, Color{0.7f, 1, 0.95f, 0.5f});
    // The dark capsule is the hero's shadow on the boards and has to be laid before the hero.
    b.Flat(UI::IconCanvas::Capsule(b.At(0.69f, 0.27f), b.At(0.778f, 0.27f), b.h * 0.018f),
           Around(b.At(0.734f, 0.27f), b.w * 0.06f, b.h * 0.03f), Color{0.05f, 0.05f, 0.12f, 0.4f});
    // A crimson valance and drapes frame the stage.
    for (const float x : {0.53f, 0.94f}) {
        // Bends the drape's inner corner towards the middle of the stage: for x = 0.53 it lies at
        // 0.53 + 0.03 + 0.02 = 0.58, and for x = 0.94 at 0.94 + 0.03 - 0.02 = 0.95.
        const float inner = x < 0.7f ? 0.05f : -0.05f;
        b.Emblem(UI::IconCanvas::Polygon({b.At(x, 1.02f), b.At(x + 0.06f, 1.02f), b.At(x + 0.03f + inner * 0.4f, 0.55f),
                                          b.At(x + 0.03f, 0.12f), b.At(x, 0.12f)},
                                         2),
                 {b.w * x, b.h * 0.12f, b.w * 0.07f, b.h * 0.9f}, Rgb(210, 50, 70), Rgb(110, 16, 40), Rgb(50, 6, 20),
                 2);
    }
    for (int32_t k = 0; k < 8; ++k) {
        // The scallops stand 0.058 w apart and are 0.068 w wide, so neighbours overlap and the
        // valance has no gaps. Their centres run from 0.555 to 0.961, across both drapes.
        const Vector2 p = b.At(0.555f + 0.058f * static_cast<float>(k), 0.96f);
        b.Emblem(UI::IconCanvas::Circle(p, b.w * 0.034f), Around(p, b.w * 0.034f, b.w * 0.034f), Rgb(220, 60, 80),
                 Rgb(130, 20, 46), Rgb(50, 6, 20), 2);
        b.Flat(UI::IconCanvas::Circle({p.x, p.y - b.w * 0.03f}, b.h * 0.012f),
               Around({p.x, p.y - b.w * 0.03f}, b.h * 0.012f, b.h * 0.012f), Rgb(255, 214, 110));
    }
    // The hero: a bright ball warrior with a cape, crest and sword.
    const float r = b.h * 0.15f;
    // The cape goes down first, then the sword and its guard, then the ball that covers their
    // inner parts. Crest and eyes follow, as they lie on the ball.
    b.Poly({{c.x - r * 0.9f, c.y - r * 1.2f},
            {c.x + r * 0.9f, c.y - r * 1.2f},
            {c.x + r * 0.7f, c.y + r * 0.2f},
            {c.x - r * 0.7f, c.y + r * 0.2f}},
           Rgb(200, 40, 70), Rgb(110, 20, 50), 3);
    b.Flat(UI::IconCanvas::Capsule({c.x + r * 1.0f, c.y - r * 0.6f}, {c.x + r * 1.35f, c.y + r * 1.4f}, r * 0.09f),
           Around({c.x + r * 1.2f, c.y + r * 0.4f}, r * 0.3f, r * 1.1f), Rgb(220, 240, 255));
    b.Flat(UI::IconCanvas::Capsule({c.x + r * 0.8f, c.y - r * 0.45f}, {c.x + r * 1.25f, c.y - r * 0.55f}, r * 0.1f),
           Around({c.x + r * 1.0f, c.y - r * 0.5f}, r * 0.35f, r * 0.2f), Rgb(255, 200, 90));
    // This call goes to the canvas itself, so it sets its own clip and gives the two heights
    // between which the colours run, c.y - r and c.y + r. ClearClip ends the limit before the
    // crest, which would otherwise lose its tip at 1.45 r.
    b.canvas.SetClip(Around(c, r * 1.4f, r * 1.4f));
    b.canvas.Emblem(UI::IconCanvas::Circle(c, r), Rgb(140, 250, 220), Rgb(30, 130, 120), Rgb(10, 50, 50), c.y - r,
                    c.y + r, 3);
    b.canvas.ClearClip();
    b.Emblem(UI::IconCanvas::Star({c.x, c.y + r * 1.05f}, r * 0.4f, r * 0.18f, 5, 0),
             Around({c.x, c.y + r * 1.05f}, r * 0.4f, r * 0.4f), Rgb(255, 240, 170), Rgb(230, 150, 40),
             Rgb(110, 60, 10), 2);
    for (const float side : {-1.0f, 1.0f})
        b.Flat(UI::IconCanvas::Circle({c.x + side * r * 0.35f, c.y + r * 0.1f}, r * 0.12f),
               Around({c.x + side * r * 0.35f, c.y + r * 0.1f}, r * 0.12f, r * 0.12f), Rgb(20, 40, 50));
    // Lanterns of the crowd.
    for (int32_t k = 0; k < 18; ++k) {
        // The lights lie between 0.03 and 0.08 of the height, in front of the stage. Those left of
        // 0.6 are dimmed afterwards by the shade in Finish.
        const Vector2 p = b.At(0.45f + 0.55f * Hash(k, 31), 0.03f + 0.05f * Hash(k, 32));
        b.Glow(p, b.h * 0.05f, Color{1, 0.75f, 0.4f, 0.6f});
    }
    b.Finish();
}

// 5: the star bingo board: a gilt three by three board floating in the sky, its lit stars joined.
void PaintBingo(UI::IconCanvas& canvas) {
    Brush b(canvas, Row(canvas, 2));
    b.Sky(Rgb(18, 40, 90), Rgb(80, 150, 200), 0.2f);
    b.Stars(60, 41, 0.3f);
    const Vector2 c = b.At(0.69f, 0.5f);
    const float s = b.h * 0.34f;
    b.Glow(c, s * 2.2f, Color{0.5f, 0.9f, 1, 0.4f});
    b.Emblem(UI::IconCanvas::Box(c, {s, s}, s * 0.12f), Around(c, s, s), Rgb(255, 226, 140), Rgb(190, 116, 36),
             Rgb(90, 48, 12), 3);
    // The dark field ends at 0.88 s, and the outer tiles at 0.58 s + 0.24 s = 0.82 s, so the tiles
    // stay clear of the gilt frame.
    b.Flat(UI::IconCanvas::Box(c, {s * 0.88f, s * 0.88f}, s * 0.08f), Around(c, s * 0.88f, s * 0.88f), Rgb(20, 56, 80));
    // Index k reads the board from the top left, row by row: k % 3 - 1 is the column from -1 to 1,
    // and 1 - k / 3 the row from 1 at the top to -1. So k = 2 is top right and k = 6 bottom left.
    // The line drawn at the end has fixed ends and does not read this table; entries 2, 4 and 6
    // must stay true for it to join lit stars.
    const bool lit[9] = {true, false, true, false, true, false, true, true, false};
    for (int32_t k = 0; k < 9; ++k) {
        const Vector2 p{c.x + s * 0.58f * static_cast<float>(k % 3 - 1),
                        c.y + s * 0.58f * static_cast<float>(1 - k / 3)};
        b.Emblem(UI::IconCanvas::Box(p, {s * 0.24f, s * 0.24f}, s * 0.05f), Around(p, s * 0.24f, s * 0.24f),
                 lit[k] ? Rgb(120, 240, 210) : Rgb(60, 100, 130), lit[k] ? Rgb(30, 140, 130) : Rgb(30, 56, 84),
                 Rgb(10, 30, 40), 2);
        if (lit[k]) {
            b.Glow(p, s * 0.3f, Color{1, 0.95f, 0.6f, 0.5f});
            b.Emblem(UI::IconCanvas::Star(p, s * 0.17f, s * 0.075f, 5, 0), Around(p, s * 0.17f, s * 0.17f),
                     Rgb(255, 246, 190), Rgb(240, 170, 50), Rgb(120, 70, 10), 1.5f);
        }
    }
    // The finished diagonal.
    b.Flat(UI::IconCanvas::Capsule({c.x - s * 0.58f, c.y - s * 0.58f}, {c.x + s * 0.58f, c.y + s * 0.58f}, 3),
           Around(c, s * 0.62f, s * 0.62f), Color{1, 0.95f, 0.7f, 0.75f});
    b.Finish();
}

// 6: the sky whale drifting over the harbor in a stormy dusk, lightning behind it.
void PaintSkyWhale(UI::IconCanvas& canvas) {
    Brush b(canvas, Row(canvas, 0));
    b.Sky(Rgb(28, 20, 60), Rgb(220, 110, 90), 0.2f);
    b.Haze(0.28f, 0.2f, Color{1, 0.6f, 0.45f, 0.45f});
    b.Stars(30, 51, 0.6f);
    // Storm clouds, lit from below by the low sun.
    for (int32_t k = 0; k < 12; ++k) {
        // The centres lie between 0.93 and 1.0 of the height, so the upper part of many clouds is
        // outside the cell and their paler undersides are what shows.
        const Vector2 p = b.At(0.3f + 0.065f * static_cast<float>(k), 0.93f + 0.07f * Hash(k, 52));
        const float r = b.h * (0.09f + 0.07f * Hash(k, 53));
        b.Fill(UI::IconCanvas::Circle(p, r), Around(p, r, r), Rgb(70, 54, 110, 235), Rgb(170, 96, 124, 235));
    }
    // This second row is higher, darker and opaque. Painted over the first, it closes the top of
    // the sky.
    for (int32_t k = 0; k < 12; ++k) {
        const Vector2 p = b.At(0.33f + 0.065f * static_cast<float>(k), 0.99f + 0.05f * Hash(k, 54));
        const float r = b.h * (0.08f + 0.05f * Hash(k, 55));
        b.Fill(UI::IconCanvas::Circle(p, r), Around(p, r, r), Rgb(46, 34, 84), Rgb(96, 62, 120));
    }
    b.Sea(0.2f, Rgb(90, 70, 120), Rgb(26, 20, 60), Color{1, 0.7f, 0.55f, 0.7f}, 55);
    // The town's base of 0.2 is the horizon given to Sea one call earlier. If one moves without
    // the other, the houses float above the water or stand in it.
    Town(b, b.w * 0.4f, b.w * 1.0f, 0.2f, 0.32f, 57, Rgb(40, 30, 64), Rgb(255, 200, 110));
    // The whale: a great head tapering to a raised fluke, a pale grooved belly and a long fin.
    const Vector2 c = b.At(0.7f, 0.6f);
    // In a cell of 1024 by 375 s is 75 and c.x about 717. The fluke ends some 2.8 s = 210 pixels
    // further right, near 927, so there is room for little more size or shift.
    const float s = b.h * 0.2f;
    SkyWhale(b, c, s);
    b.Finish();
}

// 7: a ship coming home at dusk with a long pennant streaming, the harbor lighthouse lit.
void PaintReturn(UI::IconCanvas& canvas) {
    Brush b(canvas, Row(canvas, 1));
    b.Sky(Rgb(50, 30, 90), Rgb(255, 150, 90), 0.3f);
    b.Haze(0.32f, 0.2f, Color{1, 0.75f, 0.45f, 0.55f});
    b.Glow(b.At(0.84f, 0.34f), b.h * 0.4f, Color{1, 0.82f, 0.5f, 0.8f});
    b.Ball(b.At(0.84f, 0.34f), b.h * 0.1f, Rgb(255, 248, 210), Rgb(255, 170, 90));
    b.Stars(24, 61, 0.65f);
    // The sun's disc reaches from 0.24 to 0.44 of the height. The sea comes after it and covers
    // the part below 0.3, which makes the sun look half sunk.
    b.Sea(0.3f, Rgb(180, 100, 110), Rgb(40, 30, 80), Color{1, 0.85f, 0.6f, 0.8f}, 63);
    // The lighthouse on its rock at the right edge.
    b.Poly({b.At(0.92f, 0.22f), b.At(1.01f, 0.22f), b.At(1.01f, 0.35f), b.At(0.9f, 0.3f)}, Rgb(70, 50, 80),
           Rgb(40, 26, 50));
    // The tower narrows from 0.04 w at the foot to 0.026 w under the lamp. It comes after the
    // rock, so its foot stands in front of it.
    b.Emblem(
        UI::IconCanvas::Polygon({b.At(0.945f, 0.3f), b.At(0.985f, 0.3f), b.At(0.978f, 0.66f), b.At(0.952f, 0.66f)}, 1),
        {b.w * 0.945f, b.h * 0.3f, b.w * 0.04f, b.h * 0.36f}, Rgb(250, 240, 230), Rgb(200, 170, 170), Rgb(60, 40, 50),
        2);
    b.Glow(b.At(0.965f, 0.7f), b.h * 0.14f, Color{1, 0.9f, 0.55f, 0.9f});
    Ship(b, b.At(0.7f, 0.32f), b.h * 0.26f, Rgb(250, 232, 200), Rgb(255, 200, 80), -1);
    // The long homeward pennant from the main mast.
    const Vector2 top = b.At(0.7f + 0.42f * 0.26f * b.h / b.w, 0.32f + 1.45f * 0.26f);
    // top repeats the arithmetic of Ship: a mast 0.42 s to the right and 1.45 s high, with s =
    // 0.26 h. At wants a fraction of the width for x, hence the factor b.h / b.w. In a cell of
    // 1024 by 375 that gives 0.7 + 0.04 = 0.74 across and 0.32 + 0.377 = 0.697 up.
    std::vector<Vector2> cloth{top};
    // Here the upper edge runs from the mast to the tail, 0.22 w to the left; the next loop brings
    // the lower edge back. Both use the same sine, so the wave does not change the width, which
    // shrinks from 0.06 h at the mast to 0.005 h at the tail.
    for (int32_t k = 1; k <= 8; ++k) {
        const float u = static_cast<float>(k) / 8;
        cloth.push_back({top.x - b.w * 0.22f * u, top.y + b.h * 0.05f * std::sin(5 * u) - b.h * 0.02f * u});
    }
    for (int32_t k = 8; k >= 0; --k) {
        const float u = static_cast<float>(k) / 8;
        cloth.push_back({top.x - b.w * 0.22f * u,
                         top.y - b.h * 0.06f * (1 - u) + b.h * 0.05f * std::sin(5 * u) - b.h * 0.025f * u});
    }
    // The pennant is filled on the canvas directly, with its own shading heights from 0.1 h below
    // the mast top to 0.05 h above it. The clip limits the painted area alone and is wider than
    // the cloth.
    b.Clip({top.x - b.w * 0.24f, top.y - b.h * 0.14f, b.w * 0.25f, b.h * 0.22f});
    b.canvas.Fill(UI::IconCanvas::Polygon(cloth, 1.5f), Rgb(255, 220, 110), Rgb(220, 70, 60), top.y - b.h * 0.1f,
                  top.y + b.h * 0.05f);
    b.canvas.ClearClip();
    b.Finish();
}

// 8: the snow lantern festival: a great lantern over a snowy square, small lanterns rising.
void PaintWinter(UI::IconCanvas& canvas) {
    Brush b(canvas, Row(canvas, 2));
    b.Sky(Rgb(14, 30, 70), Rgb(70, 110, 170), 0.25f);
    b.Stars(50, 71, 0.4f);
    std::vector<Vector2> snow;
    for (int32_t k = 0; k <= 12; ++k)
        snow.push_back(
            {b.w * static_cast<float>(k) / 12, b.h * (0.17f + 0.04f * std::sin(1.9f * static_cast<float>(k)))});
    // Snowy roofs behind the square.
    Town(b, b.w * 0.42f, b.w * 1.0f, 0.15f, 0.34f, 73, Rgb(40, 56, 96), Rgb(255, 210, 130));
    // Laid over the town, so drifts that rise above the houses' base of 0.15 hide their feet. The
    // snow line itself moves between 0.13 and 0.21.
    b.Ridge(snow, Rgb(240, 248, 255), Rgb(170, 200, 235));
    // Small lanterns rising.
    for (int32_t k = 0; k < 10; ++k) {
        // These come before the great lantern, so a small one that falls on the same spot passes
        // behind it.
        const Vector2 p = b.At(0.48f + 0.5f * Hash(k, 74), 0.3f + 0.6f * Hash(k, 75));
        const float s = b.h * (0.018f + 0.02f * Hash(k, 76));
        b.Glow(p, s * 3, Color{1, 0.7f, 0.35f, 0.55f});
        b.Emblem(UI::IconCanvas::Box(p, {s * 0.7f, s}, s * 0.5f), Around(p, s * 0.7f, s), Rgb(255, 210, 120),
                 Rgb(230, 90, 50), Rgb(110, 30, 20), 1);
    }
    // The great lantern.
    const Vector2 c = b.At(0.701f, 0.49f);
    const float s = b.h * 0.2f;
    b.Glow(c, s * 2.6f, Color{1, 0.75f, 0.4f, 0.6f});
    // The cord runs to 1.02 of the height, beyond the top edge, so the lantern seems to hang from
    // something outside the picture. The bounds end at the cell's own top.
    b.Flat(UI::IconCanvas::Capsule({c.x, c.y + s}, {c.x, b.h * 1.02f}, 2), {c.x - 3, c.y + s, 6, b.h - c.y - s},
           Rgb(80, 50, 30));
    b.Emblem(UI::IconCanvas::Box(c, {s * 0.82f, s}, s * 0.6f), Around(c, s * 0.82f, s), Rgb(255, 220, 130),
             Rgb(226, 70, 50), Rgb(100, 24, 16), 3);
    for (const float x : {-0.42f, 0.0f, 0.42f})
        b.Flat(UI::IconCanvas::Capsule({c.x + x * s, c.y - s * 0.85f}, {c.x + x * s, c.y + s * 0.85f}, 1.3f),
               Around(c, s, s), Color{0.6f, 0.15f, 0.1f, 0.5f});
    // The caps are centred on the lantern's upper and lower edges, so half of a cap lies over the
    // body and half stands out.
    for (const float y : {-1.0f, 1.0f})
        b.Emblem(UI::IconCanvas::Box({c.x, c.y + y * s}, {s * 0.45f, s * 0.1f}, 2),
                 Around({c.x, c.y + y * s}, s * 0.45f, s * 0.1f), Rgb(255, 226, 140), Rgb(180, 110, 30),
                 Rgb(90, 48, 12), 2);
    b.Emblem(UI::IconCanvas::Star(c, s * 0.3f, s * 0.16f, 6, 0), Around(c, s * 0.3f, s * 0.3f), Rgb(255, 255, 250),
             Rgb(190, 230, 255), Rgb(60, 100, 160), 1.5f);
    // The tassel starts at 1.1 s below c, which is where the lower cap ends: s plus its half
    // height of 0.1 s.
    b.Flat(UI::IconCanvas::Capsule({c.x, c.y - s * 1.1f}, {c.x, c.y - s * 1.5f}, 2.5f),
           Around({c.x, c.y - s * 1.3f}, 4, s * 0.25f), Rgb(230, 70, 50));
    // Drifting snow.
    for (int32_t k = 0; k < 50; ++k) {
        // The flakes fall in front of the lantern because they are painted after it. Their radius,
        // 1.2 to 3.4, is in pixels and does not grow with the sheet.
        const Vector2 p = b.At(0.3f + 0.7f * Hash(k, 77), 0.15f + 0.85f * Hash(k, 78));
        const float r = 1.2f + 2.2f * Hash(k, 79);
        b.Flat(UI::IconCanvas::Circle(p, r), Around(p, r, r), Color{1, 1, 1, 0.55f + 0.4f * Hash(k, 80)});
    }
    b.Finish();
}

// The relic cell in the painted sheet's own pixels, 2 pixels inside the grid.
Rect RelicCell(int32_t what, float scale) {
    // The grid lines belong to a sheet 1254 pixels square, counted from the top left, while the
    // canvas counts y from the foot. For what = 5 the column is 2 and the row 1: x = 819, width
    // 430, y = 1254 - 792 = 462 and height 392, which at a scale of 0.5 gives {409.5, 231, 215,
    // 196}. what has to lie between 0 and 8, or the tables are read past their ends.
    static constexpr int32_t Rows[4] = {2, 398, 794, 1224}, Cols[4] = {3, 419, 817, 1251};
    const int32_t c = what % 3, q = what / 3;
    return {static_cast<float>(Cols[c] + 2) * scale, static_cast<float>(1254 - (Rows[q + 1] - 2)) * scale,
            static_cast<float>(Cols[c + 1] - Cols[c] - 4) * scale,
            static_cast<float>(Rows[q + 1] - Rows[q] - 4) * scale};
}

// Relics are numbered from left to right and then downwards, and the number alone decides both the
// cell and the picture. One scale serves both directions, so the canvas must be square; Sheet asks
// for 627 by 627, which makes the scale 0.5.
void PaintRelics(UI::IconCanvas& canvas) {
    const float scale = static_cast<float>(canvas.Width()) / 1254.0f;
    for (int32_t what = 0; what < 9; ++what) {
        Brush b(canvas, RelicCell(what, scale));
        const Vector2 c = b.At(0.5f, 0.5f);
        // The cells differ in width and height, so the smaller side sets the size. A shape that
        // reaches s from the centre leaves at least a tenth of that side free.
        const float s = std::min(b.w, b.h) * 0.4f;
        switch (what) {
        case 0: { // Winter: a snow garden board, a frosted chequer of ice and snow.
            b.Emblem(UI::IconCanvas::Polygon(
                         {{c.x, c.y + s * 0.75f}, {c.x + s, c.y}, {c.x, c.y - s * 0.75f}, {c.x - s, c.y}}, s * 0.06f),
                     Around(c, s, s * 0.75f), Rgb(200, 236, 255), Rgb(90, 150, 210), Rgb(30, 60, 110), 3);
            // Squares with an even i + j are painted, eight of the sixteen, and the others let the
            // ice show. u and v run from -0.33 s to 0.33 s; using their sum for x and their
            // difference for y turns the grid by 45 degrees, and 0.75 flattens it like the board
            // beneath.
            for (int32_t i = 0; i < 4; ++i)
                for (int32_t j = 0; j < 4; ++j) {
                    if ((i + j) % 2) continue;
                    const float u = (static_cast<float>(i) - 1.5f) * 0.22f, v = (static_cast<float>(j) - 1.5f) * 0.22f;
                    const Vector2 p{c.x + s * (u + v), c.y + s * 0.75f * (v - u)};
                    b.Flat(UI::IconCanvas::Polygon({{p.x, p.y + s * 0.15f},
                                                    {p.x + s * 0.2f, p.y},
                                                    {p.x, p.y - s * 0.15f},
                                                    {p.x - s * 0.2f, p.y}}),
                           Around(p, s * 0.2f, s * 0.15f), Color{1, 1, 1, 0.75f});
                }
            b.Emblem(UI::IconCanvas::Star({c.x, c.y + s * 0.45f}, s * 0.26f, s * 0.1f, 6, 0),
                     Around({c.x, c.y + s * 0.45f}, s * 0.26f, s * 0.26f), Rgb(255, 255, 255), Rgb(170, 220, 255),
                     Rgb(50, 100, 170), 2);
            break;
        }
        case 1: { // Portal: a frost gate, an ice arch around a swirling teal well.
            // The circle's centre lies on the top edge of the box, at -0.4 s + 0.55 s = 0.15 s,
            // and both are 0.8 s in half width. That lets the straight sides run into the round
            // top without a step.
            const UI::IconShape arch =
                UI::IconCanvas::Union(UI::IconCanvas::Circle({c.x, c.y + s * 0.15f}, s * 0.8f),
                                      UI::IconCanvas::Box({c.x, c.y - s * 0.4f}, {s * 0.8f, s * 0.55f}, 0));
            b.Emblem(arch, {c.x - s * 0.8f, c.y - s * 0.95f, s * 1.6f, s * 1.9f}, Rgb(220, 246, 255),
                     Rgb(110, 170, 220), Rgb(30, 60, 110), 3);
            const UI::IconShape well = UI::IconCanvas::Grow(arch, -s * 0.16f);
            b.canvas.SetClip(Around(c, s, s));
            // The angle times 3 makes three arms, and d * 9 twists them further the farther out a
            // point lies. The factor on the angle must be a whole number, or a seam appears where
            // atan2 jumps from Pi to -Pi. The square root of d keeps the pale centre small: at d =
            // 0.25 the mix is already half way to the blue.
            b.canvas.Fill(well, [c, s](Vector2 p) {
                const float d = std::min(1.0f, std::hypot(p.x - c.x, p.y - c.y) / s);
                const float swirl = 0.5f + 0.5f * std::sin(std::atan2(p.y - c.y, p.x - c.x) * 3 + d * 9);
                return UI::StyleKitPaint::Mix(Rgb(230, 255, 250),
                                              UI::StyleKitPaint::Mix(Rgb(40, 170, 190), Rgb(20, 70, 130), swirl),
                                              std::sqrt(d));
            });
            b.canvas.ClearClip();
            for (const float x : {-0.9f, 0.9f})
                b.Emblem(UI::IconCanvas::Star({c.x + x * s, c.y + s * 0.6f}, s * 0.22f, s * 0.08f, 6, 0),
                         Around({c.x + x * s, c.y + s * 0.6f}, s * 0.22f, s * 0.22f), Rgb(255, 255, 255),
                         Rgb(160, 220, 255), Rgb(50, 100, 170), 1.5f);
            break;
        }
        case 2: { // Pennant: the homecoming banner on a gilt pole.
            b.Emblem(
                UI::IconCanvas::Capsule({c.x - s * 0.6f, c.y - s * 0.95f}, {c.x - s * 0.6f, c.y + s * 0.9f}, s * 0.07f),
                {c.x - s * 0.67f, c.y - s, s * 0.14f, s * 1.95f}, Rgb(255, 226, 140), Rgb(180, 110, 30),
                Rgb(80, 44, 10), 2);
            // The third point lies at 0.55 s, further in than its neighbours at 0.95 s and 0.9 s,
            // and so cuts the notch in the free end.
            b.Emblem(UI::IconCanvas::Polygon({{c.x - s * 0.55f, c.y + s * 0.8f},
                                              {c.x + s * 0.95f, c.y + s * 0.55f},
                                              {c.x + s * 0.55f, c.y + s * 0.15f},
                                              {c.x + s * 0.9f, c.y - s * 0.25f},
                                              {c.x - s * 0.55f, c.y - s * 0.05f}},
                                             s * 0.04f),
                     {c.x - s * 0.55f, c.y - s * 0.25f, s * 1.5f, s * 1.05f}, Rgb(255, 120, 100), Rgb(190, 40, 50),
                     Rgb(80, 14, 20), 3);
            b.Emblem(UI::IconCanvas::Star({c.x + s * 0.1f, c.y + s * 0.33f}, s * 0.22f, s * 0.1f, 5, 0),
                     Around({c.x + s * 0.1f, c.y + s * 0.33f}, s * 0.22f, s * 0.22f), Rgb(255, 246, 190),
                     Rgb(240, 170, 50), Rgb(120, 70, 10), 1.5f);
            b.Ball({c.x - s * 0.6f, c.y + s * 0.95f}, s * 0.11f, Rgb(255, 240, 170), Rgb(200, 120, 30));
            break;
        }
        case 3: { // Comet: a golden comet with its long wake.
            const Vector2 head{c.x + s * 0.4f, c.y + s * 0.4f}, tail{c.x - s * 0.75f, c.y - s * 0.75f};
            const UI::IconShape wake = UI::IconCanvas::Polygon(
                {tail, {head.x - s * 0.28f, head.y + s * 0.2f}, {head.x + s * 0.2f, head.y - s * 0.28f}}, s * 0.06f);
            b.Glow(c, s * 1.1f, Color{1, 0.8f, 0.35f, 0.35f});
            b.Emblem(wake, Around(c, s * 0.9f, s * 0.9f), Rgb(255, 236, 150), Rgb(236, 130, 40), Rgb(120, 60, 10), 2);
            for (int32_t k = 0; k < 3; ++k) {
                // off takes the values -0.12 s, 0 and 0.12 s. Adding it to x and taking it from y
                // moves a stroke at right angles to the wake's diagonal, so the three stay
                // parallel.
                const float off = (static_cast<float>(k) - 1) * s * 0.12f;
                b.Flat(UI::IconCanvas::Capsule({tail.x + s * 0.3f + off, tail.y + s * 0.3f - off},
                                               {head.x - s * 0.2f + off, head.y - s * 0.2f - off}, s * 0.025f),
                       Around(c, s, s), Color{1, 1, 0.85f, 0.7f});
            }
            b.Glow(head, s * 0.7f, Color{1, 0.85f, 0.4f, 0.8f});
            b.Emblem(UI::IconCanvas::Star(head, s * 0.45f, s * 0.2f, 5, 0), Around(head, s * 0.45f, s * 0.45f),
                     Rgb(255, 250, 210), Rgb(245, 170, 40), Rgb(130, 70, 10), 2);
            b.Sparkle({head.x - s * 0.1f, head.y + s * 0.12f}, s * 0.22f, Color{1, 1, 1, 0.95f});
            break;
        }
        case 4: { // Crystal: a faceted snow gem.
            b.Glow(c, s * 1.1f, Color{0.6f, 0.95f, 1, 0.5f});
            b.Emblem(UI::IconCanvas::Polygon({{c.x, c.y + s},
                                              {c.x + s * 0.66f, c.y + s * 0.3f},
                                              {c.x + s * 0.5f, c.y - s * 0.5f},
                                              {c.x, c.y - s},
                                              {c.x - s * 0.5f, c.y - s * 0.5f},
                                              {c.x - s * 0.66f, c.y + s * 0.3f}},
                                             2),
                     Around(c, s * 0.66f, s), Rgb(210, 250, 255), Rgb(60, 170, 210), Rgb(20, 70, 110), 3);
            // A paler inner facet, strong at the top and nearly clear at the foot, gives the flat
            // gem its depth.
            b.Poly({{c.x, c.y + s * 0.9f},
                    {c.x + s * 0.25f, c.y + s * 0.25f},
                    {c.x, c.y - s * 0.85f},
                    {c.x - s * 0.25f, c.y + s * 0.25f}},
                   Color{1, 1, 1, 0.55f}, Color{1, 1, 1, 0.1f});
            // A thin sliver at 0.3 s, the height where the outline is widest, marks the edge
            // between the gem's upper and lower faces.
            b.Poly({{c.x - s * 0.6f, c.y + s * 0.3f}, {c.x + s * 0.6f, c.y + s * 0.3f}, {c.x, c.y + s * 0.22f}},
                   Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.5f});
            b.Sparkle({c.x - s * 0.25f, c.y + s * 0.5f}, s * 0.3f, Color{1, 1, 1, 0.95f});
            break;
        }
        case 5: { // Whale: the sky whale as a charm, a star above its back.
            const float size = s * 0.58f;
            b.Glow(c, s * 1.1f, Color{0.5f, 0.8f, 1, 0.35f});
            // The whale reaches much further right of its own centre than left, so it is shifted
            // left by 0.7 of its size. It then spans about 1.1 s to the left and 1.2 s to the
            // right of the cell's middle.
            SkyWhale(b, {c.x - size * 0.7f, c.y - size * 0.15f}, size);
            b.Sparkle({c.x - s * 0.2f, c.y + s * 0.65f}, s * 0.25f, Color{0.8f, 1, 1, 0.95f});
            break;
        }
        case 6: { // Ship: a small voyage ship.
            // The masts rise far above the hull, so the ship is set 0.55 s low. The taller mast
            // then ends at 0.78 * 1.45 - 0.55 = 0.58 s above the middle, and the keel 0.8 s below
            // it.
            Ship(b, {c.x - s * 0.1f, c.y - s * 0.55f}, s * 0.78f, Rgb(245, 240, 225), Rgb(115, 239, 207), 1);
            break;
        }
        case 7: { // Towers: twin towers joined by a bridge, banners flying.
            for (const float x : {-0.45f, 0.45f}) {
                const Vector2 t{c.x + x * s, c.y};
                b.Emblem(UI::IconCanvas::Box({t.x, t.y - s * 0.15f}, {s * 0.26f, s * 0.8f}, 3),
                         {t.x - s * 0.26f, t.y - s * 0.95f, s * 0.52f, s * 1.6f}, Rgb(230, 220, 250),
                         Rgb(130, 120, 180), Rgb(40, 30, 70), 3);
                b.Emblem(UI::IconCanvas::Polygon(
                             {{t.x - s * 0.34f, t.y + s * 0.6f}, {t.x + s * 0.34f, t.y + s * 0.6f}, {t.x, t.y + s}}, 2),
                         {t.x - s * 0.34f, t.y + s * 0.6f, s * 0.68f, s * 0.4f}, Rgb(120, 200, 255), Rgb(40, 100, 180),
                         Rgb(14, 30, 70), 2);
                b.Flat(UI::IconCanvas::Box({t.x, t.y + s * 0.2f}, {s * 0.08f, s * 0.14f}, s * 0.08f),
                       Around({t.x, t.y + s * 0.2f}, s * 0.08f, s * 0.14f), Rgb(255, 210, 110));
            }
            // The towers' inner walls stand at 0.45 s - 0.26 s = 0.19 s from the middle. The
            // bridge reaches 0.25 s and is painted after them, so it overlaps both and leaves no
            // gap.
            b.Emblem(UI::IconCanvas::Box({c.x, c.y - s * 0.2f}, {s * 0.25f, s * 0.08f}, 2),
                     Around({c.x, c.y - s * 0.2f}, s * 0.25f, s * 0.08f), Rgb(255, 226, 140), Rgb(180, 110, 30),
                     Rgb(80, 44, 10), 2);
            break;
        }
        default: { // Arena: a round arena with glowing arches.
            // Reached for what = 8, the last relic. The broad lower ring comes first and the
            // narrower upper tier is laid over its top edge.
            b.Emblem(UI::IconCanvas::Box({c.x, c.y - s * 0.2f}, {s * 0.95f, s * 0.5f}, s * 0.2f),
                     Around({c.x, c.y - s * 0.2f}, s * 0.95f, s * 0.5f), Rgb(220, 150, 110), Rgb(120, 60, 50),
                     Rgb(50, 20, 20), 3);
            b.Emblem(UI::IconCanvas::Box({c.x, c.y + s * 0.4f}, {s * 0.75f, s * 0.18f}, s * 0.1f),
                     Around({c.x, c.y + s * 0.4f}, s * 0.75f, s * 0.18f), Rgb(240, 180, 130), Rgb(150, 80, 60),
                     Rgb(50, 20, 20), 2);
            // An arch is a box with a circle on it, centred on the box's top edge. Five of them
            // 0.36 s apart reach from -0.72 s to 0.72 s, inside the wall's half width of 0.95 s.
            for (int32_t k = 0; k < 5; ++k) {
                const float x = c.x + s * 0.36f * (static_cast<float>(k) - 2);
                b.Fill(UI::IconCanvas::Union(UI::IconCanvas::Box({x, c.y - s * 0.35f}, {s * 0.1f, s * 0.15f}, 0),
                                             UI::IconCanvas::Circle({x, c.y - s * 0.2f}, s * 0.1f)),
                       Around({x, c.y - s * 0.3f}, s * 0.12f, s * 0.25f), Rgb(255, 220, 130), Rgb(240, 120, 40));
            }
            for (const float x : {-0.6f, 0.6f}) {
                b.Flat(UI::IconCanvas::Capsule({c.x + x * s, c.y + s * 0.55f}, {c.x + x * s, c.y + s * 0.95f}, 2),
                       Around({c.x + x * s, c.y + s * 0.75f}, 3, s * 0.22f), Rgb(90, 50, 26));
                b.Poly({{c.x + x * s, c.y + s * 0.95f},
                        {c.x + x * s + s * 0.3f, c.y + s * 0.85f},
                        {c.x + x * s, c.y + s * 0.75f}},
                       Rgb(255, 110, 90), Rgb(200, 40, 50));
            }
            break;
        }
        }
    }
    // Leaves the canvas set to the whole sheet, whatever cell the nine brushes left behind.
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

// The seventh day's grand chest, closed, in the bottom third of the shortcut atlas (the lobby's two other
// rows are its own; without an authored atlas the lobby draws its plates instead).
void PaintShortcutChest(UI::IconCanvas& canvas) {
    // The square takes its side from the canvas width alone. Sheet asks for 256 by 768, so the
    // chest fills y from 0 to 256 and the rows above it are not painted here.
    const float side = static_cast<float>(canvas.Width());
    Brush b(canvas, {0, 0, side, side});
    const Vector2 c = b.At(0.5f, 0.47f);
    const float s = side * 0.36f;
    const Color violet = Rgb(132, 70, 196), violetDark = Rgb(64, 26, 116), rim = Rgb(34, 12, 60);
    const Color gilt = Rgb(255, 222, 120), giltDark = Rgb(190, 116, 34), giltRim = Rgb(110, 60, 16);
    b.Glow(c, s * 1.35f, Color{1, 0.84f, 0.42f, 0.55f});
    // The domed lid over the box.
    const UI::IconShape dome =
        UI::IconCanvas::Intersect(UI::IconCanvas::Circle({c.x, c.y - s * 0.05f}, s * 1.02f),
                                  UI::IconCanvas::Box({c.x, c.y + s * 0.45f}, {s, s * 0.44f}, s * 0.06f));
    // The box cuts the circle flat at 0.01 s above c, which makes the lid's foot, and trims the
    // crown at 0.89 s.
    b.Emblem(dome, {c.x - s, c.y, s * 2, s * 0.9f}, Rgb(166, 104, 226), violetDark, rim, 3);
    const Rect body{c.x - s, c.y - s * 0.72f, 2 * s, s * 0.78f};
    b.Emblem(UI::IconCanvas::Box({c.x, body.y + body.height / 2}, {s, body.height / 2}, s * 0.1f), body, violet,
             violetDark, rim, 3);
    // Gilt bands over lid and box, a rim where they meet.
    for (const float x : {-0.62f, 0.62f}) {
        // On the lid the band is cut with the dome itself, so its upper end follows the curve
        // instead of standing out above it.
        b.Emblem(UI::IconCanvas::Intersect(
                     dome, UI::IconCanvas::Box({c.x + x * s, c.y + s * 0.45f}, {s * 0.11f, s * 0.5f}, 0)),
                 Around({c.x + x * s, c.y + s * 0.45f}, s * 0.11f, s * 0.5f), gilt, giltDark, giltRim, 2);
        b.Emblem(UI::IconCanvas::Box({c.x + x * s, body.y + body.height / 2}, {s * 0.11f, body.height / 2}, 2),
                 Around({c.x + x * s, body.y + body.height / 2}, s * 0.11f, body.height / 2), gilt, giltDark, giltRim,
                 2);
    }
    // The lid begins at 0.01 s and the box ends at 0.06 s. This rim covers -0.07 s to 0.11 s and
    // so hides the seam, which is why it follows both.
    b.Emblem(UI::IconCanvas::Box({c.x, c.y + s * 0.02f}, {s * 1.05f, s * 0.09f}, 3),
             Around({c.x, c.y + s * 0.02f}, s * 1.05f, s * 0.09f), gilt, giltDark, giltRim, 2);
    // The star lock.
    const Vector2 lock{c.x, c.y - s * 0.1f};
    // The lock overlaps the rim, so it has to be painted after it, with the star on top.
    b.Emblem(UI::IconCanvas::Circle(lock, s * 0.3f), Around(lock, s * 0.3f, s * 0.3f), gilt, giltDark, giltRim, 2);
    b.Emblem(UI::IconCanvas::Star(lock, s * 0.22f, s * 0.1f, 5, 0), Around(lock, s * 0.22f, s * 0.22f),
             Rgb(200, 255, 246), Rgb(40, 170, 160), Rgb(10, 60, 60), 1.5f);
    b.Sparkle({c.x - s * 0.55f, c.y + s * 0.62f}, s * 0.3f, Color{1, 1, 1, 0.95f});
    b.Sparkle({c.x + s * 0.9f, c.y + s * 0.95f}, s * 0.2f, Color{1, 0.95f, 0.8f, 0.9f});
    canvas.SetCell({0, 0, side, static_cast<float>(canvas.Height())});
}

// The nine banners are numbered through the three sheets: picture n is row n % 3 of sheet n / 3,
// so 7 is the middle row of the dusk sheet. The rows do not overlap, and the order of the three
// calls does not matter.
void PaintDawn(UI::IconCanvas& canvas) {
    PaintCheckIn(canvas);
    PaintWish(canvas);
    PaintVoyage(canvas);
}
void PaintNoon(UI::IconCanvas& canvas) {
    PaintFirstWin(canvas);
    PaintVisitor(canvas);
    PaintBingo(canvas);
}
void PaintDusk(UI::IconCanvas& canvas) {
    PaintSkyWhale(canvas);
    PaintReturn(canvas);
    PaintWinter(canvas);
}

} // namespace

// The path is compared letter for letter, and an unknown one answers null, which the caller has to
// expect. The two special sheets are tested first, as they have their own pixel sizes; the
// remaining names come from Books and share one size.
std::shared_ptr<Platform::Render::Texture2D> FestivalPaintings::Sheet(std::string_view path) {
    const std::string resource = "UI/LobbyRefresh/" + std::string(path);
    if (path == "HarborRelics")
        return UI::StyleKitPaint::AuthoredOrPainted(resource, RelicPixels, RelicPixels, PaintRelics);
    if (path == "ShortcutAtlas")
        return UI::StyleKitPaint::AuthoredOrPainted(resource, ShortcutPixels, 3 * ShortcutPixels, PaintShortcutChest);
    // The painters are picked by the index in Books, so both lists must keep the same order, and
    // Books must not hold more names than there are painters here.
    const std::function<void(UI::IconCanvas&)> painters[] = {PaintDawn, PaintNoon, PaintDusk};
    for (size_t i = 0; i < Books.size(); ++i)
        if (path == Books[i])
            return UI::StyleKitPaint::AuthoredOrPainted(resource, SheetWidth, SheetHeight, painters[i]);
    return nullptr;
}

} // namespace Pelloran::Screens::MetaArt
