// The festival book's calendar and the actions' rules, on books made by hand.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/festival/festival_records.h"
#include "core/festival/festival_rules.h"
#include "server/harbor/festival_book.h"

namespace {

using namespace Pelloran::Server::Harbor;
using Pelloran::Core::Festival::FestivalBook;
using Pelloran::Core::Festival::FestivalRequest;
using Pelloran::Core::Festival::FestivalRules;
using Pelloran::Core::Festival::FestivalWindow;
using Pelloran::Core::Festival::HarborEvent;

// A Monday of the festival calendar.
constexpr int32_t Monday = 20454;

// Opens a week before Monday and closes four weeks after it, so the days the tests roll to, up to
// Monday + 14, fall inside the season unless a test moves Closes. WhaleLife keeps its default.
FestivalWindow SnowWindow() {
    FestivalWindow window;
    window.Key = "test-snow";
    window.Opens = FestivalDayStart(Monday - 7);
    window.Closes = FestivalDayStart(Monday + 28);
    return window;
}

// The unit ids a wish may name.
std::string Hero(size_t index) { return std::string(FestivalRules::Heroes()[index]); }

// 43200 seconds are twelve hours, which keeps an action's time well away from both edges of its
// day.
int64_t Noon(int32_t day) { return FestivalDayStart(day) + 43200; }

// Rolling an empty book gives it its Day, its Season and a first visit. Ask copies Day and
// Revision out of the book, so roll it before trying an action on it.
FestivalBook Fresh(int32_t day, const FestivalWindow& window) {
    FestivalBook book;
    RollFestivalBook(book, day, window);
    return book;
}

// Takes Day and Revision from the book and Season from the window, so the request counts as
// current and the answer shows the action's own rule instead of "refresh".
FestivalRequest Ask(const FestivalBook& book, const FestivalWindow& window, const std::string& action,
                    int32_t option = 0, const std::string& hero = {}) {
    FestivalRequest request;
    request.Action = action;
    request.Option = option;
    request.Hero = hero;
    request.Day = book.Day;
    request.Revision = book.Revision;
    request.Season = window.Key;
    return request;
}

// Builds a new request on each call, because an applied action raises the revision and a reused
// request would be stale. The shared argument is the whale damage of all players together.
std::string Act(FestivalBook& book, const FestivalWindow& window, const std::string& action, int32_t option = 0,
                const std::string& hero = {}, int32_t shared = 0) {
    return ApplyFestivalAction(book, Ask(book, window, action, option, hero), window, Noon(book.Day), shared);
}

} // namespace

