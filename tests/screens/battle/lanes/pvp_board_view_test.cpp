// The PvP board view bound from lane snapshots: cells, reuse of unchanged heroes, badges, merge
// highlights and requests, shot countdowns and hunter marks.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/maps/board_definition.h"
#include "core/maps/board_skin_definition.h"
#include "core/maps/resolved_board_skin.h"
#include "core/records/lane_snapshot.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/lanes/pvp_board_view.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Core::Maps;
using Core::Records::BoardUnitSnapshot;
using Core::Records::LaneSnapshot;
using Core::Units::UnitDefinition;
using Core::Units::UnitRarity;
using Platform::Vector2;
using Platform::Canvas::Node;

// Drives a PvP board view with hand-made lane snapshots and checks the state it leaves in its
// cells. The fixture owns the engine, scene, board, skin and unit definitions; Make builds a view
// that looks units up in the fixture's map and records its merge requests in a list. A test
// usually makes a view, binds the fixture lane, changes the snapshot or calls the view, and reads
// the cells again. Snapshots identify heroes by runtime id and place them by slot, so many checks
// turn on which of the two is used.
std::shared_ptr<UnitDefinition> Unit(const std::string& id, UnitRarity rarity) {
    auto unit = std::make_shared<UnitDefinition>();
    unit->Configure(id, id, 100.0f, 1.0f, rarity, nullptr);
    return unit;
}

// A fixture lane: two frosts of the same rank side by side, a knight, and the Taiji hero.
LaneSnapshot FixtureLane() {
    // Each board entry gives slot, runtime id, unit id and star rank. Tests rely on these pairs:
    // slot 0 is hero 11, slot 1 is 12, slot 6 is 13 and slot 9 is 14; the other slots are empty.
    LaneSnapshot lane;
    lane.BoardRows = 3;
    lane.BoardColumns = 5;
    lane.Enemies = 4;
    lane.CombatElapsedSeconds = 10.0f;
    lane.Board = {{0, 11, "frost", 2}, {1, 12, "frost", 2}, {6, 13, "knight", 7}, {9, 14, "taiji", 1}};
    // Timers hold the time of the next shot on the lane's clock, not the time left. With the clock
    // at 10, hero 11 has 0.5 seconds to go and hero 13 has 1.25; heroes 12 and 14 have no timer.
    lane.AttackTimers = {{11, 10.5f, 0}, {13, 11.25f, 0}};
    return lane;
}

class PvpBoardViewTest : public ::testing::Test {
protected:
    PvpBoardViewTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        arena = &root.CreateChild("Arena");
        arena->Transform().Stretch();
        board = std::make_shared<BoardDefinition>();
        // Three rows of five give slots 0 to 14, and the last argument disables slot 14.
        board->ConfigureRectangle("board", 3, 5, {14});
        auto metrics = Platform::AssetDatabase::Default().Load<BoardRenderMetrics>(
            "Definitions/BattleMaps/BoardMetrics_PvpStandard5x3");
        auto definition = std::make_shared<BoardSkinDefinition>();
        definition->Configure("skin", "skin", metrics, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt,
                              std::nullopt, BoardOrientationRule{}, BoardMirrorRule::None, {});
        skinDefinition = definition;
        units["frost"] = Unit("frost", UnitRarity::Rare);
        units["knight"] = Unit("knight", UnitRarity::Legendary);
        units["taiji"] = Unit("taiji", UnitRarity::Epic);
    }
    // Runs before the members are destroyed, so the kit lets go of the engine while it still
    // exists. It is called even for tests that attach nothing.
    ~PvpBoardViewTest() override { UI::UiKit::Detach(); }

    // The view's callbacks capture the fixture, so a view must not outlive it; tests keep the
    // returned pointer as a local. The resolved skin is made anew for each view because it carries
    // the role.
    std::unique_ptr<PvpBoardView> Make(BoardViewRole role, bool interactive) {
        auto skin = std::make_shared<ResolvedBoardSkin>(skinDefinition, role, LaneOrientation::Normal);
        return std::make_unique<PvpBoardView>(
            arena, board, skin, interactive, nullptr,
            [this](const std::string& id) -> const UnitDefinition* {
                auto it = units.find(id);
                // An unknown unit id gives null instead of adding an entry, as the map's index
                // operator would.
                return it == units.end() ? nullptr : it->second.get();
            },
            nullptr, Platform::Rect{0, 0, 1, 1},
            [this](int32_t source, int32_t target) { merges.emplace_back(source, target); }, true);
    }

    // Order matters: members are built from the top down and destroyed from the bottom up. The
    // scene is built from the engine and root refers to a node of the scene.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Node* arena = nullptr;
    std::shared_ptr<BoardDefinition> board;
    std::shared_ptr<const BoardSkinDefinition> skinDefinition;
    // These shared pointers keep the definitions alive behind the raw pointers that the lookup
    // returns.
    std::map<std::string, std::shared_ptr<UnitDefinition>> units;
    std::vector<std::pair<int32_t, int32_t>> merges;
};

