// Textures, sprites, materials and PNG files without a graphics device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/errors.h"
#include "platform/render/gl_window.h"
#include "platform/render/graphics_device.h"
#include "platform/render/png_codec.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Platform::Render {
namespace {

using Canvas::Color32;

// Follows one texture from writing to the point where its pixels can no longer be reached. Reads
// outside the picture are clamped, but writes outside it throw, as does a pixel array of the wrong
// length.
TEST(Texture2D, PixelsAreWrittenAndReadBottomRowFirstUntilMadeUnreadable) {
    NullGraphicsDevice device;
    auto t = device.CreateTexture(3, 2, TextureFormat::RGBA32, "Ink");
    t->SetPixel(2, 1, {10, 20, 30, 40});
    EXPECT_EQ(t->GetPixel(2, 1), (Color32{10, 20, 30, 40}));
    // Rows follow each other from the bottom, so (2, 1) in a texture 3 wide is at 1 * 3 + 2 = 5,
    // the last of six.
    EXPECT_EQ(t->GetPixels32()[5], (Color32{10, 20, 30, 40}));
    EXPECT_EQ(t->GetPixel(9, 9), (Color32{10, 20, 30, 40})); // clamped like sampling
    EXPECT_THROW(t->SetPixel(3, 0, {}), ArgumentOutOfRangeError);
    EXPECT_THROW(t->SetPixels32(std::vector<Color32>(5)), ArgumentError);
    EXPECT_EQ(t->Handle().width, 3);
    EXPECT_EQ(t->Handle().name, "Ink");
    // Passing true gives up the readable pixels for good: after it both reading and a further
    // Apply throw.
    t->Apply(true);
    EXPECT_FALSE(t->IsReadable());
    EXPECT_THROW(t->GetPixel(0, 0), InvalidOperationError);
    EXPECT_THROW(t->Apply(), InvalidOperationError);
}

// One byte is kept per pixel, so 2 x 2 takes 4 bytes. The colour written is lost and reads back as
// white, with only the alpha 200 surviving.
TEST(Texture2D, SingleChannelTexturesKeepAlpha) {
    NullGraphicsDevice device;
    auto t = device.CreateTexture(2, 2, TextureFormat::Alpha8, "Mask");
    t->SetPixel(1, 0, {1, 2, 3, 200});
    EXPECT_EQ(t->GetPixel(1, 0), (Color32{255, 255, 255, 200}));
    EXPECT_EQ(t->RawData().size(), 4u);
    EXPECT_THROW(device.CreateTexture(0, 4, TextureFormat::RGBA32, "Empty"), ArgumentOutOfRangeError);
}

TEST(Sprite, CutFromATextureWithPivotBorderAndName) {
    NullGraphicsDevice device;
    auto t = device.CreateTexture(64, 32, TextureFormat::RGBA32, "Sheet");
    auto s = CreateSprite(*t, {32, 0, 32, 32}, {0.5f, 0.08f}, 128.0f, {4, 5, 6, 7}, "Sheet_Right");
    EXPECT_EQ(s->name, "Sheet_Right");
    EXPECT_EQ(s->texture.id, t->Id());
    // Texture coordinates are shares of the whole texture: 32 of 64 pixels is 0.5. The pivot, by
    // contrast, is kept as the fraction given.
    EXPECT_FLOAT_EQ(s->UvRect().x, 0.5f);
    EXPECT_FLOAT_EQ(s->pivot.y, 0.08f);
    EXPECT_TRUE(s->HasBorder());
    // Without a name of its own a sprite takes the texture's.
    EXPECT_EQ(CreateSprite(*t, {0, 0, 8, 8})->name, "Sheet");

    struct Bad {
        Rect rect;
        Canvas::Vector4 border;
        float ppu;
    };
    // Each row breaks one rule and keeps the others: 40 + 32 = 72 passes the width of 64, and
    // borders of 5 + 5 = 10 do not fit into 8.
    const Bad cases[] = {
        {{40, 0, 32, 32}, {}, 100},        // past the right edge
        {{0, 0, 0, 8}, {}, 100},           // empty
        {{0, 0, 8, 8}, {5, 0, 5, 0}, 100}, // borders wider than the sprite
        {{0, 0, 8, 8}, {}, 0},             // no pixels per unit
    };
    for (const Bad& b : cases)
        EXPECT_THROW(CreateSprite(*t, b.rect, {0.5f, 0.5f}, b.ppu, b.border), ArgumentOutOfRangeError);
}

// Code that draws can run on this device without special cases: reading a target succeeds and
// fills 8 x 8 = 64 pixels. Shaders are the exception. The lookup gives null, and a material cannot
// be made from that.
TEST(NullGraphicsDevice, HasNoShadersAndReadsTargetsBackEmpty) {
    NullGraphicsDevice device;
    EXPECT_TRUE(device.IsNullDevice());
    EXPECT_EQ(device.FindShader("UI/Default"), nullptr);
    EXPECT_THROW(device.CreateMaterial(nullptr, "None"), ArgumentNullError);
    auto target = device.CreateRenderTarget(8, 8, "Sample");
    std::vector<Color32> px;
    ASSERT_TRUE(device.ReadPixels(*target, px));
    EXPECT_EQ(px.size(), 64u);
    EXPECT_EQ(device.WhiteTexture().GetPixel(0, 0), (Color32{255, 255, 255, 255}));
}

TEST(Material, PropertiesByNameAndDestruction) {
    // Built directly, since a material needs a shader but no device.
    auto shader = std::make_shared<Shader>("UI/Modules/ModuleSilhouette", BlendMode::Alpha, 0);
    Material m(7, shader, "ModuleOutline_m1");
    m.SetVector("_Cell", {0.25f, 0.5f, 0.25f, 0.5f});
    m.SetColor("_OutlineColor", {1, 0.5f, 0, 1});
    m.SetFloat("_Thickness", 8);
    EXPECT_EQ(m.GetVector("_Cell").y, 0.5f);
    EXPECT_EQ(m.GetColor("_OutlineColor").g, 0.5f);
    EXPECT_EQ(m.GetFloat("_Thickness"), 8.0f);
    // A property that was never set reads as zero and does not throw.
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(m.Hidden());
    EXPECT_EQ(m.Handle().id, 7u);
    // Destroying leaves the object itself usable for questions, but its handle turns to id 0, so
    // it no longer names the material.
    m.Destroy();
    EXPECT_TRUE(m.IsDestroyed());
    EXPECT_EQ(m.Handle().id, 0u);
}

TEST(PngCodec, RoundTripKeepsPixelsAndRowOrder) {
    PngImage image;
    image.Width = 3;
    image.Height = 2;
    // The two rows differ in each pixel, so a swapped row or column would show. A row is 3 x 4 =
    // 12 bytes.
    image.Pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0,  255, 128, // bottom row
                    1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12}; // top row
    const Pelloran::Testing::TempFolder folder;
    const auto file = folder.Path() / "pelloran-png-roundtrip.png";
    std::string error;
    ASSERT_TRUE(PngCodec::EncodeFile(file, image, error)) << error;
    PngImage back;
    ASSERT_TRUE(PngCodec::DecodeFile(file, back, error)) << error;
    EXPECT_EQ(back.Width, 3);
    EXPECT_EQ(back.Height, 2);
    EXPECT_EQ(back.Pixels, image.Pixels);

