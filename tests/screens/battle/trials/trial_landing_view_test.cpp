/*
 * Exercises the landing page in its two forms: the tower, browsed ten floors at a time up to floor
 * 100, and the periodic trial with six stages on one page. A test takes a context from the trials
 * fixture, builds the page under the screen node, acts through buttons or the view's methods, and
 * reads back the selection and the node texts. Starts, returns and mode switches end up in the
 * shared TrialCalls record. The wave dialog hangs beside the page under the same screen, so its
 * lifetime is tested separately. Wave and chapter names depend on process-wide language and
 * content settings.
 */
#include "screens/battle/trials/trial_landing_view.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/battle/trial_wave_roster.h"
#include "core/online/game_content_release.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "tests/screens/battle/trials/trials_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

namespace Ui = Platform::Canvas;
using Testing::TrialCalls;

class TrialLandingTest : public ::testing::Test {
protected:
    // Build places the page under the screen, and the view is then fetched by the page's name. The
    // reference lasts as long as that page node does.
    TrialLandingView& Build(const TrialLandingContext& context) {
        TrialLandingView::Build(screen, context);
        return *screen.FindChild("ChallengeLanding")->GetComponent<TrialLandingView>();
    }
    Ui::Node* At(std::string_view name) const { return screen.FindDescendant(name); }
    std::string TextAt(std::string_view name) const {
        Ui::Node* node = At(name);
        if (!node) return "<missing " + std::string(name) + ">";
        return node->GetComponent<Ui::Text>()->GetText();
    }
    // Names such as StageNumber repeat in every tile, so the search starts at the given node and
    // not at the screen.
    std::string TextUnder(std::string_view node, std::string_view child) const {
        Ui::Node* parent = At(node);
        Ui::Node* found = parent ? parent->FindDescendant(child) : nullptr;
        return found ? found->GetComponent<Ui::Text>()->GetText() : "<missing " + std::string(child) + ">";
    }
    // Has no marker for a missing node, unlike the text helpers: the named button must exist.
    Ui::Button& ButtonAt(std::string_view name) const { return *At(name)->GetComponent<Ui::Button>(); }

    Pelloran::Testing::HeadlessCanvas canvas;
    // Created from canvas.root, so it has to stay declared below `canvas`.
    Ui::Node& screen = canvas.root.CreateChild("ChallengeLobbyScreen");
    TrialCalls calls;
};

TEST_F(TrialLandingTest, TheTowerOpensOnTheChapterOfTheHighestUnlockedFloor) {
    TrialLandingView& view = Build(Testing::TowerContext(calls, 37));
    EXPECT_EQ(view.Selected(), 37);
    // Ten floors make a chapter. Floor 37 has (37 - 1) / 10 = 3 full chapters before it, so its
    // own is the fourth and begins at 3 * 10 + 1 = 31.
    EXPECT_EQ(view.First(), 31);
    EXPECT_EQ(TextAt("ChapterTitle"), "第 04 章　碧晶階梯");
    EXPECT_EQ(TextAt("ChapterRange"), "第 31 – 40 層");
    // The button that jumps back to the player's progress is hidden while that chapter is already
    // showing.
    EXPECT_FALSE(At("CurrentTrialFloor")->ActiveSelf());
    EXPECT_TRUE(view.PreviousChapter()->Interactable());
    EXPECT_TRUE(view.NextChapter()->Interactable());
    // The built-in floors below the tenth chapter are one wave each.
    EXPECT_EQ(TextAt("ChallengeRules"), "第 37 層　·　共 1 波");
    // Floor 37 is unlocked but not yet cleared, so the record stands at 36.
    EXPECT_EQ(TextAt("ChallengeRecord"), "36 / 100");
    EXPECT_EQ(TextUnder("StartChallengeBattle", "Label"), "開始挑戰");
    EXPECT_TRUE(view.StartButton()->Interactable());
    // The tiles are the chapter's floors, each saying where the player stands on it.
    struct TileCase {
        const char* name;
        const char* number;
        const char* status;
    };
    // The tiles sit on both sides of the progress: the first and last cleared floors, the open
    // one, and a locked one.
    for (const TileCase& c :
         {TileCase{"ChallengeFloor_31", "31", "已通關"}, TileCase{"ChallengeFloor_36", "36", "已通關"},
          TileCase{"ChallengeFloor_37", "37", "可挑戰"}, TileCase{"ChallengeFloor_40", "40", "未解鎖"}}) {
        EXPECT_EQ(TextUnder(c.name, "StageNumber"), c.number) << c.name;
        EXPECT_EQ(TextUnder(c.name, "StageStatus"), c.status) << c.name;
    }
}

