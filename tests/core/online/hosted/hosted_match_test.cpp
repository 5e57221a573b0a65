// Players find matches through the game server and play them through the server-ordered authority
// to the server's result: versus, co-op, trial and endless runs, a rebuilt board, invitations and the
// co-op rematch.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/online/hosted/battle_worker.h"
#include "core/online/hosted/server_ordered_battle_authority.h"
#include "core/online/remote_http_transport.h"
#include "core/online/session/player_community_client.h"
#include "core/online/session/remote_match_socket.h"
#include "core/online/session/remote_online_game_session_adapter.h"
#include "platform/assets/asset_database.h"
#include "platform/async/main_thread.h"
#include "platform/base/json_fields.h"
#include "server/matches/match_room.h"
#include "tests/support/game_server.h"

namespace Pelloran::Core::Online {
namespace {

using Platform::MainThreadQueue;

// Waits by running the main thread's queue, not by blocking: this is the thread that pumps it, so
// work a task needs done there would otherwise never run.
template <class T>
T Await(const Platform::Task<T>& task, double seconds = 20.0) {
    EXPECT_TRUE(MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, seconds));
    return task.Get();
}

// Loaded on first use and kept by the static for the rest of the run, so the reference stays valid
// and the tests share one load.
const Server::Matches::MatchContent& Content() {
    static const auto content = Server::Matches::MatchContent::Load(Platform::AssetDatabase::Default());
    return *content;
}

// The game's side of a hosted match, built from the server's start as the match screen builds it: a
// co-op session led by the slot-0 player, the mode's monsters by id, a trial's stage rules.
std::shared_ptr<Match::MatchSession> SessionOf(const std::string& id, const OnlineMatchSnapshot& start,
                                               const Records::BattleMatchDescriptor& descriptor) {
    const Records::MatchMode mode = BattleWorker::Mode(start.Mode);
    // Rosters are split by whether the player is this device's own. A unit id the content does not
    // know throws from at and does not leave a gap in the team.
    Match::MatchSession::UnitRoster own;
    Match::MatchSession::UnitRoster other;
    for (const auto& player : start.Players)
        for (const auto& unit : player.TeamUnitIds)
            (player.PlayerId == id ? own : other).push_back(Content().UnitsById.at(unit));
    // A solo match has no other player, so the second roster is filled with a copy of the own one.
    if (other.empty()) other = own;
    // In co-op both devices have to build the same session to stay in step, so both put the slot-0
    // player first; the descriptor's players are in slot order. In the other modes each device
    // builds from its own side.
    const std::string primary = mode == Records::MatchMode::Coop ? descriptor.Players.front().PlayerId : id;
    // On pb's device in a co-op match the primary is pa, so the rosters change places: pa's units
    // become the player's and pb's the partner's, just as on pa's device.
    const bool swapped = primary != id;
    Match::MatchSessionSetup setup;
    setup.Mode = mode;
    setup.Rules = Content().Rules;
    setup.PlayerRoster = swapped ? other : own;
    setup.PartnerRoster = swapped ? own : other;
    // Co-op fights the same monsters as versus; trials and endless runs take the solo ones.
    const bool versusMonsters = mode == Records::MatchMode::Versus || mode == Records::MatchMode::Coop;
    setup.Enemies = versusMonsters ? Content().VersusEnemies : Content().SoloEnemies;
    setup.Seed = descriptor.Seed;
    setup.LocalPlayerId = primary;
    // Passed by address, so the caller's descriptor must stay where it is. Player and Device keep
    // it as a member next to the session for that reason.
    setup.Descriptor = &descriptor;
    setup.BattleUpgrades = Content().BattleUpgrades;
    if (mode == Records::MatchMode::Versus) setup.BattleMap = Content().PvpMap;
    // A start with a period is a periodic trial and needs the period to find its rules; without
    // one the stage alone decides.
    if (mode == Records::MatchMode::Challenge)
        setup.SoloRules = start.Period.empty()
                              ? Content().SoloProgression->ResolveChallenge(start.Stage)
                              : Content().SoloProgression->ResolvePeriodicTrial(start.Stage, start.Period);
    setup.RemotePlayersAreHuman = true;
    setup.SharedSpeedAvailable = start.CoopSpeedAvailable;
    if (mode == Records::MatchMode::Coop) {
        setup.CoopWeek = start.CoopWeek;
        setup.Snowfall = start.Snowfall;
    }
    return std::make_shared<Match::MatchSession>(std::move(setup));
}

// One player's device: an HTTP session, the match channel, the community client and, after Enter,
// the match itself. Construct it, await Find, then call Enter with the start that was found. Frame
// and Send go through the authority, which is null until Enter.
struct Player {
    Player(const Testing::GameServer& server, std::string playerId) : id(std::move(playerId)) {
        RemoteBackendConfiguration configuration;
        configuration.ApiBaseUrl = server.HttpBase();
        configuration.WebSocketUrl = server.WebSocketBase();
        auto gateway =
            std::make_shared<RemoteOnlineHttpGateway>(configuration, std::make_shared<RemoteHttpTransport>());
        // The same socket is handed to the authority in Enter, so the channel the session manages
        // is the one the authority reads its frames from.
        session = std::make_unique<RemoteOnlineGameSessionAdapter>(gateway, socket, 0.05);
        // The server grants the token directly, so the session begins as if the player had already
        // signed in.
        token = server.GrantToken(id);
        session->RestoreValidatedSession({id, token, id, "game-account"});
        community = std::make_unique<PlayerCommunityClient>(configuration, std::make_shared<RemoteHttpTransport>());
    }