TEST_F(PvpBoardViewTest, RefusesMissingArgumentsAndAnEmptyRegion) {
    auto skin = std::make_shared<ResolvedBoardSkin>(skinDefinition, BoardViewRole::Local, LaneOrientation::Normal);
    // Takes the arguments under test and passes valid or null values for the rest, so the argument
    // a refusal names is the one the case left out.
    auto build = [&](Node* parent, std::shared_ptr<const BoardDefinition> b, std::shared_ptr<const ResolvedBoardSkin> s,
                     Platform::Rect region) {
        PvpBoardView view(parent, std::move(b), std::move(s), true, nullptr, nullptr, nullptr, region, nullptr, true);
    };
    const Platform::Rect full{0, 0, 1, 1};
    // Passes only when the call throws the null-argument error with the given parameter name. FAIL
    // is reached when nothing is thrown; it returns from this lambda alone, so the later cases
    // still run.
    auto expectNull = [&](auto call, const char* name) {
        try {
            call();
            FAIL() << name;
        } catch (const Platform::ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), name);
        }
    };
    expectNull([&] { build(nullptr, board, skin, full); }, "parent");
    expectNull([&] { build(arena, nullptr, skin, full); }, "boardDefinition");
    expectNull([&] { build(arena, board, nullptr, full); }, "resolvedSkin");
    try {
        // A width of 1 with a height of 0 shows that one flat side is enough for a refusal.
        build(arena, board, skin, {0, 0, 1, 0});
        FAIL();
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "normalizedRegion");
        EXPECT_STREQ(e.what(), "Board region requires positive width and height.");
    }
}

TEST_F(PvpBoardViewTest, BuildsTheFreeLayoutWithOneNamedCellPerSlot) {
    auto view = Make(BoardViewRole::Local, true);
    EXPECT_FALSE(view->UsesGridLayout());
    EXPECT_EQ(view->LayoutRegion()->Name(), "PvpBoardRegion_Local");
    EXPECT_EQ(view->Root()->Name(), "PvpBoardView_Local");
    EXPECT_EQ(view->FrameRect()->Name(), "BoardFrameOuter");
    // Fatal, because the checks after it look up slots as high as 14.
    ASSERT_EQ(view->Cells().size(), 15u);
    EXPECT_NE(view->FrameRect()->Find("BoardBackground/BoardCell_00"), nullptr);
    EXPECT_NE(view->FrameRect()->Find("BoardBackground/BoardCell_14"), nullptr);
    EXPECT_NE(view->FrameRect()->Find("BoardBackground/BoardBackgroundTrace_2"), nullptr);
    EXPECT_NE(view->FrameRect()->FindChild("BoardCorner_TR"), nullptr);
    EXPECT_NE(view->FrameRect()->FindChild("TaijiFormationVfx"), nullptr);
    // A disabled cell takes no touches.
    EXPECT_FALSE(view->CellForSlot(14)->Surface->RaycastTarget());
    EXPECT_TRUE(view->CellForSlot(3)->Surface->RaycastTarget());
    for (const auto& cell : view->Cells()) {
        EXPECT_FALSE(cell.UnitRoot->ActiveSelf());
        EXPECT_FALSE(cell.RankBadge->ActiveSelf());
        // The start value differs from the -1 that an empty cell holds after a bind, so a cell
        // never bound can be told from one bound as empty.
        EXPECT_EQ(cell.RuntimeId, std::numeric_limits<int32_t>::min());
        EXPECT_EQ(cell.TraitHold, nullptr);
    }
    // A cell exists for slot 0, but with no hero shown in it the lookup gives null.
    EXPECT_EQ(view->GetVisibleCell(0), nullptr);
}

