#pragma once

#include <cstdint>
#include <functional>

namespace Pelloran::Core::Gacha {

// A summon's source of chance: given n >= 1, a whole number from 0 to n - 1.
using GachaDraw = std::function<int32_t(int32_t)>;

// A generator of its own (splitmix64, unbiased by rejection): the same seed gives the same draws on
// every machine and standard library.
GachaDraw SeededGachaDraw(uint64_t seed);
// Seeded once from the system's entropy source.
GachaDraw RandomGachaDraw();

} // namespace Pelloran::Core::Gacha