    // Puts the player's name and a team of five units into whatever the caller asks for. The
    // request is taken by value, so a test can send the same one again or hand it to another
    // player.
    Platform::Task<OnlineMatchResult> Find(OnlineMatchRequest request = {}) {
        request.Player.DisplayName = id;
        request.Player.TeamUnitIds = {"flare", "frost", "arc", "volt", "nova"};
        return session->FindMatchAsync(request, nullptr, {});
    }

    // The order matters: SessionOf takes the descriptor's address, and the authority drives the
    // match just built. Called again with a resumed start, it replaces all three.
    void Enter(const OnlineMatchSnapshot& start) {
        descriptor = BattleWorker::Descriptor(start);
        match = SessionOf(id, start, descriptor);
        authority = std::make_unique<ServerOrderedBattleAuthority>(id, match, socket, start);
    }

    // One game frame: the channel's messages, then the authority.
    void Frame() { authority->Tick(0.02f); }
    // Sends a command with nothing but its type set and returns whether the authority took it. The
    // tests store that answer in a flag, so a command not taken is tried again on the next step
    // and one that was taken is not sent twice.
    bool Send(Records::MatchCommandType type) {
        Records::MatchCommand command;
        command.Type = type;
        return authority->Submit(&command);
    }
    RemoteCallResult<CommunityReply> Acknowledge(const std::string& matchId) {
        RemoteCallResult<CommunityReply> ack;
        // The server records a match on the tick that ended it, a moment after the terminal frame.
        for (int i = 0; i < 50; ++i) {
            // Asks up to 50 times with 20 ms between, so about a second besides the requests
            // themselves. The last reply is returned even if it is not settled; the caller has to
            // check it.
            ack = Await(community->AcknowledgeBattle(token, matchId));
            // Success is tested first because only a successful reply has a value to look into.
            if (ack.Success && ack.Value->Settled) break;
            // A condition that is never true turns PumpUntil into a pause that still lets the main
            // thread's work run.
            MainThreadQueue::Default().PumpUntil([] { return false; }, 0.02);
        }
        return ack;
    }

