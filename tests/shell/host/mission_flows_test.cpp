// Missions, lessons and the first run on the booted host: the one overlay over the screen, the
// first-run story through the first voyage to the seven-day chart, the lobby tour, claims, and the
// lessons' completion records, kept only once saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/missions/game_event_hub.h"
#include "core/missions/service/mission_service.h"
#include "core/profile/json_player_repository.h"
#include "core/profile/player_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/onboarding/first_beacon.h"
#include "screens/onboarding/lobby_orientation_guide.h"
#include "screens/onboarding/mission_trial_tutorial.h"
#include "screens/onboarding/mission_tutorial_battle.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Shell {
namespace {

using Core::Missions::MissionCategory;
using Core::Missions::TutorialLesson;
using Screens::Onboarding::FirstBeacon;
using Screens::Onboarding::LobbyOrientationGuide;
using Step = Screens::Onboarding::MissionTutorialBattle::Step;

// Boots the host into the lobby, then plays the missions, the story and the lessons by pressing
// named buttons or calling the lesson component directly, and checks the profile and the mission
// service afterwards. The mission controller keeps one registered overlay, and the helpers here
// ask it for that overlay each time instead of holding on to a node. Press already pumps 20
// frames, so the extra Frames calls give exit motions and the next screen time to finish.
// FirstRunTest runs the same setup with the first-run story switched on.
class MissionFlowsTest : public ModuleFlowSteps {
protected:
    MissionController& MissionArea() const { return PelloranAppTestAccess::Mission(*app); }
    // SetUp asks this after construction, so a derived fixture's answer reaches Boot; from a
    // constructor of this class the override would not be called.
    virtual bool FirstRun() const { return false; }
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-missions", .FirstRunStory = FirstRun()});
        // Reaching the lobby may take up to 600 frames; the ten after it let the lobby put up
        // whatever it offers on entry, such as the first-run story, before a test looks for it.
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }, {.Frames = 600}));
        Frames(10);
    }
    Platform::Canvas::Node* Overlay() const { return MissionArea().MissionOverlay(); }
    // Null stands both for no overlay at all and for an overlay of another kind, so a null check
    // alone does not prove that nothing is open.
    template <class T>
    T* OverlayOf() const {
        return Overlay() ? Overlay()->GetComponent<T>() : nullptr;
    }
    // A missing layer or one without a Canvas gives -1, which fails every lower bound the tests
    // set on the order.
    int32_t Order(Platform::Canvas::Node* layer) const {
        auto* canvas = layer ? layer->GetComponent<Platform::Canvas::Canvas>() : nullptr;
        return canvas ? canvas->SortingOrder() : -1;
    }
    // Reads the layer itself, so it must be asked while the node still exists, before enough
    // frames have run for the exit to end. A null layer, or one without a UiTransition, counts as
    // not closing.
    bool Closing(Platform::Canvas::Node* layer) const {
        auto* motion = layer ? layer->GetComponent<UI::UiTransition>() : nullptr;
        return motion && motion->Closing();
    }
    Core::Missions::MissionService& Missions() { return *app->Runtime()->missionService; }
    // A button's label, wherever the button keeps it.
    std::string Caption(std::string_view button) const {
        std::vector<Platform::Canvas::Text*> texts;
        if (Platform::Canvas::Node* node = At(button)) node->GetComponentsInChildren(texts);
        return texts.empty() ? "<none>" : texts.front()->GetText();
    }
};

// Same host, but the boot option for the first-run story is on, so these tests begin with the
// story already open over the lobby.
class FirstRunTest : public MissionFlowsTest {
protected:
    bool FirstRun() const override { return true; }
};

TEST_F(FirstRunTest, ANewProfileMeetsTheStoryOnceAndEveryWayOutIntroducesTheMissions) {
    FirstBeacon* beacon = OverlayOf<FirstBeacon>();
    ASSERT_NE(beacon, nullptr) << "the lobby offers the story to a new player";
    EXPECT_EQ(beacon->Page(), 0);
    EXPECT_GE(Order(Overlay()), 225);
    EXPECT_FALSE(Profile().NewPlayerMissionIntroduced);

    // A Ref and not a plain pointer: it turns false once the node is gone, which is what is
    // checked after the exit, when a plain pointer would dangle.
    const Platform::Canvas::Ref<Platform::Canvas::Node> story = Overlay();
    Press("MissionIntroClose", "NewPlayerMissionIntro");
    Frames(30);
    EXPECT_EQ(MissionArea().MissionOverlay(), nullptr);
    EXPECT_FALSE(story) << "the story leaves with its exit";
    EXPECT_TRUE(Profile().NewPlayerMissionIntroduced) << "closing still counts as seen";

    // Entering the lobby again is the moment at which the story could be offered a second time.
    app->ShowLobby();
    Frames(10);
    EXPECT_EQ(MissionArea().MissionOverlay(), nullptr) << "offered once";
}

