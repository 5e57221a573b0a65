#pragma once

#include <cstdint>
#include <string>

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Screens::Heroes {

// The tabbed pages of a hero's detail screen.
class UnitDetailTabsView {
public:
    // The hero's translated skill description as every screen shows it; empty for no hero.
    static std::string ProfileDescription(const Core::Units::UnitDefinition* unit, int32_t constellationRank);
};

} // namespace Pelloran::Screens::Heroes
