#pragma once

#include <cstdint>

namespace Pelloran::Core::Combat {

// What a co-op lane needs of the team the match layer runs for both co-op lanes. The match layer's
// team implements it; the combat runtime only reads it and asks for the ward.
class ICoopTeam {
public:
    virtual ~ICoopTeam() = default;
    // Movement slow of the team burst or bond, 0 when none.
    virtual float Slow() const = 0;
    // Seconds of team burst left, never negative.
    virtual float BurstLeft() const = 0;
    // Uses up the team ward when it is up and someone holds the shield; false changes nothing.
    virtual bool Block() = 0;
    virtual int32_t WaveLimit() const = 0;
    virtual bool Endless() const = 0;
    virtual bool ExtraSpawn(int32_t wave) const = 0;
    virtual float VoyageHealth(int32_t wave) const = 0;
    virtual bool Snowfall() const = 0;
};

} // namespace Pelloran::Core::Combat
