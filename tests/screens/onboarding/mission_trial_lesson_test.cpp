// The trial lesson played by taps on a headless canvas: the summon button, the two board selectors
// and the back button, through the real two-board battle session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_settings.h"
#include "core/battle/battle_session.h"
#include "core/units/unit_definition.h"
#include "platform/base/rect.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/battle/hud/battle_pixel_hud.h"
#include "screens/onboarding/mission_trial_tutorial.h"
#include "screens/onboarding/practice_signal.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/support/battle_rules.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Onboarding {
namespace {

namespace Ui = Platform::Canvas;
using Step = MissionTrialTutorial::Step;
using Battle::BattlePixelHud;

// Plays the two-board trial lesson with simulated taps and checks step, selected board, guide
// text, button and borders as it goes. A tap travels through the canvas event system to the middle
// of the named element, so disabled buttons and balls lying over a board behave as they do for a
// player. The steps run SummonLower, SelectUpper, SummonUpper, ReturnLower, Finished, and a tap
// that does not fit the step leaves it unchanged. SetUp opens a lesson for every test; a test that
// needs other rules or a new start calls Open again.
constexpr const char* LowerSelector = "TrialBoardSelector_Lower";
constexpr const char* UpperSelector = "TrialBoardSelector_Upper";
constexpr const char* Action = "TrialPracticeAction";

std::shared_ptr<Core::Units::UnitDefinition> Flare() {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure("flare", "烈焰", 24.0f, 1.0f, Core::Units::UnitRarity::Common, nullptr);
    return unit;
}

class TrialLesson : public ::testing::Test {
protected:
    void SetUp() override { Open(Testing::DefaultRules()); }

    // Replaces the running lesson. The old host goes at once, so lookups and taps meet the new
    // tree alone, and earlier node pointers are dead afterwards. The counters are cleared before
    // Build, so they count this lesson's callbacks and nothing from the one before.
    void Open(std::shared_ptr<Core::Battle::BattleRulesDefinition> rules) {
        if (host) host->DestroyImmediate();
        host = &canvas.root.CreateChild("LessonHost");
        host->Transform().Stretch();
        completed = 0;
        left = 0;
        lesson = &MissionTrialTutorial::Build(
            *host, std::move(rules), Flare(), [this] { ++completed; }, [this] { ++left; });
        canvas.scene.UpdateCanvas();
    }

    // A missing name is recorded as a failure and the host is returned in its place, so the caller
    // still gets a valid reference. ASSERT is not possible here because the method returns a
    // value.
    Ui::Node& Find(const std::string& name) const {
        Ui::Node* node = host->FindDescendant(name, true);
        EXPECT_NE(node, nullptr) << name;
        return node ? *node : *host;
    }
    // A finger down and up on the middle of the element, as the player taps it.
    void Tap(const std::string& name) { Tap(Find(name)); }
    // The layout is refreshed first because an earlier tap may have changed it. Down and up happen
    // at the same point with the same pointer id, which makes a tap and not a drag.
    void Tap(Ui::Node& node) {
        canvas.scene.UpdateCanvas();
        const Platform::Rect r = node.Transform().WorldBounds();
        // Half the size is added to the corner: x = 100 with a width of 40 gives 120.
        const Platform::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        canvas.scene.Events().PointerDown(0, at);
        canvas.scene.Events().PointerUp(0, at);
    }
    // The placeholder makes a missing Text show up as a readable mismatch instead of a null
    // access.
    std::string TextOf(const std::string& name) const {
        const auto* text = Find(name).GetComponent<Ui::Text>();
        return text ? text->GetText() : "<no text>";
    }
    std::string ActionLabel() const {
        const auto* text = Find(Action).FindChild("Label")->GetComponent<Ui::Text>();
        return text ? text->GetText() : "<no text>";
    }
    bool ActionLive() const { return Find(Action).GetComponent<Ui::Button>()->Interactable(); }
    // Returned as an address, so tests can compare it with Find and prove that the signal points
    // at that very node and not at one that looks like it.
    const Ui::Node* Pointed() const { return Find("PracticeSignal").GetComponent<PracticeSignal>()->First(); }
    Platform::Color Border(const char* selector) const {
        return Find(selector).FindDescendant("SelectionBorder", true)->GetComponent<Ui::Image>()->GetColor();
    }
    // The board slots holding a hero.
    std::vector<int32_t> Occupied() const {
        std::vector<int32_t> slots;
        const auto& board = lesson->Battle()->Board();
        // Slots are collected in ascending order, so a hero on the lower board comes before one on
        // the upper board. The landing test relies on this when it reads heroes[0] and heroes[1].
        for (size_t i = 0; i < board.size(); ++i)
            if (board[i]) slots.push_back(static_cast<int32_t>(i));
        return slots;
    }
    void Play(std::initializer_list<const char*> taps) {
        for (const char* name : taps) Tap(name);
    }

