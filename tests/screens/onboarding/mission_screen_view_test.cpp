// The missions screen: each card's state, rewards and progress, the header's buttons and counts, and
// buttons that act only once.
#include "screens/onboarding/mission_screen_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "tests/screens/onboarding/mission_screen_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Onboarding {
namespace {

namespace Ui = Platform::Canvas;
using Core::Missions::MissionCategory;
using Testing::MissionWorld;

// What the screen asked of the shell.
struct Calls {
    // Kept as ids in the order of the presses, so a test sees which mission was claimed as well as
    // how often.
    std::vector<std::string> claims;
    int tutorials = 0;
    int guides = 0;
    int charts = 0;
    int closes = 0;
};

// Builds a real MissionScreenView over a MissionWorld and records its requests in calls. The usual
// order is a world, Set() for the progress, Context(), then Build(); after that the helpers find
// nodes by name and press them.
class MissionScreenTest : public ::testing::Test {
protected:
    MissionScreenTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        // The expected labels are written in the source language, and the selection is shared by
        // the whole program, so each test sets it anew.
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }

    // Every action given, as the shell fills them.
    MissionScreenContext Context(MissionCategory category = MissionCategory::NewPlayer) {
        MissionScreenContext context;
        // These point into the present world. After world is replaced, a new context is needed,
        // because an older one would still lead to the destroyed services.
        context.Service = &world->missions;
        context.Rewards = &world->rewards;
        context.Category = category;
        context.StartTutorial = [this] { ++calls.tutorials; };
        context.OpenLobbyGuide = [this] { ++calls.guides; };
        context.OpenChart = [this] { ++calls.charts; };
        context.Claim = [this](const std::string& id) { calls.claims.push_back(id); };
        context.Close = [this] { ++calls.closes; };
        return context;
    }

    // The former screen goes first, so there is one screen on the canvas and references taken from
    // the old one must not be used afterwards.
    Ui::Node& Build(const MissionScreenContext& context) {
        if (screen) screen->DestroyImmediate();
        screen = &UI::UiFactory::Rect("MissionScreen", canvas, {0, 0}, {1, 1});
        MissionScreenView::Build(*screen, context);
        return *screen;
    }

    // Valid after Build(), as screen is null until then.
    Ui::Node* Find(std::string_view name) const { return screen->FindDescendant(name); }
    Ui::Node& Card(std::string_view id) const {
        Ui::Node* card = Find("Mission_" + std::string(id));
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. The id is logged so that a missing card can be told from the others.
        EXPECT_NE(card, nullptr) << id;
        return *card;
    }
    Ui::Button& Claim(std::string_view id) const {
        // The button is looked for as a direct child of its card, named after the mission's id.
        Ui::Node* button = Card(id).FindChild("Claim_" + std::string(id));
        EXPECT_NE(button, nullptr) << id;
        return *button->GetComponent<Ui::Button>();
    }
    static std::string TextOf(const Ui::Node& node) { return node.GetComponent<Ui::Text>()->GetText(); }
    std::string TextAt(const Ui::Node& under, std::string_view name) const {
        const Ui::Node* node = under.FindDescendant(name);
        // A missing label yields a marker text, so the comparison fails with a readable message
        // instead of reading through null.
        return node ? TextOf(*node) : "<none>";
    }

    // The engine comes before the scene that takes it, and the scene before the canvas made from
    // it; the constructor's initializers rely on this order.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    Ui::Node* screen = nullptr;
    std::unique_ptr<MissionWorld> world = std::make_unique<MissionWorld>();
    Calls calls;
};

