// A gallery of the kit's surfaces and drawn primitives at phone size, drawn with per-pixel shapes and
// as triangles only: the two pictures agree but for the shapes' soft edges, and the rounded panels and
// circles batch with the drawn art.
#include <functional>

#include "tests/platform/render/shape_compare.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/astrolabe_graphic.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {
namespace {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Node;

// Builds one screen of kit cards, buttons, badges, a royal card and a painted sketch, hands its
// draw list to CompareShapeDrawing and checks the figures that come back for shapes and for
// triangles. Sketch lets a test paint through a lambda: the using lines open the base's drawing
// helpers to callers outside the class, and Draw passes itself and its rectangle to paint. Set
// paint before the graphic is drawn, since an empty std::function throws when called. The canvas
// has to be updated before its draw list is taken.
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

class KitGalleryShapesTest : public Testing::KitDrawTest {
protected:
    KitGalleryShapesTest() : KitDrawTest(540, 960, "KitGallery") {}
};

TEST_F(KitGalleryShapesTest, TheGalleryLooksTheSameDrawnByShapesAsByTriangles) {
    if (!Ready()) return;
    Node& screen = UiFactory::Rect("Screen", *root, {0, 0}, {1, 1});
    UiFactory::Panel("Backdrop", screen, {0.05f, 0.07f, 0.16f, 1}, {0, 0}, {1, 1});
    const Color fill{0.12f, 0.18f, 0.4f, 0.96f}, gold{0.87f, 0.63f, 0.27f, 1};
    for (int i = 0; i < 4; ++i) {
        // Cards are 0.09 of the screen tall and step down by 0.11, so the tops are 0.98, 0.87,
        // 0.76 and 0.65. The last one ends at 0.56, clear of the royal card and the art, which
        // start at 0.52.
        const float top = 0.98f - 0.11f * static_cast<float>(i);
        Platform::Canvas::Image& card = UiFactory::FramedPanel("Card", screen, fill, gold, {0.05f, top - 0.09f},
                                                               {0.95f, top}, {}, {}, UiSurfaceStyle::CommercialRounded);
        UiFactory::FlatButton("Action", card.GetNode(), "", {0.45f, 0.2f, 0.7f, 1}, gold, nullptr, {0.62f, 0.15f},
                              {0.95f, 0.85f}, {}, {}, 24, UiSurfaceStyle::CommercialRounded);
        Node& badge =
            UiFactory::CirclePanel("Badge", card.GetNode(), {0.9f, 0.3f, 0.4f, 1}, {0.05f, 0.2f}, {0.2f, 0.8f});
        UiFactory::AddOutline(*badge.GetComponent<Platform::Canvas::Image>(), gold, {2, -2});
    }
    UiFactory::RoyalCard("Royal", screen, fill, gold, {0.05f, 0.3f}, {0.5f, 0.52f});
    auto& art = UiFactory::Rect("Art", screen, {0.52f, 0.3f}, {0.95f, 0.52f}).AddComponent<Sketch>();
    art.paint = [](Sketch& s, const Rect& r) {
        const Vector2 c = r.center();
        // Half the shorter side, so whatever is multiplied by k follows the rectangle's size. The
        // line's 3 is not scaled.
        const float k = std::min(r.width, r.height) * 0.5f;
        s.Glow(c, 0.95f * k, AstrolabeGraphic::Fade(AstrolabeGraphic::Light, 0.8f),
               AstrolabeGraphic::Fade(AstrolabeGraphic::Light, 0));
        s.Ring(c, 0.8f * k, 0.06f * k, AstrolabeGraphic::Gold, 64);
        s.Ring(c, 0.6f * k, 0.1f * k, AstrolabeGraphic::Bronze, 6);
        s.Plate(c, 0.3f * k, 0.2f * k, 0.1f * k, AstrolabeGraphic::Gold, AstrolabeGraphic::Bronze, 0);
        s.Gem(c + Vector2{0, 0.45f * k}, 0.12f * k, {0.3f, 0.8f, 1, 1});
        s.Star(c - Vector2{0, 0.45f * k}, 0.15f * k, {1, 1, 1, 1});
        s.Line(c - Vector2{k, 0}, c + Vector2{k, 0}, 3, AstrolabeGraphic::ShadowInk);
    };
    // The fixture's Draw is not used here: the comparison gets the draw list itself, so only the
    // canvas update is needed first.
    scene->UpdateCanvas();
    const auto d = Platform::Render::Testing::CompareShapeDrawing(*renderer, *target, scene->GetDrawList(), "kit");
    // Keeps the later limits meaningful: with no shapes in use, both pictures would be the same
    // triangles and would agree trivially.
    EXPECT_GT(d.shapes, 12);
    // Whole-number division: 1003 triangle vertices give a limit of 250, so 249 passes and 250
    // fails.
    EXPECT_LT(d.shapeVertices, d.triangleVertices / 4);
    EXPECT_LT(d.shapeDrawCalls, d.triangleDrawCalls);
    EXPECT_LT(d.meanChannel, 1.0);
    EXPECT_LT(d.farShare, 0.004);
    std::printf("kit: shapes %d, vertices %d / %d, draw calls %d / %d, mean %.3f, far %.5f\n", d.shapes,
                d.shapeVertices, d.triangleVertices, d.shapeDrawCalls, d.triangleDrawCalls, d.meanChannel, d.farShare);
}

} // namespace
} // namespace Pelloran::UI
