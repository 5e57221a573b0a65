// The first-run story overlay.
#include "screens/onboarding/first_beacon.h"

#include <gtest/gtest.h>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"

namespace Pelloran::Screens::Onboarding {
namespace {

TEST(FirstBeacon, ALandedStoryOpensOnTheThirdPage) {
    Platform::Engine engine;
    Platform::Ui::Scene scene(engine);
    Platform::Ui::Node& canvas = scene.CreateRoot("Canvas");
    Platform::Ui::Node& layer = FirstBeacon::Build(canvas, true, {}, {}, {}, {}, {});
    ASSERT_NE(layer.GetComponent<FirstBeacon>(), nullptr);
    EXPECT_EQ(layer.GetComponent<FirstBeacon>()->Page(), 2);
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