// Rolls copies of one used book over different boundaries. The route and the daily flags go with
// the day, the wish, bingo, whale and match counters with the week, and Frost with the window key.
// The streak outlives a change of day.
TEST(FestivalBook, ANewDayWeekOrSeasonClearsWhatItOwns) {
    const FestivalWindow window = SnowWindow();
    FestivalBook used = Fresh(Monday + 2, window);
    // The values from here on differ from those of an empty book, so a field that is wrongly kept
    // or wrongly cleared shows up in the cases.
    used.Route = 2;
    used.RouteGoal = 1;
    used.VoyageClaimed = used.WonChest = used.ShopToday = used.WhaleClaimed = true;
    used.TodayWins = 3;
    used.Wish = Hero(0);
    used.WishTier = 2;
    used.BingoTiers = 1;
    used.Matches = 5;
    used.WhaleDamage = 40;
    used.Frost = 9;
    used.Streak = 3;
    used.LastCheckIn = Monday + 2;

    struct Case {
        const char* name;
        int32_t day;
        std::string key;
        std::function<void(const FestivalBook&)> expect;
    };
    // Time away runs from the visit on Monday + 2, so Monday + 8 is six days and Monday + 9 is
    // seven. Monday is a multiple of 7, which makes Monday + 7 the first day of the next week.
    const std::vector<Case> cases = {
        {"the same day keeps everything", Monday + 2, window.Key,
         [](const FestivalBook& b) {
             EXPECT_EQ(b.Route, 2);
             EXPECT_TRUE(b.ShopToday);
             // Rolling to the day the book already holds must not count a second visit.
             EXPECT_EQ(b.VisitedThisWeek, 1);
         }},
        {"a new day clears the day's flags and counters only", Monday + 3, window.Key,
         [](const FestivalBook& b) {
             EXPECT_EQ(b.Route, 0);
             EXPECT_EQ(b.RouteGoal, 0);
             EXPECT_FALSE(b.VoyageClaimed || b.WonChest || b.ShopToday);
             EXPECT_EQ(b.TodayWins, 0);
             EXPECT_EQ(b.Wish, Hero(0));
             EXPECT_EQ(b.WishTier, 2);
             EXPECT_TRUE(b.WhaleClaimed);
             EXPECT_EQ(b.Frost, 9);
             EXPECT_EQ(b.Streak, 3);
             EXPECT_EQ(b.VisitedThisWeek, 2);
             EXPECT_EQ(b.LastVisit, Monday + 3);
         }},
        {"a new week clears the wish, tiers, whale and week", Monday + 7, window.Key,
         [](const FestivalBook& b) {
             // Integer division gives 20461 / 7 = 2923, where the used book's Monday + 2 gives
             // 20456 / 7 = 2922.
             EXPECT_EQ(b.Week, (Monday + 7) / 7);
             EXPECT_EQ(b.Wish, "");
             EXPECT_EQ(b.WishTier, 0);
             EXPECT_EQ(b.BingoTiers, 0);
             EXPECT_FALSE(b.WhaleClaimed);
             EXPECT_EQ(b.WhaleDamage, 0);
             EXPECT_EQ(b.Matches, 0);
             // The count is cleared before this visit is added, hence 1 and not 2.
             EXPECT_EQ(b.VisitedThisWeek, 1);
             EXPECT_EQ(b.Frost, 9);
             EXPECT_EQ(b.HomeSince, 0);
         }},
        {"another window key resets the crystals", Monday + 2, "spring-tide",
         [](const FestivalBook& b) {
             EXPECT_EQ(b.Frost, 0);
             EXPECT_EQ(b.Season, "spring-tide");
             // The route belongs to the day, and the day has not changed here, so a new season
             // leaves it alone.
             EXPECT_EQ(b.Route, 2);
         }},
        {"six days away is no return", Monday + 8, window.Key,
         [](const FestivalBook& b) { EXPECT_EQ(b.HomeSince, 0); }},
        {"seven days away opens the returning week", Monday + 9, window.Key,
         [](const FestivalBook& b) {
             EXPECT_EQ(b.HomeSince, Monday + 9);
             EXPECT_TRUE(b.Returning());
             // The day of the return is itself the first of the HomeDays, while no gift is marked
             // as taken yet.
             EXPECT_EQ(b.HomeDays, 1);
             EXPECT_EQ(b.HomeMask, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FestivalBook book = used;
        FestivalWindow other = window;
        other.Key = c.key;
        RollFestivalBook(book, c.day, other);
        EXPECT_EQ(book.Day, c.day);
        c.expect(book);
    }

    // A player's very first visit is no return, however old the empty book's day.
    EXPECT_EQ(Fresh(Monday, window).HomeSince, 0);
}

// Checks in on seven days running and adds up the expected gold alongside, since Paid holds
// running totals and not the last payment.
TEST(FestivalBook, CheckInsRunASevenDayStreakThatADayMissedRestarts) {
    const FestivalWindow window = SnowWindow();
    FestivalBook book = Fresh(Monday, window);
    int32_t gold = 0;
    for (int32_t step = 1; step <= 7; ++step) {
        SCOPED_TRACE(step);
        RollFestivalBook(book, Monday + step - 1, window);
        ASSERT_EQ(Act(book, window, "check"), "applied");
        EXPECT_EQ(book.Streak, step);
        gold += FestivalRules::ChestGold(step);
        EXPECT_EQ(book.Paid->Gold, gold);
        // The serial rises by one for a paid claim. The "locked" second check-in at the end of
        // each step must leave it alone, or the next step would find it one too high.
        EXPECT_EQ(book.Paid->Serial, step);
        EXPECT_EQ(book.Paid->Has(8), step == 7);
        EXPECT_EQ(Act(book, window, "check"), "locked");
    }
    // Ten crystals from seven check-ins means the days do not all pay the same.
    EXPECT_EQ(book.Frost, 6 + 4);

    // Day 8 starts the wheel again; a day missed after it restarts at 1 as well.
    RollFestivalBook(book, Monday + 7, window);
    ASSERT_EQ(Act(book, window, "check"), "applied");
    EXPECT_EQ(book.Streak, 1);
    // This check-in carries the streak on from 1 to 2. Without it, the 1 expected after the missed
    // Monday + 9 could not be told from a streak that had merely stood still.
    RollFestivalBook(book, Monday + 8, window);
    ASSERT_EQ(Act(book, window, "check"), "applied");
    RollFestivalBook(book, Monday + 10, window);
    ASSERT_EQ(Act(book, window, "check"), "applied");
    EXPECT_EQ(book.Streak, 1);
}

// Kills made before the route was chosen do not help the voyage: the claim looks at today's kills
// less the count stored at that moment.
TEST(FestivalBook, AVoyageCountsFromTheRouteChosenAndPaysOnce) {
    const FestivalWindow window = SnowWindow();
    FestivalBook book = Fresh(Monday, window);
    book.TodayKills = 30;
    EXPECT_EQ(Act(book, window, "port"), "locked");
    EXPECT_EQ(Act(book, window, "route", 4), "locked");
    ASSERT_EQ(Act(book, window, "route", 1), "applied");
    // RouteGoal holds the counter's value at the choice, 30 here, and not the number to be
    // reached.
    EXPECT_EQ(book.RouteGoal, 30);
    EXPECT_EQ(Act(book, window, "route", 2), "locked");

    // 40 - 30 = 10 kills are too few, while the 48 set below makes 48 - 30 = 18, which is enough.
    book.TodayKills = 40;
    EXPECT_EQ(Act(book, window, "port"), "locked");
    book.TodayKills = 48;
    ASSERT_EQ(Act(book, window, "port"), "applied");
    EXPECT_TRUE(book.VoyageClaimed);
    EXPECT_EQ(book.Paid->Gold, FestivalRules::VoyageGold(1));
    EXPECT_EQ(book.Frost, 2);
    EXPECT_EQ(Act(book, window, "port"), "locked");

    // The victory claim depends on today's wins and not on the voyage, so it stays locked even
    // though the port has just been paid.
    EXPECT_EQ(Act(book, window, "victory"), "locked");
    book.TodayWins = 1;
    ASSERT_EQ(Act(book, window, "victory"), "applied");
    EXPECT_EQ(book.Paid->Gold, FestivalRules::VoyageGold(1) + 500);
    EXPECT_EQ(Act(book, window, "victory"), "locked");
}

// A wish may move to another hero until its first shards are paid. Naming the hero already wished
// for is refused, as it would change nothing.
TEST(FestivalBook, AWishLocksAtItsFirstShardsAndBingoClaimsFollowTheLines) {
    const FestivalWindow window = SnowWindow();
    FestivalBook book = Fresh(Monday, window);
    EXPECT_EQ(Act(book, window, "wish", 0, "not-a-hero"), "locked");
    ASSERT_EQ(Act(book, window, "wish", 0, Hero(0)), "applied");
    EXPECT_EQ(Act(book, window, "wish", 0, Hero(0)), "locked");
    ASSERT_EQ(Act(book, window, "wish", 0, Hero(1)), "applied");

    struct Claim {
        const char* name;
        int32_t matches;
        int32_t option;
        std::string hero;
        const char* status;
    };
    // These claims run in order on one book, and an applied one moves the tier for those after it.
    // The tiers open at 1, 3 and 6 matches, and one ahead of its turn stays locked.
    const Claim claims[] = {
        {"no battle yet", 0, 0, Hero(1), "locked"},
        {"another hero than the wish", 1, 0, Hero(0), "locked"},
        {"a tier ahead of the one held", 1, 1, Hero(1), "locked"},
        {"the first milestone", 1, 0, Hero(1), "applied"},
        {"the second needs three battles", 2, 1, Hero(1), "locked"},
        {"the second", 3, 1, Hero(1), "applied"},
        {"the third", 6, 2, Hero(1), "applied"},
        {"no fourth", 9, 3, Hero(1), "locked"},
    };
    for (const Claim& claim : claims) {
        SCOPED_TRACE(claim.name);
        book.Matches = claim.matches;
        EXPECT_EQ(Act(book, window, "shards", claim.option, claim.hero), claim.status);
    }
    // Shards for the same hero are merged into one entry, so three claims leave one entry of 1 + 2
    // + 3 = 6.
    ASSERT_EQ(book.Paid->Shards.size(), 1u);
    EXPECT_EQ(book.Paid->Shards[0].Hero, Hero(1));
    EXPECT_EQ(book.Paid->Shards[0].Count, 1 + 2 + 3);
    EXPECT_EQ(Act(book, window, "wish", 0, Hero(0)), "locked");

    // The middle row alone: a visit, a co-op match and a ranked one.
    book.Matches = 0;
    // Matches went back to 0 above so that the cells fed by battles stay dark and exactly one line
    // is lit.
    book.VisitedThisWeek = 1;
    book.Coop = 1;
    book.Ranked = 1;
    EXPECT_EQ(book.LinesLit(), 1);
    const int32_t goldBefore = book.Paid->Gold;
    EXPECT_EQ(Act(book, window, "bingo", 1), "locked");
    ASSERT_EQ(Act(book, window, "bingo", 0), "applied");
    EXPECT_EQ(book.Paid->Gold, goldBefore + 400);
    // The first bingo tier is now taken, but a single lit line does not reach the second.
    EXPECT_EQ(Act(book, window, "bingo", 1), "locked");
}

// The window is not const because the season is closed halfway through, on the same book and the
// same day.
TEST(FestivalBook, TheSnowShopTradesCrystalsOnlyInItsSeason) {
    FestivalWindow window = SnowWindow();
    FestivalBook book = Fresh(Monday, window);
    book.Frost = 14;
    ASSERT_EQ(Act(book, window, "exchange", 2), "applied");
    EXPECT_EQ(book.Frost, 11);
    EXPECT_EQ(book.Paid->Gold, 750);
    EXPECT_EQ(Act(book, window, "exchange", 2), "locked");
    EXPECT_EQ(Act(book, window, "exchange", 0), "locked");
    // The gold trade took 14 - 11 = 3 crystals and locked itself for the day, yet this option
    // still goes through. It costs 11 - 3 = 8 and leaves a lasting mark in Paid.
    ASSERT_EQ(Act(book, window, "exchange", 1), "applied");
    EXPECT_EQ(book.Frost, 3);
    EXPECT_TRUE(book.Paid->Has(2));
    EXPECT_EQ(Act(book, window, "exchange", 1), "locked");

    // Out of the season nothing trades and claims bring no crystals.
    window.Closes = FestivalDayStart(Monday);
    book.Frost = 20;
    EXPECT_EQ(Act(book, window, "exchange", 0), "locked");
    book.TodayWins = 1;
    ASSERT_EQ(Act(book, window, "victory"), "applied");
    // Inside the season a victory claim brings crystals, so an unchanged 20 shows that the gold is
    // still paid and the crystals are not.
    EXPECT_EQ(book.Frost, 20);
}

// The whale needs two things at once: damage of the player's own and a shared total that reaches
// WhaleLife. The first try lacks the former, the second misses the latter by one point.
TEST(FestivalBook, TheWhaleAndTheReturnGiftPayWhenTheirCountersAllow) {
    const FestivalWindow window = SnowWindow();
    FestivalBook book = Fresh(Monday + 5, window);
    EXPECT_EQ(Act(book, window, "whale", 0, {}, window.WhaleLife), "locked");
    book.WhaleDamage = 20;
    EXPECT_EQ(Act(book, window, "whale", 0, {}, window.WhaleLife - 1), "locked");
    ASSERT_EQ(Act(book, window, "whale", 0, {}, window.WhaleLife), "applied");
    EXPECT_EQ(book.Paid->Gold, 1500);
    EXPECT_EQ(Act(book, window, "whale", 0, {}, window.WhaleLife), "locked");

    FestivalBook home = Fresh(Monday, window);
    EXPECT_EQ(Act(home, window, "home", 0), "locked");
    RollFestivalBook(home, Monday + 7, window);
    ASSERT_TRUE(home.Returning());
    ASSERT_EQ(Act(home, window, "home", 0), "applied");
    EXPECT_EQ(Act(home, window, "home", 0), "locked");
    // One match is too few for the second gift. Two matches with a win open it, and the third
    // follows on the same counters.
    home.HomeMatches = 1;
    EXPECT_EQ(Act(home, window, "home", 1), "locked");
    home.HomeMatches = 2;
    home.HomeWins = 1;
    ASSERT_EQ(Act(home, window, "home", 1), "applied");
    EXPECT_FALSE(home.Paid->Has(4));
    ASSERT_EQ(Act(home, window, "home", 2), "applied");
    EXPECT_EQ(home.Paid->Gold, 400 + 600 + 800);
    EXPECT_TRUE(home.Paid->Has(4));
    // The returning week runs from Monday + 7 through Monday + 13. This visit in between matters:
    // a roll straight to Monday + 14 would be seven days away and open a new return.
    RollFestivalBook(home, Monday + 13, window);
    EXPECT_TRUE(home.Returning());
    RollFestivalBook(home, Monday + 14, window);
    EXPECT_FALSE(home.Returning());
}

// Starts from a request that would be accepted and spoils one field at a time, so each "refresh"
// has a single cause. The same check-in is applied at the end.
TEST(FestivalBook, AnActionOnAnotherRevisionDayOrSeasonChangesNothing) {
    FestivalWindow window = SnowWindow();
    FestivalBook book = Fresh(Monday, window);
    book.Revision = 5;
    struct Case {
        const char* name;
        std::function<void(FestivalRequest&)> spoil;
    };
    const Case cases[] = {
        {"an older revision", [](FestivalRequest& r) { r.Revision = 4; }},
        {"yesterday", [](FestivalRequest& r) { --r.Day; }},
        {"another season", [](FestivalRequest& r) { r.Season = "first-snow-2"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FestivalRequest request = Ask(book, window, "check");
        c.spoil(request);
        // Calls the rule directly because Act would build a fresh, matching request and lose the
        // spoiled field.
        EXPECT_EQ(ApplyFestivalAction(book, request, window, Noon(Monday), 0), "refresh");
        EXPECT_EQ(book.Revision, 5);
        EXPECT_EQ(book.Paid->Serial, 0);
        EXPECT_EQ(book.LastCheckIn, 0);
    }
    EXPECT_EQ(Act(book, window, "sail"), "invalid");
    // Disabled is a bit mask with one bit per event, at the position of the event's enum value.
    window.Disabled = 1 << static_cast<int32_t>(HarborEvent::CheckIn);
    EXPECT_EQ(Act(book, window, "check"), "disabled");
    EXPECT_EQ(book.Paid->Serial, 0);
    window.Disabled = 0;
    ASSERT_EQ(Act(book, window, "check"), "applied");
    // The revision goes from 5 to 6, so none of the refused attempts before it had raised it.
    EXPECT_EQ(book.Revision, 6);
}
