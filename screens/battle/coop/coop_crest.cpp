/*
 * Builds a small emblem out of flat triangles, with the design picked by Motif. Draw turns the
 * target rectangle into a centre and one radius, then places stars and shells as fractions of that
 * radius, so a design scales as a whole. Shapes are issued back to front, so reordering the calls
 * changes what covers what.
 */
#include "screens/battle/coop/coop_crest.h"

#include <algorithm>

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;

void CoopCrest::StarShape(Vector2 p, float r, Color l, Color d) {
    // Tips up, right, down, left: clockwise from the top.
    const Vector2 tips[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    Vector2 waist[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 v = tips[i] * r;
        // Adds the tip to its clockwise quarter turn, so waist i lies between tips i and i + 1:
        // the up tip gives (0.24r, 0.24r).
        waist[i] = p + Vector2{v.x + v.y, v.y - v.x} * 0.24f;
    }
    for (int i = 0; i < 4; ++i) {
        const Vector2 tip = p + tips[i] * r;
        Tri(p, tip, waist[i], Light, l, d);
        // Adding 3 modulo 4 steps back one waist without a negative index; l and d swap so the two
        // halves of each point differ.
        Tri(p, waist[(i + 3) % 4], tip, Light, d, l);
    }
}

void CoopCrest::Shell(Vector2 p, float r, Color l, Color d) {
    // The sign mirrors one half across the vertical axis.
    for (const float s : {-1.0f, 1.0f}) {
        const Vector2 top = p + Vector2{0, r};
        const Vector2 shoulder = p + Vector2{0.867f * r * s, 0.67f * r};
        const Vector2 hip = p + Vector2{0.622f * r * s, -0.47f * r};
        const Vector2 bottom = p + Vector2{0, -r};
        Tri(p, top, shoulder, l, Light, l);
        Tri(p, shoulder, hip, l, l, d);
        Tri(p, hip, bottom, l, d, d);
    }
}

void CoopCrest::Draw(const Rect& rect) {
    // The shorter side governs: 100 by 60 gives 29.58.
    const float a = 0.493f * std::min(rect.width, rect.height);
    if (a <= 0.0f) return;
    const Vector2 p{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    switch (Motif) {
    case Kind::Lantern:
        StarShape(p + Vector2{-0.34f * a, -0.24f * a}, 0.68f * a, Gold, Brass);
        StarShape(p + Vector2{0.34f * a, 0.24f * a}, 0.68f * a, Sky, Jade);
        StarShape(p + Vector2{-0.56f * a, 0.69f * a}, 0.22f * a, Gold, Brass);
        StarShape(p + Vector2{0.65f * a, -0.61f * a}, 0.24f * a, Gold, Brass);
        return;
    case Kind::Ward:
        Shell(p, a, Brass, Edge);
        Shell(p, 0.928f * a, Light, Brass);
        Shell(p, 0.778f * a, Jade, Deep);
        StarShape(p + Vector2{0, 0.08f * a}, 0.57f * a, Gold, Brass);
        return;
    case Kind::Wings:
        for (const float s : {-1.0f, 1.0f}) {
            for (int j = 0; j < 3; ++j) {
                const float fj = static_cast<float>(j);
                const Vector2 root = p + Vector2{0.15f * a * s, a * (0.17f - 0.265f * fj)};
                const Vector2 tip = p + Vector2{a * (1.0f - 0.09f * fj) * s, a * (0.78f - 0.32f * fj)};
                // Sits inward of the tip and below it on either side, because only x carries the
                // sign.
                const Vector2 notch = tip - Vector2{0.22f * a * s, 0.33f * a};
                Tri(root - Vector2{0, 0.18f * a}, tip, notch, Brass, Light, Brass);
                Tri(root, tip, notch, Gold, Light, j == 1 ? Jade : Gold);
            }
        }
        StarShape(p, 0.76f * a, Gold, Brass);
        StarShape(p, 0.5f * a, Sky, Jade);
        return;
    case Kind::Mark:
    default: StarShape(p, a, Light, Gold); return;
    }
}

} // namespace Pelloran::Screens::Battle
