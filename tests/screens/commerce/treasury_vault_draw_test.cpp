// The stand-alone gold exchange and diamond pages drawn on Mesa at 1080 x 1920 through the screen
// scaler in each of the six languages, laid out as the shell lays them: the treasury under the offers
// reaches the foot of the page and is painted, not left one flat colour, and its words show whole and read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/commerce/treasury_vault.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "tests/screens/commerce/store_test_fixture.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Pelloran::Testing::ReadableContrast;
using Testing::Product;
using Testing::StoreProductKind;
using UI::GameLanguage;

class TreasuryVaultDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    TreasuryVaultDrawTest() : HeroReferenceScreenTest("TreasuryVault") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        if (!Ready()) return;
        auto catalog = std::make_shared<Core::Store::StoreCatalog>();
        const int amounts[] = {60, 330, 680, 2280, 4680, 8080};
        for (int i = 0; i < 6; ++i) {
            auto pack = Product("diamonds_" + std::to_string(i), StoreProductKind::DiamondPack, i);
            pack.DiamondAmount = amounts[i];
            catalog->Products.push_back(pack);
        }
        catalog->Exchanges = {
            {"gold_small", 50, 10000, true}, {"gold_medium", 250, 55000, true}, {"gold_large", 500, 120000, true}};
        context.Catalog = catalog;
        profile.Currencies.Gold = 6000;
        profile.Currencies.Diamonds = 160;
        context.Profile = &profile;
        context.Units = &units;
        context.PurchaseIap = [](const std::string&) {};
        context.Exchange = [](const std::string&) {};
    }

    // The page as the shell builds it: the safe area, the content area under the header and the dark scroll.
    void Show(bool diamonds) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        Ui::Node& safe = UI::MetaCardUi::SafeArea(*root);
        Ui::Node& content = UI::UiFactory::Rect("Content", safe, {0.02f, 0.025f}, {0.98f, 0.87f});
        Ui::Node& scroll = CommerceKit::CommerceUi::ScrollContent(content, "PageScroll", false);
        if (diamonds)
            TreasuryVault::BuildDiamondPage(scroll, context);
        else
            TreasuryVault::BuildGoldExchangePage(scroll, context);
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
    }

    Core::Profile::PlayerProfile profile;
    StoreScreenContext context;
};

TEST_F(TreasuryVaultDrawTest, TheLowerPageIsAPaintedTreasuryThatReadsInEveryLanguage) {
    if (!Ready()) return;
    struct Page {
        bool diamonds;
        const char* treasury;
        const char* section;
        std::vector<const char*> words;
    };
    const std::vector<Page> pages = {
        {false,
         "GoldTreasury",
         "GoldExchangeSection",
         {"TreasuryTitle", "TreasuryDetail", "HoldingsLabel", "HeldGold/Amount", "HeldDiamonds/Amount",
          "BestRate/Label", "BestRate/Rate"}},
        {true,
         "DiamondTreasury",
         "DiamondSection",
         {"TreasuryTitle", "TreasuryDetail", "HoldingsLabel", "HeldDiamonds/Amount"}},
    };
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        for (const Page& page : pages) {
            SCOPED_TRACE(page.treasury);
            Show(page.diamonds);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame(std::string(page.treasury) + "_" + std::string(code));
            EXPECT_EQ(CutLabels(*root), "");
            const Ui::Node* treasury = root->FindDescendant(page.treasury, false);
            const Ui::Node* section = root->FindDescendant(page.section, false);
            const Ui::Node* viewport = root->FindDescendant("PageScrollViewport", false);
            ASSERT_NE(viewport, nullptr);
            ASSERT_NE(treasury, nullptr);
            ASSERT_NE(section, nullptr);
            const Platform::Rect box = treasury->Transform().WorldBounds();
            const Platform::Rect offers = section->Transform().WorldBounds();
            const Platform::Rect view = viewport->Transform().WorldBounds();
            // Under the offers, down to within a few rows of the page's foot (y grows upwards).
            EXPECT_LE(box.y + box.height, offers.y + 1);
            EXPECT_LT(box.y - view.y, 90.0f) << "the page is still empty below the treasury";
            EXPECT_GT(box.height, 500.0f);
            // The lower half of the page is not one flat colour: the painting shows between the words.
            const Platform::Rect lower{view.x, view.y, view.width, view.height / 2};
            EXPECT_GT(ShadeSpread(lower), 0.12f) << "the lower half of the page is flat";
            const Ui::Node* scene = treasury->FindDescendant("TreasuryScene", false);
            ASSERT_NE(scene, nullptr);
            EXPECT_GT(ShadeSpread(scene->Transform().WorldBounds()), 0.2f) << "the treasury is not painted";
            for (const char* path : page.words) {
                SCOPED_TRACE(path);
                const std::string name(path);
                const auto slash = name.find('/');
                const Ui::Node* under =
                    slash == std::string::npos ? treasury : treasury->FindDescendant(name.substr(0, slash), false);
                ASSERT_NE(under, nullptr);
                const Ui::Node* node =
                    under->FindDescendant(slash == std::string::npos ? name : name.substr(slash + 1), false);
                ASSERT_NE(node, nullptr);
                const Ui::Text& label = *node->GetComponent<Ui::Text>();
                EXPECT_FALSE(label.GetText().empty());
                EXPECT_GE(InkContrast(label), ReadableContrast) << label.GetText();
            }
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Commerce
