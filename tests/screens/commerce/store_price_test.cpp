// The price rules of paid products: the label on a product's button, whether it can be bought, and
// the once-only purchases.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "screens/commerce_kit/commerce_ui.h"
#include "tests/screens/commerce/store_test_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {
namespace {

using CommerceKit::CommercePurchaseContext;
using CommerceKit::CommerceUi;
using Core::Iap::IapServiceState;
using Testing::FakeMobileStore;
using Testing::PlainStore;
using Testing::Product;
using Testing::StoreProductKind;

// Picks which fake, if either, goes into the context. With None the context keeps a null store, so
// the label can only come from the catalogue price or the purchase record.
enum class Store { None, Plain, Mobile };

// One row of the table: the first fields set up the product, store and profile, and the last two
// are the expected label and whether a purchase is allowed.
struct PriceCase {
    const char* name;
    Store store;
    StoreProductKind kind;
    // Catalogue price in TWD, copied into SuggestedPriceTwd. Zero counts as no price to show: the
    // free row expects 尚未開放 and not NT$0.
    int32_t suggested;
    // What the store reports: none, or a price and whether it is on sale.
    const char* reported;
    // Passed on together with the reported price, so it has no effect in rows where that price is
    // null.
    bool available;
    // Set on the mobile fake alone; in the None and Plain rows the value is not used.
    IapServiceState state;
    // False gives the mobile fake a list holding just "other", which leaves out the product
    // "pack". True keeps the fake's default.
    bool offerable;
    bool boughtOnce;
    const char* label;
    bool canPurchase;
};

// The rows pin down which rule wins. A past once-only purchase beats a valid store price. On
// mobile a price that is blank or off sale reads as still loading, and a failed load asks for a
// reload unless the store does not offer the product. On the plain store a diamond pack suggested
// at 170 shows NT$170 although the store says NT$175, while a bundle with the same numbers shows
// NT$175.
const PriceCase PriceCases[] = {
    {"bought once", Store::Mobile, StoreProductKind::Bundle, 0, "NT$330", true, IapServiceState::Ready, true, true,
     "已購買", false},
    {"bought once without a store", Store::None, StoreProductKind::DiamondPack, 170, nullptr, false,
     IapServiceState::Ready, true, true, "已購買", false},
    {"mobile price", Store::Mobile, StoreProductKind::DiamondPack, 170, "US$4.99", true, IapServiceState::Ready, true,
     false, "US$4.99", true},
    {"mobile failed load", Store::Mobile, StoreProductKind::DiamondPack, 170, nullptr, false, IapServiceState::Error,
     true, false, "重新載入", false},
    {"mobile loading", Store::Mobile, StoreProductKind::Bundle, 0, nullptr, false, IapServiceState::Loading, true,
     false, "載入價格中", false},
    {"mobile blank price", Store::Mobile, StoreProductKind::Bundle, 0, "  ", true, IapServiceState::Ready, true, false,
     "載入價格中", false},
    {"mobile off sale", Store::Mobile, StoreProductKind::Bundle, 0, "NT$90", false, IapServiceState::Ready, true, false,
     "載入價格中", false},
    {"mobile never offers it", Store::Mobile, StoreProductKind::DiamondPack, 170, nullptr, false,
     IapServiceState::Error, false, false, "尚未開放", false},
    {"mobile store price over the suggested one", Store::Mobile, StoreProductKind::DiamondPack, 170, "NT$175", true,
     IapServiceState::Ready, false, false, "NT$175", true},
    {"no store, diamond pack", Store::None, StoreProductKind::DiamondPack, 1490, nullptr, false, IapServiceState::Ready,
     true, false, "NT$1,490", false},
    {"plain store, diamond pack", Store::Plain, StoreProductKind::DiamondPack, 170, "NT$175", true,
     IapServiceState::Ready, true, false, "NT$170", true},
    {"plain store, bundle", Store::Plain, StoreProductKind::Bundle, 170, "NT$175", true, IapServiceState::Ready, true,
     false, "NT$175", true},
    {"plain store, unknown bundle", Store::Plain, StoreProductKind::Bundle, 170, nullptr, false, IapServiceState::Ready,
     true, false, "尚未開放", false},
    {"no store, free suggested price", Store::None, StoreProductKind::DiamondPack, 0, nullptr, false,
     IapServiceState::Ready, true, false, "尚未開放", false},
};

TEST(StorePrice, ThePriceLabelAndWhetherItCanBeBought) {
    for (const PriceCase& c : PriceCases) {
        SCOPED_TRACE(c.name);
        // Both fakes are new for each row, so a price sold in one row cannot leak into the next.
        PlainStore plain;
        FakeMobileStore mobile;
        mobile.state = c.state;
        if (!c.offerable) mobile.offerable = {"other"};
        auto product = Product("pack", c.kind);
        product.SuggestedPriceTwd = c.suggested;
        // A null price must skip Sell, so that the store has no entry at all. That differs from
        // the blank-price row, where an entry exists but its text is only spaces.
        if (c.reported) {
            plain.Sell(product.PlatformProductId, c.reported, c.available);
            mobile.Sell(product.PlatformProductId, c.reported, c.available);
        }
        Core::Profile::PlayerProfile profile;
        if (c.boughtOnce) {
            // Both parts are needed to count as bought once: a limit of 1 and the product's id in
            // the profile.
            product.PurchaseLimit = 1;
            profile.PurchasedProductIds = {"pack"};
        }
        // The second member, the verified set, stays null, so here the profile alone can mark a
        // product as bought.
        CommercePurchaseContext context{&profile, nullptr, nullptr};
        if (c.store == Store::Plain) context.Iap = &plain;
        if (c.store == Store::Mobile) context.Iap = &mobile;
        EXPECT_EQ(CommerceUi::PriceLabel(product, context), c.label);
        // Checked apart from the label because a readable price does not imply a sale: without a
        // store the 1490 pack shows NT$1,490 yet cannot be bought.
        EXPECT_EQ(CommerceUi::CanPurchase(product, context), c.canPurchase);
    }
}

// The catalogue's 1490 is grouped with a dot, giving NT$1.490. A store text equal to the catalogue
// price in its usual form, NT$1,490, is regrouped the same way, while other store text stays
// untouched, even US$1,490.00 with its English comma.
TEST(StorePrice, VietnameseReadsTheCataloguePriceInItsOwnMarksAndAStoresPriceAsWritten) {
    struct Case {
        const char* name;
        Store store;
        const char* reported;
        const char* label;
    };
    const Case cases[] = {
        {"suggested, no store", Store::None, nullptr, "NT$1.490"},
        {"the catalogue's price echoed by the store", Store::Mobile, "NT$1,490", "NT$1.490"},
        {"the store's own text", Store::Mobile, "49.000 ₫", "49.000 ₫"},
        {"the store's own text, grouped the English way", Store::Mobile, "US$1,490.00", "US$1,490.00"},
    };
    // The selected language is shared state outside this test, so it is set before any label is
    // asked for and put back at the end.
    UI::GameLanguage::Select("vi");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMobileStore mobile;
        auto product = Product("pack", StoreProductKind::DiamondPack);
        product.SuggestedPriceTwd = 1490;
        if (c.reported) mobile.Sell(product.PlatformProductId, c.reported, true);
        Core::Profile::PlayerProfile profile;
        CommercePurchaseContext context{&profile, nullptr, nullptr};
        if (c.store == Store::Mobile) context.Iap = &mobile;
        EXPECT_EQ(CommerceUi::PriceLabel(product, context), c.label);
    }
    // Later tests expect labels in the source language. A failed EXPECT does not end the test, so
    // a mismatch in the loop still reaches this line.
    UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
}

