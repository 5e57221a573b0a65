// Heroes reach the team slots by a held drag or by a tap on a card and then on a slot: the tap
// selection, the gesture a card's drag becomes (through pointer input as the player makes it), the
// ghost and its last flight, and what a lost focus, a second finger or a rebound card do mid-gesture.
#include "screens/collection/team_formation_drag_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/collection/team_slot_view.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using Platform::Vector2;

// Goes through the rect because a node's own position depends on its pivot, which need not be at
// the centre. The result is used directly as a pointer position.
Vector2 Centre(const Ui::Node& node) {
    const Ui::RectTransform& rect = node.Transform();
    return rect.TransformPoint(rect.GetRect().center());
}

// How a slot is lit: off, the dim outline every slot shows during a drag, or the wide one of the
// slot under the finger (and of every slot while a tap waits for its slot).
enum class Lit { Off, Dim, Bright };

// A slot without an outline counts as off, the same as one whose outline is disabled. The 4.5 lies
// between the dim and the wide distance, and fabs makes the sign of the offset irrelevant.
Lit LitOf(const TeamSlotView& slot) {
    const Ui::Outline* outline = slot.GetNode().GetComponent<Ui::Outline>();
    if (outline == nullptr || !outline->Enabled()) return Lit::Off;
    return std::fabs(outline->EffectDistance().x) > 4.5f ? Lit::Bright : Lit::Dim;
}

// The rows share one state and run in order, so each starts from the selection the row before
// left. Tapping "ares" twice clears it, tapping "ares" while "brine" is selected swaps them in one
// step, and a blank id clears whatever is there.
TEST(TeamTapReplaceState, SelectsTogglesAndAssignsOnce) {
    TeamTapReplaceState tap;
    EXPECT_FALSE(tap.IsSelecting());
    // (id to tap, answer, selection after)
    const std::tuple<const char*, bool, std::optional<std::string>> taps[] = {
        {"", false, std::nullopt}, {"ares", true, "ares"}, {"ares", false, std::nullopt},
        {"brine", true, "brine"},  {"ares", true, "ares"}, {"  ", false, std::nullopt},
    };
    for (const auto& [id, answer, after] : taps) {
        EXPECT_EQ(tap.SelectOrCancel(id), answer) << id;
        EXPECT_EQ(tap.SelectedUnitId(), after) << id;
        EXPECT_EQ(tap.IsSelecting(), after.has_value()) << id;
    }

    std::vector<std::pair<int32_t, std::string>> calls;
    // Records the call before refusing, so the test can tell a refused assignment from one that
    // was not attempted.
    const auto refuse = [&](int32_t slot, std::string_view id) {
        calls.emplace_back(slot, std::string(id));
        return false;
    };
    // With nothing selected the answer is false and the callback is not run. The answer therefore
    // says whether a selection was used up, not whether the team accepted it.
    EXPECT_FALSE(tap.TryAssign(2, refuse));
    EXPECT_TRUE(calls.empty());
    tap.SelectOrCancel("brine");
    // Used up even though the assignment was refused, and the selection ends.
    EXPECT_TRUE(tap.TryAssign(3, refuse));
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, std::string>>{{3, "brine"}}));
    EXPECT_FALSE(tap.IsSelecting());
    tap.SelectOrCancel("ares");
    // A missing callback is tolerated and still uses up the selection.
    EXPECT_TRUE(tap.TryAssign(0, nullptr));
    EXPECT_FALSE(tap.IsSelecting());
}

// A formation screen in miniature: five slots along the top, a vertical grid of cards below, the
// lobby's page swipe above them all.
class DragTest : public ::testing::Test {
protected:
    DragTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.AddComponent<Ui::GraphicRaycaster>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");

        for (const char* id : {"ares", "brine", "cinder"}) {
            auto hero = std::make_shared<Core::Units::UnitDefinition>();
            hero->Configure(id, id, 24, 1, Core::Units::UnitRarity::Epic, nullptr);
            heroes.push_back(hero);
        }

