#include "screens/pass/trophy_road_screen_view.h"

namespace Pelloran::Screens::Pass {

std::function<void()> TrophyRoadScreenView::Build(Platform::Ui::Node&, const TrophyRoadScreenContext*) {
    return [] {};
}

Platform::Ui::Node& TrophyRoadScreenView::ShowRewardHelp(Platform::Ui::Node& parent, std::function<void()>) {
    return parent;
}

} // namespace Pelloran::Screens::Pass
