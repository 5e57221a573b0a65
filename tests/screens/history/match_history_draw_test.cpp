// The history page drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages: a page of three matches, every label whole and reading on its card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "screens/history/match_history_screen_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::History {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::MatchHistoryEntryData;
using Core::Online::MatchHistoryPageData;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Draws the history page from one fixed page of three matches, once for each code in
// GameLanguage::Codes, and measures the labels that come out. Page() supplies the data, Show()
// replaces what stands under the root and runs the frames, and Draw() then renders the result that
// the label checks read. Each test selects the language before calling Show(), so the page is
// built under the language being checked. Nodes are looked up again after each Show(), because the
// next call destroys them.
MatchHistoryPageData Page() {
    MatchHistoryPageData data;
    data.Total = 23;
    data.Page = 0;
    data.PageSize = 20;
    const char* results[] = {"Victory", "Defeat", "Pending"};
    const char* reasons[] = {"OpponentSurrender", "SelfSurrender", ""};
    for (int i = 0; i < 3; ++i) {
        MatchHistoryEntryData match;
        match.MatchId = "match-" + std::to_string(i);
        match.Result = results[i];
        match.EndReason = reasons[i];
        // The first two matches can be replayed and the pending one cannot, so cards with and
        // without the replay button stand on the same page.
        match.CanReplay = i != 2;
        match.OpponentId = "player-7f3a91c2d" + std::to_string(i);
        match.OpponentName = i == 1 ? "星核指揮官" : "Nova Tide";
        match.StartedAtUtc = "2026-12-30T12:0" + std::to_string(i) + ":00Z";
        match.FinishedAtUtc = "2026-12-30T12:1" + std::to_string(i) + ":42Z";
        match.MyTeamUnitIds = {"volt", "flare", "frost_queen", "moonfan", "taiji"};
        // Show() names only "volt", so the other ids are drawn through the fallback text. The
        // empty id becomes a dash, and "long_unit_identifier" is cut to "long unit…".
        match.OpponentTeamUnitIds = {"starfall", "ruzezire", "volt", "", "long_unit_identifier"};
        match.HasTrophyChange = true;
        match.TrophyChange = i == 0 ? 30 : -20;
        data.Matches.push_back(match);
    }
    return data;
}

class MatchHistoryDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    MatchHistoryDrawTest() : ReferenceScreenTest("MatchHistory") {}

    // Children are removed from the last to the first, and the loop ends only because
    // DestroyImmediate lowers ChildCount at once. The returned page stays valid until the next
    // call.
    Ui::Node& Show(const MatchHistoryPageData* data) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::UiFactory::Panel("Backdrop", *root, UI::OrluneUi::Background(), {0, 0}, {1, 1});
        Ui::Node& page = UI::UiFactory::Rect("MatchHistoryContent", *root, {0, 0}, {1, 1});
        MatchHistoryScreenView::Build(
            page, data, std::nullopt, [](int32_t) {}, [] {},
            [](const std::string& id) { return id == "volt" ? std::string("Volt") : std::string(); },
            [](const std::string&) {});
        // Twenty frames of 1/30 s let about two thirds of a second pass on the engine before the
        // page is drawn.
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return page;
    }
};

TEST_F(MatchHistoryDrawTest, APageOfMatchesShowsWholeAndReadsInEveryLanguage) {
    // The checks need a frame to measure, so the body ends here when the fixture is not ready.
    if (!Ready()) return;
    const MatchHistoryPageData data = Page();
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Ui::Node& page = Show(&data);
        // A fatal failure inside Draw() returns only from Draw() itself. This wrapper ends the
        // test too, so no label is measured on a frame that failed.
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("match_history_" + std::string(code));
        // Comparing the string itself, not just whether it is empty, puts its content in the
        // failure output.
        EXPECT_EQ(CutLabels(*root), "");
        int checked = 0;
        for (const char* name : {"Outcome", "TrophyChange", "Opponent", "Details", "PlayedAt"}) {
            const Ui::Node* card = page.FindDescendant("History_match-0", true);
            ASSERT_NE(card, nullptr);
            const Ui::Text* label = card->Find(name)->GetComponent<Ui::Text>();
            // Contrast is measured on a label's ink, so a label without text would give the next
            // check nothing to measure.
            ASSERT_FALSE(label->GetText().empty()) << name;
            EXPECT_GE(InkContrast(*label), ReadableContrast) << name << " " << label->GetText();
            ++checked;
        }
        for (const char* name : {"HistorySummary", "HistoryStatus", "HistoryPage"}) {
            const Ui::Text* label = page.Find(name)->GetComponent<Ui::Text>();
            EXPECT_GE(InkContrast(*label), ReadableContrast) << name << " " << label->GetText();
        }
        EXPECT_EQ(checked, 5);
    }
}

// The lineups' hero chips were captions of 18 units at most, each shrunk on its own. Every chip of a card now shows
// at one size the player can read at arm's length, whole, a long name on two lines.
TEST_F(MatchHistoryDrawTest, TheHeroChipsOfACardShareAReadableSize) {
    if (!Ready()) return;
    const MatchHistoryPageData data = Page();
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Ui::Node& page = Show(&data);
        ASSERT_NO_FATAL_FAILURE(Draw());
        const Ui::Node* card = page.FindDescendant("History_match-0", true);
        ASSERT_NE(card, nullptr);
        std::vector<const Ui::Text*> chips;
        // Both lineups go into one list of ten chips, so the size comparison below spans the whole
        // card and not one lineup at a time.
        for (const char* lineup : {"MyLineup", "OpponentLineup"})
            for (int i = 0; i < 5; ++i) {
                const Ui::Node* chip = card->Find(std::string(lineup) + "/Unit_" + std::to_string(i) + "/Label");
                ASSERT_NE(chip, nullptr) << lineup << " " << i;
                chips.push_back(chip->GetComponent<Ui::Text>());
            }
        for (const Ui::Text* chip : chips) {
            // The sizes are compared exactly against the first chip. Chips that were each shrunk
            // to fit their own text would differ here, as "Volt" is far shorter than "frost que…".
            EXPECT_EQ(chip->FontSizeUsed(), chips[0]->FontSizeUsed())
                << "\"" << chip->GetText() << "\" beside \"" << chips[0]->GetText() << "\"";
            EXPECT_GE(chip->FontSizeUsed(), 22.0f) << chip->GetText();
            EXPECT_FALSE(chip->Truncated()) << chip->GetText();
        }
        EXPECT_EQ(CutLabels(*card), "");
    }
}

} // namespace
} // namespace Pelloran::Screens::History