        page = &UI::UiFactory::Rect("Page", canvas, {0, 0}, {1, 1});
        navigator = &page->AddComponent<Lobby::LobbySwipeNavigator>();
        root = &UI::UiFactory::Rect("FormationRoot", *page, {0, 0}, {1, 1});
        drag = &root->AddComponent<TeamFormationDragController>();
        // Notes each assignment and answers with `accept`, so a test plays the part of the team by
        // setting one flag.
        drag->Configure(root, [this](int32_t slot, std::string_view id) {
            assigned.emplace_back(slot, std::string(id));
            return accept;
        });
        // Releasing the returned handle lets the subscription last beyond this statement, so later
        // changes reach `selections`.
        drag->TapSelectionChanged.Subscribe([this](const std::optional<std::string>& id) { selections.push_back(id); })
            .Release();

        Ui::Node& row = UI::UiFactory::Rect("Slots", *root, {0, 0.8f}, {1, 0.95f});
        for (int32_t i = 0; i < 5; ++i) {
            // Each cell is a fifth of the row less 8 units on either side: cell 2 runs from 0.4 to
            // 0.6 of 1080, so from 440 to 640.
            Ui::Node& cell = UI::UiFactory::Rect("Cell" + std::to_string(i), row, {i * 0.2f, 0}, {(i + 1) * 0.2f, 1},
                                                 {8, 0}, {-8, 0});
            TeamSlotView& slot =
                TeamSlotView::Create(cell, i, drag, [this](std::string_view id) { opened.emplace_back(id); }, {});
            drag->Register(&slot);
            slots.push_back(&slot);
        }

