/*
 * Paints the hero motifs of the orb art as coloured triangles, lines, arcs and ribbons around a
 * centre p, with lengths scaled by s. Each painter holds two separate figures and detail picks
 * one: the main emblem, or a set of smaller accents. Many positions are polar, in degrees
 * counter-clockwise from the right with the radius as a fraction of s. Later shapes are laid over
 * earlier ones, so the order of calls matters. Colours are drawn from the skill hue, the tint and
 * fixed accents.
 */
#include "visuals/balls/legendary_orb_painters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/base/numbers.h"
#include "visuals/balls/duel_orb_art.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;

namespace {

using Platform::Numbers::Pi;
constexpr float Radians = Pi / 180.0f;
constexpr Color White = Color::White();

Vector2 Dir(float degrees) { return UI::AstrolabeGraphic::Axis(degrees * Radians); }
// Quarter turns: Ccw takes (1, 0) to (0, 1) and Cw takes it to (0, -1). Applied to a radial
// direction they give the two tangents of the circle.
Vector2 Ccw(Vector2 d) { return {-d.y, d.x}; }
Vector2 Cw(Vector2 d) { return {d.y, -d.x}; }
// Blends alpha as well as colour and does not clamp k, so a k past 1 overshoots b. Callers with a
// computed k limit it first.
Color Mix(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
Color Lift(Color a, float k) { return Mix(a, White, k); }
float F(int32_t i) { return static_cast<float>(i); }
// Both sides of a mirrored figure, left first.
constexpr std::array<float, 2> Sides{-1.0f, 1.0f};

} // namespace

// Hue counts in turns and wraps, so 1.25 equals 0.25. With full saturation and value, 0.25 gives
// h6 1.5, sector 1, f 0.5 and the colour (0.5, 1, 0).
Color HsvToRgb(float hue, float saturation, float value) {
    float h = hue - std::floor(hue);
    // Subtracting the floor of a tiny negative hue can round to exactly 1, and a NaN or infinite
    // hue yields NaN. The negated test sends both to 0, so the integer cast below gets a valid
    // number.
    if (!(h >= 0.0f && h < 1.0f)) h = 0.0f;
    const float h6 = h * 6.0f;
    const int32_t sector = std::min(static_cast<int32_t>(h6), 5);
    const float f = h6 - F(sector);
    // p is the lowest channel, q falls and t rises across a sector. They reach value or p where
    // sectors meet, so the colour has no jump: sector 0 ends and sector 1 starts at (value, value,
    // p).
    const float p = value * (1.0f - saturation), q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector) {
    case 0: return {value, t, p, 1.0f};
    case 1: return {q, value, p, 1.0f};
    case 2: return {p, value, t, 1.0f};
    case 3: return {p, q, value, 1.0f};
    case 4: return {t, p, value, 1.0f};
    default: return {value, p, q, 1.0f};
    }
}

void DuelOrbArt::DrawNightveil(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color moon{0.451f, 0.6196f, 1.0f, 1.0f};
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    if (!detail) {
        Vector2 lastO, lastI;
        for (int32_t n = 0; n <= 26; ++n) {
            // b is 0 at both ends and 1 in the middle, so the two edges meet at radius 0.91 in the
            // horns of the crescent and spread to 0.74 and 1.004 halfway.
            const float f = F(n) / 26.0f, b = std::sin(Pi * f), t = 61.0f + 244.0f * f;
            const Vector2 O = polar(t, 0.91f + 0.094f * b), I = polar(t, 0.91f - 0.17f * b * b);
            // The first sample only seeds the previous edge; from the second on, two triangles
            // fill the piece between neighbouring samples.
            if (n >= 1) {
                Tri(lastI, lastO, O, Fade(moon, 0.05f), K, Lift(K, std::min(b * b, 1.0f)));
                Tri(lastI, O, I, Fade(moon, 0.05f), K, Fade(moon, 0.05f));
            }
            lastO = O;
            lastI = I;
        }
        Ribbon(p, s, 204, 101, 0.871f, 1.002f, 0.108f, tint);
        Ribbon(p, s, 212, -142, 0.875f, 0.957f, 0.105f, moon);
        Star(p + Vector2{-0.944f, 0.195f} * s, 0.107f * s, Light);
        return;
    }
    const Vector2 a = p + Vector2{0.17f, 0.95f} * s, b = p + Vector2{0.42f, 0.78f} * s;
    const Vector2 c = p + Vector2{0.65f, 0.73f} * s, d = p + Vector2{0.805f, 0.45f} * s;
    Line(a, b, 0.014f * s, K);
    Line(b, c, 0.019f * s, K);
    Line(c, d, 0.022f * s, Light);
    Star(a, 0.052f * s, moon);
    Star(b, 0.071f * s, White);
    Star(c, 0.057f * s, Light);
    Star(d, 0.164f * s, Light);
    Crystal(d, {0.882f, 0.471f}, 0.142f * s, 0.052f * s, White);
    // One triangle on either side of the bright star d, which sits near 29 degrees. The sign sends
    // the first away clockwise and the second counter-clockwise, so they spread apart.
    for (const auto& [t, side] : {std::pair{12.0f, -1.0f}, std::pair{46.0f, 1.0f}}) {
        const Vector2 A = polar(t, 0.918f), q = A + Ccw(Dir(t)) * (0.135f * side * s);
        Tri(A, q + Dir(t) * (0.059f * s), q - Dir(t) * (0.059f * s), White, K, moon);
    }
}

