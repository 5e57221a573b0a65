// The star album upload against a real game server: a burst of changes as one upload, the back-off
// after the server's injected failures, a change made during an upload sent after it, a player switch
// dropping the reply in flight, no upload without the player's own session; and a stand-in server's
// album wearing a halo it does not own, taken as a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/online/backend_connection_settings.h"
#include "core/online/remote_backend_gateway.h"
#include "core/profile/star_album.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"
#include "tests/support/loopback_server.h"

namespace Pelloran::Shell {
namespace {

size_t Count(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}

class AlbumSyncOnlineTest : public ModuleFlowSteps {
protected:
    void SetUp() override {
        owned = std::make_unique<Testing::GameServer>();
        connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, Server().HttpBase(),
                              Server().WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-album-online", .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
        RegisterOn(Server(), "album" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000));
        ASSERT_TRUE(Settle()) << "the first album of the signed-in player goes up";
        ASSERT_TRUE(Community().LastAlbum().has_value());
    }
    void TearDown() override {
        StopWatchdog();
        ModuleFlowSteps::TearDown();
    }
    Testing::GameServer& Server() { return *owned; }
    // The community area of the app under test.
    CommunityController& Community() const { return PelloranAppTestAccess::Community(*app); }
    std::string Route() const {
        return "/profiles/" + Core::Online::EscapeUriDataString(app->Runtime()->playerService->Profile().PlayerId) +
               "/star-album";
    }
    // The uploads the server answered so far, any status.
    size_t Puts() const { return Count(owned->Log(), "PUT " + Route() + " "); }
    ::testing::AssertionResult Settle() {
        return FramesUntil([&] { return !Community().AlbumDirty() && Community().AlbumRequest() == nullptr; });
    }
    // A journal change as a flow makes one: saved, then the profile's change told.
    void SealDay(const std::string& date, int32_t count = 1) {
        ASSERT_TRUE(Profile().Journal.Improve(date, count)) << date;
        app->Runtime()->playerService->Commit();
    }
    void Fault(nlohmann::json rule) {
        rule["Method"] = "PUT";
        rule["PathPrefix"] = Route();
        Server().InjectFault(rule);
    }
    // The game's clock moved on by one long frame. The replies are awaited by frames that stop as
    // soon as they are in, so the clock then stands where the answer found it.
    void Advance(double seconds) {
        engine.Frame(seconds);
        scene->UpdateCanvas();
    }

    std::unique_ptr<Testing::GameServer> owned;
    std::shared_ptr<Core::Online::BackendConnectionSettings> connection;
};

TEST_F(AlbumSyncOnlineTest, TenChangesWithinTheDelayMakeOneUpload) {
    ASSERT_TRUE(FramesUntil([&] { return Puts() >= 1; }));
    const size_t before = Puts();
    for (int day = 1; day <= 10; ++day) {
        SealDay("2026-11-" + std::string(day < 10 ? "0" : "") + std::to_string(day));
        engine.Frame(0.03);
        scene->UpdateCanvas();
    }
    EXPECT_EQ(Community().AlbumRequest(), nullptr) << "nothing goes up before the burst has settled";
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(FramesUntil([&] { return Puts() > before; }));
    QuietFor(1.0, 0.25);
    EXPECT_EQ(Puts(), before + 1);
    Core::Profile::StarAlbum server;
    Platform::Json::ReadValue(nlohmann::ordered_json::parse(*Community().LastAlbum()), server);
    EXPECT_EQ(server.Days.size(), 10u) << "the one upload carried every change";
}

TEST_F(AlbumSyncOnlineTest, FailuresBackOffAndA404WaitsFiveMinutes) {
    struct Case {
        int32_t Status;
        double Wait;
        int32_t Failures;
    };
    const Case cases[] = {{500, 3, 1},  {500, 6, 2},   {500, 12, 3},  {500, 24, 4},  {500, 48, 5},
                          {500, 96, 6}, {500, 120, 7}, {503, 120, 7}, {404, 300, 7}, {500, 120, 7}};
    // Every attempt below meets one injected failure; the first comes after the change's short delay.
    double due = 0.35;
    SealDay("2026-11-20");
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.Status) + ", wait " + std::to_string(c.Wait));
        Fault({{"Status", c.Status}, {"Times", 1}});
        Advance(due - 0.2);
        EXPECT_EQ(Community().AlbumRequest(), nullptr) << "not before its time";
        Advance(0.25);
        ASSERT_TRUE(FramesUntil([&] {
            return Community().AlbumFailures() == c.Failures && Community().AlbumRequest() == nullptr;
        })) << "failures "
            << Community().AlbumFailures();
        EXPECT_TRUE(Community().AlbumDirty());
        EXPECT_NEAR(Community().AlbumNext() - app->RealtimeNow(), c.Wait, 0.1);
        due = Community().AlbumNext() - app->RealtimeNow();
    }
    Advance(due + 0.05);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Community().AlbumFailures(), 0) << "a success ends the back-off";
    ASSERT_TRUE(Community().LastAlbum().has_value());
    EXPECT_NE(Community().LastAlbum()->find("2026-11-20"), std::string::npos);
}

