/*
 * Fills, repairs and checks one mode record, whether it comes from code through Configure or from
 * JSON through FromAsset. Configure trims texts and clamps player counts before storing them,
 * while FromAsset stores what it reads and does no clamping of its own. The player count getters
 * therefore clamp again on each read. Neither way in calls Validate, so a caller that needs a
 * usable mode has to run it afterwards.
 */
#include "core/maps/battle_mode_definition.h"

#include <algorithm>

#include "core/maps/id_list.h"
#include "platform/assets/asset_database.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Text::Trim;

// Stored counts of minimum 4 and maximum 2 give 4, while 0 and -3 give 1, so the result is never
// below MinimumPlayers().
int32_t BattleModeDefinition::MaximumPlayers() const {
    const int32_t larger = std::max(maximumPlayers, minimumPlayers);
    return larger < 2 ? 1 : larger;
}

void BattleModeDefinition::Configure(std::string_view id, std::string_view label, int32_t minPlayers,
                                     int32_t maxPlayers, std::string_view defaultMap, std::string_view ruleset,
                                     const std::vector<std::string>& maps, bool allowSurrender, bool usesPressure,
                                     bool authoritative, std::string_view victoryCondition, std::string_view roundRule,
                                     std::string_view rewardRule) {
    modeId = Trim(id);
    displayName = Trim(label);
    minimumPlayers = minPlayers < 2 ? 1 : minPlayers;
    // Compares with the field just stored, not the parameter, so the minimum has to be clamped
    // first: arguments 0 and -2 end as 1 and 1.
    maximumPlayers = std::max(maxPlayers, minimumPlayers);
    defaultMapId = Trim(defaultMap);
    rulesetId = Trim(ruleset);
    allowedMapIds = IdList::Normalize(maps);
    surrenderAllowed = allowSurrender;
    pressureEnabled = usesPressure;
    serverAuthoritative = authoritative;
    victoryConditionId = Trim(victoryCondition);
    roundRuleId = Trim(roundRule);
    rewardRuleId = Trim(rewardRule);
}

bool BattleModeDefinition::AllowsMap(std::string_view mapId) const {
    return IdList::ContainsTrimmed(allowedMapIds, mapId);
}

bool BattleModeDefinition::Validate(std::string& error) const {
    error.clear();
    const std::string& id = ModeId();
    if (Platform::Text::IsNullOrWhiteSpace(id)) {
        error = "Mode id is required.";
        return false;
    }
    // The first failure sets the message and ends the check. Player counts are not tested here,
    // since the getters bring them into range.
    if (allowedMapIds.empty() || !AllowsMap(defaultMapId)) {
        error = "Mode '" + id + "' must include its default map in the allowed map list.";
        return false;
    }
    return true;
}

std::shared_ptr<BattleModeDefinition> BattleModeDefinition::FromAsset(const json& j, Platform::AssetDatabase&,
                                                                      std::string_view) {
    auto mode = std::make_shared<BattleModeDefinition>();
    Read(j, "modeId", mode->modeId);
    Read(j, "displayName", mode->displayName);
    Read(j, "minimumPlayers", mode->minimumPlayers);
    Read(j, "maximumPlayers", mode->maximumPlayers);
    Read(j, "defaultMapId", mode->defaultMapId);
    Read(j, "rulesetId", mode->rulesetId);
    Read(j, "victoryConditionId", mode->victoryConditionId);
    Read(j, "roundRuleId", mode->roundRuleId);
    Read(j, "rewardRuleId", mode->rewardRuleId);
    Read(j, "allowedMapIds", mode->allowedMapIds);
    Read(j, "surrenderAllowed", mode->surrenderAllowed);
    Read(j, "pressureEnabled", mode->pressureEnabled);
    Read(j, "serverAuthoritative", mode->serverAuthoritative);
    return mode;
}

} // namespace Pelloran::Core::Maps
