/*
 * Draws the gold ornaments of a wardrobe theme as plain geometry, with no texture involved. On
 * adds a graphic that fills its parent and passes theme and part to Configure, which stores them
 * and marks the mesh dirty. Draw then picks the shape from the stored part and sizes it from the
 * rectangle it is given, so an ornament scales with its node. The lattice is the one shape split
 * over helpers: Grid walks the nodes and Trace lays each edge.
 */
#include "visuals/balls/sky_enamel.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;

using Platform::Numbers::Pi;

namespace {

// c moved n % of the way toward x, per channel.
Color Toward(Color c, Color x, float percent) {
    const float k = percent / 100.0f;
    return {c.r + (x.r - c.r) * k, c.g + (x.g - c.g) * k, c.b + (x.b - c.b) * k, c.a + (x.a - c.a) * k};
}

} // namespace

SkyEnamel& SkyEnamel::On(Platform::Canvas::Node& parent, int32_t theme, Part part, std::string name) {
    Platform::Canvas::Node& node = UI::UiFactory::Rect(std::move(name), parent, {0, 0}, {1, 1});
    SkyEnamel& graphic = node.AddComponent<SkyEnamel>();
    graphic.Configure(theme, part);
    return graphic;
}

// Draw reads both fields, so a change to either needs the dirty mark, or the previous ornament's
// mesh would stay in use.
void SkyEnamel::Configure(int32_t style, Part decoration) {
    theme = style;
    part = decoration;
    SetRaycastTarget(false);
    SetVerticesDirty();
}

// Layers one lattice edge from p to p + d, widest stroke first, so the bronze still shows as a
// border around the gold. Inner edges stop after three strokes; outer ones add an inlay over the
// middle 64 % and a gem at the midpoint.
void SkyEnamel::Trace(Vector2 p, Vector2 d, bool outer, float u, Color accent, Color sky, Color enamel) {
    const float b = u * (outer ? 6.1f : 2.9f);
    // Expects a level or upright edge: the highlight shifts up on a level one and right on an
    // upright one.
    const Vector2 n = d.y == 0.0f ? Vector2{0, 1} : Vector2{1, 0};
    Line(p, p + d, 1.6f * b, Fade(Bronze, 0.96f));
    Line(p, p + d, b, outer ? Gold : Toward(Gold, accent, 28.0f));
    Line(p + n * (0.31f * b), p + d + n * (0.31f * b), 0.24f * b, Fade(sky, 0.88f));
    if (!outer) return;
    Line(p + 0.18f * d, p + 0.82f * d, 0.5f * b, enamel);
    Line(p + 0.21f * d, p + 0.79f * d, 0.18f * b, accent);
    Gem(p + 0.5f * d, u * 3.7f, sky);
}

void SkyEnamel::Grid(const Platform::Rect& rect, Color accent, Color sky) {
    // Strokes and gems scale with the smaller cell side. A 500 x 300 board has 100 x 100 cells and
    // u = 0.8, so an outer edge gets b = 4.88 and an inner one 2.32.
    const float cw = rect.width / 5.0f, ch = rect.height / 3.0f, u = std::min(cw, ch) * 0.008f;
    const Color enamel = SkyStyle::Enamel(theme);
    const Color bottom{enamel.r * 0.67f, enamel.g * 0.67f, enamel.b * 0.67f, 0.87f};
    const Color top = Fade(enamel, 0.72f);
    const Vector2 bl{rect.x, rect.y}, br{rect.x + rect.width, rect.y}, tl{rect.x, rect.y + rect.height},
        tr{rect.x + rect.width, rect.y + rect.height};
    Tri(bl, br, tl, bottom, bottom, top);
    Tri(br, tr, tl, bottom, top, top);
    for (int i = 0; i <= 5; ++i) {
        for (int j = 0; j <= 3; ++j) {
            const Vector2 node{rect.x + cw * static_cast<float>(i), rect.y + ch * static_cast<float>(j)};
            // Each node draws just its edges to the right and upward, so no edge is laid twice and
            // the last column and row add none beyond the board.
            if (i < 5) Trace(node, {cw, 0}, j == 0 || j == 3, u, accent, sky, enamel);
            if (j < 3) Trace(node, {0, ch}, i == 0 || i == 5, u, accent, sky, enamel);
            const bool corner = (i == 0 || i == 5) && (j == 0 || j == 3);
            // The gem comes after both own edges, and the edges arriving from the left and from
            // below belong to earlier nodes, so it covers all the joints.
            Gem(node, u * (corner ? 7.4f : 4.6f), accent);
        }
    }
}

