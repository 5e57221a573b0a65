/*
 * Exercises the seven-day login journey, the daily supply and the exchange of choice tokens and
 * shards for heroes, on a clock the tests set by hand. Visit counts at most one journey day per
 * UTC day, and that count decides which reward packs Claim will pay. Claims and redemptions run as
 * transactions on the player's profile, so the tests compare gold, items and unlocked heroes
 * before and after. Requests that are malformed get their own error codes, while well-formed ones
 * the player can't meet end as "transaction-rejected". Rewards are paid through the test applier,
 * not the real reward service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/transaction_service.h"
#include "core/progression/growth_journey_service.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "tests/core/progression/progression_test_support.h"

using namespace Pelloran::Core::Profile;
using namespace Pelloran::Core::Progression;
using Pelloran::Core::Profile::TransactionService;
using Pelloran::Core::Rewards::RewardDefinition;
using Pelloran::Core::Rewards::RewardType;
using Pelloran::Core::Units::UnitDefinition;
using Pelloran::Core::Units::UnitRarity;
using Pelloran::Platform::ArgumentNullError;
using Pelloran::Platform::Log;
using Pelloran::Platform::LogLevel;
using Pelloran::Tests::TestClock;
using Pelloran::Tests::TestPlayer;

namespace {

// Builds a definition in which only id, name and rarity vary, as these are what the tests tell
// heroes apart by.
std::shared_ptr<const UnitDefinition> Unit(const std::string& id, const std::string& name, UnitRarity rarity) {
    auto unit = std::make_shared<UnitDefinition>();
    unit->Configure(id, name, 20.0f, 1.0f, rarity, nullptr);
    return unit;
}

// Holds two legendary heroes, listed with Zenith before Aurora so that sorting by display name has
// to reorder them, plus a common and a rare one.
UnitDefinitionList Roster() {
    return {Unit("flare", "Flare", UnitRarity::Common), Unit("starfall", "Zenith", UnitRarity::Legendary),
            Unit("frostqueen", "Aurora", UnitRarity::Legendary), Unit("volt", "Volt", UnitRarity::Rare)};
}

// Gives a new id on each call, so a second claim in a test is judged by the game rules and not
// taken for a repeat of the first.
std::string Id(const char* prefix) { return TransactionService::NewId(prefix); }

// The journey keeps pointers to the player's services and a function tied to the clock, so both
// are declared before it and destroyed after it. Tests can then move the clock or edit the
// profile, and the journey sees the change on its next call.
struct GrowthFixture : testing::Test {
    TestPlayer player{Roster()};
    TestClock clock{"2026-01-05T10:00:00Z"};
    GrowthJourneyService journey{&player.Players, &player.Rewards, Roster(), clock.Function()};

    // Pads single digits, so 4 becomes 2026-01-04T10:00:00Z. Only days 1 to 31 give a real date.
    void SetDay(int day) {
        clock.Set("2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T10:00:00Z");
    }
    // Visits January 1 up to the given day and leaves the clock on the last one. Call it before
    // visiting a later date, because earlier days would then count nothing. A failed assertion
    // leaves only this helper, not the calling test.
    void VisitDays(int days) {
        for (int day = 1; day <= days; ++day) {
            SetDay(day);
            ASSERT_TRUE(journey.Visit().Success);
        }
    }
    // Sets the amount and does not add to what is already held.
    void Give(const std::string& item, int32_t amount) { player.Profile().InventoryFor(item).Amount = amount; }
};

} // namespace

TEST(GrowthJourneyService, RequiresItsServices) {
    TestPlayer player;
    // Returns the parameter name carried by the error, or "none" if construction succeeds, so a
    // missing null check shows up as a failed comparison.
    const auto paramOf = [](auto make) {
        try {
            make();
        } catch (const ArgumentNullError& error) {
            return error.ParamName();
        }
        return std::string("none");
    };
    EXPECT_EQ(paramOf([&] { GrowthJourneyService(nullptr, &player.Rewards, {}); }), "playerService");
    EXPECT_EQ(paramOf([&] { GrowthJourneyService(&player.Players, nullptr, {}); }), "rewardService");
}

TEST(GrowthJourneyService, RepeatedHeroIdKeepsTheFirstDefinitionAndWarns) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    TestPlayer player;
    // The two starfall entries differ in rarity as well as name. If the later one won, starfall
    // would no longer be a legendary choice.
    const UnitDefinitionList units = {Unit("starfall", "Zenith", UnitRarity::Legendary),
                                      Unit("starfall", "Impostor", UnitRarity::Common),
                                      Unit("frostqueen", "Aurora", UnitRarity::Legendary)};
    GrowthJourneyService journey(&player.Players, &player.Rewards, units);
    // The sink writes to a local vector, so it must be removed before that vector is destroyed.
    // Doing this ahead of the assertions covers an early return too.
    Log::SetSink({});

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("starfall"), std::string::npos);
    ASSERT_EQ(journey.LegendaryChoices().size(), 2u);
    // Aurora sorts first, so index 1 is starfall, and its name shows which definition was kept.
    EXPECT_EQ(journey.LegendaryChoices()[1]->DisplayName(), "Zenith");
    // The first definition decides: the hero is still a legendary choice.
    player.Profile().InventoryFor(GrowthJourneyService::LegendaryChoiceToken).Amount = 1;
    EXPECT_TRUE(journey.RedeemLegendary("starfall", Id("legendary-choice")).Success);
}

TEST_F(GrowthFixture, TodayIsTheUtcDayOfTheClock) {
    // 23:30 at two hours behind UTC is 01:30 UTC on the 6th. The second case goes the other way:
    // 05:00 at eight hours ahead is 21:00 UTC on the 5th.
    clock.Set("2026-01-05T23:30:00-02:00");
    EXPECT_EQ(journey.Today(), "2026-01-06");
    clock.Set("2026-01-06T05:00:00+08:00");
    EXPECT_EQ(journey.Today(), "2026-01-05");
}

TEST_F(GrowthFixture, OneJourneyDayPerUtcDay) {
    const auto first = journey.Visit();
    EXPECT_TRUE(first.Success);
    EXPECT_FALSE(first.Duplicate);
    // Still the same UTC day, by one second. A repeated visit counts as a success, marked as a
    // duplicate, and adds no day.
    clock.Set("2026-01-05T23:59:59Z");
    const auto second = journey.Visit();
    EXPECT_TRUE(second.Success);
    EXPECT_TRUE(second.Duplicate);
    // The id is built from the date, not from a random value, which gives every visit on one day
    // the same id.
    EXPECT_EQ(second.TransactionId, "growth-visit:2026-01-05");
    EXPECT_EQ(journey.Days(), 1);
    EXPECT_EQ(player.Profile().LastGrowthLoginDayUtc, "2026-01-05");

    clock.Set("2026-01-06T00:00:00Z");
    EXPECT_FALSE(journey.Visit().Duplicate);
    EXPECT_EQ(journey.Days(), 2);
}

TEST_F(GrowthFixture, DaysStopAtSevenAndABackwardClockCountsNothing) {
    // The eighth visit succeeds, but the count stays at seven.
    VisitDays(8);
    EXPECT_EQ(journey.Days(), 7);

    // Lowered by hand because at seven the cap would hide a wrongly counted day.
    player.Profile().GrowthLoginDays = 3;
    // January 4 lies before the stored January 8, so the visit counts nothing and the stored date
    // must not move back.
    SetDay(4);
    EXPECT_TRUE(journey.Visit().Duplicate);
    EXPECT_EQ(journey.Days(), 3);
    EXPECT_EQ(player.Profile().LastGrowthLoginDayUtc, "2026-01-08");
    // The first date after the stored one counts again, taking 3 to 4.
    SetDay(9);
    EXPECT_FALSE(journey.Visit().Duplicate);
    EXPECT_EQ(journey.Days(), 4);
}

TEST_F(GrowthFixture, DaysReadsANegativeCountAsZero) {
    player.Profile().GrowthLoginDays = -4;
    EXPECT_EQ(journey.Days(), 0);
    // Counting starts from zero here: the next visit gives 1, not -3.
    EXPECT_TRUE(journey.Visit().Success);
    EXPECT_EQ(journey.Days(), 1);
}

TEST_F(GrowthFixture, RewardPacksPerDay) {
    // Entry 0 is day 1. Vectors compare element by element, so the order of rewards within a pack
    // matters too.
    const std::vector<std::vector<RewardDefinition>> expected = {
        {{RewardType::Gold, 5000}, {RewardType::GachaTicket, 2}},
        {{RewardType::Diamond, 100}},
        {{RewardType::UnitShardChoice, 10, "unit_shard_choice"}},
        {{RewardType::GachaTicket, 3}, {RewardType::Gold, 5000}},
        {{RewardType::Diamond, 150}},
        {{RewardType::UnitShardChoice, 15, "unit_shard_choice"}},
        {{RewardType::Item, 1, "legendary_choice_token"}, {RewardType::Gold, 10000}},
    };
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(journey.RewardsFor(day), expected[day - 1]) << day;
    // Days just outside 1 to 7 have no rewards.
    EXPECT_TRUE(journey.RewardsFor(0).empty());
    EXPECT_TRUE(journey.RewardsFor(8).empty());
}

TEST_F(GrowthFixture, ClaimNeedsTheDayReachedAndPaysOnce) {
    VisitDays(2);
    EXPECT_TRUE(journey.CanClaim(2));
    EXPECT_FALSE(journey.CanClaim(3));
    // Day 3 exists but only two days were visited, so the transaction refuses it. Days 0 and 8
    // below are turned down with their own code and still report the caller's request id.
    const auto early = journey.Claim(3, Id("growth-day"));
    EXPECT_FALSE(early.Success);
    EXPECT_EQ(early.ErrorCode, "transaction-rejected");

    for (int day : {0, 8}) {
        const auto invalid = journey.Claim(day, "req-x");
        EXPECT_EQ(invalid.ErrorCode, "growth-day-invalid");
        EXPECT_EQ(invalid.Message, "補給日數無效。");
        EXPECT_EQ(invalid.TransactionId, "req-x");
    }

    const int32_t gold = player.Gold();
    const int32_t tickets = player.Item("gacha_ticket");
    EXPECT_TRUE(journey.Claim(1, Id("growth-day")).Success);
    EXPECT_EQ(player.Gold(), gold + 5000);
    EXPECT_EQ(player.Item("gacha_ticket"), tickets + 2);
    EXPECT_TRUE(journey.IsClaimed(1));
    EXPECT_FALSE(journey.CanClaim(1));
    // The id is new, so it is the claimed day itself that blocks a second payment.
    EXPECT_EQ(journey.Claim(1, Id("growth-day")).ErrorCode, "transaction-rejected");
    EXPECT_EQ(player.Gold(), gold + 5000);
}

TEST_F(GrowthFixture, DaySevenGivesTheLegendaryTokenAndGold) {
    VisitDays(7);
    const int32_t gold = player.Gold();
    EXPECT_TRUE(journey.Claim(7, Id("growth-day")).Success);
    EXPECT_EQ(player.Item("legendary_choice_token"), 1);
    EXPECT_EQ(player.Gold(), gold + 10000);
}

TEST_F(GrowthFixture, DailySupplyOncePerUtcDayBeyondTheJourney) {
    // Leaves the clock at 10:00 on January 7 with the journey complete, which must not stop the
    // daily supply.
    VisitDays(7);
    int32_t gold = player.Gold();
    EXPECT_TRUE(journey.CanClaimDailySupply());
    EXPECT_TRUE(journey.ClaimDailySupply(Id("free-supply")).Success);
    EXPECT_EQ(player.Gold(), gold + 2000);
    EXPECT_FALSE(journey.CanClaimDailySupply());
    const auto again = journey.ClaimDailySupply(Id("free-supply"));
    EXPECT_FALSE(again.Success);
    EXPECT_EQ(player.Gold(), gold + 2000);

    // Only about 14 hours have passed since the last claim, but the UTC date has changed, and that
    // is what counts. No visit is needed first.
    clock.Set("2026-01-08T00:00:01Z");
    EXPECT_TRUE(journey.ClaimDailySupply(Id("free-supply")).Success);
    EXPECT_EQ(player.Gold(), gold + 4000);
    EXPECT_EQ(player.Profile().LastFreeSupplyClaimDayUtc, "2026-01-08");
}

TEST_F(GrowthFixture, LegendaryChoiceForOwnedAndUnownedHeroes) {
    // Two tokens cover both outcomes: starfall is already owned and turns into 20 shards, while
    // frostqueen is not and gets unlocked. Each redemption uses one token.
    Give("legendary_choice_token", 2);
    player.Profile().UnlockedUnits = {"flare", "starfall"};

    EXPECT_TRUE(journey.RedeemLegendary("starfall", Id("legendary-choice")).Success);
    EXPECT_EQ(player.Item("unit_shard:starfall"), 20);
    EXPECT_EQ(player.Item("legendary_choice_token"), 1);

    EXPECT_TRUE(journey.RedeemLegendary("frostqueen", Id("legendary-choice")).Success);
    const auto& owned = player.Profile().UnlockedUnits;
    EXPECT_NE(std::find(owned.begin(), owned.end(), "frostqueen"), owned.end());
    EXPECT_EQ(player.Item("legendary_choice_token"), 0);
}

TEST_F(GrowthFixture, LegendaryChoiceRejections) {
    // Here flare is a known hero but only common, and nobody is not in the roster.
    for (const char* hero : {"flare", "nobody", ""}) {
        const auto result = journey.RedeemLegendary(hero, "req");
        EXPECT_EQ(result.ErrorCode, "legendary-choice-invalid") << hero;
        EXPECT_EQ(result.Message, "請選擇有效的傳奇英雄。");
    }
    // Merely looking for a token must not leave an empty inventory entry behind, so the number of
    // entries is compared as well.
    const auto inventory = player.Profile().Inventory.size();
    const auto noToken = journey.RedeemLegendary("starfall", Id("legendary-choice"));
    EXPECT_EQ(noToken.ErrorCode, "transaction-rejected");
    EXPECT_EQ(player.Profile().Inventory.size(), inventory);
    EXPECT_FALSE(player.HasItemEntry("legendary_choice_token"));
}

TEST_F(GrowthFixture, ShardChoicesSpendLegendaryShardsFirst) {
    player.Profile().UnlockedUnits = {"flare", "starfall"};
    Give("legendary_shard", 5);
    Give("unit_shard_choice", 10);
    EXPECT_EQ(journey.AvailableShardChoices("starfall"), 15);
    // The 12 shards take all 5 legendary ones first and the remaining 7 from the choice items,
    // leaving 3.
    EXPECT_TRUE(journey.RedeemShards("starfall", 12, Id("shard-choice")).Success);
    EXPECT_EQ(player.Item("legendary_shard"), 0);
    EXPECT_EQ(player.Item("unit_shard_choice"), 3);
    EXPECT_EQ(player.Item("unit_shard:starfall"), 12);
}

TEST_F(GrowthFixture, ShardChoiceShortfallRestoresEverything) {
    player.Profile().UnlockedUnits = {"flare", "starfall"};
    Give("legendary_shard", 5);
    Give("unit_shard_choice", 6);
    // Together the items give 11 of the 12 needed. Anything already taken must be put back, and no
    // shard entry for the hero may remain.
    EXPECT_EQ(journey.RedeemShards("starfall", 12, Id("shard-choice")).ErrorCode, "transaction-rejected");
    EXPECT_EQ(player.Item("legendary_shard"), 5);
    EXPECT_EQ(player.Item("unit_shard_choice"), 6);
    EXPECT_FALSE(player.HasItemEntry("unit_shard:starfall"));
}

TEST_F(GrowthFixture, OrdinaryHeroesUseOnlyShardChoiceItems) {
    player.Profile().UnlockedUnits = {"flare"};
    // Legendary shards don't count for a common hero, so these 50 neither raise the available
    // amount nor cover the missing fifth shard.
    Give("legendary_shard", 50);
    Give("unit_shard_choice", 4);
    EXPECT_EQ(journey.AvailableShardChoices("flare"), 4);
    EXPECT_EQ(journey.RedeemShards("flare", 5, Id("shard-choice")).ErrorCode, "transaction-rejected");
    EXPECT_TRUE(journey.RedeemShards("flare", 4, Id("shard-choice")).Success);
    EXPECT_EQ(player.Item("legendary_shard"), 50);
    EXPECT_EQ(player.Item("unit_shard_choice"), 0);
    EXPECT_EQ(player.Item("unit_shard:flare"), 4);
}

TEST_F(GrowthFixture, ShardChoiceRejectionsAndLimits) {
    for (const auto& [hero, amount] :
         std::vector<std::pair<std::string, int32_t>>{{"flare", 0}, {"flare", -3}, {"nobody", 5}}) {
        const auto result = journey.RedeemShards(hero, amount, "req");
        EXPECT_EQ(result.ErrorCode, "shard-choice-invalid") << hero << amount;
        EXPECT_EQ(result.Message, "請選擇英雄與有效碎片數量。");
    }
    Give("unit_shard_choice", 5);
    player.Profile().UnlockedUnits = {"flare"};
    // Here volt is in the roster and enough items are held, but the hero is not unlocked, so the
    // request is valid and the transaction refuses it.
    EXPECT_EQ(journey.RedeemShards("volt", 1, Id("shard-choice")).ErrorCode, "transaction-rejected");

    // The sum of both items would pass the int32_t range, so the result is capped at INT32_MAX.
    // Starfall is not unlocked at this point, which does not affect the count.
    Give("unit_shard_choice", INT32_MAX);
    Give("legendary_shard", 10);
    EXPECT_EQ(journey.AvailableShardChoices("starfall"), INT32_MAX);
    EXPECT_EQ(journey.AvailableShardChoices("nobody"), 0);
}

TEST_F(GrowthFixture, LegendaryChoicesAreSortedByDisplayName) {
    ASSERT_EQ(journey.LegendaryChoices().size(), 2u);
    EXPECT_EQ(journey.LegendaryChoices()[0]->Id(), "frostqueen");
    EXPECT_EQ(journey.LegendaryChoices()[1]->Id(), "starfall");
}

TEST(GrowthJourneyServiceStatics, DayKeysAndInventory) {
    EXPECT_TRUE(GrowthJourneyService::IsLaterDay("2026-01-05", ""));
    EXPECT_TRUE(GrowthJourneyService::IsLaterDay("2026-01-06", "2026-01-05"));
    EXPECT_FALSE(GrowthJourneyService::IsLaterDay("2026-01-05", "2026-01-05"));
    // The order holds across a change of year.
    EXPECT_FALSE(GrowthJourneyService::IsLaterDay("2025-12-31", "2026-01-01"));

    PlayerProfile profile;
    // The item gem appears twice on purpose. The first entry decides, and its -4 reads as 0
    // without reaching the 9 behind it.
    profile.Inventory = {{"gem", -4}, {"gem", 9}, {"coin", 3}};
    EXPECT_EQ(GrowthJourneyService::InventoryAmount(profile, "gem"), 0);
    EXPECT_EQ(GrowthJourneyService::InventoryAmount(profile, "coin"), 3);
    EXPECT_EQ(GrowthJourneyService::InventoryAmount(profile, "none"), 0);
    // Spending takes what is there and returns what it could not cover: 5 asked, 3 held, so 2 are
    // left over and the entry drops to 0.
    EXPECT_EQ(GrowthJourneyService::SpendInventory(profile, "coin", 5), 2);
    EXPECT_EQ(profile.Inventory[2].Amount, 0);
    // Spending nothing from an unknown item must not add an entry, so the size stays 3.
    EXPECT_EQ(GrowthJourneyService::SpendInventory(profile, "absent", 0), 0);
    EXPECT_EQ(profile.Inventory.size(), 3u);
}
