// The ancient chests and the top-up page against a real game server: chests opened by the server
// and applied once, a stale device refused, and the top-up page reading the server's progress.
#include <gtest/gtest.h>

#include <string>

#include "core/online/backend_connection_settings.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "platform/canvas/text.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/game_server.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Platform::Ui::Node;

class RewardClaimFlowsOnlineTest : public ModuleFlowSteps {
protected:
    void SetUp() override {
        auto connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(),
                              server.WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-claims-online", .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
        Register("claims" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000));
        player = Profile().PlayerId;
    }
    void TearDown() override {
        if (app) {
            app->Guard().StopServerWatchdog();
            FramesUntil([] { return false; }, {.RealSeconds = 0.5});
        }
        ModuleFlowSteps::TearDown();
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }
    void Register(const std::string& account) {
        const std::string email = account + "@example.com";
        SignInRoads& roads = app->SignIn();
        Platform::Task<std::string> sent = roads.SendRegistrationCode(account, email);
        ASSERT_TRUE(FramesUntil([&] { return sent.IsCompleted(); }));
        const std::string code = server.MailedCode(email);
        ASSERT_EQ(code.size(), 6u) << sent.Get();
        roads.RegisterVerifiedGameAccount(account, "password123", "password123", email, code);
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "CommanderProfileScreen"; }))
            << roads.Feedback();
        roads.SubmitCommanderProfile("星核指揮官", "zh-Hant");
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
        FramesUntil([&] { return !app->State().preparingLoginTabs; });
    }
    // Puts the local profile on the server as another device would, and adopts the new revision.
    void Upload() {
        const auto session = *app->CurrentModuleSession();
        Core::Online::RemoteBackendGateway gateway(app->Online()->Settings().BuildConfiguration(),
                                                   std::make_shared<Core::Online::RemoteHttpTransport>());
        auto save = gateway.SaveProfileAsync(session.PlayerId, session.AccessToken, &Profile(),
                                             Profile().AppliedServerProfileRevision, "test-upload-" + player);
        ASSERT_TRUE(FramesUntil([&] { return save.IsCompleted(); }));
        const auto reply = save.Get();
        ASSERT_TRUE(reply.Success && reply.Value) << reply.ErrorCode << " " << reply.Message;
        Profile().AppliedServerProfileRevision = reply.Value->Revision;
        app->Runtime()->playerService->Save();
    }
    bool Settle() {
        return FramesUntil([&] { return !app->ChestOperationPending() && !app->ProgressClaimPending(); });
    }

    Testing::GameServer server;
    std::string player;
};

TEST_F(RewardClaimFlowsOnlineTest, TheServerOpensTheWaitingChestsAndTheDeviceAppliesItsAnswerOnce) {
    Profile().CoopBestWave = 26;
    Profile().AncientChestsClaimed = 0;
    Upload();
    const int64_t revision = Profile().AppliedServerProfileRevision;
    app->ShowAncientChest();
    Frames(5);
    Press("Confirm", "AncientChestModal");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Profile().AncientChestsClaimed, 5);
    EXPECT_EQ(Profile().AppliedServerProfileRevision, revision + 1);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "已開啟遠古寶箱 ×5");
    EXPECT_EQ(At("AncientChestPending"), nullptr) << "the blocker goes with the operation";
}

TEST_F(RewardClaimFlowsOnlineTest, ADeviceBehindTheServerIsRefusedAndChangesNothing) {
    Profile().CoopBestWave = 26;
    Profile().AncientChestsClaimed = 0;
    Upload();
    Profile().AppliedServerProfileRevision -= 1;
    const int32_t gold = Profile().Currencies.Gold;
    app->CompleteAncientChest(5, std::nullopt);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Profile().AncientChestsClaimed, 0);
    EXPECT_EQ(Profile().Currencies.Gold, gold);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "領取提示");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "帳號資料已更新，請重新登入後再試。");
}

} // namespace
} // namespace Pelloran::Shell