TEST_F(MissionScreenTest, EachCardShowsItsStateAndActsOnlyWhenItCan) {
    // What a press of the card's button should bring about; Nothing also means that the button is
    // switched off.
    enum class Act { Nothing, Claim, Tutorial };
    struct Case {
        const char* name;
        const char* mission;
        int32_t progress;
        bool claimed;
        bool withTutorialAction;
        bool withRewards;
        const char* label;
        Act act;
    };
    // A claim needs three things at once: the target reached, not yet claimed, and a reward that
    // really gives something. "summon" at 10 of 10 is ready, but the same progress without the
    // reward service stays at the label for missions in progress. The tutorial's button leads to
    // the lessons while its progress is 0 and turns into a claim button at 1.
    const Case cases[] = {
        {"finished with rewards is ready", "summon", 10, false, true, true, "領取獎勵", Act::Claim},
        {"claimed", "merge", 5, true, true, true, "已領取", Act::Nothing},
        {"in progress", "summon", 3, false, true, true, "進行中", Act::Nothing},
        {"the tutorial not yet done leads to the lessons", "tutorial", 0, false, true, true, "進入教學", Act::Tutorial},
        {"the tutorial without a way into the lessons", "tutorial", 0, false, false, true, "進行中", Act::Nothing},
        {"the tutorial once finished is claimed like any", "tutorial", 1, false, true, true, "領取獎勵", Act::Claim},
        {"finished without a reward table", "unpaid", 1, false, true, true, "進行中", Act::Nothing},
        {"finished with a table that gives nothing", "empty-table", 1, false, true, true, "進行中", Act::Nothing},
        {"finished without the reward service", "summon", 10, false, true, false, "進行中", Act::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world and cleared counters for each case, so neither progress nor presses carry
        // over from the one before.
        world = std::make_unique<MissionWorld>();
        calls = {};
        world->Set(c.mission, c.progress, c.claimed);
        MissionScreenContext context = Context();
        // Without this action the unfinished tutorial falls back to the inactive label of a
        // mission in progress.
        if (!c.withTutorialAction) context.StartTutorial = nullptr;
        if (!c.withRewards) context.Rewards = nullptr;
        Build(context);

        Ui::Button& button = Claim(c.mission);
        EXPECT_EQ(UI::CrystalUi::Label(button).GetText(), c.label);
        const bool active = c.act != Act::Nothing;
        EXPECT_EQ(button.Interactable(), active);
        // The gold card and its deep ink only on a button that can act.
        EXPECT_EQ(UI::CrystalUi::Label(button).GetColor(), UI::CrystalUi::InkOn(active ? 2 : 0));
        // The notice does not depend on progress: it appears when the service is missing, when the
        // table is unknown, or when the table adds up to nothing.
        EXPECT_EQ(Card(c.mission).FindDescendant("RewardUnavailable") != nullptr,
                  !c.withRewards || std::string_view(c.mission) == "unpaid" ||
                      std::string_view(c.mission) == "empty-table");

        // Pressed in the inactive cases too, where both counters must stay empty. In the active
        // ones exactly one of the two requests may arrive.
        button.Press();
        EXPECT_EQ(calls.claims, c.act == Act::Claim ? std::vector<std::string>{c.mission} : std::vector<std::string>{});
        EXPECT_EQ(calls.tutorials, c.act == Act::Tutorial ? 1 : 0);
    }
}

TEST_F(MissionScreenTest, RewardsFillAGridOfOneOrTwoColumnsAndTheCardGrowsByRow) {
    struct Cell {
        // The part of the reward area that an entry fills, as anchor fractions; y grows upwards,
        // so the first row has the larger values.
        Platform::Vector2 min, max;
    };
    struct Case {
        const char* mission;
        float cardHeight;
        std::vector<Cell> cells;
    };
    // One reward takes the full width, and from two on there are two columns. With three there are
    // two rows: the first pair fills the upper half, the third entry the lower left quarter, and
    // the lower right quarter stays empty.
    const Case cases[] = {
        {"merge", 300, {{{0, 0}, {1, 1}}}},
        {"tutorial", 300, {{{0, 0}, {0.5f, 1}}, {{0.5f, 0}, {1, 1}}}},
        {"summon", 368, {{{0, 0.5f}, {0.5f, 1}}, {{0.5f, 0.5f}, {1, 1}}, {{0, 0}, {0.5f, 0.5f}}}},
        // No reward still keeps one row for the notice.
        {"unpaid", 300, {}},
    };
    // Built once for all cases, with no progress set, since the rewards and the height come from
    // the tables alone.
    Build(Context());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        Ui::Node& card = Card(c.mission);
        EXPECT_FLOAT_EQ(card.GetComponent<Ui::LayoutElement>()->PreferredHeight(), c.cardHeight);
        Ui::Node& area = *card.FindChild("Rewards");
        // A card is 232 plus 68 for each row: 300 for one row and 368 for two. The area starts 143
        // below its anchor, so its lower offset is -211 with one row and -279 with two.
        const float rowsHeight = c.cardHeight - 232;
        EXPECT_EQ(area.Transform().OffsetMin(), Platform::Vector2(0, -(rowsHeight + 143)));
        EXPECT_EQ(area.Transform().OffsetMax(), Platform::Vector2(0, -143));
        for (size_t d = 0; d < c.cells.size(); ++d) {
            const Ui::Node* entry = area.FindChild("Reward_" + std::to_string(d));
            ASSERT_NE(entry, nullptr) << d;
            EXPECT_EQ(entry->Transform().AnchorMin(), c.cells[d].min) << d;
            EXPECT_EQ(entry->Transform().AnchorMax(), c.cells[d].max) << d;
        }
        // Asks for the entry just past the expected ones, so a surplus reward is caught as well as
        // a missing one.
        EXPECT_EQ(area.FindChild("Reward_" + std::to_string(c.cells.size())), nullptr);
        EXPECT_EQ(area.FindChild("RewardUnavailable") != nullptr, c.cells.empty());
    }
}

