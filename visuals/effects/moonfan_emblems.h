#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/render/texture.h"

namespace Pelloran::Visuals {

// The moon-fan hero's own constellation emblems, cut from a 3 x 3 icon sheet; cells 0 to 4 are the
// emblems of ranks 1 to 5.
struct MoonfanEmblems {
    static constexpr std::string_view AtlasPath = "UI/UnitDetail/Constellation/Moonfan_Icons";
    static constexpr int32_t Cells = 9;
    // The two upper rows are this share of the sheet's height; the lowest row is as tall as a cell is wide.
    static constexpr float RowShare = 0.31897926f;
    // The painted sheet: square 400-pixel cells over a 54-pixel foot.
    static constexpr int32_t PaintedWidth = 1200;
    static constexpr int32_t PaintedHeight = 1254;

    // The shared sprite of a cell, cut on first use; none without the sheet.
    static Platform::Canvas::SpriteRef Icon(int32_t cell);
    // Shows a cell on the image: white, taking no pointer hits, keeping the cell's shape.
    static void MoonArt(Platform::Canvas::Image& image, int32_t cell);
    // Shows the emblem of a rank on the image (ranks below 2 show the first, above 5 the fifth).
    static void DrawMoonSeal(Platform::Canvas::Image& image, int32_t rank);
    // Loads the sheet when it is not loaded yet; whether there is one.
    static bool Loaded();
    // The cell's rectangle in pixels of a sheet of that size (rows from the bottom edge).
    static Platform::Rect CellRect(int32_t cell, float width, float height);
};

} // namespace Pelloran::Visuals