TEST_F(PvpBoardViewTest, TheFirstBindRefreshesEveryCellAndLaterBindsOnlyChangedOnes) {
    auto view = Make(BoardViewRole::Local, true);
    LaneSnapshot lane = FixtureLane();
    view->Bind(&lane);
    // VisualBinds counts the rebuilds of a cell. Empty cells count their first bind as well, so
    // all fifteen stand at 1.
    for (const auto& cell : view->Cells()) EXPECT_EQ(cell.VisualBinds, 1) << cell.Slot();
    const auto* frost = view->CellForSlot(0);
    EXPECT_TRUE(frost->UnitRoot->ActiveSelf());
    EXPECT_EQ(frost->RankLabel->GetText(), "2");
    EXPECT_TRUE(frost->RankBadge->ActiveSelf());
    // A hero shows its rank on one of two badges: frost uses the ordinary one, and the Taiji hero
    // in slot 9 uses the corner one.
    EXPECT_FALSE(frost->CornerRankBadge->ActiveSelf());
    EXPECT_TRUE(view->CellForSlot(9)->CornerRankBadge->ActiveSelf());
    EXPECT_EQ(view->CellForSlot(2)->RuntimeId, -1);
    EXPECT_EQ(view->GetVisibleCell(0), frost->Root);
    // The rank-7 badge is gold.
    const auto* knight = view->CellForSlot(6);
    EXPECT_EQ(knight->RankBadge->GetComponent<Platform::Canvas::Image>()->GetColor(), PvpBoardView::MaximumRankGold);

    // Same snapshot again: nothing rebuilt.
    view->Bind(&lane);
    for (const auto& cell : view->Cells()) EXPECT_EQ(cell.VisualBinds, 1) << cell.Slot();

    // A new star, a new runtime id and a new unit id each rebuild only their own cell.
    struct Change {
        int32_t slot;
        BoardUnitSnapshot unit;
    };
    // Each entry alters one thing against the fixture: slot 0 goes from rank 2 to 3, slot 1 from
    // runtime id 12 to 21, and slot 6 from knight to frost while keeping id 13 and rank 7.
    const std::vector<Change> changes{{0, {0, 11, "frost", 3}}, {1, {1, 21, "frost", 2}}, {6, {6, 13, "frost", 7}}};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.slot);
        for (auto& unit : lane.Board)
            if (unit.Slot == change.slot) unit = change.unit;
        view->Bind(&lane);
        // The changes pile up in one lane, yet each slot is altered only once, so its count goes
        // from 1 to 2. Slot 9 is untouched throughout and must stay at 1.
        EXPECT_EQ(view->CellForSlot(change.slot)->VisualBinds, 2);
        EXPECT_EQ(view->CellForSlot(9)->VisualBinds, 1);
    }
    // A hero leaving empties its cell.
    lane.Board.pop_back();
    // The entry just removed is the last in the list, the Taiji hero of slot 9.
    view->Bind(&lane);
    EXPECT_FALSE(view->CellForSlot(9)->UnitRoot->ActiveSelf());
    EXPECT_FALSE(view->CellForSlot(9)->CornerRankBadge->ActiveSelf());
    // A null snapshot clears the board.
    view->Bind(nullptr);
    EXPECT_FALSE(view->CellForSlot(0)->UnitRoot->ActiveSelf());
}

TEST_F(PvpBoardViewTest, TheLaterOfTwoUnitsInOneSlotIsShown) {
    auto view = Make(BoardViewRole::Local, true);
    LaneSnapshot lane = FixtureLane();
    // Slot 0 is now listed twice, first with frost 11 and then with knight 31; the entry further
    // down the list wins.
    lane.Board.push_back({0, 31, "knight", 4});
    view->Bind(&lane);
    EXPECT_EQ(view->CellForSlot(0)->UnitId, "knight");
    EXPECT_EQ(view->CellForSlot(0)->RuntimeId, 31);
}

