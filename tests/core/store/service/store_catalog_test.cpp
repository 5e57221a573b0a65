/*
 * Checks the store catalogue from both ends: the authored asset must load and agree with the
 * product ids, reward tables and unit definitions it refers to, and malformed JSON must be refused
 * with a reason. The first test reads real assets through the asset database, so a change to that
 * data can fail it with no change to code. The lookup test fills a catalogue by hand and so skips
 * parsing, while the last one feeds JSON to the parser.
 */
#include "core/store/service/store_catalog.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/rewards/reward_catalog.h"
#include "core/store/billing_identity.h"
#include "platform/assets/asset_database.h"

using namespace Pelloran::Core::Store;
using nlohmann::json;
using Pelloran::Platform::AssetDatabase;

TEST(StoreCatalog, TheAuthoredCatalogueLoadsWithEveryProductTheGameSellsByName) {
    AssetDatabase& db = AssetDatabase::Default();
    const auto catalog = db.Load<StoreCatalog>(StoreCatalog::ResourcePath);
    ASSERT_TRUE(catalog);
    // An empty string is Validate's answer for a catalogue with no complaint.
    EXPECT_EQ(catalog->Validate(), "");
    const auto rewards =
        db.Load<Pelloran::Core::Rewards::RewardCatalog>(Pelloran::Core::Rewards::RewardCatalog::ResourcePath);
    ASSERT_TRUE(rewards);

    for (std::string_view id : BillingIdentity::MonthlyPacks) {
        const StoreProductDefinition* product = catalog->Product(id);
        ASSERT_TRUE(product) << id;
        EXPECT_EQ(product->Kind, StoreProductKind::MonthlyAgreement);
        // Counted instead of looked up, so that two agreements sharing one product fail as surely
        // as none: a purchase must lead to exactly one.
        int agreements = 0;
        for (const MonthlyAgreementDefinition& a : catalog->MonthlyAgreements) {
            if (a.ProductId != id) continue;
            ++agreements;
            EXPECT_TRUE(rewards->Find(a.ImmediateRewardTableId)) << a.ImmediateRewardTableId;
            EXPECT_TRUE(rewards->Find(a.DailyRewardTableId)) << a.DailyRewardTableId;
        }
        EXPECT_EQ(agreements, 1) << id;
    }
    // Every starter features a legendary hero of the game and sells once.
    for (std::string_view id : BillingIdentity::LegendaryStarterProducts) {
        const StoreProductDefinition* product = catalog->Product(id);
        ASSERT_TRUE(product) << id;
        EXPECT_EQ(product->Kind, StoreProductKind::Bundle);
        EXPECT_EQ(product->PurchaseLimit, 1);
        // The path is made from the id, so FeaturedUnitId must match the asset's name: starfall
        // would read Definitions/Units/Unit_starfall.
        const auto hero = db.LoadJson("Definitions/Units/Unit_" + product->FeaturedUnitId);
        ASSERT_TRUE(hero) << product->FeaturedUnitId;
        // Rarity 1 is the legendary value. A definition without the field reads as -1 and fails,
        // instead of passing unnoticed.
        EXPECT_EQ(hero->value("rarity", -1), 1) << product->FeaturedUnitId << " is not legendary";
    }
    const struct {
        const char* Id;
        StoreProductKind Kind;
        int32_t Limit;
        // The authored price a preview shows before the store answers.
        const char* PriceLabel;
    } named[] = {{"taiji_special_offer", StoreProductKind::Bundle, 1, ""},
                 {"collector_pass_monthly_330", StoreProductKind::PremiumBattlePass, 0, "NT$330"},
                 {"trophy_road_lifetime_990", StoreProductKind::LifetimeRoadCard, 1, ""}};
    for (const auto& n : named) {
        const StoreProductDefinition* product = catalog->Product(n.Id);
        ASSERT_TRUE(product) << n.Id;
        EXPECT_EQ(product->Kind, n.Kind) << n.Id;
        EXPECT_EQ(product->PurchaseLimit, n.Limit) << n.Id;
        // Compared as text, so an empty label in the table demands that the product carries none.
        EXPECT_EQ(product->PriceLabel, n.PriceLabel) << n.Id;
    }
    int packs = 0;
    for (const StoreProductDefinition& p : catalog->Products) {
        EXPECT_FALSE(p.Title.empty()) << p.ProductId;
        EXPECT_GT(p.SuggestedPriceTwd, 0) << p.ProductId;
        if (p.Kind == StoreProductKind::DiamondPack) ++packs;
    }
    // A lower bound, so more packs can join the catalogue without touching this check.
    EXPECT_GE(packs, 4);
    EXPECT_FALSE(catalog->Exchanges.empty());
    for (const CurrencyExchangeDefinition& e : catalog->Exchanges) EXPECT_TRUE(e.Enabled) << e.ExchangeId;
}

