// Versus matches run by the game server, played through raw channel clients: the frames each client
// receives are applied to a session of its own with the game's frame checks, as the game does.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "core/match/match_session.h"
#include "platform/assets/asset_database.h"
#include "platform/async/main_thread.h"
#include "platform/base/json_fields.h"
#include "platform/net/websocket_client.h"
#include "server/matches/match_room.h"
#include "tests/support/game_server.h"

namespace {

using namespace Pelloran;
using Core::Records::MatchCommandType;
using Core::Records::MatchSnapshot;
using Json = nlohmann::json;
using Testing::GameServer;

// The heroes that Queue puts into a ticket. They have to be unit ids the server knows, since a
// team it does not know is answered with 400 and "invalid-team".
const Json Team = {"flare", "frost", "arc", "volt", "nova"};

// Pumps the main-thread queue while it waits, so completions posted to that queue can run on the
// test's own thread instead of being blocked by it. A task still open after the given seconds is
// recorded as a test failure.
template <class T>
T Await(const Platform::Task<T>& task, double seconds = 20.0) {
    EXPECT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, seconds));
    return task.Get();
}

// The content is loaded on the first call and kept until the process ends, so the boards of
// different tests share one copy and the returned reference stays valid.
const Server::Matches::MatchContent& Content() {
    static const auto content = Server::Matches::MatchContent::Load(Platform::AssetDatabase::Default());
    return *content;
}

// The game's side of one hosted match: a session built from the server's start, which takes each
// frame only through the versus restore checks.
class Board {
public:
    // The id in me decides only whose roster is the own one and who the local player is. The
    // descriptor takes seed and players in the server's order, so the boards of "pa" and "pb"
    // agree on it and still see the match from opposite sides.
    explicit Board(const Json& start, const std::string& me) {
        const Json& match = start["Match"];
        descriptor_ = Core::Records::BattleMatchDescriptor::CreateLocal(
            Core::Records::MatchMode::Versus, match["Seed"].get<int32_t>(), match["Players"][0]["PlayerId"],
            match["Players"][1]["PlayerId"]);
        descriptor_.MatchId = match["MatchId"];
        // Derived here from two fields of the start, not read from one: a draft match of this
        // revision, or a versus match of another revision, gets false.
        descriptor_.DuelTactics = match["Mode"] == "versus" && match["PvpRevision"] == "skyport-5";
        descriptor_.OpeningManuals = match["OpeningManuals"];
        descriptor_.ArenaShop = match["ArenaShop"];
        descriptor_.SevenLevelUpgrades = match["SevenLevelUpgrades"];
        descriptor_.BossRework = match["BossRework"];
        Core::Match::MatchSession::UnitRoster own;
        Core::Match::MatchSession::UnitRoster other;
        for (const auto& player : match["Players"]) {
            // Whoever is not me falls into the other roster, so me has to be one of the two listed
            // ids; with a third id the own roster would stay empty and the other would hold both
            // teams.
            auto& roster = player["PlayerId"] == me ? own : other;
            for (const auto& id : player["TeamUnitIds"]) roster.push_back(Content().UnitsById.at(id));
        }
        Core::Match::MatchSessionSetup setup;
        setup.Mode = Core::Records::MatchMode::Versus;
        setup.Rules = Content().Rules;
        setup.PlayerRoster = own;
        setup.PartnerRoster = other;
        setup.Enemies = Content().VersusEnemies;
        setup.Seed = descriptor_.Seed;
        setup.LocalPlayerId = me;
        setup.Descriptor = &descriptor_;
        setup.BattleUpgrades = Content().BattleUpgrades;
        setup.BattleMap = Content().PvpMap;
        setup.RemotePlayersAreHuman = true;
        session_ = std::make_unique<Core::Match::MatchSession>(std::move(setup));
        const Json& state = match["State"];
        // At tick 0 nothing has been played and the new session stands as built. From tick 1 on
        // the State has to be laid over it, or the next frame would meet a board still at the
        // beginning: a client that rejoins at tick 26 needs that state before it can take frame
        // 27.
        if (match["ServerTick"].get<int64_t>() >= 1) Apply(state);
    }

