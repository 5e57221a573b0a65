// Shaders and materials by resource path, read-back, screenshots and text, on the GL device.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/canvas/text.h"
#include "platform/render/png_codec.h"
#include "platform/render/sdf_text_layout.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Platform::Render::Testing {
namespace {

using Canvas::Color32;

// An asset folder on disk for one test. The database is pointed at root, so what Write puts there
// is found by a path relative to it.
class TempAssets {
public:
    TempAssets() { std::filesystem::create_directories(root / "Shaders"); }
    // Missing parent folders are made first, since an output stream does not create them. The
    // stream is a temporary that closes at the end of its statement, so the file is complete when
    // Write returns.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // Declared before root, whose initializer asks it for the path; members are built in this
    // order and both are ready when the constructor body runs.
    Pelloran::Testing::TempFolder folder{"pelloran-render"};
    std::filesystem::path root = folder.Path();
};

class GlDeviceTest : public GlCanvasTest {};

// The fixture's renderer reads the default assets, so this test builds another one over its own
// folder and then sets up target, scene and root again.
TEST_F(GlDeviceTest, AuthoredShaderDrawsWithMaterialProperties) {
    TempAssets assets;
    assets.Write(
        "Shaders/TestTint.json",
        R"({"$type": "Shader", "Fragment": "uniform vec4 _Tint;\nvoid main() { UiFinish(_Tint * v_color); }"})");
    assets.Write("Shaders/Broken.json", R"({"$type": "Shader", "Fragment": "void main() { this is not glsl }"})");
    assets.Write("Shaders/NotAShader.json", R"({"$type": "Texture"})");
    AssetDatabase db(assets.root);
    // The scene goes before the renderer it was drawn with, the same order as in TearDown.
    scene.reset();
    renderer = std::make_unique<GlRenderer>(db);
    target = renderer->CreateRenderTarget(Width, Height, "TestTarget");
    renderer->SetActiveRenderTarget(target);
    scene = std::make_unique<Canvas::Scene>(engine);
    root = &scene->CreateRoot("Canvas");
    root->AddComponent<Canvas::Canvas>();

    // A failed lookup gives null whether the file is missing, its source does not compile or its
    // type is not a shader. Paths leave out the .json ending.
    EXPECT_EQ(renderer->FindShader("Shaders/Missing"), nullptr);
    EXPECT_EQ(renderer->FindShader("Shaders/Broken"), nullptr); // does not build: unsupported
    EXPECT_EQ(renderer->FindShader("Shaders/NotAShader"), nullptr);
    EXPECT_EQ(renderer->FindShader("../Shaders/TestTint"), nullptr); // not a safe path
    auto shader = renderer->FindShader("Shaders/TestTint");
    ASSERT_NE(shader, nullptr);
    // Asking again yields the same object, so shaders can be compared by pointer. UI/Default
    // resolves although this folder holds no such file.
    EXPECT_EQ(renderer->FindShader("Shaders/TestTint"), shader);
    EXPECT_NE(renderer->FindShader("UI/Default"), nullptr);

    auto material = renderer->CreateMaterial(shader, "TintMaterial");
    // The shader multiplies the tint by the vertex colour. The panel is white, so blue times white
    // stays blue.
    material->SetColor("_Tint", {0, 0, 1, 1});
    EXPECT_EQ(material->GetColor("_Tint").b, 1.0f);
    auto& image = Panel(*root, "Tinted", {0, 0, 200, 160}, {1, 1, 1, 1});
    image.SetMaterial(material->Handle());
    Draw();
    EXPECT_TRUE(Near(At(100, 80), Blue));

    // A destroyed material draws as the default one.
    material->Destroy();
    EXPECT_TRUE(material->IsDestroyed());
    // The image still holds the same handle, so it is marked dirty by hand. White is the panel's
    // own colour with no tint applied.
    image.SetMaterialDirty();
    Draw();
    EXPECT_TRUE(Near(At(100, 80), White));
}

TEST_F(GlDeviceTest, BlitIntoASmallTargetAndReadItBack) {
    // Left half red, right half blue; the window of the right half lands in the 8 x 8 target.
    auto tex = renderer->CreateTexture(4, 4, TextureFormat::RGBA32, "Halves", FilterMode::Point);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) tex->SetPixel(x, y, x < 2 ? Red : Blue);
    tex->Apply();
    auto small = renderer->CreateRenderTarget(8, 8, "Sample");
    ASSERT_TRUE(small);
    // Scale 0.5 and offset 0.5 map the target's 0 to 1 across onto 0.5 to 1 of the source, which
    // is texel columns 2 and 3, both blue.
    renderer->Blit(tex->Handle(), *small, {0.5f, 1.0f}, {0.5f, 0.0f});
    auto copy = renderer->ReadPixelsToTexture(*small, "SampleCopy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Width(), 8);
    for (const Color32& c : copy->GetPixels32()) EXPECT_TRUE(Near(c, Blue));
    renderer->Blit(tex->Handle(), *small, {1.0f, 1.0f}, {0.0f, 0.0f});
    std::vector<Color32> px;
    ASSERT_TRUE(renderer->ReadPixels(*small, px));
    // Pixels are stored row by row, 8 to a row: index 33 is column 1 of row 4, in the left half,
    // and index 38 is column 6, in the right half.
    EXPECT_TRUE(Near(px[8 * 4 + 1], Red));
    EXPECT_TRUE(Near(px[8 * 4 + 6], Blue));
    // The active target is left as it was.
    EXPECT_EQ(renderer->ActiveRenderTarget(), target);
}

TEST_F(GlDeviceTest, ScreenshotOfTheWindowIsAPngWithTheDrawnPixels) {
    // With no active target the renderer draws to the window.
    renderer->SetActiveRenderTarget(nullptr);
    const Vector2Int size = window->DrawableSize();
    renderer->SetScreenSize(size.x, size.y);
    engine.SetScreenSize(size.x, size.y);
    Panel(*root, "Left", {0, 0, size.x / 2.0f, static_cast<float>(size.y)}, {1, 0, 0, 1});
    Panel(*root, "Top", {0, size.y * 0.75f, static_cast<float>(size.x), size.y * 0.25f}, {0, 1, 0, 1});
    scene->UpdateCanvas();
    // The fixture's Draw is not used here, because it reads back the offscreen target, which this
    // test does not draw to.
    renderer->Render(scene->GetDrawList());
    const Pelloran::Testing::TempFolder folder;
    const auto file = folder.Path() / "pelloran-render-screenshot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    PngImage image;
    std::string error;
    ASSERT_TRUE(PngCodec::DecodeFile(file, image, error)) << error;
    ASSERT_EQ(image.Width, size.x);
    ASSERT_EQ(image.Height, size.y);
    auto px = [&](int32_t x, int32_t y) {
        const uint8_t* p = &image.Pixels[static_cast<size_t>((y * image.Width + x) * 4)];
        return Color32{p[0], p[1], p[2], p[3]};
    };
    // The probes at a quarter of the height lie below the green band, which starts at three
    // quarters. The one three quarters across is also past the red half, so it shows the clear
    // colour.
    EXPECT_TRUE(Near(px(size.x / 4, size.y / 4), Red));
    EXPECT_TRUE(Near(px(size.x * 3 / 4, size.y / 4), Black));
    EXPECT_TRUE(Near(px(size.x * 3 / 4, size.y * 7 / 8), Green)); // rows are kept bottom first
}

TEST_F(GlDeviceTest, TraditionalChineseTextLeavesInkInEveryGlyphBox) {
    auto layout = std::make_shared<SdfTextLayout>(*renderer);
    if (!layout->HasCharacters({}, "合作共鳴"))
        PELLORAN_TEST_UNAVAILABLE()
            << "No Traditional Chinese font is installed (scripts/install-deps installs fonts-noto-cjk)";
    scene->SetTextLayout(layout);
    auto& text = Box(*root, "Title", {0, 40, 200, 80}).AddComponent<Canvas::Text>();
    text.SetFontSize(40);
    text.SetAlignment(Canvas::TextAnchor::MiddleCenter);
    text.SetText("合作共鳴");
    Draw();
    const Canvas::Mesh& mesh = text.GetMesh();
    // Each glyph has four vertices in a row, so glyph g starts at g * 4, and its vertices 0 and 2
    // are opposite corners of the box.
    ASSERT_EQ(mesh.VertexCount(), 16u); // four glyph quads
    EXPECT_NE(text.MainTexture(), 0u);
    for (size_t g = 0; g < 4; ++g) {
        // Mesh positions are local to the text's node. Canvas units are pixels here, so world
        // positions can be used as probe coordinates.
        const Canvas::Matrix2D toScreen = text.Transform().LocalToWorld();
        const Vector2 lo = toScreen.Apply(mesh.vertices[g * 4].position.XY());
        const Vector2 hi = toScreen.Apply(mesh.vertices[g * 4 + 2].position.XY());
        ASSERT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= Width && hi.y <= Height) << "glyph " << g << " off the target";
        int ink = 0, total = 0;
        for (int32_t y = static_cast<int32_t>(lo.y); y < static_cast<int32_t>(hi.y); ++y)
            for (int32_t x = static_cast<int32_t>(lo.x); x < static_cast<int32_t>(hi.x); ++x) {
                ++total;
                if (At(x, y).r > 128) ++ink;
            }
        // Bounds on both sides catch an empty box as well as a solid block. A box of 1600 pixels
        // needs more than 160 and fewer than 1440 inked ones.
        EXPECT_GT(ink, total / 10) << "glyph " << g;
        EXPECT_LT(ink, total * 9 / 10) << "glyph " << g;
    }
    // Nothing is drawn away from the line.
    EXPECT_TRUE(Near(At(100, 10), Black));
    EXPECT_TRUE(Near(At(100, 150), Black));

