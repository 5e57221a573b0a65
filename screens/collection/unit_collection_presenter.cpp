/*
 * Joins the hero definitions with the player's unlocks, stored progression, shard inventory and
 * active team into one view model per hero, then has the sort service filter and order them. Query
 * wraps each model in a QueryItem, passes the wrappers on with the translated filter and sort
 * modes, and unwraps the models in the order that comes back. Unowned heroes take the same path,
 * with ownership gating the max-level, upgrade and shard flags. The power and hint helpers keep no
 * state and accept a null definition.
 */
#include "screens/collection/unit_collection_presenter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "core/profile/team_preset_service.h"
#include "core/profile/unit_progression_service.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "platform/base/errors.h"

namespace Pelloran::Screens::Collection {

namespace {

using Core::Profile::IUnitCollectionQueryItem;
using Core::Units::UnitDefinition;

// What the sort service sees of one view model; the query hands the view models back through it.
class QueryItem final : public IUnitCollectionQueryItem {
public:
    // Shares ownership of the model, so what Query takes back out is the same object the sort
    // service read.
    explicit QueryItem(std::shared_ptr<UnitCollectionItemViewModel> model) : model_(std::move(model)) {}

    const UnitDefinition* Definition() const override { return model_->Definition.get(); }
    std::string UnitId() const override { return model_->UnitId(); }
    // Without a definition the name is empty, and role and rarity fall back to their
    // zero-initialised values.
    std::string Name() const override { return model_->Definition ? model_->Definition->DisplayName() : std::string(); }
    Core::Units::UnitRole Role() const override {
        return model_->Definition ? model_->Definition->Role() : Core::Units::UnitRole{};
    }
    Core::Units::UnitRarity Rarity() const override {
        return model_->Definition ? model_->Definition->Rarity() : Core::Units::UnitRarity{};
    }
    int32_t Level() const override { return model_->Level; }
    float Power() const override { return model_->Power; }
    bool IsObtained() const override { return model_->IsOwned; }
    bool CanUpgrade() const override { return model_->CanUpgrade; }

