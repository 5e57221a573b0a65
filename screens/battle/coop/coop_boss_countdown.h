#pragma once

#include <cstdint>

namespace Pelloran::Screens::Battle {

// The co-op boss the HUD counts down to: boss rounds come every fifth round, each due one second
// before its round's ten seconds run out.
struct CoopBossCountdown {
    int32_t Wave = 5;
    float DueAt = 49.0f;

    // The next boss not yet due at `now` for the round in play. A round running late past its boss
    // time would count below zero, so the count moves on to a later boss, however late the round is.
    static CoopBossCountdown Next(int32_t round, float now) {
        CoopBossCountdown next;
        next.Wave = ((round + 4) / 5) * 5;
        next.DueAt = 10.0f * static_cast<float>(next.Wave) - 1.0f;
        while (now >= next.DueAt) {
            next.Wave += 5;
            next.DueAt += 50.0f;
        }
        return next;
    }
};

} // namespace Pelloran::Screens::Battle
