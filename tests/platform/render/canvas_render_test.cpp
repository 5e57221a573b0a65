// The canvas drawn by the GL renderer into an offscreen target, checked at probe points.
#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/canvas/text.h"
#include "platform/render/png_codec.h"
#include "tests/platform/render/gl_fixture.h"

namespace Pelloran::Platform::Render::Testing {
namespace {

using Canvas::Color32;

std::shared_ptr<Texture2D> Solid(GlRenderer& r, int32_t w, int32_t h, Color32 c, FilterMode f = FilterMode::Point) {
    auto t = r.CreateTexture(w, h, TextureFormat::RGBA32, "Solid", f);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t;
}

TEST_F(GlCanvasTest, ImagesAndRawImagesDrawTheirColoursAndTexels) {
    Panel(*root, "Red", {0, 0, 100, 160}, {1, 0, 0, 1});
    // A 2 x 2 texture, point filtered: row 0 is the bottom.
    auto tex = renderer->CreateTexture(2, 2, TextureFormat::RGBA32, "Quads", FilterMode::Point);
    tex->SetPixel(0, 0, Green);
    tex->SetPixel(1, 0, Blue);
    tex->SetPixel(0, 1, White);
    tex->SetPixel(1, 1, {255, 255, 0, 255});
    tex->Apply(true);
    EXPECT_FALSE(tex->IsReadable());
    auto& raw = Box(*root, "Raw", {100, 0, 100, 160}).AddComponent<Canvas::RawImage>();
    raw.SetTexture(tex->Handle());
    // Half transparent blue over the red.
    Panel(*root, "Veil", {0, 120, 50, 40}, {0, 0, 1, 0.5f});
    Draw();
    EXPECT_TRUE(Near(At(20, 20), Red));
    EXPECT_TRUE(Near(At(120, 20), Green));
    EXPECT_TRUE(Near(At(180, 20), Blue));
    EXPECT_TRUE(Near(At(120, 140), White));
    EXPECT_TRUE(Near(At(180, 140), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(20, 140), {128, 0, 127, 255}, 4));
}

TEST_F(GlCanvasTest, SlicedSpriteKeepsItsBordersAndCanDropItsCentre) {
    // 16 x 16: a blue frame 6 pixels wide around green.
    auto tex = renderer->CreateTexture(16, 16, TextureFormat::RGBA32, "Frame", FilterMode::Point);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) tex->SetPixel(x, y, (x < 6 || x >= 10 || y < 6 || y >= 10) ? Blue : Green);
    tex->Apply();
    // 10 pixels per unit: each sprite pixel is 10 canvas units, so the border is 60 wide.
    auto sprite = CreateSprite(*tex, {0, 0, 16, 16}, {0.5f, 0.5f}, 10.0f, {6, 6, 6, 6}, "Frame");
    auto& filled = Panel(*root, "Filled", {0, 0, 190, 150}, {1, 1, 1, 1});
    filled.SetSprite(sprite);
    filled.SetType(Canvas::ImageType::Sliced);
    Draw();
    EXPECT_TRUE(Near(At(30, 30), Blue));   // corner
    EXPECT_TRUE(Near(At(95, 20), Blue));   // bottom edge, stretched
    EXPECT_TRUE(Near(At(170, 75), Blue));  // right edge
    EXPECT_TRUE(Near(At(95, 75), Green));  // centre, stretched
    EXPECT_TRUE(Near(At(195, 75), Black)); // outside

