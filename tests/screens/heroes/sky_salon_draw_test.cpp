// The name card drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six languages:
// the plain enamel with and without a title and each painted sky with its frame jewel; the handle
// and the signature show whole and read on the silk, the cameo shows a lit ball, and the backdrop
// is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/online/harbor_wardrobe.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "screens/heroes/sky_salon.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::HarborWardrobe;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

class SkySalonDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    SkySalonDrawTest() : HeroReferenceScreenTest("SkySalon") {}

    const Core::Units::UnitDefinition* Unit(std::string_view id) const {
        for (const auto& u : units)
            if (u->Id() == id) return u.get();
        return nullptr;
    }
    struct Look {
        const char* name;
        const char* handle;
        const char* hero;
        int32_t backdrop, frame, title;
    };
    // The plain enamel with and without a title, and each painted sky with its frame jewel.
    static constexpr Look Looks[] = {
        {"Titled", "Nova Tide", "flare", 0, 0, 5},       {"Untitled", "星核指揮官", "volt", 0, 0, 0},
        {"Snow", "Frostline_07", "frostqueen", 1, 1, 3}, {"Lava", "Nova Tide", "flare", 2, 2, 2},
        {"Isles", "星核指揮官", "volt", 3, 3, 5},        {"Night", "Moonwake", "moonfan", 4, 4, 4}};

    void Show() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::UiFactory::Panel("Backdrop", *root, UI::OrluneUi::Background(), {0, 0}, {1, 1});
        float top = 0.985f;
        for (const Look& look : Looks) {
            int32_t code = HarborWardrobe::Set(0, HarborWardrobe::Card, look.backdrop);
            code = HarborWardrobe::Set(code, HarborWardrobe::Frame, look.frame);
            code = HarborWardrobe::Set(code, HarborWardrobe::Title, look.title);
            Ui::Node& holder = UI::UiFactory::Rect(look.name, *root, {0.037f, top - 0.15f}, {0.963f, top});
            SkySalon::Identity(holder, look.handle, code, Unit(look.hero), "");
            top -= 0.163f;
        }
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
    }
};

TEST_F(SkySalonDrawTest, TheNameCardShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (const Look& look : Looks) ASSERT_NE(Unit(look.hero), nullptr) << look.hero;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Show();
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("sky_salon_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        int checked = 0;
        for (const Look& look : Looks) {
            const Ui::Node* holder = root->FindChild(look.name);
            for (const char* name : {"Handle", "Signature"}) {
                const Ui::Node* node = holder->FindDescendant(name, false);
                if (!node) continue;
                const Ui::Text* label = node->GetComponent<Ui::Text>();
                EXPECT_GE(InkContrast(*label), ReadableContrast) << look.name << " " << name << " " << label->GetText();
                ++checked;
            }
            const Ui::Node* cameo = holder->FindDescendant("Cameo", false);
            ASSERT_NE(cameo, nullptr);
            EXPECT_GT(ShadeSpread(cameo->Transform().WorldBounds()), 0.15f) << look.name;
            // The backdrop is drawn, not left clear over the screen behind: the card's left strip
            // beside the cameo differs from the screen's backdrop colour.
            const Ui::Node* card = holder->FindChild("NameCard");
            const Platform::Rect r = card->Transform().WorldBounds();
            const Platform::Color under = BackdropOf({r.x + 4, r.y + 8, r.width * 0.04f, r.height - 16});
            const Platform::Color screen = UI::OrluneUi::Background();
            EXPECT_GT(std::abs(under.r - screen.r) + std::abs(under.g - screen.g) + std::abs(under.b - screen.b), 0.1f)
                << look.name;
            if (look.backdrop > 0) {
                EXPECT_GT(ShadeSpread(r), 0.08f) << look.name << ": a painted sky";
            }
        }
        EXPECT_EQ(checked, 2 * 6 - 1) << "six handles and every signature but one";
        EXPECT_EQ(root->FindChild("Titled")->FindDescendant("Signature", false)->GetComponent<Ui::Text>()->GetText(),
                  GameLanguage::Translate("歸航者"));
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
