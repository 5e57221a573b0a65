#pragma once

#include <cstdint>

namespace Pelloran::UI {

// The surface of kit panels and buttons.
enum class UiSurfaceStyle : int32_t {
    LegacyFramed = 0,
    CommercialRounded = 1,
};

} // namespace Pelloran::UI