        Ui::Node& grid = UI::UiFactory::Rect("Grid", *root, {0, 0}, {1, 0.7f});
        scroll = &grid.AddComponent<Ui::ScrollRect>();
        scroll->SetAxes(false, true);
        // Without inertia the content moves only while a finger moves it, so the positions
        // compared before and after a gesture do not drift between frames.
        scroll->SetInertia(false);
        // 3000 units tall against a grid of 0.7 * 1920 = 1344, which leaves plenty of room to
        // scroll.
        Ui::Node& content = UI::UiFactory::Rect("Content", grid, {0, 1}, {1, 1}, {0, -3000}, {0, 0});
        content.Transform().SetPivot({0.5f, 1});
        // Set after the pivot, since the anchored position is that of the pivot: with the pivot on
        // the top edge, zero puts the content's top at the top of the grid.
        content.Transform().SetAnchoredPosition({0, 0});
        scroll->SetContent(&content);
        for (size_t i = 0; i < heroes.size(); ++i) {
            Ui::Node& card = UI::UiFactory::Panel("Card" + std::to_string(i), content, {0.2f, 0.3f, 0.5f, 1},
                                                  {i * 0.3f, 1}, {i * 0.3f + 0.25f, 1}, {0, -420}, {0, -40})
                                 .GetNode();
            auto& source = card.AddComponent<UnitCollectionDragSource>();
            // The last card shows a hero the player does not own.
            source.Configure(heroes[i].get(), drag, scroll, i + 1 < heroes.size());
            sources.push_back(&source);
            const Core::Units::UnitDefinition* hero = heroes[i].get();
            // The tap area is the lower 35 percent of a card 380 tall, so about 133 units. Upper
            // aims 100 above the card's centre, which is 290 from the bottom and well clear of it.
            UI::UiFactory::Panel("TapArea", card, {0.1f, 0.1f, 0.2f, 1}, {0, 0}, {1, 0.35f})
                .GetNode()
                .AddComponent<Ui::Button>()
                .AddClickListener([this, hero] { drag->BeginTapSelection(hero); });
        }
        // Lets the screen go through one frame before any test asks where its cards and slots are.
        engine.Frame(1 / 60.0);
    }
    ~DragTest() override { UI::UiKit::Detach(); }

    Ui::EventSystem& Events() { return scene.Events(); }
    // Positions are worked out from the nodes on each call, so after a scroll they follow the card
    // to its new place.
    Ui::Node& Card(size_t i) { return sources[i]->GetNode(); }
    // A point on the card's upper part, where the drag source takes the press.
    Vector2 Upper(size_t i) { return Centre(Card(i)) + Vector2{0, 100}; }
    Vector2 SlotAt(int32_t i) { return Centre(slots[static_cast<size_t>(i)]->GetNode()); }
    // Valid only while a drag has a ghost. After the release the tests look the ghost up by name
    // with FlyingGhost and read it through GhostAtNode.
    Vector2 GhostAt() { return drag->Ghost()->Transform().AnchoredPosition(); }
    static Vector2 GhostAtNode(const Ui::Node& ghost) { return ghost.Transform().AnchoredPosition(); }
    static void ExpectAt(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
    }
    // A point in the overlay's space, measured from its centre as the ghost's position is.
    Vector2 Local(Vector2 screen) {
        // The converted point is measured from the pivot of the root, so the rect's centre is
        // taken off to compare it with the ghost's position.
        Vector2 local;
        root->Transform().ScreenPointToLocalPoint(screen, local);
        return local - root->Transform().GetRect().center();
    }
    std::vector<Lit> Lights() {
        std::vector<Lit> lit;
        for (TeamSlotView* slot : slots) lit.push_back(LitOf(*slot));
        return lit;
    }
    static std::vector<Lit> All(Lit lit) { return std::vector<Lit>(5, lit); }
    float ContentY() { return scroll->Content()->Transform().AnchoredPosition().y; }
    // Press, wait, then move far enough to start a drag.
    void PressAndDrag(int32_t pointer, Vector2 at, double hold, Vector2 move) {
        // The hold passes as a single frame of that length. The finger is left down, so the caller
        // decides where and how the gesture ends and has to release the pointer before using it
        // again.
        Events().PointerDown(pointer, at);
        engine.Frame(hold);
        Events().PointerMove(pointer, at + move * 0.5f);
        Events().PointerMove(pointer, at + move);
    }
    // Null once the flight is over and the ghost is destroyed.
    Ui::Node* FlyingGhost() { return root->FindChild("FormationDragGhost"); }

    // Before the scene: the screen's callbacks write here while it is torn down.
    std::vector<std::pair<int32_t, std::string>> assigned;
    std::vector<std::optional<std::string>> selections;
    std::vector<std::string> opened;
    bool accept = true;
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    // The slots and drag sources are handed raw pointers to these definitions, so they have to
    // stay here while gestures run.
    std::vector<std::shared_ptr<Core::Units::UnitDefinition>> heroes;
    Ui::Node* page = nullptr;
    Lobby::LobbySwipeNavigator* navigator = nullptr;
    Ui::Node* root = nullptr;
    TeamFormationDragController* drag = nullptr;
    Ui::ScrollRect* scroll = nullptr;
    // The scene owns the slots and sources; these are only handles in index order, where slot i is
    // number i and source i shows hero i.
    std::vector<TeamSlotView*> slots;
    std::vector<UnitCollectionDragSource*> sources;
};

// Registering a slot again or registering null leaves the list at five. A second entry for the
// same slot would otherwise be lit and tested twice.
TEST_F(DragTest, SlotsRegisterOnceAndTheGhostNeedsAHeroAndAnOverlay) {
    drag->Register(slots[0]);
    drag->Register(nullptr);
    EXPECT_EQ(drag->Slots().size(), 5u);

    // Begin is called directly here, without the event system, so the controller's own checks are
    // tested and not those of the card.
    Ui::PointerEventData pointer;
    pointer.position = Upper(0);
    drag->Begin(nullptr, &Card(0), pointer);
    EXPECT_FALSE(drag->IsDragging());
    // Takes the overlay away, which leaves the ghost with no parent to live under, so even a valid
    // hero starts no drag.
    drag->Configure(nullptr, {});
    drag->Begin(heroes[0].get(), &Card(0), pointer);
    EXPECT_FALSE(drag->IsDragging());
    // Calls that do not fit the state do nothing.
    drag->Move(pointer);
    drag->Accept(slots[1]);
    drag->End();
    drag->CancelDrag();
    EXPECT_TRUE(assigned.empty());
    EXPECT_EQ(Lights(), All(Lit::Off));
}

