// The versus result: its layout, the trophy receipt, the later server updates and the trophy count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/duel_paper_inset.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/battle/results/battle_result_trophy_animation.h"
#include "screens/battle/results/match_result_entrance_tween.h"
#include "screens/battle/results/result_advice.h"
#include "tests/screens/battle/results/results_canvas_fixture.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "visuals/balls/sky_fanfare.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchEndReason;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;
using Modal = BattleResultModalView;
using Trophies = BattleResultTrophyAnimation;

// Progress outside 0 to 1 is clamped, so 2 gives the full delta and -1 gives none. Two rows
// traced: 3 at 0.1 is 3 * (1 - 0.729) = 0.813, shown as 1, and 1234 at 0.5 is 1234 * 0.875 =
// 1079.75, shown as 1080. A loss takes the same steps with the sign turned round.
TEST(TrophyCount, EasesOutAndRoundsHalvesToEven) {
    struct Case {
        int32_t delta;
        float progress;
        int32_t shown;
    };
    // 1 - (1 - p)^3 of the delta: +3 steps as the curve passes 1/6, 1/2 and 5/6 of the way.
    for (const Case& c : {Case{3, 0, 0}, Case{3, 0.05f, 0}, Case{3, 0.1f, 1}, Case{3, 0.3f, 2}, Case{3, 0.5f, 3},
                          Case{3, 1, 3}, Case{-3, 0.1f, -1}, Case{-3, 0.3f, -2}, Case{-3, 1, -3}, Case{0, 0.5f, 0},
                          Case{1234, 0.5f, 1080}, Case{1234, 1, 1234}, Case{4, 0.5f, 4}, Case{4, 1.0f / 3, 3},
                          Case{2, 1 - 0.5f, 2}, Case{3, 2, 3}, Case{3, -1, 0}})
        EXPECT_EQ(Trophies::ShownDelta(c.delta, c.progress), c.shown) << c.delta << " at " << c.progress;
    // Half-way (0.875 of the delta) lands 12 on 10.5 and 4 on 3.5: halves go to the even neighbour.
    EXPECT_EQ(Trophies::ShownDelta(12, 0.5f), 10);
    // -12 * 0.875 is exactly -10.5 in binary floating point, so this is a true tie and not a
    // rounding accident. Rounding halves away from zero would give 11 and -11 for this pair.
    EXPECT_EQ(Trophies::ShownDelta(-12, 0.5f), -10);
}

// The unnamed namespace keeps this helper local to its translation unit, so the one of the same
// name in the modal's own tests does not clash with it.
std::shared_ptr<const BattleResultModalAction> Action(std::string label, std::function<void()> invoke = nullptr) {
    return std::make_shared<BattleResultModalAction>(label, std::move(invoke));
}

// The delta is worked out from the totals, so the record's check that the three agree cannot fail
// here: 1180 and 1205 give 25. Both totals must still be zero or more.
std::shared_ptr<const BattleResultTrophySettlement> Settled(int32_t before, int32_t after) {
    return std::make_shared<BattleResultTrophySettlement>(before, after, after - before);
}

// The last two arguments choose what the trophy row says. No settlement and not awaiting means a
// practice match, no settlement but awaiting means the receipt is still to come, and a settlement
// brings the numbers themselves. The reason is the same for all outcomes, so differences between
// rows come from the outcome alone.
BattleResultModalContext Versus(MatchOutcome outcome, std::shared_ptr<const BattleResultTrophySettlement> settled,
                                bool awaiting) {
    return BattleResultModalContext(outcome, MatchEndReason::CoreIntegrityDepleted, MatchMode::Versus,
                                    std::make_shared<BattleResultModalStats>("", 9, 1234, 5678.0f),
                                    std::make_shared<BattleResultModalReward>("本局獎勵", "金幣 +120"),
                                    Action("再戰一場"), Action("返回大廳"), std::move(settled), awaiting);
}