// The ring and the lowest crystal lie on the mirror axis and are drawn once; the rest goes through
// the side loop. There m flips x only, and offsets or angles that do not pass through m carry the
// factor i themselves.
void DuelOrbArt::DrawStarAnchor(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color ice{0.4784f, 0.9333f, 0.9647f, 1.0f};
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    if (!detail) {
        Ring(p + Vector2{0.0f, 0.858f * s}, 0.123f * s, 0.042f * s, K, 12);
        Crystal(p + Vector2{0.0f, -0.948f * s}, {0.0f, -1.0f}, 0.156f * s, 0.083f * s, ice);
    }
    for (const float i : Sides) {
        auto m = [&](float x, float y) { return p + Vector2{i * x, y} * s; };
        if (detail) {
            Ribbon(p, s, 270 + 9 * i, 87 * i, 0.896f, 1.007f, 0.189f, ice);
            Ribbon(p, s, 270 + 16 * i, 91 * i, 0.742f, 0.905f, 0.086f, White);
            const Vector2 q = m(0.99f, 0.117f);
            Crystal(q, {0.0f, 1.0f}, 0.126f * s, 0.061f * s, ice);
            Star(q + Vector2{-0.061f * i, 0.144f} * s, 0.079f * s, White);
            continue;
        }
        // Five chain links run down from the top: at 76, 60, 44, 28 and 12 degrees on the right,
        // at 104 to 168 on the left. Radial half-heights alternate between 0.083 and 0.033, so
        // broad links take turns with flat ones.
        for (int32_t n = 0; n < 5; ++n) {
            const float t = 90.0f - 14.0f * i - 16.0f * i * F(n);
            const float L = n % 2 == 0 ? 0.083f : 0.033f;
            const Vector2 d = Dir(t);
            const Vector2 A = p + (d * 0.909f + Cw(d) * 0.139f) * s, B = polar(t, 0.909f + L);
            const Vector2 C = p + (d * 0.909f + Ccw(d) * 0.139f) * s, D = polar(t, 0.909f - L);
            Line(A, B, 0.041f * s, K);
            Line(B, C, 0.041f * s, Light);
            Line(C, D, 0.038f * s, tint);
            Line(D, A, 0.038f * s, Gold);
        }
        const Vector2 g = m(0.502f, -0.738f), h = m(0.868f, -0.462f), a = m(0.988f, -0.179f);
        Line(g, h, 0.044f * s, K);
        Line(h, a, 0.04f * s, Light);
        Tri(h, a, a - Vector2{0.19f * i, 0.114f} * s, tint, White, K);
    }
}

