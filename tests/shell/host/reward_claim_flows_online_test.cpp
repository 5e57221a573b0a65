// The ancient chests and the top-up page against a real game server: chests opened by the server
// and applied once, a stale device refused, and the top-up page reading the server's progress.
#include <gtest/gtest.h>

#include <string>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/missions/game_event_hub.h"
#include "core/missions/service/mission_service.h"
#include "core/online/backend_connection_settings.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "core/rewards/recharge_campaign.h"
#include "platform/base/base64.h"
#include "platform/base/time.h"
#include "platform/canvas/text.h"
#include "platform/crypto/ecdsa_p256.h"
#include "platform/crypto/sha256.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"
#include "tests/support/temp_folder.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Platform::Canvas::Node;

// Runs reward claims from the app's mission controller against a game server started for each
// test, and checks that the device takes over what the server grants and nothing else. The usual
// path is Upload, which brings server and device to the same revision, then Buy, which gives the
// server a signed purchase to count, then a claim and Settle, which runs frames until no operation
// is pending. Results are read from the profile's inventory and revision and from the message
// modal. The server's clock, the signing key and the signed-in player are set up in that order
// before a test begins.
class RewardClaimFlowsOnlineTest : public ModuleFlowSteps {
protected:
    void SetUp() override {
        // The key file has to exist before the server is given its path. The temporary stream
        // closes at the end of this statement, so the whole key is on disk by then.
        std::ofstream(folder.Path() / "sandbox.pem") << key.PublicKeyPem();
        Testing::GameServer::Options options;
        options.BillingSandboxKey = folder.Path() / "sandbox.pem";
        owned = std::make_unique<Testing::GameServer>(options);
        // Inside the top-up campaign, whatever the day: the game reads the server's time at boot.
        Server().SetClock(Platform::Time::ToUnixSeconds(Core::Rewards::RechargeCampaign::Start) + 86400);
        auto connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, Server().HttpBase(),
                              Server().WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-claims-online", .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
        RegisterOn(Server(), "claims" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000));
        // Read after registration, since the receipts, order numbers and request ids are built
        // from the signed-in player's id.
        player = Profile().PlayerId;
    }
    void TearDown() override {
        StopWatchdog();
        ModuleFlowSteps::TearDown();
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }
    // Puts the local profile on the server as another device would, and adopts the new revision.
    void Upload() {
        const auto session = *Modules().CurrentModuleSession();
        // A gateway of the test's own sends the profile directly, so the app's upload code plays
        // no part in preparing a test.
        Core::Online::RemoteBackendGateway gateway(app->Online()->Settings().BuildConfiguration(),
                                                   std::make_shared<Core::Online::RemoteHttpTransport>());
        // The request id is the same each time for one player. The tests here call Upload at most
        // once each; a second call in one test would repeat the id.
        auto save = gateway.SaveProfileAsync(session.PlayerId, session.AccessToken, &Profile(),
                                             Profile().AppliedServerProfileRevision, "test-upload-" + player);
        ASSERT_TRUE(FramesUntil([&] { return save.IsCompleted(); }));
        const auto reply = save.Get();
        ASSERT_TRUE(reply.Success && reply.Value) << reply.ErrorCode << " " << reply.Message;
        // Without the new revision the device would be behind the server after its own upload, and
        // the next claim would be refused as stale.
        Profile().AppliedServerProfileRevision = reply.Value->Revision;
        app->Runtime()->playerService->Save();
    }
    // Waits for chest and progress operations alike, so it serves both kinds of test. It says that
    // nothing is pending, not that the operation succeeded.
    bool Settle() {
        return FramesUntil([&] {
            return !PelloranAppTestAccess::Mission(*app).ChestOperationPending() &&
                   !PelloranAppTestAccess::Mission(*app).ProgressClaimPending();
        });
    }

    // A store order of diamonds for the signed-in player, verified by the Server().
    void Buy(const std::string& platformProduct) {
        const auto session = *Modules().CurrentModuleSession();
        // The counter makes each order of a test a new one: the first ends in .1, the second in
        // .2.
        const std::string order = "SANDBOX." + player + "." + std::to_string(++orders);
        // One hour into the campaign, while SetUp puts the server's clock 24 hours in, so the
        // purchase lies 23 hours in the server's past.
        const int64_t bought = Platform::Time::ToUnixSeconds(Core::Rewards::RechargeCampaign::Start) + 3600;
        // The text is dumped once and kept, because the signature covers these exact bytes.
        // PurchaseTime is in milliseconds, hence the factor of 1000.
        const std::string receipt = nlohmann::json{
            {"OrderId", order},
            {"PlatformProductId", platformProduct},
            {"PurchaseTime", bought * 1000},
            {"Account", player},
            {"PurchaseToken",
             "token-" + order}}.dump();
        // The SHA-256 digest of the receipt is signed, and the signature is in P1363 form, r
        // followed by s at fixed width, before it is encoded as Base64.
        const nlohmann::json body = {
            {"ProductId", platformProduct},
            {"PlatformProductId", platformProduct},
            {"Receipt", receipt},
            {"Signature", Platform::Base64::Encode(key.SignDigestP1363(Platform::Crypto::Sha256::Hash(receipt)))}};
        const auto reply = Server().Call("POST", "/billing/google-play/verify", body.dump(), session.AccessToken);
        ASSERT_EQ(reply.Status, 200) << reply.Body;
    }
    // An item with no inventory entry counts as 0, so a test can compare before and after even
    // when the player had none.
    int32_t Amount(std::string_view item) {
        for (const auto& entry : Profile().Inventory)
            if (entry.ItemId == item) return entry.Amount;
        return 0;
    }
    // The parameter hides the fixture's signing key of the same name. The three frames after
    // Settle let the result reach the message modal before a test reads it.
    void Claim(const std::string& key) {
        returned = 0;
        PelloranAppTestAccess::Mission(*app).ClaimProgressReward(key, [this] { ++returned; });
        ASSERT_TRUE(Settle());
        Frames(3);
    }

    Platform::Crypto::EcdsaP256::SigningKey key = Platform::Crypto::EcdsaP256::SigningKey::Generate();
    // Declared before the server, so it is destroyed after it, and the key file outlives the
    // process that was given its path.
    Testing::TempFolder folder{"claims-online"};
    std::unique_ptr<Testing::GameServer> owned;
    Testing::GameServer& Server() { return *owned; }
    std::string player;
    int orders = 0;
    int returned = 0;
};

