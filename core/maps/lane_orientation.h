#pragma once

#include <cstdint>

namespace Pelloran::Core::Maps {

// Where a lane is placed on screen. A Top lane shows the authored (bottom-lane) geometry mirrored
// vertically.
enum class LaneOrientation : int32_t {
    Normal = 0,
    Top = 1,
    Bottom = 2,
};

} // namespace Pelloran::Core::Maps
