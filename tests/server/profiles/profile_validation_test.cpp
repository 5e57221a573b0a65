/*
 * Tests what a player profile must satisfy to be uploaded, and how the store keeps it. The
 * validation tests take one valid profile, change it in a single respect and pass it to a check
 * that judges the upload alone or against the stored profile; an empty result means accepted. The
 * store tests then run saves on a database in a fresh folder, where the expected revision and the
 * request id decide whether a save is written, repeated, in conflict or refused.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/profile/player_profile.h"
#include "server/profiles/profile_store.h"
#include "server/profiles/profile_validation.h"

namespace {

using namespace Pelloran::Server::Profiles;
using nlohmann::json;
using Pelloran::Core::Profile::PlayerProfile;

// The common starting point. It has to pass the check itself, or the refusals below would prove
// nothing about the change made to it.
json Valid() { return ToJson(PlayerProfile::CreateDefault({"flare", "frost"}, "p1")); }

TEST(ProfileValidation, TakesAWholeProfileAPartialOneAndUnknownKeys) {
    EXPECT_FALSE(CheckUploadedProfile(Valid(), "p1"));
    // Keys that are absent are not refused; the owner alone is enough.
    EXPECT_FALSE(CheckUploadedProfile(json{{"PlayerId", "p1"}}, "p1"));
    json later = Valid();
    later["AKeyOfALaterGame"] = {{"x", 1}};
    EXPECT_FALSE(CheckUploadedProfile(later, "p1"));
}

TEST(ProfileValidation, RefusesAShapeOrValueNoGameWrites) {
    // Each row spoils one thing in an otherwise valid profile, so the refusal can be put down to
    // that change.
    const struct {
        const char* Name;
        std::function<void(json&)> Change;
        const char* Code;
    } cases[] = {
        {"text for a number", [](json& p) { p["AccountLevel"] = "9"; }, "invalid-profile"},
        {"fraction for a whole number", [](json& p) { p["VersusWins"] = 2.5; }, "invalid-profile"},
        {"number past int32", [](json& p) { p["Currencies"]["Gold"] = 4294967296LL; }, "invalid-profile"},
        {"object for a list", [](json& p) { p["Units"] = json::object(); }, "invalid-profile"},
        {"number in a list of texts",
         [](json& p) {
             // The first entry is a proper text, so looking at the first entry alone would not be
             // enough to refuse this list.
             p["UnlockedUnits"] = {"flare", 3};
         },
         "invalid-profile"},
        {"negative currency", [](json& p) { p["Currencies"]["Diamonds"] = -5; }, "invalid-profile"},
        {"level zero", [](json& p) { p["AccountLevel"] = 0; }, "invalid-profile"},
        {"level past the cap", [](json& p) { p["AccountLevel"] = PlayerProfile::MaxAccountLevel + 1; },
         "invalid-profile"},
        {"wave past any run", [](json& p) { p["EndlessBestWave"] = PlayerProfile::MaxRecordedWave + 1; },
         "invalid-profile"},
        {"loud volume", [](json& p) { p["Settings"]["MusicVolume"] = 3.0; }, "invalid-profile"},
        {"unit without id",
         [](json& p) {
             // nlohmann turns a brace list of text-keyed pairs into an object, and the braces
             // around it make a list of one. The shape is therefore right and the empty id is what
             // gets refused.
             p["Units"] = {{{"UnitId", ""}, {"Level", 1}}};
         },
         "invalid-profile"},
        {"hero at level zero",
         [](json& p) {
             p["Units"] = {{{"UnitId", "flare"}, {"Level", 0}}};
         },
         "invalid-profile"},
        {"hero with a negative constellation",
         [](json& p) {
             // The level stays at a valid 1, so the constellation is the only value out of range.
             p["Units"] = {{{"UnitId", "flare"}, {"Level", 1}, {"Constellation", -1}}};
         },
         "invalid-profile"},
        {"hero with negative copies",
         [](json& p) {
             p["Units"] = {{{"UnitId", "flare"}, {"Level", 1}, {"Copies", -2}}};
         },
         "invalid-profile"},
        {"negative item amount",
         [](json& p) {
             p["Inventory"] = {{{"ItemId", "x"}, {"Amount", -1}}};
         },
         "invalid-profile"},
        {"another owner", [](json& p) { p["PlayerId"] = "p2"; }, "profile-owner-mismatch"},
        {"not an object", [](json& p) { p = json::array(); }, "invalid-profile"},
    };
    for (const auto& c : cases) {
        json profile = Valid();
        c.Change(profile);
        const auto refusal = CheckUploadedProfile(profile, "p1");
        // Stops here when nothing was refused, because the next lines dereference the result.
        ASSERT_TRUE(refusal) << c.Name;
        EXPECT_EQ(refusal->ErrorCode, c.Code) << c.Name;
        EXPECT_FALSE(refusal->Message.empty());
    }
}

TEST(ProfileValidation, RefusesUndoingWhatPlayOnlyAddsTo) {
    // Stored values lie above zero so that the rows below have room to lower them.
    json stored = Valid();
    stored["AccountLevel"] = 10;
    stored["ChallengeBestWave"] = 12;
    stored["VersusWins"] = 3;
    stored["RecordedMatchIds"] = {"m-1", "m-2"};
    // Gold may fall, because it is spent. Level, best wave, wins and save format may not, and a
    // recorded match may not vanish: going from level 10 to 11 passes, from 10 to 9 does not.
    const struct {
        const char* Name;
        std::function<void(json&)> Change;
        bool Refused;
    } cases[] = {
        {"unchanged", [](json&) {}, false},
        {"more of everything",
         [](json& p) {
             p["AccountLevel"] = 11;
             p["RecordedMatchIds"].push_back("m-3");
         },
         false},
        {"spent gold", [](json& p) { p["Currencies"]["Gold"] = 0; }, false},
        {"lower level", [](json& p) { p["AccountLevel"] = 9; }, true},
        {"lower best wave", [](json& p) { p["ChallengeBestWave"] = 11; }, true},
        {"fewer wins", [](json& p) { p["VersusWins"] = 0; }, true},
        {"older save format", [](json& p) { p["SchemaVersion"] = 17; }, true},
        {"forgotten match", [](json& p) { p["RecordedMatchIds"] = {"m-2"}; }, true},
    };
    for (const auto& c : cases) {
        json uploaded = stored;
        c.Change(uploaded);
        const auto refusal = CheckChangeFrom(stored, uploaded);
        EXPECT_EQ(refusal.has_value(), c.Refused) << c.Name;
        if (refusal) {
            EXPECT_EQ(refusal->ErrorCode, "impossible-change");
        }
    }
}

TEST(ProfileValidation, KeysArePrintableAndBounded) {
    EXPECT_TRUE(IsValidKey("local-game-account-abc"));
    // 128 characters is accepted and 129 is refused below, along with an empty key, whitespace and
    // bytes outside ASCII.
    EXPECT_TRUE(IsValidKey(std::string(128, 'a')));
    for (const std::string& bad :
         {std::string(), std::string(129, 'a'), std::string("a b"), std::string("a\nb"), std::string("\xc3\xa9")})
        EXPECT_FALSE(IsValidKey(bad)) << bad;
}

class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-profiles-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs the writable buffer of
        // the string, which holds the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        database_.emplace(folder_ / "server.db");
        store_.emplace(*database_);
    }
    void TearDown() override {
        // The reverse of the set-up: the store works on the database, and the database has its
        // file in the folder.
        store_.reset();
        database_.reset();
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
    std::optional<Pelloran::Server::Store::Database> database_;
    std::optional<ProfileStore> store_;
};

TEST_F(ProfileStoreTest, SavesInRevisionOrderAndRemembersEachRequest) {
    using Kind = SaveOutcome::Kind;
    EXPECT_FALSE(store_->Find("p1"));
    EXPECT_EQ(store_->Save("p1", "r1", 0, R"({"v":1})").Result, Kind::Saved);
    const auto stale = store_->Save("p1", "r2", 0, R"({"v":2})");
    EXPECT_EQ(stale.Result, Kind::Conflict);
    EXPECT_EQ(stale.Revision, 1);
    // The request id is looked at before the revision: expected revision 0 is stale by now and
    // would otherwise be a conflict. The different body is not written either.
    const auto repeated = store_->Save("p1", "r1", 0, R"({"v":3})");
    EXPECT_EQ(repeated.Result, Kind::Duplicate);
    EXPECT_EQ(repeated.Revision, 1);
    // The conflict above did not use up r2, so the same id can be sent again with the right
    // revision.
    EXPECT_EQ(store_->Save("p1", "r2", 1, R"({"v":2})").Revision, 2);
    // Request ids belong to their player.
    EXPECT_EQ(store_->Save("p2", "r1", 0, R"({"w":1})").Result, Kind::Saved);
    EXPECT_EQ(store_->Find("p1")->ProfileJson, R"({"v":2})");
    EXPECT_EQ(store_->Find("p1")->Revision, 2);
}

TEST_F(ProfileStoreTest, ARefusedChangeWritesNothingAndFreesItsRequestId) {
    using Kind = SaveOutcome::Kind;
    ASSERT_EQ(store_->Save("p1", "r1", 0, R"({"v":1})").Result, Kind::Saved);
    std::string seen;
    // The callback receives the stored JSON, and returning a refusal stops the save. Its code
    // comes back in the outcome.
    const auto refused = store_->Save("p1", "r2", 1, R"({"v":0})", [&seen](const std::string& stored) {
        seen = stored;
        return std::optional<ProfileRefusal>(ProfileRefusal{"impossible-change", "no"});
    });
    EXPECT_EQ(refused.Result, Kind::Refused);
    EXPECT_EQ(refused.Refusal.ErrorCode, "impossible-change");
    EXPECT_EQ(seen, R"({"v":1})");
    EXPECT_EQ(store_->Find("p1")->Revision, 1);
    // Expected revision 1 still fits and r2 is not answered as a duplicate, so the refusal left no
    // trace of either.
    EXPECT_EQ(store_->Save("p1", "r2", 1, R"({"v":2})").Result, Kind::Saved);
}

} // namespace
