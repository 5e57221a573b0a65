// The relay lesson on a real local co-op match: the script from the help request to the linked merge
// and its save, the refusals, the missed window and its retry, the ball drag, the fixed match steps
// and the window clock.
#include "screens/onboarding/relay_lesson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/match/match_session.h"
#include "platform/canvas/event_system.h"
#include "tests/screens/onboarding/relay_lesson_fixture.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Onboarding {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;

// Each test plays one lesson by pressing its buttons and feeding it frame times through Update,
// then reads the page back by node name and the match behind it through lesson.Game(). ShellCalls
// stands on the shell's side: it counts finishes and leaves, and a test queues the answers of
// coming saves in it. Step numbers run 0 for the help request, 1 for the merge call, 2 for the
// open merge window, 3 for done and -1 for a missed window.
class RelayLessonTest : public ::testing::Test {
protected:
    RelayLessonTest() : lesson(BuildLesson(canvas.root, calls)) {}

    Ui::Node& Root() { return canvas.root; }
    // A failed ASSERT returns from this helper alone, not from the test that called it. A caller
    // that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE, as OpenWindow does.
    void Press(std::string_view name) {
        Ui::Node* node = Root().FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        Ui::Button* button = node->GetComponent<Ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    }
    // Through the help request and the merge call into the merge window.
    void OpenWindow() {
        ASSERT_NO_FATAL_FAILURE(Press("RelayHelp"));
        ASSERT_NO_FATAL_FAILURE(Press("RelayCall"));
        // Step 2 is the precondition of what follows: Source and Target are null at the merge call
        // and after a missed window, so a test may dereference them only past this point.
        ASSERT_EQ(lesson.CurrentStep(), 2);
    }
    // The balls shown in a row, by their rank labels.
    std::vector<std::string> Balls(std::string_view row) {
        const Ui::Node* node = Root().FindDescendant(row, false);
        std::vector<std::string> shown;
        // Labels are read by index, Rank0 to Rank4, and missing ones are skipped, so a merged pair
        // comes back as one entry wherever its ball sits. A missing row gives an empty list rather
        // than a crash.
        for (int i = 0; node && i < 5; ++i)
            if (TextOf(*node, "Rank" + std::to_string(i))) shown.push_back(Shown(*node, "Rank" + std::to_string(i)));
        return shown;
    }
    // Builds the expected label from the shipped hero's display name, so renaming a hero in the
    // assets breaks no test. The separator is a full-width space and has to match the page
    // exactly.
    std::string Ball(const std::string& hero, int32_t rank) {
        return ShippedHero(hero)->DisplayName() + "　" + std::to_string(rank) + " 星";
    }
    // This is a moment on the match's own clock, not a duration; subtract ElapsedSeconds() to get
    // the time left.
    float MentorWindowEnd() { return lesson.Game()->Team()->For(RelayLesson::Mate)->MergeUntil; }
    // Takes whole tenths so that tests compare integers: 60 gives "6.0" and 59 gives "5.9".
    // Dividing by 10.0 rather than 10 keeps the decimal.
    static std::string Clock(int32_t tenths) {
        char number[16];
        std::snprintf(number, sizeof number, "%.1f", tenths / 10.0);
        return std::string("連動剩餘　") + number + " 秒";
    }
    // Plays a whole drag with one event object. The position moves to the target before the drag
    // event and stays there, so the end event drops the ball at the same point. No Update runs in
    // between, so a drag costs no match time.
    void Drag(Ui::Node& ball, Platform::Vector2 to) {
        Ui::PointerEventData data;
        data.position = ball.Transform().WorldBounds().center();
        data.pressPosition = data.position;
        data.pointerDrag = &ball;
        Ui::EventSystem::SendBeginDrag(ball, data);
        data.position = to;
        data.dragging = true;
        Ui::EventSystem::SendDrag(ball, data);
        Ui::EventSystem::SendEndDrag(ball, data);
    }

    // The order of these three members matters: the constructor builds the lesson from canvas.root
    // and calls, so both must be declared before it. The lesson's callbacks hold a reference to
    // calls.
    Pelloran::Testing::HeadlessCanvas canvas;
    ShellCalls calls;
    RelayLesson& lesson;
};

