/*
 * Paints a single ornament as a mesh that fills its node's rectangle, picked by the kind given
 * when the node is made. Make creates the node, sets the kind and then marks the mesh dirty; Draw
 * branches on the kind, paints simple figures directly and hands the larger ones to the helpers
 * below it. Half the rectangle's smaller side serves as the unit, passed down as s, so thicknesses
 * keep their proportions while edge figures also stretch with width and height. Within a figure
 * the calls run from back to front, so reordering them changes what covers what.
 */
#include "visuals/effects/taiji_seal_graphic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/numbers.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;

const Color TaijiSealGraphic::Ink = Color::FromBytes(0x0E, 0x1E, 0x36);
const Color TaijiSealGraphic::Jade = Color::FromBytes(0x3B, 0xE8, 0xF2);
const Color TaijiSealGraphic::Pearl = Color::FromBytes(0xF1, 0xFD, 0xFF);
const Color TaijiSealGraphic::Amber = Color::FromBytes(0xFF, 0xA2, 0x24);

namespace {

using Platform::Numbers::Pi;
constexpr float Radians = Pi / 180.0f;

// Takes degrees, whereas Axis takes radians. The scattered stars of the Whip case call Axis
// directly with radian angles, so the two must not be swapped.
Vector2 Dir(float degrees) { return UI::AstrolabeGraphic::Axis(degrees * Radians); }
Color Clear(Color c) { return UI::AstrolabeGraphic::Fade(c, 0.0f); }
// Linear blend of all four channels, alpha included, with no clamp on amount. Pearl taken 0.45 of
// the way to Ink moves the red byte from 241 towards 14, to about 139.
Color Toward(Color c, Color x, float amount) {
    return {c.r + (x.r - c.r) * amount, c.g + (x.g - c.g) * amount, c.b + (x.b - c.b) * amount,
            c.a + (x.a - c.a) * amount};
}
using Platform::Numbers::SmoothStep;

} // namespace

Platform::Canvas::Node& TaijiSealGraphic::Make(Platform::Canvas::Node& parent, std::string name, Kind style) {
    Platform::Canvas::Node& node = parent.CreateChild(std::move(name));
    node.Transform().Stretch();
    TaijiSealGraphic& seal = node.AddComponent<TaijiSealGraphic>();
    // The kind is assigned after the component has been added, so the dirty call has to come later
    // for the mesh to be built for this kind. The ornament is decoration, so it is kept out of
    // raycasts.
    seal.kind = style;
    seal.SetRaycastTarget(false);
    seal.SetCullTransparentMesh(true);
    seal.SetVerticesDirty();
    return node;
}

