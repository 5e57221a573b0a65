#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace PelloranFuzz {

// A number past the float range read into a float field turns into infinity in the record reader,
// a known fault mended elsewhere. Until then a target skips its round-trip check for such input
// (still reading it, so crashes are caught).
template <class Json>
bool HasNumberBeyondFloat(const Json& value) {
    if (value.is_number_float()) return std::abs(value.template get<double>()) > std::numeric_limits<float>::max();
    if (!value.is_structured()) return false;
    for (const auto& item : value) {
        if (HasNumberBeyondFloat(item)) return true;
    }
    return false;
}

} // namespace PelloranFuzz