void DuelOrbArt::DrawEclipse(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color plum{0.3294f, 0.0824f, 0.3137f, 1.0f};
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    if (detail) {
        for (const float t : {0.0f, 72.0f, 144.0f, 216.0f, 288.0f}) {
            Ribbon(p, s, t - 46, 46, 0.792f, 0.959f, 0.111f, K);
            const Vector2 Q = polar(t, 0.959f);
            Crystal(Q, Ccw(Dir(t)), 0.125f * s, 0.061f * s, K);
            Star(Q, 0.072f * s, White);
        }
        return;
    }
    // The first arc is centred on 180 degrees and the second on 0. They overlap by 28 degrees at
    // the top and at the bottom, 73 to 101 and 259 to 287, so the ring closes.
    Arc(p, 0.691f * s, 0.907f * s, 73, 287, Fade(tint, 0.0f), Light, 20);
    Arc(p, 0.778f * s, 0.96f * s, -101, 101, Fade(plum, 0.12f), K, 19);
    for (int32_t n = -2; n <= 2; ++n) {
        const Vector2 d = Dir(180.0f + 35.0f * F(n));
        const Vector2 A = p + (d * 0.803f + Cw(d) * 0.139f) * s, B = p + (d * 0.969f + Cw(d) * 0.09f) * s;
        const Vector2 C = p + (d * 0.879f + Ccw(d) * 0.133f) * s;
        // The longest spike is in the middle: its radial part is 1.095 at n 0 and 1.047 at n 2 or
        // -2.
        const Vector2 B2 = p + (d * (1.095f - 0.024f * F(std::abs(n))) + Ccw(d) * 0.144f) * s;
        Tri(A, B, C, Fade(tint, 0.0f), Light, tint);
        Tri(B, B2, C, Light, K, tint);
        Tri(B, B2, B + Ccw(d) * (0.101f * s), White, Fade(Light, 0.0f), Light);
        Line(A, B, 0.022f * s, Light);
    }
}

void DuelOrbArt::DrawVerdict(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color azure{0.5373f, 0.8863f, 1.0f, 1.0f};
    for (const float i : Sides) {
        auto m = [&](float x, float y) { return p + Vector2{i * x, y} * s; };
        if (detail) {
            const Vector2 tip = m(0.2f, -1.029f);
            Tri(m(0.068f, -0.781f), m(0.574f, -0.66f), tip, Fade(azure, 0.0f), azure, Fade(tint, 0.36f));
            Line(m(0.574f, -0.66f), tip, 0.031f * s, K);
            Line(tip, m(0.135f, -0.91f), 0.022f * s, White);
            // The direction is not built with m, so its x is mirrored by hand.
            Crystal(m(0.466f, -0.873f), {0.5f * i, -0.866f}, 0.114f * s, 0.052f * s, azure);
            Star(m(0.398f, -0.84f), 0.073f * s, K);
            continue;
        }
        const Vector2 b = m(0.838f, 0.217f), u = m(0.661f, -0.163f), w = m(1.019f, -0.163f);
        const Vector2 k = m(0.84f, -0.316f), g = m(0.84f, -0.225f), h = m(0.566f, 0.484f);
        // A thin core over a wider beam.
        Line(h, b, 0.048f * s, tint);
        Line(h, b, 0.018f * s, K);
        Line(b, u, 0.023f * s, K);
        Line(b, w, 0.023f * s, K);
        Line(u, w, 0.044f * s, Light);
        // The pan is three triangles meeting at g, set slightly above the lowest corner k, so the
        // different corner colours give it a shaded fold.
        Tri(u, k, g, tint, K, White);
        Tri(g, k, w, White, tint, K);
        Tri(u, g, w, K, azure, K);
        Crystal(b, {0.0f, 1.0f}, 0.124f * s, 0.073f * s, azure);
        Star(b, 0.085f * s, White);
        // 133 is 180 minus 47, so the arcs cover 20 to 74 degrees on the right and 106 to 160 on
        // the left.
        const float f = i < 0 ? 133.0f : 47.0f;
        Arc(p, 0.787f * s, 0.988f * s, f - 27, f + 27, Fade(tint, 0.0f), K, 8);
    }
}

