/*
 * Draws nine keepsake pictures and three wide vistas in code and puts them on screen as nodes. A
 * painter is a function that takes a Brush, which maps unit coordinates, y up, onto one cell of an
 * atlas canvas. PaintKeepsakes and PaintVistas run the painters cell by cell and are handed to
 * AuthoredOrPainted as callbacks. Cell and Strip give the rectangles for both painting and
 * showing, so the two sides agree. Keep and Vista build the nodes, and Shelf fills its slots
 * through Keep. Painters layer from back to front, so the order of their calls is part of the
 * picture.
 */
#include "screens/meta_art/fleet_artwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/online/cloud_fleet.h"
#include "platform/base/color.h"
#include "platform/base/numbers.h"
#include "platform/base/vector2.h"
#include "ui/kit/cell_brush.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/star_festival_motion.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::MetaArt {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::TextAnchor;
using Platform::Numbers::Pi;

namespace {

// Indexed by id - 1, so the order must match the painter table in PaintKeepsakes and the cells of
// Cell. Shelf passes these strings through GameLanguage::Translate before showing them, so
// changing one also changes the key that is looked up.
constexpr std::array<const char*, FleetArtwork::Keepsakes> Names = {
    "風鈴", "星臺圖紙", "心羽徽記", "朱羽翠鳥", "引星鏡", "紫曜天儀", "東風號", "浮空會館", "鐘甲玄龜"};
// The columns run 0 to 0.329, 0.335 to 0.661 and 0.665 to 1, leaving thin gaps that belong to no
// cell. The widths differ slightly, so a cell cannot be worked out as a plain third.
constexpr std::array<float, 3> ColumnX = {0, 0.335f, 0.665f}, ColumnW = {0.329f, 0.326f, 0.335f};
// Rows are listed from the top of the picture down while y counts up, so row 0 starts at 0.668 and
// row 2 at 0. Reversing the list would swap the first three keepsakes with the last three.
constexpr std::array<float, 3> RowY = {0.668f, 0.346f, 0}, RowH = {0.332f, 0.321f, 0.345f};

// Painted below an authored sheet's size; the cells are cut by fraction either way.
constexpr int32_t KeepsakePixels = 660, VistaWidth = 1024, VistaHeight = 1088;

// Channels are 0 to 255. The casts wrap instead of clamping, so 256 would come out as 0.
Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                            static_cast<uint8_t>(a));
}
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A fixed scatter, the same picture on every device.
float Hash(int32_t i, int32_t salt) {
    // The result depends on the two integers alone, with no generator state, so clouds and stars
    // can be painted in any order and still come out alike. Changing a salt or a constant
    // rearranges the scatter.
    const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    // Subtracting the floor also brings negative values into 0 to 1: -2.3 gives 0.7, where cutting
    // off the whole part would give -0.3.
    return v - std::floor(v);
}

// Returns a signed distance, negative inside. It is exact for a circle and an underestimate along
// the longer axis: with radii 40 and 20, a point 10 past the long end gives (50 / 40 - 1) * 20 =
// 5. Both radii must be above zero, since they divide.
UI::IconShape Ellipse(Vector2 c, float rx, float ry) {
    return [=](Vector2 p) {
        const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
        return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
    };
}
UI::IconShape EllipseRing(Vector2 c, float rx, float ry, float width) {
    const UI::IconShape e = Ellipse(c, rx, ry);
    return [=](Vector2 p) { return std::abs(e(p)) - width / 2; };
}

// One picture in its cell, in unit coordinates of the cell (y up); every layer is clipped to what it
// can reach so the painter only visits those pixels.
struct Brush : UI::CellBrush {
    using UI::CellBrush::CellBrush;
    bool rootClouds = false; // low cloud banks rise from beneath the picture's edge

    Vector2 P(float x, float y) const { return {w * x, h * y}; }
    // A square brush inside this one, `side` of the height across, its foot at `foot` and its centre at
    // x; a keepsake painted into it keeps its shape on a wide strip. Restore this brush after.
    Brush Square(float x, float foot, float side) const {
        // The side is taken from the height for both directions, so the cell is square however
        // wide this brush is. Foot plus side must stay within 1 to remain in the strip; the
        // tortoise uses 0.02 + 0.95 = 0.97.
        const float px = h * side;
        // The new brush starts with rootClouds false, whatever this one holds. That is why the
        // clouds FloatingHall paints keep their flat foot even inside a vista.
        return Brush(canvas,
                     {static_cast<float>(left) + w * x - px / 2, static_cast<float>(bottom) + h * foot, px, px});
    }
    // Points the canvas back at this brush's own cell. Without it, shapes drawn after a Square
    // brush would still be placed in the smaller cell.
    void Restore() { canvas.SetCell({static_cast<float>(left), static_cast<float>(bottom), w, h}); }
    // Radii and line widths are measured on the shorter side so that round things stay round,
    // while P stretches positions with the cell. On a strip 1020 by 357, S(0.05f) is about 18
    // pixels in both directions, but 0.05 across through P is 51.
    float S(float v) const { return std::min(w, h) * v; }
    // Takes two opposite corners and returns corner plus size. The corners must be given lower
    // left first, or the size turns negative.
    Rect Box(float x0, float y0, float x1, float y1) const { return {w * x0, h * y0, w * (x1 - x0), h * (y1 - y0)}; }

    // A polygon in unit coordinates with the object look.
    void Solid(const std::vector<Vector2>& unit, Color top, Color bottom, Color rim, float round = 2) {
        std::vector<Vector2> points;
        for (const Vector2 u : unit) points.push_back(P(u.x, u.y));
        // The bounds are measured before the next line moves the points away. Swapping the two
        // steps would measure a vector whose contents are already gone.
        const Rect r = Bounds(points, round);
        Emblem(UI::IconCanvas::Polygon(std::move(points), round), r, top, bottom, rim);
    }
    void Plain(const std::vector<Vector2>& unit, Color top, Color bottom, float round = 0) {
        std::vector<Vector2> points;
        for (const Vector2 u : unit) points.push_back(P(u.x, u.y));
        const Rect r = Bounds(points, round);
        Fill(UI::IconCanvas::Polygon(std::move(points), round), r, top, bottom);
    }
    // The ends are in unit coordinates, but the radius is a fraction of the shorter side. A
    // capsule reaches one radius beyond its end points, so the bounds are padded by that much and
    // one pixel more.
    void Stick(Vector2 a, Vector2 b, float radius, Color c) {
        const Vector2 pa = P(a.x, a.y), pb = P(b.x, b.y);
        const float r = S(radius);
        Flat(UI::IconCanvas::Capsule(pa, pb, r), Bounds({pa, pb}, r + 1), c);
    }

