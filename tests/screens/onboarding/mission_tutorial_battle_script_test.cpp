// The Versus lesson on the real battle core: its script from the first summon to the end, the merge
// taps, the gold before the upgrade, a content release's defence, the frame clamp, the deck, the two
// sets of texts and a fallen core.
#include "screens/onboarding/mission_tutorial_battle.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/battle/battle_session.h"
#include "core/combat/combat_runtime.h"
#include "core/online/game_content_release.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/event_system.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/hud/battle_upgrade_card_view.h"
#include "tests/support/battle_rules.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Onboarding {
namespace {

using Core::Combat::BattleOutcome;
using Step = MissionTutorialBattle::Step;
using Platform::Canvas::Button;
using Platform::Canvas::Node;
using Platform::Canvas::Text;

// Runs the Versus lesson on the real battle core and checks its steps, texts, gold, deck and
// retry. The steps are SummonFirst, SummonSecond, Merge, Upgrade, Defend and Finished. Act carries
// out the summons, can stand in for the upgrade card, and leaves at the end; the merge needs two
// cell taps, a drag or a Merge call, and the defence moves on through Update. A content release is
// installed as a shared instance before Build, because the lesson's target is read right after it.
// The helpers give a placeholder text for a missing label, so a test fails with a mismatch instead
// of a null access.
std::string TextOf(const Node& under, std::string_view name) {
    const Node* node = under.FindDescendant(name);
    const Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->GetText() : "<none>";
}

// A button's caption.
std::string CaptionOf(const Node& under, std::string_view name) {
    const Node* node = under.FindDescendant(name);
    return node ? TextOf(*node, "Label") : "<none>";
}

// Hands out the one release it was given on each call, so the lesson works with content chosen by
// the test.
class StubRelease final : public Core::Online::WorkshopContentUpdates {
public:
    explicit StubRelease(std::shared_ptr<const Core::Online::GameContentRelease> release)
        : release_(std::move(release)) {}
    std::shared_ptr<const Core::Online::GameContentRelease> Current() const override { return release_; }

private:
    std::shared_ptr<const Core::Online::GameContentRelease> release_;
};

// The counters add up over all lessons built in one test, since Build does not reset them. Build
// also leaves earlier lessons in place, so a test that builds several destroys each one itself.
class VersusLesson : public ::testing::Test {
protected:
    // The instance is shared by the whole process. Without this reset, a release set by one test
    // would change the target and title of the lessons in later tests.
    ~VersusLesson() override { Core::Online::WorkshopContentUpdates::SetInstance(nullptr); }

    // The beacon flag picks the first voyage's texts over those of the menu lesson, and
    // initialGold overrides that one rule. The lesson gets no portrait for the raider.
    MissionTutorialBattle& Build(bool beacon = false, int32_t initialGold = 160) {
        Node& host = canvas.root.CreateChild("Lesson");
        host.Transform().Stretch();
        auto& db = Platform::AssetDatabase::Default();
        auto flare = Core::Units::UnitDefinition::Load(db, "flare");
        auto raider = db.Load<Core::Battle::EnemyDefinition>("Definitions/Enemy_quessel-raider");
        EXPECT_NE(flare, nullptr);
        EXPECT_NE(raider, nullptr);
        MissionTutorialBattle& lesson = MissionTutorialBattle::Build(
            host, Testing::DefaultRules({{"initialGold", initialGold}}), flare, raider, nullptr,
            [this] { ++completions; }, [this] { ++leaves; }, beacon);
        // This frame falls in SummonFirst, where the battle clock stands still; the long-frame
        // test below depends on that when it expects exactly 0.1 s.
        canvas.engine.Frame(1 / 30.0);
        return lesson;
    }

    // Both summons and the merge by two taps on the first two occupied cells.
    void SummonAndMerge(MissionTutorialBattle& lesson) {
        lesson.Act();
        lesson.Act();
        // A failed ASSERT leaves this helper but not the test, so callers check the step they need
        // once more after it.
        ASSERT_EQ(lesson.CurrentStep(), Step::Merge);
        const auto pair = Occupied(lesson);
        lesson.TapCell(pair.first);
        lesson.TapCell(pair.second);
        ASSERT_EQ(lesson.CurrentStep(), Step::Upgrade);
    }

