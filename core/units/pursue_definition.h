#pragma once

#include <string_view>

#include "core/units/hero_ids.h"

namespace Pelloran::Core::Units {

class UnitDefinition;

// The pursuit-stack hero.
struct PursueDefinition {
    static constexpr std::string_view Id = HeroIds::Pursue;
    static constexpr float MinimumInterval = 0.1f;
    static constexpr float PassiveSeconds = 15.0f;

    // Fills progression, mechanic, ultimate and constellation; identity and combat fields stay.
    static void Configure(UnitDefinition& unit);
};

} // namespace Pelloran::Core::Units
