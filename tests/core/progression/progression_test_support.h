/*
 * Supplies the player, reward applier and clock that progression tests share. TestPlayer joins a
 * player service on a memory repository with TestRewards, which credits currency through that
 * player's wallet and writes items and heroes straight into the profile it is given. Services
 * under test receive pointers to these parts and a function that reads the clock, so a test can
 * change state between calls and see the effect.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_service.h"
#include "core/profile/wallet_service.h"
#include "core/rewards/reward_applier.h"
#include "platform/base/errors.h"
#include "platform/base/time.h"
#include "tests/core/profile/profile_test_support.h"

namespace Pelloran::Tests {

// Grants the way the reward service does, for the kinds the progression services pay.
class TestRewards final : public Core::Rewards::IRewardApplier {
public:
    explicit TestRewards(Core::Profile::PlayerService& players) : players_(players) {}

    void Apply(Core::Profile::PlayerProfile& profile, const Core::Rewards::RewardDefinition& reward) const override {
        using Core::Rewards::RewardType;
        // Recorded before anything is granted, so a reward that then throws still appears in the
        // list.
        Applied.push_back(reward);
        switch (reward.Type) {
        case RewardType::Gold:
            players_.Wallet().Credit(&profile, Core::Economy::CurrencyKind::Gold, reward.Amount);
            break;
        case RewardType::Diamond:
            players_.Wallet().Credit(&profile, Core::Economy::CurrencyKind::Diamond, reward.Amount);
            break;
        case RewardType::GachaTicket: Add(profile, "gacha_ticket", reward.Amount); break;
        case RewardType::Unit:
            // A hero already owned is not added twice and brings no shards instead.
            if (std::find(profile.UnlockedUnits.begin(), profile.UnlockedUnits.end(), reward.TargetId) ==
                profile.UnlockedUnits.end())
                profile.UnlockedUnits.push_back(reward.TargetId);
            break;
        case RewardType::UnitShard: Add(profile, "unit_shard:" + reward.TargetId, reward.Amount); break;
        case RewardType::UnitShardChoice:
            Add(profile, reward.TargetId.empty() ? "unit_shard_choice" : reward.TargetId, reward.Amount);
            break;
        case RewardType::Item: Add(profile, reward.TargetId, reward.Amount); break;
        // Other kinds are recorded but grant nothing.
        default: break;
        }
    }

    // Mutable because Apply is const. The list lies outside the profile, so rolling back a profile
    // does not shorten it.
    mutable std::vector<Core::Rewards::RewardDefinition> Applied;

private:
    static void Add(Core::Profile::PlayerProfile& profile, const std::string& id, int32_t amount) {
        // Amounts below 1 leave before the lookup. This also keeps the subtraction below within
        // range.
        if (amount < 1) return;
        int32_t& held = profile.InventoryFor(id).Amount;
        // Compares before adding, since the sum itself could overflow: with INT32_MAX - 2 held, 2
        // more fit and 3 throw.
        if (held > INT32_MAX - amount) throw Platform::OverflowError();
        held += amount;
    }

    Core::Profile::PlayerService& players_;
};

// A clock the test moves.
struct TestClock {
    Platform::Time::TimePoint Now;
    // The text must be a valid time, because the parsed result is dereferenced at once.
    explicit TestClock(std::string_view roundTrip) : Now(*Platform::Time::ParseRoundTrip(roundTrip)) {}
    void Set(std::string_view roundTrip) { Now = *Platform::Time::ParseRoundTrip(roundTrip); }
    // The function reads Now through this object on each call, so later Set calls take effect. The
    // clock must outlive it and stay in place.
    Platform::Time::UtcNow Function() {
        return [this] { return Now; };
    }
};

// One player with a memory save and the test reward applier.
struct TestPlayer {
    // Declared before Rewards, which keeps a reference to it.
    Core::Profile::PlayerService Players;
    TestRewards Rewards{Players};

    explicit TestPlayer(const Core::Profile::UnitDefinitionList& units = MakeUnits({"flare"}))
        : Players(std::make_shared<Core::Profile::MemoryPlayerRepository>(), units, "player-1") {}

    Core::Profile::PlayerProfile& Profile() { return Players.Profile(); }
    int32_t Gold() { return Profile().Currencies.Gold; }
    // Gives the first matching entry's amount, or 0 without one. HasItemEntry tells a missing
    // entry from an empty one.
    int32_t Item(const std::string& id) {
        for (const auto& entry : Profile().Inventory)
            if (entry.ItemId == id) return entry.Amount;
        return 0;
    }
    bool HasItemEntry(const std::string& id) {
        return std::any_of(Profile().Inventory.begin(), Profile().Inventory.end(),
                           [&](const auto& entry) { return entry.ItemId == id; });
    }
};

} // namespace Pelloran::Tests
