// The trial lesson and the tutorial lesson menu drawn on Mesa at 1080 x 1920 through the screen scaler,
// in each of the six languages: every label shows whole, the texts read on what they stand on, and
// the summoned heroes show their balls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/missions/mission_definition.h"
#include "core/missions/service/mission_service.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/onboarding/mission_trial_tutorial.h"
#include "screens/onboarding/mission_tutorial_battle.h"
#include "tests/core/profile/profile_test_support.h"
#include "tests/support/battle_rules.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Onboarding {
namespace {

namespace Ui = Platform::Canvas;
using Core::Missions::TutorialLesson;
using UI::GameLanguage;

// Draws the two-board trial lesson and the tutorial lesson menu once per entry of
// GameLanguage::Codes and checks the finished picture. Each pass selects the language first, then
// builds a new screen under the shared root, lets it settle for a few frames and draws it. The
// checks for cut labels, text contrast and ball shading come after the draw. The fixture keeps a
// single screen pointer which the lookup helpers search, so Fresh has to run before them. The menu
// test also builds a small set of player, reward and mission services, with one mission in the
// catalog.
std::shared_ptr<const Core::Missions::MissionCatalog> Catalog() {
    Core::Missions::MissionDefinition tutorial;
    tutorial.MissionId = "tutorial";
    tutorial.Title = "tutorial";
    tutorial.ProgressEvent = Core::Missions::GameEventType::TutorialCompleted;
    tutorial.TargetCount = 1;
    tutorial.Enabled = true;
    tutorial.Category = Core::Missions::MissionCategory::NewPlayer;
    tutorial.Period = Core::Missions::MissionPeriod::Once;
    auto catalog = std::make_shared<Core::Missions::MissionCatalog>();
    catalog->Configure({tutorial});
    return catalog;
}

class TrialLessonDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    TrialLessonDrawTest() : HeroReferenceScreenTest("TrialLesson") {}

    // Removes the previous screen at once, so that it is not still under the root when the next
    // one is drawn. Node and text pointers taken from the old screen are dead after this call.
    Ui::Node& Fresh() {
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild("LessonScreen");
        screen->Transform().Stretch();
        return *screen;
    }
    // Prefers the definition the fixture already holds and configures one by hand when no unit has
    // the id "flare", so the lesson gets a non-null unit either way.
    std::shared_ptr<const Core::Units::UnitDefinition> Flare() const {
        for (const auto& unit : units)
            if (unit->Id() == "flare") return unit;
        auto made = std::make_shared<Core::Units::UnitDefinition>();
        made->Configure("flare", "烈焰", 24.0f, 1.0f, Core::Units::UnitRarity::Common, nullptr);
        return made;
    }
    // Ten frames of 1/30 s let a third of a second of engine time pass before the picture is
    // taken.
    void Settle() {
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
    }
    // Null stands both for a missing node and for a node without a Text; ExpectReads turns either
    // into a failure that names the element.
    const Ui::Text* TextOf(const std::string& name) const {
        const Ui::Node* node = screen->FindDescendant(name, true);
        return node ? node->GetComponent<Ui::Text>() : nullptr;
    }
    const Ui::Text* LabelOf(const std::string& button) const {
        const Ui::Node* node = screen->FindDescendant(button, true);
        const Ui::Node* label = node ? node->FindChild("Label") : nullptr;
        return label ? label->GetComponent<Ui::Text>() : nullptr;
    }
    // The ASSERT ends this helper alone, so the caller goes on to its next text and one run can
    // report several unreadable ones.
    void ExpectReads(const Ui::Text* text, const std::string& what, std::string_view at) {
        ASSERT_NE(text, nullptr) << what;
        EXPECT_GE(InkContrast(*text), 4.5f) << what << " " << at;
    }
    // Calls the button directly instead of sending a pointer, so reaching a step does not depend
    // on where the layout has placed the button.
    void Press(const std::string& name) {
        Ui::Node* node = screen->FindDescendant(name, true);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->Press();
    }

    // The canvas tree owns the node. It is null until the first Fresh.
    Ui::Node* screen = nullptr;
};