// The limit must be exactly 1, and the id must be in the profile or the verified set. Limits of 0
// and 2 give false even when the profile holds the id.
TEST(StorePrice, OnlyOnceOnlyProductsCountAsBoughtOnce) {
    const std::set<std::string, std::less<>> verified{"verified"};
    struct Case {
        const char* id;
        int32_t limit;
        bool inProfile, withVerified, expected;
    } cases[] = {{"pack", 1, true, false, true},       {"verified", 1, false, true, true},
                 {"verified", 1, false, false, false}, {"pack", 0, true, true, false},
                 {"pack", 2, true, false, false},      {"pack", 1, false, true, false}};
    for (const Case& c : cases) {
        auto product = Product(c.id, StoreProductKind::Bundle);
        product.PurchaseLimit = c.limit;
        Core::Profile::PlayerProfile profile;
        // The extra "other" entry makes the lookup search past an id that does not match.
        if (c.inProfile) profile.PurchasedProductIds = {"other", c.id};
        const CommercePurchaseContext context{&profile, c.withVerified ? &verified : nullptr, nullptr};
        EXPECT_EQ(CommerceUi::IsPurchasedOnce(product, context), c.expected)
            << c.id << " limit " << c.limit << (c.inProfile ? " in profile" : "")
            << (c.withVerified ? " verified" : "");
    }
    // Without a profile only the verified set is read.
    auto product = Product("verified", StoreProductKind::Bundle);
    product.PurchaseLimit = 1;
    // A null profile must be accepted, with the verified set alone deciding.
    EXPECT_TRUE(CommerceUi::IsPurchasedOnce(product, {nullptr, &verified, nullptr}));
    // With neither source present the answer is false, although the limit is still 1.
    EXPECT_FALSE(CommerceUi::IsPurchasedOnce(product, {}));
}

} // namespace
} // namespace Pelloran::Screens::Commerce