class VersusResult : public Testing::ResultsCanvasTest {
protected:
    // The count is a component on the delta text's own node. It is null until a count has been
    // started, which the tests use to prove that none was.
    static Trophies* Count(const Modal& view) { return view.TrophyDelta()->GetNode().GetComponent<Trophies>(); }
};

TEST_F(VersusResult, LayoutByOutcome) {
    struct Case {
        MatchOutcome outcome;
        const char* title;
        bool victory;
        Color glow;
    };
    // The glow keeps one hue for all outcomes and differs in alpha only: 0.26 for a victory and
    // 0.08 for a defeat or a draw. The animation tests further down use these two as its resting
    // values.
    for (const Case& c : {Case{MatchOutcome::Victory, "對戰勝利", true, {1, 0.95f, 0.68f, 0.26f}},
                          Case{MatchOutcome::Defeat, "對戰敗北", false, {1, 0.95f, 0.68f, 0.08f}},
                          Case{MatchOutcome::Draw, "勢均力敵", false, {1, 0.95f, 0.68f, 0.08f}}}) {
        const auto context = Versus(c.outcome, nullptr, false);
        Modal& view = Modal::Build(&root, &context, false);
        Node* overlay = view.Root();
        ASSERT_EQ(overlay->Name(), "MatchResultOverlay");
        EXPECT_TRUE(view.IsVersus());
        // A white tint leaves the backdrop art in its own colours, where the other layouts lay a
        // scrim over the screen.
        EXPECT_EQ(overlay->GetComponent<Image>()->GetColor(), Color::White());
        ASSERT_NE(overlay->Find("ResultSafeArea/ResultPaper/GiltEdge"), nullptr);
        EXPECT_EQ(view.Card()->Transform().AnchorMin(), Vector2(0.055f, 0.025f));
        EXPECT_EQ(view.Title()->GetText(), c.title);
        EXPECT_EQ(view.Title()->GetColor(), Color(0, 0, 0, 1));
        EXPECT_EQ(view.Reason()->GetText(), "核心耐久歸零");
        // With no settlement and nothing awaited the caption says that practice does not affect
        // trophies. The delta text exists but is inactive, so it can be switched on if a receipt
        // is applied later.
        EXPECT_EQ(TextOf(view.Card(), "TrophySummary/TrophyCaption"), "練習對戰 · 不影響獎盃");
        EXPECT_FALSE(view.TrophyDelta()->GetNode().ActiveSelf());
        EXPECT_EQ(view.TrophyGlow()->GetColor(), c.glow);
        EXPECT_EQ(view.TrophyGlow()->GetNode().Transform().AnchorMax(), Vector2(0.215f, 0.96f));
        // A draw is toned down just like a defeat, on the icon and on the header.
        EXPECT_EQ(view.TrophyIcon()->GetComponent<Image>()->GetColor(),
                  c.victory ? Color::White() : Color(0.71f, 0.78f, 0.94f, 1));
        Image* header = view.Card()->FindChild("MatchResultHeader")->GetComponent<Image>();
        EXPECT_EQ(header->GetColor(), c.victory ? Color::White() : Color(0.78f, 0.79f, 1, 1));
        // Three chips in the versus accent, each with its paper inset first.
        struct Chip {
            const char *name, *label, *value;
        };
        for (const Chip& chip : {Chip{"ResultStatProgress", "回合", "9"}, Chip{"ResultStatKills", "擊敗數", "1,234"},
                                 Chip{"ResultStatDamage", "總傷害", "5678"}}) {
            Node* node = view.StatsRoot()->FindChild(chip.name);
            // This has to be an ASSERT, because the lines below dereference the node.
            ASSERT_NE(node, nullptr) << chip.name;
            // Siblings are drawn in order, so the inset must be child 0. Further back in the list
            // it would cover the label and the value.
            EXPECT_EQ(node->Child(0).Name(), "WhiteInset");
            EXPECT_NE(node->Child(0).GetComponent<DuelPaperInset>(), nullptr);
            EXPECT_EQ(TextOf(node, "Label"), chip.label);
            // As in the solo layout, the kills are grouped ("1,234") and the damage is not
            // ("5678").
            EXPECT_EQ(TextOf(node, "Value"), chip.value);
            EXPECT_EQ(node->FindChild("Value")->GetComponent<Text>()->GetColor(), Color(0, 0, 0, 1));
        }
        EXPECT_EQ(view.StatsRoot()->FindChild("ResultStatKills")->Transform().AnchorMin(), Vector2(0.35f, 0.28f));
        EXPECT_EQ(TextOf(view.RewardRoot(), "RewardValue"), "金幣 +120");
        // The context does carry a reward label, but the versus layout makes no label node for it
        // and shows the value alone.
        EXPECT_EQ(view.RewardRoot()->FindChild("RewardLabel"), nullptr);
        // The primary button ends at 0.49 and the secondary starts at 0.51, which leaves a gap of
        // 0.02 of the row between them.
        EXPECT_EQ(view.PrimaryButton()->GetNode().Transform().AnchorMax(), Vector2(0.49f, 1));
        EXPECT_EQ(view.SecondaryButton()->GetNode().Transform().AnchorMin(), Vector2(0.51f, 0));
        EXPECT_EQ(view.Card()->FindChild("MatchResultHeader")->Child(0).Name(), "WhiteInset");
        EXPECT_EQ(VersusResult::Count(view), nullptr);
        EXPECT_EQ(overlay->GetComponent<MatchResultEntranceTween>(), nullptr);
        overlay->Destroy();
    }
    // Here a draw has art of its own and does not share that of a defeat, as it does for the
    // tints. Playing falls back to the defeat art.
    EXPECT_EQ(Modal::VersusArt(MatchOutcome::Victory), "UI/BattlePresentation/VictoryBackdrop");
    EXPECT_EQ(Modal::VersusArt(MatchOutcome::Draw), "UI/BattlePresentation/EntryBackdrop");
    EXPECT_EQ(Modal::VersusArt(MatchOutcome::Defeat), "UI/BattlePresentation/DefeatBackdrop");
    EXPECT_EQ(Modal::VersusArt(MatchOutcome::Playing), "UI/BattlePresentation/DefeatBackdrop");
}