void SkyEnamel::Draw(const Platform::Rect& rect) {
    const Color tint = SkyStyle::Tint(theme), pearl = SkyStyle::Pearl(theme);
    const float a = std::min(rect.width, rect.height) / 2.0f;
    if (a < 0.1f) return;
    const Vector2 p{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    switch (part) {
    case Part::Grid: Grid(rect, tint, pearl); break;
    case Part::Glitter:
        for (int i = 0; i < 9; ++i) {
            // 2.39996 radians is the golden angle, which keeps successive stars from lining up.
            // The radius cycles through 0.58, 0.78 and 0.98 of a, and the larger stars sit on the
            // innermost of these.
            const Vector2 at =
                p + (static_cast<float>(i % 3) * 0.2f + 0.58f) * a * Axis(2.39996f * static_cast<float>(i));
            Star(at, i % 3 == 0 ? a * 0.09f : a * 0.05f, i % 2 == 1 ? Light : pearl);
        }
        break;
    case Part::Gate: {
        // The closing 5 serves theme 4; any theme outside 1..4 leaves on the next line without
        // drawing.
        const int count = theme == 1 ? 6 : theme == 2 ? 3 : theme == 3 ? 4 : 5;
        if (theme < 1 || theme > 4) break;
        for (int k = 0; k < count; ++k) {
            const float alpha = 2.0f * Pi * static_cast<float>(k) / static_cast<float>(count);
            const Vector2 d = Axis(alpha), e{-d.y, d.x}, q = p + 0.8f * a * d;
            if (theme == 1) {
                const Vector2 tip = q + 0.17f * a * d, tail = q - 0.12f * a * d;
                Tri(tip, q - 0.065f * a * e, tail, pearl, tint, Gold);
                Tri(tip, q + 0.065f * a * e, tail, Light, pearl, tint);
            } else if (theme == 2) {
                for (int m = 0; m < 5; ++m) {
                    const float fm = static_cast<float>(m);
                    // Five teeth share the base radius 0.85 a and shrink from 1.0 a to 0.908 a.
                    // Each arm sweeps 0.9 radians of the 2.09 between arms, which leaves a gap.
                    Tri(p + 0.85f * a * Axis(alpha + 0.18f * fm), p + 0.85f * a * Axis(alpha + 0.18f * (fm + 1)),
                        p + (1.0f - 0.023f * fm) * a * Axis(alpha + 0.18f * fm), tint, pearl, Light);
                }
            } else if (theme == 3) {
                for (int m = 0; m < 3; ++m) {
                    const float fm = static_cast<float>(m);
                    Line(q + 0.058f * fm * a * d, q + a * ((0.14f + 0.038f * fm) * d + (0.29f - 0.072f * fm) * e),
                         0.041f * a, m == 0 ? tint : pearl);
                }
            } else {
                Star(q, 0.16f * a, Light);
                Star(p + a * (0.56f * d + 0.18f * e), 0.061f * a, pearl);
            }
        }
        break;
    }
    case Part::Trim:
        Ring(p, 0.948f * a, 0.037f * a, Bronze, 40);
        Ring(p, 0.952f * a, 0.014f * a, Light, 40);
        Ring(p, 0.919f * a, 0.025f * a, tint, 40);
        for (float degrees : {45.0f, 135.0f, 225.0f, 315.0f})
            Gem(p + 0.95f * a * Axis(degrees * Pi / 180.0f), 0.086f * a, pearl);
        break;
    case Part::Flag: {
        const Vector2 tl{rect.x, rect.y + rect.height}, tr{rect.x + rect.width, rect.y + rect.height},
            bl{rect.x, rect.y}, br{rect.x + rect.width, rect.y}, m{p.x, rect.y};
        // The notch lies 52 % of the way from the centre to the bottom edge: 24 above the bottom
        // for a height of 100. The three triangles around it leave out the one between it and the
        // bottom corners, which gives the swallow tail.
        const Vector2 n = p + 0.52f * (m - p);
        Tri(tl, tr, n, Gold, Gold, Bronze);
        Tri(bl, tl, n, Light, Gold, Bronze);
        Tri(n, tr, br, Bronze, Gold, Light);
        const Vector2 e = p + 0.86f * (tl - p);
        const Vector2 e2{p.x + 0.86f * (rect.x + rect.width - p.x), e.y};
        Tri(e, e2, n, tint, tint, SkyStyle::Enamel(theme));
        Star(p + Vector2{0, 0.11f * rect.height}, 0.58f * a, Light);
        break;
    }
    }
}

} // namespace Pelloran::Visuals
