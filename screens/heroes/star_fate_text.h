#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pelloran::Screens::Heroes {

// The display name and the one-line effect text of a hero's star-fate rank.
struct StarFateText {
    // The active node's name, else a few heroes' fixed names, else `original`.
    static std::string Name(std::string_view id, int32_t tier, std::string_view original);
    // "{condition}時，{gift}。" of the active node, translated; empty without one.
    static std::string Extra(std::string_view id, int32_t tier);
};

} // namespace Pelloran::Screens::Heroes
