#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/iap/iap_service.h"
#include "core/profile/player_profile.h"
#include "core/store/service/store_catalog.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::CommerceKit {

// What a commerce page knows of its buyer and the store when it prices a product; every field may be
// absent.
struct CommercePurchaseContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    // The bundles the game server says this player owns.
    const std::set<std::string, std::less<>>* VerifiedBundles = nullptr;
    // The real one is a Core::Iap::MobileStoreIapService.
    const Core::Iap::IIapService* Iap = nullptr;
};

// The commerce pages' shared pieces: the scroll list the store, pass and growth pages fill, the state
// card of a page that cannot show, and the price rules of paid products.
struct CommerceUi {
    // A clipped viewport name + "Viewport" at (0.025, 0.022)-(0.975, 0.978) of the root, tinted dark
    // unless light, scrolling vertically (elastic, deceleration 0.12, sensitivity 48), holding a
    // top-anchored name + "Content" that stacks its children by their preferred heights (margins
    // 8/8/12/48, spacing 24); returns the content.
    static Platform::Canvas::Node& ScrollContent(Platform::Canvas::Node& root, const std::string& name, bool light);

    // A card of the list, of that preferred height: an OrluneUi card outlined in the accent, its face
    // a deep surface (a pale one when light) tinted toward it, with an accent rail and the "Title"
    // along its top; returns the card.
    static Platform::Canvas::Node& Section(Platform::Canvas::Node& parent, std::string name, std::string_view title,
                                           float height, Platform::Color accent, bool light = false);

    // An error or loading card "StatePanel" at (0.07, 0.27)-(0.93, 0.73) of the root with a shield,
    // a "Title" (36) and a muted "Detail" (25), and a "Retry" "重試" button only with a retry action.
    static Platform::Canvas::Node& State(Platform::Canvas::Node& root, std::string_view title, std::string_view detail,
                                         std::function<void()> retry = {});

    // A product limited to one purchase that this player already bought (the profile's purchases or
    // the server's verified bundles).
    static bool IsPurchasedOnce(const Core::Store::StoreProductDefinition& product,
                                const CommercePurchaseContext& context);
    // The store reports the product available at a price that is not blank, and it is not bought once.
    static bool CanPurchase(const Core::Store::StoreProductDefinition& product, const CommercePurchaseContext& context);
    // The price shown on a product's button: "已購買" once bought; a mobile store that may offer it
    // without a price yet reads "重新載入" after a failed load, else "載入價格中"; without a mobile store
    // a diamond pack's suggested price ("NT$170"); else the store's price, else "尚未開放".
    static std::string PriceLabel(const Core::Store::StoreProductDefinition& product,
                                  const CommercePurchaseContext& context);

    static constexpr Platform::Color ViewportTint{0.02f, 0.05f, 0.12f, 0.08f};
    static constexpr float Deceleration = 0.12f;
    static constexpr float Sensitivity = 48;
    static constexpr float Spacing = 24;
    // The title band along a section's top, in pixels from its top edge.
    static constexpr float SectionTitleTop = 6;
    static constexpr float SectionTitleBottom = 50;
};

} // namespace Pelloran::Screens::CommerceKit
