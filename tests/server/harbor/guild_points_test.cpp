// The guild's weekly points come from the co-op matches the server settles: read back through the
// guild and fleet routes the game calls.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/online/cloud_fleet.h"
#include "core/records/match_enums.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"
#include "tests/support/game_server.h"

namespace {

using namespace Pelloran::Server;
using nlohmann::json;
using Pelloran::Testing::GameServer;

// Wednesday 2026-01-07, 12:00 UTC, in the week of Monday 2026-01-05.
constexpr int64_t Wednesday = 20'460 * 86'400 + 43'200;
// Has to name the Monday of the week the server's clock is set to, since the guild route reports
// that week and its points.
constexpr const char* Week = "2026-01-05";

// A co-op match of the two that featured the week's boss, as its room settles it.
Matches::MatchSettlement Hunt(const std::string& id, const std::string& partner, int32_t bossKills, int32_t links) {
    // Ann is in each hunt and the partner varies. Boss kills and links belong to the match as a
    // whole, not to one of its players.
    Matches::MatchSettlement settled;
    settled.MatchId = id;
    settled.Mode = "coop";
    settled.PlayerIds = {"ann", partner};
    settled.PlayerNames = {"Ann", partner};
    settled.Outcome = Pelloran::Core::Records::MatchOutcome::Victory;
    settled.CoopWeek = Week;
    settled.WeeklyBossKills = bossKills;
    settled.JointLinks = links;
    settled.Descriptor = json::object();
    settled.Commands = json::array();
    return settled;
}

// Each test gets its own server with ann and bo in one guild. The players cy and dee hold tokens
// but start outside it.
class GuildPoints : public ::testing::Test {
protected:
    void SetUp() override {
        server.SetClock(Wednesday);
        for (const char* id : {"ann", "bo", "cy", "dee"}) token[id] = server.GrantToken(id);
        const json made = Guild("ann", {{"Action", "create"}, {"Banner", 3}});
        Guild("bo", {{"Action", "join"}, {"Invite", made["Invite"]}});
    }

    // Without an action this reads the guild with a GET; with one it posts the action. A name that
    // SetUp gave no token would send an empty one and fail the status check.
    json Guild(const std::string& player, const json& action = nullptr) {
        const auto reply = action.is_null() ? server.Call("GET", "/community/guild", "", token[player])
                                            : server.Call("POST", "/community/guild", action.dump(), token[player]);
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        return reply.Json();
    }

    json Fleet(const std::string& player, const json& order) {
        const auto reply = server.Call("POST", "/profiles/" + player + "/fleet", order.dump(), token[player]);
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        return reply.Json();
    }
    json Visit(const std::string& player) { return Fleet(player, {{"Action", "visit"}}); }
    // Visits first to fetch the current seat, day and revision, so repeated strikes are not
    // refused as stale and the answer reflects the tries left.
    std::string Strike(const std::string& player) {
        const json deck = Visit(player);
        const int32_t chord = Pelloran::Core::Online::CloudFleet::Pack(0, 1, 2);
        return Fleet(player, {{"Action", "strike"},
                              {"Seat", deck["Seat"]},
                              {"Day", deck["Day"]},
                              {"Choice", chord},
                              {"Revision", deck["Revision"]}})["Status"];
    }