TEST_F(FirstRunTest, TheStoryLeadsThroughTheFirstVoyageToTheSevenDayChart) {
    ASSERT_NE(OverlayOf<FirstBeacon>(), nullptr);
    // The first press turns page 0 to page 1; the second leaves the story for the lesson, and that
    // already counts as introduced, before the voyage is won.
    Press("GuideNext", "NewPlayerMissionIntro");
    EXPECT_EQ(OverlayOf<FirstBeacon>()->Page(), 1);
    Press("GuideNext", "NewPlayerMissionIntro");
    ASSERT_EQ(app->Screens().CurrentScreenName(), "MissionTutorialBattle");
    EXPECT_TRUE(Profile().NewPlayerMissionIntroduced);
    auto* lesson = app->Screens().Screen()->GetComponent<Screens::Onboarding::MissionTutorialBattle>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(TextIn("TrainingSafeArea", "TrainingTitle"), "守護航道");

    // The voyage as the player plays it: two summons, the merge the pointer shows, the upgrade, the defence.
    lesson->Act();
    lesson->Act();
    ASSERT_EQ(lesson->CurrentStep(), Step::Merge);
    int32_t from = -1, to = -1;
    // The two signal pieces are looked up on the board, slots 0 to 14, and not assumed to lie in
    // fixed places. A piece that is not found leaves its index at -1, which the asserts below
    // catch before Merge is given a bad slot.
    for (int32_t slot = 0; slot < 15; ++slot) {
        if (lesson->Cell(slot) == lesson->Signal().First()) from = slot;
        if (lesson->Cell(slot) == lesson->Signal().Second()) to = slot;
    }
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    lesson->Merge(from, to);
    lesson->Act();
    ASSERT_EQ(lesson->CurrentStep(), Step::Defend);
    // The defence is stepped by hand, without pumping frames: at most 6000 steps of 0.1, about 600
    // seconds of lesson time. The bound keeps a defence that never ends from hanging the test; the
    // assert after it then reports the step it stuck at.
    for (int i = 0; i < 6000 && lesson->CurrentStep() == Step::Defend; ++i) lesson->Update(0.1f);
    ASSERT_EQ(lesson->CurrentStep(), Step::Finished);
    // The lesson is on record as soon as it is finished, before the player presses the closing
    // button.
    EXPECT_TRUE(Missions().HasCompletedLesson(TutorialLesson::Versus));
    EXPECT_EQ(Caption("TrainingAction"), "點亮航道");

    // This leaves the lesson's screen, so the lesson pointer is not used after it and the overlay
    // is fetched afresh.
    lesson->Act();
    Frames(20);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    FirstBeacon* landed = OverlayOf<FirstBeacon>();
    ASSERT_NE(landed, nullptr) << "the won voyage lands on the story's last page";
    EXPECT_EQ(landed->Page(), 2);
    Press("GuideNext", "NewPlayerMissionIntro");
    Frames(20);
    ASSERT_NE(PelloranAppTestAccess::Growth(*app).GrowthJourneyShown(), nullptr) << "the seven-day chart";
    EXPECT_EQ(PelloranAppTestAccess::Growth(*app).GrowthJourneyShown()->SelectedTabId(), "journey");
}

