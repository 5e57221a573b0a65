#include "core/store/service/flash_sale_store_service.h"

namespace Pelloran::Core::Store {

FlashSaleStoreService::FlashSaleStoreService(Profile::PlayerService* playerService,
                                             Rewards::RewardService* rewardService,
                                             std::vector<std::shared_ptr<const Units::UnitDefinition>> units,
                                             std::shared_ptr<GoogleStoreRewardedAd> rewardedAd,
                                             Platform::Time::UtcNow clock)
    : players_(*playerService), rewards_(rewardService), units_(std::move(units)), rewardedAd_(std::move(rewardedAd)),
      clock_(std::move(clock)) {}

FlashSaleSnapshot FlashSaleStoreService::Snapshot() const { return {}; }
FlashSaleCommandResult FlashSaleStoreService::Purchase(std::string_view, std::string_view) { return {}; }
FlashSaleCommandResult FlashSaleStoreService::RefreshWithGold(std::string_view) { return {}; }

} // namespace Pelloran::Core::Store
