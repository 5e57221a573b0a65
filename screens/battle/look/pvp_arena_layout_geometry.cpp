/*
 * Computes a lane's board rect in fractions of the lane, taking the board's pixel size from the
 * viewport and mapping the result for the lane's orientation.
 */
#include "screens/battle/look/pvp_arena_layout_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/maps/battle_lane_coordinate_mapper.h"
#include "platform/base/errors.h"
#include "screens/battle/look/trial_field_layout.h"

namespace Pelloran::Screens::Battle {

void PvpArenaLayoutGeometry::Validate(Platform::Vector2 size, std::string_view name) {
    const auto valid = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!valid(size.x) || !valid(size.y))
        throw Platform::ArgumentOutOfRangeError(std::string(name), std::string(name) + " must be positive and finite.");
}

Platform::Rect PvpArenaLayoutGeometry::BoardRegion(Platform::Vector2 arenaSize, Core::Maps::LaneOrientation orientation,
                                                   Platform::Vector2 viewport) {
    Validate(arenaSize, "arenaSize");
    Validate(viewport, "viewport");
    const Platform::Vector2 board = TrialFieldLayout::BoardSize(viewport);
    const float clearance = viewport.x * EnemyClearance / 1080.0f;
    // A 1080 wide viewport gives a clearance of 56, but a board 400 high needs 0.15 * 400 = 60, so
    // 60 wins.
    const float gap = std::max(clearance, 0.15f * board.y);
    const float width = board.x / arenaSize.x;
    const float height = board.y / arenaSize.y;
    // Centred across, with its upper edge the gap below 0.88. For a 1000 high arena, y is 0.88 -
    // 0.06 - 0.4 = 0.42.
    const Platform::Rect rect{(1.0f - width) / 2.0f, 0.88f - gap / arenaSize.y - height, width, height};
    return Core::Maps::BattleLaneCoordinateMapper(orientation).MapRect(rect);
}

} // namespace Pelloran::Screens::Battle
