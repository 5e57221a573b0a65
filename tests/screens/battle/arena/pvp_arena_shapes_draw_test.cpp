// The PvP arena in the middle of a seeded match at phone size, drawn with per-pixel shapes and as
// triangles only: the two pictures agree but for the shapes' soft edges.
#include <gtest/gtest.h>

#include <memory>

#include "pvp_arena_fixture.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/arena/pvp_dual_lane_arena_view.h"
#include "tests/core/match/match_test_support.h"
#include "tests/platform/render/shape_compare.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "visuals/effects/combat_particle_system.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace ArenaTesting;
using Platform::Canvas::Node;

// Compares two drawings of one arena picture, taken 20 s into a scripted match. The test plays the
// session through a local authority first and then builds the arena under the kit fixture's root.
// One advance and a canvas update must follow before the draw list is taken, so that it holds a
// rendered frame.
class ArenaShapesTest : public UI::Testing::KitDrawTest {
protected:
    ArenaShapesTest() : KitDrawTest(1080, 1920, "ArenaShapes") {}
    std::shared_ptr<MatchSession> session;
};

TEST_F(ArenaShapesTest, TheArenaLooksTheSameDrawnByShapesAsByTriangles) {
    // Without a ready renderer the test ends here and checks nothing.
    if (!Ready()) return;
    ASSERT_TRUE(renderer->ShapesSupported());
    session = VersusSession(20260101);
    auto local = std::make_shared<LocalBattleAuthority>("me", session);
    for (int32_t step = 0; step < 200; ++step) {
        ScriptedPlayer(*local, *session, step);
        local->Tick(0.1f);
    }
    Node* screen = &root->CreateChild("Screen");
    screen->Transform().Stretch();
    scene->UpdateCanvas();
    PvpDualLaneArenaContext context;
    context.Authority = local;
    context.Session = session;
    context.Map = MT::PvpMap();
    context.LocalPlayerId = "me";
    for (const auto& unit : MT::Roster()) context.Units.push_back(unit);
    context.Enemies = *MT::VersusEnemies();
    PvpDualLaneArenaController& arena = PvpDualLaneArenaView::Build(screen, &context);
    // Particles are left out of the compared picture.
    arena.Scene().Particles->SetEnabled(false);
    // Zero seconds shows the frame without moving the match on.
    arena.Advance(0.0f);
    scene->UpdateCanvas();

    const auto d = Platform::Render::Testing::CompareShapeDrawing(*renderer, *target, scene->GetDrawList(), "arena");
    // Guards against an empty comparison: two pictures with hardly any shapes would agree as well.
    EXPECT_GT(d.shapes, 100);
    // Shapes must save more than half the vertices: against 1000 for triangles, at most 499 pass.
    EXPECT_LT(d.shapeVertices, d.triangleVertices / 2);
    EXPECT_LT(d.meanChannel, 1.0);
    EXPECT_LT(d.farShare, 0.004);
    // The measured values go into the test report, so a drift towards the limits can be seen
    // before a check fails.
    RecordProperty("mean_channel", std::to_string(d.meanChannel));
    RecordProperty("far_share", std::to_string(d.farShare));
    std::printf("arena: shapes %d, vertices %d / %d, draw calls %d / %d, mean %.3f, far %.5f\n", d.shapes,
                d.shapeVertices, d.triangleVertices, d.shapeDrawCalls, d.triangleDrawCalls, d.meanChannel, d.farShare);
}

} // namespace
} // namespace Pelloran::Screens::Battle