// The same settlement is built twice and only the entrance flag differs. Without it the modal
// shows +25 (1205 - 1180) and 1,205 and makes no count component. With it a count is attached and
// waits at its start.
TEST_F(VersusResult, ASettlementInTheContextWithoutEntranceShowsTheFinalNumbersAtOnce) {
    const auto context = Versus(MatchOutcome::Victory, Settled(1180, 1205), false);
    Modal& view = Modal::Build(&root, &context, false);
    EXPECT_TRUE(view.TrophyDelta()->GetNode().ActiveSelf());
    EXPECT_EQ(view.TrophyDelta()->GetText(), "+25");
    EXPECT_EQ(view.TrophyTotal()->GetText(), "1,205");
    EXPECT_EQ(view.TrophyCaption()->GetText(), "目前獎盃");
    EXPECT_EQ(view.TrophyCaption()->GetNode().Transform().AnchorMin(), Vector2(0.42f, 0.14f));
    EXPECT_EQ(view.TrophyCaption()->GetNode().Transform().AnchorMax(), Vector2(0.66f, 0.86f));
    EXPECT_EQ(Count(view), nullptr);

    const auto entering = Versus(MatchOutcome::Victory, Settled(1180, 1205), false);
    Modal& played = Modal::Build(&root, &entering, true);
    ASSERT_NE(Count(played), nullptr);
    // At progress 0 the shown delta is 0 and the total is the one from before the match. No frame
    // has run yet, so Build itself must write these starting texts or the final numbers would
    // flash up first.
    EXPECT_EQ(played.TrophyDelta()->GetText(), "0");
    EXPECT_EQ(played.TrophyTotal()->GetText(), "1,180");
    EXPECT_NE(played.Root()->GetComponent<MatchResultEntranceTween>(), nullptr);
}

