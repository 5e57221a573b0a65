// The store page's four build steps, the page without a catalogue, and the store account block.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/canvas/layout.h"
#include "screens/commerce/store_screen_view.h"
#include "tests/screens/commerce/store_test_fixture.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Testing::FakeMobileStore;
using Testing::FlashSaleOfferKind;
using Testing::FlashSalePaymentKind;
using Testing::Offer;
using Testing::PlainStore;
using Testing::Product;
using Testing::StoreProductKind;
using Testing::StoreScreenTest;

// Supplies one item for each section of the page, so that the step test can list the exact
// sections expected after each step.
class StoreStepsTest : public StoreScreenTest {
protected:
    StoreStepsTest() {
        catalog->Products = {Product("bundle_a", StoreProductKind::Bundle),
                             Product("gems_1", StoreProductKind::DiamondPack)};
        catalog->Exchanges = {{"gold_small", 60, 10000, true}};
        Core::Store::FlashSaleSnapshot sale;
        sale.Offers = {Offer(1, FlashSaleOfferKind::DailyGift, FlashSalePaymentKind::Free)};
        context.FlashSale = sale;
        // With a plain store the account block appears only if the monthly or road shortcut is
        // set. Without this line AccountOffers would be missing from the expected sections.
        context.OpenMonthly = [] {};
        // The member is declared further down, but members are constructed before the constructor
        // body runs, so its address is valid here.
        context.Iap = &store;
    }
    // Gives the section names in child order, or an empty list while the scroll content does not
    // exist yet.
    std::vector<std::string> Sections() {
        Ui::Node* content = Find(root, "StoreScrollContent");
        return content ? ChildNames(*content) : std::vector<std::string>{};
    }
    PlainStore store;
};

TEST_F(StoreStepsTest, ThePageIsBuiltInFourStepsInItsFixedOrder) {
    StoreBuildSteps steps = StoreScreenView::BuildSections(root, context);
    EXPECT_EQ(Find(root, "StoreScrollContent"), nullptr) << "nothing is built before the first step";
    // Each row is the full page so far, not just what was added. The second step adds two
    // sections, the bundle and the account block, so four steps make five sections.
    const std::vector<std::vector<std::string>> afterEach = {
        {"FlashSaleSection"},
        {"FlashSaleSection", "Bundle_bundle_a", "AccountOffers"},
        {"FlashSaleSection", "Bundle_bundle_a", "AccountOffers", "DiamondSection"},
        {"FlashSaleSection", "Bundle_bundle_a", "AccountOffers", "DiamondSection", "GoldExchangeSection"}};
    for (size_t i = 0; i < afterEach.size(); ++i) {
        // The result tells whether more steps remain, not whether this call did any work: the
        // calls return true, true, true, false, and the fourth still builds the gold exchange. A
        // caller that skipped work on false would lose the last section.
        EXPECT_EQ(steps.MoveNext(), i + 1 < afterEach.size()) << "step " << i + 1;
        EXPECT_EQ(Sections(), afterEach[i]) << "after step " << i + 1;
    }
    EXPECT_FALSE(steps.MoveNext()) << "a finished build does nothing more";
    EXPECT_EQ(Sections().size(), 5u);
    // The steps run forward only; starting over means asking for a new set.
    EXPECT_THROW(steps.Reset(), std::logic_error);
}

TEST_F(StoreStepsTest, BuildRunsEveryStepAtOnceAndAnEmptyBuilderDoesNothing) {
    StoreScreenView::Build(root, context);
    EXPECT_EQ(Sections().size(), 5u);
    // A default-made builder has no page behind it, yet must answer like a finished one: false
    // from MoveNext and an exception from Reset.
    StoreBuildSteps none;
    EXPECT_FALSE(none.MoveNext());
    EXPECT_THROW(none.Reset(), std::logic_error);
}

TEST_F(StoreStepsTest, AStepAfterThePageWasTornDownBuildsNothing) {
    // The page gets its own host node, so it can be torn down while the root stays alive.
    Ui::Node& host = UI::UiFactory::Rect("Host", root, {0, 0}, {1, 1});
    StoreBuildSteps steps = StoreScreenView::BuildSections(host, context);
    EXPECT_TRUE(steps.MoveNext());
    // The host goes at once, with three steps still to run. The builder has to notice this and
    // report that it is finished instead of adding sections to a node that is gone.
    host.DestroyImmediate();
    EXPECT_FALSE(steps.MoveNext());
}

TEST_F(StoreStepsTest, WithoutACatalogueOnlyTheStateCardShowsWithItsRetry) {
    int retried = 0;
    // A null catalogue replaces the whole page with a state card, even though the fixture has set
    // offers and a store.
    context.Catalog = nullptr;
    context.Retry = [&] { ++retried; };
    StoreBuildSteps steps = StoreScreenView::BuildSections(root, context);
    EXPECT_FALSE(steps.MoveNext()) << "no further steps";
    // The card is the only child, so no empty scroll area is left beside it.
    EXPECT_EQ(ChildNames(root), std::vector<std::string>{"StatePanel"});
    EXPECT_EQ(TextOf(root, "Title"), "商城暫時無法開啟");
    EXPECT_EQ(TextOf(root, "Detail"), "請稍後再試，您的物品會保留。");
    // Fatal if missing, because the button is pressed through this pointer below.
    ASSERT_NE(ButtonOf(root, "Retry"), nullptr);
    EXPECT_EQ(TextOf(root, "Retry"), "重試");
    ButtonOf(root, "Retry")->Press();
    EXPECT_EQ(retried, 1);
}

