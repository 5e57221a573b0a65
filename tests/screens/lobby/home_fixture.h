#pragma once

// The services a home page reads in tests: the player, the reward tables, the event hub and a pass.
#include <memory>
#include <string>
#include <vector>

#include "core/battlepass/service/battle_pass_service.h"
#include "core/missions/game_event_hub.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/time.h"
#include "screens/chart/star_chart_view.h"
#include "screens/lobby/lobby_home_view.h"

namespace Pelloran::Screens::Lobby::Testing {

using namespace Core;
namespace Time = Platform::Time;

inline std::shared_ptr<BattlePass::BattlePassDefinition> Pass(int32_t tiers) {
    auto d = std::make_shared<BattlePass::BattlePassDefinition>();
    d->SeasonId = "festival-pass";
    d->Monthly = true;
    d->MaxLevel = tiers;
    // Authored out of order: the strip sorts by level.
    for (int32_t level = tiers; level >= 1; --level)
        d->Tiers.push_back({level, "free-" + std::to_string(level), "premium-" + std::to_string(level)});
    return d;
}

inline std::shared_ptr<Rewards::RewardCatalog> Tables(int32_t tiers) {
    auto catalog = std::make_shared<Rewards::RewardCatalog>();
    std::vector<Rewards::RewardTableEntry> tables;
    for (int32_t level = 1; level <= tiers; ++level) {
        tables.push_back({"free-" + std::to_string(level), {{Rewards::RewardType::Gold, 100}}});
        tables.push_back({"premium-" + std::to_string(level),
                          {{Rewards::RewardType::Diamond, 10}, {Rewards::RewardType::GachaTicket, 1}}});
    }
    catalog->Configure(std::move(tables));
    return catalog;
}

inline std::shared_ptr<Units::UnitDefinition> Hero(const std::string& id) {
    auto look = std::make_shared<Core::Units::BallVisualDefinition>();
    look->id = id + "-look";
    look->unitId = id;
    auto unit = std::make_shared<Units::UnitDefinition>();
    unit->Configure(id, id, 24.0f, 1.0f, Units::UnitRarity::Legendary, look);
    return unit;
}

// The services behind a home page: a player with two heroes and a monthly pass of `tiers` tiers.
struct Services {
    explicit Services(int32_t tiers)
        : pass{&players, Pass(tiers), &rewards, &hub,
               [] { return Time::ParseRoundTrip("2026-12-20T12:00:00Z").value(); }} {}
    std::shared_ptr<Profile::MemoryPlayerRepository> repository = std::make_shared<Profile::MemoryPlayerRepository>();
    Profile::UnitDefinitionList units{Hero("flare"), Hero("volt")};
    Profile::PlayerService players{repository, units, "p1"};
    Rewards::RewardService rewards{&players, Tables(30)};
    Missions::GameEventHub hub;
    BattlePass::BattlePassService pass;
};

// A context over the services: the profile, the pass, its tables and the heroes.
inline LobbyHomeContext ContextOver(Services& services) {
    LobbyHomeContext c;
    c.Profile = &services.players.Profile();
    c.PassService = &services.pass;
    c.Rewards = &services.rewards;
    c.BuildChartEntry = [](Platform::Canvas::Node& safe) { Chart::StarChartView::Entry(safe, [] {}); };
    c.FindUnit = [&services](std::string_view id) -> const Units::UnitDefinition* {
        for (const auto& u : services.units)
            if (u->Id() == id) return u.get();
        return nullptr;
    };
    return c;
}

// Plays enough battles to reach the level.
inline void ReachPassLevel(Services& services, int32_t level) {
    services.pass.RefreshSeason();
    Missions::GameEvent e;
    e.Type = Missions::GameEventType::BattleCompleted;
    e.PlayerId = "p1";
    e.ValidCompletedBattle = true;
    for (int32_t i = 0; i < 10000 && services.pass.CurrentLevel() < level; ++i) services.hub.Publish(e);
}

} // namespace Pelloran::Screens::Lobby::Testing
