// The trial pages drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six languages:
// the tower and the periodic landing over the cloister backdrop, the tower's wave dialog, and the exit
// summary. Every label shows whole and reads on what is drawn under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/results/battle_entry_presentation.h"
#include "screens/battle/trials/trial_exit_summary_view.h"
#include "screens/battle/trials/trial_landing_view.h"
#include "tests/screens/battle/trials/trials_fixture.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

namespace Ui = Platform::Canvas;

class TrialsDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    // The tests below share one order: select the language, build the page, step the frames, draw,
    // then measure. Measuring comes last because contrast and shade are read from what was drawn.
    TrialsDrawTest() : ReferenceScreenTest("TrialsDraw") {}

    // Clears the root before adding the new screen, so a page from the previous language cannot
    // show through or be found by name. DestroyImmediate has to take the child off the root at
    // once, since the loop ends on ChildCount. References to the previous screen or its view are
    // dead after this call.
    Ui::Node& Screen(std::string_view name) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        Ui::Node& screen = root->CreateChild(std::string(name));
        screen.Transform().Stretch();
        return screen;
    }
    // The landing as the shell opens it: over the cloister backdrop.
    TrialLandingView& Landing(TrialLandingContext context) {
        Ui::Node& screen = Screen("ChallengeLobbyScreen");
        // The backdrop is created before the landing, which puts it earlier among the screen's
        // children.
        BattleEntryPresentation::PaintSkyWhereArtIsMissing(
            BattlePresentationArt::Create(screen, "UI/BattlePresentation/TrialCloister", false));
        // The fixture leaves Portrait unset, so it is filled here on the by-value copy and the
        // caller's context stays as it was.
        context.Portrait = [](const Core::Battle::EnemyDefinition& enemy) { return MonsterArt::TrialPortrait(enemy); };
        TrialLandingView::Build(screen, context);
        // The view is fetched by node name, so this line depends on Build naming its node
        // ChallengeLanding.
        return *screen.FindChild("ChallengeLanding")->GetComponent<TrialLandingView>();
    }
    // Thirty steps of 1/30 s move the engine on by one second before a frame is drawn.
    void Frames() {
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0);
    }
    // Every shown label under the node reads on what the frame drew under it.
    void ExpectInksRead(const Ui::Node& under, std::string_view code) {
        std::vector<Ui::Text*> texts;
        under.GetComponentsInChildren(texts, false);
        int checked = 0;
        for (const Ui::Text* t : texts) {
            // Labels that are inactive, empty or less than half opaque are skipped, because they
            // leave no ink worth measuring.
            if (!t->GetNode().ActiveInHierarchy() || t->GetText().empty() || t->GetColor().a < 0.5f) continue;
            EXPECT_GE(InkContrast(*t), 4.5f)
                << Pelloran::Testing::PathOf(t->GetNode(), *root) << " \"" << t->GetText() << "\" in " << code;
            ++checked;
        }
        // At least six labels must have been measured. Without this the helper would pass on a
        // page whose labels were all skipped.
        EXPECT_GT(checked, 5) << code;
    }

    Testing::TrialCalls calls;
};

TEST_F(TrialsDrawTest, TheTowerLandingShowsWholeAndReadsInEveryLanguage) {
    // When the fixture is not ready the test returns here and checks nothing.
    if (!Ready()) return;
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        // Floor 37 is the highest unlocked, so the context reports 36 cleared floors.
        TrialLandingView& view = Landing(Testing::TowerContext(calls, 37));
        Frames();
        // A fatal failure inside Draw would otherwise only leave Draw; the macro ends the whole
        // test, so nothing is measured on a stale frame.
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("trial_landing_tower_" + std::string(code));
        ExpectInksRead(*root->FindDescendant("ChallengeLanding"), code);
        // The crest is a painted figure, not an empty slot.
        EXPECT_GT(ShadeSpread(root->FindDescendant("TowerSeal")->Transform().WorldBounds()), 0.15f) << code;
        // A locked floor on the next chapter.
        view.Browse(1);
        // Browsing changes the page after the first draw, so the frames and the draw are repeated
        // before the labels are measured again.
        Frames();
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("trial_landing_tower_locked_" + std::string(code));
        ExpectInksRead(*root->FindDescendant("ChallengeLanding"), code);
    }
}

TEST_F(TrialsDrawTest, ThePeriodicLandingShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        Landing(Testing::PeriodicContext(calls));
        Frames();
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("trial_landing_periodic_" + std::string(code));
        ExpectInksRead(*root->FindDescendant("ChallengeLanding"), code);
    }
}

TEST_F(TrialsDrawTest, TheWaveDialogShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        TrialLandingView& view = Landing(Testing::TowerContext(calls, 15));
        view.ShowWaveInfo();
        Frames();
        ASSERT_NO_FATAL_FAILURE(Draw());
        // Only the dialog is checked for cut labels, and only its list for contrast, because the
        // landing is still there beneath it.
        EXPECT_EQ(CutLabels(*view.WaveInfo()), "") << code;
        SaveFrame("trial_landing_waves_" + std::string(code));
        ExpectInksRead(*root->FindDescendant("TrialWaveList"), code);
    }
}

TEST_F(TrialsDrawTest, TheExitSummaryShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    // Build receives the address of this context, so it is declared outside the loop and outlives
    // the pages built from it.
    const TrialExitSummaryContext context(false, 37, 4, 10, 3725.9f, 1234, 98765.4f);
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        // The summary goes straight onto a bare screen, without the cloister backdrop that Landing
        // adds.
        Ui::Node& screen = Screen("TrialExitSummaryScreen");
        TrialExitSummaryView::Build(&screen, &context, nullptr, nullptr);
        Frames();
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("trial_exit_summary_" + std::string(code));
        ExpectInksRead(*root->FindDescendant("TrialExitContent"), code);
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
