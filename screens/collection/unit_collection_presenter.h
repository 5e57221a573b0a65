#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/profile/unit_collection_query_item.h"
#include "core/profile/unit_collection_sort_service.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Core::Profile {
class TeamPresetService;
class UnitProgressionService;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Screens::Collection {

// The grid's filter button cycles through these in value order.
enum class UnitCollectionFilter : int32_t {
    All = 0,
    Attack = 1,
    Support = 2,
    Control = 3,
    Special = 4,
    Legendary = 5,
    Upgradeable = 6,
};

enum class UnitCollectionSort : int32_t { Rarity = 0, Level = 1, Power = 2, Name = 3, ObtainStatus = 4 };

// One hero as the owned-hero grid shows it; made fresh by every query (the grid may change
// IsEquipped). The presenter hands it to the sort service through the query interface.
struct UnitCollectionItemViewModel {
    std::shared_ptr<const Core::Units::UnitDefinition> Definition;
    int32_t Level = 1;
    int32_t Constellation = 0;
    int32_t Shards = 0;
    std::optional<int32_t> ShardsRequired;
    int32_t MaxLevel = 1;
    bool IsMaxLevel = false;
    bool IsShardReady = false;
    bool IsEquipped = false;
    bool CanUpgrade = false;
    bool IsOwned = false;
    bool IsLocked = true;
    std::string ObtainHint;
    float Power = 0;
    int32_t UpgradeGoldCost = 0;

    // The definition's id, empty without one.
    std::string UnitId() const;
};

using UnitCollectionItems = std::vector<std::shared_ptr<UnitCollectionItemViewModel>>;

// The player's profile and the hero definitions as the collection lists them. Read-only: every query
// reads the current profile anew.
class UnitCollectionPresenter {
public:
    UnitCollectionPresenter(Core::Profile::PlayerService* players, Core::Profile::TeamPresetService* teams,
                            Core::Profile::UnitDefinitionList units,
                            const Core::Profile::UnitProgressionService* progression);

    UnitCollectionItems Query(UnitCollectionFilter filter, UnitCollectionSort sort) const;

    static Core::Profile::UnitCollectionFilterMode ToCoreFilter(UnitCollectionFilter filter);
    static Core::Profile::UnitCollectionSortMode ToCoreSort(UnitCollectionSort sort);
    static float CalculatePresentationPower(const Core::Units::UnitDefinition* definition,
                                            const Core::Profile::UnitProgressionEntry* entry);
    static std::string ObtainHint(const Core::Units::UnitDefinition* definition);

private:
    Core::Profile::PlayerService* players_;
    Core::Profile::TeamPresetService* teams_;
    Core::Profile::UnitDefinitionList units_;
    const Core::Profile::UnitProgressionService* progression_;
};

} // namespace Pelloran::Screens::Collection
