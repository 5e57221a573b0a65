// The result modal: its records, the title, reason and accent tables, both layouts and the one choice.
#include "screens/battle/results/battle_result_modal_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/battle/results/match_result_entrance_tween.h"
#include "tests/screens/battle/results/results_canvas_fixture.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchEndReason;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;
using Modal = BattleResultModalView;

// Text made only of whitespace counts as blank, so "  " gets the same default an empty string
// would. Text that has content is kept but trimmed: " 抵達波次 " comes back without its outer spaces.
// The three numbers are clamped one by one, so -3, -1 and -5.0 all read back as 0 instead of being
// refused with an exception.
TEST(ResultRecords, BlanksTakeTheirDefaultsAndNumbersNeverGoNegative) {
    const BattleResultModalStats stats("  ", -3, -1, -5.0f);
    EXPECT_EQ(stats.ProgressLabel(), "回合");
    EXPECT_EQ(stats.ProgressValue(), 0);
    EXPECT_EQ(stats.DefeatedEnemies(), 0);
    EXPECT_EQ(stats.TotalDamage(), 0.0f);
    EXPECT_EQ(BattleResultModalStats(" 抵達波次 ", 4, 5, 6).ProgressLabel(), "抵達波次");
    // NaN needs its own row because ordered comparisons with it are false. A clamp written as "if
    // below zero, use zero" would let it through to the damage text.
    EXPECT_EQ(BattleResultModalStats("回合", 1, 1, std::numeric_limits<float>::quiet_NaN()).TotalDamage(), 0.0f);
    // Label and value have different defaults, and a tab is blank just as a space is.
    const BattleResultModalReward reward("", " \t");
    EXPECT_EQ(reward.Label(), "本局獎勵");
    EXPECT_EQ(reward.Value(), "無");
    EXPECT_EQ(BattleResultModalReward(" 金幣 ", " 120 ").Value(), "120");
    EXPECT_EQ(BattleResultModalAction("", nullptr).Label(), "繼續");
    EXPECT_EQ(BattleResultModalAction(" 再次挑戰 ", nullptr).Label(), "再次挑戰");
}

// The delta is passed in beside the two totals and checked against them, not derived from them.
// Here 1188 - 1200 = -12, so the three numbers agree.
TEST(ResultRecords, TrophySettlementMustAgreeWithItsDelta) {
    const BattleResultTrophySettlement settled(1200, 1188, -12);
    EXPECT_EQ(settled.Delta(), -12);
    // The delta of 0 fits -1 and -1, so only the negative totals can be the cause. Both totals are
    // negative, and the name "before" that comes back below shows that this one is checked first.
    EXPECT_THROW(BattleResultTrophySettlement(-1, -1, 0), Platform::ArgumentOutOfRangeError);
    try {
        BattleResultTrophySettlement(-1, -1, 0);
    } catch (const Platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "before");
    }
    // -1 - 0 = -1 agrees with the delta given and the first total is in range, which leaves the
    // negative second total as the only reason to refuse.
    try {
        BattleResultTrophySettlement(0, -1, -1);
    } catch (const Platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "after");
    }
    try {
        // Both totals are in range but 110 - 100 is 10, not 12. The message is compared as well as
        // the parameter name, so rewording it in the record breaks this test.
        BattleResultTrophySettlement(100, 110, 12);
        FAIL() << "a mismatched delta was accepted";
    } catch (const Platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "delta");
        EXPECT_STREQ(e.what(), "Displayed trophy totals must match the authoritative delta.");
    }
    // The largest int32_t total is still accepted, with the largest gain there can be. Since
    // neither total may be negative, their difference always fits in 32 bits.
    EXPECT_NO_THROW(BattleResultTrophySettlement(0, 2147483647, 2147483647));
}

