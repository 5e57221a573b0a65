#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/missions/game_event_hub.h"
#include "core/missions/mission_definition.h"
#include "core/profile/transaction_result.h"
#include "platform/base/event.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {
class PlayerService;
struct PlayerProfile;
struct MissionProgressEntry;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Rewards {
class RewardService;
}

namespace Pelloran::Core::Missions {

// The player's missions: counts what the game event hub reports, answers the states of the current
// round and pays a finished mission's reward table once.
class MissionService {
public:
    // The catalogue may be absent: there are then no missions. Subscribes to the hub.
    MissionService(Profile::PlayerService* playerService, std::shared_ptr<const MissionCatalog> missionCatalog,
                   Rewards::RewardService* rewardService, GameEventHub* gameEvents, Platform::Time::UtcNow clock);
    ~MissionService();
    MissionService(const MissionService&) = delete;
    MissionService& operator=(const MissionService&) = delete;

    // Stops listening to the hub; the queries still answer.
    void Dispose();

    const std::vector<MissionDefinition>& Definitions() const;
    // The enabled missions of the category, by SortOrder (catalogue order among equals).
    std::vector<MissionState> States(MissionCategory category) const;
    std::optional<MissionState> StateFor(std::string_view missionId) const;
    MissionSummary Summary(MissionCategory category) const;

    // Pays the reward table of a finished, unclaimed mission of the current round, as the
    // transaction requestId ("mission-claim:" + id).
    Profile::TransactionResult Claim(std::string_view missionId, std::string_view requestId);
    // Marks the new-player missions as introduced; none when they already were.
    std::optional<Profile::TransactionResult> Introduce();
    // Records a finished tutorial lesson once; a newly recorded one is reported to the hub as a
    // finished tutorial. None when there is no tutorial mission or the lesson is already recorded.
    std::optional<Profile::TransactionResult> CompleteLesson(TutorialLesson lesson);
    bool HasCompletedLesson(TutorialLesson lesson) const;

    // The first enabled new-player mission counting finished tutorials; nullptr when none.
    const MissionDefinition* TutorialMission() const;

private:
    void OnGameEvent(const GameEvent& event);
    MissionState StateOf(const MissionDefinition& mission, const Profile::PlayerProfile& profile,
                         Platform::Time::TimePoint now) const;
    Platform::Time::TimePoint Now() const;

    Profile::PlayerService& players_;
    std::shared_ptr<const MissionCatalog> catalog_;
    Rewards::RewardService& rewards_;
    GameEventHub* hub_;
    Platform::Time::UtcNow clock_;
    Platform::Subscription subscription_;
};

} // namespace Pelloran::Core::Missions