    // Throws what the frame checks throw.
    void Apply(const Json& snapshot) {
        MatchSnapshot frame;
        Core::Records::FromJson(Platform::Json::json(snapshot), frame);
        session_->RestorePvpSnapshot(frame);
    }
    const Core::Match::MatchSession& Session() const { return *session_; }

private:
    // Declared before session_ and so destroyed after it: the setup hands the session this
    // member's address, which has to stay valid while the session lives.
    Core::Records::BattleMatchDescriptor descriptor_;
    std::unique_ptr<Core::Match::MatchSession> session_;
};

struct Player {
    // Held by reference, so the GameServer of a test has to be declared before its players and
    // outlive them.
    const GameServer& server;
    std::string id;
    // Filled in when a test writes only Player{server, "pa"}. Members are initialized in the order
    // of declaration, so server and id have to stand above the token that is made from them.
    std::string token = server.GrantToken(id);

    // A body left out is null and goes out as an empty string, while Json::object() goes out as
    // "{}"; calls that need a JSON body without fields pass the latter.
    Testing::ServerReply Call(const std::string& method, const std::string& path, const Json& body = {}) const {
        return server.Call(method, path, body.is_null() ? std::string() : body.dump(), token);
    }
    Json Queue(const std::string& mode = "versus") const {
        return Call("POST", "/matchmaking/tickets",
                    {{"Mode", mode},
                     {"PvpRevision", "skyport-5"},
                     {"Player", {{"DisplayName", id}, {"TeamUnitIds", Team}}}})
            .Json();
    }
    // Takes the whole reply of Queue, not a bare id, and asks for the ticket named in it.
    Json Poll(const Json& ticket) const {
        return Call("GET", "/matchmaking/tickets/" + ticket["Ticket"]["TicketId"].get<std::string>()).Json();
    }
};

// A raw match channel client.
class Channel {
public:
    // A refused connection is kept in error_ and not reported as a failure, so that a test can
    // also expect a channel not to open. The bearer token tells who the player is, and the match
    // token has to be the one currently valid for that player in this match.
    Channel(const GameServer& server, const Player& player, const std::string& matchId, const std::string& matchToken) {
        error_ =
            Await(client_.ConnectAsync(server.WebSocketBase() + "/matches/" + matchId + "?revision=skyport-5",
                                       {{"Authorization", "Bearer " + player.token}, {"X-Match-Token", matchToken}}));
    }
    bool Open() const { return error_.Ok(); }
    // ASSERT_TRUE returns only from Send, so after a failed send the test itself runs on with the
    // failure recorded.
    void Send(const Json& message) { ASSERT_TRUE(Await(client_.SendTextAsync(message.dump())).Ok()); }
    // lastTick is the last tick the client has applied. With 0 the server answers with a start;
    // with 6 it goes on with frame 7.
    void Ready(int64_t lastTick) { Send({{"Type", "ready"}, {"LastTick", lastTick}}); }
    // playerId is written into the command and is independent of the player who opened the
    // channel, which lets a test send a command in someone else's name.
    void Command(const std::string& playerId, int64_t sequence, MatchCommandType type) {
        Send({{"Type", "command"},
              {"Command", {{"Sequence", sequence}, {"PlayerId", playerId}, {"Type", static_cast<int32_t>(type)}}}});
    }
    // Messages are handed out one at a time in the order received, so a test that skips a start or
    // a frame still has to call this once for it. A failed receive is recorded as a failure and
    // gives a null value.
    Json Next() {
        const auto received = Await(client_.ReceiveAsync());
        EXPECT_TRUE(received.Ok()) << received.Error.Message;
        return received.Ok() ? Json::parse(received.Text) : Json();
    }
    void Close() { client_.Close(); }

private:
    Platform::WebSocketClient client_;
    Platform::NetError error_;
};

struct Match {
    Player a;
    Player b;
    std::string id;
    std::string tokenA;
    std::string tokenB;
};

