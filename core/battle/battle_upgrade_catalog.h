/*
 * Holds a shared list of upgrade definitions and turns a hero, or just an id and a combat style,
 * into the rule that applies. Both lookups are const and return the rule by value, so a caller may
 * keep it after the catalog is gone.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/units/battle_upgrade_definition.h"
#include "core/units/battle_upgrade_rule.h"
#include "core/units/unit_enums.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Battle {

// Picks each hero's upgrade definition; heroes no definition covers get a built-in fallback.
class BattleUpgradeCatalog {
public:
    static constexpr std::string_view AssetFolder = "Definitions/BattleUpgrades";

    explicit BattleUpgradeCatalog(
        const std::vector<std::shared_ptr<const Units::BattleUpgradeDefinition>>& definitions);
    // Every upgrade definition of the asset folder.
    static BattleUpgradeCatalog FromAssets(Platform::AssetDatabase& db);

    // The reference points into the catalog and must not outlive it; null entries have already
    // been left out.
    const std::vector<std::shared_ptr<const Units::BattleUpgradeDefinition>>& Definitions() const {
        return definitions_;
    }

    Units::BattleUpgradeRule Resolve(const Units::UnitDefinition* unit, bool sevenLevelUpgrades = true) const;
    // Skips any definition attached to a hero, since only the id and style are known here.
    Units::BattleUpgradeRule Resolve(std::string_view unitId, Units::UnitCombatStyle combatStyle,
                                     bool sevenLevelUpgrades = true) const;

private:
    std::vector<std::shared_ptr<const Units::BattleUpgradeDefinition>> definitions_;
};

} // namespace Pelloran::Core::Battle
