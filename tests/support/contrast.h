#pragma once

// The contrast of text against its fill as the web's accessibility guidelines measure it: relative
// luminance of sRGB, 1 : 1 to 21 : 1, with a translucent colour composited over what lies under it.

#include <algorithm>
#include <cmath>

#include "platform/base/color.h"

namespace Pelloran::Testing {

inline float LinearChannel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

inline float RelativeLuminance(Platform::Color c) {
    return 0.2126f * LinearChannel(c.r) + 0.7152f * LinearChannel(c.g) + 0.0722f * LinearChannel(c.b);
}

inline Platform::Color Over(Platform::Color top, Platform::Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

inline float ContrastRatio(Platform::Color text, Platform::Color fill) {
    const float a = RelativeLuminance(text), b = RelativeLuminance(fill);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// Text needs this much against its fill to read.
constexpr float ReadableContrast = 4.5f;

} // namespace Pelloran::Testing
