/*
 * Tests a puzzle of turning tiles in which a beam runs from an entry in the top row to an exit in
 * the bottom row. Boards have 3, 4 or 5 cells a side, numbered row by row, and each cell's ports
 * are a bit mask that a tap turns by a quarter. A board is complete when the beam passes through
 * every cell and leaves by the exit. It is built from the day at UTC+8, the hero and the chapter
 * alone, which is why fixed boards can be expected here and then solved with the puzzle's own
 * hints.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/profile/star_wish_puzzle.h"
#include "platform/base/errors.h"

using Pelloran::Core::Profile::StarWishPuzzle;
namespace Time = Pelloran::Platform::Time;

namespace {

// The parsed time is used without a check, so callers must pass a well-formed time with its
// offset.
Time::TimePoint At(std::string_view text) { return *Time::ParseRoundTrip(text); }

std::vector<int32_t> Board(const StarWishPuzzle& puzzle) {
    std::vector<int32_t> masks;
    for (int32_t i = 0; i < puzzle.Count(); ++i) masks.push_back(puzzle.Mask(i));
    return masks;
}

// Turns a cell until it holds the mask.
void Set(StarWishPuzzle& puzzle, int32_t cell, int32_t mask) {
    // Four turns bring a piece back to its start, so more would be pointless. A mask that is no
    // rotation of the piece is not found, such as a corner 3 on a straight 5, and the check below
    // then reports the cell.
    for (int turns = 0; turns < 4 && puzzle.Mask(cell) != mask; ++turns) puzzle.Turn(cell);
    ASSERT_EQ(puzzle.Mask(cell), mask) << cell;
}

// ASSERT macros need a function that returns void, and a failure leaves only this helper, not the
// calling test.
void SolveByHints(StarWishPuzzle& puzzle) {
    // Each hint is a cell to turn once. Even the largest board needs no more than 3 turns for each
    // of its 25 cells, so the limit of 200 only stops a hint that leads nowhere.
    for (int guard = 0; guard < 200 && !puzzle.Complete(); ++guard) ASSERT_TRUE(puzzle.Turn(puzzle.NextHint()));
    ASSERT_TRUE(puzzle.Complete());
}

} // namespace

TEST(StarWishPuzzle, EveryRouteVisitsEachCellOnceFromTopToBottom) {
    for (int32_t chapter = 1; chapter <= 3; ++chapter) {
        const int32_t side = chapter + 2;
        const auto& routes = StarWishPuzzle::Itineraries()[static_cast<size_t>(chapter - 1)];
        EXPECT_EQ(routes.size(), chapter == 1 ? 8u : 18u);
        for (std::string_view route : routes) {
            ASSERT_EQ(route.size(), static_cast<size_t>(side * side)) << route;
            std::vector<bool> seen(route.size(), false);
            for (size_t k = 0; k < route.size(); ++k) {
                // Letters are cell numbers counted from A as 0: on the 3 x 3 board ADGHEBCFI is 0,
                // 3, 6, 7, 4, 1, 2, 5, 8. As the length equals the number of cells, a route
                // without a repeat visits them all.
                const int32_t c = route[k] - 'A';
                ASSERT_TRUE(c >= 0 && c < side * side && !seen[static_cast<size_t>(c)]) << route;
                seen[static_cast<size_t>(c)] = true;
                if (k == 0) continue;
                const int32_t p = route[k - 1] - 'A';
                // Rows and columns are compared rather than cell numbers, because neighbouring
                // numbers can lie in different rows: on a side of 3, cells 2 and 3 are 1 + 2 = 3
                // steps apart.
                EXPECT_EQ(std::abs(c / side - p / side) + std::abs(c % side - p % side), 1) << route;
            }
            // The first cell must be in the top row and the last in the bottom row, since the beam
            // comes in from above and leaves below.
            EXPECT_LT(route.front() - 'A', side) << route;
            EXPECT_GE(route.back() - 'A', side * (side - 1)) << route;
        }
    }
}

TEST(StarWishPuzzle, RotateAndDateKey) {
    EXPECT_EQ(StarWishPuzzle::Rotate(StarWishPuzzle::North), StarWishPuzzle::East);
    EXPECT_EQ(StarWishPuzzle::Rotate(StarWishPuzzle::East), StarWishPuzzle::South);
    EXPECT_EQ(StarWishPuzzle::Rotate(StarWishPuzzle::South), StarWishPuzzle::West);
    EXPECT_EQ(StarWishPuzzle::Rotate(StarWishPuzzle::West), StarWishPuzzle::North);
    // All ports of a mask turn together. 5 is North and South and becomes East and West, 10. 12 is
    // South and West; South becomes West and West wraps round to North, which gives 9.
    EXPECT_EQ(StarWishPuzzle::Rotate(5), 10);
    EXPECT_EQ(StarWishPuzzle::Rotate(12), 9);
    EXPECT_EQ(StarWishPuzzle::DateKey(At("2026-02-28T15:59:59Z")), "2026-02-28");
    // 16:00 UTC is midnight at UTC+8, where the day changes. The offset in which a time is written
    // makes no difference.
    EXPECT_EQ(StarWishPuzzle::DateKey(At("2026-02-28T16:00:00Z")), "2026-03-01");
    EXPECT_EQ(StarWishPuzzle::DateKey(At("2026-03-01T23:59:59+08:00")), "2026-03-01");
}

TEST(StarWishPuzzle, ConstructionFaults) {
    try {
        StarWishPuzzle puzzle("p1", "flare", 4, At("2026-03-01T12:00:00+08:00"));
        FAIL();
    } catch (const Pelloran::Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "chapter");
    }
    EXPECT_THROW(StarWishPuzzle("p1", "flare", 0, At("2026-03-01T12:00:00+08:00")),
                 Pelloran::Platform::ArgumentOutOfRangeError);
    try {
        // An empty hero gives a plain ArgumentError whose text is the parameter name, while a
        // chapter outside 1 to 3 gives the out-of-range type.
        StarWishPuzzle puzzle("p1", "", 1, At("2026-03-01T12:00:00+08:00"));
        FAIL();
    } catch (const Pelloran::Platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "hero");
    }
}

// Golden boards, checked against an independent implementation of the construction.
TEST(StarWishPuzzle, GoldenBoards) {
    // Masks are listed by cell number. initial is the board as dealt and solution the one the
    // hints lead to. In the first board they differ in cells 3, 5 and 7, where 10, 10 and 12
    // become 5, 5 and 9 after one turn each.
    struct Golden {
        std::string hero;
        int32_t chapter;
        std::string at;
        std::string day;
        int32_t entry, exit;
        std::vector<int32_t> initial;
        std::vector<int32_t> solution;
    };
    const std::vector<Golden> goldens = {
        {"flare",
         1,
         "2026-03-01T09:30:00+08:00",
         "2026-03-01",
         0,
         8, // route ADGHEBCFI
         {5, 6, 12, 10, 5, 10, 3, 12, 5},
         {5, 6, 12, 5, 5, 5, 3, 9, 5}},
        {"flare",
         2,
         "2026-02-28T16:00:00Z",
         "2026-03-01",
         0,
         12, // route ABFEIJKGCDHLPONM
         {3, 9, 6, 12, 6, 3, 10, 10, 12, 5, 3, 5, 6, 5, 10, 9},
         {3, 12, 6, 12, 6, 9, 5, 5, 3, 10, 9, 5, 6, 10, 10, 9}},
        {"volt",
         1,
         "2027-01-15T00:00:00+08:00",
         "2027-01-15",
         2,
         8, // route CFEBADGHI
         {6, 6, 5, 10, 3, 9, 3, 10, 6},
         {6, 12, 5, 5, 3, 9, 3, 10, 12}},
        {"volt",
         3,
         "2027-01-15T15:59:59Z",
         "2027-01-15",
         0,
         22, // route ABCDEJOTYXSNIHGFKPUVQLMRW
         {9, 10, 5, 5, 9, 9, 5, 5, 6, 10, 10, 6, 12, 5, 5, 10, 10, 10, 10, 10, 6, 9, 5, 3, 9},
         {3, 10, 10, 10, 12, 6, 10, 10, 12, 5, 5, 6, 12, 5, 5, 5, 5, 5, 5, 5, 3, 9, 5, 3, 9}},
    };
    for (const Golden& g : goldens) {
        StarWishPuzzle puzzle("p1", g.hero, g.chapter, At(g.at));
        EXPECT_EQ(puzzle.Day(), g.day) << g.hero << g.chapter;
        EXPECT_EQ(puzzle.Side(), g.chapter + 2);
        EXPECT_EQ(puzzle.Entry(), g.entry) << g.hero << g.chapter;
        EXPECT_EQ(puzzle.Exit(), g.exit) << g.hero << g.chapter;
        EXPECT_EQ(Board(puzzle), g.initial) << g.hero << g.chapter;
        EXPECT_EQ(puzzle.Steps(), 0);
        EXPECT_FALSE(puzzle.Complete());
        SolveByHints(puzzle);
        EXPECT_EQ(Board(puzzle), g.solution) << g.hero << g.chapter;
        // On a complete board the beam has reached every cell, and -1 says that no cell is left to
        // turn.
        EXPECT_EQ(puzzle.Reached(), puzzle.Count());
        EXPECT_EQ(puzzle.NextHint(), -1);
    }
}

TEST(StarWishPuzzle, TheBoardDependsOnlyOnDayHeroAndChapter) {
    const StarWishPuzzle morning("p1", "flare", 2, At("2026-03-01T00:00:00+08:00"));
    // The first and last second of one day at UTC+8 give the same board, although the owners
    // differ. The owner is only carried along.
    const StarWishPuzzle evening("p2", "flare", 2, At("2026-03-01T23:59:59+08:00"));
    EXPECT_EQ(Board(morning), Board(evening));
    EXPECT_EQ(morning.Entry(), evening.Entry());
    EXPECT_EQ(evening.Owner(), "p2");
    // One second after the evening time a new day begins. Both this board and the one for volt
    // differ from flare's chapter 1 board of 2026-03-01.
    const StarWishPuzzle nextDay("p1", "flare", 1, At("2026-03-02T00:00:00+08:00"));
    const StarWishPuzzle otherHero("p1", "volt", 1, At("2026-03-01T12:00:00+08:00"));
    EXPECT_EQ(Board(nextDay), (std::vector<int32_t>{3, 10, 12, 3, 6, 5, 5, 9, 9}));
    EXPECT_EQ(Board(otherHero), (std::vector<int32_t>{6, 10, 9, 10, 6, 6, 9, 9, 5}));
}

TEST(StarWishPuzzle, ChapterOneTurnsThreeCellsButNeverTheEntry) {
    // 28 days and four heroes make 112 boards, so the rule is tested over many deals and not on
    // one lucky board.
    for (int day = 1; day <= 28; ++day) {
        const std::string at = "2026-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T12:00:00+08:00";
        for (const char* hero : {"flare", "volt", "frost", "bloom"}) {
            StarWishPuzzle puzzle("p1", hero, 1, At(at));
            const std::vector<int32_t> initial = Board(puzzle);
            SolveByHints(puzzle);
            const std::vector<int32_t> solved = Board(puzzle);
            int32_t differing = 0;
            for (int32_t i = 0; i < puzzle.Count(); ++i) differing += initial[i] != solved[i] ? 1 : 0;
            EXPECT_EQ(differing, 3) << at << hero;
            // The entry is dealt in its solved position, so the beam can get into the board from
            // the start.
            EXPECT_EQ(initial[puzzle.Entry()], solved[puzzle.Entry()]) << at << hero;
            EXPECT_EQ(puzzle.Steps(), 3) << at << hero; // each shuffled cell sits one quarter turn back
        }
    }
}

TEST(StarWishPuzzle, TurnUndoAndReset) {
    StarWishPuzzle puzzle("p1", "flare", 1, At("2026-03-01T09:30:00+08:00"));
    EXPECT_FALSE(puzzle.Turn(-1));
    EXPECT_FALSE(puzzle.Turn(9));
    EXPECT_FALSE(puzzle.Undo());
    // Four turns bring cell 4 back to 5, yet each one counts, so a full round costs four steps.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(puzzle.Turn(4));
    EXPECT_EQ(puzzle.Mask(4), 5);
    EXPECT_EQ(puzzle.Steps(), 4);
    EXPECT_TRUE(puzzle.Turn(6));
    EXPECT_EQ(puzzle.Mask(6), 6);
    // Undo takes back both the last turn and its step: cell 6 goes from 6 to 3 and the steps from
    // 5 to 4.
    EXPECT_TRUE(puzzle.Undo());
    EXPECT_EQ(puzzle.Mask(6), 3);
    EXPECT_EQ(puzzle.Steps(), 4);
    // Reading a cell outside the board throws, whereas a tap there just returns false.
    EXPECT_THROW(puzzle.Mask(9), Pelloran::Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(puzzle.Lit(-1), Pelloran::Platform::ArgumentOutOfRangeError);

    SolveByHints(puzzle);
    // The four steps of the full round still count, and the three dealt cells add one each.
    EXPECT_EQ(puzzle.Steps(), 7);
    EXPECT_FALSE(puzzle.Turn(0)); // a complete board takes no more taps
    EXPECT_FALSE(puzzle.Undo());
    // Reset works on a complete board, where Turn and Undo are refused, and brings back the masks
    // as they were dealt.
    puzzle.Reset();
    EXPECT_EQ(puzzle.Steps(), 0);
    EXPECT_FALSE(puzzle.Complete());
    EXPECT_EQ(Board(puzzle), (std::vector<int32_t>{5, 6, 12, 10, 5, 10, 3, 12, 5}));
}

TEST(StarWishPuzzle, TheBeamStopsWhereThePiecesLeadIt) {
    // Board 2026-03-01 flare, chapter 1 (3 x 3, route ADGHEBCFI); cells:
    //   0 1 2
    //   3 4 5
    //   6 7 8
    StarWishPuzzle puzzle("p1", "flare", 1, At("2026-03-01T09:30:00+08:00"));
    // At the start the beam enters the entry and stops at cell 3, which has no port to the north.
    EXPECT_EQ(puzzle.Reached(), 1);
    EXPECT_TRUE(puzzle.Lit(0));
    EXPECT_FALSE(puzzle.Lit(3));

    // 0 down, 3 down, 6 turning west: out of the left side.
    Set(puzzle, 3, 5);
    // North takes the beam in from cell 3. West points over the edge of the board, so the beam
    // ends with cells 0, 3 and 6 lit.
    Set(puzzle, 6, StarWishPuzzle::North | StarWishPuzzle::West);
    EXPECT_EQ(puzzle.Reached(), 3);
    EXPECT_TRUE(puzzle.Lit(6));
    EXPECT_FALSE(puzzle.Lit(7));

    // On along 7, 4 and 1 to cell 2, which turns north: out of the top.
    Set(puzzle, 6, StarWishPuzzle::North | StarWishPuzzle::East);
    Set(puzzle, 7, StarWishPuzzle::West | StarWishPuzzle::North);
    Set(puzzle, 1, StarWishPuzzle::South | StarWishPuzzle::East);
    // The solved piece here has West and South. With North in place of South the beam leaves over
    // the top edge after seven cells, and cells 5 and 8 stay dark.
    Set(puzzle, 2, StarWishPuzzle::West | StarWishPuzzle::North);
    EXPECT_EQ(puzzle.Reached(), 7);
    EXPECT_TRUE(puzzle.Lit(2));
    EXPECT_FALSE(puzzle.Lit(5));
    EXPECT_FALSE(puzzle.Complete());
}

TEST(StarWishPuzzle, ABeamThatLeavesTheExitButMissesCellsIsNotComplete) {
    // Board 2026-03-02 volt, chapter 2 (route CDHGFBAEIMNJKLPO): a ten-cell way from the entry (2) to
    // the exit (14) exists next to the solution.
    StarWishPuzzle puzzle("p1", "volt", 2, At("2026-03-02T12:00:00+08:00"));
    ASSERT_EQ(puzzle.Entry(), 2);
    ASSERT_EQ(puzzle.Exit(), 14);
    // The beam runs 2, 3, 7, 6, 5, 9, 10, 11, 15, 14. Cell 2, for instance, takes it in from the
    // North and sends it East, which is 1 + 2 = 3. The map goes through the cells in number order
    // instead, which is fine because a turn changes only its own cell.
    const std::map<int32_t, int32_t> way = {{2, 3}, {3, 12},  {7, 9},   {6, 10}, {5, 6},
                                            {9, 3}, {10, 10}, {11, 12}, {15, 9}, {14, 6}};
    for (const auto& [cell, mask] : way) Set(puzzle, cell, mask);
    EXPECT_EQ(puzzle.Reached(), 10);
    EXPECT_TRUE(puzzle.Lit(14));
    EXPECT_FALSE(puzzle.Lit(0));
    // The beam leaves through the exit, but only 10 of the 16 cells are lit, so the board does not
    // count as solved and a hint is still given.
    EXPECT_FALSE(puzzle.Complete());
    EXPECT_NE(puzzle.NextHint(), -1);
}
