#include "screens/onboarding/first_beacon.h"

namespace Pelloran::Screens::Onboarding {

Platform::Ui::Node& FirstBeacon::Build(Platform::Ui::Node& canvas, bool landed, std::function<void()> close,
                                       std::function<void()> quests, std::function<void()> lesson,
                                       std::function<void()> seven, std::function<void()> guide) {
    (void)close;
    (void)quests;
    (void)lesson;
    (void)seven;
    (void)guide;
    Platform::Ui::Node& layer = canvas.CreateChild("NewPlayerMissionIntro");
    layer.Transform().Stretch();
    layer.AddComponent<FirstBeacon>().shot_ = landed ? 2 : 0;
    return layer;
}

} // namespace Pelloran::Screens::Onboarding
