/*
 * Fills the definition set from the asset database and builds the hero index over it. The order of
 * steps in Load matters, because the index and the built-in teams are both made from the hero
 * list. The reward catalogue, cosmetics and teams get a substitute here, while the rules, summon
 * pool, missions, pass and store are kept just as the database returned them.
 */
#include "shell/context/game_definitions.h"

#include "core/content/unit_management_content_factory.h"
#include "platform/assets/asset_database.h"
#include "platform/base/log.h"

namespace Pelloran::Shell {

void GameDefinitions::Load(Platform::AssetDatabase& db) {
    // Emptied first, so a second Load replaces the heroes instead of appending to them.
    allUnits.clear();
    // The subfolder is read last, so its hero wins in the index when both folders hold the same
    // id.
    for (std::string_view folder : {UnitFolder, UnitSubfolder})
        for (auto& unit : db.LoadAll<Core::Units::UnitDefinition>(folder)) allUnits.push_back(unit);
    IndexUnits();
    rules = db.Load<Core::Battle::BattleRulesDefinition>(RulesPath);
    rewardCatalog = db.Load<Core::Rewards::RewardCatalog>(Core::Rewards::RewardCatalog::ResourcePath);
    if (!rewardCatalog) rewardCatalog = std::make_shared<const Core::Rewards::RewardCatalog>();
    gachaPool = db.Load<Core::Gacha::GachaPoolDefinition>(Core::Gacha::GachaPoolDefinition::ResourcePath);
    missionCatalog = db.Load<Core::Missions::MissionCatalog>(Core::Missions::MissionCatalog::ResourcePath);
    liveOpsCatalog = db.Load<Core::Backend::LiveOpsCatalog>(Core::Backend::LiveOpsCatalog::ResourcePath);
    battlePassDefinition =
        db.Load<Core::BattlePass::BattlePassDefinition>(Core::BattlePass::BattlePassDefinition::ResourcePath);
    storeCatalog = db.Load<Core::Store::StoreCatalog>(Core::Store::StoreCatalog::ResourcePath);
    std::shared_ptr<const Core::Cosmetics::CosmeticCatalog> cosmetics =
        db.Load<Core::Cosmetics::CosmeticCatalog>(Core::Cosmetics::CosmeticCatalog::ResourcePath);
    if (!cosmetics || cosmetics->All().empty()) {
        // A fresh catalogue, so the interned asset is never changed behind another reader.
        auto fallback = std::make_shared<Core::Cosmetics::CosmeticCatalog>();
        fallback->Configure(Core::Content::UnitManagementContentFactory::CreateCosmetics());
        // The move into a pointer to const ends write access, so Configure has to come before it.
        cosmetics = std::move(fallback);
    }
    cosmeticCatalog = std::move(cosmetics);
    std::shared_ptr<const Core::Recommendations::TeamRecommendationCatalog> teams =
        db.Load<Core::Recommendations::TeamRecommendationCatalog>(
            Core::Recommendations::TeamRecommendationCatalog::ResourcePath);
    // A copy of its own, so the interned asset is never configured behind another reader.
    recommendationCatalog = teams ? std::make_shared<Core::Recommendations::TeamRecommendationCatalog>(*teams)
                                  : std::make_shared<Core::Recommendations::TeamRecommendationCatalog>();
    // Tests the private copy, so one branch serves both a missing asset and one without teams.
    if (recommendationCatalog->FetchRecommendations().empty()) {
        std::vector<std::string> heroIds;
        for (const auto& unit : allUnits)
            if (unit) heroIds.push_back(unit->Id());
        recommendationCatalog->Configure(Core::Content::UnitManagementContentFactory::CreateRecommendations(heroIds));
    }
    backendConnectionSettings = Core::Online::BackendConnectionSettings::LoadOrFallback(db);
    unitStatPresentation =
        db.Load<Core::Units::UnitStatPresentationDefinition>(Core::Units::UnitStatPresentationDefinition::ResourcePath);
    // Set even when some assets were absent: it tells that Load reached its end, not that every
    // pointer is filled.
    loaded = true;
    Platform::Log::Info("Definitions loaded: " + std::to_string(allUnits.size()) + " heroes.");
}

void GameDefinitions::IndexUnits() {
    // Two heroes with id "a" at places 0 and 3 leave the one at 3 in the index, yet both stay in
    // allUnits.
    unitsById.clear();
    for (const auto& unit : allUnits)
        if (unit && !unit->Id().empty()) unitsById.insert_or_assign(unit->Id(), unit);
}

} // namespace Pelloran::Shell
