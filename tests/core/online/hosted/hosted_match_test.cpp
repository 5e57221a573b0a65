// Two players find a versus match through the game server and play it through the server-ordered
// authority to the server's result.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/online/hosted/battle_worker.h"
#include "core/online/hosted/server_ordered_battle_authority.h"
#include "core/online/remote_http_transport.h"
#include "core/online/session/remote_online_game_session_adapter.h"
#include "platform/assets/asset_database.h"
#include "platform/async/main_thread.h"
#include "platform/base/json_fields.h"
#include "server/matches/match_room.h"
#include "tests/support/game_server.h"

namespace Pelloran::Core::Online {
namespace {

using Platform::MainThreadQueue;

template <class T>
T Await(const Platform::Task<T>& task, double seconds = 20.0) {
    EXPECT_TRUE(MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, seconds));
    return task.Get();
}

const Server::Matches::MatchContent& Content() {
    static const auto content = Server::Matches::MatchContent::Load(Platform::AssetDatabase::Default());
    return *content;
}

struct Player {
    Player(const Testing::GameServer& server, std::string playerId) : id(std::move(playerId)) {
        RemoteBackendConfiguration configuration;
        configuration.ApiBaseUrl = server.HttpBase();
        configuration.WebSocketUrl = server.WebSocketBase();
        auto gateway =
            std::make_shared<RemoteOnlineHttpGateway>(configuration, std::make_shared<RemoteHttpTransport>());
        session = std::make_unique<RemoteOnlineGameSessionAdapter>(gateway, socket, 0.05);
        session->RestoreValidatedSession({id, server.GrantToken(id), id, "game-account"});
    }

    Platform::Task<OnlineMatchResult> Find() {
        OnlineMatchRequest request;
        request.Player.DisplayName = id;
        request.Player.TeamUnitIds = {"flare", "frost", "arc", "volt", "nova"};
        return session->FindMatchAsync(request, nullptr, {});
    }

    // The game's side of the match, built from the server's start as the match screen builds it.
    void Enter(const OnlineMatchSnapshot& start) {
        descriptor = BattleWorker::Descriptor(start);
        Match::MatchSession::UnitRoster own;
        Match::MatchSession::UnitRoster other;
        for (const auto& player : start.Players)
            for (const auto& unit : player.TeamUnitIds)
                (player.PlayerId == id ? own : other).push_back(Content().UnitsById.at(unit));
        Match::MatchSessionSetup setup;
        setup.Mode = BattleWorker::Mode(start.Mode);
        setup.Rules = Content().Rules;
        setup.PlayerRoster = own;
        setup.PartnerRoster = other;
        setup.Enemies = Content().VersusEnemies;
        setup.Seed = descriptor.Seed;
        setup.LocalPlayerId = id;
        setup.Descriptor = &descriptor;
        setup.BattleUpgrades = Content().BattleUpgrades;
        setup.BattleMap = Content().PvpMap;
        setup.RemotePlayersAreHuman = true;
        match = std::make_shared<Match::MatchSession>(std::move(setup));
        authority = std::make_unique<ServerOrderedBattleAuthority>(id, match, socket, start);
    }

    std::string id;
    std::shared_ptr<RemoteMatchSocket> socket = std::make_shared<RemoteMatchSocket>();
    std::unique_ptr<RemoteOnlineGameSessionAdapter> session;
    Match::BattleMatchDescriptor descriptor;
    std::shared_ptr<Match::MatchSession> match;
    std::unique_ptr<ServerOrderedBattleAuthority> authority;
};

TEST(HostedMatch, TwoPlayersFindAMatchPlayItAndSeeTheServersWinner) {
    Testing::GameServer server;
    Player a(server, "pa");
    Player b(server, "pb");
    const auto waiting = a.Find();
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
    for (int step = 0; step < 600 && !(a.authority->TerminalApplied() && b.authority->TerminalApplied()); ++step) {
        MainThreadQueue::Default().PumpUntil([] { return false; }, 0.02);
        a.authority->Tick(0.02f);
        b.authority->Tick(0.02f);
        if (!summoned && a.authority->SnapshotRevision() >= 5) {
            Match::MatchCommand summon;
            summoned = a.authority->Submit(&summon);
        }
        if (!surrendered && a.authority->SnapshotRevision() >= 20) {
            Match::MatchCommand surrender;
            surrender.Type = Match::MatchCommandType::Surrender;
            surrendered = a.authority->Submit(&surrender);
        }
    }
    ASSERT_TRUE(summoned && surrendered);
    ASSERT_TRUE(a.authority->TerminalApplied()) << a.authority->LastRefusal();
    ASSERT_TRUE(b.authority->TerminalApplied()) << b.authority->LastRefusal();
    EXPECT_EQ(a.authority->RefusedFrames(), 0) << a.authority->LastRefusal();
    EXPECT_EQ(b.authority->RefusedFrames(), 0) << b.authority->LastRefusal();
    EXPECT_TRUE(a.authority->RefusedCommands().empty());
    EXPECT_EQ(a.authority->WinnerPlayerId(), "pb");
    EXPECT_EQ(b.authority->WinnerPlayerId(), "pb");
    EXPECT_TRUE(a.authority->CanShowResult());
    EXPECT_EQ(a.authority->SnapshotRevision(), b.authority->SnapshotRevision());
    EXPECT_EQ(ToJson(a.authority->GetSnapshot()).dump(), ToJson(b.authority->GetSnapshot()).dump());
    EXPECT_EQ(a.match->WinnerPlayerId(), "pb");

    // Leaving closes both channels; their receive loops end once the main thread runs again.
    Await(a.session->LeaveAsync({}));
    Await(b.session->LeaveAsync({}));
    MainThreadQueue::Default().PumpUntil([] { return false; }, 0.3);
}

} // namespace
} // namespace Pelloran::Core::Online
