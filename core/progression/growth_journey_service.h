#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_service.h"
#include "core/profile/transaction_result.h"
#include "core/rewards/reward_applier.h"
#include "core/units/unit_definition.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Progression {

// The new player's seven-day programme, the daily gold supply and the choice redemptions, as the
// growth journey screen uses them.
class IGrowthJourneyService {
public:
    virtual ~IGrowthJourneyService() = default;
    virtual int32_t Days() const = 0;
    virtual Profile::TransactionResult Visit() = 0;
    virtual bool IsClaimed(int32_t day) const = 0;
    virtual bool CanClaim(int32_t day) const = 0;
    virtual std::vector<Rewards::RewardDefinition> RewardsFor(int32_t day) const = 0;
    virtual Profile::TransactionResult Claim(int32_t day, std::string_view requestId) = 0;
    virtual bool CanClaimDailySupply() const = 0;
    virtual Profile::TransactionResult ClaimDailySupply(std::string_view requestId) = 0;
    virtual const std::vector<std::shared_ptr<const Units::UnitDefinition>>& LegendaryChoices() const = 0;
    virtual Profile::TransactionResult RedeemLegendary(std::string_view unitId, std::string_view requestId) = 0;
    virtual int32_t AvailableShardChoices(std::string_view unitId) const = 0;
    virtual Profile::TransactionResult RedeemShards(std::string_view unitId, int32_t amount,
                                                    std::string_view requestId) = 0;
};

class GrowthJourneyService final : public IGrowthJourneyService {
public:
    static constexpr std::string_view LegendaryChoiceToken = "legendary_choice_token";
    static constexpr int32_t DailySupplyGold = 2000;
    static constexpr int32_t DuplicateLegendaryShards = 20;

    // Services are required (ArgumentNullError naming "playerService" or "rewardService"). A
    // definition without an id is a fault; of several with one id the first is kept and a warning
    // logged. Without a clock the device's UTC time is used.
    GrowthJourneyService(Profile::PlayerService* playerService, Rewards::IRewardApplier* rewardService,
                         const Profile::UnitDefinitionList& definitions, Platform::Time::UtcNow serverUtcNow = {});

    // The clock's UTC day, "yyyy-MM-dd".
    std::string Today() const;

    int32_t Days() const override;
    Profile::TransactionResult Visit() override;
    bool IsClaimed(int32_t day) const override;
    bool CanClaim(int32_t day) const override;
    std::vector<Rewards::RewardDefinition> RewardsFor(int32_t day) const override;
    Profile::TransactionResult Claim(int32_t day, std::string_view requestId) override;
    bool CanClaimDailySupply() const override;
    Profile::TransactionResult ClaimDailySupply(std::string_view requestId) override;
    const std::vector<std::shared_ptr<const Units::UnitDefinition>>& LegendaryChoices() const override {
        return choices_;
    }
    Profile::TransactionResult RedeemLegendary(std::string_view unitId, std::string_view requestId) override;
    int32_t AvailableShardChoices(std::string_view unitId) const override;
    Profile::TransactionResult RedeemShards(std::string_view unitId, int32_t amount,
                                            std::string_view requestId) override;

    // True when previous is empty or today's key sorts after it.
    static bool IsLaterDay(std::string_view today, std::string_view previous);
    // max(0, amount) of the first entry with exactly that id; 0 without one.
    static int32_t InventoryAmount(const Profile::PlayerProfile& profile, std::string_view id);
    // Takes up to amount from the item and answers what is still owed.
    static int32_t SpendInventory(Profile::PlayerProfile& profile, std::string_view id, int32_t amount);

private:
    const Units::UnitDefinition* FindUnit(std::string_view unitId) const;

    Profile::PlayerService& players_;
    Rewards::IRewardApplier& rewards_;
    std::map<std::string, std::shared_ptr<const Units::UnitDefinition>, std::less<>> units_;
    Platform::Time::UtcNow utcNow_;
    std::vector<std::shared_ptr<const Units::UnitDefinition>> choices_;
};

} // namespace Pelloran::Core::Progression
