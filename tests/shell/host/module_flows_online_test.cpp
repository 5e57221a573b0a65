// The module draw and equip flows against a real game server: the record written before anything is
// charged and gone once the server answered, each lost reply recovered through the overlay or the
// lobby entry to exactly one charge, a stored record run in place of the draw asked for, and a record
// that can never settle set aside at sign-in instead of blocking it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/backend/runtime/assigned_profile_importer.h"
#include "core/online/backend_connection_settings.h"
#include "core/overclock/overclock_catalog.h"
#include "core/overclock/remote/overclock_transaction_journal.h"
#include "core/overclock/remote/pending_overclock_operation.h"
#include "core/profile/json_player_repository.h"
#include "platform/base/json_fields.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "platform/storage/stored_settings.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/game_server.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Overclock::OverclockCatalog;
using Core::Overclock::PendingOverclockOperation;
using Platform::Canvas::Node;

// Runs the module draws against a game server started with each test, breaks chosen requests with
// injected faults, and checks three things against each other: the pending record, the diamonds
// and the modules owned. SetUp registers a new account and gives it this many diamonds, so each
// expected balance is this number less the cost of the draws that went through. A draw first
// stores its record, then sends the profile as a checkpoint by PUT, then posts to /overclock/; the
// fault's method and path decide at which of these steps it stops.
constexpr int32_t StartDiamonds = 6000;

class ModuleFlowsOnlineTest : public ModuleFlowSteps {
protected:
    void SetUp() override {
        auto connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(),
                              server.WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-modules-online", .Connection = connection});
        // With a server connection the host stops at the sign-in screen, not in the lobby.
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        // Set before the account is registered, so that no pending record from the sign-in on
        // reaches the device's own settings.
        UseMemorySettings();
        // The run's seed, cut to at most five digits, goes into the account name: seed 123456
        // gives module23456.
        RegisterOn(server, "module" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000));
        // The star album's upload is a PUT under /profiles/ as well: it would take the faults these tests
        // lay for the profile's checkpoint whenever its delay ran out first.
        PelloranAppTestAccess::Community(*app).WatchAlbum(nullptr);
        // Only after registering, when Profile() is the new account's; the id read below is the
        // key under which its pending record is stored.
        Profile().Currencies.Diamonds = StartDiamonds;
        app->Runtime()->playerService->Save();
        player = Profile().PlayerId;
    }
    void TearDown() override {
        // The order matters: the watchdog stops before the host goes down, and the base takes the
        // memory settings back from the controller while the app still exists. The language is
        // chosen through a static call and not on the app, so it is put back last.
        StopWatchdog();
        ModuleFlowSteps::TearDown();
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }
    bool ScreenShows(std::string_view value) const {
        std::vector<Platform::Canvas::Text*> texts;
        if (Node* screen = app->Screens().Screen()) screen->GetComponentsInChildren(texts, false);
        for (const auto* text : texts)
            if (text->GetText() == value) return true;
        return false;
    }
    // Asked and confirmed as the pool page's button does it, then run until the flow is over.
    void ConfirmDraw(std::string_view pool, int32_t count) {
        Modules().RequestModuleDraw(pool, count);
        Press("Confirm", "ConfirmationModal");
        ASSERT_TRUE(Settle());
    }
    // True means only that no transaction is running any more, not that it succeeded: a draw whose
    // request was dropped settles too, with its record kept and the recovery overlay open.
    bool Settle() {
        return FramesUntil([&] { return !Modules().OverclockTransactionPending(); });
    }
    // Adds up the counts, since one inventory entry can stand for several copies: ten drawn
    // modules may make fewer than ten entries.
    int32_t OwnedModules() {
        int32_t total = 0;
        for (const auto& entry : Profile().Overclock.Inventory) total += entry.Count;
        return total;
    }
    // Needs a signed-in player, as the current session is dereferenced without a check.
    IModuleArea::ModuleSession Session() { return *Modules().CurrentModuleSession(); }

    Testing::GameServer server;
    std::string player;
};

