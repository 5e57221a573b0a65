/*
 * Reads a colour or a vector stored as a keyed object inside a JSON object. The result tells
 * whether the key held an object, not whether its components were there.
 */
#pragma once

#include <string_view>

#include "platform/base/color.h"
#include "platform/base/json_fields.h"
#include "platform/base/vector2.h"

// Engine values as hero assets write them: colours {"r", "g", "b", "a"}, vectors {"x", "y"}.
namespace Pelloran::Core::Units::AuthoredValues {

inline bool ReadColor(const Platform::Json::json& j, std::string_view key, Platform::Color& value) {
    if (!j.is_object()) return false;
    const auto it = j.find(std::string(key));
    // The end test has to come first, since the iterator may not be dereferenced there. On every
    // false return the caller's value is still untouched.
    if (it == j.end() || !it->is_object()) return false;
    Platform::Json::Read(*it, "r", value.r);
    Platform::Json::Read(*it, "g", value.g);
    Platform::Json::Read(*it, "b", value.b);
    Platform::Json::Read(*it, "a", value.a);
    return true;
}

inline bool ReadVector2(const Platform::Json::json& j, std::string_view key, Platform::Vector2& value) {
    if (!j.is_object()) return false;
    const auto it = j.find(std::string(key));
    if (it == j.end() || !it->is_object()) return false;
    Platform::Json::Read(*it, "x", value.x);
    Platform::Json::Read(*it, "y", value.y);
    return true;
}

} // namespace Pelloran::Core::Units::AuthoredValues