TEST(StoreCatalog, LookupsAnswerTheFirstRecordOfAnId) {
    StoreCatalog c;
    c.Products.resize(2);
    // Two products share one id, which the parser would refuse as listed twice. Filling the object
    // by hand allows it and shows that the search stops at the first match.
    c.Products[0].ProductId = c.Products[1].ProductId = "a";
    c.Products[0].PlatformProductId = "first";
    c.Products[1].PlatformProductId = "second";
    c.Exchanges = {{"x", 1, 2, true}};
    c.MonthlyAgreements.push_back({});
    c.MonthlyAgreements[0].AgreementId = "m";
    EXPECT_EQ(c.Product("a")->PlatformProductId, "first");
    EXPECT_EQ(c.Product("b"), nullptr);
    EXPECT_EQ(c.Exchange("x")->GoldAmount, 2);
    EXPECT_EQ(c.Exchange("y"), nullptr);
    // Compares addresses: the lookup gives a pointer into the catalogue's own vector, not a copy,
    // so adding agreements later could leave it dangling.
    EXPECT_EQ(c.MonthlyAgreement("m"), &c.MonthlyAgreements[0]);
    EXPECT_EQ(c.MonthlyAgreement("n"), nullptr);
}

TEST(StoreCatalog, AMalformedCatalogueIsRefusedWithItsReason) {
    // Reason is only a part of the expected message. The later texts fill in what other checks ask
    // for, so that the defect meant is the one reported: the product listed twice has a
    // DiamondAmount of 1 in both records, and the agreements with a bad benefit or duration name a
    // product of Kind 3.
    const struct {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {R"([])", "the catalogue must be an object"},
        {R"({"$type": "RewardCatalog"})", "not a store catalogue"},
        {R"({"products": {}})", "'products' must be a list"},
        {R"({"products": [3]})", "products[0] must be an object"},
        {R"({"products": [{"ProductId": 7}]})", "products[0]: 'ProductId' must be text"},
        {R"({"products": [{"ProductId": "p", "PlatformProductId": "p", "DiamondAmount": 1.5}]})",
         "'DiamondAmount' must be a whole number"},
        {R"({"products": [{"ProductId": "p", "PlatformProductId": "p", "Enabled": "yes"}]})",
         "'Enabled' must be true or false"},
        {R"({"products": [{"PlatformProductId": "p"}]})", "'ProductId' is missing"},
        {R"({"products": [{"ProductId": "p", "PlatformProductId": "p", "DiamondAmount": 1},
                          {"ProductId": "p", "PlatformProductId": "q", "DiamondAmount": 1}]})",
         "listed twice"},
        {R"({"products": [{"ProductId": "p", "PlatformProductId": "p", "Kind": 9}]})", "'Kind' is unknown"},
        {R"({"products": [{"ProductId": "p", "PlatformProductId": "p", "Kind": 0}]})", "needs a 'DiamondAmount'"},
        {R"({"exchanges": [{"ExchangeId": "x", "DiamondCost": 0, "GoldAmount": 5}]})", "must be at least 1"},
        {R"({"monthlyAgreements": [{"AgreementId": "m", "ProductId": "nothing"}]})",
         "names no monthly agreement product"},
        {R"({"products": [{"ProductId": "p", "PlatformProductId": "p", "Kind": 3}],
             "monthlyAgreements": [{"AgreementId": "m", "ProductId": "p", "Benefits": [1, 7]}]})",
         "unknown benefit"},
        {R"({"products": [{"ProductId": "p", "PlatformProductId": "p", "Kind": 3}],
             "monthlyAgreements": [{"AgreementId": "m", "ProductId": "p", "DurationDays": 0}]})",
         "'DurationDays' must lie between"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(StoreCatalog::FromAsset(json::parse(c.Text), error), nullptr) << c.Text;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Text << ": " << error;
    }
    // Through the asset database a bad file reads as missing.
    EXPECT_EQ(StoreCatalog::FromAsset(json::parse(R"({"products": 1})"), AssetDatabase::Default(), "x"), nullptr);
    std::string error;
    // An object with no lists is a valid empty catalogue, in contrast to the bare list refused
    // above. A missing $type is accepted too, while a wrong one is refused.
    const auto empty = StoreCatalog::Parse(json::object(), error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->Products.empty());
}
