/*
 * Turns a board skin's metrics and the node's current rect into the padding, spacing and cell size
 * of its grid layout. Configure stores the settings and makes sure that the grid exists, then
 * Apply runs the static Fit and writes the result. Each rect change runs Apply again, which does
 * nothing until metrics have been set.
 */
#include "screens/battle/look/board_grid_metrics_fitter.h"

#include <algorithm>
#include <cmath>

namespace Pelloran::Screens::Battle {

namespace {

// Under the default rounding mode ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
float RoundHalfEven(float value) { return std::nearbyint(value); }

float AtLeast(float value, float low) { return std::isnan(value) ? low : std::max(low, value); }

} // namespace

void BoardGridMetricsFitter::Configure(std::shared_ptr<const Core::Maps::BoardRenderMetrics> value, int boardRows,
                                       int boardColumns, float additionalInset, float cellSpacingScale,
                                       bool artworkFillsGrid) {
    metrics_ = std::move(value);
    rows_ = std::max(1, boardRows);
    columns_ = std::max(1, boardColumns);
    extraInset_ = AtLeast(additionalInset, 0.0f);
    spacingScale_ = AtLeast(cellSpacingScale, 0.1f);
    artworkFillsGrid_ = artworkFillsGrid;
    // Must come before Apply, which only looks the grid up and gives up without one.
    auto& grid = GetNode().GetOrAddComponent<Platform::Canvas::GridLayoutGroup>();
    grid.SetConstraint(Platform::Canvas::GridLayoutGroup::Constraint::FixedColumnCount, columns_);
    Apply();
}

bool BoardGridMetricsFitter::Fit(const Core::Maps::BoardRenderMetrics& metrics, int rows, int columns, float extraInset,
                                 float spacingScale, bool artworkFillsGrid, float width, float height,
                                 BoardGridFit& fit) {
    // Written as negated comparisons so that NaN is refused too. A false return leaves fit
    // untouched.
    if (rows < 1 || columns < 1 || !(width > 0.0f) || !(height > 0.0f)) return false;
    const Core::Maps::BoardRenderLayout layout = metrics.Resolve(rows, columns);
    const Platform::Vector2 f = layout.FrameSize;
    if (!(f.x > 0.0f) || !(f.y > 0.0f)) return false;
    const Platform::Rect c = layout.ContentRect;
    const float sx = width / f.x;
    const float sy = height / f.y;
    fit.Spacing = {layout.CellSpacing.x * sx * spacingScale, layout.CellSpacing.y * sy * spacingScale};
    // The inset is added in frame units and then scaled. With a frame 1080 wide, content at x 90,
    // an inset of 10 and a width of 540, left is 0.5 * 100 = 50.
    fit.Padding.left = RoundHalfEven(sx * (c.x + extraInset));
    fit.Padding.right = RoundHalfEven(sx * (f.x - (c.x + c.width) + extraInset));
    fit.Padding.top = RoundHalfEven(sy * (f.y - (c.y + c.height) + extraInset));
    fit.Padding.bottom = RoundHalfEven(sy * (c.y + extraInset));
    // Replaces the metrics' margins. Spacing is twice the margin, so each cell keeps the same
    // border all round: 500 wide with 5 columns gives m 5, spacing 10 and cells of 90.
    if (artworkFillsGrid) {
        const float m = RoundHalfEven(width / static_cast<float>(columns) * 0.05f);
        const float n = RoundHalfEven(height / static_cast<float>(rows) * 0.05f);
        fit.Padding = {m, m, n, n};
        fit.Spacing = {2.0f * m, 2.0f * n};
    }
    const float cols = static_cast<float>(columns);
    const float rowsF = static_cast<float>(rows);
    // Uses the rounded padding, so the cells absorb the rounding. The floor of 1 keeps cells
    // positive when margins eat up the rect.
    fit.CellSize = {
        std::max(1.0f, (width - fit.Padding.left - fit.Padding.right - fit.Spacing.x * (cols - 1.0f)) / cols),
        std::max(1.0f, (height - fit.Padding.top - fit.Padding.bottom - fit.Spacing.y * (rowsF - 1.0f)) / rowsF)};
    return true;
}

void BoardGridMetricsFitter::Apply() {
    if (!metrics_) return;
    const Platform::Rect rect = Transform().GetRect();
    BoardGridFit fit;
    if (!Fit(*metrics_, rows_, columns_, extraInset_, spacingScale_, artworkFillsGrid_, rect.width, rect.height, fit))
        return;
    auto* grid = GetNode().GetComponent<Platform::Canvas::GridLayoutGroup>();
    if (!grid) return;
    grid->SetPadding(fit.Padding);
    grid->SetSpacing(fit.Spacing);
    grid->SetCellSize(fit.CellSize);
    grid->SetChildAlignment(Platform::Canvas::TextAnchor::MiddleCenter);
}

} // namespace Pelloran::Screens::Battle
