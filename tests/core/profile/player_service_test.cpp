/*
 * Checks how a player profile is opened, changed and stored, by driving a PlayerService and
 * comparing three things: the profile in memory, the document on disk and the result handed back.
 * A mutation passed to ExecuteAtomic is applied to the profile and saved under a transaction id,
 * and listeners of Changed then hear of it; a refusal or failure must leave no trace in memory or
 * file. Disk failures are produced by arming FaultyFileSystem with FailAt before the call under
 * test. Whole profiles are compared through the text that Fields returns, so a stray change to a
 * field outside the assertion's focus can still show up.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/profile/json_player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/profile/wallet_service.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "tests/core/profile/profile_test_support.h"
#include "tests/platform/storage/faulty_file_system.h"

using namespace Pelloran::Core::Profile;
using namespace Pelloran::Platform;
using Pelloran::Core::Economy::CurrencyKind;
using Pelloran::Core::Records::MatchMode;
using Pelloran::Core::Records::MatchOutcome;
using Pelloran::Tests::FaultyFileSystem;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;
using Pelloran::Tests::TemporaryFolder;
using Op = FaultyFileSystem::Op;

namespace {

const UnitDefinitionList Units = MakeUnits({"flare", "frost", "volt", "void", "stone", "bloom"});

// Reads in binary so that comparisons are byte for byte, with no newline translation. A file that
// cannot be opened gives an empty string instead of an error.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Silences the log for the enclosing scope, including when an ASSERT leaves the test early. The
// destructor installs an empty sink and does not bring back one that was set before.
struct QuietLog {
    QuietLog() {
        Log::SetSink([](LogLevel, std::string_view) {});
    }
    ~QuietLog() { Log::SetSink({}); }
};

// A service over a profile file in a temporary folder, with a file system that tests can make fail.
struct Fixture {
    // Member order matters: the repository is built from the folder's path and a raw pointer to
    // files, so both must be declared first and are destroyed after it.
    TemporaryFolder folder;
    FaultyFileSystem files;
    std::shared_ptr<JsonPlayerRepository> repository =
        std::make_shared<JsonPlayerRepository>(folder.Path(), "p1", false, &files);
    std::unique_ptr<PlayerService> service = std::make_unique<PlayerService>(repository, Units, "p1");
    // Declared before the subscription, whose callback increments it through this. As the
    // subscription is made after the service is built, nothing raised during construction is
    // counted.
    int changed = 0;
    Subscription subscription = service->Changed.Subscribe([this] { ++changed; });

    // Goes straight to the disk with a plain stream, so an armed fault in files cannot affect what
    // it returns.
    std::string File() const { return FileText(repository->SavePath()); }
};

} // namespace

TEST(PlayerService, ConstructionWithoutAFileCreatesNormalisesAndSaves) {
    Fixture f;
    // Opening without a file performs exactly one save, so later tests on this fixture start from
    // generation 1.
    EXPECT_EQ(f.service->SaveGeneration(), 1);
    const auto saved = JsonPlayerRepository::Read(f.repository->SavePath());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Fields(*saved), Fields(f.service->Profile()));
    EXPECT_EQ(f.service->Profile().PlayerId, "p1");
    EXPECT_EQ(f.service->Profile().Team.size(), 5u);
    EXPECT_EQ(f.service->Profile().Teams.size(), 1u);

    // The fourth argument selects a different starting balance: 6000 gold here, against the 100000
    // a new profile gets without it.
    PlayerService commercial(std::make_shared<MemoryPlayerRepository>(), Units, "p2", true);
    EXPECT_EQ(commercial.Profile().Currencies.Gold, 6000);
    EXPECT_THROW(PlayerService(nullptr, Units, "p1"), ArgumentNullError);
}

TEST(PlayerService, AnUnreadableFileIsNeverOverwrittenByANewProfile) {
    TemporaryFolder folder;
    auto repository = std::make_shared<JsonPlayerRepository>(folder.Path(), "p1");
    // An ofstream does not create missing folders, so without this the damaged file would never be
    // written.
    std::filesystem::create_directories(repository->SavePath().parent_path());
    // The JSON stops inside the Gold value, so it cannot be parsed. The temporary stream closes at
    // the end of this statement, which puts the text on disk before the service opens it.
    std::ofstream(repository->SavePath()) << "{\"Currencies\":{\"Gold\":9";
    QuietLog quiet;
    PlayerService service(repository, Units, "p1");
    EXPECT_EQ(service.Profile().Currencies.Gold, 100000);
    bool kept = false;
    // Searches by content, not by file name, so the test holds wherever in this folder the damaged
    // text is kept.
    for (const auto& entry : std::filesystem::directory_iterator(repository->SavePath().parent_path()))
        kept = kept || FileText(entry.path()) == "{\"Currencies\":{\"Gold\":9";
    EXPECT_TRUE(kept);
}

// A full disk at start-up: the intact profile opens, the failure is told, and the next save tries again.
TEST(PlayerService, OpeningAProfileDoesNotNeedTheSaveToSucceed) {
    TemporaryFolder folder;
    {
        auto repository = std::make_shared<JsonPlayerRepository>(folder.Path(), "p1");
        PlayerService first(repository, Units, "p1");
        first.Profile().Currencies.Gold = 4321;
        first.Save();
    }
    FaultyFileSystem files;
    // Armed before the service is built, so the save made while opening is the one that fails.
    // That uses the fault up: the grant further down succeeds with no reset.
    files.FailAt(Op::Write);
    auto repository = std::make_shared<JsonPlayerRepository>(folder.Path(), "p1", false, &files);
    QuietLog quiet;
    PlayerService service(repository, Units, "p1");
    EXPECT_EQ(service.Profile().Currencies.Gold, 4321);
    EXPECT_NE(service.PendingSaveError(), "");
    EXPECT_EQ(service.SaveGeneration(), 0);

    // The grant's own save writes the whole profile and clears the pending error, giving 4321 + 1
    // = 4322 on disk.
    EXPECT_TRUE(service.Wallet().Grant(CurrencyKind::Gold, 1, "g1", "r").Success);
    EXPECT_EQ(service.PendingSaveError(), "");
    EXPECT_EQ(JsonPlayerRepository::Read(repository->SavePath())->Currencies.Gold, 4322);
}

// Numbers no play can reach are brought back within bounds on opening, rather than failing every
// later match record.
TEST(PlayerService, OutOfRangeValuesFromTheFileAreBoundedOnOpening) {
    TemporaryFolder folder;
    auto stored = std::make_shared<PlayerProfile>(PlayerProfile::CreateDefault({"flare"}, "p1"));
    stored->AccountLevel = 2147483647;
    stored->AccountExperience = -40;
    stored->PvPRating = -5;
    stored->CoopBestWave = 2147483647;
    // Both entries come down to "m-1" once trimmed and lower-cased, so opening must keep just one
    // of them.
    stored->RecordedMatchIds = {"M-1", " m-1 "};
    JsonPlayerRepository(folder.Path(), "p1").Save(stored);

    QuietLog quiet;
    PlayerService service(std::make_shared<JsonPlayerRepository>(folder.Path(), "p1"), Units, "p1");
    EXPECT_EQ(service.Profile().AccountLevel, PlayerProfile::MaxAccountLevel);
    EXPECT_EQ(service.Profile().AccountExperience, 0);
    EXPECT_EQ(service.Profile().PvPRating, 0);
    EXPECT_EQ(service.Profile().CoopBestWave, PlayerProfile::MaxRecordedWave);
    EXPECT_EQ(service.Profile().RecordedMatchIds, std::vector<std::string>{"m-1"});
    // The cleaned-up list still guards against replays: "m-1" counts as already recorded, while
    // the new id "m-2" below is accepted and leaves the level at its cap.
    EXPECT_TRUE(service.RecordMatch(MatchMode::Coop, MatchOutcome::Victory, 12, false, "m-1").Transaction.Duplicate);
    const MatchRecordResult next = service.RecordMatch(MatchMode::Coop, MatchOutcome::Victory, 12, false, "m-2");
    EXPECT_TRUE(next.Success()) << next.Transaction.ErrorCode;
    EXPECT_EQ(service.Profile().AccountLevel, PlayerProfile::MaxAccountLevel);
}

TEST(PlayerService, ARepeatedIdIsAppliedOnceWithinTheWindow) {
    Fixture f;
    int runs = 0;
    // Counting the runs proves that a repeat is answered before the mutation is called, not
    // applied and then undone.
    auto mutation = [&](PlayerProfile& p) {
        ++runs;
        p.Currencies.Gold += 10;
        return true;
    };
    const auto first = f.service->ExecuteAtomic("grant:1", "test", mutation);
    EXPECT_TRUE(first.Success);
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(first.Message, "交易完成。");
    EXPECT_EQ(f.changed, 1);
    // Taken after the first call, so that the repeat can be shown to cause no further save and no
    // change to the file.
    const int64_t generation = f.service->SaveGeneration();
    const std::string file = f.File();

    const auto again = f.service->ExecuteAtomic("grant:1", "test", mutation);
    EXPECT_TRUE(again.Success);
    EXPECT_TRUE(again.Duplicate);
    EXPECT_EQ(again.Message, "交易已處理。");
    EXPECT_EQ(again.TransactionId, "grant:1");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(f.service->Profile().Currencies.Gold, 100010);
    EXPECT_EQ(f.service->SaveGeneration(), generation);
    EXPECT_EQ(f.changed, 1);
    EXPECT_EQ(f.File(), file);
}

TEST(PlayerService, TheWindowKeepsTheLast200Ids) {
    PlayerService service(std::make_shared<MemoryPlayerRepository>(), Units, "p1");
    // Ids tx-0 to tx-200 make 201 transactions, one more than the window holds, so only tx-0 drops
    // out and tx-1 becomes the oldest.
    for (int i = 0; i < 201; ++i)
        service.ExecuteAtomic("tx-" + std::to_string(i), "", [](PlayerProfile&) { return true; });
    const auto& ids = service.Profile().ProcessedTransactionIds;
    ASSERT_EQ(ids.size(), 200u);
    EXPECT_EQ(ids.front(), "tx-1");
    EXPECT_EQ(ids.back(), "tx-200");
    // The oldest id has left the window: a replay of it would apply again.
    EXPECT_FALSE(service.ExecuteAtomic("tx-0", "", [](PlayerProfile&) { return true; }).Duplicate);
}

// Each mutation alters the profile before it refuses or throws, so the checks fail unless those
// partial edits are rolled back. An OverflowError gets its own code, while the runtime_error is
// reported as a failed save.
TEST(PlayerService, ARefusedOrFailingMutationLeavesMemoryAndFileUnchanged) {
    struct Case {
        const char* name;
        ProfileMutation mutation;
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"refused",
         [](PlayerProfile& p) {
             p.Currencies.Gold = 1;
             p.Team.clear();
             p.Journal.Haloes.push_back("2026-01");
             return false;
         },
         "transaction-rejected", "資源不足、狀態不符或操作無效。 "},
        {"throws",
         [](PlayerProfile& p) -> bool {
             p.DisplayName = "changed";
             throw std::runtime_error("boom");
         },
         "transaction-save-failed", "儲存未完成，資源未變更；請稍後再試。"},
        {"overflows",
         [](PlayerProfile& p) -> bool {
             p.Units.clear();
             throw OverflowError();
         },
         "balance-overflow", "數值超出允許範圍，資源未變更。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Rollback must restore the contents within the same object, so that references obtained
        // earlier from Profile() stay valid.
        PlayerProfile* const identity = &f.service->Profile();
        const std::string before = Fields(f.service->Profile());
        const std::string file = f.File();
        QuietLog quiet;
        const auto result = f.service->ExecuteAtomic("tx-1", "test", c.mutation);
        EXPECT_FALSE(result.Success);
        EXPECT_EQ(result.ErrorCode, c.code);
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(&f.service->Profile(), identity);
        EXPECT_EQ(Fields(f.service->Profile()), before);
        EXPECT_EQ(f.File(), file);
        EXPECT_EQ(f.changed, 0);
    }
}

// Whatever step of the save fails, memory and the file both keep the state before the transaction.
TEST(PlayerService, AFailedSaveRollsBackAndTheOldDocumentStaysLoadable) {
    for (Op op : {Op::Write, Op::SyncFile, Op::Rename}) {
        Fixture f;
        const std::string before = Fields(f.service->Profile());
        // Armed only after the fixture exists; otherwise the opening save would meet the fault and
        // the transaction would go through.
        f.files.FailAt(op);
        QuietLog quiet;
        const auto result = f.service->ExecuteAtomic("tx-1", "test", [](PlayerProfile& p) {
            p.Currencies.Diamonds = 999;
            return true;
        });
        EXPECT_EQ(result.ErrorCode, "transaction-save-failed");
        EXPECT_EQ(Fields(f.service->Profile()), before);
        // The id has to be rolled back with the rest. If it stayed, the retry below would be
        // answered as a duplicate and the 999 diamonds would never be applied.
        EXPECT_TRUE(f.service->Profile().ProcessedTransactionIds.empty());
        EXPECT_EQ(Fields(*f.repository->Load()), before);
        EXPECT_EQ(f.service->SaveGeneration(), 1);
        // The same request may be tried again once the disk recovers.
        EXPECT_TRUE(f.service
                        ->ExecuteAtomic("tx-1", "test",
                                        [](PlayerProfile& p) {
                                            p.Currencies.Diamonds = 999;
                                            return true;
                                        })
                        .Success);
        EXPECT_EQ(f.repository->Load()->Currencies.Diamonds, 999);
    }
}

TEST(PlayerService, AListenerThatThrowsCannotUndoASavedChange) {
    Fixture f;
    // The exception must neither reach the caller of ExecuteAtomic nor turn a stored transaction
    // into a failed one.
    auto failing = f.service->Changed.Subscribe([] { throw std::runtime_error("listener failed"); });
    QuietLog quiet;
    const auto result = f.service->ExecuteAtomic("tx-1", "test", [](PlayerProfile& p) {
        p.Currencies.Diamonds = 7;
        return true;
    });
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(f.service->Profile().Currencies.Diamonds, 7);
    EXPECT_EQ(f.repository->Load()->Currencies.Diamonds, 7);
    EXPECT_EQ(Fields(*f.repository->Load()), Fields(f.service->Profile()));
    // Commit notifies listeners too, so the throwing one is met a second time here.
    EXPECT_NO_THROW(f.service->Commit());
}

TEST(PlayerService, SaveAndCommitOutsideATransaction) {
    Fixture f;
    // Profile() gives direct access to the live object, so this edit has no transaction id and no
    // rollback, and needs an explicit Save to reach the file.
    f.service->Profile().DisplayName = "renamed";
    f.service->Save();
    // Save stores without notifying, taking the generation from 1 to 2; Commit is the call that
    // raises Changed.
    EXPECT_EQ(f.changed, 0);
    EXPECT_EQ(f.service->SaveGeneration(), 2);
    f.service->Commit();
    EXPECT_EQ(f.changed, 1);
    EXPECT_EQ(f.repository->Load()->DisplayName, "renamed");
    f.files.FailAt(Op::Write);
    // Outside a transaction a storage failure reaches the caller as an exception, whereas
    // ExecuteAtomic turns it into an error code.
    EXPECT_THROW(f.service->Save(), Storage::StorageError);
}
