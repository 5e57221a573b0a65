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
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;

void PelloranApp::ShowEvents() { BuildEventScreen(false); }

void PelloranApp::ShowTimedMissions() { BuildEventScreen(true); }

// Builds both lists. The callbacks that leave for another page or claim a reward capture
// missionsOnly, so the way back can lead to the list the player came from.
void PelloranApp::BuildEventScreen(bool missionsOnly) {
    // Checked before BeginScreen, so a refused request leaves the current screen untouched.
    if (state_.lobbyMatchNavigationLocked) return;
    BeginScreen(missionsOnly ? TimedMissionScreenName : EventScreenName);
    AddHeader(
        missionsOnly ? "限時任務" : "限時活動", true, [this] { ShowLobby(); }, "Back", "‹");
    Ui::Node& root = ScreenContent("EventContent");

    Screens::Events::EventScreenContext context;
    // Without a runtime these fields keep the context's defaults and the page is still built. The
    // pointers are borrowed: the runtime's services go on owning what they point to.
    if (runtime_) {
        context.Profile = &runtime_->playerService->Profile();
        context.LiveOps = runtime_->backend ? runtime_->backend->LiveOps() : nullptr;
        context.Rewards = runtime_->rewardService.get();
        context.Missions = runtime_->missionService.get();
    }
    context.MissionsOnly = missionsOnly;
    context.OpenExhibition = [this, missionsOnly] {
        OpenExhibition(std::nullopt, std::nullopt, missionsOnly, true, 0);
    };
    context.OpenHarbor = [this, missionsOnly] { Areas().Festival().OpenHarbor(missionsOnly, 0, -1); };
    context.PaintHarbor = [](Ui::Node& art) { Screens::Festival::HarborFestivalView::Paint(art, 2); };
    context.OpenVoyage = [this, missionsOnly] { Areas().Festival().OpenWishVoyage(missionsOnly); };
    context.OpenRecharge = [this, missionsOnly] { Areas().Missions().ShowRecharge(missionsOnly); };
    // The callback handed to ClaimEvent rebuilds the whole list instead of patching one entry, so
    // the page is drawn from the profile as it then stands.
    context.Claim = [this, missionsOnly](const std::string& eventId) {
        Areas().Missions().ClaimEvent(eventId, [this, missionsOnly] {
            if (missionsOnly)
                ShowTimedMissions();
            else
                ShowEvents();
        });
    };
    // The context is a local, so its address is good only during this call; whatever the view
    // needs later has to be copied out of it.
    Screens::Events::EventScreenView::Build(root, &context);
    ConfigureLobbyPage(Screens::Lobby::LobbyPage::Events);
}

} // namespace Pelloran::Shell
