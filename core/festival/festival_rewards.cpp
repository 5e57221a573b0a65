#include "core/festival/festival_rewards.h"

#include "core/profile/player_service.h"

namespace Pelloran::Core::Festival {

bool FestivalRewards::Safe(const FestivalSnapshot*, std::string_view) { return false; }

Economy::TransactionResult FestivalRewards::Reconcile(Profile::PlayerService&, const FestivalSnapshot*,
                                                      std::vector<Rewards::RewardDefinition>& rewards,
                                                      int32_t& keepsakes) {
    rewards.clear();
    keepsakes = 0;
    return Economy::TransactionResult::Rejected("harbor", "invalid-account", "帳號資料已變更");
}

} // namespace Pelloran::Core::Festival
