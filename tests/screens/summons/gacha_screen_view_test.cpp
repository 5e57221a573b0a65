// The hero summon page: its price, guarantee and rules texts from the tickets and pity held, the
// unavailable state, the pull taps and the one rules dialogue it may have open.
#include "screens/summons/gacha_screen_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Summons {
namespace {

namespace Ui = Platform::Canvas;
using Core::Gacha::GachaPoolDefinition;
using Core::Gacha::GachaRarity;
using Core::Profile::PlayerProfile;

// Checks the summon page in two layers: the static text functions, fed with a pool and a profile,
// and the built page, found again by node name on a headless canvas. Pool gives one fixed set of
// prices, rates and shard rewards, and tests change single fields of their own copy. Holding gives
// a profile with a chosen number of tickets and pulls. Page tests pass these in through a store
// context whose pull action just records the count, so the profile stays the same whatever is
// pressed.
GachaPoolDefinition Pool() {
    GachaPoolDefinition pool;
    pool.poolId = "dorovori-standard";
    pool.singleCost = 300;
    pool.tenPullCost = 2900;
    pool.legendaryPity = 50;
    pool.guaranteeTenPull = true;
    pool.tenPullMinimumRarity = GachaRarity::Epic;
    pool.rates = {{GachaRarity::Common, 0.62f},
                  {GachaRarity::Rare, 0.28f},
                  {GachaRarity::Epic, 0.085f},
                  {GachaRarity::Legendary, 0.015f}};
    pool.duplicateRewards = {
        {GachaRarity::Common, 5}, {GachaRarity::Rare, 10}, {GachaRarity::Epic, 20}, {GachaRarity::Legendary, 40}};
    return pool;
}

// Zero tickets leave out the inventory entry, and a negative pull count leaves out the progress
// entry. So -1 means a player with no progress in this pool, which is a different profile from one
// with 0 pulls.
PlayerProfile Holding(int32_t tickets, int32_t pullsSinceLegendary) {
    PlayerProfile profile;
    profile.Currencies.Diamonds = 12345;
    if (tickets > 0) profile.Inventory.push_back({"gacha_ticket", tickets});
    if (pullsSinceLegendary >= 0) profile.GachaProgress.push_back({"dorovori-standard", pullsSinceLegendary, 0});
    return profile;
}

TEST(DorovoriGachaScreenView, PricesUseTicketsOnlyWhenTheyCoverTheWholePull) {
    struct Case {
        int32_t tickets;
        const char* single;
        const char* ten;
    };
    // Payment is never split. Nine tickets cover the single pull but not ten, so the ten-pull
    // shows its full diamond price and not one ticket short of it; ten tickets are just enough.
    const Case cases[] = {
        {0, "鑽石 300", "鑽石 2,900"},   {1, "召喚券 ×1", "鑽石 2,900"},  {9, "召喚券 ×1", "鑽石 2,900"},
        {10, "召喚券 ×1", "召喚券 ×10"}, {25, "召喚券 ×1", "召喚券 ×10"},
    };
    const GachaPoolDefinition pool = Pool();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickets);
        const PlayerProfile profile = Holding(c.tickets, 0);
        EXPECT_EQ(DorovoriGachaScreenView::SinglePriceText(profile, pool), c.single);
        EXPECT_EQ(DorovoriGachaScreenView::TenPriceText(profile, pool), c.ten);
    }
}

TEST(DorovoriGachaScreenView, GuaranteeCountsAtLeastOneRemainingPull) {
    struct Case {
        int32_t pity, pulls;
        const char* text;
    };
    // The count is pity less pulls, but at least 1: 50 - 12 gives 38, 50 - 49 gives 1, and 50 - 50
    // and 50 - 80 would give 0 and -30 and are raised to 1. No progress entry reads like 0 pulls.
    // A pity of 0 means no guarantee, so another sentence is shown.
    const Case cases[] = {
        {50, -1, "再 50 抽內必得傳奇"}, {50, 0, "再 50 抽內必得傳奇"}, {50, 12, "再 38 抽內必得傳奇"},
        {50, 49, "再 1 抽內必得傳奇"},  {50, 50, "再 1 抽內必得傳奇"}, {50, 80, "再 1 抽內必得傳奇"},
        {0, 7, "召喚新的星核夥伴"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pity << " " << c.pulls);
        GachaPoolDefinition pool = Pool();
        pool.legendaryPity = c.pity;
        EXPECT_EQ(DorovoriGachaScreenView::GuaranteeText(Holding(0, c.pulls), pool), c.text);
    }
}