void DuelOrbArt::DrawMirrorSong(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color cyan{0.5529f, 0.8902f, 1.0f, 1.0f};
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    for (int32_t half = 0; half < 2; ++half) {
        // Turns the second copy by 180 degrees instead of mirroring it, so a wave crest at 54.5
        // degrees is matched by one at 234.5.
        const float e = 180.0f * F(half);
        if (detail) {
            // The note stands upright in both halves; only its foot moves.
            const Vector2 foot = polar(e - 9, 0.91f);
            const Vector2 S0 = foot + Vector2{0.066f * s, 0.0f}, S1 = S0 + Vector2{0.0f, 0.246f * s};
            Line(S0, S1, 0.035f * s, Light);
            Tri(S1, S1 + Vector2{0.114f, -0.126f} * s, S1 - Vector2{0.0f, 0.098f * s}, Light, K, tint);
            // N walks an ellipse in steps of 45 degrees; the added 0.038 c tilts it up to the
            // right. N(8) falls back on N(0), which closes the fan.
            auto N = [&](int32_t k) {
                const float c = std::cos(45.0f * F(k) * Radians), n = std::sin(45.0f * F(k) * Radians);
                return foot + Vector2{0.103f * c, 0.071f * n + 0.038f * c} * s;
            };
            for (int32_t k = 0; k < 8; ++k) Tri(foot, N(k), N(k + 1), White, Light, K);
            Star(foot - Vector2{0.048f * s, 0.0f}, 0.065f * s, White);
            continue;
        }
        for (int32_t w = 0; w < 2; ++w) {
            const Color base = w == 0 ? K : cyan;
            const float radius = w == 0 ? 0.81f : 0.938f;
            Vector2 lastO, lastI;
            Color lastCol;
            for (int32_t n = 0; n < 16; ++n) {
                const float B = F(n) / 15.0f, t = e + 19.0f + 142.0f * B;
                // The strip swings once out and once in around its radius: D peaks at B 0.25 and
                // dips at B 0.75, by 0.061 either way. E is 0 at both ends, so the strip tapers to
                // points.
                const float E = std::sin(Pi * B), C = std::sin(2.0f * Pi * B), D = radius + 0.061f * C;
                const Vector2 O = polar(t, D + 0.037f * E), I = polar(t, D - 0.077f * E);
                const Color col = Lift(base, std::min(E * E, 1.0f));
                if (n >= 1) {
                    Tri(lastI, lastO, I, Fade(base, 0.14f), lastCol, Fade(base, 0.14f));
                    Tri(I, lastO, O, Fade(base, 0.14f), lastCol, col);
                }
                lastO = O;
                lastI = I;
                lastCol = col;
            }
        }
        Crystal(polar(e + 90, 0.94f), {0.0f, 1.0f}, 0.107f * s, 0.058f * s, cyan);
    }
}

void DuelOrbArt::DrawTidalCrests(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color foam = Lift(K, 0.82f);
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    if (detail) {
        for (int32_t k = 0; k < 6; ++k) {
            const float t = 60.0f * F(k);
            const Vector2 d = Dir(t), Q = polar(t, 0.989f);
            // d turned 36.87 degrees counter-clockwise.
            Crystal(Q, {0.8f * d.x - 0.6f * d.y, 0.8f * d.y + 0.6f * d.x}, 0.135f * s, 0.061f * s, K);
            Star(Q, 0.067f * s, White);
            Crystal(Q - d * (0.094f * s) + Cw(d) * (0.125f * s), d, 0.059f * s, 0.031f * s, foam);
        }
        return;
    }
    for (const float phi : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // The arc spans 82 of its 90 degrees and leaves a gap of 8 before the next.
        Arc(p, 0.694f * s, 0.954f * s, phi - 9, phi + 73, Fade(tint, 0.0f), K, 10);
        // The crest stands at phi + 65, near the forward end of the arc: A trails far back on the
        // clockwise side, while B2 curls over to the counter-clockwise side.
        const Vector2 d = Dir(phi + 65);
        const Vector2 A = p + (d * 0.842f + Cw(d) * 0.291f) * s, B = p + (d * 1.024f + Cw(d) * 0.081f) * s;
        const Vector2 C = p + (d * 0.83f + Ccw(d) * 0.081f) * s, B2 = p + (d * 0.966f + Ccw(d) * 0.149f) * s;
        Tri(A, B, C, Fade(tint, 0.0f), K, tint);
        Tri(B, B2, C, K, White, foam);
        Tri(B2, C, C + Cw(d) * (0.087f * s), White, foam, Fade(K, 0.0f));
        Star(B2, 0.071f * s, White);
    }
}

