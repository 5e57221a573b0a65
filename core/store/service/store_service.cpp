#include "core/store/service/store_service.h"

namespace Pelloran::Core::Store {

StoreService::StoreService(Profile::PlayerService* playerService, std::shared_ptr<const StoreCatalog> catalog,
                           Rewards::RewardService* rewardService, Iap::IIapService* iap,
                           MonthlyAgreementService* monthlyAgreements, Platform::Time::UtcNow clock)
    : players_(*playerService), catalog_(std::move(catalog)), rewards_(rewardService), iap_(iap),
      monthly_(monthlyAgreements), clock_(std::move(clock)) {}

StorePurchaseResult StoreService::FulfillValidatedPurchase(std::string_view, const Iap::IapPurchaseResult&) {
    return {};
}
StorePurchaseResult StoreService::PurchaseIapProduct(std::string_view) { return {}; }
StorePurchaseResult StoreService::ExchangeGold(std::string_view, std::string_view) { return {}; }

} // namespace Pelloran::Core::Store