TEST_F(FirstRunTest, TheTourWalksThePresentPlacesAndFinishesIntroduced) {
    Press("HarborMap", "NewPlayerMissionIntro");
    Frames(20);
    ASSERT_NE(OverlayOf<LobbyOrientationGuide>(), nullptr);
    EXPECT_GE(Order(Overlay()), 225);
    EXPECT_EQ(TextIn("IntroCard", "Title"), "選擇戰鬥模式");
    // The number of stops is not fixed here, only capped at nine presses. The loop ends once the
    // guide is gone or on its way out, since Press asserts that IntroCard and its button are still
    // there.
    for (int i = 0; i < 9 && OverlayOf<LobbyOrientationGuide>() && !Closing(Overlay()); ++i)
        Press("GuideNext", "IntroCard");
    Frames(30);
    EXPECT_EQ(MissionArea().MissionOverlay(), nullptr);
    EXPECT_TRUE(Profile().NewPlayerMissionIntroduced);
}

TEST_F(FirstRunTest, TheStoryOpensTheNewPlayerMissionsCountingAFullTeam) {
    // The precondition for the claim below: the profile starts with a full team of five.
    ASSERT_EQ(app->Runtime()->playerService->CurrentTeam().size(), 5u);
    Press("OpenNewPlayerMissions", "NewPlayerMissionIntro");
    Frames(20);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->Name(), "MissionScreen");
    EXPECT_EQ(MissionArea().ActiveMissionCategory(), MissionCategory::NewPlayer);
    // This test publishes no TeamChanged event itself, so the progress has to come from opening
    // the missions through the story with the team already in place.
    const auto team = Missions().StateFor("newbie-team");
    ASSERT_TRUE(team);
    EXPECT_TRUE(team->Claimable()) << "the full team was counted";
}

TEST_F(MissionFlowsTest, AnotherOverlayClosesTheOpenOneAndANewOneStaysRegistered) {
    MissionArea().PresentFirstBeacon(false);
    Platform::Canvas::Node* story = Overlay();
    ASSERT_NE(OverlayOf<FirstBeacon>(), nullptr);
    MissionArea().ShowDailyMissions();
    Platform::Canvas::Node* missions = Overlay();
    ASSERT_NE(missions, nullptr);
    EXPECT_NE(missions, story);
    EXPECT_EQ(missions->Name(), "MissionScreen");
    EXPECT_GE(Order(missions), 220);
    // No frame has run since the switch, so the story's node is still alive and may be read
    // through the plain pointer.
    EXPECT_TRUE(Closing(story)) << "the story leaves with its exit motion";

    // Closed and reopened before the exit ends: the new one is still the registered one.
    MissionArea().CloseMissionOverlay();
    // No frames run between closing and reopening, so the old overlay is still in its exit when
    // the new one registers. The 30 frames then let that exit end; if its end cleared the
    // registration without looking whose it was, MissionOverlay() would be null here.
    MissionArea().ShowNewPlayerMissions();
    Platform::Canvas::Node* reopened = Overlay();
    Frames(30);
    EXPECT_EQ(MissionArea().MissionOverlay(), reopened);
    EXPECT_EQ(MissionArea().ActiveMissionCategory(), MissionCategory::NewPlayer);
}

TEST_F(MissionFlowsTest, AClaimPaysOnceBringsTheTopBarUpAndASecondIsRefused) {
    Core::Missions::GameEvent changed;
    changed.Type = Core::Missions::GameEventType::TeamChanged;
    changed.PlayerId = Profile().PlayerId;
    changed.Amount = 1;
    // Publishing the event by hand makes the team mission claimable without editing the team.
    app->Runtime()->gameEvents->Publish(changed);
    MissionArea().ShowNewPlayerMissions();
    Frames(20);
    // Read right before the press, so the difference is the claim alone: with 500 gold before,
    // 2500 is expected after.
    const int32_t gold = Profile().Currencies.Gold;
    Press("Claim_newbie-team", "MissionScreen");
    Frames(20);
    EXPECT_EQ(Profile().Currencies.Gold, gold + 2000);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "領取成功");
    Press("Close", "MessageModal");
    Frames(60);
    ASSERT_NE(app->Screens().Wallet(), nullptr);
    EXPECT_EQ(app->Screens().Wallet()->TotalGold(), Profile().Currencies.Gold) << "the top bar shows the paid gold";
    ASSERT_NE(Overlay(), nullptr) << "the result returns to the missions";
    EXPECT_EQ(Overlay()->Name(), "MissionScreen");

    const int32_t paid = Profile().Currencies.Gold;
    // Asked of the controller directly, not through a button, so the refusal cannot rest on the
    // button merely being hidden.
    MissionArea().ClaimMission("newbie-team");
    Frames(20);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "無法領取");
    EXPECT_EQ(Profile().Currencies.Gold, paid);
}

