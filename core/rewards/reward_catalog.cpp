/*
 * Loads the reward tables from JSON and finds one by id.
 */
#include "core/rewards/reward_catalog.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Rewards {

// The returned pointer refers into the vector, so it lasts only until the tables are replaced or
// the catalogue is destroyed.
const RewardTableEntry* RewardCatalog::Find(std::string_view id) const {
    for (const RewardTableEntry& table : tables)
        if (table.RewardTableId == id) return &table;
    return nullptr;
}

std::shared_ptr<const RewardCatalog> RewardCatalog::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&,
                                                              std::string_view) {
    auto catalog = std::make_shared<RewardCatalog>();
    Platform::Json::Read(j, "tables", catalog->tables);
    return catalog;
}

PELLORAN_JSON_RECORD(RewardTableEntry, RewardTableId, Rewards)

} // namespace Pelloran::Core::Rewards
