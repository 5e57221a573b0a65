#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_service.h"
#include "core/profile/transaction_result.h"
#include "core/rewards/reward_applier.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Bridges {

// One monthly trial cycle: the UTC month "yyyy-MM", from its first day to the next month's, 00:00 UTC.
struct PeriodicTrialCycle {
    std::string Id;
    Platform::Time::TimePoint StartsAtUtc;
    Platform::Time::TimePoint EndsAtUtc;

    PeriodicTrialCycle(std::string id, Platform::Time::TimePoint startsAtUtc, Platform::Time::TimePoint endsAtUtc)
        : Id(std::move(id)), StartsAtUtc(startsAtUtc), EndsAtUtc(endsAtUtc) {}
    // The cycle of the moment's UTC month.
    static PeriodicTrialCycle Resolve(Platform::Time::TimePoint serverUtcNow);
};

struct PeriodicTrialStageReward {
    int32_t Stage = 0;
    std::vector<Rewards::RewardDefinition> Rewards;

    // Keeps only the rewards with an amount above 0.
    PeriodicTrialStageReward(int32_t stage, std::vector<Rewards::RewardDefinition> rewards);
};

struct PeriodicTrialClaimResult {
    Profile::TransactionResult Transaction;
    // Empty unless a first clear was recorded.
    std::vector<Rewards::RewardDefinition> Rewards;
    bool FirstClear = false;
    bool Success() const { return Transaction.Success; }
};

// The monthly ladder of trial stages; reads answer for the current cycle only.
class PeriodicTrialProgressionService {
public:
    static constexpr int32_t StageCount = 6;

    static std::vector<PeriodicTrialStageReward> DefaultCatalog();

    // All three are required (ArgumentNullError naming "playerService", "rewardService" or
    // "utcNow"); a given catalogue must hold every stage exactly once (ArgumentError naming "values").
    PeriodicTrialProgressionService(Profile::PlayerService* playerService, Rewards::IRewardApplier* rewardService,
                                    Platform::Time::UtcNow utcNow,
                                    std::optional<std::vector<PeriodicTrialStageReward>> rewardCatalog = std::nullopt);

    // Asked anew from the clock on every use.
    PeriodicTrialCycle CurrentCycle() const;
    bool IsCurrentCycle() const;
    int32_t HighestClearedStage() const;
    int32_t HighestUnlockedStage() const;
    bool IsUnlocked(int32_t stage) const;
    bool IsCleared(int32_t stage) const;
    const std::vector<PeriodicTrialStageReward>& Stages() const { return catalog_; }
    const PeriodicTrialStageReward* Find(int32_t stage) const;
    PeriodicTrialClaimResult CompleteStage(int32_t stage, bool victory, std::string_view requestId);

private:
    Profile::PlayerService& players_;
    Rewards::IRewardApplier& rewards_;
    Platform::Time::UtcNow serverUtcNow_;
    std::vector<PeriodicTrialStageReward> catalog_;
};

} // namespace Pelloran::Core::Bridges
