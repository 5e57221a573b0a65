// The team formation screen: its slots' texts, bind animation and drop states, the preset tabs, the
// preset strip's settling, assignment and swaps, and the layout built at once or a step at a time.
#include "screens/collection/team_formation_screen_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_repository.h"
#include "core/profile/team_preset_service.h"
#include "core/profile/unit_progression_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/collection/team_formation_drag_controller.h"
#include "screens/collection/team_slot_view.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using Core::Profile::UnitProgressionEntry;
using Platform::Color;
using Platform::Vector2;
using Lineup = std::vector<std::string>;

// Order matters here. The first five are the lineup the screen tests expect in every untouched
// preset, and tests pick heroes by index: 3 is dawn, 5 is fern and 6 is gale. Inserting a hero
// earlier in the list shifts all of these.
const Lineup Heroes = {"arc", "bloom", "chorus", "dawn", "ember", "fern", "gale"};

// The seven named heroes, then as many more as the grid needs to fill more than its viewport.
Core::Profile::UnitDefinitionList MakeUnits(int extra = 0) {
    // The named heroes come first, so their indexes stay the same whatever the extra count.
    // MakeUnits(33) gives 7 + 33 = 40 units, ending with reserve-32.
    Lineup ids = Heroes;
    for (int i = 0; i < extra; ++i) ids.push_back("reserve-" + std::to_string(i));
    Core::Profile::UnitDefinitionList units;
    for (const std::string& id : ids) {
        auto unit = std::make_shared<Core::Units::UnitDefinition>();
        unit->Configure(id, id, 24.0f, 1.0f,
                        id == "arc" ? Core::Units::UnitRarity::Legendary : Core::Units::UnitRarity::Rare, nullptr);
        units.push_back(unit);
    }
    return units;
}

// A missing node, or a node without a Text, comes back as a marker holding the path. The
// comparison then fails with a message that names the path, and no null is dereferenced.
std::string TextOf(const Ui::Node& root, std::string_view path) {
    const Ui::Node* node = root.Find(path);
    const Ui::Text* text = node ? node->GetComponent<Ui::Text>() : nullptr;
    return text ? text->GetText() : "<missing " + std::string(path) + ">";
}

// Runs the engine in equal steps. With the default step, 15 frames are 0.25 s, enough to outlast
// both the slots' 0.22 s bind animation and the tabs' 0.2 s easing.
void Frames(Platform::Engine& engine, int count, double seconds = 1 / 60.0) {
    for (int i = 0; i < count; ++i) engine.Frame(seconds);
}

class TeamSlotViewTest : public ::testing::Test {
protected:
    TeamSlotViewTest() { row = &UI::UiFactory::Rect("Row", canvas.root, {0.1f, 0.6f}, {0.3f, 0.8f}); }

    // Adds a slot with index 2 to the row, so a test calls it once. The click callback keeps the
    // raw pointer, so the vector passed in must outlive any click on the slot. With null, clicks
    // are accepted and dropped.
    TeamSlotView& Slot(std::vector<std::string>* opened = nullptr) {
        return TeamSlotView::Create(
            *row, 2, nullptr,
            [opened](std::string_view id) {
                if (opened) opened->emplace_back(id);
            },
            nullptr);
    }

    Pelloran::Testing::HeadlessCanvas canvas;
    Ui::Node* row = nullptr;
    Core::Profile::UnitDefinitionList units = MakeUnits();
};

