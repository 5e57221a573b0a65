// The star-badge ink: the luminance rule, the authored table and sampling the ball's centre.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/graphics_device.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ball_star_contrast.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Color32;

// Checks which of two ink palettes a star badge gets on a ball. ForColor decides from the linear
// luminance of a colour. Sample obtains that colour by blitting the middle of the ball's sprite
// through the device attached to UiKit and weighing the pixels by alpha, and turns to the record's
// fallback colour when that yields nothing. ParseAuthored reads a table of ready choices, and
// BodyKey writes keys of the same shape as those in it. Resolve remembers its answer per record
// until Invalidate is called.
constexpr Color Ink{0.025f, 0.035f, 0.07f, 1.0f};
const BallStarContrast::Palette Dark{Ink, Color::White()};  // dark ink with a white edge
const BallStarContrast::Palette Light{Color::White(), Ink}; // white ink with a dark edge

// The switch lies between the two greys, at a linear luminance above 0.171 and below 0.214. Pure
// green and pure blue have the same plain average but fall on different sides, so the channels
// must be weighted.
TEST(BallStarContrast, ChoosesInkByLinearLuminance) {
    struct Case {
        Color centre;
        BallStarContrast::Palette expected;
    } cases[] = {
        {Color::White(), Dark},
        {Color::Black(), Light},
        {{0.5f, 0.5f, 0.5f, 1}, Dark},     // about 0.214 in linear light
        {{0.45f, 0.45f, 0.45f, 1}, Light}, // about 0.171
        {{0.45f, 0.45f, 0.45f, 0}, Light}, // alpha is ignored
        {{0, 1, 0, 1}, Dark},
        {{0, 0, 1, 1}, Light},
    };
    for (const Case& c : cases) EXPECT_EQ(BallStarContrast::ForColor(c.centre), c.expected) << c.centre.r;
}

// A line counts when it starts with a capital W or D, then a blank, then a non-empty key. Unknown
// letters, a missing blank, an empty key and a lower-case letter are skipped without failing the
// rest.
TEST(BallStarContrast, ParsesTheAuthoredTable) {
    const auto table = BallStarContrast::ParseAuthored("W Ball_A/1.00000/0.00000/0.00000\r\r\n"
                                                       "D Ball_B/1.00000/0.00000/0.00000\n"
                                                       "X Ball_C/1.00000/0.00000/0.00000\n"
                                                       "WBall_D\n"
                                                       "W \n"
                                                       "d Ball_E\n"
                                                       "D Ball_A/1.00000/0.00000/0.00000");
    // Two entries also prove that both carriage returns were stripped from the first line.
    // Otherwise its key would differ from the last line's and make a third entry.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("Ball_A/1.00000/0.00000/0.00000"), Dark); // the later line wins
    EXPECT_EQ(table.at("Ball_B/1.00000/0.00000/0.00000"), Dark);
    EXPECT_EQ(BallStarContrast::ParseAuthored("W Ball_W\r").at("Ball_W"), Light);
    EXPECT_TRUE(BallStarContrast::ParseAuthored("").empty());
}

TEST(BallStarContrast, BodyKeyWritesFiveDecimalsOfScaleAndCentre) {
    Core::Units::BallVisualDefinition v;
    v.bodyScale = 1.25f;
    v.bodyOffset = {-0.125f, 0.1f};
    // The order is name, scale, offset x, offset y. The number of decimals is part of the key:
    // 1.25 must be written as 1.25000 to match a table entry by text.
    EXPECT_EQ(BallStarContrast::BodyKey("Ball_Arc", v), "Ball_Arc/1.25000/-0.12500/0.10000");
    v.frameSprite = "Art/Frame"; // the shared framed shift is zero
    EXPECT_EQ(BallStarContrast::BodyKey("Ball_Arc", v), "Ball_Arc/1.25000/-0.12500/0.10000");
}

