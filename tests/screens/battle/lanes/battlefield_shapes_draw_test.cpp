// The Challenge battlefield at phone size with a ball in every board cell and monsters on the route,
// drawn with per-pixel shapes and as triangles only: the two pictures agree but for the shapes' soft
// edges.
#include <gtest/gtest.h>

#include <vector>

#include "core/records/match_mode.h"
#include "screens/battle/lanes/royal_battlefield_view.h"
#include "tests/platform/render/shape_compare.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/ui_factory.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchMode;
using Platform::Vector2;
using Platform::Canvas::Node;

// Builds the Challenge battlefield, loads its boards with balls and its route with circles, then
// has the resulting draw list drawn in both ways and compared. The fixture supplies just a 1080 by
// 1920 screen and a name; the test fills the scene, updates the canvas so the draw list holds the
// new nodes, and checks the figures the comparison returns.
class BattlefieldShapesTest : public UI::Testing::KitDrawTest {
protected:
    BattlefieldShapesTest() : KitDrawTest(1080, 1920, "BattlefieldShapes") {}
};

TEST_F(BattlefieldShapesTest, TheFieldLooksTheSameDrawnByShapesAsByTriangles) {
    if (!Ready()) return;
    Node& screen = UI::UiFactory::Rect("BattleScreen", *root, {0, 0}, {1, 1});
    scene->UpdateCanvas();
    const RoyalBattlefieldLayout layout = RoyalBattlefieldView::Build(&screen, 5, 3, MatchMode::Challenge);
    // Fifteen balls per board match the 5 by 3 field asked of Build above.
    for (Node* board : layout.Boards())
        for (int cell = 0; cell < 15; ++cell)
            Visuals::BallVisualView::Create(UI::UiFactory::Rect("BoardCell", *board, {0, 0}, {1, 1}), nullptr,
                                            Visuals::BallVisualPresentationMode::StaticThumbnail);
    // The fractions run from 0 to 11/12 and do not reach 1; i = 3 gives 0.25. The offsets make
    // each circle 80 units across, centred on its route point.
    for (int i = 0; i < 12; ++i) {
        const Vector2 at = RoyalBattlefieldView::EvaluatePath(MatchMode::Challenge, static_cast<float>(i) / 12.0f);
        UI::UiFactory::CirclePanel("Enemy", *layout.EnemyLayer(), {1, 0.3f, 0.3f, 1}, at, at, {-40, -40}, {40, 40});
    }
    scene->UpdateCanvas();
    const auto d =
        Platform::Render::Testing::CompareShapeDrawing(*renderer, *target, scene->GetDrawList(), "battlefield");
    // Two blank pictures would also agree, so the shape count proves first that there was
    // something to compare.
    EXPECT_GT(d.shapes, 20);
    EXPECT_LT(d.shapeVertices, d.triangleVertices);
    EXPECT_LT(d.meanChannel, 1.0);
    EXPECT_LT(d.farShare, 0.004);
    std::printf("battlefield: shapes %d, vertices %d / %d, draw calls %d / %d, mean %.3f, far %.5f\n", d.shapes,
                d.shapeVertices, d.triangleVertices, d.shapeDrawCalls, d.triangleDrawCalls, d.meanChannel, d.farShare);
}

} // namespace
} // namespace Pelloran::Screens::Battle
