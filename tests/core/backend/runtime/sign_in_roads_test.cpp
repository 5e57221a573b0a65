// A game account's road end to end against the game server, as the host runs it: the online
// session, the profile import and the remembered session across two launches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/accounts/remembered_session_store.h"
#include "core/backend/runtime/assigned_profile_importer.h"
#include "core/online/session/player_community_client.h"
#include "core/online/session/remote_online_game_session_adapter.h"
#include "core/online/session/remote_online_http_gateway.h"
#include "core/profile/json_player_repository.h"
#include "tests/core/backend/runtime/runtime_test_support.h"

using namespace Pelloran::Core;
using Pelloran::Testing::GameServer;
using Pelloran::Tests::Await;
using Pelloran::Tests::GatewayTo;
using Pelloran::Tests::PutServerProfile;
using Pelloran::Tests::TempFolder;

namespace {

// Uses its own timeout of 6 seconds, well under the 15 seconds Await waits by default, so a stuck
// request can end before the test stops pumping.
Online::RemoteBackendConfiguration Configuration(const std::string& base) {
    Online::RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = base;
    configuration.TimeoutSeconds = 6.0;
    return configuration;
}

// One launch of the game on a device: its session, community client and remembered session.
struct Device {
    // The transport is shared by the gateway and the community client, and the session takes the
    // gateway. Members initialise in the order they are declared, so the transport and then the
    // gateway must stay declared ahead of their users.
    Device(const std::string& base, const std::filesystem::path& folder)
        : transport(std::make_shared<Online::RemoteHttpTransport>()),
          gateway(std::make_shared<Online::RemoteOnlineHttpGateway>(Configuration(base), transport)), session(gateway),
          community(Configuration(base), transport), remembered(folder) {}

    std::shared_ptr<Online::RemoteHttpTransport> transport;
    std::shared_ptr<Online::RemoteOnlineHttpGateway> gateway;
    Online::RemoteOnlineGameSessionAdapter session;
    Online::PlayerCommunityClient community;
    Accounts::RememberedSessionStore remembered;
};

// Fills both password fields from one argument. The first assignment copies and the second moves;
// the other way round, the first field would be set from a string already moved from.
Accounts::GameAccountCredentials Account(std::string name, std::string password, std::string email, std::string code) {
    Accounts::GameAccountCredentials credentials;
    credentials.AccountName = std::move(name);
    credentials.Password = password;
    credentials.ConfirmPassword = std::move(password);
    credentials.Email = std::move(email);
    credentials.VerificationCode = std::move(code);
    return credentials;
}

} // namespace

TEST(SignInRoads, AGameAccountRegistersImportsIsRememberedResumesAndSignsOut) {
    GameServer server;
    // The folder outlives both launches and plays the device's storage: what the second launch
    // knows locally has to come from here.
    TempFolder device;
    std::string playerId;
    std::string first;
    {
        // The inner scope destroys the first launch's session and clients, so nothing held in
        // memory can help the second launch resume. The player id and first token are kept outside
        // for the later comparisons.
        Device launch(server.HttpBase(), device.Path());
        // The code has to be requested before registering, because the server mails it in answer
        // to this call and the test reads it back from the server in place of a mailbox.
        const auto sent = Await(launch.gateway->SendRegistrationCodeAsync("alice", "alice@example.com"));
        ASSERT_TRUE(sent.Success && sent.Value->Success) << sent.ErrorCode;
        const auto registered = Await(launch.session.RegisterGameAccountAsync(
            Account("alice", "abcd1234", "alice@example.com", server.MailedCode("alice@example.com")), {}, {}));
        ASSERT_TRUE(registered.Success) << registered.ErrorCode << " " << registered.Message;
        playerId = registered.Snapshot->PlayerId;
        first = registered.Snapshot->AccessToken;

        // Another device already saved this player's profile; the import brings it here.
        Profile::PlayerProfile elsewhere;
        // The profile must carry the id the server has just assigned, since the seeding helper
        // builds the request path from it.
        elsewhere.PlayerId = playerId;
        elsewhere.DisplayName = "alice";
        elsewhere.AccountLevel = 9;
        // The account is new, so the first profile is put with an expected revision of 0.
        const int64_t revision = PutServerProfile(server, first, elsewhere, 0);
        Profile::JsonPlayerRepository repository(device.Path(), playerId);
        auto gateway = GatewayTo(server.HttpBase());
        // The import hands its result over through the repository, so the checks load the profile
        // from there. Level 9 was set on the server's copy alone and proves where the data came
        // from.
        Await(Backend::AssignedProfileImporter::ImportAsync(gateway, repository, playerId, first, {}));
        const auto imported = repository.Load();
        ASSERT_TRUE(imported);
        EXPECT_EQ(imported->AccountLevel, 9);
        // The imported profile also records which server revision it came from, which later saves
        // compare with the server's current one.
        EXPECT_EQ(imported->AppliedServerProfileRevision, revision);

        // The test stores the session itself before the launch ends; the next launch reads exactly
        // this pair of player id and token.
        launch.remembered.Save(playerId, first);
    }

    // The next launch resumes without credentials; the server rotates the token and the device
    // remembers the newest one.
    Device launch(server.HttpBase(), device.Path());
    const auto saved = launch.remembered.Load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->PlayerId, playerId);
    const auto resumed = Await(launch.community.Resume(saved->AccessToken, {}, true));
    ASSERT_TRUE(resumed.Success) << resumed.ErrorCode;
    // Copies the session out of the reply, because the checks further down still need its token
    // after the restore.
    const Online::OnlineAuthenticationSession session = *resumed.Value->Session;
    EXPECT_EQ(session.PlayerId, playerId);
    EXPECT_NE(session.AccessToken, first);
    // This launch's session adapter has never signed in. It takes over the session that the
    // community client has just had confirmed by the server.
    const auto restored = launch.session.RestoreValidatedSession(session);
    ASSERT_TRUE(restored.Success);
    // Replaces the first token in the folder. Without this save the device would keep a token the
    // server now answers with 401, and a third launch could not resume.
    launch.remembered.Save(restored.Snapshot->PlayerId, restored.Snapshot->AccessToken);

    const auto newest = launch.remembered.Load();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->AccessToken, session.AccessToken) << "a recovery reads the newest token";
    EXPECT_EQ(Await(launch.community.Resume(first, {}, false)).StatusCode, 401) << "the old one is spent";

    // Signing out revokes the token on the server and forgets it on the device.
    EXPECT_TRUE(Await(launch.community.Logout(newest->AccessToken)).Success);
    Await(launch.session.SignOutAsync({}));
    // Clearing takes the token it expects to find, so it must be given the newest one; the first
    // token was overwritten by the save above.
    EXPECT_TRUE(launch.remembered.ClearIfMatches(newest->AccessToken));
    EXPECT_FALSE(launch.remembered.Load());
    // Asks the server once more with the forgotten token: the 401 shows that it was revoked there
    // and not merely dropped from the device.
    EXPECT_EQ(Await(launch.community.SessionStatus(newest->AccessToken, {}, false)).StatusCode, 401);
}
