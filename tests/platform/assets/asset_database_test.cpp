/*
 * Checks that the asset database turns JSON files into typed, cached objects and refuses what it
 * cannot load cleanly. The small types below each supply an AssetType name and a FromAsset
 * function, which Load calls to build the object. Linked calls Load again from inside FromAsset,
 * so references are resolved recursively and can form cycles. Failures come back as null, and
 * tests that care about the warnings capture them through a log sink that is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/assets/asset_database.h"
#include "platform/base/log.h"

using namespace Pelloran::Platform;

namespace {

struct Sample {
    static constexpr std::string_view AssetType = "Sample";
    std::string Name;
    // Json::Read fills the field in place, so a file without a name leaves it empty and the load
    // still succeeds.
    static std::shared_ptr<Sample> FromAsset(const Json::json& j, AssetDatabase&, std::string_view) {
        auto s = std::make_shared<Sample>();
        Json::Read(j, "Name", s->Name);
        return s;
    }
};

// An asset that refers to another of its kind.
struct Linked {
    static constexpr std::string_view AssetType = "Linked";
    std::string Name;
    std::shared_ptr<Linked> Next;
    static std::shared_ptr<Linked> FromAsset(const Json::json& j, AssetDatabase& db, std::string_view) {
        auto s = std::make_shared<Linked>();
        Json::Read(j, "Name", s->Name);
        std::string next;
        // The nested Load runs while this object is still being built. An asset that leads back to
        // itself is therefore requested again before its first load has finished.
        if (Json::Read(j, "Next", next)) s->Next = db.Load<Linked>(next);
        return s;
    }
};

// An asset type shared read-only.
struct Frozen {
    static constexpr std::string_view AssetType = "Frozen";
    static std::shared_ptr<const Frozen> FromAsset(const Json::json&, AssetDatabase&, std::string_view) {
        return std::make_shared<const Frozen>();
    }
};

// Every call returns a new database on the fixture folder, so a test starts without objects loaded
// by another.
AssetDatabase Fixtures() { return AssetDatabase(std::filesystem::path(PELLORAN_TEST_FIXTURES) / "assets"); }

} // namespace

TEST(AssetDatabase, LoadsOneSharedInstancePerPath) {
    auto db = Fixtures();
    auto a = db.Load<Sample>("Definitions/Sub/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name, "one");
    // Pointer equality proves that the second load reused the cached object instead of parsing the
    // file again.
    EXPECT_EQ(db.Load<Sample>("Definitions/Sub/A").get(), a.get());
    // An untyped file loads as whatever the caller asks; a file of another type does not.
    EXPECT_NE(db.Load<Sample>("Definitions/Sub/C"), nullptr);
    EXPECT_EQ(db.Load<Sample>("Definitions/Sub/B"), nullptr);
}

TEST(AssetDatabase, ReadOnlyTypesStayReadOnly) {
    auto db = Fixtures();
    const auto first = db.Load<Frozen>("Definitions/Sub/C");
    // Checked at compile time: the database must keep the const that FromAsset returns. The outer
    // const comes merely from the variable's own declaration.
    static_assert(std::is_same_v<decltype(first), const std::shared_ptr<const Frozen>>);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(db.Load<Frozen>("Definitions/Sub/C"), first);
    static_assert(
        std::is_same_v<decltype(db.LoadAll<Frozen>("Definitions/Sub")), std::vector<std::shared_ptr<const Frozen>>>);
}

TEST(AssetDatabase, LoadAllKeepsOnlyTheRequestedType) {
    auto db = Fixtures();
    auto all = db.LoadAll<Sample>("Definitions/Sub");
    // The folder also holds B, of another type, and C, which is untyped. Load accepts C as a
    // Sample when asked by path, but LoadAll leaves it out because nothing marks it as one.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->Name, "one");
    EXPECT_TRUE(db.LoadAll<Sample>("Definitions/Missing").empty());
}

TEST(AssetDatabase, MissingOrBrokenAssetsAreNone) {
    auto db = Fixtures();
    std::vector<std::string> lines;
    // The sink captures a local vector by reference, so it has to be removed before the test
    // returns.
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(db.Load<Sample>("Definitions/Nope"), nullptr);
    EXPECT_EQ(db.Load<Sample>("Definitions/Broken"), nullptr);
    // Cleared before the ASSERT below, since a failed ASSERT leaves the function at once and would
    // leave the sink pointing at a dead vector.
    Log::SetSink({});
    // One line for two failed loads: a missing file is silent, a file that cannot be read is
    // reported by path.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Definitions/Broken"), std::string::npos);
}

TEST(AssetDatabase, PathsBuiltFromIdsStayInsideTheRoot) {
    auto db = Fixtures();
    // Besides climbing out of the root, these cover spellings a file system may treat as the same
    // file: backslashes, a trailing space, doubled slashes and "." segments. Accepting them would
    // also give one asset several cache keys.
    const char* unsafe[] = {"../outside",
                            "Definitions/../../outside",
                            "/etc/passwd",
                            "Definitions\\Sub\\A",
                            "Definitions/Sub/A ",
                            "Definitions//Sub/A",
                            "",
                            ".",
                            "Definitions/Sub/./A"};
    for (const char* path : unsafe) {
        EXPECT_FALSE(AssetDatabase::IsSafeResourcePath(path)) << path;
        EXPECT_EQ(db.Load<Sample>(path), nullptr) << path;
    }
    // The explicit length of 18 keeps the NUL after the 17 visible characters. Built from the
    // plain literal, the view would stop before it and test nothing.
    EXPECT_FALSE(AssetDatabase::IsSafeResourcePath(std::string_view("Definitions/Sub/A\0", 18)));
    // Ids follow a stricter rule than paths, since an id becomes a single path segment: no
    // separators, dots, spaces or non-ASCII letters.
    const char* badIds[] = {"a/b", "a\\b", "..", "a.b", "", "héro", "a b"};
    for (const char* id : badIds) EXPECT_FALSE(AssetDatabase::IsSafeId(id)) << id;
    const char* goodIds[] = {"hunter-x", "taiji", "Unit_01", "A-b_C"};
    for (const char* id : goodIds) EXPECT_TRUE(AssetDatabase::IsSafeId(id)) << id;
}

TEST(AssetDatabase, ReferenceCyclesAreRefusedWithAWarning) {
    auto db = Fixtures();
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(db.Load<Linked>("Definitions/Linked/X"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // The warning spells out the whole chain and ends with the repeated asset, so the author can
    // see which link to cut.
    EXPECT_NE(lines[0].find("'Definitions/Linked/X' -> 'Definitions/Linked/Y' -> 'Definitions/Linked/X'"),
              std::string::npos)
        << lines[0];
    // Neither member of the cycle was kept half-built.
    EXPECT_EQ(db.Load<Linked>("Definitions/Linked/Y"), nullptr);
    EXPECT_EQ(db.Load<Linked>("Definitions/Linked/Self"), nullptr);
    // One warning for each of the three failed loads. Y had already failed as part of X's cycle,
    // yet asking for it directly reports again.
    EXPECT_EQ(lines.size(), 3u);

    // An asset that only leads into a cycle loads, with the reference missing.
    auto head = db.Load<Linked>("Definitions/Linked/Head");
    ASSERT_NE(head, nullptr);
    // The refused nested load returned null, which Linked simply stores, so code that follows Next
    // must expect null.
    EXPECT_EQ(head->Next, nullptr);
    Log::SetSink({});

    auto first = db.Load<Linked>("Definitions/Linked/First");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->Next, nullptr);
    // Nested and direct loads share one cache, so a reference and a later lookup give the same
    // object.
    EXPECT_EQ(first->Next.get(), db.Load<Linked>("Definitions/Linked/Tail").get());
}
