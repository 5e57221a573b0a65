#pragma once

#include <string_view>

#include "core/online/live_ops_service.h"
#include "core/profile/transaction_result.h"

namespace Pelloran::Core::Profile {
class PlayerService;
}

namespace Pelloran::Core::Rewards {
class RewardService;
}

namespace Pelloran::Core::Missions {
class MissionService;
}

namespace Pelloran::Core::LiveOps {

// Pays the main reward of a running live-ops event once per player.
class LiveOpsRewardService {
public:
    // The live-ops and mission services may be absent: no event is then active, and no mission
    // event's objectives are met.
    LiveOpsRewardService(Profile::PlayerService* playerService, const Online::ILiveOpsService* liveOps,
                         Rewards::RewardService* rewardService, const Missions::MissionService* missions);

    // The claim key of an event's main reward in the profile: the event id and ":main".
    static std::string ClaimKey(std::string_view eventId);

    // True for every event but a mission event, which needs each of its missions finished in the
    // current round (claimed or not).
    static bool MeetsObjectives(const Online::EventDefinition& event, const Missions::MissionService* missions);

    // The main reward of an active event, as the transaction requestId ("event-claim:" + id).
    Profile::TransactionResult Claim(std::string_view eventId, std::string_view requestId);

private:
    Profile::PlayerService& players_;
    const Online::ILiveOpsService* liveOps_;
    Rewards::RewardService& rewards_;
    const Missions::MissionService* missions_;
};

} // namespace Pelloran::Core::LiveOps
