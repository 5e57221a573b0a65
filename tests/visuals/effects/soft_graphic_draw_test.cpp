// Soft shapes drawn by the GL renderer (Mesa under xvfb-run in CI): the falloff shows where the
// vertex alpha puts it.
#include <gtest/gtest.h>

#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "visuals/effects/combat_soft_graphic.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Render::Testing;
using Platform::Canvas::Color32;
using Shape = CombatSoftGraphic::Shape;

class SoftGraphicDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 256, H = 256;

    SoftGraphicDrawTest() : KitDrawTest(W, H, "SoftGraphic") {}
    CombatSoftGraphic& Place(Shape shape, Platform::Color tint, Platform::Vector2 at, Platform::Vector2 size) {
        CombatSoftGraphic& g = CombatSoftGraphic::Create("Soft", *root, shape, tint);
        g.GetNode().Transform().SetAnchoredPosition(at);
        g.GetNode().Transform().SetSizeDelta(size);
        return g;
    }
    // A pixel by its offset from the middle of the target, y up.
    Color32 At(int32_t x, int32_t y) const { return Pixel(W / 2 + x, H / 2 + y); }
};

TEST_F(SoftGraphicDrawTest, AGlowFadesFromItsCentreAndAHaloShinesAtNinetyPercent) {
    Place(Shape::Glow, {1, 0, 0, 1}, {-64, 0}, {120, 120});
    Place(Shape::Halo, {0, 1, 0, 1}, {64, 0}, {120, 120});
    Draw();
    EXPECT_TRUE(Near(At(-64, 0), {255, 0, 0, 255}, 12));
    // Half way out the glow carries (1 - 0.5)^2.6 = 0.165 of the tint.
    EXPECT_TRUE(Near(At(-64, 30), {42, 0, 0, 255}, 12));
    EXPECT_TRUE(Near(At(-64, 62), Black));
    // The halo: dark inside, bright on its middle ring (54 out), dark again outside.
    EXPECT_TRUE(Near(At(64, 0), Black));
    EXPECT_GT(At(64, 54).g, 220);
    EXPECT_GT(At(64 - 54, 0).g, 220);
    EXPECT_LT(At(64, 47).g, 100);
    EXPECT_TRUE(Near(At(64, 62), Black));
}

TEST_F(SoftGraphicDrawTest, ABeamIsBrightInItsMiddleAndPinchedAtItsEnds) {
    Place(Shape::Beam, {1, 1, 1, 1}, {0, 0}, {200, 24});
    Draw();
    EXPECT_GT(At(0, 0).r, 240);
    EXPECT_LT(At(0, 10).r, 60);
    EXPECT_LT(At(-97, 0).r, 40);
    EXPECT_LT(At(97, 0).r, 40);
    EXPECT_TRUE(Near(At(0, 20), Black));
}

} // namespace
} // namespace Pelloran::Visuals
