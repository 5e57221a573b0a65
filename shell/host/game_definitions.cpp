/*
 * Loads the heroes, battle rules and reward catalog, then indexes the heroes by id; loading again
 * replaces the earlier set.
 */
#include "shell/host/game_definitions.h"

#include "platform/assets/asset_database.h"
#include "platform/base/log.h"

namespace Pelloran::Shell {

void GameDefinitions::Load(Platform::AssetDatabase& db) {
    allUnits.clear();
    for (std::string_view folder : {UnitFolder, UnitSubfolder})
        for (auto& unit : db.LoadAll<Core::Units::UnitDefinition>(folder)) allUnits.push_back(unit);
    IndexUnits();
    rules = db.Load<Core::Battle::BattleRulesDefinition>(RulesPath);
    rewardCatalog = db.Load<Core::Rewards::RewardCatalog>(Core::Rewards::RewardCatalog::ResourcePath);
    // Keeps rewardCatalog from being null after Load. The rules get no such substitute.
    if (!rewardCatalog) rewardCatalog = std::make_shared<const Core::Rewards::RewardCatalog>();
    // No connection settings asset ships: the code-built one stands in, hidden and never saved.
    backendConnectionSettings = BackendConnectionSettings::RuntimeFallback();
    loaded = true;
    Platform::Log::Info("Definitions loaded: " + std::to_string(allUnits.size()) + " heroes.");
}

void GameDefinitions::IndexUnits() {
    unitsById.clear();
    // Null or nameless heroes stay out of the index but remain in allUnits. For a repeated id the
    // later hero wins.
    for (const auto& unit : allUnits)
        if (unit && !unit->Id().empty()) unitsById.insert_or_assign(unit->Id(), unit);
}

} // namespace Pelloran::Shell
