// A match that ends while the database is busy: its result waits in the outbox, the other matches
// keep their frames, and the result is recorded once the database is free (or after a restart).

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/records/match_enums.h"
#include "platform/async/main_thread.h"
#include "platform/net/websocket_client.h"
#include "server/matches/match_host.h"
#include "tests/support/game_server.h"

namespace {

using namespace Pelloran;
using Json = nlohmann::json;
using Testing::GameServer;

// Pumping the main-thread queue here lets a task finish even though the test itself occupies the
// main thread. EXPECT is used because gtest's ASSERT macros need a function that returns void.
template <class T>
T Await(const Platform::Task<T>& task) {
    EXPECT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, 20.0));
    return task.Get();
}

// A bounded wait for what the server writes or answers.
template <class F>
bool Eventually(F&& done) {
    // The deadline is fixed before the first try, so time spent inside done() counts too. done()
    // runs ahead of the deadline check, so a condition met during the last sleep still succeeds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The token's initializer reads server and id, so both must stay declared before it. The server is
// held by reference and must outlive the player.
struct Player {
    const GameServer& server;
    std::string id;
    std::string token = server.GrantToken(id);

    Json Queue(const std::string& mode) const {
        return Json::parse(server
                               .Call("POST", "/matchmaking/tickets",
                                     Json{{"Mode", mode},
                                          {"PvpRevision", Server::Matches::MatchRoom::RulesWord},
                                          {"Player", {{"DisplayName", id}, {"TeamUnitIds", {"flare", "frost", "arc"}}}}}
                                         .dump(),
                                     token)
                               .Body);
    }
    Testing::ServerReply Acknowledge(const std::string& matchId) const {
        return server.Call("POST", "/matchmaking/finished/" + matchId + "/ack", "{}", token);
    }
};

// The constructor finishes the handshake and consumes the "start" message, so the first Next() a
// test calls returns a match frame.
class Channel {
public:
    Channel(const GameServer& server, const Player& player, const std::string& matchId, const std::string& matchToken) {
        EXPECT_TRUE(
            Await(client_.ConnectAsync(server.WebSocketBase() + "/matches/" + matchId +
                                           "?revision=" + Server::Matches::MatchRoom::RulesWord,
                                       {{"Authorization", "Bearer " + player.token}, {"X-Match-Token", matchToken}}))
                .Ok());
        Send({{"Type", "ready"}, {"LastTick", 0}});
        EXPECT_EQ(Next()["Type"], "start");
    }
    void Send(const Json& message) { EXPECT_TRUE(Await(client_.SendTextAsync(message.dump())).Ok()); }
    // Takes one message off the socket, so a test must call it once per frame on a channel to stay
    // in step. A failed receive gives a null Json, in which a looked-up key compares unequal to
    // the expected value.
    Json Next() {
        const auto received = Await(client_.ReceiveAsync());
        EXPECT_TRUE(received.Ok()) << received.Error.Message;
        return received.Ok() ? Json::parse(received.Text) : Json();
    }

private:
    Platform::WebSocketClient client_;
};

// A write transaction of another process on the server's database file: the server's writes wait
// on it, and give up after their busy timeout, until it ends.
class WriteLock {
public:
    // BEGIN IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would wait for the first
    // write and block nobody here.
    explicit WriteLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { Release(); }
    // May be called early by the test and again by the destructor: the null handle turns the
    // second call into a no-op. The transaction wrote nothing, so the rollback leaves the data as
    // it was.
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(MatchSettlement, AResultTheBusyDatabaseRefusedIsRecordedOnceItIsFreeAndNoOtherMatchWaited) {
    struct Case {
        const char* name;
        // The server goes (and comes back) while the result still waits.
        bool restart;
    };
    for (const Case c : {Case{"retried while the server runs", false}, Case{"kept over a restart", true}}) {
        SCOPED_TRACE(c.name);
        GameServer server({.SteppedMatches = true});
        const Player a{server, "pa"};
        const Player b{server, "pb"};
        const Player solo{server, "pd"};
        const Json first = a.Queue("versus");
        const Json paired = b.Queue("versus");
        ASSERT_EQ(paired["State"], "matched") << paired.dump();
        const std::string versus = paired["MatchId"];
        // Player a queued before an opponent existed, so that answer held no match. Polling the
        // ticket after the pairing yields a's own match token.
        const Json reissued = Json::parse(
            server.Call("GET", "/matchmaking/tickets/" + first["Ticket"]["TicketId"].get<std::string>(), {}, a.token)
                .Body);
        const Json practice = solo.Queue("draft");
        ASSERT_EQ(practice["State"], "matched");
        Channel channelA(server, a, versus, reissued["MatchToken"]);
        Channel channelB(server, b, versus, paired["MatchToken"]);
        Channel other(server, solo, practice["MatchId"], practice["MatchToken"]);

        // Taken after the tickets, matches and channels exist, since their setup may need to write
        // to the same database.
        WriteLock lock(server.DatabasePath());
        channelA.Send({{"Type", "command"},
                       {"Command",
                        {{"Sequence", 1},
                         {"PlayerId", "pa"},
                         {"Type", static_cast<int32_t>(Core::Records::MatchCommandType::Surrender)}}}});
        int64_t otherTick = 0;
        bool ended = false;
        // One step gives one frame on all three channels, and reading them all keeps them aligned.
        // The other match must show ticks 1, 2, 3 and so on without a gap.
        for (int i = 0; i < 50 && !ended; ++i) {
            server.StepMatches(1);
            ended = channelA.Next().value("Terminal", false);
            channelB.Next();
            EXPECT_EQ(other.Next()["Tick"], ++otherTick);
        }
        ASSERT_TRUE(ended) << "the surrender ended the match";
        // Waiting for the log line proves that an attempt really failed under the lock; releasing
        // it sooner could let the first write through and test no retry.
        ASSERT_TRUE(Eventually([&] { return server.Log().find("could not be recorded yet") != std::string::npos; }))
            << "the database refused the result";

        // The database still refuses: the other match plays on, and the result is not lost.
        for (int i = 0; i < 10; ++i) {
            server.StepMatches(1);
            EXPECT_EQ(other.Next()["Tick"], ++otherTick) << "a busy database holds up no frame";
        }
        const auto waiting = b.Acknowledge(versus);
        EXPECT_EQ(waiting.Status, 409) << waiting.Body;
        lock.Release();
        // The lock is already gone, so the restarted server can write. The match is no longer
        // running in memory, and the result must come from what was kept.
        if (c.restart) server.Restart();
        // The outbox tries again after its pause, which the stepped clock measures.
        Testing::ServerReply ack;
        EXPECT_TRUE(Eventually([&] {
            server.StepMatches(1);
            return (ack = b.Acknowledge(versus)).Status == 200;
        })) << ack.Body;
        EXPECT_EQ(ack.Json()["WinnerPlayerId"], "pb");
        // A new player stands at 1000: the winner gains 30 and the loser drops 20, to 980. The
        // last check queues b again to read the standing afresh, where a second gain of 30 would
        // show 1060.
        EXPECT_EQ(ack.Json()["Trophies"], 1030) << "the winner's trophies moved";
        EXPECT_EQ(a.Acknowledge(versus).Json()["Trophies"], 980);
        EXPECT_EQ(b.Queue("versus")["Ticket"]["PlayerTrophies"], 1030) << "once";
    }
}

} // namespace
