// The festival route over the server's own match records and clock.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/festival/festival_records.h"
#include "core/festival/festival_rewards.h"
#include "core/festival/festival_rules.h"
#include "core/records/match_enums.h"
#include "server/harbor/festival_book.h"
#include "server/harbor/festival_routes.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"
#include "tests/support/game_server.h"

namespace {

using namespace Pelloran::Server;
using nlohmann::json;
using Pelloran::Core::Festival::FestivalRewards;
using Pelloran::Core::Festival::FestivalRules;
using Pelloran::Core::Festival::FestivalSnapshot;
using Pelloran::Core::Records::MatchEndReason;
using Pelloran::Core::Records::MatchOutcome;
using Pelloran::Testing::GameServer;

// A Monday inside the default window's snow season.
constexpr int32_t Monday = 20797;

// The unit ids a wish may name.
std::string Hero(size_t index) { return std::string(FestivalRules::Heroes()[index]); }

// Counts hours from the start of the festival day, which need not be midnight UTC.
int64_t At(int32_t day, int64_t hour) { return Harbor::FestivalDayStart(day) + hour * 3600; }

// Written beside the running server, which is idle between the test's calls.
void Played(const GameServer& server, const std::string& id, const std::string& mode,
            const std::vector<std::string>& players, bool won, int64_t finished, bool ranked = true,
            std::vector<int32_t> kills = {}, std::vector<int32_t> waves = {}) {
    // Opens a second connection to the server's own file, so the match passes through the same
    // recording code without a game being played.
    Store::Database database(server.DatabasePath());
    Matches::MatchRecords records(database);
    Matches::MatchSettlement settled;
    settled.MatchId = id;
    settled.Mode = mode;
    settled.PlayerIds = players;
    settled.PlayerNames = players;
    // Other modes are stored as unranked whatever the caller passes, so the default of true does
    // no harm to a co-op or trial match.
    settled.Ranked = ranked && mode == "versus";
    // The result is seen from the first player. A versus match needs two names, because a loss
    // makes players[1] the winner; other modes leave the winner unset.
    if (mode == "versus") settled.WinnerPlayerId = won ? players[0] : players[1];
    settled.Outcome = won ? MatchOutcome::Victory : MatchOutcome::Defeat;
    settled.EndReason = static_cast<int32_t>(MatchEndReason::CoreIntegrityDepleted);
    settled.Descriptor = json::object();
    settled.Commands = json::array();
    // Kills and waves hold one entry per slot, in the order of PlayerIds. Left empty, the match is
    // recorded without them.
    settled.Kills = kills;
    settled.Waves = waves;
    // The finish time is given explicitly, so a match can be dated in any week, whatever the
    // server's clock says.
    records.Record(settled, finished);
}

// A match of the first player's loss that struck down `kills` enemies by slot and reached `waves`.
void Fought(const GameServer& server, const std::string& id, const std::string& mode,
            const std::vector<std::string>& players, std::vector<int32_t> kills, std::vector<int32_t> waves,
            int64_t finished) {
    Played(server, id, mode, players, false, finished, true, std::move(kills), std::move(waves));
}

// Makes a recorded row look like one written before the ranked flag was kept.
void Unflagged(const GameServer& server, const std::string& id) {
    Store::Database database(server.DatabasePath());
    database.Prepare("UPDATE match_players SET ranked = NULL WHERE match_id = ?1").Bind(1, id).Run();
}

// Plays the part of the game's page: it remembers the last answer and sends its day, revision and
// season back with the next action. The server is held by reference and must outlive this object.
class Festival {
public:
    // The token is made from player_, since the parameter has been moved from by then. This relies
    // on player_ being declared before token_.
    Festival(const GameServer& server, std::string player)
        : server_(server), player_(std::move(player)), token_(server.GrantToken(player_)) {}

