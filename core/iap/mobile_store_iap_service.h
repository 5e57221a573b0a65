#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/iap/iap_service.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Iap {

// The purchase road of a platform store: the store's payment sheet, the game server's verification of
// the receipt, the fulfilment, then the store's confirmation. Nothing is granted without a verified
// receipt and each receipt is granted once. Every event is raised on the main thread.
class MobileStoreIapService : public IIapService {
public:
    // Grants a validated purchase; answers whether it was granted.
    using Fulfillment = std::function<bool(const IapPurchaseResult& receipt)>;

    ~MobileStoreIapService() override;
    MobileStoreIapService(const MobileStoreIapService&) = delete;
    MobileStoreIapService& operator=(const MobileStoreIapService&) = delete;

    IapServiceState State() const override;
    std::optional<IapProductInfo> Product(std::string_view platformProductId) const override;

    virtual bool IsPurchaseBusy() const;
    // A restore is requested or running.
    virtual bool IsRestoring() const;
    // In state Error, neither connecting nor disposed.
    virtual bool CanRetryProducts() const;
    virtual bool CanOfferProduct(std::string_view platformProductId) const;

    virtual void BeginPurchase(std::string_view platformProductId);
    virtual void RetryPending();
    virtual void RetryProductLoad();
    virtual void RestoreOwnedPurchases();
    void SetFulfillment(Fulfillment fulfillment);
    void Dispose();

    Platform::Event<> ProductsChanged;
    Platform::Event<const std::string&> RecoveryNotice;
    Platform::Event<bool> PurchaseBusyChanged;
    Platform::Event<const IapPurchaseResult&> PurchaseCompleted;

protected:
    MobileStoreIapService();
};

} // namespace Pelloran::Core::Iap
