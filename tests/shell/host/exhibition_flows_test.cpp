// The fate exhibition on the booted host: the hero of the day, the page's changes and its ways out, the
// battle with its star fates, the result's seals, tips and retry save, the early exit; and the advice of
// a lost battle with where its practice leads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/battle/battle_session.h"
#include "core/battle/star_expedition.h"
#include "core/combat/combat_runtime.h"
#include "core/match/match_session.h"
#include "core/profile/field_report.h"
#include "core/profile/json_player_repository.h"
#include "platform/canvas/text.h"
#include "screens/battle/results/battle_advice.h"
#include "screens/battle/results/battle_result_modal_context.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/exhibition/exhibition_star_row.h"
#include "screens/exhibition/star_exhibition_view.h"
#include "screens/onboarding/advice_sheet.h"
#include "screens/onboarding/mission_trial_tutorial.h"
#include "screens/onboarding/mission_tutorial_battle.h"
#include "shell/host/pelloran_app.h"
#include "tests/core/combat/combat_runtime_test_access.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Combat::BattleOutcome;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Screens::Exhibition::StarExhibitionView;

// Serves both as the name the shown screen is compared with and as the scope for looking up texts
// on the page.
constexpr std::string_view PageScreen = "FateExhibitionScreen";
constexpr std::string_view Featured = "flare";

// Drives the exhibition from its page through a real battle to the result. Open, Launch and End
// are meant to be called in that order: Launch presses a button of the page, and End needs the
// combat that Launch started.
class ExhibitionFlowsTest : public ModuleFlowSteps {
protected:
    EventController& Events() const { return PelloranAppTestAccess::Event(*app); }
    // The server time is fixed at midday UTC, so the hero of the day does not depend on when the
    // tests run, and twelve hours remain before the day changes.
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-exhibition"});
        ServerTimeIs("2026-03-02T12:00:00Z");
    }
    void TearDown() override {
        ModuleFlowSteps::TearDown();
        // The language is selected through a static call and not through the app, so it is put
        // back here for whichever test runs next.
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }
    void ServerTimeIs(std::string_view utc) {
        ASSERT_TRUE(app->ServerTime().Observe(utc, Platform::Time::Now(), std::chrono::steady_clock::duration::zero()));
    }
    std::string Screen() const { return app->Screens().CurrentScreenName(); }
    // Null unless the exhibition is the shown screen. Fetch it again after a press that may
    // rebuild the page instead of keeping the pointer.
    StarExhibitionView* Page() const {
        Platform::Canvas::Node* root = app->Screens().Screen();
        return root && Screen() == PageScreen ? root->GetComponent<StarExhibitionView>() : nullptr;
    }
    std::string Focus() const {
        const StarExhibitionView* page = Page();
        return page && page->Focus() ? page->Focus()->Id() : "<none>";
    }
    std::string HeroTip() const { return TextIn(PageScreen, "HeroTip"); }
    // The witnessed stars are a bit mask in which bit 0 is star 1, so 0b110 means stars 2 and 3.
    // An origin left empty makes the back button lead to the events list.
    void Open(bool awakened, int32_t witnessed = 0, std::optional<std::string> origin = std::nullopt) {
        Events().OpenExhibition(std::string(Featured), std::move(origin), false, awakened, witnessed);
        ASSERT_EQ(Focus(), Featured);
    }
    // From the page's start button to the battle with the exhibition route playing.
    void Launch() {
        Press("TrialStart");
        ASSERT_TRUE(FramesUntil(
            [&] {
                // The screen's name alone is not enough: the battle must exist and its entry
                // transition must be over before a test acts on it. The wait gives up after 3600
                // frames.
                return Screen() == Screens::Battle::BattleRoadController::ScreenName && app->Road().Battle() &&
                       !app->Road().BattleEntryTransitionActive();
            },
            {.Frames = 60 * 60}));
        ASSERT_NE(app->Road().ActiveExpedition(), nullptr);
        ASSERT_TRUE(app->Road().ActiveExpedition()->Exhibition());
    }
    // Forces the outcome on the running combat, then lets the app run its own ending until the
    // match reward is recorded. Only after that do the result and the saved profile hold what the
    // tests read.
    void End(BattleOutcome result) {
        Core::Combat::CombatRuntime* combat = app->Road().Combat();
        ASSERT_NE(combat, nullptr);
        Core::Combat::CombatRuntimeTestAccess::SetOutcome(*combat, result);
        ASSERT_TRUE(FramesUntil(
            [&] {
                // A pending overclock choice is answered with its first card on each pass, so that
                // an open selection does not hold up the ending.
                if (app->Road().Battle() && app->Road().Battle()->OverclockSelectionPending())
                    if (Platform::Canvas::Node* card = At("ChoicePivot_0"))
                        if (auto* button = card->GetComponent<Platform::Canvas::Button>()) button->OnClick().Raise();
                return app->Road().MatchRewardRecorded();
            },
            {.Frames = 60 * 60}));
    }
    const Screens::Battle::BattleResultModalContext* Result() const { return app->Road().ResultContext(); }
    void Run(const std::function<void()>& action) {
        ASSERT_TRUE(action);
        // The action may belong to the result that it closes. Calling a copy keeps the function
        // alive until it returns, even if its owner is gone by then.
        const std::function<void()> run = action;
        run();
        Frames(5);
    }
    // The id must be among the loaded definitions, because the result of the lookup is
    // dereferenced without a check for a miss.
    const Core::Combat::CombatRuntime::UnitDefinitionPtr& Unit(std::string_view id) const {
        return app->Definitions().unitsById.find(id)->second;
    }
    std::filesystem::path ProfileFile() {
        return folder / "Profiles" / Core::Profile::JsonPlayerRepository::SanitizeFileName(Profile().PlayerId) /
               Core::Profile::JsonPlayerRepository::ProfileFileName;
    }
    // Puts a directory where the profile file belongs, so that a save cannot write a file under
    // that name. The file must exist beforehand, which also proves that the path is the one the
    // app really uses.
    void BreakSaves() {
        const std::filesystem::path file = ProfileFile();
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::filesystem::remove(file);
        // The inner directory keeps the outer one from being empty, and a plain remove refuses a
        // directory that is not empty.
        std::filesystem::create_directories(file / "blocked");
    }
    // Removes the blocking directory with its content. No profile file is there afterwards until
    // the next save writes one.
    void MendSaves() { std::filesystem::remove_all(ProfileFile()); }
    // Null when there is no result view, when the view has no root, or when it holds no advice
    // sheet. The tests read the last case as a result without advice.
    Screens::Onboarding::AdviceSheet* Advice() const {
        Screens::Battle::BattleResultModalView* view = app->Road().ResultView();
        if (!view || !view->Root()) return nullptr;
        std::vector<Screens::Onboarding::AdviceSheet*> sheets;
        view->Root()->GetComponentsInChildren(sheets, true);
        return sheets.empty() ? nullptr : sheets.front();
    }
};

