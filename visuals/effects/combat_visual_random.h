#pragma once

#include <cstdint>
#include <random>

#include "platform/base/vector2.h"

namespace Pelloran::Visuals {

// The effects' own random source, apart from the battle's seeded generator so that effect variety never
// disturbs a battle. Seeded once from the clock on first use; tests seed it for repeatable runs.
struct CombatVisualRandom {
    static void Seed(uint32_t seed);
    // Uniform in [0, 1).
    static float value();
    static float Range(float min, float max);
    // Uniform in [min, max); min when the range is empty.
    static int32_t Range(int32_t min, int32_t max);
    // Uniform over the unit disc.
    static Platform::Vector2 insideUnitCircle();
};

} // namespace Pelloran::Visuals
