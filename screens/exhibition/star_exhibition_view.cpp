// The fate exhibition's page, its hero gallery and the battle entry's title.
#include "screens/exhibition/star_exhibition_view.h"

#include <utility>

namespace Pelloran::Screens::Exhibition {

void StarExhibitionView::Open(const Core::Battle::StarExpedition& route, UnitList roster, const UnitsById& units,
                              UnitVisual visual, const Core::Profile::StarJournal& journal, int32_t triggered,
                              Change change, std::function<void()> back, std::function<void()> launch) {
    route_ = route;
    roster_ = std::move(roster);
    if (const auto found = units.find(route.FeaturedHero()); found != units.end()) focus_ = found->second;
    visual_ = std::move(visual);
    journal_ = journal;
    triggered_ = triggered;
    change_ = std::move(change);
    back_ = std::move(back);
    launch_ = std::move(launch);
    BuildPage();
}

void StarExhibitionView::Arrival(Platform::Ui::Node&, const Core::Units::UnitDefinition&,
                                 const Visuals::BallVisualDefinition*, bool) {}

void StarExhibitionView::OpenGallery(int32_t) {}

void StarExhibitionView::OpenNotes() {}

void StarExhibitionView::BuildPage() {}

} // namespace Pelloran::Screens::Exhibition
