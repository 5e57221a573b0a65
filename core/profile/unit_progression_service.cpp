/*
 * Gathers what the upgrade panel shows for one hero from the loaded profile, the player service's
 * cap and price, and the optional stat preview. Preview only reads, and works out affordability
 * from the same numbers it returns. Upgrade does not look at a preview: it hands the request to
 * the player service, whose answer decides, so a preview that has gone stale cannot force an
 * upgrade through.
 */
#include "core/profile/unit_progression_service.h"

#include <algorithm>

#include "core/economy/currency_kind.h"
#include "core/profile/wallet_service.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

// The player service is kept as a reference and not owned, so it must outlive this object.
UnitProgressionService::UnitProgressionService(PlayerService* playerService,
                                               std::shared_ptr<const UnitUpgradeStatPreviewService> statPreviewService,
                                               StatPresentationResolver statPresentationResolver)
    : players_(*Platform::RequireNotNull(playerService, "playerService")), statPreviews_(std::move(statPreviewService)),
      presentationResolver_(std::move(statPresentationResolver)) {}

UnitUpgradePreview UnitProgressionService::Preview(std::string_view unitId) const {
    const PlayerProfile& profile = players_.Profile();
    // Stands in for a hero with no stored progression, so the steps below need no separate case
    // for it.
    UnitProgressionEntry entry{.UnitId = std::string(unitId)};
    const auto stored = std::find_if(profile.Units.begin(), profile.Units.end(),
                                     [&](const UnitProgressionEntry& unit) { return unit.UnitId == unitId; });
    if (stored != profile.Units.end()) entry = *stored;

    UnitUpgradePreview preview;
    preview.UnitId = std::string(unitId);
    preview.CurrentLevel = entry.Level;
    preview.LevelCap = players_.UnitLevelCap(unitId);
    // At the cap the next level equals the current one: level 30 with a cap of 30 stays 30.
    preview.NextLevel = std::min(preview.LevelCap, entry.Level + 1);
    const auto [gold, shards] = players_.UnitUpgradePrice(unitId);
    preview.GoldCost = gold;
    preview.ShardCost = shards;

    // Each hero's shards are an inventory item of their own under this prefix; a profile without
    // that item holds 0.
    const std::string shardItem = "unit_shard:" + std::string(unitId);
    const auto counter = std::find_if(profile.Inventory.begin(), profile.Inventory.end(),
                                      [&](const InventoryEntry& item) { return item.ItemId == shardItem; });
    preview.CurrentShards = counter != profile.Inventory.end() ? counter->Amount : 0;
    // Ownership is read from the unlocked list; a stored progression entry alone does not count.
    const bool owned =
        !Platform::Text::IsBlank(unitId) &&
        std::find(profile.UnlockedUnits.begin(), profile.UnlockedUnits.end(), unitId) != profile.UnlockedUnits.end();
    preview.CurrentGold = players_.Wallet().Balance(Economy::CurrencyKind::Gold);

    const bool belowCap = entry.Level < preview.LevelCap;
    const bool enoughGold = preview.CurrentGold >= preview.GoldCost;
    const bool enoughShards = preview.CurrentShards >= preview.ShardCost;
    preview.CanUpgrade = owned && belowCap && enoughGold && enoughShards;
    // Only the first failed check is named, in the order ownership, cap, gold, shards. These are
    // the same four conditions as in CanUpgrade, so the reason stays empty exactly when the
    // upgrade is possible.
    if (!owned)
        preview.UnavailableReason = "尚未取得這位英雄";
    else if (!belowCap)
        preview.UnavailableReason = "已達目前等級上限";
    else if (!enoughGold)
        preview.UnavailableReason = "金幣不足";
    else if (!enoughShards)
        preview.UnavailableReason = "專屬碎片不足";

    if (statPreviews_) {
        // Null is a valid result here and makes the stat preview fall back to its default entries.
        const Units::UnitStatPresentationDefinition* presentation =
            presentationResolver_ ? presentationResolver_(unitId) : nullptr;
        for (Units::UnitStatPresentedValue& row : statPreviews_->Preview(
                 unitId, entry.Level, std::min(preview.LevelCap, entry.Level + 1), presentation, entry.Constellation)) {
            // The shown texts are compared, not the raw numbers, so a gain too small for the row's
            // format is left out.
            if (row.HasTarget && row.CurrentText != row.TargetText) preview.StatChanges.push_back(std::move(row));
        }
    }
    return preview;
}

Profile::TransactionResult UnitProgressionService::Upgrade(std::string_view unitId, std::string_view requestId) {
    return players_.UpgradeUnit(unitId, requestId);
}

} // namespace Pelloran::Core::Profile
