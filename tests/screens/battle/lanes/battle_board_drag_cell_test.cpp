// Drag-to-merge on a board of three cells, driven by synthetic pointer events through the canvas's event
// system: what the owner hears and in which order, which pointers count, what cancels a drag, and the
// duel presentation's guides, lift and focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/effects/board_attack_pips.h"
#include "screens/battle/hud/duel_merge_guide.h"
#include "screens/battle/lanes/battle_board_drag_cell.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;
using Mark = DuelMergeGuide::Mark;

// Builds its own scene instead of using HudTest, with a canvas scaler and a log of the owner's
// callbacks. Most tests compare the whole log, so an extra or misplaced call fails them too.
class DragCellTest : public ::testing::Test {
protected:
    // Plain pointers into the scene, which owns the nodes; they are valid until a test destroys
    // one. The centre is in screen pixels and is used directly as a pointer position.
    struct Cell {
        Node* node = nullptr;
        Node* unit = nullptr;
        Node* badge = nullptr;
        BattleBoardDragCell* drag = nullptr;
        Vector2 centre;
    };

    // The layer and the three cells have to exist before Configure is called, because it hands the
    // layer to the drag component and looks the cell up by index.
    DragCellTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        root.AddComponent<GraphicRaycaster>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        Node& board = root.CreateChild("Board");
        board.Transform().Stretch();
        board.AddComponent<Image>(); // the board behind the cells takes the hits between them
        for (int i = 0; i < 3; ++i) {
            Cell c;
            c.node = &board.CreateChild("Cell_0" + std::to_string(i));
            // Cells are 200 wide with gaps of 100: they start at x = 100, 400 and 700, with
            // centres at 200, 500 and 800, and cover y from 100 to 300.
            const float x = 100.0f + 300.0f * static_cast<float>(i);
            c.node->Transform().Place({0, 0}, {0, 0}, {x, 100}, {x + 200, 300});
            c.node->AddComponent<Image>();
            c.node->AddComponent<CanvasGroup>();
            c.unit = &c.node->CreateChild("Unit");
            c.unit->Transform().Place({0.1f, 0.1f}, {0.9f, 0.9f});
            // The hero's image takes no hits, so a press on it lands on the cell, where the drag
            // component sits.
            c.unit->AddComponent<Image>().SetRaycastTarget(false);
            c.badge = &c.node->CreateChild("Badge");
            c.badge->Transform().Place({0.7f, 0.7f}, {1, 1});
            c.drag = &c.node->AddComponent<BattleBoardDragCell>();
            c.centre = {x + 100, 200};
            cells.push_back(c);
        }
        layer = &root.CreateChild("DragLayer");
        layer->Transform().Stretch();
        for (int i = 0; i < 3; ++i) Configure(i, [] { return true; });
        // Lays the canvas out before the first pointer event, which needs the final rectangles to
        // find the cell under it.
        scene.UpdateCanvas();
    }
    ~DragCellTest() override { UI::UiKit::Detach(); }

    // Gives a cell its slot number, layer, permission and three callbacks that write to the log,
    // then binds its parts. Tests call it again to swap the permission or to undo an earlier
    // setup.
    void Configure(int i, BattleBoardDragCell::Permission permission) {
        Cell& c = cells[static_cast<size_t>(i)];
        c.drag->Configure(
            i, layer, std::move(permission), [this](int32_t s) { log.push_back("begin " + std::to_string(s)); },
            [this](int32_t s, int32_t t) { log.push_back("drop " + std::to_string(s) + " " + std::to_string(t)); },
            [this] { log.push_back("end"); });
        // The badge is listed twice and followed by a null on purpose: binding must cope with
        // both, and the badge must still return to its cell after a drag.
        c.drag->BindPresentation(c.unit, {c.badge, c.badge, nullptr});
    }

    EventSystem& Events() { return scene.Events(); }
    // Press on a cell and move past the drag threshold.
    void Grab(int32_t pointer, int cell, Vector2 offset = {}, Vector2 move = {12, 0}) {
        const Vector2 at = cells[static_cast<size_t>(cell)].centre + offset;
        // The press alone starts nothing; the move of 12 pixels passes the threshold. The default
        // move stays inside the 200-pixel cell, so no other cell is hovered yet.
        Events().PointerDown(pointer, at);
        Events().PointerMove(pointer, at + move);
    }
    void Carry(int32_t pointer, int cell) { Events().PointerMove(pointer, cells[static_cast<size_t>(cell)].centre); }
    void Release(int32_t pointer, int cell) { Events().PointerUp(pointer, cells[static_cast<size_t>(cell)].centre); }

    // The parts are back where they were bound.
    void ExpectSettled(int i) {
        const Cell& c = cells[static_cast<size_t>(i)];
        EXPECT_EQ(c.unit->Parent(), c.node) << i;
        EXPECT_EQ(c.badge->Parent(), c.node) << i;
        // The order among siblings matters as well as the parent: a unit put back as the last
        // child would draw over the badge.
        EXPECT_EQ(c.unit->SiblingIndex(), 0) << i;
        EXPECT_EQ(c.unit->Transform().AnchorMin(), (Vector2{0.1f, 0.1f})) << i;
        // Left off, this would keep the cell from receiving presses and drops after its first
        // drag.
        EXPECT_TRUE(c.node->GetComponent<CanvasGroup>()->BlocksRaycasts()) << i;
    }

    // Before the scene: a drag still running when the scene goes ends into it.
    std::vector<std::string> log;
    // Members are built in this order and destroyed in reverse: the scene needs the engine, and
    // the root reference comes from the scene. Reordering them would break the constructor or the
    // teardown.
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* layer = nullptr;
    std::vector<Cell> cells;
};

