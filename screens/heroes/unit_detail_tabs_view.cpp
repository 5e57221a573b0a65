#include "screens/heroes/unit_detail_tabs_view.h"

namespace Pelloran::Screens::Heroes {

std::string UnitDetailTabsView::ProfileDescription(const Core::Units::UnitDefinition*, int32_t) { return {}; }

} // namespace Pelloran::Screens::Heroes
