// The player's PvP history pages and the balcony route, in process: the records over a database of
// their own, and the routes with a friendship rule of the test's making.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_database.h"
#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/matches/match_history_routes.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"

namespace {

using namespace Pelloran::Server;
using Json = nlohmann::json;

// 2026-12-15 12:00 UTC.
constexpr int64_t Noon = 1797336000;

// Builds a settlement as a match would leave it. An empty winner stands for a draw, only "versus"
// is ranked, and the end reason is a played-out round unless the test changes it. StartedUnix is
// not set, so a test that wants a start time has to add it.
Matches::MatchSettlement Finished(const std::string& id, const std::string& mode, const std::string& winner,
                                  const std::string& me, const std::string& rival) {
    Matches::MatchSettlement settled;
    settled.MatchId = id;
    settled.Mode = mode;
    settled.WinnerPlayerId = winner;
    settled.PlayerIds = {me, rival};
    settled.PlayerNames = {me + "-name", rival + "-name"};
    settled.Ranked = mode == "versus";
    settled.EndReason = static_cast<int32_t>(Pelloran::Core::Records::MatchEndReason::RoundResult);
    // The teams shown on a history page come from here, so the two players get different ones:
    // swapped sides would show up in the checks.
    settled.Descriptor = {{"Players",
                           {{{"PlayerId", me}, {"DisplayName", me + "-name"}, {"TeamUnitIds", {"flare", "frost"}}},
                            {{"PlayerId", rival}, {"DisplayName", rival + "-name"}, {"TeamUnitIds", {"arc"}}}}}};
    settled.Commands = Json::array();
    return settled;
}

class MatchHistoryTest : public ::testing::Test {
protected:
    // The process id keeps test runs going on at the same time from sharing a file. Tests within
    // one process use the same path one after the other, which is why TearDown has to clear it.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pelloran-history-" + std::to_string(::getpid()) + ".db");
    void TearDown() override {
        // SQLite can leave a -wal and a -shm file beside the database. A test's own Database is
        // gone by the time this runs, and removing a file that does not exist is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
};

TEST_F(MatchHistoryTest, PagesHoldTheCallersVersusAndDraftMatchesNewestFirst) {
    Store::Database database(path);
    Matches::MatchRecords records(database);
    // 22 versus matches of pa, every third won (v0, v3, ...), the even ones with a film; one draft; one co-op,
    // which is not PvP; one match of others.
    for (int i = 0; i < 22; ++i) {
        auto settled = Finished("v" + std::to_string(i), "versus", i % 3 == 0 ? "pa" : "pb", "pa", "pb");
        if (i % 2 == 0) settled.Film = {{"Frames", Json::array()}};
        // One match every 100 seconds, each lasting 60. v20 starts 2000 seconds after noon, at
        // 12:33:20, and ends at 12:34:20, the times checked below.
        settled.StartedUnix = Noon + i * 100;
        records.Record(settled, Noon + i * 100 + 60);
    }
    auto draft = Finished("d0", "draft", "", "pa", "rival-bot");
    // Leaves the rival's id only in the descriptor, so the OpponentId expected below cannot come
    // from PlayerIds.
    draft.PlayerIds = {"pa"};
    draft.EndReason = static_cast<int32_t>(Pelloran::Core::Records::MatchEndReason::Surrender);
    draft.SurrenderedPlayerId = "pa";
    // An empty film still counts as one: the page is expected to offer a replay for it.
    draft.Film = Json::object();
    records.Record(draft, Noon + 5000);
    records.Record(Finished("c0", "coop", "", "pa", "pb"), Noon + 6000);
    records.Record(Finished("o0", "versus", "pc", "pc", "pd"), Noon + 7000);

    const Json first = records.History("pa", 0);
    // 22 versus matches and the draft. The co-op match and the one between pc and pd are recorded
    // later than these, so either would head the page if it were let in.
    EXPECT_EQ(first["Total"], 23);
    EXPECT_EQ(first["Page"], 0);
    EXPECT_EQ(first["PageSize"], 20);
    ASSERT_EQ(first["Matches"].size(), 20u);
    const Json& newest = first["Matches"][0];
    EXPECT_EQ(newest["MatchId"], "d0");
    EXPECT_EQ(newest["OpponentId"], "rival-bot");
    EXPECT_EQ(newest["Result"], "Draw");
    // Told from the caller's side: the player who surrendered is the one asking.
    EXPECT_EQ(newest["EndReason"], "SelfSurrender");
    EXPECT_EQ(newest["StartedAtUtc"], "") << "no start was recorded for it";
    EXPECT_TRUE(newest["CanReplay"]);
    EXPECT_EQ(newest["TrophyChange"], 0) << "draft practice moves no trophies";

    const Json& v21 = first["Matches"][1];
    EXPECT_EQ(v21["MatchId"], "v21");
    EXPECT_EQ(v21["Result"], "Victory");
    EXPECT_EQ(v21["OpponentId"], "pb");
    EXPECT_EQ(v21["OpponentName"], "pb-name");
    EXPECT_EQ(v21["MyTeamUnitIds"], Json({"flare", "frost"}));
    EXPECT_EQ(v21["OpponentTeamUnitIds"], Json({"arc"}));
    EXPECT_EQ(v21["EndReason"], "RoundResult");
    EXPECT_FALSE(v21["CanReplay"]) << "odd matches kept no film";
    EXPECT_TRUE(v21["HasTrophyChange"]);
    EXPECT_EQ(v21["TrophyChange"], 30);
    // The third entry is v20: 20 is not divisible by 3, so pb won, and it is even, so it has a
    // film.
    EXPECT_EQ(first["Matches"][2]["Result"], "Defeat");
    EXPECT_EQ(first["Matches"][2]["TrophyChange"], -20);
    EXPECT_TRUE(first["Matches"][2]["CanReplay"]);
    EXPECT_EQ(first["Matches"][2]["StartedAtUtc"].get<std::string>().substr(0, 19), "2026-12-15T12:33:20");
    EXPECT_EQ(first["Matches"][2]["FinishedAtUtc"].get<std::string>().substr(0, 19), "2026-12-15T12:34:20");

    const Json second = records.History("pa", 1);
    // 23 matches less the 20 of the first page leave v2, v1 and v0.
    ASSERT_EQ(second["Matches"].size(), 3u);
    EXPECT_EQ(second["Matches"][2]["MatchId"], "v0") << "the oldest last";
    EXPECT_EQ(records.History("pa", 2)["Matches"].size(), 0u);
    EXPECT_EQ(records.History("pa", 999999999)["Matches"].size(), 0u);
    // A negative page is read as the first one, while a page past the end stays what it is and
    // comes back empty.
    EXPECT_EQ(records.History("pa", -3)["Page"], 0);
    EXPECT_EQ(records.History("pz", 0)["Total"], 0) << "a player without matches";
}

// The routes over a real host, with a friendship rule of the test's making: pa and pb are friends.
struct Served {
    // The members below are initialized in this order and lean on each other: tokens and records
    // need the database, the host needs matchmaker and records, and the token is granted by
    // tokens.
    Store::Database& database;
    Auth::AccessTokens tokens{database};
    Matches::MatchRecords records{database};
    Matches::Matchmaker matchmaker;
    Matches::MatchHost host{matchmaker, records,
                            Matches::MatchContent::Load(Pelloran::Platform::AssetDatabase::Default()),
                            [] { return Noon; }};
    Http::Router router;
    std::string token = tokens.Grant("pa");

