#include "screens/voyage/hero_routes.h"

namespace Pelloran::Screens::Voyage {

std::vector<HeroRoutes::Route> HeroRoutes::List(const Core::Units::UnitDefinition*, const Core::Profile::PlayerProfile*,
                                                const Core::Profile::IGrowthJourneyService*,
                                                const Core::Gacha::GachaPoolDefinition*, const HeroRouteFestival*) {
    return {};
}

} // namespace Pelloran::Screens::Voyage
