/*
 * Turns an authored board size into a concrete cell grid. A BoardRenderMetrics is filled either by
 * Configure, which trims and clamps its input, or by FromAsset, which stores the values as read.
 * Resolve runs Validate, subtracts the insets and spacing from the reference size, divides the
 * rest among rows and columns, and hands back a BoardRenderLayout. The layout is a plain snapshot:
 * it answers cell and ball geometry from its own copies, so later changes to the metrics do not
 * reach it.
 */
#include "core/maps/board_render_metrics.h"

#include <algorithm>

#include "core/maps/maps_json.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Rect;
using Platform::Vector2;
using Platform::Json::json;
using Platform::Json::Read;

namespace {
// The smallest ball a cell may draw, as a fraction of its shorter side.
constexpr float MinimumUnitOccupancy = 0.88f;
} // namespace

BoardInsets::BoardInsets(float leftInset, float rightInset, float topInset, float bottomInset)
    : left(std::max(0.0f, leftInset)), right(std::max(0.0f, rightInset)), top(std::max(0.0f, topInset)),
      bottom(std::max(0.0f, bottomInset)) {}

// The clamp is repeated on reading because FromJson and direct writes to the public fields bypass
// the clamping constructor. A stored -5 therefore reads as 0 and cannot widen the content area
// beyond the frame.
float BoardInsets::Left() const { return std::max(0.0f, left); }
float BoardInsets::Right() const { return std::max(0.0f, right); }
float BoardInsets::Top() const { return std::max(0.0f, top); }
float BoardInsets::Bottom() const { return std::max(0.0f, bottom); }

// Compares the stored sides, not the clamped accessors, so insets of -5 and 0 differ here even
// though both lay out the same way.
bool BoardInsets::operator==(const BoardInsets& other) const {
    using Platform::Numbers::Approximately;
    return Approximately(left, other.left) && Approximately(right, other.right) && Approximately(top, other.top) &&
           Approximately(bottom, other.bottom);
}

int32_t BoardInsets::GetHashCode() const { return 397; }

void FromJson(const json& j, BoardInsets& value) {
    Read(j, "left", value.left);
    Read(j, "right", value.right);
    Read(j, "top", value.top);
    Read(j, "bottom", value.bottom);
}

BoardRenderLayout::BoardRenderLayout(Vector2 frameSize, Rect contentRect, Vector2 cellSize, Vector2 cellSpacing,
                                     float frameThickness, float unitOccupancy, int32_t rows, int32_t columns)
    : FrameSize(frameSize), ContentRect(contentRect), CellSize(cellSize), CellSpacing(cellSpacing),
      FrameThickness(frameThickness), UnitOccupancy(unitOccupancy), Rows(rows), Columns(columns) {}

// With cells of 74 x 52.5 and an occupancy of 1.24 the ball is 65.1 wide. Occupancies above 1 are
// allowed, so a ball may reach past the shorter side of its cell.
float BoardRenderLayout::UnitDiameter() const { return UnitOccupancy * std::min(CellSize.x, CellSize.y); }

Rect BoardRenderLayout::GetCellRect(int32_t row, int32_t column) const {
    if (row < 0 || row > Rows - 1) {
        throw Platform::ArgumentOutOfRangeError("row", "Specified argument was out of the range of valid values.");
    }
    if (column < 0 || column > Columns - 1) {
        throw Platform::ArgumentOutOfRangeError("column", "Specified argument was out of the range of valid values.");
    }
    const float x = ContentRect.x + (CellSize.x + CellSpacing.x) * static_cast<float>(column);
    const float y = ContentRect.y + ContentRect.height - CellSize.y * static_cast<float>(row + 1) -
                    CellSpacing.y * static_cast<float>(row);
    return Rect(x, y, CellSize.x, CellSize.y);
}

float BoardRenderMetrics::FrameThickness() const { return std::max(0.0f, frameThickness); }

// Clamped on reading as well as in Configure, since a loaded value is stored unclamped: 0.5 reads
// as 0.88 and 2 as 1.28.
float BoardRenderMetrics::UnitOccupancy() const {
    return std::clamp(unitOccupancy, MinimumUnitOccupancy, MaximumUnitOccupancy);
}

// Size and insets are stored without a range check of their own here; a size that is not positive,
// or insets that use it up, come to light in Validate.
void BoardRenderMetrics::Configure(std::string_view id, Vector2 size, BoardInsets insets, Vector2 spacing,
                                   float borderThickness, float occupancy) {
    presetId = Platform::Text::Trim(id);
    referenceSize = size;
    contentInsets = insets;
    frameThickness = std::max(0.0f, borderThickness);
    cellSpacing = Vector2(std::max(0.0f, spacing.x), std::max(0.0f, spacing.y));
    unitOccupancy = std::clamp(occupancy, MinimumUnitOccupancy, MaximumUnitOccupancy);
}

