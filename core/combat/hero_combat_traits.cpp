/*
 * Looks up the special rules of a hero id in one constant table that lasts as long as the program.
 * For walks the table front to back and returns a reference to the matching entry or to a shared
 * default one, so callers need no null check and no copy. The table is built on the first lookup
 * and is read-only afterwards.
 */
#include "core/combat/hero_combat_traits.h"

#include <array>
#include <utility>

namespace Pelloran::Core::Battle {

namespace {

// Lets a row set just the fields that differ from the header's defaults. fill is a plain function
// pointer, so the lambdas in the table must stay without captures to convert to it.
HeroCombatTraits Make(void (*fill)(HeroCombatTraits&)) {
    HeroCombatTraits traits;
    fill(traits);
    return traits;
}

const auto& Table() {
    // The 19 must match the number of rows: one row more fails to compile, and one fewer leaves a
    // default pair at the end.
    static const std::array<std::pair<std::string_view, HeroCombatTraits>, 19> table{{
        {"syl", Make([](HeroCombatTraits& t) { t.ChargesInsteadOfFiring = true; })},
        {"ruzezire", Make([](HeroCombatTraits& t) {
             t.IntervalFromAttackRate = true;
             t.FullFieldBasicConstellation = true;
             t.BasicSlowConstellation = true;
             t.BasicStyleKey = "damage.ruzezire.sword";
         })},
        {"moonfan", Make([](HeroCombatTraits& t) {
             t.MoonShots = true;
             t.AccentsEveryHit = true;
         })},
        {"nova", Make([](HeroCombatTraits& t) { t.AccentsMultiTargetVolley = true; })},
        {"twin", Make([](HeroCombatTraits& t) { t.AccentsEchoShot = true; })},
        {"snowbell", Make([](HeroCombatTraits& t) {
             t.CriticalAgainstSlowed = true;
             t.AccentsBoardArrival = true;
         })},
        {"forge", Make([](HeroCombatTraits& t) { t.AccentsCriticalHit = true; })},
        {"lens", Make([](HeroCombatTraits& t) { t.AccentsCriticalHit = true; })},
        {"firefly", Make([](HeroCombatTraits& t) {
             t.AccentsBoardArrival = true;
             t.ArrivalNeedsNeighbour = true;
         })},
        {"bloom", Make([](HeroCombatTraits& t) {
             t.AccentsBoardArrival = true;
             t.ArrivalNeedsNeighbour = true;
         })},
        {"swift", Make([](HeroCombatTraits& t) { t.AccentsBoardArrival = true; })},
        {"tempo", Make([](HeroCombatTraits& t) { t.AccentsBoardArrival = true; })},
        {"void", Make([](HeroCombatTraits& t) { t.AccentsBoardArrival = true; })},
        {"ironthorn", Make([](HeroCombatTraits& t) { t.PresentsArmorStacks = true; })},
        {"hexmist", Make([](HeroCombatTraits& t) { t.PresentsArmorStacks = true; })},
        {"burstwave", Make([](HeroCombatTraits& t) { t.PresentsSplash = true; })},
        {"mint", Make([](HeroCombatTraits& t) { t.GrowsPastMaxRank = true; })},
        {"shock", Make([](HeroCombatTraits& t) { t.Stun = StunPresentation::Accent; })},
        {"stone", Make([](HeroCombatTraits& t) { t.Stun = StunPresentation::SkillImpact; })},
    }};
    return table;
}

} // namespace

const HeroCombatTraits& HeroCombatTraits::For(std::string_view heroId) {
    static const HeroCombatTraits none;
    // Ids compare exactly, case included, and the first match wins, so a second row for the same
    // id would have no effect. For example "forge" stops at the seventh row, while "flare" has
    // none and gets the default entry.
    for (const auto& [id, traits] : Table()) {
        if (id == heroId) return traits;
    }
    return none;
}

} // namespace Pelloran::Core::Battle