void DuelOrbArt::DrawDragonVein(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color pale = Lift(K, 0.67f);
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    for (const float i : Sides) {
        auto m = [&](float x, float y) { return p + Vector2{i * x, y} * s; };
        if (detail) {
            const Vector2 T = p + Vector2{1.025f * i * s, 0.0f};
            // Three veins start at heights -0.28, 0 and 0.28 and converge on T. Either side of h
            // gets its own triangle, so a vein is hue above and tint below, with a pale line along
            // the seam.
            for (int32_t j = -1; j <= 1; ++j) {
                const Vector2 q = m(0.69f, 0.28f * F(j)), h = m(0.905f, 0.107f * F(j));
                Tri(q, h + Vector2{0.0f, 0.054f * s}, T, Fade(K, 0.0f), K, pale);
                Tri(q, h - Vector2{0.0f, 0.054f * s}, T, Fade(tint, 0.0f), tint, Light);
                Line(h, T, 0.016f * s, pale);
            }
            Star(T, 0.108f * s, Light);
            Star(T, 0.062f * s, White);
            continue;
        }
        const float f = i < 0 ? 180.0f : 0.0f;
        Arc(p, 0.758f * s, 0.946f * s, f - 69, f + 69, Fade(tint, 0.0f), K, 12);
        // From the bottom up: 228 to 132 on the left, -48 to 48 on the right.
        for (int32_t k = 0; k < 5; ++k) {
            const float t = f + i * (24.0f * F(k) - 48.0f);
            // The factor i makes N point upward on both sides: at 0 degrees Ccw gives (0, 1), at
            // 180 it gives (0, -1), which i turns back.
            const Vector2 d = Dir(t), N = Ccw(d) * i;
            const Vector2 A = polar(t, 0.756f), C = polar(t, 0.937f);
            const Vector2 B = C - N * (0.173f * s), C2 = C + N * (0.139f * s);
            const Vector2 T = p + d * (1.018f * s) - N * (0.115f * s);
            Tri(A, B, C, Fade(tint, 0.0f), tint, K);
            Tri(A, C, C2, Fade(K, 0.0f), pale, tint);
            Tri(B, T, C, K, Light, pale);
            Tri(C, T, C2, K, pale, tint);
            Line(T, C2, 0.017f * s, Light);
        }
    }
}

void DuelOrbArt::DrawLanternGuides(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color lamp = Mix(tint, Light, 0.48f);
    for (const float t : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const Vector2 d = Dir(t), a = p + d * (0.919f * s);
        if (detail) {
            for (const float j : Sides) {
                const Vector2 N = Ccw(d) * j;
                Crystal(a + (N * 0.204f - d * 0.085f) * s, N, 0.064f * s, 0.03f * s, K);
                Star(a + (N * 0.277f - d * 0.183f) * s, 0.051f * s, lamp);
            }
            Star(a, 0.114f * s, White);
            continue;
        }
        Arc(p, 0.67f * s, 0.929f * s, t - 24, t + 24, Fade(K, 0.0f), Fade(K, 0.8f), 8);
        for (const float j : Sides) {
            const Vector2 N = Ccw(d) * j;
            const Vector2 b = a + (d * 0.062f + N * 0.168f) * s;
            Tri(a, a + (N * 0.092f - d * 0.068f) * s, b, lamp, K, Fade(K, 0.35f));
            const Vector2 c = a + N * (0.094f * s);
            Tri(a, b, c, K, White, White);
            Line(c, b, 0.012f * s, Light);
        }
        Crystal(a, d, 0.126f * s, 0.065f * s, tint);
        Star(a - d * (0.03f * s), 0.079f * s, lamp);
    }
}

void DuelOrbArt::DrawPactWisps(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color ghost = Lift(K, 0.68f);
    for (const float i : Sides) {
        auto m = [&](float x, float y) { return p + Vector2{i * x, y} * s; };
        if (detail) {
            Ribbon(p, s, i < 0 ? 228.0f : -48.0f, 81 * i, 0.795f, 1.018f, 0.092f, K);
            const Vector2 q = m(0.765f, 0.49f);
            Crystal(q, {0.0f, 1.0f}, 0.153f * s, 0.058f * s, tint);
            Star(q, 0.103f * s, ghost);
            Star(q + Vector2{-0.084f * i, 0.113f} * s, 0.052f * s, White);
            continue;
        }
        // The strip starts as a point: w0 is below h and the three previous corners equal it, so
        // the first pieces close to a tip. With a transparent lastCol the centre also fades in.
        const Vector2 h = m(0.85f, -0.114f), w0 = h - Vector2{0.0f, 0.25f * s};
        Vector2 lastL = w0, lastC = w0, lastR = w0;
        Color lastCol = Fade(tint, 0.0f);
        for (int32_t n = 1; n <= 13; ++n) {
            const float I = F(n) / 13.0f;
            // The sway is the sine of 8 I radians.
            const Vector2 C = h + Vector2{i * (0.083f * std::sin(8.0f * I) - 0.102f * I), 0.95f * I - 0.25f} * s;
            // The sine brings the width to about 0 at the top, and the other factor narrows the
            // wisp as it climbs. At mid height the half-width is about 0.123 s.
            const float W = (1.0f - 0.68f * I) * 0.186f * s * std::sin(Pi * I);
            const Vector2 L = C - Vector2{i * W, 0.0f}, R = C + Vector2{i * W, 0.0f};
            const Color col = Mix(ghost, K, std::clamp(I, 0.0f, 1.0f));
            // Four triangles per step: two left of the centre line, fading to nothing at the edge,
            // and two right of it, where the edge keeps some tint.
            Tri(lastL, lastC, L, Fade(tint, 0.0f), lastCol, Fade(tint, 0.0f));
            Tri(L, lastC, C, Fade(tint, 0.0f), lastCol, col);
            Tri(lastC, lastR, C, lastCol, tint, col);
            Tri(C, lastR, R, col, tint, Fade(tint, 0.64f));
            lastL = L;
            lastC = C;
            lastR = R;
            lastCol = col;
        }
        Crystal(h, {0.0f, 1.0f}, 0.157f * s, 0.067f * s, Light);
        Star(h, 0.088f * s, White);
    }
}

