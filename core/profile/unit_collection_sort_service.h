#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/profile/unit_collection_query_item.h"

namespace Pelloran::Core::Profile {

enum class UnitCollectionFilterMode : int32_t {
    All = 0,
    Attack = 1,
    Support = 2,
    Control = 3,
    Special = 4,
    Legendary = 5,
    Upgradeable = 6,
};

enum class UnitCollectionSortMode : int32_t { Rarity = 0, Level = 1, Power = 2, Name = 3, ObtainStatus = 4 };

// Filters and orders the hero collection: obtained heroes first, then the mode's key, then a fixed
// chain of tie-breaks ending with the unit id.
struct UnitCollectionSortService {
    using Item = std::shared_ptr<const IUnitCollectionQueryItem>;

    static std::vector<Item> Query(const std::vector<Item>* source, UnitCollectionFilterMode filter,
                                   UnitCollectionSortMode sort);
    static std::vector<Item> Query(const std::vector<Item>& source, UnitCollectionFilterMode filter,
                                   UnitCollectionSortMode sort) {
        return Query(&source, filter, sort);
    }
    static bool Matches(const IUnitCollectionQueryItem* item, UnitCollectionFilterMode filter);
    static bool IsSpecial(Units::UnitRole role);
    static int32_t RarityRank(Units::UnitRarity rarity);
};

} // namespace Pelloran::Core::Profile
