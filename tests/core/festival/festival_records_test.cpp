/*
 * Pins the JSON form of the festival records and the calculations made by FestivalWindow and
 * FestivalBook. ToJson writes fields in a fixed order, and reading fills a default-built record,
 * so absent or misshapen values leave the defaults standing. The window decides which events are
 * switched on and whether it snows at a given second. The book derives streaks, voyage and return
 * counters and the bingo board from its stored numbers, so those tests set plain fields and read
 * the results.
 */
#include "core/festival/festival_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/json_fields.h"

using namespace Pelloran::Core::Festival;
using Pelloran::Platform::Json::json;

namespace {

// Collects names in the order items() yields them, so comparing the result checks order as well as
// presence.
std::vector<std::string> Keys(const json& j) {
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    return keys;
}

// Week comes from integer division, so day 100 falls in week 14.
FestivalBook BookOn(int32_t day) {
    FestivalBook book;
    book.Day = day;
    book.Week = day / 7;
    return book;
}

} // namespace

TEST(FestivalRecords, WriteTheFieldsInDeclarationOrder) {
    EXPECT_EQ(Keys(ToJson(FestivalRequest{})),
              (std::vector<std::string>{"Action", "Hero", "Season", "Day", "Option", "Revision"}));
    EXPECT_EQ(Keys(ToJson(FestivalWindow{})),
              (std::vector<std::string>{"Key", "Opens", "Closes", "WhaleLife", "Disabled"}));
    EXPECT_EQ(Keys(ToJson(FestivalSnapshot{})),
              (std::vector<std::string>{"PlayerId", "Status", "ServerUtc", "SharedDamage", "Window", "Book"}));
    const std::vector<std::string> book = Keys(ToJson(FestivalBook{}));
    // The whole list is compared, so a field added to the book must also be added here at its
    // place in the order.
    EXPECT_EQ(book, (std::vector<std::string>{
                        "Sails",         "Day",       "Week",         "LastVisit",   "VisitedThisWeek", "LastCheckIn",
                        "Streak",        "Wish",      "Season",       "WishTier",    "Route",           "RouteGoal",
                        "VoyageClaimed", "WonChest",  "WhaleClaimed", "BingoTiers",  "Frost",           "ShopToday",
                        "HomeSince",     "HomeDays",  "HomeMatches",  "HomeWins",    "HomeMask",        "Matches",
                        "Wins",          "Kills",     "Coop",         "Ranked",      "Longest",         "TodayMatches",
                        "TodayKills",    "TodayWins", "TodayCoop",    "TodayRanked", "WhaleDamage",     "Revision",
                        "Paid"}));
}

TEST(FestivalRecords, ASnapshotRoundTripsThroughItsText) {
    FestivalSnapshot snapshot;
    snapshot.PlayerId = "p1";
    snapshot.Status = "applied";
    snapshot.ServerUtc = 1796090400;
    snapshot.SharedDamage = 77;
    // The last value is the Disabled mask; bit 8 switches Winter off, which the final check of
    // this test reads back.
    snapshot.Window = {"deep-frost-2", 1796000000, 1797000000, 500, 1 << 8};
    FestivalBook book = BookOn(20790);
    book.Wish = "frostqueen";
    book.Season = "deep-frost-2";
    book.VoyageClaimed = true;
    book.Longest = 9;
    // This is 2^53 + 1. Passing through a double would turn it into 9007199254740992, so the
    // number must stay an integer all the way.
    book.Revision = 9007199254740993; // not a double
    book.Paid = Pelloran::Core::Profile::FestivalLedger{4, 1500, 8, {{"flare", 3}, {"volt", 1}}};
    snapshot.Book = book;

    FestivalSnapshot back;
    FromJson(json::parse(ToJson(snapshot).dump()), back);
    // Comparing the two JSON values covers the written fields at once; the checks after it look at
    // the parsed values directly.
    EXPECT_EQ(ToJson(back), ToJson(snapshot));
    ASSERT_TRUE(back.Book && back.Book->Paid);
    EXPECT_EQ(back.Book->Revision, 9007199254740993);
    EXPECT_EQ(back.Book->Paid->Shards[1].Hero, "volt");
    EXPECT_FALSE(back.Enabled(HarborEvent::Winter));
}

