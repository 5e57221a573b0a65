/*
 * Computes small sprites from formulas: a shape and a point go in, a colour with alpha comes out.
 * Paint walks the 64 x 64 grid and asks Pixel for each point; Pixel answers with a one-line
 * formula, an alpha helper, SignaturePixel, or Constellation, which takes its outline from
 * SilhouetteOf. No state is kept, so a result depends on the arguments alone. Edges are softened
 * by scaling the margin to the outline and clamping it: a factor of 10 fades over 0.1 units, about
 * three pixels.
 */
#include "visuals/effects/projectile_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;

namespace {

using Platform::Numbers::Clamp01;
using Platform::Numbers::Pi;
Color White(float alpha) { return {1.0f, 1.0f, 1.0f, alpha}; }
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// The signed distance of a silhouette (negative inside) and its shading coordinate.
struct Silhouette {
    // Exact only in its sign and zero line: b + 2 * a - 0.93 grows twice as fast along x as along
    // y, so the faded edge is sharper there.
    float d;
    float s;
};

// Within a case, std::min joins parts and std::max keeps their overlap, while a and b mirror a
// part across the axes. r must be the length of (x, y).
Silhouette SilhouetteOf(ProjectileShape kind, float x, float y, float r) {
    const float a = std::fabs(x), b = std::fabs(y);
    switch (kind) {
    case ProjectileShape::Wing:
        return {std::min(b + 2 * a - 0.93f, std::max(a - 0.85f, std::fabs(y - 0.56f + 1.28f * a) - 0.218f)),
                1.4f * a - 0.33f * y};
    case ProjectileShape::Seed:
        return {std::min(std::max({a + 0.51f * y - 0.548f, r - 0.86f, b + 1.49f * a - 0.96f}),
                         std::max(a - 0.17f, std::fabs(y + 0.7f) - 0.23f)),
                x + 0.22f * y};
    case ProjectileShape::Snow: {
        const float sector = Pi / 3.0f;
        // The swapped arguments measure the angle from the y axis. Adding 30 degrees, wrapping to
        // 60 and taking 30 off again folds the plane onto the nearest of six arms: 70 degrees
        // becomes 100, then 40, so 10 off its arm. std::floor also wraps negative angles into
        // range. u then runs along the arm and v sideways from it.
        float theta = std::atan2(x, y) + Pi / 6.0f;
        theta = theta - sector * std::floor(theta / sector);
        const float u = r * std::cos(theta - Pi / 6.0f), v = std::fabs(r * std::sin(theta - Pi / 6.0f));
        return {std::min(std::min(r - 0.32f, std::max(v - 0.089f, r - 0.95f)),
                         std::max(v - 0.257f, std::fabs(u - 0.409f - v) - 0.103f)),
                u};
    }
    case ProjectileShape::Coiled: {
        // Three spiral arms that thin outwards: the sine must stay below 0.59 at r = 0.4 but below
        // 0.265 at r = 0.9. A full turn adds 3 Pi inside the sine and flips its sign; std::fabs
        // hides that, so no seam shows where atan2 jumps.
        const float q = (0.65f * r + std::fabs(std::sin((4.2f * r + std::atan2(x, y)) * 1.5f)) - 0.85f) * r;
        return {std::min(r - 0.298f, std::max(q, r - 0.928f)), r};
    }
    case ProjectileShape::Sun: {
        // Eight rays: the outline reaches 0.943 where w is 1 and drops to about 0.358 where w is
        // -1. The ring from 0.414 to 0.62 bridges the gaps.
        const float w = std::cos(8.0f * std::atan2(y, x));
        return {std::min(r - 0.943f * (0.57f + 0.31f * w + 0.12f * w * w), std::fabs(r - 0.517f) - 0.103f), r - 0.34f};
    }
    case ProjectileShape::Pearl:
        return {std::min(r - 0.426f, std::fabs(r - 0.782f) - 0.114f), std::fabs(y + 0.52f * x - 0.156f)};
    case ProjectileShape::Knot:
        return {std::min(std::fabs(std::max(b, 0.866f * a + 0.5f * b) - 0.686f) - 0.134f, a + b - 0.441f),
                a - 0.432f * y};
    case ProjectileShape::Barb:
        return {std::min(b + 1.71f * a - 0.998f, std::max(a - 0.7f, std::fabs(y - 0.18f + 1.09f * a) - 0.157f)), x};
    case ProjectileShape::Chord:
        return {std::min(b + 2.7f * a - 0.99f, std::fabs(y + 0.11f) + 1.46f * std::fabs(a - 0.51f) - 0.519f), b - a};
    case ProjectileShape::Ray:
        return {std::min(b + 2.54f * a - 0.979f, std::max(a - 0.732f, std::fabs(y - 0.386f) - 0.129f)), x + 0.259f * y};
    // The half-width grows from 0.087 at the waist to about 0.764 at the ends, and a disc covers
    // the waist.
    case ProjectileShape::Hour: return {std::min(r - 0.271f, std::max(a - 0.85f * b - 0.087f, b - 0.797f)), b};
    // Of the range Pixel sends here, only ArcBolt has no case of its own and lands in this branch.
    default:
        return {std::min(b + 1.8f * std::fabs(x - 0.357f * y) - 0.918f,
                         std::max(a - 0.709f, std::fabs(y + 0.27f * x) - 0.157f)),
                x - y};
    }
}

} // namespace

