/*
 * Cleans and searches id lists; the search trims only the id it is given, so the list should
 * already have been through Normalize.
 */
#include "core/maps/id_list.h"

#include <algorithm>

#include "platform/base/text.h"

namespace Pelloran::Core::Maps::IdList {

std::vector<std::string> Normalize(const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    out.reserve(ids.size());
    for (const std::string& id : ids) {
        if (Platform::Text::IsNullOrWhiteSpace(id)) continue;
        std::string trimmed = Platform::Text::Trim(id);
        // Comparing after the trim makes " a" and "a" one entry: {" a", "b", "a"} gives {"a",
        // "b"}.
        if (std::find(out.begin(), out.end(), trimmed) == out.end()) out.push_back(std::move(trimmed));
    }
    return out;
}

bool ContainsTrimmed(const std::vector<std::string>& ids, std::string_view id) {
    if (Platform::Text::IsNullOrWhiteSpace(id)) return false;
    const std::string trimmed = Platform::Text::Trim(id);
    return std::find(ids.begin(), ids.end(), trimmed) != ids.end();
}

} // namespace Pelloran::Core::Maps::IdList