    std::string id;
    std::string token;
    std::shared_ptr<RemoteMatchSocket> socket = std::make_shared<RemoteMatchSocket>();
    std::unique_ptr<RemoteOnlineGameSessionAdapter> session;
    std::unique_ptr<PlayerCommunityClient> community;
    Records::BattleMatchDescriptor descriptor;
    std::shared_ptr<Match::MatchSession> match;
    std::unique_ptr<ServerOrderedBattleAuthority> authority;
};

// One tick (or more) of the stepped server's matches, then the main thread until every player's
// channel holds their match's frames up to it (or the authority took them already).
void Tick(const Testing::GameServer& server, std::initializer_list<const Player*> players, int ticks = 1) {
    // The map gives, by match id, the tick each match has reached, which is what the wait below
    // compares with.
    const auto ticksOf = server.StepMatches(ticks);
    EXPECT_TRUE(MainThreadQueue::Default().PumpUntil(
        [&] {
            for (const Player* p : players) {
                const auto it = ticksOf.find(p->descriptor.MatchId);
                // A match that is not in the map, or a player who has not entered one, has no
                // frames to wait for.
                if (it == ticksOf.end() || !p->authority) continue;
                // The server sends one frame per tick, so the last tick applied plus the frames
                // still queued is how far the device has been supplied. At revision 40 with two
                // frames queued, a server at tick 42 needs no more waiting; with one queued it
                // does. Nothing is applied here: the callers run the authorities afterwards.
                if (p->authority->SnapshotRevision() + static_cast<int64_t>(p->socket->QueuedFrameCount()) < it->second)
                    return false;
            }
            return true;
        },
        20.0))
        << "the server's frames did not arrive";
}

// The main thread until every request is answered and every closed channel's receive loop ended.
void UntilIdle() {
    // Called after leaving and before the test's players and server go out of scope, so that no
    // request or receive loop is still running when they are destroyed.
    EXPECT_TRUE(MainThreadQueue::Default().PumpUntil(
        [] { return RemoteHttpTransport::RequestsInFlight() == 0 && RemoteMatchSocket::ReceivingChannels() == 0; },
        20.0));
}

TEST(HostedMatch, TwoPlayersFindAMatchPlayItAndSeeTheServersWinner) {
    // Matches move only when StepMatches is called, so the test and not the clock decides how many
    // ticks pass.
    Testing::GameServer server({.SteppedMatches = true});
    Player a(server, "pa");
    Player b(server, "pb");
    const auto waiting = a.Find();
    // The second player searches only once the first holds a ticket. That fixes who queues and who
    // pairs, whatever the timing of the two requests.
    MainThreadQueue::Default().PumpUntil([&] { return a.session->Current()->MatchmakingTicket.has_value(); }, 5.0);
    const auto joining = b.Find();
    const auto foundA = Await(waiting);
    const auto foundB = Await(joining);
    ASSERT_TRUE(foundA.Success) << foundA.ErrorCode << " " << foundA.Message;
    ASSERT_TRUE(foundB.Success) << foundB.ErrorCode << " " << foundB.Message;
    a.Enter(*foundA.Snapshot->MatchStart);
    b.Enter(*foundB.Snapshot->MatchStart);

    bool summoned = false;
    bool surrendered = false;
    // The limit keeps a match that never ends from hanging the test; the assertions after the loop
    // then report what did not happen.
    for (int step = 0; step < 600 && !(a.authority->TerminalApplied() && b.authority->TerminalApplied()); ++step) {
        Tick(server, {&a, &b});
        a.authority->Tick(0.02f);
        b.authority->Tick(0.02f);
        // The tick is a lower bound, not an exact match: one pass may apply several frames, and a
        // submission that is not taken has to get another chance.
        if (!summoned && a.authority->SnapshotRevision() >= 5) {
            Records::MatchCommand summon;
            summoned = a.authority->Submit(&summon);
        }
        if (!surrendered && a.authority->SnapshotRevision() >= 20) {
            Records::MatchCommand surrender;
            surrender.Type = Records::MatchCommandType::Surrender;
            surrendered = a.authority->Submit(&surrender);
        }
    }
    ASSERT_TRUE(summoned && surrendered);
    ASSERT_TRUE(a.authority->TerminalApplied()) << a.authority->LastRefusal();
    ASSERT_TRUE(b.authority->TerminalApplied()) << b.authority->LastRefusal();
    EXPECT_EQ(a.authority->RefusedFrames(), 0) << a.authority->LastRefusal();
    EXPECT_EQ(b.authority->RefusedFrames(), 0) << b.authority->LastRefusal();
    EXPECT_TRUE(a.authority->RefusedCommands().empty());
    // The player pa surrendered, so pb is the winner, and both devices have to say so.
    EXPECT_EQ(a.authority->WinnerPlayerId(), "pb");
    EXPECT_EQ(b.authority->WinnerPlayerId(), "pb");
    EXPECT_TRUE(a.authority->CanShowResult());
    EXPECT_EQ(a.authority->SnapshotRevision(), b.authority->SnapshotRevision());
    // Dumping the snapshots compares every field they write, and a failure prints both states side
    // by side.
    EXPECT_EQ(ToJson(a.authority->GetSnapshot()).dump(), ToJson(b.authority->GetSnapshot()).dump());
    EXPECT_EQ(a.match->WinnerPlayerId(), "pb");

    // Leaving closes both channels; their receive loops end once the main thread runs again.
    Await(a.session->LeaveAsync({}));
    Await(b.session->LeaveAsync({}));
    UntilIdle();
}

OnlineMatchRequest Coop() {
    OnlineMatchRequest request;
    request.Mode = OnlineMatchMode::Coop;
    return request;
}

// Both find each other (the first queues, the second pairs) and enter the server's start.
void Pair(Player& a, Player& b, OnlineMatchRequest first, OnlineMatchRequest second) {
    const auto waiting = a.Find(std::move(first));
    MainThreadQueue::Default().PumpUntil([&] { return a.session->Current()->MatchmakingTicket.has_value(); }, 5.0);
    const auto joining = b.Find(std::move(second));
    const auto foundA = Await(waiting);
    const auto foundB = Await(joining);
    // A failed ASSERT leaves only this helper. Callers wrap the call in ASSERT_NO_FATAL_FAILURE so
    // that the test stops too and does not go on with players who never entered.
    ASSERT_TRUE(foundA.Success) << foundA.ErrorCode << " " << foundA.Message;
    ASSERT_TRUE(foundB.Success) << foundB.ErrorCode << " " << foundB.Message;
    a.Enter(*foundA.Snapshot->MatchStart);
    b.Enter(*foundB.Snapshot->MatchStart);
}

TEST(HostedMatch, TwoPlayersFindACoopMatchAndTheirDevicesPlayTheServersCommandsAlike) {
    Testing::GameServer server({.SteppedMatches = true});
    Player a(server, "pa");
    Player b(server, "pb");
    ASSERT_NO_FATAL_FAILURE(Pair(a, b, Coop(), Coop()));
    ASSERT_EQ(a.match->Mode(), Records::MatchMode::Coop);
    ASSERT_EQ(a.descriptor.Players.size(), 2u);

    bool summonedA = false;
    bool summonedB = false;
    // Playing on to tick 130 leaves time for both summons to be ordered, sent back and applied, so
    // the states compared below include them.
    for (int step = 0; step < 1500 && b.authority->SnapshotRevision() < 130; ++step) {
        Tick(server, {&a, &b});
        a.Frame();
        b.Frame();
        // The two players summon from ticks 100 and 103 on, so the server gets the commands at
        // different moments and both devices have to apply them in its order.
        if (!summonedA && a.authority->SnapshotRevision() >= 100) summonedA = a.Send(Records::MatchCommandType::Summon);
        if (!summonedB && b.authority->SnapshotRevision() >= 103) summonedB = b.Send(Records::MatchCommandType::Summon);
    }
    ASSERT_TRUE(summonedA && summonedB);
    // If a is behind, only a's device runs on. The server is not stepped here, as that would move
    // the goal along with it.
    while (a.authority->SnapshotRevision() < b.authority->SnapshotRevision()) {
        MainThreadQueue::Default().PumpUntil([] { return false; }, 0.02);
        a.Frame();
    }
    ASSERT_EQ(a.authority->SnapshotRevision(), b.authority->SnapshotRevision());
    EXPECT_EQ(a.authority->RefusedFrames(), 0) << a.authority->LastRefusal();
    EXPECT_EQ(b.authority->RefusedFrames(), 0) << b.authority->LastRefusal();
    EXPECT_EQ(ToJson(a.authority->GetSnapshot()).dump(), ToJson(b.authority->GetSnapshot()).dump())
        << "both devices played the server's commands to the same state";
    int64_t sequences = 0;
    // Each player has one accepted command, so the last sequences are 1 and 1 and add up to 2. A
    // summon lost on this device, or applied twice, would change the sum.
    for (const auto& entry : a.authority->GetSnapshot().PlayerCommandSequences) sequences += entry.LastAcceptedSequence;
    EXPECT_EQ(sequences, 2) << "each player's summon ran on both devices";
    const auto early = Await(a.community->AcknowledgeBattle(a.token, a.descriptor.MatchId));
    EXPECT_EQ(early.StatusCode, 409) << "the server runs it: nothing to settle before its end";

    Await(a.session->LeaveAsync({}));
    Await(b.session->LeaveAsync({}));
    UntilIdle();
}

// The server's co-op room played to its end without the cadence's wait: each tick's frame goes from
// the room's channels to both devices' authorities as the channel carries it, as JSON.
class RoomChannel final : public IMatchChannel {
public:
    // Attaching makes the room queue the start in this player's outbox. It is taken out at once,
    // so that afterwards one room tick matches one Pop in Deliver.
    RoomChannel(Server::Matches::MatchRoom& room, std::string playerId) : room_(room), playerId_(std::move(playerId)) {
        room_.Attach(playerId_, 0, outbox_);
        outbox_->Pop(); // the start, which a device at tick 0 builds from
    }
    // After each room tick: the one frame it queued.
    void Deliver() {
        // The frame is read from its JSON text, so a field lost in writing or reading would show
        // up as a difference between room and device. The outbox must hold a frame here, which is
        // why Deliver may only follow an Advance.
        MatchFrame frame;
        FromJson(Platform::Json::json::parse(**outbox_->Pop()), frame);
        frames_.push_back(std::move(frame));
    }
    bool IsConnected() const override { return true; }
    bool HasQueuedFrames() const override { return !frames_.empty(); }
    size_t QueuedFrameCount() const override { return frames_.size(); }
    // Hands out frames in the order they came. An empty queue gives false and leaves the caller's
    // frame untouched.
    bool TryReadFrame(MatchFrame& frame) override {
        if (frames_.empty()) return false;
        frame = std::move(frames_.front());
        frames_.pop_front();
        return true;
    }
    // Gives the command to the room at once, through JSON text as a real channel would. The sender
    // is the player this channel was made for, whatever the command says, and the task returned is
    // already complete, so nothing has to be pumped.
    Platform::Task<bool> SendCommandAsync(Records::MatchCommand command) override {
        room_.Offer(playerId_, nlohmann::json::parse(ToJson(command).dump()));
        return Platform::FromResult(true);
    }

private:
    // Held by reference, so the room has to outlive its channels; the test declares it before the
    // devices.
    Server::Matches::MatchRoom& room_;
    std::string playerId_;
    std::shared_ptr<Server::Matches::ChannelOutbox> outbox_ = std::make_shared<Server::Matches::ChannelOutbox>();
    std::deque<MatchFrame> frames_;
};

TEST(HostedMatch, ACoopMatchIsPlayedToItsEndWithTheSameFramesAndTheServersOutcome) {
    // The match is described twice, once for the room and once as the start the devices build
    // from. Mode, seed, players and teams have to agree, or the devices' boards would part from
    // the room's and their frames would be refused.
    Server::Matches::Matchmaker::Match coop;
    coop.MatchId = "coop-1";
    coop.Mode = "coop";
    coop.PvpRevision = PvpRevision;
    coop.Seed = 31;
    OnlineMatchSnapshot start;
    start.MatchId = coop.MatchId;
    start.Mode = "coop";
    start.Seed = coop.Seed;
    start.OpeningManuals = true;
    start.ArenaShop = start.SevenLevelUpgrades = start.BossRework = true;
    for (const char* id : {"pa", "pb"}) {
        coop.PlayerIds.push_back(id);
        coop.Players.push_back({{"PlayerId", id}, {"DisplayName", id}, {"TeamUnitIds", {"flare", "frost", "arc"}}});
        OnlineMatchPlayer player;
        player.PlayerId = id;
        // The number of players already added is the next slot, so pa gets 0 and pb gets 1, the
        // order in which the room lists them.
        player.PlayerSlotIndex = static_cast<int32_t>(start.Players.size());
        player.DisplayName = id;
        player.Rank = 1;
        player.TeamUnitIds = {"flare", "frost", "arc"};
        start.Players.push_back(player);
    }
    Server::Matches::MatchRoom room(coop, Server::Matches::MatchContent::Load(Platform::AssetDatabase::Default()));
    // Members are destroyed in reverse order, so the authority goes first, then the match, then
    // the descriptor and the channel they were built on.
    struct Device {
        std::string id;
        std::shared_ptr<RoomChannel> channel;
        Records::BattleMatchDescriptor descriptor;
        std::shared_ptr<Match::MatchSession> match;
        std::unique_ptr<ServerOrderedBattleAuthority> authority;
    };
    std::vector<Device> devices;
    for (const char* id : {"pa", "pb"}) {
        // Making the channel attaches the player to the room. Both are attached before the first
        // Advance, so neither misses a frame.
        Device device{id, std::make_shared<RoomChannel>(room, id), BattleWorker::Descriptor(start), nullptr, nullptr};
        devices.push_back(std::move(device));
    }
    // A second loop, after the vector has stopped growing: SessionOf is given the address of the
    // descriptor inside the Device, and a later push_back could move it.
    for (auto& d : devices) {
        d.match = SessionOf(d.id, start, d.descriptor);
        d.authority = std::make_unique<ServerOrderedBattleAuthority>(d.id, d.match, d.channel, start);
    }

    std::optional<Server::Matches::MatchSettlement> settled;
    for (int64_t tick = 1; tick < 20000 && !settled; ++tick) {
        Records::MatchCommand summon;
        if (tick == 100) {
            ASSERT_TRUE(devices[0].authority->Submit(&summon));
        }
        if (tick == 104) {
            ASSERT_TRUE(devices[1].authority->Submit(&summon));
        }
        // One room tick. The settlement comes back on the tick that ends the match, and because
        // the loop tests it only after the body, both devices still receive that last frame.
        settled = room.Advance(1.0);
        for (size_t i = 0; i < devices.size(); ++i) {
            devices[i].channel->Deliver();
            devices[i].authority->Tick(0.1f);
            // Checked on every tick, so a device that parts from the room stops the test at the
            // tick where it happens and not thousands of ticks later.
            ASSERT_EQ(devices[i].authority->RefusedFrames(), 0) << devices[i].authority->LastRefusal();
        }
    }
    ASSERT_TRUE(settled) << "an idle team's lives run out";
    // Every frame's check matched on both devices; so do their last states.
    EXPECT_EQ(ToJson(devices[0].authority->GetSnapshot()).dump(), ToJson(devices[1].authority->GetSnapshot()).dump());
    for (const auto& d : devices) {
        EXPECT_TRUE(d.authority->TerminalApplied()) << d.id;
        EXPECT_EQ(d.match->Outcome(), settled->Outcome) << d.id;
        // Equal ticks mean that each device applied every frame up to the room's last one.
        EXPECT_EQ(d.authority->SnapshotRevision(), room.Tick()) << d.id;
    }
    EXPECT_EQ(settled->Outcome, Records::MatchOutcome::Defeat);
    EXPECT_TRUE(settled->Reunites) << "a co-op match played to its end may be played again";
    EXPECT_FALSE(settled->Ranked);
    EXPECT_EQ(settled->Commands.size(), 2u) << "both summons, recorded with their ticks";
}

TEST(HostedMatch, ASoloTrialAndAnEndlessRunAreSettledByTheServer) {
    struct Case {
        const char* word;
        OnlineMatchMode mode;
        const char* runMode;
        int32_t stage;
        Records::MatchMode played;
    };
    // An endless run is requested as versus with the run mode endless, while a trial has a mode of
    // its own. The first column is the word the server's start has to answer with, the last the
    // mode the device then plays.
    const Case cases[] = {
        {"trial", OnlineMatchMode::Trial, "", 3, Records::MatchMode::Challenge},
        {"endless", OnlineMatchMode::Versus, "endless", 1, Records::MatchMode::Endless},
    };
    Testing::GameServer server({.SteppedMatches = true});
    for (const auto& c : cases) {
        // Both cases share one server, so each gets its own player id, solo-trial and
        // solo-endless.
        Player p(server, std::string("solo-") + c.word);
        OnlineMatchRequest request;
        request.Mode = c.mode;
        request.RunMode = c.runMode;
        request.Stage = c.stage;
        const auto found = Await(p.Find(request));
        ASSERT_TRUE(found.Success) << c.word << ": " << found.ErrorCode << " " << found.Message;
        // Refers into found, which lives to the end of this pass of the loop.
        const OnlineMatchSnapshot& start = *found.Snapshot->MatchStart;
        EXPECT_EQ(start.Mode, c.word);
        EXPECT_EQ(start.Stage, c.stage) << c.word;
        ASSERT_EQ(start.Players.size(), 1u) << c.word;
        p.Enter(start);
        EXPECT_EQ(p.match->Mode(), c.played) << c.word;

        bool summoned = false;
        bool surrendered = false;
        for (int step = 0; step < 1500 && !p.authority->TerminalApplied(); ++step) {
            Tick(server, {&p});
            p.Frame();
            // The summon comes first and the surrender 15 ticks later, so the run ends by the
            // player's own command while an earlier command is already on the board.
            if (!summoned && p.authority->SnapshotRevision() >= 100)
                summoned = p.Send(Records::MatchCommandType::Summon);
            if (!surrendered && p.authority->SnapshotRevision() >= 115)
                surrendered = p.Send(Records::MatchCommandType::Surrender);
        }
        ASSERT_TRUE(p.authority->TerminalApplied()) << c.word << ": " << p.authority->LastRefusal();
        EXPECT_EQ(p.authority->RefusedFrames(), 0) << c.word << ": " << p.authority->LastRefusal();
        // With nobody else in the match a surrender counts as a defeat, and the end reason tells
        // it apart from a lost battle.
        EXPECT_EQ(p.match->Outcome(), Records::MatchOutcome::Defeat) << c.word;
        EXPECT_EQ(p.match->EndReason(), Records::MatchEndReason::Surrender) << c.word;
        const auto ack = p.Acknowledge(start.MatchId);
        ASSERT_TRUE(ack.Success && ack.Value->Settled) << c.word << ": the server ran and settled it";
        Await(p.session->LeaveAsync({}));
    }
    UntilIdle();
}

// A device that lost its board (a restart) resumes the running trial and replays it from the
// server's kept commands, then goes on with the live frames.
TEST(HostedMatch, AResumedTrialIsReplayedFromTheServersCommandsAndPlaysOn) {
    Testing::GameServer server({.SteppedMatches = true});
    Player p(server, "pt");
    OnlineMatchRequest request;
    request.Mode = OnlineMatchMode::Trial;
    const auto found = Await(p.Find(request));
    ASSERT_TRUE(found.Success) << found.ErrorCode;
    p.Enter(*found.Snapshot->MatchStart);
    bool summoned = false;
    // Runs ten ticks past the summon's earliest moment, so the server has played the command
    // before the device leaves and has something to replay.
    for (int step = 0; step < 1500 && p.authority->SnapshotRevision() < 110; ++step) {
        Tick(server, {&p});
        p.Frame();
        if (!summoned && p.authority->SnapshotRevision() >= 100) summoned = p.Send(Records::MatchCommandType::Summon);
    }
    ASSERT_TRUE(summoned);
    // The last tick this device applied, kept to show further down that the match did not wait for
    // it.
    const int64_t left = p.authority->SnapshotRevision();
    Await(p.session->LeaveAsync({}));
    // Lets the old channel's receive loop end before the match is stepped and the same player
    // connects again.
    UntilIdle();
    server.StepMatches(5); // the match runs on while the device is away

    OnlineMatchRequest resume = request;
    // Asks for the match already running, with everything else as in the first request.
    resume.ResumeOnly = true;
    const auto resumed = Await(p.Find(resume));
    ASSERT_TRUE(resumed.Success) << resumed.ErrorCode << " " << resumed.Message;
    const OnlineMatchSnapshot& start = *resumed.Snapshot->MatchStart;
    EXPECT_GT(start.ServerTick, left) << "the match ran on while the device was away";
    ASSERT_EQ(start.Commands.size(), 1u) << "the summon, with the tick it was played on";
    EXPECT_EQ(start.Commands[0].Command.Type, Records::MatchCommandType::Summon);
    // Builds a new session from the resumed start, and the new authority replays the kept commands
    // as it is constructed: the revision below is already the server's tick although no frame has
    // been run.
    p.Enter(start);
    EXPECT_EQ(p.authority->SnapshotRevision(), start.ServerTick);
    EXPECT_EQ(ToJson(p.authority->GetSnapshot()).dump(), ToJson(*start.State).dump()) << "replayed to the same state";

    bool surrendered = false;
    for (int step = 0; step < 1500 && !p.authority->TerminalApplied(); ++step) {
        Tick(server, {&p});
        p.Frame();
        // Counted from the resumed tick, not from a fixed one, since the match is already past 110
        // here. At least five live frames have to follow the replay before the surrender.
        if (!surrendered && p.authority->SnapshotRevision() >= start.ServerTick + 5)
            surrendered = p.Send(Records::MatchCommandType::Surrender);
    }
    ASSERT_TRUE(p.authority->TerminalApplied()) << p.authority->LastRefusal();
    // A refused frame would mean that the live frames did not carry on from the replayed board.
    EXPECT_EQ(p.authority->RefusedFrames(), 0) << p.authority->LastRefusal();
    Await(p.session->LeaveAsync({}));
    UntilIdle();
}

TEST(HostedMatch, AFriendInvitationPairsOnlyWithThatFriendAndItsFailuresKeepTheirCode) {
    // Matches are not stepped in this test: only the pairing matters, and no player enters a
    // board.
    Testing::GameServer server;
    Player host(server, "ph");
    Player guest(server, "pg");
    Player stranger(server, "ps");
    OnlineMatchRequest invite = Coop();
    invite.FriendId = "pg";
    // Not awaited yet: the host's search stays open until the friend answers, and its result is
    // collected at the end.
    const auto inviting = host.Find(invite);
    MainThreadQueue::Default().PumpUntil([&] { return host.session->Current()->MatchmakingTicket.has_value(); }, 5.0);
    // A copy, so the invitation's id stays at hand while the session's current state moves on.
    const auto ticket = *host.session->Current()->MatchmakingTicket;
    ASSERT_TRUE(ticket.Targeted);
    ASSERT_FALSE(ticket.InviteId.empty());

    // Another player's search and a forged answer do not take the invitation.
    OnlineMatchRequest forged = Coop();
    // A correct answer names the host as the friend and carries the invitation's id. The stranger
    // sends exactly that, so the sender is the only thing wrong with it.
    forged.FriendId = "ph";
    forged.AcceptInvite = ticket.InviteId;
    const auto taken = Await(stranger.Find(forged));
    EXPECT_FALSE(taken.Success);
    EXPECT_EQ(taken.ErrorCode, "invite-closed") << "the friend's own code, not queue-failed";
    OnlineMatchRequest wrong = forged;
    // The other way round: the invited guest, but an id that is not the invitation's.
    wrong.AcceptInvite = "not-the-invitation";
    EXPECT_EQ(Await(guest.Find(wrong)).ErrorCode, "invite-closed");

    // The very request the stranger was refused with, now sent by the invited guest. That it works
    // also shows that the two failed attempts did not use up the invitation.
    OnlineMatchRequest answer = forged;
    const auto joined = Await(guest.Find(answer));
    const auto hosted = Await(inviting);
    ASSERT_TRUE(joined.Success && hosted.Success) << joined.ErrorCode << " " << hosted.ErrorCode;
    // Both searches have to end in the same match, not merely each in some match.
    EXPECT_EQ(joined.Snapshot->MatchStart->MatchId, hosted.Snapshot->MatchStart->MatchId);
    EXPECT_EQ(joined.Snapshot->MatchStart->Mode, "coop");
    Await(host.session->LeaveAsync({}));
    Await(guest.session->LeaveAsync({}));
    UntilIdle();
}

} // namespace
} // namespace Pelloran::Core::Online