    // Finds the occupied slots in ascending order. Balls in slots 3 and 7 give {3, 7}: the first
    // fills pair.first while it is still -1, the next goes to pair.second. One ball gives {3, -1}
    // and an empty board {-1, -1}. With more than two, second would hold the last one.
    static std::pair<int32_t, int32_t> Occupied(const MissionTutorialBattle& lesson) {
        std::pair<int32_t, int32_t> pair{-1, -1};
        const auto& board = lesson.Battle().Board();
        for (int32_t i = 0; i < static_cast<int32_t>(board.size()); ++i) {
            if (!board[static_cast<size_t>(i)]) continue;
            (pair.first < 0 ? pair.first : pair.second) = i;
        }
        return pair;
    }

    Button& DeckButton(MissionTutorialBattle& lesson, std::string_view id) {
        Node* card = lesson.Safe()->FindDescendant("TrainingDeck_" + std::string(id));
        EXPECT_NE(card, nullptr) << id;
        return *card->GetComponent<Button>();
    }

    // Frames of the given length until the step leaves Defend or the frames run out.
    void DefendFor(MissionTutorialBattle& lesson, int32_t frames, float seconds = 1 / 30.0f) {
        // The step is tested before each update, so the loop stops on the change and the caller
        // sees the battle as it was at that moment.
        for (int32_t i = 0; i < frames && lesson.CurrentStep() == Step::Defend; ++i) lesson.Update(seconds);
    }

