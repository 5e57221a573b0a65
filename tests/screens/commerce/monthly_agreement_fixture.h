#pragma once

// The monthly agreements page built from records: a catalogue of agreements and their products, a
// player's profile behind the agreement service on a set clock, and a store that sells by platform id.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/store/service/monthly_agreement_service.h"
#include "core/store/service/store_catalog.h"
#include "platform/base/time.h"
#include "screens/commerce/monthly_agreement_screen_view.h"
#include "tests/screens/commerce/store_test_fixture.h"

namespace Pelloran::Screens::Commerce::Testing {

inline Platform::Time::TimePoint Utc(const char* text) { return Platform::Time::ParseRoundTrip(text).value(); }

inline Core::Store::MonthlyAgreementDefinition Agreement(std::string id, int32_t sortOrder, bool enabled = true) {
    Core::Store::MonthlyAgreementDefinition a;
    a.AgreementId = id;
    a.ProductId = id + "_product";
    a.Title = "銅星月卡";
    a.Description = "立即獲得 300 鑽石，30 天內每日可領 60 鑽石與 2,000 金幣。";
    a.DailyRewardTableId = id + "-daily";
    a.SortOrder = sortOrder;
    a.Enabled = enabled;
    return a;
}

// Owns what a page is built from; Bought and ClaimedToday set the player's record of an agreement.
struct MonthlyPage {
    MonthlyPage() {
        context.Profile = &players.Profile();
        context.Catalog = catalog.get();
        context.Service = &service;
        context.Iap = &store;
        context.Purchase = [this](const std::string& id) { purchased.push_back(id); };
        context.ClaimDaily = [this](const std::string& id) { claimed.push_back(id); };
    }
    // Lists the agreement with its product, sold at the price (none: not sold).
    void List(const Core::Store::MonthlyAgreementDefinition& agreement, std::string price = "NT$170") {
        catalog->MonthlyAgreements.push_back(agreement);
        Core::Store::StoreProductDefinition product;
        product.ProductId = agreement.ProductId;
        product.PlatformProductId = "play." + agreement.ProductId;
        product.Kind = Core::Store::StoreProductKind::MonthlyAgreement;
        catalog->Products.push_back(product);
        if (!price.empty()) store.Sell(product.PlatformProductId, std::move(price));
    }
    // Bought at now, running until expiry.
    void Bought(std::string_view id, Platform::Time::TimePoint expiry) {
        Core::Profile::MonthlyAgreementProgressData entry;
        entry.AgreementId = std::string(id);
        entry.PurchasedAtUtc = Platform::Time::FormatRoundTrip(now);
        entry.ExpiresAtUtc = Platform::Time::FormatRoundTrip(expiry);
        entry.DailyClaimLimit = 30;
        players.Profile().MonthlyAgreements.push_back(entry);
    }
    void ClaimedToday(std::string_view id) {
        players.Profile().MonthlyAgreementFor(id)->LastClaimDateUtc =
            Platform::Time::FormatDate(Platform::Time::UtcDate(now));
    }

    std::shared_ptr<Core::Store::StoreCatalog> catalog = std::make_shared<Core::Store::StoreCatalog>();
    Core::Profile::PlayerService players{std::make_shared<Core::Profile::MemoryPlayerRepository>(), {}, "p1"};
    Platform::Time::TimePoint now = Utc("2027-03-10T12:00:00Z");
    Core::Store::MonthlyAgreementService service{&players, catalog, nullptr, [this] { return now; }};
    PlainStore store;
    MonthlyAgreementScreenContext context;
    std::vector<std::string> purchased, claimed;
};

} // namespace Pelloran::Screens::Commerce::Testing
