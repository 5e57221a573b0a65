/*
 * Reads vectors, rectangles and colours out of JSON objects into values the caller already holds.
 * Each reader returns false and leaves the target alone when the key is absent or its value has
 * the wrong shape, so defaults survive.
 */
#include "core/maps/maps_json.h"

namespace Pelloran::Core::Battle::Maps::MapsJson {

using Platform::Json::Read;

bool ReadVector(const json& j, Platform::Vector2& value) {
    if (!j.is_object()) return false;
    // Starts from the current value, so {"x": 2} read over (5, 7) gives (2, 7).
    Platform::Vector2 v = value;
    Read(j, "x", v.x);
    Read(j, "y", v.y);
    value = v;
    return true;
}

bool ReadVector(const json& j, std::string_view key, Platform::Vector2& value) {
    if (!j.is_object()) return false;
    const auto it = j.find(std::string(key));
    if (it == j.end()) return false;
    return ReadVector(*it, value);
}

bool ReadVectorList(const json& j, std::string_view key, std::vector<Platform::Vector2>& value) {
    if (!j.is_object()) return false;
    const auto it = j.find(std::string(key));
    if (it == j.end() || !it->is_array()) return false;
    std::vector<Platform::Vector2> out;
    out.reserve(it->size());
    for (const json& item : *it) {
        Platform::Vector2 v;
        // Items that aren't objects are dropped, so the list can be shorter than the array and
        // later points move up.
        if (ReadVector(item, v)) out.push_back(v);
    }
    // Replaces the old list whole; an empty array therefore clears it.
    value = std::move(out);
    return true;
}

bool ReadRect(const json& j, std::string_view key, Platform::Rect& value) {
    if (!j.is_object()) return false;
    const auto it = j.find(std::string(key));
    if (it == j.end() || !it->is_object()) return false;
    Read(*it, "x", value.x);
    Read(*it, "y", value.y);
    Read(*it, "width", value.width);
    Read(*it, "height", value.height);
    return true;
}

bool ReadColor(const json& j, std::string_view key, Platform::Color& value) {
    if (!j.is_object()) return false;
    const auto it = j.find(std::string(key));
    if (it == j.end() || !it->is_object()) return false;
    Read(*it, "r", value.r);
    Read(*it, "g", value.g);
    Read(*it, "b", value.b);
    Read(*it, "a", value.a);
    return true;
}

} // namespace Pelloran::Core::Battle::Maps::MapsJson
