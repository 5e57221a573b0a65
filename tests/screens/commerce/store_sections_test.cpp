// What each store section shows and which taps it reports: the flash sale, the bundles, the diamond
// packs and the gold exchange.
#include <gtest/gtest.h>

#include "platform/canvas/layout.h"
#include "screens/commerce/store_screen_view.h"
#include "screens/commerce/store_sections.h"
#include "tests/screens/commerce/store_test_fixture.h"
#include "ui/kit/orlune_ui.h"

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

// The LayoutElement is read without a null check, so the node passed in must carry one. That holds
// for a section's own root node, which states the height it asks of the page here.
float PreferredHeight(const Ui::Node& node) { return node.GetComponent<Ui::LayoutElement>()->PreferredHeight(); }

class FlashSaleTest : public StoreScreenTest {
protected:
    // Builds the section under root and finds it again by name, so a test must clear an earlier
    // section before calling this twice. The check is an EXPECT because ASSERT needs a void
    // function. When the section is missing, root is returned, so the failure is recorded and the
    // caller still has a node to look at.
    Ui::Node& Build() {
        FlashSaleStoreSection::Build(root, context);
        Ui::Node* section = root.FindChild("FlashSaleSection");
        EXPECT_NE(section, nullptr);
        return section ? *section : root;
    }
    // Offer ids handed to PurchaseFlashSale. It stays empty unless a test wires that callback, and
    // a test that taps several cards clears it before each tap.
    std::vector<std::string> purchased;
};

TEST_F(FlashSaleTest, SevenOffersShowTheSixLowestSlotsInSlotOrder) {
    Core::Store::FlashSaleSnapshot sale;
    // The slots arrive shuffled so that neither arrival order nor a plain cut passes. Keeping the
    // first six records would give 5, 7, 1, 3, 6, 2 and lose slot 4. Sorting first and then
    // cutting drops slot 7.
    for (int slot : {5, 7, 1, 3, 6, 2, 4})
        sale.Offers.push_back(Offer(slot, FlashSaleOfferKind::SummonTicket, FlashSalePaymentKind::Gold, 800));
    context.FlashSale = sale;
    Ui::Node& section = Build();
    EXPECT_FLOAT_EQ(PreferredHeight(section), 1120);
    EXPECT_EQ(TextOf(section, "SectionTitle"), "限時特價商店");
    Ui::Node* grid = Find(section, "FlashProducts");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ChildNames(*grid), (std::vector<std::string>{"FlashOffer_1", "FlashOffer_2", "FlashOffer_3",
                                                           "FlashOffer_4", "FlashOffer_5", "FlashOffer_6"}));
    // The grid is inset by 190 at the top and 192 at the bottom of a section 1120 high, which
    // leaves 1120 - 190 - 192 = 738 units for the cells. Changing a cell height, the spacing or
    // either inset has to keep two cells and one gap within that.
    EXPECT_FLOAT_EQ(grid->Transform().OffsetMax().y, -190);
    EXPECT_FLOAT_EQ(grid->Transform().OffsetMin().y, 192);
    // Two rows of three cells fit between the header and the footer.
    const auto& layout = *grid->GetComponent<Ui::GridLayoutGroup>();
    EXPECT_LE(2 * layout.CellSize().y + layout.Spacing().y, 1120 - 190 - 192);
}

// Covers two separate ways to have no sale: no snapshot at all on the first call, and a snapshot
// with an empty offer list on the second. Both build into the same root, so the one count at the
// end catches a node left by either.
TEST_F(FlashSaleTest, NothingIsBuiltWithoutASnapshotOrItsOffers) {
    FlashSaleStoreSection::Build(root, context);
    context.FlashSale = Core::Store::FlashSaleSnapshot{};
    FlashSaleStoreSection::Build(root, context);
    EXPECT_EQ(root.ChildCount(), 0u);
}

