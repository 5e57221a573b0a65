#include "core/battle/random_provider.h"

#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {

DeterministicRandomProvider::DeterministicRandomProvider(int32_t seed) {
    // Zero-extended: a negative seed seeds from 2^32 + seed.
    const uint64_t z = Mix(static_cast<uint64_t>(static_cast<uint32_t>(seed)) + 0x9E3779B97F4A7C15ull);
    state_ = z == 0 ? NonZeroFallback : z;
}

int32_t DeterministicRandomProvider::Next(int32_t maximumExclusive) {
    if (maximumExclusive < 1) {
        // Checked before the step, so a failed call consumes no draw.
        throw Platform::ArgumentOutOfRangeError("maximumExclusive", "The exclusive maximum must be at least 1.");
    }
    return static_cast<int32_t>(Step() % static_cast<uint64_t>(maximumExclusive));
}

double DeterministicRandomProvider::NextDouble() {
    return static_cast<double>(Step() >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace Pelloran::Core::Battle
