#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Maps::IdList {

// The non-blank entries, trimmed, without repeats (ordinal, first occurrence kept, order kept).
std::vector<std::string> Normalize(const std::vector<std::string>& ids);

// Whether the trimmed id is in the list (ordinal); false for a blank id.
bool ContainsTrimmed(const std::vector<std::string>& ids, std::string_view id);

} // namespace Pelloran::Core::Maps::IdList
