#pragma once

#include <string_view>
#include <vector>

#include "core/festival/festival_records.h"
#include "core/profile/transaction_result.h"
#include "core/rewards/reward_definition.h"

namespace Pelloran::Core::Profile {
class PlayerService;
}

namespace Pelloran::Core::Festival {

// Checks a festival reply and pays its ledger into the local profile.
class FestivalRewards {
public:
    // Whether a reply may be used for the player: the same player, a window and book in bounds and a
    // consistent ledger.
    static bool Safe(const FestivalSnapshot* reply, std::string_view owner);

    // Pays, as one transaction "harbor:" + serial, whatever the reply's ledger records beyond the local
    // one. rewards gets the gold and shard grants and keepsakes the keepsake bits newly paid.
    static Profile::TransactionResult Reconcile(Profile::PlayerService& owner, const FestivalSnapshot* reply,
                                                std::vector<Rewards::RewardDefinition>& rewards, int32_t& keepsakes);
};

} // namespace Pelloran::Core::Festival
