// The battle look tokens and the theme's art builders without authored art.
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "tests/support/contrast.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::Screens::Battle {
namespace {

using Platform::Color;
using Theme = BattlefieldPresentationTheme;

// The battle screens' text colours read on each of the theme's panels (panels composited over the
// navy page).
TEST(BattlefieldPresentationTheme, TextColoursKeepTheirContrastOnEveryPanel) {
    const struct {
        const char* name;
        Color color;
    } texts[] = {{"Gold", Theme::Gold}, {"Ice", Theme::Ice}, {"Muted", Theme::Muted}, {"white", Color::White()}};
    const struct {
        const char* name;
        Color color;
    } fills[] = {{"Navy", Theme::Navy}, {"Surface", Theme::Surface}, {"Inset", Theme::Inset}};
    for (const auto& text : texts) {
        for (const auto& fill : fills) {
            // Surface and Inset have alpha 0.98, so their visible colour depends on what lies
            // behind them. Each fill is blended over Navy first and the text is measured against
            // the result; Navy itself is opaque and stays unchanged.
            const float ratio =
                Pelloran::Testing::ContrastRatio(text.color, Pelloran::Testing::Over(fill.color, Theme::Navy));
            EXPECT_GE(ratio, Pelloran::Testing::ReadableContrast) << text.name << " on " << fill.name << ": " << ratio;
        }
    }
}

TEST(BattlefieldPresentationTheme, TokensHoldTheirValues) {
    EXPECT_EQ(Theme::MonsterDiameter, 112.0f);
    EXPECT_EQ(Theme::EnemyDiameterScale, 1.18f);
    // The enemy diameter is derived, 112 x 1.18 = 132.16, and therefore compared with a tolerance,
    // while the stored tokens must match exactly.
    EXPECT_NEAR(Theme::EnemyDiameter(), 132.16f, 1e-4f);
    EXPECT_EQ(Theme::RouteLineWidth, 3.5f);
    EXPECT_EQ(Theme::RouteGlowWidth, 10.0f);
    EXPECT_EQ(Theme::BackgroundResource, "Battlefields/OceanCrystalBackdrop");
    EXPECT_EQ(Theme::CoopBackgroundResource, "UI/BattlePresentation/CoopTwinTerrace");
    EXPECT_EQ(Theme::TrialBackgroundResource, "UI/BattlePresentation/TrialCloister");
    EXPECT_EQ(Theme::BoardResource, "Battlefields/Board_OceanCrystal5x3");
    // The artwork rect is in shares of the board and reaches past it: x runs from -0.075 to 1.075,
    // an equal overhang on both sides, but y runs from -0.059 to 1.105, so the overhang at the
    // high end is larger.
    EXPECT_EQ(Theme::BoardArtworkRect.x, -0.075f);
    EXPECT_EQ(Theme::BoardArtworkRect.y, -0.059f);
    EXPECT_EQ(Theme::BoardArtworkRect.width, 1.15f);
    EXPECT_EQ(Theme::BoardArtworkRect.height, 1.164f);
    EXPECT_EQ(Theme::Navy, Color(0.025f, 0.12f, 0.2f, 1));
    EXPECT_EQ(Theme::Surface, Color(0.035f, 0.23f, 0.3f, 0.98f));
    EXPECT_EQ(Theme::Inset, Color(0.025f, 0.16f, 0.23f, 0.98f));
    EXPECT_EQ(Theme::Gold, Color(0.46f, 1, 0.81f, 1));
    EXPECT_EQ(Theme::Ice, Color(0.56f, 0.87f, 1, 1));
    EXPECT_EQ(Theme::Muted, Color(0.62f, 0.85f, 0.9f, 1));
    EXPECT_EQ(Theme::Border, Color(0.32f, 0.57f, 0.78f, 0.8f));
    // Route colours are written as bytes over 255. The expected value repeats that division,
    // because a rounded decimal could differ in the last bit and fail the exact comparison.
    EXPECT_EQ(Theme::RouteBronze, Color(112 / 255.0f, 76 / 255.0f, 47 / 255.0f, 235 / 255.0f));
    EXPECT_EQ(Theme::RouteBrass, Color(247 / 255.0f, 206 / 255.0f, 131 / 255.0f, 1));
}

// The tile is in pixels of a 1000 x 600 texture. Five tiles 164 wide span 820 and leave 90 at
// either side, which is the expected x. The y of 365.19 counts from the bottom, so the top row has
// the large value and ends at about 524.
TEST(BattlefieldPresentationTheme, CoopTileIsTheFirstTopRowCellOfTheBoardArt) {
    const Platform::Rect r = Theme::CoopTileRect(1000, 600);
    EXPECT_NEAR(r.x, 90.0f, 1e-3f);
    EXPECT_NEAR(r.y, 365.190516f, 1e-3f);
    EXPECT_NEAR(r.width, 164.0f, 1e-3f);
    EXPECT_NEAR(r.height, 158.80536f, 1e-3f);
}

TEST(BattlefieldPresentationTheme, MissingArtFallsBackWithoutRaising) {
    // The caches are static and outlive a test, so a lookup made by an earlier test could
    // otherwise answer here.
    Theme::ResetCaches();
    EXPECT_EQ(Theme::BoardMaterial(), nullptr);
    EXPECT_EQ(Theme::Background(), nullptr);
    EXPECT_EQ(Theme::CoopTile(), nullptr);
    // Null images are accepted. There is nothing to assert afterwards: the test passes if both
    // calls return without throwing.
    Theme::ApplyEnvironment(nullptr, nullptr);
    Theme::ApplyCoopTile(nullptr);
}

// Canvas for the builders that need real nodes. GoogleTest constructs a new fixture for every
// test, so the constructor also gives each one empty theme caches.
class ThemeOnCanvas : public ::testing::Test {
protected:
    ThemeOnCanvas() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        Theme::ResetCaches();
    }
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

TEST_F(ThemeOnCanvas, EnvironmentWithoutBackgroundOrFallbackIsNavy) {
    auto& image = root.CreateChild("Backdrop").AddComponent<Platform::Canvas::Image>();
    // Set to true beforehand so that the false below proves ApplyEnvironment changed it, whatever
    // the default is.
    image.SetPreserveAspect(true);
    Theme::ApplyEnvironment(&image, nullptr);
    EXPECT_EQ(image.GetColor(), Theme::Navy);
    EXPECT_EQ(image.GetSprite(), nullptr);
    EXPECT_FALSE(image.PreserveAspect());
    EXPECT_FALSE(image.RaycastTarget());
}

// With a sprite the image colour acts as a tint, so it has to be white for the picture to keep its
// own colours. Navy is used when there is no sprite and the colour itself is the background.
TEST_F(ThemeOnCanvas, EnvironmentTakesTheFallbackInWhite) {
    auto fallback = Platform::Canvas::MakeSprite("Fallback", {});
    auto& image = root.CreateChild("Backdrop").AddComponent<Platform::Canvas::Image>();
    Theme::ApplyEnvironment(&image, fallback);
    EXPECT_EQ(image.GetSprite(), fallback);
    EXPECT_EQ(image.GetColor(), Color::White());
}

TEST_F(ThemeOnCanvas, CoopTileWithoutBoardArtIsAnInsetPanel) {
    auto& image = root.CreateChild("Cell").AddComponent<Platform::Canvas::Image>();
    // Starting from Sliced makes the change to Simple visible; an image that was Simple already
    // would prove nothing.
    image.SetType(Platform::Canvas::ImageType::Sliced);
    Theme::ApplyCoopTile(&image);
    EXPECT_EQ(image.Type(), Platform::Canvas::ImageType::Simple);
    EXPECT_EQ(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetColor(), Theme::Inset);
}

TEST_F(ThemeOnCanvas, HealthHeartIsSevenColumns) {
    Theme::DrawHealthHeart(root);
    ASSERT_EQ(root.ChildCount(), 7u);
    // The heart lies on a 7 x 7 grid, and column i covers the rows from low[i] up to high[i].
    // Column 3 covers 0 to 6: it reaches the bottom to form the point and stops one row short of
    // its neighbours to form the notch. Column 0 covers just 3 to 6, the rounded side.
    const int low[] = {3, 2, 1, 0, 1, 2, 3};
    const int high[] = {6, 7, 7, 6, 7, 7, 6};
    for (int i = 0; i < 7; ++i) {
        auto& pixel = root.Child(static_cast<size_t>(i));
        EXPECT_EQ(pixel.Name(), "HeartPixel");
        // Exact comparison holds as long as the builder computes the same float quotient. Adding
        // up steps of 1/7 instead would drift and could also leave seams between columns.
        EXPECT_EQ(pixel.Transform().AnchorMin().x, i / 7.0f);
        EXPECT_EQ(pixel.Transform().AnchorMin().y, low[i] / 7.0f);
        EXPECT_EQ(pixel.Transform().AnchorMax().x, (i + 1) / 7.0f);
        EXPECT_EQ(pixel.Transform().AnchorMax().y, high[i] / 7.0f);
        auto* image = pixel.GetComponent<Platform::Canvas::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetColor(), Color(1, 0.32f, 0.42f, 1));
        EXPECT_FALSE(image->RaycastTarget());
    }
}

