// The weave and the falling-star burst drawn by the GL renderer (Mesa under xvfb-run in CI).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/starfall_pool.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Render;
using namespace Platform::Render::Testing;
using Platform::Canvas::Color32;

class EffectsDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 256, H = 256;

    EffectsDrawTest() : KitDrawTest(W, H, "Effects") {}
    // A pixel by its offset from the middle of the layer, y up.
    Color32 At(int32_t x, int32_t y) const { return Pixel(W / 2 + x, H / 2 + y); }
};

TEST_F(EffectsDrawTest, AShieldRingAndAStarBurstShowWhereTheyWerePlayed) {
    CombatParticleSystem& layer = CombatParticleSystem::GetOrCreate(*root);
    layer.Burst(Visuals::StarBurstWeave::Kind::Shield, {-60, 0}, {0.58f, 0.94f, 1, 1}, {}, false);
    layer.PlayStarfall(1, {60, 0}, nullptr, StarfallPool::DiveSeconds, std::nullopt, false);
    layer.ResolveStarfall(1, Core::Records::HitResolutionKind::Missed);
    Draw();
    // The ring's band (radius 18, 5 wide) above the shield, clear of its two halves: cyan at 0.88 over black.
    EXPECT_TRUE(Near(At(-60, 18), {130, 211, 224, 255}, 14));
    // The first golden ray of the miss burst (37 long at strength 0.54), 20 out along its direction.
    const Color32 ray = At(80, 2);
    EXPECT_GT(ray.r, 100);
    EXPECT_GT(ray.r, ray.b + 40);
    // Nothing between them or in the corner.
    EXPECT_TRUE(Near(At(0, 0), Black));
    EXPECT_TRUE(Near(At(-120, -120), Black));
    // Once both are over, the layer is clear again.
    layer.Advance(0.5f);
    Draw();
    EXPECT_TRUE(Near(At(-60, 18), Black));
    EXPECT_TRUE(Near(At(80, 2), Black));
}

} // namespace
} // namespace Pelloran::Visuals
