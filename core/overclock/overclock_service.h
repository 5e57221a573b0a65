#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/overclock/overclock_operation_result.h"
#include "core/overclock/overclock_profile_data.h"

namespace Pelloran::Core::Overclock {

// The rules of a draw and of an equipment change, over a record and a diamond balance. Expected
// failures are returned; only a broken random source throws.
struct OverclockService {
    // random(n) answers a whole number 0..n-1.
    using RandomSource = std::function<int32_t(int32_t)>;

    static constexpr size_t MaximumRequestIdLength = 100;

    // Draws `count` (1 or 10) modules from `pool`, paying with `diamonds`; idempotent on requestId.
    static OverclockOperationResult Draw(OverclockProfileData* state, int32_t& diamonds, std::string_view pool,
                                         int32_t count, std::string_view requestId, const RandomSource& random,
                                         bool tacticalGear);

    // Stores `requested` as its hero's loadout. An empty requestId turns idempotency off.
    static OverclockOperationResult Equip(OverclockProfileData* state, const std::vector<std::string>& ownedUnits,
                                          const Records::OverclockLoadout* requested, std::string_view requestId);

    // The stored loadouts that pass every equipment rule, as new copies; `state` is not changed.
    static std::vector<Records::OverclockLoadout> ValidatedLoadouts(const OverclockProfileData* state,
                                                                    const std::vector<std::string>& ownedUnits);

    static OverclockOperationResult Reject(std::string code, std::string message, const OverclockProfileData* state,
                                           int32_t diamonds);
};

} // namespace Pelloran::Core::Overclock
