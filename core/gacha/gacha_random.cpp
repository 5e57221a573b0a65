/*
 * Supplies the random whole numbers for summons, as a callable that owns its generator state.
 */
#include "core/gacha/gacha_random.h"

#include <memory>
#include <random>

namespace Pelloran::Core::Gacha {

namespace {

// The state advances by an odd constant and wraps at 2^64, so it visits every value before
// repeating.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

GachaDraw SeededGachaDraw(uint64_t seed) {
    // Shared state: copies of the returned function continue one sequence instead of each
    // replaying it.
    auto state = std::make_shared<uint64_t>(seed);
    return [state](int32_t n) -> int32_t {
        // Leaves the state untouched.
        if (n <= 1) return 0;
        const auto range = static_cast<uint64_t>(n);
        // The largest multiple of the range below 2^64: values above it would favour small results.
        const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        uint64_t value = SplitMix(*state);
        while (value >= limit) value = SplitMix(*state);
        return static_cast<int32_t>(value % range);
    };
}

GachaDraw RandomGachaDraw() {
    std::random_device device;
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return SeededGachaDraw(seed);
}

} // namespace Pelloran::Core::Gacha
