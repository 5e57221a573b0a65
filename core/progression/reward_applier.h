#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}

namespace Pelloran::Core::Rewards {

// What one grant gives; the numbers are what authored assets store.
enum class RewardType : int32_t {
    Gold = 0,
    Diamond = 1,
    GachaTicket = 2,
    Unit = 3,
    UnitShard = 4,
    UnitShardChoice = 5,
    Cosmetic = 6,
    ProfileFrame = 7,
    BattlePassXP = 8,
    Item = 9
};

struct RewardDefinition {
    RewardType Type = RewardType::Gold;
    // Hero, cosmetic, frame or inventory item id; not read for currencies, tickets and experience.
    std::string TargetId;
    int32_t Amount = 1;

    RewardDefinition() = default;
    RewardDefinition(RewardType type, int32_t amount, std::string targetId = {})
        : Type(type), TargetId(std::move(targetId)), Amount(amount) {}
    bool operator==(const RewardDefinition&) const = default;
};

// Turns one reward into a change of the profile, inside the caller's running transaction; an
// arithmetic overflow is raised so that the transaction rolls the whole grant back.
class IRewardApplier {
public:
    virtual ~IRewardApplier() = default;
    virtual void Apply(Profile::PlayerProfile& profile, const RewardDefinition& reward) = 0;
};

} // namespace Pelloran::Core::Rewards