// A device that reads back the pixels a test gives it, or nothing.
class ReadBackDevice final : public Platform::Render::IGraphicsDevice {
public:
    // Creation is passed on to a null device, so this answer has to be given here for the class to
    // pass as a device that can draw.
    bool IsNullDevice() const override { return false; }
    std::shared_ptr<Platform::Render::Texture2D> CreateTexture(int32_t w, int32_t h, Platform::Render::TextureFormat f,
                                                               std::string n, Platform::Render::FilterMode m) override {
        return inner.CreateTexture(w, h, f, std::move(n), m);
    }
    const Platform::Render::Texture2D& WhiteTexture() override { return inner.WhiteTexture(); }
    std::shared_ptr<const Platform::Render::Shader> FindShader(std::string_view) override { return nullptr; }
    std::shared_ptr<Platform::Render::Material> CreateMaterial(std::shared_ptr<const Platform::Render::Shader> s,
                                                               std::string n) override {
        return inner.CreateMaterial(std::move(s), std::move(n));
    }
    std::shared_ptr<Platform::Render::RenderTarget> CreateRenderTarget(int32_t w, int32_t h, std::string n) override {
        ++targets;
        return inner.CreateRenderTarget(w, h, std::move(n));
    }
    void SetActiveRenderTarget(std::shared_ptr<Platform::Render::RenderTarget> t) override { active = std::move(t); }
    std::shared_ptr<Platform::Render::RenderTarget> ActiveRenderTarget() const override { return active; }
    // Nothing is drawn. The scale and offset are kept so a test can check which part of the
    // texture was asked for.
    void Blit(const Platform::Canvas::TextureHandle&, Platform::Render::RenderTarget&, Vector2 s, Vector2 o) override {
        scale = s;
        offset = o;
    }
    bool ReadPixels(const Platform::Render::RenderTarget&, std::vector<Color32>& out) override {
        // On failure the output vector is left as it was, so a caller must go by the return value
        // and not by the contents.
        if (!readable) return false;
        out = pixels;
        return true;
    }

    Platform::Render::NullGraphicsDevice inner;
    std::shared_ptr<Platform::Render::RenderTarget> active;
    // These pixels are returned whatever the source, the target or its size, so a test sets the
    // sampled picture directly.
    std::vector<Color32> pixels = std::vector<Color32>(64, Color32{255, 255, 255, 255});
    bool readable = true;
    int targets = 0;
    Vector2 scale, offset;
};

class SampleTest : public ::testing::Test {
protected:
    SampleTest() {
        // The kit is given the address of a member. The destructor body detaches it before the
        // members are destroyed, so the kit is not left pointing at a dead device.
        UI::UiKit::Attach({nullptr, &device, nullptr});
        sprite.name = "Ball_Test";
        sprite.texture = {7, 256, 128, "Sheet"};
        // The sprite is the right half of a 256 by 128 sheet, so a sampler that ignored the
        // sprite's rectangle would get a different scale and offset.
        sprite.rect = {128, 0, 128, 128};
        // Black leads to light ink while the default white pixels lead to dark, so the result
        // shows which source was used.
        visual.fallbackBodyColor = Color::Black();
    }
    ~SampleTest() override { UI::UiKit::Detach(); }
    ReadBackDevice device;
    Platform::Canvas::Sprite sprite;
    Core::Units::BallVisualDefinition visual;
};

TEST_F(SampleTest, ReadsTheCentralWindowMovedAgainstTheOffsetAndRestoresTheTarget) {
    auto previous = device.CreateRenderTarget(4, 4, "Previous");
    device.SetActiveRenderTarget(previous);
    visual.bodyScale = 1.0f;
    visual.bodyOffset = {0.1f, 0.0f};
    EXPECT_EQ(BallStarContrast::Sample(&sprite, visual), Dark); // white pixels: dark ink
    // The window is 0.36 of the sprite's side, and the sprite is half the sheet's width: 0.36 *
    // 128 / 256 = 0.18.
    EXPECT_FLOAT_EQ(device.scale.x, 0.36f * 128 / 256);
    EXPECT_FLOAT_EQ(device.scale.y, 0.36f);
    // A body moved right by 0.1 shows a point further left at the ball's centre, so the window
    // starts at 0.5 - 0.1 - 0.18 = 0.22 of the sprite. On the sheet that is (128 + 28.16) / 256 =
    // 0.61.
    EXPECT_FLOAT_EQ(device.offset.x, (128 + 128 * (0.5f - 0.1f - 0.18f)) / 256);
    EXPECT_FLOAT_EQ(device.offset.y, (0.5f - 0.18f));
    // Sampling can happen while something else is being rendered, so the target that was active
    // before must be active again.
    EXPECT_EQ(device.ActiveRenderTarget(), previous);
}

