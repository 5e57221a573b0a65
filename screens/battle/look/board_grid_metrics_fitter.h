#pragma once

#include <memory>

#include "core/maps/board_render_metrics.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// The sizes a board grid gets: margins, spacing and cell size.
struct BoardGridFit {
    Platform::Canvas::RectOffset Padding;
    Platform::Vector2 Spacing;
    Platform::Vector2 CellSize;
};

// Sizes the grid layout of a board's cells from the board skin's render metrics.
class BoardGridMetricsFitter final : public Platform::Canvas::Component {
public:
    void Configure(std::shared_ptr<const Core::Maps::BoardRenderMetrics> value, int boardRows, int boardColumns,
                   float additionalInset, float cellSpacingScale, bool artworkFillsGrid);
    void Apply();

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    float ExtraInset() const { return extraInset_; }
    float SpacingScale() const { return spacingScale_; }
    bool ArtworkFillsGrid() const { return artworkFillsGrid_; }

    // The fit of a width x height grid; false when there is nothing to fit.
    static bool Fit(const Core::Maps::BoardRenderMetrics& metrics, int rows, int columns, float extraInset,
                    float spacingScale, bool artworkFillsGrid, float width, float height, BoardGridFit& fit);

protected:
    void OnRectChanged() override { Apply(); }

private:
    std::shared_ptr<const Core::Maps::BoardRenderMetrics> metrics_;
    int rows_ = 1;
    int columns_ = 1;
    float extraInset_ = 0.0f;
    float spacingScale_ = 1.0f;
    bool artworkFillsGrid_ = false;
};

} // namespace Pelloran::Screens::Battle
