// The cover crop of battle artwork and the chamfered paper inset.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "screens/battle/look/duel_paper_inset.h"

namespace Pelloran::Screens::Battle {
namespace {

using Platform::Rect;

// The label goes into each message, because the line number of a failure points here and not at
// the case that caused it.
void ExpectUv(const Rect& uv, float x, float y, float w, float h, const std::string& label) {
    EXPECT_NEAR(uv.x, x, 1e-6f) << label;
    EXPECT_NEAR(uv.y, y, 1e-6f) << label;
    EXPECT_NEAR(uv.width, w, 1e-6f) << label;
    EXPECT_NEAR(uv.height, h, 1e-6f) << label;
}

// Aspects are width divided by height, so 2 is a texture twice as wide as it is high.
struct CropCase {
    const char* name;
    float textureAspect, rectAspect, zoom;
    bool alignTop;
    Rect uv;
};

// The crop keeps as much of the texture as fits the target's shape. Aspect 2 in a square shows
// half the width, from 0.25; aspect 0.5 shows half the height, from 0.25 when centred or 0.5 when
// aligned to the top, as v counts upwards. Zoom 2 halves both sides: the tall, top case becomes
// 0.25 high and starts at 0.75. Alignment changes nothing while the full height is visible.
TEST(BattlePresentationArt, CoverUvKeepsTheTextureUnstretched) {
    const CropCase cases[] = {
        {"wide, centred", 2, 1, 1, false, {0.25f, 0, 0.5f, 1}},
        {"wide, top", 2, 1, 1, true, {0.25f, 0, 0.5f, 1}},
        {"tall, top", 0.5f, 1, 1, true, {0, 0.5f, 1, 0.5f}},
        {"tall, centred", 0.5f, 1, 1, false, {0, 0.25f, 1, 0.5f}},
        {"wide, zoom 2", 2, 1, 2, false, {0.375f, 0.25f, 0.25f, 0.5f}},
        {"tall, top, zoom 2", 0.5f, 1, 2, true, {0.25f, 0.75f, 0.5f, 0.25f}},
        {"same aspect", 1.5f, 1.5f, 1, false, {0, 0, 1, 1}},
    };
    for (const CropCase& c : cases) {
        const Rect uv = BattlePresentationArt::CoverUv(c.textureAspect, c.rectAspect, c.zoom, c.alignTop);
        ExpectUv(uv, c.uv.x, c.uv.y, c.uv.width, c.uv.height, c.name);
    }
}

// The holder is a square of 200 units around the canvas centre, so its aspect is 1 and the
// expected crops depend only on the texture until a test resizes it.
class ArtOnCanvas : public ::testing::Test {
protected:
    ArtOnCanvas() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        holder = &root.CreateChild("Backdrop");
        holder->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -100}, {100, 100});
    }
    // Swaps in a texture of a chosen size after creation. Setting the texture on the image does
    // not recrop by itself, hence the explicit UpdateCrop.
    BattlePresentationArt& Art(int32_t textureWidth, int32_t textureHeight, bool alignTop) {
        auto& art = BattlePresentationArt::Create(*holder, "UI/BattlePresentation/Missing", alignTop);
        art.Image()->SetTexture({7, textureWidth, textureHeight, "Art"});
        art.UpdateCrop();
        return art;
    }
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    Platform::Canvas::Node* holder = nullptr;
};

TEST_F(ArtOnCanvas, CreateBuildsAFullNonRaycastingImage) {
    auto& art = BattlePresentationArt::Create(*holder, "UI/BattlePresentation/Missing", true);
    EXPECT_EQ(art.GetNode().Name(), "ImportedBattleArtwork");
    EXPECT_EQ(art.GetNode().Parent(), holder);
    EXPECT_EQ(art.GetNode().Transform().AnchorMin(), Platform::Vector2(0, 0));
    EXPECT_EQ(art.GetNode().Transform().AnchorMax(), Platform::Vector2(1, 1));
    ASSERT_NE(art.Image(), nullptr);
    EXPECT_FALSE(art.Image()->RaycastTarget());
    EXPECT_TRUE(art.AlignTop());
    // With no texture loaded, the image is tinted Navy instead of staying white.
    EXPECT_EQ(art.Image()->GetColor(), BattlefieldPresentationTheme::Navy);
    // A missing artwork texture leaves the crop untouched.
    ExpectUv(art.Image()->UvRect(), 0, 0, 1, 1, "missing");
}

TEST_F(ArtOnCanvas, CropsTheLoadedTextureAndZoomsNoLowerThanOne) {
    auto& art = Art(400, 200, false);
    ExpectUv(art.Image()->UvRect(), 0.25f, 0, 0.5f, 1, "2:1");
    // A zoom below 1 would ask for more than the texture holds, so it is raised to 1, and Zoom()
    // reports the raised value.
    art.SetZoom(0.5f);
    EXPECT_EQ(art.Zoom(), 1.0f);
    ExpectUv(art.Image()->UvRect(), 0.25f, 0, 0.5f, 1, "zoom 0.5");
    // SetZoom recrops at once; no UpdateCrop call or frame is needed in between.
    art.SetZoom(2);
    ExpectUv(art.Image()->UvRect(), 0.375f, 0.25f, 0.25f, 0.5f, "zoom 2");
}