// Checks title, clock line, prompt and button caption at each step, along with the match state
// they reflect, so that a page that moves on without its match, or the reverse, is caught.
TEST_F(RelayLessonTest, TheWholeScriptEndsInALinkedMergeThatIsSaved) {
    EXPECT_EQ(lesson.CurrentStep(), 0);
    EXPECT_EQ(Shown(Root(), "PracticeTitle"), "雙星共守　1 / 3");
    EXPECT_EQ(Shown(Root(), "MentorTitle"), "陪練隊友　·　霜凍");
    EXPECT_EQ(Shown(Root(), "LinkClock"), "隊友發出支援請求");
    EXPECT_EQ(Shown(Root(), "RelayPrompt"), "你的球可以跨到隊友路線攻擊八秒。試著按下援助。");
    EXPECT_EQ(Caption(Root(), "RelayHelp"), "援助隊友");
    EXPECT_EQ(Caption(Root(), "RelayClose"), "離開");
    // Two equal one-star balls on each side are what makes both merges of the script possible.
    EXPECT_EQ(Balls("MyBoard"), std::vector<std::string>(2, Ball("flare", 1)));
    EXPECT_EQ(Balls("MentorBoard"), std::vector<std::string>(2, Ball("frost", 1)));
    EXPECT_EQ(lesson.Game()->Team()->For(RelayLesson::Mate)->Signal, "help");

    Press("RelayHelp");
    EXPECT_EQ(lesson.CurrentStep(), 1);
    EXPECT_EQ(Shown(Root(), "PracticeTitle"), "雙星共守　2 / 3");
    EXPECT_EQ(Shown(Root(), "LinkClock"), "援助生效　·　八秒");
    EXPECT_EQ(Shown(Root(), "RelayPrompt"), "兩人都有一對一星球。告訴隊友你已準備合成。");
    EXPECT_EQ(Caption(Root(), "RelayCall"), "準備合成");
    EXPECT_EQ(lesson.Game()->Team()->For(RelayLesson::Me)->Assists, 1);

    Press("RelayCall");
    EXPECT_EQ(lesson.CurrentStep(), 2);
    EXPECT_EQ(Shown(Root(), "PracticeTitle"), "雙星共守　3 / 3");
    // The window still shows its full six seconds because no Update has run since the call opened
    // it.
    EXPECT_EQ(Shown(Root(), "LinkClock"), Clock(60));
    EXPECT_EQ(Shown(Root(), "RelayPrompt"), "隊友升星了！六秒內把左球拖到右球。");
    EXPECT_EQ(Caption(Root(), "RelayMerge"), "合成烈焰");
    // The call alone made the partner merge: its pair of one-star balls is now a single two-star
    // ball, which starts the window the player has to meet.
    EXPECT_EQ(Balls("MentorBoard"), std::vector<std::string>{Ball("frost", 2)});
    ASSERT_NE(lesson.Source(), nullptr);
    ASSERT_NE(lesson.Target(), nullptr);
    EXPECT_EQ(lesson.Source()->Name(), "Orb0");
    EXPECT_EQ(lesson.Target()->Name(), "Orb1");
    // Nothing is saved before the player's own merge; the count turns to 1 only after it.
    EXPECT_EQ(calls.finishes, 0);

    Press("RelayMerge");
    EXPECT_EQ(lesson.CurrentStep(), 3);
    EXPECT_EQ(lesson.Game()->Team()->Links(), 1);
    EXPECT_EQ(Shown(Root(), "PracticeTitle"), "雙星共守　完成");
    // Slow() is a fraction and the page shows a percentage. Rounding, not cutting, keeps a float
    // product just under a whole number from coming out one percent low.
    const int slow = static_cast<int>(std::lround(lesson.Game()->Team()->Slow() * 100.0f));
    // Without this check a link that slows nothing would still pass, as both sides of the next
    // comparison would read 0%.
    EXPECT_GT(slow, 0);
    EXPECT_EQ(Shown(Root(), "LinkClock"), "連動成功　·　緩速 " + std::to_string(slow) + "%");
    EXPECT_EQ(Balls("MyBoard"), std::vector<std::string>{Ball("flare", 2)});
    EXPECT_EQ(calls.finishes, 1);
    EXPECT_EQ(Shown(Root(), "RelayPrompt"), "雙方在六秒內升星，也能打斷正在蓄力的首領。");
    EXPECT_EQ(Caption(Root(), "RelayFinished"), "返回修行");

    Press("RelayFinished");
    EXPECT_EQ(calls.leaves, 1);
    // The match stands still once the lesson is done.
    const float elapsed = lesson.Game()->ElapsedSeconds();
    lesson.Update(0.1f);
    EXPECT_EQ(lesson.Game()->ElapsedSeconds(), elapsed);
}