std::string_view ShapePainter::Name(ProjectileShape shape) {
    // Indexed by the enum value, so the order must follow ProjectileShape and the length must
    // match ProjectileShapeCount, which bounds the lookup below.
    static constexpr std::string_view names[] = {
        "Orb",      "Diamond",    "Star",      "Shard",       "Ring",      "Crescent",    "Flame",
        "Sword",    "SpiritWisp", "EmberChip", "FlareStreak", "FlareStar", "SkillRibbon", "Facet",
        "Filament", "Glimmer",    "Wing",      "Seed",        "Snow",      "Coiled",      "Sun",
        "Pearl",    "Knot",       "Barb",      "Chord",       "Ray",       "Hour",        "ArcBolt"};
    const auto i = static_cast<int32_t>(shape);
    return i >= 0 && i < ProjectileShapeCount ? names[i] : std::string_view("Orb");
}

float ShapePainter::StarAlpha(Vector2 p) {
    const float r = Length(p.x, p.y);
    // k is 1 at five tips and 0 between them, moving the outline between 0.96 and 0.42. The angle
    // starts at the x axis, so one tip points right, not up.
    const float k = Clamp01((std::cos(5.0f * std::atan2(p.y, p.x)) + 1.0f) * 0.5f);
    return Clamp01((0.42f + 0.54f * k - r) * 12.0f);
}

float ShapePainter::CrescentAlpha(Vector2 p) {
    const float disc = Clamp01((0.94f - Length(p.x, p.y)) * 13.0f);
    // The bite is centred right of the disc and reaches x = 1.07, beyond the disc's 0.94, so the
    // horns open to the right.
    const float bite = Clamp01((0.73f - Length(p.x - 0.34f, p.y - 0.08f)) * 15.0f);
    return disc * (1.0f - bite);
}

float ShapePainter::FlameAlpha(Vector2 p) {
    const float body = Clamp01((0.82f - Length(1.18f * p.x, p.y + 0.28f)) * 9.0f);
    const float tongue = Clamp01((0.68f - Length(1.55f * (p.x + 0.18f), 0.82f * (p.y - 0.25f))) * 10.0f);
    // The tongue would reach y = 1.08 and the body -1.1, both outside the sprite; these two fades
    // keep the flame from ending in a hard cut at the border.
    const float top = Clamp01((1.05f - p.y) * 3.0f);
    const float bottom = Clamp01((p.y + 1.05f) * 4.0f);
    return std::max(body, tongue) * top * bottom;
}

float ShapePainter::SwordAlpha(Vector2 p) {
    const float x = p.x, y = p.y, a = std::fabs(x);
    // Runs from 0 at y = -0.4 to 1 at y = 0.92, narrowing the blade's half-width from 0.18 to
    // 0.025. Guard and grip overlap the blade's lower end, so the joined parts leave no gap.
    const float t = Clamp01((y + 0.4f) / 1.32f);
    const float blade =
        Clamp01((0.18f - 0.155f * t - a) * 28.0f) * Clamp01((y + 0.44f) * 18.0f) * Clamp01((0.96f - y) * 22.0f);
    const float guard = Clamp01((0.11f - std::fabs(y + 0.43f)) * 25.0f) * Clamp01((0.72f - a) * 18.0f);
    const float quillons = Clamp01((0.18f - std::fabs(y + 0.35f * a + 0.3f)) * 20.0f) * Clamp01((0.78f - a) * 16.0f);
    const float grip = Clamp01((0.09f - a) * 30.0f) * Clamp01((y + 0.82f) * 20.0f) * Clamp01((-0.39f - y) * 20.0f);
    const float pommel = Clamp01((0.17f - Length(x, y + 0.82f)) * 24.0f);
    return Clamp01(std::max({blade, guard, quillons, grip, pommel}));
}

