#pragma once

#include <string_view>

#include "core/maps/lane_orientation.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

namespace Pelloran::Screens::Battle {

// Where a PvP lane's board sits inside its lane, in the lane's normalised space.
struct PvpArenaLayoutGeometry {
    // Pixels kept below the board for the enemy path, at a reference width of 1080.
    static constexpr float EnemyClearance = 56.0f;

    // Throws ArgumentOutOfRangeError naming the argument unless both components are finite and above 0.
    static void Validate(Platform::Vector2 size, std::string_view name);
    static Platform::Rect BoardRegion(Platform::Vector2 arenaSize, Core::Maps::LaneOrientation orientation,
                                      Platform::Vector2 viewport);
};

} // namespace Pelloran::Screens::Battle