    // The vista washes: laid straight onto the pixels, since they cover whole strips.
    void Wash(float y0, float y1, float x0, float x1, const std::function<Color(float x, float y)>& shade) {
        // The upper limit is exclusive, and the extra 1 takes in a row that is only partly
        // covered. Clamping lets callers pass ranges beyond the cell: the halo in BellVista asks
        // for about -0.26 to 1.46 and gets the whole height.
        const int32_t ya = std::max(0, static_cast<int32_t>(h * y0)),
                      yb = std::min(static_cast<int32_t>(h), static_cast<int32_t>(h * y1) + 1);
        const int32_t xa = std::max(0, static_cast<int32_t>(w * x0)),
                      xb = std::min(static_cast<int32_t>(w), static_cast<int32_t>(w * x1) + 1);
        for (int32_t y = ya; y < yb; ++y)
            for (int32_t x = xa; x < xb; ++x) {
                // Shades are sampled at pixel centres, so a cell four pixels wide is read at
                // 0.125, 0.375, 0.625 and 0.875 and never exactly at 0 or 1.
                const float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
                const Color c = shade(u, v);
                // Shapes are given in pixels relative to the cell, but here the cell's corner is
                // added by hand because pixels are written directly. The shade's alpha becomes the
                // coverage of an opaque colour, capped at 1, and pixels with none are skipped.
                if (c.a > 0) canvas.Over(left + x, bottom + y, {c.r, c.g, c.b, 1}, std::min(c.a, 1.0f));
            }
    }
    // Covers the whole cell at full opacity, so it has to come first in a vista; anything painted
    // earlier would be lost. The two blends meet at 0.45, where both give the middle colour, so no
    // seam shows.
    void Sky(Color zenith, Color middle, Color horizon) {
        Wash(0, 1, 0, 1, [&](float, float v) {
            const Color c =
                v < 0.45f ? UI::StyleKitPaint::Mix(horizon, middle, Platform::Numbers::SmoothStep(v / 0.45f))
                          : UI::StyleKitPaint::Mix(middle, zenith, Platform::Numbers::SmoothStep((v - 0.45f) / 0.55f));
            return Alpha(c, 1);
        });
    }
    // A wide soft light, as a sun or moon behind haze.
    void Halo(float x, float y, float radius, Color tint) {
        // The radius is a fraction of the width, and the aspect turns it into a fraction of the
        // height so the light stays round. On a strip 1020 by 357, radius 0.3 is 306 pixels
        // across, and 0.3 * 2.857 of the height is 306 pixels as well.
        const float aspect = w / h;
        Wash(y - radius * aspect, y + radius * aspect, x - radius, x + radius, [=](float u, float v) {
            const float dx = u - x, dy = (v - y) / aspect;
            // The strength falls to zero at the radius and is squared in the next line, so halfway
            // out the light has a quarter of its alpha. The clamp matters in the corners of the
            // washed rectangle, which lie beyond the radius.
            const float k = std::clamp(1 - std::sqrt(dx * dx + dy * dy) / radius, 0.0f, 1.0f);
            return Alpha(tint, tint.a * k * k);
        });
    }
    // Uses the salts from salt to salt + 3. Stars start at 0.3 of the width, which leaves the far
    // caption side empty, and lie between `above` and the top edge.
    void Stars(int32_t count, int32_t salt, float above) {
        for (int32_t i = 0; i < count; ++i) {
            const Vector2 p = P(0.3f + 0.7f * Hash(i, salt), above + (1 - above) * Hash(i, salt + 1));
            // Squaring the hash favours small stars: radii run from 1 to 3 pixels, and only a hash
            // above about 0.81 passes the 2.3 that earns a sparkle, roughly one star in five. The
            // sizes are in pixels and do not grow with the cell.
            const float r = 1.0f + 2.0f * Hash(i, salt + 2) * Hash(i, salt + 2);
            if (r > 2.3f)
                Sparkle(p, r * 3.4f, Color{1, 0.96f, 0.86f, 0.9f});
            else
                Flat(UI::IconCanvas::Circle(p, r), {p.x - r, p.y - r, 2 * r, 2 * r},
                     Color{0.92f, 0.98f, 1, 0.4f + 0.45f * Hash(i, salt + 3)});
        }
    }
    // A bank of cloud: overlapping puffs, lit on top, shaded underneath.
    void Cloud(float x, float y, float width, float puff, Color lit, Color shade, int32_t salt) {
        // The puff size follows the shorter side and the bank's width follows the cell's width, so
        // on a wide strip a bank gets more puffs, not larger ones. Salts from salt to salt + 4 are
        // used.
        const float r0 = S(puff), base = h * y;
        // Puffs close enough to merge into one bank, then a crown of larger ones billowing over the middle.
        const int32_t n = std::max(4, static_cast<int32_t>(w * width / (r0 * 0.9f)) + 1);
        // The count puts neighbours at most 1.2 * r0 apart, and the smallest radius is 0.7 * r0,
        // so they overlap. For width 0.4 and puff 0.07 on a strip 1020 by 357, 408 / 22.5 gives
        // 18, plus one makes 19. The minimum of four also keeps n - 1 from being zero in the
        // division below.
        std::vector<std::pair<Vector2, float>> puffs;
        for (int32_t i = 0; i < n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n - 1);
            const float r = r0 * (0.7f + 0.5f * std::sin(Pi * u) + 0.25f * Hash(i, salt));
            puffs.push_back({{w * (x - width / 2 + width * u), base + r0 * 0.3f * (Hash(i, salt + 1) - 0.5f)}, r});
        }
        // Three crown puffs sit near 0.28, 0.5 and 0.72 of the bank, lifted by 0.55 to 0.85 of r0.
        // Their radii start at 1.05 * r0, so they rise above the row beneath them.
        for (int32_t k = 0; k < 3; ++k) {
            const float u = 0.28f + 0.22f * static_cast<float>(k) + 0.08f * (Hash(k, salt + 2) - 0.5f);
            puffs.push_back({{w * (x - width / 2 + width * u), base + r0 * (0.55f + 0.3f * Hash(k, salt + 3))},
                             r0 * (1.05f + 0.3f * Hash(k, salt + 4))});
        }
        // The union is seeded with the first puff, so the loop below starts at 1. The puffs are
        // merged into one shape and filled once, which keeps translucent colours from doubling
        // where circles overlap.
        UI::IconShape shape = UI::IconCanvas::Circle(puffs[0].first, puffs[0].second);
        float top = base;
        for (const auto& [c, r] : puffs) top = std::max(top, c.y + r);
        for (size_t i = 1; i < puffs.size(); ++i)
            shape = UI::IconCanvas::Union(shape, UI::IconCanvas::Circle(puffs[i].first, puffs[i].second));
        // A bank low in the picture rises from beneath its edge; a higher one floats on a flat foot.
        const bool low = rootClouds && base - r0 < 0.12f * h;
        // The rooted foot lies one pixel under the cell, so its cut is out of sight. In BellVista
        // the bank at 0.22 with puff 0.07 reaches down to 0.15, not below 0.12, and floats; the
        // one at 0.1 with puff 0.08 reaches 0.02 and is rooted.
        const float foot = low ? -1.0f : base - r0 * 0.6f;
        if (low) {
            const float half = w * width / 2;
            // The box runs from -1 to base + 1 and fills the space under the puffs across the
            // bank's width. Without it, sky would show through between the round undersides.
            shape = UI::IconCanvas::Union(shape, UI::IconCanvas::Box({w * x, base / 2}, {half, base / 2 + 1}, 0));
        }
        // The second shape is negative above the foot, so the intersection keeps what lies above
        // and slices the bank off flat.
        const UI::IconShape flat = UI::IconCanvas::Intersect(shape, [foot](Vector2 p) { return foot - p.y; });
        // Puff radii stay within 1.45 * r0, so the margin of 1.6 * r0 at each side holds the whole
        // bank. If the radii above grow, this margin must grow too, or the ends are cut off.
        const Rect r{w * (x - width / 2) - r0 * 1.6f, foot, w * width + r0 * 3.2f, top - foot};
        Fill(flat, r, lit, shade);
    }
    // The caption side falls into shade and a fine gilt border closes the picture, so ivory reads.
    void Finish() {
        // The shade is at its full 0.68 up to 0.34 of the width, half of that at 0.47 and zero at
        // 0.6, so the wash ends without an edge. It darkens what is already painted, so it must
        // follow the scene and come before the border.
        Wash(0, 1, 0, 0.6f, [](float u, float) {
            const float k = Platform::Numbers::SmoothStep(std::clamp((0.6f - u) / 0.26f, 0.0f, 1.0f));
            return Color{0.02f, 0.03f, 0.08f, 0.68f * k};
        });
        GiltBorder();
    }
};

const Color GiltTop = Rgb(255, 226, 130), GiltFoot = Rgb(196, 122, 36), GiltRim = Rgb(104, 56, 14);
const Color Ivory = Rgb(255, 246, 222), Shadow = Rgb(36, 22, 30);

// A temple bell: a gilt dome flaring to a lip, with raised bands and a boss to strike.
void BellShape(Brush& b, float cx, float cy, float s, Color top, Color foot, Color rim) {
    // The bell's profile from the crown down one side to the flared lip, mirrored.
    constexpr std::array<Vector2, 7> side = {Vector2{0.12f, 0.3f}, {0.19f, 0.27f},  {0.225f, 0.18f}, {0.235f, 0.04f},
                                             {0.26f, -0.13f},      {0.33f, -0.25f}, {0.37f, -0.3f}};
    // The right side is walked from crown to lip and the mirrored left side from lip to crown,
    // which gives 14 points in one unbroken loop. Walking both sides downwards would make the
    // outline cross itself.
    std::vector<Vector2> outline;
    for (const Vector2 p : side) outline.push_back({cx + p.x * s, cy + p.y * s});
    for (auto p = side.rbegin(); p != side.rend(); ++p) outline.push_back({cx - p->x * s, cy + p->y * s});
    b.Solid(outline, top, foot, rim, b.S(0.03f * s));
    b.Emblem(UI::IconCanvas::Ring(b.P(cx, cy + 0.36f * s), b.S(0.06f * s), b.S(0.03f * s)),
             {b.P(cx, 0).x - b.S(0.1f * s), b.P(0, cy + 0.26f * s).y, b.S(0.2f * s), b.S(0.2f * s)}, top, foot, rim, 2);
    for (const float y : {0.16f, -0.17f}) {
        // The half widths follow the profile at the two heights: the upper band is narrower
        // because the dome has not yet flared.
        const float half = y > 0 ? 0.225f : 0.27f;
        b.Stick({cx - half * s, cy + y * s}, {cx + half * s, cy + y * s}, 0.013f * s, Alpha(rim, 0.65f));
    }
    b.Stick({cx - 0.34f * s, cy - 0.27f * s}, {cx + 0.34f * s, cy - 0.27f * s}, 0.016f * s, Alpha(Ivory, 0.55f));
    const Vector2 boss = b.P(cx, cy - 0.03f * s);
    b.Ball(boss, b.S(0.05f * s), Ivory, foot);
}