TEST_F(ExhibitionFlowsTest, WithoutAHeroTheHeroOfTheDayIsShownTheSameAllUtcDay) {
    // Sets the clock before opening the page, since the hero is picked when it opens without one.
    // Returns the hero shown.
    const auto dayOf = [&](std::string_view utc) {
        ServerTimeIs(utc);
        Events().OpenExhibition(std::nullopt, std::nullopt, false, true, 0);
        return Focus();
    };
    // The first two times lie 23 hours and 40 minutes apart on one UTC day and must agree. The
    // third comes only 20 minutes after the second, but past midnight, and must differ.
    const std::string morning = dayOf("2026-03-02T00:10:00Z");
    EXPECT_NE(morning, "<none>");
    EXPECT_EQ(dayOf("2026-03-02T23:50:00Z"), morning);
    const std::string tomorrow = dayOf("2026-03-03T00:10:00Z");
    EXPECT_NE(tomorrow, morning) << "the roster moves on by one hero a day";
    ASSERT_NE(Page(), nullptr);
    EXPECT_NE(Page()->Focus(), nullptr);
    EXPECT_EQ(app->Road().ActiveExpedition(), nullptr) << "opening the page starts nothing";
}

TEST_F(ExhibitionFlowsTest, TheBackButtonLeadsWhereThePageWasOpenedFrom) {
    struct Case {
        const char* name;
        std::optional<std::string> origin;
        bool timed;
        const char* screen;
    };
    // Without an origin the timed flag picks the form to return to. With one, the origin decides:
    // "@weekly" leads to the festival, and a hero's id to that hero's page.
    for (const Case& c : {Case{"events", std::nullopt, false, "EventScreen"},
                          Case{"timed missions", std::nullopt, true, "TimedMissionScreen"},
                          Case{"festival", std::string("@weekly"), false, "HarborFestivalScreen"},
                          Case{"hero page", std::string(Featured), false, "UnitDetailScreen"}}) {
        SCOPED_TRACE(c.name);
        Events().OpenExhibition(std::string(Featured), c.origin, c.timed, true, 0);
        ASSERT_EQ(Focus(), Featured);
        Press("ArenaBack");
        EXPECT_EQ(Screen(), c.screen);
    }
}

