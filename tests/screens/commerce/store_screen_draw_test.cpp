// The whole store page drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages, scrolled to its top, middle and foot: every label shows whole, the readable labels in
// view read on what is drawn under them, and the cards and pictures are drawn, not left flat.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/commerce/store_screen_view.h"
#include "tests/screens/commerce/store_test_fixture.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Pelloran::Testing::ReadableContrast;
using Testing::FakeMobileStore;
using Testing::FlashSaleOfferKind;
using Testing::FlashSalePaymentKind;
using Testing::Offer;
using Testing::Product;
using Testing::StoreProductKind;
using UI::GameLanguage;

// Holds one full set of store data that the page is rebuilt from for each language. The data mixes
// paid, free and claimed offers, with and without hero pictures, so that many card styles appear
// in one drawing.
class StoreScreenDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    StoreScreenDrawTest() : HeroReferenceScreenTest("StoreScreen") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        // When the base fixture is not ready there is nothing to draw with, so the data is
        // skipped; the test makes the same check before it uses any of it.
        if (!Ready()) return;
        auto catalog = std::make_shared<Core::Store::StoreCatalog>();
        auto bundle = Product("sovereign_supply", StoreProductKind::Bundle, 2);
        bundle.Title = "王者補給";
        bundle.Description = "S 級傳奇英雄自選券";
        bundle.FeaturedUnitId = "flare";
        auto starter = Product("legendary_starter_frostqueen", StoreProductKind::Bundle, 1);
        starter.Title = "星門補給";
        starter.DiamondAmount = 3280;
        starter.SuggestedPriceTwd = 990;
        // A once-only product, but the profile lists no purchases, so its card is not in the
        // bought state.
        starter.PurchaseLimit = 1;
        starter.FeaturedUnitId = "frostqueen";
        catalog->Products = {bundle, starter};
        // Amounts and prices are paired by index: pack 1 holds 330 diamonds and sells at NT$170.
        const int amounts[] = {60, 330, 1090, 2240};
        const char* prices[] = {"NT$30", "NT$170", "NT$490", "NT$990"};
        for (int i = 0; i < 4; ++i) {
            auto pack = Product("diamonds_" + std::to_string(i), StoreProductKind::DiamondPack, i);
            pack.DiamondAmount = amounts[i];
            catalog->Products.push_back(pack);
            // Each pack is sold under its own platform id. Without a store price a mobile product
            // shows a loading or unavailable text instead of an amount.
            store.Sell(pack.PlatformProductId, prices[i]);
        }
        store.Sell(bundle.PlatformProductId, "NT$330");
        store.Sell(starter.PlatformProductId, "NT$990");
        catalog->Exchanges = {
            {"gold_small", 60, 10000, true}, {"gold_medium", 300, 55000, true}, {"gold_large", 980, 200000, true}};
        context.Catalog = catalog;
        profile.Currencies.Diamonds = 420;
        // The context keeps plain pointers to the fixture's own profile and store, which therefore
        // have to outlive each page built from it.
        context.Profile = &profile;
        context.Units = &units;
        context.Iap = &store;
        // The callbacks do nothing but must be set: a shortcut without one is disabled, and labels
        // on disabled buttons are left out of the contrast check.
        const auto noop = [] {};
        context.OpenMonthly = context.OpenRoad = context.OpenWardrobe = noop;
        context.RefreshFlashSaleWithGold = noop;
        context.PurchaseIap = [](const std::string&) {};
        context.Exchange = [](const std::string&) {};
        context.PurchaseFlashSale = [](const std::string&) {};

        Core::Store::FlashSaleSnapshot sale;
        // A fixed moment, so the input does not depend on when the test runs.
        sale.NextDailyResetUtc = Platform::Time::FromUnixSeconds(1'800'000'000);
        auto gift = Offer(1, FlashSaleOfferKind::DailyGift, FlashSalePaymentKind::Free);
        gift.Title = "每日免費補給";
        // A claimed offer, so the page also has to lay out the claimed state. Offer 4 below is
        // claimed too, at a gold price.
        gift.IsClaimed = true;
        auto ticket = Offer(2, FlashSaleOfferKind::SummonTicket, FlashSalePaymentKind::Gold, 3000);
        ticket.Title = "星核補給";
        ticket.Detail = "星核召喚券";
        auto shard = Offer(3, FlashSaleOfferKind::UnitShard, FlashSalePaymentKind::Gold, 8000);
        shard.Title = "指定碎片兌換";
        shard.Detail = "S 級自選碎片";
        // Offers 3 and 6 name a hero, and the test later checks that those cards hold a picture.
        // Offer 2 has none and is checked for its own artwork.
        shard.UnitId = "volt";
        auto box = Offer(4, FlashSaleOfferKind::SummonTicket, FlashSalePaymentKind::Gold, 12000);
        box.Title = "傳奇自選碎片箱";
        box.Detail = "傳奇自選碎片";
        box.IsClaimed = true;
        auto free = Offer(5, FlashSaleOfferKind::SummonTicket, FlashSalePaymentKind::Free);
        free.Title = "星門補給";
        free.Detail = "星核召喚券";
        auto legend = Offer(6, FlashSaleOfferKind::LegendaryUnit, FlashSalePaymentKind::Gold, 90000);
        legend.Title = "S 級傳奇英雄自選券";
        legend.UnitId = "moonfan";
        sale.Offers = {gift, ticket, shard, box, free, legend};
        context.FlashSale = sale;
    }

    // The page as the shell lays it out: the store backdrop and the content area under the top bar.
    void Show() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        // The backdrop goes in before the content so that it lies beneath it; label contrast is
        // measured against what is really drawn there.
        UI::ShopStyleUi::Background(*root);
        Ui::Node& content = UI::UiFactory::Rect("StoreContent", *root, {0.02f, 0.135f}, {0.98f, 0.87f});
        StoreScreenView::Build(content, context);
        // Twenty frames at 1/30 s let about two thirds of a second pass, so layout and any opening
        // motion can settle before measuring.
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
    }

    // Declared before the context that points to them, the store and profile are destroyed after
    // it.
    FakeMobileStore store;
    Core::Profile::PlayerProfile profile;
    StoreScreenContext context;
};

