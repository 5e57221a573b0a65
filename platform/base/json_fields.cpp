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

using Json::Read;
using Json::Write;

void FromJson(const Json::json& j, Vector2& value) {
    Read(j, "x", value.x);
    Read(j, "y", value.y);
}

void FromJson(const Json::json& j, Vector2Int& value) {
    Read(j, "x", value.x);
    Read(j, "y", value.y);
}

void FromJson(const Json::json& j, Rect& value) {
    Read(j, "x", value.x);
    Read(j, "y", value.y);
    Read(j, "width", value.width);
    Read(j, "height", value.height);
}

void FromJson(const Json::json& j, Color& value) {
    Read(j, "r", value.r);
    Read(j, "g", value.g);
    Read(j, "b", value.b);
    Read(j, "a", value.a);
}

Json::json ToJson(const Vector2& value) {
    Json::json j = Json::json::object();
    Write(j, "x", value.x);
    Write(j, "y", value.y);
    return j;
}

Json::json ToJson(const Vector2Int& value) {
    Json::json j = Json::json::object();
    Write(j, "x", value.x);
    Write(j, "y", value.y);
    return j;
}

Json::json ToJson(const Rect& value) {
    Json::json j = Json::json::object();
    Write(j, "x", value.x);
    Write(j, "y", value.y);
    Write(j, "width", value.width);
    Write(j, "height", value.height);
    return j;
}

Json::json ToJson(const Color& value) {
    Json::json j = Json::json::object();
    Write(j, "r", value.r);
    Write(j, "g", value.g);
    Write(j, "b", value.b);
    Write(j, "a", value.a);
    return j;
}

} // namespace Pelloran::Platform
