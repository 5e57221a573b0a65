#pragma once

namespace Pelloran::UI {

// The reduced-effects switch that decorative motion and heavy effects read.
struct UiMotionPolicy {
    // True at the lowest graphics quality level (0).
    static bool ReducedEffects();
};

} // namespace Pelloran::UI
