#pragma once

#include <string>

#include "core/store/service/flash_sale.h"
#include "core/store/service/store_catalog.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "screens/commerce/store_screen_context.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "ui/kit/lobby_chrome.h"

namespace Pelloran::Screens::Commerce {

// What the price rules read of a store page's context.
CommerceKit::CommercePurchaseContext PurchaseContextOf(const StoreScreenContext& context);

// The daily flash sale: six offer cards in slot order, the next reset time and the gold re-roll.
struct FlashSaleStoreSection {
    static constexpr Platform::Color Sky{0.12f, 0.67f, 0.96f, 1};
    static constexpr Platform::Color SkyDeep{0.045f, 0.45f, 0.82f, 1};
    static constexpr Platform::Color RibbonGold{1, 0.68f, 0.12f, 1};
    static constexpr Platform::Color Paper{0.97f, 0.99f, 1, 1};
    static constexpr Platform::Color Ink{0.08f, 0.18f, 0.34f, 1};
    static constexpr int MaxOffers = 6;
    static constexpr float Height = 1120;

    static void Build(Platform::Canvas::Node& parent, const StoreScreenContext& context);
    // One offer in its grid cell; the index is not read.
    static void BuildOfferCard(Platform::Canvas::Node& grid, const Core::Store::FlashSaleOffer& offer, int index,
                               const StoreScreenContext& context);
    // The "HH:mm" of an instant on the device's clock.
    static std::string LocalClock(Platform::Time::TimePoint instant);

    // The older banner-style title with side panels, kept for the seasonal layouts.
    static Platform::Canvas::Node& BuildRibbon(Platform::Canvas::Node& parent);
    static Platform::Color OfferColor(Core::Store::FlashSaleOfferKind kind);
    static UI::LobbyIcon IconFor(Core::Store::FlashSaleOfferKind kind);
};

// The bundle sections, the legendary starter packs among them.
struct BundleStoreSection {
    static constexpr float Height = 600;
    static constexpr float StarterHeight = 580;

    static void Build(Platform::Canvas::Node& parent, const StoreScreenContext& context);
    static void BuildLegendaryStarter(Platform::Canvas::Node& parent, const StoreScreenContext& context,
                                      const Core::Store::StoreProductDefinition& product);
};

// The framed banner over the store, kept for the seasonal layouts.
struct FeaturedStoreSection {
    static constexpr float Height = 245;
    static void Build(Platform::Canvas::Node& parent, const StoreScreenContext& context);
};

} // namespace Pelloran::Screens::Commerce
