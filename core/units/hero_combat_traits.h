#pragma once

#include <string_view>

namespace Pelloran::Core::Units {

// The simulation rules a few authored heroes carry beyond their mechanic, found by hero id in one
// table, so the runtime, the checks and the advisers ask what a hero does instead of comparing ids.
struct HeroCombatTraits {
    // Charges on each attack instead of firing and releases the charge as a strike.
    bool ChargesInsteadOfFiring = false;
    // Attack interval straight from the attack rate and its upgrades (no star or formation scaling).
    bool IntervalFromAttackRate = false;
    // A constellation effect lets the basic attack hit every eligible monster.
    bool FullFieldBasicConstellation = false;
    // A constellation effect adds a slow to the basic attack.
    bool BasicSlowConstellation = false;
    // Every third attack shatters resistance (constellation), shots carry the lunar blessing, and a
    // basic hit goes through the hero's own combined hit.
    bool MoonShots = false;
    // Bonus critical chance and damage against slowed monsters, by constellation rank.
    bool CriticalAgainstSlowed = false;
    // Keeps growing at the highest star rank.
    bool GrowsPastMaxRank = false;
    // Seconds off the timed growth interval from the second star fate on, in battle and on the stat sheet.
    float StarFateGrowthSeconds = 0.0f;

    // Heroes without special rules share one empty entry.
    static const HeroCombatTraits& For(std::string_view heroId);
};

} // namespace Pelloran::Core::Units