TEST(FestivalRecords, ReadingKeepsDefaultsForWhatIsAbsentOrMisshapen) {
    struct Case {
        const char* text;
        bool book;
        bool paid;
        int64_t serverUtc;
        int32_t sails;
        const char* key;
    };
    // A default snapshot already holds a Book with a Paid ledger, so an explicit null is what
    // removes either one, while a wrong type such as "Paid": 7 leaves it in place. 1.5 is not
    // taken as an integer, and 4294967296 does not fit int32, so both fields stay 0. An array at
    // the root changes nothing.
    const Case cases[] = {
        {R"({})", true, true, 0, 0, "first-snow"},
        {R"({"ServerUtc": 5, "Book": {"Sails": 4}})", true, true, 5, 4, "first-snow"},
        {R"({"Book": null})", false, false, 0, 0, "first-snow"},
        {R"({"Book": {"Sails": 2, "Paid": null}})", true, false, 0, 2, "first-snow"},
        {R"({"Book": {"Sails": "2", "Paid": 7}, "Window": {"Key": 3}})", true, true, 0, 0, "first-snow"},
        {R"({"ServerUtc": 1.5, "Window": {"Key": "x"}, "Book": {"Sails": 4294967296}})", true, true, 0, 0, "x"},
        {R"([1, 2])", true, true, 0, 0, "first-snow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FestivalSnapshot snapshot;
        Pelloran::Platform::Json::ReadValue(json::parse(c.text), snapshot);
        EXPECT_EQ(snapshot.ServerUtc, c.serverUtc);
        EXPECT_EQ(snapshot.Window.Key, c.key);
        // No row supplies WhaleLife, so the default must survive even when a Window object is
        // present with other members.
        EXPECT_EQ(snapshot.Window.WhaleLife, 240);
        ASSERT_EQ(snapshot.Book.has_value(), c.book);
        // Without a Book there is nothing to dereference, so the inner checks apply just to rows
        // that keep one.
        if (c.book) {
            EXPECT_EQ(snapshot.Book->Sails, c.sails);
            EXPECT_EQ(snapshot.Book->Paid.has_value(), c.paid);
        }
    }
}

TEST(FestivalWindow, SwitchesAndTheSnowSeason) {
    FestivalWindow window;
    // A set bit switches an event off, with the event's value as the bit number: bits 1 and 5 turn
    // off Wish and Bingo and leave the others on.
    window.Disabled = (1 << 1) | (1 << 5);
    EXPECT_TRUE(window.Enabled(HarborEvent::CheckIn));
    EXPECT_FALSE(window.Enabled(HarborEvent::Wish));
    EXPECT_FALSE(window.Enabled(HarborEvent::Bingo));
    EXPECT_TRUE(window.Enabled(HarborEvent::Winter));

    struct Case {
        int32_t disabled;
        int64_t at;
        bool snow;
    };
    // Opens is inclusive and Closes exclusive. In the last row the mask is 511 - 256 = 255, so
    // events 0 to 7 are off while bit 8 is clear, and it still snows: Snow depends on the Winter
    // switch alone.
    const Case cases[] = {
        {0, window.Opens - 1, false},       {0, window.Opens, true},
        {0, window.Closes - 1, true},       {0, window.Closes, false},
        {1 << 8, window.Opens + 60, false}, {(1 << 9) - 1 - (1 << 8), window.Opens, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        window.Disabled = c.disabled;
        EXPECT_EQ(window.Snow(c.at), c.snow);
    }
}

TEST(FestivalBook, NextCheckInFollowsYesterdayTodayAndGaps) {
    struct Case {
        int32_t day;
        int32_t last;
        int32_t streak;
        int32_t next;
    };
    // The result is the streak day a check-in would count as today. Day 7 is followed by 1, and a
    // last check-in in the future also gives 1. In the final row, INT32_MIN - 1 would wrap to
    // INT32_MAX, match the last check-in and wrongly give 5.
    const Case cases[] = {
        {100, 100, 3, 3},                               // already checked in today
        {100, 99, 3, 4},                                // yesterday continues the streak
        {100, 99, 6, 7},  {100, 99, 7, 1},              // a full week starts over
        {100, 100, 7, 7}, {100, 98, 5, 1},              // a gap breaks it
        {100, 0, 0, 1},                                 // never checked in
        {100, 101, 2, 1}, {INT32_MIN, INT32_MAX, 4, 1}, // no wrap-around counts as yesterday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.last << " " << c.streak);
        FestivalBook book = BookOn(c.day);
        book.LastCheckIn = c.last;
        book.Streak = c.streak;
        EXPECT_EQ(book.NextCheckIn(), c.next);
    }
}

TEST(FestivalBook, VoyageAndReturnCountersByIndex) {
    // The counters hold distinct values, so an index that reads the wrong field shows up in the
    // comparison.
    FestivalBook book;
    book.TodayKills = 11;
    book.TodayCoop = 2;
    book.TodayRanked = 3;
    book.HomeDays = 4;
    book.HomeMatches = 5;
    book.HomeWins = 6;
    // Step counts from 1: kills, coop, ranked. Index 0 and indexes past 3 answer 0.
    EXPECT_EQ((std::vector<int32_t>{book.Step(0), book.Step(1), book.Step(2), book.Step(3), book.Step(4)}),
              (std::vector<int32_t>{0, 11, 2, 3, 0}));
    // HomeStep counts from 0 instead: days, matches, wins. Indexes outside 0 to 2 answer 0.
    EXPECT_EQ((std::vector<int32_t>{book.HomeStep(-1), book.HomeStep(0), book.HomeStep(1), book.HomeStep(2),
                                    book.HomeStep(3)}),
              (std::vector<int32_t>{0, 4, 5, 6, 0}));
    EXPECT_EQ((std::vector<int32_t>{book.HomeTarget(0), book.HomeTarget(1), book.HomeTarget(2)}),
              (std::vector<int32_t>{1, 2, 1}));
    // Route 1 alone asks for 18; route 0 also gets a target of 1, not 0.
    for (const int32_t route : {0, 1, 2, 3}) {
        book.Route = route;
        EXPECT_EQ(book.VoyageTarget(), route == 1 ? 18 : 1) << route;
    }
}

TEST(FestivalBook, ReturningRunsSevenDaysFromItsFirst) {
    struct Case {
        int32_t since;
        int32_t day;
        bool returning;
    };
    // A return counts from HomeSince through six days later, so 50 covers days 50 to 56. Zero or a
    // negative HomeSince means no return, even when the day would fit. The INT32_MAX row fails if
    // the end is computed as HomeSince + 7, which overflows.
    const Case cases[] = {
        {0, 0, false},  {0, 3, false},   {50, 49, false}, {50, 50, true},
        {50, 56, true}, {50, 57, false}, {-3, -1, false}, {INT32_MAX, INT32_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.since << " " << c.day);
        FestivalBook book = BookOn(c.day);
        book.HomeSince = c.since;
        EXPECT_EQ(book.Returning(), c.returning);
    }
}

TEST(FestivalBook, BingoCellsStampAndLightLines) {
    FestivalBook empty;
    // Cells are numbered row by row from the top left. Cells 0 and 8 both count matches, needing 1
    // and 4, and cells 2 and 4 both count visits, needing 2 and 1.
    EXPECT_EQ((std::vector<int32_t>{empty.Need(0), empty.Need(1), empty.Need(2), empty.Need(3), empty.Need(4),
                                    empty.Need(5), empty.Need(6), empty.Need(7), empty.Need(8)}),
              (std::vector<int32_t>{1, 50, 2, 1, 1, 1, 1, 3, 4}));
    EXPECT_EQ(empty.Progress(9), 0);
    EXPECT_EQ(empty.Progress(-1), 0);

    struct Case {
        const char* name;
        int32_t matches, kills, visited, coop, ranked, wins, longest;
        int32_t stamps;
        int32_t lines;
    };
    // Stamps sets bit n when cell n reaches its need, and LinesLit counts full rows, columns and
    // diagonals. In the fourth row, 4 matches stamp cells 0 and 8 and one visit stamps cell 4,
    // giving one diagonal. 49 kills miss the 50 that cell 1 needs. 0777 is octal for all nine
    // bits, which light 3 rows, 3 columns and 2 diagonals.
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"a visit stamps the centre", 0, 0, 1, 0, 0, 0, 0, 1 << 4, 0},
        {"one match and one visit", 1, 0, 1, 0, 0, 0, 0, (1 << 0) | (1 << 4), 0},
        {"the main diagonal", 4, 0, 1, 0, 0, 0, 0, (1 << 0) | (1 << 4) | (1 << 8), 1},
        {"the other diagonal", 0, 0, 2, 0, 0, 1, 0, (1 << 2) | (1 << 4) | (1 << 6), 1},
        {"the middle row", 0, 0, 1, 1, 1, 0, 0, (1 << 3) | (1 << 4) | (1 << 5), 1},
        {"the first column", 1, 0, 0, 1, 0, 1, 0, (1 << 0) | (1 << 3) | (1 << 6), 1},
        {"49 kills leave the top row open", 1, 49, 2, 0, 0, 0, 0, (1 << 0) | (1 << 2) | (1 << 4), 0},
        {"the top row and both diagonals", 4, 50, 2, 0, 0, 1, 0, 0b101010111, 3},
        {"the whole board", 4, 50, 2, 1, 1, 1, 3, 0777, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FestivalBook book;
        book.Matches = c.matches;
        book.Kills = c.kills;
        book.VisitedThisWeek = c.visited;
        book.Coop = c.coop;
        book.Ranked = c.ranked;
        book.Wins = c.wins;
        book.Longest = c.longest;
        EXPECT_EQ(book.Stamps(), c.stamps);
        EXPECT_EQ(book.LinesLit(), c.lines);
    }
}