    explicit Served(Store::Database& db) : database(db) {
        // The clock stands still at noon, here and in the host, so times in the replies do not
        // depend on when the test runs. The friendship rule works both ways but makes no one a
        // friend of themselves.
        Matches::AddMatchHistoryRoutes(
            router, matchmaker, host, records, tokens, [] { return Noon; },
            [](const std::string& a, const std::string& b) {
                return (a == "pa" && b == "pb") || (a == "pb" && b == "pa");
            });
    }
    // Stops the host while the matchmaker and the records it refers to still exist.
    ~Served() { host.Stop(); }

    // Hands the request straight to the router, without a socket, in the name of pa. The query is
    // a field of its own and must not be added to the path.
    Http::HttpReply Get(const std::string& path, const std::string& query = "") {
        Http::HttpRequest request;
        request.Method = "GET";
        request.Path = path;
        request.Query = query;
        request.Headers["Authorization"] = "Bearer " + token;
        return router.Dispatch(request);
    }
};

TEST_F(MatchHistoryTest, TheHistoryRouteReadsItsPageFromTheQuery) {
    Store::Database database(path);
    Served served(database);
    // 25 matches fill one page of 20 and leave 5 for the second.
    for (int i = 0; i < 25; ++i)
        served.records.Record(Finished("v" + std::to_string(i), "versus", "pa", "pa", "pb"), Noon + i);
    struct Case {
        const char* query;
        int page;
        size_t matches;
    };
    // Text that is not a number, a negative number and one too large for a 32-bit int fall back to
    // page 0. Page 2 is a valid number past the end, so it keeps its number and is empty.
    const Case cases[] = {
        {"", 0, 20},        {"page=0", 0, 20},  {"page=1", 1, 5},         {"page=2", 2, 0},
        {"page=-1", 0, 20}, {"page=x1", 0, 20}, {"other=3&page=1", 1, 5}, {"page=99999999999", 0, 20},
    };
    for (const Case& c : cases) {
        const auto reply = served.Get("/community/history", c.query);
        ASSERT_EQ(reply.Status, 200) << c.query;
        const Json page = Json::parse(reply.Body);
        EXPECT_EQ(page["Page"], c.page) << c.query;
        EXPECT_EQ(page["Matches"].size(), c.matches) << c.query;
        EXPECT_EQ(page["Total"], 25) << c.query;
    }
}

// A friend playing nothing is answered "waiting" with no countdown once the hold has run out.
TEST_F(MatchHistoryTest, TheBalconyServesFriendsOnlyAndWaitsForAMatchToWatch) {
    Store::Database database(path);
    Served served(database);
    const auto call = [&](const std::string& path) { return served.Get(path); };
    auto& matchmaker = served.matchmaker;
    auto& router = served.router;

    struct Refusal {
        const char* path;
        int status;
        const char* code;
    };
    // pa may not watch pc, who is no friend, nor pa's own balcony, since the rule does not count a
    // player as their own friend.
    for (const Refusal& r :
         {Refusal{"/community/balcony/pc", 403, "not-friends"}, Refusal{"/community/balcony/pa", 403, "not-friends"}}) {
        const auto reply = call(r.path);
        EXPECT_EQ(reply.Status, r.status) << r.path;
        EXPECT_EQ(Json::parse(reply.Body)["ErrorCode"], r.code) << r.path;
    }
    Http::HttpRequest anonymous;
    anonymous.Method = "GET";
    anonymous.Path = "/community/balcony/pb";
    EXPECT_EQ(router.Dispatch(anonymous).Status, 401);

    // Measured with the steady clock, because the clock given to the routes does not move.
    const auto asked = std::chrono::steady_clock::now();
    const auto idle = call("/community/balcony/pb");
    EXPECT_GE(std::chrono::steady_clock::now() - asked, Matches::BalconyHold) << "held for a match to start";
    ASSERT_EQ(idle.Status, 200) << idle.Body;
    EXPECT_EQ(Json::parse(idle.Body)["State"], "waiting");
    EXPECT_EQ(Json::parse(idle.Body)["Wait"], 0);

    // pb starts a draft practice: the view counts down to the delayed start at once.
    Matches::Matchmaker::Request request;
    request.PlayerId = "pb";
    request.Mode = "draft";
    request.PvpRevision = "skyport-5";
    request.Player = {{"DisplayName", "pb"}, {"TeamUnitIds", {"flare", "frost", "arc", "volt", "nova"}}};
    // Made at the same noon the routes see, so none of the delay has passed when the view is asked
    // for.
    ASSERT_TRUE(matchmaker.Create(request, Noon).Made);
    const auto playing = call("/community/balcony/pb");
    ASSERT_EQ(playing.Status, 200) << playing.Body;
    const Json view = Json::parse(playing.Body);
    EXPECT_EQ(view["State"], "waiting");
    // The state is "waiting" in both replies, so Wait tells them apart: 0 means there is no match,
    // 1 to 20 that one is on and its delayed view has yet to begin.
    EXPECT_GE(view["Wait"].get<int>(), 1);
    EXPECT_LE(view["Wait"].get<int>(), 20);
}

} // namespace
