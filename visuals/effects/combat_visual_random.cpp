/*
 * Draws all effect randomness from one shared Mersenne Twister, so every call that draws shifts
 * the results of the later ones. A seeded run repeats only if the calls keep their order and
 * number.
 */
#include "visuals/effects/combat_visual_random.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace Pelloran::Visuals {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count()));
    return generator;
}

} // namespace

void CombatVisualRandom::Seed(uint32_t seed) { Generator().seed(seed); }

float CombatVisualRandom::value() {
    // 24 random bits: every value is exact in a float and below 1.
    return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

float CombatVisualRandom::Range(float min, float max) { return min + (max - min) * value(); }

int32_t CombatVisualRandom::Range(int32_t min, int32_t max) {
    // An empty range returns without a draw, leaving the sequence where it was.
    if (max <= min) return min;
    // Widened to 64 bits because the span of two int32 values can exceed int32.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(Generator()() % span));
}

Platform::Vector2 CombatVisualRandom::insideUnitCircle() {
    const float a = 2.0f * std::numbers::pi_v<float> * value();
    // The square root evens out the area: a draw of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    const float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

} // namespace Pelloran::Visuals
