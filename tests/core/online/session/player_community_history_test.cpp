// The community client's history, film and balcony calls against the game server: a draft practice
// the server runs and the player gives up is in the history and plays back as a readable film.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/online/remote_http_transport.h"
#include "core/online/session/player_community_client.h"
#include "tests/core/online/session/community_client_of.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"
#include "tests/support/server_draft.h"

using namespace Pelloran::Core::Online;
using Pelloran::Testing::Await;
using Pelloran::Testing::CommunityClientOf;
using Pelloran::Testing::GameServer;

namespace {

// Has the server run one practice match up to the player's surrender, then reads that match back
// twice, as a row of the history and as a film, and checks that both agree with it on id, team and
// ending. The refused calls come last and reuse the same match, so a refusal can't be put down to
// a film that doesn't exist. This team goes into the draft and is expected back unchanged in both
// readings.
const std::vector<std::string> Team = {"flare", "frost", "arc", "volt", "nova"};

} // namespace

TEST(PlayerCommunityClient, HistoryAndFilmOfAServerMatchReadBackFromTheCallersSide) {
    GameServer server;
    const std::string token = server.GrantToken("pa");
    const auto played = Pelloran::Testing::SurrenderDraft(server, token, "pa", Team);
    const std::string& matchId = played.Id;
    const int64_t lastTick = played.LastTick;
    ASSERT_GT(lastTick, 30);
    PlayerCommunityClient client = CommunityClientOf(server.HttpBase());

    // Both values must lead to the same first page, so the whole row is checked for each of them.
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
        // A practice moves no trophies, yet the change is reported as known and equal to 0, which
        // is different from having no figure at all.
        EXPECT_TRUE(entry.HasTrophyChange);
        EXPECT_EQ(entry.TrophyChange, 0);
    }
    // The single match fits on page 0, which holds 20, so the page after it is empty but still a
    // proper answer.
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
    // The match counts half as many ticks as the film for the same time: a match ending on tick
    // 300 needs a last frame at 600, which is 30 seconds of film.
    EXPECT_EQ(reel.Frames.back().Tick, lastTick * 2) << "the film runs to the end, at 20 ticks a second";

    // Another player, an unknown match (its id escaped into the path) and no token are refused.
    struct Refusal {
        const char* name;
        std::string token;
        std::string match;
        int64_t status;
        const char* code;
    };
    // Someone else's match gets the same status and code as one that doesn't exist, so the reply
    // doesn't give away that it was played.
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
    // The id holds a slash, so this code also shows that the call still reached the balcony route
    // with the id in one piece.
    EXPECT_EQ(refused.ErrorCode, "not-friends");
}