    filled.SetFillCenter(false);
    Draw();
    EXPECT_TRUE(Near(At(95, 75), Black));
    EXPECT_TRUE(Near(At(30, 30), Blue));
}

TEST_F(GlCanvasTest, StencilMaskClipsChildrenToTheVisiblePixelsOfItsGraphic) {
    // The mask's shape: the right half of its texture is opaque.
    auto shape = renderer->CreateTexture(2, 1, TextureFormat::RGBA32, "HalfShape", FilterMode::Point);
    shape->SetPixel(0, 0, {255, 255, 255, 0});
    shape->SetPixel(1, 0, White);
    shape->Apply();
    auto& maskImage = Panel(*root, "Mask", {0, 0, 200, 160}, {1, 1, 1, 1});
    maskImage.SetSprite(CreateSprite(*shape, {0, 0, 2, 1}));
    auto& mask = maskImage.GetNode().AddComponent<Canvas::Mask>();
    mask.SetShowMaskGraphic(false);
    auto& inside = Panel(maskImage.GetNode(), "Inside", {0, 0, 200, 160}, {1, 0, 0, 1});
    // A graphic that is not maskable ignores the mask.
    auto& free = Panel(maskImage.GetNode(), "Free", {0, 0, 40, 20}, {0, 1, 0, 1});
    free.SetMaskable(false);
    // A sibling drawn after the mask is not clipped.
    Panel(*root, "After", {0, 140, 200, 20}, {0, 0, 1, 1});
    Draw();
    EXPECT_TRUE(Near(At(60, 80), Black)); // left half: masked away, and the mask itself is hidden
    EXPECT_TRUE(Near(At(150, 80), Red));
    EXPECT_TRUE(Near(At(10, 10), Green));
    EXPECT_TRUE(Near(At(40, 150), Blue));
    EXPECT_TRUE(Near(At(160, 150), Blue));
    (void)inside;

    mask.SetShowMaskGraphic(true);
    Draw();
    EXPECT_TRUE(Near(At(150, 80), Red));
    EXPECT_TRUE(Near(At(60, 80), Black)); // the shape's own transparent half stays clear
}

// Disc masks that hide themselves are clipped to by the shape stage instead of the stencil: the
// picture is the stencil's to the pixel (soft mask edges, a turned and scaled mask, a child that is not
// maskable, children of two textures) in fewer draws.
TEST_F(GlCanvasTest, QuadMasksDrawnWithoutTheStencilKeepItsPicture) {
    ASSERT_TRUE(renderer->ShapesSupported());
    // A disc whose alpha falls off over its rim; bilinear, so the mask's edge is a ramp to threshold.
    auto disc = renderer->CreateTexture(8, 8, TextureFormat::RGBA32, "Disc");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 3.5f, static_cast<float>(y) - 3.5f);
            const float a = std::clamp(4.0f - d, 0.0f, 1.0f);
            disc->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255.0f + 0.5f)});
        }
    disc->Apply();
    auto stripes = renderer->CreateTexture(2, 2, TextureFormat::RGBA32, "Stripes", FilterMode::Point);
    stripes->SetPixel(0, 0, Red);
    stripes->SetPixel(1, 0, Green);
    stripes->SetPixel(0, 1, Blue);
    stripes->SetPixel(1, 1, White);
    stripes->Apply();
    const Canvas::SpriteRef discSprite = CreateSprite(*disc, {0, 0, 8, 8});
    const Canvas::SpriteRef stripeSprite = CreateSprite(*stripes, {0, 0, 2, 2});
    for (int i = 0; i < 4; ++i) {
        const float x = 8.0f + 47.0f * static_cast<float>(i);
        Panel(*root, "Frame", {x - 3, 37, 50, 50}, {0.2f, 0.3f, 0.9f, 1}).SetSprite(discSprite);
        auto& mask = Panel(*root, "Mask", {x, 40, 44, 44}, {1, 1, 1, 0.6f + 0.1f * static_cast<float>(i)});
        mask.SetSprite(discSprite);
        mask.GetNode().AddComponent<Canvas::Mask>().SetShowMaskGraphic(false);
        if (i == 2) {
            mask.Transform().SetRotation(30.0f);
            mask.Transform().SetLocalScale({1.2f, 0.8f, 1});
        }
        Panel(mask.GetNode(), "Body", {-6, -4, 50, 56}, {1, 1, 1, 0.9f}).SetSprite(stripeSprite);
        Panel(mask.GetNode(), "Plain", {10, 20, 40, 10}, {1, 0.5f, 0, 0.8f});
        if (i == 1) Panel(mask.GetNode(), "Free", {30, 30, 20, 20}, {0, 1, 1, 1}).SetMaskable(false);
        Panel(*root, "Over", {x + 20, 80, 40, 20}, {0.9f, 0.9f, 0.1f, 0.5f});
    }
    Draw();
    const int32_t draws = renderer->LastFrameStats().drawCalls;
    const std::vector<Canvas::Color32> analytic = pixels;
    renderer->SetShapeDrawing(false);
    Draw();
    const int32_t stencilDraws = renderer->LastFrameStats().drawCalls;
    renderer->SetShapeDrawing(true);
    int32_t differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (!Near(pixels[i], analytic[i], 1)) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_LT(draws, stencilDraws);
    // The masks did their work: in a mask's corner, outside its disc, the body's red does not show; at
    // its centre the body does.
    EXPECT_LT(At(10, 42).r, 20);
    EXPECT_GT(At(30, 62).r, 100);
}

