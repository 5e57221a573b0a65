#pragma once

#include <cmath>
#include <limits>

#include "core/records/damage_applied_event.h"

namespace Pelloran::Visuals {

// The amount a hit shows, for every comparison and sum the effects make with it: an amount that is not
// finite (infinity included) counts as 0, as its printed text does, so it is never shown, never wins a
// comparison and never poisons a merged total.
struct PresentationAmount {
    static float Of(const Core::Records::DamageAppliedEvent& event) { return Finite(event.PresentationAmount()); }
    static float Finite(float amount) { return std::isfinite(amount) ? amount : 0.0f; }
    static bool Shows(const Core::Records::DamageAppliedEvent& event) { return Of(event) > 0.0f; }
    // A merged total: a sum that overflows stays at the largest float.
    static float Add(float total, float amount) {
        const float sum = Finite(total) + Finite(amount);
        return std::isfinite(sum) ? sum : std::numeric_limits<float>::max();
    }
};

} // namespace Pelloran::Visuals
