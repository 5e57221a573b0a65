#pragma once

#include <string>

#include "core/units/unit_enums.h"

namespace Pelloran::Core::Units {

class UnitDefinition;

// The role of a hero whose authored role is Automatic, the role labels and the role summary.
struct UnitRoleResolver {
    // Never Summon or Automatic; Attack for no unit.
    static UnitRole Resolve(const UnitDefinition* unit);
    static std::string ShortLabel(UnitRole role);
    static std::string DisplayLabel(UnitRole role);
    // Chosen by the derived role; "" for no unit.
    static std::string Summary(const UnitDefinition* unit);
};

} // namespace Pelloran::Core::Units