TEST_F(DragTest, AHeldDragCarriesAGhostThatLightsTheSlotsAndFliesIntoTheAcceptingOne) {
    const Vector2 start = Upper(0);
    // 0.2 s is long enough to count as held; the table of gestures below shows 0.1 s is not.
    PressAndDrag(0, start, 0.2, {0, 80});
    ASSERT_TRUE(drag->IsDragging());
    EXPECT_TRUE(sources[0]->IsTeamDrag());
    // While the card is carried, neither the grid nor the page swipe may follow the same finger.
    // Both have to be given back at the end of the drag.
    EXPECT_FALSE(scroll->Enabled());
    EXPECT_TRUE(navigator->IsInteractionBlocked());

    // The ghost: the hero's ball in a framed panel above everything, scaled up, and never in the way
    // of the pointer.
    Ui::Node* ghost = drag->Ghost();
    EXPECT_EQ(ghost->Name(), "FormationDragGhost");
    EXPECT_EQ(ghost->Parent(), root);
    // Last among its siblings, so it is drawn over the slots and the grid.
    EXPECT_EQ(ghost->SiblingIndex(), static_cast<int>(root->ChildCount()) - 1);
    EXPECT_EQ(ghost->Transform().GetRect().width, 184);
    EXPECT_EQ(ghost->Transform().GetRect().height, 184);
    EXPECT_FLOAT_EQ(ghost->Transform().LocalScale().x, 1.09f);
    ASSERT_TRUE(ghost->FindChild("GhostPortrait"));
    Ui::Node* ball = ghost->Find("GhostPortrait/BallVisual");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->GetComponent<Visuals::BallVisualView>()->PresentationMode(),
              Visuals::BallVisualPresentationMode::StaticThumbnail);
    // If the ghost took raycasts it would lie under the finger and catch the drop in place of the
    // slot.
    EXPECT_FALSE(Ui::CanvasGroup::AllowsRaycasts(*ghost));
    ExpectAt(GhostAt(), Local(start + Vector2{0, 80}));
    EXPECT_EQ(Lights(), All(Lit::Dim));

    // Over slot 2 it lights bright; leaving it dims it again.
    Events().PointerMove(0, SlotAt(2));
    ExpectAt(GhostAt(), Local(SlotAt(2)));
    EXPECT_EQ(Lights(), (std::vector<Lit>{Lit::Dim, Lit::Dim, Lit::Bright, Lit::Dim, Lit::Dim}));
    Events().PointerMove(0, SlotAt(3));
    EXPECT_EQ(Lights(), (std::vector<Lit>{Lit::Dim, Lit::Dim, Lit::Dim, Lit::Bright, Lit::Dim}));
    // Released 5 units off the centre on purpose: from the exact centre the flight would start
    // where it ends, and the check of its path would show nothing.
    Events().PointerMove(0, SlotAt(2) + Vector2{5, 0});
    const Vector2 releasedAt = GhostAt();

    Events().PointerUp(0, SlotAt(2) + Vector2{5, 0});
    EXPECT_EQ(assigned, (std::vector<std::pair<int32_t, std::string>>{{2, "ares"}}));
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(Lights(), All(Lit::Off));
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_FALSE(navigator->IsInteractionBlocked());
    EXPECT_FALSE(sources[0]->IsTeamDrag());

    // The flight into the slot: 0.16 s easing out, shrinking from 1.08 and fading.
    ghost = FlyingGhost();
    ASSERT_TRUE(ghost);
    auto* flight = ghost->GetComponent<DragGhostReturnAnimation>();
    ASSERT_TRUE(flight);
    EXPECT_FLOAT_EQ(flight->Duration(), 0.16f);
    // 0.08 s is half of 0.16 s. Of the 5 units sideways, 0.625 are still to go at that moment.
    engine.Frame(0.08); // half way: b = 1 - 0.5^3 = 0.875
    const Vector2 into = Local(SlotAt(2));
    EXPECT_NEAR(GhostAtNode(*ghost).x, releasedAt.x + (into.x - releasedAt.x) * 0.875f, 0.01f);
    EXPECT_NEAR(GhostAtNode(*ghost).y, releasedAt.y + (into.y - releasedAt.y) * 0.875f, 0.01f);
    // Gives 1.08 - 0.315 = 0.765 half way, on the road to 0.72 at the end.
    EXPECT_NEAR(ghost->Transform().LocalScale().x, 1.08f - 0.36f * 0.875f, 1e-4f);
    EXPECT_NEAR(ghost->GetComponent<Ui::CanvasGroup>()->Alpha(), 0.125f, 1e-4f);
    // The two frames add up to 0.161 s, just past the duration, and the ghost is removed.
    engine.Frame(0.081);
    EXPECT_EQ(FlyingGhost(), nullptr);
}