TEST_F(TrialLessonDrawTest, TheLessonShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    struct Case {
        const char* frame;
        std::vector<const char*> taps;
        MissionTrialTutorial::Step step;
        size_t balls;
    };
    // Each case replays its whole path from a new lesson, and balls is the number of summons in
    // that path: one TrialPracticeAction in the first, two in the second.
    const Case cases[] = {
        // One ball below, the upper board lit for the second.
        {"summon_upper",
         {"TrialPracticeAction", "TrialBoardSelector_Upper"},
         MissionTrialTutorial::Step::SummonUpper,
         1},
        // The longest guide, a ball on each board.
        {"finished",
         {"TrialPracticeAction", "TrialBoardSelector_Upper", "TrialPracticeAction", "TrialBoardSelector_Lower"},
         MissionTrialTutorial::Step::Finished,
         2},
    };
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        for (const Case& c : cases) {
            const std::string at = std::string(c.frame) + " in " + std::string(code);
            // Both callbacks are empty here, yet the second case runs to Finished, so the lesson
            // has to cope with having nobody to report to.
            MissionTrialTutorial& lesson =
                MissionTrialTutorial::Build(Fresh(), Testing::DefaultRules(), Flare(), {}, {});
            for (const char* tap : c.taps) Press(tap);
            // Checked before drawing, so that no frame is saved under the name of a step the
            // lesson did not reach.
            ASSERT_EQ(lesson.CurrentStep(), c.step) << at;
            Settle();
            // A fatal failure inside Draw would return from Draw alone; this wrapper stops the
            // test too, before it measures a picture that was not made.
            ASSERT_NO_FATAL_FAILURE(Draw());
            EXPECT_EQ(CutLabels(*screen), "") << at;
            SaveFrame("trial_lesson_" + std::string(c.frame) + "_" + std::string(code));
            ExpectReads(TextOf("TrialGuide"), "TrialGuide", at);
            ExpectReads(LabelOf("TrialPracticeAction"), "TrialPracticeAction", at);
            ExpectReads(LabelOf("LeaveTraining"), "LeaveTraining", at);
            std::vector<const Ui::Node*> balls;
            // Both boards share one run of slot numbers, so twice SlotsPerBoard covers them. Empty
            // cells add nothing, which makes the count equal to the summoned heroes.
            for (int32_t slot = 0; slot < 2 * lesson.Battle()->SlotsPerBoard(); ++slot)
                if (const Ui::Node* cell = screen->FindDescendant("TrialPracticeCell_" + std::to_string(slot), true))
                    if (const Ui::Node* ball = cell->FindChild("TrainingBall")) balls.push_back(ball);
            ASSERT_EQ(balls.size(), c.balls) << at;
            // Lit balls, not the bare board.
            for (const Ui::Node* ball : balls) EXPECT_GT(ShadeSpread(ball->Transform().WorldBounds()), 0.05f) << at;
        }
    }
}

TEST_F(TrialLessonDrawTest, TheLessonMenuShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    auto repository = std::make_shared<Core::Profile::MemoryPlayerRepository>();
    // The reward and mission services keep pointers to what is declared above them. This order
    // destroys each user before the objects it points to.
    Core::Profile::PlayerService players{repository, Tests::MakeUnits({"flare"}), "p1"};
    Core::Rewards::RewardService rewards{&players, std::make_shared<Core::Rewards::RewardCatalog>()};
    Core::Missions::GameEventHub hub;
    // The clock returns one constant instant, so the menu does not change with the day the test
    // runs.
    Core::Missions::MissionService missions{&players, Catalog(), &rewards, &hub, [] {
                                                return Platform::Time::ParseRoundTrip("2027-01-02T03:00:00Z").value();
                                            }};
    // One lesson played: both button styles show.
    players.Profile().MissionFor("tutorial").TrialTutorialCompleted = true;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        MissionTutorialBattle::ShowLessons(
            Fresh(), &missions, [](TutorialLesson) {}, [] {}, [] {});
        Settle();
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*screen), "") << code;
        SaveFrame("tutorial_menu_" + std::string(code));
        ExpectReads(TextOf("TutorialMenuTitle"), "TutorialMenuTitle", code);
        for (const char* lesson : {"Lesson_Trial", "Lesson_Versus"}) {
            const Ui::Node* card = screen->FindDescendant(lesson, true);
            ASSERT_NE(card, nullptr) << lesson;
            for (const char* part : {"Mode", "Skill"})
                ExpectReads(card->FindChild(part)->GetComponent<Ui::Text>(), std::string(lesson) + "/" + part, code);
        }
        for (const char* button : {"Start_Trial", "Start_Versus", "ReplayVoyage", "TutorialMenuBack"})
            ExpectReads(LabelOf(button), button, code);
    }
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