TEST_F(TrialLandingTest, BrowsingOnSelectsTheLockedFirstFloorOfTheNextChapterAndBackReturnsToTheProgress) {
    TrialLandingView& view = Build(Testing::TowerContext(calls, 37));
    ButtonAt("NextChapter").Press();
    EXPECT_EQ(view.Selected(), 41);
    EXPECT_EQ(TextAt("ChapterTitle"), "第 05 章　浮空庭園");
    EXPECT_EQ(TextAt("ChapterRange"), "第 41 – 50 層");
    // A locked floor names the one before it as its condition, here 40 for 41.
    EXPECT_EQ(view.StartLabel()->GetText(), "通過第 40 層解鎖");
    EXPECT_FALSE(view.StartButton()->Interactable());
    EXPECT_TRUE(At("CurrentTrialFloor")->ActiveSelf());
    // Browsing normally selects a chapter's first floor, but the chapter that holds the progress
    // selects the progress itself: 37 and not 31. One chapter further back it is the first floor
    // again, 21.
    view.Browse(-1);
    EXPECT_EQ(view.Selected(), 37);
    view.Browse(-1);
    EXPECT_EQ(view.Selected(), 21);
    ButtonAt("CurrentTrialFloor").Press();
    EXPECT_EQ(view.Selected(), 37);
}

TEST_F(TrialLandingTest, TheChapterButtonsStopAtBothEndsOfTheTower) {
    TrialLandingView& view = Build(Testing::TowerContext(calls, 1));
    EXPECT_FALSE(view.PreviousChapter()->Interactable());
    view.Browse(-1);
    EXPECT_EQ(view.Selected(), 1);
    // Nine steps lead from the first chapter to the tenth; the other three must change nothing,
    // leaving floor 91 selected.
    for (int i = 0; i < 12; ++i) view.Browse(1);
    EXPECT_EQ(view.First(), 91);
    EXPECT_EQ(view.Selected(), 91);
    EXPECT_FALSE(view.NextChapter()->Interactable());
    EXPECT_TRUE(view.PreviousChapter()->Interactable());
    EXPECT_EQ(TextAt("ChapterTitle"), "第 10 章　天頂星核");
}

TEST_F(TrialLandingTest, SelectionsOutsideTheStagesAreClamped) {
    TrialLandingView& view = Build(Testing::TowerContext(calls, 37));
    struct Case {
        int32_t asked;
        int32_t selected;
        int32_t first;
    };
    // The number is clamped to 1 to 100 before the chapter is worked out: 101 becomes 100, and
    // (100 - 1) / 10 = 9 puts it in the tenth chapter, from 91. Dividing 100 itself by ten would
    // point to an eleventh.
    for (const Case& c : {Case{0, 1, 1}, Case{-8, 1, 1}, Case{101, 100, 91}, Case{100, 100, 91}, Case{55, 55, 51}}) {
        view.Select(c.asked);
        EXPECT_EQ(view.Selected(), c.selected) << c.asked;
        EXPECT_EQ(view.First(), c.first) << c.asked;
    }
}

