// The monthly agreements page from its records: the wallet, the listed agreements in order with their
// accents, each card's price and today's claim, the days left and the agreement's own length.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "tests/screens/commerce/monthly_agreement_fixture.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Platform::Color;
using Testing::Agreement;
using Testing::MonthlyPage;
using Testing::Utc;

// Channels are compared within 1e-4, so a colour worked out in float, such as the blended purchase
// fill, need not match bit for bit.
bool Same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// Turns a colour into text for the failure message of the purchase fill check.
std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// GoogleTest builds a new fixture object for each test, so what one test lists, buys or sets in
// page_ never reaches the next.
class MonthlyAgreementScreenViewTest : public UI::Testing::StyleKitTest {
protected:
    // Builds the page under the style kit's root from page_.context. The tests fill page_ first,
    // then call this and search the returned node.
    Ui::Node& Build() {
        Ui::Node& page = UI::UiFactory::Rect("Page", root, {0, 0}, {1, 1});
        MonthlyAgreementScreenView::Build(&page, &page_.context);
        return page;
    }
    // Throws instead of returning null. GoogleTest reports the exception with the missing name,
    // and callers can use the reference without a check.
    static Ui::Node& Under(Ui::Node& page, std::string_view name) {
        Ui::Node* node = page.FindDescendant(name, true);
        if (!node) throw std::runtime_error("no " + std::string(name));
        return *node;
    }
    static std::string TextOf(Ui::Node& under, std::string_view name) {
        Ui::Node* node = under.FindDescendant(name, true);
        if (!node) return "<none: " + std::string(name) + ">";
        if (auto* text = node->GetComponent<Ui::Text>()) return text->GetText();
        // A button's caption sits in a child called Label. A button without that child falls
        // through to "<no text>".
        if (node->GetComponent<Ui::Button>())
            if (Ui::Node* label = node->FindChild("Label")) return label->GetComponent<Ui::Text>()->GetText();
        return "<no text>";
    }
    // The named node must carry a button, since the component is dereferenced at once. A missing
    // node already throws in Under.
    static Ui::Button& ButtonOf(Ui::Node& under, std::string_view name) {
        return *Under(under, name).GetComponent<Ui::Button>();
    }
    // Names the direct children of the scroll content in display order. The wallet is one of them
    // and comes first, so expected lists begin with it.
    static std::vector<std::string> Cards(Ui::Node& page) {
        std::vector<std::string> names;
        Ui::Node& content = Under(page, "MonthlyAgreementScrollContent");
        for (size_t i = 0; i < content.ChildCount(); ++i) names.push_back(content.Child(i).Name());
        return names;
    }

    // Its context holds raw pointers and callbacks into this same object, so it is filled and used
    // in place; a copy would still point at the members of the first.
    MonthlyPage page_;
};

