/*
 * Holds a validated catalogue of first-clear rewards for 100 floors and records won floors in the
 * player's campaign progress. Progress has two parts: a stage, meaning every floor up to it is
 * cleared, and a list of claim keys for single floors. The queries combine both, and CompleteFloor
 * pays a floor, adds its key and then moves the stage over any unbroken run of keys.
 */
#include "core/bridges/challenge_progression_service.h"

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

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

int32_t ClampStage(int32_t stage) { return std::clamp(stage, 0, ChallengeProgressionService::FloorCount); }

// The key under which a cleared floor is stored in the profile, so its format must stay stable.
// Floor 7 gives "challenge-floor-07" and floor 100 gives "challenge-floor-100". Widening before
// the negation keeps the lowest int32 from overflowing.
std::string FloorKey(int32_t floor) {
    std::string digits = std::to_string(floor < 0 ? -static_cast<int64_t>(floor) : floor);
    if (digits.size() < 2) digits.insert(0, "0");
    return std::string("challenge-floor-") + (floor < 0 ? "-" : "") + digits;
}

// Rewards by formula for the floors above the hand-written ones. The tests run from rarest to most
// common, and their order matters: floor 20 also divides by 5 and by 2, but must take the first
// branch.
std::vector<RewardDefinition> RuleRewards(int32_t f) {
    // The zero-based block of ten floors: 11 to 20 give 1, 21 to 30 give 2.
    const int32_t w = (f - 1) / 10;
    // Floor 20 pays 38000 gold, 180 diamonds, 6 tickets and 14 shards. Floor 100 replaces the
    // diamond and shard formulas with 500 and 50.
    if (f % 10 == 0)
        return {{RewardType::Gold, 900 * f + 20000},
                {RewardType::Diamond, f == 100 ? 500 : 2 * f + 140},
                {RewardType::GachaTicket, w + 5},
                {RewardType::UnitShardChoice, f == 100 ? 50 : 2 * w + 12}};
    // Floor 15 pays 16750 gold, 60 diamonds and 7 shards.
    if (f % 5 == 0)
        return {{RewardType::Gold, 450 * f + 10000},
                {RewardType::Diamond, 5 * w + 55},
                {RewardType::UnitShardChoice, w + 6}};
    // Integer division raises the tickets by one every three blocks: floor 12 gives 1, floor 22
    // gives 2. The remaining odd floors get shards instead, 5 on floor 11.
    if (f % 2 == 0) return {{RewardType::Gold, 450 * f + 10000}, {RewardType::GachaTicket, (w + 1) / 3 + 1}};
    return {{RewardType::Gold, 450 * f + 10000}, {RewardType::UnitShardChoice, w + 4}};
}

// The right number of entries, each in range and none repeated, together prove that every floor is
// present. An entry whose rewards all had an amount of 0 or less arrives here empty and fails too.
std::vector<ChallengeFloorReward> Validate(std::vector<ChallengeFloorReward> values) {
    std::set<int32_t> floors;
    bool valid = values.size() == static_cast<size_t>(ChallengeProgressionService::FloorCount);
    for (const ChallengeFloorReward& entry : values)
        valid = valid && entry.Floor >= 1 && entry.Floor <= ChallengeProgressionService::FloorCount &&
                !entry.Rewards.empty() && floors.insert(entry.Floor).second;
    if (!valid)
        throw Platform::ArgumentError("Challenge reward catalog must define floors 1 through " +
                                          std::to_string(ChallengeProgressionService::FloorCount) + " exactly once.",
                                      "values");
    // Floors hands out this list directly, so callers see ascending floors whatever order the
    // catalogue was given in.
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.Floor < b.Floor; });
    return values;
}

TransactionResult Refused(std::string_view requestId, const char* code) {
    return TransactionResult::Rejected(std::string(requestId), code, code);
}

} // namespace

ChallengeFloorReward::ChallengeFloorReward(int32_t floor, std::vector<RewardDefinition> rewards) : Floor(floor) {
    for (RewardDefinition& reward : rewards)
        if (reward.Amount > 0) Rewards.push_back(std::move(reward));
}

std::string ChallengeFloorReward::ClaimKey() const { return FloorKey(Floor); }

std::vector<ChallengeFloorReward> ChallengeProgressionService::DefaultCatalog() {
    std::vector<ChallengeFloorReward> catalog = {
        {1, {{RewardType::Gold, 3000}, {RewardType::GachaTicket, 1}}},
        {2, {{RewardType::Gold, 4500}, {RewardType::Diamond, 40}}},
        {3, {{RewardType::Gold, 6000}, {RewardType::UnitShardChoice, 10}}},
        {4, {{RewardType::Gold, 8000}, {RewardType::GachaTicket, 2}}},
        {5, {{RewardType::Gold, 12000}, {RewardType::Diamond, 100}, {RewardType::UnitShardChoice, 15}}},
        {6, {{RewardType::Gold, 16000}, {RewardType::GachaTicket, 3}}},
        {7, {{RewardType::Gold, 22000}, {RewardType::Diamond, 150}}},
        {8, {{RewardType::Gold, 30000}, {RewardType::UnitShardChoice, 25}}},
        {9, {{RewardType::Gold, 40000}, {RewardType::GachaTicket, 5}}},
        {10,
         {{RewardType::Gold, 60000},
          {RewardType::Diamond, 300},
          {RewardType::GachaTicket, 10},
          {RewardType::UnitShardChoice, 30}}},
    };
    for (int32_t floor = 11; floor <= FloorCount; ++floor) catalog.emplace_back(floor, RuleRewards(floor));
    return catalog;
}