// The laurels need four things together: a victory, a show set in the scope, the entrance, and a
// quality level that is not reduced. The first two rows meet them all, and the other five each
// break exactly one.
TEST_F(VersusResult, AVictoryWithEntrancePlaysTheLaurelsOfTheNearestVictoryShowOnce) {
    struct Case {
        MatchOutcome outcome;
        int32_t code; // of the scope above the battle screen
        bool entrance, reduced;
        int32_t style; // 0: no laurels
    };
    // 4 << 9 is 2048. The first row adds 2 in the low bits, making 2050, and must still read style
    // 4, so the bits of other slots have to be masked off.
    const int32_t show4 = 4 << 9; // slot 3 (victory show) holds item 4
    for (const Case& c :
         {Case{MatchOutcome::Victory, show4 | 2, true, false, 4}, Case{MatchOutcome::Victory, 5 << 9, true, false, 5},
          Case{MatchOutcome::Victory, 2, true, false, 0}, // only another slot is set
          Case{MatchOutcome::Victory, show4, false, false, 0}, Case{MatchOutcome::Victory, show4, true, true, 0},
          Case{MatchOutcome::Defeat, show4, true, false, 0}, Case{MatchOutcome::Draw, show4, true, false, 0}}) {
        Node& scope = root.CreateChild("Harbor");
        // The style goes on the outer node and the modal is built under the inner one, so the
        // lookup has to climb the parents to find it. It is applied before Build because the
        // laurels are looked for right after, with no frame in between.
        Visuals::SkyStyle::Apply(&scope, c.code);
        Node& screen = scope.CreateChild("BattleSandboxScreen");
        // The quality level belongs to the engine, so it is set anew for each row and put back
        // after the loop. Otherwise the reduced row would also suppress the laurels of rows after
        // it.
        engine.SetQualityLevel(c.reduced ? 0 : Platform::Engine::DefaultQualityLevel);
        const auto context = Versus(c.outcome, nullptr, false);
        Modal& view = Modal::Build(&screen, &context, c.entrance);
        Node* laurels = view.Root()->FindChild("LaurelsOfVictory");
        ASSERT_EQ(laurels != nullptr, c.style > 0) << c.code << " " << c.entrance;
        if (laurels) {
            const Visuals::SkyFanfare* fanfare = laurels->GetComponent<Visuals::SkyFanfare>();
            ASSERT_NE(fanfare, nullptr);
            EXPECT_EQ(fanfare->Style(), c.style);
            // The fanfare component is able to repeat, so the single showing has to be asked for.
            EXPECT_FALSE(fanfare->Repeat());
            EXPECT_EQ(&view.Root()->Child(view.Root()->ChildCount() - 1), laurels) << "over the whole modal";
        }
        // The modal hangs below the scope, so this removes the screen and the overlay along with
        // it.
        scope.DestroyImmediate();
    }
    engine.SetQualityLevel(Platform::Engine::DefaultQualityLevel);
}