TEST_F(TrialLandingTest, StartIsCalledOnlyForUnlockedStages) {
    TrialLandingView& view = Build(Testing::TowerContext(calls, 37));
    ButtonAt("StartChallengeBattle").Press();
    ButtonAt("ChallengeFloor_38").Press();
    EXPECT_EQ(view.Selected(), 38);
    // Floor 38 is locked, so this press meets a disabled button; the one after it meets an enabled
    // button and has to be stopped by the view's own check.
    ButtonAt("StartChallengeBattle").Press();
    view.StartButton()->SetInteractable(true); // even a press that slips through starts nothing
    ButtonAt("StartChallengeBattle").Press();
    // A cleared floor can be played again, and selecting it refreshes the start button and its
    // label.
    ButtonAt("ChallengeFloor_32").Press();
    EXPECT_EQ(view.StartLabel()->GetText(), "再次挑戰");
    ButtonAt("StartChallengeBattle").Press();
    // Four presses on start, two entries: both attempts on 38 are absent.
    EXPECT_EQ(calls.started, (std::vector<int32_t>{37, 32}));
}

TEST_F(TrialLandingTest, TheTopBarAsksTheShellToGoBackOrSwitchTrials) {
    Build(Testing::TowerContext(calls, 37));
    ButtonAt("ReturnFromTrial").Press();
    ButtonAt("PeriodicTrialTab").Press();
    ButtonAt("StandardTrialTab").Press();
    EXPECT_EQ(calls.backs, 1);
    // True asks for the periodic trial and false for the tower. The second request is passed on
    // although the tower is the page already showing.
    EXPECT_EQ(calls.modes, (std::vector<bool>{true, false}));
}

TEST_F(TrialLandingTest, ThePeriodicTrialShowsAllItsStagesInTwoRowsWithoutChapters) {
    TrialLandingView& view = Build(Testing::PeriodicContext(calls));
    EXPECT_EQ(view.Tiles(), 6);
    EXPECT_EQ(At("PreviousChapter"), nullptr);
    EXPECT_EQ(At("NextChapter"), nullptr);
    EXPECT_EQ(TextAt("ChapterTitle"), "本期關卡");
    EXPECT_EQ(TextAt("ChapterRange"), "本期至 01/31 結束");
    EXPECT_EQ(TextAt("TrialProgressCaption"), "2027-01 賽期");
    EXPECT_EQ(TextAt("PeriodicTrialRules"), "第 3 關　·　共 3 波");
    for (int32_t stage = 1; stage <= 6; ++stage) {
        const Ui::Node* tile = At("PeriodicTrialStage_" + std::to_string(stage));
        ASSERT_NE(tile, nullptr) << stage;
        // Three stages to a row, with stages 1 to 3 in the upper one because a larger anchor y
        // lies higher.
        EXPECT_FLOAT_EQ(tile->Transform().AnchorMin().y, stage <= 3 ? 0.366f : 0.063f) << stage;
    }
    // Stages 2 and 5 are both second in their row, so they must share a column.
    EXPECT_NEAR(At("PeriodicTrialStage_2")->Transform().AnchorMin().x,
                At("PeriodicTrialStage_5")->Transform().AnchorMin().x, 1e-6f);
    view.Select(4);
    EXPECT_EQ(view.StartLabel()->GetText(), "通過第 3 關解鎖");
}