TEST_F(RewardClaimFlowsOnlineTest, TheServerOpensTheWaitingChestsAndTheDeviceAppliesItsAnswerOnce) {
    // Wave 26 with no chest claimed leaves five waiting, the number the checks below expect.
    Profile().CoopBestWave = 26;
    Profile().AncientChestsClaimed = 0;
    Upload();
    const int64_t revision = Profile().AppliedServerProfileRevision;
    PelloranAppTestAccess::Mission(*app).ShowAncientChest();
    Frames(5);
    Press("Confirm", "AncientChestModal");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Profile().AncientChestsClaimed, 5);
    // Five chests are one operation and move the revision by one, not by five.
    EXPECT_EQ(Profile().AppliedServerProfileRevision, revision + 1);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "已開啟遠古寶箱 ×5");
    EXPECT_EQ(At("AncientChestPending"), nullptr) << "the blocker goes with the operation";
}

TEST_F(RewardClaimFlowsOnlineTest, ADeviceBehindTheServerIsRefusedAndChangesNothing) {
    Profile().CoopBestWave = 26;
    Profile().AncientChestsClaimed = 0;
    Upload();
    // The server keeps the uploaded revision, so with 2 there the device now claims to be at 1.
    Profile().AppliedServerProfileRevision -= 1;
    const int32_t gold = Profile().Currencies.Gold;
    // Called directly with the count the dialogue would have shown, so the refusal comes from the
    // revision and not from a wrong number of chests.
    PelloranAppTestAccess::Mission(*app).CompleteAncientChest(5, std::nullopt);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Profile().AncientChestsClaimed, 0);
    EXPECT_EQ(Profile().Currencies.Gold, gold);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "領取提示");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "帳號資料已更新，請重新登入後再試。");
}

TEST_F(RewardClaimFlowsOnlineTest, ATopUpClaimIsGrantedByTheServerAndListsWhatItAdded) {
    Upload();
    Buy("diamonds_twd150");
    // Both values are read after the purchase, so the differences below come from the claim alone.
    const int64_t revision = Profile().AppliedServerProfileRevision;
    const int32_t choice = Amount("unit_shard_choice");
    Claim("recharge-40");
    EXPECT_EQ(Amount("unit_shard_choice"), choice + 15);
    EXPECT_EQ(Profile().AppliedServerProfileRevision, revision + 1);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "領取成功");
    EXPECT_EQ(At("ProgressRewardPending"), nullptr);

    // Below its threshold the server refuses, and the device keeps what it had.
    Claim("recharge-500");
    // Still one above the starting value: the first claim moved the revision and the refused one
    // did not.
    EXPECT_EQ(Profile().AppliedServerProfileRevision, revision + 1);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "領取提示");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "暫時無法確認獎勵，請再試一次。");
}

TEST_F(RewardClaimFlowsOnlineTest, ARetryAfterALostReplyIsAnsweredWithTheGrantAlreadyMade) {
    Upload();
    Buy("diamonds_twd150");
    const int64_t revision = Profile().AppliedServerProfileRevision;
    const int32_t choice = Amount("unit_shard_choice");
    // The server makes the grant and then drops its answer, so the two sides disagree until the
    // claim is sent again.
    Server().InjectFault({{"Method", "POST"},
                          {"PathPrefix", "/community/progress-rewards/"},
                          {"DropAfterApplying", true},
                          {"Times", 1}});
    Claim("recharge-40");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "暫時無法確認獎勵，請再試一次。");
    EXPECT_EQ(Amount("unit_shard_choice"), choice);

    // The device's revision has not moved, so the request id is the same as before; at revision 2
    // both tries would send progress-recharge-40-2.
    Claim("recharge-40");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "領取成功") << "not a conflict: the same request was answered again";
    EXPECT_EQ(Amount("unit_shard_choice"), choice + 15) << "granted once";
    EXPECT_EQ(Profile().AppliedServerProfileRevision, revision + 1);
}