// Stops at the first problem and describes it in error, which is empty on success. The number of
// rows and columns is unknown at this point, so whether a grid fits is left to Resolve.
bool BoardRenderMetrics::Validate(std::string& error) const {
    error.clear();
    const std::string& id = PresetId();
    if (Platform::Text::IsNullOrWhiteSpace(id)) {
        error = "Board render metrics preset id is required.";
        return false;
    }
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) {
        error = "Board render metrics '" + id + "' requires a positive reference size.";
        return false;
    }
    const BoardInsets& insets = contentInsets;
    // Written as a negated "greater than" so that a NaN size, which passes the check above, is
    // rejected here. Equality fails too: a width of 24 with insets of 12 and 12 leaves no content.
    if (!(referenceSize.x > insets.Left() + insets.Right()) || !(referenceSize.y > insets.Top() + insets.Bottom())) {
        error = "Board render metrics '" + id + "' content insets consume the full board.";
        return false;
    }
    if (cellSpacing.x < 0.0f || cellSpacing.y < 0.0f) {
        error = "Board render metrics '" + id + "' cannot use negative cell spacing.";
        return false;
    }
    return true;
}

// The default metrics with 4 rows and 5 columns leave a content area of 386 x 222. Four column
// gaps of 4 leave 370, so cells are 74 wide; three row gaps leave 210, so they are 52.5 high. Bad
// counts throw an argument error, bad metrics an invalid operation error carrying Validate's text.
BoardRenderLayout BoardRenderMetrics::Resolve(int32_t rows, int32_t columns) const {
    if (rows < 1)
        throw Platform::ArgumentOutOfRangeError("rows", "Specified argument was out of the range of valid values.");
    if (columns < 1) {
        throw Platform::ArgumentOutOfRangeError("columns", "Specified argument was out of the range of valid values.");
    }
    std::string error;
    if (!Validate(error)) throw Platform::InvalidOperationError(error);

    const float left = contentInsets.Left();
    const float right = contentInsets.Right();
    const float top = contentInsets.Top();
    const float bottom = contentInsets.Bottom();
    const float contentWidth = referenceSize.x - left - right;
    const float cellWidth =
        (contentWidth - static_cast<float>(columns - 1) * cellSpacing.x) / static_cast<float>(columns);
    const float contentHeight = referenceSize.y - top - bottom;
    const float cellHeight = (contentHeight - static_cast<float>(rows - 1) * cellSpacing.y) / static_cast<float>(rows);
    // Valid metrics can still be too small for a large grid: 98 columns need 97 gaps of 4, or 388,
    // which is more than the default content width of 386.
    if (cellWidth <= 0.0f || cellHeight <= 0.0f) {
        throw Platform::InvalidOperationError("Board metrics '" + PresetId() + "' cannot fit a " +
                                              std::to_string(rows) + "x" + std::to_string(columns) + " board.");
    }
    // The content origin is its lower left corner because y points up, hence the bottom inset and
    // not the top one. Spacing can be passed on unclamped, as Validate has already refused
    // negative values.
    return BoardRenderLayout(referenceSize, Rect(left, bottom, contentWidth, contentHeight),
                             Vector2(cellWidth, cellHeight), cellSpacing, FrameThickness(), UnitOccupancy(), rows,
                             columns);
}

BoardRenderLayout BoardRenderMetrics::Resolve(const BoardDefinition* board) const {
    if (board == nullptr) throw Platform::ArgumentNullError("board");
    return Resolve(board->Rows(), board->Columns());
}

// Stores the values without trimming, clamping or validating them. The clamping getters and the
// Validate call in Resolve are what catch bad authored numbers.
std::shared_ptr<BoardRenderMetrics> BoardRenderMetrics::FromAsset(const json& j, Platform::AssetDatabase&,
                                                                  std::string_view) {
    auto metrics = std::make_shared<BoardRenderMetrics>();
    Read(j, "presetId", metrics->presetId);
    Platform::Json::Read(j, "referenceSize", metrics->referenceSize);
    Read(j, "contentInsets", metrics->contentInsets);
    Platform::Json::Read(j, "cellSpacing", metrics->cellSpacing);
    Read(j, "frameThickness", metrics->frameThickness);
    Read(j, "unitOccupancy", metrics->unitOccupancy);
    return metrics;
}

} // namespace Pelloran::Core::Maps
