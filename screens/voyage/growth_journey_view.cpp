#include "screens/voyage/growth_journey_view.h"

#include "screens/voyage/first_week.h"

namespace Pelloran::Screens::Voyage {

GrowthJourneyView::GrowthJourneyView() = default;
GrowthJourneyView::~GrowthJourneyView() = default;

GrowthJourneyView* GrowthJourneyView::Build(Platform::Ui::Node& root, const GrowthJourneyContext* context) {
    if (!context || !context->Profile || !context->Service) return nullptr;
    GrowthJourneyView& view = root.AddComponent<GrowthJourneyView>();
    view.context_ = *context;
    view.selectedTabId_ = context->InitialTabId.empty() ? "journey" : context->InitialTabId;
    return &view;
}

bool GrowthJourneyView::SelectTab(std::string_view id) {
    selectedTabId_ = std::string(id);
    return true;
}
void GrowthJourneyView::SelectDay(int32_t) {}
void GrowthJourneyView::FocusSeventh() {}
void GrowthJourneyView::FocusHero(std::string_view) {}
void GrowthJourneyView::Go(int32_t) {}
void GrowthJourneyView::CompleteCommand(const Core::Profile::PlayerProfile* profile) {
    context_.Profile = profile;
    pendingCommands_.clear();
}
void GrowthJourneyView::Refresh(const GrowthJourneyContext& context) { context_ = context; }
int32_t GrowthJourneyView::SelectedShardAmount() const { return 0; }

} // namespace Pelloran::Screens::Voyage
