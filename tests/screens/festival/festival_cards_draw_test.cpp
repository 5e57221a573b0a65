// The bingo board, the snow shop and its exchange confirmation drawn on Mesa at 1080 x 1920 through the screen scaler,
// in each of the six languages: every label of the card shows whole and its coloured texts read on their cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/festival/festival_records.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/festival/harbor_festival_view.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Festival {
namespace {

namespace Ui = Platform::Canvas;
using Core::Festival::FestivalSnapshot;
using UI::GameLanguage;

class FestivalCardsDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    FestivalCardsDrawTest() : ReferenceScreenTest("FestivalCards") {}

    Ui::Node& Show(int32_t activity, const FestivalSnapshot& shown, const char* press = nullptr) {
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild("HarborFestival");
        screen->Transform().Stretch();
        screen->AddComponent<HarborFestivalView>().Open(
            &shown, activity / 3, activity, {}, [](const Core::Units::UnitDefinition&) { return nullptr; }, [] {},
            [](const Core::Festival::FestivalRequest&) {}, [](const std::string&) {}, [](Core::Records::MatchMode) {});
        if (press) {
            Ui::Node* button = screen->FindDescendant(press, false);
            EXPECT_NE(button, nullptr) << press;
            if (button) button->GetComponent<Ui::Button>()->Press();
        }
        // Long enough for the stars' arrival and the gauges to come to rest.
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0);
        return *screen;
    }

    Ui::Node* screen = nullptr;
};

// Saturday 2027-01-02 in the snow season: four bingo lines with one claim, ten crystals in the shop
// with the portal owned.
FestivalSnapshot Shown() {
    FestivalSnapshot s;
    s.ServerUtc = 1798848000;
    Core::Festival::FestivalBook& b = *s.Book;
    b.Day = 20823;
    b.Week = b.Day / 7;
    b.Season = s.Window.Key;
    b.Matches = 2;
    b.Kills = 50;
    b.VisitedThisWeek = 2;
    b.Coop = 1;
    b.Ranked = 1;
    b.Wins = 1;
    b.Longest = 1;
    b.BingoTiers = 1;
    b.Frost = 10;
    b.Paid->Keepsakes = 2;
    return s;
}

TEST_F(FestivalCardsDrawTest, TheBingoAndTheShopShowWholeInEveryLanguage) {
    if (!Ready()) return;
    const struct {
        int32_t activity;
        const char* frame;
        const char* press;
    } cards[] = {{5, "bingo", nullptr}, {8, "snow_shop", nullptr}, {8, "snow_exchange", "GoGoods2"}};
    const FestivalSnapshot shown = Shown();
    for (const auto& card : cards)
        for (std::string_view code : GameLanguage::Codes) {
            SCOPED_TRACE(std::string(card.frame) + " in " + std::string(code));
            GameLanguage::Select(code);
            Ui::Node& page = Show(card.activity, shown, card.press);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("festival_" + std::string(card.frame) + "_" + std::string(code));
            const Ui::Node* entries = page.FindDescendant("Entries", false);
            ASSERT_NE(entries, nullptr);
            EXPECT_EQ(CutLabels(*entries), "");
            std::vector<Ui::Text*> texts;
            entries->GetComponentsInChildren(texts, false);
            EXPECT_GE(texts.size(), 3u);
            for (const Ui::Text* text : texts) {
                // Button captions keep the kit's own look, read on its plates elsewhere.
                const std::string& name = text->GetNode().Name();
                if (text->GetText().empty() || name == "Label") continue;
                // A caption with the dark outline carries its own edge; a plain text needs the full ratio.
                const auto* outline = text->GetNode().GetComponent<Ui::Outline>();
                const bool rimmed = outline && outline->Enabled();
                EXPECT_GE(InkContrast(*text), rimmed ? 3.0f : 4.5f) << name << ": " << text->GetText();
            }
        }
}

} // namespace
} // namespace Pelloran::Screens::Festival