void DuelOrbArt::DrawStormCrown(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color bright = Lift(K, 0.82f);
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    // Three strokes on the same line, broad and faint first, thin and bright last; reversed, the
    // wide strokes would cover the core.
    auto conductor = [&](Vector2 a, Vector2 b) {
        Line(a, b, 0.105f * s, Fade(K, 0.38f));
        Line(a, b, 0.058f * s, K);
        Line(a, b, 0.022f * s, bright);
    };
    for (int32_t k = 0; k < 3; ++k) {
        if (detail) {
            const float psi = -97.0f + 120.0f * F(k);
            Ribbon(p, s, psi + 46, -46, 0.835f, 0.989f, 0.093f, tint);
            const Vector2 Q = polar(psi, 0.982f);
            Star(Q, 0.112f * s, K);
            Star(Q, 0.065f * s, White);
            continue;
        }
        // Prongs at 36, 90 and 144 degrees. Their arcs are 62 degrees wide but only 54 apart, so
        // they overlap by 8 and read as one band.
        const float phi = 36.0f + 54.0f * F(k);
        const Vector2 d = Dir(phi);
        Arc(p, 0.699f * s, 0.914f * s, phi - 31, phi + 31, Fade(tint, 0.0f), K, 9);
        // The points switch between the counter-clockwise and the clockwise side of d, which bends
        // the stroke into a zigzag; P3 also steps back inward, from 0.912 to 0.874.
        const Vector2 P1 = p + (d * 0.687f + Ccw(d) * 0.044f) * s, P2 = p + (d * 0.912f + Cw(d) * 0.079f) * s;
        const Vector2 P3 = p + (d * 0.874f + Ccw(d) * 0.066f) * s;
        // The middle prong stands tallest.
        const Vector2 P4 = p + (d * (k == 1 ? 1.091f : 1.004f) + Cw(d) * 0.032f) * s;
        conductor(P1, P2);
        conductor(P2, P3);
        conductor(P3, P4);
        Tri(P3, P3 + d * (0.047f * s), p + (d * 0.937f + Ccw(d) * 0.198f) * s, bright, Light, Fade(K, 0.0f));
        Star(P4, 0.054f * s, White);
    }
}

void DuelOrbArt::DrawDawn(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color gilt = Lift(K, 0.73f);
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    if (detail) {
        for (const float i : Sides) {
            for (int32_t j = 0; j < 3; ++j)
                Ribbon(p, s, 270 + i * (12.0f + 17.0f * F(j)), i * (42.0f - 4.0f * F(j)), 0.79f, 0.975f,
                       0.126f - 0.017f * F(j), K);
            const Vector2 q = p + Vector2{0.907f * i * s, 0.0f};
            Crystal(q, {1.0f, 0.0f}, 0.172f * s, 0.036f * s, K);
            Star(q, 0.123f * s, White);
        }
        return;
    }
    Arc(p, 0.66f * s, 0.888f * s, 0, 180, Fade(tint, 0.0f), K, 24);
    Arc(p, 0.849f * s, 0.896f * s, 8, 172, K, gilt, 22);
    for (int32_t n = -4; n <= 4; ++n) {
        const float t = 90.0f + 18.0f * F(n);
        // The middle ray is longest, then the even ones at 1.057 and the odd ones at 0.984. For
        // negative odd n the remainder is -1, which still fails the test for 0 and picks the short
        // length.
        const float reach = n == 0 ? 1.128f : (n % 2 == 0 ? 1.057f : 0.984f);
        const Vector2 d = Dir(t), A = polar(t, 0.738f), M = polar(t, 0.886f), T = polar(t, reach);
        Tri(A, M - Ccw(d) * (0.075f * s), T, Fade(tint, 0.0f), K, gilt);
        Tri(A, T, M + Ccw(d) * (0.075f * s), Fade(K, 0.0f), White, tint);
        Line(M, T, 0.021f * s, gilt);
    }
    Star(p + Vector2{0.0f, 1.02f * s}, 0.095f * s, White);
}

