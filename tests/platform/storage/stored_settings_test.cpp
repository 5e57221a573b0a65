/*
 * Checks how FileStoredSettings treats what it finds on disk: unreadable content, entries that are
 * not strings, and half-written leftovers. Each test writes the file by hand, reads a key, and
 * then looks at the folder or at the bytes in the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/storage/stored_settings.h"
#include "tests/platform/storage/faulty_file_system.h"

using namespace Pelloran::Platform::Storage;
using Pelloran::Tests::FaultyFileSystem;
using Pelloran::Tests::TemporaryFolder;
using Op = FaultyFileSystem::Op;

namespace {

std::string Slurp(const std::filesystem::path& path) { return Pelloran::Tests::ReadFileBytes(path); }
std::vector<std::string> Names(const std::filesystem::path& folder) { return Pelloran::Tests::FolderNames(folder); }

} // namespace

TEST(FileStoredSettings, AnUnreadableFileIsKeptAsideBeforeAnythingIsSaved) {
    TemporaryFolder tmp;
    const auto file = tmp.Path() / "stored-settings.json";
    // The object is cut off after its first entry, so it does not parse. The temporary stream
    // closes at the end of the statement, so the bytes are in the file before settings reads it.
    std::ofstream(file) << "{\"login-locale\": \"ja\",";
    FileStoredSettings settings(file);
    EXPECT_EQ(settings.GetString("login-locale"), std::nullopt);
    settings.SetString("login-locale", "ko");
    settings.Save();

    const auto names = Names(tmp.Path());
    ASSERT_EQ(names.size(), 2u);
    // The names come sorted and a prefix sorts before the longer name, so the set-aside file is
    // second.
    EXPECT_EQ(names[0], "stored-settings.json");
    EXPECT_TRUE(names[1].starts_with("stored-settings.json.unreadable-")) << names[1];
    EXPECT_EQ(Slurp(tmp.Path() / names[1]), "{\"login-locale\": \"ja\",");
    // A new object has to read the file, so this proves the value was saved.
    EXPECT_EQ(FileStoredSettings(file).GetString("login-locale"), "ko");
}

TEST(FileStoredSettings, AnUnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
    TemporaryFolder tmp;
    const auto file = tmp.Path() / "stored-settings.json";
    std::ofstream(file) << "not json";
    FaultyFileSystem files;
    // Only the first rename fails, the one that would set the unreadable file aside.
    files.FailAt(Op::Rename);
    FileStoredSettings settings(file, files);
    EXPECT_EQ(settings.GetString("k"), std::nullopt);
    settings.SetString("k", "v");
    EXPECT_THROW(settings.Save(), StorageError);
    EXPECT_EQ(Slurp(file), "not json");
}

TEST(FileStoredSettings, EntriesThatAreNotStringsAreWrittenBackAsTheyWere) {
    TemporaryFolder tmp;
    const auto file = tmp.Path() / "stored-settings.json";
    std::ofstream(file) << R"({"name": "x", "count": 5, "nested": {"list": [1, true, null]}, "gone": 1.5})";
    FileStoredSettings settings(file);
    EXPECT_EQ(settings.GetString("name"), "x");
    // A number counts as absent for GetString and is not turned into text.
    EXPECT_EQ(settings.GetString("count"), std::nullopt);
    settings.SetString("added", "y");
    settings.SetString("count", "six"); // a string set over it replaces it
    settings.DeleteKey("gone");
    settings.Save();

    const auto saved = nlohmann::json::parse(Slurp(file));
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"name": "x", "count": "six", "added": "y",
                                              "nested": {"list": [1, true, null]}})"));
}

TEST(FileStoredSettings, TheFirstReadRemovesWhatKilledSavesLeft) {
    TemporaryFolder tmp;
    const auto file = tmp.Path() / "stored-settings.json";
    std::ofstream(file) << R"({"k": "v"})";
    std::ofstream(tmp.Path() / ("stored-settings.json." + std::string(32, 'd') + ".tmp")) << "{\"k\":";
    FileStoredSettings settings(file);
    // This read triggers the clean-up, so it has to come before the folder is listed.
    EXPECT_EQ(settings.GetString("k"), "v");
    EXPECT_EQ(Names(tmp.Path()), std::vector<std::string>{"stored-settings.json"});
}