TEST_F(ExhibitionFlowsTest, TheLastBattlesStarsStayOnlyWhileTheSameHeroAndModeReturn) {
    // Bits 1 and 2 are set, which the tip shows as stars 2 and 3.
    Open(true, 0b110);
    EXPECT_EQ(HeroTip(), "上場觸發的星命　2 · 3");
    Press("Dormant");
    ASSERT_EQ(Focus(), Featured);
    EXPECT_EQ(HeroTip(), "目前未開星命，僅保留原本的英雄技能。");
    // Going back to the first mode must not bring the stars back, so the change to Dormant has to
    // drop them and not merely hide them.
    Press("Awake");
    ASSERT_EQ(Focus(), Featured);
    EXPECT_EQ(app->Road().ActiveExpedition(), nullptr);
    EXPECT_NE(HeroTip(), "上場觸發的星命　2 · 3") << "the stars were of the other mode's battle";
}

TEST_F(ExhibitionFlowsTest, TheEventsBannerOpensThePageOnTheHeroOfTheDay) {
    Events().ShowEvents();
    Press("OpenExhibition");
    EXPECT_EQ(Screen(), PageScreen);
    Press("ArenaBack");
    EXPECT_EQ(Screen(), "EventScreen");
}

TEST_F(ExhibitionFlowsTest, OnlyTheFeaturedHerosStarFatesAreWitnessedEachOnceAndSavedWithTheWin) {
    Open(true);
    Launch();
    Core::Combat::CombatRuntime* combat = app->Road().Combat();
    ASSERT_NE(combat, nullptr);
    Platform::Canvas::Node* rowNode = app->Road().Screen()->FindDescendant("ExhibitionStars", false);
    ASSERT_NE(rowNode, nullptr) << "the full constellation shows the star row";
    auto* row = rowNode->GetComponent<Screens::Exhibition::ExhibitionStarRow>();
    ASSERT_NE(row, nullptr);

    // Raised by hand to give known masks. The repeated 0b10 counts once and frost's 0b1 is
    // ignored, so 0b10 and 0b100 combine to 0b110, which the controller and the star row must both
    // show.
    combat->StarFateTriggered.Raise(Unit(Featured), 0, 0b10);
    combat->StarFateTriggered.Raise(Unit(Featured), 1, 0b10);
    combat->StarFateTriggered.Raise(Unit("frost"), 2, 0b1);
    combat->StarFateTriggered.Raise(Unit(Featured), 0, 0b100);
    EXPECT_EQ(Events().WitnessedStars(), 0b110);
    EXPECT_EQ(row->VisibleMask(), 0b110);

    End(BattleOutcome::Won);
    ASSERT_NE(Result(), nullptr);
    // The number is the count of different stars: 0b110 has two bits set, although the featured
    // hero's event was raised three times.
    EXPECT_EQ(Result()->Reward().Value(), "本場觸發了 2 種主角星命");
    EXPECT_TRUE(Result()->ExhibitionMedals().has_value());
    EXPECT_EQ(Result()->PrimaryAction().Label(), "再戰一次");
    EXPECT_EQ(Profile().Journal.SeenStars(Featured), 0b110);
    EXPECT_GE(Profile().Journal.MedalCount(Featured), 1);
    EXPECT_EQ(Advice(), nullptr) << "a win gets no advice";

    Run(Result()->SecondaryAction().Invoke());
    EXPECT_EQ(Screen(), PageScreen);
    EXPECT_EQ(HeroTip(), "上場觸發的星命　2 · 3") << "the page shows the last battle's stars";
}