void DuelOrbArt::DrawMeteorShower(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color ice{0.6392f, 0.9373f, 1.0f, 1.0f};
    const Color ember{0.9373f, 0.4f, 0.1333f, 1.0f};
    // The flight: tails trail up and to the right, so the meteors fall toward the lower left.
    const Vector2 D{0.825f, 0.565f}, Q = Ccw(D);
    // b places the head along D and a across it, both in units of s. c scales the head and the
    // width, while tail is a length that c does not touch. side has the sign of a and pushes the
    // accent away from the centre.
    struct Meteor {
        float b, a, c, tail, side;
    };
    static constexpr std::array<Meteor, 4> meteors{{{-0.399f, 0.758f, 1.0f, 0.795f, 1.0f},
                                                    {0.101f, 0.92f, 0.69f, 0.4f, 1.0f},
                                                    {-0.561f, -0.758f, 1.0f, 0.795f, -1.0f},
                                                    {-0.061f, -0.92f, 0.69f, 0.4f, -1.0f}}};
    for (const Meteor& m : meteors) {
        const Vector2 H = p + (D * m.b + Q * m.a) * s;
        if (detail) {
            const Vector2 G = H + D * (0.13f * s) + Q * (0.064f * m.side * s);
            const float t = 0.034f * m.c * s;
            Tri(G - Q * t, G + Q * t, G + D * (0.323f * m.c * s), ice, White, Fade(ice, 0.0f));
            Star(G, 0.093f * m.c * s, White);
            Crystal(G + D * (0.153f * s), D, 0.072f * s, 0.022f * s, ice);
            continue;
        }
        const Vector2 E = H + D * (0.099f * m.c * s), C = H + D * (m.tail * s);
        const float W = 0.107f * m.c * s;
        Tri(H, E - Q * W, C, White, ember, Fade(K, 0.0f));
        Tri(H, C, E + Q * W, White, Fade(K, 0.0f), tint);
        // The inner pair has 52 percent of the width and goes on top, giving a bright core inside
        // the wider wake.
        Tri(H, E - Q * (0.52f * W), C, ice, Light, Fade(K, 0.1f));
        Tri(H, C, E + Q * (0.52f * W), White, Fade(K, 0.1f), K);
        Crystal(H, D, 0.12f * m.c * s, 0.085f * m.c * s, ice);
        Star(H, 0.143f * m.c * s, ice);
        Star(H, 0.086f * m.c * s, White);
    }
}

void DuelOrbArt::DrawTimeSand(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    const Color sand = Lift(K, 0.72f);
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    if (detail) {
        for (const float i : Sides) {
            for (int32_t j = -2; j <= 2; ++j) {
                // j * j bows the column of five inward in the middle: x is 0.705 at j 0, 0.739 at
                // 1 and 0.841 at 2.
                const Vector2 q = p + Vector2{(0.705f + 0.034f * F(j * j)) * i, 0.202f * F(j)} * s;
                const float z = (j % 2 == 0 ? 0.065f : 0.039f) * s;
                Crystal(q, {0.0f, 1.0f}, 1.38f * z, 0.76f * z, K);
                if (j == 0) Star(q, 0.088f * s, sand);
            }
            // The bottom for the left pass, the top for the right.
            const Vector2 q2 = p + Vector2{0.0f, 0.856f * i * s};
            Crystal(q2, {1.0f, 0.0f}, 0.24f * s, 0.052f * s, K);
            Star(q2, 0.106f * s, Light);
        }
        return;
    }
    for (const float phi : {0.0f, 90.0f, 180.0f, 270.0f}) {
        Arc(p, 0.792f * s, 0.915f * s, phi + 3, phi + 87, Fade(K, 0.0f), K, 12);
        Arc(p, 0.89f * s, 0.925f * s, phi + 4, phi + 86, K, sand, 10);
        // Marks every 15 degrees. The first of a quarter is a crystal, standing in the gap of 6
        // degrees between arcs; the one at 45 is the longest line, reaching 1.0.
        for (int32_t o = 0; o < 90; o += 15) {
            const float t = phi + F(o);
            if (o == 0) {
                Crystal(polar(t, 0.937f), Dir(t), 0.128f * s, 0.068f * s, tint);
                Star(polar(t, 0.936f), 0.063f * s, sand);
            } else {
                Line(polar(t, 0.89f), polar(t, o == 45 ? 1.0f : 0.963f), 0.03f * s, sand);
            }
        }
    }
}

