#include "platform/base/json_fields.h"

#include <charconv>
#include <cmath>

namespace Pelloran::Platform::Json {

json FromFloat(float value) {
    if (!std::isfinite(value)) return json(nullptr);
    // to_chars and from_chars ignore the C and C++ locales, which strtod would follow.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    return json(shortest);
}

} // namespace Pelloran::Platform::Json

namespace Pelloran::Platform {

PELLORAN_JSON_RECORD(Vector2, x, y)
PELLORAN_JSON_RECORD(Vector2Int, x, y)
PELLORAN_JSON_RECORD(Rect, x, y, width, height)
PELLORAN_JSON_RECORD(Color, r, g, b, a)

} // namespace Pelloran::Platform
