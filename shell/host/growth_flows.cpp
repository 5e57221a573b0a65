// The growth journey and the trial landing: their contexts, commands and result dialogues.
#include "screens/voyage/growth_journey_view.h"
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

// Reopens the journey on the tab last selected while its view is still alive, otherwise on
// "journey".
void PelloranApp::ShowGrowthJourney() {
    // Read before ShowGrowthJourneyAt begins a new screen, which may take the old view with it.
    const auto* kept = growthJourneyView_.Get();
    ShowGrowthJourneyAt(kept ? kept->SelectedTabId() : std::string("journey"));
}

void PelloranApp::ShowGrowthJourneyAt(std::string_view tab) {
    if (!runtime_ || !runtime_->playerService) return;
    Platform::Ui::Node& root = BeginScreen(Screens::Voyage::GrowthJourneyView::ScreenName);
    Screens::Voyage::GrowthJourneyContext context;
    context.Profile = &runtime_->playerService->Profile();
    context.Service = runtime_->growthJourney.get();
    context.InitialTabId = std::string(tab);
    // Kept so that the next opening can ask this view for its tab.
    growthJourneyView_ = Screens::Voyage::GrowthJourneyView::Build(root, &context);
}

void PelloranApp::RefreshGrowthJourney() {}

void PelloranApp::ShowChallengeLanding() { ShowLobby(); }

} // namespace Pelloran::Shell