// A plus is put before positive numbers only: zero stays bare and a loss has just its own minus
// sign. Thousands are grouped after the sign, so 12345 becomes "+12,345" and -2500 becomes
// "-2,500".
TEST(ResultRecords, FormatDeltaSignsOnlyGains) {
    struct Case {
        int32_t delta;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0"}, Case{12, "+12"}, Case{-5, "-5"}, Case{1, "+1"}, Case{12345, "+12,345"}, Case{-2500, "-2,500"}})
        EXPECT_EQ(BattleResultTrophySettlement::FormatDelta(c.delta), c.text) << c.delta;
}

// With no callback given the action holds an empty function, which the modal has to accept as a
// valid choice. NullCallbacksOnlyLockTheModal relies on this default.
std::shared_ptr<const BattleResultModalAction> Action(std::string label, std::function<void()> invoke = nullptr) {
    return std::make_shared<BattleResultModalAction>(label, std::move(invoke));
}

// The fixed parts are chosen to pass through the records' defaults: the blank progress label turns
// into "回合" and the empty reward value into "無". The layout tests then look for 12, 3456 and
// 45678.4 as they are formatted on screen, so changing a number here changes their expectations.
BattleResultModalContext Context(MatchMode mode, MatchOutcome outcome,
                                 MatchEndReason reason = MatchEndReason::CoreIntegrityDepleted,
                                 std::function<void()> primary = nullptr, std::function<void()> secondary = nullptr,
                                 std::optional<int32_t> medals = std::nullopt, float damage = 45678.4f) {
    // The nullptr and false after the two actions are the trophy settlement and the awaiting flag,
    // which these layouts leave unset. The medals come last and stay empty unless a trial test
    // passes them.
    return BattleResultModalContext(
        outcome, reason, mode, std::make_shared<BattleResultModalStats>("", 12, 3456, damage),
        std::make_shared<BattleResultModalReward>("本局獎勵", ""), Action("再次挑戰", std::move(primary)),
        Action("返回大廳", std::move(secondary)), nullptr, false, std::nullopt, nullptr, medals);
}

// The rows leave out more than one part where they can, so the name reported also proves the order
// of the checks. The second row lacks both the reward and the primary action and must still name
// "reward".
TEST(ResultRecords, ContextRefusesMissingPartsInOrder) {
    auto stats = std::make_shared<BattleResultModalStats>("", 1, 1, 1);
    auto reward = std::make_shared<BattleResultModalReward>("", "");
    auto action = Action("");
    struct Case {
        bool stats, reward, primary, secondary;
        const char* param;
    };
    for (const Case& c :
         {Case{false, false, false, false, "stats"}, Case{true, false, false, true, "reward"},
          Case{true, true, false, false, "primaryAction"}, Case{true, true, true, false, "secondaryAction"}}) {
        try {
            BattleResultModalContext(MatchOutcome::Victory, MatchEndReason::None, MatchMode::Endless,
                                     c.stats ? stats : nullptr, c.reward ? reward : nullptr,
                                     c.primary ? action : nullptr, c.secondary ? action : nullptr);
            // This records the failure and lets the loop go on, where FAIL would return from the
            // test and hide the remaining rows.
            ADD_FAILURE() << c.param;
        } catch (const Platform::ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

// The last column serves two outcomes. Defeat and Playing share it, so an outcome that is neither
// a victory nor a draw reads as a failure in all four modes.
TEST(ResultTables, TitlesByModeAndOutcome) {
    struct Case {
        MatchMode mode;
        const char *victory, *draw, *other;
    };
    for (const Case& c : {Case{MatchMode::Coop, "合作完成", "合作結束", "合作失敗"},
                          Case{MatchMode::Versus, "對戰勝利", "勢均力敵", "對戰敗北"},
                          Case{MatchMode::Endless, "挑戰完成", "挑戰結束", "挑戰失敗"},
                          Case{MatchMode::Challenge, "試煉成功", "試煉結束", "試煉失敗"}}) {
        EXPECT_EQ(Modal::ResolveTitle(c.mode, MatchOutcome::Victory), c.victory);
        EXPECT_EQ(Modal::ResolveTitle(c.mode, MatchOutcome::Draw), c.draw);
        EXPECT_EQ(Modal::ResolveTitle(c.mode, MatchOutcome::Defeat), c.other);
        EXPECT_EQ(Modal::ResolveTitle(c.mode, MatchOutcome::Playing), c.other);
    }
}

// Four of the reasons give the same text whatever the outcome. RoundResult sets a victory apart
// from the rest, while None and JointReturn say nothing by themselves and fall back to a sentence
// for the outcome. The table takes no mode, so the co-op wordings checked in SoloAndCoopLayouts
// are not among its results.
TEST(ResultTables, ReasonsByEndAndOutcome) {
    struct Case {
        MatchEndReason reason;
        const char *victory, *draw, *defeat;
    };
    for (const Case& c : {
             Case{MatchEndReason::CoreIntegrityDepleted, "核心耐久歸零", "核心耐久歸零", "核心耐久歸零"},
             Case{MatchEndReason::Surrender, "已投降", "已投降", "已投降"},
             Case{MatchEndReason::DisconnectTimeout, "連線中斷", "連線中斷", "連線中斷"},
             Case{MatchEndReason::RoundResult, "戰鬥目標已完成", "回合結束", "回合結束"},
             Case{MatchEndReason::PopulationLimitExceeded, "怪物數量超出上限", "怪物數量超出上限", "怪物數量超出上限"},
             Case{MatchEndReason::None, "戰鬥目標已完成", "雙方平手", "本次戰鬥未完成"},
             Case{MatchEndReason::JointReturn, "戰鬥目標已完成", "雙方平手", "本次戰鬥未完成"},
         }) {
        EXPECT_EQ(Modal::ResolveReason(c.reason, MatchOutcome::Victory), c.victory);
        EXPECT_EQ(Modal::ResolveReason(c.reason, MatchOutcome::Draw), c.draw);
        EXPECT_EQ(Modal::ResolveReason(c.reason, MatchOutcome::Defeat), c.defeat);
    }
}

// Playing takes the defeat accent, in line with the titles, which treat it as a failure too.
TEST(ResultTables, Accents) {
    EXPECT_EQ(Modal::ResolveAccent(MatchOutcome::Victory), Color(0.46f, 1, 0.81f, 1));
    EXPECT_EQ(Modal::ResolveAccent(MatchOutcome::Draw), Color(0.34f, 0.49f, 0.72f, 1));
    EXPECT_EQ(Modal::ResolveAccent(MatchOutcome::Defeat), Color(0.69f, 0.66f, 1, 1));
    EXPECT_EQ(Modal::ResolveAccent(MatchOutcome::Playing), Color(0.69f, 0.66f, 1, 1));
    // The blend covers alpha as well as the three colour channels: half-way from 0 to (1, 0.5,
    // 0.2, 1) is (0.5, 0.25, 0.1, 0.5).
    const Color mid = Modal::Lerp({0, 0, 0, 0}, {1, 0.5f, 0.2f, 1}, 0.5f);
    EXPECT_EQ(mid, Color(0.5f, 0.25f, 0.1f, 0.5f));
}

class ResultModal : public Testing::ResultsCanvasTest {
protected:
};

// In each half the other argument is valid, so the name reported can come only from the null one.
TEST_F(ResultModal, NullArgumentsThrow) {
    const auto context = Context(MatchMode::Endless, MatchOutcome::Victory);
    try {
        Modal::Build(nullptr, &context, false);
        FAIL();
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "parent");
    }
    try {
        Modal::Build(&root, nullptr, false);
        FAIL();
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "context");
    }
}

// The endless rows show the shared reason table's text, while the co-op rows show their own. A
// co-op victory with no reason speaks of holding all 800 rounds, where the table would give
// "戰鬥目標已完成". A joint return reads the same for victory and defeat, so there only the title tells
// them apart.
TEST_F(ResultModal, SoloAndCoopLayouts) {
    struct Case {
        MatchMode mode;
        MatchOutcome outcome;
        MatchEndReason reason;
        const char* title;
        const char* reasonText;
    };
    const Case cases[] = {
        {MatchMode::Endless, MatchOutcome::Victory, MatchEndReason::RoundResult, "挑戰完成", "戰鬥目標已完成"},
        {MatchMode::Endless, MatchOutcome::Defeat, MatchEndReason::CoreIntegrityDepleted, "挑戰失敗", "核心耐久歸零"},
        {MatchMode::Coop, MatchOutcome::Victory, MatchEndReason::None, "合作完成", "已守住全部 800 回合"},
        {MatchMode::Coop, MatchOutcome::Defeat, MatchEndReason::CoreIntegrityDepleted, "合作失敗", "隊伍核心已失守"},
        {MatchMode::Coop, MatchOutcome::Victory, MatchEndReason::JointReturn, "合作完成",
         "雙方同意收隊，已結算本局進度"},
        {MatchMode::Coop, MatchOutcome::Defeat, MatchEndReason::JointReturn, "合作失敗",
         "雙方同意收隊，已結算本局進度"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto context = Context(c.mode, c.outcome, c.reason);
        Modal& view = Modal::Build(&root, &context, false);
        const bool coop = c.mode == MatchMode::Coop;
        EXPECT_EQ(view.Root()->Name(), "MatchResultOverlay");
        // Being the last child puts the overlay after whatever the parent already holds, and its
        // own canvas with an order of at least 200 lifts it over canvases sorted lower.
        EXPECT_EQ(view.Root()->SiblingIndex(), static_cast<int>(root.ChildCount()) - 1);
        EXPECT_GE(view.Root()->GetComponent<Canvas>()->SortingOrder(), 200);
        EXPECT_EQ(view.Root()->GetComponent<Image>()->GetColor(), Modal::Scrim);
        EXPECT_EQ(view.Card()->Name(), "MatchResultCard");
        EXPECT_EQ(view.Title()->GetText(), c.title);
        // The inks the contrast check vets for the header they stand on.
        EXPECT_EQ(view.Title()->GetColor(), Modal::TitleInk(c.mode, c.outcome));
        EXPECT_EQ(view.Reason()->GetText(), c.reasonText);
        EXPECT_EQ(view.Reason()->GetColor(), Modal::ReasonInk(c.mode, c.outcome));
        EXPECT_EQ(view.Title()->GetNode().Parent()->Name(), "MatchResultHeader");
        // The two layouts share node names but not proportions: the co-op statistics reach up to
        // 0.454 of their parent and the solo ones to 0.435.
        EXPECT_EQ(view.StatsRoot()->Transform().AnchorMax().y, coop ? 0.454f : 0.435f);
        EXPECT_EQ(TextOf(view.StatsRoot(), "ResultStatProgress/Label"), "回合");
        EXPECT_EQ(TextOf(view.StatsRoot(), "ResultStatProgress/Value"), "12");
        EXPECT_EQ(TextOf(view.StatsRoot(), "ResultStatKills/Value"), "3,456");
        EXPECT_EQ(TextOf(view.StatsRoot(), "ResultStatDamage/Label"), "總傷害");
        // 45678.4 loses its fraction and gets no thousands separator here, though the kills beside
        // it do ("3,456"). The trial layout formats the same damage as "45,678".
        EXPECT_EQ(TextOf(view.StatsRoot(), "ResultStatDamage/Value"), "45678");
        EXPECT_EQ(TextOf(view.RewardRoot(), "RewardValue"), "無");
        EXPECT_EQ(view.PrimaryButton()->GetNode().Name(), "ResultPrimary");
        EXPECT_EQ(view.SecondaryButton()->GetNode().Name(), "ResultLobby");
        // Endless takes the illustrated buttons, co-op the trial ones.
        EXPECT_EQ(view.PrimaryButton()->GetNode().FindChild("Artwork") != nullptr, !coop);
        // The last argument of Build was false, so no entrance tween may be attached.
        EXPECT_EQ(view.Root()->GetComponent<MatchResultEntranceTween>(), nullptr);
        // The overlay goes at once, so the next row builds under a root that no longer holds it.
        view.Root()->DestroyImmediate();
    }
}

// The size depends on the length of the ungrouped damage text: the seven digits of 1234567 keep
// 44, the eight of 12345678 drop to 30. Both values lie below 2^24, so a float holds them exactly
// and no digit is lost before formatting.
TEST_F(ResultModal, LongStatValuesTakeTheSmallerSize) {
    const auto shortContext = Context(MatchMode::Endless, MatchOutcome::Victory, MatchEndReason::None, nullptr, nullptr,
                                      std::nullopt, 1234567.0f);
    Modal& small = Modal::Build(&root, &shortContext, false);
    EXPECT_EQ(small.StatsRoot()->Find("ResultStatDamage/Value")->GetComponent<Text>()->FontSize(), 44.0f);
    const auto longContext = Context(MatchMode::Endless, MatchOutcome::Victory, MatchEndReason::None, nullptr, nullptr,
                                     std::nullopt, 12345678.0f);
    Modal& large = Modal::Build(&root, &longContext, false);
    EXPECT_EQ(large.StatsRoot()->Find("ResultStatDamage/Value")->GetComponent<Text>()->FontSize(), 30.0f);
}

// Having medals, even zero of them, changes the wording: "試煉成功" becomes "演武成功", and a defeat reads
// "演武結束" where it would otherwise read "試煉失敗". The title colour depends only on victory, so a draw
// and a defeat are both plum.
TEST_F(ResultModal, TrialLayout) {
    struct Case {
        MatchOutcome outcome;
        std::optional<int32_t> medals;
        const char* title;
        Color titleColor;
        // A victory with medals shows between one and three stars, so 0 medals still give 1 and 7
        // give 3. A defeat shows none, even with 2 medals.
        int stars;
    };
    const Color gold = Color::FromBytes(131, 71, 16), plum = Color::FromBytes(92, 53, 78);
    const Case cases[] = {
        {MatchOutcome::Victory, std::nullopt, "試煉成功", gold, 0},
        {MatchOutcome::Defeat, std::nullopt, "試煉失敗", plum, 0},
        {MatchOutcome::Draw, std::nullopt, "試煉結束", plum, 0},
        {MatchOutcome::Victory, 0, "演武成功", gold, 1},
        {MatchOutcome::Victory, 1, "演武成功", gold, 1},
        {MatchOutcome::Victory, 3, "演武成功", gold, 3},
        {MatchOutcome::Victory, 7, "演武成功", gold, 3},
        {MatchOutcome::Defeat, 2, "演武結束", plum, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::to_string(c.medals.value_or(-1)));
        const auto context =
            Context(MatchMode::Challenge, c.outcome, MatchEndReason::CoreIntegrityDepleted, nullptr, nullptr, c.medals);
        Modal& view = Modal::Build(&root, &context, true);
        EXPECT_EQ(view.Title()->GetText(), c.title);
        EXPECT_EQ(view.Title()->GetColor(), c.titleColor);
        EXPECT_EQ(view.Reason()->GetText(), "核心耐久歸零");
        EXPECT_EQ(view.Card()->Name(), "MatchResultCard");
        Node* header = view.Title()->GetNode().Parent();
        EXPECT_EQ(TextOf(header, "TrialStage"), "星核試煉之塔");
        EXPECT_EQ(TextOf(view.StatsRoot(), "ResultStatProgress/Value"), "12");
        EXPECT_EQ(TextOf(view.StatsRoot(), "ResultStatKills/Label"), "擊敗數");
        EXPECT_EQ(TextOf(view.StatsRoot(), "ResultStatDamage/Value"), "45,678");
        // The tile colour has two states only: a draw shares the darker tone of a defeat.
        EXPECT_EQ(view.StatsRoot()->Find("ResultStatDamage")->GetComponent<Image>()->GetColor(),
                  c.outcome == MatchOutcome::Victory ? Color::FromBytes(32, 76, 73) : Color::FromBytes(62, 55, 78));
        EXPECT_EQ(TextOf(view.RewardRoot(), "RewardLabel"), "本局獎勵");
        // The award node follows the presence of the medals, not the number of stars. The defeat
        // with 2 medals therefore has the node but no star in it.
        Node* award = view.RewardRoot()->FindDescendant("ExhibitionAward", false);
        EXPECT_EQ(award != nullptr, c.medals.has_value());
        // Stars are counted by name from AwardStar0 up to the first one missing. The test on award
        // comes first because rows without medals have no node to search.
        int stars = 0;
        while (award && award->FindChild("AwardStar" + std::to_string(stars))) ++stars;
        EXPECT_EQ(stars, c.stars);
        // A lone star is centred at (0.5, 0.545) and reaches 0.295 to either side, so its left
        // edge is at 0.205 and its top at 0.84.
        if (c.stars == 1) {
            Node* star = award->FindChild("AwardStar0");
            EXPECT_NEAR(star->Transform().AnchorMin().x, 0.5f - 0.295f, 1e-5f);
            EXPECT_NEAR(star->Transform().AnchorMax().y, 0.545f + 0.295f, 1e-5f);
        }
        // Three stars are smaller, with a half-size of 0.194. The middle one's centre is at 0.545
        // and the left one's at 0.445, which puts their lower edges at 0.351 and 0.251. The right
        // one is centred at x 0.73 and starts at 0.536.
        if (c.stars == 3) {
            // The middle star is raised.
            EXPECT_NEAR(award->FindChild("AwardStar1")->Transform().AnchorMin().y, 0.545f - 0.194f, 1e-5f);
            EXPECT_NEAR(award->FindChild("AwardStar0")->Transform().AnchorMin().y, 0.445f - 0.194f, 1e-5f);
            EXPECT_NEAR(award->FindChild("AwardStar2")->Transform().AnchorMin().x, 0.5f + 0.23f - 0.194f, 1e-5f);
        }
        EXPECT_EQ(view.Root()->GetComponent<MatchResultEntranceTween>() != nullptr, true);
        // Nothing in the statistics takes a touch.
        std::vector<Graphic*> graphics;
        view.StatsRoot()->GetComponentsInChildren(graphics, true);
        for (Graphic* g : graphics) EXPECT_FALSE(g->RaycastTarget()) << g->GetNode().Name();
        view.Root()->DestroyImmediate();
    }
}

// 3895187 is below 2^24 and so exact as a float, which means the separator is all that can differ
// between the rows. Vietnamese groups with dots, the other two languages with commas.
TEST_F(ResultModal, TheTrialDamageIsGroupedTheLanguagesWay) {
    const auto context = Context(MatchMode::Challenge, MatchOutcome::Victory, MatchEndReason::CoreIntegrityDepleted,
                                 nullptr, nullptr, std::nullopt, 3895187.0f);
    const struct {
        const char* language;
        const char* damage;
    } cases[] = {{"vi", "3.895.187"}, {"en", "3,895,187"}, {"zh-Hant", "3,895,187"}};
    for (const auto& c : cases) {
        // The language has to be selected before Build, since the formatted text is read straight
        // after it. The one context serves all three rows, so the grouping is done when the modal
        // is built and not stored in the record.
        UI::GameLanguage::Select(c.language);
        Modal& view = Modal::Build(&root, &context, true);
        EXPECT_EQ(TextOf(view.StatsRoot(), "ResultStatDamage/Value"), c.damage) << c.language;
        view.Root()->DestroyImmediate();
    }
    // The selection is shared by the whole program, so it is put back for tests that expect the
    // source language's texts.
    UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
}

TEST_F(ResultModal, TheFirstChoiceIsTheOnlyOne) {
    // Between them these modes cover the illustrated buttons, the co-op ones and the trial layout,
    // so the lock is tested on three ways of building the buttons.
    for (MatchMode mode : {MatchMode::Endless, MatchMode::Coop, MatchMode::Challenge}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The callbacks capture these counters by reference, so they are declared before the modal
        // and outlive it.
        int primary = 0, secondary = 0;
        const auto context = Context(
            mode, MatchOutcome::Defeat, MatchEndReason::CoreIntegrityDepleted, [&] { ++primary; },
            [&] { ++secondary; });
        Modal& view = Modal::Build(&root, &context, false);
        view.PrimaryButton()->Press();
        view.SecondaryButton()->Press();
        // Even a click that slips past the locks does nothing.
        view.SecondaryButton()->OnClick().Raise();
        // Raising the event directly skips the button's own interactable test. Without a guard in
        // the click handling itself, primary would reach 2 here.
        view.PrimaryButton()->OnClick().Raise();
        EXPECT_EQ(primary, 1);
        EXPECT_EQ(secondary, 0);
        // The lock is set on the group and on both buttons, so neither choice still reports itself
        // as available after the first press.
        EXPECT_FALSE(view.Root()->GetComponent<CanvasGroup>()->Interactable());
        EXPECT_FALSE(view.PrimaryButton()->Interactable());
        EXPECT_FALSE(view.SecondaryButton()->Interactable());
        view.Root()->DestroyImmediate();
    }
}

// Calling an empty std::function throws, so the click must test for a callback before it invokes
// one. The lock must not depend on that test: the modal closes to further input even when there is
// nothing to call.
TEST_F(ResultModal, NullCallbacksOnlyLockTheModal) {
    const auto context = Context(MatchMode::Endless, MatchOutcome::Victory);
    Modal& view = Modal::Build(&root, &context, false);
    view.SecondaryButton()->Press();
    EXPECT_FALSE(view.Root()->GetComponent<CanvasGroup>()->Interactable());
}

} // namespace
} // namespace Pelloran::Screens::Battle
