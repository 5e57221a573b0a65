/*
 * Gives damage two independent labels, its element and its source. Both have a True member with
 * different numbers, 6 and 5, so a raw value means nothing without its enum.
 */
#pragma once

#include <cstdint>

namespace Pelloran::Core::Records {

enum class DamageElement : int32_t {
    Neutral = 0,
    Fire = 1,
    Poison = 2,
    Frost = 3,
    Lightning = 4,
    Arcane = 5,
    True = 6
};

enum class DamageSourceKind : int32_t { Basic = 0, Skill = 1, Ultimate = 2, Status = 3, Execute = 4, True = 5 };

} // namespace Pelloran::Core::Records
