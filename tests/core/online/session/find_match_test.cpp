// Matchmaking through the game server: the ticket's create, poll and cancel and the channel's start,
// as the online session runs them.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/online/remote_http_transport.h"
#include "core/online/session/remote_match_socket.h"
#include "core/online/session/remote_online_game_session_adapter.h"
#include "core/online/session/remote_online_http_gateway.h"
#include "platform/async/cancellation.h"
#include "platform/async/main_thread.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"

using namespace Pelloran::Core::Online;
using Pelloran::Platform::CancellationSource;
using Pelloran::Platform::MainThreadQueue;
using Pelloran::Platform::Task;
using Pelloran::Testing::GameServer;
using Json = nlohmann::json;

namespace {

using Pelloran::Testing::Await;

using Stages = std::vector<OnlineConnectionStage>;

// A player signed in with a token the server granted.
struct Player {
    // Skips the sign-in requests: the server grants a token for the id and the session is restored
    // with it. The grant has to come first, since the session sends this token with its
    // matchmaking requests.
    Player(const GameServer& server, const std::string& id) {
        RemoteBackendConfiguration configuration;
        configuration.ApiBaseUrl = server.HttpBase();
        configuration.WebSocketUrl = server.WebSocketBase();
        configuration.TimeoutSeconds = 6.0;
        gateway = std::make_shared<RemoteOnlineHttpGateway>(configuration, std::make_shared<RemoteHttpTransport>());
        session = std::make_unique<RemoteOnlineGameSessionAdapter>(gateway, socket, 0.05);
        token = server.GrantToken(id);
        session->RestoreValidatedSession({id, token, id, "game-account"});
    }

    // Fills in the name and team over whatever the caller passed, while other fields such as
    // ResumeOnly go through unchanged. The progress callback captures this, so the Player must
    // stay in place until the task is done.
    Task<OnlineMatchResult> Find(OnlineMatchRequest request = {}, Pelloran::Platform::CancellationToken cancel = {}) {
        request.Player.DisplayName = "Player";
        request.Player.TeamUnitIds = {"flare", "frost", "arc", "volt", "nova"};
        return session->FindMatchAsync(
            request, [this](OnlineConnectionStage s) { stages.push_back(s); }, cancel);
    }

    std::shared_ptr<RemoteOnlineHttpGateway> gateway;
    std::shared_ptr<RemoteMatchSocket> socket = std::make_shared<RemoteMatchSocket>();
    std::unique_ptr<RemoteOnlineGameSessionAdapter> session;
    std::string token;
    // Grows over all searches of this player; a test that compares the whole list does so after
    // the first search.
    Stages stages;
};

// Another player's versus ticket, made straight at the server: "queued" unless something pairs it.
std::string TicketState(const GameServer& server, const std::string& token) {
    const Json ticket = {{"Mode", "versus"},
                         {"PvpRevision", PvpRevision},
                         {"Player", {{"DisplayName", "Probe"}, {"TeamUnitIds", {"flare", "frost"}}}}};
    // Gives an empty text when the reply has no "State", so a refused ticket cannot pass for
    // "queued".
    return server.Call("POST", "/matchmaking/tickets", ticket.dump(), token).Json().value("State", "");
}

} // namespace

TEST(FindMatch, TwoPlayersMeetInOneVersusMatchWithTheServersStart) {
    GameServer server;
    Player first(server, "p1");
    Player second(server, "p2");
    const auto waiting = first.Find();
    // The first ticket is queued and polled before the second arrives.
    MainThreadQueue::Default().PumpUntil([&] { return first.session->Current()->MatchmakingTicket.has_value(); }, 5.0);
    // Starting only once the first ticket exists fixes the order in which the players join, and
    // the checks on Players[0] and Players[1] below rely on it.
    const auto joining = second.Find();
    const auto a = Await(waiting);
    const auto b = Await(joining);
    ASSERT_TRUE(a.Success) << a.ErrorCode << " " << a.Message;
    ASSERT_TRUE(b.Success) << b.ErrorCode << " " << b.Message;
    // Both starts are checked before they are dereferenced; a success without a match start ends
    // the test here.
    ASSERT_TRUE(a.Snapshot->MatchStart && b.Snapshot->MatchStart);
    EXPECT_FALSE(a.Snapshot->MatchId.empty());
    EXPECT_EQ(a.Snapshot->MatchId, b.Snapshot->MatchId);
    EXPECT_EQ(a.Snapshot->MatchStart->MatchId, a.Snapshot->MatchId);
    EXPECT_EQ(a.Snapshot->MatchStart->Seed, b.Snapshot->MatchStart->Seed);
    ASSERT_EQ(a.Snapshot->MatchStart->Players.size(), 2u);
    EXPECT_EQ(a.Snapshot->MatchStart->Players[0].PlayerId, "p1");
    EXPECT_EQ(a.Snapshot->MatchStart->Players[1].PlayerId, "p2");
    EXPECT_EQ(a.Snapshot->Stage, OnlineConnectionStage::Ready);
    // The lists are compared as a whole, so a stage reported again at each poll of the ticket
    // would fail, and so would one that is skipped.
    const Stages found = {OnlineConnectionStage::Queue, OnlineConnectionStage::Connect, OnlineConnectionStage::Ready};
    EXPECT_EQ(first.stages, found);
    EXPECT_EQ(second.stages, found);
    EXPECT_TRUE(first.socket->IsConnected());
    EXPECT_TRUE(second.socket->IsConnected());

    // Leaving closes the channel and clears the match; the sign-in stays.
    Await(first.session->LeaveAsync({}));
    EXPECT_FALSE(first.socket->IsConnected());
    EXPECT_TRUE(first.session->Current()->MatchId.empty());
    EXPECT_FALSE(first.session->Current()->MatchStart.has_value());
    EXPECT_EQ(first.session->Current()->PlayerId, "p1");

    // A restarted client rejoins the running match with a new channel token.
    OnlineMatchRequest resume;
    // Leaving ended only the client's side. The match goes on at the server, so a resume must land
    // in the same MatchId and not open a new search.
    resume.ResumeOnly = true;
    const auto back = Await(first.Find(resume));
    ASSERT_TRUE(back.Success) << back.ErrorCode << " " << back.Message;
    EXPECT_EQ(back.Snapshot->MatchId, a.Snapshot->MatchId);
}

