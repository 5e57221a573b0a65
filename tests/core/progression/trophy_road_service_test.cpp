/*
 * Tests the trophy road: a table of free milestones plus two paid lanes generated from it, claimed
 * against the player's rating within a monthly season. RoadFixture ties one player, a settable
 * clock and the service together, so a test edits the profile or the clock and the next call on
 * the road sees it. States reports what can be claimed, while Claim and ClaimAll write the claimed
 * ids and rewards back to that profile. The season id stored there decides whether earlier claims
 * still count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/profile/transaction_service.h"
#include "core/progression/trophy_road_service.h"
#include "platform/base/errors.h"
#include "tests/core/progression/progression_test_support.h"

using namespace Pelloran::Core::Profile;
using namespace Pelloran::Core::Progression;
using Pelloran::Core::Profile::TransactionService;
using Pelloran::Core::Rewards::RewardDefinition;
using Pelloran::Core::Rewards::RewardType;
using Pelloran::Core::Units::UnitDefinition;
using Pelloran::Core::Units::UnitRarity;
using Pelloran::Tests::TestClock;
using Pelloran::Tests::TestPlayer;
namespace Time = Pelloran::Platform::Time;

namespace {

std::shared_ptr<const UnitDefinition> Unit(const std::string& id, UnitRarity rarity) {
    auto unit = std::make_shared<UnitDefinition>();
    unit->Configure(id, id, 20.0f, 1.0f, rarity, nullptr);
    return unit;
}

// Listed out of order, one twice and one not legendary: the collector lane cycles the sorted distinct ids.
UnitDefinitionList Heroes() {
    // Sorted and without repeats, the legendary ids are frostqueen and stormcrown, so the lane
    // begins with frostqueen although stormcrown is listed first.
    return {Unit("stormcrown", UnitRarity::Legendary), Unit("flare", UnitRarity::Common),
            Unit("frostqueen", UnitRarity::Legendary), Unit("stormcrown", UnitRarity::Legendary)};
}

std::string Id() { return TransactionService::NewId("trophy-road"); }

std::vector<std::string> Ids(const std::vector<TrophyRoadMilestoneState>& states) {
    std::vector<std::string> ids;
    for (const auto& state : states) ids.push_back(state.Definition.Id);
    return ids;
}

// Returns a reference into the given vector. With a temporary from States it is valid until the
// end of the full expression, so read a field at once or copy the state. An unknown id throws,
// which fails the test.
const TrophyRoadMilestoneState& StateOf(const std::vector<TrophyRoadMilestoneState>& states, const std::string& id) {
    for (const auto& state : states)
        if (state.Definition.Id == id) return state;
    throw std::runtime_error("no milestone " + id);
}

// Members are built in declaration order. The road takes pointers into player and a function from
// clock, so both must stay above it. The nullopt selects the built-in table; a vector, even an
// empty one, replaces it.
struct RoadFixture : testing::Test {
    TestPlayer player;
    TestClock clock{"2026-01-15T12:00:00Z"};
    TrophyRoadService road{&player.Players, &player.Rewards, std::nullopt, Heroes(), clock.Function()};

    void Rating(int32_t rating) { player.Profile().PvPRating = rating; }
    std::vector<std::string>& Claimed() { return player.Profile().ClaimedTrophyMilestones; }
};

} // namespace

TEST(TrophyRoadService, BuiltInTable) {
    const auto& table = TrophyRoadService::DefaultMilestones();
    // An assert, because the indexes up to 23 below would run past the end of a shorter table.
    ASSERT_EQ(table.size(), 24u);
    EXPECT_EQ(table[0].Id, "road-0100");
    EXPECT_EQ(table[0].Title, "初入星途");
    EXPECT_EQ(table[0].Rewards, (std::vector<RewardDefinition>{{RewardType::Gold, 1000}}));
    EXPECT_EQ(table[6].Rewards, (std::vector<RewardDefinition>{{RewardType::UnitShardChoice, 20}}));
    EXPECT_TRUE(table[6].Major);
    EXPECT_EQ(table[23].Id, "road-10000");
    EXPECT_EQ(table[23].Title, "萬杯傳說");
    EXPECT_EQ(table[23].RequiredTrophies, 10000);
    EXPECT_EQ(table[23].Rewards, (std::vector<RewardDefinition>{{RewardType::Diamond, 1000}}));
    for (const auto& milestone : table) EXPECT_EQ(milestone.Lane, 0) << milestone.Id;
}

TEST_F(RoadFixture, GeneratedCardMilestones) {
    const std::vector<TrophyRoadMilestoneState> states = road.States(true);
    // 24 free milestones, 33 pairs on the 300 grid and 18 tickets make 108. The assert also guards
    // the fixed offsets used below.
    ASSERT_EQ(states.size(), 24u + 33u + 33u + 18u);
    const std::vector<TrophyRoadMilestoneState> cards(states.begin() + 24, states.end());

    // Lifetime and collector pairs at every 300 trophies up to the highest threshold.
    for (int i = 0; i < 33; ++i) {
        // Runs from 300 to 9900; the next step, 10200, lies above the last threshold of 10000.
        const int32_t t = 300 * (i + 1);
        const TrophyRoadMilestoneDefinition& lifetime = cards[2 * i].Definition;
        const TrophyRoadMilestoneDefinition& collector = cards[2 * i + 1].Definition;
        EXPECT_EQ(lifetime.Id, "road-lifetime-" + std::to_string(t));
        EXPECT_EQ(lifetime.RequiredTrophies, t);
        EXPECT_EQ(lifetime.Title, "永久卡加贈");
        EXPECT_EQ(lifetime.Lane, 1);
        EXPECT_FALSE(lifetime.Major);
        EXPECT_EQ(lifetime.Rewards, (std::vector<RewardDefinition>{{RewardType::Diamond, 70}}));
        EXPECT_EQ(collector.Id, "road-collector-" + std::to_string(t));
        EXPECT_EQ(collector.Title, "典藏加贈");
        EXPECT_EQ(collector.Lane, 2);
        // The two sorted ids alternate: 300 pays frostqueen, 600 stormcrown, 900 frostqueen again.
        const std::string hero = i % 2 == 0 ? "frostqueen" : "stormcrown";
        EXPECT_EQ(collector.Rewards, (std::vector<RewardDefinition>{{RewardType::UnitShard, 1, hero}})) << t;
    }
    // Then one ticket milestone for every free threshold off the 300 grid.
    const std::vector<int32_t> offGrid = {100,  500,  800,  1000, 1300, 1600, 2000, 2500, 3500,
                                          4000, 5000, 5500, 6500, 7000, 8000, 8500, 9500, 10000};
    for (size_t k = 0; k < offGrid.size(); ++k) {
        // The 33 pairs fill indexes 0 to 65, so the tickets start at 66.
        const TrophyRoadMilestoneDefinition& ticket = cards[66 + k].Definition;
        EXPECT_EQ(ticket.Id, "road-lifetime-" + std::to_string(offGrid[k]));
        EXPECT_EQ(ticket.RequiredTrophies, offGrid[k]);
        EXPECT_EQ(ticket.Lane, 1);
        EXPECT_EQ(ticket.Rewards, (std::vector<RewardDefinition>{{RewardType::GachaTicket, 1}}));
    }
    // Grid and ticket milestones share the road-lifetime- prefix and stay distinct because tickets
    // skip multiples of 300. Claims are stored by id, so a repeated id would mark two milestones
    // with one claim.
    const std::vector<std::string> ids = Ids(states);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(road.States(false).size(), 24u);
}

TEST_F(RoadFixture, NoLegendaryHeroesMeansNoCollectorLane) {
    // An epic hero does not open the collector lane, and the lane is left out as a whole: 24 + 33
    // + 18 is 75.
    TrophyRoadService plain(&player.Players, &player.Rewards, std::nullopt, {Unit("flare", UnitRarity::Epic)},
                            clock.Function());
    const auto states = plain.States(true);
    EXPECT_EQ(states.size(), 24u + 33u + 18u);
    for (const auto& state : states) EXPECT_NE(state.Definition.Lane, 2);
}

TEST_F(RoadFixture, CustomTableIsCleanedAndSorted) {
    std::vector<TrophyRoadMilestoneDefinition> table = {
        TrophyRoadService::Milestone("b", 250, "B", false, {{RewardType::Gold, 5}}),
        TrophyRoadService::Milestone(" ", 10, "blank", false, {}),
        TrophyRoadService::Milestone("a", 100, "A", false, {}),
        TrophyRoadService::Milestone("a2", 100, "A2", false, {}),
    };
    // The blank id is dropped and b moves behind the two entries at 100. Those two share one
    // ticket, road-lifetime-100, which keeps the generated ids unique.
    TrophyRoadService custom(&player.Players, &player.Rewards, table, Heroes(), clock.Function());
    // Below 300 nothing lands on the grid; the two distinct thresholds get one ticket milestone each.
    EXPECT_EQ(Ids(custom.States(true)),
              (std::vector<std::string>{"a", "a2", "b", "road-lifetime-100", "road-lifetime-250"}));
}

TEST_F(RoadFixture, ThresholdIsInclusive) {
    Rating(299);
    EXPECT_FALSE(StateOf(road.States(false), "road-0300").Claimable);
    EXPECT_TRUE(StateOf(road.States(false), "road-0300").Locked());
    Rating(300);
    EXPECT_TRUE(StateOf(road.States(false), "road-0300").Claimable);
}

TEST_F(RoadFixture, ClaimPaysOncePerSeason) {
    Rating(300);
    const int32_t diamonds = player.Profile().Currencies.Diamonds;
    const std::string request = Id();
    EXPECT_TRUE(road.Claim("road-0300", request).Success);
    EXPECT_EQ(player.Profile().Currencies.Diamonds, diamonds + 30);

    // Copied, because the vector returned by States is gone after this statement.
    const auto state = StateOf(road.States(false), "road-0300");
    EXPECT_TRUE(state.Claimed);
    // Claimable stays true after the claim, so a caller must look at Claimed as well to know
    // whether a reward is still due.
    EXPECT_TRUE(state.Claimable);
    EXPECT_FALSE(state.Locked());

    // A new transaction id on a claimed milestone is refused, while the first id sent again is
    // answered as a duplicate. Neither pays another 30 diamonds.
    EXPECT_EQ(road.Claim("road-0300", Id()).ErrorCode, "transaction-rejected");
    EXPECT_TRUE(road.Claim("road-0300", request).Duplicate);
    EXPECT_EQ(player.Profile().Currencies.Diamonds, diamonds + 30);
}

TEST_F(RoadFixture, UnknownMilestoneIsRejectedBeforeAnyTransaction) {
    const auto result = road.Claim("road-0200", "req-1");
    EXPECT_EQ(result.ErrorCode, "milestone-missing");
    EXPECT_EQ(result.Message, "找不到獎盃里程碑。");
    EXPECT_EQ(result.TransactionId, "req-1");
}

TEST_F(RoadFixture, NewSeasonEmptiesTheClaims) {
    Rating(1000);
    EXPECT_TRUE(road.ClaimAll(Id()).Success);
    EXPECT_EQ(player.Profile().TrophyRoadSeasonId, "monthly-2026-01");
    // The thresholds 100, 300, 500, 800 and 1000 are due.
    EXPECT_EQ(Claimed().size(), 5u);

    // 16:00 UTC on the 31st is already February at UTC+8.
    clock.Set("2026-01-31T16:00:00Z");
    // Claim moves the profile to the new season itself, with no RefreshSeason call before it, so
    // January's five ids are gone when this one is stored.
    EXPECT_TRUE(road.Claim("road-0100", Id()).Success);
    EXPECT_EQ(player.Profile().TrophyRoadSeasonId, "monthly-2026-02");
    EXPECT_EQ(Claimed(), (std::vector<std::string>{"road-0100"}));
    const auto states = road.States(false);
    EXPECT_FALSE(StateOf(states, "road-0300").Claimed);
    EXPECT_TRUE(StateOf(states, "road-0300").Claimable);
}

TEST_F(RoadFixture, RefreshSeasonRollsOverOnlyForANewerSeason) {
    Claimed() = {"road-0100"};
    road.RefreshSeason();
    // The first season adopted keeps what the profile held.
    EXPECT_EQ(player.Profile().TrophyRoadSeasonId, "monthly-2026-01");
    EXPECT_EQ(Claimed(), (std::vector<std::string>{"road-0100"}));

    road.RefreshSeason();
    EXPECT_EQ(Claimed(), (std::vector<std::string>{"road-0100"}));

    clock.Set("2026-03-02T00:00:00Z");
    road.RefreshSeason();
    EXPECT_EQ(player.Profile().TrophyRoadSeasonId, "monthly-2026-03");
    EXPECT_TRUE(Claimed().empty());
}

TEST_F(RoadFixture, AClockBehindTheStoredSeasonRefusesClaims) {
    Rating(500);
    // The stored season is four months ahead of the clock. Going back would empty the list and let
    // rewards be paid again, so the stored id stays and claims are refused, although 500 trophies
    // reach road-0300.
    player.Profile().TrophyRoadSeasonId = "monthly-2026-05";
    Claimed() = {"road-0100"};
    road.RefreshSeason();
    EXPECT_EQ(player.Profile().TrophyRoadSeasonId, "monthly-2026-05");
    EXPECT_EQ(road.Claim("road-0300", Id()).ErrorCode, "transaction-rejected");
    EXPECT_EQ(road.ClaimAll(Id()).ErrorCode, "transaction-rejected");
    EXPECT_EQ(Claimed(), (std::vector<std::string>{"road-0100"}));
}

TEST_F(RoadFixture, LifetimeLaneOpensWithTheProductForEverySeason) {
    Rating(600);
    EXPECT_FALSE(road.HasCard(1));
    EXPECT_FALSE(StateOf(road.States(true), "road-lifetime-300").Claimable);
    EXPECT_EQ(road.Claim("road-lifetime-300", Id()).ErrorCode, "transaction-rejected");

    player.Profile().PurchasedProductIds.push_back("trophy_road_lifetime_990");
    EXPECT_TRUE(road.HasCard(1));
    EXPECT_TRUE(road.Claim("road-lifetime-300", Id()).Success);
    clock.Set("2026-07-10T00:00:00Z");
    // July is a new season, so the milestone claimed in January pays again under the same
    // purchase.
    EXPECT_TRUE(road.Claim("road-lifetime-300", Id()).Success);
    EXPECT_TRUE(road.Claim("road-lifetime-600", Id()).Success);
}

TEST_F(RoadFixture, CollectorLaneNeedsThisSeasonsPremiumPass) {
    Rating(300);
    BattlePassProgressData& pass = player.Profile().BattlePass;
    pass.PremiumOwned = true;
    // Owning premium is not enough: the pass must belong to the month that is being claimed.
    pass.SeasonId = "monthly-2025-12";
    EXPECT_FALSE(road.HasCard(2));
    EXPECT_EQ(road.Claim("road-collector-300", Id()).ErrorCode, "transaction-rejected");

    pass.SeasonId = "monthly-2026-01";
    EXPECT_TRUE(road.HasCard(2));
    // A season passed in replaces the clock's current one in the comparison.
    EXPECT_FALSE(road.HasCard(2, "monthly-2026-02"));
    EXPECT_TRUE(road.Claim("road-collector-300", Id()).Success);
    EXPECT_EQ(player.Item("unit_shard:frostqueen"), 1);

    pass.PremiumOwned = false;
    EXPECT_FALSE(road.HasCard(2));
    // Lane 3 does not exist and stays closed, while the free lane 0 needs no card.
    EXPECT_FALSE(road.HasCard(3));
    EXPECT_TRUE(road.HasCard(0));
}

TEST_F(RoadFixture, ClaimAllPaysEveryDueMilestoneOrNothing) {
    // One below the first threshold. With nothing due, ClaimAll is refused instead of succeeding
    // with no rewards.
    Rating(99);
    EXPECT_EQ(road.ClaimAll(Id()).ErrorCode, "transaction-rejected");

    Rating(600);
    player.Profile().PurchasedProductIds.push_back("trophy_road_lifetime_990");
    Claimed() = {"road-0300"};
    player.Rewards.Applied.clear();
    EXPECT_TRUE(road.ClaimAll(Id()).Success);
    // New ids are appended behind road-0300 in the order of States: free, grid, then tickets. The
    // collector card at 300 is passed over because its lane is not open here.
    EXPECT_EQ(Claimed(), (std::vector<std::string>{"road-0300", "road-0100", "road-0500", "road-lifetime-300",
                                                   "road-lifetime-600", "road-lifetime-100", "road-lifetime-500"}));
    EXPECT_EQ(player.Rewards.Applied.size(), 6u);
    EXPECT_EQ(road.ClaimAll(Id()).ErrorCode, "transaction-rejected");
}

TEST_F(RoadFixture, ClaimAllThatOverflowsGrantsNothing) {
    Rating(600);
    // Leaves room for 10 gold, while road-0100 alone pays 1000. One reward that does not fit stops
    // the whole claim, so no id is recorded.
    player.Profile().Currencies.Gold = INT32_MAX - 10;
    const int32_t tickets = player.Item("gacha_ticket");
    EXPECT_EQ(road.ClaimAll(Id()).ErrorCode, "balance-overflow");
    EXPECT_TRUE(Claimed().empty());
    EXPECT_EQ(player.Item("gacha_ticket"), tickets);
}

TEST_F(RoadFixture, NextMilestoneAndSeasonEnd) {
    Rating(450);
    EXPECT_EQ(road.NextMilestone()->Id, "road-0500");
    // Past the last threshold the last milestone is returned, so callers can't take a value as
    // proof that something lies ahead.
    Rating(20000);
    EXPECT_EQ(road.NextMilestone()->Id, "road-10000");
    // With no thresholds in the table, no paid milestones are generated either.
    TrophyRoadService empty(&player.Players, &player.Rewards, std::vector<TrophyRoadMilestoneDefinition>{}, {},
                            clock.Function());
    EXPECT_FALSE(empty.NextMilestone().has_value());
    EXPECT_TRUE(empty.States(true).empty());

    // Midnight on 1 February at UTC+8 is 16:00 UTC on the day before.
    EXPECT_EQ(Time::FormatRoundTrip(road.SeasonEnd()), "2026-01-31T16:00:00.0000000Z");
}
