#pragma once

#include "core/rewards/reward_definition.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}

namespace Pelloran::Core::Rewards {

// Turns one reward into a change of the profile, inside the caller's running transaction; an
// arithmetic overflow is raised so that the transaction rolls the whole grant back. The reward
// service is the game's one; services that pay take this view of it.
class IRewardApplier {
public:
    virtual ~IRewardApplier() = default;
    virtual void Apply(Profile::PlayerProfile& profile, const RewardDefinition& reward) const = 0;
};

} // namespace Pelloran::Core::Rewards