TEST_F(StoreScreenDrawTest, TheStorePageShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    // The heroes named in the store data must exist among the loaded units. Checking first makes a
    // missing one fail by name, not later as a flat picture.
    for (const char* hero : {"flare", "frostqueen", "volt", "moonfan"}) {
        bool found = false;
        for (const auto& u : units) found = found || u->Id() == hero;
        ASSERT_TRUE(found) << hero;
    }
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        // The page is built again after each language change, so its texts are created in the
        // selected language.
        Show();
        Ui::Node* viewportNode = root->FindDescendant("StoreScrollViewport", false);
        ASSERT_NE(viewportNode, nullptr);
        auto* scroll = viewportNode->GetComponent<Ui::ScrollRect>();
        // Read once per language, since scrolling moves the content and not the viewport.
        const Platform::Rect viewport = viewportNode->Transform().WorldBounds();
        // Counts checks, not distinct labels: one that is in view at two scroll positions counts
        // twice.
        int readable = 0;
        for (const float position : {1.0f, 0.5f, 0.0f}) {
            scroll->SetVerticalNormalizedPosition(position);
            // Stops leftover scroll movement, which could carry the page away from the chosen
            // position during the next frames.
            scroll->StopMovement();
            for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
            // A fatal failure inside a helper only leaves that helper. This wrapper ends the test
            // as well, so no stale picture is measured.
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("store_" + std::string(code) + "_" + std::to_string(static_cast<int>(position * 100)));
            // Looks at the whole page, including labels scrolled out of view; an empty string
            // means that none is cut.
            EXPECT_EQ(CutLabels(*root), "") << "at " << position;
            std::vector<Ui::Text*> labels;
            viewportNode->GetComponentsInChildren(labels, false);
            for (Ui::Text* label : labels) {
                const Platform::Rect r = label->GetNode().Transform().WorldBounds();
                // Labels that cross the top or bottom edge of the viewport are skipped, because
                // part of their ink is clipped and the contrast reading would mean little.
                if (label->GetText().empty() || r.y < viewport.y || r.y + r.height > viewport.y + viewport.height)
                    continue;
                // A disabled button's label is meant to recede.
                const auto* button = label->GetNode().Parent()->GetComponent<Ui::Button>();
                if (button && !button->Interactable()) continue;
                EXPECT_GE(InkContrast(*label), ReadableContrast)
                    << label->GetNode().Parent()->Name() << "/" << label->GetNode().Name() << " \"" << label->GetText()
                    << "\" at " << position;
                ++readable;
            }
        }
        // Guards the filters above: if they skipped nearly everything, the contrast check would
        // pass without having tested much.
        EXPECT_GT(readable, 40) << "the page is full of labels";
        // The pictures are drawn: the offer portraits and the showcase balls are not flat.
        scroll->SetVerticalNormalizedPosition(1);
        // The loop above ended at the foot of the page, so the move back to the top needs a few
        // frames and a fresh drawing.
        for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        for (const char* name : {"FlashOffer_3", "FlashOffer_6", "FlashOffer_2"}) {
            const Ui::Node* card = root->FindDescendant(name, false);
            ASSERT_NE(card, nullptr) << name;
            // A card with one flat fill has almost no spread between its shades; a drawn picture
            // pushes it above 0.15.
            EXPECT_GT(ShadeSpread(card->Transform().WorldBounds()), 0.15f) << name;
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Commerce
