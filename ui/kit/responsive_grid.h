#pragma once

#include <cstdint>

#include "platform/canvas/layout.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

struct ResponsiveGridGeometry {
    int32_t Columns = 1;
    float CellWidth = 0;
    float CellHeight = 0;
    float Spacing = 0;
    int32_t HorizontalPadding = 0;
};

// Sizes a grid layout's cells to fill its width with a column count at a card aspect.
class ResponsiveCollectionGrid final : public Platform::Canvas::Component {
public:
    static ResponsiveGridGeometry Calculate(float width, int32_t columns, float spacing, int32_t padding, float aspect);
    static float CalculateContentHeight(int32_t count, const ResponsiveGridGeometry& geometry, float verticalSpacing,
                                        float top, float bottom);

    // Binds to the grid and sizes its cells now and on every resize.
    void Configure(Platform::Canvas::GridLayoutGroup& grid, int32_t columns, float spacing, int32_t padding,
                   float aspect);
    void Refresh();
    const ResponsiveGridGeometry& Geometry() const { return geometry_; }

protected:
    void OnRectChanged() override { Refresh(); }

private:
    Platform::Canvas::Ref<Platform::Canvas::GridLayoutGroup> grid_;
    int32_t columns_ = 1, padding_ = 0;
    float spacing_ = 0, aspect_ = 1;
    ResponsiveGridGeometry geometry_;
};

// A fixed number of columns whose cells keep a height-to-width ratio, or a fixed height when given.
class ResponsiveFixedColumnGrid final : public Platform::Canvas::Component {
public:
    void Configure(Platform::Canvas::GridLayoutGroup& target, int32_t columnCount, float cellHeightToWidth,
                   float fixedHeight = 0);
    // Recomputes when the width changed, or always when forced.
    void Refresh(bool force = false);

protected:
    void OnRectChanged() override { Refresh(false); }

private:
    Platform::Canvas::Ref<Platform::Canvas::GridLayoutGroup> grid_;
    int32_t columns_ = 1;
    float ratio_ = 1, fixedHeight_ = 0, lastWidth_ = -1;
};

} // namespace Pelloran::UI