    // An outline material on the text shader draws a ring of its colour around the glyphs.
    auto outlined = renderer->CreateMaterial(renderer->FindShader("UI/SdfText"), "Outlined");
    outlined->SetColor("_OutlineColor", {0, 0, 1, 1});
    outlined->SetFloat("_OutlineWidth", 3.0f);
    text.SetMaterial(outlined->Handle());
    Draw();
    int blue = 0;
    // Low red keeps out the glyph bodies, which were counted as ink by their red, and high blue
    // keeps out the black background.
    for (const Color32& c : pixels)
        if (c.b > 200 && c.r < 60) ++blue;
    EXPECT_GT(blue, 200);
}

TEST_F(GlDeviceTest, TextureFilterAndSingleChannelTextures) {
    auto alpha = renderer->CreateTexture(2, 1, TextureFormat::Alpha8, "Coverage", FilterMode::Point);
    // Both texels are written black and differ in alpha only; the green comes from the graphic's
    // colour, with the texture acting as coverage.
    alpha->SetPixel(0, 0, {0, 0, 0, 0});
    alpha->SetPixel(1, 0, {0, 0, 0, 255});
    alpha->Apply();
    auto& raw = Box(*root, "Coverage", {0, 0, 200, 160}).AddComponent<Canvas::RawImage>();
    raw.SetTexture(alpha->Handle());
    raw.SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(50, 80), Black));
    EXPECT_TRUE(Near(At(150, 80), Green));
    alpha->SetFilter(FilterMode::Bilinear);
    Draw();
    // Each texel spans 100 pixels, with centres at 50 and 150. Filtered bilinearly, x = 100 is
    // halfway between them, so green should be near 128. The new filter takes effect without
    // another Apply.
    const Color32 middle = At(100, 80);
    EXPECT_GT(middle.g, 60);
    EXPECT_LT(middle.g, 200);
}

} // namespace
} // namespace Pelloran::Platform::Render::Testing