TEST_F(TeamSlotViewTest, BindingShowsTheLevelAndAClampedRankOrDashesWhenEmpty) {
    struct Case {
        const Core::Units::UnitDefinition* unit;
        int32_t level, constellation;
        const char *shownLevel, *shownRank;
        bool portrait;
    };
    // The second row sends a rank of -2, which must show as 0. The last row has no unit but an
    // entry full of nines, so the dashes must come from the missing unit and not from the numbers.
    // It runs after two bound heroes, so it also proves that the portrait is hidden again.
    const Case cases[] = {
        {units[0].get(), 7, 3, "等級 7", "星命 3", true},
        {units[1].get(), 1, -2, "等級 1", "星命 0", true},
        {nullptr, 9, 9, "等級 —", "星命 —", false},
    };
    TeamSlotView& slot = Slot();
    EXPECT_EQ(slot.GetNode().Name(), "TeamSlot_2");
    // Checked before the first Bind: a new slot already shows the dash.
    EXPECT_EQ(TextOf(slot.GetNode(), "LevelBackground/Level"), "等級 —");
    for (const Case& c : cases) {
        slot.Bind(c.unit, UnitProgressionEntry{c.unit ? c.unit->Id() : "", c.level, c.constellation}, false);
        EXPECT_EQ(TextOf(slot.GetNode(), "LevelBackground/Level"), c.shownLevel);
        EXPECT_EQ(TextOf(slot.GetNode(), "Constellation"), c.shownRank);
        EXPECT_EQ(slot.GetNode().FindChild("Portrait")->ActiveSelf(), c.portrait);
        EXPECT_EQ(slot.Unit(), c.unit);
    }
}

TEST_F(TeamSlotViewTest, AClickOpensTheBoundHeroAndAnEmptySlotDoesNothing) {
    std::vector<std::string> opened;
    TeamSlotView& slot = Slot(&opened);
    auto* button = slot.GetNode().GetComponent<Ui::Button>();
    ASSERT_NE(button, nullptr);
    // Raised while nothing is bound. The final comparison expects a single id, so an entry added
    // by this click would fail the test.
    button->OnClick().Raise();
    slot.Bind(units[3].get(), UnitProgressionEntry{"dawn", 2, 0}, false);
    button->OnClick().Raise();
    EXPECT_EQ(opened, Lineup{"dawn"});
}

