#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/backend/runtime/live_ops_catalog.h"
#include "core/battle/battle_rules_definition.h"
#include "core/battlepass/battle_pass_definition.h"
#include "core/cosmetics/cosmetic_catalog.h"
#include "core/gacha/gacha_pool_definition.h"
#include "core/missions/mission_definition.h"
#include "core/profile/player_service.h"
#include "core/recommendations/team_recommendation_catalog.h"
#include "core/rewards/reward_catalog.h"
#include "core/store/service/store_catalog.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_stat_presentation_definition.h"
#include "screens/battle/road/battle_road_host.h"
#include "shell/context/online_stack.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Shell {

// The authored definitions the host loads once per process, with the code-built fallbacks where a
// definition has one.
struct GameDefinitions {
    Core::Profile::UnitDefinitionList allUnits;
    std::map<std::string, std::shared_ptr<const Core::Units::UnitDefinition>, std::less<>> unitsById;
    std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules;
    std::shared_ptr<const Core::Rewards::RewardCatalog> rewardCatalog;
    // Absent when its file is missing or refused: the service then offers nothing.
    std::shared_ptr<const Core::Gacha::GachaPoolDefinition> gachaPool;
    std::shared_ptr<const Core::Missions::MissionCatalog> missionCatalog;
    std::shared_ptr<const Core::BattlePass::BattlePassDefinition> battlePassDefinition;
    // Absent when its file is missing or refused: the store pages then say so.
    std::shared_ptr<const Core::Store::StoreCatalog> storeCatalog;
    // Absent when its file is missing: no live-ops event is then active.
    std::shared_ptr<const Core::Backend::LiveOpsCatalog> liveOpsCatalog;
    // Never empty: the built-in looks stand in for a missing or empty catalogue.
    std::shared_ptr<const Core::Cosmetics::CosmeticCatalog> cosmeticCatalog;
    // Never empty while heroes are loaded: the built-in teams over them fill a missing or empty one.
    std::shared_ptr<Core::Recommendations::TeamRecommendationCatalog> recommendationCatalog;
    std::shared_ptr<const Core::Online::BackendConnectionSettings> backendConnectionSettings;
    // The stat rows of a hero's level-up, the same for every hero; absent: the built-in rows.
    std::shared_ptr<const Core::Units::UnitStatPresentationDefinition> unitStatPresentation;
    // What a battle is built from; the host loads it with the rest.
    Screens::Battle::BattleRoadDefinitions battleRoad;
    bool loaded = false;

    static constexpr std::string_view UnitFolder = "Definitions";
    static constexpr std::string_view UnitSubfolder = "Definitions/Units";
    static constexpr std::string_view RulesPath = "Definitions/BattleRules_Default";

    // Every hero under the definitions (and their hero folder), the rules, the reward catalogue and the
    // meta-game catalogues (summon pool, missions, live-ops events, pass season, store, cosmetics);
    // the connection settings, or their run-time fallback when the asset is missing.
    void Load(Platform::AssetDatabase& db);
    // Refills unitsById in list order: blank ids and nulls are skipped, a later id replaces an earlier.
    void IndexUnits();
};

} // namespace Pelloran::Shell
