/*
 * Checks how ids turn into file names and how the data folder is chosen. The folder test changes
 * process-wide state, the environment and the override, and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/storage/persistent_data_folder.h"
#include "platform/storage/safe_file_name.h"

using namespace Pelloran::Platform::Storage;

TEST(SafeFileName, KeepsSafeIdsAndEscapesEverythingElse) {
    struct Case {
        std::string id;
        std::string name;
    };
    // Escaping works byte by byte: 星 is three bytes in UTF-8 and gives three escapes. The percent
    // sign is escaped too, so the id "%2F" cannot meet the name of "/". A lone "%" for the empty
    // id is free, since an escape carries two digits after it.
    const Case cases[] = {
        {"player_42-Ab", "player_42-Ab"},
        {"a/b", "a%2Fb"},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"../../etc", "%2E%2E%2F%2E%2E%2Fetc"},
        {std::string("a\0b", 3), "a%00b"},
        {"100%", "100%25"},
        {"%2F", "%252F"},
        {"星", "%E6%98%9F"},
        {"a b\\c", "a%20b%5Cc"},
        {"", "%"},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeFileName::Encode(c.id), c.name) << c.id;
}

TEST(SafeFileName, DifferentIdsNeverShareAName) {
    const std::string ids[] = {"a/b", "a_b", "a%2Fb", "a%b", "a%25b", "A/B", "", "%", "%25", ".", "_2E", "a b"};
    std::set<std::string> names;
    for (const std::string& id : ids) names.insert(SafeFileName::Encode(id));
    EXPECT_EQ(names.size(), std::size(ids));
}

TEST(SafeFileName, VeryLongIdsBecomeNestedNamesOfBoundedLength) {
    const std::string id(300, '/');
    const auto path = SafeFileName::EncodePath(id);
    size_t segments = 0;
    std::string joined;
    for (const auto& part : path) {
        ++segments;
        EXPECT_LE(part.string().size(), SafeFileName::MaxSegment);
        joined += part.string();
    }
    // 300 slashes encode to 900 characters, so five segments hold 180 on average.
    EXPECT_EQ(segments, 5u);
    // Joining the parts gives the plain encoding, so cutting adds and drops nothing.
    EXPECT_EQ(joined, SafeFileName::Encode(id));
    EXPECT_EQ(SafeFileName::EncodePath("short"), std::filesystem::path("short"));
}

TEST(PersistentDataFolder, OverrideThenXdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards the pointer
    // only tells unset from empty.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    ::setenv("HOME", "/home/tester", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(PersistentDataFolder::Path(), std::filesystem::path("/data/xdg/pelloran"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(PersistentDataFolder::Path(), std::filesystem::path("/home/tester/.local/share/pelloran"));
    PersistentDataFolder::SetOverride("/tmp/elsewhere");
    EXPECT_EQ(PersistentDataFolder::Path(), std::filesystem::path("/tmp/elsewhere"));
    PersistentDataFolder::SetOverride({});

    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}
