// A hero's constellation ranks on the detail tabs: the record list, its cards and the star-fate ribbon.
#include "screens/heroes/unit_detail_tabs_view.h"

namespace Pelloran::Screens::Heroes {

void UnitDetailTabsView::BuildConstellations(Platform::Ui::Node&, const UnitDetailTabsContext&,
                                             std::function<void(int32_t)>) {}
void UnitDetailTabsView::BuildConstellationCard(Platform::Ui::Node&, const UnitDetailTabsContext&,
                                                const UnitDetailConstellationNodeContext&,
                                                std::function<void(int32_t)>) {}
void UnitDetailTabsView::BuildFateRibbon(Platform::Ui::Node&, const UnitDetailTabsContext&) {}

} // namespace Pelloran::Screens::Heroes