void WindChime(Brush& b) {
    const Color glassTop = Rgb(214, 250, 246, 240), glassFoot = Rgb(86, 178, 196, 240), rim = Rgb(28, 82, 96);
    b.Glow(b.P(0.5f, 0.55f), b.S(0.46f), Alpha(Rgb(150, 240, 230), 0.45f));
    b.Stick({0.5f, 0.94f}, {0.5f, 0.8f}, 0.012f, Rgb(196, 60, 52));
    b.Flat(UI::IconCanvas::Ring(b.P(0.5f, 0.93f), b.S(0.035f), b.S(0.016f)), b.Box(0.44f, 0.87f, 0.56f, 0.99f),
           GiltFoot);
    // A circle and a rounded box are merged and then cut flat at 0.43 of the height, which gives a
    // dome with an open lip. The lambda holds the cut height by value, so it does not depend on
    // the brush. The red band drawn later lies along the cut.
    const UI::IconShape dome = UI::IconCanvas::Intersect(
        UI::IconCanvas::Union(UI::IconCanvas::Circle(b.P(0.5f, 0.6f), b.S(0.22f)),
                              UI::IconCanvas::Box(b.P(0.5f, 0.5f), {b.S(0.23f), b.S(0.1f)}, b.S(0.03f))),
        [y = b.P(0, 0.43f).y](Vector2 p) { return y - p.y; });
    b.Emblem(dome, b.Box(0.26f, 0.43f, 0.74f, 0.83f), glassTop, glassFoot, rim, 3);
    // Painted goldfish round the glass and a red band at the lip.
    for (int32_t k = 0; k < 3; ++k) {
        // The middle fish is raised by 0.06 so the three do not stand in a row. The tails start
        // 0.035 right of the centre, inside the body's 0.04, so no gap shows, and the fish face
        // left.
        const Vector2 c = b.P(0.38f + 0.12f * static_cast<float>(k), 0.6f + (k == 1 ? 0.06f : 0.0f));
        b.Flat(Ellipse(c, b.S(0.04f), b.S(0.022f)), {c.x - b.S(0.07f), c.y - b.S(0.04f), b.S(0.14f), b.S(0.08f)},
               Rgb(236, 92, 52));
        b.Flat(UI::IconCanvas::Polygon({c + Vector2{b.S(0.035f), 0}, c + Vector2{b.S(0.065f), b.S(0.025f)},
                                        c + Vector2{b.S(0.065f), -b.S(0.025f)}}),
               {c.x, c.y - b.S(0.04f), b.S(0.08f), b.S(0.08f)}, Rgb(250, 150, 70));
    }
    b.Stick({0.28f, 0.45f}, {0.72f, 0.45f}, 0.022f, Rgb(206, 56, 48));
    b.Stick({0.5f, 0.44f}, {0.5f, 0.34f}, 0.008f, Rgb(120, 40, 36));
    b.Ball(b.P(0.5f, 0.36f), b.S(0.03f), GiltTop, GiltFoot);
    // The paper strip the wind catches.
    const UI::IconShape strip = UI::IconCanvas::Rotate(
        UI::IconCanvas::Box(b.P(0.52f, 0.19f), {b.S(0.075f), b.S(0.13f)}, b.S(0.012f)), b.P(0.5f, 0.33f), 0.14f);
    b.Emblem(strip, b.Box(0.38f, 0.03f, 0.66f, 0.34f), Rgb(255, 238, 204), Rgb(232, 196, 150), Rgb(150, 70, 50), 2.5f);
    b.Sparkle(b.P(0.535f, 0.19f), b.S(0.05f), Rgb(214, 64, 56));
    b.Sparkle(b.P(0.36f, 0.74f), b.S(0.06f), Alpha(Ivory, 0.95f));
}

void Blueprint(Brush& b) {
    const Color paperTop = Rgb(70, 132, 214), paperFoot = Rgb(34, 72, 150), rim = Rgb(16, 34, 84);
    const UI::IconShape sheet = UI::IconCanvas::Rotate(
        UI::IconCanvas::Box(b.P(0.5f, 0.5f), {b.S(0.3f), b.S(0.3f)}, b.S(0.02f)), b.P(0.5f, 0.5f), -0.14f);
    b.Emblem(sheet, b.Box(0.12f, 0.12f, 0.88f, 0.88f), paperTop, paperFoot, rim, 3);
    const Vector2 c = b.P(0.5f, 0.5f);
    const Color line = Alpha(Rgb(214, 238, 255), 0.85f);
    b.Flat(UI::IconCanvas::Ring(c, b.S(0.19f), b.S(0.01f)), b.Box(0.28f, 0.28f, 0.72f, 0.72f), line);
    b.Flat(UI::IconCanvas::Ring(c, b.S(0.11f), b.S(0.007f)), b.Box(0.36f, 0.36f, 0.64f, 0.64f), Alpha(line, 0.6f));
    const std::array<Vector2, 6> dots = {Vector2{0.36f, 0.62f}, {0.47f, 0.7f},  {0.62f, 0.64f},
                                         {0.58f, 0.46f},        {0.42f, 0.38f}, {0.66f, 0.33f}};
    // Joins neighbouring dots, five lines for six dots, and leaves the figure open. Testing i + 1
    // keeps dots[i + 1] within the array. The sparkles come afterwards so they cover the line
    // ends.
    for (size_t i = 0; i + 1 < dots.size(); ++i) b.Stick(dots[i], dots[i + 1], 0.005f, Alpha(line, 0.75f));
    for (const Vector2 d : dots) b.Sparkle(b.P(d.x, d.y), b.S(0.04f), Ivory);
    b.Stick({0.3f, 0.5f}, {0.7f, 0.5f}, 0.003f, Alpha(line, 0.4f));
    b.Stick({0.5f, 0.3f}, {0.5f, 0.7f}, 0.003f, Alpha(line, 0.4f));
    // The rolled ends.
    for (const float y : {0.83f, 0.17f}) {
        // The two rolls shift in opposite directions to go with the tilted sheet: at y 0.83 the
        // shift is about -0.046 and the roll starts at 0.246, while at 0.17 it starts at 0.154.
        const float shift = (0.5f - y) * 0.14f;
        b.Emblem(UI::IconCanvas::Capsule(b.P(0.2f - shift, y), b.P(0.8f - shift, y - 0.08f * (y - 0.5f)), b.S(0.05f)),
                 b.Box(0.12f, y - 0.08f, 0.9f, y + 0.08f), Rgb(240, 226, 190), Rgb(196, 168, 118), Rgb(96, 70, 40),
                 2.5f);
    }
    b.Ball(b.P(0.18f, 0.83f), b.S(0.04f), GiltTop, GiltFoot);
    b.Ball(b.P(0.78f, 0.84f), b.S(0.04f), GiltTop, GiltFoot);
}

