/*
 * Follows store purchases into the player's profile. FulfillValidatedPurchase takes a product id
 * and a receipt, grants the content and records both the product and the order id.
 * PurchaseIapProduct goes by the attached purchase service: the development one grants without a
 * receipt, a platform one does not. ExchangeGold trades diamonds for gold under a request id.
 * Order and request ids keep a repeat from paying twice, so a check for a new payment uses a new
 * one.
 */
#include "core/store/service/store_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/iap/development_iap_service.h"
#include "core/iap/mobile_store_iap_service.h"
#include "core/store/service/monthly_agreement_service.h"
#include "tests/core/store/service/store_test_support.h"

using namespace Pelloran::Core;
using namespace Pelloran::Core::Store;
using namespace Pelloran::Tests::StoreTest;
using Pelloran::Core::Profile::PlayerProfile;
namespace Time = Pelloran::Platform::Time;

namespace {

bool Has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

int32_t Item(PlayerProfile& p, const std::string& id) { return p.InventoryFor(id).Amount; }

// Store and monthly service share the players, catalogue, rewards and clock, so an agreement sold
// through one can be queried through the other. Members hold pointers to those declared above
// them, so their order must be kept.
struct Fixture {
    // Balances start at zero, so that each check reads what was paid.
    Fixture() { players.Profile().Currencies.Gold = players.Profile().Currencies.Diamonds = 0; }

    std::shared_ptr<Profile::MemoryPlayerRepository> repository = std::make_shared<Profile::MemoryPlayerRepository>();
    Profile::PlayerService players{repository, StoreUnits(), "p1", true};
    Rewards::RewardService rewards{&players, StoreRewards()};
    std::shared_ptr<StoreCatalog> catalog = Catalog();
    Iap::DevelopmentIapService development{{}};
    Time::TimePoint now = At("2027-01-15T12:00:00Z");
    Time::UtcNow clock = [this] { return now; };
    MonthlyAgreementService monthly{&players, catalog, &rewards, clock};
    StoreService store{&players, catalog, &rewards, &development, &monthly, clock};

    PlayerProfile& P() { return players.Profile(); }
    // Gives a receipt that can be granted as it stands; a test that wants a refusal then spoils
    // one field. The default season is the one of the fixture's clock, January 2027.
    static Iap::IapPurchaseResult Receipt(std::string product, std::string order,
                                          std::string season = "monthly-2027-01") {
        Iap::IapPurchaseResult r;
        r.Success = true;
        r.ReceiptValidated = true;
        r.ProductId = std::move(product);
        r.TransactionId = std::move(order);
        r.PurchaseSeasonId = std::move(season);
        return r;
    }
};

} // namespace

