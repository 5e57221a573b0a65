/*
 * Feeds JSON documents to the parsers of lobby entries, training content, page layout rules and
 * whole releases, and checks which are taken and which are refused. A refusal shows as a null
 * result, an error text or both, and one broken element refuses the whole document. Most tests
 * walk a table of cases; the lobby ones lay changes over one valid entry, so a row fails for the
 * reason its name gives. The last test reads public keys from a setting, where the rule is the
 * opposite: an unusable key is dropped and the good one stays.
 */
#include "core/online/game_content_release.h"

#include "core/online/game_content_manifest.h"
#include "platform/base/base64.h"

#include <gtest/gtest.h>

using namespace Pelloran::Core::Online;
using Json = Pelloran::Platform::Json::json;

namespace {

// A valid entry with the given fields laid over it. update replaces a key that is there and adds
// one that is not, so Entry({{"icon", 3}}) differs from the valid entry in its icon alone, while
// {"target", "store"} adds a field the valid entry does without.
Json Entry(Json changes = Json::object()) {
    Json entry = {{"id", "harbor-sale"}, {"title", "港口特賣"}, {"route", "store"}, {"icon", 1}};
    entry.update(changes);
    return entry;
}

// Returns the error text of a parse and checks on the way that a null directory and a non-empty
// error come together. A parser that refused silently, or reported an error and still returned a
// directory, fails here whichever row called it.
std::string LobbyError(const Json& document) {
    std::string error;
    const auto directory = LobbyDirectory::Parse(document, error);
    EXPECT_EQ(directory == nullptr, !error.empty());
    return error;
}

} // namespace

