#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/store/service/flash_sale.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {
class PlayerService;
}
namespace Pelloran::Core::Rewards {
class RewardService;
}
namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Store {

class GoogleStoreRewardedAd;

// The daily flash sale: six offers a day, claimed or bought once each, re-rolled for gold.
class FlashSaleStoreService {
public:
    static constexpr int32_t RefreshGoldCost = 10000;

    FlashSaleStoreService(Profile::PlayerService* playerService, Rewards::RewardService* rewardService,
                          std::vector<std::shared_ptr<const Units::UnitDefinition>> units,
                          std::shared_ptr<GoogleStoreRewardedAd> rewardedAd, Platform::Time::UtcNow clock);

    FlashSaleSnapshot Snapshot() const;
    FlashSaleCommandResult Purchase(std::string_view offerId, std::string_view requestId);
    FlashSaleCommandResult RefreshWithGold(std::string_view requestId);

private:
    Profile::PlayerService& players_;
    Rewards::RewardService* rewards_;
    std::vector<std::shared_ptr<const Units::UnitDefinition>> units_;
    std::shared_ptr<GoogleStoreRewardedAd> rewardedAd_;
    Platform::Time::UtcNow clock_;
};

} // namespace Pelloran::Core::Store
