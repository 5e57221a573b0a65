/*
 * Lays out the current discounted offers as a grid of cards, with the daily reset time above and
 * the refresh actions below. Build sorts the snapshot's offers by slot, cuts them to the limit and
 * hands them to BuildOfferCard, which picks the art, wording, price and button state from the
 * offer. Taps leave through the context's callbacks and nothing here changes the snapshot, so a
 * claimed offer shows as such once the section is built again from new data.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/base/number_format.h"
#include "platform/canvas/layout.h"
#include "screens/commerce/store_section_parts.h"
#include "screens/commerce/store_sections.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/label_group_fit.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {

namespace Ui = Platform::Canvas;
using Core::Store::FlashSaleOffer;
using Core::Store::FlashSaleOfferKind;
using Core::Store::FlashSalePaymentKind;
using UI::GameLanguage;
using UI::OrluneUi;
using UI::ShopStyleUi;

// Shifts the UTC seconds by the local offset in force at that instant, not the one in force now,
// so a clock change before the reset is allowed for. At +480 minutes, 16:00 UTC gives 57600 +
// 28800 = 86400, which wraps to 0 and prints 00:00.
std::string FlashSaleStoreSection::LocalClock(Platform::Time::TimePoint instant) {
    const int64_t seconds =
        Platform::Time::ToUnixSeconds(instant) + int64_t{Platform::Time::LocalOffsetMinutes(instant)} * 60;
    // The % operator keeps the sign of its left side, so a negative sum has to be lifted back into
    // the day: -3600 stays -3600, becomes 82800 and reads 23:00.
    const int64_t ofDay = ((seconds % 86400) + 86400) % 86400;
    return Platform::NumberFormat::Format(ofDay / 3600, "00") + ":" +
           Platform::NumberFormat::Format(ofDay % 3600 / 60, "00");
}

void FlashSaleStoreSection::Build(Ui::Node& parent, const StoreScreenContext& context) {
    // A day without offers shows no empty shelf.
    if (!context.FlashSale || context.FlashSale->Offers.empty()) return;
    const Core::Store::FlashSaleSnapshot& sale = *context.FlashSale;
    Ui::Node& section = Parts::Section(parent, "FlashSaleSection", "限時特價商店", Height, true);
    // The grid sizes its cells from the section, so the section takes its height before the layout runs.
    section.Transform().SetSizeWithCurrentAnchors(Ui::Axis::Vertical, Height);

    Ui::Node& rotation = UI::UiFactory::Rect("RotationArea", section, {0, 1}, {1, 1}, {24, -180}, {-24, -130});
    const std::string clock = LocalClock(sale.NextDailyResetUtc);
    Parts::Formatted(
        "Rotation", rotation, [clock] { return GameLanguage::Format("每日 {0} 更新", clock); }, 23, {0, 0}, {1, 1},
        UI::CrystalUi::Ink(), Ui::TextAnchor::MiddleCenter)
        .SetFontStyle(Ui::FontStyle::Normal);

    std::vector<const FlashSaleOffer*> offers;
    for (const FlashSaleOffer& offer : sale.Offers) offers.push_back(&offer);
    // Sorting comes before the cut below, so the offers dropped are those with the highest slots,
    // not whichever came last in the snapshot. Offers sharing a slot keep their snapshot order.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const FlashSaleOffer* a, const FlashSaleOffer* b) { return a->Slot < b->Slot; });
    if (offers.size() > MaxOffers) offers.resize(MaxOffers);
    // The insets keep the cards clear of their neighbours: the reset line ends 180 below the top
    // edge, inside the 190 header, and the action strip ends 176 above the bottom, inside the 192
    // footer. Move one and the matching inset has to follow.
    Ui::GridLayoutGroup& grid =
        ShopStyleUi::ProductGrid(section, "FlashProducts", static_cast<int>(offers.size()), 190, 192);
    for (size_t i = 0; i < offers.size(); ++i) BuildOfferCard(grid.GetNode(), *offers[i], static_cast<int>(i), context);

    Ui::Node& actions = UI::UiFactory::Rect("RefreshActions", section, {0, 0}, {1, 0}, {24, 24}, {-24, 176});
    if (context.AdPrivacyOptions)
        OrluneUi::Button("AdPrivacy", actions, "廣告隱私選項", {0.27f, 0.62f}, {0.73f, 1}, context.AdPrivacyOptions,
                         false, 22);
    // The cost is part of the label; the callback takes no amount, so a new price needs new text
    // here too.
    Ui::Button& refresh = OrluneUi::Button("RefreshByGold", actions, "10,000 金幣刷新", {0.19f, 0.02f}, {0.81f, 0.6f},
                                           Parts::Guard(context.RefreshFlashSaleWithGold), true, 25);
    UI::UiButtonFeedback::Attach(refresh.GetNode()).DelayNavigationUntilRelease();
}

void FlashSaleStoreSection::BuildOfferCard(Ui::Node& grid, const FlashSaleOffer& offer, int,
                                           const StoreScreenContext& context) {
    const bool gold = offer.IsGuaranteedLegendary();
    Ui::Node& card = ShopStyleUi::Card("FlashOffer_" + std::to_string(offer.Slot), grid, 0, 0, 1, 1, gold).GetNode();
    // The ribbon and the price button share this word, so a claimed card says the same thing in
    // both places.
    const char* claimedWord = offer.IsDailyGift() ? "已領取" : "已售完";
    if (offer.IsClaimed) ShopStyleUi::ProductState(card, claimedWord, true, false);

    const Core::Units::UnitDefinition* unit = Parts::FindUnit(context, offer.UnitId);
    // An offer without a known unit, or whose unit has no default visual, falls through to a
    // generic reward icon instead of leaving a gap in the card.
    if (unit && unit->DefaultVisual()) {
        if (offer.Kind == FlashSaleOfferKind::UnitShard) {
            Ui::Node& portrait = UI::UiFactory::Rect("OfferPortrait", card, {0.2f, 0.405f}, {0.8f, 0.675f});
            MetaArt::PassRewardVisuals::Shard(portrait, unit->Id());
        } else {
            Parts::Thumbnail(card, "OfferPortrait", *unit, {0.2f, 0.405f}, {0.8f, 0.675f});
        }
    } else {
        ShopStyleUi::RewardIcon(card, offer.IsDailyGift() ? 0 : 2, {0.22f, 0.405f}, {0.78f, 0.675f});
    }

    const Platform::Color ink = Parts::InkOn(gold);
    Ui::Text& title = Parts::Label("OfferTitle", card, offer.Title, 26, {0.05f, 0.685f}, {0.95f, 0.9f}, ink,
                                   Ui::TextAnchor::MiddleCenter);
    title.SetBestFit(true, 18, 26);
    // The grid's titles share one size; a long one takes two lines.
    UI::LabelGroupFit::Bind(grid, {&title}, 21);
    // Daily gifts and guaranteed legendaries show fixed text and ignore the offer's own Detail, so
    // a change to the gift's amount has to be made here as well.
    const std::string detail = offer.IsDailyGift()             ? "2,000 金幣"
                               : offer.IsGuaranteedLegendary() ? "傳奇英雄 ×1"
                                                               : offer.Detail;
    Parts::Label("OfferDetail", card, detail, 22, {0.045f, 0.275f}, {0.955f, 0.395f}, ink, Ui::TextAnchor::MiddleCenter,
                 false)
        .SetBestFit(true, 16, 22);

    std::string price;
    // Claimed wins over the payment kind, so a free gift already taken no longer reads as free.
    // Any payment other than Free is shown as a gold cost.
    if (offer.IsClaimed)
        price = claimedWord;
    else if (offer.Payment == FlashSalePaymentKind::Free)
        price = "免費";
    else
        price = "● " + GameLanguage::Number(offer.GoldCost, "N0");
    // Though this is a reference, capturing it by value below copies the function itself, so the
    // button still works after the context is gone.
    const std::function<void(const std::string&)>& purchase = context.PurchaseFlashSale;
    // The price button shows its text as given, so a word is translated here.
    Ui::Button& button =
        ShopStyleUi::PriceButton(card, "ClaimOffer", GameLanguage::Translate(price), [purchase, id = offer.OfferId] {
            if (purchase) purchase(id);
        });
    // Live while the offer is unclaimed and a callback exists. The player's gold is not compared
    // with the cost here.
    ShopStyleUi::PurchaseState(button, !offer.IsClaimed && static_cast<bool>(purchase), offer.IsClaimed);
}

Ui::Node& FlashSaleStoreSection::BuildRibbon(Ui::Node& parent) {
    Ui::Node& ribbon = UI::UiFactory::Rect("FlashSaleRibbon", parent, {0, 1}, {1, 1}, {0, -150}, {0, 0});
    // The side pieces are made before the band so that it covers their inner ends: the left one
    // runs to 0.12 and the band starts at 0.08, hiding 0.04 of the width, and the right side
    // mirrors this.
    for (const auto& [name, left, right] :
         {std::tuple{"RibbonSideLeft", 0.0f, 0.12f}, std::tuple{"RibbonSideRight", 0.88f, 1.0f}}) {
        Ui::Image& side = UI::UiFactory::Panel(name, ribbon, SkyDeep, {left, 0.18f}, {right, 0.82f});
        side.SetSprite(OrluneUi::PillSprite());
        side.SetType(Ui::ImageType::Sliced);
        side.SetRaycastTarget(false);
    }
    Ui::Image& band = UI::UiFactory::Panel("TitleRibbon", ribbon, RibbonGold, {0.08f, 0.05f}, {0.92f, 0.95f});
    band.SetSprite(OrluneUi::PillSprite());
    band.SetType(Ui::ImageType::Sliced);
    band.SetRaycastTarget(false);
    Parts::Label("RibbonTitle", band.GetNode(), "★  限時特價商店  ★", 35, {0.04f, 0.08f}, {0.96f, 0.92f}, Ink,
                 Ui::TextAnchor::MiddleCenter)
        .SetBestFit(true, 22, 35);
    return ribbon;
}

Platform::Color FlashSaleStoreSection::OfferColor(FlashSaleOfferKind kind) {
    switch (kind) {
    case FlashSaleOfferKind::DailyGift: return {0.28f, 0.76f, 0.42f, 1};
    case FlashSaleOfferKind::SummonTicket: return {0.45f, 0.38f, 0.91f, 1};
    case FlashSaleOfferKind::LegendaryUnit: return {1, 0.64f, 0.1f, 1};
    // Unit shards land here too, along with any kind added later.
    default: return Sky;
    }
}

UI::LobbyIcon FlashSaleStoreSection::IconFor(FlashSaleOfferKind kind) {
    switch (kind) {
    case FlashSaleOfferKind::DailyGift: return UI::LobbyIcon::Coin;
    case FlashSaleOfferKind::SummonTicket: return UI::LobbyIcon::Gem;
    case FlashSaleOfferKind::UnitShard: return UI::LobbyIcon::Star;
    case FlashSaleOfferKind::LegendaryUnit: return UI::LobbyIcon::Chest;
    default: return UI::LobbyIcon::Star;
    }
}

} // namespace Pelloran::Screens::Commerce
