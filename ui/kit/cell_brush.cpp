/*
 * Paints the layers of one sheet cell by narrowing the canvas clip to the area a layer can touch,
 * drawing it, then clearing the clip. The canvas is borrowed, so its current cell and clip are
 * shared state that every drawing call depends on.
 */
#include "ui/kit/cell_brush.h"

#include <algorithm>

#include "ui/kit/style_kit_paint.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;

// Making a brush moves the shared canvas to its cell, so finish one cell before making a brush for
// the next.
CellBrush::CellBrush(IconCanvas& c, Rect cell)
    : canvas(c), w(cell.width), h(cell.height), left(static_cast<int32_t>(cell.x)),
      bottom(static_cast<int32_t>(cell.y)) {
    canvas.SetCell(cell);
}

// Leaves the clip set: whoever calls this directly must also call ClearClip.
void CellBrush::Clip(Rect r, float pad) {
    canvas.SetClip({r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad});
}

void CellBrush::Fill(const IconShape& shape, Rect r, Color top, Color bottom) {
    Clip(r);
    canvas.Fill(shape, top, bottom, r.y, r.y + r.height);
    canvas.ClearClip();
}

void CellBrush::Emblem(const IconShape& shape, Rect r, Color top, Color bottom, Color rim, float rimWidth) {
    // The margin is uneven, with more room below for the shadow: a rim of 3 gives 12 at the sides,
    // 15 below and 9 above.
    canvas.SetClip({r.x - rimWidth * 4, r.y - rimWidth * 5, r.width + rimWidth * 8, r.height + rimWidth * 8});
    canvas.Emblem(shape, top, bottom, rim, r.y, r.y + r.height, rimWidth);
    canvas.ClearClip();
}

void CellBrush::Glow(Vector2 c, float radius, Color tint) {
    canvas.SetClip({c.x - radius, c.y - radius, radius * 2, radius * 2});
    canvas.Glow(c, radius, tint);
    canvas.ClearClip();
}

void CellBrush::Sparkle(Vector2 c, float radius, Color tint) {
    canvas.SetClip({c.x - radius, c.y - radius, radius * 2, radius * 2});
    StyleKitPaint::Sparkle(canvas, c, radius, tint);
    canvas.ClearClip();
}

void CellBrush::Ball(Vector2 c, float radius, Color lit, Color dim) {
    canvas.SetClip({c.x - radius - 2, c.y - radius - 2, radius * 2 + 4, radius * 2 + 4});
    StyleKitPaint::Ball(canvas, c, radius, lit, dim);
    canvas.ClearClip();
}

void CellBrush::GiltBorder() {
    const Rect whole{0, 0, w, h};
    // The distance is negative inside the box, so this keeps a band 5 pixels deep: d = -2 gives -2
    // and is painted, d = -7 gives 2 and is left out.
    const IconShape border = [whole](Vector2 p) {
        const float d = StyleKitPaint::RoundedBoxDistance(p, whole, 4);
        return std::max(d, -d - 5.0f);
    };
    // Only the strips along the edges can hold the border.
    for (const Rect strip :
         {Rect{0, 0, w, 10}, Rect{0, h - 10, w, 10}, Rect{0, 10, 10, h - 20}, Rect{w - 10, 10, 10, h - 20}}) {
        // The strips meet without overlapping, so the translucent gold is not laid twice at the
        // corners.
        canvas.SetClip(strip);
        canvas.Fill(border, Color{0.99f, 0.82f, 0.45f, 0.55f});
    }
    canvas.ClearClip();
}

Rect CellBrush::Bounds(const std::vector<Vector2>& points, float pad) {
    // Needs at least one point, since the start values are inverted extremes. Points (2, 3) and
    // (10, 7) with pad 1 give x 1, y 2, width 10, height 6.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector2 p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

} // namespace Pelloran::UI
