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
// Days turn at 00:00 UTC, as the other daily content does. A day shows six slots: the free gift of
// gold, a summon-ticket offer, three hero-shard offers and the guaranteed legendary hero, all for
// gold; which ones follows from the day and the rotation alone, so every device shows the same.
class FlashSaleStoreService {
public:
    static constexpr int32_t RefreshGoldCost = 10000;
    static constexpr int32_t DailyGiftGold = 2000;
    static constexpr int32_t LegendaryGoldCost = 150000;
    // A guaranteed legendary hero already owned arrives as this many of its star-fate shards.
    static constexpr int32_t OwnedLegendaryShards = 20;
    static constexpr int32_t OfferShards = 10;

    FlashSaleStoreService(Profile::PlayerService* playerService, Rewards::RewardService* rewardService,
                          std::vector<std::shared_ptr<const Units::UnitDefinition>> units,
                          std::shared_ptr<GoogleStoreRewardedAd> rewardedAd, Platform::Time::UtcNow clock);

    FlashSaleSnapshot Snapshot() const;
    FlashSaleCommandResult Purchase(std::string_view offerId, std::string_view requestId);
    FlashSaleCommandResult RefreshWithGold(std::string_view requestId);

private:
    struct Plan {
        FlashSaleOffer Offer;
        Rewards::RewardDefinition Reward;
    };

    Platform::Time::TimePoint Now() const;
    int32_t RotationOf(std::string_view dayKey) const;
    std::vector<Plan> Plans(std::string_view dayKey, int32_t rotation) const;
    FlashSaleSnapshot SnapshotAt(Platform::Time::TimePoint now) const;
    static Rewards::RewardDefinition Granted(const Plan& plan, bool converted);

    Profile::PlayerService& players_;
    Rewards::RewardService* rewards_;
    std::vector<std::shared_ptr<const Units::UnitDefinition>> units_;
    std::shared_ptr<GoogleStoreRewardedAd> rewardedAd_;
    Platform::Time::UtcNow clock_;
};

} // namespace Pelloran::Core::Store