TEST_F(MissionScreenTest, TheTutorialBarCountsTheTwoLessonsAndOtherBarsStopAtTheirTarget) {
    struct Case {
        const char* name;
        const char* mission;
        int32_t progress;
        bool claimed, trial, versus;
        const char* label;
        float fill;
        bool teal;
    };
    // The tutorial's target is 1, but its bar counts the two lessons, so one lesson of either kind
    // gives "1 / 2" and half a bar. Once the mission's progress is 1 the bar is full whatever the
    // flags say: "finished and claimable" has just the trial lesson and still shows "2 / 2". Other
    // missions stop at their target, so 12 of 10 shows as "10 / 10".
    const Case cases[] = {
        {"no lesson yet", "tutorial", 0, false, false, false, "0 / 2", 0, false},
        {"the trial lesson done", "tutorial", 0, false, true, false, "1 / 2", 0.5f, false},
        {"the versus lesson done", "tutorial", 0, false, false, true, "1 / 2", 0.5f, false},
        {"both lessons, not yet counted", "tutorial", 0, false, true, true, "2 / 2", 1, false},
        {"finished and claimable", "tutorial", 1, false, true, false, "2 / 2", 1, false},
        {"claimed", "tutorial", 1, true, true, true, "2 / 2", 1, true},
        {"a plain mission part way", "summon", 4, false, false, false, "4 / 10", 0.4f, false},
        {"past its target", "summon", 12, false, false, false, "10 / 10", 1, false},
        {"a plain mission claimed", "merge", 5, true, false, false, "5 / 5", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<MissionWorld>();
        world->Set(c.mission, c.progress, c.claimed, c.trial, c.versus);
        Build(Context());
        Ui::Node& card = Card(c.mission);
        EXPECT_EQ(TextAt(card, "ProgressLabel"), c.label);
        const Ui::Node& fill = *card.FindDescendant("ProgressFill");
        // The fill is drawn by moving its right anchor, so this value is the filled fraction of
        // the bar: 4 of 10 gives 0.4.
        EXPECT_NEAR(fill.Transform().AnchorMax().x, c.fill, 1e-5f);
        EXPECT_EQ(fill.GetComponent<Ui::Image>()->GetColor(),
                  c.teal ? MissionPresentationView::ClaimedFill : UI::OrluneUi::Gold());
    }
    // The daily list has no lessons: a daily mission counts as it is.
    world = std::make_unique<MissionWorld>();
    world->Set("daily-battles", 2);
    Build(Context(MissionCategory::Daily));
    EXPECT_EQ(TextAt(Card("daily-battles"), "ProgressLabel"), "2 / 3");
}

TEST_F(MissionScreenTest, TheSummaryCountsDoneAndClaimableMissionsAndAnEmptyListSaysSo) {
    struct Case {
        const char* name;
        bool withService;
        MissionCategory category;
        std::shared_ptr<const Core::Missions::MissionCatalog> catalog;
        const char* summary;
        size_t cards;
    };
    // Has no daily mission, so the daily list is empty although the service and its catalogue are
    // there.
    auto newPlayerOnly = std::make_shared<Core::Missions::MissionCatalog>();
    newPlayerOnly->Configure(
        {Testing::Mission("only", Core::Missions::GameEventType::UnitMerged, 1, "one", MissionCategory::NewPlayer)});
    // Done takes in both claimed and claimable missions. Here the tutorial (1 of 1) and "merge" (5
    // of 5) wait for their claim and "summon" is claimed, which makes 3 done and 2 claimable out
    // of 5.
    const Case cases[] = {
        {"done counts claimed and claimable", true, MissionCategory::NewPlayer, Testing::SmallCatalog(),
         "已完成 3 / 5 項　可領取 2 項", 5},
        {"no service", false, MissionCategory::NewPlayer, Testing::SmallCatalog(), "已完成 0 / 0 項　可領取 0 項", 0},
        {"a category without missions", true, MissionCategory::Daily, newPlayerOnly, "已完成 0 / 0 項　可領取 0 項", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<MissionWorld>(c.catalog);
        // The catalogue with the single mission does not know these ids, and Set() would fail the
        // test on them. The case without a service shows no cards, so it needs no progress either.
        if (c.cards > 0) {
            world->Set("tutorial", 1);
            world->Set("summon", 10, true);
            world->Set("merge", 5);
            world->Set("unpaid", 0);
        }
        MissionScreenContext context = Context(c.category);
        if (!c.withService) context.Service = nullptr;
        Build(context);
        EXPECT_EQ(TextAt(*screen, "MissionSummary"), c.summary);
        const Ui::Node& content = *Find("MissionScrollContent");
        const bool empty = c.cards == 0;
        // An empty list still has one child, the notice. Otherwise the children are the cards and
        // nothing else.
        EXPECT_EQ(content.ChildCount(), empty ? 1 : c.cards);
        const Ui::Node* notice = content.FindChild("MissionEmptyState");
        // Fatal, so that the block below runs exactly when a notice is expected.
        ASSERT_EQ(notice != nullptr, empty);
        if (notice) {
            EXPECT_FLOAT_EQ(notice->GetComponent<Ui::LayoutElement>()->PreferredHeight(), 260);
            EXPECT_EQ(TextAt(*notice, "Message"), "新的任務正在準備中");
        }
    }
}

TEST_F(MissionScreenTest, TheHeaderShowsTheButtonsItsListAndActionsAllow) {
    struct Case {
        const char* name;
        MissionCategory category;
        bool tutorialDone;
        bool withActions;
        const char* title;
        bool replayTutorial, replayGuide;
        const char* chart; // its label, or null when there is none
        Platform::Vector2 chartMin;
    };
    // The way back to the lessons needs the new-player list and a finished tutorial, while the
    // lobby tour is offered there in both states. The chart button stands on both lists, but with
    // another label and at another place. Without the actions none of the three is built.
    const Case cases[] = {
        {"new player, tutorial done",
         MissionCategory::NewPlayer,
         true,
         true,
         "新手任務",
         true,
         true,
         "修行",
         {0.045f, 0.843f}},
        {"new player, tutorial ahead",
         MissionCategory::NewPlayer,
         false,
         true,
         "新手任務",
         false,
         true,
         "修行",
         {0.045f, 0.843f}},
        {"daily, tutorial done",
         MissionCategory::Daily,
         true,
         true,
         "每日任務",
         false,
         false,
         "每日挑戰",
         {0.705f, 0.918f}},
        {"daily, tutorial ahead",
         MissionCategory::Daily,
         false,
         true,
         "每日任務",
         false,
         false,
         "每日挑戰",
         {0.705f, 0.918f}},
        {"new player without actions", MissionCategory::NewPlayer, true, false, "新手任務", false, false, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<MissionWorld>();
        calls = {};
        // Finished but not claimed: completing the tutorial is enough to bring its replay button.
        world->Set("tutorial", c.tutorialDone ? 1 : 0, false, c.tutorialDone, c.tutorialDone);
        MissionScreenContext context = Context(c.category);
        // The chained assignment empties all three actions; Claim and Close stay set.
        if (!c.withActions) context.StartTutorial = context.OpenLobbyGuide = context.OpenChart = nullptr;
        Build(context);
        EXPECT_EQ(TextAt(*screen, "MissionTitle"), c.title);

        Ui::Node* tutorial = Find("ReplayTutorial");
        // Fatal on a mismatch, so the press below happens just in the cases that expect the
        // button.
        ASSERT_EQ(tutorial != nullptr, c.replayTutorial);
        if (tutorial) {
            tutorial->GetComponent<Ui::Button>()->Press();
            EXPECT_EQ(calls.tutorials, 1);
        }
        Ui::Node* guide = Find("ReplayLobbyGuide");
        ASSERT_EQ(guide != nullptr, c.replayGuide);
        if (guide) {
            guide->GetComponent<Ui::Button>()->Press();
            EXPECT_EQ(calls.guides, 1);
        }
        Ui::Node* chart = Find("MissionChart");
        ASSERT_EQ(chart != nullptr, c.chart != nullptr);
        if (chart) {
            // A null label stands for no button, so it is compared only after the button is known
            // to exist.
            EXPECT_EQ(UI::CrystalUi::Label(*chart->GetComponent<Ui::Button>()).GetText(), c.chart);
            EXPECT_EQ(chart->Transform().AnchorMin(), c.chartMin);
            chart->GetComponent<Ui::Button>()->Press();
            EXPECT_EQ(calls.charts, 1);
        }
    }
}

TEST_F(MissionScreenTest, TheBackAndClaimButtonsActOnceEvenIfPressedAgain) {
    world->Set("summon", 10);
    Build(Context());
    struct Case {
        const char* name;
        Ui::Button* button;
        // A function and not a number, because the count has to be read anew after each press.
        std::function<int()> count;
    };
    // The tutorial has no progress here, so its button leads to the lessons, while "summon" at 10
    // of 10 can be claimed. The pointers stay valid because the screen is not built again during
    // the loop.
    const Case cases[] = {
        {"back", Find("MissionClose")->GetComponent<Ui::Button>(), [this] { return calls.closes; }},
        {"claim", &Claim("summon"), [this] { return static_cast<int>(calls.claims.size()); }},
        {"into the lessons", &Claim("tutorial"), [this] { return calls.tutorials; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons are pressed one after another on the same screen, so this also shows that
        // using one, even the back button, does not switch off those still to come.
        ASSERT_TRUE(c.button->Interactable());
        c.button->Press();
        EXPECT_EQ(c.count(), 1);
        // The first press switches the button off at once, without waiting for a rebuild or for
        // the shell to answer.
        EXPECT_FALSE(c.button->Interactable());
        // Even turned back on (by anything but a rebuild), the button has spent its one press.
        c.button->SetInteractable(true);
        c.button->Press();
        EXPECT_EQ(c.count(), 1);
    }
    // Read after all three buttons have been used: a single claim, and for the mission whose
    // button was pressed.
    EXPECT_EQ(calls.claims, std::vector<std::string>{"summon"});
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