TEST(StoreService, EachKindOfValidatedPurchaseGrantsItsContentAndRecordsTheReceipt) {
    // Before prepares the profile and Check reads the outcome. The starter stands twice, as its
    // unit is unlocked for a new owner but turns into 20 shards for a player who has it; the 50000
    // gold comes either way.
    const struct {
        const char* Product;
        const char* Message;
        std::function<void(Fixture&)> Before;
        std::function<void(Fixture&)> Check;
    } cases[] = {
        {"diamonds_small", "鑽石已送達。", {}, [](Fixture& f) { EXPECT_EQ(f.P().Currencies.Diamonds, 60); }},
        {"legendary_starter_starfall",
         "傳奇啟航禮已入帳，可至角色與錢包查看。",
         {},
         [](Fixture& f) {
             EXPECT_TRUE(Has(f.P().UnlockedUnits, "starfall"));
             EXPECT_EQ(Item(f.P(), "unit_shard:starfall"), 0);
             EXPECT_EQ(f.P().Currencies.Diamonds, 680);
             EXPECT_EQ(f.P().Currencies.Gold, 50000);
         }},
        {"legendary_starter_starfall", "傳奇啟航禮已入帳，可至角色與錢包查看。",
         [](Fixture& f) { f.P().UnlockedUnits.push_back("starfall"); },
         [](Fixture& f) {
             EXPECT_EQ(Item(f.P(), "unit_shard:starfall"), 20);
             EXPECT_EQ(f.P().Currencies.Gold, 50000);
         }},
        {"taiji_special_offer",
         "太極獎勵已送達；已擁有時轉為 20 個太極星命碎片。",
         {},
         [](Fixture& f) {
             EXPECT_TRUE(Has(f.P().UnlockedUnits, "taiji"));
             EXPECT_EQ(f.P().Currencies.Diamonds, 300);
             EXPECT_EQ(f.P().Currencies.Gold, 0);
         }},
        {"monthly_copper_twd170",
         "每日獎勵可在月卡頁領取，期滿不會自動續費。",
         {},
         [](Fixture& f) {
             // These are the agreement's immediate diamonds. The daily reward is left to be
             // claimed, which the last check of this case confirms.
             EXPECT_EQ(f.P().Currencies.Diamonds, 300);
             EXPECT_TRUE(f.monthly.IsActive("monthly-copper"));
             EXPECT_EQ(f.monthly.RemainingDays("monthly-copper"), 30);
             EXPECT_TRUE(f.monthly.CanClaimDaily("monthly-copper"));
         }},
        {"collector_pass_monthly_330", "本季典藏已啟用。",
         [](Fixture& f) {
             // Leaves the pass in the previous season, so the purchase has to move it to January
             // as well as enable the premium track.
             f.P().BattlePass.SeasonId = "monthly-2026-12";
             f.P().BattlePass.ClaimedFreeLevels = {1};
         },
         [](Fixture& f) {
             EXPECT_TRUE(f.P().BattlePass.PremiumOwned);
             EXPECT_EQ(f.P().BattlePass.SeasonId, "monthly-2027-01");
             EXPECT_TRUE(f.P().BattlePass.ClaimedFreeLevels.empty()); // the old season's claims went with it
         }},
        {"trophy_road_lifetime_990",
         "里程碑永久卡已啟用。",
         {},
         [](Fixture& f) { EXPECT_EQ(f.P().Currencies.Diamonds, 0); }},
    };
    int order = 0;
    for (const auto& c : cases) {
        Fixture f;
        // An empty std::function throws when called, so cases without preparation must skip this
        // step.
        if (c.Before) c.Before(f);
        const std::string id = "GPA." + std::to_string(++order);
        const StorePurchaseResult result = f.store.FulfillValidatedPurchase(c.Product, Fixture::Receipt(c.Product, id));
        EXPECT_TRUE(result.Success) << c.Product << ": " << result.Message;
        EXPECT_EQ(result.Message, c.Message);
        EXPECT_TRUE(Has(f.P().PurchasedProductIds, c.Product)) << c.Product;
        EXPECT_TRUE(Has(f.P().ValidatedPurchaseTransactionIds, id)) << c.Product;
        // Saved with the grant.
        EXPECT_TRUE(Has(f.repository->Load()->ValidatedPurchaseTransactionIds, id)) << c.Product;
        c.Check(f);
    }
}

TEST(StoreService, AReceiptIsGrantedOnceAndARepeatStillAnswersSuccess) {
    Fixture f;
    const auto receipt = Fixture::Receipt("diamonds_small", "GPA.1");
    ASSERT_TRUE(f.store.FulfillValidatedPurchase("diamonds_small", receipt).Success);
    const StorePurchaseResult again = f.store.FulfillValidatedPurchase("diamonds_small", receipt);
    EXPECT_TRUE(again.Success);
    // Success with Duplicate set says that the order is settled, while the diamonds stay at 60 and
    // the order id is listed once.
    EXPECT_TRUE(again.Transaction.Duplicate);
    EXPECT_EQ(f.P().Currencies.Diamonds, 60);
    EXPECT_EQ(
        std::count(f.P().ValidatedPurchaseTransactionIds.begin(), f.P().ValidatedPurchaseTransactionIds.end(), "GPA.1"),
        1);
    // A second order of the same pack is a new payment.
    EXPECT_TRUE(
        f.store.FulfillValidatedPurchase("diamonds_small", Fixture::Receipt("diamonds_small", "GPA.2")).Success);
    EXPECT_EQ(f.P().Currencies.Diamonds, 120);
}