TEST_F(TeamSlotViewTest, TheBindAnimationRisesTo1035AndSettlesAt1Within022Seconds) {
    // The rise takes the first 0.68 of the progress and the fall the rest. At 0.34, half of the
    // rise, the scale has covered 0.875 = 1 - 0.5³ of the way from 0.92 to 1.035, about 1.0206. At
    // 0.84, half of the fall, it is midway between 1.035 and 1.
    const std::pair<float, float> curve[] = {
        {0, 0.92f}, {0.34f, 0.92f + 0.115f * 0.875f}, {0.68f, 1.035f}, {0.84f, 1.0175f}, {1, 1}};
    for (const auto& [progress, scale] : curve)
        EXPECT_NEAR(TeamSlotView::BindScale(progress), scale, 1e-5f) << progress;

    TeamSlotView& slot = Slot();
    slot.Bind(units[0].get(), UnitProgressionEntry{"arc", 3, 1}, true);
    // The animated bind puts the slot at the start of the curve at once, before any frame runs, so
    // it is never drawn at full size first.
    EXPECT_FLOAT_EQ(slot.BindProgress(), 0);
    EXPECT_NEAR(slot.Transform().LocalScale().x, 0.92f, 1e-5f);
    float peak = 0;
    // 0.22 s in frames of 1/100 s: rising, above 1.03 at the top, then exactly 1.
    for (int i = 0; i < 22; ++i) {
        canvas.engine.Frame(0.01);
        // The top of the curve lies at 0.68 of 0.22 s, about 0.1496 s, which falls between two
        // frames. The nearest sample is at 0.15 s, just past it, so the lower bound on the peak is
        // 1.03 and not 1.035.
        peak = std::max(peak, slot.Transform().LocalScale().x);
    }
    EXPECT_GT(peak, 1.03f);
    EXPECT_LE(peak, 1.035f + 1e-5f);
    EXPECT_FLOAT_EQ(slot.BindProgress(), 1);
    EXPECT_FLOAT_EQ(slot.Transform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(slot.Transform().LocalScale().y, 1);

    // A bind without animation finishes a running one at once.
    slot.Bind(units[0].get(), UnitProgressionEntry{"arc", 3, 1}, true);
    // Stops at 0.05 s of 0.22 s, so the next bind meets an animation that is still running.
    canvas.engine.Frame(0.05);
    slot.Bind(units[1].get(), UnitProgressionEntry{"bloom", 3, 1}, false);
    EXPECT_FLOAT_EQ(slot.BindProgress(), 1);
    EXPECT_FLOAT_EQ(slot.Transform().LocalScale().x, 1);
}

TEST_F(TeamSlotViewTest, DropStatesFollowTheirTable) {
    TeamSlotView& slot = Slot();
    slot.Bind(units[0].get(), UnitProgressionEntry{"arc", 3, 1}, false);
    auto* image = slot.GetNode().GetComponent<Ui::Image>();
    auto* outline = slot.GetNode().GetComponent<Ui::Outline>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(outline, nullptr);
    // Read from the bound slot and not written as a constant, so the rows that switch the state
    // off check for a return to whatever colour the slot had before.
    const Color normal = image->GetColor();
    EXPECT_FALSE(outline->Enabled());
    struct Case {
        bool visible, dim;
        Color background;
        bool on;
        Vector2 offset;
    };
    // The rows run in order on one slot. Dim keeps the outline on at the short distance of 3, and
    // a lit slot moves it out to 6. Switching off restores colour, outline and distance, and
    // ignores the dim flag, as the last row shows. The lit row comes twice to prove it still works
    // after a reset.
    const Case cases[] = {
        {true, true, {0.18f, 0.22f, 0.3f, 0.2f}, true, {3, -3}},
        {true, false, {0.48f, 0.86f, 1, 0.22f}, true, {6, -6}},
        {false, false, normal, false, {3, -3}},
        {true, false, {0.48f, 0.86f, 1, 0.22f}, true, {6, -6}},
        {false, true, normal, false, {3, -3}},
    };
    for (const Case& c : cases) {
        slot.SetDropState(c.visible, c.dim);
        EXPECT_EQ(image->GetColor(), c.background) << c.visible << c.dim;
        EXPECT_EQ(outline->Enabled(), c.on) << c.visible << c.dim;
        EXPECT_EQ(outline->EffectDistance(), c.offset) << c.visible << c.dim;
    }
}

TEST(TeamPresetScrollRect, ReleasesSettleOnTheNearestStepHalvesToEven) {
    struct Case {
        float from, velocity;
        int32_t steps;
        float to;
    };
    // With four steps the stops are 0, 0.25, 0.5, 0.75 and 1. A position is multiplied by the
    // steps, rounded and divided again: 0.375 gives 1.5, which rounds to 2 and lands on 0.5, while
    // 0.625 gives 2.5, which also rounds to 2. Likewise 0.125 gives 0.5 and goes to 0, and 0.875
    // gives 3.5 and goes to 1. A negative velocity carries the strip toward 1.
    const Case cases[] = {
        {0.375f, 0, 4, 0.5f},
        {0.625f, 0, 4, 0.5f},
        {0.3f, 0, 4, 0.25f},
        {0.125f, 0, 4, 0},
        {0.875f, 0, 4, 1},
        {0.9f, 0, 4, 1},
        {0.5f, -1000, 4, 0.75f},
        // A fling past the end stays on the strip.
        {0.9f, -5000, 4, 1},
        {0.1f, 5000, 4, 0},
        // No snapping keeps the position.
        {0.3f, 0, 0, 0.3f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TeamPresetScrollRect::SnapTarget(c.from, c.velocity, 1000, 500, c.steps), c.to)
            << c.from << " at " << c.velocity;
}

// A strip three times as wide as its viewport inside a lobby page that swipes.
class PresetStripTest : public ::testing::Test {
protected:
    PresetStripTest() {
        Ui::Node& page = UI::UiFactory::Rect("Page", canvas.root, {0, 0}, {1, 1});
        // The navigator sits on an ancestor of the strip. The drag test expects the strip to find
        // it from there, since nothing here hands it over.
        navigator = &page.AddComponent<Lobby::LobbySwipeNavigator>();
        Ui::Node& viewport = UI::UiFactory::Rect("Strip", page, {0.1f, 0.5f}, {0.6f, 0.6f});
        // Both horizontal anchors are 0, so the size delta of 1620 is the width itself and does
        // not depend on the viewport. The pivot on the left edge makes the content extend to the
        // right.
        Ui::Node& content = UI::UiFactory::Rect("Content", viewport, {0, 0}, {0, 1});
        content.Transform().SetPivot({0, 0.5f});
        content.Transform().SetSizeDelta({1620, 0});
        strip = &viewport.AddComponent<TeamPresetScrollRect>();
        strip->Scroll()->SetViewport(&viewport);
        strip->Scroll()->SetContent(&content);
        strip->Scroll()->SetAxes(true, false);
        Frames(canvas.engine, 2);
    }
    float Position() const { return strip->Scroll()->HorizontalNormalizedPosition(); }

    Pelloran::Testing::HeadlessCanvas canvas;
    Lobby::LobbySwipeNavigator* navigator = nullptr;
    TeamPresetScrollRect* strip = nullptr;
    Ui::PointerEventData press;
};

TEST_F(PresetStripTest, AReleaseAlignsOnTheStepOverASmoothstepOf0115Seconds) {
    // Four steps put stops a quarter apart. The start of 0.375 lies exactly between two of them,
    // and the tie goes to 0.5.
    strip->SetSnapSteps(4);
    strip->Scroll()->SetHorizontalNormalizedPosition(0.375f);
    strip->OnEndDrag(press);
    EXPECT_TRUE(strip->Aligning());
    // The release's frame, the frame that reads the glide, then 0.115 s of easing.
    canvas.engine.Frame(1 / 60.0);
    EXPECT_NEAR(Position(), 0.375f, 1e-4f);
    canvas.engine.Frame(0.0575);
    EXPECT_NEAR(Position(), 0.4375f, 1e-3f); // halfway in time is halfway on a smoothstep
    // 0.0575 + 0.06 = 0.1175 s, a little past the 0.115 s of easing. The strip must stop exactly
    // on its target without overshooting, and report that it is no longer aligning.
    canvas.engine.Frame(0.06);
    EXPECT_FLOAT_EQ(Position(), 0.5f);
    EXPECT_FALSE(strip->Aligning());

    // Without snapping a release leaves the strip where it is.
    strip->SetSnapSteps(0);
    strip->Scroll()->SetHorizontalNormalizedPosition(0.3f);
    strip->OnScroll(press);
    EXPECT_FALSE(strip->Aligning());
    Frames(canvas.engine, 5);
    EXPECT_NEAR(Position(), 0.3f, 1e-4f);
}

TEST_F(PresetStripTest, ADragHoldsThePageSwipeOffUntilItEndsIsDisabledOrFocusGoes) {
    strip->SetSnapSteps(4);
    // Each way of ending a drag needs a fresh one, and the block is checked every time. Without
    // that, a later "not blocked" check could pass because the drag had never taken hold.
    const auto drag = [&] {
        strip->OnBeginDrag(press);
        EXPECT_TRUE(navigator->IsInteractionBlocked());
        EXPECT_EQ(strip->Blocking(), navigator);
    };
    drag();
    strip->OnEndDrag(press);
    EXPECT_FALSE(navigator->IsInteractionBlocked());

    drag();
    strip->OnFocusLost();
    EXPECT_FALSE(navigator->IsInteractionBlocked());

    drag();
    strip->OnEndDrag(press);
    EXPECT_TRUE(strip->Aligning());
    strip->OnBeginDrag(press); // a new drag stops the alignment
    EXPECT_FALSE(strip->Aligning());
    // The strip is switched off in the middle of a drag, so no OnEndDrag follows. The block has to
    // be lifted by the deactivation itself, or the page could not be swiped any more.
    strip->GetNode().SetActive(false);
    EXPECT_FALSE(navigator->IsInteractionBlocked());
    EXPECT_FALSE(strip->Aligning());
    strip->GetNode().SetActive(true);

    // The right button, or a strip that fits its viewport, leaves the page free.
    press.button = Ui::PointerButton::Right;
    strip->OnBeginDrag(press);
    EXPECT_FALSE(navigator->IsInteractionBlocked());
    // The left button is restored first, so that the next check depends on the width alone.
    // Content 100 wide fits the viewport and leaves nothing to scroll, and the frame lets the new
    // size take effect.
    press.button = Ui::PointerButton::Left;
    strip->Scroll()->Content()->Transform().SetSizeDelta({100, 0});
    Frames(canvas.engine, 1);
    strip->OnBeginDrag(press);
    EXPECT_FALSE(navigator->IsInteractionBlocked());
}

// The screen over a new profile of forty unlocked heroes whose first five form every preset.
class TeamFormationScreenTest : public ::testing::Test {
protected:
    TeamFormationScreenTest() {
        screen = &UI::UiFactory::Rect("Screen", canvas.root, {0, 0}, {1, 1});
        Frames(canvas.engine, 1);
    }
    // Each call returns a new context over the fixture's own services, so a test can change one
    // field before building. The callbacks write to opened and changes, which the tests read to
    // see what the screen reported.
    TeamFormationScreenContext Context() {
        TeamFormationScreenContext c;
        c.Profile = &players->Profile();
        c.Teams = &teams;
        c.Collection = &presenter;
        c.Units = units;
        c.OpenUnitDetail = [this](std::string_view id) { opened.emplace_back(id); };
        c.TeamChanged = [this] { ++changes; };
        c.Embedded = true;
        return c;
    }
    // Gives one entry per slot and an empty string for a slot without a hero, so a comparison
    // checks positions as well as ids.
    std::vector<std::string> Shown(const TeamFormationScreenView& view) const {
        std::vector<std::string> ids;
        for (const auto& slot : view.Slots()) ids.push_back(slot->Unit() ? slot->Unit()->Id() : "");
        return ids;
    }
    // Returns a reference into the live profile, so an assignment through it edits the stored
    // preset. Tests do this before building the view. An unknown id throws, which fails the test
    // instead of letting it go on with an unedited profile.
    Core::Profile::TeamPreset& Stored(const std::string& id) {
        for (auto& preset : players->Profile().Teams)
            if (preset.PresetId == id) return preset;
        throw std::logic_error("no preset " + id);
    }

    // Compares the grid with what the slots show and not with the stored preset. It works both
    // ways: a hero in a slot must be marked, and any other hero must not be.
    void ExpectEquipped(const TeamFormationScreenView& view) const {
        const Lineup team = Shown(view);
        for (const auto& item : view.Grid()->Items())
            EXPECT_EQ(item->IsEquipped, std::find(team.begin(), team.end(), item->UnitId()) != team.end())
                << item->UnitId();
    }
    // Changes the hero's entry, or adds one when the profile has none. Call it before the view is
    // built, so that the first refresh reads the new numbers.
    void SetLevel(const std::string& id, int32_t level, int32_t constellation) {
        for (auto& entry : players->Profile().Units)
            if (entry.UnitId == id) {
                entry.Level = level;
                entry.Constellation = constellation;
                return;
            }
        players->Profile().Units.push_back({id, level, constellation});
    }

    Pelloran::Testing::HeadlessCanvas canvas;
    // Keep this order of members. They are initialised from top to bottom, and each service below
    // takes pointers or references to those above it: the player service needs the units, the
    // preset service needs both, and the presenter needs all of them. Destruction runs the other
    // way, so the users go first.
    Core::Profile::UnitDefinitionList units = MakeUnits(33);
    std::unique_ptr<Core::Profile::PlayerService> players = std::make_unique<Core::Profile::PlayerService>(
        std::make_shared<Core::Profile::MemoryPlayerRepository>(), units, "p1");
    Core::Profile::TeamPresetService teams{players.get(), &units};
    Core::Profile::UnitProgressionService progression{players.get()};
    UnitCollectionPresenter presenter{players.get(), &teams, units, &progression};
    Ui::Node* screen = nullptr;
    std::vector<std::string> opened;
    int changes = 0;
};

TEST_F(TeamFormationScreenTest, BuiltAtOnceItRefreshesOnceWithTheGridAndShowsTheActivePreset) {
    SetLevel("bloom", 12, -1);
    TeamFormationScreenView& view = TeamFormationScreenView::Build(*screen, Context());
    // A build in one go must not refresh once for the slots and again for the grid.
    EXPECT_EQ(view.RefreshCount(), 1);
    ASSERT_NE(view.Grid(), nullptr);
    EXPECT_EQ(Shown(view), (Lineup{"arc", "bloom", "chorus", "dawn", "ember"}));
    EXPECT_EQ(TextOf(view.Slots()[1]->GetNode(), "LevelBackground/Level"), "等級 12");
    EXPECT_EQ(TextOf(view.Slots()[1]->GetNode(), "Constellation"), "星命 0");
    ASSERT_EQ(view.Tabs().size(), 10u);
    EXPECT_EQ(TextOf(view.Tabs()[1]->GetNode(), "Label"), "2");
    EXPECT_TRUE(view.Tabs()[0]->Selected());
    EXPECT_FALSE(view.Tabs()[1]->Selected());
    EXPECT_EQ(view.Hint()->GetText(), TeamFormationScreenView::FormationHint);
    EXPECT_EQ(view.Drag()->Slots().size(), 5u);
    EXPECT_EQ(view.PresetStrip()->SnapSteps(), 0);
    ExpectEquipped(view);
}

TEST_F(TeamFormationScreenTest, StepByStepItRefreshesBeforeTheGridThenYieldsTheGridPerCard) {
    TeamFormationBuildSteps steps = TeamFormationScreenView::BuildProgressively(*screen, Context());
    // The view can be reached before the first step, so a caller can hold it while its parts are
    // still being built.
    TeamFormationScreenView* view = steps.View();
    ASSERT_NE(view, nullptr);
    // Each row names the node that one step adds and whether the refresh has run by then. It runs
    // with the hint pill, ahead of the grid section, so the slots have their heroes before any
    // card exists. The count then stays at 1 to the end.
    const std::pair<const char*, bool> shells[] = {
        {"TeamPresetTabs", false}, {"TeamSlots", false}, {"FormationHintPill", true}, {"OwnedUnitsSection", true}};
    for (const auto& [built, refreshed] : shells) {
        ASSERT_TRUE(steps.MoveNext()) << built;
        EXPECT_EQ(steps.Current(), nullptr) << built;
        EXPECT_NE(screen->FindDescendant(built), nullptr) << built;
        EXPECT_EQ(view->RefreshCount(), refreshed ? 1 : 0) << built;
    }
    ASSERT_NE(view->Grid(), nullptr);
    EXPECT_EQ(Shown(*view), (Lineup{"arc", "bloom", "chorus", "dawn", "ember"}));
    int cards = 0;
    bool readyBeforeTheEnd = false;
    while (steps.MoveNext()) {
        ASSERT_EQ(steps.Current(), view->Grid());
        ++cards;
        // The flag has to turn true during a step that still yields the grid, so a caller can
        // learn that the visible cards are ready without waiting for the rest.
        if (steps.Current()->FirstViewportReady()) readyBeforeTheEnd = true;
        // Ends the test if the steps never run out, instead of letting it hang.
        ASSERT_LT(cards, 100);
    }
    EXPECT_EQ(steps.Current(), nullptr);
    EXPECT_GT(cards, 0);
    EXPECT_TRUE(readyBeforeTheEnd);
    EXPECT_EQ(view->RefreshCount(), 1);
    EXPECT_FALSE(steps.MoveNext());
    // The equipped marks came from the presenter.
    ExpectEquipped(*view);
}

TEST_F(TeamFormationScreenTest, AssigningAndSwappingReplayEverySlotAndTellTheShellOnce) {
    TeamFormationScreenView& view = TeamFormationScreenView::Build(*screen, Context());
    struct Case {
        int32_t slot;
        const char* unit;
        bool accepted;
        Lineup shown;
    };
    // The rows share one view, so each starts from the lineup the row before it left. Arc stands
    // in slot 0 when it is assigned to slot 4, so ember moves to slot 0 and no hero appears twice.
    // The last two rows are an unknown hero and a slot beyond 0 to 4: both return false, leave the
    // lineup alone and raise no team change.
    const Case cases[] = {
        {1, "fern", true, {"arc", "fern", "chorus", "dawn", "ember"}}, // bloom leaves
        {4, "arc", true, {"ember", "fern", "chorus", "dawn", "arc"}},  // a swap
        {2, "nobody", false, {"ember", "fern", "chorus", "dawn", "arc"}},
        {7, "bloom", false, {"ember", "fern", "chorus", "dawn", "arc"}},
    };
    for (const Case& c : cases) {
        changes = 0;
        EXPECT_EQ(view.AssignUnit(c.slot, c.unit), c.accepted) << c.unit;
        EXPECT_EQ(changes, c.accepted ? 1 : 0) << c.unit;
        EXPECT_EQ(Shown(view), c.shown) << c.unit;
        // Checked before any frame runs. All five slots restart, including those whose hero stayed
        // the same.
        for (const auto& slot : view.Slots()) {
            if (c.accepted) {
                EXPECT_FLOAT_EQ(slot->BindProgress(), 0) << c.unit;
                EXPECT_NEAR(slot->Transform().LocalScale().x, 0.92f, 1e-5f) << c.unit;
            }
        }
        // 0.25 s lets the replay finish, so the next row starts with every slot at rest.
        Frames(canvas.engine, 15);
        for (const auto& slot : view.Slots()) EXPECT_FLOAT_EQ(slot->Transform().LocalScale().x, 1) << c.unit;
    }
    ExpectEquipped(view);
}

TEST_F(TeamFormationScreenTest, TheActiveTabRefreshesWithoutATeamChangeAndAnotherSwitchesTheTeam) {
    // Both presets are edited before the build. Team-2 gets a full five in a new order, and team-3
    // gets only four, for the refusal at the end.
    Stored("team-2").UnitIds = {"gale", "fern", "arc", "bloom", "chorus"};
    Stored("team-3").UnitIds = {"gale", "fern", "arc", "bloom"};
    TeamFormationScreenView& view = TeamFormationScreenView::Build(*screen, Context());
    auto click = [&](size_t tab) { view.Tabs()[tab]->GetNode().GetComponent<Ui::Button>()->OnClick().Raise(); };
    click(0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(view.Tabs()[0]->Selected());

    click(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Shown(view), (Lineup{"gale", "fern", "arc", "bloom", "chorus"}));
    EXPECT_TRUE(view.Tabs()[1]->Selected());
    EXPECT_FALSE(view.Tabs()[0]->Selected());
    // The tabs ease over 0.2 s toward the gold outline; the slots do not replay.
    EXPECT_FLOAT_EQ(view.Slots()[0]->BindProgress(), 1);
    // 15 frames are 0.25 s, past the end of the easing. Only red, green and blue are compared with
    // the gold, so the outline's alpha is free to differ.
    Frames(canvas.engine, 15);
    auto* outline = view.Tabs()[1]->GetNode().GetComponent<Ui::Outline>();
    ASSERT_NE(outline, nullptr);
    const Color gold = UI::OrluneUi::Gold();
    EXPECT_NEAR(outline->EffectColor().r, gold.r, 1e-4f);
    EXPECT_NEAR(outline->EffectColor().g, gold.g, 1e-4f);
    EXPECT_NEAR(outline->EffectColor().b, gold.b, 1e-4f);

    // A preset of four is refused: nothing changes.
    click(2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(view.Tabs()[1]->Selected());
    EXPECT_EQ(Shown(view), (Lineup{"gale", "fern", "arc", "bloom", "chorus"}));
}

TEST_F(TeamFormationScreenTest, ATapSelectionSwapsTheHintAndTheNextSlotTapAssigns) {
    TeamFormationScreenView& view = TeamFormationScreenView::Build(*screen, Context());
    TeamFormationDragController& drag = *view.Drag();
    drag.BeginTapSelection(units[6].get());
    EXPECT_EQ(view.Hint()->GetText(), TeamFormationScreenView::TapSelectionHint);
    // Choosing the hero that is already selected cancels the selection, so the ordinary hint
    // returns.
    drag.BeginTapSelection(units[6].get());
    EXPECT_EQ(view.Hint()->GetText(), TeamFormationScreenView::FormationHint);

    drag.BeginTapSelection(units[6].get());
    auto click = [&](int slot) { view.Slots()[slot]->GetNode().GetComponent<Ui::Button>()->OnClick().Raise(); };
    // While a selection is pending, a slot tap assigns the hero and must not open the details of
    // the hero standing there. Gale replaces dawn in slot 3.
    click(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Shown(view), (Lineup{"arc", "bloom", "chorus", "gale", "ember"}));
    EXPECT_EQ(view.Hint()->GetText(), TeamFormationScreenView::FormationHint);
    EXPECT_TRUE(opened.empty());
    // The same button again, now with no selection pending: it opens the hero just assigned.
    click(3);
    EXPECT_EQ(opened, Lineup{"gale"});

    // A preset tab ends a pending selection.
    drag.BeginTapSelection(units[5].get());
    // Team-1 is already the active preset, so the selection must end even when the team does not
    // change.
    view.SelectPreset("team-1");
    EXPECT_FALSE(drag.IsTapSelecting());
    EXPECT_EQ(view.Hint()->GetText(), TeamFormationScreenView::FormationHint);
}

TEST_F(TeamFormationScreenTest, LosingFocusEndsATapSelection) {
    TeamFormationScreenView& view = TeamFormationScreenView::Build(*screen, Context());
    view.Drag()->BeginTapSelection(units[6].get());
    view.OnFocusLost();
    EXPECT_FALSE(view.Drag()->IsTapSelecting());
    EXPECT_EQ(view.Hint()->GetText(), TeamFormationScreenView::FormationHint);
    // Ending the selection also has to take the drop highlight off every slot.
    for (const auto& slot : view.Slots()) EXPECT_FALSE(slot->GetNode().GetComponent<Ui::Outline>()->Enabled());
}

TEST_F(TeamFormationScreenTest, TheStandAloneFormHasItsBackdropSafeAreaAndTopBar) {
    TeamFormationScreenContext c = Context();
    c.Embedded = false;
    std::vector<std::string> bars;
    // Records the parent's name at the moment of the call. The single entry checked below proves
    // that the callback ran once, during Build, with the bar already placed inside the safe area.
    c.BuildTopBar = [&bars](Ui::Node& bar) { bars.push_back(bar.Parent()->Name()); };
    TeamFormationScreenView::Build(*screen, c);
    EXPECT_EQ(screen->Child(0).Name(), "SharedBackdrop");
    ASSERT_NE(screen->Find("TeamFormationSafeArea/TeamTopBarRoot"), nullptr);
    EXPECT_EQ(bars, Lineup{"TeamFormationSafeArea"});
    const Ui::Node* card = screen->Find("TeamFormationSafeArea/TeamFormationPanel");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Transform().AnchorMin(), (Vector2{0.035f, 0.585f}));
    EXPECT_EQ(card->Transform().AnchorMax(), (Vector2{0.965f, 0.885f}));

    // The embedded form gets a root of its own, so the searches below cannot find the stand-alone
    // nodes. Its panel is a direct child with different anchors, as there is no safe area around
    // it.
    Ui::Node& embedded = UI::UiFactory::Rect("Embedded", canvas.root, {0, 0}, {1, 1});
    TeamFormationScreenView::Build(embedded, Context());
    EXPECT_EQ(embedded.FindDescendant("SharedBackdrop"), nullptr);
    EXPECT_EQ(embedded.FindChild("TeamFormationPanel")->Transform().AnchorMin(), (Vector2{0.015f, 0.69f}));
}

TEST_F(TeamFormationScreenTest, AnIdWithoutADefinitionShowsAnEmptySlot) {
    // Two slots end up empty for different reasons: ghost has no unit definition, and the list of
    // four has nothing for the fifth slot. The heroes after ghost keep their positions and do not
    // move up.
    Stored("team-1").UnitIds = {"arc", "ghost", "chorus", "dawn"};
    TeamFormationScreenView& view = TeamFormationScreenView::Build(*screen, Context());
    EXPECT_EQ(Shown(view), (Lineup{"arc", "", "chorus", "dawn", ""}));
    EXPECT_EQ(TextOf(view.Slots()[1]->GetNode(), "LevelBackground/Level"), "等級 —");
    EXPECT_EQ(TextOf(view.Slots()[4]->GetNode(), "Constellation"), "星命 —");
    view.Slots()[1]->GetNode().GetComponent<Ui::Button>()->OnClick().Raise();
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace Pelloran::Screens::Collection