TEST(FindMatch, ACancelledSearchLeavesNoMatch) {
    GameServer server;
    Player first(server, "p1");
    CancellationSource cancel;
    const auto waiting = first.Find({}, cancel.Token());
    MainThreadQueue::Default().PumpUntil([&] { return first.session->Current()->MatchmakingTicket.has_value(); }, 5.0);
    // The ticket is already at the server here, so the cancel has to end both the local wait and
    // the ticket.
    cancel.Cancel();
    const auto result = Await(waiting);
    // A cancelled search completes with an error code; the awaiting code gets a result and not an
    // exception.
    EXPECT_EQ(result.ErrorCode, "cancelled");
    EXPECT_EQ(first.stages, (Stages{OnlineConnectionStage::Queue, OnlineConnectionStage::Cancelled}));
    EXPECT_TRUE(first.session->Current()->TicketId.empty());
    // The cancel is best-effort and unawaited; once it is in, nobody pairs with the old ticket.
    MainThreadQueue::Default().PumpUntil([] { return false; }, 0.5);
    // A new versus ticket works as the detector: if p1's ticket were still waiting, the server
    // would pair the two and the state would no longer be "queued".
    EXPECT_EQ(TicketState(server, server.GrantToken("p2")), "queued");
}

TEST(FindMatch, ALeaveDuringTheSearchEndsItAndItsTicket) {
    GameServer server;
    Player first(server, "p1");
    const auto waiting = first.Find();
    MainThreadQueue::Default().PumpUntil([&] { return first.session->Current()->MatchmakingTicket.has_value(); }, 5.0);
    // No cancellation token is involved here. The leave itself must end the running search, whose
    // task still completes and hands its caller "cancelled" instead of waiting on.
    Await(first.session->LeaveAsync({}));
    const auto result = Await(waiting);
    EXPECT_EQ(result.ErrorCode, "cancelled");
    EXPECT_TRUE(first.session->Current()->TicketId.empty());
    // Half a second for the ticket's cancel to reach the server before p2 asks.
    MainThreadQueue::Default().PumpUntil([] { return false; }, 0.5);
    EXPECT_EQ(TicketState(server, server.GrantToken("p2")), "queued");
}

TEST(FindMatch, Refusals) {
    GameServer server;
    Player first(server, "p1");

    OnlineMatchRequest resume;
    resume.ResumeOnly = true;
    // With ResumeOnly and no running match the search fails; it does not fall back to queueing a
    // ticket.
    const auto none = Await(first.Find(resume));
    EXPECT_EQ(none.ErrorCode, "no-active-match");
    EXPECT_EQ(first.stages.back(), OnlineConnectionStage::Failed);

    // A ticket the server will not take is a queue failure.
    RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = server.HttpBase();
    // The configuration has no socket address, which is enough because both sessions below fail
    // before a channel is opened.
    auto gateway = std::make_shared<RemoteOnlineHttpGateway>(configuration, std::make_shared<RemoteHttpTransport>());
    RemoteOnlineGameSessionAdapter stranger(gateway, std::make_shared<RemoteMatchSocket>());
    // Restoring does not ask the server, so the unknown token is accepted here and is refused only
    // when the ticket is made.
    stranger.RestoreValidatedSession({"p9", "not-a-granted-token", "p9", "game-account"});
    EXPECT_EQ(Await(stranger.FindMatchAsync({}, nullptr, {})).ErrorCode, "queue-failed");

    // Shares the gateway with the session above but never restores a sign-in, so the missing
    // session is the reason for the refusal. Both calls also show that the progress callback may
    // be null.
    RemoteOnlineGameSessionAdapter signedOut(gateway, std::make_shared<RemoteMatchSocket>());
    EXPECT_EQ(Await(signedOut.FindMatchAsync({}, nullptr, {})).ErrorCode, "not-authenticated");
}
