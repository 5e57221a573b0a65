#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fwd.h"
#include "platform/base/time.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::BattlePass {

// One level of the pass: the reward table of its free track and of its collector track.
struct BattlePassTierDefinition {
    int32_t Level = 0;
    std::string FreeRewardTableId;
    std::string PremiumRewardTableId;
};

// An authored pass season. A monthly pass runs every month of the store's billing calendar, its
// season id being the billing season's; any other runs once, from StartsAtUtc to EndsAtUtc.
struct BattlePassDefinition {
    static constexpr std::string_view AssetType = "BattlePassDefinition";
    static constexpr std::string_view ResourcePath = "Definitions/Live/BattlePass_Season01";
    static constexpr int32_t MaxSupportedLevel = 1000;

    std::string SeasonId;
    std::string Title;
    bool Monthly = false;
    // ISO 8601 texts; read only for a pass that is not monthly.
    std::string StartsAtUtc;
    std::string EndsAtUtc;
    int32_t MaxLevel = 30;
    std::vector<BattlePassTierDefinition> Tiers;

    // The first tier of that level; nullptr when none.
    const BattlePassTierDefinition* Tier(int32_t level) const;
    // Whether the season runs at that instant: always for a monthly pass; else inside its window
    // (never when a bound does not parse).
    bool IsActiveAt(Platform::Time::TimePoint instant) const;
    // The season id the pass has at that instant.
    std::string SeasonIdAt(Platform::Time::TimePoint instant) const;

    // What is wrong with the definition, one line each; empty when it is sound. A reward table is
    // checked with tableExists.
    std::vector<std::string> Validate(const std::function<bool(std::string_view)>& tableExists) const;

    static std::shared_ptr<const BattlePassDefinition> FromAsset(const Platform::Json::json& j,
                                                                 Platform::AssetDatabase& db, std::string_view path);
};

void FromJson(const Platform::Json::json& j, BattlePassTierDefinition& value);
Platform::Json::json ToJson(const BattlePassTierDefinition& value);
void FromJson(const Platform::Json::json& j, BattlePassDefinition& value);
Platform::Json::json ToJson(const BattlePassDefinition& value);

} // namespace Pelloran::Core::BattlePass
