/*
 * Pins down the fixed vocabulary of co-op signals and the weekly calendar that picks a boss. The
 * signal tests sort ids into messages, faces and actions, and check what a command may carry
 * beside its id. The calendar tests go from a moment to the Monday that stamps its week, and from
 * that stamp to a boss number, with malformed stamps giving 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/match/coop_signals.h"
#include "core/match/coop_week.h"

namespace Pelloran::Core::Match {
namespace {

using Platform::Time::ParseRoundTrip;

TEST(CoopSignals, SortsIdsIntoMessagesFacesAndActions) {
    // The position in this list is the expected face index, so joy must be 0 and bravo 5.
    const char* faces[] = {"joy", "love", "cheer", "wow", "cry", "bravo"};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(CoopSignals::Face(std::string(faces[i])), i) << faces[i];
        EXPECT_TRUE(CoopSignals::IsMessage(std::string(faces[i]))) << faces[i];
    }
    // A message without a face and a missing id both give -1, so 0 stays free for a real face.
    EXPECT_EQ(CoopSignals::Face(std::string("help")), -1);
    EXPECT_EQ(CoopSignals::Face(std::nullopt), -1);
    for (const char* id : {"focus", "help", "merge", "thanks"}) EXPECT_TRUE(CoopSignals::IsMessage(std::string(id)));
    for (const char* id : {"fast", "hold", "rest", "stay", "coast", "guard", "assist", "normal", "return", "tandem",
                           "voyage", "continue"}) {
        EXPECT_TRUE(CoopSignals::IsKnown(std::string(id))) << id;
        EXPECT_FALSE(CoopSignals::IsMessage(std::string(id))) << id;
    }
    // Matching is exact: the capital in "Fast" is enough to make it unknown, and a missing or
    // empty id is unknown too.
    for (const std::optional<std::string>& id : {std::optional<std::string>("Fast"), std::optional<std::string>(),
                                                 std::optional<std::string>(""), std::optional<std::string>("lift")}) {
        EXPECT_FALSE(CoopSignals::IsKnown(id)) << id.value_or("(none)");
    }
}

TEST(CoopSignals, AValidCommandCarriesOnlyItsId) {
    const std::string assist = "assist";
    // The accepted form is 0, -1, -1 with the last text absent or empty. Each refusal below
    // changes just one of these, so a failure points at the field that is no longer checked.
    EXPECT_TRUE(CoopSignals::IsValid(0, -1, -1, assist, std::nullopt));
    EXPECT_TRUE(CoopSignals::IsValid(0, -1, -1, assist, std::string()));
    EXPECT_FALSE(CoopSignals::IsValid(1, -1, -1, assist, std::nullopt));
    EXPECT_FALSE(CoopSignals::IsValid(0, 0, -1, assist, std::nullopt));
    EXPECT_FALSE(CoopSignals::IsValid(0, -1, 0, assist, std::nullopt));
    EXPECT_FALSE(CoopSignals::IsValid(0, -1, -1, assist, std::string("m")));
    EXPECT_FALSE(CoopSignals::IsValid(0, -1, -1, std::string("nope"), std::nullopt));
}

TEST(CoopWeek, StampsTheUtcMondayOnOrBefore) {
    struct Case {
        const char* moment;
        const char* stamp;
    };
    // The offset case is 23:00 UTC on Sunday 11 January, so it still belongs to the week of the
    // 5th although its local date is the 12th. The last case crosses a month boundary.
    for (const Case& c : {Case{"2026-01-11T23:59:00Z", "2026-01-05"}, Case{"2026-01-12T00:00:00Z", "2026-01-12"},
                          Case{"2026-01-12T07:00:00+08:00", "2026-01-05"}, Case{"2026-01-05T00:00:00Z", "2026-01-05"},
                          Case{"2026-03-01T12:00:00Z", "2026-02-23"}}) {
        const auto moment = ParseRoundTrip(c.moment);
        // Stops the test before an unparsed moment is dereferenced.
        ASSERT_TRUE(moment) << c.moment;
        EXPECT_EQ(CoopWeek::Stamp(*moment), c.stamp) << c.moment;
    }
}

TEST(CoopWeek, RotatesSevenBossesAlsoBeforeTheEpoch) {
    struct Case {
        const char* week;
        int32_t boss;
    };
    // 2026-01-05 is boss 1, six weeks later is 7 and the seventh week wraps to 1. Going back,
    // 2020-01-06 lies 313 weeks earlier; -313 modulo 7 is 2, which gives boss 3. A plain % would
    // yield a negative remainder there. A Tuesday, an unpadded date, a leading space and an empty
    // text give 0.
    for (const Case& c :
         {Case{"2026-01-05", 1}, Case{"2026-01-12", 2}, Case{"2026-02-16", 7}, Case{"2026-02-23", 1},
          Case{"2025-12-29", 7}, Case{"2025-12-22", 6}, Case{"2025-11-17", 1}, Case{"2025-11-10", 7},
          Case{"2020-01-06", 3}, Case{"2026-01-06", 0}, Case{"2026-1-5", 0}, Case{" 2026-01-05", 0}, Case{"", 0}}) {
        EXPECT_EQ(CoopWeek::Boss(c.week), c.boss) << c.week;
        EXPECT_GE(CoopWeek::Boss(c.week), 0) << c.week;
        EXPECT_LE(CoopWeek::Boss(c.week), 7) << c.week;
    }
}

TEST(CoopWeek, BannersAndPoints) {
    EXPECT_EQ(CoopWeek::BannerCount(), 16);
    EXPECT_EQ(CoopWeek::Name(0), "凌霄閣");
    EXPECT_EQ(CoopWeek::Name(15), "望舒閣");
    // Indexes just outside 0 to 15 fall back to one shared name instead of failing.
    EXPECT_EQ(CoopWeek::Name(-1), "星盟");
    EXPECT_EQ(CoopWeek::Name(16), "星盟");
    // A zero first argument scores nothing, whatever the second one adds.
    EXPECT_EQ(CoopWeek::Points(0, 5), 0);
    EXPECT_EQ(CoopWeek::Points(1, 0), 1);
    EXPECT_EQ(CoopWeek::Points(5, 0), 2);
    EXPECT_EQ(CoopWeek::Points(5, 3), 3);
}

} // namespace
} // namespace Pelloran::Core::Match
