// The wish voyage drawn on Mesa at 1080 x 1920 through the screen scaler: the home page, the
// gallery, the collector preview, the puzzle page and the result card in each of the six languages
// show every label whole and readable, and the board's tiles are painted, not blank.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/wish/star_wish_view.h"
#include "tests/screens/wish/wish_fixture.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Wish {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;
using namespace Testing;

class StarWishDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    StarWishDrawTest() : HeroReferenceScreenTest("WishVoyageScreen") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        if (!Ready()) return;
        // The game's own heroes, so the portraits and tints are the ones players see.
        services = std::make_unique<WishServices>(UnitList(units.begin(), units.end()));
        services->players.Profile().UnlockedUnits = {"flare", "frost"};
        services->players.Profile().AvatarUnitId = "flare";
    }

    StarWishView& Show() {
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild("WishVoyageScreen");
        screen->Transform().Stretch();
        StarWishView& view = services->Open(*screen);
        Settle();
        return view;
    }
    void Settle() {
        for (int i = 0; i < 8; ++i) engine.Frame(1 / 30.0);
    }
    void Check(const std::string& frame, std::string_view code) {
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("wish_voyage_" + frame + "_" + std::string(code));
        EXPECT_EQ(CutLabels(*screen), "") << frame << " in " << code;
        std::vector<Ui::Text*> texts;
        screen->GetComponentsInChildren(texts, false);
        for (const Ui::Text* text : texts) {
            // Button captions keep the kit's own look, read on its plates elsewhere.
            if (text->GetText().empty() || text->GetNode().Name() == "Label") continue;
            EXPECT_GE(InkContrast(*text), 4.5f) << frame << "/" << text->GetNode().Name() << " in " << code;
        }
    }

    std::unique_ptr<WishServices> services;
    Ui::Node* screen = nullptr;
};

TEST_F(StarWishDrawTest, EveryPageReadsInEveryLanguage) {
    if (!Ready()) return;
    Core::Profile::StarWishRecord record;
    record.Hero = "flare";
    record.First = 11;
    services->players.Profile().Journal.Wishes.push_back(record);
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        services->puzzle = nullptr;
        StarWishView& view = Show();
        ASSERT_NO_FATAL_FAILURE(Check("home", code));

        ButtonOf(*screen, "ChooseHero").Press();
        Settle();
        ASSERT_NO_FATAL_FAILURE(Check("gallery", code));
        ButtonOf(*screen, "WishBack").Press();
        ButtonOf(*screen, "PassDetails").Press();
        Settle();
        ASSERT_NO_FATAL_FAILURE(Check("preview", code));
        ButtonOf(*screen, "KeepPlaying").Press();

        ButtonOf(*screen, "Route2").Press();
        ButtonOf(*screen, "Prism_" + std::to_string(view.Game()->NextHint())).Press();
        ButtonOf(*screen, "WishHint").Press();
        Settle();
        ASSERT_NO_FATAL_FAILURE(Check("puzzle", code));
        // The tiles are deep enamel: a painted one still spreads well above a flat fill's zero.
        for (const char* cell : {"Prism_0", "Prism_15"})
            EXPECT_GT(ShadeSpread(Find(*screen, cell).Transform().WorldBounds()), 0.05f) << cell << " in " << code;

        for (int guard = 0; guard < 200 && !view.Game()->Complete(); ++guard)
            ButtonOf(*screen, "Prism_" + std::to_string(view.Game()->NextHint())).Press();
        Settle();
        ASSERT_NO_FATAL_FAILURE(Check("result", code));
        services->players.Profile().Journal.Wishes = {record};
    }
}

} // namespace
} // namespace Pelloran::Screens::Wish