TEST_F(SampleTest, WeighsPixelsByAlphaAndFallsBackWhenClearOrUnreadable) {
    // Half the pixels dark and opaque, half white and nearly clear: the dark ones decide.
    for (size_t i = 0; i < 64; ++i) device.pixels[i] = i % 2 ? Color32{255, 255, 255, 3} : Color32{20, 20, 20, 255};
    // Weighted by alpha the mean is (20 * 255 + 255 * 3) / 258, about 22.7, which is dark. A plain
    // mean of 137.5 would have chosen the other ink.
    EXPECT_EQ(BallStarContrast::Sample(&sprite, visual), Light);
    // Fully clear: the fallback body colour (black here, so white ink).
    device.pixels.assign(64, Color32{255, 255, 255, 0});
    EXPECT_EQ(BallStarContrast::Sample(&sprite, visual), Light);
    visual.fallbackBodyColor = Color::White();
    EXPECT_EQ(BallStarContrast::Sample(&sprite, visual), Dark);
    // No read-back: the fallback colour, not the stale picture.
    device.pixels.assign(64, Color32{0, 0, 0, 255});
    device.readable = false;
    // The black pixels would give light ink. Dark can only come from the white fallback.
    EXPECT_EQ(BallStarContrast::Sample(&sprite, visual), Dark);
    // No texture, or no sprite.
    visual.fallbackBodyColor = Color::Black();
    // A texture id of zero stands for no texture.
    sprite.texture.id = 0;
    EXPECT_EQ(BallStarContrast::Sample(&sprite, visual), Light);
    EXPECT_EQ(BallStarContrast::Sample(nullptr, visual), Light);
}

TEST(BallStarContrastResolve, UsesTheFallbackColourWithoutAPictureAndCachesPerRecord) {
    // Without an attached device nothing can be sampled, so the answers below rest on the fallback
    // colours.
    UI::UiKit::Detach();
    EXPECT_EQ(BallStarContrast::Resolve(nullptr), Dark);
    Core::Units::BallVisualDefinition dark, dark2, missing;
    dark.fallbackBodyColor = {0.1f, 0.1f, 0.2f, 1};
    dark2 = dark;
    missing.sourceMode = Core::Units::BallVisualSourceMode::Composite;
    missing.compositeSprite = "Art/NotThere"; // no device: the fallback colour
    missing.fallbackBodyColor = Color::White();
    // The cache outlives a single test, so counts are compared with this starting value and not
    // with zero.
    const size_t before = BallStarContrast::CachedVisualCount();
    EXPECT_EQ(BallStarContrast::Resolve(&dark), Light);
    EXPECT_EQ(BallStarContrast::Resolve(&dark2), Light);
    EXPECT_EQ(BallStarContrast::Resolve(&missing), Dark);
    EXPECT_EQ(BallStarContrast::CachedVisualCount(), before + 3); // equal content, separate entries
    dark.fallbackBodyColor = Color::White();
    // The record has changed but the remembered ink has not: whoever edits a record must call
    // Invalidate before the new colour counts.
    EXPECT_EQ(BallStarContrast::Resolve(&dark), Light); // cached
    BallStarContrast::Invalidate(&dark);
    BallStarContrast::Invalidate(nullptr);
    EXPECT_EQ(BallStarContrast::Resolve(&dark), Dark);
    // The records live on the stack. An entry left behind could answer for a later record at the
    // same address.
    for (auto* v : {&dark, &dark2, &missing}) BallStarContrast::Invalidate(v);
    EXPECT_EQ(BallStarContrast::CachedVisualCount(), before);
}

} // namespace
} // namespace Pelloran::Visuals
