// The festival page drawn on Mesa at 1080 x 1920 through the screen scaler, in each of the six
// languages: the daily group's index and each daily card show every label whole, and the captions
// read on what lies under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/festival/harbor_festival_view.h"
#include "tests/screens/festival/festival_fixture.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Festival {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;
using namespace Testing;

class HarborFestivalDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    HarborFestivalDrawTest() : ReferenceScreenTest("HarborFestival") {}

    Ui::Node& Show(const FestivalSnapshot& saved, int32_t selected) {
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild("HarborScreen");
        screen->Transform().Stretch();
        calls.Open(screen->AddComponent<HarborFestivalView>(), &saved, 0, selected);
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return *screen;
    }

    FestivalCalls calls;
    Ui::Node* screen = nullptr;
};

TEST_F(HarborFestivalDrawTest, DailyIndexAndCardsShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    FestivalSnapshot s = Snapshot();
    s.Book->Streak = 3;
    s.Book->Route = 1;
    s.Book->RouteGoal = 30;
    s.Book->TodayKills = 40;
    s.Book->TodayWins = 1;
    s.Book->Frost = 14;
    const struct {
        int32_t selected;
        const char* frame;
    } views[] = {{-1, "index"}, {0, "checkin"}, {2, "voyage"}, {3, "firstwin"}};
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        for (const auto& v : views) {
            Ui::Node& shown = Show(s, v.selected);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("harbor_festival_" + std::string(v.frame) + "_" + std::string(code));
            EXPECT_EQ(CutLabels(shown), "") << v.frame << " in " << code;
            std::vector<Ui::Text*> texts;
            shown.GetComponentsInChildren(texts, false);
            for (const Ui::Text* text : texts) {
                // Button captions keep the kit's own look, read on its plates elsewhere. Every caption
                // here is large bold type, held to the large-text ratio.
                if (text->GetText().empty() || text->GetNode().Name() == "Label") continue;
                EXPECT_GE(InkContrast(*text), 3.0f)
                    << v.frame << "/" << text->GetNode().Name() << " '" << text->GetText() << "' in " << code;
            }
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Festival