void TaijiSealGraphic::Draw(const Rect& rect) {
    const Vector2 p = rect.center();
    const float w = rect.width, h = rect.height;
    // Round figures are measured in s alone and stay circular on an oblong board. The polar helper
    // takes degrees and a radius in units of s. A kind without a case would draw nothing.
    const float s = 0.5f * std::min(w, h);
    auto polar = [&](float degrees, float k) { return p + Dir(degrees) * (k * s); };
    switch (kind) {
    case Kind::Whip: {
        Stroke(p, s, 205, 240, 0.56f, 0.93f, 0.275f, {1, 0.3608f, 0.0824f, 1});
        Stroke(p, s, 208, 239, 0.54f, 0.89f, 0.16f, Amber);
        // The knot sits on the tip of the Amber stroke above: 208 + 239 = 447 degrees, which is 87
        // after a full turn, at that stroke's end radius of 0.89. Change the stroke and the knot
        // has to move with it.
        const Vector2 knot = polar(87, 0.89f);
        Glow(knot, 0.29f * s, Fade(Amber, 0.88f), Clear(Amber));
        Star(knot, 0.21f * s, Pearl);
        Stroke(p, s, 44, 128, 0.72f, 0.98f, 0.078f, Light);
        Stroke(p, s, 184, 192, 0.98f, 0.78f, 0.046f, Pearl);
        for (int32_t k = 0; k < 7; ++k) {
            // Radians here. Seven steps of 0.91 end at 6.08, just short of a full turn, so the
            // last star does not land on the first. The alternating radius and the larger size at
            // k = 0, 3 and 6 break up the regularity.
            const float angle = 0.62f + 0.91f * static_cast<float>(k);
            const float radius = k % 2 == 0 ? 0.9f : 0.64f;
            Star(p + Axis(angle) * (radius * s), (k % 3 == 0 ? 0.109f : 0.052f) * s, Light);
        }
        break;
    }
    case Kind::Crane: Crane(p, s); break;
    case Kind::Clouds:
        // One half of the figure is drawn twice, half a turn apart, in Pearl and then in Ink. The
        // bead at j - 1 covers the thinning end of the main stroke, which finishes at j - 146 +
        // 152 = j + 6 with nearly the same radius.
        for (const auto& [j, main] : {std::pair{0.0f, Pearl}, std::pair{180.0f, Ink}}) {
            Stroke(p, s, j - 146, 152, 0.59f, 0.86f, 0.17f, main);
            Stroke(p, s, j - 98, 116, 0.84f, 0.92f, 0.055f, Jade);
            Stroke(p, s, j - 132, 123, 0.72f, 0.84f, 0.038f, Light);
            const Vector2 bead = polar(j - 1, 0.858f);
            Glow(bead, 0.12f * s, Fade(Jade, 0.95f), Clear(Jade));
            Star(bead, 0.085f * s, Pearl);
        }
        break;
    case Kind::Dial:
        Ring(p, 0.92f * s, 0.012f * s, Light, 72);
        Ring(p, 0.77f * s, 0.009f * s, Fade(Jade, 0.82f), 72);
        for (int32_t j = 0; j < 8; ++j) {
            const Vector2 u = Dir(45.0f * static_cast<float>(j));
            const Vector2 v{-u.y, u.x};
            // Gray code of the direction index: 0, 1, 3, 2, 6, 7, 5, 4. Neighbouring directions,
            // the last and first included, therefore differ in exactly one of their three bars.
            const int32_t g = j ^ (j >> 1);
            for (int32_t b = 0; b < 3; ++b) {
                const Vector2 centre = p + u * ((0.795f + 0.045f * static_cast<float>(b)) * s);
                const Color c = b == 1 ? Pearl : Light;
                // A set bit gives an unbroken bar, a clear bit two pieces with a gap in the
                // middle. For j = 2, g is 3, so the two inner bars are whole and the outer one is
                // split.
                if ((g >> b) & 1) {
                    Line(centre - v * (0.116f * s), centre + v * (0.116f * s), 0.024f * s, c);
                } else {
                    Line(centre - v * (0.116f * s), centre - v * (0.02552f * s), 0.024f * s, c);
                    Line(centre + v * (0.02552f * s), centre + v * (0.116f * s), 0.024f * s, c);
                }
            }
            Star(polar(22.5f + 45.0f * static_cast<float>(j), 0.92f), (j % 2 == 0 ? 0.084f : 0.045f) * s, Pearl);
        }
        break;
    case Kind::Lightning:
        for (int32_t i = 0; i < 6; ++i) {
            // Six bolts start 60 degrees apart and sweep 47, which leaves 13 degrees of space
            // between them. The star at 49 lies 2 degrees beyond the bolt's tip.
            const float at = 60.0f * static_cast<float>(i);
            Stroke(p, s, at, 47, 0.73f, 1.0f, 0.078f, i % 2 == 0 ? Light : Jade);
            Star(polar(49.0f + at, 0.99f), 0.055f * s, Pearl);
        }
        break;
    case Kind::Feather:
        Feather(p - Vector2{0.89f * s, 0.34f * s}, p + Vector2{0.89f * s, 0.34f * s}, 0.42f * s, Pearl);
        break;
    case Kind::Tide:
        Plate(p, 0.498f * w, 0.496f * h, 0.08f * s, Fade(Ink, 0.67f), Fade(Ink, 0.67f), 0.044f * s);
        Plate(p, 0.495f * w, 0.491f * h, 0.08f * s, Jade, Pearl, 0.012f * s);
        Corners(rect, s, Jade);
        break;
    case Kind::Frame: Corners(rect, s, Light); break;
    case Kind::Waves:
        DrawCurrents(rect, s, Jade, false);
        for (int32_t q = 0; q < 4; ++q) {
            const float sx = q % 2 == 0 ? 1.0f : -1.0f;
            const float sy = q < 2 ? 1.0f : -1.0f;
            // Coordinates are fractions of the full width and height from the centre, so 0.5 is
            // the edge. The signs mirror one quadrant into the other three. The wave below peaks
            // at 0.477 + 0.014 = 0.491 and stays inside the rectangle.
            auto along = [&](float x, float y) { return p + Vector2{sx * w * x, sy * h * y}; };
            Vector2 previous = along(0.09f, 0.478f);
            for (int32_t l = 1; l <= 24; ++l) {
                const float m = static_cast<float>(l) / 24.0f;
                const Vector2 next = along(0.09f + 0.33f * m, 0.477f + 0.014f * std::sin(9.0f * m));
                const float swell = std::sin(Pi * m);
                Line(previous, next, 0.078f * s * swell, Fade(Jade, 0.3f));
                Line(previous, next, 0.02145f * s * swell, Pearl);
                previous = next;
            }
            const Vector2 e = along(0.423f, 0.428f);
            // A curl that winds inwards from radius 1 to 0.25 of its own small unit. The sign
            // product reverses the sweep between neighbouring corners so that the curls mirror
            // each other.
            Stroke(e, 0.121f * s, sy > 0 ? 90.0f : -90.0f, -310.0f * sx * sy, 1.0f, 0.25f, 0.29f, Jade);
            Star(e, 0.048f * s, Light);
        }
        break;
    case Kind::Wash: {
        const Color edge{0.0196f, 0.0784f, 0.1451f, 0.9333f};
        const Color middle{0.051f, 0.2196f, 0.2941f, 0.702f};
        const Vector2 bl{rect.xMin(), rect.yMin()}, tl{rect.xMin(), rect.yMax()};
        const Vector2 tr{rect.xMax(), rect.yMax()}, br{rect.xMax(), rect.yMin()};
        // Four triangles meeting at the centre cover the whole rectangle. They share the corner
        // and centre colours, so the gradient runs across their common edges without a seam.
        Tri(bl, tl, p, edge, edge, middle);
        Tri(tl, tr, p, edge, edge, middle);
        Tri(tr, br, p, edge, edge, middle);
        Tri(br, bl, p, edge, edge, middle);
        DrawCurrents(rect, s, Light, true);
        break;
    }
    case Kind::Arcs: DrawMeridians(rect, s); break;
    }
}

