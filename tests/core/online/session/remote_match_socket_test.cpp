/*
 * Runs a RemoteMatchSocket against servers inside the test process and checks what it queues,
 * sends and reports. ScriptedMatch and ChangingMatch play the server's side: they record the text
 * they receive and answer "ready" (and "resync") with fixed frames. A test connects through Await,
 * pumps the main thread queue until frames or messages have come, then compares the ticks and the
 * recorded JSON. The script objects are shared between the server's handler and the test body, so
 * their record sits behind a mutex. One test uses a GameServer instead, to pair two players and
 * try the wrong tokens.
 */
#include "core/online/session/remote_match_socket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"
#include "tests/support/loopback_server.h"

using namespace Pelloran::Core::Online;
using Pelloran::Core::Records::MatchCommand;
using Pelloran::Platform::MainThreadQueue;
using Pelloran::Platform::Task;
using Pelloran::Testing::LoopbackReply;
using Pelloran::Testing::LoopbackRequest;
using Pelloran::Testing::LoopbackServer;
using Pelloran::Testing::LoopbackSocket;
using Json = nlohmann::json;

namespace {

using Pelloran::Testing::Await;

// The tick goes in twice, as the frame's own Tick and as the snapshot's ServerTick, so both agree.
// The winner is "p1" on the terminal frame and an empty string before it.
std::string Frame(int64_t tick, bool terminal) {
    Json snapshot = {{"ServerTick", tick}};
    return Json{{"Type", "frame"},
                {"Tick", tick},
                {"Snapshot", snapshot},
                {"Terminal", terminal},
                {"WinnerPlayerId", terminal ? "p1" : ""}}
        .dump();
}

// A match of five ticks: "ready" with LastTick 0 is answered with the start at tick 1 and frames 2
// and 3; a later "ready" with the frames after its tick up to the terminal tick 5. Every other
// message is kept.
struct ScriptedMatch {
    // Guards received, which Serve appends to while the test body polls it through Received.
    std::mutex mutex;
    std::vector<std::string> received;

    void Serve(LoopbackSocket& socket, const LoopbackRequest&) {
        // One call serves one connection: the loop ends when Read has no more text to give, so a
        // reconnect comes in as a new call with the same record.
        while (auto text = socket.Read()) {
            const auto message = Json::parse(*text, nullptr, false);
            {
                // The lock covers just the append. Holding it across the writes below would make
                // Received wait for the socket.
                std::lock_guard lock(mutex);
                received.push_back(*text);
            }
            if (message.value("Type", "") != "ready") continue;
            // A "ready" without LastTick counts as 0, a first connection. The int64_t default also
            // sets the type that value() returns.
            const int64_t last = message.value("LastTick", int64_t{0});
            if (last == 0) {
                socket.Write(Json{{"Type", "start"},
                                  {"Match", {{"MatchId", "m-7"}, {"ServerTick", 1}, {"Mode", "versus"}, {"Seed", 9}}}}
                                 .dump());
                socket.Write(Frame(2, false));
                socket.Write(Frame(3, false));
            } else {
                // With last 3 this writes ticks 4 and 5, the latter terminal; with last 5 or more
                // it writes nothing.
                for (int64_t tick = last + 1; tick <= 5; ++tick) socket.Write(Frame(tick, tick == 5));
            }
        }
    }
    std::vector<std::string> Received() {
        // Returns a copy made under the lock, so the caller can index it while Serve goes on
        // appending.
        std::lock_guard lock(mutex);
        return received;
    }
};

// The fields are the base address, the match id, the session token sent as the bearer, and the
// match token sent in its own header. The first test checks where each one ends up.
MatchChannelAddress Address(const LoopbackServer& server) {
    return {server.Url("ws", ""), "m-7", "access-5b1f", "match-90c2"};
}

// Waits until count frames are queued, then reads the queue empty, so it may return more than
// count. The result of the wait is not looked at: after a timeout the list is simply shorter and
// the caller's comparison fails.
std::vector<int64_t> Drain(RemoteMatchSocket& socket, size_t count) {
    MainThreadQueue::Default().PumpUntil([&] { return socket.QueuedFrameCount() >= count; }, 5.0);
    std::vector<int64_t> ticks;
    MatchFrame frame;
    while (socket.TryReadFrame(frame)) ticks.push_back(frame.Tick);
    return ticks;
}

} // namespace

