#pragma once

namespace Pelloran::UI {

// The reduced-effects switch that decorative motion and heavy effects read.
struct UiMotionPolicy {
    // True at the lowest graphics quality level (0).
    static bool ReducedEffects();

    // The device's economy cadence (power saving or heat). Its governor sits above the kit, so the
    // host installs a reader; with none the cadence reads as steady.
    static void UseEconomyCadence(bool (*reader)());
    static bool EconomyCadence();
};

} // namespace Pelloran::UI
