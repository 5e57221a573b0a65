/*
 * Implements a grid whose cells are either listed explicitly or, when the list is empty, implied
 * by the row and column counts. Queries therefore branch on cells.empty() first. RectangleCell
 * holds the only slot-to-cell formula, so a lookup on an implied board agrees with the list that
 * Cells builds. Neither FromAsset nor the Configure methods call Validate, so checking the board
 * is up to the caller.
 */
#include "core/maps/board_definition.h"

#include <algorithm>
#include <unordered_set>

#include "core/maps/maps_json.h"
#include "platform/assets/asset_database.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Vector2;
using Platform::Json::json;
using Platform::Json::Read;

BoardCellDefinition::BoardCellDefinition(int32_t slot, int32_t cellRow, int32_t cellColumn, bool isEnabled,
                                         Vector2 anchor)
    : slotIndex(slot), row(cellRow), column(cellColumn), enabled(isEnabled), normalizedAnchor(anchor) {}

void BoardCellDefinition::Configure(int32_t slot, int32_t cellRow, int32_t cellColumn, bool isEnabled, Vector2 anchor) {
    slotIndex = slot;
    row = cellRow;
    column = cellColumn;
    enabled = isEnabled;
    normalizedAnchor = anchor;
}

void FromJson(const json& j, BoardCellDefinition& value) {
    Read(j, "slotIndex", value.slotIndex);
    Read(j, "row", value.row);
    Read(j, "column", value.column);
    Read(j, "enabled", value.enabled);
    Platform::Json::Read(j, "normalizedAnchor", value.normalizedAnchor);
}

std::shared_ptr<BoardDefinition> BoardDefinition::FromAsset(const json& j, Platform::AssetDatabase&, std::string_view) {
    auto board = std::make_shared<BoardDefinition>();
    Read(j, "boardId", board->boardId);
    // Dimensions are stored as read, without the clamping that ConfigureRectangle and Configure
    // apply, which lets Validate reject bad ones.
    Read(j, "rows", board->rows);
    Read(j, "columns", board->columns);
    Read(j, "cells", board->cells);
    return board;
}

// Both factors come from clamping accessors and are at least 1; the default 3 x 5 board gives 15.
int32_t BoardDefinition::SlotCount() const { return Platform::Numbers::CheckedMultiply(Rows(), Columns()); }

// Slots run row by row, so division gives the row and the remainder the column. On a 3 x 5 board
// slot 7 is row 1, column 2, with its anchor at (2.5 / 5, 1 - 1.5 / 3) = (0.5, 0.5). The column
// count must not be zero; callers pass clamped values.
BoardCellDefinition BoardDefinition::RectangleCell(int32_t slot, int32_t boardRows, int32_t boardColumns) {
    const int32_t r = slot / boardColumns;
    const int32_t c = slot % boardColumns;
    // Adding 0.5 moves from the cell's edge to its centre. The y value is subtracted from 1
    // because row 0 is at the top while y points up.
    const Vector2 anchor((static_cast<float>(c) + 0.5f) / static_cast<float>(boardColumns),
                         1.0f - (static_cast<float>(r) + 0.5f) / static_cast<float>(boardRows));
    return BoardCellDefinition(slot, r, c, true, anchor);
}

std::vector<BoardCellDefinition> BoardDefinition::BuildRectangle(int32_t boardRows, int32_t boardColumns,
                                                                 const std::vector<int32_t>& disabledSlots) {
    const int32_t count = Platform::Numbers::CheckedMultiply(boardRows, boardColumns);
    std::vector<BoardCellDefinition> out;
    out.reserve(static_cast<size_t>(count));
    for (int32_t slot = 0; slot < count; ++slot) {
        BoardCellDefinition cell = RectangleCell(slot, boardRows, boardColumns);
        // Disabled cells stay in the list, so position and slot index still match. Entries of
        // disabledSlots outside the board match nothing, and repeats have no further effect.
        cell.enabled = std::find(disabledSlots.begin(), disabledSlots.end(), slot) == disabledSlots.end();
        out.push_back(cell);
    }
    return out;
}

// Returns a copy in both cases, so changing the result does not change the board.
std::vector<BoardCellDefinition> BoardDefinition::Cells() const {
    if (!cells.empty()) return cells;
    return BuildRectangle(Rows(), Columns(), {});
}

int32_t BoardDefinition::PlayableCellCount() const {
    // Implied cells are all enabled, so the slot count is the answer.
    if (cells.empty()) return SlotCount();
    return static_cast<int32_t>(
        std::count_if(cells.begin(), cells.end(), [](const BoardCellDefinition& c) { return c.enabled; }));
}

