#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_service.h"
#include "core/profile/transaction_result.h"
#include "core/rewards/reward_applier.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Progression {

struct TrophyRoadMilestoneDefinition {
    std::string Id;
    int32_t RequiredTrophies = 0;
    std::string Title;
    bool Major = false;
    // 0 free, 1 lifetime card, 2 collector.
    int32_t Lane = 0;
    std::vector<Rewards::RewardDefinition> Rewards;
};

struct TrophyRoadMilestoneState {
    TrophyRoadMilestoneDefinition Definition;
    // In the season's claimed list.
    bool Claimed = false;
    // The lane is open for the stored season and the rating reaches the threshold; claims aside.
    bool Claimable = false;
    bool Locked() const { return !Claimed && !Claimable; }
};

// Rewards for reaching PvP rating thresholds on the free lane and the two card lanes, claimed once
// per billing season.
class TrophyRoadService {
public:
    static constexpr int32_t FreeLane = 0;
    static constexpr int32_t LifetimeLane = 1;
    static constexpr int32_t CollectorLane = 2;
    static constexpr std::string_view LifetimeProductId = "trophy_road_lifetime_990";

    static const std::vector<TrophyRoadMilestoneDefinition>& DefaultMilestones();

    // Services are required (ArgumentNullError naming "playerService" or "rewardService"). Without a
    // table the built-in one is used; without a clock the device's time.
    TrophyRoadService(Profile::PlayerService* playerService, Rewards::IRewardApplier* rewardService,
                      std::optional<std::vector<TrophyRoadMilestoneDefinition>> milestoneDefinitions = std::nullopt,
                      const Profile::UnitDefinitionList& units = {}, Platform::Time::UtcNow utcNow = {});

    // The first instant of the next billing season.
    Platform::Time::TimePoint SeasonEnd() const;
    // Empties the claims when a newer season has begun.
    void RefreshSeason();
    bool HasCard(int32_t lane) const;
    bool HasCard(int32_t lane, std::string_view season) const;
    // Free lane first, then the card lanes when asked; refreshes the season first.
    std::vector<TrophyRoadMilestoneState> States(bool includeCards);
    // The first free milestone above the rating, else the last one; none for an empty table.
    std::optional<TrophyRoadMilestoneDefinition> NextMilestone() const;
    Profile::TransactionResult Claim(std::string_view milestoneId, std::string_view requestId);
    Profile::TransactionResult ClaimAll(std::string_view requestId);

    static void ApplySeason(Profile::PlayerProfile& profile, std::string_view season);
    static TrophyRoadMilestoneDefinition Milestone(std::string id, int32_t trophies, std::string title, bool major,
                                                   std::vector<Rewards::RewardDefinition> rewards);

private:
    std::string CurrentSeason() const;
    static bool IsOpen(const Profile::PlayerProfile& profile, int32_t lane, std::string_view season);
    static bool IsClaimed(const Profile::PlayerProfile& profile, std::string_view id);
    const TrophyRoadMilestoneDefinition* Find(std::string_view id) const;

    Profile::PlayerService& players_;
    Rewards::IRewardApplier& rewards_;
    std::vector<TrophyRoadMilestoneDefinition> definitions_;
    Platform::Time::UtcNow clock_;
    std::vector<TrophyRoadMilestoneDefinition> paidDefinitions_;
};

} // namespace Pelloran::Core::Progression
