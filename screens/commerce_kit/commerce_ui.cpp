/*
 * Builds the list, cards and error panel that commerce pages share, and decides from the buyer's
 * purchases and the store's answer whether a paid product can be bought and what its button reads.
 * CanPurchase and PriceLabel both go through StorePrice and IsPurchasedOnce, so a product labelled
 * as bought is also refused. Nothing is remembered between calls, so a page has to ask again after
 * a purchase or a price load. Section sizes its card through a LayoutElement, which works under a
 * stacking parent such as the node ScrollContent returns.
 */
#include "screens/commerce_kit/commerce_ui.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/iap/mobile_store_iap_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::CommerceKit {

using namespace Platform::Canvas;
using Core::Iap::IapServiceState;
using Core::Iap::MobileStoreIapService;
using Core::Store::StoreProductDefinition;
using Core::Store::StoreProductKind;

namespace {

// Moves each colour channel the given share of the way. Alpha stays that of from, so a face at
// 0.97 keeps 0.97 whatever the accent's alpha is.
Platform::Color Toward(Platform::Color from, Platform::Color to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount, from.b + (to.b - from.b) * amount,
            from.a};
}

// An empty text counts as blank too, since all_of is true when there is nothing to test.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The store's price of the product, when it reports the product on sale at a price.
std::optional<std::string> StorePrice(const StoreProductDefinition& product, const CommercePurchaseContext& context) {
    if (!context.Iap) return std::nullopt;
    const std::optional<Core::Iap::IapProductInfo> info = context.Iap->Product(product.PlatformProductId);
    // A product the store knows but does not offer, or offers without a readable price, is treated
    // like one it does not know.
    if (!info || !info->Available || Blank(info->LocalizedPrice)) return std::nullopt;
    return info->LocalizedPrice;
}

} // namespace

Node& CommerceUi::State(Node& root, std::string_view title, std::string_view detail, std::function<void()> retry) {
    Image& panel = UI::CrystalUi::Card("StatePanel", root, {0.07f, 0.27f}, {0.93f, 0.73f}, 0);
    Node& card = panel.GetNode();
    UI::LobbyChrome::Icon(card, UI::LobbyIcon::Shield, {0.38f, 0.64f}, {0.62f, 0.92f});
    Text& heading = UI::UiFactory::Text("Title", card, title, 36, UI::CrystalUi::Ink(), TextAnchor::MiddleCenter,
                                        {0.06f, 0.47f}, {0.94f, 0.62f});
    heading.SetBestFit(true, 24, 36);
    Text& body = UI::UiFactory::Text("Detail", card, detail, 25, UI::CrystalUi::MutedInk(), TextAnchor::UpperCenter,
                                     {0.08f, 0.27f}, {0.92f, 0.45f});
    body.SetBestFit(true, 18, 25);
    // An empty function makes no button, so a caller without a way to retry just leaves the
    // argument out.
    if (retry) UI::OrluneUi::Button("Retry", card, "重試", {0.3f, 0.07f}, {0.7f, 0.22f}, std::move(retry), true, 30);
    return card;
}

bool CommerceUi::IsPurchasedOnce(const StoreProductDefinition& product, const CommercePurchaseContext& context) {
    // Only a limit of exactly 1 can lock a product; with any other limit it stays open however
    // often it was bought.
    if (product.PurchaseLimit != 1) return false;
    if (context.Profile) {
        const auto& bought = context.Profile->PurchasedProductIds;
        if (std::find(bought.begin(), bought.end(), product.ProductId) != bought.end()) return true;
    }
    // Either record is enough. The server's set is still asked when the profile lacks the product,
    // and with neither present the answer is no.
    return context.VerifiedBundles && context.VerifiedBundles->contains(product.ProductId);
}

bool CommerceUi::CanPurchase(const StoreProductDefinition& product, const CommercePurchaseContext& context) {
    return StorePrice(product, context).has_value() && !IsPurchasedOnce(product, context);
}