// Calls BuildOfferCard directly instead of going through the section, so one offer at a time can
// be checked in its open and claimed states, including what a tap reports.
TEST_F(FlashSaleTest, EachOfferShowsItsStateDetailAndPrice) {
    struct Case {
        Core::Store::FlashSaleOffer offer;
        bool claimed;
        const char* ribbon; // nullptr: no ribbon
        const char* detail;
        const char* price;
        // Whether the card wears StyleSprite(2) instead of StyleSprite(0). This is not about the
        // payment: the ticket and the shard are paid in gold too and expect false, while the
        // legendary unit expects true.
        bool gold;
    };
    // Offer gives every record the same Detail, which is why the shard row expects the ticket
    // text. The daily gift and the legendary unit expect other words, so their detail line does
    // not come from that field. A claimed free offer and a claimed gold offer also differ in
    // wording, on the ribbon and on the button alike.
    Case cases[] = {
        {Offer(1, FlashSaleOfferKind::DailyGift, FlashSalePaymentKind::Free), false, nullptr, "2,000 金幣", "免費",
         false},
        {Offer(1, FlashSaleOfferKind::DailyGift, FlashSalePaymentKind::Free), true, "已領取", "2,000 金幣", "已領取",
         false},
        {Offer(2, FlashSaleOfferKind::SummonTicket, FlashSalePaymentKind::Gold, 12000), false, nullptr, "召喚券 ×1",
         "12,000", false},
        {Offer(3, FlashSaleOfferKind::UnitShard, FlashSalePaymentKind::Gold, 800), true, "已售完", "召喚券 ×1",
         "已售完", false},
        {Offer(6, FlashSaleOfferKind::LegendaryUnit, FlashSalePaymentKind::Gold, 90000), false, nullptr, "傳奇英雄 ×1",
         "90,000", true},
    };
    context.PurchaseFlashSale = [&](const std::string& id) { purchased.push_back(id); };
    for (Case& c : cases) {
        c.offer.IsClaimed = c.claimed;
        SCOPED_TRACE(c.offer.OfferId + (c.claimed ? " claimed" : ""));
        // The card is added to the grid it is given, so a new grid for each case makes the card
        // under test Child(0).
        Ui::Node& grid = UI::UiFactory::Rect("Grid", root, {0, 0}, {1, 1});
        FlashSaleStoreSection::BuildOfferCard(grid, c.offer, 0, context);
        Ui::Node& card = grid.Child(0);
        EXPECT_EQ(card.Name(), "FlashOffer_" + std::to_string(c.offer.Slot));
        EXPECT_EQ(Find(card, "StateLabel") != nullptr, c.ribbon != nullptr);
        if (c.ribbon) {
            EXPECT_EQ(TextOf(card, "StateLabel"), c.ribbon);
        }
        EXPECT_EQ(TextOf(card, "OfferTitle"), "每日補給");
        EXPECT_EQ(TextOf(card, "OfferDetail"), c.detail);
        EXPECT_EQ(TextOf(card, "ClaimOffer"), c.price) << "the gold mark became an icon";
        // The icon marks an amount of gold, so it belongs to an unclaimed gold offer alone. A free
        // offer, or one whose button now says it is claimed or sold out, has words in place of a
        // price and must not show it.
        EXPECT_EQ(Find(*Find(card, "ClaimOffer"), "RewardIconSlot") != nullptr,
                  c.offer.Payment == FlashSalePaymentKind::Gold && !c.claimed);
        Ui::Button* claim = ButtonOf(card, "ClaimOffer");
        EXPECT_EQ(claim->Interactable(), !c.claimed);
        EXPECT_EQ(card.GetComponent<Ui::Image>()->GetSprite(), UI::CrystalUi::StyleSprite(c.gold ? 2 : 0));
        // The button is pressed even when it is disabled, to prove that the tap is swallowed. An
        // open gift in slot 1 leaves {"offer-1"}, and the same gift once claimed leaves an empty
        // list. Clearing first keeps the previous case's id out of the comparison.
        purchased.clear();
        claim->Press();
        EXPECT_EQ(purchased, c.claimed ? std::vector<std::string>{} : std::vector<std::string>{c.offer.OfferId});
        grid.DestroyImmediate();
    }
}

