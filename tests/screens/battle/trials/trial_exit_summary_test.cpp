/*
 * Feeds run figures into TrialExitSummaryContext and checks what TrialExitSummaryView makes of
 * them: clamped values, formatted texts and two buttons that share a single action. Each view test
 * builds the page under a new screen node on a headless canvas and finds the texts by node name,
 * so renaming a node in the view breaks these tests. The loops that build pages destroy the screen
 * at the end of each turn, so the next turn starts from an empty one.
 */
#include "screens/battle/trials/trial_exit_summary_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Battle {
namespace {

namespace Ui = Platform::Canvas;

TEST(TrialExitSummaryContextTest, OutOfRangeNumbersAreClampedOnConstruction) {
    // The arguments are periodic, stage, wave, wave limit, seconds, kills and damage. Stage and
    // wave limit have a floor of 1, the others a floor of 0, so the wave of -3 becomes 0 while the
    // limit of 0 becomes 1.
    const TrialExitSummaryContext context(true, 0, -3, 0, -5.0f, -2, -10.0f);
    EXPECT_TRUE(context.Periodic());
    EXPECT_EQ(context.Stage(), 1);
    EXPECT_EQ(context.Wave(), 0);
    EXPECT_EQ(context.WaveLimit(), 1);
    EXPECT_EQ(context.ElapsedSeconds(), 0.0f);
    EXPECT_EQ(context.Kills(), 0);
    EXPECT_EQ(context.Damage(), 0.0f);
}

class TrialExitSummaryTest : public ::testing::Test {
protected:
    // The node belongs to the canvas root and stays there until a test destroys it.
    Ui::Node& Screen() {
        Ui::Node& screen = canvas.root.CreateChild("TrialExitSummaryScreen");
        screen.Transform().Stretch();
        return screen;
    }
    static std::string ValueOf(Ui::Node& screen, std::string_view metric) {
        Ui::Node* node = screen.FindDescendant(metric);
        Ui::Node* value = node ? node->FindChild("Value") : nullptr;
        // A missing node gives a marker text instead of a null dereference, so the failed
        // comparison names the metric.
        return value ? value->GetComponent<Ui::Text>()->GetText() : "<missing " + std::string(metric) + ">";
    }
    Pelloran::Testing::HeadlessCanvas canvas;
};

TEST_F(TrialExitSummaryTest, TheRunsNumbersShowClampedAndWhole) {
    struct Case {
        const char* what;
        TrialExitSummaryContext context;
        const char* stage;
        const char* wave;
        const char* time;
        const char* kills;
        const char* damage;
    };
    // Fractions are cut off, not rounded: 59.99 seconds shows 00:59 and 1234.9 damage shows 1,234.
    // Minutes do not roll over into hours: 3725.9 becomes 3725, which is 62 * 60 + 5, hence 62:05.
    // The largest damage is a multiple of 8, the spacing of floats at that size, so it is stored
    // exactly and can be compared to the last digit.
    const std::vector<Case> cases{
        {"nothing sensible", {true, 0, -3, 0, -5.0f, -2, -10.0f}, "週期試煉 · 第 1 關", "0 / 1", "00:00", "0", "0"},
        {"an hour in",
         {false, 37, 4, 10, 3725.9f, 1234, 1234.9f},
         "星核試煉之塔 · 第 37 層",
         "4 / 10",
         "62:05",
         "1,234",
         "1,234"},
        {"a long run",
         {false, 100, 10, 10, 59.99f, 1234567, 98765432.0f},
         "星核試煉之塔 · 第 100 層",
         "10 / 10",
         "00:59",
         "1,234,567",
         "98,765,432"},
    };
    for (const Case& c : cases) {
        Ui::Node& screen = Screen();
        const TrialExitSummaryView view = TrialExitSummaryView::Build(&screen, &c.context, nullptr, nullptr);
        // ASSERT, since the next line dereferences the title.
        ASSERT_NE(view.Title, nullptr);
        EXPECT_EQ(view.Title->GetText(), "已退出本次試煉") << c.what;
        EXPECT_EQ(screen.FindDescendant("TrialExitStage")->GetComponent<Ui::Text>()->GetText(), c.stage) << c.what;
        EXPECT_EQ(ValueOf(screen, "ExitWave"), c.wave) << c.what;
        EXPECT_EQ(ValueOf(screen, "ExitDuration"), c.time) << c.what;
        EXPECT_EQ(ValueOf(screen, "ExitKills"), c.kills) << c.what;
        EXPECT_EQ(ValueOf(screen, "ExitDamage"), c.damage) << c.what;
        screen.DestroyImmediate();
    }
}

TEST_F(TrialExitSummaryTest, TheFirstButtonPressedWinsAndDisablesBoth) {
    // Runs once for each button, so neither may depend on being the one pressed first.
    for (const bool retryFirst : {true, false}) {
        std::vector<std::string> calls;
        const TrialExitSummaryContext context(false, 5, 2, 3, 40.0f, 12, 900.0f);
        Ui::Node& screen = Screen();
        const TrialExitSummaryView view = TrialExitSummaryView::Build(
            &screen, &context, [&calls] { calls.push_back("retry"); }, [&calls] { calls.push_back("return"); });
        Ui::Button* first = retryFirst ? view.RetryButton : view.ReturnButton;
        Ui::Button* second = retryFirst ? view.ReturnButton : view.RetryButton;
        first->Press();
        EXPECT_FALSE(view.RetryButton->Interactable());
        EXPECT_FALSE(view.ReturnButton->Interactable());
        // Even presses the disabled state would not stop reach no action.
        second->SetInteractable(true);
        first->SetInteractable(true);
        second->Press();
        first->Press();
        // Three presses, one entry. With both buttons enabled again, the interactable flag cannot
        // be what held the later two back, so the view has to remember by itself that an action
        // was taken.
        EXPECT_EQ(calls, std::vector<std::string>{retryFirst ? "retry" : "return"});
        screen.DestroyImmediate();
    }
}

TEST_F(TrialExitSummaryTest, PressingWithoutActionsOnlyDisablesTheButtons) {
    const TrialExitSummaryContext context(true, 2, 1, 3, 10.0f, 1, 5.0f);
    Ui::Node& screen = Screen();
    const TrialExitSummaryView view = TrialExitSummaryView::Build(&screen, &context, nullptr, nullptr);
    // Return is pressed and retry is checked: one press locks both buttons even when there is no
    // action to call.
    view.ReturnButton->Press();
    EXPECT_FALSE(view.RetryButton->Interactable());
}

TEST_F(TrialExitSummaryTest, AMissingParentOrContextIsNamed) {
    const TrialExitSummaryContext context(false, 1, 1, 1, 1.0f, 1, 1.0f);
    Ui::Node& screen = Screen();
    struct Case {
        Ui::Node* parent;
        const TrialExitSummaryContext* context;
        const char* name;
    };
    // With both arguments missing the error names the parent, which fixes the order of the two
    // checks.
    for (const Case& c :
         {Case{nullptr, &context, "parent"}, Case{&screen, nullptr, "context"}, Case{nullptr, nullptr, "parent"}}) {
        try {
            TrialExitSummaryView::Build(c.parent, c.context, nullptr, nullptr);
            // Reached when Build returns without throwing. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error for a missing " << c.name;
        } catch (const Platform::ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), c.name);
        }
    }
    // The second case passes a real screen with a null context, so an empty screen shows that the
    // arguments are checked before any node is created.
    EXPECT_EQ(screen.ChildCount(), 0u);
}

} // namespace
} // namespace Pelloran::Screens::Battle
