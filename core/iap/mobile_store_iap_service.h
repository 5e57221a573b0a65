#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/iap/iap_service.h"
#include "platform/base/event.h"

namespace Pelloran::Platform::Device {
class IPlatformStore;
}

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
    // The catalogue's product id of a platform product id; without one they are the same id.
    void SetProductIdResolver(std::function<std::string(std::string_view platformProductId)> resolve);
    void Dispose();

    Platform::Event<> ProductsChanged;
    Platform::Event<const std::string&> RecoveryNotice;
    Platform::Event<bool> PurchaseBusyChanged;
    Platform::Event<const IapPurchaseResult&> PurchaseCompleted;

    // What BeginPurchase raises through RecoveryNotice while a restore runs.
    static constexpr std::string_view RestoringNotice = "正在核對原有訂單，請稍候。";

protected:
    // A service without a store: NotConfigured, every purchase refused (screen tests stand in so).
    MobileStoreIapService();
    // Bound to a platform store and to the billing routes under billingPath ("/billing/google-play") of
    // the game server at apiBaseUrl; it connects to the store at once.
    MobileStoreIapService(std::shared_ptr<Platform::Device::IPlatformStore> store, std::string apiBaseUrl,
                          std::string billingPath, std::string playerId,
                          std::function<std::optional<std::string>()> accessToken);

private:
    struct Road;
    std::shared_ptr<Road> road_;
};

} // namespace Pelloran::Core::Iap