    Testing::HeadlessCanvas canvas;
    int32_t completions = 0;
    int32_t leaves = 0;
};

TEST_F(VersusLesson, TheScriptRunsFromTheFirstSummonToTheEndAndReportsOnce) {
    MissionTutorialBattle& lesson = Build();
    Node& safe = *lesson.Safe();
    EXPECT_EQ(TextOf(safe, "TrainingStep"), "召喚第一位英雄");
    EXPECT_EQ(CaptionOf(safe, "TrainingAction"), "召喚烈焰");
    EXPECT_EQ(lesson.Signal().First(), safe.FindDescendant("TrainingAction"));

    // Nothing but the action moves the first steps on.
    lesson.TapCell(0);
    lesson.Merge(0, 1);
    lesson.Update(1);
    EXPECT_EQ(lesson.CurrentStep(), Step::SummonFirst);
    lesson.Act();
    EXPECT_EQ(lesson.CurrentStep(), Step::SummonSecond);
    EXPECT_EQ(CaptionOf(safe, "TrainingAction"), "再次召喚");
    lesson.Act();
    EXPECT_EQ(lesson.CurrentStep(), Step::Merge);
    // The merge has to be made on the board, so the action button is hidden. The direct Act
    // further down shows that the call is ignored as well.
    EXPECT_FALSE(safe.FindDescendant("TrainingAction")->ActiveSelf());
    EXPECT_EQ(TextOf(safe, "Gesture"), "拖曳合成，或依序點兩顆球");
    const auto pair = Occupied(lesson);
    // Both slots are used as cell and merge indexes below, so a missing second ball has to stop
    // the test here.
    ASSERT_GE(pair.second, 0);
    EXPECT_EQ(lesson.Signal().First(), lesson.Cell(pair.first));
    EXPECT_EQ(lesson.Signal().Second(), lesson.Cell(pair.second));
    lesson.Act();
    EXPECT_EQ(lesson.CurrentStep(), Step::Merge);

    lesson.Merge(pair.first, pair.second);
    EXPECT_EQ(lesson.CurrentStep(), Step::Upgrade);
    EXPECT_EQ(TextOf(safe, "Gesture"), "點下方烈焰卡升級");
    EXPECT_EQ(lesson.Signal().First(), safe.FindDescendant("TrainingDeck_flare"));
    DeckButton(lesson, "flare").Press();
    EXPECT_EQ(lesson.CurrentStep(), Step::Defend);
    // The battle counts upgrades bought, starting from 0, while the card shows one more: level 1
    // here is the card text "等級 2" in the deck test.
    EXPECT_EQ(lesson.Battle().GetUnitUpgradeLevel("flare", 0), 1);
    EXPECT_EQ(TextOf(safe, "TrainingStep"), "守住右側核心");
    EXPECT_EQ(TextOf(safe, "TrainingGuide"), "英雄會自動攻擊。擊破 3 隻怪物守住核心。怪物抵達終點會扣除核心生命。");
    // The heroes fight on their own in this step, so there is nothing for the signal to point at.
    EXPECT_EQ(lesson.Signal().First(), nullptr);

    // A ceiling, not a duration: 30 * 600 frames of 1/30 s are 600 s of battle, and the loop ends
    // as soon as the step changes.
    DefendFor(lesson, 30 * 600);
    ASSERT_EQ(lesson.CurrentStep(), Step::Finished);
    // At least three, because more than one monster may fall within the same update.
    EXPECT_GE(lesson.Combat().DefeatedEnemies(), 3);
    EXPECT_EQ(lesson.Enemies().ActiveCount(), 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TextOf(safe, "TrainingStep"), "對戰教學完成");
    EXPECT_EQ(TextOf(safe, "TrainingGuide"), "你已合成二星烈焰，並守住了核心！");
    EXPECT_FALSE(safe.FindDescendant("GestureHint")->ActiveSelf());

    // The battle stands still once the goal is reached.
    const float elapsed = lesson.Combat().ElapsedSeconds();
    lesson.Update(1 / 30.0f);
    EXPECT_EQ(lesson.Combat().ElapsedSeconds(), elapsed);

    // The first Act in Finished leaves. The second one and Exit find the lesson already left, so
    // both counters stay at one.
    lesson.Act();
    lesson.Act();
    lesson.Exit();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(VersusLesson, TappingTheSameBallTwiceClearsTheChoiceAndASecondBallMerges) {
    MissionTutorialBattle& lesson = Build();
    lesson.Act();
    lesson.Act();
    const auto [first, second] = Occupied(lesson);
    // Kept so that clearing the choice can be shown to bring back this same text, whatever it
    // says.
    const std::string mergeGuide = TextOf(*lesson.Safe(), "TrainingGuide");

    lesson.TapCell(first);
    EXPECT_EQ(lesson.Selected(), first);
    EXPECT_EQ(TextOf(*lesson.Safe(), "TrainingGuide"), "已選取一顆烈焰。點另一顆一星烈焰即可合成。");
    EXPECT_TRUE(lesson.Signal().Chosen());
    // The same cell again takes the choice back; it must not be treated as a merge of a ball with
    // itself.
    lesson.TapCell(first);
    EXPECT_EQ(lesson.Selected(), -1);
    EXPECT_EQ(TextOf(*lesson.Safe(), "TrainingGuide"), mergeGuide);
    EXPECT_FALSE(lesson.Signal().Chosen());
    EXPECT_EQ(lesson.CurrentStep(), Step::Merge);

    // An empty cell is no choice at all.
    const int32_t empty = first == 0 && second == 1 ? 2 : (first == 0 ? 1 : 0);
    // The slot is the lowest free one: balls in 0 and 1 give 2, balls in 0 and 4 give 1, and balls
    // in 3 and 5 give 0.
    lesson.TapCell(empty);
    EXPECT_EQ(lesson.Selected(), -1);

    // Tapped in reverse order, since either ball may be chosen first.
    lesson.TapCell(second);
    lesson.TapCell(first);
    EXPECT_EQ(lesson.CurrentStep(), Step::Upgrade);
    // The merge uses up both one-star balls and leaves a single two-star one, so the count is
    // checked along with the rank.
    const auto& board = lesson.Battle().Board();
    int32_t units = 0;
    for (const auto& unit : board)
        if (unit) {
            ++units;
            EXPECT_EQ(unit->StarRank, 2);
        }
    EXPECT_EQ(units, 1);
}

TEST_F(VersusLesson, ThePointerMergesByTwoTapsOrByADragAndOnlyInTheMergeStep) {
    struct Case {
        bool Drag;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        MissionTutorialBattle& lesson = Build();
        auto& events = canvas.scene.Events();
        canvas.scene.UpdateCanvas();
        // Worked out at the time of each call, so a gesture follows the cells if the layout has
        // moved since the last one.
        const auto centre = [&](int32_t slot) { return lesson.Cell(slot)->Transform().WorldBounds().center(); };
        const auto tap = [&](int32_t slot) {
            events.PointerDown(1, centre(slot));
            events.PointerUp(1, centre(slot));
        };
        // The pointer goes through a short move before it reaches the target cell, and is released
        // there, so the merge comes from the event system and not from a direct call.
        const auto drag = [&](int32_t from, int32_t to) {
            events.PointerDown(1, centre(from));
            events.PointerMove(1, centre(from) + Platform::Vector2{14, 0});
            events.PointerMove(1, centre(to));
            events.PointerUp(1, centre(to));
        };
        lesson.Act();
        // One ball before the Merge step: neither gesture acts.
        const auto lone = Occupied(lesson);
        tap(lone.first);
        EXPECT_EQ(lesson.Selected(), -1);
        lesson.Act();
        // The second summon changes the screen, so the layout is brought up to date before the
        // next gesture reads cell positions.
        canvas.scene.UpdateCanvas();
        const auto [first, second] = Occupied(lesson);
        if (c.Drag) {
            drag(first, second);
        } else {
            tap(first);
            EXPECT_EQ(lesson.Selected(), first);
            tap(second);
        }
        EXPECT_EQ(lesson.CurrentStep(), Step::Upgrade) << (c.Drag ? "drag" : "taps");
        canvas.engine.Frame(1 / 30.0);
        // Both cases stretch over the same root. This lesson has to be gone before the next one is
        // built and tapped at the same places.
        lesson.GetNode().Destroy();
        canvas.engine.Frame(1 / 30.0);
    }
}

TEST_F(VersusLesson, AfterTheMergeTheGoldCoversTheUpgradeExactlyOrStaysAsItWas) {
    struct Case {
        int32_t InitialGold;
        bool ToppedUp;
    };
    // With 0 or 50 gold at the start, too little is left for the upgrade and the lesson raises the
    // gold to exactly its cost. With 500 there is enough, and the gold must not be touched.
    for (const Case c : {Case{0, true}, Case{50, true}, Case{500, false}}) {
        MissionTutorialBattle& lesson = Build(false, c.InitialGold);
        lesson.Act();
        lesson.Act();
        // Read after both summons, so the last case is compared with what they left over and not
        // with the initial 500.
        const int32_t before = lesson.Battle().Gold();
        const auto pair = Occupied(lesson);
        lesson.Merge(pair.first, pair.second);
        const int32_t cost = lesson.Battle().CurrentUpgradeCostFor("flare");
        EXPECT_EQ(lesson.Battle().Gold(), c.ToppedUp ? cost : before) << c.InitialGold;
        // Having exactly the cost has to be enough to buy the upgrade and move on.
        DeckButton(lesson, "flare").Press();
        EXPECT_EQ(lesson.CurrentStep(), Step::Defend) << c.InitialGold;
        lesson.GetNode().Destroy();
    }
}

TEST_F(VersusLesson, AContentReleaseSetsTheDefenceTitleAndTarget) {
    std::string error;
    auto release = Core::Online::GameContentRelease::FromFiles(
        7, {{"training.json", R"({"defeatTarget": 5, "defendTitle": "守住燈塔航道"})"}}, error);
    ASSERT_NE(release, nullptr) << error;
    // Set before Build, as the target is checked straight after it.
    Core::Online::WorkshopContentUpdates::SetInstance(std::make_shared<StubRelease>(release));
    MissionTutorialBattle& lesson = Build();
    EXPECT_EQ(lesson.DefeatTarget(), 5);
    SummonAndMerge(lesson);
    lesson.Act();
    ASSERT_EQ(lesson.CurrentStep(), Step::Defend);
    EXPECT_EQ(TextOf(*lesson.Safe(), "TrainingStep"), "守住燈塔航道");
    EXPECT_EQ(TextOf(*lesson.Safe(), "TrainingGuide"),
              "英雄會自動攻擊。擊破 5 隻怪物守住核心。怪物抵達終點會扣除核心生命。");

    // Stays at -1 if the defence does not end within the loop, so the check at the bottom fails in
    // that case too.
    int32_t defeatedAtEnd = -1;
    // Written out instead of using DefendFor because every frame is checked: while the step is
    // still Defend, fewer than five monsters have fallen. Together with the check at the end, this
    // shows that the lesson finishes on the update that reaches the target and not later.
    for (int32_t i = 0; i < 30 * 900 && lesson.CurrentStep() == Step::Defend; ++i) {
        lesson.Update(1 / 30.0f);
        if (lesson.CurrentStep() == Step::Defend) {
            EXPECT_LT(lesson.Combat().DefeatedEnemies(), 5);
        } else {
            defeatedAtEnd = lesson.Combat().DefeatedEnemies();
        }
    }
    EXPECT_EQ(lesson.CurrentStep(), Step::Finished);
    EXPECT_GE(defeatedAtEnd, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(VersusLesson, AReleaseWithoutTrainingKeepsTheDefaults) {
    std::string error;
    // A release with no files is still a valid one, so this covers a present release that lacks
    // training content, not an absent release.
    auto release = Core::Online::GameContentRelease::FromFiles(3, {}, error);
    ASSERT_NE(release, nullptr) << error;
    Core::Online::WorkshopContentUpdates::SetInstance(std::make_shared<StubRelease>(release));
    MissionTutorialBattle& lesson = Build();
    EXPECT_EQ(lesson.DefeatTarget(), 3);
    EXPECT_EQ(lesson.DefendTitle(), "守住右側核心");
}

TEST_F(VersusLesson, ALongFrameAdvancesTheBattleByATenthOfASecond) {
    MissionTutorialBattle& lesson = Build();
    SummonAndMerge(lesson);
    lesson.Act();
    ASSERT_EQ(lesson.CurrentStep(), Step::Defend);
    // One update counts for at most 0.1 s, so 0.5 becomes 0.1. The 0.04 below is under that limit
    // and is added whole, giving 0.14.
    lesson.Update(0.5f);
    EXPECT_FLOAT_EQ(lesson.Combat().ElapsedSeconds(), 0.1f);
    lesson.Update(0.04f);
    EXPECT_FLOAT_EQ(lesson.Combat().ElapsedSeconds(), 0.14f);
}

TEST_F(VersusLesson, OnlyThePracticeCardActsAndOnlyInTheUpgradeStep) {
    MissionTutorialBattle& lesson = Build();
    const char* companions[] = {"frost", "volt", "stone", "bloom"};
    // Checks the whole deck at once: the flare card follows the flag, and the four companions are
    // disabled whatever the step.
    const auto expectDeck = [&](bool practice, const char* when) {
        EXPECT_EQ(DeckButton(lesson, "flare").Interactable(), practice) << when;
        for (const char* id : companions) EXPECT_FALSE(DeckButton(lesson, id).Interactable()) << id << " " << when;
    };
    expectDeck(false, "first summon");
    DeckButton(lesson, "flare").Press();
    EXPECT_EQ(lesson.CurrentStep(), Step::SummonFirst);
    lesson.Act();
    expectDeck(false, "second summon");
    lesson.Act();
    expectDeck(false, "merge");
    DeckButton(lesson, "flare").Press();
    EXPECT_EQ(lesson.CurrentStep(), Step::Merge);
    const auto pair = Occupied(lesson);
    lesson.Merge(pair.first, pair.second);
    expectDeck(true, "upgrade");
    // The step is right but the card is not, so this press must change nothing.
    DeckButton(lesson, "frost").Press();
    EXPECT_EQ(lesson.CurrentStep(), Step::Upgrade);
    DeckButton(lesson, "flare").Press();
    EXPECT_EQ(lesson.CurrentStep(), Step::Defend);
    expectDeck(false, "defend");
    EXPECT_EQ(lesson.FlareCard().LevelLabel().GetText(), "等級 2");
}

TEST_F(VersusLesson, TheFirstVoyageAndTheMenuLessonShowTheirOwnTexts) {
    struct Case {
        bool Beacon;
        const char* Title;
        const char* Back;
        const char* Last;
    };
    for (const Case c :
         {Case{true, "守護航道", "返回大廳", "點亮航道"}, Case{false, "對戰教學・合成", "返回選單", "返回教學選單"}}) {
        // Each case gets its own lesson and plays it to the end, because the last caption is not
        // shown before Finished.
        MissionTutorialBattle& lesson = Build(c.Beacon);
        Node& safe = *lesson.Safe();
        EXPECT_EQ(TextOf(safe, "TrainingTitle"), c.Title);
        EXPECT_EQ(CaptionOf(safe, "LeaveTraining"), c.Back);
        SummonAndMerge(lesson);
        lesson.Act();
        DefendFor(lesson, 30 * 600);
        ASSERT_EQ(lesson.CurrentStep(), Step::Finished);
        EXPECT_EQ(CaptionOf(safe, "TrainingAction"), c.Last);
        lesson.GetNode().Destroy();
    }
}

TEST_F(VersusLesson, TheBackButtonLeavesOnceAndEndsAllInput) {
    MissionTutorialBattle& lesson = Build();
    lesson.Act();
    Node* back = lesson.Safe()->FindDescendant("LeaveTraining");
    ASSERT_NE(back, nullptr);
    back->GetComponent<Button>()->Press();
    back->GetComponent<Button>()->Press();
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(lesson.Leaving());
    // Act would summon the second hero if the lesson still took input; the step staying at
    // SummonSecond shows that it does not.
    lesson.Act();
    EXPECT_EQ(lesson.CurrentStep(), Step::SummonSecond);
}

TEST_F(VersusLesson, AFallenCoreStartsTheDefenceAgainWithTheUpgradedTwoStarHero) {
    MissionTutorialBattle& lesson = Build();
    SummonAndMerge(lesson);
    lesson.Act();
    ASSERT_EQ(lesson.CurrentStep(), Step::Defend);
    // Thirty frames put about one second on the battle clock, so the 0 expected after the fall
    // proves a reset and not a clock that had yet to start.
    DefendFor(lesson, 30);
    // Kept as an address to compare with and not read again, since the retry replaces this battle.
    const Core::Combat::CombatRuntime* fallen = &lesson.Combat();
    // Ends the battle as lost. The lesson notices in the next Update and starts over within the
    // same step, so CurrentStep alone would not reveal the retry.
    lesson.Combat().Surrender();
    lesson.Update(1 / 30.0f);

    EXPECT_EQ(lesson.CurrentStep(), Step::Defend);
    EXPECT_EQ(lesson.Retries(), 1);
    EXPECT_NE(&lesson.Combat(), fallen);
    EXPECT_EQ(lesson.Combat().Outcome(), BattleOutcome::Playing);
    EXPECT_EQ(lesson.Combat().DefeatedEnemies(), 0);
    EXPECT_EQ(lesson.Combat().ElapsedSeconds(), 0.0f);
    int32_t units = 0;
    for (const auto& unit : lesson.Battle().Board())
        if (unit) {
            ++units;
            EXPECT_EQ(unit->StarRank, 2);
            EXPECT_EQ(unit->Definition->Id(), "flare");
        }
    // The new battle starts with the hero already merged and upgraded, so the player repeats the
    // defence and not the steps before it.
    EXPECT_EQ(units, 1);
    EXPECT_EQ(lesson.Battle().GetUnitUpgradeLevel("flare", 0), 1);
    EXPECT_EQ(TextOf(*lesson.Safe(), "TrainingGuide"), "核心失守了，再守一次。");
    // A fall is not an end of the lesson: completion is reported later, once, when the retried
    // defence reaches its goal.
    EXPECT_EQ(completions, 0);

    // The fresh battle runs on to the goal, and the back button still leaves.
    DefendFor(lesson, 30 * 600);
    EXPECT_EQ(lesson.CurrentStep(), Step::Finished);
    EXPECT_EQ(completions, 1);
    lesson.Exit();
    EXPECT_EQ(leaves, 1);
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
