#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_service.h"
#include "core/profile/transaction_result.h"
#include "core/profile/unit_upgrade_stat_preview_service.h"
#include "core/units/unit_stat_presentation_definition.h"
#include "core/units/unit_stat_presented_value.h"

namespace Pelloran::Core::Profile {

// What the next permanent level of one hero costs, what the player holds, and what would change.
struct UnitUpgradePreview {
    std::string UnitId;
    int32_t CurrentLevel = 1;
    int32_t NextLevel = 1;
    int32_t LevelCap = 0;
    int32_t GoldCost = 0;
    int32_t CurrentGold = 0;
    int32_t ShardCost = 0;
    int32_t CurrentShards = 0;
    bool CanUpgrade = false;
    // Why not, for the player; empty when the upgrade is possible.
    std::string UnavailableReason;
    // Only the rows whose shown value changes.
    std::vector<Units::UnitStatPresentedValue> StatChanges;
};

// The hero detail screen's upgrade: its preview, and the upgrade itself through the player service.
class UnitProgressionService {
public:
    using StatPresentationResolver = std::function<const Units::UnitStatPresentationDefinition*(std::string_view)>;

    // The player service is required (ArgumentNullError naming "playerService"); the stat preview
    // and the presentation resolver may be absent.
    explicit UnitProgressionService(PlayerService* playerService,
                                    std::shared_ptr<const UnitUpgradeStatPreviewService> statPreviewService = nullptr,
                                    StatPresentationResolver statPresentationResolver = {});

    // Changes nothing; an unknown or unowned hero still gets a preview.
    UnitUpgradePreview Preview(std::string_view unitId) const;
    // The player service's answer, unchanged.
    Profile::TransactionResult Upgrade(std::string_view unitId, std::string_view requestId);

private:
    PlayerService& players_;
    std::shared_ptr<const UnitUpgradeStatPreviewService> statPreviews_;
    StatPresentationResolver presentationResolver_;
};

} // namespace Pelloran::Core::Profile
