#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/online/backend_connection_settings.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "server/matches/match_room.h"
#include "shell/context/online_stack.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"

namespace Pelloran::Shell {

// The community page's tests against a real game server: the app's own game account, other players
// made on the server directly, and what the shown screen holds.
class CommunitySteps : public ModuleFlowSteps {
protected:
    struct Player {
        std::string id;
        std::string token;
    };

    void SetUp() override {
        auto connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(),
                              server.WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-community", .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
    }
    void TearDown() override {
        if (app) {
            StopWatchdog();
            app->Entry().LeaveOnlineMatchAsync();
            FramesUntil([&] { return app->Entry().LastLeave().IsCompleted(); });
        }
        ModuleFlowSteps::TearDown();
    }

    // The app's player: a new game account through the sign-in road, into the lobby.
    void SignInAs(const std::string& account) { RegisterOn(server, account); }
    // An existing game account through the sign-in road, past the match check, into the lobby.
    void SignInWith(const std::string& account) {
        app->SignIn().AuthenticateGameAccount(account, "password123", std::nullopt, false);
        const auto arrived = [&] {
            const std::string screen = app->Screens().CurrentScreenName();
            return !app->State().loginBusy && app->Online()->Current().IsRealLogin() &&
                   (screen == "LobbyScreen" || screen == "CommanderProfileScreen");
        };
        ASSERT_TRUE(FramesUntil(arrived)) << app->SignIn().Feedback();
        if (app->Screens().CurrentScreenName() == "CommanderProfileScreen") {
            app->SignIn().SubmitCommanderProfile("星核指揮官", "zh-Hant");
            ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
        }
        FramesUntil([&] { return !app->State().preparingLoginTabs; });
    }
    void SignOut() {
        app->Guard().SignOut();
        ASSERT_TRUE(FramesUntil(
            [&] { return !app->State().loginBusy && app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
    }
    std::string MyId() const { return app->Online()->RemoteSession().Current()->PlayerId; }
    // The community area of the app under test.
    CommunityController& Community() const { return PelloranAppTestAccess::Community(*app); }

    // Another player, registered on the server without the app.
    Player Make(const std::string& account) {
        const std::string email = account + "@example.com";
        // Each player asks from a client address of its own, as different devices would.
        const std::string from = "127.0.1." + std::to_string(1 + made++ % 250);
        const auto sent = server.Call("POST", "/auth/game-account/send-code",
                                      nlohmann::json{{"AccountName", account}, {"Email", email}}.dump(), {}, from);
        EXPECT_EQ(sent.Status, 200) << sent.Body;
        const auto made = server.Call("POST", "/auth/game-account/register",
                                      nlohmann::json{{"AccountName", account},
                                                     {"Password", "password123"},
                                                     {"Email", email},
                                                     {"VerificationCode", server.MailedCode(email)}}
                                          .dump());
        EXPECT_EQ(made.Status, 200) << made.Body;
        const auto session = made.Json()["Session"];
        return {session.value("PlayerId", ""), session.value("AccessToken", "")};
    }
    void Ask(const std::string& fromToken, const std::string& to, std::string_view action = "request") {
        const auto reply = server.Call("POST", "/community/friends",
                                       nlohmann::json{{"PlayerId", to}, {"Action", action}}.dump(), fromToken);
        EXPECT_EQ(reply.Status, 200) << reply.Body;
    }
    // The player becomes a friend of the app's player.
    void Befriend(const Player& other) {
        Ask(other.token, MyId());
        const auto accepted = server.Call("POST", "/community/friends",
                                          nlohmann::json{{"PlayerId", other.id}, {"Action", "accept"}}.dump(), Token());
        EXPECT_EQ(accepted.Status, 200) << accepted.Body;
    }
    // The player invites the app's player to a match ("coop" or "versus"); answers the ticket's id.
    std::string Invite(const Player& from, std::string_view mode) {
        std::vector<std::string> team;
        for (const auto& unit : app->Definitions().allUnits)
            if (team.size() < 5) team.push_back(unit->Id());
        const auto reply = server.Call("POST", "/matchmaking/tickets",
                                       nlohmann::json{{"Mode", mode},
                                                      {"FriendId", MyId()},
                                                      {"PvpRevision", Server::Matches::MatchRoom::RulesWord},
                                                      {"Player", {{"TeamUnitIds", team}}}}
                                           .dump(),
                                       from.token);
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        return reply.Json()["Ticket"].value("TicketId", "");
    }
    std::string Token() const { return app->Online()->RemoteSession().Current()->AccessToken; }
    // The list as another player sees it: friends only.
    nlohmann::json FriendsOf(const Player& player) {
        return server.Call("GET", "/community/players?page=0&friends=true", "", player.token).Json();
    }
    // How many times the server answered a list request (a long poll counts when it answers).
    int ListAnswers() const {
        const std::string log = server.Log();
        int count = 0;
        for (size_t at = log.find("GET /community/players 200"); at != std::string::npos;
             at = log.find("GET /community/players 200", at + 1))
            ++count;
        return count;
    }
    int Logged(std::string_view line) const {
        const std::string log = server.Log();
        int count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }

    // The named node of the shown screen (not of one still leaving).
    Platform::Canvas::Node* OnScreen(std::string_view name) const {
        Platform::Canvas::Node* screen = app->Screens().Screen();
        return screen ? screen->FindDescendant(name, false) : nullptr;
    }
    std::string ScreenText(std::string_view name) const {
        Platform::Canvas::Node* node = OnScreen(name);
        auto* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The player rows of the shown list, in order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        Platform::Canvas::Node* content = OnScreen("CommunityScrollContent");
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (content->Child(i).ActiveSelf()) rows.push_back(content->Child(i).Name());
        return rows;
    }
    // The status line once a page came (its count of players), or what the flow said instead.
    std::string Status() const { return ScreenText("CommunityStatus"); }
    bool Shows(const std::string& status) {
        return FramesUntil([&] { return Status() == status; });
    }
    void Tap(Platform::Canvas::Node* node) {
        ASSERT_NE(node, nullptr);
        node->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
    }

    Testing::GameServer server;
    int made = 0;
};

} // namespace Pelloran::Shell
