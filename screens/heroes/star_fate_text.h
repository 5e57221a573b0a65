#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/battle/star_fate_book.h"

namespace Pelloran::Screens::Heroes {

// The display name and the one-line effect text of a hero's star-fate rank.
struct StarFateText {
    // The active node's name, else a few heroes' fixed names, else `original`.
    static std::string Name(std::string_view id, int32_t tier, std::string_view original);
    // "{condition}時，{gift}。" of the active node, translated; empty without one.
    static std::string Extra(std::string_view id, int32_t tier);
    // The same line for one node.
    static std::string Extra(const Core::Battle::StarFate& node);
    // The condition's text and the gift's template; empty outside the tables.
    static std::string_view Condition(Core::Battle::FateCondition condition);
    static std::string_view Gift(Core::Battle::FateGift gift);
};

} // namespace Pelloran::Screens::Heroes
