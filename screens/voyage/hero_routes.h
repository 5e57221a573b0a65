#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pelloran::Core::Profile {

struct PlayerProfile;

} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Progression {

class IGrowthJourneyService;

} // namespace Pelloran::Core::Progression
namespace Pelloran::Core::Units {
class UnitDefinition;
}
namespace Pelloran::Core::Gacha {
struct GachaPoolDefinition;
}

namespace Pelloran::Screens::Voyage {

enum class HeroStop : int32_t { Seven = 0, Ticket = 1, Workshop = 2, Wish = 3, Draw = 4, Practice = 5 };

// What the hero routes read of the harbor festival. The shell fills it from the festival's rules (the
// wish heroes, known even before any visit) and, when it holds one, from the festival snapshot of
// the player shown; a snapshot of another player leaves the last four fields at their defaults.
struct HeroRouteFestival {
    // The heroes the festival's wish can be set on.
    std::vector<std::string> Heroes;
    // The fields below come from a snapshot of this same player (false: none of theirs is known,
    // and the wish is then taken as open and unset).
    bool SnapshotOwned = false;
    // The snapshot's window enables the wish event.
    bool WishEnabled = true;
    // The tier reached in the snapshot's wish book; above 0 the week's wish is locked.
    int32_t WishTier = 0;
    // The hero the week's wish is set on; empty when none.
    std::string Wish;
};

// The ways a player can obtain or strengthen one hero, in the order they are offered. Titles and
// button texts are source texts (the route page's labels translate them); hints are already filled
// in the selected language.
class HeroRoutes {
public:
    struct Route {
        HeroStop Stop = HeroStop::Seven;
        std::string Title;
        std::string Hint;
        std::string Go;
        int32_t Mark = 0;
    };

    static std::vector<Route> List(const Core::Units::UnitDefinition* hero, const Core::Profile::PlayerProfile* owner,
                                   const Core::Progression::IGrowthJourneyService* growth,
                                   const Core::Gacha::GachaPoolDefinition* pool, const HeroRouteFestival* harbor);
};

} // namespace Pelloran::Screens::Voyage
