#pragma once

#include <string_view>

#include "core/units/unit_enums.h"
#include "platform/base/color.h"
#include "platform/canvas/graphic.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::UI {

// How a rarity reads on the collection screens: its name and its surface, accent and glow colours.
struct RarityStyle {
    std::string_view Label;
    Platform::Color Surface;
    Platform::Color Accent;
    Platform::Color Glow;
};

struct RarityVisualSystem {
    static RarityStyle Resolve(const Core::Units::UnitDefinition& hero);
    static RarityStyle Resolve(Core::Units::UnitRarity rarity);
    // Outlines the graphic in the rarity's accent, `strength` canvas units wide, and adds a glow shadow
    // at (0, -6) in the rarity's glow.
    static void Decorate(Platform::Canvas::Graphic& graphic, const Core::Units::UnitDefinition& hero, float strength);

    static constexpr Platform::Vector2 GlowDistance{0, -6};
};

} // namespace Pelloran::UI
