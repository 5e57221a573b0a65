/*
 * Holds the settings of one mode as plain public fields, with getters over them and two ways to
 * fill them, Configure and FromAsset. Code that reads the player fields directly gets the stored
 * numbers, while the getters return values of at least 1. Validate ties the default map to the
 * allowed list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Maps {

// A kind of match (authored asset): which maps it may use and how many players it takes.
class BattleModeDefinition {
public:
    static constexpr std::string_view AssetType = "BattleModeDefinition";

    // Serialized fields, in asset order.
    std::string modeId;
    std::string displayName;
    // Can hold zero or a negative number after loading, so read it through MinimumPlayers().
    int32_t minimumPlayers = 1;
    int32_t maximumPlayers = 1;
    // Must also appear in allowedMapIds, or Validate refuses the mode.
    std::string defaultMapId;
    std::string rulesetId;
    std::string victoryConditionId;
    std::string roundRuleId;
    std::string rewardRuleId;
    std::vector<std::string> allowedMapIds;
    bool surrenderAllowed = false;
    bool pressureEnabled = false;
    bool serverAuthoritative = true;

    const std::string& ModeId() const { return modeId; }
    const std::string& DisplayName() const { return displayName; }
    // Anything below 2 reads as 1, so a stored 0 or -5 counts as a single player.
    int32_t MinimumPlayers() const { return minimumPlayers < 2 ? 1 : minimumPlayers; }
    int32_t MaximumPlayers() const;
    const std::string& DefaultMapId() const { return defaultMapId; }
    const std::string& RulesetId() const { return rulesetId; }
    const std::string& VictoryConditionId() const { return victoryConditionId; }
    const std::string& RoundRuleId() const { return roundRuleId; }
    const std::string& RewardRuleId() const { return rewardRuleId; }
    const std::vector<std::string>& AllowedMapIds() const { return allowedMapIds; }
    bool SurrenderAllowed() const { return surrenderAllowed; }
    bool PressureEnabled() const { return pressureEnabled; }
    bool ServerAuthoritative() const { return serverAuthoritative; }

    // Replaces every field, so nothing from an earlier setup survives.
    void Configure(std::string_view id, std::string_view label, int32_t minPlayers, int32_t maxPlayers,
                   std::string_view defaultMap, std::string_view ruleset, const std::vector<std::string>& maps,
                   bool allowSurrender, bool usesPressure, bool authoritative, std::string_view victoryCondition,
                   std::string_view roundRule, std::string_view rewardRule);

    bool AllowsMap(std::string_view mapId) const;
    // On success error is left empty; on failure it holds the first problem found.
    bool Validate(std::string& error) const;

    static std::shared_ptr<BattleModeDefinition> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                           std::string_view path);
};

} // namespace Pelloran::Core::Maps