    // The canvas owns the tree that host and lesson point into, so neither pointer may be used
    // after it is gone.
    Testing::HeadlessCanvas canvas;
    Ui::Node* host = nullptr;
    MissionTrialTutorial* lesson = nullptr;
    int completed = 0;
    int left = 0;
};

TEST_F(TrialLesson, TheTapsWalkEveryStepToTheEndAndLeaveOnce) {
    // One row is the full state expected after its tap; completed is the running total of
    // callbacks, not the change in that row.
    struct Expect {
        const char* tap; // nothing for the opening state
        Step step;
        int32_t board;
        const char* guide;
        const char* label;
        bool live;
        const char* pointed;
        int completed;
    };
    // Board 0 is the lower one and 1 the upper. In the second row the summon has landed but the
    // selection has not moved: the board is still 0, the label still names the lower battlefield,
    // the button is disabled and the signal has gone to the upper selector. The completion
    // callback fires on reaching Finished, before the player leaves.
    const Expect walk[] = {
        {nullptr, Step::SummonLower, 0, "金色外框是目前戰場。先在下方召喚一顆烈焰。", "召喚至下方戰場", true, Action,
         0},
        {Action, Step::SelectUpper, 0, "點一下上方棋盤，將操作位置切到上方戰場。", "召喚至下方戰場", false,
         UpperSelector, 0},
        {UpperSelector, Step::SummonUpper, 1, "上方棋盤已亮起。在這裡召喚第二顆烈焰。", "召喚至上方戰場", true, Action,
         0},
        {Action, Step::ReturnLower, 1, "兩邊都有烈焰了！點下方棋盤，切回下方戰場。", "召喚至上方戰場", false,
         LowerSelector, 0},
        {LowerSelector, Step::Finished, 0, "試煉教學完成！你已學會切換上下戰場並分別部署英雄。", "返回教學選單", true,
         Action, 1},
    };
    for (const Expect& e : walk) {
        const std::string at = e.tap ? std::string("after tapping ") + e.tap : "at the start";
        if (e.tap) Tap(e.tap);
        EXPECT_EQ(lesson->CurrentStep(), e.step) << at;
        EXPECT_EQ(lesson->SelectedBoard(), e.board) << at;
        EXPECT_EQ(TextOf("TrialGuide"), e.guide) << at;
        EXPECT_EQ(ActionLabel(), e.label) << at;
        EXPECT_EQ(ActionLive(), e.live) << at;
        EXPECT_EQ(Pointed(), &Find(e.pointed)) << at;
        EXPECT_EQ(completed, e.completed) << at;
        EXPECT_EQ(left, 0) << at;
        // One border is lit and the other idle in each row. For board 0 the lower selector has to
        // carry ActiveBorder and the upper one IdleBorder.
        EXPECT_EQ(Border(e.board == 0 ? LowerSelector : UpperSelector), BattlePixelHud::ActiveBorder) << at;
        EXPECT_EQ(Border(e.board == 0 ? UpperSelector : LowerSelector), BattlePixelHud::IdleBorder) << at;
    }

    // In Finished the action button leaves the lesson. The second tap on it and the back button
    // come after that and must not report leaving again.
    Play({Action, Action, "LeaveTraining"});
    EXPECT_EQ(left, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(lesson->Leaving());
}

TEST_F(TrialLesson, TheWrongBoardDisablesTheSummonAndSaysWhereToGo) {
    struct Case {
        const char* name;
        std::vector<const char*> before; // taps that reach the step
        const char* wrong;               // the selector that moves input away
        const char* right;               // the selector that brings it back
        Step step;
        const char* wrongLabel;
        const char* wrongGuide;
        const char* rightLabel;
        const char* rightGuide;
    };
    // On the wrong board the label follows the selected board, while the guide and the signal lead
    // back to the right one. The step stays the same on the way out and on the way back.
    const Case cases[] = {
        {"the lower summon",
         {},
         UpperSelector,
         LowerSelector,
         Step::SummonLower,
         "召喚至上方戰場",
         "點下方棋盤，切回下方戰場召喚烈焰。",
         "召喚至下方戰場",
         "金色外框是目前戰場。先在下方召喚一顆烈焰。"},
        {"the upper summon",
         {Action, UpperSelector},
         LowerSelector,
         UpperSelector,
         Step::SummonUpper,
         "召喚至下方戰場",
         "點上方棋盤，再召喚第二顆烈焰。",
         "召喚至上方戰場",
         "上方棋盤已亮起。在這裡召喚第二顆烈焰。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Testing::DefaultRules());
        for (const char* tap : c.before) Tap(tap);
        // Taken before the wrong tap, because the two cases start differently: no hero in the
        // first, one in the second. Comparing with this list works for both.
        const std::vector<int32_t> heroes = Occupied();

        Tap(c.wrong);
        EXPECT_EQ(lesson->CurrentStep(), c.step);
        EXPECT_FALSE(ActionLive());
        EXPECT_EQ(ActionLabel(), c.wrongLabel);
        EXPECT_EQ(TextOf("TrialGuide"), c.wrongGuide);
        EXPECT_EQ(Pointed(), &Find(c.right));
        EXPECT_EQ(Border(c.wrong), BattlePixelHud::ActiveBorder);
        // Neither the disabled button nor a direct call summons onto the wrong board.
        Tap(Action);
        // Act does not pass through the button, so the lesson itself has to refuse the wrong
        // board; a disabled button alone would not stop this call.
        lesson->Act();
        EXPECT_EQ(Occupied(), heroes);
        EXPECT_EQ(lesson->CurrentStep(), c.step);

        Tap(c.right);
        EXPECT_EQ(lesson->CurrentStep(), c.step);
        EXPECT_TRUE(ActionLive());
        EXPECT_EQ(ActionLabel(), c.rightLabel);
        EXPECT_EQ(TextOf("TrialGuide"), c.rightGuide);
        EXPECT_EQ(Pointed(), &Find(Action));
        EXPECT_EQ(completed, 0);
    }
}

// SelectUpper waits for the upper board and ReturnLower for the lower one. Here the board that is
// already selected is tapped in each of these steps, which must not count as the awaited move.
TEST_F(TrialLesson, SelectingABoardBetweenSummonsOnlyMovesTheSelection) {
    Tap(Action);
    Tap(LowerSelector);
    EXPECT_EQ(lesson->CurrentStep(), Step::SelectUpper);
    Play({UpperSelector, Action});
    ASSERT_EQ(lesson->CurrentStep(), Step::ReturnLower);
    Tap(UpperSelector);
    EXPECT_EQ(lesson->CurrentStep(), Step::ReturnLower);
    EXPECT_EQ(completed, 0);
}

TEST_F(TrialLesson, TheSelectorsAreInertOnceTheLessonIsDone) {
    Play({Action, UpperSelector, Action, LowerSelector});
    ASSERT_EQ(lesson->CurrentStep(), Step::Finished);
    Tap(UpperSelector);
    // The direct call skips the pointer and the selector, so the refusal has to sit in SelectBoard
    // too.
    lesson->SelectBoard(1);
    EXPECT_EQ(lesson->SelectedBoard(), 0);
    EXPECT_EQ(Border(LowerSelector), BattlePixelHud::ActiveBorder);
    EXPECT_EQ(Border(UpperSelector), BattlePixelHud::IdleBorder);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(left, 0);
}

TEST_F(TrialLesson, EachSummonLandsOnItsOwnBoardAsAOneStarBallThatLetsTapsThrough) {
    Play({Action, UpperSelector, Action});
    const std::vector<int32_t> heroes = Occupied();
    // The lower board holds slots 0 to perBoard - 1 and the upper board the next perBoard slots.
    // With 15 slots per board, for example, 14 would be the last lower slot and 15 the first upper
    // one.
    const int32_t perBoard = lesson->Battle()->SlotsPerBoard();
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_LT(heroes[0], perBoard);
    EXPECT_GE(heroes[1], perBoard);
    EXPECT_LT(heroes[1], 2 * perBoard);

    for (int32_t slot = 0; slot < 2 * perBoard; ++slot) {
        Ui::Node& cell = Find("TrialPracticeCell_" + std::to_string(slot));
        const bool hero = slot == heroes[0] || slot == heroes[1];
        Ui::Node* ball = cell.FindChild("TrainingBall");
        // Compares presence in both directions, so a ball missing from an occupied cell fails just
        // as a stray ball in an empty one does.
        EXPECT_EQ(ball != nullptr, hero) << slot;
        if (!ball) continue;
        Ui::Node* badge = ball->FindDescendant("RankBadge", true);
        ASSERT_NE(badge, nullptr) << slot;
        EXPECT_EQ(badge->FindDescendant("Label", true)->GetComponent<Ui::Text>()->GetText(), "1") << slot;
        // The badge is what the player sees and StarRank is what the battle holds; both have to
        // say one star.
        EXPECT_EQ(lesson->Battle()->Board()[static_cast<size_t>(slot)]->StarRank, 1) << slot;
    }

    // The balls let taps through to their board: from ReturnLower, a tap on the lower ball finishes.
    Tap(*Find("TrialPracticeCell_" + std::to_string(heroes[0])).FindChild("TrainingBall"));
    EXPECT_EQ(lesson->CurrentStep(), Step::Finished);
    EXPECT_EQ(completed, 1);
}

TEST_F(TrialLesson, ARefusedSummonKeepsTheStep) {
    // With no gold and no free summons there is nothing to pay with, so the battle refuses. The
    // button stays live because the lesson is still waiting for this summon.
    Open(Testing::DefaultRules({{"initialGold", 0}, {"freeSummons", 0}}));
    Tap(Action);
    EXPECT_EQ(lesson->CurrentStep(), Step::SummonLower);
    EXPECT_TRUE(Occupied().empty());
    EXPECT_EQ(Find("TrialPracticeCell_0").FindChild("TrainingBall"), nullptr);
    EXPECT_TRUE(ActionLive());
}

TEST_F(TrialLesson, OnlyASummonThatLandsPlaysTheSummonCue) {
    auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
    // Taken before the unique_ptr is moved into the service, which owns the device from then on.
    // The reference is good until the service is uninstalled.
    Audio::Testing::RecordingAudioDevice& device = *recording;
    Audio::GameAudioService::Install(
        {&canvas.engine, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
    // Runs on each way out of the test, including an early return from an ASSERT. The service was
    // given a pointer to canvas.engine, so it has to go before the fixture's canvas does.
    struct Uninstall {
        ~Uninstall() { Audio::GameAudioService::Uninstall(); }
    } uninstall;

    Open(Testing::DefaultRules({{"initialGold", 0}, {"freeSummons", 0}}));
    lesson->Act();
    EXPECT_TRUE(device.Plays.empty());

    // The same device records both halves. As the refused summon left Plays empty, the single
    // entry expected below belongs to this one.
    Open(Testing::DefaultRules());
    lesson->Act();
    // ASSERT, because the next line reads Plays[0].
    ASSERT_EQ(device.Plays.size(), 1u);
    EXPECT_NE(device.Plays[0].Clip.find("Summon"), std::string::npos) << device.Plays[0].Clip;
}

TEST_F(TrialLesson, TheBackButtonLeavesOnceAndEndsTheLesson) {
    Play({"LeaveTraining", "LeaveTraining"});
    EXPECT_EQ(left, 1);
    // After the back button, a direct Exit and further taps must neither report again nor move the
    // lesson: no summon, no change of board.
    lesson->Exit();
    Play({Action, UpperSelector});
    EXPECT_EQ(left, 1);
    EXPECT_EQ(lesson->CurrentStep(), Step::SummonLower);
    EXPECT_EQ(lesson->SelectedBoard(), 0);
    EXPECT_TRUE(Occupied().empty());
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