TEST_F(DragTest, ARefusedOrMissedDropFliesBackToTheCardInLongerTime) {
    // Worked out once before the loop. A team drag keeps the grid still, so the card is in the
    // same place for both rounds.
    const Vector2 card = Local(Centre(Card(1)));
    // Refused by the team, then released where no slot is.
    for (const bool overSlot : {true, false}) {
        accept = false;
        assigned.clear();
        PressAndDrag(3, Upper(1), 0.25, {0, -60});
        ASSERT_TRUE(drag->IsDragging()) << overSlot;
        // The second point is between the grid, whose top is at 1344, and the row of slots, which
        // starts at 0.8 * 1920 = 1536, so nothing there can accept the hero.
        const Vector2 end = overSlot ? SlotAt(4) : Vector2{540, 1500};
        Events().PointerMove(3, end);
        // Read before the release, because the flight starts from here.
        const Vector2 from = GhostAt();
        Events().PointerUp(3, end);
        // A refused drop has asked the team once; a missed one has not asked at all. Both end in
        // the same return flight.
        EXPECT_EQ(assigned.size(), overSlot ? 1u : 0u);
        Ui::Node* ghost = FlyingGhost();
        ASSERT_TRUE(ghost);
        EXPECT_FLOAT_EQ(ghost->GetComponent<DragGhostReturnAnimation>()->Duration(), 0.22f);
        // Half of 0.22 s, so the same 0.875 of the way as in the flight into a slot. The next
        // frame brings the total to 0.23 s and ends it.
        engine.Frame(0.11);
        EXPECT_NEAR(GhostAtNode(*ghost).x, from.x + (card.x - from.x) * 0.875f, 0.01f);
        EXPECT_NEAR(GhostAtNode(*ghost).y, from.y + (card.y - from.y) * 0.875f, 0.01f);
        engine.Frame(0.12);
        EXPECT_EQ(FlyingGhost(), nullptr);
    }
}

// An owned hero held long enough becomes a team drag in either direction. Otherwise a vertical
// move scrolls the grid and a horizontal one is left to the page swipe. The swipe is blocked
// exactly when the card took the gesture for itself, as a team drag or a scroll.
TEST_F(DragTest, TheHoldTheDirectionAndOwnershipDecideTheGesture) {
    struct Case {
        const char* what;
        size_t card;
        double hold;
        Vector2 move;
        bool team, scrolls, blocksSwipe;
    };
    const Case cases[] = {
        {"quick vertical", 0, 0.1, {0, 90}, false, true, true},
        {"held vertical", 0, 0.2, {0, 90}, true, false, true},
        {"quick horizontal", 0, 0.05, {120, 10}, false, false, false},
        {"held horizontal", 1, 0.3, {120, 10}, true, false, true},
        {"not owned, held", 2, 0.4, {0, 90}, false, true, true},
        {"not owned, horizontal", 2, 0.4, {-150, 20}, false, false, false},
    };
    for (const Case& c : cases) {
        // Taken anew for each row, because the scroll of one row stays in place for the next.
        const float before = ContentY();
        PressAndDrag(0, Upper(c.card), c.hold, c.move);
        EXPECT_EQ(drag->IsDragging(), c.team) << c.what;
        EXPECT_EQ(sources[c.card]->IsTeamDrag(), c.team) << c.what;
        EXPECT_EQ(sources[c.card]->IsScrollDrag(), c.scrolls) << c.what;
        EXPECT_EQ(scroll->IsDragging(), c.scrolls) << c.what;
        // Checks both ways: the content has to move in the scrolling rows and must not move at all
        // in the others.
        EXPECT_EQ(ContentY() != before, c.scrolls) << c.what;
        EXPECT_EQ(navigator->IsInteractionBlocked(), c.blocksSwipe) << c.what;
        Events().PointerUp(0, Upper(c.card) + c.move);
        EXPECT_FALSE(drag->IsDragging()) << c.what;
        EXPECT_FALSE(scroll->IsDragging()) << c.what;
        EXPECT_TRUE(scroll->Enabled()) << c.what;
        EXPECT_FALSE(navigator->IsInteractionBlocked()) << c.what;
        // Longer than the 0.22 s return flight, so no ghost of this row is left when the next one
        // starts.
        engine.Frame(0.5);
    }
}