void HeartFeather(Brush& b) {
    const Vector2 c = b.P(0.5f, 0.5f);
    b.Glow(c, b.S(0.5f), Alpha(Rgb(255, 200, 120), 0.4f));
    b.Emblem(UI::IconCanvas::Circle(c, b.S(0.36f)), b.Box(0.14f, 0.14f, 0.86f, 0.86f), GiltTop, GiltFoot, GiltRim,
             3.5f);
    b.Fill(UI::IconCanvas::Circle(c, b.S(0.29f)), b.Box(0.2f, 0.2f, 0.8f, 0.8f), Rgb(40, 112, 104), Rgb(16, 58, 62));
    for (int32_t k = 0; k < 12; ++k) {
        // Twelve studs at steps of Pi / 6. Their drawing box is a fixed 8 pixels while the radius
        // follows the cell: in a cell about 203 pixels high the radius is 2.4, and it must stay
        // under 4 to fit.
        const Vector2 d{std::cos(Pi * static_cast<float>(k) / 6), std::sin(Pi * static_cast<float>(k) / 6)};
        b.Flat(UI::IconCanvas::Circle(c + d * b.S(0.325f), b.S(0.012f)),
               {c.x + d.x * b.S(0.325f) - 4, c.y + d.y * b.S(0.325f) - 4, 8, 8}, Ivory);
    }
    // The heart: two lobes on a turned square.
    const float s = b.S(0.13f);
    const Vector2 h = c + Vector2{0, -b.S(0.02f)};
    const UI::IconShape heart = UI::IconCanvas::Union(
        UI::IconCanvas::Union(UI::IconCanvas::Circle(h + Vector2{-s * 0.5f, s * 0.45f}, s * 0.56f),
                              UI::IconCanvas::Circle(h + Vector2{s * 0.5f, s * 0.45f}, s * 0.56f)),
        UI::IconCanvas::Polygon({h + Vector2{-s * 0.98f, s * 0.3f}, h + Vector2{0, -s * 1.15f},
                                 h + Vector2{s * 0.98f, s * 0.3f}, h + Vector2{0, s * 0.5f}},
                                1));
    // The box is sized to the shape: the lobes reach 1.06 * s sideways and 1.01 * s up, and the
    // tip reaches 1.15 * s down. Changing the lobes or the tip means checking these limits again.
    b.Emblem(heart, {h.x - s * 1.1f, h.y - s * 1.2f, s * 2.2f, s * 2.3f}, Rgb(255, 110, 110), Rgb(186, 24, 44),
             Rgb(90, 10, 24), 2.5f);
    // The feather crossing it.
    const Vector2 quill0 = b.P(0.3f, 0.24f), quill1 = b.P(0.74f, 0.8f);
    // One unit vector along the quill and one at right angles to it let the vane be built in the
    // feather's own directions, whatever its slant. The two quill ends must differ, since their
    // distance divides.
    const Vector2 along = (quill1 - quill0) * (1.0f / (quill1 - quill0).Magnitude()), side{-along.y, along.x};
    std::vector<Vector2> vane;
    for (int32_t k = 0; k <= 8; ++k) {
        const float u = 0.2f + 0.8f * static_cast<float>(k) / 8;
        // The vane starts at 0.2 of the quill, leaving the lower part bare. The sine is zero at
        // both ends and largest at u = 0.6, and the added pixel keeps the two edges apart at the
        // tips.
        vane.push_back(quill0 + (quill1 - quill0) * u + side * (b.S(0.07f) * std::sin(Pi * (u - 0.2f) / 0.8f) + 1));
    }
    // The other edge is walked back from the tip so that the 18 points form one closed outline. It
    // bulges 0.06 against 0.07, which makes the feather slightly uneven.
    for (int32_t k = 8; k >= 0; --k) {
        const float u = 0.2f + 0.8f * static_cast<float>(k) / 8;
        vane.push_back(quill0 + (quill1 - quill0) * u - side * (b.S(0.06f) * std::sin(Pi * (u - 0.2f) / 0.8f) + 1));
    }
    // The vane is passed without a move because Bounds reads it in the same call, and the order in
    // which arguments are evaluated is not fixed.
    b.Emblem(UI::IconCanvas::Polygon(vane, 1), b.Bounds(vane, 2), Rgb(255, 255, 250), Rgb(210, 222, 236),
             Rgb(86, 96, 120), 2);
    b.Flat(UI::IconCanvas::Capsule(quill0, quill1 - along * b.S(0.02f), b.S(0.008f)), b.Bounds({quill0, quill1}, 3),
           Rgb(170, 130, 80));
    b.Sparkle(b.P(0.7f, 0.72f), b.S(0.07f), Ivory);
}

void Kingfisher(Brush& b) {
    const Color blueTop = Rgb(64, 214, 230), blueFoot = Rgb(18, 106, 156), rim = Rgb(10, 40, 64);
    const Color flame = Rgb(255, 132, 58), flameFoot = Rgb(210, 64, 30);
    b.Emblem(UI::IconCanvas::Capsule(b.P(0.08f, 0.2f), b.P(0.92f, 0.26f), b.S(0.035f)),
             b.Box(0.04f, 0.15f, 0.96f, 0.31f), Rgb(150, 100, 60), Rgb(92, 56, 30), Rgb(50, 28, 14), 2.5f);
    b.Plain({{0.78f, 0.24f}, {0.9f, 0.36f}, {0.86f, 0.24f}}, Rgb(110, 190, 90), Rgb(60, 130, 60));
    // Tail, body and head.
    b.Solid({{0.25f, 0.38f}, {0.13f, 0.21f}, {0.19f, 0.19f}, {0.33f, 0.33f}}, blueTop, blueFoot, rim, 2);
    const UI::IconShape body = Ellipse(b.P(0.44f, 0.43f), b.S(0.23f), b.S(0.16f));
    // Body, tail and branch come before the belly, head and wing, since later layers cover earlier
    // ones. The belly patch below turns by the same -0.35 as the body, so the two keep one slant.
    b.Emblem(UI::IconCanvas::Rotate(body, b.P(0.44f, 0.43f), -0.35f), b.Box(0.18f, 0.24f, 0.7f, 0.62f), blueTop,
             blueFoot, rim, 3);
    b.Fill(UI::IconCanvas::Rotate(Ellipse(b.P(0.5f, 0.36f), b.S(0.16f), b.S(0.09f)), b.P(0.5f, 0.36f), -0.35f),
           b.Box(0.32f, 0.25f, 0.68f, 0.48f), flame, flameFoot);
    const Vector2 head = b.P(0.62f, 0.62f);
    b.Emblem(UI::IconCanvas::Circle(head, b.S(0.13f)), b.Box(0.48f, 0.48f, 0.76f, 0.76f), blueTop, blueFoot, rim, 3);
    b.Flat(Ellipse(head + Vector2{b.S(0.02f), -b.S(0.06f)}, b.S(0.08f), b.S(0.04f)), b.Box(0.54f, 0.5f, 0.74f, 0.6f),
           flame);
    b.Solid({{0.72f, 0.66f}, {0.97f, 0.6f}, {0.72f, 0.58f}}, Rgb(70, 50, 44), Rgb(24, 16, 14), Rgb(10, 6, 6), 1);
    b.Flat(UI::IconCanvas::Circle(head + Vector2{b.S(0.04f), b.S(0.02f)}, b.S(0.028f)), b.Box(0.62f, 0.6f, 0.7f, 0.68f),
           Ivory);
    // The pupil sits 0.005 further towards the beak than the white of the eye, which makes the
    // bird look ahead. It must be drawn after the white.
    b.Flat(UI::IconCanvas::Circle(head + Vector2{b.S(0.045f), b.S(0.02f)}, b.S(0.016f)),
           b.Box(0.63f, 0.61f, 0.69f, 0.67f), Rgb(14, 10, 10));
    // The wing, its feathers picked out.
    b.Solid({{0.3f, 0.55f}, {0.5f, 0.55f}, {0.56f, 0.44f}, {0.24f, 0.32f}}, Rgb(40, 180, 210), Rgb(12, 84, 130), rim,
            3);
    for (int32_t k = 0; k < 3; ++k) {
        const float u = 0.3f + 0.07f * static_cast<float>(k);
        b.Stick({u, 0.52f - 0.02f * static_cast<float>(k)}, {u - 0.04f, 0.38f - 0.02f * static_cast<float>(k)}, 0.006f,
                Alpha(Rgb(180, 250, 255), 0.8f));
    }
    b.Stick({0.46f, 0.27f}, {0.45f, 0.22f}, 0.01f, Rgb(200, 60, 40));
    b.Stick({0.52f, 0.28f}, {0.52f, 0.22f}, 0.01f, Rgb(200, 60, 40));
    b.Sparkle(b.P(0.58f, 0.7f), b.S(0.05f), Ivory);
}

