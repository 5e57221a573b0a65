/*
 * Builds the monthly agreement page under a root node: a wallet section first, then a card for
 * each enabled agreement in sort order. Balances, active state, remaining days and price are read
 * once while the page is built and copied into the label makers. A language change therefore
 * rewrites the words around the same numbers, and a purchase or claim shows only after Build runs
 * again. Presses leave through the context's Purchase and ClaimDaily callbacks; the profile,
 * catalog and service are only read here.
 */
#include "screens/commerce/monthly_agreement_screen_view.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/iap/iap_service.h"
#include "core/profile/player_profile.h"
#include "core/store/service/monthly_agreement_service.h"
#include "core/store/service/store_catalog.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Commerce {

namespace Ui = Platform::Canvas;
using Core::Store::MonthlyAgreementDefinition;
using Platform::Color;
using UI::GameLanguage;
using UI::UiFactory;

namespace {

constexpr Color WalletAccent{0.93f, 0.42f, 0.48f, 1};
constexpr Color ButtonBase{0.16f, 0.12f, 0.22f, 1};
constexpr Color ActiveFill{0.18f, 0.48f, 0.36f, 1};
constexpr Color ActiveBorder{0.45f, 1, 0.68f, 1};
constexpr Color IdleFill{0.3f, 0.31f, 0.36f, 1};
constexpr Color IdleBorder{0.52f, 0.54f, 0.6f, 1};
// Stands in for the wallet heading's day count only when no agreement is listed.
constexpr int32_t DefaultDurationDays = 30;

// Returns the amount of the first entry with this id, so a second entry with the same id would not
// be added to it. A null profile and an item the player lacks both read as zero.
int32_t ItemCount(const Core::Profile::PlayerProfile* profile, std::string_view itemId) {
    if (!profile) return 0;
    for (const Core::Profile::InventoryEntry& entry : profile->Inventory)
        if (entry.ItemId == itemId) return entry.Amount;
    return 0;
}

// A label of the kit in the body weight whose text is made again after each language change.
Ui::Text& Label(std::string name, Ui::Node& parent, std::function<std::string()> make, float size, Color color,
                Ui::TextAnchor alignment, Platform::Vector2 min, Platform::Vector2 max) {
    Ui::Text& text = UiFactory::Text(std::move(name), parent, "", size, color, alignment, min, max);
    text.SetFontStyle(Ui::FontStyle::Normal);
    // The maker is kept beyond this call, so what it captures must be owned by value; the callers
    // below copy strings and numbers rather than hold references.
    return UI::VexmoorText::Reformat(text, std::move(make));
}

// The pointers lead into the catalog's own vector, so they hold only while that vector is
// unchanged. Build uses them up before it returns.
std::vector<const MonthlyAgreementDefinition*> Listed(const Core::Store::StoreCatalog& catalog) {
    std::vector<const MonthlyAgreementDefinition*> listed;
    for (const MonthlyAgreementDefinition& agreement : catalog.MonthlyAgreements)
        if (agreement.Enabled) listed.push_back(&agreement);
    // Agreements with equal SortOrder keep their catalog order: orders 2, 1, 1 come out as the
    // second, the third, then the first.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto* a, const auto* b) { return a->SortOrder < b->SortOrder; });
    return listed;
}

// The store's price of the agreement's product, when it sells it now.
std::optional<std::string> StorePrice(const MonthlyAgreementDefinition& agreement,
                                      const MonthlyAgreementScreenContext& context) {
    // An empty result closes the card's purchase button, so a missing store service, an unknown
    // product and an unavailable product all look the same to the player.
    if (!context.Iap) return std::nullopt;
    const Core::Store::StoreProductDefinition* product = context.Catalog->Product(agreement.ProductId);
    if (!product) return std::nullopt;
    const std::optional<Core::Iap::IapProductInfo> info = context.Iap->Product(product->PlatformProductId);
    // An empty price counts as blank as well, because all_of is true over an empty range. The
    // character is taken as unsigned since isspace is undefined for negative values, which the
    // bytes of a currency sign can be where char is signed.
    const bool blank = !info || std::all_of(info->LocalizedPrice.begin(), info->LocalizedPrice.end(),
                                            [](unsigned char c) { return std::isspace(c) != 0; });
    if (!info || !info->Available || blank) return std::nullopt;
    return info->LocalizedPrice;
}

// The kit's framed surface keeps its pale rim; the card's buttons are edged in their own border.
Ui::Button& Edged(Ui::Button& button, Color border) {
    if (auto* face = button.GetNode().GetComponent<Ui::Image>()) UiFactory::AddOutline(*face, border, {2, -2});
    return button;
}

// White letters read on the gold and the pale silver faces too once they carry the deep caption rim.
void Captioned(Ui::Button& button) {
    if (Ui::Node* label = button.GetNode().FindChild("Label"))
        UI::VexmoorText::OutlineCaption(*label->GetComponent<Ui::Text>());
}

// Turns the card's texts white except the three whose names mark a colour of their own. A new
// label that should keep its colour must have its name added to this test.
void Whiten(Ui::Node& card) {
    std::vector<Ui::Text*> texts;
    card.GetComponentsInChildren(texts, true);
    for (Ui::Text* text : texts) {
        const std::string& name = text->GetNode().Name();
        if (name != "Title" && name != "Description" && name != "State") text->SetColor(Color::White());
    }
}

void Wallet(Ui::Node& scroll, const MonthlyAgreementScreenContext& context,
            const std::vector<const MonthlyAgreementDefinition*>& listed) {
    // The heading has room for one duration, so it takes that of the agreement sorted first, even
    // if later ones run for a different number of days.
    const int32_t days = listed.empty() ? DefaultDurationDays : listed.front()->DurationDays;
    Ui::Node& wallet = CommerceKit::CommerceUi::Section(
        scroll, "MonthlyAgreementWallet", GameLanguage::Format("超值月卡 · {0} 日協議", days), 250, WalletAccent);
    // Section received a finished string; binding the title to a maker lets it follow a language
    // change like the other labels.
    if (Ui::Node* title = wallet.FindChild("Title"))
        UI::VexmoorText::Reformat(*title->GetComponent<Ui::Text>(),
                                  [days] { return GameLanguage::Format("超值月卡 · {0} 日協議", days); });
    Label("Notice", wallet, [] { return GameLanguage::Translate("啟用後每日登入領取補給，讓養成穩定前進。"); }, 28,
          Color::White(), Ui::TextAnchor::MiddleCenter, {0.05f, 0.43f}, {0.95f, 0.8f});
    // The three amounts are taken out here so that the label's maker holds plain numbers and never
    // reaches back to the profile.
    const Core::Profile::PlayerProfile* profile = context.Profile;
    const int32_t diamonds = profile ? profile->Currencies.Diamonds : 0;
    const int32_t gems = ItemCount(profile, "premium_gem");
    const int32_t shards = ItemCount(profile, "legendary_shard");
    Label("Balances", wallet,
          [=] { return GameLanguage::Format("鑽石 {0:N0}　寶石 {1:N0}　傳奇自選碎片 {2:N0}", diamonds, gems, shards); },
          26, {1, 0.88f, 0.72f, 1}, Ui::TextAnchor::MiddleCenter, {0.04f, 0.08f}, {0.96f, 0.4f});
}

// The card's seal in its accent, one gilt rim more for each card further down the list.
void Emblem(Ui::Node& card, Color accent, int32_t tier) {
    Ui::Node& box = UI::StarCourtArt::Square(card, "Emblem", 0.82f, 0.8f, 0.95f, 0.985f);
    // Tiers start at 1, so the first card already has one rim; past MaxRims further cards look
    // alike.
    UI::StarCourtArt::Medal(box, "Seal", UI::StarCourtMedal::Cut::Seal, accent, 0, 0, 1, 1,
                            std::min(tier, UI::StarCourtMedal::MaxRims));
}

void Card(Ui::Node& scroll, const MonthlyAgreementDefinition& agreement, const MonthlyAgreementScreenContext& context,
          int32_t tier) {
    const Color accent = MonthlyAgreementScreenView::Accent(agreement.AgreementId);
    Ui::Node& card =
        CommerceKit::CommerceUi::Section(scroll, "Agreement_" + agreement.AgreementId, agreement.Title, 510, accent);
    if (auto* face = card.GetComponent<Ui::Image>()) face->SetColor(UI::OrluneUi::Surface());
    Emblem(card, accent, tier);
    const Core::Store::MonthlyAgreementService& service = *context.Service;
    // Activity and today's claim are separate answers: an agreement can be active with nothing
    // left to claim today.
    const bool active = service.IsActive(agreement.AgreementId);
    const int32_t remaining = service.RemainingDays(agreement.AgreementId);
    const bool claimable = service.CanClaimDaily(agreement.AgreementId);

    // The description and the day count are copied into the maker, which may run long after this
    // call when the language changes.
    Label("Description", card,
          [description = agreement.Description, days = agreement.DurationDays] {
              return GameLanguage::Translate(description) + "\n" +
                     GameLanguage::Format("有效期間：啟用日起 {0} 天", days);
          },
          30, {0.91f, 0.92f, 0.96f, 1}, Ui::TextAnchor::UpperLeft, {0.055f, 0.44f}, {0.945f, 0.8f});
    if (active)
        Label("State", card, [remaining] { return GameLanguage::Format("已啟用 · 剩餘約 {0} 天", remaining); }, 28,
              {0.48f, 1, 0.68f, 1}, Ui::TextAnchor::MiddleLeft, {0.055f, 0.32f}, {0.48f, 0.45f});
    else
        Label("State", card, [] { return GameLanguage::Translate("尚未啟用"); }, 28, {0.82f, 0.84f, 0.9f, 1},
              Ui::TextAnchor::MiddleLeft, {0.055f, 0.32f}, {0.48f, 0.45f});

    const std::optional<std::string> price = StorePrice(agreement, context);
    // Moves the accent 35% of the way to ButtonBase so the face is darker than its edge. For the
    // gold accent red goes from 1 to 1 + (0.16 - 1) * 0.35 = 0.706 and green from 0.68 to 0.484.
    const Color fill{accent.r + (ButtonBase.r - accent.r) * 0.35f, accent.g + (ButtonBase.g - accent.g) * 0.35f,
                     accent.b + (ButtonBase.b - accent.b) * 0.35f, 1};
    const Color edge{accent.r, accent.g, accent.b, 1};
    Ui::Button& purchase = UiFactory::RoyalButton(
        "Purchase_" + agreement.AgreementId, card, price.value_or("尚未開放"), fill, edge,
        [purchaseAction = context.Purchase, product = agreement.ProductId] {
            if (purchaseAction) purchaseAction(product);
        },
        {0.055f, 0.08f}, {0.47f, 0.3f}, {}, {}, 30, UI::UiSurfaceStyle::CommercialRounded, Color::White());
    Edged(purchase, edge);
    // The store's own price is shown as it comes, in its own currency.
    if (price)
        if (Ui::Node* label = purchase.GetNode().FindChild("Label"))
            UI::VexmoorText::Literal(*label->GetComponent<Ui::Text>());
    Captioned(purchase);
    // The price alone decides this: an active agreement whose product has a price can still be
    // pressed.
    purchase.SetInteractable(price.has_value());

    // Claimable is tested first, then active. An active agreement already claimed today reads
    // "今日已領取", and one never started reads "啟用後可領取".
    const char* claimLabel = claimable ? "領取今日獎勵" : active ? "今日已領取" : "啟用後可領取";
    // The colours follow active rather than claimable, so the button stays green for the rest of
    // the day after a claim, though it can't be pressed.
    const Color claimEdge = active ? ActiveBorder : IdleBorder;
    Ui::Button& claim = UiFactory::RoyalButton(
        "Claim_" + agreement.AgreementId, card, claimLabel, active ? ActiveFill : IdleFill, claimEdge,
        [claimAction = context.ClaimDaily, id = agreement.AgreementId] {
            if (claimAction) claimAction(id);
        },
        {0.53f, 0.08f}, {0.945f, 0.3f}, {}, {}, 30, UI::UiSurfaceStyle::CommercialRounded, Color::White());
    Edged(claim, claimEdge);
    Captioned(claim);
    claim.SetInteractable(claimable);
    // Runs last because it only reaches texts that already exist, the two button captions among
    // them.
    Whiten(card);
}

} // namespace

Color MonthlyAgreementScreenView::Accent(std::string_view agreementId) {
    if (agreementId == "monthly-copper") return {0.83f, 0.48f, 0.31f, 1};
    if (agreementId == "monthly-silver") return {0.48f, 0.62f, 0.76f, 1};
    return {1, 0.68f, 0.13f, 1};
}

void MonthlyAgreementScreenView::Build(Ui::Node* root, const MonthlyAgreementScreenContext* context) {
    // Only these four are required. A null profile shows zero balances, a null Iap leaves the
    // purchase buttons closed, and an empty callback makes its press do nothing.
    if (!root || !context || !context->Catalog || !context->Service) return;
    Ui::Node& scroll = CommerceKit::CommerceUi::ScrollContent(*root, "MonthlyAgreementScroll", false);
    const std::vector<const MonthlyAgreementDefinition*> listed = Listed(*context->Catalog);
    // The wallet is drawn even when no agreement is enabled.
    Wallet(scroll, *context, listed);
    int32_t tier = 0;
    for (const MonthlyAgreementDefinition* agreement : listed) Card(scroll, *agreement, *context, ++tier);
}

} // namespace Pelloran::Screens::Commerce
