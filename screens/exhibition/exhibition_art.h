#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/units/hero_combat_traits.h"
#include "core/units/unit_definition.h"
#include "screens/wish/star_hero_shelf.h"

namespace Pelloran::Core::Units {
class BallVisualDefinition;
}

namespace Pelloran::Screens::Exhibition {

// What the exhibition's page, notes and star row share about a hero.
struct ExhibitionArt {
    static constexpr int32_t AllRanks = 0b11111;

    // The duel hero's first star fate only fires in a duel, so the exhibition never counts or lights it.
    static bool Duel(std::string_view heroId) {
        return Core::Units::HeroCombatTraits::For(heroId).FirstFateOnlyInDuels;
    }
    // The star mask of the ranks the exhibition tracks for the hero.
    static int32_t Ranks(std::string_view heroId) { return Duel(heroId) ? AllRanks & ~1 : AllRanks; }
    static int32_t Count(int32_t mask) {
        int32_t n = 0;
        for (int32_t r = 0; r < 5; ++r) n += (mask >> r) & 1;
        return n;
    }

    static const std::string& Name(const Core::Units::UnitDefinition& unit) {
        return unit.DisplayName().empty() ? unit.Id() : unit.DisplayName();
    }
    // A fixed look as the shelf's look function.
    static Wish::UnitVisual Look(const Core::Units::BallVisualDefinition* look) {
        return [look](const Core::Units::UnitDefinition&) { return look; };
    }
};

} // namespace Pelloran::Screens::Exhibition