void Spyglass(Brush& b) {
    const Color brassTop = GiltTop, brassFoot = GiltFoot;
    b.Glow(b.P(0.8f, 0.8f), b.S(0.24f), Alpha(Rgb(170, 230, 255), 0.8f));
    for (const auto& leg : {std::pair{Vector2{0.46f, 0.44f}, Vector2{0.26f, 0.07f}},
                            std::pair{Vector2{0.46f, 0.44f}, Vector2{0.66f, 0.07f}},
                            std::pair{Vector2{0.46f, 0.44f}, Vector2{0.47f, 0.05f}}}) {
        const Vector2 a = b.P(leg.first.x, leg.first.y), z = b.P(leg.second.x, leg.second.y);
        b.Emblem(UI::IconCanvas::Capsule(a, z, b.S(0.018f)), b.Bounds({a, z}, b.S(0.03f)), Rgb(150, 96, 58),
                 Rgb(88, 52, 28), Rgb(44, 24, 12), 2);
    }
    // Tube sections from the eyepiece to the objective.
    const Vector2 from = b.P(0.18f, 0.3f), to = b.P(0.76f, 0.76f);
    const std::array<float, 3> radius = {0.045f, 0.06f, 0.078f};
    for (int32_t k = 0; k < 3; ++k) {
        // Each section starts 0.3 further on and is 0.38 long, so they run 0 to 0.38, 0.3 to 0.68
        // and 0.6 to 0.98. The overlap, drawn from thin to thick, lets the wider tube cover the
        // end of the one before.
        const float u0 = 0.3f * static_cast<float>(k), u1 = u0 + 0.38f;
        const Vector2 a = from + (to - from) * u0, z = from + (to - from) * std::min(u1, 1.0f);
        const Color top = k == 1 ? Rgb(58, 70, 140) : brassTop, foot = k == 1 ? Rgb(24, 30, 80) : brassFoot;
        b.Emblem(UI::IconCanvas::Capsule(a, z, b.S(radius[static_cast<size_t>(k)])), b.Bounds({a, z}, b.S(0.09f)), top,
                 foot, GiltRim, 3);
    }
    const Vector2 lens = to;
    b.Emblem(UI::IconCanvas::Circle(lens, b.S(0.085f)), {lens.x - b.S(0.1f), lens.y - b.S(0.1f), b.S(0.2f), b.S(0.2f)},
             brassTop, brassFoot, GiltRim, 3);
    b.Ball(lens, b.S(0.06f), Rgb(220, 250, 255), Rgb(60, 140, 200));
    b.Ball(b.P(0.46f, 0.47f), b.S(0.035f), brassTop, brassFoot);
    b.Sparkle(b.P(0.86f, 0.88f), b.S(0.1f), Ivory);
    b.Sparkle(b.P(0.62f, 0.92f), b.S(0.05f), Ivory);
    b.Sparkle(b.P(0.92f, 0.66f), b.S(0.04f), Ivory);
}

void Armillary(Brush& b) {
    const Vector2 c = b.P(0.5f, 0.56f);
    b.Glow(c, b.S(0.42f), Alpha(Rgb(200, 120, 255), 0.6f));
    // The stand.
    b.Solid({{0.36f, 0.05f}, {0.64f, 0.05f}, {0.58f, 0.12f}, {0.42f, 0.12f}}, GiltTop, GiltFoot, GiltRim, 2);
    b.Solid({{0.47f, 0.12f}, {0.53f, 0.12f}, {0.52f, 0.26f}, {0.48f, 0.26f}}, GiltTop, GiltFoot, GiltRim, 2);
    const float r = b.S(0.3f);
    b.Emblem(EllipseRing(c, r, r * 0.34f, b.S(0.03f)), {c.x - r - 6, c.y - r * 0.4f - 6, 2 * r + 12, r * 0.8f + 12},
             GiltTop, GiltFoot, GiltRim, 2);
    // The flat ring is already painted, so the ball hides its middle; the two tilted rings and the
    // outer one come later and pass in front. This order alone gives the sphere its depth.
    b.Ball(c, b.S(0.15f), Rgb(236, 196, 255), Rgb(92, 36, 160));
    b.Glow(c + Vector2{-b.S(0.05f), b.S(0.05f)}, b.S(0.08f), Alpha(Rgb(255, 255, 255), 0.7f));
    b.Emblem(UI::IconCanvas::Rotate(EllipseRing(c, r, r * 0.4f, b.S(0.028f)), c, 1.1f),
             {c.x - r - 6, c.y - r - 6, 2 * r + 12, 2 * r + 12}, GiltTop, GiltFoot, GiltRim, 2);
    b.Emblem(UI::IconCanvas::Rotate(EllipseRing(c, r, r * 0.4f, b.S(0.028f)), c, -1.1f),
             {c.x - r - 6, c.y - r - 6, 2 * r + 12, 2 * r + 12}, GiltTop, GiltFoot, GiltRim, 2);
    b.Emblem(UI::IconCanvas::Ring(c, r * 1.04f, b.S(0.03f)), {c.x - r * 1.1f, c.y - r * 1.1f, r * 2.2f, r * 2.2f},
             Rgb(200, 150, 255), Rgb(110, 50, 180), Rgb(50, 16, 90), 2);
    b.Ball(c + Vector2{0, r * 1.04f}, b.S(0.035f), GiltTop, GiltFoot);
    b.Sparkle(c + Vector2{r * 0.9f, r * 0.6f}, b.S(0.06f), Ivory);
    b.Sparkle(c + Vector2{-r * 0.8f, -r * 0.5f}, b.S(0.045f), Ivory);
}

void EastWind(Brush& b) {
    const Color hullTop = Rgb(178, 92, 50), hullFoot = Rgb(98, 42, 24), rim = Rgb(46, 18, 10);
    // The swell under the bow.
    b.Fill(UI::IconCanvas::Union(UI::IconCanvas::Circle(b.P(0.25f, 0.05f), b.S(0.16f)),
                                 UI::IconCanvas::Union(UI::IconCanvas::Circle(b.P(0.55f, 0.03f), b.S(0.18f)),
                                                       UI::IconCanvas::Circle(b.P(0.84f, 0.06f), b.S(0.15f)))),
           b.Box(0.06f, 0, 0.99f, 0.22f), Rgb(120, 220, 240), Rgb(30, 110, 170));
    b.Stick({0.54f, 0.3f}, {0.54f, 0.9f}, 0.014f, Rgb(90, 50, 28));
    b.Stick({0.3f, 0.3f}, {0.3f, 0.72f}, 0.012f, Rgb(90, 50, 28));
    // Sails bellied by the east wind.
    b.Solid({{0.57f, 0.86f}, {0.84f, 0.8f}, {0.86f, 0.48f}, {0.57f, 0.42f}}, Rgb(255, 250, 236), Rgb(222, 206, 176),
            Rgb(110, 86, 60), 3);
    b.Solid({{0.33f, 0.7f}, {0.5f, 0.66f}, {0.5f, 0.4f}, {0.33f, 0.38f}}, Rgb(255, 250, 236), Rgb(222, 206, 176),
            Rgb(110, 86, 60), 3);
    b.Ball(b.P(0.715f, 0.64f), b.S(0.06f), Rgb(255, 120, 96), Rgb(190, 40, 40));
    b.Sparkle(b.P(0.715f, 0.64f), b.S(0.045f), Ivory);
    b.Plain({{0.54f, 0.9f}, {0.74f, 0.95f}, {0.54f, 0.98f}}, Rgb(240, 70, 60), Rgb(180, 30, 40));
    // The hull comes after the masts and sails and covers the mast feet, which start at 0.3, below
    // the deck line at 0.36. It also lies over the swell, so the ship appears to sit in the water.
    b.Solid({{0.1f, 0.36f}, {0.92f, 0.36f}, {0.78f, 0.14f}, {0.2f, 0.14f}}, hullTop, hullFoot, rim, 3);
    b.Stick({0.14f, 0.31f}, {0.88f, 0.31f}, 0.014f, GiltTop);
    for (int32_t k = 0; k < 4; ++k)
        b.Ball(b.P(0.3f + 0.13f * static_cast<float>(k), 0.24f), b.S(0.022f), Rgb(255, 236, 170), Rgb(200, 140, 60));
    b.Sparkle(b.P(0.18f, 0.8f), b.S(0.05f), Ivory);
}

