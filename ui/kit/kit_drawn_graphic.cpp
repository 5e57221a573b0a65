/*
 * Builds rounded and shaded shapes for drawn widgets out of vertices and triangles. Arcs, plates
 * and halos push their own vertices and join them by index, while discs, beads, ellipses and stars
 * are composed from simpler calls such as Glow, Ring, Line and Tri. Layers go down in call order,
 * so the back one comes first. Plates and halos share one outline routine whose fixed point count
 * lets them pair points by index.
 */
#include "ui/kit/kit_drawn_graphic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/base/numbers.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Pi;

namespace {

constexpr int32_t CornerSteps = 6;
constexpr int32_t RoundPoints = 4 * (CornerSteps + 1);

// The outline of a rounded rectangle, counter-clockwise from the bottom-right corner's start.
std::array<Vector2, RoundPoints> RoundOutline(const Platform::Rect& r, float radius) {
    // Caps the radius at half the shorter side: a 100 by 40 rectangle asked for 30 gets 20 and
    // ends in half circles.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
    const std::array<Vector2, 4> centres{
        Vector2{r.x + r.width - radius, r.y + radius}, Vector2{r.x + r.width - radius, r.y + r.height - radius},
        Vector2{r.x + radius, r.y + r.height - radius}, Vector2{r.x + radius, r.y + radius}};
    std::array<Vector2, RoundPoints> points{};
    for (int32_t corner = 0; corner < 4; ++corner)
        for (int32_t s = 0; s <= CornerSteps; ++s) {
            // Each corner sweeps a quarter turn, corner 0 from -90 to 0 degrees. Both ends are
            // included, hence seven points a corner and 28 in all, even when radius 0 makes them
            // coincide.
            const float a = (static_cast<float>(corner) - 1.0f + static_cast<float>(s) / CornerSteps) * 0.5f * Pi;
            points[static_cast<size_t>(corner * (CornerSteps + 1) + s)] =
                centres[static_cast<size_t>(corner)] + AstrolabeGraphic::Axis(a) * radius;
        }
    return points;
}

} // namespace

KitDrawnGraphic::KitDrawnGraphic() { SetRaycastTarget(false); }

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
Color KitDrawnGraphic::Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void KitDrawnGraphic::Arc(Vector2 centre, float radius, float width, float from, float to, Color inner, Color outer,
                          int32_t segments) {
    // The negated comparisons reject NaN as well as zero and negative sizes.
    if (!(radius > 0.0f) || !(width > 0.0f) || segments < 1) return;
    const float r0 = std::max(0.0f, radius - 0.5f * width), r1 = radius + 0.5f * width;
    for (int32_t i = 0; i <= segments; ++i) {
        const Vector2 d = Axis(from + (to - from) * static_cast<float>(i) / static_cast<float>(segments));
        const uint32_t a = Vertex(centre + d * r0, inner);
        Vertex(centre + d * r1, outer);
        if (i == 0) continue;
        // a - 2 and a - 1 are the previous spoke's inner and outer vertices, so no other vertex
        // may be pushed while the band is being built.
        Triangle(a - 2, a - 1, a + 1);
        Triangle(a + 1, a, a - 2);
    }
}

void KitDrawnGraphic::Disc(Vector2 centre, float radius, Color centreColor, Color rimColor) {
    if (!(radius > 1.0f)) return;
    // For radius 20 the glow gets 19.5 and the rings 19.75 and 20.25.
    Glow(centre, radius - 0.5f, centreColor, rimColor);
    Ring(centre, radius - 0.25f, 0.5f, rimColor, 48);
    Ring(centre, radius + 0.25f, 0.5f, Fade(rimColor, rimColor.a * 0.45f), 48);
}

