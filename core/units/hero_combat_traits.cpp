/*
 * Maps a hero id to the set of special combat behaviours that hero has. The table is built once,
 * on the first call to For, and each row switches on only the traits that differ from the
 * defaults. Callers test trait flags instead of comparing ids, as StandardNodes does with
 * NeighbourBonusStarFates.
 */
#include "core/units/hero_combat_traits.h"

#include <array>
#include <utility>

#include "core/units/hero_ids.h"

namespace Pelloran::Core::Units {

namespace {

// Lets a row name just the fields it changes; the rest keep their defaults. It takes a plain
// function pointer, so the lambdas passed in cannot capture anything.
HeroCombatTraits Make(void (*fill)(HeroCombatTraits&)) {
    HeroCombatTraits traits;
    fill(traits);
    return traits;
}

const auto& Table() {
    // Keep the 11 in step with the rows: too small a number does not compile, while a larger one
    // adds default rows with empty ids. Keys are views, so the id text must live as long as the
    // table.
    static const std::array<std::pair<std::string_view, HeroCombatTraits>, 11> table{{
        {HeroIds::Ranger, Make([](HeroCombatTraits& t) { t.ChargesInsteadOfFiring = true; })},
        {HeroIds::Ruzezire, Make([](HeroCombatTraits& t) {
             t.IntervalFromAttackRate = true;
             t.FullFieldBasicConstellation = true;
             t.BasicSlowConstellation = true;
         })},
        {HeroIds::Moonfan, Make([](HeroCombatTraits& t) { t.MoonShots = true; })},
        {HeroIds::Snowbell, Make([](HeroCombatTraits& t) {
             t.CriticalAgainstSlowed = true;
             t.SharesStarFateWithTeam = true;
             t.SlowsByPermanentLevel = true;
         })},
        {HeroIds::Mint, Make([](HeroCombatTraits& t) {
             t.GrowsPastMaxRank = true;
             t.StarFateGrowthSeconds = 1.0f;
             t.SharesStarFateWithTeam = true;
             t.ShieldedFromFateFour = true;
         })},
        {HeroIds::Pursue, Make([](HeroCombatTraits& t) { t.StacksPursuit = true; })},
        {HeroIds::HunterX, Make([](HeroCombatTraits& t) {
             t.WieldsHunterBlade = true;
             t.FirstFateOnlyInDuels = true;
         })},
        {HeroIds::Starfall, Make([](HeroCombatTraits& t) { t.CallsStarfall = true; })},
        {HeroIds::Bloom, Make([](HeroCombatTraits& t) { t.NeighbourBonusStarFates = true; })},
        {HeroIds::Taiji, Make([](HeroCombatTraits& t) { t.FormsBoardFormations = true; })},
        {HeroIds::Growth, Make([](HeroCombatTraits& t) {
             t.FirstFateShortensGrowth = true;
             t.MayGrowIntoItself = true;
         })},
    }};
    return table;
}

} // namespace

// An unknown id yields the shared default traits, so callers need no null check. Both results are
// static, and the reference stays valid for the life of the program.
const HeroCombatTraits& HeroCombatTraits::For(std::string_view heroId) {
    static const HeroCombatTraits none;
    for (const auto& [id, traits] : Table()) {
        if (id == heroId) return traits;
    }
    return none;
}

} // namespace Pelloran::Core::Units