TEST(RemoteMatchSocket, OpensWithTheStartAndQueuesFramesInOrder) {
    // Declared before the server because the socket handler refers to it. Locals are destroyed in
    // reverse order, so the match outlives the server that calls it.
    ScriptedMatch match;
    LoopbackServer server(
        [](const LoopbackRequest&) {
            return LoopbackReply{404, "{}"};
        },
        [&](LoopbackSocket& socket, const LoopbackRequest& request) { match.Serve(socket, request); });
    RemoteMatchSocket socket;
    // Last tick 0 asks for the match from its beginning, which ScriptedMatch answers with a start
    // message.
    const auto open = Await(socket.ConnectAsync(Address(server), 0));
    ASSERT_TRUE(open.Success) << open.ErrorCode << " " << open.Message;
    ASSERT_TRUE(open.Start.has_value());
    EXPECT_EQ(open.Start->MatchId, "m-7");
    EXPECT_EQ(open.Start->Seed, 9);
    EXPECT_TRUE(socket.IsConnected());

    // The start at tick 1 is handed over in the connect result and takes no place in the queue, so
    // the first queued frame is tick 2.
    EXPECT_EQ(Drain(socket, 2), (std::vector<int64_t>{2, 3}));
    // The queue is empty by now. These three answers must rest on what has been received, not on
    // what is still waiting to be read.
    EXPECT_TRUE(socket.HasRecentBattleFrame());
    EXPECT_TRUE(socket.CanCatchUpInPlace());
    EXPECT_EQ(socket.LastReceivedTick(), 3);

    MatchCommand command;
    command.Sequence = 1;
    command.PlayerId = "p1";
    EXPECT_TRUE(Await(socket.SendCommandAsync(command)));
    // A finished send does not prove that the server has read the message, so wait until its
    // record holds two: the "ready" and the command.
    MainThreadQueue::Default().PumpUntil([&] { return match.Received().size() >= 2; }, 5.0);
    const auto received = match.Received();
    ASSERT_EQ(received.size(), 2u);
    // Compares the whole object, so an extra or missing field in "ready" fails here too.
    EXPECT_EQ(Json::parse(received[0]), (Json{{"Type", "ready"}, {"LastTick", 0}, {"Frames", "change"}}));
    const auto sent = Json::parse(received[1]);
    EXPECT_EQ(sent["Type"], "command");
    EXPECT_EQ(sent["Command"]["Sequence"], 1);
    EXPECT_EQ(sent["Command"]["PlayerId"], "p1");

    // The tokens ride in headers, never in the address.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target, "/matches/m-7?revision=skyport-5");
    EXPECT_EQ(requests[0].Header("authorization"), "Bearer access-5b1f");
    EXPECT_EQ(requests[0].Header("x-match-token"), "match-90c2");

    socket.Disconnect();
    EXPECT_FALSE(socket.IsConnected());
    // A send on a closed channel has to complete with false; a task left pending would stall its
    // caller.
    EXPECT_FALSE(Await(socket.SendCommandAsync(command)));
}

