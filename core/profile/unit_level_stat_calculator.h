#pragma once

#include <cstdint>

#include "core/units/unit_stat_value_source.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Profile {

// A hero's stats at one permanent level and star fate, by the keys the stat rows read.
class UnitLevelStatCalculator {
public:
    static constexpr double ReversePathBaseInterval = 26.0;
    static constexpr double ReversePathIntervalReductionPerLevel = 1.664;
    static constexpr double ReversePathMinimumInterval = 10.0;

    // An empty set for a missing hero; a key is present only when its stat applies to the hero.
    Units::UnitStatValueSet Calculate(const Units::UnitDefinition* unit, int32_t level, int32_t starFate) const;
};

} // namespace Pelloran::Core::Profile
