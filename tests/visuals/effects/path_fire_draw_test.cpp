// The fire shaders built by the GL renderer (Mesa under xvfb-run in CI), and a ribbon and its plumes drawn
// through them.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/kit/kit_draw_fixture.h"
#include "visuals/balls/ruzezire_materials.h"
#include "visuals/effects/path_flame_plume_graphic.h"
#include "visuals/effects/path_inferno_timeline.h"
#include "visuals/effects/ruzezire_path_flame_ribbon_graphic.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Vector2;
using Platform::Canvas::Color32;

// Draws into a 256 by 256 picture. Each test asks Ready() first and returns without drawing when
// it is false.
class PathFireDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 256, H = 256;

    PathFireDrawTest() : KitDrawTest(W, H, "PathFire") {}
    // Counts from the middle of the picture, so At(0, 0) reads pixel (128, 128) and path
    // coordinates can be used unchanged.
    Color32 At(int32_t x, int32_t y) const { return Pixel(W / 2 + x, H / 2 + y); }
    // Both anchors sit at the parent's centre, which puts the layer's origin where At has its own.
    Platform::Canvas::Node& Layer(const char* name) {
        Platform::Canvas::Node& node = root->CreateChild(name);
        node.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        node.Transform().SetSizeDelta({W, H});
        return node;
    }
};

TEST_F(PathFireDrawTest, TheThreeFireShadersBuildOnTheDevice) {
    if (!Ready()) return;
    for (const auto& material : {RuzezireMaterials::Ember(), RuzezireMaterials::Flow(), RuzezireMaterials::Detail()}) {
        ASSERT_NE(material, nullptr);
        EXPECT_TRUE(material->Hidden());
    }
}

TEST_F(PathFireDrawTest, ARibbonBurnsAlongItsPathOnly) {
    if (!Ready()) return;
    auto& ribbon = Layer("Ribbon").AddComponent<RuzezirePathFlameRibbonGraphic>();
    ribbon.SetRaycastTarget(false);
    const std::vector<Vector2> path{{-100, 0}, {-30, 0}, {30, 0}, {100, 0}};
    // The ribbon is 40 wide around y = 0 and runs from x = -100 to 100, so the dark samples at y =
    // 60 and x = -120 lie well outside it.
    ribbon.Configure(renderer->WhiteTexture().Handle(), path, 40, {1, 0.5f, 0.2f, 1}, 0, 0.72f, 0, 0);
    // Without shader support the ribbon would keep its earlier material, so the name shows that
    // the flow shader is what gets drawn.
    ASSERT_EQ(ribbon.Material().name, "RuzezireFlowShared");
    Draw();
    const Color32 centre = At(0, 0);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.r, centre.b + 100);
    EXPECT_LT(At(0, 60).r, 8);
    EXPECT_LT(At(-120, 0).r, 8);

    // Half revealed: the far half stays dark.
    ribbon.SetReveal(0.5f, 1, 0.045f);
    Draw();
    EXPECT_GT(At(-60, 0).r, 200);
    EXPECT_LT(At(60, 0).r, 8);
}

TEST_F(PathFireDrawTest, PlumesShowBehindTheFront) {
    if (!Ready()) return;
    auto& plumes = Layer("Plumes").AddComponent<PathFlamePlumeGraphic>();
    PathInfernoTimeline timeline;
    // A pinned seed gives the same plumes on each run, which the pixel checks need.
    plumes.SetVariationSeed(3);
    plumes.Configure(std::vector<Vector2>{{-120, 0}, {120, 0}}, 60, renderer->WhiteTexture().Handle(), &timeline);
    timeline.Advance(0.6f * timeline.PropagationSeconds()); // front at x = 24
    // The timeline was advanced, not the graphic, so the vertices are marked dirty by hand before
    // drawing.
    plumes.SetVerticesDirty();
    Draw();
    ASSERT_GT(plumes.LastRenderedQuadCount(), 0);
    EXPECT_GT(At(0, 0).r, 40);
    EXPECT_LT(At(80, 0).r, 8) << "nothing ahead of the front";
    EXPECT_LT(At(0, 100).r, 8);
}

} // namespace
} // namespace Pelloran::Visuals
