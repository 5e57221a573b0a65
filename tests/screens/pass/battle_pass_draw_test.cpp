// The battle pass page and its collector preview drawn at 1080 x 1920 through the screen scaler in
// each language: every label shows whole, and the frames are saved as PNGs when a folder is named.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/canvas/controls.h"
#include "screens/pass/battle_pass_screen_view.h"
#include "tests/screens/pass/battle_pass_fixture.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Pass {
namespace {

class BattlePassDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    BattlePassDrawTest() : ReferenceScreenTest("BattlePass") {}

    // Gives the page a player at level 6 with 40 experience and free levels 1 to 3 claimed;
    // ownership adds a claimed collector level 1, so sealed and open cells are both in the
    // picture.
    Platform::Canvas::Node& BuildPage(bool owned) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        services = std::make_unique<Testing::PassServices>();
        services->Reach(6);
        // Set after Reach, since the battles played there change the experience as well.
        services->Progress().ExperienceInLevel = 40;
        services->Progress().PremiumOwned = owned;
        services->Progress().ClaimedFreeLevels = {1, 2, 3};
        services->Progress().ClaimedPremiumLevels = owned ? std::vector<int32_t>{1} : std::vector<int32_t>{};
        Platform::Canvas::Node& page = UI::UiFactory::Rect("BattlePassPage", *root, {0, 0}, {1, 1});
        BattlePassScreenContext context;
        context.Profile = &services->players.Profile();
        context.Service = &services->pass;
        context.Rewards = &services->rewards;
        context.CurrentPrice = [] { return std::optional<std::string>("NT$330"); };
        context.ReferencePrice = "NT$330";
        context.Clock = [this] { return services->now; };
        BattlePassScreenView::Build(page, context);
        // Twenty frames, two thirds of a second, let layout and entrance motion run before
        // anything is measured.
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return page;
    }
    // Kept by the fixture because the page goes on using the services after BuildPage has
    // returned.
    std::unique_ptr<Testing::PassServices> services;
};

// The page is built unowned, as the offer button opens the preview only while there is something
// to buy. CutLabels returns the labels that do not fit, so an empty result means that all show
// whole.
TEST_F(BattlePassDrawTest, ThePageAndThePreviewShowWholeInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        Platform::Canvas::Node& page = BuildPage(false);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("battle_pass_" + std::string(code));

        page.Find("RewardSafeArea/PassHeader/Premium")->GetComponent<Platform::Canvas::Button>()->Press();
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*page.FindChild("PremiumPassPreview")), "") << code;
        SaveFrame("battle_pass_preview_" + std::string(code));
    }
}

// Ownership changes the look of the collector cells and the offer, so this state gets its own
// check and picture.
TEST_F(BattlePassDrawTest, AnOwnedCollectorTrackDrawsItsLitCells) {
    if (!Ready()) return;
    BuildPage(true);
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_EQ(CutLabels(*root), "");
    SaveFrame("battle_pass_owned");
}

} // namespace
} // namespace Pelloran::Screens::Pass