void KitDrawnGraphic::Bead(Vector2 centre, float radius, Color body) {
    const Color dark = Mix(body, {0, 0, 0, body.a}, 0.45f);
    // Each layer's alpha scales with body.a, so a bead fades as a whole.
    Glow(centre + Vector2{0, -radius * 0.12f}, radius * 1.35f, Fade(ShadowInk, 0.35f * body.a), Fade(ShadowInk, 0));
    Disc(centre, radius, Mix(body, {1, 1, 1, body.a}, 0.18f), dark);
    Glow(centre + Vector2{-radius * 0.32f, radius * 0.36f}, radius * 0.42f, Fade({1, 1, 1, 1}, 0.55f * body.a),
         Fade({1, 1, 1, 1}, 0));
}

void KitDrawnGraphic::RoundPlate(const Platform::Rect& r, float radius, Color top, Color bottom) {
    // Must come first: RoundOutline clamps against the shorter side and shade divides by the
    // height.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const auto points = RoundOutline(r, radius);
    auto shade = [&](Vector2 p) { return Mix(bottom, top, std::clamp((p.y - r.y) / r.height, 0.0f, 1.0f)); };
    const Vector2 c{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
    const uint32_t centre = Vertex(c, shade(c));
    for (const Vector2 p : points) Vertex(p, shade(p));
    // The remainder closes the fan from the last rim point to the first.
    for (uint32_t i = 0; i < RoundPoints; ++i) Triangle(centre, centre + 1 + i, centre + 1 + (i + 1) % RoundPoints);
}

void KitDrawnGraphic::RoundHalo(const Platform::Rect& r, float radius, float spread, Color color) {
    if (!(spread > 0.0f)) return;
    const auto inner = RoundOutline(r, radius);
    const Platform::Rect grown{r.x - spread, r.y - spread, r.width + 2 * spread, r.height + 2 * spread};
    // Adding spread to the capped radius keeps the two outlines parallel.
    const auto outer = RoundOutline(grown, std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height)) + spread);
    const uint32_t base = Vertex(inner[0], color);
    Vertex(outer[0], Fade(color, 0));
    for (uint32_t i = 1; i < RoundPoints; ++i) {
        Vertex(inner[i], color);
        Vertex(outer[i], Fade(color, 0));
    }
    for (uint32_t i = 0; i < RoundPoints; ++i) {
        // Inner and outer vertices alternate, so pair i starts at base + 2 * i; pair 27 joins back
        // to pair 0.
        const uint32_t a = base + 2 * i, b = base + 2 * ((i + 1) % RoundPoints);
        Triangle(a, a + 1, b + 1);
        Triangle(b + 1, b, a);
    }
}

void KitDrawnGraphic::Ellipse(Vector2 centre, float rx, float ry, float width, Color color, int32_t segments) {
    if (segments < 3) return;
    Vector2 last = centre + Vector2{rx, 0};
    for (int32_t i = 1; i <= segments; ++i) {
        const Vector2 d = Axis(2 * Pi * static_cast<float>(i) / static_cast<float>(segments));
        const Vector2 p = centre + Vector2{d.x * rx, d.y * ry};
        // Each piece runs a little past its ends so the joins leave no gap.
        const Vector2 step = p - last;
        Line(last - step * 0.08f, p + step * 0.08f, width, color);
        last = p;
    }
}

void KitDrawnGraphic::FivePointStar(Vector2 centre, float radius, float turn, Color tip, Color core) {
    if (!(radius > 0.0f)) return;
    for (int32_t i = 0; i < 5; ++i) {
        // Turn 0 points the first tip straight up, and neighbouring tips share the notch 36
        // degrees between them.
        const float a = turn + 0.5f * Pi + 2 * Pi * static_cast<float>(i) / 5.0f;
        const Vector2 outer = centre + Axis(a) * radius;
        const Vector2 left = centre + Axis(a + Pi / 5.0f) * (radius * 0.42f);
        const Vector2 right = centre + Axis(a - Pi / 5.0f) * (radius * 0.42f);
        Tri(centre, right, outer, core, Mix(core, tip, 0.6f), tip);
        Tri(centre, outer, left, core, tip, Mix(core, tip, 0.6f));
    }
}

} // namespace Pelloran::UI
