/*
 * Exercises the geometry of a grid board and the mirroring of its cells, points and angles. The
 * board tests build a rectangle or a list of authored cells, then read slots, rows, columns and
 * normalized anchors back and compare validation messages. The mirroring tests pass a board and a
 * pointer to one of its cells through a presentation orientation and compare the visual row,
 * column and slot. Cell lists are held in locals, so those pointers stay valid across the mapping
 * calls. Rows count from the top while anchor y grows upwards, so row 0 has the largest y.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/maps/board_mirror_utility.h"
#include "maps_test_support.h"
#include "platform/base/errors.h"

using namespace MapsTest;
using Pelloran::Platform::ArgumentNullError;

namespace {

// Returns a valid cell list detached from the temporary board, so a caller can damage its copy or
// compare against it.
std::vector<BoardCellDefinition> RectangleCells(int32_t rows, int32_t columns) {
    BoardDefinition board;
    board.ConfigureRectangle("r", rows, columns);
    return board.Cells();
}

// Use this only for a board that must be invalid. EXPECT_FALSE does not stop the test, so the
// message is still returned and compared when validation unexpectedly passes.
std::string ValidateMessage(const BoardDefinition& board) {
    std::string error;
    EXPECT_FALSE(board.Validate(error));
    return error;
}

} // namespace

TEST(BoardDefinition, NewBoardIsTheFullFiveByThreeRectangle) {
    const BoardDefinition board;
    EXPECT_EQ(board.Rows(), 3);
    EXPECT_EQ(board.Columns(), 5);
    EXPECT_EQ(board.SlotCount(), 15);
    const auto cells = board.Cells();
    // ASSERT stops here on a wrong count, which keeps cells[7] below from reading past the end.
    ASSERT_EQ(cells.size(), 15u);
    EXPECT_EQ(board.PlayableCellCount(), 15);
    for (const auto& cell : cells) EXPECT_TRUE(cell.Enabled());
    // Slot 7 is 1 * 5 + 2, the centre cell. Its anchor is ((2 + 0.5) / 5, 1 - (1 + 0.5) / 3) =
    // (0.5, 0.5).
    EXPECT_EQ(cells[7].SlotIndex(), 7);
    EXPECT_EQ(cells[7].Row(), 1);
    EXPECT_EQ(cells[7].Column(), 2);
    EXPECT_EQ(cells[7].NormalizedAnchor(), Vector2(0.5f, 0.5f));
    EXPECT_TRUE(board.cells.empty()); // built anew, never stored
    // A new board has usable geometry but still fails validation until it is given an id.
    EXPECT_EQ(ValidateMessage(board), "Board id is required.");
}

TEST(BoardDefinition, RectangleAnchorsRunLeftToRightThenDown) {
    const auto cells = RectangleCells(3, 5);
    const float xs[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    // The centre of row r lies at 1 - (r + 0.5) / 3, so row 0 is at about 0.833 and row 2 at about
    // 0.167.
    const float ys[] = {1.0f - 0.5f / 3.0f, 0.5f, 1.0f - 2.5f / 3.0f};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            const auto& cell = cells[static_cast<size_t>(c + 5 * r)];
            EXPECT_EQ(cell.SlotIndex(), c + 5 * r);
            EXPECT_EQ(cell.Row(), r);
            EXPECT_EQ(cell.Column(), c);
            EXPECT_FLOAT_EQ(cell.NormalizedAnchor().x, xs[c]);
            EXPECT_FLOAT_EQ(cell.NormalizedAnchor().y, ys[r]);
        }
    }
    EXPECT_FLOAT_EQ(ys[0], 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(ys[2], 1.0f / 6.0f);
}

TEST(BoardDefinition, ConfigureRectangleClampsSizeAndDisablesListedSlots) {
    BoardDefinition tiny;
    // Sizes 0 and -2 are both raised to 1, which leaves slot 0 alone. The disabled slot 4 does not
    // exist on that board and is ignored, so the one cell stays enabled.
    tiny.ConfigureRectangle("  tiny ", 0, -2, {4});
    EXPECT_EQ(tiny.BoardId(), "tiny");
    EXPECT_EQ(tiny.Rows(), 1);
    EXPECT_EQ(tiny.Columns(), 1);
    const auto cells = tiny.Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].SlotIndex(), 0);
    EXPECT_TRUE(cells[0].Enabled());
    EXPECT_EQ(cells[0].NormalizedAnchor(), Vector2(0.5f, 0.5f));

    BoardDefinition board;
    // Slots 4 and 14 exist and are switched off, while 99 is outside 0 to 14 and has no effect: 15
    // - 2 = 13 playable cells.
    board.ConfigureRectangle("b", 3, 5, {4, 14, 99});
    EXPECT_EQ(board.PlayableCellCount(), 13);
    EXPECT_FALSE(board.IsCellEnabled(4));
    EXPECT_TRUE(board.IsCellEnabled(5));
    // Slot 15 is one past the last; asking about it answers false instead of failing.
    EXPECT_FALSE(board.IsCellEnabled(15));
    std::string error;
    EXPECT_TRUE(board.Validate(error)) << error;
}

TEST(BoardDefinition, AuthoredRowsBelowOneReadAsOneButFailValidation) {
    BoardDefinition board;
    board.boardId = "b";
    // Writing the field bypasses the clamping in ConfigureRectangle. Rows() hides the 0, but
    // Validate judges the stored value.
    board.rows = 0;
    EXPECT_EQ(board.Rows(), 1);
    EXPECT_EQ(ValidateMessage(board), "Board rows and columns must be positive.");
}

TEST(BoardDefinition, ValidationMessagesForAuthoredCells) {
    struct Case {
        const char* name;
        std::function<void(std::vector<BoardCellDefinition>&)> change;
        std::string message;
    };
    // Each case breaks a valid 3x5 list in one way. Setting cells[4] to slot 3 keeps 15 entries,
    // so the count check passes and the duplicate check has to catch it. Slot 15 and row 3 are
    // each one past the end.
    const Case cases[] = {
        {"14 cells", [](auto& cells) { cells.pop_back(); }, "Board 'b' must describe exactly 15 slots."},
        {"two slot 3", [](auto& cells) { cells[4].slotIndex = 3; }, "Board 'b' contains duplicate slot ids."},
        {"slot out of range", [](auto& cells) { cells[14].slotIndex = 15; },
         "Board 'b' contains an out-of-range cell."},
        {"row out of range", [](auto& cells) { cells[2].row = 3; }, "Board 'b' contains an out-of-range cell."},
        {"column out of range", [](auto& cells) { cells[2].column = -1; }, "Board 'b' contains an out-of-range cell."},
        {"anchor x above 1",
         [](auto& cells) {
             cells[0].normalizedAnchor = {1.01f, 0.5f};
         },
         "Board 'b' contains a cell anchor outside normalized space."},
        {"anchor y below 0",
         [](auto& cells) {
             cells[0].normalizedAnchor = {0.5f, -0.01f};
         },
         "Board 'b' contains a cell anchor outside normalized space."},
        {"all disabled",
         [](auto& cells) {
             for (auto& cell : cells) cell.enabled = false;
         },
         "Board 'b' must contain at least one playable cell."},
    };
    for (const Case& c : cases) {
        // The list is rebuilt for each case, so changes do not pile up.
        auto cells = RectangleCells(3, 5);
        c.change(cells);
        BoardDefinition board;
        board.Configure("b", 3, 5, cells);
        EXPECT_EQ(ValidateMessage(board), c.message) << c.name;
    }
    auto cells = RectangleCells(3, 5);
    // The limits 0 and 1 themselves are valid anchors; only values beyond them are refused.
    cells[0].normalizedAnchor = {1.0f, 0.0f};
    BoardDefinition board;
    board.Configure("b", 3, 5, cells);
    // Starting with text in the string shows that a successful Validate clears it.
    std::string error = "stale";
    EXPECT_TRUE(board.Validate(error));
    EXPECT_EQ(error, "");
}

TEST(BoardDefinition, TryGetCellFindsBySlotNumberNotPosition) {
    BoardDefinition board;
    // Positions 0, 1 and 2 hold slots 2, 0 and 1. Looking up slot 0 must therefore give column 1;
    // indexing by position would give column 0.
    board.Configure("b", 1, 3,
                    {BoardCellDefinition(2, 0, 0, true, {0.1f, 0.5f}),
                     BoardCellDefinition(0, 0, 1, false, {0.5f, 0.5f}),
                     BoardCellDefinition(1, 0, 2, true, {0.9f, 0.5f})});
    std::optional<BoardCellDefinition> cell;
    ASSERT_TRUE(board.TryGetCell(0, cell));
    EXPECT_EQ(cell->Column(), 1);
    // TryGetCell finds a disabled cell too, so a successful lookup does not mean the cell is
    // playable.
    EXPECT_FALSE(board.IsCellEnabled(0));
    ASSERT_TRUE(board.TryGetCell(2, cell));
    EXPECT_EQ(cell->Column(), 0);
    EXPECT_FALSE(board.TryGetCell(3, cell));
    // A failed lookup empties the output, so the cell found for slot 2 does not linger.
    EXPECT_FALSE(cell.has_value());

    // Without authored cells the implicit rectangle answers.
    const BoardDefinition rectangle;
    ASSERT_TRUE(rectangle.TryGetCell(14, cell));
    EXPECT_EQ(*cell, RectangleCells(3, 5)[14]);
    EXPECT_FALSE(rectangle.TryGetCell(-1, cell));
    EXPECT_FALSE(rectangle.TryGetCell(15, cell));
}

TEST(BoardMirrorUtility, CellsOfTheFiveByThreeBoardUnderEachRule) {
    struct Case {
        BoardMirrorRule rule;
        int32_t row, column, slot;
    };
    // The cell mapped is slot 0 at row 0, column 0. Horizontal flips the column (4 - 0), Vertical
    // flips the row (2 - 0), and Rotate180 does both, giving slot 2 * 5 + 4 = 14.
    const Case cases[] = {
        {BoardMirrorRule::Rotate180, 2, 4, 14},
        {BoardMirrorRule::Horizontal, 0, 4, 4},
        {BoardMirrorRule::Vertical, 2, 0, 10},
        {BoardMirrorRule::None, 0, 0, 0},
    };
    const BoardDefinition board;
    const auto cells = board.Cells();
    for (const Case& c : cases) {
        const BoardPresentationOrientation orientation(BoardViewRole::Opponent, LaneOrientation::Top, c.rule);
        // The None case expects 0 and 0, so starting from -1 exposes an output that was not
        // written.
        int32_t row = -1;
        int32_t column = -1;
        BoardMirrorUtility::MapCellToVisualCoordinate(&board, &cells[0], orientation, row, column);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(BoardMirrorUtility::MapCellToVisualSlot(&board, &cells[0], orientation), c.slot);
    }
    // Under Rotate180 every slot s is drawn at 14 - s.
    const BoardPresentationOrientation rotated(BoardViewRole::Opponent, LaneOrientation::Normal,
                                               BoardMirrorRule::Rotate180);
    // Flipping both axes gives 5 * (2 - row) + (4 - column), which is 14 - (5 * row + column).
    // Slot 6 at (1, 1) moves to (1, 3), slot 8.
    for (const auto& cell : cells) {
        EXPECT_EQ(BoardMirrorUtility::MapCellToVisualSlot(&board, &cell, rotated), 14 - cell.SlotIndex());
    }
}

TEST(BoardMirrorUtility, CellMirroringStartsFromRowAndColumn) {
    BoardDefinition board;
    // Slot numbers run against the columns here: slot 0 sits in column 1. The horizontal flip
    // moves it to column 0, visual slot 0; mirroring the slot number instead would give 1.
    board.Configure(
        "b", 1, 2,
        {BoardCellDefinition(0, 0, 1, true, {0.75f, 0.5f}), BoardCellDefinition(1, 0, 0, true, {0.25f, 0.5f})});
    const auto cells = board.Cells();
    const BoardPresentationOrientation flipped(BoardViewRole::Opponent, LaneOrientation::Normal,
                                               BoardMirrorRule::Horizontal);
    EXPECT_EQ(BoardMirrorUtility::MapCellToVisualSlot(&board, &cells[0], flipped), 0);
    EXPECT_EQ(BoardMirrorUtility::MapCellToVisualSlot(&board, &cells[1], flipped), 1);
}

TEST(BoardMirrorUtility, MissingBoardIsReportedBeforeMissingCell) {
    const BoardDefinition board;
    const BoardCellDefinition cell;
    const BoardPresentationOrientation orientation;
    int32_t row = 0;
    int32_t column = 0;
    // Turns the outcome into the name of the offending parameter, or "none" when the call
    // succeeds.
    const auto paramOf = [&](const BoardDefinition* b, const BoardCellDefinition* c) {
        try {
            BoardMirrorUtility::MapCellToVisualCoordinate(b, c, orientation, row, column);
        } catch (const ArgumentNullError& e) {
            return e.ParamName();
        }
        return std::string("none");
    };
    // With both pointers null, the board must be the one named.
    EXPECT_EQ(paramOf(nullptr, nullptr), "board");
    EXPECT_EQ(paramOf(&board, nullptr), "cell");
    EXPECT_EQ(paramOf(&board, &cell), "none");
    EXPECT_THROW(BoardMirrorUtility::MapCellToVisualSlot(nullptr, &cell, orientation), ArgumentNullError);
}

TEST(BoardMirrorUtility, NormalizedPointsUnderEachRule) {
    const Vector2 p(0.2f, 0.3f);
    const auto map = [&](BoardMirrorRule rule) {
        return BoardMirrorUtility::MapNormalizedPoint(
            p, BoardPresentationOrientation(BoardViewRole::Local, LaneOrientation::Normal, rule));
    };
    // A mirrored axis maps v to 1 - v, so x goes from 0.2 to 0.8 and y from 0.3 to 0.7.
    EXPECT_EQ(map(BoardMirrorRule::None), p);
    EXPECT_EQ(map(BoardMirrorRule::Horizontal), Vector2(0.8f, 0.3f));
    EXPECT_EQ(map(BoardMirrorRule::Vertical), Vector2(0.2f, 0.7f));
    EXPECT_EQ(map(BoardMirrorRule::Rotate180), Vector2(0.8f, 0.7f));
}

TEST(BoardMirrorUtility, RotationsAndAngleNormalising) {
    using Policy = BoardDecorationOrientationPolicy;
    struct Case {
        float degrees;
        BoardMirrorRule rule;
        Policy policy;
        float expected;
    };
    // FollowBoard turns the angle with the board: Horizontal gives 180 - 30 = 150, Vertical gives
    // -30, read as 330, and Rotate180 gives 270 + 180 = 450, read as 90. KeepUpright ignores the
    // rule but still normalises, so -30 becomes 330 and 400 becomes 40.
    const Case cases[] = {
        {30.0f, BoardMirrorRule::Horizontal, Policy::FollowBoard, 150.0f},
        {30.0f, BoardMirrorRule::Vertical, Policy::FollowBoard, 330.0f},
        {270.0f, BoardMirrorRule::Rotate180, Policy::FollowBoard, 90.0f},
        {-30.0f, BoardMirrorRule::Horizontal, Policy::KeepUpright, 330.0f},
        {30.0f, BoardMirrorRule::None, Policy::FollowBoard, 30.0f},
        {400.0f, BoardMirrorRule::None, Policy::KeepUpright, 40.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BoardMirrorUtility::MapRotation(c.degrees, c.rule, c.policy), c.expected);

    // Results lie from 0 up to but not including 360: -90 + 360 = 270, 725 - 720 = 5, and 360
    // itself wraps to 0.
    EXPECT_EQ(BoardMirrorUtility::NormalizeDegrees(-90.0f), 270.0f);
    EXPECT_EQ(BoardMirrorUtility::NormalizeDegrees(360.0f), 0.0f);
    EXPECT_EQ(BoardMirrorUtility::NormalizeDegrees(725.0f), 5.0f);
    EXPECT_EQ(BoardMirrorUtility::NormalizeDegrees(0.0f), 0.0f);
    // -1e-7 + 360 rounds to 360 in single precision; the result must stay below 360.
    const float tiny = BoardMirrorUtility::NormalizeDegrees(-1e-7f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 360.0f);
}

TEST(BoardPresentationOrientation, MirroringNeverUsesNegativeScales) {
    for (BoardMirrorRule rule :
         {BoardMirrorRule::None, BoardMirrorRule::Horizontal, BoardMirrorRule::Vertical, BoardMirrorRule::Rotate180}) {
        const BoardPresentationOrientation orientation(BoardViewRole::Local, LaneOrientation::Normal, rule);
        EXPECT_EQ(orientation.IsMirrored(), rule != BoardMirrorRule::None);
        // Mirroring moves and turns things but keeps the scale at (1, 1), so art is not drawn
        // flipped.
        EXPECT_EQ(orientation.VisualScale(), Vector2(1.0f, 1.0f));
    }
}
