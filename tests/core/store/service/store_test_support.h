/*
 * Builds the fixed units, rewards and catalogue that store tests share, so a test starts from
 * known ids and amounts. The pieces refer to one another by plain strings: monthly agreements name
 * a product and two rewards, and bundles name a hero. Renaming an id in one builder therefore
 * means renaming it in the others too. Each call creates new objects, so editing a returned
 * catalogue does not leak into another test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "core/store/service/store_catalog.h"
#include "core/units/unit_definition.h"
#include "platform/base/time.h"

namespace Pelloran::Tests {

namespace StoreTest {

using Core::Rewards::RewardType;
using Core::Store::StoreProductKind;

// The result is unwrapped without a check, so the text has to be a valid round-trip timestamp.
inline Platform::Time::TimePoint At(const char* text) { return Platform::Time::ParseRoundTrip(text).value(); }

// The unit is configured while still mutable and handed out as const. It has no visual.
inline std::shared_ptr<const Core::Units::UnitDefinition> Unit(const std::string& id, Core::Units::UnitRarity rarity) {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure(id, id, 24.0f, 1.0f, rarity, nullptr);
    return unit;
}

// The commercial starters, three legendary heroes and a few others to sell shards of.
inline Core::Profile::UnitDefinitionList StoreUnits() {
    using Core::Units::UnitRarity;
    Core::Profile::UnitDefinitionList units;
    for (const char* id : {"flare", "frost", "volt", "stone", "bloom"}) units.push_back(Unit(id, UnitRarity::Common));
    for (const char* id : {"starfall", "frostqueen", "stormcrown"}) units.push_back(Unit(id, UnitRarity::Legendary));
    units.push_back(Unit("taiji", UnitRarity::Epic));
    units.push_back(Unit("prism", UnitRarity::Rare));
    return units;
}

inline std::shared_ptr<Core::Rewards::RewardCatalog> StoreRewards() {
    auto catalog = std::make_shared<Core::Rewards::RewardCatalog>();
    // These ids are the ones the monthly agreements in Catalog() name. A reward may hold several
    // entries: copper-daily pairs 60 diamonds with 2000 gold.
    catalog->Configure({
        {"copper-now", {{RewardType::Diamond, 300}}},
        {"copper-daily", {{RewardType::Diamond, 60}, {RewardType::Gold, 2000}}},
        {"silver-now", {{RewardType::Diamond, 680}}},
        {"silver-daily", {{RewardType::Diamond, 100}, {RewardType::GachaTicket, 1}}},
    });
    return catalog;
}

inline Core::Store::StoreProductDefinition Product(std::string id, StoreProductKind kind, int32_t diamonds = 0,
                                                   int32_t limit = 0, std::string unit = {}) {
    Core::Store::StoreProductDefinition p;
    p.ProductId = id;
    // Both ids are the same string, so a test can use either one to name the product.
    p.PlatformProductId = id;
    p.Kind = kind;
    p.Title = "商品";
    p.DiamondAmount = diamonds;
    p.PurchaseLimit = limit;
    p.FeaturedUnitId = std::move(unit);
    // One fixed price whatever the id says, so a test that depends on price has to set its own.
    p.SuggestedPriceTwd = 170;
    return p;
}

inline std::shared_ptr<Core::Store::StoreCatalog> Catalog() {
    using Core::Store::MonthlyAgreementBenefit;
    auto c = std::make_shared<Core::Store::StoreCatalog>();
    // "nobody" is deliberately absent from StoreUnits(), which gives tests a bundle whose hero
    // cannot be found.
    c->Products = {
        Product("diamonds_small", StoreProductKind::DiamondPack, 60),
        Product("legendary_starter_starfall", StoreProductKind::Bundle, 680, 1, "starfall"),
        Product("taiji_special_offer", StoreProductKind::Bundle, 300, 1, "taiji"),
        Product("unknown_hero_bundle", StoreProductKind::Bundle, 0, 1, "nobody"),
        Product("collector_pass_monthly_330", StoreProductKind::PremiumBattlePass),
        Product("monthly_copper_twd170", StoreProductKind::MonthlyAgreement),
        Product("monthly_silver_twd330", StoreProductKind::MonthlyAgreement),
        Product("trophy_road_lifetime_990", StoreProductKind::LifetimeRoadCard, 0, 1),
        Product("retired_pack", StoreProductKind::DiamondPack, 10),
    };
    // Reaches retired_pack by position, so it has to stay the last product; an entry added after
    // it would be disabled instead.
    c->Products.back().Enabled = false;
    c->Exchanges = {{"gold-small", 50, 10000, true}, {"gold-retired", 10, 1000, false}};
    c->MonthlyAgreements = {
        {"monthly-copper",
         "monthly_copper_twd170",
         "銅星月卡",
         "NT$170",
         "",
         30,
         "copper-now",
         "copper-daily",
         {},
         10,
         true},
        {"monthly-silver",
         "monthly_silver_twd330",
         "銀星月卡",
         "NT$330",
         "",
         30,
         "silver-now",
         "silver-daily",
         {MonthlyAgreementBenefit::TrialDoubleSpeed},
         20,
         true},
    };
    return c;
}

} // namespace StoreTest

} // namespace Pelloran::Tests
