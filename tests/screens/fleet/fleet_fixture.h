#pragma once

// The fleet screen opened the way the shell opens it, over fixed decks: five bell heroes, every order
// it sends and every time it asks to leave or to watch.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/online/cloud_fleet.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Screens::Fleet::Testing {

using Core::Online::CloudFleet;
using Core::Online::FleetDeck;
using Core::Online::FleetOrder;
using Core::Online::RegattaLine;

// A guild member mid-week: hall level 1, one strike left, two tasks ready to claim, keepsakes 0 and 2
// owned with keepsake 1 on the first shelf slot, and a race of three fleets with the player's second.
inline FleetDeck MemberDeck() {
    FleetDeck deck;
    deck.Status = "ok";
    deck.Owner = "me";
    deck.Seat = "seat-7";
    deck.Day = 20455;
    deck.Banner = 2;
    deck.Medals = 14;
    deck.Wood = 8;
    deck.Stock = 2;
    deck.Shell = 132;
    deck.Rank = 2;
    deck.Score = 340;
    deck.Tries = 1;
    deck.Target = 20;
    deck.Quests = 0b0001;
    deck.Owned = 0b000000101;
    deck.Shelf = 0x002;
    deck.Revision = 41;
    deck.Progress = {3, 3, 1, 0};
    deck.Race = std::vector<RegattaLine>{{1, 5, 6, 412, false}, {2, 2, 4, 340, true}, {3, 9, 3, 288, false}};
    return deck;
}

// A player outside any guild on a new day of the week.
inline FleetDeck StrangerDeck() {
    FleetDeck deck;
    deck.Status = "ok";
    deck.Owner = "me";
    deck.Day = 20455;
    deck.Target = 20;
    return deck;
}

class FleetHarness {
public:
    explicit FleetHarness(bool withLooks) {
        for (int32_t k = 0; k < CloudFleet::Balls; ++k) {
            auto hero = std::make_shared<Core::Units::UnitDefinition>();
            const std::string id = CloudFleet::Hero(k);
            hero->Configure(id, id, 20.0f, 1.0f, Core::Units::UnitRarity::Legendary,
                            withLooks ? Visuals::HeroBallVisuals::For(id) : nullptr);
            heroes.push_back(hero);
        }
    }

    CloudFleetView& Open(Platform::Canvas::Node& host, CloudFleetView::Tab tab, bool local = false,
                         std::string friendName = "Lumen 星") {
        view = &host.AddComponent<CloudFleetView>();
        view->Open(
            tab, [this] { ++leaves; }, [this] { ++watches; },
            [this](const FleetOrder& order) { orders.push_back(order); },
            [this](std::string_view id) -> const Core::Units::UnitDefinition* {
                for (const auto& hero : heroes)
                    if (hero->Id() == id) return hero.get();
                return nullptr;
            },
            [](const Core::Units::UnitDefinition& unit) { return unit.DefaultVisual(); }, std::move(friendName), local);
        return *view;
    }
    // The first reply, as the shell answers its own first "visit".
    void Visit(const FleetDeck& deck) { view->Receive(deck, FleetOrder{}); }
    // Answers the last order with the deck under the status.
    void Answer(FleetDeck deck, std::string status) {
        deck.Status = std::move(status);
        view->Receive(std::move(deck), orders.back());
    }

    std::vector<std::shared_ptr<Core::Units::UnitDefinition>> heroes;
    CloudFleetView* view = nullptr;
    std::vector<FleetOrder> orders;
    int leaves = 0, watches = 0;
};

} // namespace Pelloran::Screens::Fleet::Testing