TEST_F(TrialLandingTest, RewardsTakeThirdsWhenFewAndShareTheRowWhenMany) {
    struct Case {
        size_t count;
        float width;
    };
    // A cell is a third of the row wide up to three rewards; five rewards get a fifth each. With
    // two, the cells end at 2/3 and the last third stays empty.
    for (const Case& c : {Case{1, 1.0f / 3}, Case{2, 1.0f / 3}, Case{3, 1.0f / 3}, Case{5, 1.0f / 5}}) {
        TrialLandingContext context = Testing::TowerContext(calls, 37);
        context.Rewards = [&c](int32_t) {
            return std::optional(
                std::vector<Core::Rewards::RewardDefinition>(c.count, {Core::Rewards::RewardType::Gold, 1234}));
        };
        Build(context);
        const Ui::Node* items = At("FirstClearRewards");
        ASSERT_EQ(items->ChildCount(), c.count);
        for (size_t k = 0; k < c.count; ++k) {
            const Ui::Node& cell = items->Child(k);
            EXPECT_EQ(cell.Name(), "Reward_Gold");
            EXPECT_NEAR(cell.Transform().AnchorMin().x, static_cast<float>(k) * c.width, 1e-6f) << c.count;
            EXPECT_NEAR(cell.Transform().AnchorMax().x, static_cast<float>(k + 1) * c.width, 1e-6f) << c.count;
        }
        EXPECT_EQ(items->Child(0).FindChild("Amount")->GetComponent<Ui::Text>()->GetText(), "1,234");
        // Takes the page away before the next turn builds another, so that At finds the new reward
        // row and not this one.
        screen.FindChild("ChallengeLanding")->DestroyImmediate();
    }
}

TEST_F(TrialLandingTest, RewardsFollowTheSelectionAndAClearedStageSaysTheyWereClaimed) {
    TrialLandingView& view = Build(Testing::TowerContext(calls, 37));
    EXPECT_EQ(TextAt("ChallengeRewardPreview"), "首通獎勵");
    EXPECT_EQ(At("FirstClearRewards")->ChildCount(), 2u);
    view.Select(30); // the catalogue has no entry for it
    EXPECT_EQ(TextAt("ChallengeRewardPreview"), "已領取");
    // The two cells of floor 37 must be gone as soon as Select returns, as no frame runs in
    // between.
    EXPECT_EQ(At("FirstClearRewards")->ChildCount(), 0u);
}

TEST_F(TrialLandingTest, WaveNamesAreOrdinalForTheFirstThreeWaves) {
    struct Case {
        const char* language;
        int32_t wave;
        const char* name;
    };
    // Three is the last wave with a word for its number and four the first written with a digit,
    // in both languages.
    for (const Case& c : {Case{"zh-Hant", 1, "第一波"}, Case{"zh-Hant", 3, "第三波"}, Case{"zh-Hant", 4, "第 4 波"},
                          Case{"zh-Hant", 12, "第 12 波"}, Case{"en", 2, "Second wave"}, Case{"en", 4, "Wave 4"}}) {
        // WaveName takes the language selected at the time of the call, so this has to come first.
        UI::GameLanguage::Select(c.language);
        EXPECT_EQ(TrialLandingView::WaveName(c.wave), c.name) << c.language << " " << c.wave;
    }
}

TEST_F(TrialLandingTest, ChapterNamesComeFromTheContentReleaseWhenItNamesThem) {
    std::string error;
    auto release = Core::Online::GameContentRelease::FromFiles(
        3, {{"chapters.json", R"({"chapters": ["Dawn Gate", "Glass Hall"]})"}}, error);
    ASSERT_TRUE(release) << error;
    // A minimal source that returns whatever release the test puts into it.
    struct Updates final : Core::Online::WorkshopContentUpdates {
        std::shared_ptr<const Core::Online::GameContentRelease> release;
        std::shared_ptr<const Core::Online::GameContentRelease> Current() const override { return release; }
    };
    auto updates = std::make_shared<Updates>();
    updates->release = release;
    // The instance is shared by the whole process, so the old one is kept and put back; otherwise
    // the stub's names would leak into later tests.
    const auto previous = Core::Online::WorkshopContentUpdates::Instance();
    Core::Online::WorkshopContentUpdates::SetInstance(updates);
    // Chapters count from zero here, so 1 is the second name in the list. This is an EXPECT
    // because an ASSERT would return early and skip putting the previous instance back.
    EXPECT_EQ(TrialLandingView::ChapterName(1), "Glass Hall");
    // A list shorter than the tower leaves the later chapters their built-in names.
    EXPECT_EQ(TrialLandingView::ChapterName(3), "碧晶階梯");
    Core::Online::WorkshopContentUpdates::SetInstance(previous);
    EXPECT_EQ(TrialLandingView::ChapterName(1), "琉光迴廊");
}