// The complete plain drag: lift, follow, drop, end, and the return of the parts.
TEST_F(DragCellTest, ADragFromOneCellToAnotherReportsTheMergeOnceThenTheEnd) {
    Grab(0, 0);
    ASSERT_EQ(BattleBoardDragCell::Active(), cells[0].drag);
    Node* floating = cells[0].drag->FloatingUnit();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->Name(), "MergeDraggedUnit");
    EXPECT_EQ(floating->Parent(), layer);
    EXPECT_EQ(cells[0].unit->Parent(), floating);
    // Each bound part travels with the hero, not just the body.
    EXPECT_EQ(cells[0].badge->Parent(), floating);
    EXPECT_TRUE(floating->GetComponent<Canvas>()->OverrideSorting());
    EXPECT_EQ(floating->GetComponent<Canvas>()->SortingOrder(), 130);
    // The lifted hero lies right under the pointer. If it took raycasts, it would catch the drop
    // meant for the cell below.
    EXPECT_FALSE(floating->GetComponent<CanvasGroup>()->BlocksRaycasts());
    EXPECT_FALSE(floating->GetComponent<CanvasGroup>()->Interactable());
    EXPECT_FALSE(cells[0].node->GetComponent<CanvasGroup>()->BlocksRaycasts());
    // The hero keeps its place under the finger: the floating object follows with the grab offset.
    Vector2 world;
    ASSERT_TRUE(cells[0].drag->TryGetDragWorldPosition(world));
    // The grab offset is measured where the drag begins, not at the press. The pointer is 12 to
    // the right of the centre by then, the offset is -12, and so the hero hasn't moved.
    EXPECT_NEAR(world.x, cells[0].centre.x, 1e-3f);
    EXPECT_NEAR(world.y, cells[0].centre.y, 1e-3f);

    Carry(0, 1);
    Release(0, 1);
    // The drop is reported before the end, so the owner still knows the drag is running when it
    // merges.
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "drop 0 1", "end"}));
    EXPECT_EQ(BattleBoardDragCell::Active(), nullptr);
    EXPECT_FALSE(cells[0].drag->TryGetDragWorldPosition(world));
    ExpectSettled(0);
    // Destruction is deferred, so the pending destroys have to run before the children are
    // counted.
    scene.ProcessDestroys();
    EXPECT_EQ(layer->ChildCount(), 0u); // the plain drag's floating object is gone
}

// Each condition is broken in turn, and the same gesture must then leave no trace: no active drag,
// no callback, no lifted object, the badge still in place.
TEST_F(DragCellTest, ADragThatMayNotStartLiftsNothingAndCallsNobody) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The order matters: the last case destroys the unit that the earlier cases, and the resets
    // between them, still use.
    const std::vector<Case> cases = {
        {"refused", [this] { Configure(0, [] { return false; }); }},
        {"no permission", [this] { Configure(0, nullptr); }},
        {"inactive body", [this] { cells[0].unit->SetActive(false); }},
        {"nothing bound", [this] { cells[0].drag->BindPresentation(nullptr, {}); }},
        {"no drag layer",
         [this] {
             cells[0].drag->Configure(
                 0, nullptr, [] { return true; }, nullptr, nullptr, nullptr);
         }},
        {"body gone", [this] { cells[0].unit->DestroyImmediate(); }},
    };
    for (const Case& c : cases) {
        // Restores the permission, the layer and the bound parts, so that each case breaks exactly
        // one condition.
        Configure(0, [] { return true; });
        if (c.name != std::string("body gone")) cells[0].unit->SetActive(true);
        c.arrange();
        log.clear();
        Grab(0, 0);
        Release(0, 1);
        scene.ProcessDestroys();
        EXPECT_EQ(BattleBoardDragCell::Active(), nullptr) << c.name;
        EXPECT_TRUE(log.empty()) << c.name;
        EXPECT_EQ(layer->ChildCount(), 0u) << c.name;
        EXPECT_EQ(cells[0].badge->Parent(), cells[0].node) << c.name;
    }
}

