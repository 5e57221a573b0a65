/*
 * Runs the JSON profile repository on temporary folders, then the in-memory one. A save replaces
 * the main file and keeps the former one as backup; a load falls back to that backup and moves
 * unreadable files aside, so that a later save cannot destroy them. Disk errors come from an
 * injected file system and a rival process from a foreign folder lock. The text helpers bypass the
 * repository to plant damaged files and to inspect the results.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/profile/json_player_repository.h"
#include "core/profile/player_profile_json.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/storage/persistent_data_folder.h"
#include "tests/core/profile/profile_test_support.h"
#include "tests/platform/storage/faulty_file_system.h"
#include "tests/platform/storage/foreign_folder_lock.h"

using namespace Pelloran::Core::Profile;
using namespace Pelloran::Platform;
using Pelloran::Tests::FaultyFileSystem;
using Pelloran::Tests::Fields;
using Pelloran::Tests::TemporaryFolder;
using Op = FaultyFileSystem::Op;

namespace {

// The parent folder is created first because a file stream does not create it. The stream is a
// temporary, so the file is closed before the next statement reads it.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no defined order, and the tests compare whole lists or pick a name
    // by index.
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<PlayerProfile> Named(const std::string& name) {
    auto p = std::make_shared<PlayerProfile>();
    p->DisplayName = name;
    return p;
}

// Captures warnings for one test.
struct Warnings {
    std::vector<std::string> lines;
    Warnings() {
        // The sink captures this object's address, so the object must stay where it is while
        // installed. The destructor resets the sink before lines is destroyed.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) lines.emplace_back(line);
        });
    }
    ~Warnings() { Log::SetSink({}); }
};

} // namespace

TEST(JsonPlayerRepository, PathsUseTheEncodedPlayerId) {
    TemporaryFolder tmp;
    EXPECT_EQ(JsonPlayerRepository(tmp.Path(), "a/b").SavePath(),
              tmp.Path() / "Profiles" / "a%2Fb" / "profile-v7.json");
    // A bare .. would lead out of the Profiles folder, so even the dots are encoded.
    EXPECT_EQ(JsonPlayerRepository(tmp.Path(), "..").SavePath().parent_path().filename(), "%2E%2E");
    EXPECT_EQ(JsonPlayerRepository(tmp.Path(), " ").SavePath().parent_path().filename(), "development-unassigned");
    // Replacing the slash with an underscore would put these two players into one folder and mix
    // their saves.
    EXPECT_NE(JsonPlayerRepository(tmp.Path(), "a/b").SavePath(), JsonPlayerRepository(tmp.Path(), "a_b").SavePath());
    const JsonPlayerRepository repo(tmp.Path(), "p1");
    EXPECT_EQ(repo.BackupPath().filename(), "profile-v7.json.backup");
    EXPECT_FALSE(repo.LegacyPath());
    // The old file sits directly in the data folder, not below a player's own folder, and its path
    // exists only when the third argument is true.
    EXPECT_EQ(*JsonPlayerRepository(tmp.Path(), "p1", true).LegacyPath(), tmp.Path() / "pelloran-profile-v5.json");
}

TEST(JsonPlayerRepository, ABlankDirectoryIsThePersistentDataFolder) {
    TemporaryFolder tmp;
    Storage::PersistentDataFolder::SetOverride(tmp.Path());
    const JsonPlayerRepository repo("", "p1");
    // The override is cleared before the check, so the folder has to be resolved in the
    // constructor and not again in SavePath.
    Storage::PersistentDataFolder::SetOverride({});
    EXPECT_EQ(repo.SavePath(), tmp.Path() / "Profiles" / "p1" / "profile-v7.json");
}

TEST(JsonPlayerRepository, FirstSaveHasNoBackupAndTheSecondKeepsTheFirst) {
    TemporaryFolder tmp;
    JsonPlayerRepository repo(tmp.Path(), "p1");
    EXPECT_EQ(repo.Load(), nullptr);
    repo.Save(Named("first"));
    EXPECT_FALSE(std::filesystem::exists(repo.BackupPath()));
    const std::string firstText = ReadText(repo.SavePath());
    EXPECT_NE(firstText.find("\n  \"SaveVersion\""), std::string::npos); // indented for reading
    repo.Save(Named("second"));
    // The backup must equal the first save byte for byte, which a plain comparison of display
    // names would not show.
    EXPECT_EQ(ReadText(repo.BackupPath()), firstText);
    EXPECT_EQ(repo.Load()->DisplayName, "second");
    EXPECT_EQ(Names(repo.SavePath().parent_path()),
              (std::vector<std::string>{"profile-v7.json", "profile-v7.json.backup"}));
    // A shorter text after a longer one: nothing of the earlier save's text may trail it.
    repo.Save(Named("3"));
    EXPECT_EQ(ReadText(repo.SavePath()), PlayerProfileJson::Serialize(*Named("3"), true));
    EXPECT_THROW(repo.Save(nullptr), ArgumentNullError);
}

TEST(JsonPlayerRepository, ACorruptFileFallsBackToTheBackupAndIsKeptAside) {
    TemporaryFolder tmp;
    JsonPlayerRepository repo(tmp.Path(), "p1");
    repo.Save(Named("good"));
    repo.Save(Named("newer"));
    // After two saves the backup holds good and the main file newer. Cutting the main file short
    // leaves the backup as the one readable copy.
    WriteText(repo.SavePath(), "{\"DisplayName\": tru");
    Warnings warnings;
    const auto loaded = repo.Load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->DisplayName, "good");
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_TRUE(warnings.lines[0].starts_with("Player profile could not be loaded: ")) << warnings.lines[0];
    // The next save must not push the good backup out with the corrupt file.
    repo.Save(loaded);
    EXPECT_EQ(PlayerProfileJson::Parse(ReadText(repo.BackupPath()))->DisplayName, "good");
    const auto names = Names(repo.SavePath().parent_path());
    // In sorted order the plain name comes first, then .backup, then .unreadable-, so index 2 is
    // the file set aside.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(names[2].starts_with("profile-v7.json.unreadable-")) << names[2];
    EXPECT_EQ(ReadText(repo.SavePath().parent_path() / names[2]), "{\"DisplayName\": tru");
}

TEST(JsonPlayerRepository, WhenNothingIsReadableTheFilesAreMovedAsideBeforeANewProfileStarts) {
    TemporaryFolder tmp;
    JsonPlayerRepository repo(tmp.Path(), "p1");
    WriteText(repo.SavePath(), "not json");
    // An array is valid JSON but not a profile, so it counts as unreadable too and brings the
    // second warning.
    WriteText(repo.BackupPath(), "[]");
    Warnings warnings;
    EXPECT_EQ(repo.Load(), nullptr);
    EXPECT_EQ(warnings.lines.size(), 2u);
    repo.Save(Named("fresh"));
    std::vector<std::string> kept;
    for (const auto& name : Names(repo.SavePath().parent_path()))
        if (name.find(".unreadable-") != std::string::npos)
            kept.push_back(ReadText(repo.SavePath().parent_path() / name));
    // The contents are sorted because the order of the file names need not follow which file was
    // the main one.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"[]", "not json"}));
}

TEST(JsonPlayerRepository, AnUnreadableFileThatCannotBeMovedAsideStopsTheLoad) {
    TemporaryFolder tmp;
    FaultyFileSystem files;
    JsonPlayerRepository repo(tmp.Path(), "p1", false, &files);
    WriteText(repo.SavePath(), "garbage");
    // Moving a file aside is a rename. When it fails, Load must throw: a null result would look
    // like a new player, and the next save could replace the damaged file.
    files.FailAt(Op::Rename);
    Warnings warnings;
    EXPECT_THROW(repo.Load(), Storage::StorageError);
    EXPECT_EQ(ReadText(repo.SavePath()), "garbage");
}

TEST(JsonPlayerRepository, TheLegacyFileIsAdoptedOnlyWhenEnabled) {
    TemporaryFolder tmp;
    WriteText(tmp.Path() / "pelloran-profile-v5.json", R"({"SaveVersion":5,"DisplayName":"veteran"})");
    EXPECT_EQ(JsonPlayerRepository(tmp.Path(), "p1").Load(), nullptr);
    JsonPlayerRepository enabled(tmp.Path(), "p1", true);
    const auto legacy = enabled.Load();
    ASSERT_NE(legacy, nullptr);
    EXPECT_EQ(legacy->DisplayName, "veteran");
    enabled.Save(legacy);
    // Read opens the new file directly, so the name cannot come from the legacy file that is still
    // a candidate for Load.
    EXPECT_EQ(JsonPlayerRepository::Read(enabled.SavePath())->DisplayName, "veteran");
}

// Failing the write, the fsync or the rename leaves the old document loadable, the error raised, and
// no temporary file.
TEST(JsonPlayerRepository, AFailedSaveKeepsTheOldDocumentLoadable) {
    for (Op op : {Op::Write, Op::SyncFile, Op::Rename}) {
        TemporaryFolder tmp;
        FaultyFileSystem files;
        JsonPlayerRepository repo(tmp.Path(), "p1", false, &files);
        // This save has to succeed before the fault is armed, otherwise there would be no old
        // document to keep.
        repo.Save(Named("old"));
        files.FailAt(op);
        EXPECT_THROW(repo.Save(Named("new")), Storage::StorageError);
        EXPECT_EQ(repo.Load()->DisplayName, "old");
        // One save has succeeded, so no backup is due yet. A second name here would be a leftover
        // temporary file or a backup made by the failed save.
        EXPECT_EQ(Names(repo.SavePath().parent_path()), std::vector<std::string>{"profile-v7.json"});
    }
}

// Another game process on the same data folder: nothing is read from or written over its profile.
TEST(JsonPlayerRepository, AFolderHeldByAnotherProcessIsInUse) {
    TemporaryFolder tmp;
    // The repository is a temporary and gives up the folder at the end of this statement. If it
    // lived on, the foreign lock below could not be taken.
    JsonPlayerRepository(tmp.Path(), "p1").Save(Named("mine"));
    const std::string before = ReadText(JsonPlayerRepository(tmp.Path(), "p1").SavePath());
    Pelloran::Tests::ForeignFolderLock other(tmp.Path());
    ASSERT_TRUE(other.TryLock());
    JsonPlayerRepository second(tmp.Path(), "p1");
    EXPECT_THROW(second.Load(), ProfileInUseError);
    EXPECT_THROW(second.Save(Named("theirs")), ProfileInUseError);
    EXPECT_EQ(ReadText(second.SavePath()), before);
    other.Unlock();
    // The same repository object works once the folder is free, so an earlier refusal must not be
    // remembered.
    EXPECT_EQ(second.Load()->DisplayName, "mine");
    EXPECT_FALSE(other.TryLock()) << "the repository holds the folder from its first load on";
}

TEST(JsonPlayerRepository, LoadingRemovesTheTemporaryFilesOfKilledSaves) {
    TemporaryFolder tmp;
    JsonPlayerRepository repo(tmp.Path(), "p1");
    repo.Save(Named("kept"));
    const auto folder = repo.SavePath().parent_path();
    // Temporary names are the target name, 32 characters and .tmp. Both targets are planted,
    // because a save can be killed while writing either one.
    WriteText(folder / ("profile-v7.json." + std::string(32, 'b') + ".tmp"), "{\"torn");
    WriteText(folder / ("profile-v7.json.backup." + std::string(32, 'c') + ".tmp"), "{\"torn");
    // The first repository is still alive, so two repositories within one process must be able to
    // use the same folder.
    EXPECT_EQ(JsonPlayerRepository(tmp.Path(), "p1").Load()->DisplayName, "kept");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"profile-v7.json"});
}

TEST(MemoryPlayerRepository, ReturnsExactlyTheObjectLastSaved) {
    MemoryPlayerRepository repo;
    EXPECT_EQ(repo.Load(), nullptr);
    const auto p = Named("x");
    repo.Save(p);
    // Compares addresses, not contents: the repository keeps the shared object itself, and later
    // edits to it show up in Load.
    EXPECT_EQ(repo.Load().get(), p.get());
    EXPECT_THROW(repo.Save(nullptr), ArgumentNullError);
}
