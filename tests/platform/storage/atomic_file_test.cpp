/*
 * Checks file replacement and leftover removal against real files in a temporary folder. Several
 * tests first bring the target and backup to a known state, then run one more replacement through
 * a FaultyFileSystem told which call to fail, and judge the outcome from disk. A fault is counted
 * from the moment it is armed, so set-up calls come before FailAt or CrashAt, or go through a
 * separate PosixFileSystem. The names left in the folder matter as much as the contents, since a
 * stray temporary file shows up only there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/storage/atomic_file.h"
#include "tests/platform/storage/faulty_file_system.h"

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Storage;
using Pelloran::Tests::FaultyFileSystem;
using Pelloran::Tests::TemporaryFolder;
using Op = FaultyFileSystem::Op;

namespace {

std::string Slurp(const std::filesystem::path& path) { return Pelloran::Tests::ReadFileBytes(path); }
std::vector<std::string> Names(const std::filesystem::path& folder) { return Pelloran::Tests::FolderNames(folder); }

// Length and letter both differ, so no partial or mixed file can pass for either: a torn write of
// NewContent leaves 2500 'n', which equals neither string.
const std::string OldContent(4000, 'o');
const std::string NewContent(5000, 'n');

} // namespace

TEST(AtomicFile, FirstWriteCreatesTheFolderAndNoBackupThenTheSecondKeepsTheOldContent) {
    TemporaryFolder tmp;
    const auto target = tmp.Path() / "a" / "b" / "save.json";
    const auto backup = std::filesystem::path(target.string() + ".backup");
    PosixFileSystem files;

    AtomicFile::Replace(files, target, OldContent, backup);
    EXPECT_EQ(Slurp(target), OldContent);
    EXPECT_FALSE(std::filesystem::exists(backup));

    AtomicFile::Replace(files, target, NewContent, backup);
    EXPECT_EQ(Slurp(target), NewContent);
    EXPECT_EQ(Slurp(backup), OldContent);
    EXPECT_EQ(Names(target.parent_path()), (std::vector<std::string>{"save.json", "save.json.backup"}));
}

TEST(AtomicFile, TemporaryNameIsTheTargetAGuidAndTmp) {
    const auto name = AtomicFile::TemporaryPathFor("/x/profile-v7.json").filename().string();
    // The prefix with its last dot is 16 characters, then come 32 for the GUID without dashes and
    // 4 for ".tmp": 52 in all.
    ASSERT_EQ(name.size(), std::string("profile-v7.json.").size() + 32 + 4);
    EXPECT_TRUE(name.starts_with("profile-v7.json."));
    EXPECT_TRUE(name.ends_with(".tmp"));
}

// Each failing step leaves the target and its backup exactly as they were, and no temporary file.
TEST(AtomicFile, AFailedStepKeepsTheOldContentAndBackupAndLeavesNoTemporaryFile) {
    struct Case {
        const char* name;
        Op op;
        int nth;
    };
    // The counts start at 0 within the one replacement under test. Rename 0 puts the new content
    // over the target; the backup's rename comes later as call 1 and has its own test, because its
    // failure does not throw.
    const Case cases[] = {
        {"write", Op::Write, 0},
        {"fsync", Op::SyncFile, 0},
        {"rename over the target", Op::Rename, 0},
        {"folder creation", Op::CreateDirectories, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder tmp;
        const auto target = tmp.Path() / "save.json";
        const auto backup = tmp.Path() / "save.json.backup";
        PosixFileSystem real;
        // Two replacements are needed to fill both files: the second leaves "first" in the backup
        // and OldContent in the target.
        AtomicFile::Replace(real, target, "first", backup);
        AtomicFile::Replace(real, target, OldContent, backup);

        FaultyFileSystem files;
        files.FailAt(c.op, c.nth);
        EXPECT_THROW(AtomicFile::Replace(files, target, NewContent, backup), StorageError);
        EXPECT_EQ(Slurp(target), OldContent);
        EXPECT_EQ(Slurp(backup), "first");
        EXPECT_EQ(Names(tmp.Path()), (std::vector<std::string>{"save.json", "save.json.backup"}));
    }
}

TEST(AtomicFile, AFailedBackupCopyFailsTheReplacementBeforeTheTargetIsTouched) {
    TemporaryFolder tmp;
    const auto target = tmp.Path() / "save.json";
    const auto backup = tmp.Path() / "save.json.backup";
    PosixFileSystem real;
    AtomicFile::Replace(real, target, "first", backup);
    AtomicFile::Replace(real, target, OldContent, backup);
    FaultyFileSystem files;
    // Both faults can be armed together because FaultyFileSystem keeps one entry per kind of call.
    // The failed link forces a copy; write 0 is the new content, so write 1 is the copy, which
    // stops after 2000 of its 4000 bytes.
    files.FailAt(Op::Link);
    files.FailAt(Op::Write, 1); // the copy that stands in for the link
    EXPECT_THROW(AtomicFile::Replace(files, target, NewContent, backup), StorageError);
    EXPECT_EQ(Slurp(target), OldContent);
    EXPECT_EQ(Slurp(backup), "first");
    EXPECT_EQ(Names(tmp.Path()).size(), 2u);
}

TEST(AtomicFile, AFailedBackupRenameAfterTheReplacementIsOnlyLogged) {
    TemporaryFolder tmp;
    const auto target = tmp.Path() / "save.json";
    const auto backup = tmp.Path() / "save.json.backup";
    PosixFileSystem real;
    AtomicFile::Replace(real, target, "first", backup);
    AtomicFile::Replace(real, target, OldContent, backup);
    Log::SetSink([](LogLevel, std::string_view) {});
    FaultyFileSystem files;
    files.FailAt(Op::Rename, 1);
    EXPECT_NO_THROW(AtomicFile::Replace(files, target, NewContent, backup));
    Log::SetSink({});
    EXPECT_EQ(Slurp(target), NewContent);
    // The backup falls one version behind here: OldContent is in neither file, and the count of 2
    // shows it was not left under another name.
    EXPECT_EQ(Slurp(backup), "first");
    EXPECT_EQ(Names(tmp.Path()).size(), 2u);
}

TEST(AtomicFile, WithoutHardLinksTheBackupIsACopy) {
    TemporaryFolder tmp;
    const auto target = tmp.Path() / "save.json";
    const auto backup = tmp.Path() / "save.json.backup";
    FaultyFileSystem files;
    AtomicFile::Replace(files, target, OldContent, backup);
    // Armed after the first replacement on the same object: FailAt adds the links already counted,
    // so the fault falls on the second replacement's link.
    files.FailAt(Op::Link);
    AtomicFile::Replace(files, target, NewContent, backup);
    EXPECT_EQ(Slurp(target), NewContent);
    EXPECT_EQ(Slurp(backup), OldContent);
    EXPECT_EQ(Names(tmp.Path()).size(), 2u);
}

// A crash (nothing reaches the disk from some step on) at any step: the target holds the old or the
// new complete content, never a mixture and never nothing.
TEST(AtomicFile, ACrashAtAnyStepLeavesTheOldOrTheNewContent) {
    int steps = 0;
    {
        TemporaryFolder tmp;
        FaultyFileSystem files;
        AtomicFile::Replace(files, tmp.Path() / "s", OldContent, tmp.Path() / "s.backup");
        const int before = files.MutatingCalls();
        AtomicFile::Replace(files, tmp.Path() / "s", NewContent, tmp.Path() / "s.backup");
        steps = files.MutatingCalls() - before;
    }
    ASSERT_GE(steps, 5);
    // The bound is inclusive: with crash equal to steps no call fails, so the loop also covers a
    // replacement that finishes.
    for (int crash = 0; crash <= steps; ++crash) {
        SCOPED_TRACE(crash);
        TemporaryFolder tmp;
        const auto target = tmp.Path() / "s";
        PosixFileSystem real;
        AtomicFile::Replace(real, target, OldContent, tmp.Path() / "s.backup");
        FaultyFileSystem files;
        // From this call on Remove fails too, so a temporary file may stay behind and the folder's
        // names are not checked.
        files.CrashAt(crash);
        try {
            AtomicFile::Replace(files, target, NewContent, tmp.Path() / "s.backup");
        } catch (const StorageError&) {}
        // A missing target reads as an empty string, which matches neither content, so losing the
        // file fails the test as well.
        const std::string now = Slurp(target);
        EXPECT_TRUE(now == OldContent || now == NewContent) << now.size();
    }
}

// The new content is in place but not yet safe from a power loss: the caller hears of it.
TEST(AtomicFile, AFailedFolderFlushAfterTheRenameIsRaised) {
    TemporaryFolder tmp;
    const auto target = tmp.Path() / "save.json";
    FaultyFileSystem files;
    files.FailAt(Op::SyncDirectory);
    EXPECT_THROW(AtomicFile::Replace(files, target, NewContent), StorageError);
    EXPECT_EQ(Slurp(target), NewContent);
    EXPECT_EQ(Names(tmp.Path()), std::vector<std::string>{"save.json"});
}

TEST(AtomicFile, LeftoversOfKilledReplacementsAreRemovedAndNothingElse) {
    TemporaryFolder tmp;
    const std::string hex(32, 'a');
    // Beside the target and its backup these are near misses: 31 digits, upper-case digits,
    // something after ".tmp", another target's name.
    const std::vector<std::string> kept = {"save.json",
                                           "save.json." + std::string(31, 'a') + ".tmp",
                                           "save.json." + std::string(32, 'A') + ".tmp",
                                           "save.json." + hex + ".tmp.old",
                                           "other.json." + hex + ".tmp",
                                           "save.json.backup"};
    const std::vector<std::string> leftovers = {"save.json." + hex + ".tmp",
                                                "save.json.0123456789abcdef0123456789abcdef.tmp",
                                                "save.json.backup." + hex + ".tmp"};
    for (const auto& name : kept) std::ofstream(tmp.Path() / name) << "x";
    for (const auto& name : leftovers) std::ofstream(tmp.Path() / name) << "x";
    PosixFileSystem files;
    // The backup's leftover also begins with "save.json.", but "backup." stands where the digits
    // should, so it counts only for the second call.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(files, tmp.Path() / "save.json"), 2);
    EXPECT_EQ(AtomicFile::RemoveLeftovers(files, tmp.Path() / "save.json.backup"), 1);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(tmp.Path()), expected);
    EXPECT_EQ(AtomicFile::RemoveLeftovers(files, tmp.Path() / "missing" / "save.json"), 0);
}
