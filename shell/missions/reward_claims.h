#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/online/harbor_wardrobe.h"
#include "core/profile/player_profile.h"
#include "core/rewards/ancient_chest_rules.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Shell {

// The body of an ancient chest operation and of a top-up claim: the whole local profile with the
// revision it was read at, so the server can tell a stale device.
struct ChestRequest {
    bool TacticalGear = true;
    std::optional<std::string> RequestId;
    std::optional<std::string> ChoiceId;
    int32_t Count = 0;
    int64_t ExpectedRevision = 0;
    Core::Profile::PlayerProfile Profile;
};
Platform::Json::json ToJson(const ChestRequest& value);

struct ChestReply {
    std::optional<Core::Profile::PlayerProfile> Profile;
    int64_t Revision = 0;
    std::vector<Core::Rewards::AncientChestPrize> Prizes;
};
void FromJson(const Platform::Json::json& j, ChestReply& value);

// The top-up campaign as the server counts it.
struct RechargeProgress {
    int64_t Total = 0;
    std::optional<std::vector<std::string>> Claimed;
    std::optional<Core::Online::HarborWardrobe> Closet;
    std::vector<std::string> OwnedBundles;
};
void FromJson(const Platform::Json::json& j, RechargeProgress& value);

struct ProgressGrant {
    std::optional<Core::Profile::PlayerProfile> Profile;
    int64_t Revision = 0;
    std::string Reward;
};
void FromJson(const Platform::Json::json& j, ProgressGrant& value);

struct RewardClaims {
    // A retry after a lost reply repeats the id (same key, same revision), so the server answers it
    // with the grant it already made.
    static std::string ProgressRequestId(std::string_view key, int64_t revision);
    // "/community/progress-rewards/" + the escaped player id, and + "/" + the escaped key.
    static std::string ProgressRoute(std::string_view playerId);
    static std::string ProgressClaimRoute(std::string_view playerId, std::string_view key);
    // What a server grant added to the local profile: diamonds, heroes, inventory and modules (not gold).
    static std::vector<Core::Rewards::RewardDefinition> GrantedItems(const Core::Profile::PlayerProfile& local,
                                                                     const Core::Profile::PlayerProfile& granted);
    // Copies the parts a top-up or versus-mission claim may change and the server's revision.
    static void ApplyGrant(Core::Profile::PlayerProfile& local, const Core::Profile::PlayerProfile& granted,
                           int64_t revision);

    // "ancient-open-" + (claimed + count), or "ancient-select-{claimed}-{tickets}-{module}".
    static std::string ChestRequestId(const Core::Profile::PlayerProfile& profile, int32_t count,
                                      const std::optional<std::string>& choice);
    static void ApplyChest(Core::Profile::PlayerProfile& local, const Core::Profile::PlayerProfile& granted,
                           int64_t revision);
    // One line per prize, "{0} ×{1:N0}", and the prizes as rewards for the result tray.
    static std::string ChestResultText(const std::vector<Core::Rewards::AncientChestPrize>& prizes);
    static std::vector<Core::Rewards::RewardDefinition>
    ChestRewards(const std::vector<Core::Rewards::AncientChestPrize>& prizes);
};

} // namespace Pelloran::Shell