TEST_F(PvpBoardViewTest, DraggingHighlightsLegalTargetsAndHandsTheMergeOn) {
    auto view = Make(BoardViewRole::Local, true);
    LaneSnapshot lane = FixtureLane();
    view->Bind(&lane);
    // Dragging is open only on cells that hold a hero; slot 2 is empty.
    EXPECT_TRUE(view->CellForSlot(0)->Drag->Enabled());
    EXPECT_FALSE(view->CellForSlot(2)->Drag->Enabled());
    // Slot 0 holds a rank-2 frost, so the frost of rank 2 in slot 1 is the one legal target. The
    // knight is dimmed, and the source is not a target for itself.
    view->BeginMergeDrag(0);
    EXPECT_TRUE(view->CellForSlot(1)->Merge.Target);  // same hero, same rank
    EXPECT_FALSE(view->CellForSlot(6)->Merge.Target); // another hero
    EXPECT_TRUE(view->CellForSlot(6)->Merge.Dimmed);
    EXPECT_FALSE(view->CellForSlot(2)->Merge.Dimmed); // empty cells are not dimmed
    EXPECT_FALSE(view->CellForSlot(0)->Merge.Target);
    EXPECT_EQ(view->CellForSlot(1)->Surface->GetColor(), view->Skin().Cell().MergeTargetColor());
    // A submit does two things: it passes source and target to the callback, and it ends the drag,
    // which resets the source to -1 and removes the highlights.
    view->SubmitMerge(0, 1);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], std::make_pair(0, 1));
    EXPECT_EQ(view->DragSource(), -1);
    EXPECT_FALSE(view->CellForSlot(1)->Merge.Target);
    // A drop on an empty cell submits nothing.
    view->BeginMergeDrag(0);
    view->SubmitMerge(0, 2);
    EXPECT_EQ(merges.size(), 1u);
}

// Finds where a finger must touch a cell: the middle of its local rect, transformed to world
// space.
Vector2 CellCentre(const PvpBoardView& view, int32_t slot) {
    const Node& cell = *view.CellForSlot(slot)->Root;
    const Platform::Rect r = cell.Transform().GetRect();
    return cell.Transform().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

TEST_F(PvpBoardViewTest, AFingerCarryingOneHeroOntoAnotherRequestsTheMerge) {
    // The touches in this test go through the scene's events instead of direct calls to the view,
    // so the canvas needs a raycaster to find the cell under the finger.
    root.AddComponent<Platform::Canvas::GraphicRaycaster>();
    UI::UiKit::Attach({&engine, nullptr, nullptr});
    auto view = Make(BoardViewRole::Local, true);
    LaneSnapshot lane = FixtureLane();
    // Runtime id 13 is the knight in slot 6, used below both as source and as target.
    lane.PetrifiedUnitRuntimeId = 13;
    view->Bind(&lane);
    scene.UpdateCanvas();
    // Plays one whole touch with finger 1: down on the first cell's centre, a move of 12 to the
    // side, a move to the second cell's centre, and up there. Both centres are read from the view,
    // so the gesture follows the layout.
    auto drag = [&](int32_t from, int32_t to) {
        const Vector2 start = CellCentre(*view, from);
        scene.Events().PointerDown(1, start);
        scene.Events().PointerMove(1, start + Vector2{12, 0});
        scene.Events().PointerMove(1, CellCentre(*view, to));
        scene.Events().PointerUp(1, CellCentre(*view, to));
        scene.UpdateCanvas();
    };
    drag(0, 1);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], std::make_pair(0, 1));
    EXPECT_EQ(view->DragSource(), -1);
    // The count of merges stays at 1 through both drags. The knight and frost could not merge by
    // the matching rule either; the next test petrifies a hero that would otherwise match.
    drag(6, 0); // the stone hero does not lift
    drag(0, 6); // nor takes a merge
    EXPECT_EQ(merges.size(), 1u);
    EXPECT_EQ(view->DragSource(), -1);
}

