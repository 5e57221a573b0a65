// The relay lesson drawn on Mesa at 1080 x 1920 through the screen scaler over the lobby's backdrop, in
// each of the six languages, at the help request, in the merge window and once done: every label shows whole,
// the white lettering reads on the folio, and every ball is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "screens/onboarding/relay_lesson.h"
#include "tests/screens/onboarding/relay_lesson_fixture.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Onboarding {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;
using namespace Testing;

// Plays the relay lesson through in every language and checks the drawn frame at three points: the
// help request, the merge window and the finished merge. Show builds a new screen, Press moves the
// lesson on and runs a few frames, and Draw must follow before the Expect helpers measure contrast
// and shading. Where the fixture isn't ready, both the setup and the test return early.
class RelayLessonDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    RelayLessonDrawTest() : HeroReferenceScreenTest("RelayLesson") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        // Returning here doesn't stop the test body, so the test asks Ready again before it uses
        // root.
        if (!Ready()) return;
        UI::UiBackdropView::BuildPersistentLobby(*root);
    }

    // The returned lesson is good until the next Show, which destroys the screen it was built on.
    // Ten frames of 1/30 s give the new screen a third of a second before anything is checked.
    RelayLesson& Show() {
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild("RelayLessonScreen");
        screen->Transform().Stretch();
        RelayLesson& lesson = BuildLesson(*screen, calls);
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        return lesson;
    }
    void Press(std::string_view name) {
        Ui::Node* node = screen->FindDescendant(name, false);
        // This ends Press alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as
        // well.
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->Press();
        for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
    }
    void ExpectReads(const std::vector<std::string>& names, std::string_view code) {
        for (const std::string& name : names) {
            const Ui::Text* text = TextOf(*screen, name);
            ASSERT_NE(text, nullptr) << name;
            EXPECT_GE(InkContrast(*text), 4.5f) << name << " in " << code;
        }
    }
    // Each ball of a row is drawn (a lit ball, not the bare folio) and its label reads.
    void ExpectBalls(std::string_view row, int count, std::string_view code) {
        const Ui::Node* node = screen->FindDescendant(row, false);
        ASSERT_NE(node, nullptr) << row;
        for (int i = 0; i < count; ++i) {
            const Ui::Node* orb = node->FindChild("Orb" + std::to_string(i));
            ASSERT_NE(orb, nullptr) << row << " " << i;
            // A patch of one even shade has almost no spread, so a ball that exists as a node but
            // isn't painted fails here.
            EXPECT_GT(ShadeSpread(orb->Transform().WorldBounds()), 0.05f) << row << " " << i << " in " << code;
            EXPECT_GE(InkContrast(*TextOf(*node, "Rank" + std::to_string(i))), 4.5f)
                << row << " " << i << " in " << code;
        }
        // Makes the count exact: with a count of 2, Orb0 and Orb1 must exist and Orb2 must not.
        EXPECT_EQ(node->FindChild("Orb" + std::to_string(count)), nullptr) << row;
    }

    ShellCalls calls;
    Ui::Node* screen = nullptr;
};

TEST_F(RelayLessonDrawTest, EveryStepShowsWholeInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        // Chosen before Show, so that the screen is built in this language.
        GameLanguage::Select(code);
        // The previous language left its lesson at step 3, so each one starts again from a new
        // screen at step 0.
        RelayLesson& lesson = Show();
        ASSERT_EQ(lesson.CurrentStep(), 0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*screen), "") << code;
        // The language code in the name keeps the frames of different languages apart.
        SaveFrame("relay_lesson_help_" + std::string(code));
        ExpectReads({"PracticeTitle", "MentorTitle", "LinkClock", "RelayPrompt"}, code);
        ExpectBalls("MentorBoard", 2, code);
        ExpectBalls("MyBoard", 2, code);

        // Two presses take the lesson from step 0 to step 2, the merge window.
        ASSERT_NO_FATAL_FAILURE(Press("RelayHelp"));
        ASSERT_NO_FATAL_FAILURE(Press("RelayCall"));
        ASSERT_EQ(lesson.CurrentStep(), 2);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*screen), "") << code;
        SaveFrame("relay_lesson_window_" + std::string(code));
        ExpectReads({"PracticeTitle", "LinkClock", "RelayPrompt"}, code);
        // The mentor's row has gone from two balls to one, while the player's still has both to
        // merge.
        ExpectBalls("MentorBoard", 1, code);
        ExpectBalls("MyBoard", 2, code);

        // The linked merge, saved.
        ASSERT_NO_FATAL_FAILURE(Press("RelayMerge"));
        ASSERT_EQ(lesson.CurrentStep(), 3);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*screen), "") << code;
        SaveFrame("relay_lesson_done_" + std::string(code));
        ExpectReads({"PracticeTitle", "LinkClock", "RelayPrompt"}, code);
        ExpectBalls("MentorBoard", 1, code);
        // The merge turns the player's two balls into one, so Orb1 must be gone from this row too.
        ExpectBalls("MyBoard", 1, code);
    }
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
