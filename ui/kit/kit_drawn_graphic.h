#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::UI {

// The kit's drawn widgets share a few shapes the eight primitives do not give: arcs, filled discs with
// a soft rim, rounded plates with a vertical gradient and a soft halo around them. They are built from
// the same vertices, so they keep the drawn-graphic rules (call order, mesh rebuilt only when dirty).
class KitDrawnGraphic : public AstrolabeGraphic {
public:
    // The kit's drawn palette beside the metals of the base: the night blues of the plates, the crystal
    // cyan of highlights and the jade of confirmations.
    static constexpr Platform::Color Night{0.055f, 0.086f, 0.2f, 1};
    static constexpr Platform::Color Dusk{0.145f, 0.2f, 0.42f, 1};
    static constexpr Platform::Color Cyan{0.45f, 0.86f, 1.0f, 1};
    static constexpr Platform::Color Ink{0.09f, 0.07f, 0.16f, 1};
    static constexpr Platform::Color Jade{0.2f, 0.72f, 0.46f, 1};
    static constexpr Platform::Color Ember{1.0f, 0.55f, 0.16f, 1};

    static Platform::Color Mix(Platform::Color a, Platform::Color b, float t);

protected:
    KitDrawnGraphic();

    // A band of `width` on `radius` from angle `from` to `to` (radians, counter-clockwise), its ends cut
    // square; `inner` and `outer` shade its two edges.
    void Arc(Platform::Vector2 centre, float radius, float width, float from, float to, Platform::Color inner,
             Platform::Color outer, int32_t segments);
    // A filled disc shaded from the centre colour to the rim colour, with a one-unit soft edge.
    void Disc(Platform::Vector2 centre, float radius, Platform::Color centreColor, Platform::Color rimColor);
    // A disc lit from the upper left: a dark rim, the body, and a soft highlight.
    void Bead(Platform::Vector2 centre, float radius, Platform::Color body);
    // A rounded rectangle filled with a vertical gradient.
    void RoundPlate(const Platform::Rect& r, float radius, Platform::Color top, Platform::Color bottom);
    // A soft halo from the rounded rectangle's edge outward by `spread`, fading to nothing.
    void RoundHalo(const Platform::Rect& r, float radius, float spread, Platform::Color color);
    // An ellipse outline of line segments.
    void Ellipse(Platform::Vector2 centre, float rx, float ry, float width, Platform::Color color, int32_t segments);
    // A five-pointed star, its centre lighter than its tips.
    void FivePointStar(Platform::Vector2 centre, float radius, float turn, Platform::Color tip, Platform::Color core);
};

} // namespace Pelloran::UI
