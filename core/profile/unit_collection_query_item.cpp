/*
 * Combines a unit definition with one profile's progress into an item for the collection.
 * FromProfile looks up the progress and ownership, asks the selectors for power and
 * upgradeability, and passes the results to the constructor. Those values are fixed from then on,
 * so a profile change needs a new item.
 */
#include "core/profile/unit_collection_query_item.h"

#include <algorithm>

#include "core/units/unit_role_resolver.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Profile {

// A level of 0 or -3 is stored as 1. The null check lets the accessors use the definition without
// testing it.
UnitCollectionQueryItem::UnitCollectionQueryItem(std::shared_ptr<const Units::UnitDefinition> definition,
                                                 bool isObtained, int32_t level, float power, bool canUpgrade)
    : definition_(std::move(Platform::RequireNotNull(definition, "definition"))), level_(std::max(1, level)),
      power_(power), isObtained_(isObtained), canUpgrade_(canUpgrade) {}

Units::UnitRole UnitCollectionQueryItem::Role() const { return definition_->Role(); }

std::shared_ptr<UnitCollectionQueryItem>
UnitCollectionQueryItem::FromProfile(std::shared_ptr<const Units::UnitDefinition> definition,
                                     const Profile::PlayerProfile* profile, const PowerSelector& powerSelector,
                                     const UpgradeSelector& upgradeSelector) {
    Platform::RequireNotNull(definition, "definition");
    // Stands in when the profile is null or has no progress for this unit, so the selectors still
    // get an entry with the right id.
    Profile::UnitProgressionEntry entry;
    entry.UnitId = definition->Id();
    bool isObtained = false;
    if (profile != nullptr) {
        const auto& units = profile->Units;
        const auto found = std::find_if(units.begin(), units.end(), [&](const Profile::UnitProgressionEntry& u) {
            return u.UnitId == definition->Id();
        });
        if (found != units.end()) entry = *found;
        const auto& owned = profile->UnlockedUnits;
        // Ownership comes from the unlocked list alone; a progression entry does not make a unit
        // obtained.
        isObtained = std::find(owned.begin(), owned.end(), definition->Id()) != owned.end();
    }
    // Both selectors must run before the definition is moved away below, and they see the entry's
    // level before it is raised to 1.
    const float power = powerSelector ? powerSelector(*definition, entry) : definition->BaseAttack();
    const bool canUpgrade = upgradeSelector ? upgradeSelector(*definition, entry) : false;
    return std::make_shared<UnitCollectionQueryItem>(std::move(definition), isObtained, entry.Level, power, canUpgrade);
}

} // namespace Pelloran::Core::Profile
