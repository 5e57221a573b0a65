/*
 * Finds the upgrade rule for a hero by trying sources from the most specific to the least: the
 * definition attached to the hero, then a stored one of Unit scope, of CombatStyle scope, of
 * Global scope, and last a built-in rule. The constructor fills the list and the lookups only read
 * it.
 */
#include "core/battle/battle_upgrade_catalog.h"

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"

namespace Pelloran::Core::Battle {

BattleUpgradeCatalog::BattleUpgradeCatalog(
    const std::vector<std::shared_ptr<const Units::BattleUpgradeDefinition>>& definitions) {
    for (const auto& d : definitions) {
        // Dropping null entries here lets the lookups dereference each stored pointer unchecked.
        if (d) definitions_.push_back(d);
    }
}

BattleUpgradeCatalog BattleUpgradeCatalog::FromAssets(Platform::AssetDatabase& db) {
    return BattleUpgradeCatalog(db.LoadAll<Units::BattleUpgradeDefinition>(AssetFolder));
}

Units::BattleUpgradeRule BattleUpgradeCatalog::Resolve(const Units::UnitDefinition* unit,
                                                       bool sevenLevelUpgrades) const {
    if (unit != nullptr && unit->BattleUpgrade() != nullptr) return unit->BattleUpgrade()->ToRule(sevenLevelUpgrades);
    if (unit == nullptr) return Resolve("", Units::UnitCombatStyle::Single, sevenLevelUpgrades);
    return Resolve(unit->Id(), unit->CombatStyle(), sevenLevelUpgrades);
}

Units::BattleUpgradeRule BattleUpgradeCatalog::Resolve(std::string_view unitId, Units::UnitCombatStyle combatStyle,
                                                       bool sevenLevelUpgrades) const {
    // Scope is the outer loop, so a Unit match stored last still beats a CombatStyle match stored
    // first. Within one scope the earliest match wins.
    for (Units::BattleUpgradeScope scope : {Units::BattleUpgradeScope::Unit, Units::BattleUpgradeScope::CombatStyle}) {
        for (const auto& d : definitions_) {
            if (d->Scope() == scope && d->Matches(unitId, combatStyle)) return d->ToRule(sevenLevelUpgrades);
        }
    }
    for (const auto& d : definitions_) {
        // A Global definition is taken on scope alone, without asking Matches.
        if (d->Scope() == Units::BattleUpgradeScope::Global) return d->ToRule(sevenLevelUpgrades);
    }
    return sevenLevelUpgrades ? Units::BattleUpgradeRule::GlobalFallback() : Units::BattleUpgradeRule::LegacyFallback();
}

} // namespace Pelloran::Core::Battle
