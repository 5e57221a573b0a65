/*
 * Paints the kit's icons in code: crests, module and relic seals, manuals, grade badges, spirits
 * and a panel shadow. Small shape functions are combined into an outline, then filled, rimmed or
 * stroked on an IconCanvas, each layer over the last, so the order of calls is the depth order.
 * Atlas painters walk their cells from the top left, point the canvas at one cell, call a cell
 * painter that draws in fixed cell coordinates, and finally set the cell back to the whole canvas.
 * The public methods turn these painters into textures, sprites and ready-made nodes.
 */
#include "ui/kit/kit_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/canvas/layout.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::RawImage;
using Platform::Numbers::Pi;
using C = IconCanvas;

namespace {

// The family's inks, shared with the lobby's icons: one dark rim, gold, steel and leaf.
constexpr Color Rim = Color::FromRgb24(0x1b1236);
// Each Top and Bottom pair holds the two ends of a vertical gradient. A painter passes them
// together with the lowest and highest y of its shape, so moving a shape means moving those two
// heights as well.
constexpr Color GoldTop = Color::FromRgb24(0xfff0a8), GoldBottom = Color::FromRgb24(0xd98a1c);
constexpr Color SteelTop = Color::FromRgb24(0xdfe6f5), SteelBottom = Color::FromRgb24(0x6b7594);
constexpr Color LeafTop = Color::FromRgb24(0x9be27a), LeafBottom = Color::FromRgb24(0x2f8a4a);
constexpr Color WitherTop = Color::FromRgb24(0xb9b2c8), WitherBottom = Color::FromRgb24(0x5d5670);
constexpr Color RibbonTop = Color::FromRgb24(0xff6f7d), RibbonBottom = Color::FromRgb24(0xb01f3c);

// Gives the unit vector for an angle, counter-clockwise from the right with y upward, so Pi / 2 is
// straight up.
Vector2 Axis(float radians) { return {std::cos(radians), std::sin(radians)}; }

// A pointed leaf (two circles' lens) from `base` along `direction`.
IconShape Leaf(Vector2 base, float radians, float length, float width) {
    // The width must be above zero, since it is a divisor, and no more than the length, or the two
    // circles no longer meet at that width.
    const float half = length / 2, w = width / 2;
    // Picks the circle that passes through both tips and bulges by w at the middle. For length 34
    // and width 16, half is 17 and w is 8, so the radius is (289 + 64) / 16 = 22.06. The centres
    // then sit 14.06 to either side of the axis, which leaves 22.06 - 14.06 = 8 on each side.
    const float radius = (half * half + w * w) / (2 * w);
    const Vector2 mid = base + Axis(radians) * half;
    const Vector2 normal = Axis(radians + Pi / 2) * (radius - w);
    return C::Intersect(C::Circle(mid + normal, radius), C::Circle(mid - normal, radius));
}

// Two branches of leaves curving up from the bottom around the centre.
void Wreath(IconCanvas& c, Vector2 centre, float radius, float leaf, Color top, Color bottom) {
    // Side -1 paints the left branch and 1 the right; every angle below is mirrored through it, so
    // both halves stay symmetrical.
    for (const float side : {-1.0f, 1.0f}) {
        // Stroke is given a function from a point to its distance from the line. The stem is
        // painted before the leaves so that they cover it.
        c.Stroke(
            [centre, radius, side](Vector2 p) {
                const Vector2 d = p - centre;
                // This is the distance to the full circle; the test after it picks out the part of
                // the circle that belongs to this branch.
                const float arc = std::abs(d.Magnitude() - radius);
                // Only the branch's own side, from the knot at the bottom to the tip near the top.
                const bool within = d.x * side >= -2 && d.y < radius * 0.3f;
                // A distance of 1000 is far outside the stroke's width, so nothing is painted
                // there. The -2 allowance in the test lets the two stems overlap slightly at the
                // bottom instead of leaving a seam.
                return within ? arc : 1e3f;
            },
            leaf * 0.14f, Color::FromRgb24(0x3c2a12, 0.85f));
        for (int32_t i = 0; i < 7; ++i) {
            // Runs from 0 at the first pair of leaves to 1 at the seventh, so the divisor has to
            // stay one less than the loop's count.
            const float t = static_cast<float>(i) / 6;
            // From just off the bottom knot up past the side, each branch growing away from the knot.
            const float angle = -Pi / 2 + side * (0.22f + t * 1.62f);
            // The last pair stands 0.22 + 1.62 = 1.84 radians from the bottom, about 0.27 of the
            // radius above the centre. That is just under the 0.3 where the stem stops, so the
            // stem reaches every pair. Raising one number calls for raising the other.
            const Vector2 on = centre + Axis(angle) * radius;
            // The direction of growth along the circle, a quarter turn on from the radius towards
            // this branch's tip. The two leaves of a pair splay 0.55 radians to either side of it.
            const float tangent = angle + side * Pi / 2;
            // Leaves shrink by 28 percent towards the tip: a leaf size of 46 starts at 46 and ends
            // at about 33.
            const float size = leaf * (1.0f - 0.28f * t);
            const IconShape outer = Leaf(on, tangent + side * 0.55f, size, size * 0.46f);
            const IconShape inner = Leaf(on, tangent - side * 0.55f, size * 0.86f, size * 0.42f);
            for (const IconShape& shape : {outer, inner}) {
                // The grown copy goes down first in the rim colour and the leaf then covers its
                // middle, which leaves an outline 2.2 wide.
                c.Fill(C::Grow(shape, 2.2f), Rim);
                c.Fill(shape, top, bottom, on.y - size, on.y + size);
            }
            c.Bevel(outer, 3, 0.4f);
        }
    }
}

void Burst(IconCanvas& c, Vector2 centre, float radius, Color color) {
    // The glow and the rays both take 55 percent of the colour's alpha, so the caller sets the
    // strength of the whole burst through that one alpha.
    c.Glow(centre, radius, Color{color.r, color.g, color.b, color.a * 0.55f});
    for (int32_t i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart, and the extra Pi / 12 turns them by 15, so none
        // points exactly up, down or sideways.
        const float a = 2 * Pi * static_cast<float>(i) / 12 + Pi / 12;
        // Each ray is a thin triangle with its base at 0.3 of the radius, which keeps the middle
        // free for the icon painted over it.
        const IconShape ray = C::Polygon({centre + Axis(a - 0.09f) * radius * 0.3f, centre + Axis(a) * radius,
                                          centre + Axis(a + 0.09f) * radius * 0.3f});
        c.Fill(ray, Color{color.r, color.g, color.b, color.a * 0.55f}, Color{color.r, color.g, color.b, 0},
               centre.y + radius, centre.y - radius);
    }
}

void Ribbon(IconCanvas& c, float y, float half, Color top, Color bottom) {
    // The ribbon is centred on x = 128 and takes only its height and half width from the caller,
    // so it fits canvases whose coordinates are centred there.
    const float m = 128;
    for (const float side : {-1.0f, 1.0f}) {
        // The third point lies further in than its neighbours, at half + 4 between half + 16 and
        // half + 20, and so cuts the notch in the tail. With half 64 the tail reaches x = 212 on
        // the right and 44 on the left.
        const IconShape tail = C::Polygon({{m + side * (half - 14), y + 8},
                                           {m + side * (half + 16), y + 2},
                                           {m + side * (half + 4), y - 12},
                                           {m + side * (half + 20), y - 26},
                                           {m + side * (half - 20), y - 20}});
        // The tails fold behind the band, a shade darker than it.
        c.Emblem(tail, StyleKitPaint::Darken(top, 0.12f), StyleKitPaint::Darken(bottom, 0.3f), Rim, y - 26, y + 8, 3);
    }
    // Painted after the tails so that it hides their inner ends. The middle points are 6 higher
    // than the ends on both edges, which bows the band while it stays 22 thick throughout.
    const IconShape band = C::Polygon(
        {{m - half, y + 14}, {m, y + 20}, {m + half, y + 14}, {m + half, y - 8}, {m, y - 2}, {m - half, y - 8}}, 2);
    c.Emblem(band, top, bottom, Rim, y - 8, y + 20, 3.5f);
    c.Fill(C::Capsule({m - half + 12, y + 8}, {m + half - 12, y + 8}, 1.4f), Color{1, 1, 1, 0.45f});
}

// Layers run from back to front: rays, wreath, cup, star, then the ribbon across the foot, with
// the sparkles on top of everything.
void PaintVictory(IconCanvas& c) {
    Burst(c, {128, 140}, 124, Color::FromRgb24(0xffe27a));
    Wreath(c, {128, 124}, 86, 46, LeafTop, LeafBottom);
    // The cup: a bowl, two handles, a stem and a stepped foot.
    const IconShape bowl = C::Union(C::Intersect(C::Circle({128, 168}, 50), C::Box({128, 170}, {50, 44}, 0)),
                                    C::Box({128, 210}, {52, 6}, 3));
    // The ring centres sit almost on the bowl's sides, at x 76 and 180 against 78 and 178. The
    // bowl therefore swallows the inner half of each ring and leaves an ear outside.
    const IconShape handles = C::Union(C::Ring({76, 176}, 18, 9), C::Ring({180, 176}, 18, 9));
    const IconShape stem = C::Polygon({{118, 122}, {138, 122}, {144, 90}, {112, 90}});
    const IconShape foot = C::Union(C::Box({128, 84}, {34, 9}, 4), C::Box({128, 70}, {42, 8}, 4));
    // All the pieces are merged before painting so that one rim and one gradient run round the
    // whole cup. Painted one by one, each would show its own rim at the joins.
    const IconShape cup = C::Union(C::Union(bowl, handles), C::Union(stem, foot));
    // The heights 62 and 216 are the bottom of the foot and the top of the lip; they need to
    // follow if either piece moves.
    c.Emblem(cup, GoldTop, GoldBottom, Rim, 62, 216, 5);
    c.Fill(C::Box({128, 204}, {42, 3}, 1.5f), Color::FromRgb24(0x8a4a0c, 0.55f));
    c.Emblem(C::Star({128, 168}, 24, 10, 5, 0), Color::FromRgb24(0xffffff), Color::FromRgb24(0xffd66b),
             Color{0.5f, 0.26f, 0.05f, 1}, 144, 192, 2.5f);
    c.Glow({104, 196}, 18, Color{1, 1, 1, 0.7f});
    Ribbon(c, 50, 64, RibbonTop, RibbonBottom);
    StyleKitPaint::Sparkle(c, {206, 214}, 18, Color{1, 1, 0.92f, 0.95f});
    StyleKitPaint::Sparkle(c, {52, 96}, 12, Color{1, 1, 0.92f, 0.85f});
}

// Built on the same layout as the victory crest, with withered leaves and a cracked shield in
// place of the cup.
void PaintDefeat(IconCanvas& c) {
    c.Glow({128, 134}, 118, Color::FromRgb24(0x8f86d8, 0.35f));
    Wreath(c, {128, 124}, 86, 44, WitherTop, WitherBottom);
    const IconShape shield = C::Polygon({{70, 204}, {128, 222}, {186, 204}, {180, 132}, {128, 54}, {76, 132}}, 4);
    c.Emblem(shield, SteelTop, SteelBottom, Rim, 54, 222, 5);
    // Growing by a negative amount shrinks the shield, so this line runs 10 inside its edge and
    // keeps the same shape.
    c.Stroke(C::Grow(shield, -10), 4, Color::FromRgb24(0x9f95d6, 0.9f));
    // The crack, dark with a light lip on its upper side.
    const std::vector<Vector2> crack{{124, 218}, {136, 178}, {116, 150}, {138, 112}, {126, 70}};
    for (size_t i = 0; i + 1 < crack.size(); ++i) {
        // The light copy is shifted 2 left and 2 up and painted before the dark one, so only a
        // thin lip of it remains visible beside the dark stroke.
        c.Fill(C::Capsule(crack[i] + Vector2{-2, 2}, crack[i + 1] + Vector2{-2, 2}, 2.2f), Color{1, 1, 1, 0.5f});
        c.Fill(C::Capsule(crack[i], crack[i + 1], 2.6f), Color::FromRgb24(0x241a3c));
    }
    c.Gloss(shield, 150, 222, 0.25f);
    Ribbon(c, 50, 60, Color::FromRgb24(0x9aa4c6), Color::FromRgb24(0x4a5278));
}

void PaintDraw(IconCanvas& c) {
    c.Glow({128, 134}, 118, Color::FromRgb24(0x7fb6ff, 0.4f));
    Wreath(c, {128, 124}, 86, 44, LeafTop, LeafBottom);
    const IconShape seal = C::Circle({128, 140}, 60);
    c.Emblem(seal, Color::FromRgb24(0x8fc4ff), Color::FromRgb24(0x2a4fb0), Rim, 80, 200, 5);
    c.Stroke(C::Circle({128, 140}, 48), 4, Color{1, 0.86f, 0.45f, 0.95f});
    for (const float side : {-1.0f, 1.0f}) {
        // Both swords are drawn upright about x = 128 and then turned 0.7 radians, about 40
        // degrees, one each way. They share the seal's centre as pivot, which is where they cross;
        // the second lies over the first.
        const float turn = side * 0.7f;
        const IconShape blade =
            C::Rotate(C::Polygon({{123, 112}, {133, 112}, {133, 170}, {128, 184}, {123, 170}}), {128, 140}, turn);
        // The hilt is turned by the same angle about the same point as the blade, so the two stay
        // joined. It is painted after the blade and covers its lower end.
        const IconShape hilt = C::Rotate(
            C::Union(C::Capsule({112, 112}, {144, 112}, 4.5f), C::Capsule({128, 96}, {128, 110}, 4)), {128, 140}, turn);
        c.Emblem(blade, SteelTop, SteelBottom, Rim, 110, 186, 3);
        c.Emblem(hilt, GoldTop, GoldBottom, Rim, 90, 118, 3);
    }
    Ribbon(c, 50, 60, Color::FromRgb24(0x7fb0ff), Color::FromRgb24(0x2847b0));
}

// Shares the wreath of the other crests, slightly larger and in gold, without a ribbon or a
// centrepiece.
void PaintLaurel(IconCanvas& c) { Wreath(c, {128, 128}, 90, 48, GoldTop, GoldBottom); }

// A dark enamel medallion with a gold rim: the ground every tactic seal shares.
void Medallion(IconCanvas& c, Color glow) {
    const Vector2 m{64, 64};
    c.Glow(m, 62, Color{glow.r, glow.g, glow.b, 0.45f});
    c.Emblem(C::Circle(m, 50), GoldTop, GoldBottom, Rim, 14, 114, 4);
    // The enamel's radius of 42 over the gold disc's 50 leaves a gold ring 8 wide, and the pale
    // stroke that follows marks the line where they meet.
    c.Fill(C::Circle(m, 42), Color::FromRgb24(0x2b3a78), Color::FromRgb24(0x0d1436), 22, 106);
    c.Stroke(C::Circle(m, 42), 2, Color{1, 1, 1, 0.25f});
}

void TacticFlame(IconCanvas& c) {
    Medallion(c, Color::FromRgb24(0xff9a3c));
    // A circle for the body and a jagged polygon for the tongues become one flame with a single
    // rim. The gradient spans 32, the circle's lowest point, to 104, the tallest tongue.
    const IconShape outer =
        C::Union(C::Circle({64, 52}, 20), C::Polygon({{46, 58}, {58, 98}, {64, 84}, {74, 104}, {82, 58}}, 2));
    c.Emblem(outer, Color::FromRgb24(0xffd35a), Color::FromRgb24(0xe0381c), Rim, 32, 104, 3);
    // The bright core is filled without a rim so that it reads as light inside the flame and not
    // as a second object.
    c.Fill(C::Union(C::Circle({64, 50}, 10), C::Polygon({{56, 52}, {64, 78}, {72, 52}})), Color::FromRgb24(0xfffbe0),
           Color::FromRgb24(0xffc23a), 40, 78);
}

void TacticBurst(IconCanvas& c) {
    Medallion(c, Color::FromRgb24(0xff5a7a));
    // Eight points turned by Pi / 8, half the 45 degree step between them, so a notch and not a
    // tip stands at the top.
    c.Emblem(C::Star({64, 64}, 34, 14, 8, Pi / 8), Color::FromRgb24(0xffb3c0), Color::FromRgb24(0xd0224a), Rim, 30, 98,
             3);
    c.Emblem(C::Circle({64, 64}, 12), Color::FromRgb24(0xffffff), Color::FromRgb24(0xffd66b), Rim, 52, 76, 2);
}

void TacticTime(IconCanvas& c) {
    Medallion(c, Color::FromRgb24(0x6fd8ff));
    c.Emblem(C::Ring({64, 64}, 26, 9), Color::FromRgb24(0xd8f6ff), Color::FromRgb24(0x3a8fd6), Rim, 34, 94, 3);
    for (int32_t i = 0; i < 4; ++i) {
        const Vector2 d = Axis(Pi / 2 * static_cast<float>(i));
        // One mark for each quarter of the dial. They lie between 14 and 18 from the centre, clear
        // of the ring whose middle line is at 26.
        c.Fill(C::Capsule(Vector2{64, 64} + d * 14, Vector2{64, 64} + d * 18, 2), Color{1, 1, 1, 0.8f});
    }
    // The long hand points to twelve and the shorter one to about four. Both start at the centre,
    // and the small disc painted next covers that joint.
    c.Fill(C::Union(C::Capsule({64, 64}, {64, 82}, 2.6f), C::Capsule({64, 64}, {76, 58}, 2.6f)),
           Color::FromRgb24(0xffe9a0));
    c.Fill(C::Circle({64, 64}, 4), Color::FromRgb24(0xffe9a0));
}

void TacticBarrier(IconCanvas& c) {
    Medallion(c, Color::FromRgb24(0x7fffd4));
    // The box begins at y 46, the height of the ring's centre, so only the upper half of the ring
    // is left as a dome.
    const IconShape dome = C::Intersect(C::Ring({64, 46}, 30, 8), C::Box({64, 76}, {40, 30}, 0));
    c.Emblem(dome, Color::FromRgb24(0xc8fff0), Color::FromRgb24(0x1fa08a), Rim, 40, 80, 3);
    const IconShape shield = C::Polygon({{50, 70}, {64, 76}, {78, 70}, {76, 50}, {64, 34}, {52, 50}}, 2);
    c.Emblem(shield, GoldTop, GoldBottom, Rim, 34, 76, 2.5f);
}

// The module glyphs: drawn over the medallion in a hue of their own, 128-pixel cells.
struct Hue {
    Color top, bottom;
};
constexpr Hue Ember{Color::FromRgb24(0xffd35a), Color::FromRgb24(0xe0381c)};
constexpr Hue Frost{Color::FromRgb24(0xd8f6ff), Color::FromRgb24(0x3a8fd6)};
constexpr Hue Violet{Color::FromRgb24(0xf0c8ff), Color::FromRgb24(0x8a3ad6)};
constexpr Hue Jade{Color::FromRgb24(0xc8fff0), Color::FromRgb24(0x1fa08a)};
constexpr Hue Crimson{Color::FromRgb24(0xff9aa8), Color::FromRgb24(0xb01f3c)};
constexpr Hue Gilt{GoldTop, GoldBottom};
constexpr Hue Steel{SteelTop, SteelBottom};

// Blade and guard are drawn upright and turned by the same angle about the cell's centre. The
// guard comes second so that it covers the blade's lower end.
void GlyphBlade(IconCanvas& c, Hue h) {
    const IconShape blade = C::Rotate(C::Polygon({{58, 44}, {70, 44}, {70, 92}, {64, 104}, {58, 92}}), {64, 64}, -0.6f);
    const IconShape guard =
        C::Rotate(C::Union(C::Capsule({48, 44}, {80, 44}, 5), C::Capsule({64, 24}, {64, 42}, 4.5f)), {64, 64}, -0.6f);
    c.Emblem(blade, h.top, h.bottom, Rim, 40, 104, 3);
    c.Emblem(guard, GoldTop, GoldBottom, Rim, 20, 50, 3);
}

void GlyphArrows(IconCanvas& c, Hue h) {
    // Each arrow is 48 wide and they stand 24 apart, so they overlap by half. The right one is
    // painted later and its rim separates the two.
    for (const float dx : {-12.0f, 12.0f}) {
        const IconShape arrow = C::Polygon(
            {{52 + dx, 30}, {76 + dx, 30}, {76 + dx, 62}, {88 + dx, 62}, {64 + dx, 98}, {40 + dx, 62}, {52 + dx, 62}},
            1);
        c.Emblem(arrow, h.top, h.bottom, Rim, 30, 98, 2.5f);
    }
}

void GlyphSpear(IconCanvas& c, Hue h) {
    // Shaft and head meet at y 80 before turning; the shared angle and pivot keep them in line
    // afterwards.
    const IconShape shaft = C::Rotate(C::Capsule({64, 26}, {64, 80}, 4), {64, 64}, 0.75f);
    const IconShape head = C::Rotate(C::Polygon({{54, 80}, {74, 80}, {64, 106}}, 1), {64, 64}, 0.75f);
    c.Emblem(shaft, GoldTop, GoldBottom, Rim, 26, 80, 2.5f);
    c.Emblem(head, h.top, h.bottom, Rim, 80, 106, 3);
}

void GlyphShield(IconCanvas& c, Hue h) {
    const IconShape shield = C::Polygon({{40, 86}, {64, 96}, {88, 86}, {86, 52}, {64, 28}, {42, 52}}, 3);
    c.Emblem(shield, h.top, h.bottom, Rim, 28, 96, 3);
    c.Fill(C::Capsule({64, 40}, {64, 84}, 3), Color{1, 1, 1, 0.55f});
}

void GlyphCrown(IconCanvas& c, Hue h) {
    // Three peaks at x 30, 64 and 98 with valleys at 48 and 80; the middle peak is the tallest and
    // sets the upper gradient height of 94.
    const IconShape crown = C::Polygon({{36, 40}, {92, 40}, {98, 86}, {80, 66}, {64, 94}, {48, 66}, {30, 86}}, 2);
    c.Emblem(crown, h.top, h.bottom, Rim, 40, 94, 3);
    c.Emblem(C::Circle({64, 52}, 6), Color::White(), Color::FromRgb24(0xff6f8a), Rim, 46, 58, 1.5f);
}

// The hue is left unnamed because the coin is always gold. The parameter stays so that the
// function fits the Glyph pointer type.
void GlyphCoin(IconCanvas& c, Hue) {
    c.Emblem(C::Circle({64, 64}, 30), GoldTop, GoldBottom, Rim, 34, 94, 3);
    c.Stroke(C::Circle({64, 64}, 22), 2.5f, Color::FromRgb24(0x9a5a0c, 0.8f));
    c.Emblem(C::Star({64, 64}, 14, 6, 5, 0), Color::White(), GoldTop, Color::FromRgb24(0x9a5a0c), 50, 78, 1.5f);
}

void GlyphHeart(IconCanvas& c, Hue h) {
    // Two circles make the lobes and a triangle the point. The gradient's ends are the triangle's
    // tip at 32 and the lobes' top at 72 + 15 = 87. The relics and spirits build their hearts in
    // the same way.
    const IconShape heart = C::Union(C::Union(C::Circle({52, 72}, 15), C::Circle({76, 72}, 15)),
                                     C::Polygon({{38, 66}, {90, 66}, {64, 32}}, 2));
    c.Emblem(heart, h.top, h.bottom, Rim, 32, 87, 3);
}

void GlyphSprout(IconCanvas& c, Hue h) {
    c.Fill(C::Capsule({64, 30}, {64, 70}, 3.5f), Color::FromRgb24(0x2f8a4a));
    for (const float side : {-1.0f, 1.0f}) {
        // Subtracting side * 0.9 from straight up leans the right leaf to the right and the left
        // one to the left, about 52 degrees each.
        const IconShape leaf = Leaf({64, 62}, Pi / 2 - side * 0.9f, 34, 16);
        c.Emblem(leaf, h.top, h.bottom, Rim, 56, 96, 2.5f);
    }
    c.Emblem(C::Box({64, 30}, {22, 6}, 3), GoldTop, GoldBottom, Rim, 24, 36, 2);
}

void GlyphBolt(IconCanvas& c, Hue h) {
    const IconShape bolt = C::Polygon({{70, 104}, {44, 62}, {62, 62}, {54, 24}, {84, 70}, {66, 70}}, 1);
    c.Emblem(bolt, h.top, h.bottom, Rim, 24, 104, 3);
}

// Four round leaves on a stem: luck.
void GlyphClover(IconCanvas& c, Hue h) {
    c.Fill(C::Capsule({64, 62}, {72, 32}, 3), Color::FromRgb24(0x2f8a4a));
    for (int32_t i = 0; i < 4; ++i) {
        // The leaves sit on the diagonals, at 45, 135, 225 and 315 degrees, which leaves room
        // between the lower two for the stem.
        const Vector2 d = Axis(Pi / 4 + Pi / 2 * static_cast<float>(i));
        // Vector2{d.y, -d.x} is the leaf's direction turned by a quarter. Moving one circle 5
        // along it and one 5 against it gives each leaf two lobes with a notch at its outer end.
        const IconShape leaf = C::Union(C::Circle(Vector2{64, 68} + d * 14 + Vector2{d.y, -d.x} * 5, 9),
                                        C::Circle(Vector2{64, 68} + d * 14 - Vector2{d.y, -d.x} * 5, 9));
        c.Emblem(leaf, h.top, h.bottom, Rim, 44, 94, 2.5f);
    }
    c.Fill(C::Circle({64, 68}, 4), Color::FromRgb24(0xfff0a8));
}

using Glyph = void (*)(IconCanvas&, Hue);

// One module seal: the medallion lit in the glyph's hue and the glyph.
void ModuleSeal(IconCanvas& c, Glyph glyph, Hue hue) {
    Medallion(c, hue.bottom);
    glyph(c, hue);
}

// The tactical relics: each family's own object on the medallion, lit in its category's hue (attack
// ember, defence frost, utility jade, amplifier violet), by the family's place in the tactical table.
constexpr Hue Ink{Color::FromRgb24(0x6a5a8a), Color::FromRgb24(0x241a3c)};
constexpr Hue Wood{Color::FromRgb24(0xe0a878), Color::FromRgb24(0x8a4a22)};
constexpr Hue Cloth{Color::FromRgb24(0xff9ab8), Color::FromRgb24(0xc0306a)};
constexpr Hue Pearl{Color::FromRgb24(0xffffff), Color::FromRgb24(0xc8d0f0)};

// The gradient is measured over a fixed 26 to 102 and not over the shape's own height. Parts of
// one object are thus shaded by where they sit in the cell, as if under one light, and a small
// part shows only a slice of its hue.
void Part(IconCanvas& c, const IconShape& shape, Hue hue, float rim = 2.5f) {
    c.Emblem(shape, hue.top, hue.bottom, Rim, 26, 102, rim);
}

// Turns about the cell's centre at (64, 64), not about the shape's own middle. Pieces given the
// same angle keep their places relative to each other, while an off-centre piece also moves along
// a circle.
IconShape Turned(IconShape shape, float radians) { return C::Rotate(std::move(shape), {64, 64}, radians); }

void RelicStar(IconCanvas& c, Vector2 at, float r) {
    // Unlike Part, this spans the gradient over the star's own height, so even a small star shows
    // the full run from light to dark.
    c.Emblem(C::Star(at, r, r * 0.45f, 5, 0), GoldTop, GoldBottom, Rim, at.y - r, at.y + r, 1.5f);
}

void Relic(IconCanvas& c, int32_t index) {
    const std::array<Hue, 4> grounds{Ember, Frost, Jade, Violet};
    // Ten relics share a ground: index 7 gives 0 and ember, 27 gives 2 and jade. The clamp keeps
    // any other index inside the four grounds, so 40 and above stay violet.
    Medallion(c, grounds[static_cast<size_t>(std::clamp(index / 10, 0, 3))].bottom);
    // Within each case the parts are painted from back to front, so reordering the calls changes
    // which part covers which.
    switch (index) {
    case 0: // fork: an arrowhead that splits in three
        for (const float turn : {-0.55f, 0.55f})
            Part(c, Turned(C::Polygon({{64, 100}, {72, 82}, {56, 82}}, 1), turn), Steel, 2);
        Part(c, C::Capsule({64, 30}, {64, 76}, 3.5f), Wood, 2);
        Part(c, C::Polygon({{64, 104}, {76, 78}, {64, 84}, {52, 78}}, 1), Ember);
        RelicStar(c, {64, 36}, 9);
        break;
    case 1: { // return blade: a curved jade blade with its way back
        // The box starts at y 54, a little under the ring's centre, and keeps the upper arc as the
        // blade. The wider ring after it is kept below that same height, so the two arcs together
        // suggest a full turn.
        const IconShape arc = C::Intersect(C::Ring({64, 58}, 28, 12), C::Box({64, 80}, {40, 26}, 0));
        Part(c, arc, Jade);
        c.Fill(C::Intersect(C::Ring({64, 58}, 40, 3), C::Box({64, 40}, {40, 14}, 0)), Color{1, 1, 1, 0.7f});
        c.Fill(C::Polygon({{30, 50}, {22, 38}, {36, 38}}), Color{1, 1, 1, 0.8f});
        break;
    }
    case 2: // storm fork: a tuning fork ringing with a spark
        // The inner box reaches y 110, past the outer box's top at 102, so the slot is open
        // upward. What remains is two prongs joined by a base from y 54 to 62.
        Part(c, C::Cut(C::Box({64, 78}, {18, 24}, 12), C::Box({64, 86}, {8, 24}, 6)), Steel);
        Part(c, C::Capsule({64, 30}, {64, 56}, 5), Gilt);
        GlyphBolt(c, Gilt);
        break;
    case 3: // duel knife: a short dagger upright
        Part(c, C::Polygon({{58, 56}, {70, 56}, {70, 88}, {64, 104}, {58, 88}}), Steel);
        Part(c, C::Capsule({46, 54}, {82, 54}, 4.5f), Gilt);
        Part(c, C::Capsule({64, 30}, {64, 50}, 5), Crimson);
        break;
    case 4: // twin cannon: two barrels on one carriage
        // The barrels are offset before turning, so they stay parallel; each is 16 thick with
        // centres 24 apart, which leaves a gap of 8.
        for (const float dy : {-12.0f, 12.0f}) Part(c, Turned(C::Box({64, 64 + dy}, {30, 8}, 6), -0.35f), Steel);
        Part(c, C::Circle({46, 40}, 10), Wood);
        Part(c, C::Circle({82, 40}, 10), Wood);
        c.Glow({98, 82}, 12, Color{1, 0.8f, 0.3f, 0.9f});
        break;
    case 5: // obsidian stiletto: a thin night blade under a moon
        Part(c, Turned(C::Polygon({{61, 44}, {67, 44}, {64, 104}}), -0.5f), Ink);
        Part(c, Turned(C::Capsule({52, 44}, {76, 44}, 3.5f), -0.5f), Violet);
        // Cutting a circle with a slightly smaller one shifted up and to the right leaves a
        // crescent. The moon shield further down is cut in the same way.
        c.Emblem(C::Cut(C::Circle({88, 90}, 12), C::Circle({94, 94}, 10)), GoldTop, GoldBottom, Rim, 78, 102, 1.5f);
        break;
    case 6: // falcon claw: three talons trailing flame
        for (const float dx : {-16.0f, 0.0f, 16.0f}) {
            const IconShape talon =
                C::Intersect(C::Ring({64 + dx - 14, 64}, 16, 7), C::Box({64 + dx - 2, 64}, {12, 26}, 0));
            Part(c, talon, Ember, 2);
        }
        Part(c, C::Box({52, 86}, {22, 6}, 3), Crimson, 2);
        break;
    case 7: // sun lens: a gilt lens ring over an eclipsed sun
        c.Glow({64, 64}, 38, Color{1, 0.85f, 0.3f, 0.8f});
        Part(c, C::Circle({64, 64}, 18), Ink);
        Part(c, C::Ring({64, 64}, 26, 7), Gilt);
        Part(c, Turned(C::Capsule({84, 44}, {98, 30}, 5), 0), Wood);
        break;
    case 8: { // hunt blade: a scimitar
        // The first circle gives the curved outer edge and the cut circle hollows the back, which
        // leaves a blade that tapers.
        const IconShape blade =
            C::Intersect(C::Circle({84, 52}, 44), C::Cut(C::Box({60, 76}, {24, 30}, 0), C::Circle({96, 56}, 40)));
        Part(c, blade, Steel);
        Part(c, C::Capsule({38, 40}, {54, 48}, 4.5f), Gilt);
        Part(c, C::Capsule({30, 30}, {40, 38}, 4), Crimson);
        break;
    }
    case 9: // gong hammer: a gong struck by a mallet
        Part(c, C::Circle({56, 70}, 22), Gilt);
        c.Stroke(C::Circle({56, 70}, 12), 2, Color::FromRgb24(0x9a5a0c, 0.8f));
        Part(c, C::Capsule({70, 36}, {94, 60}, 3.5f), Wood, 2);
        Part(c, C::Circle({96, 62}, 9), Crimson);
        break;
    case 10: // frost lamp: a lantern with a pale blue flame
        Part(c, C::Box({64, 62}, {18, 22}, 5), Ink);
        // The glow follows the dark case so that it lights its face; painted earlier, the case
        // would hide most of it.
        c.Glow({64, 62}, 20, Color{0.7f, 0.95f, 1, 0.95f});
        c.Fill(C::Union(C::Circle({64, 56}, 7), C::Polygon({{57, 58}, {64, 76}, {71, 58}})),
               Color::FromRgb24(0xeafcff));
        Part(c, C::Box({64, 88}, {14, 4}, 2), Gilt, 2);
        Part(c, C::Ring({64, 98}, 7, 3), Gilt, 1.5f);
        Part(c, C::Box({64, 38}, {20, 4}, 2), Gilt, 2);
        break;
    case 11: // iron anchor
        Part(c, C::Union(C::Capsule({64, 36}, {64, 90}, 4.5f), C::Capsule({48, 80}, {80, 80}, 4)), Steel);
        // The box ends at y 58, just above the ring's centre at 56, so the lower half of the ring
        // is left as the anchor's arms.
        Part(c, C::Intersect(C::Ring({64, 56}, 24, 7), C::Box({64, 38}, {34, 20}, 0)), Steel);
        Part(c, C::Ring({64, 96}, 7, 4), Steel, 2);
        break;
    case 12: { // hourglass: two glass bulbs in a gilt frame, sand falling
        // The two trapezoids meet at y 64 in a neck from x 62 to 66, and merging them gives the
        // glass one unbroken rim. The sand is filled afterwards, inside that rim.
        const IconShape glass = C::Union(C::Polygon({{44, 92}, {84, 92}, {66, 64}, {62, 64}}, 2),
                                         C::Polygon({{44, 36}, {84, 36}, {66, 64}, {62, 64}}, 2));
        Part(c, glass, Pearl);
        c.Fill(C::Polygon({{52, 40}, {76, 40}, {64, 54}}), Color::FromRgb24(0xffc45a));
        c.Fill(C::Polygon({{56, 86}, {72, 86}, {64, 74}}), Color::FromRgb24(0xffc45a));
        Part(c, C::Box({64, 96}, {26, 4}, 2), Wood, 2);
        Part(c, C::Box({64, 32}, {26, 4}, 2), Wood, 2);
        break;
    }
    case 13: // thorn chain: links of ice with thorns
        for (int32_t i = 0; i < 3; ++i) {
            // Links step 22 right and 20 up from (42, 44), so the second lands on (64, 64) and the
            // third on (86, 84). Each is painted over the end of the one before.
            const Vector2 at{42 + 22.0f * static_cast<float>(i), 44 + 20.0f * static_cast<float>(i)};
            Part(c, Turned(C::Ring(at, 11, 5), 0), Frost, 2);
            c.Fill(C::Polygon({at + Vector2{-3, 10}, at + Vector2{3, 10}, at + Vector2{0, 18}}), Color::White());
        }
        break;
    case 14: // tower bell: a dusk bell with its clapper
        Part(c,
             C::Union(C::Intersect(C::Circle({64, 70}, 24), C::Box({64, 78}, {24, 20}, 0)),
                      C::Polygon({{40, 70}, {88, 70}, {96, 44}, {32, 44}}, 2)),
             Gilt);
        Part(c, C::Circle({64, 38}, 7), Ember, 2);
        Part(c, C::Ring({64, 98}, 6, 3), Gilt, 1.5f);
        break;
    case 15: // jade mirror: a round shield of polished jade
        Part(c, C::Circle({64, 64}, 30), Jade, 3);
        c.Stroke(C::Circle({64, 64}, 22), 3, Color::FromRgb24(0xfff0a8));
        c.Fill(C::Polygon({{50, 80}, {62, 86}, {76, 56}, {66, 52}}), Color{1, 1, 1, 0.55f});
        break;
    case 16: // bear trap: toothed ice jaws
        for (const float side : {-1.0f, 1.0f}) {
            // Side -1 keeps the ring's half below y 64 and side 1 the half above it.
            const IconShape jaw = C::Intersect(C::Ring({64, 64}, 28, 7), C::Box({64, 64 + side * 18}, {36, 18}, 0));
            Part(c, jaw, Frost, 2);
            for (int32_t i = 0; i < 4; ++i) {
                const float x = 46 + 12.0f * static_cast<float>(i);
                // Teeth point inward: their bases lie 22 from the middle line and their tips 10,
                // so upper and lower tips stand 20 apart. They are centred at x 46, 58, 70 and 82.
                c.Fill(C::Polygon({{x - 4, 64 + side * 22}, {x + 4, 64 + side * 22}, {x, 64 + side * 10}}),
                       Color::White());
            }
        }
        Part(c, C::Capsule({30, 64}, {98, 64}, 3), Steel, 1.5f);
        break;
    case 17: // watch mask: a night watch's visor
        Part(c,
             C::Union(C::Intersect(C::Circle({64, 70}, 32), C::Box({64, 84}, {34, 26}, 0)),
                      C::Polygon({{34, 60}, {94, 60}, {80, 30}, {48, 30}}, 2)),
             Steel);
        c.Fill(C::Capsule({46, 66}, {58, 66}, 3.5f), Color::FromRgb24(0x7fe8ff));
        c.Fill(C::Capsule({70, 66}, {82, 66}, 3.5f), Color::FromRgb24(0x7fe8ff));
        Part(c, C::Box({64, 94}, {4, 10}, 2), Frost, 1.5f);
        break;
    case 18: // frost key
        Part(c, C::Ring({46, 80}, 14, 7), Frost);
        // The shaft starts 10 right of and 10 below the bow's centre, about 14 away, which puts
        // its end on the ring itself.
        Part(c,
             C::Union(C::Capsule({56, 70}, {92, 36}, 4.5f),
                      C::Union(C::Capsule({84, 44}, {94, 54}, 3.5f), C::Capsule({76, 52}, {84, 60}, 3.5f))),
             Frost);
        StyleKitPaint::Sparkle(c, {46, 80}, 8, Color{1, 1, 1, 0.95f});
        break;
    case 19: // healing censer: a censer breathing out a heart
        Part(c,
             C::Union(C::Intersect(C::Circle({64, 56}, 24), C::Box({64, 46}, {26, 16}, 0)),
                      C::Box({64, 58}, {26, 4}, 2)),
             Gilt);
        Part(c, C::Box({64, 30}, {12, 4}, 2), Gilt, 2);
        Part(c,
             C::Union(C::Union(C::Circle({58, 84}, 7), C::Circle({70, 84}, 7)),
                      C::Polygon({{51, 82}, {77, 82}, {64, 70}}, 1)),
             Crimson, 2);
        break;
    case 20: // purse: a tied silk pouch
        Part(c, C::Union(C::Circle({64, 52}, 24), C::Polygon({{52, 70}, {76, 70}, {84, 92}, {44, 92}}, 3)), Cloth);
        Part(c, C::Capsule({50, 72}, {78, 72}, 3.5f), Gilt, 2);
        RelicStar(c, {64, 50}, 10);
        break;
    case 21: // mint stamp: a gilt seal on its handle
        Part(c, C::Box({64, 40}, {26, 10}, 3), Gilt);
        Part(c, C::Box({64, 58}, {12, 10}, 3), Wood, 2);
        Part(c, C::Circle({64, 82}, 14), Wood);
        c.Fill(C::Box({64, 40}, {14, 3}, 1), Color::FromRgb24(0x9a5a0c, 0.8f));
        break;
    case 22: // pearl flask: a round bottle with a pearl inside
        Part(c, C::Union(C::Circle({64, 54}, 24), C::Box({64, 84}, {8, 12}, 3)), Pearl);
        Part(c, C::Box({64, 98}, {10, 4}, 2), Wood, 2);
        // The liquid is a circle 3 smaller than the flask, cropped at y 54 for a level surface, so
        // a band of glass shows round it. The alembic fills its still in the same way, up to y 58.
        c.Fill(C::Intersect(C::Circle({64, 54}, 21), C::Box({64, 42}, {30, 12}, 0)), Color::FromRgb24(0x8fe8d0, 0.9f));
        Part(c, C::Circle({64, 52}, 8), Pearl, 1.5f);
        break;
    case 23: // alembic: a still over a flame
        Part(c, C::Circle({54, 58}, 20), Pearl);
        Part(c, C::Capsule({64, 74}, {94, 86}, 3.5f), Gilt, 2);
        Part(c, C::Box({54, 82}, {6, 8}, 2), Pearl, 2);
        c.Fill(C::Intersect(C::Circle({54, 58}, 17), C::Box({54, 48}, {20, 10}, 0)), Color::FromRgb24(0xff8a4a, 0.9f));
        c.Emblem(C::Union(C::Circle({54, 28}, 6), C::Polygon({{48, 30}, {54, 42}, {60, 30}})),
                 Color::FromRgb24(0xffd35a), Color::FromRgb24(0xe0381c), Rim, 22, 42, 1.5f);
        break;
    case 24: // twin coins: two star coins overlapping
        // Each coin receives its star before the next coin is painted, so the second coin covers
        // whatever it overlaps. The centres are about 32 apart against a combined radius of 40.
        for (const Vector2 at : {Vector2{50, 56}, Vector2{78, 72}}) {
            Part(c, C::Circle(at, 20), Gilt);
            RelicStar(c, at, 9);
        }
        break;
    case 25: { // compass: a rose with its needle turned back
        Part(c, C::Circle({64, 64}, 30), Pearl, 3);
        c.Stroke(C::Circle({64, 64}, 24), 1.5f, Color::FromRgb24(0x9a5a0c, 0.8f));
        const IconShape needle = Turned(C::Polygon({{64, 90}, {70, 64}, {64, 38}, {58, 64}}), 2.4f);
        Part(c, needle, Crimson, 1.5f);
        c.Fill(C::Circle({64, 64}, 4), Color::FromRgb24(0xffd35a));
        break;
    }
    case 26: // rations: a loaf and a wrapped parcel
        Part(c, C::Box({64, 44}, {30, 12}, 5), Wood);
        c.Fill(C::Capsule({64, 34}, {64, 54}, 2.5f), Color::FromRgb24(0xfff0c8));
        Part(c, C::Union(C::Circle({64, 74}, 18), C::Box({64, 68}, {26, 8}, 6)), Wood);
        for (const float x : {54.0f, 64.0f, 74.0f})
            c.Fill(C::Capsule({x - 3, 80}, {x + 3, 86}, 1.8f), Color::FromRgb24(0xfff0c8));
        break;
    case 27: // signal whistle on its cord
        Part(c, C::Union(C::Circle({54, 58}, 18), C::Box({78, 68}, {20, 8}, 3)), Steel);
        c.Fill(C::Circle({54, 58}, 6), Rim);
        c.Stroke(C::Intersect(C::Circle({64, 64}, 38), C::Box({64, 100}, {40, 12}, 0)), 2.5f,
                 Color::FromRgb24(0xff6f7d));
        for (const float dy : {-8.0f, 0.0f, 8.0f})
            c.Fill(C::Capsule({100, 68 + dy * 1.5f}, {108, 68 + dy * 2}, 1.8f), Color::White());
        break;
    case 28: // medic bag with its cross
        Part(c, C::Box({64, 56}, {30, 22}, 6), Pearl);
        // The ring is centred on the bag's top edge at y 78 and the box keeps only what lies
        // above, which leaves an arched handle.
        Part(c, C::Intersect(C::Ring({64, 78}, 12, 5), C::Box({64, 88}, {16, 10}, 0)), Wood, 2);
        c.Fill(C::Union(C::Box({64, 56}, {12, 4}, 1), C::Box({64, 56}, {4, 12}, 1)), Color::FromRgb24(0xe0384a));
        break;
    case 29: // abacus: a frame of beads
        Part(c, C::Cut(C::Box({64, 64}, {32, 28}, 4), C::Box({64, 64}, {26, 22}, 2)), Wood);
        for (int32_t row = 0; row < 3; ++row) {
            // The wires lie at y 50, 64 and 78.
            const float y = 50 + 14.0f * static_cast<float>(row);
            c.Fill(C::Capsule({38, y}, {90, y}, 1.2f), Color::FromRgb24(0xfff0c8));
            // Adding the row to the bead's number shifts each row by one bead: the first has beads
            // at x 46, 54 and 62, the third at 62, 70 and 78. The step of 8 is twice the half
            // width of 4, so neighbours touch.
            for (int32_t b = 0; b < 3; ++b)
                Part(c, C::Box({46 + 8.0f * static_cast<float>(b + row), y}, {4, 5}, 3), Jade, 1.2f);
        }
        break;
    case 30: // bell tower: three bells in a row under a beam
        Part(c, C::Box({64, 92}, {36, 4}, 2), Wood, 2);
        for (const float x : {40.0f, 64.0f, 88.0f})
            Part(c,
                 C::Union(C::Intersect(C::Circle({x, 68}, 10), C::Box({x, 74}, {10, 8}, 0)),
                          C::Polygon({{x - 10, 68}, {x + 10, 68}, {x + 13, 54}, {x - 13, 54}}, 1)),
                 Gilt, 2);
        for (const float x : {40.0f, 64.0f, 88.0f}) c.Fill(C::Circle({x, 48}, 4), Color::FromRgb24(0xf0c8ff));
        break;
    case 31: // rose banner
        Part(c, C::Capsule({38, 30}, {38, 100}, 3.5f), Wood, 2);
        Part(c, C::Polygon({{42, 96}, {94, 92}, {84, 76}, {94, 60}, {42, 62}}, 2), Violet);
        Part(c, C::Union(C::Circle({62, 79}, 8), C::Circle({70, 81}, 6)), Cloth, 1.5f);
        break;
    case 32: // hydra: three heads, lightning at their feet
        // Each neck starts from the same point and its head follows it at once, so the head covers
        // the end of its own neck.
        for (const Vector2 head : {Vector2{40, 82}, Vector2{64, 92}, Vector2{88, 82}}) {
            Part(c, C::Capsule({64, 44}, head, 5), Violet, 2);
            Part(c, C::Circle(head, 8), Violet, 2);
            c.Fill(C::Circle(head + Vector2{2, 2}, 2), Color::FromRgb24(0xffe27a));
        }
        Part(c, C::Polygon({{68, 50}, {52, 36}, {62, 36}, {56, 24}, {74, 40}, {64, 40}}, 1), Gilt, 2);
        break;
    case 33: // the lone king's crown
        GlyphCrown(c, Gilt);
        break;
    case 34: // hunting horn under a star
        // The box keeps the upper left part of the ring, a curve that ends near x 30, where the
        // disc painted next forms the horn's mouth.
        Part(c, C::Intersect(C::Ring({76, 40}, 34, 10), C::Box({52, 60}, {26, 26}, 0)), Gilt);
        Part(c, C::Circle({30, 64}, 10), Gilt, 2);
        RelicStar(c, {84, 86}, 12);
        break;
    case 35: // snow orb: a globe of the polar night on its stand
        Part(c, C::Box({64, 34}, {24, 7}, 3), Wood, 2);
        Part(c, C::Circle({64, 66}, 26), Frost);
        // Three bars turned by 0, 60 and 120 degrees about the cell's centre cross into a flake
        // with six arms.
        for (int32_t i = 0; i < 3; ++i)
            c.Fill(Turned(C::Capsule({64, 54}, {64, 78}, 1.6f), Pi / 3 * static_cast<float>(i)), Color::White());
        break;
    case 36: // moon shield: a crescent amulet on its cord
        c.Stroke(C::Intersect(C::Circle({64, 70}, 34), C::Box({64, 100}, {40, 14}, 0)), 2.5f,
                 Color::FromRgb24(0xf0c8ff));
        Part(c, C::Cut(C::Circle({62, 60}, 26), C::Circle({76, 68}, 22)), Pearl);
        Part(c, C::Circle({72, 64}, 6), Violet, 1.5f);
        break;
    case 37: // treasury: a star-port chest
        Part(c, C::Box({64, 48}, {32, 16}, 4), Wood);
        // The circle is centred at y 62, where the box begins, so only its upper half is kept and
        // gives the chest a domed lid. The gold band after it covers the seam with the body.
        Part(c, C::Intersect(C::Circle({64, 62}, 32), C::Box({64, 76}, {32, 14}, 0)), Violet);
        c.Fill(C::Box({64, 62}, {32, 3}, 1), Color::FromRgb24(0xffd35a));
        Part(c, C::Box({64, 58}, {6, 8}, 2), Gilt, 1.5f);
        break;
    case 38: // phoenix: a casket with a flame bird rising
        Part(c, C::Box({64, 38}, {28, 10}, 3), Violet);
        // The wings lean 0.8 radians to either side of upright from the same base as the body,
        // which is painted after them and covers their roots.
        for (const float side : {-1.0f, 1.0f}) Part(c, Leaf({64, 52}, Pi / 2 - side * 0.8f, 40, 18), Ember, 2);
        Part(c, Leaf({64, 52}, Pi / 2, 44, 16), Crimson, 2);
        break;
    // Takes index 39 and any index without a case of its own, so a new relic needs its case added
    // above.
    default: // pendulum: a gilt bob on its rod swinging over an arc
        // The arc's circle is centred on (64, 96), the same point the rod hangs from, so it
        // follows the swing.
        c.Stroke(C::Intersect(C::Circle({64, 96}, 56), C::Box({64, 40}, {40, 8}, 0)), 2, Color{1, 1, 1, 0.6f});
        Part(c, C::Capsule({64, 96}, {48, 50}, 2.5f), Gilt, 1.5f);
        Part(c, C::Circle({47, 47}, 12), Gilt);
        Part(c, C::Circle({64, 96}, 5), Violet, 1.5f);
        break;
    }
}

// The atlas glyphs that tell one module family from another where a plain seal would repeat.
void Reticle(IconCanvas& c, Color ring) {
    c.Emblem(C::Ring({64, 64}, 26, 6), Color::White(), ring, Rim, 34, 94, 2.5f);
    for (int32_t i = 0; i < 4; ++i) {
        const Vector2 d = Axis(Pi / 2 * static_cast<float>(i));
        c.Emblem(C::Capsule(Vector2{64, 64} + d * 14, Vector2{64, 64} + d * 38, 3.5f), Color::White(), ring, Rim, 26,
                 102, 2);
    }
}

// A single bar turned by about 45 degrees. Callers paint it last so that it crosses out everything
// beneath.
void Forbidden(IconCanvas& c) {
    c.Emblem(Turned(C::Capsule({64, 28}, {64, 100}, 5), -0.785f), Color::FromRgb24(0xff9aa8),
             Color::FromRgb24(0xd0223a), Rim, 28, 100, 2.5f);
}

// Paints only the motif and expects the medallion to be there already, as ModuleCell arranges. A
// cell without a case paints nothing, which leaves the bare medallion.
void AtlasGlyph(IconCanvas& c, int32_t cell) {
    switch (cell) {
    case 2: // a fatal sight: a reticle closing on a red heart of aim
        Reticle(c, Color::FromRgb24(0xd98a1c));
        c.Emblem(C::Circle({64, 64}, 7), Color::FromRgb24(0xff9aa8), Color::FromRgb24(0xd0223a), Rim, 56, 72, 2);
        break;
    case 3: { // an armour-breaking cone through a cracked plate
        const IconShape plate = C::Box({64, 50}, {30, 10}, 3);
        Part(c, plate, Steel);
        c.Fill(C::Capsule({52, 42}, {60, 56}, 1.5f), Rim);
        c.Fill(C::Capsule({76, 44}, {70, 56}, 1.5f), Rim);
        Part(c, C::Polygon({{52, 100}, {76, 100}, {64, 44}}, 1), Ember);
        for (const float y : {90.0f, 78.0f, 66.0f})
            c.Fill(C::Capsule({58, y}, {70, y - 4}, 1.6f), Color{1, 1, 1, 0.6f});
        break;
    }
    case 5: // a void drill: a violet vortex round a bright point
        // The radii grow from 14 to 23 to 32, and each half ring is turned 1.6 radians further
        // than the last, a little over a quarter turn, so the pieces read as a spiral.
        for (int32_t i = 0; i < 3; ++i)
            c.Emblem(C::Intersect(C::Ring({64, 64}, 14 + 9.0f * static_cast<float>(i), 4.5f),
                                  Turned(C::Box({64, 80}, {40, 16}, 0), 1.6f * static_cast<float>(i))),
                     Violet.top, Violet.bottom, Rim, 26, 102, 2);
        c.Emblem(C::Star({64, 64}, 12, 4, 4, 0), Color::White(), Violet.top, Rim, 52, 76, 1.5f);
        break;
    case 7: // a beacon tower throwing light over a fallen crown
        c.Glow({64, 90}, 30, Color{0.9f, 0.7f, 1, 0.8f});
        Part(c, C::Polygon({{50, 30}, {78, 30}, {70, 80}, {58, 80}}, 2), Steel);
        Part(c, C::Box({64, 86}, {12, 7}, 3), Violet);
        Part(c, C::Polygon({{52, 94}, {76, 94}, {64, 104}}, 1), Gilt, 2);
        for (const float y : {46.0f, 62.0f}) c.Fill(C::Box({64, y}, {10, 2}, 1), Color{1, 1, 1, 0.55f});
        break;
    case 8: // a tide breaker: a wave cut by a bar of jamming light
        Part(c,
             C::Union(C::Intersect(C::Ring({48, 46}, 18, 9), C::Box({48, 58}, {26, 12}, 0)),
                      C::Intersect(C::Ring({80, 46}, 18, 9), C::Box({80, 58}, {26, 12}, 0))),
             Frost);
        Part(c, C::Capsule({64, 32}, {64, 98}, 4.5f), Jade, 2);
        // Both passes use a ring of radius 24; the sign of dy matters only for the box, which sits
        // at x 40 on one pass and 88 on the other and so keeps one side of the ring each time.
        for (const float dy : {-12.0f, 12.0f})
            c.Stroke(C::Intersect(C::Ring({64, 86}, 12 + std::abs(dy), 2), C::Box({64 + dy * 2, 86}, {12, 14}, 0)), 1,
                     Color::FromRgb24(0xc8fff0));
        break;
    case 9: // an endless pursuit: a blade chased by its own slashes
        for (const float r : {30.0f, 38.0f})
            c.Fill(C::Intersect(C::Ring({78, 50}, r, 3.5f), C::Box({54, 76}, {24, 24}, 0)),
                   Color{0.75f, 0.95f, 1, 0.8f});
        GlyphBlade(c, Frost);
        break;
    case 10: { // an extreme drive: a gear with a bolt at its hub
        std::vector<Vector2> teeth;
        // Sixteen points, 22.5 degrees apart, alternate between radius 36 and 28 and so form eight
        // teeth. An odd number of points would put two equal radii side by side where the outline
        // closes.
        for (int32_t i = 0; i < 16; ++i)
            teeth.push_back(Vector2{64, 64} + Axis(Pi / 8 * static_cast<float>(i)) * (i % 2 == 0 ? 36.0f : 28.0f));
        Part(c, C::Cut(C::Polygon(teeth, 2), C::Circle({64, 64}, 14)), Ember);
        c.Emblem(C::Polygon({{68, 84}, {54, 62}, {63, 62}, {58, 44}, {74, 68}, {65, 68}}, 1), Color::White(),
                 Color::FromRgb24(0xffd35a), Rim, 44, 84, 1.5f);
        break;
    }
    case 11: // a terminal lance through the target's rings
        c.Emblem(C::Ring({64, 64}, 24, 6), Color::FromRgb24(0xff9aa8), Color::FromRgb24(0xb01f3c), Rim, 34, 94, 2.5f);
        GlyphSpear(c, Gilt);
        break;
    case 12: { // a beast's horned skull scored by three claws
        const IconShape skull = C::Union(C::Circle({64, 60}, 20), C::Box({64, 44}, {12, 10}, 4));
        // Horns sweeping out and up from the temples.
        const IconShape horns = C::Union(C::Intersect(C::Ring({30, 62}, 22, 7), C::Box({36, 80}, {14, 18}, 0)),
                                         C::Intersect(C::Ring({98, 62}, 22, 7), C::Box({92, 80}, {14, 18}, 0)));
        // The horns come before the skull so that it hides their roots, and the claw marks come
        // last so that they score across the sockets as well.
        Part(c, horns, Pearl, 2);
        Part(c, skull, Pearl);
        for (const float x : {56.0f, 72.0f}) c.Fill(C::Circle({x, 62}, 5), Rim);
        for (const float dx : {-10.0f, 0.0f, 10.0f})
            c.Fill(C::Capsule({40 + dx, 34}, {88 + dx, 98}, 2.2f), Color::FromRgb24(0xff4f6a, 0.9f));
        break;
    }
    case 13: // steel needles driven through a plate
        Part(c, C::Box({64, 58}, {32, 7}, 3), Jade);
        for (const float dx : {-16.0f, 0.0f, 16.0f})
            Part(c, C::Polygon({{64 + dx - 3, 100}, {64 + dx + 3, 100}, {64 + dx, 34}}), Steel, 1.5f);
        break;
    case 18: // the sealed critical: a reticle barred
        Reticle(c, Color::FromRgb24(0x8a3ad6));
        Forbidden(c);
        break;
    case 19: // the blunted edge: a broken blade barred
        // The two pieces have slanted ends that run parallel with a gap of 8 between them, the
        // break. They and the guard are turned by one angle and so stay in line.
        Part(c, Turned(C::Polygon({{58, 40}, {70, 40}, {70, 70}, {58, 66}}), 0.6f), Steel);
        Part(c, Turned(C::Polygon({{58, 74}, {70, 78}, {70, 92}, {64, 102}, {58, 92}}), 0.6f), Steel);
        Part(c, Turned(C::Capsule({48, 40}, {80, 40}, 5), 0.6f), Gilt);
        Forbidden(c);
        break;
    default: break;
    }
}

// The overclock modules in the module atlas, by cell from the top left (the tactic seals among them).
void ModuleCell(IconCanvas& c, int32_t cell) {
    switch (cell) {
    case 0: TacticFlame(c); break;
    case 1: ModuleSeal(c, GlyphArrows, Frost); break;
    case 4: TacticBurst(c); break;
    case 6: TacticTime(c); break;
    case 14: ModuleSeal(c, GlyphCoin, Gilt); break;
    case 15: TacticBarrier(c); break;
    case 16: ModuleSeal(c, GlyphHeart, Crimson); break;
    case 17: ModuleSeal(c, GlyphSprout, Jade); break;
    default: {
        // The medallion lit in the glyph's own hue.
        const std::array<std::pair<int32_t, Hue>, 11> glows{{{2, Crimson},
                                                             {3, Ember},
                                                             {5, Violet},
                                                             {7, Violet},
                                                             {8, Jade},
                                                             {9, Frost},
                                                             {10, Ember},
                                                             {11, Crimson},
                                                             {12, Crimson},
                                                             {13, Jade},
                                                             {18, Violet}}};
        // Crimson is the fallback for a cell that the table does not list, cell 19 among those
        // AtlasGlyph paints. Only the hue's bottom colour is used, for the glow; the glyph brings
        // its own colours.
        Hue glow = Crimson;
        for (const auto& [at, hue] : glows)
            if (at == cell) glow = hue;
        Medallion(c, glow.bottom);
        AtlasGlyph(c, cell);
        break;
    }
    }
}

// A bound manual: a cover in its hue with the glyph on it and pale pages down the side.
void Manual(IconCanvas& c, Glyph glyph, Hue hue) {
    c.Glow({64, 64}, 62, Color{hue.bottom.r, hue.bottom.g, hue.bottom.b, 0.4f});
    // The pages lie 8 to the right of the cover and 2 lower and are painted first, so the cover
    // hides all but a strip along the right and bottom edges.
    c.Emblem(C::Box({70, 62}, {34, 44}, 6), Color::FromRgb24(0xfff8e6), Color::FromRgb24(0xd8c8a8), Rim, 18, 106, 3);
    const IconShape cover = C::Box({62, 64}, {34, 44}, 6);
    c.Emblem(cover, hue.top, hue.bottom, Rim, 20, 108, 4);
    // A translucent dark strip along the cover's left edge stands for the spine.
    c.Fill(C::Box({34, 64}, {5, 42}, 2), Color{0, 0, 0, 0.25f});
    c.Stroke(C::Box({64, 64}, {24, 34}, 4), 2.5f, Color{1, 0.9f, 0.6f, 0.9f});
    // The glyph is handed gilt whatever the manual's hue; the hue colours only the cover and the
    // glow.
    glyph(c, Gilt);
}

// The grade letters S, A, B, C and D, stroked in capsules and ring arcs in a 128 cell.
IconShape Letter(int32_t grade) {
    // Half the thickness of a stroke. Capsules take it as their radius while rings take a full
    // width, hence W * 2 there; keep the two in step or curves and straight strokes no longer
    // match.
    constexpr float W = 6.5f;
    // Removes a box from a shape; it is used to open the rings into the arcs of a letter.
    const auto cut = [](IconShape a, Vector2 centre, Vector2 half) {
        return C::Cut(std::move(a), C::Box(centre, half, 0));
    };
    switch (grade) {
    case 0: // S
        // The upper ring loses its lower right quarter and the lower ring its upper left. The
        // rings touch at y 65, since 80 - 15 and 50 + 15 agree, and there the two arcs run into
        // one another.
        return C::Union(cut(C::Ring({64, 80}, 15, W * 2), {80, 70}, {16, 10}),
                        cut(C::Ring({64, 50}, 15, W * 2), {48, 60}, {16, 10}));
    case 1: // A
        return C::Union(C::Union(C::Capsule({44, 32}, {64, 98}, W), C::Capsule({84, 32}, {64, 98}, W)),
                        C::Capsule({53, 58}, {75, 58}, W * 0.85f));
    case 2: // B
        // Each ring keeps only the half to the right of its centre, and the short bars at y 96, 65
        // and 32 join the ends of those halves to the stem.
        return C::Union(
            C::Union(C::Capsule({46, 32}, {46, 96}, W), cut(C::Ring({60, 81}, 15, W * 2), {40, 81}, {20, 24})),
            C::Union(cut(C::Ring({62, 48}, 16, W * 2), {40, 48}, {22, 26}),
                     C::Union(C::Capsule({46, 96}, {60, 96}, W),
                              C::Union(C::Capsule({46, 65}, {60, 65}, W), C::Capsule({46, 32}, {62, 32}, W)))));
    case 3: // C
        // The cut takes x from 72 to 108 and y from 50 to 78, which opens the ring on its right
        // side only.
        return cut(C::Ring({64, 64}, 30, W * 2), {90, 64}, {18, 14});
    default: // D
        // Half a ring of radius 32 about y 64 ends at y 96 and 32, exactly where the two bars
        // leave the stem.
        return C::Union(
            C::Union(C::Capsule({44, 32}, {44, 96}, W), cut(C::Ring({54, 64}, 32, W * 2), {30, 64}, {24, 40})),
            C::Union(C::Capsule({44, 96}, {54, 96}, W), C::Capsule({44, 32}, {54, 32}, W)));
    }
}

// A faceted grade badge in the grade's colour carrying its letter.
void GradeBadge(IconCanvas& c, int32_t grade) {
    const std::array<Hue, 5> hues{Gilt, Violet, Frost, Jade, Jade};
    // The grade indexes five hues, so it must lie between 0 and 4, in the order S, A, B, C, D that
    // Letter uses. The last two share jade and are told apart by the letter alone.
    const Hue hue = hues[static_cast<size_t>(grade)];
    std::vector<Vector2> points;
    // Starting at Pi / 8 sets the octagon on a flat side, with a flat edge on top and not a
    // corner.
    for (int32_t i = 0; i < 8; ++i)
        points.push_back(Vector2{64, 64} + Axis(Pi / 8 + Pi / 4 * static_cast<float>(i)) * 54);
    const IconShape badge = C::Polygon(points, 2);
    c.Glow({64, 64}, 62, Color{hue.bottom.r, hue.bottom.g, hue.bottom.b, 0.4f});
    c.Emblem(badge, hue.top, hue.bottom, Rim, 10, 118, 4);
    c.Stroke(C::Polygon(points, -8), 2, Color{1, 1, 1, 0.45f});
    const IconShape letter = Letter(grade);
    // A grown copy in the rim colour lies under the letter, so the pale strokes stay readable on a
    // bright badge.
    c.Fill(C::Grow(letter, 3.5f), Rim);
    c.Fill(letter, Color::White(), Color::FromRgb24(0xfff0c8), 30, 98);
}

// A round spirit gem with a face.
void Spirit(IconCanvas& c, int32_t mood) {
    const Vector2 m{64, 60};
    const IconShape orb = C::Circle(m, 44);
    c.Emblem(orb, Color::FromRgb24(0xbff7ff), Color::FromRgb24(0x2f8fd8), Rim, 16, 104, 4);
    c.Emblem(C::Star({64, 108}, 11, 5, 4, 0), GoldTop, GoldBottom, Rim, 98, 120, 2);
    const Color ink = Color::FromRgb24(0x1b1236);
    const Color cheek = Color::FromRgb24(0xff8fb0, 0.6f);
    // An ink disc with a small white spot up and to the left of its centre. Both the offset and
    // the spot scale with r, so larger eyes keep the same look.
    const auto eyes = [&](float y, float r) {
        for (const float x : {48.0f, 80.0f}) {
            c.Fill(C::Circle({x, y}, r), ink);
            c.Fill(C::Circle({x - r * 0.3f, y + r * 0.35f}, r * 0.35f), Color::White());
        }
    };
    const auto arcs = [&](float y, bool up) {
        for (const float x : {48.0f, 80.0f}) {
            // Keeps one half of a small ring as a closed eye: the upper half when up is set, the
            // lower half otherwise.
            const IconShape half = C::Box({x, up ? y + 6 : y - 6}, {10, 6}, 0);
            c.Fill(C::Intersect(C::Ring({x, y}, 7, 3.4f), half), ink);
        }
    };
    const auto smile = [&](float y, float width, bool open) {
        // The box's top edge lies at y, so everything of the mouth is kept below that line. Its
        // width has 4 to spare on each side so as not to clip the corners.
        const IconShape lower = C::Box({64, y - 10}, {width + 4, 10}, 0);
        if (open) {
            c.Fill(C::Intersect(C::Circle({64, y}, width), lower), ink);
            // The tongue is also clipped to a circle 1 smaller than the mouth, which leaves an ink
            // edge round it.
            c.Fill(C::Intersect(C::Circle({64, y - width * 0.7f}, width * 0.5f), C::Circle({64, y}, width - 1)),
                   Color::FromRgb24(0xff6f8a));
        } else {
            c.Fill(C::Intersect(C::Ring({64, y + 2}, width, 3.2f), lower), ink);
        }
    };
    for (const float x : {36.0f, 92.0f}) c.Fill(C::Circle({x, 50}, 6), cheek);
    switch (mood) {
    case 0: // joy
        arcs(66, true);
        smile(50, 13, true);
        break;
    case 1: { // love
        for (const float x : {48.0f, 80.0f}) {
            const IconShape heart = C::Union(C::Union(C::Circle({x - 4, 68}, 5), C::Circle({x + 4, 68}, 5)),
                                             C::Polygon({{x - 9, 66}, {x + 9, 66}, {x, 55}}));
            c.Fill(heart, Color::FromRgb24(0xff4f7a));
        }
        smile(48, 11, false);
        break;
    }
    case 2: // cheer
        for (const float x : {48.0f, 80.0f}) c.Fill(C::Star({x, 66}, 9, 4, 5, 0), Color::FromRgb24(0xffd34a));
        smile(50, 15, true);
        break;
    case 3: // wow
        eyes(66, 7);
        c.Fill(C::Ring({64, 42}, 7, 4), ink);
        break;
    case 4: // cry
        arcs(64, false);
        // Here the box keeps the upper half of the ring, from y 36 upward, and turns the curve of
        // the smile over into a frown.
        c.Fill(C::Intersect(C::Ring({64, 36}, 10, 3.2f), C::Box({64, 46}, {14, 10}, 0)), ink);
        for (const float x : {44.0f, 84.0f})
            c.Fill(C::Union(C::Circle({x, 48}, 4.5f), C::Polygon({{x - 4.2f, 49}, {x + 4.2f, 49}, {x, 58}})),
                   Color::FromRgb24(0x7fd6ff));
        break;
    default: // bravo: a wink and a grin
        eyes(66, 6);
        c.Fill(C::Capsule({74, 66}, {86, 66}, 2.6f), ink);
        smile(50, 13, true);
        StyleKitPaint::Sparkle(c, {102, 92}, 12, Color{1, 1, 0.9f, 0.95f});
        break;
    }
    c.Gloss(orb, 70, 104, 0.22f);
}

void TwinStar(IconCanvas& c, bool coupled) {
    c.Glow({64, 64}, 60, Color::FromRgb24(0xffe27a, 0.5f));
    if (coupled) {
        // The pale star goes down first and the gold one overlaps it; they are turned 0.2 radians
        // in opposite directions so that the pair does not look like one star copied.
        c.Emblem(C::Star({50, 70}, 34, 15, 5, 0.2f), Color::FromRgb24(0xbff7ff), Color::FromRgb24(0x2f8fd8), Rim, 36,
                 104, 3.5f);
        c.Emblem(C::Star({80, 58}, 34, 15, 5, -0.2f), GoldTop, GoldBottom, Rim, 24, 92, 3.5f);
    } else {
        c.Emblem(C::Star({64, 62}, 44, 19, 5, 0), GoldTop, GoldBottom, Rim, 18, 106, 4);
    }
    StyleKitPaint::Sparkle(c, {98, 100}, 14, Color{1, 1, 0.92f, 0.95f});
}

void IceCrown(IconCanvas& c) {
    const IconShape crown =
        C::Polygon({{24, 34}, {104, 34}, {112, 96}, {88, 66}, {76, 104}, {64, 70}, {52, 104}, {40, 66}, {16, 96}}, 2);
    c.Emblem(crown, Color::FromRgb24(0xeafcff), Color::FromRgb24(0x5ab4e8), Rim, 34, 104, 4);
    // The band is painted over the crown's lower edge and shares its height of 34 with the three
    // gems, which come last.
    c.Emblem(C::Box({64, 34}, {42, 8}, 3), Color::FromRgb24(0xd8f4ff), Color::FromRgb24(0x3a8fd6), Rim, 26, 42, 3);
    for (const float x : {40.0f, 64.0f, 88.0f})
        c.Emblem(C::Circle({x, 34}, 4.5f), Color::FromRgb24(0xffffff), Color::FromRgb24(0x7fd6ff), Rim, 30, 38, 1.5f);
}

// An atlas cell counted from the top left, in the canvas's bottom-first pixels.
Platform::Rect CellFromTop(int32_t index, int32_t columns, int32_t rows, int32_t size) {
    // Rows are counted from the top but the canvas counts y from the bottom, so the row is
    // flipped. In a 3 by 3 atlas with cells of 100, index 5 is column 2, row 1 and gives x 200, y
    // 100, while index 0 gives x 0, y 200.
    return {static_cast<float>(index % columns * size), static_cast<float>((rows - 1 - index / columns) * size),
            static_cast<float>(size), static_cast<float>(size)};
}

// The order has to match the numeric values of KitCrest, because CrestName uses the value as an
// index.
constexpr std::array<std::string_view, 4> CrestNames{"KitCrestVictory", "KitCrestDefeat", "KitCrestDraw",
                                                     "KitCrestLaurel"};

} // namespace

