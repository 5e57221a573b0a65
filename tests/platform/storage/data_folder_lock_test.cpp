/*
 * Checks the per-process folder lock against ForeignFolderLock, whose own descriptor conflicts
 * through flock even inside one test process.
 */
#include <gtest/gtest.h>

#include "platform/storage/data_folder_lock.h"
#include "tests/platform/storage/faulty_file_system.h"
#include "tests/platform/storage/foreign_folder_lock.h"

using namespace Pelloran::Platform::Storage;
using Pelloran::Tests::ForeignFolderLock;
using Pelloran::Tests::TemporaryFolder;

TEST(DataFolderLock, OneProcessHoldsAFolderAndItsHoldersShareTheLock) {
    TemporaryFolder tmp;
    const auto folder = tmp.Path() / "data";
    auto first = DataFolderLock::TryAcquire(folder);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(DataFolderLock::TryAcquire(folder), first);
    // Another spelling of the path must find the same lock.
    EXPECT_EQ(DataFolderLock::TryAcquire(tmp.Path() / "data" / ".." / "data"), first);

    ForeignFolderLock other(folder);
    EXPECT_FALSE(other.TryLock());
    // The locks returned in the two comparisons above were temporaries and are already gone, so
    // first is the last holder and its reset frees the folder.
    first.reset();
    EXPECT_TRUE(other.TryLock()) << "the last holder releases the folder";
}

TEST(DataFolderLock, AFolderHeldElsewhereIsRefusedUntilReleased) {
    TemporaryFolder tmp;
    ForeignFolderLock other(tmp.Path());
    ASSERT_TRUE(other.TryLock());
    EXPECT_EQ(DataFolderLock::TryAcquire(tmp.Path()), nullptr);
    other.Unlock();
    EXPECT_NE(DataFolderLock::TryAcquire(tmp.Path()), nullptr);
}
