// The shared shockwave ring as the GL renderer draws it: clear in the middle, bright on its band.
#include <gtest/gtest.h>

#include "platform/canvas/graphic.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {
namespace {

class ShockwaveRingDraw : public UI::Testing::KitDrawTest {
protected:
    ShockwaveRingDraw() : KitDrawTest(128, 128, "ShockwaveRingDraw") {}
};

TEST_F(ShockwaveRingDraw, ClearCentreAndBrightBand) {
    if (!Ready()) return;
    Platform::Canvas::Node& node = UI::UiFactory::Rect("Ring", *root, {0, 0}, {1, 1});
    auto& image = node.AddComponent<Platform::Canvas::Image>();
    image.SetSprite(BoardUnitSpawnVfx::GetShockwaveRingSprite());
    Draw();
    // Drawn 1:1 over black: a pixel's red is its alpha.
    struct Case {
        int32_t x, y;
        int red;
    };
    for (const Case c :
         {Case{64, 64, 0}, Case{2, 2, 0}, Case{63, 7, 209}, Case{63, 4, 105}, Case{120, 63, 209}, Case{63, 12, 32}})
        EXPECT_NEAR(static_cast<int>(Pixel(c.x, c.y).r), c.red, 3) << c.x << "," << c.y;
}

} // namespace
} // namespace Pelloran::Screens::Battle
