#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/maps/board_render_metrics.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// The pieces of the shared battlefield that other battle components draw or lay out, in one place so
// the field's builder does not depend on how each is provided.
struct BattlefieldParts {
    // A route gate (entry or exit) centred on the point of the route rect; answers its root.
    static Platform::Canvas::Node& RoutePortal(std::string name, Platform::Canvas::Node& route, Platform::Vector2 point,
                                               bool isExit, float diameter, bool styled);
    // Sizes the route rect and the two trial board selectors on the Challenge arena.
    static void TrialFieldLayout(Platform::Canvas::Node& arena, Platform::Canvas::Node& route,
                                 Platform::Canvas::Node& lower, Platform::Canvas::Node& upper);
    // Sizes the two co-op board areas on the co-op arena.
    static void CoopBoardLayout(Platform::Canvas::Node& arena, Platform::Canvas::Node& screen,
                                Platform::Canvas::Node& local, Platform::Canvas::Node& partner);
    // Sizes the cell grid from the board metrics.
    static void GridMetrics(Platform::Canvas::Node& grid,
                            const std::shared_ptr<Core::Maps::BoardRenderMetrics>& metrics, int32_t rows,
                            int32_t columns, float additionalInset, float spacingScale, bool artworkFillsGrid);
    // Dresses an image as the battle HUD's pixel selection border.
    static void SelectionBorder(Platform::Canvas::Image& image);
};

} // namespace Pelloran::Screens::Battle
