// The crystal kit: the style an accent picks, the cards with their shadow, the sliced surfaces, the
// backdrop and the buttons' labels.
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_kit_theme.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Color;

class CrystalTest : public ::testing::Test {
protected:
    CrystalTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
    }
    ~CrystalTest() override { UiKit::Detach(); }
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST(CrystalStyle, AnAccentPicksGoldVioletOrPlain) {
    const struct {
        Color accent;
        int style;
    } cases[] = {
        {{0.95f, 0.74f, 0.3f, 1}, 2},  // the legendary gold
        {{0.66f, 0.46f, 0.49f, 1}, 2}, // just inside every gold bound
        {{0.65f, 0.74f, 0.3f, 1}, 0},  // red not above 0.65
        {{0.95f, 0.45f, 0.3f, 1}, 0},  // green not above 0.45
        {{0.95f, 0.74f, 0.5f, 1}, 0},  // blue not below 0.5
        {{0.6f, 0.4f, 0.9f, 1}, 1},    // a violet
        {{0.46f, 0.41f, 0.56f, 1}, 1}, // red just above 1.12 green
        {{0.46f, 0.42f, 0.9f, 1}, 0},  // red below 1.12 green
        {{0.45f, 0.2f, 0.9f, 1}, 0},   // red not above 0.45
        {{0.6f, 0.4f, 0.55f, 1}, 0},   // blue not above 0.55
        {{0.42f, 0.86f, 0.96f, 1}, 0}, // the crystal cyan is plain
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrystalUi::Style(c.accent), c.style) << c.accent.r << " " << c.accent.g << " " << c.accent.b;
}

TEST_F(CrystalTest, ACardShowsItsStylesSlicedSpriteWithTheThemesShadowBelow) {
    for (int style = 0; style < 3; ++style) {
        Image& card = CrystalUi::Card("Card", root, {0.1f, 0.1f}, {0.6f, 0.3f}, style);
        EXPECT_EQ(card.GetColor(), Color::White());
        EXPECT_EQ(card.Type(), ImageType::Sliced);
        ASSERT_NE(card.GetSprite(), nullptr);
        EXPECT_EQ(card.GetSprite(), CrystalUi::StyleSprite(style));
        EXPECT_FLOAT_EQ(card.GetSprite()->border.x, CrystalUi::SpriteBorder);
        EXPECT_FLOAT_EQ(card.GetSprite()->border.w, CrystalUi::SpriteBorder);
        EXPECT_EQ(card.GetSprite()->texture.width, CrystalUi::SpriteSize);
        const Shadow* shadow = card.GetNode().GetComponent<Shadow>();
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->EffectColor(), KitTheme::Palette().Shadow);
        EXPECT_EQ(shadow->EffectDistance(), (Platform::Vector2{0, -4}));
        card.GetNode().DestroyImmediate();
    }
    // The three styles are three sprites; an unknown style reads as the nearest one.
    EXPECT_NE(CrystalUi::StyleSprite(0), CrystalUi::StyleSprite(1));
    EXPECT_NE(CrystalUi::StyleSprite(1), CrystalUi::StyleSprite(2));
    EXPECT_EQ(CrystalUi::StyleSprite(-3), CrystalUi::StyleSprite(0));
    EXPECT_EQ(CrystalUi::StyleSprite(9), CrystalUi::StyleSprite(2));
}

TEST_F(CrystalTest, ASurfaceGivesAnyImageTheStyleTintedWhite) {
    Image& image = root.CreateChild("Tile").AddComponent<Image>();
    image.SetColor({0.2f, 0.3f, 0.4f, 0.5f});
    CrystalUi::Surface(image, 1);
    EXPECT_EQ(image.GetColor(), Color::White());
    EXPECT_EQ(image.GetSprite(), CrystalUi::StyleSprite(1));
    EXPECT_EQ(image.Type(), ImageType::Sliced);
}

TEST_F(CrystalTest, ABackgroundIsAFirstFullStretchPictureThatTakesNoTouches) {
    root.CreateChild("Header");
    RawImage& art = CrystalUi::Background(root, "Backdrop", "UI/Missing/NotShipped");
    EXPECT_EQ(art.GetNode().SiblingIndex(), 0);
    EXPECT_EQ(art.GetNode().Name(), "Backdrop");
    EXPECT_FALSE(art.RaycastTarget());
    EXPECT_EQ(art.GetNode().Transform().AnchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(art.GetNode().Transform().AnchorMax(), (Platform::Vector2{1, 1}));
    // Without the picture a painted one stands, cropped to cover the portrait screen.
    EXPECT_NE(art.Texture().id, 0u);
    const Platform::Rect uv = art.UvRect();
    EXPECT_NEAR(uv.width * 270 / (uv.height * 480), 1080.0f / 1920.0f, 1e-3f);
}

TEST_F(CrystalTest, AButtonLabelFitsBetweenTwentyOrItsSizeAndItsSize) {
    const struct {
        float size;
        int32_t min;
    } cases[] = {{36, 20}, {20, 20}, {16, 16}};
    for (const auto& c : cases) {
        Button& button = CrystalUi::Button("Go", root, "設定", {0, 0}, {0.5f, 0.1f}, nullptr, 0, c.size);
        const TextSettings& fit = CrystalUi::Label(button).Settings();
        EXPECT_TRUE(fit.bestFit);
        EXPECT_EQ(fit.minSize, c.min) << c.size;
        EXPECT_EQ(fit.maxSize, static_cast<int32_t>(c.size));
        EXPECT_EQ(CrystalUi::Label(button).VerticalOverflow(), VerticalWrapMode::Truncate);
        button.GetNode().DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::UI
