#pragma once

// The tests' way to the host's area controllers.

#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

struct PelloranAppTestAccess {
    static StoreController& Store(PelloranApp& app) { return *app.storeArea_; }
    static SummonController& Summon(PelloranApp& app) { return *app.summonsArea_; }
    static ModuleController& Module(PelloranApp& app) { return *app.modulesArea_; }
    static PassController& Pass(PelloranApp& app) { return *app.passArea_; }
    static MissionController& Mission(PelloranApp& app) { return *app.missionsArea_; }
    static GrowthController& Growth(PelloranApp& app) { return *app.growthArea_; }
    static ChartController& Chart(PelloranApp& app) { return *app.chartArea_; }
    static EventController& Event(PelloranApp& app) { return *app.eventsArea_; }
    static FestivalController& Festival(PelloranApp& app) { return *app.festivalArea_; }
    static CommunityController& Community(PelloranApp& app) { return *app.communityArea_; }
    static WardrobeController& Wardrobe(PelloranApp& app) { return *app.wardrobeArea_; }
    static FormationController& Formation(PelloranApp& app) { return *app.formationArea_; }
    static HeroDetailController& HeroDetail(PelloranApp& app) { return *app.heroDetailArea_; }
    static GuildController& Guild(PelloranApp& app) { return *app.guildArea_; }
};

} // namespace Pelloran::Shell
