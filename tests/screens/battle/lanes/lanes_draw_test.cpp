// The Challenge battlefield with the enemies of a seeded combat run, and a PvP board bound from a
// fixture lane, drawn on Mesa at the reference screen through the screen scaler and probed; the
// battlefield's labels show all of their text in each language.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/maps/board_definition.h"
#include "core/maps/board_skin_definition.h"
#include "core/maps/resolved_board_skin.h"
#include "platform/assets/asset_database.h"
#include "screens/battle/lanes/pvp_board_view.h"
#include "screens/battle/lanes/royal_battlefield_view.h"
#include "tests/core/battle/battle_session_test_support.h"
#include "tests/core/combat/combat_test_support.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchMode;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using Platform::Render::Testing::Near;

// Builds real battle views, draws them and reads single pixels back to compare with the colours
// expected there. Each probe takes a node's centre in world space, reads the frame at that point
// and allows a small difference per channel. One test places enemies from a combat run on the
// route, one binds a hand-made lane to a PvP board, and one rebuilds the battlefield for each
// language and looks for cut labels. The tests end early when the fixture is not ready, and they
// probe only after the last draw.
Color32 Bytes(Color c) { return Platform::Canvas::ToColor32(c); }

// Takes the middle of the local rect and transforms it, so the result does not depend on where the
// pivot lies: a rect at (-50, -20) sized 100 by 40 gives local (0, 0), and one at (0, 0) gives
// (50, 20).
Vector2 WorldCentre(const Node& node) {
    const Platform::Rect r = node.Transform().GetRect();
    return node.Transform().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

class BattlefieldDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    BattlefieldDrawTest() : ReferenceScreenTest("LanesDraw") {}
    // World positions serve directly as pixel positions here; the cast drops the fraction, so
    // 107.9 reads pixel 107.
    Color32 At(Vector2 p) { return Pixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)); }
};

TEST_F(BattlefieldDrawTest, AChallengeFieldShowsItsRouteBoardsAndTheEnemiesOfASeededRun) {
    if (!Ready()) return;
    namespace CT = Core::Combat::CombatTest;
    auto hero = CT::Hero("frost", 40.0f, 1.0f);
    auto session = CT::Session(CT::NormalOnlyRules(), {hero}, 7);
    Core::Battle::TestSupport::Arrange(*session, {{0, 1, "frost", 1}});
    Core::Combat::CombatRuntime runtime(
        session, CT::Pool({CT::Enemy("slime", Core::Battle::EnemyKind::Normal, 5000.0f)}),
        Core::Battle::BattleModeId::Challenge, 7, nullptr, -1, nullptr, nullptr, nullptr, nullptr,
        CT::SoloRules(Core::Battle::BattleModeId::Challenge, 3, 30.0f, 1.5f));
    // 200 ticks of 0.05 make 10 simulated seconds, time for enemies to appear and move along the
    // route.
    for (int i = 0; i < 200; ++i) runtime.Tick(0.05f);
    // Without enemies the colour loop at the end would check nothing and still pass, so the test
    // stops here instead.
    ASSERT_FALSE(runtime.Enemies().empty());

    Node& screen = root->CreateChild("BattleScreen");
    screen.Transform().Stretch();
    scene->UpdateCanvas();
    const RoyalBattlefieldLayout layout = RoyalBattlefieldView::Build(&screen, 5, 3, MatchMode::Challenge);
    // The enemies stand where the route puts their progress (the solo pool draws them the same way).
    const Color enemyColour{1, 0.1f, 0.1f, 1};
    std::vector<Node*> enemies;
    for (const auto& enemy : runtime.Enemies()) {
        // Progress is divided by 100 because EvaluatePath is given a fraction of the route: a
        // progress of 25 becomes 0.25.
        const Vector2 at = RoyalBattlefieldView::EvaluatePath(MatchMode::Challenge, enemy->Progress / 100.0f);
        enemies.push_back(
            &UI::UiFactory::CirclePanel("Enemy", *layout.EnemyLayer(), enemyColour, at, at, {-7, -7}, {7, 7}));
    }
    // The probes below read the frame of the second draw, which follows another canvas update.
    Draw();
    scene->UpdateCanvas();
    Draw();

    Node* route = layout.Arena()->FindChild("TrialPath");
    const Node* stroke = route->Find("PathStroke/StrokeSegment_02");
    EXPECT_TRUE(Near(At(WorldCentre(*stroke)), Bytes(Color::FromBytes(247, 206, 131)), 8));
    // Row 1 of the lower board's plate: without the plate art it is the painted plate, its middle well
    // shaded between the well's deep and lit blues, not a flat band.
    const Node* row = layout.Board()->Find("TrialGridArtwork/GridRow1");
    // A texture id of 0 would mean that the row has no plate picture at all, painted or otherwise.
    EXPECT_NE(row->GetComponent<Platform::Canvas::RawImage>()->Texture().id, 0u);
    const Color32 well = At(WorldCentre(*row));
    const Color32 deep = Bytes(RoyalBattlefieldView::Hex(0x0A1F3A)), lit = Bytes(RoyalBattlefieldView::Hex(0x193A5E));
    // Blue may lie between the two shades with 4 to spare on either side, 58 - 4 = 54 up to 94 + 4
    // = 98. The sums are done as int, so adding 4 to a byte cannot wrap.
    EXPECT_GE(well.b + 4, deep.b);
    EXPECT_LE(well.b, lit.b + 4);
    EXPECT_GT(well.b, well.r + 30);
    // Backdrop over black, inside the arena away from the route and boards.
    const Platform::Rect arena = layout.Arena()->Transform().WorldBounds();
    const Color backdrop = RoyalBattlefieldView::PaletteFor(MatchMode::Challenge).Backdrop;
    // Over black only the backdrop's own share remains, so each channel is colour times alpha; the
    // added 0.5 rounds to the nearest byte. A channel of 0.5 at alpha 0.8 gives 102.
    const Color32 expected{static_cast<uint8_t>(backdrop.r * backdrop.a * 255 + 0.5f),
                           static_cast<uint8_t>(backdrop.g * backdrop.a * 255 + 0.5f),
                           static_cast<uint8_t>(backdrop.b * backdrop.a * 255 + 0.5f), 255};
    EXPECT_TRUE(Near(At({arena.x + 4, arena.y + arena.height * 0.98f}), expected, 6));
    for (const Node* enemy : enemies) EXPECT_TRUE(Near(At(WorldCentre(*enemy)), Bytes(enemyColour), 8));
}

