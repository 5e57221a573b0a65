#include "screens/onboarding/mission_screen_view.h"

namespace Pelloran::Screens::Onboarding {

void MissionPresentationView::Build(Platform::Ui::Node& root, const MissionScreenContext& context) {
    (void)root;
    (void)context;
}

} // namespace Pelloran::Screens::Onboarding
