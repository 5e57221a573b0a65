#pragma once

#include <cstdint>
#include <string_view>

namespace Pelloran::Core::Battle {

// How a hero signals its powered stun in the effects layer.
enum class StunPresentation : int32_t { None = 0, Accent = 1, SkillImpact = 2 };

// The rules a few authored heroes carry beyond their mechanic, found by hero id in one table, so the
// runtime asks what a hero does instead of comparing ids wherever it acts.
struct HeroCombatTraits {
    // The ranger: charges on each attack instead of firing and releases the charge as a strike.
    static constexpr std::string_view RangerId = "syl";
    static constexpr std::string_view MoonfanId = "moonfan";
    static constexpr std::string_view RuzezireId = "ruzezire";
    static constexpr std::string_view SnowbellId = "snowbell";

    bool ChargesInsteadOfFiring = false;
    // Attack interval straight from the attack rate and its upgrades (no star or formation scaling).
    bool IntervalFromAttackRate = false;
    // A constellation effect lets the basic attack hit every eligible monster.
    bool FullFieldBasicConstellation = false;
    // A constellation effect adds a slow to the basic attack.
    bool BasicSlowConstellation = false;
    std::string_view BasicStyleKey;
    // Every third attack shatters resistance (constellation), shots carry the lunar blessing, and a
    // basic hit goes through the hero's own combined hit.
    bool MoonShots = false;
    bool AccentsMultiTargetVolley = false;
    bool AccentsEchoShot = false;
    // Bonus critical chance and damage against slowed monsters, by constellation rank.
    bool CriticalAgainstSlowed = false;
    bool AccentsCriticalHit = false;
    bool AccentsEveryHit = false;
    bool AccentsBoardArrival = false;
    // Accented on arrival only with an occupied neighbour, and again each time one is regained.
    bool ArrivalNeedsNeighbour = false;
    bool PresentsArmorStacks = false;
    bool PresentsSplash = false;
    StunPresentation Stun = StunPresentation::None;
    // Keeps growing at the highest star rank.
    bool GrowsPastMaxRank = false;

    // Heroes without special rules share one empty entry.
    static const HeroCombatTraits& For(std::string_view heroId);
};

} // namespace Pelloran::Core::Battle