// Members are initialised in declaration order, so a null service is reported before the catalogue
// is checked.
ChallengeProgressionService::ChallengeProgressionService(Profile::PlayerService* playerService,
                                                         Rewards::IRewardApplier* rewardService,
                                                         std::optional<std::vector<ChallengeFloorReward>> rewardCatalog)
    : players_(*Platform::RequireNotNull(playerService, "playerService")),
      rewards_(*Platform::RequireNotNull(rewardService, "rewardService")),
      catalog_(Validate(rewardCatalog ? std::move(*rewardCatalog) : DefaultCatalog())) {}

const ChallengeFloorReward* ChallengeProgressionService::Find(int32_t floor) const {
    for (const ChallengeFloorReward& entry : catalog_)
        if (entry.Floor == floor) return &entry;
    return nullptr;
}

int32_t ChallengeProgressionService::HighestClearedFloor() const {
    return ClampStage(players_.Profile().CampaignProgress.Stage);
}

int32_t ChallengeProgressionService::HighestUnlockedFloor() const {
    // The profile flag opens every floor at once. Floors can then be won out of order, which is
    // why claim keys are kept beside the stage.
    if (players_.Profile().AllCampaignFloorsUnlocked) return FloorCount;
    // One floor past the stage: stage 0 opens floor 1, and stage 100 stays at 100.
    return std::min(FloorCount, HighestClearedFloor() + 1);
}

bool ChallengeProgressionService::IsUnlocked(int32_t floor) const {
    return floor >= 1 && floor <= HighestUnlockedFloor();
}

bool ChallengeProgressionService::IsCleared(int32_t floor) const {
    if (floor < 1 || floor > FloorCount) return false;
    return floor <= HighestClearedFloor() ||
           Contains(players_.Profile().CampaignProgress.ClaimedRewards, FloorKey(floor));
}

// Can exceed the highest cleared floor: with stage 3 and a key for floor 5, four floors are
// cleared while the highest is still 3.
int32_t ChallengeProgressionService::ClearedFloorCount() const {
    return static_cast<int32_t>(
        std::count_if(catalog_.begin(), catalog_.end(), [this](const auto& entry) { return IsCleared(entry.Floor); }));
}

// Refuses a loss, an unknown floor, a blank request id or a locked floor, then pays the floor's
// reward at most once, guarded by its claim key rather than by the request id alone.
ChallengeFloorClaimResult ChallengeProgressionService::CompleteFloor(int32_t floor, bool victory,
                                                                     std::string_view requestId) {
    const ChallengeFloorReward* entry = Find(floor);
    if (!victory || !entry || Platform::Text::IsBlank(requestId))
        return {Refused(requestId, "challenge-not-completed"), {}, false};
    if (floor < 1 || floor > HighestUnlockedFloor()) return {Refused(requestId, "challenge-floor-locked"), {}, false};
    const std::string key = entry->ClaimKey();
    // A floor already claimed is answered as accepted, with no rewards and no first clear, and
    // without opening a transaction. Replaying a floor is therefore not an error.
    if (Contains(players_.Profile().CampaignProgress.ClaimedRewards, key))
        return {TransactionResult::Accepted(std::string(requestId), true), {}, false};

    const TransactionResult result = players_.Transactions().Execute(
        requestId, "challenge-first-clear", [this, entry, &key](PlayerProfile& profile) {
            Profile::CampaignProgressData& progress = profile.CampaignProgress;
            const int32_t stage = ClampStage(progress.Stage);
            // The claim and the lock are tested again on the profile the transaction works on,
            // since the checks above read it before the transaction began.
            if (Contains(progress.ClaimedRewards, key)) return false;
            if (!profile.AllCampaignFloorsUnlocked && entry->Floor > std::min(FloorCount, stage + 1)) return false;
            for (const RewardDefinition& reward : entry->Rewards) rewards_.Apply(profile, reward);
            progress.ClaimedRewards.push_back(key);
            // The stage moves only over consecutive keys. From stage 3, winning floor 5 first
            // leaves it at 3; winning floor 4 later carries it to 5. The new key must be in the
            // list before this loop runs.
            int32_t reached = stage;
            while (reached < FloorCount && Contains(progress.ClaimedRewards, FloorKey(reached + 1))) ++reached;
            progress.Stage = reached;
            return true;
        });
    // A repeated request succeeds as a duplicate, and then no rewards are reported, so they are
    // not shown as paid twice.
    const bool firstClear = result.Success && !result.Duplicate;
    return {result, firstClear ? entry->Rewards : std::vector<RewardDefinition>{}, firstClear};
}

} // namespace Pelloran::Core::Bridges