    // A texture loaded from it has the same bottom row.
    NullGraphicsDevice device;
    auto t = device.LoadPng(file, FilterMode::Point);
    ASSERT_TRUE(t);
    // PNG stores the top row first, so a round trip alone could hide a flip made both ways. This
    // ties the third pixel of the first row above to y = 0.
    EXPECT_EQ(t->GetPixel(2, 0), (Color32{0, 0, 255, 128}));
    // The texture is named after the file, without its folder or extension.
    EXPECT_EQ(t->Name(), "pelloran-png-roundtrip");
}

TEST(PngCodec, BadInputIsAnError) {
    std::string error;
    PngImage image;
    EXPECT_FALSE(PngCodec::Decode({}, image, error));
    // Starts like a PNG but ends before the eight-byte signature is complete.
    EXPECT_FALSE(PngCodec::Decode({0x89, 'P', 'N', 'G', 1, 2, 3}, image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PngCodec::DecodeFile("/nonexistent/picture.png", image, error));
    PngImage wrong;
    wrong.Width = 2;
    wrong.Height = 2;
    // 2 x 2 pixels of four bytes need 16 bytes, so 3 do not match the stated size.
    wrong.Pixels.resize(3);
    EXPECT_FALSE(PngCodec::EncodeFile(std::filesystem::temp_directory_path() / "pelloran-bad.png", wrong, error));
    NullGraphicsDevice device;
    EXPECT_EQ(device.LoadPng("/nonexistent/picture.png"), nullptr);
}

// The window keeps the reference's 9:16 shape, and fractions are cut off. A height of 1080 allows
// a width of 607.5, so 607, and a width of 500 allows a height of 888.9, so 888. The tighter side
// decides.
TEST(GlWindow, PortraitFitsTheDisplayWithoutGrowing) {
    struct Case {
        Vector2Int available, expected;
    };
    const Case cases[] = {
        {{1920, 1080}, {607, 1080}},  {{1280, 1024}, {576, 1024}},
        {{4000, 4000}, {1080, 1920}},                         // never larger than the reference
        {{500, 2000}, {500, 888}},    {{0, 0}, {1080, 1920}}, // unknown display
    };
    for (const Case& c : cases) {
        const Vector2Int got = GlWindow::FitToArea({1080, 1920}, c.available);
        EXPECT_EQ(got, c.expected) << c.available.x << " x " << c.available.y;
    }
}

} // namespace
} // namespace Pelloran::Platform::Render