// The child ends right after the socket goes, as a game or a benchmark ends with its channel open and
// a command on its way, without pumping again: its leak check at exit fails it if anything the socket
// held is left.
TEST(RemoteMatchSocketDeathTest, ASocketDestroyedWhileConnectedFreesEverythingAtExit) {
    // The threadsafe style runs the test binary again for the child instead of only forking, so
    // the child does not start as a copy of a process whose other threads are gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit does not destroy locals, so the inner braces end the socket first, then the server
    // and the match, before exit(0). Exit code 2 marks a connection that did not open, which keeps
    // that failure apart from a leak. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            {
                ScriptedMatch match;
                LoopbackServer server(
                    [](const LoopbackRequest&) {
                        return LoopbackReply{404, "{}"};
                    },
                    [&](LoopbackSocket& socket, const LoopbackRequest& request) { match.Serve(socket, request); });
                {
                    RemoteMatchSocket socket;
                    if (!Await(socket.ConnectAsync(Address(server), 0)).Success) std::exit(2);
                    MatchCommand command;
                    command.Sequence = 1;
                    command.PlayerId = "p1";
                    socket.SendCommandAsync(command);
                }
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// Commands sent back to back, none awaited, leave one at a time in call order.
TEST(RemoteMatchSocket, CommandsGoOutOneAtATimeInCallOrder) {
    ScriptedMatch match;
    LoopbackServer server(
        [](const LoopbackRequest&) {
            return LoopbackReply{404, "{}"};
        },
        [&](LoopbackSocket& socket, const LoopbackRequest& request) { match.Serve(socket, request); });
    RemoteMatchSocket socket;
    ASSERT_TRUE(Await(socket.ConnectAsync(Address(server), 0)).Success);
    // Keeps the tasks so that the 40 sends are issued before the first result is awaited.
    std::vector<Task<bool>> sends;
    for (int64_t sequence = 1; sequence <= 40; ++sequence) {
        MatchCommand command;
        command.Sequence = sequence;
        command.PlayerId = "p1";
        sends.push_back(socket.SendCommandAsync(command));
    }
    for (const auto& send : sends) EXPECT_TRUE(Await(send));
    // 41 messages are the one "ready" and the 40 commands.
    MainThreadQueue::Default().PumpUntil([&] { return match.Received().size() >= 41; }, 5.0);
    const auto received = match.Received();
    ASSERT_EQ(received.size(), 41u);
    // Index 0 holds the "ready", so received[i] must carry Sequence i: received[1] the first
    // command, received[40] the last.
    for (size_t i = 1; i < received.size(); ++i)
        EXPECT_EQ(Json::parse(received[i])["Command"]["Sequence"], static_cast<int64_t>(i));
}

TEST(RemoteMatchSocket, AReconnectCatchesUpFromTheLastTick) {
    ScriptedMatch match;
    LoopbackServer server(
        [](const LoopbackRequest&) {
            return LoopbackReply{404, "{}"};
        },
        [&](LoopbackSocket& socket, const LoopbackRequest& request) { match.Serve(socket, request); });
    RemoteMatchSocket socket;
    ASSERT_TRUE(Await(socket.ConnectAsync(Address(server), 0)).Success);
    EXPECT_EQ(Drain(socket, 2), (std::vector<int64_t>{2, 3}));
    socket.Disconnect();

    // Resumes from tick 3, the last one drained above. The script then answers with ticks 4 and 5
    // and no start message.
    const auto again = Await(socket.ConnectAsync(Address(server), 3));
    ASSERT_TRUE(again.Success) << again.Message;
    EXPECT_FALSE(again.Start.has_value()) << "a catch-up answers with frames only";
    // Waits without reading, because the next check needs the terminal frame still in the queue;
    // Drain would have taken it out.
    MainThreadQueue::Default().PumpUntil([&] { return socket.QueuedFrameCount() >= 2; }, 5.0);
    EXPECT_TRUE(socket.CanCatchUpInPlace()) << "the terminal frame is queued";
    EXPECT_EQ(Drain(socket, 2), (std::vector<int64_t>{4, 5}));
}

TEST(RemoteMatchSocket, AChannelThatCannotOpenFails) {
    // Only the server's 409 means other match rules, whatever digits the address holds.
    for (const auto& [status, code] : {std::pair{409, "revision-mismatch"}, std::pair{403, "socket-failed"}}) {
        // The init-capture makes a plain copy of status, as C++17 lambdas cannot capture a
        // structured binding by name.
        LoopbackServer refusing([status = status](const LoopbackRequest&) { return LoopbackReply{status, "{}"}; });
        RemoteMatchSocket socket;
        // The server refuses the upgrade itself, so the result comes from the HTTP status: 409
        // gives its own code, 403 the general one.
        const auto refused = Await(socket.ConnectAsync(Address(refusing), 0, 3.0));
        EXPECT_FALSE(refused.Success) << status;
        EXPECT_EQ(refused.ErrorCode, code) << status << ": " << refused.Message;
        EXPECT_FALSE(socket.IsConnected());
        EXPECT_FALSE(socket.CanCatchUpInPlace());
    }
    RemoteMatchSocket socket;

    // A server that upgrades but never answers ready.
    LoopbackServer silent(
        [](const LoopbackRequest&) {
            return LoopbackReply{404, "{}"};
        },
        [](LoopbackSocket& s, const LoopbackRequest&) {
            while (s.Read()) {}
        });
    // The upgrade succeeds and then nothing is written, so the 0.5 limit is what ends this
    // attempt. It reports the same code as a refused socket.
    const auto quiet = Await(socket.ConnectAsync(Address(silent), 0, 0.5));
    EXPECT_EQ(quiet.ErrorCode, "socket-failed");

    // Unlike Disconnect, after which a socket can connect again, Dispose is final: a later connect
    // completes with "disposed".
    socket.Dispose();
    EXPECT_EQ(Await(socket.ConnectAsync(Address(silent), 0)).ErrorCode, "disposed");
}

TEST(RemoteMatchSocket, OpensAMatchOfTheGameServerOnlyWithThatPlayersTokens) {
    Pelloran::Testing::GameServer server;
    const std::string p1 = server.GrantToken("p1");
    const std::string p2 = server.GrantToken("p2");
    const std::string p3 = server.GrantToken("p3");
    const Json ticket = {{"Mode", "versus"},
                         {"PvpRevision", "skyport-5"},
                         {"Player", {{"DisplayName", "A"}, {"TeamUnitIds", {"flare"}}}}};
    // The first ticket finds nobody to play and waits. The same ticket from p2 then completes the
    // pair, so the second reply is the one that says "matched".
    server.Call("POST", "/matchmaking/tickets", ticket.dump(), p1);
    const auto matched = server.Call("POST", "/matchmaking/tickets", ticket.dump(), p2).Json();
    ASSERT_EQ(matched["State"], "matched") << matched.dump();
    const std::string matchId = matched["MatchId"];
    // This token comes from p2's reply and belongs to p2, which is why p2's session opens the
    // match below.
    const std::string matchToken = matched["MatchToken"];

    RemoteMatchSocket socket;
    const auto open = Await(socket.ConnectAsync({server.WebSocketBase(), matchId, p2, matchToken}, 0));
    ASSERT_TRUE(open.Success) << open.ErrorCode << " " << open.Message;
    ASSERT_TRUE(open.Start.has_value());
    EXPECT_EQ(open.Start->MatchId, matchId);
    EXPECT_EQ(open.Start->Mode, "versus");
    ASSERT_EQ(open.Start->Players.size(), 2u);
    // p1 queued first and stands first in the list.
    EXPECT_EQ(open.Start->Players[0].PlayerId, "p1");
    EXPECT_EQ(open.Start->Players[1].PlayerId, "p2");
    socket.Disconnect();

    struct Case {
        const char* name;
        MatchChannelAddress address;
    };
    // Each case changes one part of the address that has just opened, so the refusal can be put
    // down to that part.
    const std::vector<Case> cases = {
        {"the other player's session with this token", {server.WebSocketBase(), matchId, p1, matchToken}},
        {"a player not in the match", {server.WebSocketBase(), matchId, p3, matchToken}},
        {"no match token", {server.WebSocketBase(), matchId, p2, ""}},
        {"no session", {server.WebSocketBase(), matchId, "", matchToken}},
        {"another match", {server.WebSocketBase(), "m-unknown", p2, matchToken}},
    };
    for (const auto& c : cases) {
        // A new socket for each case, so no state from the refused attempt before it carries over.
        RemoteMatchSocket refused;
        const auto result = Await(refused.ConnectAsync(c.address, 0, 3.0));
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.ErrorCode, "socket-failed") << c.name;
    }
    const auto log = server.Log();
    EXPECT_EQ(log.find(matchToken), std::string::npos) << "the server logged a match token";
}