TEST_F(DragTest, APressOnTheTapAreaCanOnlyScroll) {
    const Vector2 tapArea = Centre(*Card(0).FindChild("TapArea"));
    // The same hold on the card's upper part would start a team drag; here the press lands on the
    // button, so the hold does not count.
    PressAndDrag(0, tapArea, 0.5, {0, 90});
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_TRUE(scroll->IsDragging());
    Events().PointerUp(0, tapArea + Vector2{0, 90});
    // A press that turned into a scroll must not also count as a tap on the card.
    EXPECT_FALSE(drag->IsTapSelecting());
}

TEST_F(DragTest, LosingFocusMidDragDropsItWithoutAFlightAndGivesEverythingBack) {
    PressAndDrag(0, Upper(0), 0.3, {0, 80});
    Events().PointerMove(0, SlotAt(1));
    Ui::Node* ghost = drag->Ghost();
    ASSERT_TRUE(ghost);
    // Sent to the card, which has to end the controller's drag as well as its own hold on the
    // scroll and the swipe.
    sources[0]->OnFocusLost();
    EXPECT_FALSE(drag->IsDragging());
    // The ghost is hidden at once but destroyed later, which is why it can still be read here.
    // After the next frame it is gone.
    EXPECT_FALSE(ghost->ActiveSelf());
    EXPECT_EQ(ghost->GetComponent<DragGhostReturnAnimation>(), nullptr);
    EXPECT_EQ(Lights(), All(Lit::Off));
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_FALSE(navigator->IsInteractionBlocked());
    // The finger's later moves and release do nothing.
    Events().PointerMove(0, SlotAt(2));
    // Released over a slot, so an assignment would show if the dropped drag were still alive.
    Events().PointerUp(0, SlotAt(2));
    EXPECT_TRUE(assigned.empty());
    EXPECT_EQ(Lights(), All(Lit::Off));
    engine.Frame(1 / 60.0);
    EXPECT_EQ(FlyingGhost(), nullptr);

    // A scroll drag gets its end.
    PressAndDrag(0, Upper(1), 0.05, {0, 90});
    ASSERT_TRUE(scroll->IsDragging());
    // The scroll has to be told that its drag is over; otherwise it would go on believing a finger
    // holds it.
    sources[1]->OnFocusLost();
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_FALSE(sources[1]->IsScrollDrag());
    EXPECT_FALSE(navigator->IsInteractionBlocked());
    // Lifts the finger so that the event system is not left with a pointer down.
    Events().PointerUp(0, Upper(1));
}