std::string CommerceUi::PriceLabel(const StoreProductDefinition& product, const CommercePurchaseContext& context) {
    if (IsPurchasedOnce(product, context)) return "已購買";
    const std::optional<std::string> price = StorePrice(product, context);
    // The cast of a null store gives null, so having no store at all follows the same path as
    // having one that is not mobile.
    const auto* mobile = dynamic_cast<const MobileStoreIapService*>(context.Iap);
    if (mobile && !price && mobile->CanOfferProduct(product.PlatformProductId))
        return mobile->State() == IapServiceState::Error ? "重新載入" : "載入價格中";
    // This comes before the store's own price, so without a mobile store a diamond pack shows its
    // catalogue price even if CanPurchase says no.
    if (!mobile && product.Kind == StoreProductKind::DiamondPack && product.SuggestedPriceTwd > 0)
        return UI::GameLanguage::Numbers(product.SuggestedPriceText());
    // A store's own price text is written for its locale and shown as it is; the catalogue's invariant
    // price (what the desktop store answers) takes the language's marks.
    if (price && *price == product.SuggestedPriceText()) return UI::GameLanguage::Numbers(*price);
    return price.value_or("尚未開放");
}

Node& CommerceUi::ScrollContent(Node& root, const std::string& name, bool light) {
    Image& viewport = UI::UiFactory::Panel(name + "Viewport", root, light ? Platform::Color{1, 1, 1, 0} : ViewportTint,
                                           {0.025f, 0.022f}, {0.975f, 0.978f});
    viewport.GetNode().AddComponent<RectMask>();
    Node& content = UI::UiFactory::Rect(name + "Content", viewport.GetNode(), {0, 1}, {1, 1});
    // With the pivot on the top edge the content grows downwards, so its first card stays at the
    // head of the list.
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetOffsets({0, 0}, {0, 0});
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({8, 8, 12, 48});
    layout.SetSpacing(Spacing);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    layout.SetChildControlSize(true, true);
    // Cards are stretched to the full width but not in height, or spare room would be shared out
    // among them.
    layout.SetChildForceExpand(true, false);
    // The fitter gives the content the height of its stack, which is what the ScrollRect scrolls
    // over. Three cards of 300 with two gaps of 24 take 948 before padding.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.GetNode().AddComponent<ScrollRect>();
    scroll.SetViewport(&viewport.GetNode());
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);
    scroll.SetDecelerationRate(Deceleration);
    scroll.SetScrollSensitivity(Sensitivity);
    return content;
}

Node& CommerceUi::Section(Node& parent, std::string name, std::string_view title, float height, Platform::Color accent,
                          bool light) {
    const Platform::Color base = light ? Platform::Color{0.96f, 0.95f, 0.99f, 0.97f} : UI::OrluneUi::Surface();
    Node& card = UI::OrluneUi::Card(std::move(name), parent, {0, 1}, {1, 1}, accent, Toward(base, accent, 0.14f));
    auto& element = card.AddComponent<LayoutElement>();
    element.SetPreferredHeight(height);
    // The minimum equals the preferred height, so a parent short of room cannot squeeze the card.
    element.SetMinHeight(height);
    // Both vertical anchors sit on the top edge, so the offsets are distances below it: the rail
    // runs from 12 down to 44, a little inside the title band of 6 to 50.
    Image& rail = UI::UiFactory::Panel("TitleRail", card, accent, {0.025f, 1}, {0.034f, 1},
                                       {0, -SectionTitleBottom + 6}, {0, -SectionTitleTop - 6});
    rail.SetRaycastTarget(false);
    // If the card is given a layout group of its own, the rail keeps its place and takes no slot.
    rail.GetNode().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    // On a deep face the title takes a lightened accent, so each card reads as its own.
    const Platform::Color ink = light ? UI::CrystalUi::Ink() : Toward(Platform::Color::White(), accent, 0.22f);
    Text& heading = UI::UiFactory::DisplayText("Title", card, title, 34, ink, TextAnchor::MiddleLeft, {0.052f, 1},
                                               {0.95f, 1}, {0, -SectionTitleBottom}, {0, -SectionTitleTop});
    heading.SetBestFit(true, 22, 34);
    return card;
}

} // namespace Pelloran::Screens::CommerceKit
