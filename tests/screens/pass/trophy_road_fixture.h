/*
 * Sets up one player, one road service and one page context, and lets a test change the player,
 * build the page and read it back by node name. Show() builds the page and keeps the refresh
 * function that the view returns; a later change to the player is followed by refresh() or another
 * Show(). Button presses end in recorders and counters, so a press claims nothing in the service
 * unless a test replaces context.Claim. The lookups that return a reference throw when the node or
 * button is missing, which gtest reports as a failure of that test.
 */
#pragma once

// The trophy road page over a real road service and player service with a memory save: a short table
// (100, 300 and 1200 trophies, so card rows stand at 100 to 1200), a clock in mid-January 2026, and
// purchase services standing in for the plain and the mobile store.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/transaction_service.h"
#include "core/progression/trophy_road_service.h"
#include "core/rewards/reward_definition.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/pass/trophy_road_screen_view.h"
#include "tests/core/progression/progression_test_support.h"
#include "tests/support/stand_in_stores.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/crystal_ui.h"

namespace Pelloran::Screens::Pass::Testing {

using Core::Iap::IapProductInfo;
using Core::Iap::IapServiceState;
using Core::Progression::TrophyRoadMilestoneDefinition;
using Core::Progression::TrophyRoadService;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;

using Pelloran::Testing::FakeMobileStore;
using Pelloran::Testing::PlainStore;

inline constexpr std::string_view Lifetime = TrophyRoadService::LifetimeProductId;
inline constexpr std::string_view Collector = TrophyRoadScreenView::CollectorProductId;
// The collector lane's hero; its name is set by the test.
inline constexpr const char* RoadHero = "road-test-hero";

// Lists just the free lane; the service adds the others. Lifetime rewards stand at 100, 300, 600,
// 900 and 1200 and collector rewards at 300, 600, 900 and 1200, so the page counts 3 + 5 + 4 = 12
// rewards.
inline std::vector<TrophyRoadMilestoneDefinition> ShortTable() {
    return {TrophyRoadService::Milestone("road-0100", 100, "初入星途", false, {{RewardType::Gold, 1000}}),
            TrophyRoadService::Milestone("road-0300", 300, "青銅戰線", false, {{RewardType::Diamond, 30}}),
            TrophyRoadService::Milestone("road-1200", 1200, "傳奇里程碑", true, {{RewardType::GachaTicket, 3}})};
}

// Each test gets a fresh fixture at 0 trophies with no purchase added. The hero's name is the
// exception: it sits in a static map and outlives the fixture unless it is erased.
class TrophyRoadPageTest : public UI::Testing::StyleKitTest {
protected:
    TrophyRoadPageTest() : player(Tests::MakeUnits({RoadHero})) {
        Core::Rewards::RewardDefinition::UnitNames[RoadHero] = "星輝女王";
        Rating(0);
        // The road is made in the body, when the clock declared after the player exists. It gets
        // the same hero as the player's units, for the collector lane.
        road = std::make_unique<TrophyRoadService>(&player.Players, &player.Rewards, ShortTable(),
                                                   Tests::MakeUnits({RoadHero}), clock.Function());
        context.Profile = &player.Profile();
        context.Service = road.get();
        context.Iap = &plain;
        // Records the id without claiming, so to the page this looks like a claim that was
        // refused.
        context.Claim = [this](const std::string& id) { claims.push_back(id); };
        context.ClaimAll = [this] { ++claimAlls; };
        context.BuyLifetime = [this] { ++lifetimeBuys; };
        context.BuyCollector = [this] { ++collectorBuys; };
        context.Back = [] {};
        context.Help = [] {};
    }
    // Takes the name out of the shared map, also when a test has replaced it, so later tests do
    // not see it.
    ~TrophyRoadPageTest() override { Core::Rewards::RewardDefinition::UnitNames.erase(RoadHero); }

    void Rating(int32_t rating) { player.Profile().PvPRating = rating; }
    void OwnLifetime() { player.Profile().PurchasedProductIds.emplace_back(Lifetime); }
    // The season id names the month the fixture's clock starts in; ownership is tied to that
    // season as well as to the flag.
    void OwnCollector() {
        player.Profile().BattlePass.PremiumOwned = true;
        player.Profile().BattlePass.SeasonId = "monthly-2026-01";
    }
    void Sell(std::string_view id, std::string price) {
        plain.products[std::string(id)] = {std::string(id), std::move(price), true};
    }
    // Builds the page on a fresh screen under the canvas.
    void Show() {
        // The old page goes first, so "Screen" names one node. References to its nodes must not be
        // used after this.
        if (Platform::Canvas::Node* old = root.FindChild("Screen")) old->DestroyImmediate();
        screen = &root.CreateChild("Screen");
        screen->Transform().Stretch();
        refresh = TrophyRoadScreenView::Build(*screen, &context);
        scene.UpdateCanvas();
    }
    // Claims straight through the service under a new transaction id, past the page, which shows
    // it after a refresh. The assertion ends this helper, not the calling test.
    void Claim(std::string_view id) {
        ASSERT_TRUE(road->Claim(id, Core::Profile::TransactionService::NewId("trophy-road")).Success) << id;
    }

    Platform::Canvas::Node& Node(std::string_view name) const {
        Platform::Canvas::Node* node = screen->FindDescendant(name, true);
        if (!node) throw std::runtime_error("no node " + std::string(name));
        return *node;
    }
    // A row bears the id of one milestone, the free one where there is one: the lifetime and
    // collector cards at 300 are found through "road-0300".
    Platform::Canvas::Node& Row(std::string_view id) const { return Node("TrophyMilestone_" + std::string(id)); }
    // The reward card of a lane in the row of a milestone.
    Platform::Canvas::Node& CardOf(std::string_view rowId, std::string_view name) const {
        Platform::Canvas::Node* card = Row(rowId).FindChild(name);
        if (!card) throw std::runtime_error("no " + std::string(name) + " in " + std::string(rowId));
        return *card;
    }
    static std::string TextOf(const Platform::Canvas::Node& node, std::string_view child) {
        const Platform::Canvas::Node* found = node.FindDescendant(child, true);
        const auto* text = found ? found->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : "<none: " + std::string(child) + ">";
    }
    static Platform::Canvas::Button& ButtonOf(const Platform::Canvas::Node& node) {
        auto* button = node.GetComponent<Platform::Canvas::Button>();
        if (!button) throw std::runtime_error("no button on " + node.Name());
        return *button;
    }
    Platform::Canvas::Button& Button(std::string_view name) const { return ButtonOf(Node(name)); }
    std::string Caption(std::string_view name) const { return UI::CrystalUi::Label(Button(name)).GetText(); }
    static std::vector<std::string> ChildNames(const Platform::Canvas::Node& node) {
        std::vector<std::string> names;
        for (size_t i = 0; i < node.ChildCount(); ++i) names.push_back(node.Child(i).Name());
        return names;
    }

    Tests::TestPlayer player;
    Tests::TestClock clock{"2026-01-15T12:00:00Z"};
    // Declared after the player and the clock, so it is destroyed before them.
    std::unique_ptr<TrophyRoadService> road;
    PlainStore plain;
    TrophyRoadScreenContext context;
    // Not owned, and null until Show() has run; the lookups by name need it set.
    Platform::Canvas::Node* screen = nullptr;
    std::function<void()> refresh;
    std::vector<std::string> claims;
    int claimAlls = 0, lifetimeBuys = 0, collectorBuys = 0;
};

} // namespace Pelloran::Screens::Pass::Testing