    // The order of these members matters: the database needs the server's path and the records
    // need the database, and they are destroyed in reverse.
    GameServer server;
    std::map<std::string, std::string> token;
    // The server's own file, settled into as its match host does.
    Store::Database database{server.DatabasePath()};
    Matches::MatchRecords records{database};
};

// The cases build on one another, so their totals are running sums. A hunt gives its bosses, two
// at most, plus one if it also had a link: five bosses give 2, two bosses with four links give 3.
TEST_F(GuildPoints, CoopHuntsFillThePersonalAndGuildWeekUpToTheGuildsClear) {
    struct Case {
        const char* name;
        const char* match;
        const char* partner;
        int32_t kills, links;
        int32_t personal, guild;
        bool cleared;
    };
    const Case cases[] = {
        {"a boss is a point", "h1", "bo", 1, 0, 1, 2, false},
        {"a match counts two bosses at most", "h2", "bo", 5, 0, 3, 6, false},
        {"a hunt with a link earns one more", "h3", "bo", 2, 4, 6, 12, false},
        {"links without a boss earn nothing", "h4", "bo", 0, 5, 6, 12, false},
        {"a match settled again earns nothing again", "h3", "bo", 2, 4, 6, 12, false},
        {"a partner outside the guild adds nothing to it", "h5", "cy", 1, 1, 8, 14, false},
        {"short of the goal", "h6", "bo", 2, 1, 11, 20, false},
        {"the guild's goal clears the boss", "h7", "bo", 2, 1, 14, 26, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.Record(Hunt(c.match, c.partner, c.kills, c.links), Wednesday);
        const json mine = Guild("ann");
        EXPECT_EQ(mine["Week"], Week);
        EXPECT_EQ(mine["Personal"], c.personal);
        EXPECT_EQ(mine["PersonalComplete"], c.personal >= 6);
        // 20 points leave the boss standing and 26 clear it.
        EXPECT_EQ(mine["Points"], c.guild);
        EXPECT_EQ(mine["Cleared"], c.cleared);
    }
    const json members = Guild("bo")["Members"];
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]["Contribution"], 14);
    // Bo missed the hunt with cy, so the two shares are 14 and 12 and add up to the guild's 26.
    EXPECT_EQ(members[1]["Contribution"], 12);
    EXPECT_EQ(members[1]["Self"], true);

    // cy hunted outside a guild: joining later brings nothing along.
    const json alone = Guild("cy");
    EXPECT_EQ(alone["Personal"], 0);
    EXPECT_EQ(alone["Members"], json::array());
    const json joined = Guild("cy", {{"Action", "join"}, {"Invite", Guild("ann")["Invite"]}});
    // The 2 points of the hunt with ann stay lost to cy after joining, and the guild's total stays
    // at 26.
    EXPECT_EQ(joined["Personal"], 0);
    EXPECT_EQ(joined["Points"], 26);
    EXPECT_EQ(joined["Members"][2]["Contribution"], 0);

    // The next week starts from nothing.
    server.AdvanceClock(7 * 86'400);
    const json next = Guild("ann");
    EXPECT_EQ(next["Week"], "2026-01-12");
    EXPECT_EQ(next["Personal"], 0);
    EXPECT_EQ(next["Points"], 0);
    EXPECT_EQ(next["Cleared"], false);
}

// "當天完成合作週首領討伐可再出擊 1 次": the day's hunt, not the week's, gives the second strike.
TEST_F(GuildPoints, ADayWhoseCoopMatchKilledTheWeeksBossGivesTheFleetOneMoreStrike) {
    Guild("dee", {{"Action", "join"}, {"Invite", Guild("ann")["Invite"]}});
    EXPECT_EQ(Visit("ann")["Tries"], 1);
    // Links alone earn no point, so they must not open a second strike either.
    records.Record(Hunt("links-only", "bo", 0, 3), Wednesday);
    EXPECT_EQ(Visit("ann")["Tries"], 1) << "no boss fell";

    records.Record(Hunt("hunt", "bo", 1, 0), Wednesday);
    for (const char* player : {"ann", "bo"}) {
        SCOPED_TRACE(player);
        const json deck = Visit(player);
        EXPECT_EQ(deck["Tries"], 2);
        EXPECT_EQ(deck["Progress"][2], 1) << "the hall's co-op task counts the week's points";
    }
    // The extra strike goes to those who played the hunt, not to the whole guild.
    EXPECT_EQ(Visit("dee")["Tries"], 1) << "a guildmate who was not in the match";
    EXPECT_EQ(Strike("ann"), "applied");
    EXPECT_EQ(Strike("ann"), "applied");
    EXPECT_EQ(Strike("ann"), "empty");

    // Still the same week, and bo has not struck at all, so an extra try left unused does not
    // carry over.
    server.AdvanceClock(86'400);
    EXPECT_EQ(Visit("bo")["Tries"], 1) << "the next day needs a hunt of its own";
}

} // namespace
