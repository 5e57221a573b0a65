#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/missions/mission_definition.h"
#include "core/profile/transaction_result.h"
#include "core/rewards/ancient_chest_rules.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/time.h"
#include "platform/canvas/node.h"
#include "shell/context/area_context.h"

namespace Pelloran::Core::Battle {
class EnemyDefinition;
}
namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Shell {

// Owns missions, the tutorial lessons, the first run and the reward claims (recharge, ancient chest).
class MissionController final : public IMissionArea {
public:
    explicit MissionController(IAreaContext& context) : context_(context) {}
    ~MissionController() { Stop(); }
    MissionController(const MissionController&) = delete;
    MissionController& operator=(const MissionController&) = delete;
    // The host's teardown: replies of claims still under way do nothing.
    void Stop() { alive_.reset(); }

    // Missions, the tutorial lessons and the first run. At most one overlay (missions, first-run story
    // or lobby tour) is open over the screen; opening one closes the previous one.
    void ShowDailyMissions() override { ShowMissions(Core::Missions::MissionCategory::Daily); }
    void ShowNewPlayerMissions() override { ShowMissions(Core::Missions::MissionCategory::NewPlayer); }
    void ShowMissions(Core::Missions::MissionCategory category);
    // The category shown last (the return of a claim's result).
    void ShowMissions() { ShowMissions(activeMissionCategory_); }
    void CloseMissionOverlay();
    void ClaimMission(const std::string& missionId);
    // The first-run story, offered once a run until the new-player missions are introduced.
    void PresentMissionIntro() override;
    bool MissionIntroPresentedThisSession() const override { return missionIntroPresentedThisSession_; }
    void SetMissionIntroPresentedThisSession(bool presented) override { missionIntroPresentedThisSession_ = presented; }
    void PresentFirstBeacon(bool landed);
    void ShowNewPlayerMissionIntro();
    void StartMissionTutorial();
    void OpenTutorialLesson(Core::Missions::TutorialLesson lesson) {
        OpenLesson(lesson, [this] { StartMissionTutorial(); });
    }
    void OpenLesson(Core::Missions::TutorialLesson lesson, std::function<void()> back) override;
    void OpenRelayLesson() override {
        OpenRelayLessonWithReturn([this] { context_.Areas().Chart().GoToGuide(); });
    }
    void OpenRelayLessonWithReturn(std::function<void()> back) override;
    Platform::Canvas::Node* MissionOverlay() const { return context_.Screens().MissionOverlay(); }
    Core::Missions::MissionCategory ActiveMissionCategory() const { return activeMissionCategory_; }
    void MarkMissionIntroSeen();
    void OpenNewPlayerMissionsAfterIntro();
    void StartFirstVoyage();
    // The lessons' practice hero, partner and monster; none when not loaded.
    std::shared_ptr<const Core::Units::UnitDefinition> LessonUnit(std::string_view id) const;
    std::shared_ptr<const Core::Battle::EnemyDefinition> LessonEnemy() const;

    // A catalogue table's rewards; empty when it is missing.
    std::vector<Core::Rewards::RewardDefinition> TableRewards(std::string_view tableId) const override;
    // A local claim's outcome: the legendary heroes it unlocked, then "領取成功" with the rewards'
    // receipt or "無法領取" with the refusal; closing it runs back.
    void PresentClaimOutcome(const Core::Profile::TransactionResult& result,
                             std::vector<Core::Rewards::RewardDefinition> rewards,
                             const std::set<std::string, std::less<>>& owned, std::function<void()> back) override;

    // One event's main reward, whose result runs returnToScreen when it is closed.
    // The cumulative top-up page and its server claims (also the server-verified mission claims).
    static constexpr std::string_view RechargeScreenName = "RechargeRewardsScreen";
    void ShowRecharge(bool missionsOnly) override;
    void ClaimProgressReward(std::string key, std::function<void()> returnToScreen);
    bool ProgressClaimPending() const { return progressClaimPending_; }
    void SetProgressClaimPending(bool pending) { progressClaimPending_ = pending; }
    // A tier's claim from the page, which reopens the page when it is still shown for the same player.
    void ClaimRechargeTier(const std::string& key, bool missionsOnly);
    Platform::Time::UtcNow RewardClock() const { return context_.ServiceClock(); }
    // The ancient chest dialogue and its operation: local on a device profile, else on the server.
    void ShowAncientChest() override;
    void CompleteAncientChest(int32_t count, std::optional<std::string> choice) override;
    bool ChestOperationPending() const { return chestOperationPending_; }
    void SetChestOperationPending(bool pending) { chestOperationPending_ = pending; }
    void ShowChestResult(const std::vector<Core::Rewards::AncientChestPrize>& prizes, int32_t count, bool choice);

private:
    IAreaContext& context_;
    // Held while the host stands; the claims' replies end with it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Core::Missions::MissionCategory activeMissionCategory_ = Core::Missions::MissionCategory::NewPlayer;
    bool missionIntroPresentedThisSession_ = false;
    bool progressClaimPending_ = false;
    bool chestOperationPending_ = false;
};

} // namespace Pelloran::Shell
