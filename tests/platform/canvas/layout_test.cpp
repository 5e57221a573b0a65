/*
 * Checks how canvas nodes are placed, kept in a tree and sized by layout components, all beneath a
 * root of 1080 by 1920 units whose world origin is the bottom-left corner with y going up. Anchor
 * arithmetic can be read straight after a setter, while layout groups, fitters, screen scaling and
 * the rect-changed event take effect in scene.UpdateCanvas(), so those tests update before they
 * measure. Destruction and routines are driven through engine.Frame() instead. Expected values are
 * written as sums where possible, so that a failing number can be traced to its padding, spacing
 * or size.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"

namespace Pelloran::Platform::Canvas::Testing {

namespace {

// One placement and its expected result. Anchors are fractions of the parent, and offsets are
// units from those anchor points to the bottom-left and top-right corners. For "stretch inset" the
// corners are (0 + 10, 0 + 20) and (1080 - 30, 1920 - 40), which leaves a size of 1040 by 1860.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    // Holds x, y, width and height, not two corners, so the top-right box reads 980, 1870, 100,
    // 50.
    Rect world;
};

} // namespace

// At the fixture's starting screen size one canvas unit is one world pixel, which is why these
// tests can compare units with world bounds directly. Only the scaler test changes that.
class AnchorLayout : public CanvasTest {};

TEST_F(AnchorLayout, AnchorsAndOffsetsPlaceRectanglesInTheParent) {
    // Anchors may leave the 0 to 1 range and must not be clamped. In the last case the left edge
    // is -0.06 * 1080 = -64.8 and the width is 1.12 * 1080 = 1209.6.
    const AnchorCase cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        {"stretch inset", {0, 0}, {1, 1}, {10, 20}, {-30, -40}, {10, 20, 1040, 1860}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {-100, -50}, {0, 0}, {980, 1870, 100, 50}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -25}, {50, 25}, {490, 935, 100, 50}},
        {"top band", {0, 1}, {1, 1}, {0, -200}, {0, 0}, {0, 1720, 1080, 200}},
        {"outside the parent", {-0.06f, -0.06f}, {1.06f, 1.06f}, {0, 0}, {0, 0}, {-64.8f, -115.2f, 1209.6f, 2150.4f}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes pile up under the root from case to case. That does no harm, because each is
        // placed against the root alone and no layout group is present to arrange siblings.
        Node& n = Box(root, c.name, c.anchorMin, c.anchorMax, c.offsetMin, c.offsetMax);
        ExpectRect(n.Transform().WorldBounds(), c.world);
        // The offsets must read back as they went in for stretched and point anchors alike.
        EXPECT_EQ(n.Transform().OffsetMin(), c.offsetMin);
        EXPECT_EQ(n.Transform().OffsetMax(), c.offsetMax);
    }
}

// The nodes are created without anchors, so the expected values rest on the default: both anchors
// at the root's centre, (540, 960). The pivot is the point of the rectangle that sits there. With
// pivot (1, 1) the box ends at that point and starts at 540 - 200 = 340 and 960 - 100 = 860.
TEST_F(AnchorLayout, PivotDecidesWhereTheSizeGrowsFrom) {
    struct Case {
        Vector2 pivot;
        // The world rectangle moves with the anchors, while the local one is measured from the
        // pivot, so its origin is minus pivot times size.
        Rect world, local;
    } cases[] = {
        {{0, 0}, {540, 960, 200, 100}, {0, 0, 200, 100}},
        {{1, 1}, {340, 860, 200, 100}, {-200, -100, 200, 100}},
        {{0.5f, 0.5f}, {440, 910, 200, 100}, {-100, -50, 200, 100}},
    };
    for (const Case& c : cases) {
        Node& n = root.CreateChild("Pivot");
        n.Transform().SetPivot(c.pivot);
        n.Transform().SetSizeDelta({200, 100});
        ExpectRect(n.Transform().WorldBounds(), c.world);
        ExpectRect(n.Transform().GetRect(), c.local);
    }
}

// Each level resolves against the one above. The parent spans 400 by 800 from (100, 100), so the
// child's quarter anchors start at 100 + 100 = 200 and 100 + 200 = 300 and cover half of each
// side. The grandchild hangs on the child's bottom-right corner, (400, 300), and reaches 20 to the
// left.
TEST_F(AnchorLayout, NestedRectanglesFollowTheirParent) {
    Node& parent = Box(root, "Parent", {0, 0}, {0, 0}, {100, 100}, {500, 900});
    Node& child = Box(parent, "Child", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0});
    Node& grandchild = Box(child, "Grandchild", {1, 0}, {1, 0}, {-20, 0}, {0, 20});
    ExpectRect(child.Transform().WorldBounds(), {200, 300, 200, 400});
    ExpectRect(grandchild.Transform().WorldBounds(), {380, 300, 20, 20});
    // Moving the parent moves the subtree; the child keeps its own values.
    parent.Transform().SetAnchoredPosition(parent.Transform().AnchoredPosition() + Vector2{50, 0});
    // No update runs between the move and this check, so world bounds must already reflect a
    // change made two levels up.
    ExpectRect(grandchild.Transform().WorldBounds(), {430, 300, 20, 20});
    EXPECT_EQ(child.Transform().AnchorMin(), Vector2(0.25f, 0.25f));
}

// Moving one edge has to change position and size together. Raising the left offset from 10 to 40
// leaves the right edge at 1070, so the width drops to 1030. Pulling the right offset to -90 then
// puts that edge at 990 and leaves 950.
TEST_F(AnchorLayout, SetOffsetsKeepTheOtherEdge) {
    Node& n = Box(root, "N", {0, 0}, {1, 1}, {10, 10}, {-10, -10});
    n.Transform().SetOffsetMin({40, 10});
    ExpectRect(n.Transform().WorldBounds(), {40, 10, 1030, 1900});
    n.Transform().SetOffsetMax({-90, -10});
    ExpectRect(n.Transform().WorldBounds(), {40, 10, 950, 1900});
}

// The root's own rectangle is in canvas units and world bounds are in screen pixels. At 540 by 960
// both axes are half the reference, so the root keeps 1080 by 1920 units while a stretched child
// covers 540 by 960 pixels.
TEST_F(AnchorLayout, TheScalerMatchesWidthAndHeightHalfway) {
    Node& full = Box(root, "Full", {0, 0}, {1, 1});
    engine.SetScreenSize(540, 960);
    scene.UpdateCanvas();
    ExpectRect(root.Transform().GetRect(), {-540, -960, 1080, 1920});
    ExpectRect(full.Transform().WorldBounds(), {0, 0, 540, 960});

    // A taller screen makes the two axis ratios differ: 1080 / 1080 = 1 across and 2340 / 1920 =
    // 1.21875 up.
    engine.SetScreenSize(1080, 2340);
    scene.UpdateCanvas();
    // Matching halfway is the geometric mean of the two ratios, and the width's ratio of 1 drops
    // out of the product. The scale is about 1.104, which makes the root roughly 978 by 2120
    // units.
    const float scale = std::sqrt(2340.0f / 1920.0f);
    EXPECT_NEAR(root.Transform().GetRect().width, 1080.0f / scale, 1e-2f);
    EXPECT_NEAR(root.Transform().GetRect().height, 2340.0f / scale, 1e-2f);
    ExpectRect(full.Transform().WorldBounds(), {0, 0, 1080, 2340});
}

// The default pivot and anchors put the node's centre at (540, 960), and each transform works
// about that point. A quarter turn is counter-clockwise: the bottom-left corner at (-100, -50)
// from the centre goes to (50, -100), which is (590, 860) in the world.
TEST_F(AnchorLayout, RotationScaleAndFlipMoveTheWorldCorners) {
    Node& n = root.CreateChild("Turn");
    n.Transform().SetSizeDelta({200, 100});
    n.Transform().SetRotation(90);
    const auto c = n.Transform().GetWorldCorners();
    EXPECT_NEAR(c[0].x, 590, 1e-3f); // bottom-left went to the lower right
    EXPECT_NEAR(c[0].y, 860, 1e-3f);
    // The turn is undone before scaling, and the scale before the flip below, so that each
    // expected rectangle shows one effect alone.
    n.Transform().SetRotation(0);
    n.Transform().SetLocalScale({2, 0.5f, 1});
    ExpectRect(n.Transform().WorldBounds(), {340, 935, 400, 50});
    n.Transform().SetLocalScale({1, 1, 1});
    n.Transform().SetRotationY(60); // a card flip halfway squashes to half width
    ExpectRect(n.Transform().WorldBounds(), {490, 910, 100, 100});
    Vector2 local;
    // Converting back must undo the squash as well. The point lies (-25, -25) from the centre, and
    // cos 60 = 0.5 halves x on screen, so the local x is -25 / 0.5 = -50 while y stays -25.
    ASSERT_TRUE(n.Transform().ScreenPointToLocalPoint({515, 935}, local));
    EXPECT_NEAR(local.x, -50, 1e-3f);
    EXPECT_NEAR(local.y, -25, 1e-3f);
}

// The event is tied to the local rectangle and is raised from the update, not from the setter.
TEST_F(AnchorLayout, RectChangedIsRaisedOncePerUpdateForSizeOnly) {
    Node& n = Box(root, "N", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    // This update uses up the change that creating the box made, so that the counter below starts
    // from a settled node.
    scene.UpdateCanvas();
    int changes = 0;
    auto sub = n.RectChanged().Subscribe([&] { ++changes; });
    n.Transform().SetAnchoredPosition({300, 300});
    scene.UpdateCanvas();
    EXPECT_EQ(changes, 0) << "moving does not change the local rectangle";
    // Two different sizes before one update must be reported once, and the second update, with
    // nothing new to report, must stay silent.
    n.Transform().SetSizeDelta({120, 100});
    n.Transform().SetSizeDelta({140, 100});
    scene.UpdateCanvas();
    scene.UpdateCanvas();
    EXPECT_EQ(changes, 1);
}

// ---- Tree ----

class Tree : public CanvasTest {};

// Find takes a path relative to the node it is called on, while the scene's path starts with the
// root's name, "Canvas". A path with a missing part gives null rather than the deepest match.
// Switching the header off leaves the title's own flag on but makes it inactive in the hierarchy.
TEST_F(Tree, FindsByNameAndPathIncludingInactive) {
    Node& header = root.CreateChild("Header");
    Node& title = header.CreateChild("Title");
    header.SetActive(false);
    EXPECT_EQ(root.Find("Header/Title"), &title);
    EXPECT_EQ(scene.Find("Canvas/Header/Title"), &title);
    EXPECT_EQ(root.FindDescendant("Title"), &title);
    // With inactive nodes left out the title is not found although its own flag is on, so an
    // inactive ancestor is enough to exclude it.
    EXPECT_EQ(root.FindDescendant("Title", false), nullptr);
    EXPECT_EQ(root.Find("Header/Missing"), nullptr);
    EXPECT_FALSE(title.ActiveInHierarchy());
    EXPECT_TRUE(title.ActiveSelf());
    EXPECT_EQ(title.Path(), "Canvas/Header/Title");
}

// The order goes from A, B, C to C, A, B and then to C, B, A.
TEST_F(Tree, SiblingOrderIsDrawOrder) {
    Node& a = root.CreateChild("A");
    Node& b = root.CreateChild("B");
    Node& c = root.CreateChild("C");
    c.SetAsFirstSibling();
    EXPECT_EQ(c.SiblingIndex(), 0);
    a.SetAsLastSibling();
    EXPECT_EQ(&root.Child(0), &c);
    EXPECT_EQ(&root.Child(1), &b);
    EXPECT_EQ(&root.Child(2), &a);
    // An index past the end is clamped, so 99 makes B the last of three at index 2.
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.SiblingIndex(), 2);
}

// Destroy marks the node at once but keeps the object alive until the frame ends, so a Ref still
// holds while IsDestroyed already answers true. Children go with their parent. DestroyImmediate
// empties the Ref without waiting for a frame.
TEST_F(Tree, DestroyIsDeferredToTheEndOfTheFrameUnlessImmediate) {
    Node& a = root.CreateChild("A");
    Node& b = a.CreateChild("B");
    // After the frame the plain references a and b must not be used. The Refs notice the death,
    // and reaching through an empty one throws.
    Ref<Node> ra(&a), rb(&b);
    a.Destroy();
    EXPECT_TRUE(ra);
    EXPECT_TRUE(a.IsDestroyed());
    engine.Frame(0.016);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_THROW((void)ra->Name(), InvalidOperationError);

    Node& c = root.CreateChild("C");
    Ref<Node> rc(&c);
    c.DestroyImmediate();
    EXPECT_FALSE(rc);
}

TEST_F(Tree, ComponentsGetEnableDisableAndDestroyOnce) {
    // The counters belong to the test body and are reached by pointer, so they can still be read
    // after the component has been destroyed.
    struct Probe final : Component {
        int* enables;
        int* disables;
        int* destroys;
        Probe(int* e, int* d, int* x) : enables(e), disables(d), destroys(x) {}
        void OnEnable() override { ++*enables; }
        void OnDisable() override { ++*disables; }
        void OnDestroy() override { ++*destroys; }
    };
    int enables = 0, disables = 0, destroys = 0;
    Node& parent = root.CreateChild("Parent");
    Node& n = parent.CreateChild("N");
    Probe& p = n.AddComponent<Probe>(&enables, &disables, &destroys);
    EXPECT_EQ(n.GetComponent<Probe>(), &p);
    // Adding the component enables it once, and the parent's off and on gives one disable and a
    // second enable. The component's own switch adds another of each, which makes three enables
    // and two disables.
    parent.SetActive(false);
    parent.SetActive(true);
    p.SetEnabled(false);
    p.SetEnabled(true);
    EXPECT_EQ(enables, 3);
    EXPECT_EQ(disables, 2);
    // Destroying an enabled component disables it first, hence the third disable beside the single
    // destroy.
    parent.DestroyImmediate();
    EXPECT_EQ(disables, 3);
    EXPECT_EQ(destroys, 1);
}

// Moving to a new parent keeps the local values, not the world position: offset 10 inside A
// becomes 500 + 10 = 510 inside B. A node may become a child neither of itself nor of its own
// descendant, and both attempts throw.
TEST_F(Tree, ReparentingKeepsLocalPlacementAndRefusesCycles) {
    Node& a = Box(root, "A", {0, 0}, {0, 0}, {0, 0}, {200, 200});
    Node& b = Box(root, "B", {0, 0}, {0, 0}, {500, 500}, {700, 700});
    Node& child = Box(a, "Child", {0, 0}, {0, 0}, {10, 10}, {20, 20});
    child.SetParent(&b);
    EXPECT_EQ(child.Parent(), &b);
    ExpectRect(child.Transform().WorldBounds(), {510, 510, 10, 10});
    EXPECT_THROW(b.SetParent(&child), ArgumentError);
    EXPECT_THROW(b.SetParent(&b), ArgumentError);
    EXPECT_EQ(a.ChildCount(), 0u);
}

// StartRoutine runs the body up to its first co_await at once, so one frame later the count is 2.
// Switching the node off ends the routine for good; switching it on again does not resume it.
TEST_F(Tree, RoutinesStopWithTheirNode) {
    Node& n = root.CreateChild("Animated");
    int steps = 0;
    // The counter is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, whereas a capture would live in the lambda object and depend on its lifetime.
    auto body = [](int* s) -> Routine {
        for (;;) {
            ++*s;
            co_await NextFrame();
        }
    };
    n.StartRoutine(body(&steps));
    engine.Frame(0.016);
    n.SetActive(false);
    engine.Frame(0.016);
    EXPECT_EQ(steps, 2);
    n.SetActive(true);
    EXPECT_FALSE(engine.Routines().Count());
    n.StartRoutine(body(&steps));
    // The restarted body had already counted to 3 when it started, so destroying the node before
    // the frame must leave it there.
    n.DestroyImmediate();
    engine.Frame(0.016);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// ---- Layout groups and fitters ----

class LayoutGroups : public CanvasTest {};

TEST_F(LayoutGroups, VerticalGroupStacksPreferredHeightsWithPaddingAndSpacing) {
    Node& list = Box(root, "List", {0, 0}, {0, 0}, {0, 0}, {400, 600});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding and the fourth the bottom one. The first two are the
    // sides, which leave 400 - 16 = 384 for the children.
    group.SetPadding({8, 8, 12, 48});
    group.SetSpacing(24);
    group.SetChildControlSize(true, true);
    // Height is not force-expanded, so the space the children do not need stays empty at the
    // bottom instead of stretching them.
    group.SetChildForceExpand(true, false);
    Node& a = list.CreateChild("A");
    a.AddComponent<LayoutElement>().SetPreferredHeight(100);
    Node& hidden = list.CreateChild("Hidden");
    hidden.AddComponent<LayoutElement>().SetPreferredHeight(500);
    // An inactive child takes neither its height nor a gap: there is one spacing of 24 between A
    // and B, not two.
    hidden.SetActive(false);
    Node& b = list.CreateChild("B");
    b.AddComponent<LayoutElement>().SetPreferredHeight(50);
    Node& ignored = list.CreateChild("Ignored");
    // An ignored child keeps the 100 by 100 size it was created with and adds nothing to the
    // preferred height.
    ignored.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    scene.UpdateCanvas();
    ExpectRect(a.Transform().WorldBounds(), {8, 600 - 12 - 100, 384, 100});
    ExpectRect(b.Transform().WorldBounds(), {8, 600 - 12 - 100 - 24 - 50, 384, 50});
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 12 + 100 + 24 + 50 + 48);
    EXPECT_EQ(ignored.Transform().SizeDelta(), Vector2(100, 100));

    // A child switched on joins the stack at the next update.
    hidden.SetActive(true);
    scene.UpdateCanvas();
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 12 + 100 + 24 + 500 + 24 + 50 + 48);
}

TEST_F(LayoutGroups, HorizontalGroupSharesSurplusByFlexibleWidth) {
    Node& row = Box(root, "Row", {0, 0}, {0, 0}, {0, 0}, {400, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    // With no forced width the surplus is shared by flexible weight alone. Neither child has a
    // preferred width, so all 400 units are surplus and split 1 to 3 into 100 and 300.
    group.SetChildForceExpand(false, true);
    Node& a = row.CreateChild("A");
    a.AddComponent<LayoutElement>().SetFlexibleWidth(1);
    Node& b = row.CreateChild("B");
    b.AddComponent<LayoutElement>().SetFlexibleWidth(3);
    scene.UpdateCanvas();
    ExpectRect(a.Transform().WorldBounds(), {0, 0, 100, 100});
    ExpectRect(b.Transform().WorldBounds(), {100, 0, 300, 100});
}

// The row needs 50 + 10 + 90 = 150 of 400, so centring starts it at 125 and puts B at 125 + 50 +
// 10 = 185. Each child is centred on its own height: (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40.
TEST_F(LayoutGroups, UncontrolledChildrenKeepTheirSizeAndFollowAlignment) {
    Node& row = Box(root, "Row", {0, 0}, {0, 0}, {0, 0}, {400, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetChildControlSize(false, false);
    group.SetChildForceExpand(false, false);
    group.SetSpacing(10);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    Node& a = Box(row, "A", {0, 0}, {0, 0}, {0, 0}, {50, 40});
    Node& b = Box(row, "B", {0, 0}, {0, 0}, {0, 0}, {90, 20});
    scene.UpdateCanvas();
    ExpectRect(a.Transform().WorldBounds(), {125, 30, 50, 40});
    ExpectRect(b.Transform().WorldBounds(), {185, 40, 90, 20});
}

// Cells fill from the top-left, and a column step is 290 + 15 = 305. The fifth cell, index 4, is
// in column 1 of row 1, so it starts at x 305, one cell and one gap below the first row.
TEST_F(LayoutGroups, GridWithFixedColumnsPlacesCellsRowByRow) {
    Node& grid = Box(root, "Grid", {0, 1}, {0, 1}, {0, -1000}, {900, 0});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.SetCellSize({290, 132});
    g.SetSpacing({15, 20});
    g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    std::vector<Node*> cells;
    // The addresses are kept while more siblings are added, so a node must stay where it is in
    // memory as its parent's child list grows.
    for (int i = 0; i < 5; ++i) cells.push_back(&grid.CreateChild("Cell"));
    scene.UpdateCanvas();
    ExpectRect(cells[0]->Transform().WorldBounds(), {0, 1920 - 132, 290, 132});
    ExpectRect(cells[2]->Transform().WorldBounds(), {610, 1920 - 132, 290, 132});
    ExpectRect(cells[4]->Transform().WorldBounds(), {305, 1920 - 132 - 20 - 132, 290, 132});
    EXPECT_FLOAT_EQ(g.PreferredHeight(), 132 + 20 + 132);
    EXPECT_FLOAT_EQ(g.PreferredWidth(), 3 * 290 + 2 * 15);
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsAListToItsContent) {
    Node& content = Box(root, "Content", {0, 1}, {1, 1}, {0, -10}, {0, 0});
    // The pivot on the top edge decides which way the list grows. With it at position 0 the top
    // stays at 1920 and new rows push the bottom down, to 1920 - 472 with four rows.
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetAnchoredPosition({0, 0});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(24);
    group.SetChildForceExpand(true, false);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) content.CreateChild("Row").AddComponent<LayoutElement>().SetPreferredHeight(100);
    scene.UpdateCanvas();
    EXPECT_FLOAT_EQ(content.Transform().GetRect().height, 3 * 100 + 2 * 24);
    content.CreateChild("Row").AddComponent<LayoutElement>().SetPreferredHeight(100);
    scene.UpdateCanvas();
    EXPECT_FLOAT_EQ(content.Transform().GetRect().height, 4 * 100 + 3 * 24);
    ExpectRect(content.Transform().WorldBounds(), {0, 1920 - 472, 1080, 472});
}

// The ratio is width over height. FitInParent takes the largest size inside the 400 square,
// EnvelopeParent the smallest that covers it, and WidthControlsHeight keeps the box's own width of
// 100 and derives 100 / 0.5 = 200.
TEST_F(LayoutGroups, AspectRatioFitterModes) {
    Node& frame = Box(root, "Frame", {0, 0}, {0, 0}, {0, 0}, {400, 400});
    struct Case {
        AspectRatioFitter::AspectMode mode;
        float ratio;
        Vector2 size;
    } cases[] = {
        {AspectRatioFitter::AspectMode::FitInParent, 1.29f, {400, 400 / 1.29f}},
        {AspectRatioFitter::AspectMode::FitInParent, 0.9480519f, {400 * 0.9480519f, 400}},
        {AspectRatioFitter::AspectMode::EnvelopeParent, 2.0f, {800, 400}},
        {AspectRatioFitter::AspectMode::WidthControlsHeight, 0.5f, {100, 200}},
    };
    for (const Case& c : cases) {
        Node& art = Box(frame, "Art", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {50, 50});
        auto& fit = art.AddComponent<AspectRatioFitter>();
        fit.SetAspectRatio(c.ratio);
        fit.SetAspectMode(c.mode);
        scene.UpdateCanvas();
        const Rect r = art.Transform().GetRect();
        EXPECT_NEAR(r.width, c.size.x, 1e-3f);
        EXPECT_NEAR(r.height, c.size.y, 1e-3f);
        // Whatever size the mode picks, the box has to stay centred in the frame.
        EXPECT_NEAR(art.Transform().WorldBounds().center().x, 200, 1e-3f);
        art.DestroyImmediate();
    }
    // A fitted box follows its parent's size.
    Node& art = Box(frame, "Art", {0, 0}, {1, 1});
    auto& fit = art.AddComponent<AspectRatioFitter>();
    fit.SetAspectRatio(1.0f);
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    scene.UpdateCanvas();
    // The frame's anchors coincide, so its size delta is its full size. The 300 width is now the
    // tighter limit, and a square fit gives 300 by 300.
    frame.Transform().SetSizeDelta({300, 600});
    scene.UpdateCanvas();
    ExpectRect(art.Transform().GetRect(), {-150, -150, 300, 300});
}

TEST_F(LayoutGroups, TextPreferredHeightDrivesTheGroupAfterATextChange) {
    Node& list = Box(root, "List", {0, 0}, {0, 0}, {0, 0}, {200, 800});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpand(true, false);
    auto& label = list.CreateChild("Label").AddComponent<Text>();
    label.SetFontSize(20); // ten characters per 200-unit line
    label.SetText("0123456789");
    Node& after = list.CreateChild("After");
    after.AddComponent<LayoutElement>().SetPreferredHeight(10);
    scene.UpdateCanvas();
    EXPECT_FLOAT_EQ(label.Transform().GetRect().height, 20);
    // The longer string wraps into three lines of 20. The label's preferred height of 60 must
    // reach the group within one update, or the node after it would stay too high.
    label.SetText("0123456789 0123456789 0123456789");
    scene.UpdateCanvas();
    EXPECT_FLOAT_EQ(label.Transform().GetRect().height, 60);
    ExpectRect(after.Transform().WorldBounds(), {0, 800 - 60 - 10, 200, 10});
}

} // namespace Pelloran::Platform::Canvas::Testing