TEST_F(TrialLandingTest, TheWaveDialogOpensOnceAndListsEachWavesEnemies) {
    TrialLandingContext context = Testing::TowerContext(calls, 15);
    TrialLandingView& view = Build(context);
    ButtonAt("TrialWaveDetails").Press();
    // The button has already opened the dialog; this second request must not add another.
    view.ShowWaveInfo();
    int dialogs = 0;
    // Adds the comparison as 0 or 1, counting the dialogs directly under the screen.
    for (size_t i = 0; i < screen.ChildCount(); ++i) dialogs += screen.Child(i).Name() == "TrialWaveInfo";
    EXPECT_EQ(dialogs, 1);
    ASSERT_NE(view.WaveInfo(), nullptr);
    EXPECT_EQ(TextUnder("TrialWaveCard", "Title"), "關卡資訊 · 第 15 層");

    const Core::Battle::SoloModeRunRules run = context.Run(15);
    // The expected rows come from a roster built here from the same context, so the test follows
    // the rules and the enemy list instead of fixed names.
    const Core::Battle::TrialWaveRoster roster(run, context.BattleRules, context.Enemies);
    int rows = 0, bosses = 0, vanguards = 0;
    for (int32_t wave = 1; wave <= run.WaveLimit(); ++wave) {
        EXPECT_EQ(TextUnder("Wave" + std::to_string(wave), "WaveTitle"), TrialLandingView::WaveName(wave));
        auto enemies = roster.EnemiesFor(wave);
        while (enemies.MoveNext()) {
            const auto& enemy = enemies.Current();
            const std::string row = "Wave" + std::to_string(wave) + "_" + enemy->Id();
            ASSERT_NE(At(row), nullptr) << row;
            const std::string name = TextUnder(row, "EnemyName");
            std::string prefix;
            // The boss is tested first, so an enemy that is both boss and opening shield of wave 1
            // is expected to carry the boss prefix. The vanguard prefix belongs to wave 1 alone.
            if (roster.BossAt(wave) == enemy) {
                prefix = "首領 · ";
                ++bosses;
            } else if (wave == 1 && roster.OpeningShield() == enemy) {
                prefix = "先鋒 · ";
                ++vanguards;
            }
            EXPECT_EQ(name, prefix + enemy->DisplayName()) << row;
            EXPECT_NE(At(row)->FindChild("Heart"), nullptr) << row;
            ++rows;
        }
    }
    // With an empty roster the loops above would check nothing and still pass; these counts rule
    // that out.
    EXPECT_GE(rows, 3);
    EXPECT_GT(bosses, 0);
    EXPECT_EQ(vanguards, 1);

    view.CloseWaveInfo();
    // The view forgets the dialog at once, before a frame has run. The frame that follows comes
    // before the reopening, which must work a second time.
    EXPECT_EQ(view.WaveInfo(), nullptr);
    canvas.engine.Frame(1 / 30.0);
    view.ShowWaveInfo();
    EXPECT_NE(view.WaveInfo(), nullptr);
}

TEST_F(TrialLandingTest, TheWaveDialogGoesWithThePage) {
    TrialLandingView& view = Build(Testing::TowerContext(calls, 15));
    view.ShowWaveInfo();
    Ui::Node* dialog = screen.FindChild("TrialWaveInfo");
    ASSERT_NE(dialog, nullptr);
    // The page is rebuilt (a mode switch) while the dialog is open: its close button must not call
    // into a page that is gone.
    screen.FindChild("ChallengeLanding")->DestroyImmediate();
    canvas.engine.Frame(1 / 30.0);
    // Asks the screen, because the view went with its page and may no longer be used. The dialog
    // is allowed one frame to disappear.
    EXPECT_EQ(screen.FindChild("TrialWaveInfo"), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Battle
