/*
 * Gives store tests ready-made records, a context wired to them and helpers that read the built
 * nodes by name. A test adjusts the catalogue, profile or context first, then calls a section's
 * Build, then checks texts and presses buttons. The context points at the fixture's own data, so
 * later changes to the profile or units are seen by the next build, while nodes already built have
 * to be built again.
 */
#pragma once

// Store pages built from records in a phone-sized scene: a catalogue, a flash sale, a profile, and
// purchase services standing in for the plain and the mobile store.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/store/service/flash_sale.h"
#include "core/store/service/store_catalog.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/commerce/store_screen_context.h"
#include "tests/support/stand_in_stores.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Commerce::Testing {

using Core::Iap::IapProductInfo;
using Core::Iap::IapServiceState;
using Core::Store::FlashSaleOffer;
using Core::Store::FlashSaleOfferKind;
using Core::Store::FlashSalePaymentKind;
using Core::Store::StoreProductDefinition;
using Core::Store::StoreProductKind;

using Pelloran::Testing::FakeMobileStore;
using Pelloran::Testing::PlainStore;

// Id and title are the same text, and the store id is "play." plus the id, so a test selling a
// price must use the prefixed form. No purchase limit or suggested price is set here.
inline StoreProductDefinition Product(std::string id, StoreProductKind kind, int32_t sortOrder = 0) {
    StoreProductDefinition p;
    p.ProductId = id;
    p.PlatformProductId = "play." + id;
    p.Kind = kind;
    p.Title = id;
    p.Description = "星辰禮包";
    p.SortOrder = sortOrder;
    p.DiamondAmount = 600;
    return p;
}

// The offer id follows from the slot, as slot 3 gives "offer-3", so two offers with one slot also
// share an id.
inline FlashSaleOffer Offer(int32_t slot, FlashSaleOfferKind kind, FlashSalePaymentKind payment, int32_t gold = 0) {
    FlashSaleOffer o;
    o.OfferId = "offer-" + std::to_string(slot);
    o.Slot = slot;
    o.Kind = kind;
    o.Payment = payment;
    o.Title = "每日補給";
    o.Detail = "召喚券 ×1";
    o.GoldCost = gold;
    return o;
}

class StoreScreenTest : public UI::Testing::StyleKitTest {
protected:
    StoreScreenTest() {
        catalog = std::make_shared<Core::Store::StoreCatalog>();
        context.Catalog = catalog;
        context.Profile = &profile;
        context.Units = &units;
    }

    static Platform::Canvas::Node* Find(const Platform::Canvas::Node& under, std::string_view name) {
        return under.FindDescendant(name, true);
    }
    static std::string TextOf(const Platform::Canvas::Node& under, std::string_view name) {
        const Platform::Canvas::Node* node = under.FindDescendant(name, true);
        if (!node) return "<none: " + std::string(name) + ">";
        if (const auto* text = node->GetComponent<Platform::Canvas::Text>()) return text->GetText();
        if (auto* button = node->GetComponent<Platform::Canvas::Button>())
            return UI::CrystalUi::Label(*button).GetText();
        return "<no text: " + std::string(name) + ">";
    }
    static Platform::Canvas::Button* ButtonOf(const Platform::Canvas::Node& under, std::string_view name) {
        const Platform::Canvas::Node* node = under.FindDescendant(name, true);
        return node ? node->GetComponent<Platform::Canvas::Button>() : nullptr;
    }
    // The names of the node's children, in order.
    static std::vector<std::string> ChildNames(const Platform::Canvas::Node& node) {
        std::vector<std::string> names;
        for (size_t i = 0; i < node.ChildCount(); ++i) names.push_back(node.Child(i).Name());
        return names;
    }
    // units starts empty, so tests that need a known hero call this first. It appends, and a
    // second call would list the definitions twice.
    void LoadUnits() {
        for (auto& unit : Platform::AssetDatabase::Default().LoadAll<Core::Units::UnitDefinition>("Definitions/Units"))
            units.push_back(unit);
    }

    std::shared_ptr<Core::Store::StoreCatalog> catalog;
    Core::Profile::PlayerProfile profile;
    Core::Profile::UnitDefinitionList units;
    // Declared last and so destroyed first, before the profile and units it points to.
    StoreScreenContext context;
};

} // namespace Pelloran::Screens::Commerce::Testing
