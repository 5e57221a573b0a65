// A layered orb drawn on Mesa into an offscreen target and probed.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/duel_orb_drivers.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Render;
using namespace Platform::Render::Testing;
using Platform::Canvas::Color32;
using Layer = DuelOrbArt::Layer;

class OrbDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 80, H = 80;

    OrbDrawTest() : KitDrawTest(W, H, "OrbDemo") {}
    Color32 At(int32_t x, int32_t y) const { return Pixel(x, y); }
};

TEST_F(OrbDrawTest, GlassPipsGlintAndMotifShowOnTheBoard) {
    // The board centres the portrait in its cell.
    auto& board = root->CreateChild("Cell");
    board.Transform().Place({0, 0}, {0, 0}, {0, 0}, {80, 80});
    auto& portrait = board.CreateChild("Portrait");
    portrait.Transform().Stretch();
    DuelOrbCell cell(portrait);
    cell.Bind("frost", {0.3f, 0.8f, 1.0f, 1.0f}, 4, false, 0);
    Draw();
    // Only the glass shows before the first tick: the bottom pip in gold, the middle and the rim dark.
    EXPECT_GT(At(40, 40 - 35).r, 90);
    EXPECT_TRUE(Near(At(40, 40), Black, 3));
    EXPECT_TRUE(Near(At(59, 73), Black, 3)); // just outside the glass rings at 60 degrees

    // A glint posed at the centre lights it white.
    DuelOrbArt::Pose(cell.Glint(), 1, 0, 1, 0, 0);
    Draw();
    const Color32 lit = At(40, 40);
    EXPECT_GT(lit.r, 150);
    EXPECT_NEAR(lit.r, lit.b, 6);

    // The frost motif shown at rest: its crystal at 60 degrees reaches past the glass, in the tint.
    cell.Tick(0.5f, 0, -std::numeric_limits<float>::infinity(), false);
    DuelOrbArt::Pose(cell.Glint(), 1, 0, 0, 0, 0);
    DuelOrbArt::Pose(cell.Signature(), 1, 0, 1, 0, 0);
    Draw();
    const Color32 crystal = At(59, 73);
    EXPECT_GT(crystal.b, 100);
    EXPECT_GT(crystal.b, crystal.r);
    EXPECT_TRUE(Near(At(40, 40), Black, 3)); // a glint at alpha 0 is not drawn
}

} // namespace
} // namespace Pelloran::Visuals
