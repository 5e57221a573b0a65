/*
 * Drives a scene with simulated pointers and typed text, and checks which node reacts, in what
 * order and with what state afterwards. The raycasting tests settle which graphic a point hits;
 * the pointer tests build on that hit to follow hovers, presses, clicks, drags and drops; the
 * control tests feed such events into scroll views, a slider and text fields. Box offsets and
 * pointer positions share the same units, so they can be compared directly. Time moves on through
 * engine.Frame, which steps tint fades and scroll movement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_fixture.h"

namespace Pelloran::Platform::Canvas::Testing {

// ---- Raycasting ----

class Raycasting : public CanvasTest {
protected:
    // Gives the name of the topmost hit, or an empty string when nothing is hit, so that a miss
    // can be compared like any other result.
    std::string Top(Vector2 p) {
        const RaycastResult r = scene.Raycast(p);
        return r.Valid() ? r.node->Name() : "";
    }
};

TEST_F(Raycasting, LaterSiblingsAreOnTopAndRaycastTargetsCount) {
    Panel(root, "Back", {0, 0}, {1, 1});
    Panel(root, "Front", {0, 0}, {0.5f, 0.5f});
    // Label lies over the other two at (100, 100) and comes last in the tree, so it would win if
    // its raycast target flag were ignored.
    auto& label = Panel(root, "Label", {0, 0}, {0.25f, 0.25f});
    label.SetRaycastTarget(false);
    EXPECT_EQ(Top({100, 100}), "Front");
    EXPECT_EQ(Top({800, 1500}), "Back");
    // The full list runs from front to back and leaves Label out as well, hence two entries with
    // Back second.
    std::vector<RaycastResult> all;
    scene.RaycastAll({100, 100}, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].node->Name(), "Back");
}

TEST_F(Raycasting, SortingCanvasesOrderAboveTreeOrder) {
    Node& overlay = Box(root, "Overlay", {0, 0}, {1, 1});
    auto& canvas = overlay.AddComponent<Canvas>();
    // Without the override a nested canvas would not sort by its own order. At 200 it beats the
    // root canvas at 100 although Later follows it in the tree; at 50 it loses.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(200);
    overlay.AddComponent<GraphicRaycaster>();
    overlay.AddComponent<Image>();
    Panel(root, "Later", {0, 0}, {1, 1}); // later in the tree but in the order-100 canvas
    EXPECT_EQ(Top({500, 500}), "Overlay");
    canvas.SetSortingOrder(50);
    EXPECT_EQ(Top({500, 500}), "Later");
}

TEST_F(Raycasting, ACanvasWithoutARaycasterTakesNoHits) {
    Node& effects = Box(root, "Effects", {0, 0}, {1, 1});
    // Order 120 would put Effects above the root canvas. Its image is not handed to the root's
    // raycaster instead: hits need a raycaster on the graphic's own canvas.
    effects.AddComponent<Canvas>().SetOverrideSorting(true);
    effects.GetComponent<Canvas>()->SetSortingOrder(120);
    effects.AddComponent<Image>();
    Panel(root, "Board", {0, 0}, {1, 1});
    EXPECT_EQ(Top({10, 10}), "Board");
}

TEST_F(Raycasting, GroupsThatDoNotBlockLetHitsThrough) {
    Panel(root, "Board", {0, 0}, {1, 1});
    Node& layer = Box(root, "Layer", {0, 0}, {1, 1});
    auto& group = layer.AddComponent<CanvasGroup>();
    Panel(layer, "Sticker", {0, 0}, {1, 1});
    EXPECT_EQ(Top({10, 10}), "Sticker");
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(Top({10, 10}), "Board");
    // A nested group cannot switch blocking back on unless it ignores its parents.
    auto& inner = layer.Child(0).AddComponent<CanvasGroup>();
    EXPECT_EQ(Top({10, 10}), "Board");
    // Blocking is combined up the chain of groups, so the outer false wins over the inner group
    // until the inner one stops looking at its parents.
    inner.SetIgnoreParentGroups(true);
    EXPECT_EQ(Top({10, 10}), "Sticker");
}

TEST_F(Raycasting, MasksHideHitsOutsideTheirRectangle) {
    // Row is 600 wide inside a viewport of 300, so (450, 50) lies on Row but outside the mask and
    // hits nothing.
    Node& viewport = Box(root, "Viewport", {0, 0}, {0, 0}, {0, 0}, {300, 300});
    viewport.AddComponent<RectMask>();
    Panel(viewport, "Row", {0, 0}, {0, 0}, {0, 0}, {600, 100});
    Node& circle = Box(root, "Circle", {0, 0}, {0, 0}, {500, 500}, {600, 600});
    circle.AddComponent<Image>();
    // Hiding the mask's own graphic must not stop it from clipping. Portrait spans 500 to 800 on
    // both axes, but only the part over Circle, 500 to 600, can be hit: (550, 550) is, (700, 700)
    // is not.
    circle.AddComponent<Mask>().SetShowMaskGraphic(false);
    Panel(circle, "Portrait", {0, 0}, {0, 0}, {0, 0}, {300, 300});
    EXPECT_EQ(Top({50, 50}), "Row");
    EXPECT_EQ(Top({450, 50}), "");
    EXPECT_EQ(Top({550, 550}), "Portrait");
    EXPECT_EQ(Top({700, 700}), "");
}

TEST_F(Raycasting, InactiveDisabledAndCulledGraphicsAreNotHit) {
    auto& a = Panel(root, "A", {0, 0}, {1, 1});
    EXPECT_EQ(Top({5, 5}), "A");
    a.SetEnabled(false);
    EXPECT_EQ(Top({5, 5}), "");
    // Each switch is put back before the next is tried, so every miss is caused by one switch
    // alone.
    a.SetEnabled(true);
    a.SetCulled(true);
    EXPECT_EQ(Top({5, 5}), "");
    a.SetCulled(false);
    a.GetNode().SetActive(false);
    EXPECT_EQ(Top({5, 5}), "");
}

TEST_F(Raycasting, ANestedLayerSwitchedOffTakesNoPointerBelowIt) {
    Node& page = Box(root, "Page", {0, 0}, {1, 1});
    auto& layer = page.AddComponent<Canvas>();
    page.AddComponent<GraphicRaycaster>();
    Panel(page, "Card", {0, 0}, {1, 1});
    EXPECT_EQ(Top({5, 5}), "Card");
    // Card itself stays active and enabled. Disabling the canvas above it takes the whole subtree
    // out of raycasting, and Card does not fall back to the root canvas.
    layer.SetEnabled(false);
    EXPECT_EQ(Top({5, 5}), "");
    layer.SetEnabled(true);
    EXPECT_EQ(Top({5, 5}), "Card");
}

// ---- Pointer events ----

class PointerInput : public CanvasTest {
protected:
    EventSystem& events() { return scene.Events(); }
    // Callbacks append here in the order they run, so comparing the whole vector checks the order
    // as well as the set of events.
    std::vector<std::string> log;

    // Adds a trigger that logs the five basic pointer events under the node's name. Tests may
    // replace single callbacks on the returned trigger afterwards, which also removes that event's
    // log entry.
    EventTrigger& Trace(Node& n) {
        auto& t = n.AddComponent<EventTrigger>();
        // The lambdas run long after this method returns, so each captures its own copy of the
        // name.
        const std::string name = n.Name();
        t.onPointerEnter = [this, name](PointerEventData&) { log.push_back("enter " + name); };
        t.onPointerExit = [this, name](PointerEventData&) { log.push_back("exit " + name); };
        t.onPointerDown = [this, name](PointerEventData&) { log.push_back("down " + name); };
        t.onPointerUp = [this, name](PointerEventData&) { log.push_back("up " + name); };
        t.onPointerClick = [this, name](PointerEventData&) { log.push_back("click " + name); };
        return t;
    }
};

TEST_F(PointerInput, APressAndReleaseOnOneButtonClicks) {
    auto& image = Panel(root, "Play", {0, 0}, {0, 0}, {100, 100}, {300, 200});
    auto& button = image.GetNode().AddComponent<Button>();
    int clicks = 0;
    button.AddClickListener([&] { ++clicks; });
    events().PointerDown(0, {150, 150});
    EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
    events().PointerUp(0, {160, 150});
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    events().PointerDown(0, {150, 150});
    events().PointerUp(0, {900, 900});
    EXPECT_EQ(clicks, 1);

    // Not interactable, directly or through a group: no click, disabled colours.
    button.SetInteractable(false);
    events().PointerDown(0, {150, 150});
    events().PointerUp(0, {150, 150});
    // The button's own flag is restored first, so the Disabled state below can come only from the
    // group on the root.
    button.SetInteractable(true);
    auto& group = root.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
    engine.Frame(0.2); // the tint fades in over the fade duration
    EXPECT_EQ(image.RendererColor(), button.Colors().disabledColor);
    events().PointerDown(0, {150, 150});
    events().PointerUp(0, {150, 150});
    // Covers both blocked presses, the one with the button's own flag off and the one under the
    // group: the count is still 1 from the first click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInput, ButtonTintFadesOnUnscaledTime) {
    auto& image = Panel(root, "Tab", {0, 0}, {0, 0}, {0, 0}, {200, 200});
    auto& button = image.GetNode().AddComponent<Button>();
    ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // Two frames of 0.0325 s make up the whole fade. Red goes from 1 to 0.5, so it is 0.75 after
    // the first frame, even with the time scale at zero.
    colors.fadeDuration = 0.065f;
    button.SetColors(colors);
    button.SetNavigation(Selectable::Navigation::None);
    engine.SetTimeScale(0.0f);
    // Pointer -1 is the mouse. It goes on hovering after a release, unlike a touch, so the button
    // ends up highlighted and not normal.
    events().PointerDown(-1, {50, 50});
    engine.Frame(0.0325);
    EXPECT_NEAR(image.RendererColor().r, 0.75f, 1e-4f);
    engine.Frame(0.0325);
    EXPECT_NEAR(image.RendererColor().r, 0.5f, 1e-4f);
    events().PointerUp(-1, {50, 50});
    engine.Frame(0.1);
    EXPECT_EQ(button.CurrentState(), Selectable::State::Highlighted) << "the mouse stays over it";
    EXPECT_EQ(events().CurrentSelected(), nullptr) << "navigation none keeps the button unselected";
}

TEST_F(PointerInput, EnterAndExitFollowTheHierarchy) {
    Node& card = Box(root, "Card", {0, 0}, {0, 0}, {0, 0}, {400, 400});
    card.AddComponent<Image>();
    Trace(card);
    Node& badge = Box(card, "Badge", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    badge.AddComponent<Image>();
    Trace(badge);
    // Badge covers the corner of Card up to 100, so the path runs Card, Badge, Card, empty screen.
    // Only the last step leaves Card.
    events().PointerMove(-1, {300, 300});
    events().PointerMove(-1, {50, 50});
    events().PointerMove(-1, {300, 300});
    events().PointerMove(-1, {900, 900});
    EXPECT_EQ(log, (std::vector<std::string>{"enter Card", "enter Badge", "exit Badge", "exit Card"}))
        << "moving onto a child does not leave its parent";
}

TEST_F(PointerInput, ClickGoesToTheNearestAncestorWithAHandler) {
    // Row has a button but no graphic, so it cannot be hit itself. The press lands on Icon and
    // climbs to the button on its parent.
    Node& row = Box(root, "Row", {0, 0}, {0, 0}, {0, 0}, {400, 100});
    auto& button = row.AddComponent<Button>();
    int clicks = 0;
    button.AddClickListener([&] { ++clicks; });
    Panel(row, "Icon", {0, 0}, {0.5f, 1}); // the graphic that is hit
    events().PointerDown(3, {50, 50});
    events().PointerUp(3, {50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events().Pointer(3), nullptr) << "a touch is forgotten on release";
}

TEST_F(PointerInput, DragPastTheThresholdBecomesADragAndNoClick) {
    Node& piece = Box(root, "Piece", {0, 0}, {0, 0}, {0, 0}, {200, 200});
    piece.AddComponent<Image>();
    auto& t = Trace(piece);
    t.onBeginDrag = [&](PointerEventData& e) { log.push_back("begin " + std::to_string(e.pointerId)); };
    t.onDrag = [&](PointerEventData& e) { log.push_back("drag " + std::to_string(int(e.position.x))); };
    t.onEndDrag = [&](PointerEventData&) { log.push_back("end"); };
    Node& slot = Box(root, "Slot", {0, 0}, {0, 0}, {500, 0}, {700, 200});
    slot.AddComponent<Image>();
    // Slot gets a bare trigger instead of Trace, so the pointer entering it adds nothing to the
    // expected log.
    auto& s = slot.AddComponent<EventTrigger>();
    s.onDrop = [&](PointerEventData& e) { log.push_back("drop on Slot from " + e.pointerDrag->Name()); };

    events().PointerDown(0, {100, 100});
    events().PointerMove(0, {105, 100}); // under the threshold of 10
    // This one move of 200 crosses the threshold and yields both the begin and the first drag.
    // Piece ends at 200, so the pointer also leaves it here.
    events().PointerMove(0, {300, 100});
    events().PointerMove(0, {600, 100});
    events().PointerUp(0, {600, 100});
    // The pointer leaves the piece before the drag step of the same move.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Piece", "down Piece", "exit Piece", "begin 0", "drag 300",
                                             "drag 600", "up Piece", "drop on Slot from Piece", "end"}));
}

TEST_F(PointerInput, AHandlerCanMakeAPressNoLongerAClick) {
    Node& n = Box(root, "Hold", {0, 0}, {0, 0}, {0, 0}, {200, 200});
    n.AddComponent<Image>();
    auto& t = Trace(n);
    // This replaces the logging callback set by Trace. Press and release are at the same point on
    // the same node, so clearing the flag is all that prevents the click.
    t.onPointerDown = [](PointerEventData& e) { e.eligibleForClick = false; };
    events().PointerDown(0, {10, 10});
    events().PointerUp(0, {10, 10});
    EXPECT_EQ(std::count(log.begin(), log.end(), "click Hold"), 0);
}

TEST_F(PointerInput, CancelEndsADragWithoutDropOrClick) {
    Node& n = Box(root, "Piece", {0, 0}, {0, 0}, {0, 0}, {200, 200});
    n.AddComponent<Image>();
    auto& t = Trace(n);
    int ends = 0, drops = 0;
    t.onDrag = [](PointerEventData&) {};
    t.onEndDrag = [&](PointerEventData&) { ++ends; };
    t.onDrop = [&](PointerEventData&) { ++drops; };
    events().PointerDown(1, {10, 10});
    // A move of 90 is well past the threshold, so a drag is under way when the pointer is
    // cancelled. The pointer is then still over Piece, which listens for both drops and clicks.
    events().PointerMove(1, {100, 10});
    events().CancelPointer(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "click Piece"), 0);
}

TEST_F(PointerInput, SwitchedOffInputIgnoresPointersButSyntheticDragsArrive) {
    Node& n = Box(root, "Lane", {0, 0}, {0, 0}, {0, 0}, {200, 200});
    n.AddComponent<Image>();
    auto& t = Trace(n);
    std::vector<std::string> drags;
    t.onBeginDrag = [&](PointerEventData&) { drags.push_back("begin"); };
    t.onDrag = [&](PointerEventData& e) { drags.push_back("drag " + std::to_string(int(e.position.x))); };
    t.onEndDrag = [&](PointerEventData&) { drags.push_back("end"); };
    events().SetEnabled(false);
    events().PointerDown(0, {10, 10});
    events().PointerUp(0, {10, 10});
    EXPECT_TRUE(log.empty());
    PointerEventData data;
    data.pointerId = 0;
    data.position = {40, 10};
    // These calls go to the node through the class, not through the switched-off event system. No
    // press or threshold is involved, so the caller must send begin, drag and end itself, in that
    // order, and fill in the position.
    EventSystem::SendBeginDrag(n, data);
    EventSystem::SendDrag(n, data);
    EventSystem::SendEndDrag(n, data);
    EXPECT_EQ(drags, (std::vector<std::string>{"begin", "drag 40", "end"}));
}

TEST_F(PointerInput, AButtonThatDestroysItsOwnScreenOnClickIsSafe) {
    Node& screen = Box(root, "Screen", {0, 0}, {1, 1});
    Node& close = Box(screen, "Close", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    close.AddComponent<Image>();
    auto& button = close.AddComponent<Button>();
    // The handler destroys the button that is calling it, along with its parent. After the release
    // below, screen, close and button refer to nodes and components that are gone and must not be
    // used.
    button.AddClickListener([&] { screen.DestroyImmediate(); });
    events().PointerDown(-1, {50, 50});
    events().PointerUp(-1, {50, 50});
    EXPECT_EQ(root.ChildCount(), 0u);
    // The mouse was last over the destroyed button. Moving it again makes the event system work
    // out the hover anew, which must not touch the old node.
    events().PointerMove(-1, {60, 60});
}

// ---- Controls ----

class Controls : public CanvasTest {};

TEST_F(Controls, ScrollRectDragsClampsAndReportsNormalizedPosition) {
    Node& view = Box(root, "ListViewport", {0, 0}, {0, 0}, {0, 0}, {400, 400});
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& content = Box(view, "ListContent", {0, 1}, {1, 1}, {0, -1000}, {0, 0});
    // With the pivot on the top edge, an anchored y of 0 lines the content's top up with the
    // view's, and y then counts how far the list has been scrolled. The content is 1000 high in a
    // view of 400, so y runs from 0 to 600.
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    scene.UpdateCanvas();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f) << "the top shows first";

    // The drag counts from where it began (past the threshold): up by 200 scrolls down the list.
    scene.Events().PointerDown(0, {200, 100});
    scene.Events().PointerMove(0, {200, 200});
    scene.Events().PointerMove(0, {200, 400});
    scene.Events().PointerUp(0, {200, 400});
    EXPECT_NEAR(content.Transform().AnchoredPosition().y, 200, 1e-3f);
    // Position 1 is the top and 0 the bottom: 200 of the 600 hidden units scrolled gives about
    // 0.667.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-4f);

    // Past the end it is held at the edge.
    scene.Events().PointerDown(0, {200, 10});
    // A move of exactly 10 already starts the drag, so it counts from y = 20. The next move adds
    // 480 to the 200 scrolled before, and the 680 is cut to 600.
    scene.Events().PointerMove(0, {200, 20});
    scene.Events().PointerMove(0, {200, 500});
    scene.Events().PointerUp(0, {200, 500});
    EXPECT_NEAR(content.Transform().AnchoredPosition().y, 600, 1e-3f);

    // The reverse mapping: (1 - 0.75) * 600 = 150.
    scroll.SetVerticalNormalizedPosition(0.75f);
    EXPECT_NEAR(content.Transform().AnchoredPosition().y, 150, 1e-3f);
}

TEST_F(Controls, ScrollRectInertiaDeceleratesAndElasticReturns) {
    Node& view = Box(root, "V", {0, 0}, {0, 0}, {0, 0}, {400, 400});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& content = Box(view, "C", {0, 1}, {1, 1}, {0, -2000}, {0, 0});
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    scroll.SetDecelerationRate(0.12f);
    scene.UpdateCanvas();
    scroll.SetVelocity({0, 1000});
    engine.Frame(0.1);
    const float first = content.Transform().AnchoredPosition().y;
    // The velocity is decayed by rate^dt first and the content moved by the reduced value: 1000 *
    // 0.12^0.1 is about 809, which over 0.1 s moves it about 80.9.
    EXPECT_NEAR(first, 1000.0f * std::pow(0.12f, 0.1f) * 0.1f, 1e-2f);
    EXPECT_LT(scroll.Velocity().y, 1000.0f);
    scroll.StopMovement();
    engine.Frame(0.1);
    EXPECT_EQ(content.Transform().AnchoredPosition().y, first);

    // Pulled below the top edge, elastic content springs back.
    content.Transform().SetAnchoredPosition({0, -100});
    // Sixty frames of 0.016 s are just under one second. The spring closes in on the edge
    // gradually, hence the tolerance of half a unit.
    for (int i = 0; i < 60; ++i) engine.Frame(0.016);
    EXPECT_NEAR(content.Transform().AnchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(Controls, ADragBegunOnAChildCanBeForwardedToTheScrollView) {
    Node& view = Box(root, "V", {0, 0}, {0, 0}, {0, 0}, {400, 400});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    // Unrestricted movement keeps clamping and springs out of the result, so the content must
    // follow the pointer one to one.
    scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
    Node& content = Box(view, "C", {0, 1}, {1, 1}, {0, -2000}, {0, 0});
    scroll.SetContent(&content);
    Node& card = Box(content, "Card", {0, 1}, {1, 1}, {0, -300}, {0, 0});
    card.AddComponent<Image>();
    auto& t = card.AddComponent<EventTrigger>();
    // The card takes drags itself (to pick a hero up) but hands vertical ones to its list.
    t.onBeginDrag = [&](PointerEventData& e) {
        // The search starts at the parent, because starting at the card would find this same
        // trigger again. All three events have to be passed on: the scroll view learns from begin
        // and end whether it is being dragged.
        EventSystem::ExecuteHierarchy<IBeginDragHandler>(card.Parent(),
                                                         [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    };
    t.onDrag = [&](PointerEventData& e) {
        EventSystem::ExecuteHierarchy<IDragHandler>(card.Parent(), [&](IDragHandler& h) { h.OnDrag(e); });
    };
    t.onEndDrag = [&](PointerEventData& e) {
        EventSystem::ExecuteHierarchy<IEndDragHandler>(card.Parent(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    };
    scene.UpdateCanvas();
    // The pivot is not moved to the top here, so the starting y need not be 0 and the test
    // compares the difference. The drag begins at 320 and ends at 380, hence 60.
    const float start = content.Transform().AnchoredPosition().y;
    scene.Events().PointerDown(0, {200, 300});
    scene.Events().PointerMove(0, {200, 320});
    scene.Events().PointerMove(0, {200, 380});
    EXPECT_TRUE(scroll.IsDragging());
    scene.Events().PointerUp(0, {200, 380});
    EXPECT_FALSE(scroll.IsDragging());
    EXPECT_NEAR(content.Transform().AnchoredPosition().y - start, 60, 1e-3f);
}

TEST_F(Controls, SliderTakesWholeNumbersFromPressAndDrag) {
    Node& track = Box(root, "ShardQuantitySlider", {0, 0}, {0, 0}, {0, 0}, {400, 40});
    track.AddComponent<Image>();
    auto& slider = track.AddComponent<Slider>();
    Node& fillArea = Box(track, "FillArea", {0, 0}, {1, 1});
    Node& fill = Box(fillArea, "Fill", {0, 0}, {0, 1});
    slider.SetFillRect(&fill);
    slider.SetWholeNumbers(true);
    slider.SetRange(1, 9);
    std::vector<float> values;
    auto sub = slider.OnValueChanged().Subscribe([&](float v) { values.push_back(v); });
    // The press alone already sets a value: 210 of 400 is 0.525, so 1 + 0.525 * 8 = 5.2, rounded
    // to 5. Dragging to the right end gives 9.
    scene.Events().PointerDown(0, {210, 20});
    scene.Events().PointerMove(0, {400, 20});
    scene.Events().PointerUp(0, {400, 20});
    EXPECT_EQ(values, (std::vector<float>{5, 9}));
    EXPECT_FLOAT_EQ(fill.Transform().AnchorMax().x, 1.0f);
    slider.SetValueWithoutNotify(3.4f);
    EXPECT_EQ(slider.Value(), 3.0f);
    EXPECT_EQ(values.size(), 2u);
    // The fill's right anchor follows the rounded value even when no one is notified: 3.4 becomes
    // 3, and (3 - 1) / 8 = 0.25.
    EXPECT_FLOAT_EQ(fill.Transform().AnchorMax().x, 0.25f);
}

TEST_F(Controls, InputFieldFiltersCountsUtf16AndShowsItsPlaceholder) {
    Node& box = Box(root, "Name", {0, 0}, {0, 0}, {0, 0}, {600, 80});
    box.AddComponent<Image>();
    auto& field = box.AddComponent<InputField>();
    auto& text = box.CreateChild("Text").AddComponent<Text>();
    auto& hint = box.CreateChild("Placeholder").AddComponent<Text>();
    hint.SetText("輸入名稱");
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(5);
    // Keeps the registration-code alphabet, upper-cased.
    field.SetOnValidateInput([](const std::string&, size_t, char32_t c) -> char32_t {
        if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
        constexpr std::u32string_view keep = U"23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
        return keep.find(c) == std::u32string_view::npos ? 0 : c;
    });
    std::vector<std::string> changes;
    auto sub = field.OnValueChanged().Subscribe([&](const std::string& s) { changes.push_back(s); });
    EXPECT_TRUE(hint.Enabled());
    field.AppendText("ab"); // not focused yet: nothing
    EXPECT_EQ(field.GetText(), "");
    scene.Events().PointerDown(0, {10, 10});
    scene.Events().PointerUp(0, {10, 10});
    EXPECT_TRUE(field.IsFocused());
    // The filter drops 0, 1 and the dash, leaving A, B, C, 9 and X. That fills the limit of 5, so
    // y and z are lost.
    field.AppendText("a0b1-c9xyz");
    EXPECT_EQ(field.GetText(), "ABC9X");
    EXPECT_EQ(text.GetText(), "ABC9X");
    EXPECT_FALSE(hint.Enabled());
    // Listeners are told after each accepted character, not once for the whole append.
    EXPECT_EQ(changes.front(), "A");
    field.Backspace();
    EXPECT_EQ(field.GetText(), "ABC9");

    // The limit counts UTF-16 units: an emoji takes two.
    field.SetOnValidateInput(nullptr);
    field.SetCharacterLimit(4);
    field.SetTextWithoutNotify("");
    field.AppendText("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(field.GetText(), "\xF0\x9F\x98\x80\xF0\x9F\x98\x80");

    std::string ended;
    auto endSub = field.OnEndEdit().Subscribe([&](const std::string& s) { ended = s; });
    field.Submit();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, field.GetText());
}

TEST_F(Controls, InputFieldContentTypesAndLines) {
    Node& box = Box(root, "Field", {0, 0}, {0, 0}, {0, 0}, {600, 80});
    box.AddComponent<Image>();
    auto& field = box.AddComponent<InputField>();
    auto& text = box.CreateChild("Text").AddComponent<Text>();
    field.SetTextComponent(&text);
    // Typed text is ignored without focus, so the field is focused here directly instead of by a
    // pointer press.
    field.ActivateInputField();
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputField::ContentType::Alphanumeric, "a-b 9!", "ab9"},
        {InputField::ContentType::IntegerNumber, "-12-3x", "-123"},
        {InputField::ContentType::EmailAddress, "me@x..y@z", "me@x.yz"},
    };
    for (const Case& c : cases) {
        field.SetContentType(c.type);
        field.SetText("");
        field.AppendText(c.typed);
        EXPECT_EQ(field.GetText(), c.kept) << c.typed;
    }
    field.SetContentType(InputField::ContentType::Password);
    field.SetText("abc");
    EXPECT_EQ(text.GetText(), "***");
    field.SetContentType(InputField::ContentType::Standard);
    field.SetLineType(InputField::LineType::MultiLineNewline);
    field.SetText("");
    field.AppendText("a");
    // In this line type Submit adds a line break and keeps the focus, where the single-line field
    // above ended its edit.
    field.Submit();
    field.AppendText("b");
    EXPECT_EQ(field.GetText(), "a\nb");
    EXPECT_TRUE(field.IsFocused());
    // Text still being composed by an input method is shown after the content but is not part of
    // the field's value.
    field.SetComposition("中");
    EXPECT_EQ(text.GetText(), "a\nb中");
    EXPECT_EQ(field.GetText(), "a\nb");
}

} // namespace Pelloran::Platform::Canvas::Testing