TEST_F(ArtOnCanvas, RecropsWhenTheRectChangesSize) {
    auto& art = Art(100, 200, true);
    ExpectUv(art.Image()->UvRect(), 0, 0.5f, 1, 0.5f, "1:2 square");
    // The holder becomes 100 by 200, the same 1:2 shape as the texture, so the crop opens up to
    // the whole of it. The canvas update alone triggers this, without an engine frame.
    holder->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -100}, {50, 100});
    scene.UpdateCanvas();
    ExpectUv(art.Image()->UvRect(), 0, 0, 1, 1, "1:2 in 1:2");
}

TEST_F(ArtOnCanvas, RecropsEveryFrameWhileEnabled) {
    auto& art = Art(400, 200, false);
    // The new texture is tall where the old one was wide, so a crop left over from before would be
    // (0.25, 0, 0.5, 1) and fail.
    art.Image()->SetTexture({7, 100, 200, "Art"});
    engine.Frame(1.0 / 60.0);
    ExpectUv(art.Image()->UvRect(), 0, 0.25f, 1, 0.5f, "new texture");
    // Once disabled, the component must ignore the next texture: the crop for the tall one stays
    // although a wide one is now set.
    art.SetEnabled(false);
    art.Image()->SetTexture({7, 400, 200, "Art"});
    engine.Frame(1.0 / 60.0);
    ExpectUv(art.Image()->UvRect(), 0, 0.25f, 1, 0.5f, "disabled");
}

TEST_F(ArtOnCanvas, AZeroSizedRectLeavesTheCrop) {
    // The size is taken away before Art runs, so its UpdateCrop call meets a rect without an
    // aspect, 0 / 0. It has to keep the full crop even though the texture is valid.
    holder->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& art = Art(400, 200, false);
    ExpectUv(art.Image()->UvRect(), 0, 0, 1, 1, "no area");
}

// A quarter of 20 is 5; a quarter of 100 would be 25 and is held at 17. The side of 68 is the
// turning point, as 68 / 4 is exactly 17.
TEST(DuelPaperInset, CornerCutIsAQuarterOfTheShorterSideUpTo17) {
    EXPECT_EQ(DuelPaperInset::CornerCut(40, 20), 5.0f);
    EXPECT_EQ(DuelPaperInset::CornerCut(200, 100), 17.0f);
    EXPECT_EQ(DuelPaperInset::CornerCut(68, 100), 17.0f);
}

class InsetOnCanvas : public ArtOnCanvas {};

// The rect is 40 by 20, so the cut is 20 / 4 = 5. Corners start on the bottom edge at (-15, -10)
// and go up the left side, along the top and down the right; the indices below rely on that order.
TEST_F(InsetOnCanvas, IsAnOpaqueWhiteEightCornerFan) {
    holder->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-20, -10}, {20, 10});
    auto& inset = holder->AddComponent<DuelPaperInset>();
    // A translucent colour is set on purpose: the vertices must come out opaque white all the
    // same.
    inset.SetColor({0.2f, 0.3f, 0.4f, 0.5f});
    scene.UpdateCanvas();
    const auto& mesh = inset.GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 8u);
    ASSERT_EQ(mesh.TriangleCount(), 6u);
    const Platform::Vector2 expected[] = {{-15, -10}, {-20, -5}, {-20, 5}, {-15, 10},
                                          {15, 10},   {20, 5},   {20, -5}, {15, -10}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(mesh.vertices[i].position.XY(), expected[i]) << i;
        EXPECT_EQ(mesh.vertices[i].color, (Platform::Canvas::Color32{255, 255, 255, 255})) << i;
        EXPECT_EQ(mesh.vertices[i].uv0, Platform::Canvas::Vector4{}) << i;
    }
    // All triangles share corner 0 and take the next two in turn, (0, 1, 2) up to (0, 6, 7). A fan
    // over 8 corners needs 8 - 2 = 6 of them, which works because the outline is convex.
    for (uint32_t t = 0; t < 6; ++t) {
        EXPECT_EQ(mesh.indices[t * 3], 0u);
        EXPECT_EQ(mesh.indices[t * 3 + 1], t + 1);
        EXPECT_EQ(mesh.indices[t * 3 + 2], t + 2);
    }
}

TEST_F(InsetOnCanvas, AnEmptyRectHasNoMesh) {
    holder->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& inset = holder->AddComponent<DuelPaperInset>();
    scene.UpdateCanvas();
    // Rebuild is called directly, so the zero count is the result of a build on an empty rect and
    // not of a build that never ran.
    inset.Rebuild();
    EXPECT_EQ(inset.GetMesh().VertexCount(), 0u);
}

} // namespace
} // namespace Pelloran::Screens::Battle
