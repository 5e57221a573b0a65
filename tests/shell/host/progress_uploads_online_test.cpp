// A trial's first clear and a star-fate change made on the device reach the signed-in player's
// server profile: the first clear's marker is cleared only by the upload of what it marked.
#include "shell/host/progress_uploads.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/online/backend_connection_settings.h"
#include "core/profile/player_service.h"
#include "platform/base/json_fields.h"
#include "platform/storage/stored_settings.h"
#include "screens/battle/road/battle_road_controller.h"
#include "shell/host/battle_road_binding.h"
#include "tests/shell/host/module_flow_steps.h"

namespace Pelloran::Shell {
namespace {

// Signs a new player in on a local game server and drives two kinds of upload: trial clears, which
// wait under a marker in marks, and star-fate changes, which wait under a pending id in the
// profile. The tests change the device's profile, start an upload, run frames until it ends and
// compare the device with OnServer. The revision ties the two sides together: a save names the one
// it expects, and an accepted save moves it on by one. SetUp waits for an idle network, so the
// sign-in's own save is over before a test counts saves or revisions.
class ProgressUploadsOnlineTest : public ModuleFlowSteps {
protected:
    void SetUp() override {
        auto connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(),
                              server.WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-uploads-online", .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
        // The binding is lent the address of a fixture member, which is why TearDown takes it back
        // before the base class tears the rest down.
        Binding().UseStoredSettings(&marks);
        RegisterOn(server, "uploads" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000));
        ASSERT_TRUE(UntilNetworkIdle());
    }
    void TearDown() override {
        // The check covers a SetUp that stopped before there was an app to ask.
        if (app) Binding().UseStoredSettings(nullptr);
        StopWatchdog();
        ModuleFlowSteps::TearDown();
    }
    BattleRoadBinding& Binding() { return static_cast<BattleRoadBinding&>(app->RoadHost()); }
    std::string Me() { return Profile().PlayerId; }
    // The key is made from the player's id, so it is of use only once the player is signed in.
    std::string Key() { return Screens::Battle::BattleRoadController::TrialCheckpointKey(Me()); }
    std::string Token() const { return app->Online()->RemoteSession().Current()->AccessToken; }
    // The server's copy of the player's profile and its revision; revision -1 when it has none.
    std::pair<Core::Profile::PlayerProfile, int64_t> OnServer() {
        const auto reply = server.Call("GET", "/profiles/" + Me(), {}, Token());
        Core::Profile::PlayerProfile stored;
        // Every status but 200 ends here, so a refused read looks the same as a missing profile;
        // look at the revision before relying on the returned profile.
        if (reply.Status != 200) return {stored, -1};
        const auto body = nlohmann::ordered_json::parse(reply.Body);
        Platform::Json::ReadValue(body.at("Profile"), stored);
        return {stored, body.at("Revision").get<int64_t>()};
    }
    // The profile saves the server has answered.
    size_t Saves() const {
        const std::string log = server.Log();
        size_t count = 0;
        // Searching again from one past the last hit counts each match once, and the loop ends
        // when find returns npos.
        for (size_t at = log.find("PUT /profiles/"); at != std::string::npos; at = log.find("PUT /profiles/", at + 1))
            ++count;
        return count;
    }
    // A first clear as the battle's loot leaves it: the progress saved and its marker written.
    void ClearFloor(int32_t stage, int32_t wave, const std::string& marker) {
        Profile().CampaignProgress.Stage = stage;
        Profile().ChallengeBestWave = wave;
        // The progress is saved before its marker is written, so the marker does not stand for
        // progress that is yet to be stored.
        app->Runtime()->playerService->Save();
        marks.SetString(Key(), marker);
        marks.Save();
    }

