#pragma once

#include <nlohmann/json_fwd.hpp>

// What a header needs to name the record JSON type and declare a record's mapping, without parsing
// the JSON library; the sources that read or write records include platform/base/json_fields.h.
namespace Pelloran::Platform::Json {

// Keys keep insertion order, so records are written in declaration order.
using json = nlohmann::ordered_json;

class JsonWriter;

} // namespace Pelloran::Platform::Json

// The engine value types as authored assets and records write them: vectors {"x", "y"}, rectangles
// {"x", "y", "width", "height"}, colours {"r", "g", "b", "a"}. A missing component keeps its value.
namespace Pelloran::Platform {

struct Vector2;
struct Vector2Int;
struct Rect;
struct Color;

void FromJson(const Json::json& j, Vector2& value);
void FromJson(const Json::json& j, Vector2Int& value);
void FromJson(const Json::json& j, Rect& value);
void FromJson(const Json::json& j, Color& value);
Json::json ToJson(const Vector2& value);
Json::json ToJson(const Vector2Int& value);
Json::json ToJson(const Rect& value);
Json::json ToJson(const Color& value);

} // namespace Pelloran::Platform