TEST_F(DragTest, ASecondFingerNeitherStartsNorTakesOverTheTeamDrag) {
    // The second finger presses the same card part way through the first one's hold.
    Events().PointerDown(0, Upper(0));
    engine.Frame(0.15);
    Events().PointerDown(1, Upper(0) + Vector2{20, 0});
    // The first finger has now held for 0.15 + 0.05 = 0.2 s and the second for 0.05 s. If the
    // second press restarted the hold, the move below would scroll instead of starting a team
    // drag.
    engine.Frame(0.05);
    Events().PointerMove(0, Upper(0) + Vector2{0, 80});
    ASSERT_TRUE(drag->IsDragging());
    const Vector2 ghostAt = GhostAt();
    // Its moves, its drop on a slot and its release leave the ghost with the first finger.
    Events().PointerMove(1, SlotAt(3));
    EXPECT_EQ(GhostAt(), ghostAt);
    EXPECT_EQ(Lights(), All(Lit::Dim));
    // The release is over slot 3, so it would assign the hero if the slot took drops from any
    // pointer.
    Events().PointerUp(1, SlotAt(3));
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_TRUE(assigned.empty());

    // A finger held long on another card cannot start a second team drag, nor end the first.
    PressAndDrag(2, Upper(1), 0.3, {0, 90});
    // 0.3 s on an owned hero is a team drag in other circumstances; here the controller is already
    // busy.
    EXPECT_FALSE(sources[1]->IsTeamDrag());
    Events().PointerUp(2, Upper(1) + Vector2{0, 90});
    EXPECT_TRUE(drag->IsDragging());
    // The scroll and the swipe still belong to the first drag, so the end of another finger's
    // gesture must not give them back early.
    EXPECT_FALSE(scroll->Enabled());
    EXPECT_TRUE(navigator->IsInteractionBlocked());

    Events().PointerMove(0, SlotAt(1));
    Events().PointerUp(0, SlotAt(1));
    EXPECT_EQ(assigned, (std::vector<std::pair<int32_t, std::string>>{{1, "ares"}}));
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_FALSE(navigator->IsInteractionBlocked());
}

TEST_F(DragTest, ACardReboundWhileItScrollsKeepsScrolling) {
    PressAndDrag(0, Upper(0), 0.05, {0, 60});
    ASSERT_TRUE(sources[0]->IsScrollDrag());
    // The card now shows another hero but sits in the same scroll, so the gesture under way is
    // still valid and goes on.
    sources[0]->Configure(heroes[1].get(), drag, scroll, true);
    EXPECT_TRUE(sources[0]->IsScrollDrag());
    EXPECT_TRUE(scroll->IsDragging());
    const float before = ContentY();
    Events().PointerMove(0, Upper(0) + Vector2{0, 200});
    // The content follows the finger after the rebind, which shows that the scroll is really still
    // driven and not merely flagged as dragging.
    EXPECT_GT(ContentY(), before);
    Events().PointerUp(0, Upper(0) + Vector2{0, 200});
    EXPECT_FALSE(scroll->IsDragging());

    // Rebound onto another grid's scroll, the gesture ends.
    Ui::ScrollRect& other = canvas.CreateChild("OtherGrid").AddComponent<Ui::ScrollRect>();
    PressAndDrag(0, Upper(1), 0.05, {0, 60});
    ASSERT_TRUE(scroll->IsDragging());
    // The end has to go to the scroll on which the drag began, not to the new one, or the first
    // would stay in its dragging state.
    sources[1]->Configure(heroes[0].get(), drag, &other, true);
    EXPECT_FALSE(sources[1]->IsScrollDrag());
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_FALSE(navigator->IsInteractionBlocked());
    Events().PointerUp(0, Upper(1));
}

TEST_F(DragTest, ATapOnACardWaitsForASlotTapWhichItUsesUpEvenWhenRefused) {
    // Slot 2 gets a hero so that a plain tap on it has something to open once the selection is
    // used up.
    slots[2]->Bind(heroes[2].get(), {.UnitId = "cinder"}, false);
    // Pressed and released on the same spot with no frame between, so it is a click and not the
    // start of a hold or a drag.
    const auto tapCard = [&](size_t i) {
        const Vector2 at = Centre(*Card(i).FindChild("TapArea"));
        Events().PointerDown(0, at);
        Events().PointerUp(0, at);
    };
    const auto tapSlot = [&](int32_t i) {
        Events().PointerDown(0, SlotAt(i));
        Events().PointerUp(0, SlotAt(i));
    };

    // The same card twice: on, then off.
    tapCard(0);
    EXPECT_TRUE(drag->IsTapSelecting());
    EXPECT_EQ(drag->TapSelectedUnitId(), "ares");
    // While a tap waits, every slot is a possible target, so they are all lit as brightly as the
    // one under a dragged hero.
    EXPECT_EQ(Lights(), All(Lit::Bright));
    tapCard(0);
    EXPECT_FALSE(drag->IsTapSelecting());
    EXPECT_EQ(Lights(), All(Lit::Off));
    EXPECT_EQ(selections, (std::vector<std::optional<std::string>>{"ares", std::nullopt}));

    // A refused slot tap still ends the selection; the next tap opens the slot's hero.
    accept = false;
    tapCard(1);
    tapSlot(2);
    EXPECT_EQ(assigned, (std::vector<std::pair<int32_t, std::string>>{{2, "brine"}}));
    EXPECT_FALSE(drag->IsTapSelecting());
    EXPECT_EQ(Lights(), All(Lit::Off));
    // The tap that used up the selection must not open the slot's hero as well; that is left for
    // the next tap.
    EXPECT_TRUE(opened.empty());
    tapSlot(2);
    EXPECT_EQ(opened, std::vector<std::string>{"cinder"});
    EXPECT_EQ(assigned.size(), 1u);
    // Nothing is selected here, so the slot is told the tap was not used. Below, a null slot gets
    // the same answer even with a hero selected.
    EXPECT_FALSE(drag->TryTapAssign(slots[2]));
    drag->BeginTapSelection(heroes[0].get());
    EXPECT_FALSE(drag->TryTapAssign(nullptr));
}