TEST(StoreService, AReceiptThatIsNotValidatedOrNamesAnotherProductGrantsNothing) {
    Fixture f;
    auto unvalidated = Fixture::Receipt("diamonds_small", "GPA.1");
    unvalidated.ReceiptValidated = false;
    // A single blank counts as no order id at all, so testing for an empty string would not be
    // enough.
    auto noOrder = Fixture::Receipt("diamonds_small", " ");
    // Validated and complete, but for the starter: the receipt's product must match the one being
    // granted, or a paid order could fetch other content.
    auto otherProduct = Fixture::Receipt("legendary_starter_starfall", "GPA.3");
    for (const auto* receipt : {&unvalidated, &noOrder, &otherProduct}) {
        const StorePurchaseResult result = f.store.FulfillValidatedPurchase("diamonds_small", *receipt);
        EXPECT_FALSE(result.Success);
        EXPECT_EQ(result.Message, "訂單尚未通過驗證，未發放內容。");
    }
    EXPECT_EQ(f.P().Currencies.Diamonds, 0);
    // Neither list may gain an entry, as a recorded order id would turn a later valid receipt for
    // that order into a repeat with nothing granted.
    EXPECT_TRUE(f.P().ValidatedPurchaseTransactionIds.empty());
    EXPECT_TRUE(f.P().PurchasedProductIds.empty());
}

TEST(StoreService, ACollectorPassPaidInASeasonThatEndedSettlesTheOrderWithoutATrack) {
    Fixture f;
    const StorePurchaseResult ended = f.store.FulfillValidatedPurchase(
        "collector_pass_monthly_330", Fixture::Receipt("collector_pass_monthly_330", "GPA.1", "monthly-2026-12"));
    // Success here means that the order is dealt with, not that the track was granted. Its id is
    // recorded, so a repeat of the receipt finds it settled.
    EXPECT_TRUE(ended.Success);
    EXPECT_EQ(ended.Message, "訂單已處理，購買的賽季已結束。");
    EXPECT_FALSE(f.P().BattlePass.PremiumOwned);
    EXPECT_TRUE(Has(f.P().ValidatedPurchaseTransactionIds, "GPA.1"));

    const StorePurchaseResult noSeason = f.store.FulfillValidatedPurchase(
        "collector_pass_monthly_330", Fixture::Receipt("collector_pass_monthly_330", "GPA.2", ""));
    // An empty season leaves open what was paid for. The order is refused and not recorded, so the
    // same order can still be granted once its season is known.
    EXPECT_FALSE(noSeason.Success);
    EXPECT_EQ(noSeason.Message, "等待確認購買賽季，請稍後重試。");
    EXPECT_FALSE(Has(f.P().ValidatedPurchaseTransactionIds, "GPA.2"));
}