// Sweeps a tapered band in 32 steps from angle through sweep degrees; a negative sweep turns the
// other way. The radius moves linearly from start to end, in units of s, and the thickness grows
// inwards from that path. The alpha of c does not affect the body, whose opacity comes from the
// progress along the stroke.
void TaijiSealGraphic::Stroke(Vector2 p, float s, float angle, float sweep, float start, float end, float width,
                              Color c) {
    Vector2 outer = p + Dir(angle) * (s * start);
    Vector2 inner = outer;
    Color previous = Clear(c);
    for (int32_t i = 1; i <= 32; ++i) {
        const float t = static_cast<float>(i) / 32.0f;
        const Vector2 u = Dir(angle + t * sweep);
        const Vector2 o = p + u * (s * (start + (end - start) * t));
        // The sine brings the thickness to zero at both ends, and the rising factor puts the
        // fullest part past the middle. Halfway along it is 0.79 of width times s.
        const float q = (0.45f + 0.68f * t) * s * width * std::sin(Pi * t);
        const Vector2 in = o - u * q;
        // The colour reaches Pearl at the tip, slowly at first because t is squared. Opacity
        // climbs faster and is full from step 8, a quarter of the way.
        const float lift = std::min(t * t, 1.0f);
        const float alpha = std::min(4.0f * t, 1.0f);
        const Color k{c.r + (Pearl.r - c.r) * lift, c.g + (Pearl.g - c.g) * lift, c.b + (Pearl.b - c.b) * lift, alpha};
        Tri(outer, inner, o, previous, Clear(c), k);
        Tri(o, inner, in, k, Clear(c), Clear(c));
        // The bright rim waits until step 6, where the body's opacity has reached 0.75, so the
        // faint tail has no hard line.
        if (i >= 6) Line(outer, o, 0.009f * s, Fade(Pearl, 0.78f * alpha));
        outer = o;
        inner = in;
        previous = k;
    }
}

