// The tutorial lesson menu on a headless canvas: the lesson buttons read by what the player's profile
// records, and only the first of the buttons that leave the menu acts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/missions/mission_definition.h"
#include "core/missions/service/mission_service.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/onboarding/mission_tutorial_battle.h"
#include "tests/core/profile/profile_test_support.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/crystal_ui.h"

namespace Pelloran::Screens::Onboarding {
namespace {

namespace Ui = Platform::Canvas;
using Core::Missions::TutorialLesson;
using UI::CrystalUi;

// These tests build the lesson menu over a real mission service and an in-memory profile, then
// press its buttons and read its labels. The catalog made here holds a single mission, "tutorial",
// the same id under which Record sets the lesson flags in the profile. Show builds the menu with
// callbacks that append to one list of calls, so a test can compare what the presses did and in
// which order. Lesson flags are recorded before the menu is built, because the labels are read
// straight after.
std::shared_ptr<const Core::Missions::MissionCatalog> Catalog() {
    Core::Missions::MissionDefinition tutorial;
    tutorial.MissionId = "tutorial";
    tutorial.Title = "tutorial";
    tutorial.ProgressEvent = Core::Missions::GameEventType::TutorialCompleted;
    tutorial.TargetCount = 1;
    tutorial.RewardTableId = "table-tutorial";
    tutorial.Enabled = true;
    tutorial.Category = Core::Missions::MissionCategory::NewPlayer;
    tutorial.Period = Core::Missions::MissionPeriod::Once;
    auto catalog = std::make_shared<Core::Missions::MissionCatalog>();
    catalog->Configure({tutorial});
    return catalog;
}

class TutorialMenu : public ::testing::Test {
protected:
    // Replaces the menu of an earlier call, so one test can go through several cases. The old host
    // is destroyed first, and Find searches below the current host, so a lookup can't return a
    // button of the previous case.
    void Show(bool withReplay = true) {
        if (host) host->DestroyImmediate();
        host = &canvas.root.CreateChild("MenuHost");
        host->Transform().Stretch();
        // Left empty, this function is how the menu is told that there is no replay to offer.
        std::function<void()> replay;
        if (withReplay) replay = [this] { calls.push_back("replay"); };
        MissionTutorialBattle::ShowLessons(
            *host, &missions,
            [this](TutorialLesson lesson) { calls.push_back(std::string(Core::Missions::LessonName(lesson))); },
            [this] { calls.push_back("back"); }, replay);
    }
    Ui::Node* Find(const std::string& name) const { return host->FindDescendant(name, true); }
    // A missing button fails the test, but the ASSERT returns from this helper alone; the caller's
    // next lines still run.
    void Press(const std::string& name) {
        Ui::Node* node = Find(name);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->Press();
    }
    // The button must exist and have a "Label" child with a Text, since nothing is checked for
    // null on the way.
    const Ui::Text& LabelOf(const std::string& button) const {
        return *Find(button)->FindChild("Label")->GetComponent<Ui::Text>();
    }
    void Record(TutorialLesson lesson) {
        auto& entry = players.Profile().MissionFor("tutorial");
        (lesson == TutorialLesson::Trial ? entry.TrialTutorialCompleted : entry.VersusTutorialCompleted) = true;
    }