namespace {

// A versus match in changes: the start holds tick 1; "ready" is answered with the change to tick 2,
// then a change to tick 4 on tick 3 (the change to 3 lost) and one that does not fit its base. A
// "resync" is answered with the whole frame of tick 4 and the change from it to tick 5.
struct ChangingMatch {
    std::mutex mutex;
    std::vector<std::string> received;

    // Base is the tick the change builds on. A receiver that holds another tick cannot use it.
    static std::string Change(int64_t tick, int64_t base, const Json& change, const Json& refused) {
        return Json{{"Type", "frame"},    {"Tick", tick},      {"Base", base},        {"Change", change},
                    {"Refused", refused}, {"Terminal", false}, {"WinnerPlayerId", ""}}
            .dump();
    }
    // Changes the gold of lane "0" and leaves out PlayerId, which has to survive from the state
    // below it.
    static Json Gold(int64_t tick, int32_t gold) {
        return {{"ServerTick", tick}, {"Lanes", {{"S", 0}, {"N", 1}, {"0", {{"Gold", gold}}}}}};
    }

    void Serve(LoopbackSocket& socket, const LoopbackRequest&) {
        while (auto text = socket.Read()) {
            const auto message = Json::parse(*text, nullptr, false);
            {
                std::lock_guard lock(mutex);
                received.push_back(*text);
            }
            if (message.value("Type", "") == "ready") {
                // The board the changes build on: one lane, p1 with 5 gold, at tick 1.
                const Json state = {{"ServerTick", 1}, {"Lanes", {{{"PlayerId", "p1"}, {"Gold", 5}}}}};
                socket.Write(
                    Json{{"Type", "start"},
                         {"Match", {{"MatchId", "m-7"}, {"ServerTick", 1}, {"Mode", "versus"}, {"State", state}}}}
                        .dump());
                socket.Write(Change(2, 1, Gold(2, 7), Json::array()));
                // Base 3 while the socket holds tick 2, so the change cannot apply. Its Refused
                // list, holding 4, must still reach the reader.
                socket.Write(Change(4, 3, Gold(4, 9), {4}));
                // Written before the resync is read, so it arrives ahead of the whole frame. The
                // socket then holds neither base 4 nor a lane "3", and must not ask a second time.
                socket.Write(Change(5, 4, {{"Lanes", {{"S", 0}, {"N", 1}, {"3", {{"Gold", 1}}}}}}, Json::array()));
            } else if (message.value("Type", "") == "resync") {
                // The 11 gold differs from the 9 in the skipped change, so the test can tell which
                // of the two was used.
                const Json whole = {{"ServerTick", 4}, {"Lanes", {{{"PlayerId", "p1"}, {"Gold", 11}}}}};
                socket.Write(Json{
                    {"Type", "frame"},
                    {"Tick", 4},
                    {"Snapshot", whole},
                    {"Refused", Json::array()},
                    {"Terminal", false},
                    {"WinnerPlayerId",
                     ""}}.dump());
                // Base 4 now matches the whole frame just sent, so this change applies and gives
                // 12 gold.
                socket.Write(Change(5, 4, Gold(5, 12), Json::array()));
            }
        }
    }
    size_t Resyncs() {
        std::lock_guard lock(mutex);
        size_t count = 0;
        // The comparison adds 1 or 0 for each recorded message.
        for (const auto& text : received) count += Json::parse(text, nullptr, false).value("Type", "") == "resync";
        return count;
    }
};

} // namespace

