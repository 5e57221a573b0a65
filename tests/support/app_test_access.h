/*
 * Gives tests direct references to the controllers that a PelloranApp holds. Each accessor takes
 * the app, dereferences one of its area members and hands back the object itself, so what a test
 * does through the reference acts on the running app's own state. Nothing is kept here between
 * calls.
 */
#pragma once

// The tests' way to the host's area controllers.

#include "shell/chart/chart_controller.h"
#include "shell/community/community_controller.h"
#include "shell/events/events_controller.h"
#include "shell/festival/festival_controller.h"
#include "shell/formation/formation_controller.h"
#include "shell/growth/growth_controller.h"
#include "shell/guild/guild_controller.h"
#include "shell/heroes/heroes_controller.h"
#include "shell/host/pelloran_app.h"
#include "shell/missions/missions_controller.h"
#include "shell/modules/modules_controller.h"
#include "shell/pass/pass_controller.h"
#include "shell/store/store_controller.h"
#include "shell/summons/summons_controller.h"
#include "shell/wardrobe/wardrobe_controller.h"

namespace Pelloran::Shell {

// All functions are static and take the app as an argument, so no instance is needed.
struct PelloranAppTestAccess {
    // As in the accessors below, the pointer is dereferenced without a check: the app must already
    // hold this area. The caller borrows the reference and must not use it after the controller is
    // gone.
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
