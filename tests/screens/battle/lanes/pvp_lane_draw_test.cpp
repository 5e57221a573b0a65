// A PvP lane bound from a fixture frame with thirty monsters on the canonical path, drawn on Mesa and
// probed: the monsters where their progress puts them, the integrity bar with its at-risk part, and
// the empty ground beside the lane.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/maps/battle_lane_definition.h"
#include "core/maps/battle_map_instance.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/maps/board_definition.h"
#include "core/maps/board_skin_definition.h"
#include "core/maps/resolved_board_skin.h"
#include "platform/assets/asset_database.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "tests/core/combat/combat_test_support.h"
#include "tests/ui/kit/kit_draw_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Core::Maps;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using Platform::Render::Testing::Near;

Color32 Bytes(Color c) { return Platform::Canvas::ToColor32(c); }

// The colour a translucent fill leaves over the black clear.
Color32 OverBlack(Color c) {
    return {static_cast<uint8_t>(c.r * c.a * 255 + 0.5f), static_cast<uint8_t>(c.g * c.a * 255 + 0.5f),
            static_cast<uint8_t>(c.b * c.a * 255 + 0.5f), 255};
}

Vector2 WorldAt(const Node& node, Vector2 fraction) {
    const Rect r = node.Transform().GetRect();
    return node.Transform().TransformPoint({r.x + r.width * fraction.x, r.y + r.height * fraction.y});
}

class PvpLaneDrawTest : public UI::Testing::KitDrawTest {
protected:
    PvpLaneDrawTest() : KitDrawTest(540, 960, "PvpLaneDraw") {}
    Color32 At(Vector2 p) { return Pixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)); }
};

TEST_F(PvpLaneDrawTest, ThirtyMonstersTheIntegrityBarAndEmptyGround) {
    if (!Ready()) return;
    auto board = std::make_shared<BoardDefinition>();
    board->ConfigureRectangle("board", 3, 5);
    auto path = std::make_shared<Core::Maps::BattlefieldPathDefinition>();
    path->ConfigurePvpDualLaneV2();
    auto definition = std::make_shared<BattleLaneDefinition>();
    definition->Configure("lane", 0, LaneOrientation::Bottom, board, path, {0, 0, 1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f},
                          BattleLaneKind::Player);
    const BattleLaneInstance lane(definition);
    ASSERT_TRUE(lane.Path()->IsCanonicalPvpV2());
    auto skinDefinition = std::make_shared<BoardSkinDefinition>();
    skinDefinition->Configure("skin", "skin",
                              Platform::AssetDatabase::Default().Load<BoardRenderMetrics>(
                                  "Definitions/BattleMaps/BoardMetrics_PvpStandard5x3"),
                              std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt,
                              BoardOrientationRule{}, BoardMirrorRule::None, {});
    auto skin = std::make_shared<ResolvedBoardSkin>(skinDefinition, BoardViewRole::Local, LaneOrientation::Bottom);
    auto frost = Core::Combat::CombatTest::Hero("frost");

    // The arena's reference resolution, shown at half size as the canvas scaler would.
    Node& screen = root->CreateChild("Screen");
    screen.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-540.0f, -960.0f}, {540.0f, 960.0f});
    screen.Transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    scene->UpdateCanvas();
    // Neighbours in two colours, so that a probe tells one monster from the next.
    const Color red{1.0f, 0.1f, 0.1f, 1.0f};
    const Color green{0.1f, 0.9f, 0.2f, 1.0f};
    BattleLaneView view(
        &screen, &lane, LaneOrientation::Bottom, skin, true, nullptr,
        [&](const std::string& id) -> const Core::Units::UnitDefinition* {
            return id == "frost" ? frost.get() : nullptr;
        },
        {0, 0, 1, 1}, nullptr, nullptr, [&](const std::string& id) { return id == "slime-b" ? green : red; }, nullptr,
        nullptr);
    scene->UpdateCanvas();

    Core::Records::LaneSnapshot frame;
    frame.PlayerId = "p1";
    frame.Lives = 30;
    frame.StartingLives = 40;
    frame.BossBreachLoss = 6;
    frame.CombatElapsedSeconds = 20.0f;
    frame.Board = {{0, 1, "frost", 2}};
    // Thirty monsters from 600 to 9300, the last one a boss near the goal.
    for (int32_t i = 0; i < 30; ++i) {
        Core::Records::EnemySnapshot enemy;
        enemy.RuntimeId = i + 1;
        enemy.EnemyId = i == 29 ? "boss-reaper" : i % 2 == 0 ? "slime-a" : "slime-b";
        enemy.IsBoss = i == 29;
        enemy.Hp = enemy.MaxHp = 500.0f;
        enemy.PathId = lane.Path()->PathId();
        enemy.PathProgressFixed = 600 + 300 * i;
        const BattlePathSample sample = lane.Path()->ResolveFixed(enemy.PathProgressFixed);
        enemy.SegmentIndex = sample.SegmentIndex;
        enemy.SegmentProgressFixed = sample.SegmentProgressFixed;
        frame.EnemyStates.push_back(enemy);
    }
    view.Bind(&frame, nullptr);
    ASSERT_EQ(view.Enemies().ActiveCount(), 30);
    ASSERT_EQ(view.WarningLevel(), 4);
    ASSERT_EQ(view.LastLoss(), 6);
    view.Advance(0.0f);
    Draw();
    scene->UpdateCanvas();
    Draw();

    // Each monster stands on its path point: a probe off its centre across the path, clear of the
    // health number over its middle and of its neighbours along the path, finds its own colour.
    for (const auto& enemy : frame.EnemyStates) {
        SCOPED_TRACE(enemy.RuntimeId);
        Vector2 point, ahead;
        ASSERT_TRUE(view.TryEvaluatePathWorldPositionFixed(enemy.PathProgressFixed, point));
        ASSERT_TRUE(view.TryEvaluatePathWorldPositionFixed(enemy.PathProgressFixed + 40, ahead));
        const EnemyView* shown = view.Enemies().FindView(enemy.RuntimeId);
        ASSERT_NE(shown, nullptr);
        const float radius = shown->Root->Transform().WorldBounds().height * 0.5f;
        const Vector2 along = (ahead - point).Normalized();
        const Color32 body = At(point + Vector2{-along.y, along.x} * (radius * 0.6f));
        EXPECT_TRUE(Near(body, Bytes(enemy.EnemyId == "slime-b" ? green : red), 40));
    }

    // The bar: 30 of 40 lives in the boss-danger red, of which the last 6 are the at-risk amber, then
    // the dark back.
    const Node& bar = *view.Integrity()->GetNode().Parent();
    EXPECT_TRUE(Near(At(WorldAt(bar, {0.3f, 0.5f})), Bytes(BattleLaneView::LevelRed), 10));
    EXPECT_TRUE(Near(At(WorldAt(bar, {0.68f, 0.5f})), Bytes(BattleLaneView::AtRiskColor), 10));
    EXPECT_TRUE(Near(At(WorldAt(bar, {0.9f, 0.5f})), Bytes(BattleLaneView::BarBack), 10));

    // Below the lane's panel only the clear shows; inside it, far from route and board, the panel's
    // own translucent blue.
    EXPECT_TRUE(Near(At(WorldAt(*view.Root(), {0.3f, 0.04f})), {0, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(At(WorldAt(*view.ArenaPanel(), {0.5f, 0.3f})), OverBlack(BattleLaneView::ArenaColor), 3));
}

} // namespace
} // namespace Pelloran::Screens::Battle