TEST_F(MissionFlowsTest, ALessonFromTheGuideIsRecordedAndReturnsToTheGuide) {
    EXPECT_FALSE(Missions().HasCompletedLesson(TutorialLesson::Trial));
    // The callback decides where the finished lesson leads; here the last Act must run it and land
    // on the star chart.
    MissionArea().OpenLesson(TutorialLesson::Trial, [this] { PelloranAppTestAccess::Chart(*app).GoToGuide(); });
    ASSERT_EQ(app->Screens().CurrentScreenName(), "MissionTutorialBattle");
    auto* lesson = app->Screens().Screen()->GetComponent<Screens::Onboarding::MissionTrialTutorial>();
    ASSERT_NE(lesson, nullptr);
    lesson->Act();
    lesson->SelectBoard(1);
    lesson->Act();
    lesson->SelectBoard(0);
    ASSERT_EQ(lesson->CurrentStep(), Screens::Onboarding::MissionTrialTutorial::Step::Finished);
    EXPECT_TRUE(Missions().HasCompletedLesson(TutorialLesson::Trial));
    // Completion is kept per lesson: finishing the trial leaves the versus lesson open.
    EXPECT_FALSE(Missions().HasCompletedLesson(TutorialLesson::Versus));
    lesson->Act();
    Frames(5);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "StarChartScreen") << "back to the guide";
}

TEST_F(MissionFlowsTest, TheRelayLessonSavesItsJournalFlagOnceAndReturnsToTheGuide) {
    ASSERT_FALSE(Profile().Journal.RelayLesson);
    MissionArea().OpenRelayLesson();
    ASSERT_EQ(app->Screens().CurrentScreenName(), "RelayGuideScreen");
    Press("RelayHelp");
    Press("RelayCall");
    Press("RelayMerge");
    // The merge step saves the flag by itself; RelayFinished only leads back.
    EXPECT_TRUE(Profile().Journal.RelayLesson);
    // The processed transactions stand in for the number of saves: the count after the first run
    // must still hold after the second.
    const size_t saved = Profile().ProcessedTransactionIds.size();
    Press("RelayFinished");
    EXPECT_EQ(app->Screens().CurrentScreenName(), "StarChartScreen");

    // A second run saves nothing more and still reports the lesson saved.
    MissionArea().OpenRelayLesson();
    Press("RelayHelp");
    Press("RelayCall");
    Press("RelayMerge");
    EXPECT_NE(At("RelayFinished"), nullptr);
    EXPECT_EQ(Profile().ProcessedTransactionIds.size(), saved);
}

TEST_F(MissionFlowsTest, ARelayLessonWhoseSaveFailsOffersToSaveAgainUntilItHolds) {
    // The profile file turned into a folder: no save can replace it.
    const std::filesystem::path file = folder / "Profiles" /
                                       Core::Profile::JsonPlayerRepository::SanitizeFileName(Profile().PlayerId) /
                                       Core::Profile::JsonPlayerRepository::ProfileFileName;
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // The file has to go first, since a folder cannot be made where a file of that name stands.
    // The "blocked" entry keeps the folder from being empty, so a rename onto it fails too.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "blocked");
    MissionArea().OpenRelayLesson();
    ASSERT_EQ(app->Screens().CurrentScreenName(), "RelayGuideScreen");
    Press("RelayHelp");
    Press("RelayCall");
    Press("RelayMerge");
    EXPECT_FALSE(Profile().Journal.RelayLesson) << "a failed save keeps nothing";
    EXPECT_EQ(At("RelayFinished"), nullptr);
    // Tried while the folder is still in the way, so this second save fails as well and the offer
    // has to survive it.
    Press("RelayRetrySave");
    EXPECT_FALSE(Profile().Journal.RelayLesson);
    ASSERT_NE(At("RelayRetrySave"), nullptr) << "still offered while saves fail";

    // remove_all, because the folder is not empty and a plain remove would refuse it. From here
    // the path is free and the same button can save.
    std::filesystem::remove_all(file);
    Press("RelayRetrySave");
    EXPECT_TRUE(Profile().Journal.RelayLesson);
    ASSERT_NE(At("RelayFinished"), nullptr);
}

} // namespace
} // namespace Pelloran::Shell
