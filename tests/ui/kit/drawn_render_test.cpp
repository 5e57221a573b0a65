// Drawn primitives on Mesa, probed in an offscreen target.
#include <functional>

#include "tests/platform/render/gl_fixture.h"
#include "ui/kit/astrolabe_graphic.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Render::Testing;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;

// Draws whatever the test gives it, in the rectangle's own space.
class Sketch final : public AstrolabeGraphic {
public:
    std::function<void(Sketch&, const Rect&)> paint;
    using AstrolabeGraphic::Gem;
    using AstrolabeGraphic::Glow;
    using AstrolabeGraphic::Line;
    using AstrolabeGraphic::Plate;
    using AstrolabeGraphic::Ring;
    using AstrolabeGraphic::Star;

protected:
    void Draw(const Rect& rect) override { paint(*this, rect); }
};

class DrawnRenderTest : public GlCanvasTest {
protected:
    // A sketch over the whole 200 x 160 target; canvas units are pixels and the rectangle's centre is
    // pixel (100, 80).
    Sketch& Canvas(std::function<void(Sketch&, const Rect&)> paint) {
        auto& sketch = Box(*root, "Sketch", {0, 0, Width, Height}).AddComponent<Sketch>();
        sketch.paint = std::move(paint);
        return sketch;
    }
};

TEST_F(DrawnRenderTest, RingDrawsABandAndLeavesItsCentreAndOutsideClear) {
    Canvas([](Sketch& s, const Rect&) { s.Ring({0, 0}, 50, 10, {1, 0, 0, 1}, 64); });
    Draw();
    EXPECT_TRUE(Near(At(150, 80), Red));  // on the band at +x
    EXPECT_TRUE(Near(At(100, 130), Red)); // at +y
    EXPECT_TRUE(Near(At(100, 80), Black));
    EXPECT_TRUE(Near(At(160, 80), Black));
    EXPECT_TRUE(Near(At(139, 80), Black));
}

TEST_F(DrawnRenderTest, PlateGradesFromBottomToTopAndLaterPrimitivesDrawOver) {
    Canvas([](Sketch& s, const Rect&) {
        s.Plate({0, 0}, 80, 60, 20, {0, 0, 1, 1}, {0, 1, 0, 1}, 0);
        s.Star({0, 0}, 30, {1, 1, 1, 1});
    });
    Draw();
    EXPECT_TRUE(Near(At(60, 22), {0, 250, 5, 255}, 6));  // near the bottom: green
    EXPECT_TRUE(Near(At(60, 137), {0, 5, 250, 255}, 6)); // near the top: blue
    EXPECT_TRUE(Near(At(120, 80), White));               // the star over the plate
    EXPECT_TRUE(Near(At(22, 22), Black));                // a cut corner
    EXPECT_TRUE(Near(At(100, 150), Black));              // above the plate
}

TEST_F(DrawnRenderTest, GemAndGlowShadeTheirVertices) {
    Canvas([](Sketch& s, const Rect&) {
        s.Glow({-50, 0}, 40, {1, 1, 1, 1}, {1, 1, 1, 0});
        s.Gem({50, 0}, 50, {1, 0, 0, 1});
    });
    Draw();
    EXPECT_TRUE(Near(At(50, 80), White, 8));                   // the glow's centre
    EXPECT_TRUE(Near(At(70, 80), {128, 128, 128, 255}, 6));    // half way out, half faded
    EXPECT_TRUE(Near(At(89, 80), Black, 10));                  // at its rim
    EXPECT_TRUE(Near(At(151, 80), {250, 0, 0, 255}, 8));       // the core's colour beside the centre
    EXPECT_TRUE(Near(At(150, 127), {255, 238, 167, 255}, 12)); // near the top: the outer light
}

TEST_F(DrawnRenderTest, CirclePanelDrawsADiscInsideItsSquare) {
    UiKit::Attach({&engine, renderer.get(), nullptr});
    Platform::Canvas::Node& dot =
        UiFactory::CirclePanel("Dot", *root, {0, 0, 1, 1}, {0, 0}, {0, 0}, {20, 20}, {140, 140});
    (void)dot;
    Draw();
    UiKit::Detach();
    EXPECT_TRUE(Near(At(80, 80), Blue));
    EXPECT_TRUE(Near(At(80, 138), Blue, 8));
    EXPECT_TRUE(Near(At(24, 24), Black, 8)); // the square's corner lies outside the disc
    EXPECT_TRUE(Near(At(170, 80), Black));
}

} // namespace
} // namespace Pelloran::UI
