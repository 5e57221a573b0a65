// The attributes page of a hero's detail tabs: combat values, traits and skills, other values and the
// upgrade footer.
#include "screens/heroes/unit_detail_tabs_view.h"

namespace Pelloran::Screens::Heroes {

void UnitDetailTabsView::BuildDetails(Platform::Ui::Node&, const UnitDetailTabsContext&) {}
Platform::Ui::Node& UnitDetailTabsView::DetailScrollContent(Platform::Ui::Node& root, std::string_view) { return root; }
Platform::Ui::Node& UnitDetailTabsView::DetailSection(Platform::Ui::Node& parent, std::string, std::string_view,
                                                      float) {
    return parent;
}
void UnitDetailTabsView::PinSectionHeading(Platform::Ui::Node&) {}
std::string UnitDetailTabsView::SafeName(std::string_view) { return "unnamed"; }
std::vector<Core::Units::UnitStatPresentedValue>
UnitDetailTabsView::ResolvePresentedStats(const UnitDetailTabsContext&) {
    return {};
}
void UnitDetailTabsView::BuildCharacterStats(Platform::Ui::Node&, const UnitDetailTabsContext&) {}
void UnitDetailTabsView::BuildUpgradeFooter(Platform::Ui::Node&, const UnitDetailTabsContext&) {}
std::string UnitDetailTabsView::TargetLabel(const Core::Units::UnitDefinition&) { return {}; }
void UnitDetailTabsView::BuildMechanicDetails(Platform::Ui::Node&, const UnitDetailTabsContext&) {}

} // namespace Pelloran::Screens::Heroes
