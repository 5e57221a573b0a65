// The burning path drawn by the GL renderer (Mesa under xvfb-run in CI): lit behind the front, dark
// ahead of it, and gone once the fire is out.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/path_inferno.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Render::Testing;
using Platform::Vector2;
using Platform::Canvas::Color32;

class PathInfernoDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 256, H = 256;

    PathInfernoDrawTest() : KitDrawTest(W, H, "PathInferno") { CombatVisualRandom::Seed(3); }
    Color32 At(int32_t x, int32_t y) const { return Pixel(W / 2 + x, H / 2 + y); }
};

TEST_F(PathInfernoDrawTest, TheRibbonsShowBehindTheFrontAndNothingAheadOfIt) {
    CombatParticleSystem& layer = CombatParticleSystem::GetOrCreate(*root);
    PathInferno& inferno = PathInferno::Of(layer);
    // Narrow ribbons, so the band fits the small screen.
    RuzezirePathFlameStyle& style = inferno.Style();
    style.GlowWidth = 40;
    style.OuterWidth = 36;
    style.MainWidth = 30;
    style.CoreWidth = 18;
    std::vector<Vector2> lane;
    for (int32_t i = 0; i <= 24; ++i) lane.push_back({-120.0f + 10.0f * static_cast<float>(i), 60.0f});
    inferno.PlayRuzezirePathInferno(lane, "practice", false);
    // 1.3 s of fire: the front is halfway, at x = 0; the ribbon is full up to 0.045 of the path behind it.
    for (int32_t frame = 0; frame < 56; ++frame) layer.Advance(1.0f / 60.0f);
    Draw();
    const Color32 lit = At(-60, 60);
    EXPECT_GT(lit.r, 200);
    EXPECT_GT(lit.g, 200) << "the plain white body without the authored fire texture";
    EXPECT_TRUE(Near(At(60, 60), Black));
    EXPECT_TRUE(Near(At(-60, -60), Black));
    for (int32_t frame = 0; frame < 150; ++frame) layer.Advance(1.0f / 60.0f);
    Draw();
    EXPECT_TRUE(Near(At(-60, 60), Black));
    EXPECT_EQ(inferno.ActivePathFlameCount(), 0);
}

} // namespace
} // namespace Pelloran::Visuals