TEST(DorovoriGachaScreenView, RulesListRatesPityPricesAndShards) {
    Testing::HeadlessCanvas canvas;
    GachaPoolDefinition pool = Pool();
    // Rates are fractions shown as percentages with no needless decimals: 0.62 reads 62% and 0.085
    // reads 8.5%. The ten-pull cost has no thousands separator here, unlike the 2,900 of the price
    // text.
    EXPECT_EQ(DorovoriGachaScreenView::RulesText(pool),
              "基礎機率\n"
              "一般   62%\n稀有   28%\n史詩   8.5%\n傳奇   1.5%\n"
              "連續 50 抽內必得傳奇，獲得傳奇後重新計算。\n"
              "十連至少一顆史詩以上英雄。\n\n"
              "單抽 300 鑽石 · 十連 2900 鑽石\n"
              "召喚券足夠本次數量時優先使用。不足時全額使用鑽石，不扣除召喚券。\n\n"
              "重複英雄轉為對應的碎片\n"
              "一般   ×5\n稀有   ×10\n史詩   ×20\n傳奇   ×40\n\n"
              "跳過動畫不會影響已獲得的獎勵。");

    // Without pity and the ten-pull floor both sentences go, and the rest stays in order.
    pool.legendaryPity = 0;
    // Each sentence has its own switch: the pity sentence goes with a pity of 0, the ten-pull
    // sentence with this flag.
    pool.guaranteeTenPull = false;
    const std::string plain = DorovoriGachaScreenView::RulesText(pool);
    EXPECT_EQ(plain.find("連續"), std::string::npos);
    EXPECT_EQ(plain.find("十連至少"), std::string::npos);
    // The last rate is followed by one blank line and then the prices, so leaving the sentences
    // out neither joins the two sections nor widens the gap.
    EXPECT_NE(plain.find("傳奇   1.5%\n\n單抽 300 鑽石"), std::string::npos);
}

TEST(DorovoriGachaScreenView, RarityLabels) {
    EXPECT_EQ(DorovoriGachaScreenView::RarityLabel(GachaRarity::Common), "一般");
    EXPECT_EQ(DorovoriGachaScreenView::RarityLabel(GachaRarity::Rare), "稀有");
    EXPECT_EQ(DorovoriGachaScreenView::RarityLabel(GachaRarity::Epic), "史詩");
    EXPECT_EQ(DorovoriGachaScreenView::RarityLabel(GachaRarity::Legendary), "傳奇");
    // A value outside the enum falls back to the common label.
    EXPECT_EQ(DorovoriGachaScreenView::RarityLabel(static_cast<GachaRarity>(9)), "一般");
}