TEST_F(RelayLessonTest, AFailedSaveKeepsTheLessonDoneAndOffersToSaveAgain) {
    // The merge takes the first answer, the first retry the second and the second retry the last.
    // That makes three saves in all, two of them failing.
    calls.saves = {false, false, true};
    OpenWindow();
    Press("RelayMerge");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // The save count equals the attempt number here because the press that ends each round has
        // already asked for the next save: 1 after the merge, 2 after the first retry, 3 after the
        // loop.
        EXPECT_EQ(calls.finishes, attempt);
        EXPECT_EQ(lesson.CurrentStep(), 3);
        EXPECT_EQ(Shown(Root(), "PracticeTitle"), "雙星共守　完成");
        EXPECT_EQ(Shown(Root(), "RelayPrompt"), "這次練習已完成，但還沒存檔。請再試一次。");
        EXPECT_EQ(Caption(Root(), "RelayRetrySave"), "重新儲存");
        EXPECT_EQ(Root().FindDescendant("RelayFinished", false), nullptr);
        Press("RelayRetrySave");
    }
    EXPECT_EQ(calls.finishes, 3);
    EXPECT_EQ(lesson.CurrentStep(), 3);
    EXPECT_EQ(Shown(Root(), "RelayPrompt"), "雙方在六秒內升星，也能打斷正在蓄力的首領。");
    EXPECT_EQ(Caption(Root(), "RelayFinished"), "返回修行");
    EXPECT_EQ(Root().FindDescendant("RelayRetrySave", false), nullptr);
    // Still one link: saving again repeats only the save, not the merge.
    EXPECT_EQ(lesson.Game()->Team()->Links(), 1);
    EXPECT_EQ(calls.leaves, 0);
    // The close button leaves by the same shell callback as the finish button.
    Press("RelayClose");
    EXPECT_EQ(calls.leaves, 1);
}

TEST_F(RelayLessonTest, TheMergeCallIsRefusedWhileThePartnerHasNoPair) {
    Press("RelayHelp");
    // The partner's pair is gone before the call: one two-star ball is left.
    Core::Battle::BattleSession& partner = *lesson.Game()->GetLane(RelayLesson::Mate)->Battle;
    // Empty slots on a board are null, so the occupied ones are collected instead of assuming that
    // the pair sits in slots 0 and 1.
    std::vector<int32_t> slots;
    for (size_t i = 0; i < partner.Board().size(); ++i)
        if (partner.Board()[i]) slots.push_back(static_cast<int32_t>(i));
    ASSERT_EQ(slots.size(), 2u);
    // Merging straight on the partner's battle goes round the lesson, which still stands at the
    // merge call and learns of the missing pair only when the button is pressed.
    ASSERT_EQ(partner.TryMerge(slots[0], slots[1]), Core::Battle::MergeFailure::None);

    Press("RelayCall");
    // A refusal leaves step, title, clock line, prompt and button as they were, and the player's
    // pair unspent.
    EXPECT_EQ(lesson.CurrentStep(), 1);
    EXPECT_EQ(Shown(Root(), "PracticeTitle"), "雙星共守　2 / 3");
    EXPECT_EQ(Shown(Root(), "LinkClock"), "援助生效　·　八秒");
    EXPECT_EQ(Shown(Root(), "RelayPrompt"), "兩人都有一對一星球。告訴隊友你已準備合成。");
    EXPECT_EQ(Caption(Root(), "RelayCall"), "準備合成");
    EXPECT_EQ(lesson.Source(), nullptr);
    EXPECT_EQ(Balls("MyBoard"), std::vector<std::string>(2, Ball("flare", 1)));
    // Nothing runs outside the merge window.
    const float elapsed = lesson.Game()->ElapsedSeconds();
    lesson.Update(0.1f);
    EXPECT_EQ(lesson.Game()->ElapsedSeconds(), elapsed);
}

