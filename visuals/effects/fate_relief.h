#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::Visuals {

// The struck-metal medals of the star-fate sheets, painted pixel by pixel from distance fields in the
// medal's own unit (1 = its radius): a bevelled frame, a sunken face and a raised glyph with its
// shadow. One pass per medal keeps the 1254-pixel sheets quick to paint.
struct FateRelief {
    // Signed distance in medal units, negative inside.
    using Field = float (*)(Platform::Vector2 p);

    enum class Frame : uint8_t {
        Round,   // a coin with a bevelled rim
        Rosette, // a scalloped badge
        None,    // the glyph alone on the sheet
    };

    struct Look {
        Platform::Color Rim;   // the frame's metal at full light
        Platform::Color Face;  // the sunken face
        Platform::Color Glyph; // the raised glyph
        float Gloss = 0.22f;   // the sheen over the upper rim and glyph; 0 for a matte medal
    };

    // Paints the medal centred on the canvas point (pixels, rows bottom first) with that radius.
    static void Paint(UI::IconCanvas& canvas, Platform::Vector2 centre, float radius, Frame frame, Field glyph,
                      const Look& look);

    // Distance helpers for glyphs.
    static float Circle(Platform::Vector2 p, Platform::Vector2 c, float r);
    static float Segment(Platform::Vector2 p, Platform::Vector2 a, Platform::Vector2 b, float r);
    // Any simple polygon.
    static float Polygon(Platform::Vector2 p, const Platform::Vector2* points, int32_t count);
    // A star of `points` tips on radius outer and notches on inner, one tip at angle turn.
    static float Star(Platform::Vector2 p, int32_t points, float outer, float inner, float turn);
    // The point turned by -angle about the origin (so a field of it turns by +angle).
    static Platform::Vector2 Turn(Platform::Vector2 p, float angle);
    static float SmoothUnion(float a, float b, float k);
};

} // namespace Pelloran::Visuals