TEST_F(RewardClaimFlowsOnlineTest, AProfileThatMovedOnDuringTheClaimIsNotOverwritten) {
    Upload();
    Buy("diamonds_twd150");
    const int32_t choice = Amount("unit_shard_choice");
    Server().InjectFault(
        {{"Method", "POST"}, {"PathPrefix", "/community/progress-rewards/"}, {"DelayMilliseconds", 600}, {"Times", 1}});
    PelloranAppTestAccess::Mission(*app).ClaimProgressReward("recharge-40", nullptr);
    // Checked before a frame has run: the blocker must be up as soon as the claim starts.
    ASSERT_NE(At("ProgressRewardPending"), nullptr);
    // Another sync lands while the claim waits for its answer.
    const int64_t moved = Profile().AppliedServerProfileRevision + 5;
    Profile().AppliedServerProfileRevision = moved;
    ASSERT_TRUE(Settle());
    Frames(3);
    EXPECT_EQ(TextIn("MessageModal", "Message"), "這項獎勵已領取，請重新登入同步帳號。");
    // The answer belongs to an older profile, so its items are not added here; the message sends
    // the player to sign in again and fetch them.
    EXPECT_EQ(Amount("unit_shard_choice"), choice);
    EXPECT_EQ(Profile().AppliedServerProfileRevision, moved);
}

TEST_F(RewardClaimFlowsOnlineTest, TheTopUpPageOffersARetryWhenTheProgressCannotBeRead) {
    Server().InjectFault(
        {{"Method", "GET"}, {"PathPrefix", "/community/progress-rewards/"}, {"Status", 503}, {"Times", 1}});
    PelloranAppTestAccess::Mission(*app).ShowRecharge(false);
    ASSERT_TRUE(FramesUntil([&] { return app->Screens().Screen()->FindDescendant("Retry", false) != nullptr; }));
    // The dots go at the end of the frame that built the retry; a reply already in when the page awaited
    // it builds the retry before any frame has run.
    Frames(1);
    EXPECT_EQ(app->Screens().Screen()->FindDescendant("LoadingDots", false), nullptr);
}

TEST_F(RewardClaimFlowsOnlineTest, TheTopUpPageShowsTheServersTotalAndClaimsAReadyTier) {
    Upload();
    Buy("diamonds_twd150");
    PelloranAppTestAccess::Mission(*app).ShowRecharge(false);
    Node* card = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        // Looked up afresh on each frame, because the card and its button are there only once the
        // server's progress has come in.
        card = app->Screens().Screen()->FindDescendant("recharge-40", false);
        return card && card->FindDescendant("Claim", false);
    }));
    const int32_t choice = Amount("unit_shard_choice");
    Press("Claim", "recharge-40");
    ASSERT_TRUE(Settle());
    Frames(3);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "領取成功");
    EXPECT_EQ(Amount("unit_shard_choice"), choice + 15);
}

TEST_F(RewardClaimFlowsOnlineTest, AVersusMissionIsClaimedFromTheServerWhichCountsItsOwnWins) {
    Upload();
    // The device counted a versus win the server never recorded.
    Core::Missions::GameEvent won;
    won.Type = Core::Missions::GameEventType::VersusVictory;
    won.PlayerId = player;
    won.Amount = 1;
    app->Runtime()->gameEvents->Publish(won);
    // The device alone would allow this claim. That makes the refusal below the server's decision
    // and not a local check.
    ASSERT_TRUE(app->Runtime()->missionService->StateFor("newbie-versus")->Claimable());
    const int32_t diamonds = Profile().Currencies.Diamonds;

    // Held, so the claim is seen waiting however the machine schedules the reply.
    Server().InjectFault(
        {{"Method", "POST"}, {"PathPrefix", "/community/progress-rewards/"}, {"DelayMilliseconds", 600}, {"Times", 1}});
    PelloranAppTestAccess::Mission(*app).ClaimMission("newbie-versus");
    EXPECT_TRUE(PelloranAppTestAccess::Mission(*app).ProgressClaimPending()) << "the claim went to the game server";
    ASSERT_TRUE(Settle());
    Frames(3);
    // The refusal must leave the mission open, so it can still be claimed once the server has
    // counted a win.
    EXPECT_FALSE(app->Runtime()->missionService->StateFor("newbie-versus")->Claimed);
    EXPECT_EQ(Profile().Currencies.Diamonds, diamonds);
    EXPECT_EQ(TextIn("MessageModal", "Message"), "暫時無法確認獎勵，請再試一次。");
}

} // namespace
} // namespace Pelloran::Shell
