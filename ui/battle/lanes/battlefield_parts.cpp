/*
 * Forwards route portals to EnemyRoutePortal and selection borders to BattlePixelHud, so code that
 * calls BattlefieldParts does not have to name either class.
 */
#include "ui/battle/lanes/battlefield_parts.h"
#include "ui/battle/enemies/enemy_route_portal.h"
#include "ui/battle/hud/battle_pixel_hud.h"

namespace Pelloran::UI {

Platform::Ui::Node& BattlefieldParts::RoutePortal(std::string name, Platform::Ui::Node& route, Platform::Vector2 point,
                                                  bool isExit, float diameter, bool styled) {
    return EnemyRoutePortal::Build(std::move(name), route, point, isExit, diameter, styled);
}

void BattlefieldParts::SelectionBorder(Platform::Ui::Image& image) { BattlePixelHud::Border(image); }

} // namespace Pelloran::UI
