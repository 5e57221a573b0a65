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
    static Platform::Ui::Node& RoutePortal(std::string name, Platform::Ui::Node& route, Platform::Vector2 point,
                                           bool isExit, float diameter, bool styled);
    // Sizes the route rect and the two trial board selectors on the Challenge arena.
    static void TrialFieldLayout(Platform::Ui::Node& arena, Platform::Ui::Node& route, Platform::Ui::Node& lower,
                                 Platform::Ui::Node& upper);
    // Sizes the two co-op board areas on the co-op arena.
    static void CoopBoardLayout(Platform::Ui::Node& arena, Platform::Ui::Node& screen, Platform::Ui::Node& local,
                                Platform::Ui::Node& partner);
    // Sizes the cell grid from the board metrics.
    static void GridMetrics(Platform::Ui::Node& grid,
                            const std::shared_ptr<Core::Battle::Maps::BoardRenderMetrics>& metrics, int32_t rows,
                            int32_t columns, float additionalInset, float spacingScale, bool artworkFillsGrid);
    // Dresses an image as the battle HUD's pixel selection border.
    static void SelectionBorder(Platform::Ui::Image& image);
};

} // namespace Pelloran::Screens::Battle
