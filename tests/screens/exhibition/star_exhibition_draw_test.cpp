// The fate exhibition drawn on Mesa at 1080 x 1920 through the screen scaler: the page in both modes,
// the gallery, the notes and the battle entry's title in each of the six languages show every label
// whole and readable, and the champion's armillary and the notes' paper are painted, not blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/star_expedition.h"
#include "platform/canvas/text.h"
#include "screens/exhibition/exhibition_star_row.h"
#include "screens/exhibition/star_exhibition_view.h"
#include "tests/screens/exhibition/exhibition_fixture.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Exhibition {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;
using namespace Testing;

class StarExhibitionDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    StarExhibitionDrawTest() : HeroReferenceScreenTest("FateExhibitionScreen") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        if (!Ready()) return;
        // The game's own heroes with five star fates, by id, as the shell lists them.
        UnitList roster;
        for (const auto& unit : units)
            if (unit && !unit->Id().empty() && unit->Constellation().Nodes().size() == 5) roster.push_back(unit);
        std::sort(roster.begin(), roster.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
        page = std::make_unique<ExhibitionPage>(roster);
        page->journal.Exhibition = {Medal("flare", 2, 0b00011), Medal("frost", 3), Medal("arc", 1)};
    }

    void Show(bool awakened, int32_t triggered) {
        Reset();
        page->Open(*screen, "flare", awakened, triggered);
        Settle();
    }
    void Reset() {
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild("FateExhibitionScreen");
        screen->Transform().Stretch();
    }
    void Settle() {
        for (int i = 0; i < 12; ++i) engine.Frame(1 / 30.0);
    }
    void Check(const std::string& frame, std::string_view code) {
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("fate_exhibition_" + frame + "_" + std::string(code));
        EXPECT_EQ(CutLabels(*screen), "") << frame << " in " << code;
        std::vector<Ui::Text*> texts;
        screen->GetComponentsInChildren(texts, false);
        for (const Ui::Text* text : texts) {
            // Button captions keep the kit's own look, read on its plates elsewhere.
            if (text->GetText().empty() || text->GetNode().Name() == "Label") continue;
            EXPECT_GE(InkContrast(*text), 4.5f) << frame << "/" << text->GetNode().Name() << " in " << code;
        }
    }

    std::unique_ptr<ExhibitionPage> page;
    Ui::Node* screen = nullptr;
};

TEST_F(StarExhibitionDrawTest, EveryPageReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        Show(true, 0b00101);
        ASSERT_NO_FATAL_FAILURE(Check("awake", code));
        EXPECT_GT(ShadeSpread(Find(*screen, "Prime").Transform().WorldBounds()), 0.05f) << code;

        ButtonOf(*screen, "PickChampion").Press();
        Settle();
        ASSERT_NO_FATAL_FAILURE(Check("gallery", code));

        ButtonOf(*screen, "ArenaDismiss").Press();
        ButtonOf(*screen, "ExhibitionGuide").Press();
        ButtonOf(*screen, "Observed_2").Press();
        Settle();
        ASSERT_NO_FATAL_FAILURE(Check("notes", code));
        EXPECT_GT(ShadeSpread(Find(*screen, "SealPaper").Transform().WorldBounds()), 0.02f) << code;

        Show(false, 0);
        ASSERT_NO_FATAL_FAILURE(Check("dormant", code));

        Reset();
        const std::shared_ptr<const Core::Units::UnitDefinition>& flare = page->units.at("flare");
        Ui::Node& title = screen->CreateChild("ExhibitionOpening");
        StarExhibitionView::Arrival(title, *flare, flare->DefaultVisual(), true);
        // The battle's seal row, one rank lit, under the title.
        ExhibitionStarRow::Build(*screen, *flare).Mark(0b00100);
        Settle();
        ASSERT_NO_FATAL_FAILURE(Check("arrival", code));
    }
}

} // namespace
} // namespace Pelloran::Screens::Exhibition
