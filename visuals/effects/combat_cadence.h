#pragma once

#include <cstdint>

namespace Pelloran::Visuals {

// What the effects read of the device cadence: the economy level 0, 1 or 2 (2 thins the most) and the
// economy flag. The match session's frame-health sampler provides it; until one is set the cadence is
// steady (level 0, no economy).
class ICombatCadence {
public:
    virtual ~ICombatCadence() = default;
    virtual int32_t Level() const = 0;
    virtual bool Economy() const = 0;
};

class SteadyCombatCadence final : public ICombatCadence {
public:
    int32_t Level() const override { return 0; }
    bool Economy() const override { return false; }
};

struct CombatCadence {
    // The source to read, or none for the steady cadence. The caller keeps it alive while it is set.
    static void Use(const ICombatCadence* source);
    // Limited to 0..2.
    static int32_t Level();
    static bool Economy();
};

} // namespace Pelloran::Visuals