    FestivalSnapshot Send(const std::string& action, int32_t option = 0, const std::string& hero = {}) {
        json body = {{"Action", action}, {"Option", option}, {"Hero", hero}};
        // Before the first answer there is no book to quote, so the opening request goes out
        // without a day, revision or season.
        if (last_.Book) {
            body["Day"] = last_.Book->Day;
            body["Revision"] = last_.Book->Revision;
            body["Season"] = last_.Window.Key;
        }
        return Raw(body);
    }

    // Sends the body exactly as given, which lets a test replay an old request. A refused action
    // also answers 200, with the refusal in the snapshot's Status.
    FestivalSnapshot Raw(const json& body) {
        const auto reply = server_.Call("POST", "/profiles/" + player_ + "/harbor", body.dump(), token_);
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        FestivalSnapshot snapshot;
        Pelloran::Core::Festival::FromJson(reply.Json(), snapshot);
        EXPECT_TRUE(FestivalRewards::Safe(&snapshot, player_)) << reply.Body;
        // Refusals are stored too, so after a "refresh" the next Send carries the current revision
        // and can succeed.
        last_ = snapshot;
        return snapshot;
    }

    // The reference shows whatever answer came last, so read it before the next Send or Raw
    // replaces the contents.
    const FestivalSnapshot& Last() const { return last_; }

private:
    const GameServer& server_;
    std::string player_;
    std::string token_;
    FestivalSnapshot last_;
};

} // namespace

// The first half checks that bad requests are turned away with their own code, the second that a
// first visit opens a book with nothing paid in it.
TEST(FestivalRoutes, TheRouteServesOnlyItsOwnPlayerAJsonBodyAndANewPlayersVisit) {
    GameServer server;
    const std::string ann = server.GrantToken("ann");
    const std::string bea = server.GrantToken("bea");
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        std::string token;
        int status;
        const char* code;
    };
    // The overlong id comes with ann's valid token and still gets 400, not 403, so the id's form
    // is checked before its owner. "[1]" parses as JSON but is refused for not being an object.
    const std::vector<Case> cases = {
        {"no token", "/profiles/ann/harbor", R"({"Action":"visit"})", "", 401, "not-authenticated"},
        {"another player's token", "/profiles/ann/harbor", R"({"Action":"visit"})", bea, 403, "forbidden"},
        {"a malformed id", "/profiles/" + std::string(129, 'a') + "/harbor", R"({"Action":"visit"})", ann, 400,
         "invalid-player-id"},
        {"a body that is no object", "/profiles/ann/harbor", "[1]", ann, 400, "invalid-json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = server.Call("POST", c.path, c.body, c.token);
        EXPECT_EQ(reply.Status, c.status);
        EXPECT_EQ(reply.Json().value("ErrorCode", ""), c.code) << reply.Body;
    }

    server.SetClock(At(Monday + 2, 10));
    Festival festival(server, "ann");
    const FestivalSnapshot first = festival.Send("visit");
    EXPECT_EQ(first.PlayerId, "ann");
    EXPECT_EQ(first.Status, "ok");
    ASSERT_TRUE(first.Book);
    EXPECT_EQ(first.Book->Day, Monday + 2);
    EXPECT_EQ(first.Book->Season, "first-snow");
    EXPECT_EQ(first.Book->VisitedThisWeek, 1);
    EXPECT_EQ(first.Book->HomeSince, 0);
    EXPECT_EQ(first.Book->Paid->Serial, 0);
    EXPECT_EQ(first.Window.WhaleLife, 240);
    // A second visit on the same day changes nothing in the book, so the revision stays and a page
    // already drawn remains valid.
    EXPECT_EQ(festival.Send("visit").Book->Revision, first.Book->Revision);
}