// Sort orders are listed as 30, 5, 10, 30, 20. The disabled 5 drops out and the rest become 10,
// 20, 30, 30. Gold and star tie at 30 and must stay in the order they were listed, so the sort has
// to be a stable one.
TEST_F(MonthlyAgreementScreenViewTest, ListsTheEnabledAgreementsBySortOrderKeepingTheCatalogueOrderOfTies) {
    page_.List(Agreement("monthly-gold", 30));
    page_.List(Agreement("monthly-hidden", 5, false));
    page_.List(Agreement("monthly-copper", 10));
    page_.List(Agreement("monthly-star", 30));
    page_.List(Agreement("monthly-silver", 20));
    Ui::Node& page = Build();
    EXPECT_EQ(Cards(page), (std::vector<std::string>{"MonthlyAgreementWallet", "Agreement_monthly-copper",
                                                     "Agreement_monthly-silver", "Agreement_monthly-gold",
                                                     "Agreement_monthly-star"}));

    struct Case {
        const char* id;
        Color accent;
    };
    // The star agreement is expected in the same accent as the gold one.
    const Case cases[] = {{"monthly-copper", {0.83f, 0.48f, 0.31f, 1}},
                          {"monthly-silver", {0.48f, 0.62f, 0.76f, 1}},
                          {"monthly-gold", {1, 0.68f, 0.13f, 1}},
                          {"monthly-star", {1, 0.68f, 0.13f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Cards are found by agreement id, so the colour checks don't depend on the order tested
        // above.
        Ui::Node& card = Under(page, std::string("Agreement_") + c.id);
        EXPECT_EQ(TextOf(card, "Title"), "銅星月卡");
        EXPECT_TRUE(Same(Under(card, "TitleRail").GetComponent<Ui::Image>()->GetColor(), c.accent));
        // The card's face is the kit surface, outlined in the accent.
        EXPECT_TRUE(Same(card.GetComponent<Ui::Image>()->GetColor(), UI::OrluneUi::Surface()));
        EXPECT_TRUE(Same(card.GetComponent<Ui::Outline>()->EffectColor(), c.accent));
        // The purchase button: the accent a third of the way to the deep violet, edged in the accent.
        Ui::Node& purchase = Under(card, std::string("Purchase_") + c.id);
        // Each channel moves 0.35 of the way to (0.16, 0.12, 0.22). For copper, red is 0.83 - 0.67
        // * 0.35 = 0.5955, green 0.48 - 0.36 * 0.35 = 0.354 and blue 0.31 - 0.09 * 0.35 = 0.2785.
        const Color fill{c.accent.r + (0.16f - c.accent.r) * 0.35f, c.accent.g + (0.12f - c.accent.g) * 0.35f,
                         c.accent.b + (0.22f - c.accent.b) * 0.35f, 1};
        EXPECT_TRUE(Same(purchase.GetComponent<Ui::Image>()->GetColor(), fill))
            << Describe(purchase.GetComponent<Ui::Image>()->GetColor());
        EXPECT_TRUE(Same(purchase.GetComponent<Ui::Outline>()->EffectColor(), c.accent));
        EXPECT_EQ(card.GetComponent<Ui::LayoutElement>()->PreferredHeight(), 510);
    }
    // A disabled agreement gets no node at all. Its sort order of 5 would otherwise have put it
    // ahead of copper.
    EXPECT_EQ(page.FindDescendant("Agreement_monthly-hidden", true), nullptr);
}

// The agreements are added as late, hidden, first, with sort orders 20, 0 and 10. A title of 45
// days therefore shows that the wallet goes by sort order and not by list order, which would give
// 60, and that it skips disabled agreements, which would give 7.
TEST_F(MonthlyAgreementScreenViewTest, TheWalletReadsTheBalancesAndTheFirstListedAgreementsLength) {
    auto later = Agreement("monthly-late", 20);
    later.DurationDays = 60;
    auto first = Agreement("monthly-first", 10);
    first.DurationDays = 45;
    auto hidden = Agreement("monthly-hidden", 0, false);
    hidden.DurationDays = 7;
    page_.List(later);
    page_.List(hidden);
    page_.List(first);
    // The context points at this same profile, so balances set here, after the fixture was
    // constructed, still reach the page as long as they come before Build.
    page_.players.Profile().Currencies.Diamonds = 12345;
    // The gem balance is read from the inventory entry premium_gem, not from Currencies. No shards
    // are set, so the last figure of the balances line reads 0.
    page_.players.Profile().InventoryFor("premium_gem").Amount = 1200;
    Ui::Node& page = Build();
    Ui::Node& wallet = Under(page, "MonthlyAgreementWallet");
    EXPECT_EQ(TextOf(wallet, "Title"), "超值月卡 · 45 日協議");
    EXPECT_EQ(TextOf(wallet, "Notice"), "啟用後每日登入領取補給，讓養成穩定前進。");
    EXPECT_EQ(TextOf(wallet, "Balances"), "鑽石 12,345　寶石 1,200　傳奇自選碎片 0");
    EXPECT_EQ(wallet.GetComponent<Ui::LayoutElement>()->PreferredHeight(), 250);
    // Each card tells its own length.
    EXPECT_EQ(TextOf(Under(page, "Agreement_monthly-first"), "Description"),
              "立即獲得 300 鑽石，30 天內每日可領 60 鑽石與 2,000 金幣。\n有效期間：啟用日起 45 天");
    // The first line is the catalogue's own description, shown unchanged, so its "30 天" stays. The
    // second line is added from DurationDays, which is why one card can speak of both 30 and 60
    // days.
    EXPECT_EQ(TextOf(Under(page, "Agreement_monthly-late"), "Description"),
              "立即獲得 300 鑽石，30 天內每日可領 60 鑽石與 2,000 金幣。\n有效期間：啟用日起 60 天");
}

// With nothing listed there is no agreement to take a length from, so the title falls back to 30
// days. Without a profile the balances read zero instead of the wallet being left out.
TEST_F(MonthlyAgreementScreenViewTest, WithoutAgreementsOrAProfileTheWalletReadsThirtyDaysAndNothing) {
    page_.context.Profile = nullptr;
    Ui::Node& page = Build();
    EXPECT_EQ(Cards(page), (std::vector<std::string>{"MonthlyAgreementWallet"}));
    EXPECT_EQ(TextOf(page, "Title"), "超值月卡 · 30 日協議");
    EXPECT_EQ(TextOf(page, "Balances"), "鑽石 0　寶石 0　傳奇自選碎片 0");
}

// An agreement is listed here, so an empty page can come only from the missing piece and not from
// an empty catalogue.
TEST_F(MonthlyAgreementScreenViewTest, WithoutACatalogueOrAServiceThePageStaysEmpty) {
    page_.List(Agreement("monthly-copper", 10));
    // Pass 0 lacks the catalogue, pass 1 the service and pass 2 the whole context.
    for (int missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(missing);
        // A copy is changed on each pass, so just one piece is missing at a time and page_.context
        // stays complete for the last call.
        MonthlyAgreementScreenContext context = page_.context;
        if (missing == 0) context.Catalog = nullptr;
        if (missing == 1) context.Service = nullptr;
        Ui::Node& page = UI::UiFactory::Rect("Empty", root, {0, 0}, {1, 1});
        MonthlyAgreementScreenView::Build(&page, missing == 2 ? nullptr : &context);
        EXPECT_EQ(page.ChildCount(), 0u);
        page.DestroyImmediate();
    }
    // A null parent must be accepted as well. There is nothing to compare, so the test passes if
    // the call returns.
    MonthlyAgreementScreenView::Build(nullptr, &page_.context);
}

// The first case meets the conditions for a sale and each later one breaks a single condition, so
// a failure names the condition that is no longer checked. The card is still built in all of them,
// with its button closed.
TEST_F(MonthlyAgreementScreenViewTest, OnlyAStorePriceOnSaleOpensThePurchase) {
    struct Case {
        const char* name;
        std::string price;
        bool available;
        bool listedByStore;
        bool inCatalogue;
        bool withStore;
        const char* label;
    };
    const Case cases[] = {{"on sale", "NT$330", true, true, true, true, "NT$330"},
                          {"unavailable", "NT$330", false, true, true, true, "尚未開放"},
                          {"blank price", "  ", true, true, true, true, "尚未開放"},
                          {"not listed by the store", "", true, false, true, true, "尚未開放"},
                          {"no product in the catalogue", "NT$330", true, true, false, true, "尚未開放"},
                          {"no store", "NT$330", true, true, true, false, "尚未開放"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Store, catalogue and context are changed per case, so each case starts from its own page
        // data.
        MonthlyPage fresh;
        // An empty price makes List skip the store, which leaves the sale to the next line, where
        // the availability can be set too.
        fresh.List(Agreement("monthly-silver", 10), "");
        // List forms the platform id as "play." plus the product id, and the product id is the
        // agreement id plus "_product".
        if (c.listedByStore) fresh.store.Sell("play.monthly-silver_product", c.price, c.available);
        // Clearing the products after listing leaves the agreement in place, so its card appears
        // with a product id that matches nothing.
        if (!c.inCatalogue) fresh.catalog->Products.clear();
        if (!c.withStore) fresh.context.Iap = nullptr;
        Ui::Node& page = UI::UiFactory::Rect("Page", root, {0, 0}, {1, 1});
        MonthlyAgreementScreenView::Build(&page, &fresh.context);
        EXPECT_EQ(TextOf(page, "Purchase_monthly-silver"), c.label);
        Ui::Button& purchase = ButtonOf(page, "Purchase_monthly-silver");
        // The button is open exactly when its expected label is the price itself. In the other
        // rows the label is the closed notice, which equals none of the prices.
        EXPECT_EQ(purchase.Interactable(), c.label == c.price);
        // The purchase asks for the catalogue's product, not the store's.
        if (purchase.Interactable()) {
            purchase.OnClick().Raise();
            EXPECT_EQ(fresh.purchased, (std::vector<std::string>{"monthly-silver_product"}));
        }
        // The page is destroyed while fresh still exists, because it was built from fresh's
        // context and its callbacks lead there.
        page.DestroyImmediate();
    }
}

// Colour and touch follow different things. A running agreement keeps the green button even after
// today's claim, when it can no longer be pressed; grey means that no agreement is running.
TEST_F(MonthlyAgreementScreenViewTest, TheClaimButtonFollowsTodaysClaimAndTheStateTheDaysLeft) {
    const Color green{0.18f, 0.48f, 0.36f, 1}, greenEdge{0.45f, 1, 0.68f, 1};
    const Color grey{0.3f, 0.31f, 0.36f, 1}, greyEdge{0.52f, 0.54f, 0.6f, 1};
    struct Case {
        const char* name;
        // The code below tests this just for zero. What makes case 2 expired is its negative time
        // left, not the value 2.
        int bought; // 0 never, 1 running, 2 expired
        bool claimedToday;
        // Kept in minutes so that an expiry one minute ago can be written; the hours in the table
        // convert without loss.
        std::chrono::minutes left;
        const char* label;
        Color fill, edge;
        bool claimable;
        const char* state;
        Color stateColor;
    };
    using std::chrono::hours;
    using std::chrono::minutes;
    const Color on{0.48f, 1, 0.68f, 1}, off{0.82f, 0.84f, 0.9f, 1};
    // Days left round up. 288 hours are exactly 12 days, 289 hours read as 13, and 2 hours still
    // read as 1 day.
    const Case cases[] = {
        {"claimable", 1, false, hours(24 * 12), "領取今日獎勵", green, greenEdge, true, "已啟用 · 剩餘約 12 天", on},
        {"claimed today", 1, true, hours(24 * 12 + 1), "今日已領取", green, greenEdge, false, "已啟用 · 剩餘約 13 天",
         on},
        {"two hours left", 1, false, hours(2), "領取今日獎勵", green, greenEdge, true, "已啟用 · 剩餘約 1 天", on},
        {"expired", 2, false, minutes(-1), "啟用後可領取", grey, greyEdge, false, "尚未啟用", off},
        {"never bought", 0, false, minutes(0), "啟用後可領取", grey, greyEdge, false, "尚未啟用", off}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonthlyPage fresh;
        fresh.List(Agreement("monthly-copper", 10));
        if (c.bought) fresh.Bought("monthly-copper", fresh.now + c.left);
        // Needs the entry that Bought adds, since ClaimedToday writes through the record it looks
        // up. A case claimed today must therefore also be bought.
        if (c.claimedToday) fresh.ClaimedToday("monthly-copper");
        Ui::Node& page = UI::UiFactory::Rect("Page", root, {0, 0}, {1, 1});
        MonthlyAgreementScreenView::Build(&page, &fresh.context);
        Ui::Node& claim = Under(page, "Claim_monthly-copper");
        EXPECT_EQ(TextOf(page, "Claim_monthly-copper"), c.label);
        EXPECT_TRUE(Same(claim.GetComponent<Ui::Image>()->GetColor(), c.fill));
        EXPECT_TRUE(Same(claim.GetComponent<Ui::Outline>()->EffectColor(), c.edge));
        EXPECT_EQ(claim.GetComponent<Ui::Button>()->Interactable(), c.claimable);
        EXPECT_EQ(TextOf(page, "State"), c.state);
        EXPECT_TRUE(Same(Under(page, "State").GetComponent<Ui::Text>()->GetColor(), c.stateColor));
        if (c.claimable) {
            claim.GetComponent<Ui::Button>()->OnClick().Raise();
            // A claim passes the agreement id, while a purchase passes the product id.
            EXPECT_EQ(fresh.claimed, (std::vector<std::string>{"monthly-copper"}));
        }
        page.DestroyImmediate();
    }
}

TEST_F(MonthlyAgreementScreenViewTest, TheCardsOwnTextsKeepTheirColoursAndEveryOtherTextIsWhite) {
    page_.List(Agreement("monthly-copper", 10));
    Ui::Node& page = Build();
    Ui::Node& card = Under(page, "Agreement_monthly-copper");
    std::vector<Ui::Text*> texts;
    card.GetComponentsInChildren(texts, true);
    // The count is fixed because the loop picks its rule by node name. A text added to the card
    // stops the test here until it is given a place below.
    ASSERT_EQ(texts.size(), 5u);
    for (Ui::Text* text : texts) {
        const std::string& name = text->GetNode().Name();
        SCOPED_TRACE(name);
        // Title and State need only differ from white here; the exact State colours are checked in
        // the claim button test.
        if (name == "Description")
            EXPECT_TRUE(Same(text->GetColor(), {0.91f, 0.92f, 0.96f, 1}));
        else if (name == "Title" || name == "State")
            EXPECT_FALSE(Same(text->GetColor(), Color::White()));
        else
            EXPECT_TRUE(Same(text->GetColor(), Color::White()));
    }
}

} // namespace
} // namespace Pelloran::Screens::Commerce
