/*
 * Builds two store sections from the shared context: diamond packs, bought through the purchase
 * callback, and gold, bought with diamonds. Both keep the enabled catalogue entries, draw nothing
 * when none are left, size a section from the entry count and fill its grid with cards whose
 * buttons call back into the context. The diamond section also consults the mobile billing service
 * and adds a status card while that is not ready, whereas the gold section depends on the
 * profile's diamond balance.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/iap/mobile_store_iap_service.h"
#include "platform/base/number_format.h"
#include "platform/canvas/layout.h"
#include "screens/commerce/store_screen_view.h"
#include "screens/commerce/store_section_parts.h"
#include "screens/commerce/store_sections.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {

namespace Ui = Platform::Canvas;
using CommerceKit::CommerceUi;
using Core::Iap::IapServiceState;
using Core::Iap::MobileStoreIapService;
using Core::Store::CurrencyExchangeDefinition;
using Core::Store::StoreProductDefinition;
using Core::Store::StoreProductKind;
using UI::GameLanguage;
using UI::ShopStyleUi;

namespace {

// SectionChrome has to cover the header and footer handed to the grid: 150 + 24 = 174, which
// leaves 6 of the 180 spare. Raising either one without raising it takes the difference out of the
// card rows.
constexpr float RowHeight = 340, SectionChrome = 180, GridHeader = 150, GridFooter = 24;

// Counts rows of three and rounds up, so a part-filled row gets its full height: 7 cards make
// ceil(7 / 3) = 3 rows and 3 * 340 + 180 = 1200. Without the cast, integer division would drop the
// last row before ceil saw it.
float GridSectionHeight(int count) { return std::ceil(static_cast<float>(count) / 3.0f) * RowHeight + SectionChrome; }

// A section whose grid sizes its cells from the section, so the section takes its height first.
Ui::Node& GridSection(Ui::Node& parent, const char* name, const char* title, int count, bool gold) {
    const float height = GridSectionHeight(count);
    Ui::Node& section = Parts::Section(parent, name, title, height, gold);
    section.Transform().SetSizeWithCurrentAnchors(Ui::Axis::Vertical, height);
    return section;
}

// Called while the service is in some state other than Ready, so anything but Error reads as still
// loading.
void BillingStatus(Ui::Node& parent, MobileStoreIapService& mobile) {
    Ui::Node& card = ShopStyleUi::Card("BillingStatus", parent, 0, 0, 1, 1, false).GetNode();
    card.AddComponent<Ui::LayoutElement>().SetPreferredHeight(150);
    const Platform::Color ink = UI::CrystalUi::Ink();
    const char* status = mobile.State() == IapServiceState::Error ? "商店價格載入失敗" : "正在載入商店價格";
    Parts::Label("Status", card, status, 28, {0.04f, 0.52f}, {0.65f, 0.93f}, ink, Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 18, 28);
    Parts::Label("StatusHelp", card, "請確認網路連線後重試", 22, {0.04f, 0.12f}, {0.65f, 0.48f}, ink,
                 Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 15, 22);
    // The button keeps this raw pointer, so the service must outlive the card.
    MobileStoreIapService* service = &mobile;
    Ui::Button& retry = UI::OrluneUi::Button(
        "BillingRetry", card, "重試", {0.69f, 0.18f}, {0.97f, 0.82f}, [service] { service->RetryProductLoad(); }, false,
        28);
    // Read once while building; the button does not follow later changes in the service until the
    // section is built again.
    retry.SetInteractable(mobile.CanRetryProducts());
}

} // namespace

float DiamondStoreSection::Height(int count) { return GridSectionHeight(count); }

float GoldExchangeStoreSection::Height(int count) { return GridSectionHeight(count); }

void DiamondStoreSection::Build(Ui::Node& parent, const StoreScreenContext& context) {
    if (!context.Catalog) return;
    std::vector<const StoreProductDefinition*> packs;
    for (const StoreProductDefinition& product : context.Catalog->Products)
        if (product.Enabled && product.Kind == StoreProductKind::DiamondPack) packs.push_back(&product);
    // Stable, so packs with equal SortOrder keep their catalogue order: 20, 10, 10 comes out as
    // the first 10, the second 10, then 20.
    std::stable_sort(packs.begin(), packs.end(), [](const StoreProductDefinition* a, const StoreProductDefinition* b) {
        return a->SortOrder < b->SortOrder;
    });
    if (packs.empty()) return;
    // Null both when the context has no service and when it has another kind; the code below
    // treats the two alike, as having no mobile billing.
    auto* mobile = dynamic_cast<MobileStoreIapService*>(context.Iap);
    // The status card goes in before the grid rather than replacing it, so the packs stay listed
    // while prices load.
    if (mobile && mobile->State() != IapServiceState::Ready) BillingStatus(parent, *mobile);

    const int count = static_cast<int>(packs.size());
    Ui::Node& section = GridSection(parent, "DiamondSection", "鑽石補給", count, false);
    Ui::Node& grid = ShopStyleUi::ProductGrid(section, "DiamondProducts", count, GridHeader, GridFooter).GetNode();
    const CommerceKit::CommercePurchaseContext purchase = PurchaseContextOf(context);
    int place = 0;
    for (const StoreProductDefinition* product : packs) {
        Ui::Node& card = ShopStyleUi::Card("Diamond_" + product->ProductId, grid, 0, 0, 1, 1, false).GetNode();
        const std::string price = CommerceUi::PriceLabel(*product, purchase);
        const bool canBuy = CommerceUi::CanPurchase(*product, purchase);
        // Ownership is read off the label text, so this literal has to stay equal to what
        // PriceLabel returns for a bought product.
        const bool completed = price == "已購買";
        const bool retryable =
            mobile && mobile->CanRetryProducts() && mobile->CanOfferProduct(product->PlatformProductId);
        if (!canBuy) {
            // A bought pack comes first; next, without mobile billing, a pack with a suggested
            // price of at least 1 points to mobile devices; otherwise the ribbon repeats the price
            // label.
            const std::string ribbon = completed                                    ? std::string("已購買")
                                       : !mobile && product->SuggestedPriceTwd >= 1 ? std::string("行動裝置購買")
                                                                                    : price;
            ShopStyleUi::ProductState(card, ribbon, completed, true);
        }
        Parts::RewardPile(card, 1, place++, {0.12f, 0.36f}, {0.88f, 0.69f});
        const std::string amount = GameLanguage::Number(product->DiamondAmount, "N0");
        Parts::Label("Amount", card, amount, 35, {0.05f, 0.7f}, {0.95f, 0.85f}, Platform::Color::White(),
                     Ui::TextAnchor::MiddleCenter)
            .SetBestFit(true, 22, 35);
        Parts::Label("ProductKind", card, "鑽石", 22, {0.05f, 0.27f}, {0.95f, 0.36f}, UI::CrystalUi::Ink(),
                     Ui::TextAnchor::MiddleCenter)
            .SetBestFit(true, 15, 22);
        // The tap asks the store again while its prices are out, rather than buying blind.
        Ui::Button& buy = ShopStyleUi::PriceButton(card, "Buy", GameLanguage::Translate(price),
                                                   [mobile, buyProduct = context.PurchaseIap, id = product->ProductId,
                                                    platformId = product->PlatformProductId] {
                                                       // The service is asked at tap time, since its state
                                                       // may have changed after the card was built. The
                                                       // callback and both ids are captured as copies, so
                                                       // the handler does not lean on the context or the
                                                       // pack list once Build returns.
                                                       if (mobile && mobile->CanOfferProduct(platformId) &&
                                                           mobile->State() != IapServiceState::Ready)
                                                           mobile->RetryProductLoad();
                                                       else if (buyProduct)
                                                           buyProduct(id);
                                                   });
        // A retryable pack keeps a live button even when it cannot be bought yet; otherwise the
        // retry branch above would be out of reach.
        ShopStyleUi::PurchaseState(buy, retryable || canBuy, completed);
    }
}

void GoldExchangeStoreSection::Build(Ui::Node& parent, const StoreScreenContext& context) {
    if (!context.Catalog) return;
    std::vector<const CurrencyExchangeDefinition*> exchanges;
    for (const CurrencyExchangeDefinition& exchange : context.Catalog->Exchanges)
        if (exchange.Enabled) exchanges.push_back(&exchange);
    if (exchanges.empty()) return;
    const int count = static_cast<int>(exchanges.size());
    Ui::Node& section = GridSection(parent, "GoldExchangeSection", "黃金", count, true);
    Ui::Node& grid = ShopStyleUi::ProductGrid(section, "ExchangeRows", count, GridHeader, GridFooter).GetNode();
    const Platform::Color ink = Parts::InkOn(true);
    int place = 0;
    for (const CurrencyExchangeDefinition* exchange : exchanges) {
        Ui::Node& card = ShopStyleUi::Card("ExchangeRow_" + exchange->ExchangeId, grid, 0, 0, 1, 1, true).GetNode();
        // A missing profile counts as unaffordable. A balance equal to the cost is enough, so 100
        // diamonds cover a 100-diamond exchange.
        const bool affordable = context.Profile && context.Profile->Currencies.Diamonds >= exchange->DiamondCost;
        if (!affordable) ShopStyleUi::ProductState(card, "鑽石不足", false, true);
        Parts::RewardPile(card, 0, place++, {0.12f, 0.36f}, {0.88f, 0.69f});
        Parts::Label("GoldAmount", card, GameLanguage::Number(exchange->GoldAmount, "N0"), 33, {0.05f, 0.7f},
                     {0.95f, 0.85f}, ink, Ui::TextAnchor::MiddleCenter)
            .SetBestFit(true, 20, 33);
        Parts::Label("ProductKind", card, "金幣", 22, {0.05f, 0.27f}, {0.95f, 0.36f}, ink, Ui::TextAnchor::MiddleCenter)
            .SetBestFit(true, 15, 22);
        const std::string price = "◆ " + GameLanguage::Number(exchange->DiamondCost, "N0");
        Ui::Button& button = ShopStyleUi::PriceButton(card, "Exchange_" + exchange->ExchangeId, price,
                                                      [exchangeGold = context.Exchange, id = exchange->ExchangeId] {
                                                          if (exchangeGold) exchangeGold(id);
                                                      });
        ShopStyleUi::PurchaseState(button, affordable, false);
    }
}

} // namespace Pelloran::Screens::Commerce
