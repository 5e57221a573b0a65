#include "platform/base/vector2.h"

#include <algorithm>

namespace Pelloran::Platform {

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    if (m > 1e-5f) {
        return {x / m, y / m};
    }
    return Zero();
}

} // namespace Pelloran::Platform
