/*
 * Answers questions about a festival window and a player's book from their stored counters,
 * changing none of them. Each goal is a pair of a counter and a target: Step with VoyageTarget,
 * HomeStep with HomeTarget, Progress with Need. Stamps folds the board's nine pairs into bits, and
 * LinesLit matches those bits against the line masks.
 */
#include "core/festival/festival_records.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Festival {

namespace {

// Cells 0..8 of the bingo board, row by row from the top left.
constexpr int32_t BoardCells = 9;
// Goals by cell, in step with the counters in Progress: cell 1 needs 50 Kills, cell 8 needs 4
// Matches.
constexpr int32_t BoardNeeds[BoardCells] = {1, 50, 2, 1, 1, 1, 1, 3, 4};
// The three rows, three columns and two diagonals, as bit sets of cells.
constexpr int32_t BoardLines[] = {0007, 0070, 0700, 0111, 0222, 0444, 0421, 0124};

} // namespace

bool FestivalWindow::Enabled(HarborEvent item) const {
    const auto bit = static_cast<int32_t>(item);
    // An activity outside the nine has no switch of its own.
    if (bit < 0 || bit > 30) return true;
    // With Disabled at 5, bits 0 and 2 are set, so CheckIn and Voyage are off.
    return (Disabled & (1 << bit)) == 0;
}

bool FestivalWindow::Snow(int64_t seconds) const {
    if (!Enabled(HarborEvent::Winter) || seconds < Opens) return false;
    // The opening second counts and the closing one does not.
    return seconds < Closes;
}

int32_t FestivalBook::NextCheckIn() const {
    const int64_t last = LastCheckIn;
    if (last == Day) return Streak;
    // A check-in yesterday continues a cycle of seven: streak 6 gives 7, and 7 gives 1. A longer
    // gap starts again at 1.
    if (last == static_cast<int64_t>(Day) - 1) return Streak % 7 + 1;
    return 1;
}

int32_t FestivalBook::Step(int32_t route) const {
    switch (route) {
    case 1: return TodayKills;
    case 2: return TodayCoop;
    case 3: return TodayRanked;
    default: return 0;
    }
}

// Route 1 counts today's kills and needs 18; the other routes need 1.
int32_t FestivalBook::VoyageTarget() const { return Route == 1 ? 18 : 1; }

bool FestivalBook::Returning() const {
    // Seven days including the first: HomeSince 100 covers days 100 to 106. The sum is made in 64
    // bits so that it cannot overflow.
    return HomeSince > 0 && Day >= HomeSince && static_cast<int64_t>(Day) < static_cast<int64_t>(HomeSince) + 7;
}

int32_t FestivalBook::HomeStep(int32_t index) const {
    switch (index) {
    case 0: return HomeDays;
    case 1: return HomeMatches;
    case 2: return HomeWins;
    default: return 0;
    }
}

int32_t FestivalBook::HomeTarget(int32_t index) const { return index == 1 ? 2 : 1; }

// Some cells share a counter, so four matches fill both cell 0 and cell 8.
int32_t FestivalBook::Progress(int32_t cell) const {
    switch (cell) {
    case 0: return Matches;
    case 1: return Kills;
    case 2: return VisitedThisWeek;
    case 3: return Coop;
    case 4: return VisitedThisWeek;
    case 5: return Ranked;
    case 6: return Wins;
    case 7: return Longest;
    case 8: return Matches;
    default: return 0;
    }
}

// Outside the board the goal is 1 against a progress of 0, so such a cell never counts as reached.
int32_t FestivalBook::Need(int32_t cell) const { return cell >= 0 && cell < BoardCells ? BoardNeeds[cell] : 1; }

int32_t FestivalBook::Stamps() const {
    int32_t stamps = 0;
    for (int32_t cell = 0; cell < BoardCells; ++cell)
        if (Progress(cell) >= Need(cell)) stamps |= 1 << cell;
    return stamps;
}

int32_t FestivalBook::LinesLit() const {
    const int32_t stamps = Stamps();
    int32_t lit = 0;
    // A line needs all its bits: stamps 0117 (cells 0, 1, 2, 3 and 6) light the top row 0007 and
    // the left column 0111, which gives 2.
    for (const int32_t line : BoardLines)
        if ((stamps & line) == line) ++lit;
    return lit;
}

PELLORAN_JSON_RECORD(FestivalRequest, Action, Hero, Season, Day, Option, Revision)
PELLORAN_JSON_RECORD(FestivalWindow, Key, Opens, Closes, WhaleLife, Disabled)
PELLORAN_JSON_RECORD(FestivalBook, Sails, Day, Week, LastVisit, VisitedThisWeek, LastCheckIn, Streak, Wish, Season,
                     WishTier, Route, RouteGoal, VoyageClaimed, WonChest, WhaleClaimed, BingoTiers, Frost, ShopToday,
                     HomeSince, HomeDays, HomeMatches, HomeWins, HomeMask, Matches, Wins, Kills, Coop, Ranked, Longest,
                     TodayMatches, TodayKills, TodayWins, TodayCoop, TodayRanked, WhaleDamage, Revision, Paid)
PELLORAN_JSON_RECORD(FestivalSnapshot, PlayerId, Status, ServerUtc, SharedDamage, Window, Book)

} // namespace Pelloran::Core::Festival