TEST_F(ThemeOnCanvas, RouteArtFitsItsRatio) {
    struct Case {
        bool compass;
        const char* name;
        float ratio;
    };
    // The flag selects both the node name and the ratio: the compass is square, the pointer about
    // 1.65 times as wide as it is high. FitInParent keeps that ratio in whatever slot the art is
    // put.
    for (const Case c : {Case{true, "CompassRose", 1.0f}, Case{false, "DirectionInlay", 1.6470588f}}) {
        auto& node = Theme::RouteArt(root, c.compass);
        EXPECT_EQ(node.Name(), c.name);
        auto* fitter = node.GetComponent<Platform::Canvas::AspectRatioFitter>();
        ASSERT_NE(fitter, nullptr);
        EXPECT_EQ(fitter->Mode(), Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
        EXPECT_NEAR(fitter->AspectRatio(), c.ratio, 1e-6f);
        auto* raw = node.GetComponent<Platform::Canvas::RawImage>();
        ASSERT_NE(raw, nullptr);
        EXPECT_FALSE(raw->RaycastTarget());
    }
}

// Without authored route art the pointer and the compass are painted: an arrow pointing along +x with a
// head wider than its shaft, and a compass star with four equal arms.
TEST_F(ThemeOnCanvas, RouteArtIsPaintedWhenItDoesNotShip) {
    // RouteArt has to run before the look-ups below, which fetch the painted pixels by the same
    // resource names. The returned nodes are not needed here.
    Theme::RouteArt(root, false);
    Theme::RouteArt(root, true);
    const UI::IconCanvas* pointer = UI::KitTextures::Painted(Theme::PointerResource);
    const UI::IconCanvas* compass = UI::KitTextures::Painted(Theme::CompassResource);
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(compass, nullptr);
    ASSERT_EQ(pointer->Width(), Theme::PointerWidth);
    ASSERT_EQ(pointer->Height(), Theme::PointerHeight);

    const int32_t w = pointer->Width(), h = pointer->Height();
    // Counts the pixels of one column with alpha above 128, which is the height of the solid shape
    // at that x.
    const auto column = [&](int32_t x) {
        int32_t n = 0;
        for (int32_t y = 0; y < h; ++y) n += pointer->At(x, y).a > 128 ? 1 : 0;
        return n;
    };
    // Samples the head at 62% of the width and the shaft at 30%. The head must be taller by more
    // than a quarter of the canvas, and the next line asks more than a quarter of the shaft
    // itself, so the head fills more than about half the height.
    EXPECT_GT(column(w * 62 / 100), column(w * 30 / 100) + h / 4);
    EXPECT_GT(column(w * 30 / 100), h / 4);
    // Solid at 85% of the width on the middle row: the tip lies towards +x. A pointer painted the
    // other way round would fail here or at the head check.
    EXPECT_GT(pointer->At(w * 85 / 100, h / 2).a, 200);
    // The corners are sampled one pixel in and must be almost clear, so the art is a shape and not
    // a filled rectangle. The bound of 8 leaves room for a faint soft edge.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{w - 2, 1}, std::pair{w - 2, h - 2}, std::pair{1, h - 2}})
        EXPECT_LT(pointer->At(x, y).a, 8);
    // Lit above and shaded below, not one flat colour.
    const auto top = pointer->At(w * 62 / 100, h * 70 / 100), bottom = pointer->At(w * 62 / 100, h * 30 / 100);
    // Both samples lie in the head's column, 20% of the height above and below the middle, so
    // their difference comes from shading and not from the outline.
    EXPECT_NE(top.r + top.g + top.b, bottom.r + bottom.g + bottom.b);

    const int32_t s = compass->Width(), m = s / 2;
    EXPECT_GT(compass->At(m, m).a, 200);
    EXPECT_LT(compass->At(2, 2).a, 8);
    // At three distances from the centre, the other arms are compared with the east one. The
    // allowance of 24 alpha levels covers edge pixels that differ because an even size has no
    // exact middle pixel.
    for (const int32_t r : {s * 20 / 100, s * 36 / 100, s * 44 / 100}) {
        SCOPED_TRACE(r);
        const int32_t east = compass->At(m + r, m).a;
        EXPECT_NEAR(compass->At(m, m + r).a, east, 24);
        EXPECT_NEAR(compass->At(m - r, m).a, east, 24);
        EXPECT_NEAR(compass->At(m, m - r).a, east, 24);
    }
    // Both points are about 44% of the size from the centre, since 0.31 x 1.414 = 0.438. Solid on
    // the axis but not on the diagonal means separate arms; a disc would pass the symmetry checks
    // above and fail here.
    EXPECT_GT(compass->At(m + s * 44 / 100, m).a, 128);
    EXPECT_LT(compass->At(m + s * 31 / 100, m + s * 31 / 100).a, 128);
}

} // namespace
} // namespace Pelloran::Screens::Battle
