/*
 * Turns a scroll position between 0 and 1 into the tiers to bind and the track's place.
 * InitialPosition and FirstIndex share the span tiers - 4, so the position made for a level leads
 * back to that level's tier.
 */
#include "screens/lobby/home_pass_window.h"

#include <algorithm>
#include <cmath>

namespace Pelloran::Screens::Lobby {

int32_t HomePassWindow::Ring(int32_t tiers) { return std::clamp(tiers, 0, RingSize); }

int32_t HomePassWindow::SnapSteps(int32_t tiers) { return std::max(tiers - Visible, 0); }

float HomePassWindow::InitialPosition(int32_t level, int32_t tiers) {
    const float span = static_cast<float>(std::max(tiers - Visible, 1));
    return std::clamp(static_cast<float>(level - 1) / span, 0.0f, 1.0f);
}

int32_t HomePassWindow::FirstIndex(float position, int32_t tiers) {
    // A level's own position times the span must land on that tier, not a hair below it.
    constexpr double Rounding = 1e-4;
    const double scrolled = static_cast<double>(tiers - Visible) * static_cast<double>(position);
    // One column is kept before the view. With 30 tiers, level 10 gives position 9/26, scrolled 9
    // and first index 8; the clamp stops at 23.
    const int32_t f = static_cast<int32_t>(std::floor(scrolled + Rounding)) - 1;
    return std::clamp(f, 0, std::max(tiers - Ring(tiers), 0));
}

float HomePassWindow::Overflow(int32_t tiers) { return std::max(static_cast<float>(tiers) * 0.25f - 1, 0.0f); }

Platform::Vector2 HomePassWindow::TrackAnchorsX(float position, int32_t tiers) {
    const float b = Overflow(tiers);
    return {-position * b, 1 + b - position * b};
}

} // namespace Pelloran::Screens::Lobby