// The drag belongs to pointer 3 until it ends.
TEST_F(DragCellTest, EventsOfAnotherPointerAreIgnored) {
    Grab(3, 0);
    Node* floating = cells[0].drag->FloatingUnit();
    const Vector3 before = floating->Transform().AnchoredPosition3D();
    PointerEventData other;
    other.pointerId = 4;
    other.position = cells[1].centre;
    // Sent straight to the cells, past the event system's own matching of pointers, so that the
    // component itself has to compare the ids.
    EventSystem::SendDrag(*cells[0].node, other);
    EventSystem::SendDrop(*cells[1].node, other);
    EventSystem::SendEndDrag(*cells[0].node, other);
    EXPECT_EQ(floating->Transform().AnchoredPosition3D(), before);
    EXPECT_EQ(BattleBoardDragCell::Active(), cells[0].drag);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0"}));

    // A second drop of the same gesture sends nothing either.
    PointerEventData same;
    same.pointerId = 3;
    // The drop on cell 1 uses up the gesture, so the one on cell 2 is refused. No end is logged,
    // because no end event for pointer 3 was sent.
    EventSystem::SendDrop(*cells[1].node, same);
    EventSystem::SendDrop(*cells[2].node, same);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "drop 0 1"}));
}

// There is one active drag at a time across the board. A new one first ends the old one
// completely, so the log has the end of 0 before the beginning of 2.
TEST_F(DragCellTest, ASecondFingerDraggingAnotherCellCancelsTheFirstDrag) {
    Grab(0, 0);
    Grab(1, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "end", "begin 2"}));
    ExpectSettled(0);
    EXPECT_EQ(BattleBoardDragCell::Active(), cells[2].drag);
    // The first finger's release over a cell no longer merges anything.
    Release(0, 1);
    // Neither a drop nor a second end: the cancelled cell has forgotten its pointer.
    EXPECT_EQ(log.size(), 3u);
    Carry(1, 1);
    Release(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "end", "begin 2", "drop 2 1", "end"}));
    ExpectSettled(2);
}

TEST_F(DragCellTest, LosingFocusOrPausingPutsTheHeroBack) {
    // Both rounds use the same cell, so the second also proves that a cancelled drag leaves the
    // cell ready for a new one.
    for (const bool pause : {false, true}) {
        log.clear();
        Grab(0, 1);
        ASSERT_EQ(BattleBoardDragCell::Active(), cells[1].drag);
        if (pause) {
            // Resumed straight away: the interruption itself cancels the drag, and coming back
            // doesn't revive it.
            engine.SetPaused(true);
            engine.SetPaused(false);
        } else {
            engine.SetFocus(false);
            engine.SetFocus(true);
        }
        EXPECT_EQ(BattleBoardDragCell::Active(), nullptr) << pause;
        EXPECT_EQ(log, (std::vector<std::string>{"begin 1", "end"})) << pause;
        ExpectSettled(1);
        // The finger is still down after the cancel. Its release must not merge, and it has to
        // happen before the next round presses with the same pointer.
        Release(0, 2);
        EXPECT_EQ(log.size(), 2u) << pause;
    }
}

TEST_F(DragCellTest, DisablingTheCellOrDroppingOnItselfEndsTheDragWithoutAMerge) {
    Grab(0, 0);
    Release(0, 0);
    // A release on the source is an ordinary end; the owner never hears of a merge of 0 with 0.
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "end"}));
    log.clear();
    Grab(0, 0);
    // Disabling ends the drag within the call, without waiting for a release, so no hero is left
    // floating.
    cells[0].drag->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "end"}));
    ExpectSettled(0);
}