    // Declaration order matters from here on: members are built from top to bottom, and players
    // takes the repository, rewards takes players, and missions takes players, rewards and the
    // hub. Destruction runs the other way, so the service goes before what it points to.
    Testing::HeadlessCanvas canvas;
    std::shared_ptr<Core::Profile::MemoryPlayerRepository> repository =
        std::make_shared<Core::Profile::MemoryPlayerRepository>();
    Core::Profile::PlayerService players{repository, Tests::MakeUnits({"flare"}), "p1"};
    Core::Rewards::RewardService rewards{&players, std::make_shared<Core::Rewards::RewardCatalog>()};
    Core::Missions::GameEventHub hub;
    // The clock is a fixed moment, which keeps the results independent of the day the tests run.
    Core::Missions::MissionService missions{&players, Catalog(), &rewards, &hub, [] {
                                                return Platform::Time::ParseRoundTrip("2027-01-02T03:00:00Z").value();
                                            }};
    Ui::Node* host = nullptr;
    std::vector<std::string> calls;
};

TEST_F(TutorialMenu, EachLessonButtonReadsByWhatTheProfileRecords) {
    struct Case {
        const char* name;
        std::vector<TutorialLesson> done;
        const char* trial;
        const char* versus;
    };
    const Case cases[] = {
        {"a new player", {}, "開始教學", "開始教學"},
        {"after the trial lesson", {TutorialLesson::Trial}, "重玩教學", "開始教學"},
        {"after the versus lesson", {TutorialLesson::Versus}, "開始教學", "重玩教學"},
        {"after both", {TutorialLesson::Trial, TutorialLesson::Versus}, "重玩教學", "重玩教學"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is shared by the cases of this test, so flags left by the previous case must
        // go before new ones are set.
        players.Profile().MissionProgress.clear();
        for (TutorialLesson lesson : c.done) Record(lesson);
        Show();
        // After the trial lesson, for example, Start_Trial must read as a replay in ink 0 and
        // Start_Versus as a start in ink 2. The expected text is a plain char pointer, so the
        // colour check wraps it in a string_view to compare characters and not addresses.
        for (const auto& [button, expected] :
             {std::pair{"Start_Trial", c.trial}, std::pair{"Start_Versus", c.versus}}) {
            const Ui::Text& label = LabelOf(button);
            EXPECT_EQ(label.GetText(), expected) << button;
            // A lesson still to play asks for it in gold; a finished one is a plain replay.
            EXPECT_EQ(label.GetColor(), CrystalUi::InkOn(std::string_view(expected) == "開始教學" ? 2 : 0)) << button;
        }
    }
}

TEST_F(TutorialMenu, WithoutAMissionServiceEveryLessonIsNew) {
    // Show always passes the mission service and callbacks, so the host is built by hand here.
    host = &canvas.root.CreateChild("MenuHost");
    host->Transform().Stretch();
    // The profile does hold a finished trial lesson, yet the menu below gets a null service and
    // must still offer that lesson as new.
    Record(TutorialLesson::Trial);
    MissionTutorialBattle::ShowLessons(*host, nullptr, {}, {}, {});
    EXPECT_EQ(LabelOf("Start_Trial").GetText(), "開始教學");
    EXPECT_EQ(LabelOf("Start_Versus").GetText(), "開始教學");
    EXPECT_EQ(Find("ReplayVoyage"), nullptr);
    Press("Start_Trial"); // no callbacks to call: nothing happens
}

TEST_F(TutorialMenu, OnlyTheFirstButtonThatLeavesTheMenuActs) {
    struct Case {
        std::vector<const char*> presses;
        std::vector<std::string> calls;
    };
    // In the second case Start_Versus adds "Versus", and the two later presses must add nothing,
    // though they are different buttons.
    const Case cases[] = {
        {{"Start_Trial", "Start_Trial"}, {"Trial"}},
        {{"Start_Versus", "Start_Trial", "ReplayVoyage"}, {"Versus"}},
        {{"ReplayVoyage", "Start_Versus"}, {"replay"}},
        // Back is not one of them.
        {{"Start_Trial", "TutorialMenuBack", "TutorialMenuBack"}, {"Trial", "back", "back"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        // A fresh menu for each case, as the previous one has already had its leaving button
        // pressed.
        Show();
        // The callbacks merely record and leave the menu standing, which is what makes a second
        // press possible.
        for (const char* name : c.presses) Press(name);
        EXPECT_EQ(calls, c.calls) << c.presses.front();
    }
}

TEST_F(TutorialMenu, TheReplayButtonShowsOnlyWithAReplay) {
    Show(false);
    EXPECT_EQ(Find("ReplayVoyage"), nullptr);
    Show(true);
    ASSERT_NE(Find("ReplayVoyage"), nullptr);
    EXPECT_EQ(LabelOf("ReplayVoyage").GetText(), "重看星港序章");
    EXPECT_EQ(LabelOf("TutorialMenuBack").GetText(), "返回任務");
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
