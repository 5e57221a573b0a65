/*
 * Paints a medal, or a bare glyph, into an icon canvas from signed distances that are negative
 * inside a shape and positive outside. The shape functions return such distances, and Turn and
 * SmoothUnion let a caller combine them into the glyph field handed to Paint. Paint works in units
 * where the medal's radius is 1, samples the glyph once per pixel, then shades rim, face, glyph
 * and shadows from the distances. Nothing is kept between calls.
 */
#include "visuals/effects/fate_relief.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Clamp01;
using Platform::Numbers::Pi;
using Platform::Numbers::SmoothStep;

namespace {

// Light falls from the upper left, as on every other painted medal of the kit.
constexpr Vector2 Light{-0.45f, 0.89f};
// In units of the medal's radius: 6.5 pixels at a radius of 50.
constexpr float RimWidth = 0.13f;

Color Scale(Color c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }
Color Add(Color c, float k) { return {Clamp01(c.r + k), Clamp01(c.g + k), Clamp01(c.b + k), c.a}; }

// The rosette's edge swings between 0.855 and 0.955 in ten lobes, measured along the radius and
// not to the nearest edge point. Without a frame each point counts as inside.
float FrameDistance(FateRelief::Frame frame, Vector2 p) {
    const float r = p.Magnitude();
    switch (frame) {
    case FateRelief::Frame::Round: return r - 0.96f;
    case FateRelief::Frame::Rosette: return r - (0.905f + 0.05f * std::cos(10.0f * std::atan2(p.y, p.x)));
    case FateRelief::Frame::None: break;
    }
    return -1.0f;
}

} // namespace

float FateRelief::Circle(Vector2 p, Vector2 c, float r) { return (p - c).Magnitude() - r; }

// A line of half width r with round ends. When both ends coincide it becomes a circle around a
// instead of dividing by zero.
float FateRelief::Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 ab = b - a;
    const float len = ab.SqrMagnitude();
    const float t = len > 0 ? Clamp01(Vector2::Dot(p - a, ab) / len) : 0.0f;
    return (p - (a + ab * t)).Magnitude() - r;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge that a horizontal ray from p crosses, so either winding works. Needs at least one
