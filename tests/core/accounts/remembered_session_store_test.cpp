/*
 * Checks that a remembered session is kept sealed on disk, under a key file in the same folder,
 * and is given back only when the two files fit together. Save creates the key if there is none
 * and replaces the session file; Load in a new store reads both again. What Load cannot open it
 * reports as no session and deletes, whereas Save throws a StorageError and leaves the files as
 * they were when the key or the text is unacceptable.
 */
#include "core/accounts/remembered_session_store.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/storage_error.h"
#include "tests/support/temp_folder.h"

using namespace Pelloran::Core::Accounts;

namespace {

using Pelloran::Testing::TempFolder;

// Reads in binary so that the comparisons see the exact bytes. A file that cannot be opened gives
// an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr const char* Token = "tok-3f9a1c0e7d2b4a6f8e1d3c5b7a9f0e2d";

} // namespace

TEST(RememberedSessionStore, KeepsTheSessionSealedAndReadsItBack) {
    TempFolder folder;
    RememberedSessionStore store(folder.Path());
    EXPECT_FALSE(store.Load().has_value());
    store.Save("player-7", Token);

    const std::string onDisk = ReadBytes(store.FilePath());
    EXPECT_EQ(onDisk.find(Token), std::string::npos);
    EXPECT_EQ(onDisk.find("player-7"), std::string::npos);

    const auto key = folder.Path() / std::string(SessionCrypto::KeyFileName);
    struct stat info {};
    ASSERT_EQ(::stat(key.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, which must be read and write
    // for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(info.st_size, 32);

    // A second store object shows that the session comes from the files and not from memory.
    const auto loaded = RememberedSessionStore(folder.Path()).Load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->PlayerId, "player-7");
    EXPECT_EQ(loaded->AccessToken, Token);
}

TEST(RememberedSessionStore, IsUnreadableWithoutItsKey) {
    TempFolder folder;
    RememberedSessionStore store(folder.Path());
    store.Save("player-7", Token);
    std::filesystem::remove(folder.Path() / std::string(SessionCrypto::KeyFileName));

    // The first Load already removes the session file, since it cannot be opened again without the
    // lost key.
    EXPECT_FALSE(store.Load().has_value());
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
}

TEST(RememberedSessionStore, RefusesAndForgetsAnAlteredOrForeignFile) {
    struct Case {
        const char* name;
        void (*spoil)(const std::filesystem::path& file, const std::filesystem::path& otherFile);
    };
    const Case cases[] = {
        {"a flipped byte in the middle",
         [](const std::filesystem::path& file, const std::filesystem::path&) {
             std::string bytes = ReadBytes(file);
             // The new byte always differs from the old one: A becomes B and anything else becomes
             // A.
             bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'A' ? 'B' : 'A';
             WriteBytes(file, bytes);
         }},
        {"cut short", [](const std::filesystem::path& file,
                         const std::filesystem::path&) { WriteBytes(file, ReadBytes(file).substr(0, 12)); }},
        {"not Base64", [](const std::filesystem::path& file,
                          const std::filesystem::path&) { WriteBytes(file, R"({"PlayerId":"x","AccessToken":"y"})"); }},
        {"sealed on another device",
         [](const std::filesystem::path& file, const std::filesystem::path& otherFile) {
             // The id and token are the same on both sides, so only the other folder's key makes
             // this file foreign.
             WriteBytes(file, ReadBytes(otherFile));
         }},
    };
    for (const Case& c : cases) {
        // New folders for each case, because a refused Load deletes the session file.
        TempFolder folder, other;
        RememberedSessionStore store(folder.Path());
        store.Save("player-7", Token);
        RememberedSessionStore foreign(other.Path());
        foreign.Save("player-7", Token);

        c.spoil(store.FilePath(), foreign.FilePath());
        EXPECT_FALSE(store.Load().has_value()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(store.FilePath())) << c.name;
    }
}

TEST(RememberedSessionStore, RemembersNothingUnderAKeyOthersCanRead) {
    TempFolder folder;
    const auto key = folder.Path() / std::string(SessionCrypto::KeyFileName);
    // The key has the same 32 bytes in length as a generated one, so its permissions are the
    // reason left to refuse it.
    WriteBytes(key, std::string(32, 'k'));
    std::filesystem::permissions(key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                          std::filesystem::perms::group_read | std::filesystem::perms::others_read);

    RememberedSessionStore store(folder.Path());
    EXPECT_THROW(store.Save("player-7", Token), Pelloran::Platform::Storage::StorageError);
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
    EXPECT_EQ(ReadBytes(key), std::string(32, 'k'));
}

TEST(RememberedSessionStore, RefusesTextThatIsNotUtf8AndWritesNothing) {
    struct Case {
        const char* name;
        std::string playerId;
        std::string token;
    };
    // Each string breaks UTF-8 in another way: 80 has no lead byte, E2 82 lacks its third byte, C0
    // AF spells a slash in two bytes instead of one, and ED A0 80 encodes the surrogate D800.
    const Case cases[] = {
        {"a lone continuation byte in the id", "player-\x80", Token},
        {"a truncated sequence in the token", "player-7", "tok-\xE2\x82"},
        {"an overlong slash in the token", "player-7", "tok-\xC0\xAF"},
        {"an encoded surrogate in the id", "player-\xED\xA0\x80", Token},
    };
    TempFolder fresh;
    RememberedSessionStore empty(fresh.Path());
    TempFolder folder;
    RememberedSessionStore store(folder.Path());
    store.Save("player-7", Token);
    // The bytes are compared as a whole, so a refused Save may not touch the earlier session in
    // any way.
    const std::string sealed = ReadBytes(store.FilePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(empty.Save(c.playerId, c.token), Pelloran::Platform::Storage::StorageError);
        EXPECT_FALSE(std::filesystem::exists(empty.FilePath()));
        EXPECT_THROW(store.Save(c.playerId, c.token), Pelloran::Platform::Storage::StorageError);
        EXPECT_EQ(ReadBytes(store.FilePath()), sealed);
    }
    const auto kept = store.Load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->AccessToken, Token);
    // Text beyond ASCII is still taken.
    EXPECT_NO_THROW(store.Save("玩家-7", Token));
    EXPECT_EQ(store.Load()->PlayerId, "玩家-7");
}

