#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_service.h"
#include "core/profile/transaction_result.h"
#include "core/rewards/reward_applier.h"

namespace Pelloran::Core::Bridges {

struct ChallengeFloorReward {
    int32_t Floor = 0;
    std::vector<Rewards::RewardDefinition> Rewards;

    // Keeps only the rewards with an amount above 0.
    ChallengeFloorReward(int32_t floor, std::vector<Rewards::RewardDefinition> rewards);
    // "challenge-floor-" and the floor with at least two digits.
    std::string ClaimKey() const;
};

struct ChallengeFloorClaimResult {
    Profile::TransactionResult Transaction;
    // Empty unless a first clear was recorded.
    std::vector<Rewards::RewardDefinition> Rewards;
    bool FirstClear = false;
    bool Success() const { return Transaction.Success; }
};

// The ladder of challenge floors: each floor's first-clear reward, which floors are open and cleared,
// and recording a won floor. Progress lives in the profile.
class ChallengeProgressionService {
public:
    static constexpr int32_t FloorCount = 100;

    static std::vector<ChallengeFloorReward> DefaultCatalog();

    // Services are required (ArgumentNullError naming "playerService" or "rewardService"); a given
    // catalogue must hold every floor exactly once (ArgumentError naming "values").
    ChallengeProgressionService(Profile::PlayerService* playerService, Rewards::IRewardApplier* rewardService,
                                std::optional<std::vector<ChallengeFloorReward>> rewardCatalog = std::nullopt);

    const std::vector<ChallengeFloorReward>& Floors() const { return catalog_; }
    const ChallengeFloorReward* Find(int32_t floor) const;
    int32_t HighestClearedFloor() const;
    int32_t HighestUnlockedFloor() const;
    bool IsUnlocked(int32_t floor) const;
    bool IsCleared(int32_t floor) const;
    int32_t ClearedFloorCount() const;
    ChallengeFloorClaimResult CompleteFloor(int32_t floor, bool victory, std::string_view requestId);

private:
    Profile::PlayerService& players_;
    Rewards::IRewardApplier& rewards_;
    std::vector<ChallengeFloorReward> catalog_;
};

} // namespace Pelloran::Core::Bridges
