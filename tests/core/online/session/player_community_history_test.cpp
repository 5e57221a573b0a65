// The community client's history, film and balcony calls against the game server: a draft practice
// the server runs and the player gives up is in the history and plays back as a readable film.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/online/remote_http_transport.h"
#include "core/online/session/player_community_client.h"
#include "core/records/match_enums.h"
#include "platform/net/websocket_client.h"
#include "tests/core/online/session/community_client_of.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"

using namespace Pelloran::Core::Online;
using Pelloran::Testing::Await;
using Pelloran::Testing::CommunityClientOf;
using Pelloran::Testing::GameServer;
using Json = nlohmann::json;

namespace {

constexpr auto Surrender = static_cast<int32_t>(Pelloran::Core::Match::MatchCommandType::Surrender);
const std::vector<std::string> Team = {"flare", "frost", "arc", "volt", "nova"};

// Plays a draft practice on the server through a raw channel and surrenders it; answers its id and
// the tick it ended on, once the server has recorded it.
std::pair<std::string, int64_t> SurrenderedDraft(const GameServer& server, const std::string& token) {
    const Json ticket = server
                            .Call("POST", "/matchmaking/tickets",
                                  Json{{"Mode", "draft"},
                                       {"PvpRevision", "skyport-5"},
                                       {"Player", {{"DisplayName", "Ann"}, {"TeamUnitIds", Team}}}}
                                      .dump(),
                                  token)
                            .Json();
    EXPECT_EQ(ticket["State"], "matched") << ticket.dump();
    const std::string id = ticket.value("MatchId", "");
    Pelloran::Platform::WebSocketClient channel;
    const auto opened = Await(channel.ConnectAsync(
        server.WebSocketBase() + "/matches/" + id + "?revision=skyport-5",
        {{"Authorization", "Bearer " + token}, {"X-Match-Token", ticket.value("MatchToken", "")}}));
    EXPECT_TRUE(opened.Ok());
    EXPECT_TRUE(Await(channel.SendTextAsync(R"({"Type":"ready","LastTick":0})")).Ok());
    int64_t last = 0;
    for (int i = 0; i < 400; ++i) {
        const auto received = Await(channel.ReceiveAsync());
        if (!received.Ok()) break;
        const Json message = Json::parse(received.Text);
        if (message["Type"] != "frame") continue;
        last = message["Tick"];
        if (last == 30) {
            const Json surrender = {{"Type", "command"},
                                    {"Command", {{"Sequence", 1}, {"PlayerId", "pa"}, {"Type", Surrender}}}};
            EXPECT_TRUE(Await(channel.SendTextAsync(surrender.dump())).Ok());
        }
        if (message["Terminal"]) break;
    }
    channel.Close();
    for (int i = 0; i < 100; ++i) {
        if (server.Call("POST", "/matchmaking/finished/" + id + "/ack", "{}", token).Status == 200) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {id, last};
}

} // namespace

TEST(PlayerCommunityClient, HistoryAndFilmOfAServerMatchReadBackFromTheCallersSide) {
    GameServer server;
    const std::string token = server.GrantToken("pa");
    const auto [matchId, lastTick] = SurrenderedDraft(server, token);
    ASSERT_GT(lastTick, 30);
    PlayerCommunityClient client = CommunityClientOf(server.HttpBase());

    for (const int32_t page : {0, -4}) {
        const auto history = Await(client.History(token, page));
        ASSERT_TRUE(history.Success) << history.ErrorCode << " " << history.Message;
        EXPECT_EQ(history.Value->Total, 1);
        EXPECT_EQ(history.Value->Page, 0) << "a negative page asks for the first";
        EXPECT_EQ(history.Value->PageSize, 20);
        ASSERT_EQ(history.Value->Matches.size(), 1u);
        const MatchHistoryEntryData& entry = history.Value->Matches[0];
        EXPECT_EQ(entry.MatchId, matchId);
        EXPECT_TRUE(entry.CanReplay);
        EXPECT_EQ(entry.Result, "Defeat");
        EXPECT_EQ(entry.EndReason, "SelfSurrender");
        EXPECT_EQ(entry.OpponentId, "rival-bot");
        EXPECT_EQ(entry.MyTeamUnitIds, Team);
        EXPECT_FALSE(entry.StartedAtUtc.empty());
        EXPECT_FALSE(entry.FinishedAtUtc.empty());
        EXPECT_TRUE(entry.HasTrophyChange);
        EXPECT_EQ(entry.TrophyChange, 0);
    }
    EXPECT_TRUE(Await(client.History(token, 1)).Value->Matches.empty());

    const auto film = Await(client.Watch(token, matchId));
    ASSERT_TRUE(film.Success) << film.ErrorCode << " " << film.Message;
    const ArenaReel& reel = *film.Value;
    EXPECT_TRUE(reel.Readable());
    EXPECT_EQ(reel.Id, matchId);
    EXPECT_EQ(reel.Mode, "draft");
    EXPECT_EQ(reel.Outcome, 2);
    EXPECT_EQ(reel.EndReason, "SelfSurrender");
    EXPECT_EQ(reel.A, Team);
    ASSERT_FALSE(reel.Frames.empty());
    EXPECT_EQ(reel.Frames.back().Tick, lastTick * 2) << "the film runs to the end, at 20 ticks a second";

    // Another player, an unknown match (its id escaped into the path) and no token are refused.
    struct Refusal {
        const char* name;
        std::string token;
        std::string match;
        int64_t status;
        const char* code;
    };
    const Refusal refusals[] = {
        {"another player", server.GrantToken("pb"), matchId, 404, "match-not-found"},
        {"an unknown match", token, "m/1 x", 404, "match-not-found"},
        {"no token", "", matchId, 401, "not-authenticated"},
    };
    for (const Refusal& r : refusals) {
        const auto refused = Await(client.Watch(r.token, r.match));
        EXPECT_FALSE(refused.Success) << r.name;
        EXPECT_EQ(refused.StatusCode, r.status) << r.name;
        EXPECT_EQ(refused.ErrorCode, r.code) << r.name;
    }
    EXPECT_EQ(Await(client.History("", 0)).StatusCode, 401);
}

TEST(PlayerCommunityClient, TheBalconyIsOnlyForFriends) {
    GameServer server;
    const std::string token = server.GrantToken("pa");
    PlayerCommunityClient client = CommunityClientOf(server.HttpBase());
    // The server keeps no friendships yet, so every balcony is shut.
    const auto refused = Await(client.Balcony(token, "p/b", {}));
    EXPECT_FALSE(refused.Success);
    EXPECT_EQ(refused.StatusCode, 403);
    EXPECT_EQ(refused.ErrorCode, "not-friends");
}
