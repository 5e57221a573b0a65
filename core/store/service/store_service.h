#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/iap/iap_service.h"
#include "core/profile/transaction_result.h"
#include "core/store/service/store_catalog.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {
class PlayerService;
struct PlayerProfile;
} // namespace Pelloran::Core::Profile
namespace Pelloran::Core::Rewards {
class RewardService;
}

namespace Pelloran::Core::Store {

class MonthlyAgreementService;

struct StorePurchaseResult {
    bool Success = false;
    std::string Message;
    Profile::TransactionResult Transaction;
    // The purchase outcome it came from, when there was one.
    Iap::IapPurchaseResult Iap;
};

// Paid products and the gold exchange over the player's profile.
class StoreService {
public:
    StoreService(Profile::PlayerService* playerService, std::shared_ptr<const StoreCatalog> catalog,
                 Rewards::RewardService* rewardService, Iap::IIapService* iap,
                 MonthlyAgreementService* monthlyAgreements, Platform::Time::UtcNow clock);

    // Grants a purchase whose receipt the game server validated; a receipt is granted once.
    StorePurchaseResult FulfillValidatedPurchase(std::string_view productId, const Iap::IapPurchaseResult& receipt);
    // The development grant without a receipt: only for a purchase service that is not a mobile store.
    StorePurchaseResult PurchaseIapProduct(std::string_view productId);
    StorePurchaseResult ExchangeGold(std::string_view exchangeId, std::string_view requestId);

    Iap::IIapService* Iap() const { return iap_; }
    const StoreCatalog* Catalog() const { return catalog_.get(); }

private:
    Platform::Time::TimePoint Now() const;
    const MonthlyAgreementDefinition* AgreementOf(const StoreProductDefinition& product) const;
    // Grants the product inside a running transaction; false, with the refusal, when it cannot be.
    // A collector pass opens the track of `purchaseSeason`, or of the current season when blank.
    bool ApplyProduct(Profile::PlayerProfile& profile, const StoreProductDefinition& product,
                      std::string_view purchaseSeason, Platform::Time::TimePoint now, std::string& message,
                      std::string& refusal) const;

    Profile::PlayerService& players_;
    std::shared_ptr<const StoreCatalog> catalog_;
    Rewards::RewardService* rewards_;
    Iap::IIapService* iap_;
    MonthlyAgreementService* monthly_;
    Platform::Time::UtcNow clock_;
};

} // namespace Pelloran::Core::Store
