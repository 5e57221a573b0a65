#pragma once

#include "platform/base/color.h"

namespace Pelloran::Visuals {

// The look of a burning path: its four ribbon layers (glow, outer, main, core), their motion, and the
// ember rate. Widths are full widths in layer units.
struct RuzezirePathFlameStyle {
    float GlowWidth = 194.0f;
    float OuterWidth = 172.0f;
    // Also the plume width and the ember spread.
    float MainWidth = 144.0f;
    float CoreWidth = 88.0f;
    Platform::Color GlowColor{1.0f, 0.64f, 0.36f, 0.025f};
    Platform::Color OuterColor{1.0f, 0.88f, 0.68f, 0.1f};
    Platform::Color MainColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color CoreColor{1.0f, 1.0f, 1.0f, 0.065f};
    float GlowIntensity = 0.78f;
    float CoreBrightness = 0.82f;
    float FlowSpeed = 0.72f;
    float WidthSway = 0.14f;
    float BrightnessSway = 0.055f;
    float EmbersPerSecond = 28.0f;

    // One burning of the default timeline: 2.6 + 0.12 + 0.6 summed in single precision.
    static constexpr float DurationSeconds() { return 3.3199997f; }
};

} // namespace Pelloran::Visuals
