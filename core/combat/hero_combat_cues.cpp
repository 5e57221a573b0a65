/*
 * Maps a hero id to the flags and style key that say which of the hero's combat moments get a
 * special presentation. For searches a table built once on first use and falls back to default
 * cues, so a lookup always yields a valid reference.
 */
#include "core/combat/hero_combat_cues.h"

#include <array>
#include <utility>

#include "core/units/hero_ids.h"

namespace Pelloran::Core::Combat {

namespace HeroIds = Units::HeroIds;

namespace {

// Starts from the default cues and lets the callback change some, so a table row names just what
// differs for its hero.
HeroCombatCues Make(void (*fill)(HeroCombatCues&)) {
    HeroCombatCues cues;
    fill(cues);
    return cues;
}

const auto& Table() {
    // The size must match the rows: a larger number would leave entries with an empty id, which an
    // empty heroId would match, and a smaller one does not compile.
    static const std::array<std::pair<std::string_view, HeroCombatCues>, 17> table{{
        {HeroIds::Ruzezire, Make([](HeroCombatCues& c) { c.BasicStyleKey = "damage.ruzezire.sword"; })},
        {HeroIds::Moonfan, Make([](HeroCombatCues& c) { c.AccentsEveryHit = true; })},
        {HeroIds::Nova, Make([](HeroCombatCues& c) { c.AccentsMultiTargetVolley = true; })},
        {HeroIds::Twin, Make([](HeroCombatCues& c) { c.AccentsEchoShot = true; })},
        {HeroIds::Snowbell, Make([](HeroCombatCues& c) { c.AccentsBoardArrival = true; })},
        {HeroIds::Forge, Make([](HeroCombatCues& c) { c.AccentsCriticalHit = true; })},
        {HeroIds::Lens, Make([](HeroCombatCues& c) { c.AccentsCriticalHit = true; })},
        {HeroIds::Firefly, Make([](HeroCombatCues& c) {
             c.AccentsBoardArrival = true;
             // Qualifies the arrival accent set above, so the two flags belong together.
             c.ArrivalNeedsNeighbour = true;
         })},
        {HeroIds::Bloom, Make([](HeroCombatCues& c) {
             c.AccentsBoardArrival = true;
             c.ArrivalNeedsNeighbour = true;
         })},
        {HeroIds::Swift, Make([](HeroCombatCues& c) { c.AccentsBoardArrival = true; })},
        {HeroIds::Tempo, Make([](HeroCombatCues& c) { c.AccentsBoardArrival = true; })},
        {HeroIds::Void, Make([](HeroCombatCues& c) { c.AccentsBoardArrival = true; })},
        {HeroIds::Ironthorn, Make([](HeroCombatCues& c) { c.PresentsArmorStacks = true; })},
        {HeroIds::Hexmist, Make([](HeroCombatCues& c) { c.PresentsArmorStacks = true; })},
        {HeroIds::Burstwave, Make([](HeroCombatCues& c) { c.PresentsSplash = true; })},
        {HeroIds::Shock, Make([](HeroCombatCues& c) { c.Stun = StunPresentation::Accent; })},
        {HeroIds::Stone, Make([](HeroCombatCues& c) { c.Stun = StunPresentation::SkillImpact; })},
    }};
    return table;
}

} // namespace

const HeroCombatCues& HeroCombatCues::For(std::string_view heroId) {
    // Static, because the returned reference has to outlive the call.
    static const HeroCombatCues none;
    for (const auto& [id, cues] : Table()) {
        if (id == heroId) return cues;
    }
    return none;
}

} // namespace Pelloran::Core::Combat