TEST_F(VersusResult, AwaitingStatusThenSettlementCountsOnUnscaledTime) {
    const auto context = Versus(MatchOutcome::Defeat, nullptr, true);
    Modal& view = Modal::Build(&root, &context, false);
    EXPECT_EQ(view.TrophyCaption()->GetText(), "獎盃結算同步中");
    // A blank status is ignored and leaves the text that was there, while any other is trimmed and
    // shown. An empty server message thus cannot wipe the caption.
    view.RefreshTrophySettlementStatus("   ");
    EXPECT_EQ(view.TrophyCaption()->GetText(), "獎盃結算同步中");
    view.RefreshTrophySettlementStatus("  獎盃結算已同步 ");
    EXPECT_EQ(view.TrophyCaption()->GetText(), "獎盃結算已同步");
    // A null receipt changes nothing and is not recorded as applied, so a real one can still
    // follow.
    view.RefreshTrophySettlement(nullptr);
    EXPECT_EQ(view.AppliedSettlement(), nullptr);

    // A receipt that arrives after Build starts the count even though the modal was built without
    // an entrance. The flag only decides what happens to a settlement already in the context.
    view.RefreshTrophySettlement(Settled(2000, 1997));
    EXPECT_TRUE(view.TrophyDelta()->GetNode().ActiveSelf());
    EXPECT_EQ(view.TrophyCaption()->GetText(), "目前獎盃");
    EXPECT_EQ(view.TrophyDelta()->GetText(), "0");
    EXPECT_EQ(view.TrophyTotal()->GetText(), "2,000");
    // Once a settlement is applied, a late status no longer replaces the caption, because the row
    // now shows the trophy total.
    view.RefreshTrophySettlementStatus("上傳佇列中");
    EXPECT_EQ(view.TrophyCaption()->GetText(), "目前獎盃");

    Trophies* count = Count(view);
    ASSERT_NE(count, nullptr);
    const float half = Trophies::DurationSeconds / 2;
    // A slow battle speed must not slow the receipt.
    engine.SetTimeScale(0.25f);
    // On scaled time the count would have reached only a quarter of this. Half-way the curve is at
    // 0.875, so -3 becomes -2.625 and shows as -3 with 1,997, the final numbers, while the count
    // is still running.
    engine.Frame(half);
    EXPECT_FLOAT_EQ(count->Elapsed(), half);
    EXPECT_EQ(view.TrophyDelta()->GetText(), "-3");
    EXPECT_EQ(view.TrophyTotal()->GetText(), "1,997");

    // The same receipt again does not restart; a different one does, from its own start.
    view.RefreshTrophySettlement(Settled(2000, 1997));
    EXPECT_FLOAT_EQ(count->Elapsed(), half);
    view.RefreshTrophySettlement(Settled(2000, 2010));
    // The existing component is reused. A second one on the same node would write to the same
    // texts as the first.
    EXPECT_EQ(Count(view), count);
    EXPECT_FLOAT_EQ(count->Elapsed(), 0);
    EXPECT_EQ(view.TrophyDelta()->GetText(), "0");
    // One long frame must end exactly on the settled numbers and not overshoot. The count then
    // switches itself off.
    engine.Frame(2.0f);
    EXPECT_FALSE(count->Enabled());
    EXPECT_EQ(view.TrophyDelta()->GetText(), "+10");
    EXPECT_EQ(view.TrophyTotal()->GetText(), "2,010");
}

// Stepping the count by hand fixes its progress without running a frame, so nothing else on the
// modal moves. The disable then comes at a known point in the middle of the run.
TEST_F(VersusResult, DisablingMidRunLeavesTheSettledNumbersAndRestoresIconAndGlow) {
    const auto context = Versus(MatchOutcome::Victory, Settled(100, 1300), false);
    Modal& view = Modal::Build(&root, &context, true);
    Trophies* count = Count(view);
    ASSERT_NE(count, nullptr);
    const Color glow = view.TrophyGlow()->GetColor();
    count->Step(0.2f);
    const float p = 0.2f / Trophies::DurationSeconds;
    // The icon swings through three half-waves that shrink as p grows: the scale is back at 1 for
    // p = 0, 1/3, 2/3 and 1, and never strays from it by more than 0.095. The glow makes a single
    // half-wave, from 0.26 up to 0.44 at p = 0.5 and back. Both end at rest, so finishing causes
    // no jump.
    EXPECT_NEAR(view.TrophyIcon()->Transform().LocalScale().x, 1 + 0.095f * (1 - p) * std::sin(3 * 3.14159265f * p),
                1e-5f);
    EXPECT_NEAR(view.TrophyGlow()->GetColor().a, 0.26f + 0.18f * std::sin(3.14159265f * p), 1e-5f);
    // Disabling jumps to the end: the delta is 1300 - 100 = +1,200, whatever had been shown so
    // far. A modal hidden half-way is therefore never left with a false total.
    count->SetEnabled(false);
    EXPECT_EQ(view.TrophyDelta()->GetText(), "+1,200");
    EXPECT_EQ(view.TrophyTotal()->GetText(), "1,300");
    EXPECT_EQ(view.TrophyIcon()->Transform().LocalScale().x, 1.0f);
    // The comparison is exact, since the resting colour has to be put back and not merely
    // approached.
    EXPECT_EQ(view.TrophyGlow()->GetColor(), glow);
}