// The pips are looked up among the bound parts each time the presentation is bound.
TEST_F(DragCellTest, BindingPresentationCancelsTheDragAndFindsThePips) {
    BoardAttackPips& pips = cells[1].badge->AddComponent<BoardAttackPips>();
    Node& extra = cells[1].node->CreateChild("Extra");
    // The first part has no pips, so the search has to go on to the second.
    cells[1].drag->BindPresentation(cells[1].unit, {&extra, cells[1].badge});
    EXPECT_EQ(cells[1].drag->AttackPips(), &pips);
    Grab(0, 1);
    // Rebinding during a drag first returns the parts of the old binding, which is why the extra
    // node is back in its cell although the new list is empty. With no parts there are no pips
    // either.
    cells[1].drag->BindPresentation(cells[1].unit, {});
    EXPECT_EQ(cells[1].drag->AttackPips(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 1", "end"}));
    EXPECT_EQ(extra.Parent(), cells[1].node);
}

TEST_F(DragCellTest, DimmingFadesTheCell) {
    cells[2].drag->SetMergeDimmed(true);
    EXPECT_FLOAT_EQ(cells[2].node->GetComponent<CanvasGroup>()->Alpha(), 0.72f);
    cells[2].drag->SetMergeDimmed(false);
    EXPECT_FLOAT_EQ(cells[2].node->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
}

// ---- Duel feedback ----

class DuelDragTest : public DragCellTest {
protected:
    // Runs after the base constructor and replaces its callbacks. The new begin callback marks
    // targets the way a board would, from inside the drag's own start.
    DuelDragTest() {
        for (Cell& c : cells) c.drag->EnableDuelFeedback();
        // The board highlights every other cell as a target when a drag begins.
        for (int i = 0; i < 3; ++i) {
            Cell& c = cells[static_cast<size_t>(i)];
            c.drag->Configure(
                i, layer, [] { return true; },
                [this](int32_t s) {
                    log.push_back("begin " + std::to_string(s));
                    // The source is marked as well. The component must keep it out of its targets,
                    // which is why the tests expect two and not three.
                    for (Cell& other : cells) other.drag->SetMergeTarget(true);
                },
                [this](int32_t s, int32_t t) { log.push_back("drop " + std::to_string(s) + " " + std::to_string(t)); },
                [this] { log.push_back("end"); });
            c.drag->BindPresentation(c.unit, {c.badge});
        }
    }
    // Needs a guide to exist, so it is for use after a drag has begun. GuideShown accepts a
    // missing guide and calls it hidden.
    Mark GuideOf(int i) const { return cells[static_cast<size_t>(i)].drag->Guide()->GetMark(); }
    bool GuideShown(int i) const {
        const DuelMergeGuide* g = cells[static_cast<size_t>(i)].drag->Guide();
        return g && g->GetNode().ActiveSelf();
    }
    // Reads the lift of cell 0, and just while that cell is being dragged; otherwise there is no
    // floating object to ask.
    float LiftAlpha() const { return cells[0].drag->FloatingUnit()->GetComponent<CanvasGroup>()->Alpha(); }
};

TEST_F(DuelDragTest, TheHeroRidesAboveTheFingerAndAboveTheMouseAndGrowsATenth) {
    struct Case {
        int32_t pointer;
        Vector2 offset, move;
        Vector2 shift; // floating centre minus pointer
    };
    // h = 200: the grab offset is clamped to 28 and raised 96 for a touch, 36 for the mouse.
    for (const Case& c : {Case{0, {}, {12, 0}, {-12, 96}}, Case{MouseLeftPointerId, {}, {0, -12}, {0, 12 + 36}},
                          Case{2, {40, 0}, {20, 0}, {-28, 96}}}) {
        // Traced for the third case: pressed 40 right of the centre and moved 20 more, the pointer
        // is 60 away. The offset of -60 is clamped to -28, and the touch raises the hero by 96.
        // For the mouse, 12 below the centre, the offset 12 and the raise of 36 add up to 48.
        Grab(c.pointer, 0, c.offset, c.move);
        Node* floating = cells[0].drag->FloatingUnit();
        ASSERT_NE(floating, nullptr);
        EXPECT_FLOAT_EQ(floating->Transform().LocalScale().x, 1.1f);
        const Vector2 pointer = cells[0].centre + c.offset + c.move;
        Vector2 world;
        ASSERT_TRUE(cells[0].drag->TryGetDragWorldPosition(world));
        EXPECT_NEAR(world.x - pointer.x, c.shift.x, 1e-3f) << c.pointer;
        EXPECT_NEAR(world.y - pointer.y, c.shift.y, 1e-3f) << c.pointer;
        // Released inside the source cell, so nothing merges and the next case starts from a
        // settled board.
        Events().PointerUp(c.pointer, pointer);
    }
}

// Walks one drag over both targets and off the cells, then starts another to see the lift reused.
TEST_F(DuelDragTest, GuidesMarkTheSourceTheTargetsAndTheFocus) {
    Grab(0, 0);
    // The begin callback asked for a target mark here too, but the source keeps its own.
    EXPECT_EQ(GuideOf(0), Mark::Origin);
    EXPECT_EQ(GuideOf(1), Mark::Available);
    EXPECT_EQ(GuideOf(2), Mark::Available);
    EXPECT_EQ(cells[0].drag->Targets().size(), 2u);
    EXPECT_FLOAT_EQ(LiftAlpha(), 1.0f);

    Carry(0, 1);
    EXPECT_EQ(cells[0].drag->FocusedTarget(), cells[1].drag);
    EXPECT_EQ(GuideOf(1), Mark::Focus);
    // The lift turns translucent over a target, so that the cell and its guide can be seen through
    // it.
    EXPECT_FLOAT_EQ(LiftAlpha(), 0.4f);
    // The guide draws over the cell's ball.
    EXPECT_EQ(cells[1].drag->Guide()->GetNode().SiblingIndex(), static_cast<int>(cells[1].node->ChildCount()) - 1);

    Carry(0, 2);
    EXPECT_EQ(GuideOf(1), Mark::Available);
    EXPECT_EQ(GuideOf(2), Mark::Focus);
    // x = 50 is left of the first cell, which starts at 100, and y = 1000 is far above their top
    // edge at 300. The hit goes to the board, and focus and fading are undone.
    Events().PointerMove(0, {50, 1000}); // over the board, off every cell
    EXPECT_EQ(cells[0].drag->FocusedTarget(), nullptr);
    EXPECT_FLOAT_EQ(LiftAlpha(), 1.0f);

    Carry(0, 2);
    Release(0, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "drop 0 2", "end"}));
    // Ending the drag hides the guide of the source as well as those of the targets.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(GuideShown(i)) << i;
    EXPECT_TRUE(cells[0].drag->Targets().empty());
    // The floating object is kept for the next drag.
    Node* cache = layer->FindChild("DuelLiftCache");
    ASSERT_NE(cache, nullptr);
    EXPECT_FALSE(cache->ActiveSelf());
    Grab(0, 1);
    // The very same node is used again, by another cell: the cache belongs to the layer and not to
    // the cell that made it. It gets its old name back and is switched on.
    EXPECT_EQ(cells[1].drag->FloatingUnit(), cache);
    EXPECT_EQ(cache->Name(), "MergeDraggedUnit");
    EXPECT_TRUE(cache->ActiveSelf());
    EXPECT_EQ(layer->ChildCount(), 1u);
}

// Marks can change during a drag without the pointer moving, and the focus has to follow at once.
TEST_F(DuelDragTest, ATargetWithdrawnUnderTheFingerLosesTheFocus) {
    Grab(0, 0);
    Carry(0, 1);
    ASSERT_EQ(cells[0].drag->FocusedTarget(), cells[1].drag);
    // The board's highlight refresh repeats: the cell under the finger keeps its mark.
    cells[1].drag->SetMergeTarget(true);
    EXPECT_EQ(GuideOf(1), Mark::Focus);
    // Marking a cell again adds no second entry.
    EXPECT_EQ(cells[0].drag->Targets().size(), 2u);

    cells[1].drag->SetMergeTarget(false);
    // Withdrawing clears the focus inside the call. A focus kept until the next move would leave a
    // faded lift over a cell that no longer accepts it.
    EXPECT_EQ(cells[0].drag->FocusedTarget(), nullptr);
    EXPECT_FLOAT_EQ(LiftAlpha(), 1.0f);
    EXPECT_FALSE(GuideShown(1));
    EXPECT_EQ(cells[0].drag->Targets().size(), 1u);
    // Not a target any more: hovering it focuses nothing.
    Carry(0, 2);
    // Cell 2 is visited first, so that coming back to cell 1 is a real change of the hovered cell.
    Carry(0, 1);
    EXPECT_EQ(cells[0].drag->FocusedTarget(), nullptr);
}

// The event carries a position but no hit. The target is then found by testing the position
// against the marked cells, here (800, 200) inside cell 2.
TEST_F(DuelDragTest, WithoutARaycastHitTheTargetUnderThePointerIsFocused) {
    Grab(0, 0);
    PointerEventData e;
    e.pointerId = 0;
    e.position = cells[2].centre;
    EventSystem::SendDrag(*cells[0].node, e); // no raycast result in the event
    EXPECT_EQ(cells[0].drag->FocusedTarget(), cells[2].drag);
}

} // namespace
} // namespace Pelloran::Screens::Battle
