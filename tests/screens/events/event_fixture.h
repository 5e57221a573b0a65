/*
 * Sets up an in-memory player with rewards and missions and hands them to the events screen
 * through an EventScreenContext. EventServices owns what the context points to, so it must outlive
 * the screens built from it. Published game events pass through the hub to the mission service,
 * whose progress the cards show, and presses come back as entries in claims and opened. Moving now
 * shifts the context's clock alone; the live-ops source and the missions stay at Noon. The lookups
 * at the end find nodes by name in the built tree.
 */
#pragma once

// Fixed running events over real services: a player, two reward tables, three weekly missions and a
// live-ops source the test fills, on a fixed clock; and the small lookups the tests read cards with.

#include <memory>
#include <string>
#include <vector>

#include "core/missions/game_event_hub.h"
#include "core/missions/mission_definition.h"
#include "core/missions/service/mission_service.h"
#include "core/online/live_ops_service.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "core/units/unit_definition.h"
#include "platform/base/time.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/events/event_screen_view.h"

namespace Pelloran::Screens::Events::Testing {

namespace Time = Platform::Time;
using Core::Online::EventDefinition;
using Core::Online::LiveOpsEventType;

// 2026-12-31 04:00 UTC: inside the recharge campaign's window.
inline const Time::TimePoint Noon = *Time::ParseRoundTrip("2026-12-31T04:00:00Z");

// Each fetch returns a copy of Active, so a test fills the list before it builds the screen. The
// server time stays at Noon even when a test moves its own clock.
class FixedLiveOps final : public Core::Online::ILiveOpsService {
public:
    std::vector<EventDefinition> Active;
    Time::TimePoint ServerUtcNow() const override { return Noon; }
    std::vector<EventDefinition> FetchActiveEvents() const override { return Active; }
};

// The defaults make an event that can be claimed at once: no missions to finish and a reward table
// that EventServices knows. Pass a table id it lacks to get an event without rewards.
inline EventDefinition Event(std::string id, LiveOpsEventType type, std::vector<std::string> missions = {},
                             std::string table = "event-gold") {
    EventDefinition e;
    e.EventId = id;
    e.Title = "冬季星潮";
    e.Description = "擊退星潮，領取冬季獎勵。";
    // 50 hours are 2 days and 2 hours, the time left that the cards show at Noon.
    e.EndAtUtc = Time::FormatRoundTrip(Noon + std::chrono::hours(50));
    e.EventType = type;
    e.MissionIds = std::move(missions);
    e.RewardTableId = std::move(table);
    return e;
}

inline std::shared_ptr<const Core::Missions::MissionCatalog> WeeklyMissions() {
    using namespace Core::Missions;
    auto catalog = std::make_shared<MissionCatalog>();
    std::vector<MissionDefinition> list;
    const struct {
        const char* id;
        const char* title;
        GameEventType event;
        int32_t target;
    } rows[] = {{"weekly-battles", "完成 3 場戰鬥", GameEventType::BattleCompleted, 3},
                {"weekly-merge", "合成 10 次英雄", GameEventType::UnitMerged, 10},
                {"weekly-summon", "召喚 5 次英雄", GameEventType::UnitSummoned, 5}};
    // The targets 3, 10 and 5 are what the mission lines on a card count up to, and the three
    // missions share one reward table.
    for (const auto& row : rows) {
        MissionDefinition m;
        m.MissionId = row.id;
        m.Title = row.title;
        m.ProgressEvent = row.event;
        m.TargetCount = row.target;
        m.RewardTableId = "mission";
        m.Category = MissionCategory::Daily;
        m.Period = MissionPeriod::Weekly;
        list.push_back(m);
    }
    // The catalog is filled before it is returned, as callers get it as const and cannot configure
    // it through that pointer.
    catalog->Configure(std::move(list));
    return catalog;
}

inline Core::Profile::UnitDefinitionList Heroes() {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure("flare", "flare", 24.0f, 1.0f, Core::Units::UnitRarity::Legendary, nullptr);
    return {unit};
}

// Members are built from top to bottom and the later ones take pointers to the earlier: rewards
// needs players, and missions needs players, rewards and hub. Keep this order. A copy of the
// struct would still point into the old one.
struct EventServices {
    // Read by the context's Clock at each call, so a test can move time on after the screen is
    // built.
    Time::TimePoint now = Noon;
    std::shared_ptr<Core::Profile::MemoryPlayerRepository> repository =
        std::make_shared<Core::Profile::MemoryPlayerRepository>();
    Core::Profile::PlayerService players{repository, Heroes(), "p1"};
    // The lambda runs at once to build the catalog. An id that is not one of its two tables, such
    // as "missing", has no rewards to show.
    Core::Rewards::RewardService rewards{&players, [] {
                                             using Core::Rewards::RewardType;
                                             auto c = std::make_shared<Core::Rewards::RewardCatalog>();
                                             c->Configure(
                                                 {{"event-gold", {{RewardType::Gold, 800}, {RewardType::Diamond, 30}}},
                                                  {"mission", {{RewardType::Gold, 1}}}});
                                             return c;
                                         }()};
    Core::Missions::GameEventHub hub;
    // The mission clock is fixed at Noon and does not follow now, so moving time in a test does
    // not carry the missions into another week.
    Core::Missions::MissionService missions{&players, WeeklyMissions(), &rewards, &hub, [] { return Noon; }};
    FixedLiveOps liveOps;
    std::vector<std::string> claims;
    std::vector<std::string> opened;

    // The player id has to match the one given to players above. One event can carry several
    // steps: an amount of 3 finishes the three-battle mission. The completed-battle flag is set
    // whatever the type.
    void Publish(Core::Missions::GameEventType type, int32_t amount) {
        Core::Missions::GameEvent e;
        e.Type = type;
        e.PlayerId = "p1";
        e.Amount = amount;
        e.ValidCompletedBattle = true;
        hub.Publish(e);
    }

    // Every service and action given, the three feature banners but the harbor one (its painting is
    // the festival page's), the recharge page, on the fixed clock.
    EventScreenContext Context(bool missionsOnly = false) {
        EventScreenContext c;
        // The context holds plain pointers and lambdas that capture this, so it is valid just as
        // long as these services are.
        c.Profile = &players.Profile();
        c.LiveOps = &liveOps;
        c.Rewards = &rewards;
        c.Missions = &missions;
        c.MissionsOnly = missionsOnly;
        c.Claim = [this](const std::string& id) { claims.push_back(id); };
        c.OpenVoyage = [this] { opened.push_back("voyage"); };
        c.OpenExhibition = [this] { opened.push_back("exhibition"); };
        c.OpenRecharge = [this] { opened.push_back("recharge"); };
        c.Clock = [this] { return now; };
        return c;
    }
};

inline const Platform::Canvas::Text* TextOf(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Node* node = root.FindDescendant(name, false);
    return node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
}

inline std::string Shown(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Text* text = TextOf(root, name);
    return text ? text->GetText() : "<none>";
}

// The names of the list's cards, in order.
inline std::vector<std::string> Cards(const Platform::Canvas::Node& root) {
    // Stays empty when the screen has no scroll list, as when it shows its state panel instead.
    std::vector<std::string> names;
    if (const Platform::Canvas::Node* content = root.FindDescendant("EventScrollContent", false))
        for (size_t i = 0; i < content->ChildCount(); ++i) names.push_back(content->Child(i).Name());
    return names;
}

} // namespace Pelloran::Screens::Events::Testing
