#pragma once

#include <cstdint>

namespace Pelloran::Screens::Heroes {

// What the skill showcase plays on its practice stage.
enum class MoveSample : int32_t { Attack = 0, Critical = 1, Trait = 2, Fate = 3 };

} // namespace Pelloran::Screens::Heroes
