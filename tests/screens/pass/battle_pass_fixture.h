/*
 * Gives the pass page tests a working set of services and short ways to reach into the built page.
 * Battles published on the hub raise the level in the pass service, and the page reads profile,
 * service and rewards through the pointers in its context. Claims go the other way: a tapped
 * button only adds to a list, and the profile stays as it was. Since the context points into the
 * services, a test that swaps them must do so before it makes the context and builds the page.
 */
#pragma once

// The battle pass page over the real services: a player on a fresh in-memory profile, the shipped
// season and reward tables (or a trimmed copy of them), and a clock the test moves.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/battlepass/battle_pass_definition.h"
#include "core/battlepass/service/battle_pass_service.h"
#include "core/missions/game_event_hub.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/assets/asset_database.h"
#include "platform/base/time.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/pass/battle_pass_screen_view.h"
#include "tests/core/profile/profile_test_support.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Pass::Testing {

namespace Time = Platform::Time;
using namespace Core;

inline std::shared_ptr<const BattlePass::BattlePassDefinition> ShippedSeason() {
    return Platform::AssetDatabase::Default().Load<BattlePass::BattlePassDefinition>(
        BattlePass::BattlePassDefinition::ResourcePath);
}

// The shipped season cut down to its first `levels` levels.
inline std::shared_ptr<const BattlePass::BattlePassDefinition> ShortSeason(int32_t levels) {
    // The loaded season is const and may be shared, so the cut is made on a copy. MaxLevel and the
    // tiers have to shrink together: with 12 levels, tiers 13 and up are removed.
    auto copy = std::make_shared<BattlePass::BattlePassDefinition>(*ShippedSeason());
    copy->MaxLevel = levels;
    std::erase_if(copy->Tiers, [levels](const auto& tier) { return tier.Level > levels; });
    return copy;
}

// The pass service keeps addresses of its neighbours and a clock that reads this object, so the
// object must stay where it was made; the fixtures hold it by unique_ptr. The pass member comes
// last because the members it points to are built first. A null season is accepted and serves as a
// season that could not be loaded.
struct PassServices {
    explicit PassServices(std::shared_ptr<const BattlePass::BattlePassDefinition> season = ShippedSeason())
        : pass{&players, std::move(season), &rewards, &hub, [this] { return now; }} {}

    std::shared_ptr<Profile::MemoryPlayerRepository> repository = std::make_shared<Profile::MemoryPlayerRepository>();
    Profile::PlayerService players{repository, Pelloran::Tests::MakeUnits({"flare", "volt"}), "p1"};
    Rewards::RewardService rewards{&players, Platform::AssetDatabase::Default().Load<Rewards::RewardCatalog>(
                                                 Rewards::RewardCatalog::ResourcePath)};
    Missions::GameEventHub hub;
    Time::TimePoint now = Time::ParseRoundTrip("2027-01-10T12:00:00Z").value();
    BattlePass::BattlePassService pass;

    Profile::BattlePassProgressData& Progress() { return players.Profile().BattlePass; }
    // Plays battles until the level is reached.
    void Reach(int32_t level) {
        // The season is brought up to date first, so that the battles count towards the current
        // one.
        pass.RefreshSeason();
        Missions::GameEvent e;
        e.Type = Missions::GameEventType::BattleCompleted;
        e.PlayerId = "p1";
        e.ValidCompletedBattle = true;
        // Stops as soon as the level is reached, and publishes nothing if the player is already
        // there. The cap ends the loop when the level cannot be reached, for instance above the
        // season's top.
        for (int32_t i = 0; i < 10000 && pass.CurrentLevel() < level; ++i) hub.Publish(e);
    }
};

class BattlePassTest : public UI::Testing::StyleKitTest {
protected:
    BattlePassTest() : page(UI::UiFactory::Rect("BattlePassPage", root, {0, 0}, {1, 1})) {}

    // Sets what most tests need and leaves purchase, claim-all, stamp and reference price unset; a
    // test adds those to the returned copy. Price and clock are read at each call, so a later
    // change of either reaches a page that is already built.
    BattlePassScreenContext Context() {
        BattlePassScreenContext c;
        c.Profile = &services->players.Profile();
        c.Service = &services->pass;
        c.Rewards = &services->rewards;
        c.Claim = [this](int32_t level, bool premium) { claims.push_back({level, premium}); };
        c.CurrentPrice = [this] { return price; };
        c.Clock = [this] { return services->now; };
        return c;
    }
    BattlePassScreenView::ScreenRefresher Build() { return BattlePassScreenView::Build(page, Context()); }

    // A missing path throws with its name, which fails the test clearly instead of following a
    // null pointer. Checks that a node is absent use page.Find.
    Platform::Canvas::Node& Node(const std::string& path) {
        Platform::Canvas::Node* node = page.Find(path);
        if (!node) throw std::runtime_error("no " + path);
        return *node;
    }
    std::string TextAt(const std::string& path) { return Node(path).GetComponent<Platform::Canvas::Text>()->GetText(); }
    Platform::Canvas::Button& ButtonAt(const std::string& path) {
        return *Node(path).GetComponent<Platform::Canvas::Button>();
    }
    static constexpr const char* Root = "RewardSafeArea/";
    // Ends in a slash, so a cell's path follows directly: Row(3) + "Free/Claim".
    std::string Row(int32_t level) {
        return std::string(Root) + "PassTracks/BattlePassScrollViewport/BattlePassScrollContent/PassTier_" +
               std::to_string(level) + "/";
    }

    std::unique_ptr<PassServices> services = std::make_unique<PassServices>();
    std::optional<std::string> price = "NT$330";
    struct ClaimCall {
        int32_t level;
        bool premium;
        // Lets a test compare the whole list of claims, order included.
        bool operator==(const ClaimCall&) const = default;
    };
    std::vector<ClaimCall> claims;
    Platform::Canvas::Node& page;
};

} // namespace Pelloran::Screens::Pass::Testing