void DuelOrbArt::DrawPrism(Vector2 p, float s, bool detail) {
    const Color K = SkillHue();
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    for (int32_t n = -3; n <= 3; ++n) {
        // The hues go from 0 to 0.786 and stop short of 1, which would be red again.
        const Color S = HsvToRgb(F(n + 3) * 0.131f, 0.68f, 1.0f), S2 = Lift(S, 0.59f);
        // abs comes first because -1 % 2 is -1 in C++ and would not equal 1.
        const bool odd = std::abs(n) % 2 == 1;
        if (detail) {
            const float alpha = 213.0f + 19.0f * F(n + 3);
            Arc(p, 0.742f * s, 0.976f * s, alpha - 14, alpha + 14, Fade(K, 0.0f), S, 6);
            const Vector2 Q = polar(alpha, 0.917f);
            Crystal(Q, Ccw(Dir(alpha)), 0.137f * s, 0.048f * s, S);
            if (!odd) Star(Q, 0.121f * s, White);
            continue;
        }
        const float beta = 156.0f - 22.0f * F(n + 3);
        const Vector2 d = Dir(beta), A = polar(beta, 0.649f), C = polar(beta, 0.867f), o = Ccw(d) * (0.136f * s);
        // Reach by distance from the middle: 1.11, 1.043, 1.08 and 1.013, so long and short shards
        // alternate while the fan falls off outward.
        const Vector2 T = polar(beta, 1.11f - (odd ? 0.052f : 0.0f) - 0.015f * F(std::abs(n)));
        Tri(A, C - o, C, Fade(tint, 0.0f), S, S2);
        Tri(A, C, C + o, Fade(K, 0.0f), S2, K);
        Tri(C - o, T, C, S, White, S);
        Tri(C, T, C + o, S2, S2, S);
        Line(C - o, T, 0.02f * s, S2);
        if (n == 0) Star(T, 0.044f * s, White);
    }
}

void DuelOrbArt::DrawIceCrown(Vector2 p, float s, bool detail) {
    // The frost queen follows the tint, not its roster colour.
    const Color frost{0.7333f, 0.9922f, 1.0f, 1.0f};
    const Color deep{0.1765f, 0.3608f, 0.7569f, 1.0f};
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    if (detail) {
        for (int32_t k = 0; k < 6; ++k) {
            const float t = 60.0f * F(k);
            const Vector2 Q = polar(t, 0.969f);
            Star(Q, 0.115f * s, frost);
            Star(Q, 0.063f * s, White);
            // Set 21.6 degrees past the star but pointing along the star's own direction, so it
            // leans against the radius.
            Crystal(polar(60.0f * (F(k) + 0.36f), 0.875f), Dir(t), 0.06f * s, 0.033f * s, tint);
        }
        return;
    }
    Arc(p, 0.705f * s, 0.935f * s, 24, 156, Fade(tint, 0.0f), tint, 18);
    for (int32_t n = -2; n <= 2; ++n) {
        const float t = 90.0f + 23.0f * F(n);
        const Vector2 d = Dir(t), A = polar(t, 0.765f), C = polar(t, 0.898f), w = Ccw(d) * (0.102f * s);
        // Five spikes from 44 to 136 degrees, with tips at 1.124 in the middle, then 1.076 and
        // 1.028.
        const Vector2 T = polar(t, 1.124f - 0.048f * F(std::abs(n)));
        // The dark corner is on the clockwise side in the inner half and on the counter-clockwise
        // side in the outer half, so the facets contrast across C.
        Tri(A, C - w, C, Fade(tint, 0.0f), deep, frost);
        Tri(A, C, C + w, Fade(tint, 0.0f), frost, tint);
        Tri(C - w, T, C, tint, White, frost);
        Tri(C, T, C + w, White, frost, deep);
        Crystal(C, d, 0.104f * s, 0.045f * s, tint);
        Line(C + w, T, 0.017f * s, frost);
    }
    Ribbon(p, s, 267, -74, 0.865f, 1.0f, 0.12f, tint);
    Ribbon(p, s, 273, 74, 0.865f, 1.0f, 0.12f, tint);
}

} // namespace Pelloran::Visuals