    const std::shared_ptr<UnitCollectionItemViewModel>& Model() const { return model_; }

private:
    std::shared_ptr<UnitCollectionItemViewModel> model_;
};

const std::string ShardItemPrefix = "unit_shard:";

} // namespace

std::string UnitCollectionItemViewModel::UnitId() const { return Definition ? Definition->Id() : std::string(); }

// The player and progression services are required; teams may be null, and then no hero counts as
// equipped.
UnitCollectionPresenter::UnitCollectionPresenter(Core::Profile::PlayerService* players,
                                                 Core::Profile::TeamPresetService* teams,
                                                 Core::Profile::UnitDefinitionList units,
                                                 const Core::Profile::UnitProgressionService* progression)
    : players_(Platform::RequireNotNull(players, "playerService")), teams_(teams), units_(std::move(units)),
      progression_(Platform::RequireNotNull(progression, "progressionService")) {}

UnitCollectionItems UnitCollectionPresenter::Query(UnitCollectionFilter filter, UnitCollectionSort sort) const {
    const Core::Profile::PlayerProfile& profile = players_->Profile();

    std::set<std::string, std::less<>> equipped;
    if (teams_ != nullptr)
        if (const Core::Profile::TeamPreset* active = teams_->ActivePreset())
            equipped.insert(active->UnitIds.begin(), active->UnitIds.end());
    // Copied into a set so that each hero's ownership is a lookup instead of a scan of the unlock
    // list.
    const std::set<std::string, std::less<>> owned(profile.UnlockedUnits.begin(), profile.UnlockedUnits.end());

    std::vector<Core::Profile::UnitCollectionSortService::Item> items;
    items.reserve(units_.size());
    for (const auto& definition : units_) {
        if (!definition) continue;
        const std::string& id = definition->Id();
        auto model = std::make_shared<UnitCollectionItemViewModel>();
        model->Definition = definition;
        model->IsOwned = owned.count(id) > 0;
        model->IsLocked = !model->IsOwned;
        model->IsEquipped = equipped.count(id) > 0;

        // A hero with no stored progression keeps this entry's default level and constellation;
        // hasEntry remembers which case applied for the power calculation.
        Core::Profile::UnitProgressionEntry entry{.UnitId = id};
        const auto stored = std::find_if(profile.Units.begin(), profile.Units.end(),
                                         [&](const Core::Profile::UnitProgressionEntry& u) { return u.UnitId == id; });
        const bool hasEntry = stored != profile.Units.end();
        if (hasEntry) entry = *stored;
        model->Level = entry.Level;
        model->Constellation = entry.Constellation;

        // Shards sit in the general inventory under a prefixed id: hero "abc" is looked up as
        // "unit_shard:abc".
        const std::string shardId = ShardItemPrefix + id;
        const auto shard = std::find_if(profile.Inventory.begin(), profile.Inventory.end(),
                                        [&](const Core::Profile::InventoryEntry& i) { return i.ItemId == shardId; });
        const bool hasShards = shard != profile.Inventory.end();
        model->Shards = hasShards ? shard->Amount : 0;

        // The current rank doubles as the index of the next node: at rank 2 the cost comes from
        // nodes[2], the third one. At full rank the index equals the size and ShardsRequired stays
        // empty, as it does for a negative rank, a null node or a cost of zero or less.
        const auto& nodes = definition->Constellation().Nodes();
        if (entry.Constellation >= 0 && static_cast<size_t>(entry.Constellation) < nodes.size()) {
            const auto& next = nodes[static_cast<size_t>(entry.Constellation)];
            if (next && next->ShardCost() > 0) model->ShardsRequired = next->ShardCost();
        }

        // Asked for unowned heroes too, so their cap and gold cost are filled in; the flags that
        // follow add the ownership test.
        const Core::Profile::UnitUpgradePreview preview = progression_->Preview(id);
        model->MaxLevel = preview.LevelCap;
        model->UpgradeGoldCost = preview.GoldCost;
        model->IsMaxLevel = model->IsOwned && model->Level >= model->MaxLevel;
        model->CanUpgrade = model->IsOwned && preview.CanUpgrade;
        // With 30 required, 30 held is ready and 29 is not. Testing ShardsRequired first guards
        // the dereference at the end.
        model->IsShardReady =
            model->IsOwned && model->ShardsRequired && hasShards && model->Shards >= *model->ShardsRequired;
        model->ObtainHint = ObtainHint(definition.get());
        // Passes null rather than the default entry, so a hero without stored progression is rated
        // at level 1, rank 0.
        model->Power = CalculatePresentationPower(definition.get(), hasEntry ? &entry : nullptr);
        items.push_back(std::make_shared<QueryItem>(std::move(model)));
    }

    const auto ordered = Core::Profile::UnitCollectionSortService::Query(items, ToCoreFilter(filter), ToCoreSort(sort));
    UnitCollectionItems result;
    result.reserve(ordered.size());
    // The downcast relies on the service returning items it was given, all of which are
    // QueryItems.
    for (const auto& item : ordered) result.push_back(static_cast<const QueryItem&>(*item).Model());
    return result;
}

// Converts by number, so both enums must keep matching values from 1 to 6; 0 and anything out of
// range, such as 9, become All.
Core::Profile::UnitCollectionFilterMode UnitCollectionPresenter::ToCoreFilter(UnitCollectionFilter filter) {
    const auto value = static_cast<int32_t>(filter);
    return value >= 1 && value <= 6 ? static_cast<Core::Profile::UnitCollectionFilterMode>(value)
                                    : Core::Profile::UnitCollectionFilterMode::All;
}

// Same numeric mapping for 1 to 4; other values sort by rarity.
Core::Profile::UnitCollectionSortMode UnitCollectionPresenter::ToCoreSort(UnitCollectionSort sort) {
    const auto value = static_cast<int32_t>(sort);
    return value >= 1 && value <= 4 ? static_cast<Core::Profile::UnitCollectionSortMode>(value)
                                    : Core::Profile::UnitCollectionSortMode::Rarity;
}

// Raises the attack at the hero's level by 8% per rank: attack 100 at rank 3 gives 1.24 * 100 =
// 124. Levels below 1 count as 1 and negative ranks as 0.
float UnitCollectionPresenter::CalculatePresentationPower(const UnitDefinition* definition,
                                                          const Core::Profile::UnitProgressionEntry* entry) {
    if (definition == nullptr) return 0;
    const int32_t level = entry != nullptr ? std::max(1, entry->Level) : 1;
    const int32_t rank = entry != nullptr ? std::max(0, entry->Constellation) : 0;
    const double power =
        (1.0 + 0.08 * rank) * Core::Units::UnitPermanentProgressionRules::ResolveAttack(definition, level);
    // Capped while still a double, because converting a finite value beyond float's range is
    // undefined.
    return static_cast<float>(std::min(static_cast<double>(std::numeric_limits<float>::max()), power));
}

std::string UnitCollectionPresenter::ObtainHint(const UnitDefinition* definition) {
    if (definition != nullptr && definition->Rarity() == Core::Units::UnitRarity::Legendary)
        return "傳奇召喚、活動或碎片合成取得";
    return "星核召喚、活動或碎片合成取得";
}

} // namespace Pelloran::Screens::Collection
