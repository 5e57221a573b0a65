/*
 * Checks mission definitions, the progress state built on them, the calendar rounds and the
 * catalog that holds them. MissionCalendar turns an instant into the key of its round, and
 * MissionState works out from progress and target whether a mission is complete or can be claimed.
 * A catalog is filled from a JSON asset or through Configure and is searched by id. Its Validate
 * returns the faults as texts and asks a callback whether a reward table exists.
 */
#include "core/missions/mission_definition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"

using namespace Pelloran::Core::Missions;
namespace Time = Pelloran::Platform::Time;

namespace {

Time::TimePoint At(const char* text) { return Time::ParseRoundTrip(text).value(); }

// A mission without faults, whose default table "t" is the one id that the validation test
// accepts. A case can then break a single thing and expect a single problem.
MissionDefinition Mission(std::string id, std::string table = "t") {
    MissionDefinition m;
    m.MissionId = std::move(id);
    m.Title = "標題";
    m.RewardTableId = std::move(table);
    return m;
}

} // namespace

TEST(MissionCalendar, RoundsTurnAtMidnightUtcPlus8AndWeeksOnMonday) {
    struct Case {
        MissionPeriod period;
        const char* instant;
        const char* key;
    };
    // 15:59:59Z is 23:59:59 at UTC+8, so one second later the next day's key begins. A weekly key
    // names the Monday on which the round started, which may lie in the old year. A mission done
    // once has no rounds and thus an empty key.
    const Case cases[] = {
        {MissionPeriod::Once, "2026-12-31T12:00:00Z", ""},
        {MissionPeriod::Daily, "2026-12-31T15:59:59Z", "2026-12-31"},
        {MissionPeriod::Daily, "2026-12-31T16:00:00Z", "2027-01-01"},
        {MissionPeriod::Daily, "2026-12-31T23:30:00+08:00", "2026-12-31"},
        // 2027-01-04 is a Monday; its round starts at 2027-01-03T16:00Z.
        {MissionPeriod::Weekly, "2027-01-03T15:59:59Z", "week-2026-12-28"},
        {MissionPeriod::Weekly, "2027-01-03T16:00:00Z", "week-2027-01-04"},
        {MissionPeriod::Weekly, "2027-01-10T15:59:59Z", "week-2027-01-04"},
    };
    for (const Case& c : cases) EXPECT_EQ(MissionCalendar::PeriodKey(c.period, At(c.instant)), c.key) << c.instant;
}

TEST(MissionDefinition, TargetIsNeverBelowOne) {
    MissionDefinition m;
    for (auto [count, target] : {std::pair{-4, 1}, {0, 1}, {1, 1}, {30, 30}}) {
        // The count itself keeps the authored value, so Validate can still report a target below 1
        // that Target() lifts.
        m.TargetCount = count;
        EXPECT_EQ(m.Target(), target);
    }
}

TEST(MissionState, ClaimableAndCompleteFollowProgressAndClaim) {
    MissionDefinition m = Mission("m");
    m.TargetCount = 3;
    struct Case {
        const MissionDefinition* definition;
        int32_t progress;
        bool claimed, claimable, complete;
    };
    // Claiming ends claimable but not complete, and progress beyond the target, 9 of 3, counts
    // like 3 of 3. Without a definition both are false, whatever the progress.
    const Case cases[] = {
        {&m, 2, false, false, false}, {&m, 3, false, true, true},        {&m, 9, false, true, true},
        {&m, 3, true, false, true},   {nullptr, 5, false, false, false},
    };
    for (const Case& c : cases) {
        const MissionState state{c.definition, c.progress, c.claimed};
        EXPECT_EQ(state.Claimable(), c.claimable) << c.progress << c.claimed;
        EXPECT_EQ(state.Complete(), c.complete) << c.progress << c.claimed;
    }
}

TEST(MissionCatalog, ReadsItsAuthoredMissions) {
    // Enums are stored as numbers: event 2 reads as UnitMerged, category 1 and period 1 as Daily.
    // The second mission has only an id and shows the defaults for the rest.
    const auto j = Pelloran::Platform::Json::json::parse(R"({"$type":"MissionCatalog","missions":[
        {"MissionId":"daily-merge","Title":"合成 15 次英雄","Description":"d","ProgressEvent":2,"TargetCount":15,
         "RewardTableId":"mission-daily-merge","SortOrder":30,"Enabled":false,"Category":1,"Period":1},
        {"MissionId":"bare"}]})");
    const auto catalog = MissionCatalog::FromAsset(j, Pelloran::Platform::AssetDatabase::Default(), "x");
    ASSERT_EQ(catalog->Missions().size(), 2u);
    const MissionDefinition* merge = catalog->Find("daily-merge");
    // Find gives null for an unknown id, so the test has to stop here before the pointer is read.
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->ProgressEvent, GameEventType::UnitMerged);
    EXPECT_EQ(merge->TargetCount, 15);
    EXPECT_EQ(merge->SortOrder, 30);
    EXPECT_FALSE(merge->Enabled);
    EXPECT_EQ(merge->Category, MissionCategory::Daily);
    EXPECT_EQ(merge->Period, MissionPeriod::Daily);
    const MissionDefinition* bare = catalog->Find("bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->TargetCount, 1);
    EXPECT_TRUE(bare->Enabled);
    EXPECT_EQ(bare->Period, MissionPeriod::Once);
    EXPECT_EQ(catalog->Find("missing"), nullptr);
}

TEST(MissionCatalog, ValidateNamesEachFault) {
    const auto tableExists = [](std::string_view id) { return id == "t"; };
    struct Case {
        MissionDefinition mission;
        const char* problem; // nullptr: sound
    };
    // Takes the mission by value and returns the changed copy, so that a case can be written as
    // one expression.
    auto with = [](MissionDefinition m, auto change) {
        change(m);
        return m;
    };
    const Case cases[] = {
        {Mission("ok"), nullptr},
        {Mission(" "), "no id"},
        {with(Mission("a"), [](MissionDefinition& m) { m.Title.clear(); }), "no title"},
        {with(Mission("b"), [](MissionDefinition& m) { m.TargetCount = 0; }), "the target is below 1"},
        {with(Mission("c"), [](MissionDefinition& m) { m.ProgressEvent = static_cast<GameEventType>(7); }),
         "unknown progress event 7"},
        {with(Mission("d"), [](MissionDefinition& m) { m.Category = static_cast<MissionCategory>(2); }),
         "unknown category 2"},
        {with(Mission("e"), [](MissionDefinition& m) { m.Period = static_cast<MissionPeriod>(-1); }),
         "unknown period -1"},
        {Mission("f", ""), "no reward table"},
        {Mission("g", "gone"), "the reward table \"gone\" does not exist"},
    };
    for (const Case& c : cases) {
        // A new catalog for each case keeps the faults of one mission out of the next result.
        MissionCatalog catalog;
        catalog.Configure({c.mission});
        const std::vector<std::string> problems = catalog.Validate(tableExists);
        if (!c.problem) {
            // The text after << is evaluated only when the check fails, so front() is never called
            // on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        // Exactly one problem: an empty table id, for example, must not also be reported as a
        // table that does not exist.
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    MissionCatalog twice;
    twice.Configure({Mission("same"), Mission("same")});
    const std::vector<std::string> problems = twice.Validate(tableExists);
    // Two missions share the id, but the repeat is reported once and not for each of them.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("used twice"), std::string::npos);
}
