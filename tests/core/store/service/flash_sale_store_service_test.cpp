/*
 * Drives the daily flash sale against an in-memory player and a hand-set clock. The usual path is
 * to read a snapshot, take an offer id from it, send it with a request id, then compare the answer
 * with the profile's balances, units and inventory. A repeated request id replays its first
 * answer, so a check that wants a new attempt must send a new one. Moving the clock past midnight
 * UTC starts another sale day. The last test covers the advert source on the desktop.
 */
#include "core/store/service/flash_sale_store_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/store/service/google_store_rewarded_ad.h"
#include "tests/core/store/service/store_test_support.h"

using namespace Pelloran::Core;
using namespace Pelloran::Core::Store;
using namespace Pelloran::Tests::StoreTest;
namespace Time = Pelloran::Platform::Time;

namespace {

// Members are built in the order they stand, and the sale needs the players and the rewards to
// exist first. The clock lambda captures this, so a fixture must stay where it was built: a copy's
// sale would still read the old object's time.
struct Fixture {
    // Balances start at zero, so that each check reads what was paid.
    Fixture() { players.Profile().Currencies.Gold = players.Profile().Currencies.Diamonds = 0; }

    std::shared_ptr<Profile::MemoryPlayerRepository> repository = std::make_shared<Profile::MemoryPlayerRepository>();
    Profile::PlayerService players{repository, StoreUnits(), "p1", true};
    Rewards::RewardService rewards{&players, StoreRewards()};
    Time::TimePoint now = At("2027-01-15T23:30:00Z");
    FlashSaleStoreService sale{&players, &rewards, StoreUnits(), GoogleStoreRewardedAd::Create(),
                               [this] { return now; }};

    Profile::PlayerProfile& P() { return players.Profile(); }
    // The reference points into the snapshot passed in, so that snapshot must outlive it. The
    // search result is dereferenced unchecked, which makes an existing slot number, 1 to 6, a
    // precondition.
    const FlashSaleOffer& Slot(const FlashSaleSnapshot& s, int32_t slot) {
        return *std::find_if(s.Offers.begin(), s.Offers.end(), [&](const auto& o) { return o.Slot == slot; });
    }
};

std::vector<std::string> Ids(const FlashSaleSnapshot& s) {
    std::vector<std::string> ids;
    for (const FlashSaleOffer& o : s.Offers) ids.push_back(o.OfferId);
    return ids;
}

} // namespace

TEST(FlashSaleStoreService, ADayHasSixSlotsFromTheGiftToTheGuaranteedLegendary) {
    Fixture f;
    const FlashSaleSnapshot s = f.sale.Snapshot();
    EXPECT_EQ(s.DayKey, "2027-01-15");
    EXPECT_EQ(s.Rotation, 0);
    EXPECT_EQ(s.NextDailyResetUtc, At("2027-01-16T00:00:00Z"));
    ASSERT_EQ(s.Offers.size(), 6u);
    for (size_t i = 0; i < s.Offers.size(); ++i) {
        EXPECT_EQ(s.Offers[i].Slot, static_cast<int32_t>(i) + 1);
        EXPECT_FALSE(s.Offers[i].IsClaimed);
        EXPECT_FALSE(s.Offers[i].Title.empty());
    }
    EXPECT_TRUE(s.Offers[0].IsDailyGift());
    EXPECT_EQ(s.Offers[0].Payment, FlashSalePaymentKind::Free);
    EXPECT_EQ(s.Offers[1].Kind, FlashSaleOfferKind::SummonTicket);
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(s.Offers[i].Kind, FlashSaleOfferKind::UnitShard);
        EXPECT_FALSE(s.Offers[i].UnitId.empty());
    }
    EXPECT_TRUE(s.Offers[5].IsGuaranteedLegendary());
    const std::string legend = s.Offers[5].UnitId;
    EXPECT_TRUE(legend == "starfall" || legend == "frostqueen" || legend == "stormcrown") << legend;
    for (size_t i = 1; i < 6; ++i) {
        EXPECT_EQ(s.Offers[i].Payment, FlashSalePaymentKind::Gold);
        EXPECT_GT(s.Offers[i].GoldCost, 0);
    }

    // The same day gives the same offers on another device; the next day gives its own.
    Fixture other;
    // The second fixture has its own repository and has not been asked before, so equal ids must
    // come from shared inputs, the day among them, and not from saved state.
    EXPECT_EQ(Ids(other.sale.Snapshot()), Ids(s));
    // Midnight itself already belongs to the new day, not to the one it ends.
    f.now = At("2027-01-16T00:00:00Z");
    EXPECT_EQ(f.sale.Snapshot().DayKey, "2027-01-16");
    EXPECT_NE(Ids(f.sale.Snapshot()), Ids(s));
}

