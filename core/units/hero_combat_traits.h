#pragma once

#include <string_view>

namespace Pelloran::Core::Units {

// The simulation rules a few authored heroes carry beyond their mechanic, found by hero id in one
// table. A definition resolves its entry when it loads; code that holds only an id (snapshots,
// commands) asks the table. Either way callers ask what a hero does instead of comparing ids.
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
    // From star fate five the whole team attacks harder, and fates one and three add critical damage to
    // every hero, while the hero is in the team.
    bool SharesStarFateWithTeam = false;
    // Slows the board's targets by an amount that grows with the permanent level.
    bool SlowsByPermanentLevel = false;
    // Its attack grows with the battle's pursuit stacks, and its upgrades turn passive-only once the
    // pursuit passive is lit.
    bool StacksPursuit = false;
    // Casts the hunter's paid blade, and its upgrades turn passive-only once the blade is unlocked.
    bool WieldsHunterBlade = false;
    // From star fate four the boss's board effects pass it by.
    bool ShieldedFromFateFour = false;
    // Its first star fate's value, in tenths of a second, comes off the timed growth interval.
    bool FirstFateShortensGrowth = false;
    // Under the boss rework its timed growth may turn it into itself again.
    bool MayGrowIntoItself = false;
    // Its standard star fates strengthen the bonus it lends its neighbours instead of the usual ranks.
    bool NeighbourBonusStarFates = false;
    // Its merges call down star strikes that fall without a target.
    bool CallsStarfall = false;
    // Its first star fate fires only in a duel, so nothing outside one counts or lights it.
    bool FirstFateOnlyInDuels = false;
    // Its balls read their places on the board as formations (corners, pairs, rows), each with its rule.
    bool FormsBoardFormations = false;

    // Heroes without special rules share one empty entry.
    static const HeroCombatTraits& For(std::string_view heroId);
};

} // namespace Pelloran::Core::Units
