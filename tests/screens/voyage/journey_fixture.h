/*
 * Supplies the heroes, the profile items and the journey that the tests feed to the code they
 * check. Journey answers its service interface straight from its public fields, so a changed field
 * shows in the next call. Claim and ClaimDailySupply write back to those fields, while the visit
 * and redeem calls accept without changing anything. Journey and profile are not linked: claiming
 * day 7 puts no token in a profile, so a test that needs one calls Give.
 */
#pragma once

// A growth journey kept in memory for the journey screen and the hero routes: the login days, the
// claimed days and the choice shards are plain fields a test sets.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/progression/growth_journey_service.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Screens::Voyage::Testing {

using Hero = std::shared_ptr<Core::Units::UnitDefinition>;
using Core::Units::UnitRarity;

inline Hero MakeHero(std::string id, std::string name, UnitRarity rarity = UnitRarity::Rare, size_t nodes = 5) {
    auto hero = std::make_shared<Core::Units::UnitDefinition>();
    // The id is needed again for the standard nodes below, so only the name is moved.
    hero->Configure(id, std::move(name), 20, 1, rarity, nullptr);
    std::vector<Core::Units::ConstellationNodeDefinition> chart =
        Core::Units::ConstellationDefinition::StandardNodes(id);
    // The minimum lets the chart be cut but not padded with blank nodes: 4 shortens a longer chart
    // to 4, and a number above its length leaves it whole.
    chart.resize(std::min(nodes, chart.size()));
    hero->Constellation().Configure(chart);
    return hero;
}

class Journey final : public Core::Progression::IGrowthJourneyService {
public:
    int32_t days = 0;
    std::set<int32_t> claimed;
    bool dailyOpen = true;
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> choices;
    // The transparent comparator lets AvailableShardChoices search with a string_view without
    // building a string.
    std::map<std::string, int32_t, std::less<>> shardChoices;

    int32_t Days() const override { return days; }
    Core::Profile::TransactionResult Visit() override { return Core::Profile::TransactionResult::Accepted("", false); }
    bool IsClaimed(int32_t day) const override { return claimed.contains(day); }
    // With days at 3, day 3 can be claimed and day 4 cannot; day 8 is refused even when days is 9.
    bool CanClaim(int32_t day) const override { return day >= 1 && day <= 7 && day <= days && !IsClaimed(day); }
    std::vector<Core::Rewards::RewardDefinition> RewardsFor(int32_t day) const override {
        using Core::Rewards::RewardType;
        if (day == 7) return {{RewardType::Item, 1, "legendary_choice_token"}, {RewardType::Gold, 10000}};
        if (day == 1) return {{RewardType::Gold, 5000}, {RewardType::GachaTicket, 2}};
        // The amount grows with the day, so day 3 gives 150.
        return {{RewardType::Diamond, 50 * day}};
    }
    // Does not ask CanClaim first; the set keeps one entry however often a day is claimed.
    Core::Profile::TransactionResult Claim(int32_t day, std::string_view id) override {
        claimed.insert(day);
        return Core::Profile::TransactionResult::Accepted(std::string(id), false);
    }
    bool CanClaimDailySupply() const override { return dailyOpen; }
    Core::Profile::TransactionResult ClaimDailySupply(std::string_view id) override {
        dailyOpen = false;
        return Core::Profile::TransactionResult::Accepted(std::string(id), false);
    }
    const std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>& LegendaryChoices() const override {
        return choices;
    }
    Core::Profile::TransactionResult RedeemLegendary(std::string_view, std::string_view id) override {
        return Core::Profile::TransactionResult::Accepted(std::string(id), false);
    }
    // A hero without an entry counts as 0 shards.
    int32_t AvailableShardChoices(std::string_view unitId) const override {
        auto it = shardChoices.find(unitId);
        return it == shardChoices.end() ? 0 : it->second;
    }
    Core::Profile::TransactionResult RedeemShards(std::string_view, int32_t, std::string_view id) override {
        return Core::Profile::TransactionResult::Accepted(std::string(id), false);
    }
};

inline void Give(Core::Profile::PlayerProfile& profile, std::string item, int32_t amount) {
    // Sets the amount and does not add to it: giving 2 and then 1 leaves 1.
    profile.InventoryFor(item).Amount = amount;
}

} // namespace Pelloran::Screens::Voyage::Testing