// Holds the canvas, a profile and the recorded pulls for the page tests. The context points at the
// profile member, so it must not be used after the fixture.
class GachaPageTest : public ::testing::Test {
protected:
    Commerce::StoreScreenContext Context() {
        Commerce::StoreScreenContext context;
        context.Profile = &profile;
        context.GachaPool = std::make_shared<const GachaPoolDefinition>(Pool());
        // Records the requested count in place of a real pull; one entry is one press that got
        // through.
        context.PullGacha = [this](int32_t count) { pulls.push_back(count); };
        return context;
    }
    Ui::Button* ButtonOf(const char* name) {
        Ui::Node* node = canvas.root.FindDescendant(name);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    // The search starts under a named parent because some names occur more than once: SinglePull
    // and TenPull both have a Cost text. A missing parent, node or component gives null.
    const Ui::Text* TextOf(const char* under, const char* name) {
        Ui::Node* parent = canvas.root.FindDescendant(under);
        Ui::Node* node = parent ? parent->FindDescendant(name) : nullptr;
        return node ? node->GetComponent<Ui::Text>() : nullptr;
    }
    // Looks at direct children of the root and leaves out nodes already marked destroyed, which
    // can still be attached until the frame ends.
    size_t Count(const char* name) {
        size_t n = 0;
        for (size_t i = 0; i < canvas.root.ChildCount(); ++i)
            if (canvas.root.Child(i).Name() == name && !canvas.root.Child(i).IsDestroyed()) ++n;
        return n;
    }

    Testing::HeadlessCanvas canvas;
    // Three tickets cover a single pull but not ten, so the page shows both currencies at once,
    // and 20 pulls leave 30 of the 50 to the guarantee.
    PlayerProfile profile = Holding(3, 20);
    std::vector<int32_t> pulls;
};

TEST_F(GachaPageTest, WithoutAPoolShowsTheStateCardWithRetryOnlyWhenGiven) {
    GachaScreenView::Build(canvas.root, nullptr);
    ASSERT_NE(canvas.root.FindDescendant("StatePanel"), nullptr);
    EXPECT_EQ(ButtonOf("Retry"), nullptr);
    EXPECT_EQ(canvas.root.FindDescendant("GachaSection"), nullptr);

    // Clears the first page before the second build, so nodes found below belong to the new one. i
    // runs from the count down to 1 and is used as i - 1, which keeps the unsigned index from
    // wrapping.
    for (size_t i = canvas.root.ChildCount(); i > 0; --i) canvas.root.Child(i - 1).DestroyImmediate();
    int retried = 0;
    Commerce::StoreScreenContext context;
    // This context has no pool either, so it gets the state card again; the retry action is the
    // difference that brings the button.
    context.Retry = [&] { ++retried; };
    GachaScreenView::Build(canvas.root, &context);
    ASSERT_NE(ButtonOf("Retry"), nullptr);
    ButtonOf("Retry")->Press();
    EXPECT_EQ(retried, 1);
}

TEST_F(GachaPageTest, ShowsTheHeldCountsAndPullsOneOrTen) {
    const auto context = Context();
    GachaScreenView::Build(canvas.root, &context);
    ASSERT_NE(canvas.root.FindDescendant("GachaSection"), nullptr);
    EXPECT_EQ(TextOf("TicketBalancePanel", "TicketBalance")->GetText(), "持有召喚券  3");
    EXPECT_EQ(TextOf("GachaSection", "ChestHint")->GetText(), "點擊寶箱單抽 · 召喚券 ×1");
    EXPECT_EQ(TextOf("PityInformation", "Guarantee")->GetText(), "再 30 抽內必得傳奇");
    EXPECT_EQ(TextOf("PityInformation", "GuaranteeRule")->GetText(), "十連至少一顆史詩以上英雄");
    EXPECT_EQ(TextOf("SinglePull", "Cost")->GetText(), "召喚券 ×1");
    EXPECT_EQ(TextOf("TenPull", "Cost")->GetText(), "鑽石 2,900");
    EXPECT_EQ(TextOf("SummonPoolBody", "Wallet")->GetText(), "鑽石 12,345");

    // A tap on the chest is a single pull too, so the list starts with two ones before the ten.
    ButtonOf("SummonChest")->Press();
    ButtonOf("SinglePull")->Press();
    ButtonOf("TenPull")->Press();
    EXPECT_EQ(pulls, (std::vector<int32_t>{1, 1, 10}));
}

TEST_F(GachaPageTest, TheRulesDialogueOpensOnceUntilDismissed) {
    const auto context = Context();
    GachaScreenView::Build(canvas.root, &context);
    Ui::Button* link = ButtonOf("ProbabilityInfo");
    ASSERT_NE(link, nullptr);
    link->Press();
    ASSERT_EQ(Count("GachaRules"), 1u);
    link->Press();
    EXPECT_EQ(Count("GachaRules"), 1u) << "a second tap opens no second dialogue";

    Ui::Node* dialogue = canvas.root.FindDescendant("GachaRules");
    ASSERT_NE(dialogue, nullptr);
    Ui::Node* close = dialogue->FindDescendant("Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Ui::Button>()->Press();
    // 40 frames of 0.05 s are two seconds, enough for the dialogue to play its exit and be
    // removed.
    for (int i = 0; i < 40; ++i) canvas.engine.Frame(0.05);
    ASSERT_EQ(Count("GachaRules"), 0u);
    // The link belongs to the page, which was not rebuilt, so the same pointer is still good.
    link->Press();
    EXPECT_EQ(Count("GachaRules"), 1u) << "after a dismissal the link works again";
}

TEST_F(GachaPageTest, TheRulesGoToTheShellWhenItShowsInformation) {
    auto context = Context();
    std::vector<std::string> shown;
    // With this callback set, the page passes the title and the rules text on and opens no
    // dialogue of its own.
    context.ShowInformation = [&](const std::string& title, const std::string& text) {
        shown.push_back(title);
        shown.push_back(text);
    };
    GachaScreenView::Build(canvas.root, &context);
    ButtonOf("ProbabilityInfo")->Press();
    ButtonOf("ProbabilityInfo")->Press();
    // Two presses with two strings each. The one-dialogue limit does not apply here: both presses
    // are passed on.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "召喚機率與規則");
    EXPECT_EQ(shown[1], DorovoriGachaScreenView::RulesText(*context.GachaPool));
    EXPECT_EQ(Count("GachaRules"), 0u);
}

} // namespace
} // namespace Pelloran::Screens::Summons