TEST_F(RelayLessonTest, AMissedWindowOffersARetryThatStartsOverWithFreshBalls) {
    // Records each slot as "id/stars", or "-" when empty, so the comparison after the retry covers
    // the positions of the balls as well as their kinds.
    std::vector<std::string> firstBoard;
    for (const auto& unit : lesson.Game()->GetLane(RelayLesson::Me)->Battle->Board())
        firstBoard.push_back(unit ? unit->Definition->Id() + "/" + std::to_string(unit->StarRank) : "-");
    OpenWindow();
    // A hundred frames of 0.1 s make ten seconds, well beyond the six of the window. The bound
    // turns a window that fails to close into a failed check instead of an endless loop.
    for (int frame = 0; frame < 100 && lesson.CurrentStep() == 2; ++frame) lesson.Update(0.1f);
    EXPECT_EQ(lesson.CurrentStep(), -1);
    // The match moves in steps of 0.05 s, so the end may be noticed one step off; the extra 0.001
    // covers float error.
    EXPECT_NEAR(lesson.Game()->ElapsedSeconds(), 6.0f, 0.051f);
    EXPECT_EQ(Shown(Root(), "LinkClock"), "這次沒趕上");
    EXPECT_EQ(Shown(Root(), "RelayPrompt"), "先看好兩顆相同的球，再發合成訊號。練習不會消耗資源。");
    EXPECT_EQ(Shown(Root(), "PracticeTitle"), "雙星共守　3 / 3");
    EXPECT_EQ(Caption(Root(), "RelayAgain"), "重新練習");
    EXPECT_EQ(Root().FindDescendant("RelayMerge", false), nullptr);
    EXPECT_EQ(lesson.Source(), nullptr);
    EXPECT_EQ(lesson.Target(), nullptr);

    Press("RelayAgain");
    EXPECT_EQ(lesson.CurrentStep(), 0);
    EXPECT_EQ(Shown(Root(), "PracticeTitle"), "雙星共守　1 / 3");
    EXPECT_EQ(Shown(Root(), "LinkClock"), "隊友發出支援請求");
    EXPECT_EQ(Caption(Root(), "RelayHelp"), "援助隊友");
    EXPECT_EQ(Balls("MyBoard"), std::vector<std::string>(2, Ball("flare", 1)));
    EXPECT_EQ(Balls("MentorBoard"), std::vector<std::string>(2, Ball("frost", 1)));
    // Exactly zero, with no promotions on the partner's side: the retry plays on fresh match state
    // instead of rewinding the clock alone.
    EXPECT_EQ(lesson.Game()->ElapsedSeconds(), 0.0f);
    EXPECT_EQ(lesson.Game()->Team()->For(RelayLesson::Mate)->Promotions, 0);
    std::vector<std::string> retried;
    for (const auto& unit : lesson.Game()->GetLane(RelayLesson::Me)->Battle->Board())
        retried.push_back(unit ? unit->Definition->Id() + "/" + std::to_string(unit->StarRank) : "-");
    EXPECT_EQ(retried, firstBoard);

    // The new attempt plays through like the first.
    OpenWindow();
    Press("RelayMerge");
    EXPECT_EQ(lesson.CurrentStep(), 3);
    EXPECT_EQ(calls.finishes, 1);
}

