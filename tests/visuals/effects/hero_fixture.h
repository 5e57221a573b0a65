#pragma once

#include <string>

#include "core/units/unit_definition.h"
#include "platform/base/color.h"

namespace Pelloran::Visuals::Testing {

// A hero definition with only what the shot looks read: id, display colour, passive and combat style.
inline Core::Units::UnitDefinition ShotHero(std::string id, Platform::Color color = {0.4f, 0.6f, 0.8f, 1},
                                            Core::Units::UnitPassiveKind passive = Core::Units::UnitPassiveKind::None,
                                            Core::Units::UnitCombatStyle style = Core::Units::UnitCombatStyle::Single) {
    Core::Units::UnitDefinition hero;
    hero.Configure(std::move(id), "Hero", 24, 1, Core::Units::UnitRarity::Legendary, nullptr);
    hero.ConfigureCombat(style, 1, 0, 1, 0, 1, 0, 0.45f, color);
    hero.ConfigurePassive(passive, 0);
    return hero;
}

} // namespace Pelloran::Visuals::Testing
