/*
 * Forwards each request to the component or builder that does the work and keeps no state of its
 * own. The three layout calls get or add their component on the given node and then configure it,
 * so a repeated call reconfigures the same component instead of stacking another. The portal and
 * border calls hand straight over to their own helpers.
 */
#include "screens/battle/lanes/battlefield_parts.h"

#include "screens/battle/enemies/enemy_route_portal.h"
#include "screens/battle/hud/battle_pixel_hud.h"
#include "screens/battle/look/board_grid_metrics_fitter.h"
#include "screens/battle/look/multiplayer_board_layout.h"
#include "screens/battle/look/trial_field_layout.h"

namespace Pelloran::Screens::Battle {

using Platform::Canvas::Node;

Node& BattlefieldParts::RoutePortal(std::string name, Node& route, Platform::Vector2 point, bool isExit, float diameter,
                                    bool styled) {
    return EnemyRoutePortal::Build(std::move(name), route, point, isExit, diameter, styled);
}

void BattlefieldParts::TrialFieldLayout(Node& arena, Node& route, Node& lower, Node& upper) {
    // The Battle:: qualifier is needed: inside this struct the plain name TrialFieldLayout finds
    // the member function, not the component type.
    arena.GetOrAddComponent<Battle::TrialFieldLayout>().Configure(&route, &lower, &upper);
}

void BattlefieldParts::CoopBoardLayout(Node& arena, Node& screen, Node& local, Node& partner) {
    arena.GetOrAddComponent<MultiplayerBoardLayout>().ConfigureCoop(&screen, &local, &partner);
}

void BattlefieldParts::GridMetrics(Node& grid, const std::shared_ptr<Core::Maps::BoardRenderMetrics>& metrics,
                                   int32_t rows, int32_t columns, float additionalInset, float spacingScale,
                                   bool artworkFillsGrid) {
    grid.GetOrAddComponent<BoardGridMetricsFitter>().Configure(metrics, rows, columns, additionalInset, spacingScale,
                                                               artworkFillsGrid);
}

void BattlefieldParts::SelectionBorder(Platform::Canvas::Image& image) { BattlePixelHud::Border(image); }

} // namespace Pelloran::Screens::Battle
