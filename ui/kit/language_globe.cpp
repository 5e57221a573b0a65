/*
 * Draws either a shaded globe or a check mark on a disc, both as vector shapes scaled from the
 * graphic's rectangle. A flag picks the picture, and changing it marks the vertices dirty so the
 * drawing is made again. Shapes are laid from back to front: shadow, disc, then lines and rims.
 */
#include "ui/kit/language_globe.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Pi;

void LanguageGlobe::SetCheck(bool check) {
    // Setting the same state again returns early and causes no redraw.
    if (check == check_) return;
    check_ = check;
    SetVerticesDirty();
}

void LanguageGlobe::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    // The shorter side sets the radius, so the picture stays round and centred in an oblong box.
    // Below a radius of 3 nothing is drawn.
    const float r = 0.5f * std::min(rect.width, rect.height);
    if (r < 3.0f) return;
    if (check_)
        DrawCheck(c, r);
    else
        DrawGlobe(c, r);
}

void LanguageGlobe::DrawGlobe(Vector2 c, float r) {
    const float g = r * 0.84f;
    Glow(c + Vector2{0, -r * 0.06f}, r, Fade(ShadowInk, 0.5f), Fade(ShadowInk, 0));
    // A sea-blue sphere lit from the upper left.
    Disc(c, g, Mix(Cyan, Dusk, 0.35f), Mix(Dusk, Night, 0.4f));
    Glow(c + Vector2{-g * 0.3f, g * 0.32f}, g * 0.7f, Fade({1, 1, 1, 1}, 0.28f), Fade({1, 1, 1, 1}, 0));
    const Color grid = Fade(Light, 0.9f);
    const float w = std::max(1.0f, r * 0.06f);
    // Meridians: the rim, the axis and two lens-shaped ones; parallels: the equator and two latitudes.
    Ellipse(c, g * 0.45f, g, w, grid, 32);
    Line(c + Vector2{0, -g}, c + Vector2{0, g}, w, grid);
    Line(c + Vector2{-g, 0}, c + Vector2{g, 0}, w, grid);
    for (const float y : {-0.5f, 0.5f}) {
        // Half the chord of the circle at that height, so the latitude ends on the rim: at y = 0.5
        // it is about 0.866 of the radius.
        const float half = g * std::sqrt(1.0f - y * y);
        Line(c + Vector2{-half, g * y}, c + Vector2{half, g * y}, w * 0.85f, grid);
    }
    Ring(c, g, w * 1.4f, Gold, 48);
    Ring(c, g + w * 0.9f, w * 0.6f, Fade(Bronze, 0.8f), 48);
}

void LanguageGlobe::DrawCheck(Vector2 c, float r) {
    Glow(c + Vector2{0, -r * 0.06f}, r, Fade(ShadowInk, 0.5f), Fade(ShadowInk, 0));
    Disc(c, r * 0.86f, Mix(Jade, {1, 1, 1, 1}, 0.25f), Mix(Jade, Night, 0.35f));
    Ring(c, r * 0.86f, r * 0.08f, Light, 48);
    const float w = r * 0.2f;
    // The points are fractions of the radius with y upward: the short stroke falls from a to b,
    // and the long one rises from b to e.
    const Vector2 a = c + Vector2{-0.42f, 0.02f} * r, b = c + Vector2{-0.12f, -0.3f} * r,
                  e = c + Vector2{0.44f, 0.34f} * r;
    // A round joint at the bend keeps the two strokes one mark.
    Line(a, b, w, {1, 1, 1, 1});
    Line(b, e, w, {1, 1, 1, 1});
    Disc(b, w * 0.5f, {1, 1, 1, 1}, {1, 1, 1, 1});
}

} // namespace Pelloran::UI
