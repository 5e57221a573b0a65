#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/iap/iap_service.h"
#include "core/store/service/flash_sale.h"
#include "core/store/service/store_catalog.h"
#include "platform/canvas/node.h"
#include "platform/device/platform_store.h"
#include "screens/commerce/store_purchase_overlay.h"
#include "screens/commerce/store_screen_context.h"
#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the store page, the gold exchange and diamond screens, the monthly agreements and the purchase road.
class StoreController final : public IStoreArea {
public:
    explicit StoreController(IAreaContext& context) : context_(context) {}
    StoreController(const StoreController&) = delete;
    StoreController& operator=(const StoreController&) = delete;

    // What the cached store page was built for: the revision every transaction moves on, and the
    // bundles the server knows were bought with the player they belong to.
    struct StoreState {
        int32_t storePresentationRevision = 0;
        std::set<std::string> verifiedBundles;
        std::string verifiedBundleOwner;
    };
    StoreState& State() { return state_; }
    const StoreState& State() const { return state_; }
    // The bundles the server read at sign-in: another player's are forgotten first.
    void KeepVerifiedBundles(std::string_view playerId, const std::vector<std::string>& bundles) override;

    // The store: the lobby's store page, the two stand-alone commerce screens, the context every
    // commerce page is built from, and what their callbacks ask for.
    static constexpr std::string_view StoreScreenName = "StoreScreen";
    static constexpr std::string_view StoreContentName = "StoreContent";
    void ShowStore() override;
    void ShowGoldExchange() override;
    void ShowDiamondStore() override;
    Screens::Commerce::StoreScreenContext BuildStoreContext(std::function<void()> returnAction = nullptr) override;
    Platform::Canvas::Node& CommercePageContent(std::string_view name, std::string_view title,
                                                std::function<void()> back) override;
    Platform::Canvas::Node& CreateStoreContent(Platform::Canvas::Node& root) override;
    void PurchaseIap(std::string_view productId) override;
    void RequestGoldExchange(std::string_view exchangeId);
    void PurchaseFlashSale(std::string_view offerId);
    void RefreshFlashSaleWithGold();
    void ShowAdPrivacyOptions();
    // Rebuilds an open store page in place, scrolled where it was; a cached one is rebuilt later.
    void RefreshStoreAfterTransaction();
    void ClosePurchaseOverlay() override;
    Screens::Commerce::StorePurchaseOverlay* PurchaseOverlay() const { return purchaseOverlay_.Get(); }
    // The unlocked heroes now, and the legendary presentation of those a grant added since.
    std::set<std::string, std::less<>> SnapshotUnlockedUnits() const override;
    void PresentNewLegendaryUnits(const std::set<std::string, std::less<>>& previouslyOwned,
                                  std::function<void()> completed) override;
    // The message of a flash-sale claim: the rewards' receipt, or the service's own text for a failure
    // or a claim without rewards.
    static std::string FlashSaleClaimText(const Core::Store::FlashSaleCommandResult& result);
    // The catalogue's enabled products as the sandbox store lists them: platform id and price.
    static std::vector<Platform::Device::SandboxProduct> SandboxProducts(const Core::Store::StoreCatalog* catalog);
    // A catalogue and a purchase service (a stand-in store) in place of the authored ones, with the
    // store services and the purchase handlers over them.
    void UseStore(std::shared_ptr<const Core::Store::StoreCatalog> catalog,
                  std::unique_ptr<Core::Iap::IIapService> service);

    // The monthly agreements.
    static constexpr std::string_view MonthlyAgreementScreenName = "MonthlyAgreementScreen";
    void ShowMonthlyAgreement() override;
    void PurchaseMonthlyAgreement(std::string_view productId);
    void ClaimMonthlyAgreement(std::string_view agreementId);

    // The purchase road of the runtime's store and its events; the sandbox store's products.
    PurchaseRoad PurchaseRoadOf(std::string_view playerId) override;
    void InstallPurchaseHandlers(PlayerRuntime& runtime) override;
    // The desktop's sandbox store: the switch's outcome and the catalogue's products with their prices.
    void ConfigureSandboxStore() override;

private:
    void BuildStoreContent(Platform::Canvas::Node& root);
    void ShowPurchaseCompleted(const Core::Iap::IapPurchaseResult& receipt);
    void ShowCommerceScreen(std::string_view screenName, std::string_view contentName, std::string_view title,
                            std::string_view missingTitle, std::string_view scrollName, bool diamonds);

    IAreaContext& context_;
    StoreState state_;
    Platform::Canvas::Ref<Screens::Commerce::StorePurchaseOverlay> purchaseOverlay_;
};

} // namespace Pelloran::Shell
