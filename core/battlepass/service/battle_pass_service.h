#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/battlepass/battle_pass_definition.h"
#include "core/battlepass/battle_pass_experience.h"
#include "core/missions/game_event_hub.h"
#include "core/profile/transaction_result.h"
#include "core/rewards/service/reward_service.h"
#include "platform/base/event.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {
class PlayerService;
struct BattlePassProgressData;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::BattlePass {

// The player's battle pass: experience from played battles, the level reached, the free and the
// collector ("典藏") track claims, and the move to a new season when the calendar turns.
class BattlePassService {
public:
    static constexpr int32_t ExperiencePerLevel = BattlePassExperience::ExperiencePerLevel;
    // The store product that opens this season's collector track.
    static constexpr std::string_view CollectorProductId = "collector_pass_monthly_330";
    // Experience a fully played battle gives, and what a versus victory adds on top.
    static constexpr int32_t BattleExperience = 10;
    static constexpr int32_t VersusVictoryExperience = 10;

    // The definition may be absent: there is then no season. Subscribes to the hub.
    BattlePassService(Profile::PlayerService* playerService, std::shared_ptr<const BattlePassDefinition> definition,
                      Rewards::RewardService* rewardService, Missions::GameEventHub* gameEvents,
                      Platform::Time::UtcNow clock);
    ~BattlePassService();
    BattlePassService(const BattlePassService&) = delete;
    BattlePassService& operator=(const BattlePassService&) = delete;

    void Dispose();

    const BattlePassDefinition* Definition() const { return definition_.get(); }
    // Moves the profile's pass to the current season: a new season starts at level 0 with nothing
    // claimed and the collector track not owned. Nothing without a definition.
    void RefreshSeason();
    bool IsSeasonActive();
    int32_t CurrentLevel();
    int32_t ExperienceInLevel();
    int32_t ExperienceToNextLevel();
    // Tracks reached and not claimed that a claim-all would pay now.
    int32_t ClaimableCount();
    // Collector tracks reached and not claimed that wait for the collector track to be bought.
    int32_t PendingPremiumCount();
    // The current season's end: the billing season's end for a monthly pass, the authored end text
    // otherwise; none without a definition.
    std::optional<std::string> SeasonEndAtUtc() const;

    Profile::TransactionResult Claim(int32_t level, bool premium, std::string_view requestId);
    // Every claimable track in one transaction; Rewards sums what was paid (empty when it failed or
    // the request was already done).
    Rewards::RewardGrantResult ClaimAll(std::string_view requestId);

private:
    void OnGameEvent(const Missions::GameEvent& event);
    Platform::Time::TimePoint Now() const;
    // The level a claim may reach: the unlocked level within 0..MaxLevel.
    int32_t ReachedLevel(const Profile::BattlePassProgressData& pass) const;
    const Rewards::RewardTableEntry* Table(const BattlePassTierDefinition& tier, bool premium) const;
    int32_t CountTracks(bool claimable);

    Profile::PlayerService& players_;
    std::shared_ptr<const BattlePassDefinition> definition_;
    Rewards::RewardService& rewards_;
    Platform::Time::UtcNow clock_;
    Platform::Subscription subscription_;
};

} // namespace Pelloran::Core::BattlePass