void FloatingHall(Brush& b) {
    b.Glow(b.P(0.5f, 0.5f), b.S(0.48f), Alpha(Rgb(255, 220, 150), 0.35f));
    // The floating rock, its grass, and the falls off its lip.
    b.Solid({{0.12f, 0.4f}, {0.88f, 0.4f}, {0.74f, 0.24f}, {0.56f, 0.08f}, {0.44f, 0.12f}, {0.28f, 0.24f}},
            Rgb(150, 118, 98), Rgb(74, 52, 48), Rgb(36, 24, 24), 3);
    b.Plain({{0.12f, 0.4f}, {0.88f, 0.4f}, {0.86f, 0.45f}, {0.14f, 0.45f}}, Rgb(140, 214, 110), Rgb(70, 150, 70), 2);
    b.Stick({0.8f, 0.36f}, {0.8f, 0.14f}, 0.012f, Alpha(Rgb(190, 240, 255), 0.8f));
    // The hall: a red-pillared front under a tiled roof with upswept eaves.
    b.Solid({{0.27f, 0.45f}, {0.73f, 0.45f}, {0.73f, 0.62f}, {0.27f, 0.62f}}, Rgb(250, 236, 206), Rgb(214, 190, 150),
            Rgb(96, 60, 40), 2);
    for (int32_t k = 0; k < 4; ++k)
        b.Stick({0.3f + 0.133f * static_cast<float>(k), 0.46f}, {0.3f + 0.133f * static_cast<float>(k), 0.61f}, 0.014f,
                Rgb(196, 44, 40));
    // The door is painted after the pillars. They stand at 0.3, 0.433, 0.566 and 0.699, so the
    // inner two frame the door, which spans 0.44 to 0.56.
    b.Solid({{0.44f, 0.46f}, {0.56f, 0.46f}, {0.56f, 0.57f}, {0.44f, 0.57f}}, Rgb(120, 54, 40), Rgb(70, 26, 20),
            Rgb(40, 14, 10), 1);
    b.Solid({{0.14f, 0.66f}, {0.22f, 0.62f}, {0.78f, 0.62f}, {0.86f, 0.66f}, {0.7f, 0.76f}, {0.3f, 0.76f}},
            Rgb(60, 150, 150), Rgb(20, 80, 90), Rgb(10, 40, 44), 3);
    b.Solid({{0.34f, 0.76f}, {0.66f, 0.76f}, {0.62f, 0.8f}, {0.6f, 0.84f}, {0.4f, 0.84f}, {0.38f, 0.8f}},
            Rgb(240, 240, 230), Rgb(200, 196, 186), Rgb(80, 70, 60), 2);
    b.Solid({{0.26f, 0.84f}, {0.74f, 0.84f}, {0.6f, 0.93f}, {0.4f, 0.93f}}, Rgb(60, 150, 150), Rgb(20, 80, 90),
            Rgb(10, 40, 44), 3);
    b.Ball(b.P(0.5f, 0.95f), b.S(0.025f), GiltTop, GiltFoot);
    for (const float x : {0.2f, 0.8f}) {
        b.Stick({x, 0.62f}, {x, 0.56f}, 0.004f, Rgb(60, 30, 20));
        b.Ball(b.P(x, 0.53f), b.S(0.035f), Rgb(255, 200, 110), Rgb(220, 70, 40));
        b.Glow(b.P(x, 0.53f), b.S(0.08f), Alpha(Rgb(255, 190, 100), 0.5f));
    }
    // Both banks lie low enough to count as rooted, but the brushes passed here have rootClouds
    // false, so they keep a flat foot and float beneath the rock. They come last so they cover its
    // tip.
    b.Cloud(0.3f, 0.1f, 0.32f, 0.05f, Rgb(255, 255, 255, 240), Rgb(200, 220, 240, 230), 5);
    b.Cloud(0.72f, 0.06f, 0.3f, 0.045f, Rgb(255, 255, 255, 240), Rgb(200, 220, 240, 230), 9);
}

void BellTortoise(Brush& b) {
    const Color shellTop = Rgb(74, 104, 96), shellFoot = Rgb(26, 40, 44), rim = Rgb(8, 14, 18);
    const Color skinTop = Rgb(110, 140, 120), skinFoot = Rgb(50, 74, 66);
    for (const float x : {0.26f, 0.42f, 0.6f, 0.74f})
        b.Emblem(UI::IconCanvas::Capsule(b.P(x, 0.22f), b.P(x + 0.02f, 0.1f), b.S(0.05f)),
                 b.Box(x - 0.08f, 0.02f, x + 0.1f, 0.3f), skinTop, skinFoot, rim, 2);
    b.Emblem(UI::IconCanvas::Capsule(b.P(0.74f, 0.3f), b.P(0.88f, 0.36f), b.S(0.075f)),
             b.Box(0.64f, 0.2f, 0.98f, 0.46f), skinTop, skinFoot, rim, 2.5f);
    b.Flat(UI::IconCanvas::Circle(b.P(0.9f, 0.39f), b.S(0.016f)), b.Box(0.87f, 0.36f, 0.93f, 0.42f), Rgb(255, 210, 90));
    b.Plain({{0.12f, 0.2f}, {0.2f, 0.24f}, {0.06f, 0.16f}}, skinTop, skinFoot);
    // The lower part of the ellipse is cut away at 0.2 of the height, which leaves a domed shell.
    // The legs are drawn first and start at 0.22, so the shell hides their upper ends.
    const UI::IconShape shell = UI::IconCanvas::Intersect(Ellipse(b.P(0.48f, 0.22f), b.S(0.34f), b.S(0.36f)),
                                                          [y = b.P(0, 0.2f).y](Vector2 p) { return y - p.y; });
    b.Emblem(shell, b.Box(0.12f, 0.2f, 0.84f, 0.6f), shellTop, shellFoot, rim, 3.5f);
    // The plates of the shell, picked out in gilt.
    const Color seam = Alpha(Rgb(224, 178, 90), 0.85f);
    for (int32_t k = 0; k < 3; ++k) {
        const Vector2 c = b.P(0.32f + 0.16f * static_cast<float>(k), 0.34f + (k == 1 ? 0.08f : 0.0f));
        b.Flat(
            UI::IconCanvas::Grow(UI::IconCanvas::Polygon(
                                     {c + Vector2{-b.S(0.06f), 0}, c + Vector2{-b.S(0.03f), b.S(0.055f)},
                                      c + Vector2{b.S(0.03f), b.S(0.055f)}, c + Vector2{b.S(0.06f), 0},
                                      c + Vector2{b.S(0.03f), -b.S(0.055f)}, c + Vector2{-b.S(0.03f), -b.S(0.055f)}}),
                                 0),
            {c.x - b.S(0.08f), c.y - b.S(0.08f), b.S(0.16f), b.S(0.16f)}, Alpha(Rgb(90, 130, 118), 0.7f));
        b.Flat(UI::IconCanvas::Ring(c, b.S(0.062f), b.S(0.008f)),
               {c.x - b.S(0.08f), c.y - b.S(0.08f), b.S(0.16f), b.S(0.16f)}, seam);
    }
    b.Stick({0.16f, 0.22f}, {0.8f, 0.22f}, 0.016f, GiltFoot);
    // The bronze bell it carries on its back.
    BellShape(b, 0.48f, 0.73f, 0.46f, GiltTop, GiltFoot, GiltRim);
    b.Glow(b.P(0.48f, 0.74f), b.S(0.2f), Alpha(Rgb(255, 230, 150), 0.35f));
    b.Sparkle(b.P(0.62f, 0.86f), b.S(0.06f), Ivory);
}

void PaintKeepsakes(UI::IconCanvas& canvas) {
    using Painter = void (*)(Brush&);
    // The order is by id - 1 and must match Names. The array size is fixed by Keepsakes, but a
    // list that is too short would still compile and leave null entries to be called below.
    constexpr std::array<Painter, FleetArtwork::Keepsakes> painters = {
        WindChime, Blueprint, HeartFeather, Kingfisher, Spyglass, Armillary, EastWind, FloatingHall, BellTortoise};
    const auto size = static_cast<float>(canvas.Width());
    for (int32_t id = 1; id <= FleetArtwork::Keepsakes; ++id) {
        // Keep reads the same rectangle when it shows a piece, so painting and display cannot
        // drift apart. The margin cut off below is therefore shown as well, as a rim around the
        // picture.
        const Rect uv = FleetArtwork::Cell(id);
        // A margin inside each cell keeps filtering from bleeding one picture into the next.
        const float pad = size * 0.012f;
        // Cells are placed on whole pixels. At 660 the pad is 7.92, so keepsake 1 starts at (8,
        // 449) and measures 201 by 203; flooring the size keeps it inside its share of the atlas.
        Brush b(canvas, {std::round(uv.x * size + pad), std::round(uv.y * size + pad),
                         std::floor(uv.width * size - 2 * pad), std::floor(uv.height * size - 2 * pad)});
        painters[static_cast<size_t>(id - 1)](b);
    }
    // Removes the clip left by the last brush, so the canvas is handed back without being limited
    // to one cell.
    canvas.ClearClip();
}

