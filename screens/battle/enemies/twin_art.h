#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// The gems of the 3 x 3 twin-spirit atlas: cells 0 to 5 the co-op emotes, 6 the coupled twin star, 8 the
// ice crown.
struct TwinArt {
    static constexpr const char* AtlasPath = "LobbyRefresh/TwinSpirits";
    static constexpr const char* AtlasResource = "UI/LobbyRefresh/TwinSpirits";

    // A box id + "Mount" at those anchors of host holding the square raw image `id` showing cell index.
    static Platform::Canvas::RawImage& Gem(Platform::Canvas::Node& host, const std::string& id, int32_t index, float l,
                                           float b, float r, float t);
    // Points the image at cell i (cell 0 is the top-left); written only when it differs.
    static void Set(Platform::Canvas::RawImage& image, int32_t i);
    static Platform::Rect Cell(int32_t i);
};

} // namespace Pelloran::Screens::Battle
