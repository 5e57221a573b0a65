// The top-up page and the chest dialogue drawn on Mesa at 1080 x 1920 through the screen scaler in
// each of the six languages: every label shows whole, the labels read on what is drawn under them,
// and the header sky and the prize seals are drawn, not left flat.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/rewards/recharge_campaign.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/commerce/ancient_chest_dialogue.h"
#include "screens/commerce/season_treasury.h"
#include "screens/meta_art/dialogue_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Adds the steps shared by both drawings: clearing the root between languages, letting the screen
// settle, and measuring the labels that are in view.
class TreasuryDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    TreasuryDrawTest() : ReferenceScreenTest("TreasuryDraw") {}

    // Children go from the last to the first, so the remaining indexes stay valid. The tests clear
    // after choosing a language and then build anew, so texts made for the previous language don't
    // stay on screen.
    void Clear() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
    }
    // Twenty frames of a thirtieth of a second pass about 0.67 seconds of animation time before
    // anything is drawn or measured.
    void Settle() {
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
    }
    // Every label in view under the node reads on what was drawn under it; answers how many are in view.
    int ExpectReadable(const Ui::Node& under, const Platform::Rect& view) {
        std::vector<Ui::Text*> labels;
        under.GetComponentsInChildren(labels, false);
        int shown = 0;
        for (Ui::Text* label : labels) {
            const Platform::Rect r = label->GetNode().Transform().WorldBounds();
            // Only labels that lie wholly inside the view from top to bottom are measured. In a
            // view from 100 to 500, a label from 490 to 520 is skipped, as are empty ones. The
            // horizontal position is not looked at.
            if (label->GetText().empty() || r.y < view.y || r.y + r.height > view.y + view.height) continue;
            // Counted before the outline exception, so outlined captions add to the returned
            // number although their contrast is not measured.
            ++shown;
            // An outlined caption reads by its deep outline, whatever lies under it.
            if (const auto* localised = label->GetNode().GetComponent<UI::VexmoorText>();
                localised && localised->CurrentLook() == UI::VexmoorText::Look::OutlinedCaption)
                continue;
            EXPECT_GE(InkContrast(*label), ReadableContrast)
                << label->GetNode().Parent()->Name() << "/" << label->GetNode().Name() << " \"" << label->GetText()
                << "\"";
        }
        return shown;
    }
};

TEST_F(TreasuryDrawTest, TheTopUpPageShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    // With a total of 3200 and the 40 tier taken, one page shows a claimed tier, reached ones at
    // 500 and 3000, and one still short at 10000.
    const std::set<std::string, std::less<>> claimed = {"recharge-40"};
    // The clock is set relative to the campaign's start instead of read from the system, so the
    // drawn time left is the same on each run.
    const auto now = Core::Rewards::RechargeCampaign::Start + std::chrono::hours(24 * 10);
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Clear();
        UI::ShopStyleUi::Background(*root);
        Ui::Node& content = UI::UiFactory::Rect("RechargeContent", *root, {0.02f, 0.02f}, {0.98f, 0.9f});
        // The claim callback does nothing but must be given: without one, a reached tier is
        // labelled as not reached and the ready look would never be drawn.
        SeasonTreasury::Show(
            content, SeasonTreasury::RechargeTiers, 3200, &claimed, [](const std::string&) {}, nullptr,
            [now] { return now; });
        Settle();
        // A fatal failure inside Draw returns only from Draw. The macro stops this test too, so no
        // stale frame is saved or measured.
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("treasury_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        // The lower bound keeps the check from passing on a page with few or no labels in view.
        EXPECT_GT(ExpectReadable(content, content.Transform().WorldBounds()), 15);
        const Ui::Node* sky = root->FindDescendant("TreasurySky", false);
        ASSERT_NE(sky, nullptr);
        EXPECT_GT(ShadeSpread(sky->Transform().WorldBounds()), 0.15f);
        for (const char* card : {"recharge-40", "recharge-500", "recharge-10000"}) {
            // The seals share one name, so the search goes through the card first, which is named
            // by its claim key.
            const Ui::Node* seal = root->FindDescendant(card, false)->FindDescendant("RewardSeal", false);
            ASSERT_NE(seal, nullptr) << card;
            EXPECT_GT(ShadeSpread(seal->Transform().WorldBounds()), 0.15f) << card;
        }
    }
    // The preview, with its ornaments instead of buttons.
    GameLanguage::Select(GameLanguage::SourceCode);
    Clear();
    UI::ShopStyleUi::Background(*root);
    Ui::Node& content = UI::UiFactory::Rect("RechargeContent", *root, {0.02f, 0.02f}, {0.98f, 0.9f});
    // Neither a total nor a claimed list is given, but a retry callback is, so this draws the form
    // for a failed request, with the retry button in place of the tier count.
    SeasonTreasury::Show(
        content, SeasonTreasury::RechargeTiers, std::nullopt, nullptr, nullptr, [] {}, [now] { return now; });
    Settle();
    ASSERT_NO_FATAL_FAILURE(Draw());
    SaveFrame("treasury_preview");
    EXPECT_EQ(CutLabels(*root), "");
    // The count is ignored here; only the contrast of the labels in view is checked.
    ExpectReadable(content, content.Transform().WorldBounds());
}

TEST_F(TreasuryDrawTest, TheChestDialogueShowsItsProgressAndOddsWholeInEveryLanguage) {
    if (!Ready()) return;
    Core::Profile::PlayerProfile profile;
    profile.CoopBestWave = 23;
    profile.AncientChestsClaimed = 4;
    // Worked out once from the profile and captured by value, so the body builder holds its own
    // copy in each language.
    const AncientChestProgress progress = AncientChestProgress::From(profile);
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Clear();
        UI::ShopStyleUi::Background(*root);
        MetaArt::DialogueView::Build(
            *root, "AncientChestModal", "遠古寶箱", "", false, [] {}, nullptr, nullptr, false, "確定", false, {},
            [progress](Ui::Node& body) { AncientChestDialogue::BuildBody(body, progress); });
        Settle();
        const Ui::Node* odds = root->FindDescendant("ChestOdds", false);
        ASSERT_NE(odds, nullptr);
        auto* scroll = odds->FindDescendant("OddsScrollViewport", false)->GetComponent<Ui::ScrollRect>();
        // The head and the foot of the odds list.
        for (const float position : {1.0f, 0.0f}) {
            scroll->SetVerticalNormalizedPosition(position);
            // Stops any scrolling still under way, which could carry the list off the position
            // just set during the next frames.
            scroll->StopMovement();
            for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
            ASSERT_NO_FATAL_FAILURE(Draw());
            // The position becomes 100 for the head and 0 for the foot, so the two images of a
            // language don't overwrite each other.
            SaveFrame("ancient_chest_" + std::string(code) + "_" + std::to_string(static_cast<int>(position * 100)));
            EXPECT_EQ(CutLabels(*root), "") << "at " << position;
            // The list is longer than its window, so each position measures the rows then in view,
            // and at least five labels must be among them.
            EXPECT_GE(ExpectReadable(*odds, odds->Transform().WorldBounds()), 5) << "at " << position;
        }
        const Ui::Node* caption = root->FindDescendant("ChestProgress", false);
        ASSERT_NE(caption, nullptr);
        // Measured on the last frame drawn, the one with the list at its foot.
        EXPECT_GE(InkContrast(*caption->GetComponent<Ui::Text>()), ReadableContrast);
    }
}

} // namespace
} // namespace Pelloran::Screens::Commerce