// The gift is asked for four times on the first day: a first request, its repeat, a new request
// and one without an id. Only the first pays, so the next day's 2000 brings gold to 4000.
TEST(FlashSaleStoreService, TheGiftIsClaimedOnceADayAndARepeatedRequestReplays) {
    Fixture f;
    const std::string gift = f.sale.Snapshot().Offers[0].OfferId;
    const FlashSaleCommandResult first = f.sale.Purchase(gift, "flash-sale-1");
    EXPECT_TRUE(first.Success);
    ASSERT_EQ(first.Rewards.size(), 1u);
    EXPECT_EQ(first.Rewards[0], Rewards::RewardDefinition(Rewards::RewardType::Gold, 2000));
    EXPECT_TRUE(first.Snapshot.Offers[0].IsClaimed);
    EXPECT_EQ(f.P().Currencies.Gold, 2000);

    const FlashSaleCommandResult replay = f.sale.Purchase(gift, "flash-sale-1");
    EXPECT_TRUE(replay.Success);
    EXPECT_TRUE(replay.Transaction.Duplicate);
    EXPECT_EQ(replay.Rewards, first.Rewards);
    EXPECT_EQ(f.P().Currencies.Gold, 2000);

    const FlashSaleCommandResult again = f.sale.Purchase(gift, "flash-sale-2");
    EXPECT_FALSE(again.Success);
    EXPECT_EQ(again.Message, "今日免費補給已領取。");

    // The gift is already claimed here, yet the answer names the missing id, so that check takes
    // precedence over the claimed one.
    const FlashSaleCommandResult noId = f.sale.Purchase(gift, "");
    EXPECT_FALSE(noId.Success);
    EXPECT_EQ(noId.Transaction.ErrorCode, "missing-request-id");

    f.now = At("2027-01-16T00:00:01Z");
    const FlashSaleSnapshot tomorrow = f.sale.Snapshot();
    EXPECT_FALSE(tomorrow.Offers[0].IsClaimed);
    EXPECT_TRUE(f.sale.Purchase(tomorrow.Offers[0].OfferId, "flash-sale-3").Success);
    EXPECT_EQ(f.P().Currencies.Gold, 4000);
}

TEST(FlashSaleStoreService, GoldOffersChargeTheirPriceAndSellOnce) {
    Fixture f;
    const FlashSaleSnapshot s = f.sale.Snapshot();
    const FlashSaleOffer& legend = f.Slot(s, 6);
    // One coin short is the tightest refusal. The balance must come out unchanged, so the price is
    // not taken in part.
    f.P().Currencies.Gold = legend.GoldCost - 1;
    const FlashSaleCommandResult poor = f.sale.Purchase(legend.OfferId, "flash-sale-1");
    EXPECT_FALSE(poor.Success);
    EXPECT_EQ(poor.Message, "金幣不足。");
    EXPECT_EQ(f.P().Currencies.Gold, legend.GoldCost - 1);

    f.P().Currencies.Gold = legend.GoldCost + 5;
    const FlashSaleCommandResult bought = f.sale.Purchase(legend.OfferId, "flash-sale-2");
    EXPECT_TRUE(bought.Success);
    EXPECT_EQ(f.P().Currencies.Gold, 5);
    EXPECT_TRUE(std::count(f.P().UnlockedUnits.begin(), f.P().UnlockedUnits.end(), legend.UnitId));
    EXPECT_TRUE(f.Slot(bought.Snapshot, 6).IsClaimed);
    const FlashSaleCommandResult soldOut = f.sale.Purchase(legend.OfferId, "flash-sale-3");
    EXPECT_FALSE(soldOut.Success);
    EXPECT_EQ(soldOut.Message, "此特惠商品已售完。");

    const FlashSaleOffer& shards = f.Slot(s, 3);
    f.P().Currencies.Gold = shards.GoldCost;
    const FlashSaleCommandResult shardResult = f.sale.Purchase(shards.OfferId, "flash-sale-4");
    ASSERT_TRUE(shardResult.Success);
    EXPECT_EQ(f.P().InventoryFor("unit_shard:" + shards.UnitId).Amount, FlashSaleStoreService::OfferShards);
}

