/*
 * Gives profile tests a unit list made from bare ids and a text form of a whole profile, so that
 * two profiles can be compared as strings.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "core/profile/player_service.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Tests {

inline Core::Profile::UnitDefinitionList MakeUnits(const std::vector<std::string>& ids) {
    Core::Profile::UnitDefinitionList units;
    for (const std::string& id : ids) {
        auto unit = std::make_shared<Core::Units::UnitDefinition>();
        // The id is passed twice and the other values are fixed, so the units differ only by id.
        unit->Configure(id, id, 24.0f, 1.0f, Core::Units::UnitRarity::Legendary, nullptr);
        units.push_back(unit);
    }
    return units;
}

// Every field, by its JSON form: equal texts mean equal profiles field by field.
inline std::string Fields(const Core::Profile::PlayerProfile& profile) {
    return Core::Profile::PlayerProfileJson::Serialize(profile, false);
}

} // namespace Pelloran::Tests