TEST_F(VersusResult, AConfirmedVictoryReskinsDismissesTheAdviceAndPulsesTheRestOfTheCount) {
    const auto context = Versus(MatchOutcome::Defeat, nullptr, true);
    Modal& view = Modal::Build(&root, &context, false);
    // Stands in for the advice the defeat carried.
    struct Advice final : ResultAdvice {
        // It only counts the calls and does not remove itself, so the pointer kept below stays
        // usable after the dismissal.
        void Dismiss() override { ++dismissals; }
        int dismissals = 0;
    };
    Advice* sheet = &view.Root()->AddComponent<Advice>();

    view.RefreshTrophySettlement(Settled(500, 530));
    Trophies* count = Count(view);
    count->Step(Trophies::DurationSeconds * 0.25f);
    // The count of a defeat moves the numbers only. At a quarter of the way a victory would
    // already show a larger icon and a brighter glow.
    EXPECT_EQ(view.TrophyIcon()->Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(view.TrophyGlow()->GetColor().a, 0.08f);

    // Confirming the outcome already shown does nothing, so the advice for the defeat stays up.
    view.RefreshConfirmedOutcome(MatchOutcome::Defeat);
    EXPECT_EQ(sheet->dismissals, 0);
    // A changed outcome renews the title, reason, icon and header, and closes the advice, which no
    // longer fits a victory. The reason becomes "戰果已確認" because the old one described how the
    // match was lost.
    view.RefreshConfirmedOutcome(MatchOutcome::Victory);
    EXPECT_EQ(sheet->dismissals, 1);
    EXPECT_EQ(view.ShownOutcome(), MatchOutcome::Victory);
    EXPECT_EQ(view.Title()->GetText(), "對戰勝利");
    EXPECT_EQ(view.Reason()->GetText(), "戰果已確認");
    EXPECT_EQ(view.TrophyIcon()->GetComponent<Image>()->GetColor(), Color::White());
    EXPECT_EQ(view.Card()->FindChild("MatchResultHeader")->GetComponent<Image>()->GetColor(), Color::White());
    // No time has passed since the step, so p is still 0.25: the pulse joins the running count
    // where it stands and does not restart it. That gives a glow alpha of about 0.387 and an icon
    // scale of about 1.050.
    const float p = 0.25f;
    EXPECT_TRUE(count->Victory());
    EXPECT_NEAR(view.TrophyGlow()->GetColor().a, 0.26f + 0.18f * std::sin(3.14159265f * p), 1e-5f);
    EXPECT_NEAR(view.TrophyIcon()->Transform().LocalScale().x, 1 + 0.095f * (1 - p) * std::sin(3 * 3.14159265f * p),
                1e-5f);
    engine.Frame(2.0f);
    // The glow settles at the victory's 0.26 and not at the 0.08 the count began with, so the
    // re-skin must also replace the resting colour that the animation returns to.
    EXPECT_NEAR(view.TrophyGlow()->GetColor().a, 0.26f, 1e-6f);
    EXPECT_EQ(view.TrophyDelta()->GetText(), "+30");

    // A later confirmation back to a defeat re-skins once more; the settled numbers stay.
    view.RefreshConfirmedOutcome(MatchOutcome::Defeat);
    EXPECT_EQ(view.Title()->GetText(), "對戰敗北");
    // The glow follows the outcome even after the count has finished. The +30 comes from the
    // receipt and not from the outcome, so it stays although the title reads as a defeat.
    EXPECT_NEAR(view.TrophyGlow()->GetColor().a, 0.08f, 1e-6f);
    EXPECT_EQ(view.TrophyDelta()->GetText(), "+30");
}

} // namespace
} // namespace Pelloran::Screens::Battle