TEST(FlashSaleStoreService, AnOwnedLegendaryArrivesAsItsStarFateShardsAndReplaysSo) {
    Fixture f;
    // Copied, not held by reference: Slot answers with a reference into a temporary snapshot that
    // dies at the end of this statement.
    const FlashSaleOffer legend = f.Slot(f.sale.Snapshot(), 6);
    f.P().UnlockedUnits.push_back(legend.UnitId);
    f.P().Currencies.Gold = legend.GoldCost;
    const FlashSaleCommandResult bought = f.sale.Purchase(legend.OfferId, "flash-sale-1");
    ASSERT_TRUE(bought.Success);
    const Rewards::RewardDefinition shards(Rewards::RewardType::UnitShard, 20, legend.UnitId);
    EXPECT_EQ(bought.Rewards, std::vector<Rewards::RewardDefinition>{shards});
    EXPECT_EQ(f.P().InventoryFor("unit_shard:" + legend.UnitId).Amount, 20);
    // The profile has changed since the first call, with the shards now in it, yet the repeat must
    // answer with the same 20 shards.
    EXPECT_EQ(f.sale.Purchase(legend.OfferId, "flash-sale-1").Rewards, bought.Rewards);
}

TEST(FlashSaleStoreService, ReRollingCostsTenThousandGoldAndKeepsTheGift) {
    Fixture f;
    const FlashSaleSnapshot before = f.sale.Snapshot();
    ASSERT_TRUE(f.sale.Purchase(before.Offers[0].OfferId, "flash-sale-1").Success);
    // Overwrites the 2000 gold the gift just paid, putting the player one coin below the 10,000 a
    // re-roll costs.
    f.P().Currencies.Gold = 9999;
    const FlashSaleCommandResult poor = f.sale.RefreshWithGold("flash-sale-gold-refresh-1");
    EXPECT_FALSE(poor.Success);
    EXPECT_EQ(poor.Message, "需要 10,000 金幣才能刷新。");
    EXPECT_EQ(poor.Snapshot.Rotation, 0);
    EXPECT_EQ(f.P().Currencies.Gold, 9999);

    f.P().Currencies.Gold = 12000;
    const FlashSaleCommandResult rolled = f.sale.RefreshWithGold("flash-sale-gold-refresh-2");
    EXPECT_TRUE(rolled.Success);
    EXPECT_EQ(rolled.Message, "限時特價商品已刷新。");
    EXPECT_EQ(rolled.Snapshot.Rotation, 1);
    EXPECT_EQ(f.P().Currencies.Gold, 2000);
    EXPECT_TRUE(rolled.Snapshot.Offers[0].IsClaimed);
    EXPECT_EQ(rolled.Snapshot.Offers[0].OfferId, before.Offers[0].OfferId);
    // Slots 2 to 6 must all change their ids; index 0 is left out because the gift keeps its id
    // and its claimed state.
    for (size_t i = 1; i < 6; ++i) EXPECT_NE(rolled.Snapshot.Offers[i].OfferId, before.Offers[i].OfferId);

    // A repeated re-roll request is answered once; an offer of the old rotation is gone.
    EXPECT_TRUE(f.sale.RefreshWithGold("flash-sale-gold-refresh-2").Success);
    EXPECT_EQ(f.sale.Snapshot().Rotation, 1);
    EXPECT_EQ(f.P().Currencies.Gold, 2000);
    // The request id is new, so this is no replay: the offer id itself is refused because it
    // belongs to rotation 0 while the sale stands at 1.
    const FlashSaleCommandResult stale = f.sale.Purchase(before.Offers[1].OfferId, "flash-sale-2");
    EXPECT_FALSE(stale.Success);
    EXPECT_EQ(stale.Message, "特惠商品已更新，請重新選擇。");

    // A new day starts again at rotation 0.
    f.now = At("2027-01-16T08:00:00Z");
    EXPECT_EQ(f.sale.Snapshot().Rotation, 0);
}

TEST(GoogleStoreRewardedAd, TheDesktopHasNoAdvertsAndNoPrivacyForm) {
    EXPECT_FALSE(GoogleStoreRewardedAd::Create()->Available());
    EXPECT_FALSE(GoogleStoreRewardedAd::PrivacyOptionsRequired());
    int finished = 0;
    // The callback has to run although there is no form to show, and before the call returns,
    // since the count is read on the next line.
    GoogleStoreRewardedAd::OpenPrivacyOptions([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    GoogleStoreRewardedAd::OpenPrivacyOptions({});
}
