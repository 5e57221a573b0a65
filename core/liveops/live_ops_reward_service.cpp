/*
 * Pays out the reward table of an active live event, once per profile. A claim passes three checks
 * in turn, that the event is active, its missions are complete and its reward table exists, and
 * each has its own rejection code. Only then does a profile transaction record the claim and apply
 * the rewards together.
 */
#include "core/liveops/live_ops_reward_service.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/missions/service/mission_service.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::LiveOps {

using Online::EventDefinition;
using Online::LiveOpsEventType;
using Profile::TransactionResult;

// The player and reward services are required. The other two may be null: without live ops every
// claim is rejected as event-inactive, and without missions an event that lists any is never
// complete.
LiveOpsRewardService::LiveOpsRewardService(Profile::PlayerService* playerService,
                                           const Online::ILiveOpsService* liveOps,
                                           Rewards::RewardService* rewardService,
                                           const Missions::MissionService* missions)
    : players_(*Platform::RequireNotNull(playerService, "playerService")), liveOps_(liveOps),
      rewards_(*Platform::RequireNotNull(rewardService, "rewardService")), missions_(missions) {}

// The key is stored in the profile, so a changed format would make old claims unrecognisable.
// "spring" becomes "spring:main".
std::string LiveOpsRewardService::ClaimKey(std::string_view eventId) { return std::string(eventId) + ":main"; }

// Events of other types have no objectives. A mission without a known state counts as incomplete.
bool LiveOpsRewardService::MeetsObjectives(const EventDefinition& event, const Missions::MissionService* missions) {
    if (event.EventType != LiveOpsEventType::Mission) return true;
    for (const std::string& missionId : event.MissionIds) {
        const std::optional<Missions::MissionState> state =
            missions ? missions->StateFor(missionId) : std::optional<Missions::MissionState>();
        if (!state || !state->Complete()) return false;
    }
    return true;
}

TransactionResult LiveOpsRewardService::Claim(std::string_view eventId, std::string_view requestId) {
    std::optional<EventDefinition> event;
    if (liveOps_ && !Platform::Text::IsBlank(eventId))
        for (EventDefinition& active : liveOps_->FetchActiveEvents())
            if (active.EventId == eventId) {
                event = std::move(active);
                break;
            }
    if (!event)
        return TransactionResult::Rejected(std::string(requestId), "event-inactive", "活動不存在或不在開放時間。 ");
    if (!MeetsObjectives(*event, missions_))
        return TransactionResult::Rejected(std::string(requestId), "mission-incomplete", "請先完成本期任務。");
    const Rewards::RewardTableEntry* table =
        Platform::Text::IsBlank(event->RewardTableId) ? nullptr : rewards_.FindTable(event->RewardTableId);
    if (!table)
        return TransactionResult::Rejected(std::string(requestId), "reward-table-missing", "活動獎勵尚未設定。 ");
    // Built from the event's id, not the request's, so a second claim under a new request id still
    // finds the first.
    const std::string key = ClaimKey(event->EventId);
    return players_.Transactions().Execute(requestId, "event-claim:" + event->EventId,
                                           [&](Profile::PlayerProfile& profile) {
                                               std::vector<std::string>& claimed = profile.ClaimedEventRewards;
                                               // Tested inside the transaction and before any
                                               // change, so a repeated claim leaves the profile as
                                               // it was.
                                               if (std::find(claimed.begin(), claimed.end(), key) != claimed.end())
                                                   return false;
                                               claimed.push_back(key);
                                               // Entries with a zero or negative amount are
                                               // skipped.
                                               for (const Rewards::RewardDefinition& reward : table->Rewards)
                                                   if (reward.Amount > 0) rewards_.Apply(profile, reward);
                                               return true;
                                           });
}

} // namespace Pelloran::Core::LiveOps
