// The events list built from fixed events.
#include "screens/events/event_screen_view.h"

#include <gtest/gtest.h>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"

namespace Pelloran::Screens::Events {
namespace {

TEST(EventScreen, ABannerIsACardOfItsId) {
    Platform::Engine engine;
    Platform::Ui::Scene scene(engine);
    Platform::Ui::Node& root = scene.CreateRoot("Canvas");
    EXPECT_EQ(EventScreenView::Banner(root, "WishEvent", 377, "WishFlight", 0).Name(), "WishEvent");
}

} // namespace
} // namespace Pelloran::Screens::Events