// A portrait needs a unit id that is found among the loaded definitions. An id that matches no
// unit and an empty id both fall back to the reward icon.
TEST_F(FlashSaleTest, AKnownHeroShowsItsPortraitAndAnUnknownOneAnIcon) {
    LoadUnits();
    ASSERT_FALSE(units.empty());
    const std::string hero = units.front()->Id();
    struct Case {
        FlashSaleOfferKind kind;
        std::string unit;
        // shard stands for the FragmentBadge on the portrait, which tells a hero's shards from the
        // whole hero. It is checked only when there is a portrait, so the unknown shard in the
        // third row can say false.
        bool portrait, shard;
    } cases[] = {{FlashSaleOfferKind::UnitShard, hero, true, true},
                 {FlashSaleOfferKind::LegendaryUnit, hero, true, false},
                 {FlashSaleOfferKind::UnitShard, "nobody", false, false},
                 {FlashSaleOfferKind::DailyGift, "", false, false}};
    for (const Case& c : cases) {
        auto offer = Offer(2, c.kind, FlashSalePaymentKind::Gold, 100);
        offer.UnitId = c.unit;
        Ui::Node& grid = UI::UiFactory::Rect("Grid", root, {0, 0}, {1, 1});
        FlashSaleStoreSection::BuildOfferCard(grid, offer, 0, context);
        Ui::Node& card = grid.Child(0);
        SCOPED_TRACE(c.unit);
        Ui::Node* portrait = card.FindChild("OfferPortrait");
        EXPECT_EQ(portrait != nullptr, c.portrait);
        if (portrait) {
            EXPECT_EQ(Find(*portrait, "FragmentBadge") != nullptr, c.shard);
        }
        // FindChild matters here, since it looks at the card's direct children. These offers cost
        // gold, so the claim button holds a RewardIconSlot of its own, and a search through all
        // descendants would find that one even on a card with a portrait.
        EXPECT_EQ(card.FindChild("RewardIconSlot") != nullptr, !c.portrait);
        grid.DestroyImmediate();
    }
}

