#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::UI {

// A painter's brush over one cell of a painted sheet, in the cell's pixels (y up). Every layer is
// clipped to the bounds it can reach, so the painter only visits those pixels.
struct CellBrush {
    IconCanvas& canvas;
    float w, h;
    int32_t left, bottom; // the cell's corner on the canvas

    CellBrush(IconCanvas& c, Platform::Rect cell);

    void Clip(Platform::Rect r, float pad = 3);
    void Fill(const IconShape& shape, Platform::Rect r, Platform::Color top, Platform::Color bottom);
    void Flat(const IconShape& shape, Platform::Rect r, Platform::Color c) { Fill(shape, r, c, c); }
    // The kit's finished object look: soft shadow, dark rim, gradient, bevel and gloss.
    void Emblem(const IconShape& shape, Platform::Rect r, Platform::Color top, Platform::Color bottom,
                Platform::Color rim, float rimWidth = 3);
    void Glow(Platform::Vector2 c, float radius, Platform::Color tint);
    void Sparkle(Platform::Vector2 c, float radius, Platform::Color tint);
    void Ball(Platform::Vector2 c, float radius, Platform::Color lit, Platform::Color dim);
    // A fine gilt border round the whole cell, closing a picture.
    void GiltBorder();
    // The box around the points, grown by pad on every side.
    static Platform::Rect Bounds(const std::vector<Platform::Vector2>& points, float pad);
};

} // namespace Pelloran::UI