// The vistas, each a strip with its subject on the right and the caption side in shade.
void BellVista(Brush& b) {
    b.Sky(Rgb(30, 24, 74), Rgb(92, 56, 128), Rgb(238, 138, 124));
    b.Halo(0.72f, 0.6f, 0.3f, Alpha(Rgb(255, 190, 200), 0.5f));
    b.Stars(60, 11, 0.45f);
    b.Cloud(0.9f, 0.22f, 0.4f, 0.07f, Rgb(250, 196, 206, 255), Rgb(150, 100, 150, 255), 3);
    // The bell-shelled tortoise wading through the clouds, its bell high on its back.
    b.Glow(b.P(0.711f, 0.7f), b.S(0.42f), Alpha(Rgb(255, 220, 150), 0.5f));
    // The square is about a third of the strip's width, so the bell, at (0.48, 0.73) inside it,
    // lands near (0.72, 0.71) of the strip. The glow above is aimed there; moving the tortoise
    // means moving the glow too.
    Brush tortoise = b.Square(0.73f, 0.02f, 0.95f);
    BellTortoise(tortoise);
    b.Restore();
    // Painted after the tortoise so that the bank, rooted at the lower edge, hides its feet. This
    // is also why Restore has to come first: the position is meant for the whole strip.
    b.Cloud(0.7f, 0.1f, 0.46f, 0.08f, Rgb(255, 214, 220, 255), Rgb(170, 110, 160, 255), 7);
    b.Cloud(0.3f, 0.06f, 0.5f, 0.07f, Rgb(200, 150, 190, 255), Rgb(110, 70, 130, 255), 13);
    b.Finish();
}

void HallVista(Brush& b) {
    b.Sky(Rgb(34, 60, 110), Rgb(214, 124, 92), Rgb(255, 214, 140));
    b.Halo(0.62f, 0.34f, 0.34f, Alpha(Rgb(255, 236, 180), 0.75f));
    b.Cloud(0.84f, 0.74f, 0.3f, 0.05f, Rgb(255, 210, 180, 230), Rgb(200, 120, 120, 230), 21);
    // Far islands, then the guild hall's own island, as its keepsake shows it.
    // Far islands: widths are of the strip's width, so their depths are scaled by its 2.87 : 1.
    for (const auto& [x, y, size] : {std::array<float, 3>{0.45f, 0.44f, 0.034f}, {0.93f, 0.54f, 0.026f}}) {
        // With size 0.034 on a strip 1020 by 357, the island is about 69 pixels wide, and its
        // depth of 2.2 * size is about 27 pixels, since heights count against the shorter side.
        b.Plain({{x - size, y},
                 {x + size, y},
                 {x + size * 0.6f, y - size * 1.2f},
                 {x, y - size * 2.2f},
                 {x - size * 0.5f, y - size * 1.4f}},
                Rgb(176, 118, 124), Rgb(118, 76, 98), 2);
        b.Plain(
            {{x - size, y}, {x + size, y}, {x + size * 0.95f, y + size * 0.5f}, {x - size * 0.95f, y + size * 0.5f}},
            Rgb(170, 190, 130), Rgb(130, 150, 110), 2);
    }
    Brush hall = b.Square(0.66f, 0.05f, 0.94f);
    FloatingHall(hall);
    b.Restore();
    b.Cloud(0.62f, 0.1f, 0.5f, 0.09f, Rgb(255, 236, 220, 255), Rgb(214, 150, 150, 255), 27);
    b.Cloud(0.2f, 0.04f, 0.5f, 0.08f, Rgb(230, 170, 150, 255), Rgb(150, 90, 110, 255), 31);
    b.Finish();
}

// x and y mark the middle of the deck and s scales the whole ship. With 0.5, 0.2 and 1.5, as
// RaceVista passes, the wing tip reaches x 0.2, the keel 0.065 and the pennant 0.905, so the ship
// fits its square brush.
void SkyShip(Brush& b, float x, float y, float s, Color sail) {
    b.Solid({{x - 0.1f * s, y}, {x + 0.1f * s, y}, {x + 0.07f * s, y - 0.09f * s}, {x - 0.08f * s, y - 0.09f * s}},
            Rgb(178, 92, 50), Rgb(98, 42, 24), Rgb(46, 18, 10), 2);
    b.Stick({x, y}, {x, y + 0.42f * s}, 0.006f * s, Rgb(80, 44, 24));
    b.Solid({{x + 0.01f * s, y + 0.38f * s},
             {x + 0.1f * s, y + 0.3f * s},
             {x + 0.1f * s, y + 0.06f * s},
             {x + 0.01f * s, y + 0.06f * s}},
            Alpha(sail, 1), UI::StyleKitPaint::Darken(sail, 0.2f), Rgb(100, 80, 60), 2);
    b.Solid({{x - 0.01f * s, y + 0.32f * s}, {x - 0.01f * s, y + 0.06f * s}, {x - 0.08f * s, y + 0.08f * s}},
            Alpha(sail, 1), UI::StyleKitPaint::Darken(sail, 0.2f), Rgb(100, 80, 60), 2);
    b.Plain({{x, y + 0.42f * s}, {x + 0.07f * s, y + 0.44f * s}, {x, y + 0.47f * s}}, Rgb(240, 70, 60),
            Rgb(190, 40, 40));
    // Wings of light that keep it aloft.
    b.Plain({{x - 0.09f * s, y - 0.04f * s}, {x - 0.2f * s, y + 0.02f * s}, {x - 0.16f * s, y - 0.07f * s}},
            Alpha(Rgb(200, 250, 255), 0.85f), Alpha(Rgb(120, 200, 240), 0.7f));
}

void RaceVista(Brush& b) {
    b.Sky(Rgb(24, 76, 150), Rgb(90, 170, 214), Rgb(214, 240, 236));
    b.Halo(0.78f, 0.8f, 0.22f, Alpha(Rgb(255, 250, 220), 0.8f));
    b.Cloud(0.9f, 0.5f, 0.3f, 0.06f, Rgb(255, 255, 255, 240), Rgb(190, 220, 240, 240), 41);
    // Streamers where the racers have passed.
    for (int32_t k = 0; k < 3; ++k) {
        const float y = 0.46f + 0.14f * static_cast<float>(k);
        b.Stick({0.36f, y - 0.08f}, {0.52f + 0.1f * static_cast<float>(k), y}, 0.006f,
                Alpha(Rgb(255, 255, 255), 0.55f));
    }
    // Square brushes keep the racers' shape on the wide strip: the far ones small and high.
    const struct {
        float x, foot, side;
        Color sail;
    } racers[] = {{0.9f, 0.52f, 0.4f, Rgb(190, 230, 255)},
                  {0.58f, 0.36f, 0.56f, Rgb(255, 214, 150)},
                  {0.77f, 0.12f, 0.82f, Rgb(255, 248, 232)}};
    // The racers are listed from far to near and painted in that order, so the nearest and largest
    // overlaps the others. Each needs a fresh square brush, and the strip's cell is restored
    // before the next one.
    for (const auto& racer : racers) {
        Brush ship = b.Square(racer.x, racer.foot, racer.side);
        SkyShip(ship, 0.5f, 0.2f, 1.5f, racer.sail);
        b.Restore();
    }
    // The messenger bird, a letter in its beak.
    const Vector2 bird = b.P(0.66f, 0.82f);
    b.Emblem(Ellipse(bird, b.S(0.05f), b.S(0.025f)), {bird.x - b.S(0.07f), bird.y - b.S(0.04f), b.S(0.14f), b.S(0.08f)},
             Ivory, Rgb(200, 210, 226), Rgb(60, 70, 100), 2);
    b.Plain({{0.655f, 0.83f}, {0.62f, 0.95f}, {0.69f, 0.84f}}, Ivory, Rgb(200, 210, 226), 1);
    b.Solid({{0.69f, 0.8f}, {0.72f, 0.8f}, {0.72f, 0.77f}, {0.69f, 0.77f}}, Rgb(255, 236, 190), Rgb(220, 180, 120),
            Rgb(120, 70, 30), 1);
    b.Cloud(0.7f, 0.12f, 0.55f, 0.1f, Rgb(255, 255, 255, 255), Rgb(180, 210, 236, 255), 47);
    b.Cloud(0.28f, 0.05f, 0.5f, 0.08f, Rgb(230, 244, 250, 255), Rgb(150, 190, 220, 255), 53);
    b.Stars(16, 59, 0.7f);
    b.Finish();
}

