#pragma once

#include <cstdint>
#include <string_view>

namespace Pelloran::Core::Combat {

// How a hero signals its powered stun in the effects layer.
enum class StunPresentation : int32_t { None = 0, Accent = 1, SkillImpact = 2 };

// Which of a hero's moments the lane announces to the art and effects, found by hero id in one table.
// The lane raises these cues itself and records accented shots in its snapshots, so the table sits
// beside it rather than with the art; no damage, status or target depends on it.
struct HeroCombatCues {
    std::string_view BasicStyleKey;
    bool AccentsMultiTargetVolley = false;
    bool AccentsEchoShot = false;
    bool AccentsCriticalHit = false;
    bool AccentsEveryHit = false;
    bool AccentsBoardArrival = false;
    // Accented on arrival only with an occupied neighbour, and again each time one is regained.
    bool ArrivalNeedsNeighbour = false;
    bool PresentsArmorStacks = false;
    bool PresentsSplash = false;
    StunPresentation Stun = StunPresentation::None;

    // Heroes without cues of their own share one empty entry.
    static const HeroCombatCues& For(std::string_view heroId);
};

} // namespace Pelloran::Core::Combat