TEST_F(PvpBoardViewTest, APetrifiedHeroIsNeitherDraggedNorATargetNorMerged) {
    auto view = Make(BoardViewRole::Local, true);
    LaneSnapshot lane = FixtureLane();
    // Hero 12 in slot 1 would be the legal target for slot 0, so any refusal here comes from the
    // stone alone.
    lane.PetrifiedUnitRuntimeId = 12;
    view->Bind(&lane);
    EXPECT_FALSE(view->CanDrag(1));
    EXPECT_FALSE(view->CellForSlot(1)->Drag->Enabled());
    ASSERT_NE(view->CellForSlot(1)->Stone.Get(), nullptr);
    EXPECT_TRUE(view->CellForSlot(1)->Stone->GetNode().ActiveSelf());
    EXPECT_EQ(view->CellForSlot(1)->Stone->TargetId(), 12);
    view->BeginMergeDrag(0);
    EXPECT_FALSE(view->CellForSlot(1)->Merge.Target);
    // The merge is submitted directly, although slot 1 was not highlighted, to show that the
    // submit checks the stone itself. The drag still ends, with the source back at -1.
    view->SubmitMerge(0, 1);
    EXPECT_TRUE(merges.empty());
    EXPECT_EQ(view->DragSource(), -1);
    // No hero has id 0, so this frees hero 12. The stone effect stays on the cell and is only
    // hidden, which is why it can still be read below.
    lane.PetrifiedUnitRuntimeId = 0;
    view->Bind(&lane);
    EXPECT_FALSE(view->CellForSlot(1)->Stone->GetNode().ActiveSelf());
}

TEST_F(PvpBoardViewTest, TheOpponentBoardHoldsTraitsAndTakesNoDrag) {
    auto view = Make(BoardViewRole::Opponent, false);
    EXPECT_EQ(view->Root()->Name(), "PvpBoardView_Opponent");
    LaneSnapshot lane = FixtureLane();
    view->Bind(&lane);
    // Every cell has a trait hold here, even an empty one, while the local view above has none;
    // dragging is off on occupied cells too.
    for (const auto& cell : view->Cells()) {
        EXPECT_NE(cell.TraitHold, nullptr);
        EXPECT_FALSE(cell.Drag->Enabled());
    }
}

TEST_F(PvpBoardViewTest, ShotCountdownsWaitForEnemiesAndSkipSuppression) {
    auto view = Make(BoardViewRole::Local, true);
    LaneSnapshot lane = FixtureLane();
    view->Bind(&lane);
    // The countdown is the timer less the lane's clock: 10.5 - 10 = 0.5 here and 11.25 - 10 = 1.25
    // for the knight. Hero 12 has no timer, and infinity stands for no shot to wait for.
    EXPECT_FLOAT_EQ(view->CellForSlot(0)->ShotCountdown, 0.5f);
    EXPECT_FLOAT_EQ(view->CellForSlot(6)->ShotCountdown, 1.25f);
    EXPECT_EQ(view->CellForSlot(1)->ShotCountdown, std::numeric_limits<float>::infinity());
    // The plus sign turns each lambda into a plain function pointer; lambdas have separate types
    // and could not share one list otherwise.
    for (auto edit :
         {+[](LaneSnapshot& l) { l.Enemies = 0; }, +[](LaneSnapshot& l) { l.AttackSuppressionRemaining = 1; },
          +[](LaneSnapshot& l) { l.PetrifiedUnitRuntimeId = 11; }}) {
        // Each case starts from a fresh lane, so exactly one reason is at work: no enemies,
        // suppressed attacks, or a petrified hero 11, the one in slot 0.
        LaneSnapshot quiet = FixtureLane();
        edit(quiet);
        // Called without a new Bind: the countdowns of the earlier bind, 0.5 for slot 0, must be
        // replaced by this call alone.
        view->PrepareShots(&quiet);
        EXPECT_EQ(view->CellForSlot(0)->ShotCountdown, std::numeric_limits<float>::infinity());
    }
}