TEST_F(GlCanvasTest, NestedStencilMasksIntersect) {
    auto& outer = Panel(*root, "Outer", {0, 0, 120, 160}, {1, 1, 1, 1});
    outer.GetNode().AddComponent<Canvas::Mask>().SetShowMaskGraphic(false);
    auto& inner = Panel(outer.GetNode(), "Inner", {80, 0, 120, 160}, {1, 1, 1, 1});
    inner.GetNode().AddComponent<Canvas::Mask>().SetShowMaskGraphic(false);
    Panel(inner.GetNode(), "Fill", {0, 0, 200, 160}, {0, 1, 0, 1});
    // After the inner mask is popped, the outer mask still clips.
    Panel(outer.GetNode(), "Late", {0, 0, 200, 30}, {1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(100, 80), Green));
    EXPECT_TRUE(Near(At(40, 80), Black));
    EXPECT_TRUE(Near(At(160, 80), Black));
    EXPECT_TRUE(Near(At(40, 15), Red));
    EXPECT_TRUE(Near(At(160, 15), Black));
}

TEST_F(GlCanvasTest, SoftRectMaskFadesAcrossItsEdgeSoftness) {
    Canvas::Node& view = Box(*root, "Viewport", {40, 0, 120, 160});
    view.AddComponent<Canvas::RectMask>().SetSoftness({24, 0});
    Panel(view, "Content", {-40, 0, 200, 160}, {1, 1, 1, 1});
    Draw();
    EXPECT_TRUE(Near(At(20, 80), Black)); // outside the clip
    EXPECT_TRUE(Near(At(180, 80), Black));
    EXPECT_TRUE(Near(At(100, 80), White)); // well inside
    const Color32 edge = At(52, 80);       // 12 of 24 pixels in: about half
    EXPECT_GT(edge.r, 90);
    EXPECT_LT(edge.r, 170);
    EXPECT_LT(At(44, 80).r, At(52, 80).r);
    EXPECT_TRUE(Near(At(100, 1), White)); // no softness vertically
}

TEST_F(GlCanvasTest, SortingCanvasesDrawByOrderNotByTreePosition) {
    Canvas::Node& high = Box(*root, "High", {0, 0, 120, 160});
    auto& highCanvas = high.AddComponent<Canvas::Canvas>();
    highCanvas.SetOverrideSorting(true);
    highCanvas.SetSortingOrder(120);
    Panel(high, "Green", {0, 0, 120, 160}, {0, 1, 0, 1});
    Canvas::Node& low = Box(*root, "Low", {80, 0, 120, 160});
    auto& lowCanvas = low.AddComponent<Canvas::Canvas>();
    lowCanvas.SetOverrideSorting(true);
    lowCanvas.SetSortingOrder(110);
    Panel(low, "Red", {0, 0, 120, 160}, {1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(100, 80), Green)); // the overlap belongs to the higher order
    EXPECT_TRUE(Near(At(160, 80), Red));

    lowCanvas.SetSortingOrder(130);
    Draw();
    EXPECT_TRUE(Near(At(100, 80), Red));
}

