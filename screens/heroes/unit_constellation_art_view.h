#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Heroes {

// The constellation chart page of a hero's detail screen, and the emblem and folio-paper pieces every
// screen that shows a constellation rank shares.
class UnitConstellationArtView final : public Platform::Ui::Component {
public:
    // The emblem of a hero's rank (1..5) in the box, coloured with the enamel.
    static void PlaceEmblem(Platform::Ui::Node& stamp, std::string_view id, int32_t tier, Platform::Color enamel);
    // The moon-fan emblem of a rank on an image; nothing when the atlas is missing.
    static void DrawMoonSeal(Platform::Ui::Image& image, int32_t rank);
    // The folio paper look on a panel, with the art element of that name over it.
    static void Paper(Platform::Ui::Node& panel, std::string name);

private:
    friend class Platform::Ui::Node;
    UnitConstellationArtView() = default;
};

} // namespace Pelloran::Screens::Heroes