TEST_F(RelayLessonTest, DroppingTheLeftBallOutsideTheRightOnePutsItBack) {
    OpenWindow();
    Ui::Node& source = *lesson.Source();
    const Platform::Vector2 home = source.Transform().AnchoredPosition();
    const Platform::Rect target = lesson.Target()->Transform().WorldBounds();
    const Platform::Rect start = source.Transform().WorldBounds();

    // While carried it is drawn last in its row and follows the pointer.
    const Platform::Vector2 between{(start.center().x + target.center().x) / 2, start.y - 40};
    Ui::PointerEventData data;
    data.position = start.center();
    Ui::EventSystem::SendBeginDrag(source, data);
    data.position = between;
    Ui::EventSystem::SendDrag(source, data);
    EXPECT_EQ(source.SiblingIndex(), static_cast<int>(source.Parent()->ChildCount()) - 1);
    EXPECT_NEAR(source.Transform().WorldBounds().center().x, between.x, 0.5f);
    EXPECT_NEAR(source.Transform().WorldBounds().center().y, between.y, 0.5f);
    // The data still holds the point between the balls, so this is the drop that misses.
    Ui::EventSystem::SendEndDrag(source, data);

    EXPECT_EQ(lesson.CurrentStep(), 2);
    // Compared exactly, since the ball has to return to its stored place and not merely near it.
    EXPECT_EQ(source.Transform().AnchoredPosition().x, home.x);
    EXPECT_EQ(source.Transform().AnchoredPosition().y, home.y);
    EXPECT_EQ(Balls("MyBoard"), std::vector<std::string>(2, Ball("flare", 1)));
    // The window keeps running.
    lesson.Update(0.1f);
    EXPECT_EQ(Shown(Root(), "LinkClock"), Clock(59));

    // Dropped on the right ball, it merges and links.
    Drag(source, {target.center().x + target.width * 0.3f, target.center().y});
    EXPECT_EQ(lesson.CurrentStep(), 3);
    EXPECT_EQ(lesson.Game()->Team()->Links(), 1);
    EXPECT_EQ(Balls("MyBoard"), std::vector<std::string>{Ball("flare", 2)});
}

TEST_F(RelayLessonTest, TheMatchAdvancesInFixedStepsAndALongFrameCountsAsATenth) {
    OpenWindow();
    struct Frame {
        float seconds;
        float advance; // of the match, in seconds
    };
    // 0.35 s is cut to 0.1 s: two steps, nothing carried over; smaller frames add up to whole steps.
    const Frame frames[] = {{0.35f, 0.1f},  {0.04f, 0.0f}, {0.02f, 0.05f}, {0.03f, 0.0f},
                            {0.03f, 0.05f}, {5.0f, 0.1f},  {0.1f, 0.1f}};
    for (const Frame& f : frames) {
        const float before = lesson.Game()->ElapsedSeconds();
        lesson.Update(f.seconds);
        EXPECT_NEAR(lesson.Game()->ElapsedSeconds() - before, f.advance, 1e-4f) << f.seconds;
    }
    // A paused application holds the window.
    canvas.engine.SetPaused(true);
    EXPECT_TRUE(lesson.IsPaused());
    const float held = lesson.Game()->ElapsedSeconds();
    lesson.Update(0.1f);
    EXPECT_EQ(lesson.Game()->ElapsedSeconds(), held);
    canvas.engine.SetPaused(false);
    lesson.Update(0.1f);
    // Only the new frame counts after the pause; the time held back is not caught up.
    EXPECT_NEAR(lesson.Game()->ElapsedSeconds() - held, 0.1f, 1e-4f);
}

TEST_F(RelayLessonTest, TheClockChangesOnlyWhenTheShownTenthChanges) {
    OpenWindow();
    std::vector<std::string> shown{Shown(Root(), "LinkClock")};
    int frames = 0;
    // The window lasts about 300 frames of 0.02 s; the limit of 1000 only keeps a stuck window
    // from hanging the test.
    while (lesson.CurrentStep() == 2 && frames < 1000) {
        lesson.Update(0.02f);
        ++frames;
        // The frame that closes the window has already replaced the clock line with the missed
        // message, so it must not be compared with a time.
        if (lesson.CurrentStep() != 2) break;
        const float left = (MentorWindowEnd() - lesson.Game()->ElapsedSeconds()) * 10.0f;
        // Rounded up, so 5.95 s left still reads 6.0 and the last 0.05 s reads 0.1; the clock does
        // not show 0.0 while a merge can still count.
        const int32_t tenths = static_cast<int32_t>(std::ceil(left));
        ASSERT_EQ(lesson.Deciseconds(), tenths) << frames;
        const std::string now = Shown(Root(), "LinkClock");
        ASSERT_EQ(now, Clock(tenths)) << frames;
        // Keeps changes only, so a value that came back later would show up as an extra entry and
        // break the count below.
        if (now != shown.back()) shown.push_back(now);
    }
    EXPECT_EQ(lesson.CurrentStep(), -1);
    // Every tenth from 6.0 down to 0.1 was shown once, in order.
    ASSERT_EQ(shown.size(), 60u);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], Clock(60 - static_cast<int32_t>(i))) << i;
    // More than two frames for each of the 60 values shows that frames did pass without a change
    // of the label.
    EXPECT_GT(frames, 2 * 60);
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