    Testing::GameServer server;
    Platform::Storage::MemoryStoredSettings marks;
};

TEST_F(ProgressUploadsOnlineTest, TheFirstSignInPutsTheDevicesProfileOnTheServerOnce) {
    // The sign-in's own upload has landed: the server reads the saved profile from now on.
    auto [stored, revision] = OnServer();
    ASSERT_EQ(revision, 1) << "the first save makes revision 1";
    EXPECT_EQ(stored.PlayerId, Me());
    EXPECT_EQ(stored.UnlockedUnits, Profile().UnlockedUnits);
    EXPECT_EQ(Profile().AppliedServerProfileRevision, 1);
    // Once the profile holds a server revision, nothing goes up again.
    const size_t saves = Saves();
    // The profile already holds revision 1, so the call completes with true and sends no PUT.
    auto again = app->Uploads().UploadFirstProfile({});
    ASSERT_TRUE(FramesUntil([&] { return again.IsCompleted(); }));
    EXPECT_TRUE(again.Get());
    EXPECT_EQ(Saves(), saves);
}

TEST_F(ProgressUploadsOnlineTest, AFirstClearReachesTheServersProfileAndItsMarkerIsCleared) {
    ClearFloor(7, 31, "0123456789abcdef0123456789abcdef");
    app->Road().RetryPendingTrialCheckpoint();
    // The marker's absence is the sign that the upload was accepted, so the server is read after
    // this wait and not before.
    ASSERT_TRUE(FramesUntil([&] { return !marks.GetString(Key()).has_value(); })) << "the marker was never cleared";
    auto [stored, revision] = OnServer();
    ASSERT_GE(revision, 1) << "the server holds a profile";
    EXPECT_EQ(stored.CampaignProgress.Stage, 7);
    EXPECT_EQ(stored.ChallengeBestWave, 31);
    EXPECT_EQ(Profile().AppliedServerProfileRevision, revision) << "the device knows the revision it made";
}

TEST_F(ProgressUploadsOnlineTest, AClearMarkedDuringTheUploadKeepsItsMarkerForTheNextOne) {
    ClearFloor(3, 12, "11111111111111111111111111111111");
    // Holding the PUT for 600 ms keeps the first upload open while the second clear is written.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"DelayMilliseconds", 600}, {"Times", 1}});
    app->Road().RetryPendingTrialCheckpoint();
    ClearFloor(4, 15, "22222222222222222222222222222222");
    ASSERT_TRUE(UntilNetworkIdle());
    // Clearing the key without looking at its value would drop the second marker here, and nothing
    // would show that stage 4 still has to go up.
    EXPECT_EQ(marks.GetString(Key()), "22222222222222222222222222222222") << "the newer clear still waits";
    EXPECT_EQ(OnServer().first.CampaignProgress.Stage, 3) << "what the first upload read went up";
}

TEST_F(ProgressUploadsOnlineTest, AFailedUploadKeepsTheMarkerAndWaitsBeforeTheNextTry) {
    ClearFloor(2, 9, "33333333333333333333333333333333");
    // The refusals match PUT alone, so the GET in OnServer is still answered at the end.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"Status", 503}, {"Times", 2}});
    app->Road().RetryPendingTrialCheckpoint();
    ASSERT_TRUE(UntilNetworkIdle());
    EXPECT_TRUE(marks.GetString(Key()).has_value());
    // Counted after the failure, so the comparison covers the second call alone, however many PUTs
    // the first one made.
    const size_t saves = Saves();
    app->Road().RetryPendingTrialCheckpoint();
    ASSERT_TRUE(UntilNetworkIdle());
    EXPECT_EQ(Saves(), saves) << "no try within 15 s of a failure";
    EXPECT_EQ(OnServer().second, 1) << "only the sign-in's first save is there";
}

TEST_F(ProgressUploadsOnlineTest, AStarFateChangeIsSavedAtTheNextRevisionAndNoLongerPending) {
    const std::string unit = Profile().UnlockedUnits.front();
    Profile().ProgressionFor(unit).Constellation = 2;
    Profile().PendingStarFateSyncId = "star-fate-one";
    app->Runtime()->playerService->Save();
    // Read before the sync: with revision 1 from the sign-in, the accepted save must make revision
    // 2.
    const int64_t before = Profile().AppliedServerProfileRevision;
    auto synced = app->Uploads().SyncStarFateChanges({});
    ASSERT_TRUE(FramesUntil([&] { return synced.IsCompleted(); }));
    ASSERT_TRUE(synced.Get());
    auto [stored, revision] = OnServer();
    EXPECT_EQ(revision, before + 1);
    EXPECT_EQ(stored.ProgressionFor(unit).Constellation, 2);
    EXPECT_TRUE(stored.PendingStarFateSyncId.empty()) << "the server's copy carries no pending id";
    EXPECT_TRUE(Profile().PendingStarFateSyncId.empty());
    EXPECT_EQ(Profile().AppliedServerProfileRevision, revision);
}

TEST_F(ProgressUploadsOnlineTest, AStarFateSaveRefusedForItsRevisionLeavesTheChangePending) {
    // Another device saved meanwhile: the server is a revision ahead of what this one applied.
    Core::Profile::PlayerProfile elsewhere = Profile();
    // This save expects the revision the device holds, say 1, so the server accepts it and moves
    // to 2. The device's own profile stays at 1, and its next save expects a revision the server
    // has already passed.
    ASSERT_EQ(server
                  .Call("PUT", "/profiles/" + Me(),
                        nlohmann::json{{"RequestId", "elsewhere-1"},
                                       {"ExpectedRevision", Profile().AppliedServerProfileRevision},
                                       {"Profile", nlohmann::json::parse(Platform::Json::WriteValue(elsewhere).dump())}}
                            .dump(),
                        Token())
                  .Status,
              200);
    Profile().PendingStarFateSyncId = "star-fate-two";
    auto synced = app->Uploads().SyncStarFateChanges({});
    ASSERT_TRUE(FramesUntil([&] { return synced.IsCompleted(); }));
    EXPECT_FALSE(synced.Get());
    // The id has to survive the refusal; without it the change would no longer count as waiting to
    // be sent.
    EXPECT_EQ(Profile().PendingStarFateSyncId, "star-fate-two");
}

} // namespace
} // namespace Pelloran::Shell
