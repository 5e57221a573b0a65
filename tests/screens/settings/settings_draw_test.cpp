// The settings panel, its language picker, the play-statistics page and the battle performance sheet
// drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six languages: every label
// whole and reading on what lies under it; and a language chosen in the panel's picker redraws the
// panel in that language.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/settings/battle_frame_report.h"
#include "screens/settings/participation_view.h"
#include "screens/settings/settings_menu_view.h"
#include "tests/screens/settings/cadence_battle.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Settings {
namespace {

namespace Ui = Platform::Canvas;
using Core::Accounts::AccountLinkAvailability;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Draws real frames, where the other settings tests only inspect the node tree. A test selects a
// language, builds the panel, lets it settle, draws, and only then measures, because contrast is
// taken from the frame that was drawn.
class SettingsDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    SettingsDrawTest() : ReferenceScreenTest("Settings") {}

    SettingsMenuContext Context() {
        SettingsMenuContext c;
        c.SignedIn = true;
        c.SignedInProvider = "game-account";
        c.SignedInDisplayName = "Pilot";
        c.GoogleAvailability = AccountLinkAvailability::Ready;
        c.LinkStatus = GoogleLinkStatus::Unlinked;
        c.OpenStats = [](Ui::Node&) {};
        // The code comes by value because Build destroys the panel that passed it in while this
        // callback is still running.
        c.SetLanguage = [this](std::string code) {
            // As the host does: select, then build the panel again in the new language.
            GameLanguage::Select(code);
            chosen = code;
            Build();
        };
        return c;
    }
    Ui::Node& Build() {
        // The Ref is empty before the first build and after the panel is destroyed. Otherwise the
        // old panel goes first, along with whatever page or sheet was opened on it, so a test loop
        // can simply build again for the next language.
        if (Ui::Node* old = overlay.Get()) old->DestroyImmediate();
        overlay = &SettingsMenuView::Build(*root, Context());
        return *overlay;
    }
    void Settle() {
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0);
    }
    // Every shown label under the node reads against the frame drawn under it.
    void ExpectLegible(const Ui::Node& under, int atLeast) {
        // Walks the tree with a stack of its own. An inactive node is dropped with all its
        // children, and empty labels and the × sign are passed over without being counted.
        std::vector<const Ui::Node*> pending{&under};
        int checked = 0;
        while (!pending.empty()) {
            const Ui::Node* node = pending.back();
            pending.pop_back();
            if (!node->ActiveInHierarchy()) continue;
            for (size_t i = 0; i < node->ChildCount(); ++i) pending.push_back(&node->Child(i));
            const auto* label = node->GetComponent<Ui::Text>();
            if (!label || label->GetText().empty() || label->GetText() == "×") continue;
            ++checked;
            EXPECT_GE(InkContrast(*label), ReadableContrast) << node->Name() << " \"" << label->GetText() << "\"";
        }
        // A tree with hardly any visible labels would pass the contrast check without proving
        // anything, so the caller states how many must have been measured.
        EXPECT_GE(checked, atLeast);
    }

    Ui::Ref<Ui::Node> overlay;
    std::string chosen;
};

TEST_F(SettingsDrawTest, ThePanelReadsWholeInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(std::string(code));
        // Selected before the build, since a panel that already stands is not redrawn in a new
        // language until it is built again.
        GameLanguage::Select(code);
        Build();
        Settle();
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("settings_" + std::string(code));
        EXPECT_EQ(CutLabels(*overlay), "");
        ExpectLegible(*overlay, 20);
    }
}