// Queues "pa" first and "pb" second, and the order matters: the second ticket completes the pair,
// so its reply already carries the match id and pb's token.
Match Pair(const GameServer& server) {
    Match m{{server, "pa"}, {server, "pb"}, "", "", ""};
    const Json first = m.a.Queue();
    const Json second = m.b.Queue();
    EXPECT_EQ(second["State"], "matched") << second.dump();
    m.id = second["MatchId"];
    m.tokenB = second["MatchToken"];
    // When pa queued there was no match yet, so its token can only be fetched by polling the first
    // ticket after pb has joined.
    m.tokenA = m.a.Poll(first)["MatchToken"];
    return m;
}

// The highest command sequence the server has taken from the player, or 0 when the snapshot has no
// entry for them. That is unambiguous, because a command with sequence 0 is itself refused.
int64_t LastAccepted(const Json& snapshot, const std::string& player) {
    for (const auto& entry : snapshot["PlayerCommandSequences"])
        if (entry["PlayerId"] == player) return entry["LastAcceptedSequence"];
    return 0;
}

TEST(ServerMatches, TwoClientsPlayAVersusMatchToItsEndAndSeeTheSameFramesAndWinner) {
    // With stepped matches each pass of the loop below asks for exactly one tick, so the tick a
    // frame carries can be compared with the loop's own counter.
    GameServer server({.SteppedMatches = true});
    Match m = Pair(server);
    Channel a(server, m.a, m.id, m.tokenA);
    Channel b(server, m.b, m.id, m.tokenB);
    ASSERT_TRUE(a.Open() && b.Open());
    a.Ready(0);
    b.Ready(0);
    const Json startA = a.Next();
    const Json startB = b.Next();
    ASSERT_EQ(startA["Type"], "start");
    EXPECT_EQ(startA, startB);
    EXPECT_EQ(startA["Match"]["Players"].size(), 2u);
    Board boardA(startA, "pa");
    Board boardB(startB, "pb");
    // Asking for the result before the end has to be told apart from asking for an unknown match:
    // a running one gives 409, while an outsider gets 404 further down.
    const auto early = m.a.Call("POST", "/matchmaking/finished/" + m.id + "/ack", Json::object());
    EXPECT_EQ(early.Status, 409) << early.Body;
    EXPECT_EQ(early.Json()["ErrorCode"], "match-running");

    std::vector<std::string> framesA;
    std::vector<std::string> framesB;
    Json last;
    // The bound only keeps a match that never ends from looping forever. The surrender sent at
    // tick 20 should end it long before, and running out of passes fails the Terminal check after
    // the loop.
    for (int64_t tick = 1; tick < 400; ++tick) {
        if (tick == 5) a.Command("pa", 1, MatchCommandType::Summon);
        if (tick == 8) b.Command("pb", 1, MatchCommandType::Summon);
        // Sequences are counted for each player on their own: this is pa's second command, while
        // pb's first one above also has sequence 1.
        if (tick == 20) a.Command("pa", 2, MatchCommandType::Surrender);
        EXPECT_EQ(server.StepMatches().at(m.id), tick);
        const Json fa = a.Next();
        const Json fb = b.Next();
        ASSERT_EQ(fa["Type"], "frame");
        ASSERT_EQ(fa["Tick"], tick) << "frames come without gaps";
        // Comparing the dumps is enough to compare the frames, since the JSON library keeps object
        // keys sorted and equal contents give equal text.
        framesA.push_back(fa.dump());
        framesB.push_back(fb.dump());
        ASSERT_NO_THROW(boardA.Apply(fa["Snapshot"])) << "tick " << tick;
        ASSERT_NO_THROW(boardB.Apply(fb["Snapshot"])) << "tick " << tick;
        EXPECT_TRUE(fa["Refused"].empty()) << fa["Refused"].dump();
        // Stored before the break, so that after the loop it holds the terminal frame.
        last = fa;
        if (fa["Terminal"]) break;
    }
    EXPECT_EQ(framesA, framesB);
    ASSERT_TRUE(last["Terminal"]);
    EXPECT_EQ(last["WinnerPlayerId"], "pb");
    // The session works out its winner from the restored snapshots, so this checks that a client
    // reaches the server's verdict without reading the frame's WinnerPlayerId.
    EXPECT_EQ(boardA.Session().WinnerPlayerId(), "pb");
    EXPECT_EQ(boardB.Session().Outcome(), boardA.Session().Outcome());
    EXPECT_EQ(LastAccepted(last["Snapshot"], "pa"), 2);
    EXPECT_EQ(LastAccepted(last["Snapshot"], "pb"), 1);

    // The server settled it: the trophies moved, and the match left the players' running matches.
    Testing::ServerReply ack;
    // The terminal frame can reach the clients before the settlement is done, so the request is
    // repeated up to 50 times with 20 ms between tries, about a second of waiting, until it is
    // answered with 200.
    for (int i = 0; i < 50 && ack.Status != 200; ++i) {
        ack = m.b.Call("POST", "/matchmaking/finished/" + m.id + "/ack", Json::object());
        if (ack.Status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(ack.Status, 200) << ack.Body;
    EXPECT_EQ(ack.Json()["WinnerPlayerId"], "pb");
    // A win adds 30 trophies and a loss takes 20, so 1030 here and 980 for pa both come from a
    // start of 1000.
    EXPECT_EQ(ack.Json()["Trophies"], 1030);
    EXPECT_EQ(m.a.Call("POST", "/matchmaking/finished/" + m.id + "/ack", Json::object()).Json()["Trophies"], 980);
    const Player stranger{server, "pc"};
    EXPECT_EQ(stranger.Call("POST", "/matchmaking/finished/" + m.id + "/ack", Json::object()).Status, 404);
    EXPECT_EQ(stranger.Call("GET", "/community/reunion/" + m.id).Status, 404);
    EXPECT_EQ(m.a.Call("GET", "/community/reunion/" + m.id).Json(),
              Json({{"Success", true}, {"Invited", false}, {"Seconds", 0}}));
    EXPECT_EQ(m.b.Queue()["Ticket"]["PlayerTrophies"], 1030) << "a ticket carries the server's trophies";

    // The month's cup counts the win.
    const Json cup = m.b.Call("GET", "/community/league").Json();
    EXPECT_EQ(cup["Owner"], "pb");
    EXPECT_EQ(cup["Count"], 1);
    EXPECT_EQ(cup["Me"]["Place"], 1);
    EXPECT_EQ(cup["Me"]["Points"], 3);
    EXPECT_EQ(cup["Me"]["Wins"], 1);
    EXPECT_EQ(cup["Me"]["Trophies"], 1030);
    ASSERT_EQ(cup["Top"].size(), 1u);
    EXPECT_EQ(cup["Top"][0]["Name"], "pb");
    EXPECT_TRUE(cup["Top"][0]["IsMe"]);
    const Json lost = m.a.Call("GET", "/community/league").Json();
    EXPECT_EQ(lost["Me"]["Place"], 0) << "no points, no place";
    EXPECT_EQ(lost["Me"]["Trophies"], 980);
    EXPECT_FALSE(lost["Top"][0]["IsMe"]);
    // ResumeOnly asks for a running match and never for a new one. pa's match has ended, so there
    // is nothing to lead back to.
    const auto resume = m.a.Call("POST", "/matchmaking/tickets",
                                 {{"Mode", "versus"}, {"PvpRevision", "skyport-5"}, {"ResumeOnly", true}});
    EXPECT_EQ(resume.Status, 404) << resume.Body;
}

TEST(ServerMatches, ADroppedClientReconnectsAndCatchesUpInPlace) {
    // This server ticks by itself, which the test needs: the match has to move on while no one at
    // the dropped client is reading.
    GameServer server;
    Match m = Pair(server);
    Channel b(server, m.b, m.id, m.tokenB);
    auto a = std::make_unique<Channel>(server, m.a, m.id, m.tokenA);
    a->Ready(0);
    b.Ready(0);
    Board board(a->Next(), "pa");
    b.Next();
    int64_t applied = 0;
    // Leaves applied at 6, the number of the last frame this board has taken.
    for (; applied < 6; ++applied) ASSERT_NO_THROW(board.Apply(a->Next()["Snapshot"]));
    a->Close();
    a.reset();

    // The match runs on while the client is away.
    for (int i = 0; i < 15; ++i) b.Next();
    const Json resumed = m.a.Call("POST", "/matchmaking/tickets",
                                  {{"Mode", "versus"}, {"PvpRevision", "skyport-5"}, {"ResumeOnly", true}})
                             .Json();
    ASSERT_EQ(resumed["MatchId"], m.id);
    // The resume above issued a new token, so the check has to come after it; before the resume
    // this token was the valid one.
    EXPECT_FALSE(Channel(server, m.a, m.id, m.tokenA).Open()) << "the earlier channel token stopped working";
    Channel again(server, m.a, m.id, resumed["MatchToken"]);
    ASSERT_TRUE(again.Open());
    again.Ready(applied);
    const Json first = again.Next();
    ASSERT_EQ(first["Type"], "frame") << "no start: the kept frames continue the board";
    EXPECT_EQ(first["Tick"], applied + 1);
    ASSERT_NO_THROW(board.Apply(first["Snapshot"]));
    // 26 in this run. Frames 8 to 26 have to follow without a gap, first those missed while away
    // and then those made since.
    const int64_t caughtUp = applied + 20;
    for (int64_t tick = applied + 2; tick <= caughtUp; ++tick) {
        const Json frame = again.Next();
        ASSERT_EQ(frame["Tick"], tick);
        ASSERT_NO_THROW(board.Apply(frame["Snapshot"]));
    }

    // A client that lost its board asks from 0 and is given the match as it stands.
    Channel fresh(server, m.a, m.id, resumed["MatchToken"]);
    fresh.Ready(0);
    const Json start = fresh.Next();
    ASSERT_EQ(start["Type"], "start");
    // The state may be newer than 26, since the match ticks on between the two requests, so only a
    // lower bound can be checked.
    EXPECT_GE(start["Match"]["ServerTick"].get<int64_t>(), caughtUp);
    Board rebuilt(start, "pa");
    const Json next = fresh.Next();
    // The first frame after a start has to follow its state directly; a gap or a repeat would not
    // fit the rebuilt board.
    EXPECT_EQ(next["Tick"], start["Match"]["ServerTick"].get<int64_t>() + 1);
    EXPECT_NO_THROW(rebuilt.Apply(next["Snapshot"]));
}

TEST(ServerMatches, AForgedOrOutOfTurnCommandIsRefusedAndChangesNothing) {
    GameServer server;
    Match m = Pair(server);
    Channel a(server, m.a, m.id, m.tokenA);
    Channel b(server, m.b, m.id, m.tokenB);
    a.Ready(0);
    b.Ready(0);
    a.Next();
    b.Next();
    // Frame 1, read before a command has been sent, is the state that pb's board is compared with
    // at the end.
    const Json before = a.Next();
    b.Next();

    struct Case {
        const char* name;
        std::string playerId;
        int64_t sequence;
    };
    // Sent in this order on pa's channel. Only the second is taken: 3 is above pa's last sequence
    // of 0, so a first command need not be number 1. After it 3, 2 and 0 are not above 3 and are
    // refused.
    const std::vector<Case> cases = {
        {"as the other player", "pb", 1}, {"taken first", "pa", 3}, {"sequence not above the last taken", "pa", 3},
        {"sequence below it", "pa", 2},   {"sequence 0", "pa", 0},
    };
    for (const auto& c : cases) a.Command(c.playerId, c.sequence, MatchCommandType::Summon);
    // Has no readable sequence, so the expected list of refusals holds no entry for it.
    a.Send({{"Type", "command"}, {"Command", "not a command"}});

    Json refused = Json::array();
    Json last;
    // The commands may be handled on different ticks, so refusals are gathered over up to 20
    // frames until the four expected ones are in. Both channels are read in step to compare the
    // same tick.
    for (int i = 0; i < 20 && refused.size() < 4; ++i) {
        last = a.Next();
        const Json other = b.Next();
        EXPECT_TRUE(other["Refused"].empty()) << "a refusal is told to its sender only";
        EXPECT_EQ(other["Snapshot"], last["Snapshot"]);
        for (const auto& sequence : last["Refused"]) refused.push_back(sequence);
    }
    EXPECT_EQ(refused, Json({1, 3, 2, 0})) << "the forged one is named as its sender's";
    EXPECT_EQ(LastAccepted(last["Snapshot"], "pa"), 3);
    EXPECT_EQ(LastAccepted(last["Snapshot"], "pb"), 0) << "the other player's lane took nothing";
    const auto boardOf = [](const Json& snapshot, const std::string& player) {
        for (const auto& lane : snapshot["Lanes"])
            if (lane["PlayerId"] == player) return lane["Board"];
        return Json();
    };
    EXPECT_EQ(boardOf(last["Snapshot"], "pb"), boardOf(before["Snapshot"], "pb"));
}

TEST(ServerMatches, DraftPracticeRunsAloneAgainstTheSessionsOwnRival) {
    GameServer server;
    const Player solo{server, "pd"};
    const Json ticket = solo.Queue("draft");
    // Draft practice needs no second player: the first ticket is matched at once and its reply
    // already carries the match id and token.
    ASSERT_EQ(ticket["State"], "matched") << ticket.dump();
    Channel channel(server, solo, ticket["MatchId"], ticket["MatchToken"]);
    channel.Ready(0);
    const Json start = channel.Next();
    ASSERT_EQ(start["Match"]["Players"].size(), 2u);
    EXPECT_EQ(start["Match"]["Players"][1]["PlayerId"], "rival-bot");
    // The frames come although only one channel has said it is ready, so the match does not wait
    // for the rival.
    for (int64_t tick = 1; tick <= 3; ++tick) EXPECT_EQ(channel.Next()["Tick"], tick);
}

TEST(ServerMatches, AMatchOfASteppedServerMovesOnlyByTheTestsSteps) {
    GameServer server({.SteppedMatches = true});
    const Player solo{server, "pd"};
    const Json ticket = solo.Queue("draft");
    ASSERT_EQ(ticket["State"], "matched") << ticket.dump();
    const std::string id = ticket["MatchId"];
    Channel channel(server, solo, id, ticket["MatchToken"]);
    channel.Ready(0);
    ASSERT_EQ(channel.Next()["Type"], "start");
    EXPECT_EQ(server.StepMatches(25).at(id), 25) << "the start's ready came first";
    // The 25 frames of the one step were sent one by one and wait on the channel, so they can be
    // read after the step has returned.
    for (int64_t tick = 1; tick <= 25; ++tick) EXPECT_EQ(channel.Next()["Tick"], tick);
    EXPECT_EQ(server.StepMatches(1).at(id), 26);
    EXPECT_EQ(channel.Next()["Tick"], 26) << "nothing ticked between the steps";
    // A step needs a whole number of ticks within a range: a missing value, 0, 36001 and a number
    // written as text are each turned away.
    for (const auto& refused : {Json::object(), Json{{"Ticks", 0}}, Json{{"Ticks", 36001}}, Json{{"Ticks", "3"}}})
        EXPECT_EQ(server.Call("POST", "/dev/matches/step", refused.dump()).Status, 400) << refused.dump();

    GameServer ticking;
    EXPECT_EQ(ticking.Call("POST", "/dev/matches/step", R"({"Ticks":1})").Status, 404)
        << "a server that ticks by itself takes no steps";
}

TEST(ServerMatches, ACoopPlayerWhoLeavesIsNotLedBackAndTheLastToLeaveEndsTheMatch) {
    GameServer server({.SteppedMatches = true});
    const Player a{server, "ca"};
    const Player b{server, "cb"};
    a.Queue("coop");
    const Json second = b.Queue("coop");
    ASSERT_EQ(second["State"], "matched") << second.dump();
    const std::string id = second["MatchId"];
    // A check that only looks for a match to return to: 200 when there is one, 404 when there is
    // none.
    const auto resume = [](const Player& p) {
        return p
            .Call("POST", "/matchmaking/tickets",
                  {{"Mode", "coop"}, {"PvpRevision", "skyport-5"}, {"ResumeOnly", true}})
            .Status;
    };
    // Each call also moves the match on by one tick, because the step's reply is where the
    // Finished flag is read. A match no longer listed there counts as finished.
    const auto finished = [&server, &id] {
        const Json stepped = server.Call("POST", "/dev/matches/step", R"({"Ticks":1})").Json();
        for (const auto& match : stepped["Matches"])
            if (match["MatchId"] == id) return match["Finished"].get<bool>();
        return true;
    };
    ASSERT_EQ(resume(a), 200);
    EXPECT_EQ(a.Call("POST", "/matchmaking/coop/" + id + "/leave").Status, 200);
    EXPECT_EQ(resume(a), 404) << "the one who left is not led back";
    EXPECT_EQ(resume(b), 200) << "the partner plays on";
    EXPECT_FALSE(finished());
    EXPECT_EQ(a.Call("POST", "/matchmaking/coop/" + id + "/leave").Status, 404) << "left already";
    EXPECT_EQ(b.Call("POST", "/matchmaking/coop/another/leave").Status, 404);
    EXPECT_EQ(b.Call("POST", "/matchmaking/coop/" + id + "/leave").Status, 200);
    EXPECT_TRUE(finished()) << "nobody is left to play for";
}

// Both devices build the match from the start, so the start names the week whose boss it hunts: the
// week of the server's clock when the match opened.
TEST(ServerMatches, AHostedCoopMatchHuntsTheBossOfTheServersWeek) {
    GameServer server({.SteppedMatches = true});
    // Wednesday 2026-01-07, 12:00 UTC.
    server.SetClock(20'460 * 86'400 + 43'200);
    const Player a{server, "ca"};
    const Player b{server, "cb"};
    a.Queue("coop");
    const Json second = b.Queue("coop");
    ASSERT_EQ(second["State"], "matched") << second.dump();
    Channel channel(server, b, second["MatchId"], second["MatchToken"]);
    ASSERT_TRUE(channel.Open());
    channel.Ready(0);
    const Json start = channel.Next();
    ASSERT_EQ(start["Type"], "start");
    // The week is named by its Monday, two days before the Wednesday the clock was set to.
    EXPECT_EQ(start["Match"]["CoopWeek"], "2026-01-05");
}

TEST(ServerMatches, AnAbandonedTrialIsSettledAsASurrenderOnTheNextTick) {
    GameServer server({.SteppedMatches = true});
    const Player solo{server, "tr"};
    const Json ticket = solo.Queue("trial");
    ASSERT_EQ(ticket["State"], "matched") << ticket.dump();
    const std::string id = ticket["MatchId"];
    EXPECT_EQ(solo.Call("POST", "/matchmaking/trial/another/abandon").Status, 404);
    EXPECT_EQ(solo.Call("POST", "/matchmaking/trial/" + id + "/abandon").Status, 200);
    // Abandoning only marks the match; it takes a tick to end it, and a stepped server makes none
    // until asked.
    const Json stepped = server.Call("POST", "/dev/matches/step", R"({"Ticks":1})").Json();
    // Starts as false, so a match missing from the reply fails the test instead of passing for a
    // finished one.
    bool finished = false;
    for (const auto& match : stepped["Matches"])
        if (match["MatchId"] == id) finished = match["Finished"].get<bool>();
    EXPECT_TRUE(finished) << stepped.dump();
    EXPECT_EQ(solo.Call("POST", "/matchmaking/trial/" + id + "/abandon").Status, 404) << "it has ended";
    EXPECT_EQ(solo.Call("POST", "/matchmaking/tickets",
                        {{"Mode", "trial"}, {"PvpRevision", "skyport-5"}, {"ResumeOnly", true}})
                  .Status,
              404)
        << "nothing is left to resume";
}

// A match channel of Beast's own, to read the code a refused message closes it with.
class RawChannel {
public:
    RawChannel(const GameServer& server, const Player& player, const std::string& matchId,
               const std::string& matchToken) {
        namespace beast = boost::beast;
        ws_.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), server.Port()});
        // Has to be set before the handshake, which calls it to add the headers to its request.
        // Capturing by reference is enough because the only handshake happens within this
        // constructor.
        ws_.set_option(beast::websocket::stream_base::decorator([&](beast::websocket::request_type& request) {
            request.set(beast::http::field::authorization, "Bearer " + player.token);
            request.set("X-Match-Token", matchToken);
        }));
        ws_.handshake("127.0.0.1", "/matches/" + matchId + "?revision=skyport-5");
    }

    // The code the server closed the channel with after the text; 0 when it neither closed it nor
    // answered within the wait, -1 when it answered.
    int CloseCodeAfter(const std::string& text) {
        namespace beast = boost::beast;
        int code = 0;
        beast::flat_buffer buffer;
        // The read is started only once the text has been written. If the write fails, code keeps
        // its 0.
        ws_.async_write(boost::asio::buffer(text), [&](beast::error_code ec, size_t) {
            if (ec) return;
            ws_.async_read(buffer, [&](beast::error_code ec, size_t) {
                code = ec == beast::websocket::error::closed ? ws_.reason().code : ec ? 0 : -1;
            });
        });
        // Returns as soon as both handlers have run, so the 20 seconds are spent only when the
        // server stays silent.
        io_.run_for(std::chrono::seconds(20));
        return code;
    }

private:
    // ws_ is built on this context, so it has to be declared first and destroyed last.
    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_{io_};
};