// A lost change, or one that does not fit, is never applied to the wrong board: the socket asks once
// for the whole frame and goes on from it, with the commands the skipped change refused.
TEST(RemoteMatchSocket, AppliesChangesAndMendsAGapWithTheWholeFrame) {
    ChangingMatch match;
    LoopbackServer server(
        [](const LoopbackRequest&) {
            return LoopbackReply{404, "{}"};
        },
        [&](LoopbackSocket& socket, const LoopbackRequest& request) { match.Serve(socket, request); });
    RemoteMatchSocket socket;
    const auto open = Await(socket.ConnectAsync(Address(server), 0));
    ASSERT_TRUE(open.Success) << open.ErrorCode << " " << open.Message;
    // Three frames are due: the change to tick 2, the whole frame of tick 4 and the change to tick
    // 5. The two that did not fit must not appear.
    MainThreadQueue::Default().PumpUntil([&] { return socket.QueuedFrameCount() >= 3; }, 5.0);
    std::vector<MatchFrame> frames;
    MatchFrame frame;
    while (socket.TryReadFrame(frame)) frames.push_back(frame);
    ASSERT_EQ(frames.size(), 3u);
    // Gold goes from 5 at the start to 7 by a change, to 11 by the whole frame and to 12 by the
    // last change. The refused 4 has moved from the skipped change to the whole frame of the same
    // tick.
    const struct {
        int64_t tick;
        int32_t gold;
        std::vector<int64_t> refused;
    } expected[] = {{2, 7, {}}, {4, 11, {4}}, {5, 12, {}}};
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].Tick, expected[i].tick);
        EXPECT_EQ(frames[i].Snapshot.ServerTick, expected[i].tick);
        ASSERT_EQ(frames[i].Snapshot.Lanes.size(), 1u);
        // No change carries PlayerId, so finding it at ticks 2 and 5 shows that changes are merged
        // into the board and do not replace it.
        EXPECT_EQ(frames[i].Snapshot.Lanes[0].PlayerId, "p1");
        EXPECT_EQ(frames[i].Snapshot.Lanes[0].Gold, expected[i].gold) << "tick " << expected[i].tick;
        EXPECT_EQ(frames[i].Refused, expected[i].refused);
    }
    // Two changes did not fit, yet one request covers both.
    EXPECT_EQ(match.Resyncs(), 1u);
    socket.Dispose();
}
