// A drawn lane route on the GL renderer (Mesa under xvfb-run): the corridor's energy line over its
// surface, the glow band beside it, and both gates over the ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/maps/battle_path_evaluator.h"
#include "screens/battle/lanes/pvp_enemy_path_view.h"
#include "tests/ui/kit/kit_draw_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Maps::BattlePathEvaluator;
using Core::Maps::LaneOrientation;
using Platform::Canvas::Color32;

class PathDrawTest : public UI::Testing::KitDrawTest {
protected:
    PathDrawTest() : KitDrawTest(540, 400, "PvpEnemyPathDraw") {}
};

void ExpectNear(Color32 actual, int r, int g, int b, int tolerance, const char* where) {
    EXPECT_LE(std::abs(actual.r - r), tolerance) << where << " r " << int(actual.r);
    EXPECT_LE(std::abs(actual.g - g), tolerance) << where << " g " << int(actual.g);
    EXPECT_LE(std::abs(actual.b - b), tolerance) << where << " b " << int(actual.b);
}

TEST_F(PathDrawTest, TheCorridorAndItsGatesReachTheScreen) {
    if (!Ready()) return;
    Platform::Canvas::Node& arena = root->CreateChild("Arena");
    arena.Transform().Stretch();
    const auto route =
        std::make_shared<const BattlePathEvaluator>(std::vector<Platform::Vector2>{{0.1f, 0.5f}, {0.9f, 0.5f}});
    PvpEnemyPathView path(&arena, route, LaneOrientation::Bottom);
    Draw();

    // Between the gate and the first arrow: the energy line (alpha 0.86) over the opaque brass surface.
    ExpectNear(Pixel(120, 200), 188, 222, 183, 8, "energy line");
    // Three units off the line only the bronze glow (alpha 235/255) lies over the black clear.
    ExpectNear(Pixel(120, 203), 103, 70, 43, 8, "glow band");
    // The first arrow, a quarter along the piece, is the painted pointer: its head, ahead of its centre,
    // is light and cool, standing off the warm brass under it.
    Color32 head{};
    for (int32_t x = 163; x <= 169; ++x)
        for (int32_t y = 198; y <= 202; ++y)
            if (Pixel(x, y).g > head.g) head = Pixel(x, y);
    EXPECT_GT(head.g, 200);
    EXPECT_GT(head.b, 170);
    EXPECT_LT(head.r, head.g);
    // Well beside the route nothing is drawn.
    ExpectNear(Pixel(120, 260), 0, 0, 0, 0, "beside");
    // The entry vortex's pearl heart and the exit gate's dark core.
    const Color32 entry = Pixel(54, 200);
    EXPECT_GT(entry.g, 180);
    EXPECT_GT(entry.b, 170);
    EXPECT_LT(entry.r, entry.g);
    ExpectNear(Pixel(486, 200), 48, 21, 42, 24, "exit core");
}

} // namespace
} // namespace Pelloran::Screens::Battle