TEST(ServerMatches, AMessagePastALimitClosesItsChannelWhileTheMatchPlaysOn) {
    GameServer server({.SteppedMatches = true});
    Match m = Pair(server);
    Channel a(server, m.a, m.id, m.tokenA);
    Channel b(server, m.b, m.id, m.tokenB);
    a.Ready(0);
    b.Ready(0);
    ASSERT_EQ(a.Next()["Type"], "start");
    ASSERT_EQ(b.Next()["Type"], "start");
    // For depth 3 this gives a Command of [[[]]]. The wrapping adds 29 characters, so 300,000
    // levels make a text of 600,029 and 1,000 levels one of 2,029.
    const auto nestedCommand = [](size_t depth) {
        return R"({"Type":"command","Command":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    const struct {
        const char* Name;
        std::string Text;
        // 1009 is the WebSocket code for a message too big and 1008 the one for a policy
        // violation. The first case is thus refused for its size, the second is short enough and
        // fails on its depth.
        int Code;
    } cases[] = {
        // 600 kB of brackets, which once overflowed the parser's stack and ended the server.
        {"a command nested 300,000 deep", nestedCommand(300000), 1009},
        {"a command nested past the depth limit", nestedCommand(1000), 1008},
        {"a message that is not JSON", "ready", 1008},
    };
    int64_t tick = 0;
    for (const auto& c : cases) {
        // A second channel of pa beside the open a, with the same token. The frame a receives
        // below shows that closing this one leaves the other alone.
        RawChannel refused(server, m.a, m.id, m.tokenA);
        EXPECT_EQ(refused.CloseCodeAfter(c.Text), c.Code) << c.Name;
        EXPECT_EQ(server.Call("GET", "/health").Status, 200) << c.Name;
        EXPECT_EQ(server.StepMatches().at(m.id), ++tick) << c.Name;
        EXPECT_EQ(a.Next()["Tick"], tick) << c.Name;
        EXPECT_EQ(b.Next()["Tick"], tick) << c.Name;
    }
}

TEST(ServerMatches, ATeamOfNoKnownHeroIsNotQueued) {
    GameServer server;
    const Player p{server, "pe"};
    // Written out instead of using Queue, which sends the known Team.
    const auto reply =
        p.Call("POST", "/matchmaking/tickets",
               {{"Mode", "versus"}, {"PvpRevision", "skyport-5"}, {"Player", {{"TeamUnitIds", {"nobody"}}}}});
    EXPECT_EQ(reply.Status, 400);
    EXPECT_EQ(reply.Json()["ErrorCode"], "invalid-team");
}

} // namespace
