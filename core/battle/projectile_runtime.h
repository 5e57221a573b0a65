#pragma once

#include <memory>

#include "core/battle/damage_pipeline.h"
#include "core/records/projectile_snapshot.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Battle {

// One shot in flight: the state a snapshot records, and beside it the firing hero's definition and
// whether its legendary effect has run. Every field starts at 0, false or none.
struct ProjectileRuntime : Records::ProjectileState {
    std::shared_ptr<const Units::UnitDefinition> SourceDefinition;
    bool LegendaryEffectApplied = false;
};

} // namespace Pelloran::Core::Battle
