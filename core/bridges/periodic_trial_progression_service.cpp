/*
 * Runs a six-stage ladder that starts over each UTC month and pays each stage's rewards once per
 * month. Reads compare the cycle id stored in the profile with the clock's current month and treat
 * older progress as nothing cleared, without touching the profile. CompleteStage is the one
 * writer: it refuses or answers early where it can, then repeats the decisive checks inside a
 * profile transaction, where a stale cycle is reset, rewards are applied and the clear is
 * recorded.
 */
#include "core/bridges/periodic_trial_progression_service.h"

#include <algorithm>
#include <set>

#include "core/profile/transaction_service.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Bridges {

using Profile::PlayerProfile;
using Profile::TransactionResult;
using Rewards::RewardDefinition;
using Rewards::RewardType;
namespace Time = Platform::Time;

namespace {

int32_t ClampStage(int32_t stage) { return std::clamp(stage, 0, PeriodicTrialProgressionService::StageCount); }

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Six entries, each within 1 to 6 and none repeated, can only be the full set of stages, so no
// separate search for gaps is needed. The result is sorted, so callers may list stages in any
// order.
std::vector<PeriodicTrialStageReward> Validate(std::vector<PeriodicTrialStageReward> values) {
    std::set<int32_t> stages;
    bool valid = values.size() == static_cast<size_t>(PeriodicTrialProgressionService::StageCount);
    for (const PeriodicTrialStageReward& entry : values)
        valid = valid && entry.Stage >= 1 && entry.Stage <= PeriodicTrialProgressionService::StageCount &&
                !entry.Rewards.empty() && stages.insert(entry.Stage).second;
    if (!valid)
        throw Platform::ArgumentError("Periodic trial rewards must define stages 1 through 6 exactly once.", "values");
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.Stage < b.Stage; });
    return values;
}

TransactionResult Refused(std::string_view requestId, const char* code) {
    return TransactionResult::Rejected(std::string(requestId), code, code);
}

} // namespace

PeriodicTrialCycle PeriodicTrialCycle::Resolve(Time::TimePoint serverUtcNow) {
    Time::Date month = Time::UtcDate(serverUtcNow);
    // Moving to day 1 before adding a month starts the step from a day every month has: 31 January
    // gives a cycle from 1 January to 1 February.
    month.Day = 1;
    return {Time::FormatMonth(month), Time::StartOfDay(month), Time::StartOfDay(Time::AddMonths(month, 1))};
}

PeriodicTrialStageReward::PeriodicTrialStageReward(int32_t stage, std::vector<RewardDefinition> rewards)
    : Stage(stage) {
    // A stage whose amounts are all 0 or less ends up with no rewards, and Validate then rejects
    // the whole catalogue.
    for (RewardDefinition& reward : rewards)
        if (reward.Amount > 0) Rewards.push_back(std::move(reward));
}

// Goes through Validate like a supplied catalogue, so removing a stage here makes the constructor
// throw whenever no catalogue is given.
std::vector<PeriodicTrialStageReward> PeriodicTrialProgressionService::DefaultCatalog() {
    return {
        {1, {{RewardType::Gold, 12000}}},
        {2, {{RewardType::Gold, 18000}, {RewardType::Diamond, 50}}},
        {3, {{RewardType::Gold, 26000}, {RewardType::GachaTicket, 2}}},
        {4, {{RewardType::Gold, 36000}, {RewardType::Diamond, 100}}},
        {5, {{RewardType::Gold, 50000}, {RewardType::GachaTicket, 4}}},
        {6, {{RewardType::Gold, 80000}, {RewardType::Diamond, 250}, {RewardType::GachaTicket, 6}}},
    };
}

// The player and reward services are kept as references, not owned, so both must outlive this
// object.
PeriodicTrialProgressionService::PeriodicTrialProgressionService(
    Profile::PlayerService* playerService, Rewards::IRewardApplier* rewardService, Time::UtcNow utcNow,
    std::optional<std::vector<PeriodicTrialStageReward>> rewardCatalog)
    : players_(*Platform::RequireNotNull(playerService, "playerService")),
      rewards_(*Platform::RequireNotNull(rewardService, "rewardService")),
      serverUtcNow_(std::move(Platform::RequireNotNull(utcNow, "utcNow"))),
      catalog_(Validate(rewardCatalog ? std::move(*rewardCatalog) : DefaultCatalog())) {}

