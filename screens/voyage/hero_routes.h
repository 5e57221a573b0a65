#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pelloran::Core::Profile {
struct PlayerProfile;
class IGrowthJourneyService;
} // namespace Pelloran::Core::Profile
namespace Pelloran::Core::Units {
class UnitDefinition;
}
namespace Pelloran::Core::Gacha {
struct GachaPoolDefinition;
}

namespace Pelloran::Screens::Voyage {

enum class HeroStop : int32_t { Seven = 0, Ticket = 1, Workshop = 2, Wish = 3, Draw = 4, Practice = 5 };

// What the hero routes read of the harbor festival: its heroes and, from the player's last snapshot,
// whether the wish is open and which hero it holds.
struct HeroRouteFestival {
    std::vector<std::string> Heroes;
    // The snapshot below is this player's (false: no snapshot of theirs is known).
    bool SnapshotOwned = false;
    bool WishEnabled = true;
    int32_t WishTier = 0;
    std::string Wish;
};

// The ways a player can obtain or strengthen one hero, in the order they are offered.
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
                                   const Core::Profile::IGrowthJourneyService* growth,
                                   const Core::Gacha::GachaPoolDefinition* pool, const HeroRouteFestival* harbor);
};

} // namespace Pelloran::Screens::Voyage