TEST_F(BattlefieldDrawTest, APvpBoardFromAFixtureLaneShowsItsHeroesOverItsCells) {
    if (!Ready()) return;
    using namespace Core::Maps;
    auto board = std::make_shared<BoardDefinition>();
    board->ConfigureRectangle("board", 3, 5);
    auto definition = std::make_shared<BoardSkinDefinition>();
    definition->Configure("skin", "skin",
                          Platform::AssetDatabase::Default().Load<BoardRenderMetrics>(
                              "Definitions/BattleMaps/BoardMetrics_PvpStandard5x3"),
                          std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt,
                          BoardOrientationRule{}, BoardMirrorRule::None, {});
    auto skin = std::make_shared<ResolvedBoardSkin>(definition, BoardViewRole::Local, LaneOrientation::Normal);
    // The view's lookup hands out a raw pointer to this hero, so it is declared before the view
    // and outlives it.
    auto frost = Core::Combat::CombatTest::Hero("frost");
    Node& arena = UI::UiFactory::Rect("Arena", *root, {0.05f, 0.3f}, {0.95f, 0.7f});
    PvpBoardView view(
        &arena, board, skin, true, nullptr,
        [&](const std::string& id) -> const Core::Units::UnitDefinition* {
            // Ids other than frost resolve to null.
            return id == "frost" ? frost.get() : nullptr;
        },
        nullptr, Platform::Rect{0, 0, 1, 1}, nullptr, true);
    Core::Records::LaneSnapshot lane;
    // Slot 0 holds a rank-3 frost and slot 7 a rank-7 one; slots left out, such as 3, are empty.
    lane.Board = {{0, 1, "frost", 3}, {7, 2, "frost", 7}};
    view.Bind(&lane);
    Draw();
    scene->UpdateCanvas();
    Draw();

    const Color32 empty = At(WorldCentre(*view.CellForSlot(3)->Root));
    const Color32 occupied = At(WorldCentre(*view.CellForSlot(7)->UnitAnchor));
    // Compares an empty cell with an occupied one, so the check does not depend on the exact
    // colours of the ball.
    EXPECT_FALSE(Near(empty, occupied, 12)) << "a hero ball stands in its cell";
    EXPECT_FALSE(Near(empty, {0, 0, 0, 255}, 4)) << "empty cells are drawn";
    // The rank-7 badge is gold (probed on its crown's plate, beside the label's foot).
    const float side = view.CellForSlot(7)->RankBadge->Transform().WorldBounds().width;
    // The offset is a share of the badge's width, so the probe stays on the same part of the badge
    // at any size: a width of 50 moves it by (12, -10).
    const Vector2 badge = WorldCentre(*view.CellForSlot(7)->RankBadge) + Vector2{0.24f, -0.2f} * side;
    EXPECT_TRUE(Near(At(badge), Bytes(PvpBoardView::MaximumRankGold), 24));
}

TEST_F(BattlefieldDrawTest, EveryLabelOfAChallengeFieldShowsAllOfItsTextInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : UI::GameLanguage::Codes) {
        // The language is chosen before Build, so the labels are made and laid out with its text.
        UI::GameLanguage::Select(code);
        Node& screen = root->CreateChild("BattleScreen");
        screen.Transform().Stretch();
        scene->UpdateCanvas();
        RoyalBattlefieldView::Build(&screen, 5, 3, MatchMode::Challenge);
        // A fatal failure inside Draw returns only from Draw; the macro ends the test too, so no
        // labels are judged on a failed frame.
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(screen), "") << code;
        SaveFrame("challenge_field_" + std::string(code));
        // Each language gets a new screen; removing the old one at once keeps its labels out of
        // the next frame.
        screen.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