PeriodicTrialCycle PeriodicTrialProgressionService::CurrentCycle() const {
    return PeriodicTrialCycle::Resolve(serverUtcNow_());
}

bool PeriodicTrialProgressionService::IsCurrentCycle() const {
    const std::string& stored = players_.Profile().PeriodicTrialProgress.CycleId;
    return !stored.empty() && stored == CurrentCycle().Id;
}

int32_t PeriodicTrialProgressionService::HighestClearedStage() const {
    // The stored value counts only within its own month; after a rollover this answers 0 even
    // though the profile still holds the old number.
    return IsCurrentCycle() ? ClampStage(players_.Profile().PeriodicTrialProgress.HighestClearedStage) : 0;
}

int32_t PeriodicTrialProgressionService::HighestUnlockedStage() const {
    // With nothing cleared this is 1, with 2 cleared it is 3, and with all 6 cleared it stays 6.
    return std::min(StageCount, HighestClearedStage() + 1);
}

bool PeriodicTrialProgressionService::IsUnlocked(int32_t stage) const {
    return stage >= 1 && stage <= HighestUnlockedStage();
}

bool PeriodicTrialProgressionService::IsCleared(int32_t stage) const {
    return stage >= 1 && stage <= HighestClearedStage();
}

// The pointer refers into the service's own catalogue, so it must not be kept beyond the service.
const PeriodicTrialStageReward* PeriodicTrialProgressionService::Find(int32_t stage) const {
    for (const PeriodicTrialStageReward& entry : catalog_)
        if (entry.Stage == stage) return &entry;
    return nullptr;
}

PeriodicTrialClaimResult PeriodicTrialProgressionService::CompleteStage(int32_t stage, bool victory,
                                                                        std::string_view requestId) {
    const PeriodicTrialStageReward* entry = Find(stage);
    if (!victory || !entry || Platform::Text::IsBlank(requestId))
        return {Refused(requestId, "periodic-trial-not-completed"), {}, false};
    if (stage < 1 || stage > HighestUnlockedStage())
        return {Refused(requestId, "periodic-trial-stage-locked"), {}, false};

    // Taken once and used by both the early check and the transaction, so they judge the same
    // month. The unlock check above asked the clock separately; if the month turned in between,
    // the transaction's own check decides.
    const std::string cycleId = CurrentCycle().Id;
    const Profile::PeriodicTrialProgressData& stored = players_.Profile().PeriodicTrialProgress;
    // Repeating a claimed stage counts as accepted, but with no rewards and no first clear, and no
    // transaction is started.
    if (stored.CycleId == cycleId && Contains(stored.ClaimedStages, stage))
        return {TransactionResult::Accepted(std::string(requestId), true), {}, false};

    const TransactionResult result = players_.Transactions().Execute(
        requestId, "periodic-trial-first-clear", [this, entry, &cycleId](PlayerProfile& profile) {
            Profile::PeriodicTrialProgressData& progress = profile.PeriodicTrialProgress;
            // The first claim of a new month wipes the old progress here, before the checks below
            // read it.
            if (progress.CycleId != cycleId) {
                progress.CycleId = cycleId;
                progress.HighestClearedStage = 0;
                progress.ClaimedStages.clear();
            }
            const int32_t cleared = ClampStage(progress.HighestClearedStage);
            // Checked before any reward is applied. After a reset, cleared is 0, so only stage 1
            // passes.
            if (Contains(progress.ClaimedStages, entry->Stage) || entry->Stage > std::min(StageCount, cleared + 1))
                return false;
            for (const RewardDefinition& reward : entry->Rewards) rewards_.Apply(profile, reward);
            progress.ClaimedStages.push_back(entry->Stage);
            // Claiming a lower stage must not pull the mark back: with 4 cleared and stage 2 still
            // unclaimed, completing 2 leaves 4.
            progress.HighestClearedStage = std::max(cleared, entry->Stage);
            return true;
        });
    // Both flags matter: a duplicate may be reported as a success, yet must not show its rewards
    // as newly won.
    const bool firstClear = result.Success && !result.Duplicate;
    return {result, firstClear ? entry->Rewards : std::vector<RewardDefinition>{}, firstClear};
}

} // namespace Pelloran::Core::Bridges