// Follows one player from Saturday into the next week. Matches are written beside the server, and
// the counters are rebuilt from them when a request comes in.
TEST(FestivalRoutes, AWeekOfPlayIsCountedFromTheServersMatchesAndPaidThroughTheLedger) {
    GameServer server;
    // Saturday: a co-op win with a friend, a ranked win, a friendly win that is no ranked match and
    // no counted win, and other players' co-op loss.
    const int32_t saturday = Monday + 5;
    Played(server, "c1", "coop", {"ann", "bo"}, true, At(saturday, 8));
    Played(server, "v1", "versus", {"ann", "cy"}, true, At(saturday, 9));
    Played(server, "f1", "versus", {"ann", "cy"}, true, At(saturday, 10), false);
    Played(server, "c2", "coop", {"dee", "eli"}, false, At(saturday, 9));
    server.SetClock(At(saturday, 12));
    Festival festival(server, "ann");

    FestivalSnapshot now = festival.Send("visit");
    const auto& book = *now.Book;
    EXPECT_EQ(book.Sails, 3);
    // The friendly match counts as a match but not as a win or a ranked match, which is why Wins
    // is 2 and Ranked is 1.
    EXPECT_EQ(book.Matches, 3);
    EXPECT_EQ(book.Wins, 2);
    EXPECT_EQ(book.Coop, 1);
    EXPECT_EQ(book.Ranked, 1);
    EXPECT_EQ(book.TodayCoop, 1);
    EXPECT_EQ(book.TodayWins, 2);
    EXPECT_EQ(book.WhaleDamage, 2 * Harbor::WhaleHit);
    // A co-op win is worth two hits to each of its players and a loss one. The first match gives 2
    // * 2 hits and the strangers' loss 2 * 1, six in all.
    EXPECT_EQ(now.SharedDamage, 2 * 2 * Harbor::WhaleHit + 2 * Harbor::WhaleHit);

    EXPECT_EQ(festival.Send("check").Status, "applied");
    EXPECT_EQ(festival.Send("route", 2).Status, "applied");
    // Route 2 counts co-op matches, and the one already played today becomes the baseline, so the
    // voyage needs another.
    EXPECT_EQ(festival.Last().Book->RouteGoal, 1);
    EXPECT_EQ(festival.Send("port").Status, "locked");

    // A match recorded after the page was drawn moves the revision: the claim made on it is stale.
    Played(server, "c3", "coop", {"ann", "bo"}, false, At(saturday, 12));
    // Kept from before the new match is counted, to compare with here and to replay further down.
    const int64_t held = festival.Last().Book->Revision;
    // The server counts the new match before it compares revisions. The claim would now be earned,
    // but it quotes the older revision and is answered with "refresh" unpaid.
    const FestivalSnapshot stale = festival.Send("port");
    EXPECT_EQ(stale.Status, "refresh");
    EXPECT_GT(stale.Book->Revision, held);
    EXPECT_FALSE(stale.Book->VoyageClaimed);
    EXPECT_EQ(stale.Book->Paid->Serial, 1);
    const FestivalSnapshot ported = festival.Send("port");
    EXPECT_EQ(ported.Status, "applied");
    EXPECT_EQ(ported.Book->Revision, stale.Book->Revision + 1);
    EXPECT_EQ(festival.Send("victory").Status, "applied");
    // Ann has damage of her own, but the loss just recorded brings the shared total to eight hits.
    // The same claim goes through on Sunday, after two more co-op wins add another eight.
    EXPECT_EQ(festival.Send("whale").Status, "locked");

    // A replay of an answered request changes nothing.
    json replay = {{"Action", "victory"}, {"Day", saturday}, {"Revision", held}, {"Season", "first-snow"}};
    // The answer is "refresh" and not "locked": the old revision is noticed before the rule for a
    // second victory claim is reached.
    EXPECT_EQ(festival.Raw(replay).Status, "refresh");
    const auto& paid = *festival.Last().Book->Paid;
    // Three payments so far: the check-in, the port and the victory. Choosing a route pays nothing
    // and does not count.
    EXPECT_EQ(paid.Serial, 3);
    EXPECT_EQ(paid.Gold, FestivalRules::ChestGold(1) + FestivalRules::VoyageGold(2) + 500);
    EXPECT_EQ(festival.Last().Book->Frost, 1 + 2 + 2);

    // Sunday: the whale falls to everyone's co-op together; today's counters start again.
    const int32_t sunday = Monday + 6;
    Played(server, "c4", "coop", {"fay", "gus"}, true, At(sunday, 8));
    Played(server, "c5", "coop", {"hal", "ivy"}, true, At(sunday, 9));
    server.SetClock(At(sunday, 12));
    now = festival.Send("visit");
    EXPECT_GE(now.SharedDamage, now.Window.WhaleLife);
    // Sunday's matches belong to other players, so they add to the shared damage but not to ann's
    // own counters.
    EXPECT_EQ(now.Book->TodayCoop, 0);
    EXPECT_EQ(now.Book->Route, 0);
    EXPECT_EQ(now.Book->VisitedThisWeek, 2);
    EXPECT_EQ(festival.Send("whale").Status, "applied");
    EXPECT_EQ(festival.Send("check").Status, "applied");
    EXPECT_EQ(festival.Last().Book->Streak, 2);
    EXPECT_EQ(festival.Send("exchange", 2).Status, "applied");
    EXPECT_TRUE(festival.Last().Book->ShopToday);
    EXPECT_EQ(festival.Send("exchange", 0).Status, "locked");
    EXPECT_EQ(festival.Send("wish", 0, Hero(0)).Status, "applied");

    // Monday: a new week.
    server.SetClock(At(Monday + 7, 12));
    now = festival.Send("visit");
    EXPECT_EQ(now.Book->Week, (Monday + 7) / 7);
    EXPECT_EQ(now.Book->Matches, 0);
    EXPECT_EQ(now.Book->Coop, 0);
    EXPECT_EQ(now.Book->WhaleDamage, 0);
    EXPECT_FALSE(now.Book->WhaleClaimed);
    EXPECT_FALSE(now.Book->ShopToday);
    EXPECT_EQ(now.Book->Wish, "");
    EXPECT_EQ(now.Book->VisitedThisWeek, 1);
    EXPECT_EQ(now.SharedDamage, 0);
    // The streak of 2 from Saturday and Sunday runs on into the new week, so the next check-in is
    // the third.
    EXPECT_EQ(now.Book->NextCheckIn(), 3);
    // Sunday added the whale, a check-in and an exchange to the earlier three. The wish is no
    // payment.
    EXPECT_EQ(now.Book->Paid->Serial, 6);
}

