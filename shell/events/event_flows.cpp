// The events list and the timed missions: the screen built over the live-ops events of the moment,
// and the claim of one event's main reward.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/liveops/live_ops_reward_service.h"
#include "core/online/live_ops_service.h"
#include "core/profile/transaction_service.h"
#include "screens/events/event_screen_view.h"
#include "screens/festival/harbor_festival_view.h"
#include "screens/lobby/lobby_page.h"
#include "shell/events/events_controller.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;

// Both public entries run one builder and differ only in a flag. That flag picks the screen name
// and header and is captured by the callbacks, so a detour to the exhibition, harbor, voyage or
// recharge page knows which form opened it. A claim reads the event's rewards for display, asks
// the reward service for the grant, then hands the outcome and the way back to the missions area.
void EventController::ShowEvents() { BuildEventScreen(false); }

void EventController::ShowTimedMissions() { BuildEventScreen(true); }

void EventController::BuildEventScreen(bool missionsOnly) {
    // While navigation is locked the request is dropped before BeginScreen, so the current screen
    // stays as it is.
    if (context_.State().lobbyMatchNavigationLocked) return;
    context_.BeginScreen(missionsOnly ? TimedMissionScreenName : EventScreenName);
    context_.Screens().AddHeader(
        missionsOnly ? "限時任務" : "限時活動", true, [this] { context_.RoadHost().ShowLobby(); }, "Back", "‹");
    Ui::Node& root = context_.Screens().ScreenContent("EventContent");

    Screens::Events::EventScreenContext context;
    if (PlayerRuntime* runtime = context_.Runtime()) {
        context.Profile = &runtime->playerService->Profile();
        // Null without a backend, even when a player runtime exists.
        context.LiveOps = runtime->backend ? runtime->backend->LiveOps() : nullptr;
        context.Rewards = runtime->rewardService.get();
        context.Missions = runtime->missionService.get();
    }
    context.MissionsOnly = missionsOnly;
    // No hero asks for the hero of the day, and no origin makes the exhibition's way back lead to
    // this same form of the list.
    context.OpenExhibition = [this, missionsOnly] {
        OpenExhibition(std::nullopt, std::nullopt, missionsOnly, true, 0);
    };
    context.OpenHarbor = [this, missionsOnly] { context_.Areas().Festival().OpenHarbor(missionsOnly, 0, -1); };
    context.PaintHarbor = [](Ui::Node& art) { Screens::Festival::HarborFestivalView::Paint(art, 2); };
    context.OpenVoyage = [this, missionsOnly] { context_.Areas().Festival().OpenWishVoyage(missionsOnly); };
    context.OpenRecharge = [this, missionsOnly] { context_.Areas().Missions().ShowRecharge(missionsOnly); };
    context.Claim = [this, missionsOnly](const std::string& eventId) {
        ClaimEvent(eventId, [this, missionsOnly] {
            if (missionsOnly)
                ShowTimedMissions();
            else
                ShowEvents();
        });
    };
    Screens::Events::EventScreenView::Build(root, &context);
    context_.ConfigureLobbyPage(Screens::Lobby::LobbyPage::Events);
}

// Without a runtime or reward service this returns silently, and returnToScreen never runs.
void EventController::ClaimEvent(std::string_view eventId, std::function<void()> returnToScreen) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->liveOpsRewardService) return;
    // Only for the result dialogue: the claim below goes by event id, so an event absent from the
    // active list still reaches the service, with an empty list to show.
    std::vector<Core::Rewards::RewardDefinition> rewards;
    if (const Core::Online::ILiveOpsService* liveOps = runtime->backend ? runtime->backend->LiveOps() : nullptr)
        for (const Core::Online::EventDefinition& event : liveOps->FetchActiveEvents())
            if (event.EventId == eventId) {
                rewards = context_.Areas().Missions().TableRewards(event.RewardTableId);
                break;
            }
    // Taken before the claim, since a later snapshot would already include any unit the claim
    // unlocked.
    const auto owned = context_.Areas().Store().SnapshotUnlockedUnits();
    const Core::Profile::TransactionResult result =
        runtime->liveOpsRewardService->Claim(eventId, Core::Profile::TransactionService::NewId("event-claim"));
    context_.Areas().Missions().PresentClaimOutcome(result, std::move(rewards), owned, std::move(returnToScreen));
}

} // namespace Pelloran::Shell