TEST_F(ExhibitionFlowsTest, ASeededBattleRecordsTheStarFatesItsFeaturedHeroFires) {
    Open(true);
    Launch();
    Core::Combat::CombatRuntime* combat = app->Road().Combat();
    ASSERT_NE(combat, nullptr);
    // Gathers the featured hero's masks independently of the controller, so that the two can be
    // compared at the end.
    int32_t fired = 0;
    Platform::Subscription watch = combat->StarFateTriggered.Subscribe(
        [&](const Core::Combat::CombatRuntime::UnitDefinitionPtr& unit, int32_t, int32_t mask) {
            if (unit && unit->Id() == Featured) fired |= mask;
        });
    // Plenty of gold, so that price does not stop the summons. Their results are ignored, because
    // the test needs only that a star fate fires in the end.
    app->Road().Battle()->SetGold(1'000'000);
    for (int32_t i = 0; i < 6; ++i) {
        int32_t slot = -1;
        app->Road().Battle()->TrySummon(slot);
    }
    // Stops at the first star fate, or when the battle is already recorded, or after 7200 frames.
    // The assertion below tells the first case from the others.
    FramesUntil([&] { return fired != 0 || app->Road().MatchRewardRecorded(); }, {.Frames = 120 * 60});
    ASSERT_NE(fired, 0) << "the featured hero's star fates fire in its own battle";
    // Only the lowest five bits are expected to be recorded. A fired mask of 0b100010, for
    // example, would have to be witnessed as 0b00010.
    EXPECT_EQ(Events().WitnessedStars(), fired & 0b11111);
}

TEST_F(ExhibitionFlowsTest, ALostBattleSavesNothingOffersTheRetryAndItsAdvice) {
    Open(true);
    // A copy taken before the battle, so that the medals are compared with the earlier count and
    // not assumed to be zero.
    const Core::Profile::StarJournal before = Profile().Journal;
    Launch();
    // Read while the expedition is still active. The result of the defeat must repeat this same
    // tip.
    const std::string tip = app->Road().ActiveExpedition()->Tip();
    End(BattleOutcome::Lost);
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(Result()->Reward().Label(), "再試一次");
    EXPECT_EQ(Result()->Reward().Value(), tip);
    EXPECT_EQ(Result()->PrimaryAction().Label(), "再戰一次");
    EXPECT_EQ(Result()->SecondaryAction().Label(), "返回演武");
    EXPECT_EQ(Profile().Journal.MedalCount(Featured), before.MedalCount(Featured));
    EXPECT_NE(Advice(), nullptr) << "a defeat gets its advice";
}

TEST_F(ExhibitionFlowsTest, AWinWithoutTheConstellationSuggestsTheFullOne) {
    Open(false);
    Launch();
    EXPECT_EQ(app->Road().Screen()->FindDescendant("ExhibitionStars", false), nullptr);
    End(BattleOutcome::Won);
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(Result()->Reward().Value(), "未開星命，試試相同隊伍的滿星命效果。");
}

TEST_F(ExhibitionFlowsTest, AFailedSaveOffersToSaveAgainUntilItHolds) {
    Open(true);
    Launch();
    // Saving is broken only after the battle has started, so the save that fails is the one made
    // for the win.
    BreakSaves();
    End(BattleOutcome::Won);
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(Result()->Reward().Value(), "未能儲存，請按下方重新儲存。");
    ASSERT_EQ(Result()->PrimaryAction().Label(), "重新儲存");
    // Copied out of the result, since the same retry is run twice: first against the blocked path,
    // where it must report the failure, and then after the path is cleared, where it must save and
    // return to the page.
    const std::function<void()> retry = Result()->PrimaryAction().Invoke();
    Run(retry);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "儲存未完成");
    MendSaves();
    Run(retry);
    EXPECT_EQ(Screen(), PageScreen);
    EXPECT_GE(Profile().Journal.MedalCount(Featured), 1);
}

TEST_F(ExhibitionFlowsTest, LeavingTheBattleEarlyRecordsNothingAndReturnsToThePage) {
    // The festival is given as the origin because it differs from the default way back, so the
    // last check can tell whether the origin was lost during the battle.
    Open(true, 0, std::string("@weekly"));
    Launch();
    app->Road().ExitTrialMatch();
    EXPECT_EQ(TextIn("ConfirmationModal", "Title"), "退出星命演武？") << "the exhibition's own question";
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), "退出後不記錄本場勳章。");
    Press("Confirm", "ConfirmationModal");
    Frames(5);
    EXPECT_EQ(Screen(), PageScreen);
    EXPECT_EQ(Focus(), Featured);
    EXPECT_EQ(Profile().Journal.MedalCount(Featured), 0);
    Press("ArenaBack");
    EXPECT_EQ(Screen(), "HarborFestivalScreen") << "the origin is kept through the battle";
}

