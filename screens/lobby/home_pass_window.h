#pragma once

#include <cstdint>

#include "platform/base/vector2.h"

namespace Pelloran::Screens::Lobby {

// Which tiers the home pass strip binds: four tiers fill the viewport and a ring of at most seven
// columns covers one before them and two after.
struct HomePassWindow {
    static constexpr int32_t Visible = 4;
    static constexpr int32_t RingSize = 7;

    static int32_t Ring(int32_t tiers);
    // The scroll position that puts the player's level in view, 0..1.
    static float InitialPosition(int32_t level, int32_t tiers);
    // The first tier index bound for a horizontal scroll position.
    static int32_t FirstIndex(float position, int32_t tiers);
    // How many viewport widths the track overflows by.
    static float Overflow(int32_t tiers);
    // The track's anchors for a scroll position (x min and x max; y spans 0..1).
    static Platform::Vector2 TrackAnchorsX(float position, int32_t tiers);
    static int32_t SnapSteps(int32_t tiers);
};

} // namespace Pelloran::Screens::Lobby