// A graphic whose mesh is built in code: one triangle with a colour per corner and a four-part uv.
class Wedge final : public Canvas::Graphic {
protected:
    void OnPopulateMesh(Canvas::Mesh& mesh) override {
        const Rect r = GetPixelAdjustedRect();
        mesh.AddVertex({{r.xMin(), r.yMin(), 0}, {255, 0, 0, 255}, {0, 0, 0.25f, 0.75f}});
        mesh.AddVertex({{r.xMax(), r.yMin(), 0}, {255, 0, 0, 255}, {0, 0, 0.25f, 0.75f}});
        mesh.AddVertex({{r.xMin(), r.yMax(), 0}, {0, 0, 255, 255}, {0, 0, 0.25f, 0.75f}});
        mesh.AddTriangle(0, 1, 2);
    }
};

TEST_F(GlCanvasTest, CodeBuiltMeshDrawsItsTrianglesWithVertexColours) {
    Box(*root, "Wedge", {0, 0, 200, 160}).AddComponent<Wedge>();
    Draw();
    const Color32 nearBottom = At(20, 5);
    EXPECT_GT(nearBottom.r, 220);
    EXPECT_LT(nearBottom.b, 30);
    const Color32 nearTop = At(3, 150);
    EXPECT_GT(nearTop.b, 200);
    EXPECT_TRUE(Near(At(190, 150), Black)); // beyond the hypotenuse
}

TEST_F(GlCanvasTest, RendererColourAndGroupAlphaMultiplyTheMesh) {
    auto& image = Panel(*root, "Tinted", {0, 0, 200, 160}, {1, 1, 1, 1});
    image.SetRendererColor({0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(100, 80), Green));
    image.GetNode().AddComponent<Canvas::CanvasGroup>().SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(Near(At(100, 80), {0, 128, 0, 255}, 4));
}

TEST_F(GlCanvasTest, DrawsThatShareStateAreBatched) {
    auto atlas = Solid(*renderer, 4, 4, White);
    auto other = Solid(*renderer, 4, 4, Red);
    auto sprite = CreateSprite(*atlas, {0, 0, 4, 4});
    auto otherSprite = CreateSprite(*other, {0, 0, 4, 4});
    std::vector<Canvas::Image*> images;
    for (int i = 0; i < 40; ++i) {
        auto& im = Panel(*root, "Cell", {static_cast<float>(i % 10) * 20, static_cast<float>(i / 10) * 20, 18, 18},
                         {1, 1, 1, 1});
        im.SetSprite(sprite);
        images.push_back(&im);
    }
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().commands, 40);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer->LastFrameStats().triangles, 80);

    // Every other cell on another texture: the cells do not overlap, so each texture is one batch.
    for (size_t i = 0; i < images.size(); i += 2) images[i]->SetSprite(otherSprite);
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 2);
    EXPECT_TRUE(Near(At(10, 10), Red));
    EXPECT_TRUE(Near(At(30, 10), White));
    // In list order, each switch is a new batch.
    renderer->SetBatchReordering(false);
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 40);
    EXPECT_TRUE(Near(At(10, 10), Red));
}

TEST_F(GlCanvasTest, RenderTargetIsDrawableOnTheCanvas) {
    auto picture = renderer->CreateRenderTarget(8, 8, "Preview");
    ASSERT_TRUE(picture);
    auto green = Solid(*renderer, 1, 1, Green);
    renderer->Blit(green->Handle(), *picture, {1, 1}, {0, 0});
    auto& raw = Box(*root, "Preview", {50, 40, 100, 80}).AddComponent<Canvas::RawImage>();
    raw.SetTexture(picture->Handle());
    Draw();
    EXPECT_TRUE(Near(At(100, 80), Green));
    EXPECT_TRUE(Near(At(20, 80), Black));
}

} // namespace
} // namespace Pelloran::Platform::Render::Testing