TEST(LobbyDirectory, TheBuiltInDirectoryHoldsTheFourDefaultEntriesAndHidesNothing) {
    const auto builtIn = LobbyDirectory::BuiltIn();
    ASSERT_EQ(builtIn->entries.size(), 4u);
    // Each tuple is id, title, route, event filter and icon. The last entry is the one whose id
    // and route differ: timed-missions goes to events, narrowed by the filter mission.
    const std::vector<std::tuple<std::string, std::string, std::string, std::string, int>> expected = {
        {"daily", "每日任務", "daily", "", 0},
        {"rookie", "新手任務", "rookie", "", 1},
        {"growth", "啟航補給", "growth", "", 2},
        {"timed-missions", "限時任務", "events", "mission", 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& e = builtIn->entries[i];
        EXPECT_EQ(std::tie(e.id, e.title, e.route, e.eventFilter, e.icon), expected[i]);
    }
    EXPECT_TRUE(builtIn->hiddenHome.empty());
    // Compares pointers, not contents: a second call has to hand out the same directory.
    EXPECT_EQ(LobbyDirectory::BuiltIn(), builtIn);
}

// The window is half open, start <= now < end, and a 0 on either side means no bound there. With
// start 100 the entry shows at 100 but not at 99; with end 200 it shows at 199 but not at 200.
TEST(LobbyEntry, VisibleFromItsStartUntilBeforeItsEnd) {
    const struct {
        int64_t start, end, now;
        bool visible;
    } rows[] = {{0, 0, 5, true},      {100, 0, 99, false},   {100, 0, 100, true},  {0, 200, 199, true},
                {0, 200, 200, false}, {100, 200, 150, true}, {100, 200, 50, false}};
    for (const auto& row : rows) {
        LobbyEntry entry;
        entry.startUtc = row.start;
        entry.endUtc = row.end;
        EXPECT_EQ(entry.Visible(row.now), row.visible) << row.start << " " << row.end << " " << row.now;
    }
}

TEST(LobbyDirectory, ParsesAValidDirectory) {
    std::string error;
    const auto directory = LobbyDirectory::Parse({{"entries",
                                                   {Entry(), Entry({{"id", "notice"},
                                                                    {"route", "detail"},
                                                                    {"body", "港口今晚開放"},
                                                                    {"target", "store"},
                                                                    {"action", "前往"},
                                                                    {"startUtc", 10},
                                                                    {"endUtc", 20}})}},
                                                  {"hiddenHome", {"StarPass", "TrophyRoad"}}},
                                                 error);
    ASSERT_NE(directory, nullptr) << error;
    ASSERT_EQ(directory->entries.size(), 2u);
    EXPECT_EQ(directory->entries[1].target, "store");
    EXPECT_EQ(directory->entries[1].endUtc, 20);
    EXPECT_EQ(directory->hiddenHome, (std::vector<std::string>{"StarPass", "TrophyRoad"}));
}

TEST(LobbyDirectory, RefusesTheWholeDirectoryForAnyBrokenEntry) {
    Json tooMany = Json::array();
    // The ids e0 to e32 all differ, so the number of entries is the only thing to refuse here and
    // not a repeated id.
    for (int i = 0; i < 33; ++i) tooMany.push_back(Entry({{"id", "e" + std::to_string(i)}}));
    // Each row has one fault and is otherwise acceptable. The row with a target that is no route
    // also carries an action, so the missing action of the next row cannot be the cause; the long
    // title is 13 characters, 39 bytes in UTF-8.
    const struct {
        const char* name;
        Json document;
    } rows[] = {
        {"not an object", Json::array()},
        {"33 entries", {{"entries", tooMany}}},
        {"an id with capitals", {{"entries", {Entry({{"id", "Harbor"}})}}}},
        {"an id with a slash", {{"entries", {Entry({{"id", "a/b"}})}}}},
        {"a blank title", {{"entries", {Entry({{"title", " "}})}}}},
        {"a long title", {{"entries", {Entry({{"title", "一二三四五六七八九十一二三"}})}}}},
        {"an unknown route", {{"entries", {Entry({{"route", "casino"}})}}}},
        {"icon 3", {{"entries", {Entry({{"icon", 3}})}}}},
        {"an end before the start", {{"entries", {Entry({{"startUtc", 20}, {"endUtc", 10}})}}}},
        {"a negative time", {{"entries", {Entry({{"startUtc", -1}})}}}},
        {"a detail without a body", {{"entries", {Entry({{"route", "detail"}})}}}},
        {"a target that is no route", {{"entries", {Entry({{"target", "http://x"}, {"action", "去"}})}}}},
        {"a target without an action", {{"entries", {Entry({{"target", "store"}})}}}},
        {"a repeated id", {{"entries", {Entry(), Entry()}}}},
        {"a card that cannot be hidden", {{"hiddenHome", {"StoreButton"}}}},
    };
    for (const auto& row : rows) EXPECT_FALSE(LobbyError(row.document).empty()) << row.name;
}

TEST(TrainingContent, AcceptsATargetOfOneToThirtyAndATitleOfAtMostFortyCharacters) {
    // The ends of each range stand beside the first value past them: targets 1 and 30 pass, 0 and
    // 31 do not; a title of 40 characters passes, 41 do not. 2.5 lies within the range and is
    // refused for not being a whole number.
    const struct {
        Json document;
        bool accepted;
    } rows[] = {
        {{{"defeatTarget", 1}, {"defendTitle", "守住港口"}}, true},
        {{{"defeatTarget", 30}, {"defendTitle", std::string(40, 'a')}}, true},
        {{{"defeatTarget", 0}, {"defendTitle", "守住港口"}}, false},
        {{{"defeatTarget", 31}, {"defendTitle", "守住港口"}}, false},
        {{{"defeatTarget", 2.5}, {"defendTitle", "守住港口"}}, false},
        {{{"defeatTarget", 5}, {"defendTitle", std::string(41, 'a')}}, false},
        {{{"defeatTarget", 5}, {"defendTitle", ""}}, false},
        {{{"defeatTarget", 5}}, false},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_EQ(TrainingContent::Parse(row.document, error) != nullptr, row.accepted) << row.document.dump();
    }
}

TEST(PageLayoutRules, ReachOnlyTheNamedCollectionAndFormationRegions) {
    std::string error;
    const auto rules = PageLayoutRules::Parse(
        {{"groups",
          {{"collection", {{{"region", "UnitManagementTopBarRoot"}, {"hidden", true}}}},
           {"formation", {{{"region", "FormationHintPill"}, {"anchorMin", {0.1, 0.0}}, {"anchorMax", {0.9, 0.2}}}}}}}},
        error);
    ASSERT_NE(rules, nullptr) << error;
    ASSERT_EQ(rules->Group("collection").size(), 1u);
    EXPECT_TRUE(rules->Group("collection")[0].hidden);
    // The JSON holds doubles and the comparison is exact, so the parser has to have narrowed 0.9
    // and 0.2 to the same values as the float literals.
    EXPECT_EQ(rules->Group("formation")[0].anchorMax, std::make_pair(0.9f, 0.2f));
    // A group the document does not mention gives an empty list, so a caller can loop over it
    // without asking first.
    EXPECT_TRUE(rules->Group("home").empty());

    // The first two rows name groups that take no rules, the third a region its known group does
    // not offer. The rest use a region of the right group with a bad rectangle: 1.5 is past 1, a
    // minimum of 0.6 lies right of a maximum of 0.4, and a minimum stands without its maximum.
    const struct {
        const char* name;
        Json groups;
    } refused[] = {
        {"the home page", {{"home", {{{"region", "StartBattle"}, {"hidden", true}}}}}},
        {"a store card", {{"card", {{{"region", "PriceLabel"}, {"hidden", true}}}}}},
        {"a confirmation under a known group", {{"formation", {{{"region", "ConfirmButton"}, {"hidden", true}}}}}},
        {"an anchor past 1",
         {{"formation", {{{"region", "TeamSlots"}, {"anchorMin", {0, 0}}, {"anchorMax", {1.5, 1}}}}}}},
        {"a reversed rectangle",
         {{"formation", {{{"region", "TeamSlots"}, {"anchorMin", {0.6, 0}}, {"anchorMax", {0.4, 1}}}}}}},
        {"half an anchor pair", {{"formation", {{{"region", "TeamSlots"}, {"anchorMin", {0, 0}}}}}}},
    };
    for (const auto& row : refused) {
        EXPECT_EQ(PageLayoutRules::Parse({{"groups", row.groups}}, error), nullptr) << row.name;
        EXPECT_FALSE(error.empty()) << row.name;
    }
}

TEST(GameContentRelease, ReadsEveryPartAndRefusesAReleaseWithABrokenOne) {
    std::string error;
    // Only two parts are supplied. The lobby and training parts checked below stay null, so a
    // release can replace some content and leave the rest alone.
    const std::map<std::string, std::string> files = {
        {"teams.json", Json{{"recommendations",
                             {{{"recommendationId", "storm"}, {"teamName", "風暴"}, {"unitIds", {"volt", "frost"}}}}}}
                           .dump()},
        {"chapters.json", Json{{"chapters", {"第一章", "第二章"}}}.dump()},
    };
    const auto release = GameContentRelease::FromFiles(4, files, error);
    ASSERT_NE(release, nullptr) << error;
    ASSERT_NE(release->Teams(), nullptr);
    EXPECT_EQ(release->Teams()->at(0).RecommendationId(), "storm");
    // The team's JSON has no version field: it takes the release number 4, as text.
    EXPECT_EQ(release->Teams()->at(0).Version(), "4");
    EXPECT_EQ(*release->Chapters(), (std::vector<std::string>{"第一章", "第二章"}));
    EXPECT_EQ(release->Lobby(), nullptr);
    EXPECT_EQ(release->Training(), nullptr);

    // One fault of each kind: text that is not JSON, a target out of range, an empty chapter name
    // and a file name that is no part of a release.
    const std::map<std::string, std::string> broken[] = {
        {{"lobby.json", "{not json"}},
        {{"training.json", Json{{"defeatTarget", 99}, {"defendTitle", "x"}}.dump()}},
        {{"chapters.json", Json{{"chapters", {""}}}.dump()}},
        {{"script.lua", "os.execute()"}},
    };
    for (const auto& files : broken) {
        EXPECT_EQ(GameContentRelease::FromFiles(5, files, error), nullptr) << files.begin()->first;
        // This loop's files hides the good map above. Each broken map holds a single file, so
        // begin() is the one at fault, and the error has to name it.
        EXPECT_NE(error.find(files.begin()->first), std::string::npos) << error;
    }
}

TEST(GameContentTrust, ReadsItsKeysFromTheSettingAndShipsNone) {
    Pelloran::Platform::AssetDatabase db("/nonexistent");
    const std::vector<uint8_t> point(65, 4);
    // Only k1 is usable. The key named short decodes to 3 bytes, and k2 has neither a public key
    // nor times; both are left out without costing k1 its place.
    const Json asset = {
        {"Keys",
         {{{"KeyId", "k1"},
           {"PublicKey", Pelloran::Platform::Base64::Encode(point)},
           {"NotBeforeUtcUnixMs", 0},
           {"NotAfterUtcUnixMs", 100}},
          {{"KeyId", "short"}, {"PublicKey", "AAAA"}, {"NotBeforeUtcUnixMs", 0}, {"NotAfterUtcUnixMs", 1}},
          {{"KeyId", "k2"}}}}};
    const auto trust = GameContentTrust::FromAsset(asset, db, "Definitions/GameContentTrust_Default");
    ASSERT_EQ(trust->Keys().size(), 1u);
    EXPECT_EQ(trust->Keys()[0].KeyId(), "k1");
    EXPECT_EQ(trust->Keys()[0].GetPublicKeyBytes(), point);
    EXPECT_EQ(trust->Keys()[0].NotAfterUtcUnixMs(), 100);
    // The authored setting carries no key: content updates are off until one is configured.
    EXPECT_FALSE(GameContentTrust::LoadOrNone(Pelloran::Platform::AssetDatabase::Default())->HasKeys());
    // A database with nothing to load gives a trust object without keys, not null, so callers can
    // ask HasKeys directly.
    EXPECT_FALSE(GameContentTrust::LoadOrNone(db)->HasKeys());
}