void PaintVistas(UI::IconCanvas& canvas) {
    using Painter = void (*)(Brush&);
    constexpr std::array<Painter, 3> painters = {BellVista, HallVista, RaceVista};
    const auto w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    for (int32_t i = 0; i < 3; ++i) {
        // Rounded out to whole pixels, a strip at 1024 by 1088 is 1020 by 357. The three start at
        // 728, 365 and 3 from the bottom and do not touch, because Strip leaves a margin between
        // them.
        const Rect uv = FleetArtwork::Strip(i);
        Brush b(canvas,
                {std::floor(uv.x * w), std::floor(uv.y * h), std::ceil(uv.width * w), std::ceil(uv.height * h)});
        // Set on the strip's brush alone, so banks near its lower edge grow out of the frame
        // instead of showing a flat foot above it.
        b.rootClouds = true;
        painters[static_cast<size_t>(i)](b);
    }
    canvas.ClearClip();
}

} // namespace

// Ids start at 1, and the range is checked before the subtraction, so 0 or a negative id yields
// Empty instead of a huge index. The name comes back untranslated.
const char* FleetArtwork::Name(int32_t id) {
    return id >= 1 && id <= Keepsakes ? Names[static_cast<size_t>(id - 1)] : Empty;
}

Rect FleetArtwork::Cell(int32_t id) {
    // An id out of range is clamped, so 0 shows keepsake 1; callers that need to tell must check
    // first, as Keep and Shelf do. Id 5 gives k = 4, the middle column and middle row, {0.335,
    // 0.346, 0.326, 0.321}.
    const auto k = static_cast<size_t>(std::clamp(id, 1, Keepsakes) - 1);
    return {ColumnX[k % 3], RowY[k / 3], ColumnW[k % 3], RowH[k / 3]};
}

Rect FleetArtwork::Strip(int32_t i) {
    // Strip 0 is the top one because y counts up: it runs from about 0.670 to 0.997, and strip 2
    // from 0.003 to 0.330. The margin of 0.003 at both ends keeps neighbouring vistas out of the
    // picture. An index out of range is clamped.
    return {0.002f, static_cast<float>(2 - std::clamp(i, 0, 2)) / 3 + 0.003f, 0.996f, 0.32733333f};
}

std::shared_ptr<Platform::Render::Texture2D> FleetArtwork::KeepsakeTexture() {
    return UI::StyleKitPaint::AuthoredOrPainted(std::string("UI/") + KeepsakeAtlas, KeepsakePixels, KeepsakePixels,
                                                PaintKeepsakes);
}

std::shared_ptr<Platform::Render::Texture2D> FleetArtwork::VistaTexture() {
    return UI::StyleKitPaint::AuthoredOrPainted(std::string("UI/") + VistaAtlas, VistaWidth, VistaHeight, PaintVistas);
}

// Returns null for an id out of range and adds nothing to the host in that case. Otherwise the
// picture is a child of a fitted square, so it keeps its shape in whatever box the caller gives.
Platform::Canvas::RawImage* FleetArtwork::Keep(Node& host, int32_t id, float l, float b, float r, float t, bool shine) {
    if (id < 1 || id > Keepsakes) return nullptr;
    Node& square = UI::StarCourtArt::Square(host, "Keepsake" + std::to_string(id), l, b, r, t);
    auto& image = UI::StarCourtArt::Box(square, "Craft", 0, 0, 1, 1).AddComponent<Platform::Canvas::RawImage>();
    // The picture takes no pointer hits, so a tap reaches whatever lies behind it.
    image.SetRaycastTarget(false);
    if (const auto atlas = KeepsakeTexture()) {
        image.SetTexture(atlas->Handle());
        image.SetUvRect(Cell(id));
    } else {
        // Without an atlas the image is made fully transparent, so no blank rectangle appears
        // where the piece would be. The node still exists and is still returned.
        image.SetColor(Color::Clear());
    }
    // The id sets the first value, 0.39 for piece 1 and 1.17 for piece 3, so different pieces get
    // different settings. With reduced effects the component is not added at all.
    if (shine && !UI::UiMotionPolicy::ReducedEffects())
        // On the bounds: the square's fitter would take the rise back on every layout pass.
        square.Parent()->AddComponent<UI::StarCourtMotion>().Configure(static_cast<float>(id) * 0.39f, 0, 0.019f, 2.3f);
    return &image;
}

UI::StarCourtMedal& FleetArtwork::Vista(Node& host, int32_t i, std::string_view title, std::string_view line,
                                        float bottom, float top) {
    Node& vista = UI::StarCourtArt::Box(host, "Vista" + std::to_string(i), 0.018f, bottom, 0.982f, top);
    // The outer box takes the space the caller gives, and the inner frame is fitted to
    // VistaAspect, so the card and everything laid out in fractions of it keep their proportions
    // on other screen shapes.
    Node& frame = UI::StarCourtArt::Fit(UI::StarCourtArt::Box(vista, "Frame", 0, 0, 1, 1), VistaAspect);
    UI::StarCourtMedal& gilding = UI::StarCourtArt::Card(frame, "Gilding", UI::StarCourtArt::Deep, 0, 0, 1, 1);
    Node& card = gilding.GetNode();
    auto& view =
        UI::StarCourtArt::Box(card, "View", 0.015f, 0.036f, 0.985f, 0.967f).AddComponent<Platform::Canvas::RawImage>();
    view.SetRaycastTarget(false);
    if (const auto atlas = VistaTexture()) {
        view.SetTexture(atlas->Handle());
        view.SetUvRect(Strip(i));
    } else {
        view.SetColor(Color::Clear());
    }
    UI::StarFestivalMotion::Illuminate(view.GetNode(), i + 9);
    // The captions are added after the view so they lie over it, and end at 0.412 of the card. A
    // painted strip's shade still has an alpha of about 0.56 there, so the text stays on dark
    // ground. Both texts are shown as passed in; translation is up to the caller.
    UI::StarCourtArt::Label(card, "Heading", title, 46, 0.059f, 0.56f, 0.412f, 0.91f, TextAnchor::MiddleLeft,
                            std::nullopt, false);
    UI::StarCourtArt::Label(card, "Context", line, 28, 0.059f, 0.328f, 0.395f, 0.575f, TextAnchor::MiddleLeft,
                            UI::StarCourtArt::Gilt, true);
    return gilding;
}

void FleetArtwork::Shelf(Node& host, int32_t code) {
    UI::StarCourtMedal& gallery =
        UI::StarCourtArt::Card(host, "Gallery", UI::StarCourtArt::Deep, 0.02f, 0.038f, 0.98f, 0.965f);
    for (int32_t i = 0; i < Core::Online::CloudFleet::ShelfSlots; ++i) {
        // Slots are 0.302 wide and start 0.316 apart: 0.035 to 0.337, 0.351 to 0.653 and 0.667 to
        // 0.969. A fourth would run past the right edge, so a change to ShelfSlots needs new
        // numbers here.
        const float x = 0.035f + 0.316f * static_cast<float>(i);
        Node& slot =
            UI::StarCourtArt::Box(gallery.GetNode(), "Heirloom" + std::to_string(i), x, 0.045f, x + 0.302f, 0.935f);
        const int32_t id = Core::Online::CloudFleet::PlaceAt(code, i);
        // Anything but a known id counts as an empty place, which also means the result of Keep
        // need not be checked for null. The piece starts at 0.224, just above its name, which ends
        // at 0.222.
        if (id >= 1 && id <= Keepsakes) {
            Keep(slot, id, 0.13f, 0.224f, 0.87f, 0.976f, true);
            UI::StarCourtArt::Label(slot, "Piece", UI::GameLanguage::Translate(Name(id)), 24, 0.025f, 0.015f, 0.975f,
                                    0.222f, TextAnchor::MiddleCenter, std::nullopt, false);
        } else {
            UI::StarCourtArt::Label(slot, "Hole", Empty, 52, 0.025f, 0.22f, 0.975f, 0.82f, TextAnchor::MiddleCenter,
                                    UI::StarCourtArt::Gilt, false);
        }
    }
}

} // namespace Pelloran::Screens::MetaArt