// Without a callback the button is left out altogether, unlike the account shortcuts, which stay
// visible but disabled.
TEST_F(StoreStepsTest, AStateCardWithoutARetryHasNoButton) {
    context.Catalog = nullptr;
    StoreScreenView::Build(root, context);
    ASSERT_NE(Find(root, "StatePanel"), nullptr);
    EXPECT_EQ(Find(root, "Retry"), nullptr);
}

// The shapes are no block at all, a 150 high block with shortcuts, and a 280 high block that also
// has the restore row. A mobile store brings the tall one even with no monthly or road shortcut.
TEST_F(StoreScreenTest, TheAccountBlockTakesThreeShapes) {
    FakeMobileStore mobile;
    PlainStore plain;
    const auto noop = [] {};
    struct Case {
        const char* name;
        Core::Iap::IIapService* iap;
        bool monthly, road;
        float height; // 0: no block
        bool restore;
    } cases[] = {{"plain store with shortcuts", &plain, true, false, 150, false},
                 {"no store, road only", nullptr, false, true, 150, false},
                 {"plain store without monthly and road", &plain, false, false, 0, false},
                 {"mobile store", &mobile, false, false, 280, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreScreenContext ctx;
        ctx.Iap = c.iap;
        if (c.monthly) ctx.OpenMonthly = noop;
        if (c.road) ctx.OpenRoad = noop;
        // Set in all four cases, including the one that expects no block, which shows that the
        // wardrobe shortcut alone does not bring the block up.
        ctx.OpenWardrobe = noop;
        Ui::Node& holder = UI::UiFactory::Rect("Holder", root, {0, 0}, {1, 1});
        StoreScreenView::BuildStoreAccount(holder, ctx);
        Ui::Node* block = holder.FindChild("AccountOffers");
        if (c.height == 0) {
            EXPECT_EQ(block, nullptr);
        } else {
            ASSERT_NE(block, nullptr);
            EXPECT_FLOAT_EQ(block->GetComponent<Ui::LayoutElement>()->PreferredHeight(), c.height);
            // The buttons exist whenever the block does; a missing callback only disables its
            // button.
            EXPECT_EQ(ButtonOf(*block, "OpenAgreements")->Interactable(), c.monthly);
            EXPECT_EQ(ButtonOf(*block, "OpenRoad")->Interactable(), c.road);
            EXPECT_TRUE(ButtonOf(*block, "ShopWardrobe")->Interactable());
            // The restore row takes the lower part of the tall block, so the shortcuts start at
            // 0.54 of its height and not at 0.18.
            const float bottom = c.restore ? 0.54f : 0.18f;
            EXPECT_FLOAT_EQ(Find(*block, "OpenRoad")->Transform().AnchorMin().y, bottom);
            EXPECT_EQ(Find(*block, "RestorePurchases") != nullptr, c.restore);
            EXPECT_EQ(Find(*block, "RestoreDetail") != nullptr, c.restore);
        }
        // Removed at once, so the next case starts from a root without this holder.
        holder.DestroyImmediate();
    }
}

// A running restore changes the text and disables the button, while a busy store only disables it
// and keeps the usual text.
TEST_F(StoreScreenTest, TheRestoreButtonFollowsTheMobileStore) {
    FakeMobileStore mobile;
    context.Iap = &mobile;
    struct Case {
        bool restoring, busy;
        const char* text;
        bool enabled;
    } cases[] = {{false, false, "恢復購買", true}, {true, false, "核對中", false}, {false, true, "恢復購買", false}};
    for (const Case& c : cases) {
        mobile.restoring = c.restoring;
        mobile.busy = c.busy;
        Ui::Node& holder = UI::UiFactory::Rect("Holder", root, {0, 0}, {1, 1});
        StoreScreenView::BuildStoreAccount(holder, context);
        EXPECT_EQ(TextOf(holder, "RestorePurchases"), c.text);
        EXPECT_EQ(ButtonOf(holder, "RestorePurchases")->Interactable(), c.enabled) << c.text;
        EXPECT_EQ(TextOf(holder, "RestoreDetail"), "核對永久商品與未完成訂單");
        // Pressed in all three cases on purpose: the disabled ones must ignore it, which leaves
        // the total at one restore.
        ButtonOf(holder, "RestorePurchases")->Press();
        holder.DestroyImmediate();
    }
    EXPECT_EQ(mobile.restores, 1) << "only the enabled button restores";
}

TEST_F(StoreScreenTest, TheShortcutsRunTheirCallbacks) {
    int monthly = 0, road = 0, wardrobe = 0;
    context.OpenMonthly = [&] { ++monthly; };
    context.OpenRoad = [&] { ++road; };
    context.OpenWardrobe = [&] { ++wardrobe; };
    StoreScreenView::BuildStoreAccount(root, context);
    // The wardrobe is pressed twice to show that a shortcut keeps working after its first use.
    // Separate counters would also reveal two buttons wired to each other's callbacks.
    for (const char* name : {"OpenAgreements", "OpenRoad", "ShopWardrobe", "ShopWardrobe"})
        ButtonOf(root, name)->Press();
    EXPECT_EQ(monthly, 1);
    EXPECT_EQ(road, 1);
    EXPECT_EQ(wardrobe, 2);
    EXPECT_EQ(TextOf(root, "OpenAgreements"), "超值月卡");
    EXPECT_EQ(TextOf(root, "OpenRoad"), "里程碑");
    EXPECT_EQ(TextOf(root, "ShopWardrobe"), "星匠工坊");
}

} // namespace
} // namespace Pelloran::Screens::Commerce
