/*
 * Lays out the store's bundles, leaving out disabled ones, the separately offered starter and
 * once-only products already bought. The rest are sorted and drawn either as a general showcase
 * or, for ids on the legendary starter list, as a fuller card with its contents spelled out. Both
 * forms take price and availability from the same purchase context and send a press to the
 * context's PurchaseIap callback. The state is read at build time, so a completed purchase shows
 * after the section is built again.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/store/billing_identity.h"
#include "platform/base/number_format.h"
#include "screens/commerce/store_section_parts.h"
#include "screens/commerce/store_sections.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {

namespace Ui = Platform::Canvas;
using CommerceKit::CommerceUi;
using Core::Store::StoreProductDefinition;
using Core::Store::StoreProductKind;
using UI::GameLanguage;
using UI::ShopStyleUi;

namespace {

// The once-only starter kept apart from the store's bundles: it is offered on its own page.
constexpr std::string_view TaijiSpecialOffer = "taiji_special_offer";

// The id alone selects the starter layout; the product must still pass the bundle filter in Build
// to get that far.
bool IsLegendaryStarter(std::string_view productId) {
    const auto& ids = Core::Store::BillingIdentity::LegendaryStarterProducts;
    return std::find(ids.begin(), ids.end(), productId) != ids.end();
}

std::function<void()> Buy(const StoreScreenContext& context, const std::string& productId) {
    // The callback and the id are copied because the button outlives this call and the context
    // reference. An empty callback makes the press do nothing.
    return [purchase = context.PurchaseIap, productId] {
        if (purchase) purchase(productId);
    };
}

// A section with its showcase card behind the ribbon.
Ui::Node& ShowcaseSection(Ui::Node& parent, const StoreProductDefinition& product, float height, bool gold) {
    Ui::Node& section = Parts::Section(parent, "Bundle_" + product.ProductId, product.Title, height, true);
    // The first sibling is drawn first, so whatever the section holds already or gains later lies
    // over the card. The section is returned, not the card, and callers place their content
    // relative to the section.
    ShopStyleUi::Card("BundleShowcase", section, 0.01f, 0.025f, 0.99f, 0.765f, gold).GetNode().SetAsFirstSibling();
    return section;
}

} // namespace

void BundleStoreSection::Build(Ui::Node& parent, const StoreScreenContext& context) {
    if (!context.Catalog) return;
    const CommerceKit::CommercePurchaseContext purchase = PurchaseContextOf(context);
    // Pointers into the catalog's product list, used only within this call.
    std::vector<const StoreProductDefinition*> bundles;
    for (const StoreProductDefinition& product : context.Catalog->Products)
        if (product.Enabled && product.Kind == StoreProductKind::Bundle && product.ProductId != TaijiSpecialOffer &&
            !CommerceUi::IsPurchasedOnce(product, purchase))
            bundles.push_back(&product);
    // Bundles with equal SortOrder keep their catalog order, so the page doesn't shuffle between
    // builds.
    std::stable_sort(
        bundles.begin(), bundles.end(),
        [](const StoreProductDefinition* a, const StoreProductDefinition* b) { return a->SortOrder < b->SortOrder; });
    for (const StoreProductDefinition* product : bundles) {
        if (IsLegendaryStarter(product->ProductId)) {
            BuildLegendaryStarter(parent, context, *product);
            continue;
        }
        Ui::Node& section = ShowcaseSection(parent, *product, Height, true);
        // The ink must match the card: true here goes with the gold showcase above, as false goes
        // with the plain one in the starter.
        const Platform::Color ink = Parts::InkOn(true);
        const Core::Units::UnitDefinition* hero = Parts::FindUnit(context, product->FeaturedUnitId);
        // A hero without a still look keeps the crystal in its place, so the showcase never has a hole.
        if (!hero || !Parts::Thumbnail(section, "FeaturedLegendary", *hero, {0.06f, 0.35f}, {0.3f, 0.655f}))
            ShopStyleUi::RewardIcon(section, -1, {0.06f, 0.35f}, {0.3f, 0.655f});
        // The name depends on the hero alone, so it is shown even when the crystal stands in for a
        // missing picture.
        if (hero) {
            Parts::Label("FeaturedName", section, hero->DisplayName(), 25, {0.045f, 0.27f}, {0.315f, 0.345f}, ink,
                         Ui::TextAnchor::MiddleCenter)
                .SetBestFit(true, 16, 25);
        }
        Parts::Label("Detail", section, product->Description, 28, {0.34f, 0.29f}, {0.93f, 0.65f}, ink,
                     Ui::TextAnchor::MiddleLeft, false)
            .SetBestFit(true, 18, 28);
        // The label and CanPurchase below use one context, so price and button state describe the
        // same moment.
        const std::string price = CommerceUi::PriceLabel(*product, purchase);
        Ui::Button& buy = UI::OrluneUi::Button("Buy", section, price, {0.64f, 0.08f}, {0.95f, 0.29f},
                                               Buy(context, product->ProductId), true, 32);
        Parts::PurchaseState(buy, CommerceUi::CanPurchase(*product, purchase), false);
    }
}

void BundleStoreSection::BuildLegendaryStarter(Ui::Node& parent, const StoreScreenContext& context,
                                               const StoreProductDefinition& product) {
    Ui::Node& showcase = ShowcaseSection(parent, product, StarterHeight, false);
    // The starter's content is laid out on its showcase card: on the whole section its upper rows
    // would run under the title ribbon.
    Ui::Node& section = UI::UiFactory::Rect("StarterContent", showcase, {0.01f, 0.025f}, {0.99f, 0.765f});
    const Platform::Color ink = Parts::InkOn(false);
    const Core::Units::UnitDefinition* hero = Parts::FindUnit(context, product.FeaturedUnitId);
    if (hero) Parts::Thumbnail(section, "FeaturedLegendary", *hero, {0.045f, 0.28f}, {0.31f, 0.85f});
    // Falls back to the product's title when the unit isn't found or has an empty display name, so
    // the caption under the picture has a text to show.
    const std::string name = hero && !hero->DisplayName().empty() ? hero->DisplayName() : product.Title;
    Parts::Label("FeaturedName", section, name, 29, {0.035f, 0.12f}, {0.32f, 0.3f}, ink, Ui::TextAnchor::MiddleCenter)
        .SetBestFit(true, 18, 29);
    Parts::Label("Guarantee", section, "指定傳奇直接獲得", 33, {0.34f, 0.7f}, {0.94f, 0.93f}, ink,
                 Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 20, 33);
    ShopStyleUi::RewardIcon(section, 1, {0.34f, 0.46f}, {0.42f, 0.67f});
    // Copied so that the label's maker holds a plain number and not the product. The diamonds come
    // from the product, while the gold further down is a constant shared by the starters.
    const int32_t diamonds = product.DiamondAmount;
    Parts::Formatted(
        "Diamonds", section, [diamonds] { return GameLanguage::Format("{0:N0} 鑽石", diamonds); }, 26, {0.43f, 0.45f},
        {0.69f, 0.69f}, ink, Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 16, 26);
    ShopStyleUi::RewardIcon(section, 0, {0.67f, 0.46f}, {0.75f, 0.67f});
    Parts::Formatted(
        "Gold", section,
        [] { return GameLanguage::Format("{0:N0} 金幣", Core::Store::LegendaryCommerceContent::StarterGold); }, 26,
        {0.76f, 0.45f}, {0.975f, 0.69f}, ink, Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 16, 26);
    // The 20 is part of the phrase and not read from the product, so a change to the conversion
    // has to be made in this text and its translations too.
    Parts::Label("Duplicate", section, "已擁有英雄時轉為 20 個專屬星命碎片", 21, {0.34f, 0.32f}, {0.96f, 0.46f}, ink,
                 Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 15, 21);
    Parts::Label("Limit", section, "每帳號限購一次", 23, {0.35f, 0.08f}, {0.61f, 0.29f}, ink,
                 Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 15, 23);

    const CommerceKit::CommercePurchaseContext purchase = PurchaseContextOf(context);
    const bool canBuy = CommerceUi::CanPurchase(product, purchase);
    const std::string price = CommerceUi::PriceLabel(product, purchase);
    // Starts with an empty caption because FormatButton below supplies the text and can make it
    // again.
    Ui::Button& buy = UI::OrluneUi::Button("Buy", section, "", {0.6f, 0.055f}, {0.96f, 0.3f},
                                           Buy(context, product.ProductId), true, 28);
    const int32_t twd = product.SuggestedPriceTwd;
    // A starter that can be bought reads "購買" and its price. Otherwise the suggested price comes
    // first and PriceLabel's text follows in translation: with 990 the caption begins "NT$990 · ".
    Parts::FormatButton(buy, [canBuy, price, twd] {
        if (canBuy) return GameLanguage::Format("購買 {0}", price);
        return Platform::NumberFormat::Composite("NT${0} · {1}", {twd, GameLanguage::Translate(price)});
    });
    // The caption can be long once it holds both parts, so it may shrink from 28 down to 16 to fit
    // the button.
    Parts::ButtonLabel(buy).SetBestFit(true, 16, 28);
    Parts::PurchaseState(buy, canBuy, false);
}

} // namespace Pelloran::Screens::Commerce
