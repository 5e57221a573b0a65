// The fleet's routes on a database of their own, with the guilds and friendships the test decides.

#include "server/fleet/fleet_routes.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/online/cloud_fleet.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace Pelloran::Server;
using nlohmann::json;
using Pelloran::Core::Online::CloudFleet;

// Monday 2026-01-05, 01:00 UTC.
constexpr int64_t Monday = 20'458 * 86'400 + 3'600;
// Adding this to the clock moves one UTC day and keeps the hour at 01:00. Seven of them reach the
// same weekday of the next week.
constexpr int64_t Day = 86'400;

// A chord of the tone; a chord that misses it.
int32_t ChordOf(int32_t tone) {
    // Tries the codes in rising order, so the lowest one that gives the tone is returned.
    for (int32_t code = 111; code <= 555; ++code)
        if (CloudFleet::Tone(code) == tone) return code;
    // No code in the range gives this tone; -1 is also the value Act sends when an order has no
    // choice.
    return -1;
}
// Takes the chord of tone 10, which misses every target but 10 itself; for target 10 it takes tone
// 26 instead.
int32_t Miss(int32_t target) { return ChordOf(target == 10 ? 26 : 10); }

// Each test runs on a new fixture, so decks, tokens, guilds and the clock start afresh. A test
// sets up the world through guilds, friends and now, then talks to the routes through Post, Visit
// and Act, which go through the router with a bearer token.
class FleetRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        Fleet::FleetPeers peers;
        // Looks for the pair in both orders, so inserting {ann, bo} once also makes ann a friend
        // of bo's when bo asks.
        peers.AreFriends = [this](const std::string& a, const std::string& b) {
            return friends.count({a, b}) > 0 || friends.count({b, a}) > 0;
        };
        // The map is read on each call, so a test moves a player to another guild by assigning a
        // new entry. The second argument is ignored: the answer is the present guild, whatever is
        // passed. A player without an entry is in no guild.
        peers.GuildOf = [this](const std::string& player, int64_t) -> std::optional<Fleet::FleetGuild> {
            const auto found = guilds.find(player);
            if (found == guilds.end()) return std::nullopt;
            return found->second;
        };
        // The clock is passed as a function that reads now, so adding to now between two requests
        // is enough to change the day or the week for the next one.
        Fleet::AddFleetRoutes(router, database, tokens, peers, [this] { return now; });
    }

    // The token belongs to player while the path names owner; giving two different names asks for
    // someone else's deck. The reply must be JSON, refusals included, or the parse throws and the
    // test fails.
    std::pair<int, json> Post(const std::string& player, const std::string& owner, const std::string& body) {
        Http::HttpRequest request;
        request.Method = "POST";
        request.Path = "/profiles/" + owner + "/fleet";
        request.Body = body;
        // A token is granted at the player's first request and used again afterwards, also after
        // the test has moved the clock.
        if (!tokenOf.count(player)) tokenOf[player] = tokens.Grant(player);
        request.Headers["Authorization"] = "Bearer " + tokenOf[player];
        const auto reply = router.Dispatch(request);
        return {reply.Status, json::parse(reply.Body)};
    }

    // Reads the deck without giving an order. With a friend's id the deck also tells how things
    // stand with that friend, such as Mutual and Incoming.
    json Visit(const std::string& player, const std::string& friendId = "") {
        auto [status, deck] = Post(player, player, json{{"Action", "visit"}, {"Friend", friendId}}.dump());
        EXPECT_EQ(status, 200) << deck.dump();
        EXPECT_EQ(deck["Status"], "ok");
        return deck;
    }

    // The order on the player's deck as it is now, as the pages build it.
    json Act(const std::string& player, const std::string& action, int32_t choice = -1, int32_t index = -1,
             const std::string& friendId = "") {
        // The deck is read just before the order so that Seat, Day and Revision match it. A
        // "refresh" answered to Act therefore comes from the order itself, such as too few medals,
        // and not from a stale deck. Refusals of this kind still come with HTTP status 200.
        const json deck = Visit(player, friendId);
        const json order = {
            {"Action", action}, {"Seat", deck["Seat"]}, {"Friend", friendId},          {"Day", deck["Day"]},
            {"Choice", choice}, {"Index", index},       {"Revision", deck["Revision"]}};
        auto [status, answer] = Post(player, player, order.dump());
        EXPECT_EQ(status, 200) << answer.dump();
        return answer;
    }

    // Strikes with a chord that meets the target exactly, worth 48 power, 3 medals and 1 wood in
    // stock. The target is read anew each time because it changes after a strike.
    json StrikeExact(const std::string& player) {
        return Act(player, "strike", ChordOf(Visit(player)["Target"].get<int32_t>()));
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // database opens its file in it and must outlast it, and the tokens need the database.
    Pelloran::Testing::TempFolder folder;
    Store::Database database{folder.Path() / "fleet.db"};
    Auth::AccessTokens tokens{database};
    Http::Router router;
    std::map<std::string, std::string> tokenOf;
    int64_t now = Monday;
    // The four values are the guild's id, its banner, its co-op points of the week, and whether
    // the player beat the co-op boss today, which gives a second strike.
    std::map<std::string, Fleet::FleetGuild> guilds;
    std::set<std::pair<std::string, std::string>> friends;
};