// vertex, and neighbouring vertices must differ because the squared edge length is a divisor.
float FateRelief::Polygon(Vector2 p, const Vector2* v, int32_t n) {
    float d = (p - v[0]).SqrMagnitude();
    float s = 1.0f;
    for (int32_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vector2 e = v[j] - v[i];
        const Vector2 w = p - v[i];
        const Vector2 b = w - e * Clamp01(Vector2::Dot(w, e) / e.SqrMagnitude());
        d = std::min(d, b.SqrMagnitude());
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float FateRelief::Star(Vector2 p, int32_t points, float outer, float inner, float turn) {
    // Folded into half of one tip's sector: the edge from the tip to the notch.
    const float sector = 2.0f * Pi / static_cast<float>(std::max(2, points));
    const float r = p.Magnitude();
    // The first tip lies at the angle turn. With five points a sector is 72 degrees, so a point at
    // 60 folds to 12, its distance from the next tip.
    float a = std::fmod(std::atan2(p.y, p.x) - turn, sector);
    if (a < 0) a += sector;
    a = std::abs(a - 0.5f * sector);
    a = 0.5f * sector - a;
    const Vector2 q{r * std::cos(a), r * std::sin(a)};
    const Vector2 tip{outer, 0}, notch{inner * std::cos(0.5f * sector), inner * std::sin(0.5f * sector)};
    const Vector2 e = notch - tip, w = q - tip;
    const Vector2 b = w - e * Clamp01(Vector2::Dot(w, e) / e.SqrMagnitude());
    // Inside lies on the origin's side of the edge.
    const float side = e.x * w.y - e.y * w.x;
    return (side > 0 ? -1.0f : 1.0f) * b.Magnitude();
}

// Turns the sample point backwards, which makes the shape appear turned counter-clockwise by
// angle: at 90 degrees the point (0, 1) reads the shape at (1, 0).
Vector2 FateRelief::Turn(Vector2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

// Equals the plain minimum once the distances differ by k or more. Where they are equal the result
// is lower by k / 4, which fills the joint. k must not be zero.
float FateRelief::SmoothUnion(float a, float b, float k) {
    const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1.0f - h);
}

void FateRelief::Paint(UI::IconCanvas& canvas, Vector2 centre, float radius, Frame frame, Field glyph,
                       const Look& look) {
    if (!(radius > 1.0f)) return;
    const float unit = 1.0f / radius;
    // Turns a distance into pixel coverage with an edge one pixel wide: 0.5 on the edge, 1 from
    // half a pixel inside.
    const auto cover = [unit](float d) { return Clamp01(0.5f - d / unit); };
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(centre.x - 1.04f * radius)));
    const int32_t x1 = std::min(canvas.Width(), static_cast<int32_t>(std::ceil(centre.x + 1.04f * radius)));
    // This side reaches further than the others to leave room for the drop shadow.
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(centre.y - 1.1f * radius)));
    const int32_t y1 = std::min(canvas.Height(), static_cast<int32_t>(std::ceil(centre.y + 1.04f * radius)));
    if (x1 <= x0 || y1 <= y0) return;
    const int32_t w = x1 - x0, h = y1 - y0;
    const auto point = [&](int32_t x, int32_t y) {
        return (Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - centre) * unit;
    };
    // The glyph's field once per pixel; its shadow and its bevel read neighbours from it.
    std::vector<float> field(static_cast<size_t>(w) * static_cast<size_t>(h), 1.0f);
    if (glyph)
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                const Vector2 p = point(x, y);
                // The glyph is sampled only within 0.92 of the radius; beyond that the field keeps
                // 1, which counts as outside.
                if (p.SqrMagnitude() < 0.92f * 0.92f) field[static_cast<size_t>((y - y0) * w + (x - x0))] = glyph(p);
            }
    const auto at = [&](int32_t x, int32_t y) {
        if (x < x0 || y < y0 || x >= x1 || y >= y1) return 1.0f;
        return field[static_cast<size_t>((y - y0) * w + (x - x0))];
    };
    // The shadow lookup goes up and to the left by these offsets, so the glyph's shadow falls down
    // and to the right, away from the light.
    const int32_t shadeX = static_cast<int32_t>(std::lround(0.035f * radius));
    const int32_t shadeY = static_cast<int32_t>(std::lround(0.05f * radius));
    const bool framed = frame != Frame::None;
    const float bevel = 0.075f;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            const Vector2 p = point(x, y);
            const float r = p.Magnitude();
            if (r > 1.1f) continue;
            Color body = Color::Clear();
            float alpha = 0.0f;
            float dF = -1.0f;
            float drop = 0.0f;
            if (framed) {
                dF = FrameDistance(frame, p);
                drop = 0.42f * SmoothStep(Clamp01((0.05f - FrameDistance(frame, p - Vector2{0, -0.05f})) / 0.12f));
                alpha = cover(dF);
                if (alpha <= 0.0f && drop <= 0.0f) continue;
                // The direction is undefined at the centre, so a fixed one stands in.
                const Vector2 n = r > 1e-4f ? p * (1.0f / r) : Vector2{0, 1};
                const float t = Clamp01(-dF / RimWidth);
                // The cosine runs from 1 at the rim's outer edge to -1 at its inner edge, so the
                // two slopes catch the light on opposite sides and the rim looks rounded.
                const float facing = Vector2::Dot(n, Light) * std::cos(Pi * t);
                Color rim = Scale(look.Rim, 0.7f + 0.36f * facing);
                // A bright crest line along the middle of the rim.
                rim = Add(rim, 0.12f * std::max(0.0f, 1.0f - std::abs(t - 0.5f) * 9.0f));
                Color face = Scale(look.Face, 0.88f + 0.16f * p.y);
                // The face lies below the rim: the rim shades its upper-left edge, and a fine engraved
                // line runs round it.
                const float under = Clamp01(1.0f - (-(dF + RimWidth)) / 0.09f);
                face = Scale(face, 1.0f - 0.38f * under * std::max(0.0f, Vector2::Dot(n, Light)));
                const float line = std::abs(dF + RimWidth + 0.07f);
                if (line < 0.016f) face = Scale(face, 0.8f + 0.2f * line / 0.016f);
                body = Platform::Canvas::Lerp(rim, face, cover(dF + RimWidth));
            }
            if (glyph) {
                const float dG = at(x, y);
                const float shade = at(x - shadeX, y + shadeY);
                // Keeps the glyph and its shadow on the face, ending 0.02 short of the rim.
                const float inside = framed ? cover(dF + RimWidth + 0.02f) : 1.0f;
                const float cast = 0.5f * SmoothStep(Clamp01((0.03f - shade) / 0.08f)) * inside;
                // On a medal the shadow darkens the face. Without one there is nothing to darken,
                // so it becomes a dark layer of its own with an alpha of at most 0.3.
                if (framed)
                    body = Scale(body, 1.0f - cast);
                else if (cast > 0.0f) {
                    body = {0.05f, 0.03f, 0.08f, 1};
                    alpha = 0.6f * cast;
                }
                const float cG = cover(dG) * inside;
                if (cG > 0.0f) {
                    Color g = Scale(look.Glyph, 0.86f + 0.14f * p.y);
                    if (dG > -bevel) {
                        // The field grows outwards, so its gradient points out of the glyph: edges
                        // facing the light brighten and the others darken, less and less with
                        // depth.
                        const Vector2 grad{at(x + 1, y) - at(x - 1, y), at(x, y + 1) - at(x, y - 1)};
                        const float len = grad.Magnitude();
                        if (len > 1e-6f) {
                            const float f = Vector2::Dot(grad, Light) / len;
                            const float depth = 1.0f - Clamp01(-dG / bevel);
                            g = f > 0 ? Add(g, 0.32f * f * depth) : Scale(g, 1.0f + 0.45f * f * depth);
                        }
                    }
                    // With nothing painted beneath, the glyph's colour is used as it is, so its
                    // soft edge does not mix with the clear colour.
                    body = alpha > 0.0f ? Platform::Canvas::Lerp(body, g, cG) : g;
                    alpha = framed ? alpha : std::max(alpha * (1.0f - cG) + cG, cG);
                }
            }
            if (look.Gloss > 0.0f && alpha > 0.0f)
                body = Add(body, look.Gloss * SmoothStep(Clamp01((p.y - 0.1f) / 0.8f)) *
                                     Clamp01(1.0f - std::abs(p.x) * 0.9f));
            // The medal's own drop shadow under it.
            const float total = alpha + drop * (1.0f - alpha);
            if (total <= 0.0f) continue;
            // The body's share of the combined alpha. Body 0.5 over shadow 0.4 gives 0.7 in total
            // and a share of about 0.71; the mixed colour is opaque and the total goes to the
            // canvas separately.
            const float k = alpha / total;
            const Color shadow{0.04f, 0.02f, 0.07f, 1};
            Color out = Platform::Canvas::Lerp(shadow, body, k);
            out.a = 1.0f;
            canvas.Over(x, y, out, total);
        }
}

} // namespace Pelloran::Visuals
