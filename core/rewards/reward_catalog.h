#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/rewards/reward_definition.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Rewards {

// A named list of rewards that other definitions refer to by id.
struct RewardTableEntry {
    std::string RewardTableId;
    std::vector<RewardDefinition> Rewards;
};

// The authored reward tables of the game.
class RewardCatalog {
public:
    static constexpr std::string_view AssetType = "RewardCatalog";
    static constexpr std::string_view ResourcePath = "Definitions/Live/RewardCatalog_Default";

    const std::vector<RewardTableEntry>& Tables() const { return tables; }
    // The first table of that id (exact); nullptr when none.
    const RewardTableEntry* Find(std::string_view id) const;
    void Configure(std::vector<RewardTableEntry> values) { tables = std::move(values); }

    // Read-only once loaded.
    static std::shared_ptr<const RewardCatalog> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                          std::string_view path);

private:
    std::vector<RewardTableEntry> tables;
};

void FromJson(const Platform::Json::json& j, RewardTableEntry& value);
Platform::Json::json ToJson(const RewardTableEntry& value);

} // namespace Pelloran::Core::Rewards