void TaijiSealGraphic::Feather(Vector2 root, Vector2 tip, float width, Color c) {
    const Vector2 span = tip - root;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    // A root equal to the tip gives a zero direction instead of a division by zero, and the
    // feather collapses to a point.
    const Vector2 d = length > 0.0f ? span * (1.0f / length) : Vector2{};
    const Vector2 n = Vector2{-d.y, d.x} * width;
    const Vector2 m = root + span * 0.47f;
    // The ridge point a lies slightly left of the root-to-tip line, b further left and back on the
    // right. Two triangles on either side of the ridge, in different shades, make the vane look
    // folded; its full breadth is 0.65 + 0.42 = 1.07 of width.
    const Vector2 a = m + n * 0.18f;
    const Vector2 b = m + n * 0.65f;
    const Vector2 back = m - n * 0.42f;
    const Color k = Toward(c, Ink, 0.45f);
    Tri(root, b, a, k, Pearl, c);
    Tri(a, b, tip, c, Pearl, Pearl);
    Tri(root, a, back, Ink, c, k);
    Tri(back, a, tip, k, c, Light);
    Line(a, tip, 0.037f * width, Pearl);
}

void TaijiSealGraphic::Crane(Vector2 p, float s) {
    auto at = [&](float x, float y) { return p + Vector2{s * x, s * y}; };
    Glow(p, 0.86f * s, Fade(Ink, 0.95f), Clear(Ink));
    Glow(p, 0.53f * s, Fade(Ink, 0.94f), Clear(Ink));
    const Vector2 hip = at(-0.14f, -0.04f);
    Line(hip, at(-0.73f, -0.27f), 0.018f * s, Ink);
    Line(hip, at(-0.73f, -0.337f), 0.018f * s, Ink);
    const Vector2 r = at(0.025f, 0.025f);
    // The wings mirror each other across the horizontal axis through p. Within a wing, the feather
    // roots slide from 0.24 to 0.94 of the way to the shoulder while the tips fan out, the first
    // three in Ink. The body feather follows the loop so that it covers the wing roots.
    for (const float c : {1.0f, -1.0f}) {
        Tri(r, at(-0.48f, 0.3f * c), at(-0.19f, 0.55f * c), Pearl, Ink, Pearl);
        const Vector2 shoulder = at(-0.18f, 0.38f * c);
        for (int32_t j = 0; j < 8; ++j) {
            const float f = static_cast<float>(j) / 7.0f;
            const float g = std::clamp(0.24f + 0.7f * f, 0.0f, 1.0f);
            Feather(r + (shoulder - r) * g, at(0.75f * f - 0.77f, c * (0.24f + 0.47f * f - 0.09f * f * f)),
                    (0.17f + 0.035f * f) * s, j < 3 ? Ink : Pearl);
        }
        Feather(r, at(-0.29f, 0.54f * c), 0.29f * s, Pearl);
    }
    Feather(at(-0.39f, -0.04f), at(0.22f, 0.045f), 0.21f * s, Pearl);
    Vector2 neck = at(0.15f, 0.045f);
    for (int32_t j = 1; j <= 12; ++j) {
        const float e = static_cast<float>(j) / 12.0f;
        // The neck ends at 0.15 + 0.53 = 0.68 and 0.045 + 0.16 = 0.205, exactly where the head's
        // first glow is centred. The wider Ink line goes under the Pearl one to leave a dark
        // outline.
        const Vector2 next = at(0.15f + 0.53f * e, 0.045f + 0.16f * SmoothStep(e));
        Line(neck, next, (0.127f - 0.053f * e) * s, Ink);
        Line(neck, next, (0.1f - 0.047f * e) * s, Pearl);
        neck = next;
    }
    Tri(at(0.68f, 0.23f), at(0.68f, 0.17f), at(1.0f, 0.15f), Light, Bronze, Light);
    Glow(at(0.68f, 0.205f), 0.079f * s, Pearl, Ink);
    Glow(at(0.68f, 0.219f), 0.057f * s, Pearl, Pearl);
    Glow(at(0.662f, 0.252f), 0.037f * s, {1, 0.24f, 0.08f, 1}, {0.69f, 0.03f, 0.01f, 1});
    Glow(at(0.705f, 0.214f), 0.019f * s, Ink, Ink);
    Star(at(0.71f, 0.215f), 0.009f * s, Pearl);
}