TEST_F(ExhibitionFlowsTest, TheAdvicesPracticeLeadsByItsTarget) {
    using Screens::Battle::AdviceAction;
    using Screens::Battle::AdvicePoint;
    struct Case {
        const char* name;
        int32_t mode;
        AdvicePoint point;
        AdviceAction action;
        const char* hero;
        const char* screen;
        // Looked at only when the expected screen is MissionTutorialBattle. In the other rows its
        // value has no effect.
        bool versusLesson;
    };
    for (const Case& c : {
             Case{"versus lesson", Core::Profile::FieldReport::ModeVersus, AdvicePoint::Waves, AdviceAction::Lesson, "",
                  "MissionTutorialBattle", true},
             Case{"trial lesson", Core::Profile::FieldReport::ModeChallenge, AdvicePoint::Waves, AdviceAction::Lesson,
                  "", "MissionTutorialBattle", false},
             Case{"a fusion is the versus lesson", Core::Profile::FieldReport::ModeChallenge, AdvicePoint::Fuse,
                  AdviceAction::Lesson, "", "MissionTutorialBattle", true},
             Case{"hero", Core::Profile::FieldReport::ModeChallenge, AdvicePoint::Carry, AdviceAction::Hero, "flare",
                  "FateExhibitionScreen", false},
             Case{"unknown hero", Core::Profile::FieldReport::ModeChallenge, AdvicePoint::Carry, AdviceAction::Hero,
                  "nobody", "CrewChart", false},
             Case{"relay", Core::Profile::FieldReport::ModeCoop, AdvicePoint::Relay, AdviceAction::Relay, "",
                  "RelayGuideScreen", false},
             Case{"crew", Core::Profile::FieldReport::ModeVersus, AdvicePoint::LineUp, AdviceAction::Crew, "",
                  "CrewChart", false},
         }) {
        SCOPED_TRACE(c.name);
        app->ShowLobby();
        Core::Profile::FieldReport report;
        report.Mode = c.mode;
        // The short texts are mere filler that is never checked. What varies between the cases is
        // the report's mode, the point, the action and the hero.
        const Screens::Battle::BattleAdvice plan(report, c.point, c.action, 1, "h", "f", "t", c.hero);
        PelloranAppTestAccess::Chart(*app).FollowBattleAdvice(plan);
        Frames(3);
        EXPECT_EQ(Screen(), c.screen);
        if (std::string_view(c.screen) == "MissionTutorialBattle") {
            // Both lessons share one screen name, so the versus lesson is recognised by its
            // component somewhere below the screen's root.
            std::vector<Screens::Onboarding::MissionTutorialBattle*> versusLessons;
            app->Screens().Screen()->GetComponentsInChildren(versusLessons, true);
            EXPECT_EQ(!versusLessons.empty(), c.versusLesson);
        }
        if (std::string_view(c.name) == "hero") {
            EXPECT_EQ(Focus(), "flare");
            Press("ArenaBack");
            EXPECT_EQ(Screen(), "UnitDetailScreen") << "leaving goes to that hero's constellation page";
        }
    }
}

TEST_F(ExhibitionFlowsTest, TheAdviceDoesNothingOnceItsResultIsNoLongerShown) {
    Open(true);
    Launch();
    End(BattleOutcome::Lost);
    Screens::Onboarding::AdviceSheet* sheet = Advice();
    ASSERT_NE(sheet, nullptr);
    const Platform::Canvas::Ref<Screens::Onboarding::AdviceSheet> kept = sheet;
    // The sheet was fetched while the result was still shown. Hiding the root now leaves a sheet
    // that can be called although its result is out of sight.
    app->Road().ResultView()->Root()->SetActive(false);
    sheet->Open();
    sheet->Advance();
    Frames(3);
    EXPECT_EQ(Screen(), Screens::Battle::BattleRoadController::ScreenName) << "a hidden result's advice leads nowhere";
}

} // namespace
} // namespace Pelloran::Shell