TEST_F(SettingsDrawTest, ALanguageChosenInThePickerRedrawsThePanelInIt) {
    if (!Ready()) return;
    for (size_t i = 0; i < GameLanguage::Codes.size(); ++i) {
        const std::string code(GameLanguage::Codes[i]);
        SCOPED_TRACE(code);
        // The panel starts in a language other than the one about to be chosen, so that the press
        // has something to change: the first code starts from English, the rest from Traditional
        // Chinese.
        GameLanguage::Select(i == 0 ? "en" : "zh-Hant");
        Build();
        overlay->GetComponent<SettingsMenuBinding>()->OpenLanguages();
        Settle();
        ASSERT_NO_FATAL_FAILURE(Draw());
        Ui::Node* picker = overlay->GetComponent<SettingsMenuBinding>()->LanguagePicker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(CutLabels(*picker), "");
        ExpectLegible(*picker, 8);
        // The press runs SetLanguage, which rebuilds the panel before returning. From here on
        // picker points to a destroyed node, and the checks below go through overlay, which
        // already refers to the new panel.
        picker->FindDescendant("Language_" + code)->GetComponent<Ui::Button>()->Press();
        EXPECT_EQ(chosen, code);
        Settle();
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("settings_after_choosing_" + code);
        EXPECT_EQ(GameLanguage::Current(), code);
        const Ui::Node* name = overlay->FindDescendant("InterfaceLanguage")->FindChild("Label");
        // Names runs parallel to Codes, so the same index gives the language's own name for the
        // button.
        EXPECT_EQ(name->GetComponent<Ui::Text>()->GetText(), GameLanguage::Names[i]);
        const Ui::Node* title = overlay->FindDescendant("AudioSettingsTitle");
        EXPECT_EQ(title->GetComponent<Ui::Text>()->GetText(), GameLanguage::Translate("聲音"));
        EXPECT_EQ(CutLabels(*overlay), "");
    }
}

TEST_F(SettingsDrawTest, TheStatisticsPageReadsWholeInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(std::string(code));
        GameLanguage::Select(code);
        Build();
        // The reply is complete from the start, and revision 3 with the choice on satisfies the
        // rule that odd means on, so the page accepts it.
        auto reply = [](std::optional<ParticipationChange>, Platform::CancellationToken) {
            return Platform::FromResult(
                std::optional<ParticipationReply>(ParticipationReply{3, true, "port-choice-1"}));
        };
        ParticipationView& page = ParticipationView::Show(
            *overlay, true, [] { return true; }, reply);
        // Frames and queue take turns, because the accepted reply reaches the page only when the
        // main-thread queue is pumped.
        for (int i = 0; i < 30; ++i) {
            engine.Frame(1 / 30.0);
            Platform::MainThreadQueue::Default().Pump();
        }
        // Makes sure the filled page is the one drawn, not the notice it shows while waiting.
        ASSERT_TRUE(page.Value().has_value());
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("participation_" + std::string(code));
        Ui::Node& card = page.GetNode();
        EXPECT_EQ(CutLabels(card), "");
        ExpectLegible(card, 9);
    }
}

TEST_F(SettingsDrawTest, ThePerformanceSheetReadsWholeInEveryLanguage) {
    if (!Ready()) return;
    Testing::CadenceBattle play;
    for (const bool played : {true, false}) {
        // On the second pass this clears the battle of the first, so that the sheet comes up in
        // its empty form.
        play.Restart();
        if (played) {
            // A raw status of 2 makes the sheet draw the word for raised heat in place of the
            // normal one.
            play.device.thermal = 2;
            play.PlayNinetyFiveSecondVersus();
        }
        for (std::string_view code : GameLanguage::Codes) {
            SCOPED_TRACE(std::string(code) + (played ? " after a battle" : " before any battle"));
            GameLanguage::Select(code);
            Build();
            Ui::Node* sheet = BattleFrameReport::Open(*overlay);
            ASSERT_NE(sheet, nullptr);
            Settle();
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame(std::string(played ? "performance_" : "performance_empty_") + std::string(code));
            EXPECT_EQ(CutLabels(*sheet), "");
            // After a battle eleven rows carry text, from the title to the privacy note. The empty
            // form has five: title, guide, the two explanations and the privacy note.
            ExpectLegible(*sheet, played ? 11 : 5);
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Settings
