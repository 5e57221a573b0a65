#pragma once

#include <cstdint>
#include <string_view>

#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"

namespace Pelloran::UI {

// The moon-fan hero's own constellation emblems, cut from a 3 x 3 icon sheet; cells 0 to 4 are the
// emblems of ranks 1 to 5.
struct MoonfanEmblems {
    static constexpr std::string_view AtlasPath = "UI/UnitDetail/Constellation/Moonfan_Icons";

    // The shared sprite of a cell, cut on first use; none without the sheet.
    static Platform::Ui::SpriteRef Icon(int32_t cell);
    // Shows a cell on the image.
    static void MoonArt(Platform::Ui::Image& image, int32_t cell);
    // Shows the emblem of a rank on the image (ranks below 2 show the first).
    static void DrawMoonSeal(Platform::Ui::Image& image, int32_t rank);
    static bool Loaded();
};

} // namespace Pelloran::UI