TEST(StoreService, TheDevelopmentGrantKeepsItsRefusals) {
    const struct {
        const char* Product;
        const char* Message;
        std::function<void(Fixture&)> Before;
    } cases[] = {
        {"no_such_product", "商品不存在或已停用。", {}},
        {"retired_pack", "商品不存在或已停用。", {}},
        {"legendary_starter_starfall", "此商品每位玩家只能購買一次。",
         [](Fixture& f) { f.P().PurchasedProductIds.push_back("legendary_starter_starfall"); }},
        {"unknown_hero_bundle", "此商品的內容尚未開放。", {}},
        {"collector_pass_monthly_330", "本季典藏已啟用。",
         [](Fixture& f) {
             f.P().BattlePass.SeasonId = "monthly-2027-01";
             f.P().BattlePass.PremiumOwned = true;
         }},
        // The pass already moved to a season the clock has not reached: which season this buys is unclear.
        {"collector_pass_monthly_330", "等待確認購買賽季，請稍後重試。",
         [](Fixture& f) { f.P().BattlePass.SeasonId = "monthly-2027-02"; }},
    };
    for (const auto& c : cases) {
        Fixture f;
        if (c.Before) c.Before(f);
        // Taken after Before has run, so the comparison shows that the refused purchase itself
        // left season and diamonds alone.
        const std::string before = f.P().BattlePass.SeasonId;
        const int32_t diamonds = f.P().Currencies.Diamonds;
        const StorePurchaseResult result = f.store.PurchaseIapProduct(c.Product);
        EXPECT_FALSE(result.Success) << c.Product;
        EXPECT_EQ(result.Message, c.Message) << c.Product;
        EXPECT_EQ(f.P().Currencies.Diamonds, diamonds);
        EXPECT_EQ(f.P().BattlePass.SeasonId, before);
    }
    Fixture f;
    const StorePurchaseResult pass = f.store.PurchaseIapProduct("collector_pass_monthly_330");
    // The message is the same as in the refusal for a pass already owned, so Success is what tells
    // the two apart.
    EXPECT_TRUE(pass.Success);
    EXPECT_EQ(pass.Message, "本季典藏已啟用。");
    EXPECT_TRUE(f.P().BattlePass.PremiumOwned);
    // No receipt names a season here; the one granted matches the month of the fixture's clock.
    EXPECT_EQ(f.P().BattlePass.SeasonId, "monthly-2027-01");
    EXPECT_TRUE(f.store.PurchaseIapProduct("legendary_starter_starfall").Success);
    EXPECT_TRUE(Has(f.P().UnlockedUnits, "starfall"));
    // Two grants have been made by now, yet with no receipts there are no order ids to record.
    EXPECT_TRUE(f.P().ValidatedPurchaseTransactionIds.empty());
}

namespace {
// Adds nothing to the base class, so the refusal below comes from StoreService and an unextended
// mobile service working together.
class StandInMobileStore final : public Iap::MobileStoreIapService {};
} // namespace

TEST(StoreService, APlatformStoreNeverGrantsWithoutAReceipt) {
    Fixture f;
    StandInMobileStore mobile;
    // A second store over the same player as the fixture's own. It is given a raw pointer to
    // mobile, which is declared first and so outlives it.
    StoreService store{&f.players, f.catalog, &f.rewards, &mobile, &f.monthly, f.clock};
    const StorePurchaseResult result = store.PurchaseIapProduct("diamonds_small");
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(f.P().Currencies.Diamonds, 0);
    EXPECT_EQ(store.Iap(), &mobile);
    EXPECT_EQ(store.Catalog(), f.catalog.get());
}

TEST(StoreService, ExchangeGoldSpendsDiamondsForAnEnabledExchangeOnly) {
    // One gold-small costs 50 diamonds: 80 leaves 30 and brings 10000 gold, while 49 is one short.
    // A refusal must leave both balances as they were.
    const struct {
        const char* Exchange;
        int32_t Diamonds;
        bool Success;
        const char* Message;
        int32_t DiamondsAfter;
        int32_t GoldAfter;
    } cases[] = {
        {"gold-small", 80, true, "交易完成。", 30, 10000},
        {"gold-retired", 80, false, "兌換項目不存在或已停用。", 80, 0},
        {"no-such-exchange", 80, false, "兌換項目不存在或已停用。", 80, 0},
        {"gold-small", 49, false, "鑽石不足。", 49, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.P().Currencies.Diamonds = c.Diamonds;
        const StorePurchaseResult result = f.store.ExchangeGold(c.Exchange, "exchange-1");
        EXPECT_EQ(result.Success, c.Success) << c.Exchange;
        EXPECT_EQ(result.Message, c.Message) << c.Exchange;
        EXPECT_EQ(f.P().Currencies.Diamonds, c.DiamondsAfter) << c.Exchange;
        EXPECT_EQ(f.P().Currencies.Gold, c.GoldAfter) << c.Exchange;
    }
    Fixture f;
    f.P().Currencies.Diamonds = 200;
    ASSERT_TRUE(f.store.ExchangeGold("gold-small", "exchange-1").Success);
    EXPECT_TRUE(f.store.ExchangeGold("gold-small", "exchange-1").Transaction.Duplicate);
    // 200 less one price of 50; a second charge would leave 100.
    EXPECT_EQ(f.P().Currencies.Diamonds, 150);
}