// Matches that must not count are recorded first, with larger kills and waves than the ones that
// do, so a wrong one would show at once in the totals.
TEST(FestivalRoutes, RecordedKillsAndWavesFillTheVoyageAndTheBoardAndEveryRankedMatchCounts) {
    GameServer server;
    const int32_t tuesday = Monday + 1;
    // Last week's and another player's play, and a surrendered match, count for nothing this week.
    Fought(server, "old", "coop", {"ann", "bo"}, {90, 90}, {9, 9}, At(Monday - 1, 10));
    Fought(server, "theirs", "coop", {"bo", "cy"}, {70, 70}, {8, 8}, At(tuesday, 7));
    Fought(server, "quit", "trial", {"ann"}, {40}, {6}, At(tuesday, 7));
    {
        // The inner block closes this connection before the server is called again.
        Store::Database database(server.DatabasePath());
        database.Prepare("UPDATE matches SET end_reason = ?1 WHERE match_id = 'quit'")
            .Bind(1, static_cast<int64_t>(MatchEndReason::Surrender))
            .Run();
    }
    // Last week ann fell to no trophies, so this week's ranked loss moves none and still counts.
    for (int i = 0; i < 60; ++i)
        Played(server, "low" + std::to_string(i), "versus", {"ann", "cy"}, false, At(Monday - 2, 1));
    // Ann sits in the second slot here, so reading the first slot by mistake would give 40 kills
    // instead of 10.
    Fought(server, "c1", "coop", {"bo", "ann"}, {40, 10}, {2, 2}, At(tuesday, 8));
    server.SetClock(At(tuesday, 9));
    Festival festival(server, "ann");
    FestivalSnapshot now = festival.Send("visit");
    EXPECT_EQ(now.Book->Kills, 10) << "ann's own slot";
    EXPECT_EQ(now.Book->TodayKills, 10);
    EXPECT_EQ(now.Book->Longest, 2);
    EXPECT_EQ(festival.Send("route", 1).Status, "applied");
    // Route 1 takes the 10 kills made before the choice as its baseline.
    EXPECT_EQ(festival.Last().Book->RouteGoal, 10);

    Fought(server, "v1", "versus", {"ann", "cy"}, {17, 30}, {4, 5}, At(tuesday, 10));
    server.SetClock(At(tuesday, 11));
    // Visiting first brings the new match into the book and the revision up to date, so the claim
    // that follows is judged by the rule and not answered with "refresh".
    festival.Send("visit");
    EXPECT_EQ(festival.Send("port").Status, "locked") << "17 kills since the route was chosen";
    // A single kill brings the count since the choice from 17 to 18, just enough for the port.
    Fought(server, "t1", "trial", {"ann"}, {1}, {1}, At(tuesday, 11));
    festival.Send("visit");
    const FestivalSnapshot ported = festival.Send("port");
    EXPECT_EQ(ported.Status, "applied");
    EXPECT_TRUE(ported.Book->VoyageClaimed);
    EXPECT_EQ(ported.Book->Paid->Gold, FestivalRules::VoyageGold(1));

    const auto& book = *ported.Book;
    // The three counted matches give 10 + 17 + 1 = 28.
    EXPECT_EQ(book.Kills, 28);
    EXPECT_EQ(book.Longest, 4) << "the highest wave of one match, not a sum";
    // The ranked loss moved no trophies, as ann already stood at none. It counts through its
    // stored flag, and last week's sixty losses stay out.
    EXPECT_EQ(book.Ranked, 1);
    EXPECT_EQ(book.Stamps() & (1 << 7), 1 << 7) << "the highest wave stamp needs wave 3";
    EXPECT_EQ(book.Stamps() & (1 << 1), 0) << "the kills stamp needs 50";

    // Wednesday: the week's kills reach 50 while today's start again; rows written before the ranked
    // flag count as ranked when they moved trophies.
    const int32_t wednesday = Monday + 2;
    // 28 + 22 = 50 lands exactly on the kills stamp's threshold, while wave 3 stays below the
    // week's best of 4.
    Fought(server, "c2", "coop", {"ann", "bo"}, {22, 5}, {3, 3}, At(wednesday, 8));
    // This has to be a win: with ann at no trophies a loss would move none, and without the flag
    // the row could not be told from a friendly one.
    Played(server, "old-ranked", "versus", {"ann", "cy"}, true, At(wednesday, 9));
    Played(server, "old-friendly", "versus", {"ann", "cy"}, true, At(wednesday, 9), false);
    Unflagged(server, "old-ranked");
    Unflagged(server, "old-friendly");
    server.SetClock(At(wednesday, 12));
    now = festival.Send("visit");
    EXPECT_EQ(now.Book->Kills, 50);
    EXPECT_EQ(now.Book->TodayKills, 22);
    EXPECT_EQ(now.Book->Longest, 4);
    // The flagged match from Tuesday and the unflagged one that moved trophies make 2. The
    // friendly match moved none and stays out.
    EXPECT_EQ(now.Book->Ranked, 2);
    EXPECT_EQ(now.Book->TodayRanked, 1);
    EXPECT_EQ(now.Book->Stamps() & (1 << 1), 1 << 1);
}