std::string_view KitIcons::CrestName(KitCrest crest) {
    // The clamp turns an enum value outside 0 to 3 into the nearest name, so the lookup never
    // leaves the array.
    return CrestNames[static_cast<size_t>(std::clamp(static_cast<int32_t>(crest), 0, 3))];
}

// There is no default case: a value outside the four crests leaves the canvas as it was.
void KitIcons::PaintCrest(IconCanvas& canvas, KitCrest crest) {
    switch (crest) {
    case KitCrest::Victory: PaintVictory(canvas); break;
    case KitCrest::Defeat: PaintDefeat(canvas); break;
    case KitCrest::Draw: PaintDraw(canvas); break;
    case KitCrest::Laurel: PaintLaurel(canvas); break;
    }
}

Platform::Canvas::TextureHandle KitIcons::Crest(KitCrest crest) {
    // The crest is captured by value, so the painter does not depend on this call's parameter
    // staying alive.
    return StyleKitPaint::Painted(CrestName(crest), CrestSize, CrestSize,
                                  [crest](IconCanvas& canvas) { PaintCrest(canvas, crest); })
        ->Handle();
}

RawImage& KitIcons::CrestImage(Node& parent, KitCrest crest, Vector2 anchorMin, Vector2 anchorMax) {
    // The slot takes the caller's anchors, and the square inside it carries the fitter. With two
    // nodes the caller's layout and the one to one shape do not contend for the same rectangle.
    Node& slot = UiFactory::Rect("CrestSlot", parent, anchorMin, anchorMax);
    Node& square = UiFactory::Rect("Crest", slot, {0, 0}, {1, 1});
    auto& fit = square.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fit.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    // The texture is CrestSize on both sides, so a ratio of 1 shows it undistorted.
    fit.SetAspectRatio(1.0f);
    RawImage& image = square.AddComponent<RawImage>();
    image.SetTexture(Crest(crest));
    image.SetRaycastTarget(false);
    return image;
}