void BoardDefinition::ConfigureRectangle(std::string_view id, int32_t boardRows, int32_t boardColumns,
                                         const std::vector<int32_t>& disabledSlots) {
    boardId = Platform::Text::Trim(id);
    rows = std::max(1, boardRows);
    columns = std::max(1, boardColumns);
    // The cells are stored even when no slot is disabled, so the board counts as authored from
    // here on.
    cells = BuildRectangle(rows, columns, disabledSlots);
}

void BoardDefinition::Configure(std::string_view id, int32_t boardRows, int32_t boardColumns,
                                std::vector<BoardCellDefinition> cellDefinitions) {
    boardId = Platform::Text::Trim(id);
    rows = std::max(1, boardRows);
    columns = std::max(1, boardColumns);
    // The list is taken as given, with no check against the dimensions. An empty list selects the
    // implied rectangle.
    cells = std::move(cellDefinitions);
}

bool BoardDefinition::TryGetCell(int32_t slotIndex, std::optional<BoardCellDefinition>& cell) const {
    // Clearing first means a false return always leaves cell empty rather than holding an earlier
    // result.
    cell.reset();
    if (cells.empty()) {
        // The implicit rectangle, found without building it.
        if (slotIndex < 0 || slotIndex >= SlotCount()) return false;
        cell = RectangleCell(slotIndex, Rows(), Columns());
        return true;
    }
    // Authored cells may be in any order, so the search compares slotIndex instead of indexing the
    // list.
    for (const BoardCellDefinition& candidate : cells) {
        if (candidate.slotIndex == slotIndex) {
            cell = candidate;
            return true;
        }
    }
    return false;
}

bool BoardDefinition::IsCellEnabled(int32_t slotIndex) const {
    std::optional<BoardCellDefinition> cell;
    // The lookup has to come first, because cell is empty when it fails. An unknown slot therefore
    // counts as not enabled.
    return TryGetCell(slotIndex, cell) && cell->enabled;
}

bool BoardDefinition::Validate(std::string& error) const {
    error.clear();
    const std::string& id = BoardId();
    if (Platform::Text::IsNullOrWhiteSpace(id)) {
        error = "Board id is required.";
        return false;
    }
    // Tests the raw fields, since Rows() and Columns() would turn zero or negative values into 1
    // and hide them.
    if (rows < 1 || columns < 1) {
        error = "Board rows and columns must be positive.";
        return false;
    }
    // The implicit full rectangle is sound by construction: the right count, distinct slots, every
    // cell in range, anchors inside the board, none disabled.
    if (cells.empty()) return true;

    // Widening before multiplying keeps the product of two int32_t values from overflowing.
    const int64_t slotCount = static_cast<int64_t>(Rows()) * static_cast<int64_t>(Columns());
    if (static_cast<int64_t>(cells.size()) != slotCount) {
        error = "Board '" + id + "' must describe exactly " + std::to_string(slotCount) + " slots.";
        return false;
    }
    bool duplicate = false;
    // Small boards compare pairs without allocating, at most 64 * 63 / 2 = 2016 comparisons.
    // Larger ones use a hash set to avoid quadratic growth.
    if (cells.size() <= 64) {
        for (size_t i = 0; i < cells.size() && !duplicate; ++i) {
            for (size_t k = i + 1; k < cells.size(); ++k) {
                if (cells[i].slotIndex == cells[k].slotIndex) {
                    duplicate = true;
                    break;
                }
            }
        }
    } else {
        std::unordered_set<int32_t> seen;
        for (const BoardCellDefinition& cell : cells) {
            if (!seen.insert(cell.slotIndex).second) {
                duplicate = true;
                break;
            }
        }
    }
    if (duplicate) {
        error = "Board '" + id + "' contains duplicate slot ids.";
        return false;
    }
    // With the count right and duplicates ruled out, the slot range check also proves that every
    // slot occurs exactly once.
    for (const BoardCellDefinition& cell : cells) {
        if (cell.slotIndex < 0 || cell.slotIndex >= slotCount || cell.row < 0 || cell.row >= Rows() ||
            cell.column < 0 || cell.column >= Columns()) {
            error = "Board '" + id + "' contains an out-of-range cell.";
            return false;
        }
        const Vector2 a = cell.normalizedAnchor;
        // The limits are inclusive, so an anchor exactly on the board's edge passes.
        if (a.x < 0.0f || a.x > 1.0f || a.y < 0.0f || a.y > 1.0f) {
            error = "Board '" + id + "' contains a cell anchor outside normalized space.";
            return false;
        }
    }
    if (PlayableCellCount() == 0) {
        error = "Board '" + id + "' must contain at least one playable cell.";
        return false;
    }
    return true;
}

} // namespace Pelloran::Core::Maps