TEST_F(ModuleFlowsOnlineTest, ATenDrawIsWrittenDownBeforeItsCheckpointAndGoneOnceTheServerAnswered) {
    Summons().ShowGacha();
    // Only the first profile PUT is dropped. The draw therefore stops at its checkpoint, before
    // any charge, and the retry further down gets through.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"Drop", true}, {"Times", 1}});
    ConfirmDraw(OverclockCatalog::ModulePool, 10);
    const auto stored = Modules().ReadPendingModule(player);
    ASSERT_TRUE(stored) << "the record was written before the checkpoint was sent";
    EXPECT_EQ(stored->Count, 10);
    EXPECT_EQ(stored->PoolId, OverclockCatalog::ModulePool);
    EXPECT_FALSE(stored->IsEquipment);
    EXPECT_FALSE(stored->CheckpointAcknowledged);
    EXPECT_TRUE(std::regex_match(stored->RequestId, std::regex("module-[0-9a-f]{32}"))) << stored->RequestId;
    EXPECT_EQ(Profile().Currencies.Diamonds, StartDiamonds);
    EXPECT_EQ(TextIn("RecoverModuleReceipt", "Title"), "查回這次補給");
    EXPECT_FALSE(Summons().PullInProgress());

    Press("Retry", "RecoverModuleReceipt");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Modules().ReadPendingModule(player));
    // The raw setting is checked too, so an entry left behind that could not be read as a record
    // would still show.
    EXPECT_FALSE(settings.GetString(ModuleController::PendingModuleKey(player)));
    EXPECT_EQ(Profile().Currencies.Diamonds, StartDiamonds - OverclockCatalog::TenCost);
    EXPECT_EQ(OwnedModules(), 10);
    EXPECT_TRUE(Summons().PullInProgress()) << "until the reveal reports back";
    EXPECT_TRUE(ScreenShows("模組補給"));
}

TEST_F(ModuleFlowsOnlineTest, ALostDrawReplyLeavesTheRecordAndTheLobbyOffersItOnThePoolsTab) {
    Summons().ShowGacha();
    // Unlike a plain drop, the server carries out the draw and only its reply is lost. The client
    // cannot tell whether it was charged, which is why the record must stay and the retry must not
    // charge again.
    server.InjectFault({{"Method", "POST"}, {"PathPrefix", "/overclock/"}, {"DropAfterApplying", true}, {"Times", 1}});
    ConfirmDraw(OverclockCatalog::ModulePool, 1);
    const auto stored = Modules().ReadPendingModule(player);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->CheckpointAcknowledged);

    // Moves away from the module pool first, so that finding tab 1 selected below shows the
    // lobby's recovery chose it.
    Summons().SelectPool(0);
    app->ShowLobby();
    Frames(5);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "GachaScreen");
    EXPECT_EQ(Summons().SelectedPool(), 1);
    EXPECT_EQ(TextIn("RecoverModuleReceipt", "Title"), "查回這次補給");

    Press("Retry", "RecoverModuleReceipt");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Modules().ReadPendingModule(player));
    EXPECT_EQ(Profile().Currencies.Diamonds, StartDiamonds - OverclockCatalog::SingleCost) << "charged once";
    EXPECT_EQ(OwnedModules(), 1);
}

TEST_F(ModuleFlowsOnlineTest, AStoredAmplifierSingleDrawIsRunInPlaceOfATenDraw) {
    // The stored record differs from the draw asked for in pool and in count, so the result tells
    // which one ran: one amplifier at the single price, not ten modules at the ten price.
    Modules().SavePendingModule(
        player, PendingOverclockOperation::Create(Profile(), std::string(OverclockCatalog::AmplifierPool), 1));
    Summons().ShowGacha();
    ConfirmDraw(OverclockCatalog::ModulePool, 10);
    EXPECT_FALSE(Modules().ReadPendingModule(player));
    EXPECT_EQ(Profile().Currencies.Diamonds, StartDiamonds - OverclockCatalog::SingleCost);
    ASSERT_EQ(OwnedModules(), 1);
    const auto* drawn = OverclockCatalog::Find(Profile().Overclock.Inventory.front().ModuleId);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Category, Core::Overclock::OverclockCategory::Amplifier);
    EXPECT_TRUE(ScreenShows("超級增幅"));
}

TEST_F(ModuleFlowsOnlineTest, AStoredEquipIsSentAgainAndToldAsASavedSetup) {
    ASSERT_FALSE(Profile().UnlockedUnits.empty());
    const auto loadout = Profile().Overclock.ForUnit(Profile().UnlockedUnits.front());
    // An equip record has no pool and a count of 0; the loadout is what it carries.
    Modules().SavePendingModule(player, PendingOverclockOperation::Create(Profile(), {}, 0, loadout));
    Summons().ShowGacha();
    // Neither pool nor count is given, so what is sent can only come from the stored record.
    Modules().DrawModules({}, 0);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Modules().ReadPendingModule(player));
    EXPECT_EQ(TextIn("MessageModal", "Title"), "超頻配置");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "配置已儲存。");
    EXPECT_EQ(Profile().Currencies.Diamonds, StartDiamonds);
}