TEST_F(PvpBoardViewTest, ShotsLeaveFromTheirHerosPipsAndRecoilOnlyWhenFresh) {
    auto view = Make(BoardViewRole::Local, true);
    LaneSnapshot lane = FixtureLane();
    view->Bind(&lane);
    scene.UpdateCanvas();
    Vector2 position;
    // No hero has runtime id 99, so the call reports failure and the position is still zero.
    EXPECT_FALSE(view->FireToward(99, 0, false, std::nullopt, position, 0));
    EXPECT_EQ(position, Vector2{});
    // The last argument tells how late the shot is handled. At 0.05 it counts as fresh, so its
    // time of 1.0 and the critical flag are kept on the cell.
    ASSERT_TRUE(view->FireToward(11, 1.0f, true, std::nullopt, position, 0.05f));
    // A rank-2 hero fires from the first of its two pips on the star-rank badge.
    const Node* pip = view->CellForSlot(0)->RankBadge->Find("DicePips/Pip_0");
    ASSERT_NE(pip, nullptr);
    EXPECT_TRUE(pip->Transform().WorldBounds().Contains(position));
    EXPECT_FLOAT_EQ(view->CellForSlot(0)->Effects.LastVolley(), 1.0f);
    EXPECT_TRUE(view->CellForSlot(0)->Effects.Critical());
    // At 0.18 the shot is too late for a recoil: the call still succeeds and gives a position, but
    // the last volley stays at 1.0 instead of moving to 2.0.
    ASSERT_TRUE(view->FireToward(11, 2.0f, false, std::nullopt, position, 0.18f));
    EXPECT_FLOAT_EQ(view->CellForSlot(0)->Effects.LastVolley(), 1.0f);
    // These lookups take runtime ids, not slots: 13 is the knight in slot 6. An unknown id gives
    // rank 1 and a null definition, so callers must check the definition.
    EXPECT_EQ(view->ResolveBoardUnitDefinition(13), units["knight"].get());
    EXPECT_EQ(view->ResolveBoardUnitStarRank(13), 7);
    EXPECT_EQ(view->ResolveBoardUnitStarRank(99), 1);
    EXPECT_EQ(view->ResolveBoardUnitDefinition(99), nullptr);
    Vector2 slot;
    // An empty slot still has a position; only a slot outside the board, such as 40 of 15, is
    // refused.
    EXPECT_TRUE(view->TryGetSlotWorldPosition(2, slot));
    EXPECT_FALSE(view->TryGetSlotWorldPosition(40, slot));
    Vector2 centre;
    float size = 0;
    ASSERT_TRUE(view->TryGetSlotImpactGeometry(0, arena, centre, size));
    const auto r = view->CellForSlot(0)->Root->Transform().GetRect();
    // The impact size is the shorter side of the cell, so a cell of 120 by 100 gives 100.
    EXPECT_NEAR(size, std::min(r.width, r.height), 0.01f);
}

TEST_F(PvpBoardViewTest, HunterMarksShowOnTheirTargetAndClearOnce) {
    auto view = Make(BoardViewRole::Local, true);
    LaneSnapshot lane = FixtureLane();
    // The first number is the runtime id of the marked hero, here the knight in slot 6.
    lane.DarkBlades = {{13, 7, 2.5f}};
    view->Bind(&lane);
    ASSERT_NE(view->CellForSlot(6)->DarkBladeRing, nullptr);
    EXPECT_TRUE(view->CellForSlot(6)->DarkBladeRing->GetNode().ActiveSelf());
    EXPECT_EQ(view->CellForSlot(6)->DarkBladeRing->TargetId(), 13);
    // A ring is made only for a cell that needs one, so code reading it must expect null
    // elsewhere.
    EXPECT_EQ(view->CellForSlot(0)->DarkBladeRing, nullptr);
    std::vector<Core::Records::DarkBladeSnapshot> none;
    // An empty list removes the marks without binding the whole lane again. The ring object
    // remains on the cell and only its node is switched off.
    view->BindDarkBlades(&none);
    EXPECT_FALSE(view->CellForSlot(6)->DarkBladeRing->GetNode().ActiveSelf());
}

TEST(PvpBoardArtwork, TheRoyalPlateShowsTheOceanCrystalPlate) {
    // One key is swapped for another; a key without a replacement comes back unchanged, as the
    // second check shows.
    EXPECT_EQ(PvpBoardView::ArtworkKeyFor("Battlefields/Board_OrluneRoyal5x3"), "Battlefields/Board_OceanCrystal5x3");
    EXPECT_EQ(PvpBoardView::ArtworkKeyFor("Battlefields/Other"), "Battlefields/Other");
}

} // namespace
} // namespace Pelloran::Screens::Battle
