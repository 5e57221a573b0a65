/*
 * Draws the ornament of a pass panel from simple shapes: a title plate, a medallion, a marker, two
 * winged emblems and a divider. Place attaches the component and sets its state, and Draw lays out
 * the shapes as fractions of the panel's rect. Large backing shapes come before the smaller ones
 * set on them, so the order of the calls is the layering.
 */
#include "screens/lobby/pass_engraving.h"

#include <algorithm>
#include <numbers>

#include "ui/kit/star_court_art.h"

namespace Pelloran::Screens::Lobby {

using Platform::Color;
using Platform::Vector2;

PassEngraving& PassEngraving::Place(Platform::Canvas::Node& panel, bool owned) {
    Platform::Canvas::Node& box = UI::StarCourtArt::Box(panel, "PassEngraving", 0, 0, 1, 1);
    auto& engraving = box.AddComponent<PassEngraving>();
    engraving.premium_ = owned;
    engraving.SetRaycastTarget(false);
    // The flag is set after the component is added, so the geometry is marked for a rebuild that
    // takes it into account.
    engraving.SetVerticesDirty();
    return engraving;
}

// The line width follows the panel's width but is capped at a tenth of the plate height, so flat
// panels get finer lines. At 1000 by 1600 it is 2.2; at 400 wide, 0.88 is raised to 1.
float PassEngraving::Stroke(float width, float height) {
    const float k = 0.069f * height;
    const float d = 0.0022f * width;
    return d < 1 ? 1 : std::min(d, 0.1f * k);
}

// The width sets the limit until the panel is about 1.67 times as wide as it is high; beyond that
// the height does. At 1000 by 1600 the radius is 29.
float PassEngraving::MedallionRadius(float width, float height) {
    return std::min(0.7f * 0.069f * height, 0.029f * width);
}

void PassEngraving::Draw(const Platform::Rect& rect) {
    const float w = rect.width, h = rect.height;
    auto at = [&](float u, float v) { return Vector2{rect.x + u * w, rect.y + v * h}; };
    const float k = 0.069f * h;
    const float d = Stroke(w, h);
    const float W = 0.297f * w, c = 0.4f * k;
    const float m = MedallionRadius(w, h);
    // S is the common scale of both winged emblems, again bounded by width and height.
    const float S = std::min(0.03f * w, 0.049f * h);
    const Color ink = UI::StarCourtArt::Ink, jade = UI::StarCourtArt::Jade, deep = UI::StarCourtArt::Deep,
                aqua = UI::StarCourtArt::Aqua;

    // The title plate: a gilt rim, a lit edge, the verdigris face and a fine inner frame.
    const Vector2 p0 = at(0.32f, 0.877f);
    // The rim sits d lower than the plates on it, so more of it shows along the bottom edge. The
    // following plates shrink step by step, leaving a band of the one beneath.
    Plate({p0.x, p0.y - d}, W, k + d, c, Gold, Bronze, 0);
    Plate(p0, W - d, k - d, c, Light, Gold, 0);
    Plate(p0, W - 2 * d, k - 2 * d, c, Verdigris, deep, 0);
    Plate(p0, W - 3.7f * d, k - 3.7f * d, 0.85f * c, Fade(Light, 0.5f), Fade(Gold, 0.64f), 0.57f * d);

    // The sun medallion.
    const Vector2 p1 = at(0.066f, 0.877f);
    Glow(p1, 1.38f * m, Fade(aqua, 0.6f), Fade(deep, 0));
    Ring(p1, 0.8f * m, 0.74f * d, Gold, 32);
    Ring(p1, 0.63f * m, 0.5f * d, Light, 28);
    // Eight rays, 45 degrees apart, alternate between full and 0.62 length. Each is split along
    // its axis into a light and a dark half, so it looks faceted. The gem drawn afterwards covers
    // the point where they meet.
    for (int32_t i = 0; i < 8; ++i) {
        const Vector2 dir = Axis(static_cast<float>(i) * std::numbers::pi_v<float> / 4);
        const Vector2 tip = p1 + dir * (i % 2 == 0 ? m : 0.62f * m);
        const Vector2 side = Vector2{-dir.y, dir.x} * (0.16f * m);
        Tri(p1, p1 + side, tip, Light, Gold, Light);
        Tri(p1, p1 - side, tip, Bronze, Gold, Gold);
    }
    Gem(p1, 0.32f * m, aqua);

    // The plate's marker.
    const Vector2 a = at(0.423f, 0.842f), b = at(0.423f, 0.913f);
    Line(a, b, 0.61f * d, Gold);
    Gem((a + b) * 0.5f, 0.14f * k, Light);

    // Both pairs of wings go down first so that the emblems cover their roots.
    const Vector2 e1 = at(0.084f, 0.691f), e2 = at(0.084f, 0.253f);
    Wings(e1, S, ink, false);
    Wings(e2, S, Bronze, true);

    if (premium_) {
        // A crown of three triangles on one shared base, with the middle point at 0.73 S and the
        // outer ones at 0.44 S.
        for (int32_t i = -1; i <= 1; ++i) {
            const float t = i == 0 ? 0.73f : 0.44f;
            const Vector2 tip{e2.x + 0.72f * S * static_cast<float>(i), e2.y + t * S};
            Tri({e2.x - 0.56f * S, e2.y - 0.5f * S}, {e2.x + 0.56f * S, e2.y - 0.5f * S}, tip, Bronze, Gold, Light);
            Gem(tip, 0.22f * S, i == 0 ? aqua : Light);
        }
        Line({e2.x - 0.63f * S, e2.y - 0.5f * S}, {e2.x + 0.63f * S, e2.y - 0.5f * S}, 0.18f * S, Bronze);
        Gem(e2, 0.31f * S, aqua);
    } else {
        // The shackle comes before the lock body, which then hides the ring's lower part.
        Ring({e2.x, e2.y + 0.31f * S}, 0.416f * S, 0.18f * S, Bronze, 24);
        const Vector2 lock{e2.x, e2.y - 0.22f * S};
        Plate(lock, 0.64f * S, 0.49f * S, 0.13f * S, Bronze, Bronze, 0);
        Plate(lock, 0.54f * S, 0.39f * S, 0.12f * S, Light, Gold, 0);
        Gem(lock, 0.25f * S, deep);
    }

    Gem(e1, 0.82f * S, jade);
    Star({e1.x - 0.15f * S, e1.y + 0.19f * S}, 0.32f * S, Light);

    const Vector2 divider = at(0.084f, 0.42f);
    // Mirrors one line and one gem about the divider's centre. The left gem sits at 0.084 - 0.057
    // = 0.027 of the width, still inside the panel.
    for (const float side : {-1.0f, 1.0f}) {
        Line({divider.x + 0.022f * w * side, divider.y}, {divider.x + 0.053f * w * side, divider.y}, 0.58f * d,
             Fade(Bronze, 0.58f));
        Gem({divider.x + 0.057f * w * side, divider.y}, 1.77f * d, Gold);
    }
}

void PassEngraving::Wings(Vector2 p, float s, Color ink, bool gold) {
    for (const float side : {-1.0f, 1.0f})
        for (int32_t j = 0; j < 3; ++j) {
            const auto f = static_cast<float>(j);
            const Vector2 a{p.x + 0.42f * side * s, p.y + (0.17f - 0.27f * f) * s};
            const Vector2 b{p.x + (1.55f - 0.26f * f) * side * s, p.y + (0.51f - 0.36f * f) * s};
            const Vector2 c{b.x, b.y + 0.22f * s};
            Tri(a, b, c, ink, ink, gold ? Gold : UI::StarCourtArt::Jade);
            Line({a.x, a.y + 0.04f * s}, {b.x, b.y + 0.19f * s}, 0.048f * s, Gold);
        }
}

} // namespace Pelloran::Screens::Lobby