void KitIcons::PaintModules(IconCanvas& canvas) {
    for (int32_t cell = 0; cell < TacticColumns * TacticRows; ++cell) {
        // Selects the cell before anything is painted, so ModuleCell can use the same coordinates
        // wherever the cell lies in the atlas.
        canvas.SetCell(CellFromTop(cell, TacticColumns, TacticRows, TacticCell));
        ModuleCell(canvas, cell);
    }
    // Makes the whole canvas the cell again, so that painting done on it afterwards is not tied to
    // the last cell. The other atlas painters end in the same way.
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void KitIcons::PaintManuals(IconCanvas& canvas) {
    // The order of the entries is the order of the cells from the left. The hue here is for the
    // cover, as Manual paints each glyph in gilt.
    const std::array<std::pair<Glyph, Hue>, 3> manuals{
        {{GlyphClover, Jade}, {GlyphBlade, Crimson}, {GlyphShield, Frost}}};
    for (int32_t cell = 0; cell < 3; ++cell) {
        canvas.SetCell(CellFromTop(cell, 3, 1, ModuleCellSize));
        Manual(canvas, manuals[static_cast<size_t>(cell)].first, manuals[static_cast<size_t>(cell)].second);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void KitIcons::PaintThunder(IconCanvas& canvas) {
    for (int32_t cell = 0; cell < 2; ++cell) {
        canvas.SetCell(CellFromTop(cell, 2, 1, ModuleCellSize));
        // The halberd's cell first, then the blade's.
        Medallion(canvas, Color::FromRgb24(0x3a8fd6));
        canvas.Glow({64, 64}, 40, Color{0.6f, 0.85f, 1, 0.5f});
        if (cell == 0) {
            Part(canvas, C::Capsule({40, 30}, {90, 96}, 3.5f), Wood, 2);
            // The cut box gives the axe head its inner hollow and the circle its rounded edge, and
            // the shaft painted before runs beneath it.
            const IconShape axe =
                C::Intersect(C::Circle({70, 86}, 22), C::Cut(C::Box({60, 92}, {16, 16}, 0), C::Circle({48, 98}, 16)));
            Part(canvas, Turned(axe, -0.2f), Frost);
            Part(canvas, C::Polygon({{86, 92}, {102, 106}, {94, 86}}, 1), Frost, 2);
        } else {
            // A sword whose edge is a frozen bolt.
            Part(
                canvas,
                C::Polygon({{58, 50}, {70, 50}, {74, 70}, {66, 74}, {72, 90}, {64, 106}, {60, 86}, {54, 82}, {60, 68}}),
                Frost);
            Part(canvas, C::Capsule({46, 48}, {82, 48}, 5), Gilt);
            Part(canvas, C::Capsule({64, 28}, {64, 44}, 4.5f), Wood, 2);
        }
        // The sparks come after the weapon and may lie over it. Each is a zigzag that turns onto
        // itself by half a turn about its own centre, 10 up and 10 down, which is also the span of
        // its gradient.
        for (const Vector2 spark : {Vector2{34, 80}, Vector2{96, 44}})
            canvas.Emblem(C::Polygon({spark + Vector2{2, 10}, spark + Vector2{-6, -1}, spark + Vector2{0, -1},
                                      spark + Vector2{-2, -10}, spark + Vector2{6, 1}, spark + Vector2{0, 1}}),
                          GoldTop, GoldBottom, Rim, spark.y - 10, spark.y + 10, 1.5f);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void KitIcons::PaintRevolver(IconCanvas& canvas) {
    // No cell is selected here, so the seal lands in whatever cell the canvas has at the time of
    // the call.
    Medallion(canvas, Steel.bottom);
    // A six-shooter pointing right: barrel, cylinder, hammer, grip and trigger guard.
    Part(canvas, C::Box({80, 74}, {24, 6}, 2), Steel);
    Part(canvas, C::Polygon({{34, 66}, {50, 66}, {44, 36}, {28, 38}}, 3), Wood);
    // The box ends at y 58, the ring's centre, so only the lower half is left and hangs beneath
    // the frame as the guard.
    Part(canvas, C::Intersect(C::Ring({56, 58}, 8, 3), C::Box({56, 52}, {10, 6}, 0)), Steel, 1.5f);
    Part(canvas, C::Box({44, 74}, {14, 9}, 3), Steel);
    Part(canvas, C::Capsule({34, 84}, {28, 90}, 3), Steel, 1.5f);
    // Painted after the barrel and the frame so that it covers the place where they meet, near x
    // 56 to 58.
    Part(canvas, C::Circle({60, 72}, 13), Gilt);
    for (int32_t i = 0; i < 3; ++i)
        canvas.Fill(C::Circle({54 + 6.0f * static_cast<float>(i), i == 1 ? 76.0f : 69.0f}, 2.6f),
                    Color::FromRgb24(0x6a3a0c));
    canvas.Fill(C::Box({98, 78}, {3, 2}, 1), Color::FromRgb24(0x241a3c));
}

void KitIcons::PaintGrades(IconCanvas& canvas) {
    // The cell number is passed on as the grade, so the atlas reads S, A, B, C, D from the left
    // and must not go past five cells.
    for (int32_t cell = 0; cell < 5; ++cell) {
        canvas.SetCell(CellFromTop(cell, 5, 1, ModuleCellSize));
        GradeBadge(canvas, cell);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void KitIcons::PaintRelics(IconCanvas& canvas) {
    // The cell number is also the relic's index, so the atlas order is the order of the cases in
    // Relic.
    for (int32_t cell = 0; cell < RelicColumns * RelicRows; ++cell) {
        canvas.SetCell(CellFromTop(cell, RelicColumns, RelicRows, ModuleCellSize));
        Relic(canvas, cell);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void KitIcons::PaintSpirits(IconCanvas& canvas) {
    for (int32_t cell = 0; cell < 9; ++cell) {
        canvas.SetCell(CellFromTop(cell, 3, 3, SpiritCell));
        // Cells 0 to 5 hold the six moods, 6 the coupled stars, 7 the single star and 8 the ice
        // crown.
        if (cell < 6)
            Spirit(canvas, cell);
        else if (cell < 8)
            TwinStar(canvas, cell == 6);
        else
            IceCrown(canvas);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

Platform::Canvas::TextureHandle KitIcons::Spirits(std::string_view resourcePath) {
    // The size is three cells each way because PaintSpirits divides its canvas into a 3 by 3 grid;
    // the two have to change together.
    return KitTextures::Get(resourcePath, SpiritCell * 3, SpiritCell * 3, PaintSpirits);
}

Platform::Canvas::SpriteRef KitIcons::PanelShadow() {
    constexpr int32_t Size = 96;
    // The box keeps 16 clear on every side for the blur, and its rounded corners end 16 + 18 = 34
    // in from the edge. The border of 40 takes them in whole, so stretching the middle 16 does not
    // distort them.
    return StyleKitPaint::SlicedSprite("KitPanelShadow", Size, 40, [](IconCanvas& canvas) {
        // Clears to the shadow's own colour at zero alpha, so that blending at the soft edge
        // brings in no other tint.
        canvas.ClearTo({0.02f, 0.01f, 0.08f, 0});
        canvas.Shadow(C::Box({Size / 2.0f, Size / 2.0f}, {Size / 2.0f - 16, Size / 2.0f - 16}, 18), {0, 0}, 12,
                      {0.02f, 0.01f, 0.08f, 0.75f});
    });
}

// The shadow becomes a sibling of the panel, not a child, so that it can lie behind it. Anchors
// and offsets are read once: sharing the anchors lets it follow the parent's size, but later
// changes to the panel's own offsets do not reach it.
Platform::Canvas::Image& KitIcons::DropShadow(Node& panel, float depth) {
    Node* parent = panel.Parent();
    // A panel without a parent hosts the shadow itself, and the reordering at the end is then
    // skipped.
    Node& host = parent ? *parent : panel;
    auto& source = panel.Transform();
    Platform::Canvas::Image& shadow =
        UiFactory::Panel("Shadow", host, Color::White(), source.AnchorMin(), source.AnchorMax(),
                         source.OffsetMin() + Vector2{-16, -16 - depth}, source.OffsetMax() + Vector2{16, 16 - depth});
    shadow.SetSprite(PanelShadow());
    shadow.SetType(Platform::Canvas::ImageType::Sliced);
    shadow.SetRaycastTarget(false);
    // Gives the shadow the panel's own place among the siblings, so that it comes before the panel
    // and is covered by it.
    if (parent) shadow.GetNode().SetSiblingIndex(panel.SiblingIndex());
    return shadow;
}

} // namespace Pelloran::UI
