// A small screen made with the kit, drawn on Mesa and probed.
#include <cmath>

#include "platform/canvas/canvas.h"
#include "tests/platform/render/gl_fixture.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_kit_theme.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Render::Testing;
using Platform::Color;
using Platform::Canvas::Color32;

Color32 Bytes(Color c) { return Platform::Canvas::ToColor32(c); }

// What a colour of that alpha leaves over a pixel.
Color32 Over(Color32 under, Color top) {
    auto mix = [&](uint8_t u, float t) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(u) * (1 - top.a) + t * 255.0f * top.a));
    };
    return {mix(under.r, top.r), mix(under.g, top.g), mix(under.b, top.b), 255};
}

// The 200 x 160 screen: a backdrop, a framed red card at (10, 48)-(110, 144) and a white circle.
class KitScreenRenderTest : public GlCanvasTest {
protected:
    void SetUp() override {
        GlCanvasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        UiKit::Attach({&engine, renderer.get(), nullptr});
        engine.SetQualityLevel(0); // no motion: the modal shows its end state at once
        const auto& palette = KitTheme::Palette();
        UiFactory::Panel("Backdrop", *root, palette.DarkCosmicBlue, {0, 0}, {1, 1});
        UiFactory::FramedPanel("Card", *root, {1, 0, 0, 1}, {1, 1, 1, 1}, {0.05f, 0.3f}, {0.55f, 0.9f}, {}, {},
                               UiSurfaceStyle::CommercialRounded);
        UiFactory::FramedPanel("Faint", *root, {1, 1, 1, 0.04f}, {1, 1, 1, 1}, {0.05f, 0.05f}, {0.45f, 0.25f}, {}, {},
                               UiSurfaceStyle::CommercialRounded);
        UiFactory::CirclePanel("Dot", *root, {1, 1, 1, 1}, {0.6f, 0.35f}, {0.95f, 0.85f});
    }
    void TearDown() override {
        UiKit::Detach();
        GlCanvasTest::TearDown();
    }
};

TEST_F(KitScreenRenderTest, TheScreenShowsItsCardShadowAndCircle) {
    Draw();
    const Color32 backdrop = Bytes(KitTheme::Palette().DarkCosmicBlue);
    EXPECT_TRUE(Near(At(180, 5), backdrop));
    EXPECT_TRUE(Near(At(60, 96), Red));          // the card
    EXPECT_TRUE(Near(At(11, 143), backdrop, 6)); // its rounded corner
    // The drop shadow shows below the card, beyond its outline, and not below a faint panel.
    EXPECT_TRUE(Near(At(60, 42), backdrop));
    EXPECT_FALSE(Near(At(60, 45), backdrop, 6));
    EXPECT_TRUE(Near(At(40, 5), backdrop, 4));
    EXPECT_TRUE(Near(At(155, 80), White));       // the circle's centre
    EXPECT_TRUE(Near(At(124, 58), backdrop, 6)); // outside the disc, inside its box
}

TEST_F(KitScreenRenderTest, AModalVeilsTheScreenAndItsGroupAlphaReachesNestedSortingCanvases) {
    const auto& palette = KitTheme::Palette();
    const Color32 backdrop = Bytes(palette.DarkCosmicBlue);
    CommercialModalHandle modal = CommercialModalView::Build(*root, "Modal", "ModalCard", "確認", nullptr, true);
    // A part of the modal that sorts itself, as a reward burst would.
    Platform::Canvas::Node& burst = UiFactory::Rect("Burst", *modal.Overlay, {0, 0}, {0.05f, 0.05f});
    auto& canvas = burst.AddComponent<Platform::Canvas::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(400);
    burst.AddComponent<Platform::Canvas::Image>().SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(100, 20), Over(backdrop, palette.Veil), 4));
    // The modal's card hides the red card under it: its surface is nearly opaque.
    EXPECT_TRUE(Near(At(100, 60), Bytes(palette.Surface), 12));
    EXPECT_TRUE(Near(At(3, 3), Green));

    modal.Overlay->GetComponent<Platform::Canvas::CanvasGroup>()->SetAlpha(0);
    Draw();
    EXPECT_TRUE(Near(At(100, 20), backdrop));
    EXPECT_TRUE(Near(At(3, 3), backdrop));
}

} // namespace
} // namespace Pelloran::UI
