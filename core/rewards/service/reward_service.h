#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/transaction_result.h"
#include "core/rewards/reward_applier.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/reward_definition.h"

namespace Pelloran::Core::Profile {
class PlayerService;
struct PlayerProfile;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Rewards {

// What a grant did, and the rewards it was for.
struct RewardGrantResult {
    Profile::TransactionResult Transaction;
    std::vector<RewardDefinition> Rewards;

    bool Success() const { return Transaction.Success; }
};

// Turns rewards into changes of the player profile: one reward inside a running transaction, or a
// list or a catalogue table as a transaction of its own.
class RewardService final : public IRewardApplier {
public:
    // The catalogue may be absent: every table is then missing.
    RewardService(Profile::PlayerService* playerService, std::shared_ptr<const RewardCatalog> rewardCatalog);

    const RewardTableEntry* FindTable(std::string_view tableId) const;
    RewardGrantResult GrantTable(std::string_view tableId, std::string_view requestId, std::string_view source);
    // The rewards with an amount above 0, in order, as one transaction "reward:" + source.
    RewardGrantResult Grant(std::span<const RewardDefinition> definitions, std::string_view requestId,
                            std::string_view source);

    // For a running mutation: an overflow throws OverflowError, which rolls the whole transaction back.
    void Apply(Profile::PlayerProfile& profile, const RewardDefinition& reward) const override;
    // The same change on any profile (the game server pays rewards into saved profiles with it).
    static void ApplyTo(Profile::PlayerProfile& profile, const RewardDefinition& reward);
    // Nothing for an amount below 1 or a blank item id; throws OverflowError past the int32 limit.
    static void AddInventory(Profile::PlayerProfile& profile, std::string_view itemId, int32_t amount);

private:
    Profile::PlayerService& players_;
    std::shared_ptr<const RewardCatalog> catalog_;
};

} // namespace Pelloran::Core::Rewards