// Any kind other than Facet and Filament gets the Glimmer formula, the only one that reads r.
Color ShapePainter::SignaturePixel(ProjectileShape kind, Vector2 p, float r) {
    const float x = p.x, y = p.y, a = std::fabs(x), b = std::fabs(y);
    if (kind == ProjectileShape::Facet) {
        const float m = b + 1.28f * a;
        const float edge = Clamp01((m - 0.69f) * 11.0f);
        const float shade = (x > 0 ? 0.63f : 0.94f) * (y > 0 ? 1.0f : 0.79f);
        const float crease = Clamp01(1.0f - 13.0f * std::fabs(x + 0.4f * y + 0.13f));
        const float v = std::max(edge, std::max(shade, crease));
        // Blue is lifted towards 1 where the value is dark, so 0.5 gives 0.71 and shaded facets
        // look bluish while full highlights stay white.
        return {v, v, v + (1.0f - v) * 0.42f, Clamp01((0.96f - m) * 12.0f)};
    }
    if (kind == ProjectileShape::Filament) {
        // Tapers the core towards both ends: its half-width is 0.33 at y = 0 and about 0.01 at the
        // border rows.
        const float c = Clamp01(1.0f - y * y);
        const float core = Clamp01((0.33f * c - a) * 10.0f);
        const float e = Clamp01(1.0f - a);
        return {0.75f + 0.25f * core, 0.84f + 0.16f * core, 1.0f, Clamp01((core + 0.62f * e * e) * Clamp01(3.0f * c))};
    }
    const float c = Clamp01(1.0f - r);
    // Stays above 0 only near the axes, which draws the cross: at a = 0.5, b must be below about
    // 0.038.
    const float cross = Clamp01(1.0f - 52.0f * a * b);
    return White(Clamp01(c * c * 0.83f + c * cross * 0.85f));
}

Color ShapePainter::Constellation(ProjectileShape kind, Vector2 p, float r) {
    const Silhouette sh = SilhouetteOf(kind, p.x, p.y, r);
    // The outline itself gets 0.46; alpha is full from d = -0.036 inwards and gone at about 0.031
    // outwards.
    const float alpha = Clamp01(0.46f - 15.0f * sh.d);
    // The strongest of centre glow, sheen along s = 0 and bright rim wins, so overlapping lights
    // don't add up.
    const float light = std::max(
        {Clamp01(1.04f - 1.4f * r), 0.86f * Clamp01(1.0f - 0.81f * std::fabs(sh.s)), Clamp01(0.68f + 9.0f * sh.d)});
    return {0.67f + 0.33f * light, 0.66f + 0.34f * light, 0.72f + 0.28f * light, alpha};
}

Color ShapePainter::Pixel(ProjectileShape shape, Vector2 p) {
    const float x = p.x, y = p.y, r = Length(x, y), a = std::fabs(x), b = std::fabs(y);
    switch (shape) {
    case ProjectileShape::Diamond: return White(Clamp01((1.0f - a - b) * 10.0f));
    case ProjectileShape::Star: return White(StarAlpha(p));
    case ProjectileShape::Shard: return White(Clamp01((1.0f - 2.8f * a - 0.72f * b) * 8.0f));
    case ProjectileShape::Ring: return White(Clamp01((0.95f - r) * 15.0f) * Clamp01((r - 0.62f) * 15.0f));
    case ProjectileShape::Crescent: return White(CrescentAlpha(p));
    case ProjectileShape::Flame: return White(FlameAlpha(p));
    case ProjectileShape::Sword: return White(SwordAlpha(p));
    case ProjectileShape::EmberChip: return White(Clamp01((0.85f - std::max(a, b)) * 14.0f));
    case ProjectileShape::FlareStreak: {
        const float w = 3.0f + 7.0f * (0.5f * y + 0.5f);
        return White(Clamp01((1.0f - b - a * w) * 12.0f));
    }
    // Square roots bend the sides inwards: on the diagonal the edge lies at a = b = 0.25, where
    // the Diamond reaches 0.5.
    case ProjectileShape::FlareStar: return White(Clamp01((1.0f - std::sqrt(a) - std::sqrt(b)) * 14.0f));
    case ProjectileShape::SkillRibbon: return White(Clamp01((1.0f - a) * 2.4f) * Clamp01((1.0f - b) * 30.0f));
    case ProjectileShape::Facet:
    case ProjectileShape::Filament:
    case ProjectileShape::Glimmer: return SignaturePixel(shape, p, r);
    default: break;
    }
    const auto i = static_cast<int32_t>(shape);
    // Relies on the silhouettes being contiguous in the enum. Orb, SpiritWisp and unknown values
    // pass on to the soft disc.
    if (i >= FirstSilhouette && i <= LastSilhouette) return Constellation(shape, p, r);
    return White(Clamp01((0.96f - r) * 9.0f));
}

void ShapePainter::Paint(ProjectileShape shape, Pixels& out) {
    for (int32_t j = 0; j < Size; ++j) {
        for (int32_t i = 0; i < Size; ++i) {
            // Samples pixel centres: columns 31 and 32 fall at -0.016 and 0.016, so the grid is
            // symmetric and never hits 0.
            const Vector2 p{(static_cast<float>(i) - 31.5f) / 32.0f, (static_cast<float>(j) - 31.5f) / 32.0f};
            out[static_cast<size_t>(j * Size + i)] = Platform::Canvas::ToColor32(Pixel(shape, p));
        }
    }
}

} // namespace Pelloran::Visuals
