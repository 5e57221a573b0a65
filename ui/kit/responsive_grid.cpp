/*
 * Fits grid cells to the width of their container for a set number of columns. The collection grid
 * keeps its settings, computes a geometry through a pure function and pushes it to the layout
 * group; the fixed-column grid reads padding and spacing from the group and remembers the last
 * width it handled. Both start in Configure and run again when their rect changes.
 */
#include "ui/kit/responsive_grid.h"

#include <algorithm>
#include <cmath>

namespace Pelloran::UI {

using namespace Platform::Canvas;

ResponsiveGridGeometry ResponsiveCollectionGrid::Calculate(float width, int32_t columns, float spacing, int32_t padding,
                                                           float aspect) {
    ResponsiveGridGeometry g;
    g.HorizontalPadding = std::max(0, padding);
    g.Spacing = std::max(0.0f, spacing);
    g.Columns = std::max(1, columns);
    const float cols = static_cast<float>(g.Columns);
    // For width 700, 3 columns, spacing 20 and padding 30, free is 700 - 60 - 40 = 600, so cells
    // are 200 wide, and 280 high at aspect 1.4.
    const float free = width - 2.0f * static_cast<float>(g.HorizontalPadding) - g.Spacing * (cols - 1.0f);
    // Rounding down keeps the row from outgrowing the width and wrapping. Raising free to at least
    // cols keeps a cell 1 unit wide even before layout has given a width.
    g.CellWidth = std::floor(std::max(free, cols) / cols);
    g.CellHeight = std::nearbyint(g.CellWidth * std::max(aspect, 0.5f));
    return g;
}

float ResponsiveCollectionGrid::CalculateContentHeight(int32_t count, const ResponsiveGridGeometry& geometry,
                                                       float verticalSpacing, float top, float bottom) {
    const int32_t columns = std::max(1, geometry.Columns);
    // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows. A negative count is taken as
    // none.
    const int32_t rows = (std::max(0, count) + columns - 1) / columns;
    // Without this exit, an empty grid would count minus one row gap.
    if (rows == 0) return top + bottom;
    return static_cast<float>(rows) * geometry.CellHeight +
           static_cast<float>(rows - 1) * std::max(0.0f, verticalSpacing) + top + bottom;
}

void ResponsiveCollectionGrid::Configure(GridLayoutGroup& grid, int32_t columns, float spacing, int32_t padding,
                                         float aspect) {
    grid_ = &grid;
    columns_ = columns;
    spacing_ = spacing;
    padding_ = padding;
    aspect_ = aspect;
    Refresh();
}

void ResponsiveCollectionGrid::Refresh() {
    GridLayoutGroup* grid = grid_.Get();
    if (!grid) return;
    geometry_ = Calculate(grid->Transform().GetRect().width, columns_, spacing_, padding_, aspect_);
    grid->SetCellSize({geometry_.CellWidth, geometry_.CellHeight});
    // Only the horizontal gap is managed here; the group's own vertical gap is kept, as are its
    // top and bottom padding below.
    grid->SetSpacing({geometry_.Spacing, grid->Spacing().y});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, geometry_.Columns);
    RectOffset padding = grid->Padding();
    padding.left = padding.right = static_cast<float>(geometry_.HorizontalPadding);
    grid->SetPadding(padding);
}

void ResponsiveFixedColumnGrid::Configure(GridLayoutGroup& target, int32_t columnCount, float cellHeightToWidth,
                                          float fixedHeight) {
    grid_ = &target;
    columns_ = std::max(1, columnCount);
    ratio_ = cellHeightToWidth;
    fixedHeight_ = fixedHeight;
    // Forced, because a new column count or ratio must take effect even at an unchanged width.
    Refresh(true);
}

void ResponsiveFixedColumnGrid::Refresh(bool force) {
    GridLayoutGroup* grid = grid_.Get();
    if (!grid) return;
    const float width = grid->Transform().GetRect().width;
    // The width is the only trigger, so after changing the group's padding or spacing alone, call
    // Refresh(true).
    if (!force && width == lastWidth_) return;
    lastWidth_ = width;
    const float cols = static_cast<float>(columns_);
    const float free = width - grid->Padding().Horizontal() - grid->Spacing().x * (cols - 1.0f);
    // A width too small for its gaps gives zero-wide cells, not negative ones.
    const float cell = std::max(0.0f, std::floor(free / cols));
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, columns_);
    grid->SetCellSize({cell, fixedHeight_ > 0 ? fixedHeight_ : cell * ratio_});
}

} // namespace Pelloran::UI
