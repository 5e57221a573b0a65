#include "platform/base/json_fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Pelloran::Platform::Json {

json FromFloat(float value) {
    if (!std::isfinite(value)) return json(nullptr);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return json(std::strtod(buffer, nullptr));
}

} // namespace Pelloran::Platform::Json

namespace Pelloran::Platform {

PELLORAN_JSON_RECORD(Vector2, x, y)
PELLORAN_JSON_RECORD(Vector2Int, x, y)
PELLORAN_JSON_RECORD(Rect, x, y, width, height)
PELLORAN_JSON_RECORD(Color, r, g, b, a)

} // namespace Pelloran::Platform