TEST_F(DragTest, DragsAndTapSelectionsNeverOverlap) {
    drag->BeginTapSelection(heroes[1].get());
    // Clears the event of the selection just made, so what follows comes from the start of the
    // drag: one change, to nothing selected.
    selections.clear();
    PressAndDrag(0, Upper(0), 0.2, {0, 80});
    ASSERT_TRUE(drag->IsDragging());
    EXPECT_FALSE(drag->IsTapSelecting());
    EXPECT_EQ(selections, std::vector<std::optional<std::string>>{std::nullopt});
    // Ignored during a drag. Had it been taken, the slots would be bright instead of dim.
    drag->BeginTapSelection(heroes[1].get());
    EXPECT_FALSE(drag->IsTapSelecting());
    EXPECT_EQ(Lights(), All(Lit::Dim));
    Events().PointerUp(0, Vector2{540, 1500});

    // A cancel with nothing selected raises nothing.
    selections.clear();
    drag->CancelTapSelection();
    EXPECT_TRUE(selections.empty());
}

// Each way of leaving is tried first in the middle of a drag and then with a hero selected, since
// both states have to be cleared by it.
TEST_F(DragTest, AHiddenPageALostFocusOrADisabledScreenDropsTheDragAndTheSelection) {
    enum class Way { HiddenPage, FocusLost, Disabled };
    const auto drop = [&](Way way) {
        switch (way) {
        case Way::HiddenPage: drag->CancelForHiddenPage(); break;
        case Way::FocusLost: drag->OnFocusLost(); break;
        case Way::Disabled: drag->SetEnabled(false); break;
        }
    };
    for (const Way way : {Way::HiddenPage, Way::FocusLost, Way::Disabled}) {
        const int w = static_cast<int>(way);
        drag->SetEnabled(true);
        PressAndDrag(0, Upper(0), 0.2, {0, 80});
        ASSERT_TRUE(drag->IsDragging()) << w;
        drop(way);
        EXPECT_FALSE(drag->IsDragging()) << w;
        EXPECT_EQ(Lights(), All(Lit::Off)) << w;
        // The card lets go when its finger does: the scroll and the swipe come back.
        Events().PointerUp(0, SlotAt(0));
        // The list is not cleared between rounds, so this also covers the rounds before it.
        EXPECT_TRUE(assigned.empty()) << w;
        EXPECT_TRUE(scroll->Enabled()) << w;
        EXPECT_FALSE(navigator->IsInteractionBlocked()) << w;
        engine.Frame(1 / 60.0);
        EXPECT_EQ(FlyingGhost(), nullptr) << w;

        // Needed after the Disabled way, which has just switched the controller off; for the other
        // two it changes nothing.
        drag->SetEnabled(true);
        drag->BeginTapSelection(heroes[0].get());
        drop(way);
        EXPECT_FALSE(drag->IsTapSelecting()) << w;
        EXPECT_EQ(Lights(), All(Lit::Off)) << w;
    }
}

} // namespace
} // namespace Pelloran::Screens::Collection
