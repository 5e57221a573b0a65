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
using Platform::Numbers::Pi;
using Platform::Ui::Node;
using Platform::Ui::RawImage;
using C = IconCanvas;

namespace {

// The family's inks, shared with the lobby's icons: one dark rim, gold, steel and leaf.
constexpr Color Rim = Color::FromRgb24(0x1b1236);
constexpr Color GoldTop = Color::FromRgb24(0xfff0a8), GoldBottom = Color::FromRgb24(0xd98a1c);
constexpr Color SteelTop = Color::FromRgb24(0xdfe6f5), SteelBottom = Color::FromRgb24(0x6b7594);
constexpr Color LeafTop = Color::FromRgb24(0x9be27a), LeafBottom = Color::FromRgb24(0x2f8a4a);
constexpr Color WitherTop = Color::FromRgb24(0xb9b2c8), WitherBottom = Color::FromRgb24(0x5d5670);
constexpr Color RibbonTop = Color::FromRgb24(0xff6f7d), RibbonBottom = Color::FromRgb24(0xb01f3c);

Vector2 Axis(float radians) { return {std::cos(radians), std::sin(radians)}; }

// A pointed leaf (two circles' lens) from `base` along `direction`.
IconShape Leaf(Vector2 base, float radians, float length, float width) {
    const float half = length / 2, w = width / 2;
    const float radius = (half * half + w * w) / (2 * w);
    const Vector2 mid = base + Axis(radians) * half;
    const Vector2 normal = Axis(radians + Pi / 2) * (radius - w);
    return C::Intersect(C::Circle(mid + normal, radius), C::Circle(mid - normal, radius));
}

// Two branches of leaves curving up from the bottom around the centre.
void Wreath(IconCanvas& c, Vector2 centre, float radius, float leaf, Color top, Color bottom) {
    for (const float side : {-1.0f, 1.0f}) {
        c.Stroke(
            [centre, radius, side](Vector2 p) {
                const Vector2 d = p - centre;
                const float arc = std::abs(d.Magnitude() - radius);
                // Only the branch's own side, from the knot at the bottom to the tip near the top.
                const bool within = d.x * side >= -2 && d.y < radius * 0.3f;
                return within ? arc : 1e3f;
            },
            leaf * 0.14f, Color::FromRgb24(0x3c2a12, 0.85f));
        for (int32_t i = 0; i < 7; ++i) {
            const float t = static_cast<float>(i) / 6;
            // From just off the bottom knot up past the side, each branch growing away from the knot.
            const float angle = -Pi / 2 + side * (0.22f + t * 1.62f);
            const Vector2 on = centre + Axis(angle) * radius;
            const float tangent = angle + side * Pi / 2;
            const float size = leaf * (1.0f - 0.28f * t);
            const IconShape outer = Leaf(on, tangent + side * 0.55f, size, size * 0.46f);
            const IconShape inner = Leaf(on, tangent - side * 0.55f, size * 0.86f, size * 0.42f);
            for (const IconShape& shape : {outer, inner}) {
                c.Fill(C::Grow(shape, 2.2f), Rim);
                c.Fill(shape, top, bottom, on.y - size, on.y + size);
            }
            c.Bevel(outer, 3, 0.4f);
        }
    }
}

void Burst(IconCanvas& c, Vector2 centre, float radius, Color color) {
    c.Glow(centre, radius, Color{color.r, color.g, color.b, color.a * 0.55f});
    for (int32_t i = 0; i < 12; ++i) {
        const float a = 2 * Pi * static_cast<float>(i) / 12 + Pi / 12;
        const IconShape ray = C::Polygon({centre + Axis(a - 0.09f) * radius * 0.3f, centre + Axis(a) * radius,
                                          centre + Axis(a + 0.09f) * radius * 0.3f});
        c.Fill(ray, Color{color.r, color.g, color.b, color.a * 0.55f}, Color{color.r, color.g, color.b, 0},
               centre.y + radius, centre.y - radius);
    }
}

void Ribbon(IconCanvas& c, float y, float half, Color top, Color bottom) {
    const float m = 128;
    for (const float side : {-1.0f, 1.0f}) {
        const IconShape tail = C::Polygon({{m + side * (half - 14), y + 8},
                                           {m + side * (half + 16), y + 2},
                                           {m + side * (half + 4), y - 12},
                                           {m + side * (half + 20), y - 26},
                                           {m + side * (half - 20), y - 20}});
        // The tails fold behind the band, a shade darker than it.
        c.Emblem(tail, StyleKitPaint::Darken(top, 0.12f), StyleKitPaint::Darken(bottom, 0.3f), Rim, y - 26, y + 8, 3);
    }
    const IconShape band = C::Polygon(
        {{m - half, y + 14}, {m, y + 20}, {m + half, y + 14}, {m + half, y - 8}, {m, y - 2}, {m - half, y - 8}}, 2);
    c.Emblem(band, top, bottom, Rim, y - 8, y + 20, 3.5f);
    c.Fill(C::Capsule({m - half + 12, y + 8}, {m + half - 12, y + 8}, 1.4f), Color{1, 1, 1, 0.45f});
}

void PaintVictory(IconCanvas& c) {
    Burst(c, {128, 140}, 124, Color::FromRgb24(0xffe27a));
    Wreath(c, {128, 124}, 86, 46, LeafTop, LeafBottom);
    // The cup: a bowl, two handles, a stem and a stepped foot.
    const IconShape bowl = C::Union(C::Intersect(C::Circle({128, 168}, 50), C::Box({128, 170}, {50, 44}, 0)),
                                    C::Box({128, 210}, {52, 6}, 3));
    const IconShape handles = C::Union(C::Ring({76, 176}, 18, 9), C::Ring({180, 176}, 18, 9));
    const IconShape stem = C::Polygon({{118, 122}, {138, 122}, {144, 90}, {112, 90}});
    const IconShape foot = C::Union(C::Box({128, 84}, {34, 9}, 4), C::Box({128, 70}, {42, 8}, 4));
    const IconShape cup = C::Union(C::Union(bowl, handles), C::Union(stem, foot));
    c.Emblem(cup, GoldTop, GoldBottom, Rim, 62, 216, 5);
    c.Fill(C::Box({128, 204}, {42, 3}, 1.5f), Color::FromRgb24(0x8a4a0c, 0.55f));
    c.Emblem(C::Star({128, 168}, 24, 10, 5, 0), Color::FromRgb24(0xffffff), Color::FromRgb24(0xffd66b),
             Color{0.5f, 0.26f, 0.05f, 1}, 144, 192, 2.5f);
    c.Glow({104, 196}, 18, Color{1, 1, 1, 0.7f});
    Ribbon(c, 50, 64, RibbonTop, RibbonBottom);
    StyleKitPaint::Sparkle(c, {206, 214}, 18, Color{1, 1, 0.92f, 0.95f});
    StyleKitPaint::Sparkle(c, {52, 96}, 12, Color{1, 1, 0.92f, 0.85f});
}

void PaintDefeat(IconCanvas& c) {
    c.Glow({128, 134}, 118, Color::FromRgb24(0x8f86d8, 0.35f));
    Wreath(c, {128, 124}, 86, 44, WitherTop, WitherBottom);
    const IconShape shield = C::Polygon({{70, 204}, {128, 222}, {186, 204}, {180, 132}, {128, 54}, {76, 132}}, 4);
    c.Emblem(shield, SteelTop, SteelBottom, Rim, 54, 222, 5);
    c.Stroke(C::Grow(shield, -10), 4, Color::FromRgb24(0x9f95d6, 0.9f));
    // The crack, dark with a light lip on its upper side.
    const std::vector<Vector2> crack{{124, 218}, {136, 178}, {116, 150}, {138, 112}, {126, 70}};
    for (size_t i = 0; i + 1 < crack.size(); ++i) {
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
        const float turn = side * 0.7f;
        const IconShape blade =
            C::Rotate(C::Polygon({{123, 112}, {133, 112}, {133, 170}, {128, 184}, {123, 170}}), {128, 140}, turn);
        const IconShape hilt = C::Rotate(
            C::Union(C::Capsule({112, 112}, {144, 112}, 4.5f), C::Capsule({128, 96}, {128, 110}, 4)), {128, 140}, turn);
        c.Emblem(blade, SteelTop, SteelBottom, Rim, 110, 186, 3);
        c.Emblem(hilt, GoldTop, GoldBottom, Rim, 90, 118, 3);
    }
    Ribbon(c, 50, 60, Color::FromRgb24(0x7fb0ff), Color::FromRgb24(0x2847b0));
}

void PaintLaurel(IconCanvas& c) { Wreath(c, {128, 128}, 90, 48, GoldTop, GoldBottom); }

// A dark enamel medallion with a gold rim: the ground every tactic seal shares.
void Medallion(IconCanvas& c, Color glow) {
    const Vector2 m{64, 64};
    c.Glow(m, 62, Color{glow.r, glow.g, glow.b, 0.45f});
    c.Emblem(C::Circle(m, 50), GoldTop, GoldBottom, Rim, 14, 114, 4);
    c.Fill(C::Circle(m, 42), Color::FromRgb24(0x2b3a78), Color::FromRgb24(0x0d1436), 22, 106);
    c.Stroke(C::Circle(m, 42), 2, Color{1, 1, 1, 0.25f});
}

void TacticFlame(IconCanvas& c) {
    Medallion(c, Color::FromRgb24(0xff9a3c));
    const IconShape outer =
        C::Union(C::Circle({64, 52}, 20), C::Polygon({{46, 58}, {58, 98}, {64, 84}, {74, 104}, {82, 58}}, 2));
    c.Emblem(outer, Color::FromRgb24(0xffd35a), Color::FromRgb24(0xe0381c), Rim, 32, 104, 3);
    c.Fill(C::Union(C::Circle({64, 50}, 10), C::Polygon({{56, 52}, {64, 78}, {72, 52}})), Color::FromRgb24(0xfffbe0),
           Color::FromRgb24(0xffc23a), 40, 78);
}

void TacticBurst(IconCanvas& c) {
    Medallion(c, Color::FromRgb24(0xff5a7a));
    c.Emblem(C::Star({64, 64}, 34, 14, 8, Pi / 8), Color::FromRgb24(0xffb3c0), Color::FromRgb24(0xd0224a), Rim, 30, 98,
             3);
    c.Emblem(C::Circle({64, 64}, 12), Color::FromRgb24(0xffffff), Color::FromRgb24(0xffd66b), Rim, 52, 76, 2);
}

void TacticTime(IconCanvas& c) {
    Medallion(c, Color::FromRgb24(0x6fd8ff));
    c.Emblem(C::Ring({64, 64}, 26, 9), Color::FromRgb24(0xd8f6ff), Color::FromRgb24(0x3a8fd6), Rim, 34, 94, 3);
    for (int32_t i = 0; i < 4; ++i) {
        const Vector2 d = Axis(Pi / 2 * static_cast<float>(i));
        c.Fill(C::Capsule(Vector2{64, 64} + d * 14, Vector2{64, 64} + d * 18, 2), Color{1, 1, 1, 0.8f});
    }
    c.Fill(C::Union(C::Capsule({64, 64}, {64, 82}, 2.6f), C::Capsule({64, 64}, {76, 58}, 2.6f)),
           Color::FromRgb24(0xffe9a0));
    c.Fill(C::Circle({64, 64}, 4), Color::FromRgb24(0xffe9a0));
}

void TacticBarrier(IconCanvas& c) {
    Medallion(c, Color::FromRgb24(0x7fffd4));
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

void GlyphBlade(IconCanvas& c, Hue h) {
    const IconShape blade = C::Rotate(C::Polygon({{58, 44}, {70, 44}, {70, 92}, {64, 104}, {58, 92}}), {64, 64}, -0.6f);
    const IconShape guard =
        C::Rotate(C::Union(C::Capsule({48, 44}, {80, 44}, 5), C::Capsule({64, 24}, {64, 42}, 4.5f)), {64, 64}, -0.6f);
    c.Emblem(blade, h.top, h.bottom, Rim, 40, 104, 3);
    c.Emblem(guard, GoldTop, GoldBottom, Rim, 20, 50, 3);
}

void GlyphArrows(IconCanvas& c, Hue h) {
    for (const float dx : {-12.0f, 12.0f}) {
        const IconShape arrow = C::Polygon(
            {{52 + dx, 30}, {76 + dx, 30}, {76 + dx, 62}, {88 + dx, 62}, {64 + dx, 98}, {40 + dx, 62}, {52 + dx, 62}},
            1);
        c.Emblem(arrow, h.top, h.bottom, Rim, 30, 98, 2.5f);
    }
}

void GlyphStar(IconCanvas& c, Hue h) {
    c.Emblem(C::Star({64, 64}, 34, 14, 4, Pi / 4), h.top, h.bottom, Rim, 30, 98, 3);
    c.Emblem(C::Star({64, 64}, 16, 7, 4, 0), Color::White(), h.top, Rim, 48, 80, 2);
}

void GlyphSpear(IconCanvas& c, Hue h) {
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
    const IconShape crown = C::Polygon({{36, 40}, {92, 40}, {98, 86}, {80, 66}, {64, 94}, {48, 66}, {30, 86}}, 2);
    c.Emblem(crown, h.top, h.bottom, Rim, 40, 94, 3);
    c.Emblem(C::Circle({64, 52}, 6), Color::White(), Color::FromRgb24(0xff6f8a), Rim, 46, 58, 1.5f);
}

void GlyphCoin(IconCanvas& c, Hue) {
    c.Emblem(C::Circle({64, 64}, 30), GoldTop, GoldBottom, Rim, 34, 94, 3);
    c.Stroke(C::Circle({64, 64}, 22), 2.5f, Color::FromRgb24(0x9a5a0c, 0.8f));
    c.Emblem(C::Star({64, 64}, 14, 6, 5, 0), Color::White(), GoldTop, Color::FromRgb24(0x9a5a0c), 50, 78, 1.5f);
}

void GlyphHeart(IconCanvas& c, Hue h) {
    const IconShape heart = C::Union(C::Union(C::Circle({52, 72}, 15), C::Circle({76, 72}, 15)),
                                     C::Polygon({{38, 66}, {90, 66}, {64, 32}}, 2));
    c.Emblem(heart, h.top, h.bottom, Rim, 32, 87, 3);
}

void GlyphSprout(IconCanvas& c, Hue h) {
    c.Fill(C::Capsule({64, 30}, {64, 70}, 3.5f), Color::FromRgb24(0x2f8a4a));
    for (const float side : {-1.0f, 1.0f}) {
        const IconShape leaf = Leaf({64, 62}, Pi / 2 - side * 0.9f, 34, 16);
        c.Emblem(leaf, h.top, h.bottom, Rim, 56, 96, 2.5f);
    }
    c.Emblem(C::Box({64, 30}, {22, 6}, 3), GoldTop, GoldBottom, Rim, 24, 36, 2);
}

void GlyphBolt(IconCanvas& c, Hue h) {
    const IconShape bolt = C::Polygon({{70, 104}, {44, 62}, {62, 62}, {54, 24}, {84, 70}, {66, 70}}, 1);
    c.Emblem(bolt, h.top, h.bottom, Rim, 24, 104, 3);
}

void GlyphGem(IconCanvas& c, Hue h) {
    const IconShape gem = C::Polygon({{64, 28}, {92, 62}, {80, 86}, {48, 86}, {36, 62}}, 1);
    c.Emblem(gem, h.top, h.bottom, Rim, 28, 86, 3);
    c.Fill(C::Polygon({{64, 28}, {76, 62}, {52, 62}}), Color{1, 1, 1, 0.35f});
}

using Glyph = void (*)(IconCanvas&, Hue);

// One module seal: the medallion lit in the glyph's hue and the glyph.
void ModuleSeal(IconCanvas& c, Glyph glyph, Hue hue) {
    Medallion(c, hue.bottom);
    glyph(c, hue);
}

// The overclock modules in the module atlas, by cell from the top left (the tactic seals among them).
void ModuleCell(IconCanvas& c, int32_t cell) {
    switch (cell) {
    case 0: TacticFlame(c); break;
    case 1: ModuleSeal(c, GlyphArrows, Frost); break;
    case 2: ModuleSeal(c, GlyphStar, Gilt); break;
    case 3: ModuleSeal(c, GlyphSpear, Steel); break;
    case 4: TacticBurst(c); break;
    case 5: ModuleSeal(c, GlyphSpear, Violet); break;
    case 6: TacticTime(c); break;
    case 7: ModuleSeal(c, GlyphShield, Violet); break;
    case 8: ModuleSeal(c, GlyphShield, Jade); break;
    case 9: ModuleSeal(c, GlyphBlade, Frost); break;
    case 10: ModuleSeal(c, GlyphArrows, Ember); break;
    case 11: ModuleSeal(c, GlyphSpear, Gilt); break;
    case 12: ModuleSeal(c, GlyphCrown, Crimson); break;
    case 13: ModuleSeal(c, GlyphSpear, Jade); break;
    case 14: ModuleSeal(c, GlyphCoin, Gilt); break;
    case 15: TacticBarrier(c); break;
    case 16: ModuleSeal(c, GlyphHeart, Crimson); break;
    case 17: ModuleSeal(c, GlyphSprout, Jade); break;
    case 18: ModuleSeal(c, GlyphStar, Crimson); break;
    default: ModuleSeal(c, GlyphBlade, Crimson); break;
    }
}

// A bound manual: a cover in its hue with the glyph on it and pale pages down the side.
void Manual(IconCanvas& c, Glyph glyph, Hue hue) {
    c.Glow({64, 64}, 62, Color{hue.bottom.r, hue.bottom.g, hue.bottom.b, 0.4f});
    c.Emblem(C::Box({70, 62}, {34, 44}, 6), Color::FromRgb24(0xfff8e6), Color::FromRgb24(0xd8c8a8), Rim, 18, 106, 3);
    const IconShape cover = C::Box({62, 64}, {34, 44}, 6);
    c.Emblem(cover, hue.top, hue.bottom, Rim, 20, 108, 4);
    c.Fill(C::Box({34, 64}, {5, 42}, 2), Color{0, 0, 0, 0.25f});
    c.Stroke(C::Box({64, 64}, {24, 34}, 4), 2.5f, Color{1, 0.9f, 0.6f, 0.9f});
    glyph(c, Gilt);
}

// The grade letters S, A, B, C and D, stroked in capsules and ring arcs in a 128 cell.
IconShape Letter(int32_t grade) {
    constexpr float W = 6.5f;
    const auto cut = [](IconShape a, Vector2 centre, Vector2 half) {
        return C::Cut(std::move(a), C::Box(centre, half, 0));
    };
    switch (grade) {
    case 0: // S
        return C::Union(cut(C::Ring({64, 80}, 15, W * 2), {80, 70}, {16, 10}),
                        cut(C::Ring({64, 50}, 15, W * 2), {48, 60}, {16, 10}));
    case 1: // A
        return C::Union(C::Union(C::Capsule({44, 32}, {64, 98}, W), C::Capsule({84, 32}, {64, 98}, W)),
                        C::Capsule({53, 58}, {75, 58}, W * 0.85f));
    case 2: // B
        return C::Union(
            C::Union(C::Capsule({46, 32}, {46, 96}, W), cut(C::Ring({60, 81}, 15, W * 2), {40, 81}, {20, 24})),
            C::Union(cut(C::Ring({62, 48}, 16, W * 2), {40, 48}, {22, 26}),
                     C::Union(C::Capsule({46, 96}, {60, 96}, W),
                              C::Union(C::Capsule({46, 65}, {60, 65}, W), C::Capsule({46, 32}, {62, 32}, W)))));
    case 3: // C
        return cut(C::Ring({64, 64}, 30, W * 2), {90, 64}, {18, 14});
    default: // D
        return C::Union(
            C::Union(C::Capsule({44, 32}, {44, 96}, W), cut(C::Ring({54, 64}, 32, W * 2), {30, 64}, {24, 40})),
            C::Union(C::Capsule({44, 96}, {54, 96}, W), C::Capsule({44, 32}, {54, 32}, W)));
    }
}

// A faceted grade badge in the grade's colour carrying its letter.
void GradeBadge(IconCanvas& c, int32_t grade) {
    const std::array<Hue, 5> hues{Gilt, Violet, Frost, Jade, Jade};
    const Hue hue = hues[static_cast<size_t>(grade)];
    std::vector<Vector2> points;
    for (int32_t i = 0; i < 8; ++i)
        points.push_back(Vector2{64, 64} + Axis(Pi / 8 + Pi / 4 * static_cast<float>(i)) * 54);
    const IconShape badge = C::Polygon(points, 2);
    c.Glow({64, 64}, 62, Color{hue.bottom.r, hue.bottom.g, hue.bottom.b, 0.4f});
    c.Emblem(badge, hue.top, hue.bottom, Rim, 10, 118, 4);
    c.Stroke(C::Polygon(points, -8), 2, Color{1, 1, 1, 0.45f});
    const IconShape letter = Letter(grade);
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
    const auto eyes = [&](float y, float r) {
        for (const float x : {48.0f, 80.0f}) {
            c.Fill(C::Circle({x, y}, r), ink);
            c.Fill(C::Circle({x - r * 0.3f, y + r * 0.35f}, r * 0.35f), Color::White());
        }
    };
    const auto arcs = [&](float y, bool up) {
        for (const float x : {48.0f, 80.0f}) {
            const IconShape half = C::Box({x, up ? y + 6 : y - 6}, {10, 6}, 0);
            c.Fill(C::Intersect(C::Ring({x, y}, 7, 3.4f), half), ink);
        }
    };
    const auto smile = [&](float y, float width, bool open) {
        const IconShape lower = C::Box({64, y - 10}, {width + 4, 10}, 0);
        if (open) {
            c.Fill(C::Intersect(C::Circle({64, y}, width), lower), ink);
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
    c.Emblem(C::Box({64, 34}, {42, 8}, 3), Color::FromRgb24(0xd8f4ff), Color::FromRgb24(0x3a8fd6), Rim, 26, 42, 3);
    for (const float x : {40.0f, 64.0f, 88.0f})
        c.Emblem(C::Circle({x, 34}, 4.5f), Color::FromRgb24(0xffffff), Color::FromRgb24(0x7fd6ff), Rim, 30, 38, 1.5f);
}

// An atlas cell counted from the top left, in the canvas's bottom-first pixels.
Platform::Rect CellFromTop(int32_t index, int32_t columns, int32_t rows, int32_t size) {
    return {static_cast<float>(index % columns * size), static_cast<float>((rows - 1 - index / columns) * size),
            static_cast<float>(size), static_cast<float>(size)};
}

constexpr std::array<std::string_view, 4> CrestNames{"KitCrestVictory", "KitCrestDefeat", "KitCrestDraw",
                                                     "KitCrestLaurel"};

} // namespace

std::string_view KitIcons::CrestName(KitCrest crest) {
    return CrestNames[static_cast<size_t>(std::clamp(static_cast<int32_t>(crest), 0, 3))];
}

void KitIcons::PaintCrest(IconCanvas& canvas, KitCrest crest) {
    switch (crest) {
    case KitCrest::Victory: PaintVictory(canvas); break;
    case KitCrest::Defeat: PaintDefeat(canvas); break;
    case KitCrest::Draw: PaintDraw(canvas); break;
    case KitCrest::Laurel: PaintLaurel(canvas); break;
    }
}

Platform::Ui::TextureHandle KitIcons::Crest(KitCrest crest) {
    return StyleKitPaint::Painted(CrestName(crest), CrestSize, CrestSize,
                                  [crest](IconCanvas& canvas) { PaintCrest(canvas, crest); })
        ->Handle();
}

RawImage& KitIcons::CrestImage(Node& parent, KitCrest crest, Vector2 anchorMin, Vector2 anchorMax) {
    Node& slot = UiFactory::Rect("CrestSlot", parent, anchorMin, anchorMax);
    Node& square = UiFactory::Rect("Crest", slot, {0, 0}, {1, 1});
    auto& fit = square.AddComponent<Platform::Ui::AspectRatioFitter>();
    fit.SetAspectMode(Platform::Ui::AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(1.0f);
    RawImage& image = square.AddComponent<RawImage>();
    image.SetTexture(Crest(crest));
    image.SetRaycastTarget(false);
    return image;
}

void KitIcons::PaintModules(IconCanvas& canvas) {
    for (int32_t cell = 0; cell < TacticColumns * TacticRows; ++cell) {
        canvas.SetCell(CellFromTop(cell, TacticColumns, TacticRows, TacticCell));
        ModuleCell(canvas, cell);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void KitIcons::PaintManuals(IconCanvas& canvas) {
    const std::array<std::pair<Glyph, Hue>, 3> manuals{
        {{GlyphStar, Jade}, {GlyphBlade, Crimson}, {GlyphShield, Frost}}};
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
        ModuleSeal(canvas, cell == 0 ? GlyphSpear : GlyphBlade, Frost);
        GlyphBolt(canvas, Gilt);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void KitIcons::PaintRevolver(IconCanvas& canvas) {
    Medallion(canvas, Steel.bottom);
    canvas.Emblem(C::Circle({64, 64}, 30), SteelTop, SteelBottom, Rim, 34, 94, 3);
    for (int32_t i = 0; i < 6; ++i)
        canvas.Fill(C::Circle(Vector2{64, 64} + Axis(Pi / 3 * static_cast<float>(i) + Pi / 6) * 17, 6),
                    Color::FromRgb24(0x241a3c));
    canvas.Emblem(C::Circle({64, 64}, 6), GoldTop, GoldBottom, Rim, 58, 70, 1.5f);
}

void KitIcons::PaintGrades(IconCanvas& canvas) {
    for (int32_t cell = 0; cell < 5; ++cell) {
        canvas.SetCell(CellFromTop(cell, 5, 1, ModuleCellSize));
        GradeBadge(canvas, cell);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void KitIcons::PaintRelics(IconCanvas& canvas) {
    const std::array<Glyph, 8> glyphs{GlyphGem,  GlyphBlade, GlyphShield, GlyphStar,
                                      GlyphBolt, GlyphHeart, GlyphCrown,  GlyphSpear};
    const std::array<Hue, 5> hues{Ember, Frost, Violet, Jade, Crimson};
    for (int32_t cell = 0; cell < RelicColumns * RelicRows; ++cell) {
        canvas.SetCell(CellFromTop(cell, RelicColumns, RelicRows, ModuleCellSize));
        ModuleSeal(canvas, glyphs[static_cast<size_t>(cell / RelicColumns)],
                   hues[static_cast<size_t>(cell % RelicColumns)]);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void KitIcons::PaintSpirits(IconCanvas& canvas) {
    for (int32_t cell = 0; cell < 9; ++cell) {
        canvas.SetCell(CellFromTop(cell, 3, 3, SpiritCell));
        if (cell < 6)
            Spirit(canvas, cell);
        else if (cell < 8)
            TwinStar(canvas, cell == 6);
        else
            IceCrown(canvas);
    }
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

Platform::Ui::TextureHandle KitIcons::Spirits(std::string_view resourcePath) {
    return KitTextures::Get(resourcePath, SpiritCell * 3, SpiritCell * 3, PaintSpirits);
}

Platform::Ui::SpriteRef KitIcons::PanelShadow() {
    constexpr int32_t Size = 96;
    return StyleKitPaint::SlicedSprite("KitPanelShadow", Size, 40, [](IconCanvas& canvas) {
        canvas.ClearTo({0.02f, 0.01f, 0.08f, 0});
        canvas.Shadow(C::Box({Size / 2.0f, Size / 2.0f}, {Size / 2.0f - 16, Size / 2.0f - 16}, 18), {0, 0}, 12,
                      {0.02f, 0.01f, 0.08f, 0.75f});
    });
}

Platform::Ui::Image& KitIcons::DropShadow(Node& panel, float depth) {
    Node* parent = panel.Parent();
    Node& host = parent ? *parent : panel;
    auto& source = panel.Transform();
    Platform::Ui::Image& shadow =
        UiFactory::Panel("Shadow", host, Color::White(), source.AnchorMin(), source.AnchorMax(),
                         source.OffsetMin() + Vector2{-16, -16 - depth}, source.OffsetMax() + Vector2{16, 16 - depth});
    shadow.SetSprite(PanelShadow());
    shadow.SetType(Platform::Ui::ImageType::Sliced);
    shadow.SetRaycastTarget(false);
    if (parent) shadow.GetNode().SetSiblingIndex(panel.SiblingIndex());
    return shadow;
}

} // namespace Pelloran::UI
