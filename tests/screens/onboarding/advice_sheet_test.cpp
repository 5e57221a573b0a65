// The advice sheet on a lost result: narrowed buttons, the tab between them, the sheet, the dismissal.
#include "screens/onboarding/advice_sheet.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/profile/field_report.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::UI {
namespace {

using Core::Match::MatchEndReason;
using Core::Match::MatchMode;
using Core::Match::MatchOutcome;
using Platform::Vector2;
using namespace Platform::Ui;

class AdviceOnResult : public ::testing::Test {
protected:
    AdviceOnResult() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(720, 1280);
        root.AddComponent<Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {720, 1280});
        UiKit::Attach({&engine, nullptr, nullptr});
        GameLanguage::Select("zh-Hant");
        report.Mode = static_cast<int32_t>(MatchMode::Endless);
        report.Outcome = static_cast<int32_t>(MatchOutcome::Defeat);
        report.Reason = static_cast<int32_t>(MatchEndReason::CoreIntegrityDepleted);
        report.BossLeaks = 2;
        report.Heroes = {{"archer", 2, 3, 1, 400}};
        context = std::make_unique<BattleResultModalContext>(
            MatchOutcome::Defeat, MatchEndReason::CoreIntegrityDepleted, MatchMode::Endless,
            std::make_shared<BattleResultModalStats>("", 3, 4, 5), std::make_shared<BattleResultModalReward>("", ""),
            std::make_shared<BattleResultModalAction>("再次挑戰", [this] { ++retries; }),
            std::make_shared<BattleResultModalAction>("返回大廳", nullptr));
    }
    ~AdviceOnResult() override { UiKit::Detach(); }
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Core::Profile::FieldReport report;
    std::unique_ptr<BattleResultModalContext> context;
    int retries = 0;
};

TEST_F(AdviceOnResult, TheTabSitsBetweenTheNarrowedButtonsAndDismissGivesThemBack) {
    BattleResultModalView& view = BattleResultModalView::Build(&root, context.get(), false);
    EXPECT_EQ(AdviceSheet::Attach(view, nullptr), nullptr);
    std::shared_ptr<const BattleAdvice> advice = BattleAdvice::From(&report, nullptr, false, false);
    ASSERT_NE(advice, nullptr);
    AdviceSheet* sheet = AdviceSheet::Attach(view, advice);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(view.Root()->GetComponent<AdviceSheet>(), sheet);
    EXPECT_EQ(view.PrimaryButton()->GetNode().Transform().AnchorMax(), Vector2(0.345f, 1));
    EXPECT_EQ(view.SecondaryButton()->GetNode().Transform().AnchorMin(), Vector2(0.655f, 0));
    Button* tab = sheet->Tab();
    ASSERT_NE(tab, nullptr);
    EXPECT_GT(tab->GetNode().Transform().AnchorMin().x, 0.345f);
    EXPECT_LT(tab->GetNode().Transform().AnchorMax().x, 0.655f);

    EXPECT_FALSE(sheet->Open());
    tab->Press();
    EXPECT_TRUE(sheet->Open());
    EXPECT_EQ(sheet->Sheet()->Find("AdviceFact")->GetComponent<Text>()->GetText(), "首領穿過防線 2 次。");
    EXPECT_EQ(retries, 0);

    sheet->Dismiss();
    sheet->Dismiss();
    EXPECT_TRUE(sheet->Dismissed());
    EXPECT_FALSE(sheet->Open());
    EXPECT_FALSE(tab->GetNode().ActiveSelf());
    EXPECT_EQ(view.PrimaryButton()->GetNode().Transform().AnchorMax(), Vector2(0.49f, 1));
    EXPECT_EQ(view.SecondaryButton()->GetNode().Transform().AnchorMin(), Vector2(0.51f, 0));
    sheet->Toggle();
    EXPECT_FALSE(sheet->Open());
    view.PrimaryButton()->Press();
    EXPECT_EQ(retries, 1);
}

} // namespace
} // namespace Pelloran::UI