TEST_F(ModuleFlowsOnlineTest, TheImportSettlesAStoredDrawAgainstTheProfileFileFirst) {
    Modules().SavePendingModule(
        player, PendingOverclockOperation::Create(Profile(), std::string(OverclockCatalog::ModulePool), 1));
    Platform::Task<void> recovered = Modules().RecoverPendingModuleBeforeImport(Session(), {});
    ASSERT_TRUE(FramesUntil([&] { return recovered.IsCompleted(); }));
    // Get() rethrows what the task failed with, so this is where a failed recovery would show.
    EXPECT_NO_THROW(recovered.Get());
    EXPECT_FALSE(Modules().ReadPendingModule(player));
    // Read through a new repository from the disk, not from the profile in memory: the import goes
    // by the file, so the charge and the module must already be in it.
    const auto file = Core::Profile::JsonPlayerRepository(app->ProfileRoot(), player).Load();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Currencies.Diamonds, StartDiamonds - OverclockCatalog::SingleCost);
    EXPECT_FALSE(file->Overclock.Inventory.empty());
}

TEST_F(ModuleFlowsOnlineTest, ARecordThatCanNeverSettleIsSetAsideForSupportAndToldOnce) {
    PendingOverclockOperation record =
        PendingOverclockOperation::Create(Profile(), std::string(OverclockCatalog::ModulePool), 1);
    // Its profile copy names another player: every retry would refuse it the same way.
    Core::Profile::PlayerProfile other = Profile();
    other.PlayerId = player + "-other";
    record.CheckpointProfileJson = Core::Profile::ToJson(other).dump();
    Modules().SavePendingModule(player, record);

    Platform::Task<void> recovered = Modules().RecoverPendingModuleBeforeImport(Session(), {});
    ASSERT_TRUE(FramesUntil([&] { return recovered.IsCompleted(); }));
    // Setting the record aside counts as a successful recovery, so the task must not throw, though
    // nothing was drawn or charged.
    EXPECT_NO_THROW(recovered.Get()) << "the sign-in goes on";
    EXPECT_FALSE(Modules().ReadPendingModule(player));
    const auto folder = Core::Profile::JsonPlayerRepository(app->ProfileRoot(), player).SavePath().parent_path();
    const auto copy = ModuleController::SetAsideRecordPath(folder, record.RequestId);
    ASSERT_TRUE(std::filesystem::exists(copy)) << copy;
    // The copy has to be a whole record that parses again under the same request id, not merely a
    // file that exists.
    const auto kept =
        PendingOverclockOperation::Parse(Platform::Storage::PosixFileSystem::Instance().ReadAllText(copy));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->RequestId, record.RequestId);
    EXPECT_EQ(Profile().Currencies.Diamonds, StartDiamonds);

    // The notice waits for the next lobby entry; the second entry below must show none.
    app->ShowLobby();
    EXPECT_EQ(TextIn("MessageModal", "Title"), "補給紀錄已另存");
    Press("Close", "MessageModal");
    app->ShowLobby();
    EXPECT_EQ(At("MessageModal"), nullptr) << "told once";
}

TEST_F(ModuleFlowsOnlineTest, AServerThatDoesNotAnswerFailsTheImportAndKeepsTheRecord) {
    const PendingOverclockOperation record =
        PendingOverclockOperation::Create(Profile(), std::string(OverclockCatalog::ModulePool), 1);
    Modules().SavePendingModule(player, record);
    // No Times limit, unlike the dropped requests above. A 503 says nothing against the record
    // itself, so it has to stay pending for a later try.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"Status", 503}});
    Platform::Task<void> recovered = Modules().RecoverPendingModuleBeforeImport(Session(), {});
    ASSERT_TRUE(FramesUntil([&] { return recovered.IsCompleted(); }));
    // Here the recovery must throw, so that the import does not go ahead over an unsettled draw;
    // the set-aside path is kept for records that can never succeed.
    EXPECT_THROW(recovered.Get(), Platform::InvalidOperationError);
    ASSERT_TRUE(Modules().ReadPendingModule(player));
    EXPECT_EQ(Modules().ReadPendingModule(player)->RequestId, record.RequestId);
    const auto folder = Core::Profile::JsonPlayerRepository(app->ProfileRoot(), player).SavePath().parent_path();
    EXPECT_FALSE(std::filesystem::exists(ModuleController::SetAsideRecordPath(folder, record.RequestId)));
}

} // namespace
} // namespace Pelloran::Shell