TEST_F(FleetRoutes, AStrikeHitsTheGuildsArmorAndPaysMedalsWoodAndDistance) {
    guilds["ann"] = {"guild-a", 4, 0, false};
    const json fresh = Visit("ann");
    EXPECT_EQ(fresh["Owner"], "ann");
    EXPECT_EQ(fresh["Seat"], "guild-a");
    EXPECT_EQ(fresh["Banner"], 4);
    // The deck's day number is the Unix day plus 3: 20,458 + 3 = 20,461. That is 7 times 2,923, so
    // a Monday falls on a multiple of seven.
    EXPECT_EQ(fresh["Day"], 20'461);
    EXPECT_EQ(fresh["Tries"], 1);
    EXPECT_EQ(fresh["Shell"], 180);
    EXPECT_EQ(fresh["Target"], CloudFleet::Target(20'461, 0));
    EXPECT_EQ(fresh["Race"], json::array());
    EXPECT_EQ(fresh["Progress"], json::array({0, 0, 0, 0}));

    const json hit = StrikeExact("ann");
    EXPECT_EQ(hit["Status"], "applied");
    EXPECT_EQ(hit["LastPower"], 48);
    EXPECT_EQ(hit["Medals"], 3);
    EXPECT_EQ(hit["Stock"], 1);
    // The armor loses the strike's power: 180 - 48 = 132.
    EXPECT_EQ(hit["Shell"], 132);
    EXPECT_EQ(hit["Tries"], 0);
    // The visits made between the two readings leave the revision alone; the strike raises it by
    // one.
    EXPECT_EQ(hit["Revision"], fresh["Revision"].get<int64_t>() + 1);
    EXPECT_EQ(hit["Progress"], json::array({1, 0, 0, 0}));
    EXPECT_EQ(hit["Rank"], 1);
    EXPECT_EQ(hit["Score"], 48);
    EXPECT_EQ(hit["Race"], json::parse(R"([{"Rank":1,"Banner":4,"Sail":1,"Score":48,"Home":true}])"));
    // The target moves on after a strike; none is left today.
    EXPECT_EQ(hit["Target"], CloudFleet::Target(20'461, 1));
    // The chord fits the new target, so the refusal comes from the missing try and not from a
    // malformed choice.
    EXPECT_EQ(Act("ann", "strike", ChordOf(hit["Target"].get<int32_t>()))["Status"], "empty");

    // A guildmate who beat the co-op boss today strikes twice; the day's distance is the guild's best.
    guilds["bo"] = {"guild-a", 4, 3, true};
    EXPECT_EQ(Visit("bo")["Tries"], 2);
    const json miss = Act("bo", "strike", Miss(Visit("bo")["Target"].get<int32_t>()));
    EXPECT_EQ(miss["Status"], "applied");
    EXPECT_LT(miss["LastPower"].get<int32_t>(), 48);
    EXPECT_EQ(miss["Medals"], 2);
    EXPECT_EQ(miss["Tries"], 1);
    // The miss still wears down the armor both guildmates share, though it adds nothing to the
    // score: the day's best stays at 48.
    EXPECT_EQ(miss["Shell"], 132 - miss["LastPower"].get<int32_t>());
    EXPECT_EQ(miss["Score"], 48);
    EXPECT_EQ(miss["Race"][0]["Sail"], 2);

    // The next day counts again: 48 more.
    now += Day;
    const json next = StrikeExact("ann");
    EXPECT_EQ(next["Score"], 96);
    // Counts ann's own strikes of the week, one on each day; bo's is not among them.
    EXPECT_EQ(next["Progress"][0], 2);
}

TEST_F(FleetRoutes, TheArmorStopsAtZeroAndStrikesGoOnForTheRace) {
    guilds["ann"] = {"guild-a", 1, 0, true};
    // Two tries a day for two days make four exact strikes, 4 * 48 = 192, more than the 180 of
    // armor. The last one meets 36 left and must stop at 0. The clock also moves after the second
    // day, so the strike further down has new tries.
    for (int day = 0; day < 2; ++day, now += Day)
        for (int strike = 0; strike < 2; ++strike) EXPECT_EQ(StrikeExact("ann")["Status"], "applied");
    const json deck = Visit("ann");
    EXPECT_EQ(deck["Shell"], 0);
    EXPECT_EQ(deck["Cleared"], true);
    EXPECT_EQ(deck["Progress"][3], 1);
    // The best of each day counts once: 48 + 48, not the 192 of all four strikes.
    EXPECT_EQ(deck["Score"], 96);
    EXPECT_EQ(StrikeExact("ann")["Status"], "applied");
    EXPECT_EQ(Visit("ann")["Shell"], 0);
}

TEST_F(FleetRoutes, OrdersOutsideAGuildOrForAnotherGuildThisWeekAreRefused) {
    for (const char* action : {"strike", "build", "trade"}) {
        // Each action needs a choice of a valid form, or the order would be refused with 400
        // before the guild is looked at.
        const int32_t choice = std::string(action) == "strike" ? 123 : std::string(action) == "trade" ? 0 : -1;
        EXPECT_EQ(Act("cy", action, choice)["Status"], "membership") << action;
    }

    guilds["ann"] = {"guild-a", 1, 0, false};
    EXPECT_EQ(StrikeExact("ann")["Status"], "applied");
    // The strike for guild-a binds ann to it until the week ends, even though the player now sits
    // in guild-b.
    guilds["ann"] = {"guild-b", 2, 0, false};
    now += Day;
    const json moved = Visit("ann");
    EXPECT_EQ(moved["Seat"], "guild-b");
    EXPECT_EQ(moved["Charted"], true);
    // The week still belongs to the first guild: its distance and armour.
    EXPECT_EQ(moved["Score"], 48);
    EXPECT_EQ(moved["Shell"], 132);
    EXPECT_EQ(StrikeExact("ann")["Status"], "pledged");

    // From Tuesday to the next Tuesday: the bond to guild-a is gone, and the armor is guild-b's
    // own, still whole.
    now += 7 * Day;
    const json nextWeek = Visit("ann");
    EXPECT_EQ(nextWeek["Charted"], false);
    EXPECT_EQ(nextWeek["Shell"], 180);
    EXPECT_EQ(StrikeExact("ann")["Status"], "applied");
}

TEST_F(FleetRoutes, AStaleOrderChangesNothingAndAnswersTheDeck) {
    guilds["ann"] = {"guild-a", 1, 0, false};
    const json deck = Visit("ann");
    const int32_t chord = ChordOf(deck["Target"].get<int32_t>());
    // Each order has one field that differs from the deck and is right in the others, so each
    // check is met alone. They are written by hand because Act would fill in current values.
    const struct {
        const char* Name;
        json Order;
    } cases[] = {
        {"revision",
         {{"Action", "strike"}, {"Seat", "guild-a"}, {"Day", deck["Day"]}, {"Choice", chord}, {"Revision", 7}}},
        {"day",
         {{"Action", "strike"},
          {"Seat", "guild-a"},
          {"Day", 20'460},
          {"Choice", chord},
          {"Revision", deck["Revision"]}}},
        {"seat",
         {{"Action", "strike"},
          {"Seat", "guild-z"},
          {"Day", deck["Day"]},
          {"Choice", chord},
          {"Revision", deck["Revision"]}}},
    };
    // All three orders rest on the one deck read above, which works because a refused order leaves
    // the revision as it was.
    for (const auto& c : cases) {
        auto [status, answer] = Post("ann", "ann", c.Order.dump());
        EXPECT_EQ(status, 200) << c.Name;
        EXPECT_EQ(answer["Status"], "refresh") << c.Name;
        EXPECT_EQ(answer["Revision"], deck["Revision"]) << c.Name;
        EXPECT_EQ(answer["Tries"], 1) << c.Name;
        EXPECT_EQ(answer["Shell"], 180) << c.Name;
    }
}

TEST_F(FleetRoutes, TheShopSellsOnlyWhatTheMedalsAndTheHallAllow) {
    guilds["ann"] = {"guild-a", 1, 0, false};
    // Nothing to pay with yet.
    const json broke = Act("ann", "trade", 0);
    EXPECT_EQ(broke["Status"], "refresh");
    EXPECT_EQ(broke["Owned"], 0);
    EXPECT_EQ(broke["Medals"], 0);

    StrikeExact("ann"); // 3 medals and 1 wood
    const json built = Act("ann", "build");
    EXPECT_EQ(built["Status"], "applied");
    EXPECT_EQ(built["Wood"], 1);
    EXPECT_EQ(built["Stock"], 0);
    // Delivering the wood pays one medal, 3 + 1 = 4, just the price of keepsake 0.
    EXPECT_EQ(built["Medals"], 4);
    EXPECT_EQ(built["Built"], true);
    EXPECT_EQ(built["Progress"][1], 1);

    // A keepsake of the next tier waits for 4 wood; keepsake 0 costs 4.
    EXPECT_EQ(Act("ann", "trade", 3)["Status"], "refresh");
    const json bought = Act("ann", "trade", 0);
    EXPECT_EQ(bought["Status"], "applied");
    EXPECT_EQ(bought["Owned"], 1);
    EXPECT_EQ(bought["Medals"], 0);
    EXPECT_EQ(Act("ann", "trade", 0)["Status"], "refresh");
}

TEST_F(FleetRoutes, WoodIsDeliveredOnceADayFromTheStock) {
    guilds["ann"] = {"guild-a", 1, 0, true};
    EXPECT_EQ(Act("ann", "build")["Status"], "refresh"); // nothing in hand
    StrikeExact("ann");
    StrikeExact("ann");
    EXPECT_EQ(Visit("ann")["Stock"], 2);
    EXPECT_EQ(Act("ann", "build")["Status"], "applied");
    // One wood is still in stock here; the refusal comes from the delivery already made today.
    EXPECT_EQ(Act("ann", "build")["Status"], "refresh");
    now += Day;
    const json nextDay = Act("ann", "build");
    EXPECT_EQ(nextDay["Status"], "applied");
    EXPECT_EQ(nextDay["Wood"], 2);
    EXPECT_EQ(nextDay["Stock"], 0);
}

TEST_F(FleetRoutes, TasksAreClaimedOnceWhenTheirCountsReachTheGoal) {
    guilds["ann"] = {"guild-a", 1, 3, false};
    EXPECT_EQ(Act("ann", "claim", 0)["Status"], "refresh");
    // The co-op points come from the guild.
    const json coop = Act("ann", "claim", 2);
    EXPECT_EQ(coop["Status"], "applied");
    EXPECT_EQ(coop["Medals"], 6);
    // Quests holds one bit for each claimed task: task 2 gives 1 << 2 = 4, and task 0 later adds 1
    // to make 5.
    EXPECT_EQ(coop["Quests"], 4);
    EXPECT_EQ(Act("ann", "claim", 2)["Status"], "refresh");

    for (int day = 0; day < 3; ++day, now += Day) StrikeExact("ann");
    const json strikes = Act("ann", "claim", 0);
    EXPECT_EQ(strikes["Status"], "applied");
    // 6 from the co-op task, 3 strikes of 3 medals each, and 4 for the strike task.
    EXPECT_EQ(strikes["Medals"], 6 + 9 + 4);
    EXPECT_EQ(strikes["Quests"], 5);

    // A new week starts the counts and the claims again; medals stay.
    now += 7 * Day;
    const json week = Visit("ann");
    EXPECT_EQ(week["Quests"], 0);
    EXPECT_EQ(week["Progress"][0], 0);
    EXPECT_EQ(week["Medals"], 19);
}

TEST_F(FleetRoutes, TheShelfShowsOnlyOwnedKeepsakesAndConsentIsKept) {
    guilds["ann"] = {"guild-a", 1, 0, false};
    EXPECT_EQ(Act("ann", "show", 1, 0)["Status"], "refresh"); // not owned
    // Choice 0 empties a place on the shelf, and place 2 is empty already.
    EXPECT_EQ(Act("ann", "show", 0, 2)["Status"], "unchanged");
    StrikeExact("ann");
    // The strike brings 3 medals and the delivery the fourth, which the trade on the next line
    // needs.
    Act("ann", "build");
    Act("ann", "trade", 0);
    const json shown = Act("ann", "show", 1, 2);
    EXPECT_EQ(shown["Status"], "applied");
    // The choice is the keepsake's number plus one, and each place takes four bits: keepsake 0 in
    // place 2 is 1 << 8 = 0x100.
    EXPECT_EQ(shown["Shelf"], 0x100);
    EXPECT_EQ(Act("ann", "show", 1, 2)["Status"], "unchanged");
    EXPECT_EQ(Act("ann", "show", 0, 2)["Shelf"], 0);

    EXPECT_FALSE(Fleet::SharesMatches(database, "ann"));
    const json open = Act("ann", "permit", 1);
    EXPECT_EQ(open["Status"], "applied");
    EXPECT_EQ(open["Sharing"], true);
    EXPECT_TRUE(Fleet::SharesMatches(database, "ann"));
    EXPECT_EQ(Act("ann", "permit", 1)["Status"], "unchanged");
    EXPECT_EQ(Act("ann", "permit", 0)["Sharing"], false);
}

TEST_F(FleetRoutes, GiftsGoOnlyBetweenFriendsOnceADayWithinTheDailyLimits) {
    EXPECT_EQ(Act("ann", "gift", -1, -1, "bo")["Status"], "not-friends");
    EXPECT_EQ(Act("ann", "gift", -1, -1, "ann")["Status"], "not-friends");
    EXPECT_EQ(Act("ann", "gift", -1, -1, "")["Status"], "not-friends");

    friends.insert({"ann", "bo"});
    const json before = Visit("bo", "ann");
    EXPECT_EQ(before["Mutual"], true);
    const json gift = Act("ann", "gift", -1, -1, "bo");
    EXPECT_EQ(gift["Status"], "applied");
    EXPECT_EQ(gift["Friend"], "bo");
    EXPECT_EQ(gift["Gave"], true);
    EXPECT_EQ(gift["GiftCount"], 1);
    EXPECT_EQ(gift["Medals"], 0); // the giver keeps what they have
    const json received = Visit("bo", "ann");
    EXPECT_EQ(received["Medals"], 1);
    EXPECT_EQ(received["Incoming"], 1);
    EXPECT_EQ(received["Received"], true);
    // A gift changes the receiver's deck too, so an order bo built on the earlier deck would now
    // be answered with "refresh".
    EXPECT_GT(received["Revision"].get<int64_t>(), before["Revision"].get<int64_t>());
    EXPECT_EQ(Act("ann", "gift", -1, -1, "bo")["Status"], "already");

    // Five gifts fill a friend's day; a sixth giver meets the limit.
    for (const char* giver : {"g1", "g2", "g3", "g4"}) {
        friends.insert({giver, "bo"});
        EXPECT_EQ(Act(giver, "gift", -1, -1, "bo")["Status"], "applied") << giver;
    }
    friends.insert({"g5", "bo"});
    const json full = Act("g5", "gift", -1, -1, "bo");
    EXPECT_EQ(full["Full"], true);
    EXPECT_EQ(full["Status"], "limit");
    // One medal for each of the five gifts, from ann and g1 to g4; the refused sixth adds none.
    EXPECT_EQ(Visit("bo")["Medals"], 5);

    // Five sent is the giver's own limit.
    for (const char* other : {"h1", "h2", "h3", "h4", "h5", "h6"}) friends.insert({"ann", other});
    for (const char* other : {"h1", "h2", "h3", "h4"})
        EXPECT_EQ(Act("ann", "gift", -1, -1, other)["Status"], "applied");
    // The gift to bo counts as well: with h1 to h4 that makes five, so h5 is refused although h5
    // has received nothing.
    EXPECT_EQ(Act("ann", "gift", -1, -1, "h5")["Status"], "limit");

    // A new day starts the counts again.
    now += Day;
    const json tomorrow = Act("ann", "gift", -1, -1, "bo");
    EXPECT_EQ(tomorrow["Status"], "applied");
    EXPECT_EQ(tomorrow["GiftCount"], 1);
}

TEST_F(FleetRoutes, RanksShareTiesAndLastWeeksPrizeIsClaimedOnce) {
    guilds["ann"] = {"guild-a", 1, 0, false};
    guilds["bo"] = {"guild-b", 2, 0, false};
    guilds["cy"] = {"guild-c", 3, 0, false};
    StrikeExact("ann");
    StrikeExact("bo");
    Act("cy", "strike", Miss(Visit("cy")["Target"].get<int32_t>()));
    const json race = Visit("cy")["Race"];
    ASSERT_EQ(race.size(), 3u);
    EXPECT_EQ(race[0]["Rank"], 1);
    EXPECT_EQ(race[1]["Rank"], 1);
    // Two guilds share first place with 48 each, so the next one is third and second place stays
    // empty.
    EXPECT_EQ(race[2]["Rank"], 3);
    EXPECT_EQ(race[2]["Home"], true);
    EXPECT_EQ(Visit("bo")["Rank"], 1);

    now += 7 * Day;
    const json ann = Visit("ann");
    EXPECT_EQ(ann["LastRank"], 1);
    // No guild has struck in the new week, so there is no present rank, while last week's is kept
    // for the prize.
    EXPECT_EQ(ann["Rank"], 0);
    EXPECT_EQ(Visit("cy")["LastRank"], 3);
    const json prize = Act("ann", "prize");
    EXPECT_EQ(prize["Status"], "applied");
    // 3 medals from last week's strike and 8 for first place; claiming sets LastRank to 0, which
    // is why a second claim fails.
    EXPECT_EQ(prize["Medals"], 3 + 8);
    EXPECT_EQ(prize["LastRank"], 0);
    EXPECT_EQ(Act("ann", "prize")["Status"], "refresh");

    // A week one guild raced alone pays no prize.
    StrikeExact("ann");
    now += 7 * Day;
    EXPECT_EQ(Visit("ann")["LastRank"], 0);
}

TEST_F(FleetRoutes, MalformedRequestsAreRefused) {
    // Show counts keepsakes from one, so its choice 10 stands for keepsake 9, the number trade
    // refuses as well. The player has no guild here, and malformed orders still get 400 instead of
    // "membership".
    const struct {
        const char* Body;
        int Status;
        const char* Code;
    } cases[] = {
        {"[]", 400, "invalid-json"},
        {"not json", 400, "invalid-json"},
        {R"({"Action":"sail"})", 400, "invalid-order"},
        {R"({"Action":"strike","Choice":112})", 400, "invalid-order"},
        {R"({"Action":"strike"})", 400, "invalid-order"},
        {R"({"Action":"claim","Choice":4})", 400, "invalid-order"},
        {R"({"Action":"trade","Choice":9})", 400, "invalid-order"},
        {R"({"Action":"show","Choice":1,"Index":3})", 400, "invalid-order"},
        {R"({"Action":"show","Choice":10,"Index":0})", 400, "invalid-order"},
        {R"({"Action":"permit","Choice":2})", 400, "invalid-order"},
        {R"({"Action":"visit","Friend":"a b"})", 400, "invalid-friend"},
    };
    for (const auto& c : cases) {
        auto [status, answer] = Post("ann", "ann", c.Body);
        EXPECT_EQ(status, c.Status) << c.Body;
        EXPECT_EQ(answer["ErrorCode"], c.Code) << c.Body;
    }
    // The token is valid, but it is ann's and the path names bo's deck.
    auto [status, answer] = Post("ann", "bo", "{}");
    EXPECT_EQ(status, 403);
    EXPECT_EQ(answer["ErrorCode"], "forbidden");
}

} // namespace