TEST_F(FlashSaleTest, TheFooterRefreshesForGoldAndOffersPrivacyOnlyWhenAsked) {
    Core::Store::FlashSaleSnapshot sale;
    sale.Offers = {Offer(1, FlashSaleOfferKind::DailyGift, FlashSalePaymentKind::Free)};
    sale.NextDailyResetUtc = Platform::Time::FromUnixSeconds(1'800'000'000);
    context.FlashSale = sale;
    // AdPrivacyOptions is left unset for the first build, and that alone keeps the privacy button
    // out of the footer.
    int refreshed = 0, privacy = 0;
    context.RefreshFlashSaleWithGold = [&] { ++refreshed; };
    Ui::Node& plain = Build();
    EXPECT_EQ(Find(plain, "AdPrivacy"), nullptr);
    EXPECT_EQ(TextOf(plain, "RefreshByGold"), "10,000 金幣刷新");
    ButtonOf(plain, "RefreshByGold")->Press();
    EXPECT_EQ(refreshed, 1);
    // The expected hour goes through LocalClock, so the check holds in any time zone. Whether
    // LocalClock itself is right is the business of the FlashSaleClock test.
    EXPECT_EQ(TextOf(plain, "Rotation"), "每日 " + FlashSaleStoreSection::LocalClock(sale.NextDailyResetUtc) + " 更新");
    // Build looks the section up by name, so the first one has to go before the second is made.
    // Otherwise the lookup could return the old footer, which has no privacy button.
    plain.DestroyImmediate();

    context.AdPrivacyOptions = [&] { ++privacy; };
    Ui::Node& asked = Build();
    ASSERT_NE(ButtonOf(asked, "AdPrivacy"), nullptr);
    EXPECT_EQ(TextOf(asked, "AdPrivacy"), "廣告隱私選項");
    ButtonOf(asked, "AdPrivacy")->Press();
    EXPECT_EQ(privacy, 1);
}

TEST(FlashSaleClock, TheResetTimeIsTheDevicesHoursAndMinutes) {
    const auto instant = Platform::Time::FromUnixSeconds(1'800'000'000);
    // The expected time is worked out from the device's offset instead of being fixed. The instant
    // is 28,800 seconds into its UTC day, or 08:00. With an offset of 330 minutes the local day
    // stands at 48,600 seconds, giving 48,600 / 3600 = 13 hours and 1800 / 60 = 30 minutes, so
    // "13:30".
    const int64_t local = 1'800'000'000 + int64_t{Platform::Time::LocalOffsetMinutes(instant)} * 60;
    const std::string clock = FlashSaleStoreSection::LocalClock(instant);
    // An ASSERT, because the lines below cut the string at fixed positions and need all five
    // characters of HH:MM.
    ASSERT_EQ(clock.size(), 5u);
    EXPECT_EQ(std::stoi(clock.substr(0, 2)), local % 86400 / 3600);
    EXPECT_EQ(std::stoi(clock.substr(3, 2)), local % 3600 / 60);
    EXPECT_EQ(clock[2], ':');
}

// The last row casts 9, a value beyond the four kinds above it, to pin the fallback. An unknown
// kind gets the same accent and icon as a unit shard instead of failing.
TEST(FlashSaleLooks, EachOfferKindHasItsAccentAndIcon) {
    struct Case {
        FlashSaleOfferKind kind;
        Platform::Color color;
        UI::LobbyIcon icon;
    } cases[] = {{FlashSaleOfferKind::DailyGift, {0.28f, 0.76f, 0.42f, 1}, UI::LobbyIcon::Coin},
                 {FlashSaleOfferKind::SummonTicket, {0.45f, 0.38f, 0.91f, 1}, UI::LobbyIcon::Gem},
                 {FlashSaleOfferKind::UnitShard, FlashSaleStoreSection::Sky, UI::LobbyIcon::Star},
                 {FlashSaleOfferKind::LegendaryUnit, {1, 0.64f, 0.1f, 1}, UI::LobbyIcon::Chest},
                 {static_cast<FlashSaleOfferKind>(9), FlashSaleStoreSection::Sky, UI::LobbyIcon::Star}};
    for (const Case& c : cases) {
        EXPECT_EQ(FlashSaleStoreSection::OfferColor(c.kind), c.color) << static_cast<int>(c.kind);
        EXPECT_EQ(FlashSaleStoreSection::IconFor(c.kind), c.icon) << static_cast<int>(c.kind);
    }
}

TEST_F(StoreScreenTest, BundlesBoughtOnceDisabledOrSpecialAreLeftOut) {
    PlainStore store;
    context.Iap = &store;
    auto once = [](std::string id, int order) {
        auto p = Product(std::move(id), StoreProductKind::Bundle, order);
        p.PurchaseLimit = 1;
        return p;
    };
    // Order 0 would put this bundle at the front of the list, so it could not go unnoticed if its
    // Enabled flag were ignored.
    auto disabled = Product("closed", StoreProductKind::Bundle, 0);
    disabled.Enabled = false;
    // Each product left out has one reason of its own: bought according to the profile, bought
    // according to the server, switched off, or not a bundle. taiji_special_offer is enabled and
    // has no limit, so nothing but its id can exclude it. The remaining three are listed out of
    // order and must come back by SortOrder as 1, 3, 9.
    catalog->Products = {Product("late", StoreProductKind::Bundle, 9),
                         once("bought_in_profile", 1),
                         once("verified_by_server", 2),
                         Product("taiji_special_offer", StoreProductKind::Bundle, 0),
                         disabled,
                         Product("gems", StoreProductKind::DiamondPack, 0),
                         once("still_open", 3),
                         Product("early", StoreProductKind::Bundle, 1)};
    // A bundle without a once-only limit is still offered after a purchase.
    profile.PurchasedProductIds = {"bought_in_profile", "late"};
    // This id is missing from the profile's purchases, so the server's set must be enough to hide
    // a once-only bundle. bought_in_profile is missing from the set and stays hidden as well, so
    // the two sources add up and neither replaces the other.
    context.VerifiedBundles = std::set<std::string, std::less<>>{"verified_by_server"};
    BundleStoreSection::Build(root, context);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Bundle_early", "Bundle_still_open", "Bundle_late"}));

    context.VerifiedBundles.reset();
    // root still holds the sections of the first build, so the second goes into its own holder,
    // where a match can only come from the build without the server's set.
    Ui::Node& holder = UI::UiFactory::Rect("Holder", root, {0, 0}, {1, 1});
    BundleStoreSection::Build(holder, context);
    EXPECT_NE(holder.FindChild("Bundle_verified_by_server"), nullptr)
        << "without the server's set only the profile counts";
}

TEST_F(StoreScreenTest, AGenericBundleShowsItsShowcaseAndBuysThroughTheStore) {
    PlainStore store;
    // The store is keyed by the platform id, which Product makes by putting "play." before the
    // product id. The purchase callback gets the plain product id, so the list at the end holds
    // "starlight" and not "play.starlight".
    store.Sell("play.starlight", "NT$330");
    context.Iap = &store;
    std::vector<std::string> bought;
    context.PurchaseIap = [&](const std::string& id) { bought.push_back(id); };
    catalog->Products = {Product("starlight", StoreProductKind::Bundle),
                         Product("unpriced", StoreProductKind::Bundle, 1)};
    // Gives the second bundle a hero that cannot be found, as no units are loaded in this test.
    // Its section must still be built, with the button closed because the store has no price for
    // it.
    catalog->Products[1].FeaturedUnitId = "nobody";
    BundleStoreSection::Build(root, context);
    Ui::Node& section = *root.FindChild("Bundle_starlight");
    EXPECT_FLOAT_EQ(PreferredHeight(section), 600);
    EXPECT_EQ(section.Child(0).Name(), "BundleShowcase") << "behind the ribbon";
    EXPECT_EQ(section.Child(0).GetComponent<Ui::Image>()->GetSprite(), UI::CrystalUi::StyleSprite(2));
    EXPECT_EQ(TextOf(section, "Detail"), "星辰禮包");
    EXPECT_EQ(TextOf(section, "Buy"), "NT$330");
    EXPECT_TRUE(ButtonOf(section, "Buy")->Interactable());
    EXPECT_EQ(Find(section, "Buy")->GetComponent<Ui::Image>()->GetColor(), UI::OrluneUi::Gold()) << "keeps its gold";
    EXPECT_NE(section.FindChild("RewardIconSlot"), nullptr) << "no featured hero: the crystal";
    ButtonOf(section, "Buy")->Press();
    Ui::Node& unpriced = *root.FindChild("Bundle_unpriced");
    EXPECT_EQ(TextOf(unpriced, "Buy"), "尚未開放");
    EXPECT_FALSE(ButtonOf(unpriced, "Buy")->Interactable());
    ButtonOf(unpriced, "Buy")->Press();
    EXPECT_EQ(bought, std::vector<std::string>{"starlight"});
}

TEST_F(StoreScreenTest, ALegendaryStarterShowsItsContentsAndPrice) {
    LoadUnits();
    ASSERT_FALSE(units.empty());
    PlainStore store;
    context.Iap = &store;
    auto starter = Product("legendary_starter_frostqueen", StoreProductKind::Bundle);
    starter.DiamondAmount = 3280;
    // The price to show when the store has none. With a store price the button offers the
    // purchase. Without one it still names NT$990, but adds that the pack is not open yet and
    // stays disabled.
    starter.SuggestedPriceTwd = 990;
    starter.FeaturedUnitId = units.front()->Id();
    catalog->Products = {starter};
    struct Case {
        bool priced;
        const char* buy;
    } cases[] = {{true, "購買 NT$990"}, {false, "NT$990 · 尚未開放"}};
    for (const Case& c : cases) {
        // The store outlives each turn, so the price sold in the first case would still be there
        // in the second, which needs the store to know nothing of the pack.
        store.products.clear();
        if (c.priced) store.Sell("play.legendary_starter_frostqueen", "NT$990");
        Ui::Node& holder = UI::UiFactory::Rect("Holder", root, {0, 0}, {1, 1});
        BundleStoreSection::Build(holder, context);
        Ui::Node* section = holder.FindChild("Bundle_legendary_starter_frostqueen");
        ASSERT_NE(section, nullptr);
        EXPECT_FLOAT_EQ(PreferredHeight(*section), 580);
        EXPECT_EQ(section->Child(0).GetComponent<Ui::Image>()->GetSprite(), UI::CrystalUi::StyleSprite(0));
        EXPECT_NE(Find(*section, "FeaturedLegendary"), nullptr);
        // The contents sit on the showcase, under the title ribbon.
        EXPECT_EQ(Find(*section, "Guarantee")->Parent()->Name(), "StarterContent");
        EXPECT_EQ(TextOf(*section, "FeaturedName"), units.front()->DisplayName());
        EXPECT_EQ(TextOf(*section, "Guarantee"), "指定傳奇直接獲得");
        EXPECT_EQ(TextOf(*section, "Diamonds"), "3,280 鑽石");
        // Neither this test nor Product sets a gold amount or a number of shards. A change to the
        // 50,000 here or the 20 below therefore starts in the section or in the record's defaults,
        // not in this test's data.
        EXPECT_EQ(TextOf(*section, "Gold"), "50,000 金幣");
        EXPECT_EQ(TextOf(*section, "Duplicate"), "已擁有英雄時轉為 20 個專屬星命碎片");
        EXPECT_EQ(TextOf(*section, "Limit"), "每帳號限購一次");
        EXPECT_EQ(TextOf(*section, "Buy"), c.buy);
        EXPECT_EQ(ButtonOf(*section, "Buy")->Interactable(), c.priced);
        // The checks after the loop search all of root, so a holder left behind could answer them
        // with its own FeaturedName or FeaturedLegendary.
        holder.DestroyImmediate();
    }
    // Without its hero the starter is named by its title.
    catalog->Products[0].FeaturedUnitId = "nobody";
    BundleStoreSection::Build(root, context);
    // Product copies the id into Title, which is why the title expected here reads like an id.
    EXPECT_EQ(TextOf(root, "FeaturedName"), "legendary_starter_frostqueen");
    EXPECT_EQ(Find(root, "FeaturedLegendary"), nullptr);
}

class DiamondSectionTest : public StoreScreenTest {
protected:
    // Sort orders run against the ids: gems_0 gets 4 and gems_3 gets 1, so the section must show
    // them in reverse of the catalogue. Only gems_0 has a suggested price, which lets a test
    // compare a pack with one against a pack without.
    DiamondSectionTest() {
        for (int i = 0; i < 4; ++i)
            catalog->Products.push_back(Product("gems_" + std::to_string(i), StoreProductKind::DiamondPack, 4 - i));
        catalog->Products[0].SuggestedPriceTwd = 170;
        context.PurchaseIap = [this](const std::string& id) { bought.push_back(id); };
    }
    std::vector<std::string> bought;
};

TEST_F(DiamondSectionTest, FourPacksMakeASectionOf860InSortOrder) {
    EXPECT_FLOAT_EQ(DiamondStoreSection::Height(4), 860);
    EXPECT_FLOAT_EQ(DiamondStoreSection::Height(3), 520);
    // A bundle and a disabled pack join the catalogue, yet the height below stays at 860. The
    // height must follow the packs actually shown, not the number of products.
    catalog->Products.push_back(Product("bundle", StoreProductKind::Bundle));
    auto off = Product("gems_off", StoreProductKind::DiamondPack);
    off.Enabled = false;
    catalog->Products.push_back(off);
    DiamondStoreSection::Build(root, context);
    Ui::Node* section = root.FindChild("DiamondSection");
    ASSERT_NE(section, nullptr);
    EXPECT_FLOAT_EQ(PreferredHeight(*section), 860);
    EXPECT_EQ(TextOf(*section, "SectionTitle"), "鑽石補給");
    EXPECT_EQ(section->FindChild("TitleRibbon")->GetComponent<Ui::Image>()->GetSprite(), UI::CrystalUi::StyleSprite(1));
    Ui::Node* grid = Find(*section, "DiamondProducts");
    EXPECT_EQ(ChildNames(*grid),
              (std::vector<std::string>{"Diamond_gems_3", "Diamond_gems_2", "Diamond_gems_1", "Diamond_gems_0"}));
    EXPECT_EQ(TextOf(grid->Child(0), "Amount"), "600");
    EXPECT_EQ(TextOf(grid->Child(0), "ProductKind"), "鑽石");
    EXPECT_EQ(root.FindChild("BillingStatus"), nullptr) << "no mobile store, no price status";
    // Each pack's heap of gems grows with its place in the line.
    for (size_t i = 0; i < grid->ChildCount(); ++i) {
        // Counts direct children of the card, from one in the first card to four in the last. All
        // four packs hold 600 diamonds, so the amount cannot be what makes the heap grow.
        size_t gems = 0;
        for (size_t k = 0; k < grid->Child(i).ChildCount(); ++k)
            if (grid->Child(i).Child(k).Name() == "RewardIconSlot") ++gems;
        EXPECT_EQ(gems, i + 1) << grid->Child(i).Name();
    }
}

// context.Iap stays unset, so no store can give a price. The pack with a suggested price shows it
// and points to a mobile device, while the pack without one is marked as not open yet. This ribbon
// text must not be mixed up with the one for a store that is still loading.
TEST_F(DiamondSectionTest, WithoutAStoreAPackIsBoughtOnAPhone) {
    DiamondStoreSection::Build(root, context);
    Ui::Node& suggested = *Find(root, "Diamond_gems_0");
    EXPECT_EQ(TextOf(suggested, "Buy"), "NT$170");
    EXPECT_EQ(TextOf(suggested, "StateLabel"), "行動裝置購買");
    EXPECT_FALSE(ButtonOf(suggested, "Buy")->Interactable());
    EXPECT_EQ(TextOf(*Find(root, "Diamond_gems_1"), "StateLabel"), "尚未開放");
}

TEST_F(DiamondSectionTest, TheMobileStoresStateDecidesStatusRibbonAndTap) {
    FakeMobileStore mobile;
    context.Iap = &mobile;
    // state and canRetry are fed to the store, and the other fields are what the page must show.
    // The two Error rows differ in canRetry alone: with it the tap reaches the store's retry once,
    // without it the same label sits on a disabled button. NotConfigured is shown just like
    // Loading.
    struct Row {
        Core::Iap::IapServiceState state;
        bool canRetry;
        const char* status; // nullptr: no status card
        const char* price;
        bool enabled;
        int retriesOnTap;
    } rows[] = {{Core::Iap::IapServiceState::Ready, false, nullptr, "NT$170", true, 0},
                {Core::Iap::IapServiceState::Error, true, "商店價格載入失敗", "重新載入", true, 1},
                {Core::Iap::IapServiceState::Error, false, "商店價格載入失敗", "重新載入", false, 0},
                {Core::Iap::IapServiceState::Loading, false, "正在載入商店價格", "載入價格中", false, 0},
                {Core::Iap::IapServiceState::NotConfigured, false, "正在載入商店價格", "載入價格中", false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.price);
        mobile.state = r.state;
        mobile.canRetry = r.canRetry;
        mobile.retries = 0;
        mobile.products.clear();
        // Only gems_3 gets a price and only in the Ready row, so the checks below look at that one
        // card. In the other rows the store knows no products at all.
        if (r.state == Core::Iap::IapServiceState::Ready) mobile.Sell("play.gems_3", "NT$170");
        bought.clear();
        Ui::Node& holder = UI::UiFactory::Rect("Holder", root, {0, 0}, {1, 1});
        DiamondStoreSection::Build(holder, context);
        Ui::Node* status = holder.FindChild("BillingStatus");
        EXPECT_EQ(status != nullptr, r.status != nullptr);
        if (status) {
            EXPECT_EQ(holder.Child(0).Name(), "BillingStatus") << "above the section";
            EXPECT_FLOAT_EQ(PreferredHeight(*status), 150);
            EXPECT_EQ(TextOf(*status, "Status"), r.status);
            EXPECT_EQ(TextOf(*status, "StatusHelp"), "請確認網路連線後重試");
            EXPECT_EQ(ButtonOf(*status, "BillingRetry")->Interactable(), r.canRetry);
        }
        Ui::Node& card = *Find(holder, "Diamond_gems_3");
        EXPECT_EQ(TextOf(card, "Buy"), r.price);
        EXPECT_EQ(Find(card, "StateLabel") != nullptr, r.state != Core::Iap::IapServiceState::Ready);
        Ui::Button* buy = ButtonOf(card, "Buy");
        EXPECT_EQ(buy->Interactable(), r.enabled);
        buy->Press();
        EXPECT_EQ(mobile.retries, r.retriesOnTap) << "a store that may offer the pack retries instead of buying";
        // A tap buys in the Ready state and in no other. In the Error row that can retry, the
        // button is enabled too, so this catches a retry that also starts a purchase.
        EXPECT_EQ(bought.size(), r.state == Core::Iap::IapServiceState::Ready ? 1u : 0u);
        holder.DestroyImmediate();
    }
}

TEST_F(DiamondSectionTest, APackBoughtOnceIsMarkedPurchased) {
    PlainStore store;
    // The store does have a price for the pack, so the test shows that being purchased wins over
    // it on the button.
    store.Sell("play.gems_3", "NT$30");
    context.Iap = &store;
    // Index 3 is gems_3, since the constructor adds the packs by id and the section sorts only
    // what it shows.
    catalog->Products[3].PurchaseLimit = 1;
    profile.PurchasedProductIds = {"gems_3"};
    DiamondStoreSection::Build(root, context);
    Ui::Node& card = *Find(root, "Diamond_gems_3");
    EXPECT_EQ(TextOf(card, "StateLabel"), "已購買");
    EXPECT_EQ(TextOf(card, "Buy"), "已購買");
    EXPECT_FALSE(ButtonOf(card, "Buy")->Interactable());
}

TEST_F(StoreScreenTest, AnExchangeCostingMoreDiamondsThanHeldIsShortAndDisabled) {
    std::vector<std::string> exchanged;
    context.Exchange = [&](const std::string& id) { exchanged.push_back(id); };
    // The fields are the id, the cost in diamonds, the gold received and whether the exchange is
    // enabled. "closed" costs 10, which the 100 diamonds set below would cover, so its flag is the
    // only reason for it to be missing.
    catalog->Exchanges = {{"small", 60, 10000, true}, {"closed", 10, 500, false}, {"large", 300, 60000, true}};
    // Falls between the two open exchanges: 60 is within 100 and can be bought, 300 is not. The
    // large row stays on the page, marked short and disabled, instead of being hidden.
    profile.Currencies.Diamonds = 100;
    GoldExchangeStoreSection::Build(root, context);
    Ui::Node& section = *root.FindChild("GoldExchangeSection");
    EXPECT_EQ(TextOf(section, "SectionTitle"), "黃金");
    // White would sink into the gold ribbon.
    EXPECT_EQ(Find(section, "SectionTitle")->GetComponent<Ui::Text>()->GetColor(), UI::CrystalUi::InkOn(2));
    EXPECT_FLOAT_EQ(PreferredHeight(section), 520);
    EXPECT_EQ(ChildNames(*Find(section, "ExchangeRows")),
              (std::vector<std::string>{"ExchangeRow_small", "ExchangeRow_large"}));
    Ui::Node& small = *Find(section, "ExchangeRow_small");
    Ui::Node& large = *Find(section, "ExchangeRow_large");
    EXPECT_EQ(Find(small, "StateLabel"), nullptr);
    EXPECT_EQ(TextOf(large, "StateLabel"), "鑽石不足");
    EXPECT_EQ(TextOf(small, "GoldAmount"), "10,000");
    EXPECT_EQ(TextOf(small, "ProductKind"), "金幣");
    EXPECT_EQ(TextOf(small, "Exchange_small"), "60") << "the diamond mark became an icon";
    EXPECT_TRUE(ButtonOf(small, "Exchange_small")->Interactable());
    EXPECT_FALSE(ButtonOf(large, "Exchange_large")->Interactable());
    ButtonOf(small, "Exchange_small")->Press();
    ButtonOf(large, "Exchange_large")->Press();
    EXPECT_EQ(exchanged, std::vector<std::string>{"small"});

    // Without a profile nothing is affordable.
    context.Profile = nullptr;
    // The small exchange was affordable a moment ago, so its shortage ribbon can only come from
    // the missing profile. A new holder keeps the earlier row under root out of the search.
    Ui::Node& holder = UI::UiFactory::Rect("Holder", root, {0, 0}, {1, 1});
    GoldExchangeStoreSection::Build(holder, context);
    EXPECT_EQ(TextOf(*Find(holder, "ExchangeRow_small"), "StateLabel"), "鑽石不足");
}

TEST_F(StoreScreenTest, EmptySelectionsBuildNothing) {
    auto off = Product("gems", StoreProductKind::DiamondPack);
    off.Enabled = false;
    catalog->Products = {off};
    catalog->Exchanges = {{"closed", 10, 500, false}};
    FakeMobileStore mobile;
    // With packs to show, this state puts a BillingStatus card above the section. Here it must not
    // appear, because a status with no packs beneath it would stand alone on the page.
    mobile.state = Core::Iap::IapServiceState::Error;
    context.Iap = &mobile;
    DiamondStoreSection::Build(root, context);
    GoldExchangeStoreSection::Build(root, context);
    BundleStoreSection::Build(root, context);
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST_F(StoreScreenTest, TheFeaturedBannerAndTheRibbonHoldTheirTexts) {
    // The test adds no products and sets no sale, so the banner must be able to stand without
    // either.
    FeaturedStoreSection::Build(root, context);
    Ui::Node& banner = *root.FindChild("FeaturedSection");
    EXPECT_FLOAT_EQ(PreferredHeight(banner), 245);
    EXPECT_EQ(TextOf(banner, "Kicker"), "ORLUNE SPECIAL SHOP");
    EXPECT_EQ(TextOf(banner, "Headline"), "星潮特惠商城");
    EXPECT_EQ(TextOf(banner, "Tagline"), "每日免費補給・六格限時優惠・傳奇保證席");
    Ui::Node& ribbon = FlashSaleStoreSection::BuildRibbon(root);
    EXPECT_EQ(TextOf(ribbon, "RibbonTitle"), "★  限時特價商店  ★");
    EXPECT_NE(ribbon.FindChild("RibbonSideLeft"), nullptr);
    EXPECT_NE(ribbon.FindChild("RibbonSideRight"), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Commerce
