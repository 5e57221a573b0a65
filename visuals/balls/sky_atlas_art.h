#pragma once

#include <cstdint>

#include "ui/kit/icon_canvas.h"

namespace Pelloran::Visuals {

// The wardrobe's two 2 x 2 sheets painted in code where no authored sheet ships: the four province
// landscapes and the four avatar-frame jewels, cell n + 1 where SkyStyle::ArtUV cuts item n + 1.
struct SkyAtlasArt {
    static constexpr int32_t Size = 512;

    static void Provinces(UI::IconCanvas& canvas);
    static void Jewels(UI::IconCanvas& canvas);
};

} // namespace Pelloran::Visuals