void TaijiSealGraphic::DrawCurrents(const Rect& r, float s, Color hue, bool storm) {
    const float a = storm ? 0.056f : 0.021f;
    const float b0 = storm ? 0.132f : 0.068f;
    const float band = storm ? 0.14f : 0.071f;
    const float fade = storm ? 0.54f : 0.76f;
    static constexpr Vector2 tangents[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const Vector2 centre = r.center();
    for (int32_t i = 0; i < 4; ++i) {
        const Vector2 t = tangents[i];
        // Turning the tangent a quarter gives the outward normal, so the four tangents reach the
        // top, bottom, left and right edges in that order. Subtracting along n therefore moves
        // inwards.
        const Vector2 n{-t.y, t.x};
        const float half = i < 2 ? r.width * 0.5f : r.height * 0.5f;
        const float edge = i < 2 ? r.height * 0.5f : r.width * 0.5f;
        auto point = [&](float u) {
            // The sine must stay smaller than the base inset or the current would cross the edge.
            // The insets run from 0.047 to 0.089 of s when calm and from 0.076 to 0.188 in the
            // storm form.
            return centre + t * ((2.0f * u - 1.0f) * 0.95f * half) + n * (edge - s * (a * std::sin(12.0f * u) + b0));
        };
        Vector2 outer = point(0.0f);
        Vector2 inner = outer;
        for (int32_t j = 1; j <= 32; ++j) {
            const float u = static_cast<float>(j) / 32.0f;
            const float swell = std::sin(Pi * u);
            const Vector2 q = point(u);
            const Vector2 in = q - n * (swell * s * band);
            const Color col = Fade(hue, swell * fade);
            Tri(outer, inner, q, col, Clear(hue), col);
            Tri(q, inner, in, col, Clear(hue), Clear(hue));
            Line(outer, q, 0.009f * s, Fade(Pearl, swell));
            if (j == 4 || j == 12 || j == 20 || j == 28) Star(q, (j == 12 ? 0.046f : 0.026f) * s, Pearl);
            outer = q;
            inner = in;
        }
    }
}

void TaijiSealGraphic::DrawMeridians(const Rect& r, float s) {
    const Vector2 centre = r.center();
    for (int32_t i = 0; i < 4; ++i) {
        const Vector2 x{i % 2 == 0 ? 1.0f : -1.0f, 0.0f};
        const Vector2 y{0.0f, i < 2 ? 1.0f : -1.0f};
        // Diagonally opposite quadrants share a colour: Light at top right and bottom left, Jade
        // in the other two.
        const Color c = (i == 0 || i == 3) ? Light : Jade;
        auto fromEdge = [&](float fx, float fy) { return centre + x * (fx * r.width) + y * (fy * r.height); };
        Vector2 previous = fromEdge(0.028f, 0.463f);
        for (int32_t j = 1; j <= 22; ++j) {
            const float m = static_cast<float>(j) / 22.0f;
            const Vector2 next = fromEdge(
                0.028f + 0.424f * m, 0.45f + 0.014f * std::sin(2.23f * static_cast<float>(j) + static_cast<float>(i)) +
                                         0.02f * std::sin(9.0f * m));
            const float b = std::sin(Pi * m);
            Line(previous, next, 0.059f * s * b, Fade(c, 0.25f));
            Line(previous, next, 0.021f * s * b, c);
            // The core keeps a constant thickness, so the bolt remains visible at its ends, where
            // the two lines above shrink to nothing.
            Line(previous, next, 0.008f * s, Fade(Pearl, 0.9f));
            if (j == 2 || j == 8 || j == 14 || j == 20) Star(next, 0.038f * s, c);
            previous = next;
        }
        const Vector2 node = fromEdge(0.456f, 0.431f);
        Glow(node, 0.121f * s, Fade(c, 0.82f), Clear(c));
        Star(node, 0.112f * s, Pearl);
        const Vector2 f = fromEdge(0.471f, 0.24f);
        const Vector2 f1 = f - x * (0.05f * s);
        const Vector2 f2 = f - x * (0.024f * s);
        const Vector2 e = fromEdge(0.474f, 0.018f);
        // Two shards sharing the point f carry the bolt from the node down the side to 0.018 of
        // the height from the middle, where its mirror image comes to meet it.
        Tri(node, f1, f, Pearl, Clear(c), c);
        Tri(f, f2, e, c, Pearl, Clear(c));
    }
}

void TaijiSealGraphic::Corners(const Rect& r, float s, Color c) {
    const Vector2 p = r.center();
    for (int32_t k = 0; k < 4; ++k) {
        const Vector2 x{k % 2 == 0 ? 1.0f : -1.0f, 0.0f};
        const Vector2 y{0.0f, k < 2 ? 1.0f : -1.0f};
        const Vector2 corner = p + x * (0.492f * r.width) + y * (0.485f * r.height);
        // In each spike b runs along the edge, a points across it, and length is the corner's
        // distance from the centre along b, so the three must be swapped together.
        const struct {
            Vector2 b, a;
            float length;
        } spikes[2] = {{x, y, 0.492f * r.width}, {y, x, 0.485f * r.height}};
        for (const auto& spike : spikes) {
            const Vector2 p1 = corner - spike.b * (0.1f * s);
            const Vector2 p2 = p1 - spike.a * (0.049f * s);
            // On a 200 by 100 rectangle s is 50 and the corner lies 98.4 across from the centre.
            // The horizontal spike starts 5 in from there and fades out about 6.9 from the middle,
            // so opposite spikes do not touch.
            const Vector2 p3 = corner - spike.b * (0.93f * spike.length);
            Tri(p1, p2, p3, Pearl, c, Clear(c));
            const Vector2 lift = spike.a * (0.067f * s);
            Line(corner - spike.b * (0.1f * s) - lift, corner - spike.b * (0.23f * s) - lift, 0.008f * s, Light);
        }
        const Vector2 gem = corner - (x + y) * (0.058f * s);
        Gem(gem, 0.068f * s, c);
        Star(gem, 0.087f * s, Pearl);
    }
}

} // namespace Pelloran::Visuals
