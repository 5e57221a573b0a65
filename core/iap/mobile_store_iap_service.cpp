#include "core/iap/mobile_store_iap_service.h"

namespace Pelloran::Core::Iap {

MobileStoreIapService::MobileStoreIapService() = default;
MobileStoreIapService::~MobileStoreIapService() = default;
IapServiceState MobileStoreIapService::State() const { return IapServiceState::NotConfigured; }
std::optional<IapProductInfo> MobileStoreIapService::Product(std::string_view) const { return std::nullopt; }
bool MobileStoreIapService::IsPurchaseBusy() const { return false; }
bool MobileStoreIapService::IsRestoring() const { return false; }
bool MobileStoreIapService::CanRetryProducts() const { return false; }
bool MobileStoreIapService::CanOfferProduct(std::string_view) const { return false; }
void MobileStoreIapService::BeginPurchase(std::string_view) {}
void MobileStoreIapService::RetryPending() {}
void MobileStoreIapService::RetryProductLoad() {}
void MobileStoreIapService::RestoreOwnedPurchases() {}
void MobileStoreIapService::SetFulfillment(Fulfillment) {}
void MobileStoreIapService::Dispose() {}

} // namespace Pelloran::Core::Iap
