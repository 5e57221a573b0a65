#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/render/texture.h"

namespace Pelloran::Visuals {

// The rank symbols of star fates: which of the 18 symbol cells a hero shows at a rank, and how a cell
// is cut from the two 3 x 3 symbol sheets.
struct StarFateSymbols {
    static constexpr std::string_view SealsResource = "UI/LobbyRefresh/FateSeals";
    static constexpr std::string_view EmblemsResource = "UI/LobbyRefresh/FateEmblems";
    static constexpr int32_t SheetPixels = 1254;
    static constexpr int32_t CellPixels = 388;

    // The symbol cell 0..17 of a hero at a rank (clamped to 1..5).
    static int32_t Cell(std::string_view id, int32_t tier);
    // The texture rectangle of a cell in its sheet, in uv.
    static Platform::Rect CellUv(int32_t cell);
    // A symbol image on the holder's whole rectangle that takes no pointer hits.
    static Platform::Canvas::RawImage& Create(Platform::Canvas::Node& holder);
    // Shows the cell (kept within 0..17) on the image, tinted.
    static void Set(Platform::Canvas::RawImage& icon, int32_t cell, Platform::Color color);
    // The seal sheet (cells 0..8) or the emblem sheet (9..17): the authored one when it ships, else
    // painted in code once and shared.
    static std::shared_ptr<Platform::Render::Texture2D> Sheet(bool emblems);
};

} // namespace Pelloran::Visuals
