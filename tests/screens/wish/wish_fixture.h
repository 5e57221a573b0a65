/*
 * Sets up tests of the star wish view and reads their outcome off the node tree. WishServices owns
 * the clock, repository, heroes and player service, and its Open gives the view callbacks that
 * write back into that same object. A test changes now or repository->failing, reaches buttons
 * through ButtonOf, then checks Shown, Enabled or the counters. Opening again on the same
 * WishServices starts from the hero and puzzle last reported.
 */
#pragma once

// The wish voyage over a real player service on a clock the test moves: five heroes of mixed
// rarities, a repository whose saves can be made to fail, and what the view reported to the shell.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/star_wish_puzzle.h"
#include "core/units/unit_definition.h"
#include "platform/base/time.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/wish/star_wish_view.h"

namespace Pelloran::Screens::Wish::Testing {

namespace Time = Platform::Time;
using Core::Units::UnitRarity;

// 2026-12-31 12:00 at UTC+8.
inline const Time::TimePoint Noon = *Time::ParseRoundTrip("2026-12-31T04:00:00Z");

// Load gives null until the first successful Save. The profile is kept by pointer, not copied, so
// later edits to the same object show through Load even without another Save.
class FlakyRepository final : public Core::Profile::IPlayerRepository {
public:
    bool failing = false;
    std::shared_ptr<Core::Profile::PlayerProfile> Load() override { return profile_; }
    void Save(const std::shared_ptr<Core::Profile::PlayerProfile>& profile) override {
        // Throws before the assignment, so a failed save leaves the earlier pointer in place.
        if (failing) throw std::runtime_error("disk full");
        profile_ = profile;
    }

private:
    std::shared_ptr<Core::Profile::PlayerProfile> profile_;
};

inline std::shared_ptr<Core::Units::UnitDefinition> Hero(std::string id, UnitRarity rarity) {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure(id, id, 20.0f, 1.0f, rarity, nullptr);
    return unit;
}

inline UnitList Heroes(int32_t extra = 0) {
    UnitList list{Hero("flare", UnitRarity::Legendary), Hero("frost", UnitRarity::Common),
                  Hero("volt", UnitRarity::Basic), Hero("stone", UnitRarity::Rare), Hero("gale", UnitRarity::Epic)};
    // Numbers start at 10 so the ids keep two digits, extra10 to extra99, and sort alike as text
    // and as numbers for up to 90 extras.
    for (int32_t i = 0; i < extra; ++i) list.push_back(Hero("extra" + std::to_string(10 + i), UnitRarity::Common));
    return list;
}

struct WishServices {
    explicit WishServices(UnitList units = Heroes()) : heroes(std::move(units)), players(repository, heroes, "p1") {
        // Only two heroes are owned, so the owned-first order shows.
        players.Profile().UnlockedUnits = {"frost", "stone"};
        players.Profile().AvatarUnitId = "stone";
    }

    Time::TimePoint now = Noon;
    std::shared_ptr<FlakyRepository> repository = std::make_shared<FlakyRepository>();
    UnitList heroes;
    // Built from repository and heroes, so it must stay declared below them: members are
    // initialised in declaration order.
    Core::Profile::PlayerService players;
    std::string heroId;
    std::shared_ptr<Core::Profile::StarWishPuzzle> puzzle;
    int32_t reports = 0, exits = 0, passes = 0;

    // Opens the view the way the shell does, with what it last remembered.
    StarWishView& Open(Platform::Canvas::Node& root) {
        StarWishView& view = root.AddComponent<StarWishView>();
        // The callbacks capture this, so the WishServices must neither move nor die while the view
        // can still call them. The clock reads now at each call, so assigning to now is enough to
        // move time.
        view.Open(
            &players, heroes, nullptr, heroId, puzzle,
            [this](const std::string& id, std::shared_ptr<Core::Profile::StarWishPuzzle> game) {
                heroId = id;
                puzzle = std::move(game);
                ++reports;
            },
            [this] { return now; }, [this] { ++exits; }, [this] { ++passes; });
        return view;
    }
};

inline const Platform::Canvas::Node& Find(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Node* node = root.FindDescendant(name, false);
    if (!node) throw std::runtime_error("no node " + std::string(name));
    return *node;
}

inline std::string Shown(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Node* node = root.FindDescendant(name, false);
    const Platform::Canvas::Text* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
    if (!text && node)
        if (const Platform::Canvas::Node* label = node->FindChild("Label"))
            text = label->GetComponent<Platform::Canvas::Text>();
    return text ? text->GetText() : "<none>";
}

inline Platform::Canvas::Button& ButtonOf(const Platform::Canvas::Node& root, std::string_view name) {
    Platform::Canvas::Button* button = Find(root, name).GetComponent<Platform::Canvas::Button>();
    if (!button) throw std::runtime_error("no button " + std::string(name));
    return *button;
}

// Throws when the button is missing, so false means a button that exists but cannot be pressed.
inline bool Enabled(const Platform::Canvas::Node& root, std::string_view name) {
    return ButtonOf(root, name).IsInteractable();
}

} // namespace Pelloran::Screens::Wish::Testing
