#pragma once

#include <cstdint>

namespace Pelloran::Core::Records {

// The kind of a match. The numbers are stored in descriptors and snapshots: never renumber.
enum class MatchMode : int32_t {
    Challenge = 0,
    Endless = 1,
    Versus = 2,
    Coop = 3,
};

} // namespace Pelloran::Core::Records
