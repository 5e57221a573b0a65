#include "screens/onboarding/lobby_orientation_guide.h"

namespace Pelloran::Screens::Onboarding {

Platform::Ui::Node& LobbyOrientationGuide::Build(Platform::Ui::Node& canvas, Platform::Ui::Node& screen,
                                                 std::function<void()> finish, std::function<void()> missions) {
    (void)screen;
    (void)finish;
    (void)missions;
    Platform::Ui::Node& layer = canvas.CreateChild("NewPlayerMissionIntro");
    layer.Transform().Stretch();
    layer.AddComponent<LobbyOrientationGuide>();
    return layer;
}

} // namespace Pelloran::Screens::Onboarding