TEST_F(AlbumSyncOnlineTest, AChangeDuringAnUploadIsSentAfterIt) {
    const size_t before = Puts();
    Fault({{"DelayMilliseconds", 800}, {"Times", 1}});
    SealDay("2026-11-21");
    ASSERT_TRUE(FramesUntil([&] { return Community().AlbumRequest() != nullptr; }));
    const std::shared_ptr<Platform::CancellationSource> first = Community().AlbumRequest();
    SealDay("2026-11-22", 2);
    ASSERT_TRUE(FramesUntil([&] { return Community().AlbumRequest() != first; }));
    // The next upload may start in the very frame the first one ends.
    EXPECT_TRUE(Community().AlbumDirty() || Community().AlbumRequest() != nullptr) << "the later change still waits";
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(FramesUntil([&] { return Puts() >= before + 2; }));
    Core::Profile::StarAlbum server;
    Platform::Json::ReadValue(nlohmann::ordered_json::parse(*Community().LastAlbum()), server);
    ASSERT_EQ(server.Days.size(), 2u);
    EXPECT_EQ(server.Days[0].Date, "2026-11-22");
    EXPECT_EQ(server.Days[0].Count, 2);
}

TEST_F(AlbumSyncOnlineTest, SwitchingPlayersDuringAnUploadDropsItsReply) {
    // The server holds a day this device never saw: a reply taken by the wrong player would bring it.
    const std::string token = Modules().CurrentModuleSession()->AccessToken;
    Core::Profile::StarAlbum elsewhere;
    elsewhere.Days = {{"2026-10-01", 3}};
    ASSERT_EQ(Server().Call("PUT", Route(), Core::Profile::ToJson(elsewhere).dump(), token).Status, 200);
    Fault({{"DelayMilliseconds", 1000}, {"Times", 1}});
    SealDay("2026-11-23");
    ASSERT_TRUE(FramesUntil([&] { return Community().AlbumRequest() != nullptr; }));
    const std::shared_ptr<Platform::CancellationSource> upload = Community().AlbumRequest();

    app->InitializePlayerRuntime("album-switch-other");
    EXPECT_TRUE(upload->IsCancellationRequested());
    EXPECT_EQ(Community().AlbumRequest(), nullptr);
    EXPECT_FALSE(PelloranAppTestAccess::Festival(*app).Harbor().has_value())
        << "the festival state went with the player";
    QuietFor(1.8);
    EXPECT_EQ(Profile().Journal.Best("2026-10-01"), 0) << "the dropped reply reached no journal";
    EXPECT_EQ(Community().AlbumFailures(), 0);
    EXPECT_FALSE(Community().LastAlbum().has_value());
    EXPECT_TRUE(Community().AlbumDirty());
}

TEST_F(AlbumSyncOnlineTest, AnotherPlayersSessionSendsNothing) {
    app->InitializePlayerRuntime("album-not-signed-in");
    const size_t before = Puts();
    for (int i = 0; i < 4; ++i) {
        Advance(1.5);
        EXPECT_EQ(Community().AlbumRequest(), nullptr);
        // The recheck is set 2 s from the frame's clock; the difference read back may round past it.
        EXPECT_LE(Community().AlbumNext() - app->RealtimeNow(), 2.0 + 1e-9) << "looked at again every 2 s";
    }
    QuietFor(0.5);
    EXPECT_EQ(Puts(), before);
    EXPECT_TRUE(Community().AlbumDirty()) << "the album still waits for its own session";
}

TEST_F(AlbumSyncOnlineTest, AnAlbumWearingAHaloItDoesNotOwnIsAFailure) {
    // A stand-in answers the album route with a worn halo outside the album; the real server never would.
    Core::Profile::StarAlbum foreign;
    foreign.Days = {{"2026-09-01", 3}};
    foreign.EquippedHalo = "2026-08";
    foreign.HaloRevision = 4;
    const std::string reply = Core::Profile::ToJson(foreign).dump();
    Testing::LoopbackServer standIn([reply](const Testing::LoopbackRequest& request) {
        if (request.Method == "PUT" && request.Target.find("/star-album") != std::string::npos)
            return Testing::LoopbackReply{200, reply};
        return Testing::LoopbackReply{404, R"({"error":"not-found"})"};
    });
    StopWatchdog();
    connection->Configure(Core::Online::BackendConnectionMode::LocalServer,
                          "http://127.0.0.1:" + std::to_string(standIn.Port()), Server().WebSocketBase(), 6.0, false);
    const std::string worn = Profile().Journal.EquippedHalo;
    SealDay("2026-11-24");
    ASSERT_TRUE(FramesUntil([&] { return Community().AlbumFailures() == 1 && Community().AlbumRequest() == nullptr; }));
    EXPECT_NEAR(Community().AlbumNext() - app->RealtimeNow(), 3, 0.1);
    EXPECT_EQ(Profile().Journal.EquippedHalo, worn);
    EXPECT_EQ(Profile().Journal.Best("2026-09-01"), 0) << "nothing of that album was taken";
    connection->Configure(Core::Online::BackendConnectionMode::LocalServer, Server().HttpBase(),
                          Server().WebSocketBase(), 6.0, false);
}

class AlbumSyncOfflineTest : public ModuleFlowSteps {
protected:
    CommunityController& Community() const { return PelloranAppTestAccess::Community(*app); }
};

TEST_F(AlbumSyncOfflineTest, WithoutASessionNothingIsSent) {
    Boot({.FolderPrefix = "pelloran-album-offline"});
    ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
    Profile().Journal.Improve("2026-11-25", 1);
    app->Runtime()->playerService->Commit();
    for (int i = 0; i < 3; ++i) {
        engine.Frame(2.5);
        Frames(3);
        EXPECT_EQ(Community().AlbumRequest(), nullptr);
    }
    EXPECT_TRUE(Community().AlbumDirty());
    EXPECT_FALSE(Community().LastAlbum().has_value());
}

} // namespace
} // namespace Pelloran::Shell