TEST(RememberedSessionStore, ClearsOnlyTheTokenItHolds) {
    TempFolder folder;
    RememberedSessionStore store(folder.Path());
    store.Save("player-7", Token);
    EXPECT_FALSE(store.ClearIfMatches("another-token"));
    // An empty token matches nothing, so it cannot clear a stored session.
    EXPECT_FALSE(store.ClearIfMatches(""));
    EXPECT_TRUE(store.Load().has_value());

    EXPECT_TRUE(store.ClearIfMatches(Token));
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
    EXPECT_FALSE(store.Load().has_value());
}

TEST(RememberedSessionStore, ConcurrentSavesLeaveOneWholeSession) {
    TempFolder folder;
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i)
        writers.emplace_back([&folder, i] {
            // Each thread has its own store, so the writers meet only in the folder. No key exists
            // at the start, so they also compete to create it.
            RememberedSessionStore store(folder.Path());
            for (int round = 0; round < 10; ++round)
                store.Save("player-" + std::to_string(i), "token-" + std::to_string(i));
        });
    for (auto& writer : writers) writer.join();

    const auto loaded = RememberedSessionStore(folder.Path()).Load();
    ASSERT_TRUE(loaded.has_value());
    // Id and token must come from the same writer: player-3 leaves 3 after the prefix and requires
    // token-3. A mix of two writers fails here.
    EXPECT_EQ(loaded->AccessToken, "token-" + loaded->PlayerId.substr(std::string("player-").size()));
}
