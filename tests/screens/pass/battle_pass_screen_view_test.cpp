/*
 * Checks the pass page by building it from a prepared profile and reading texts, buttons and
 * anchors back from the node tree. Most tests set level, ownership or season first and build
 * afterwards, because cells take their state at the build; only the refresher and the countdown
 * change a page that already stands. Single cells and the preview are also built on their own,
 * without the page around them. The last part runs the season countdown on a bare label with a
 * clock that moves only when told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/layout.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "screens/pass/battle_pass_screen_view.h"
#include "tests/screens/pass/battle_pass_fixture.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/wish_tile_graphic.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Pass {
namespace {

using Platform::Canvas::Text;
using Testing::BattlePassTest;
using Testing::PassServices;
using UI::Testing::StyleKitTest;

// An empty context has no profile, so Build returns an empty refresher, which tests as false.
TEST_F(StyleKitTest, WithoutAProfileThePassPageGivesNoRefresher) {
    EXPECT_FALSE(BattlePassScreenView::Build(root, {}));
}

// The services are swapped before Build, so the page meets a null season. The state card then
// stands alone, with neither a retry button nor the pass header.
TEST_F(BattlePassTest, WithoutASeasonThePageShowsTheStateCardAndNoRefresher) {
    services = std::make_unique<PassServices>(nullptr);
    EXPECT_FALSE(Build());
    EXPECT_EQ(TextAt("RewardSafeArea/StatePanel/Title"), "通行證資料載入失敗");
    EXPECT_EQ(page.Find("RewardSafeArea/StatePanel/Retry"), nullptr);
    EXPECT_EQ(page.Find("RewardSafeArea/PassHeader"), nullptr);
}

// Level 30 is the shipped season's last, so there is no next level to measure against: the bar
// takes the full share of 1 and both experience texts give way to fixed lines.
TEST_F(BattlePassTest, AtTheTopLevelTheBarIsFullAndNoMoreExperienceIsAsked) {
    services->Reach(30);
    ASSERT_TRUE(Build());
    const std::string header = std::string(Root) + "PassHeader/";
    EXPECT_EQ(TextAt(header + "PassLevel/Label"), "30");
    EXPECT_EQ(TextAt(header + "SeasonExperience/Label"), "本季滿階");
    EXPECT_FLOAT_EQ(Node(header + "SeasonExperience/Fill").Transform().AnchorMax().x, UI::CommercialUi::FillEnd(1));
    EXPECT_EQ(TextAt(header + "NextLevelExperience"), "已達最高階級");
    EXPECT_EQ(TextAt(header + "SeasonTierProgress"), "第 30 / 30 階");
}

// Anchors are shares of the parent, so 0.02 and 0.98 keep a margin of 2 percent on each side,
// about 22 units on a width of 1080.
TEST_F(BattlePassTest, ThePanelsKeepClearOfTheScreensEdgesAndTheBandShowsTheSeasonEmblem) {
    services->Reach(4);
    ASSERT_TRUE(Build());
    for (const char* panel : {"PassHeader", "TrackTitles", "PassTracks", "PassActions"}) {
        const auto& placed = Node(std::string(Root) + panel).Transform();
        EXPECT_GE(placed.AnchorMin().x, 0.02f) << panel;
        EXPECT_LE(placed.AnchorMax().x, 0.98f) << panel;
    }
    EXPECT_TRUE(Node(std::string(Root) + "InterstellarHero/SeasonEmblem/Seal/Halo").ActiveInHierarchy());
}

TEST_F(BattlePassTest, BelowTheTopTheBarShowsTheExperienceOfTheLevel) {
    services->Reach(4);
    // Written after Reach, which leaves an amount of its own. With 40 of 100 the bar takes the
    // share 0.4 and 60 remain to the next level.
    services->Progress().ExperienceInLevel = 40;
    ASSERT_TRUE(Build());
    const std::string header = std::string(Root) + "PassHeader/";
    EXPECT_EQ(TextAt(header + "SeasonExperience/Label"), "40 / 100 經驗");
    // FillEnd turns a share into the anchor where the fill ends, so the test asks it for the value
    // and does not assume that the two are equal.
    EXPECT_FLOAT_EQ(Node(header + "SeasonExperience/Fill").Transform().AnchorMax().x, UI::CommercialUi::FillEnd(0.4f));
    EXPECT_EQ(TextAt(header + "NextLevelExperience"), "距下一階還需 60 經驗");
    EXPECT_EQ(TextAt(header + "SeasonTierProgress"), "第 4 / 30 階");
}

// Level 5 reached; level 6 is not. Each case: ownership, the level looked at, what its collector
// cell's button reads and whether it takes taps, and the offer button.
struct CollectorCase {
    bool owned;
    int32_t level;
    std::string premiumLabel;
    bool premiumClaimable;
    std::string freeLabel;
    bool freeClaimable;
    std::string offer;
    bool offerOpen;
};

// Joins the page fixture with a table of cases, so each row gets fresh services and a fresh page.
class CollectorCells : public BattlePassTest, public ::testing::WithParamInterface<CollectorCase> {};

TEST_P(CollectorCells, FollowOwnershipAndTheLevelReached) {
    const CollectorCase& c = GetParam();
    services->Reach(5);
    services->Progress().PremiumOwned = c.owned;
    ASSERT_TRUE(Build());
    const std::string row = Row(c.level);
    EXPECT_EQ(TextAt(row + "Premium/Claim/Label"), c.premiumLabel);
    EXPECT_EQ(ButtonAt(row + "Premium/Claim").Interactable(), c.premiumClaimable);
    EXPECT_EQ(TextAt(row + "Free/Claim/Label"), c.freeLabel);
    EXPECT_EQ(ButtonAt(row + "Free/Claim").Interactable(), c.freeClaimable);
    EXPECT_EQ(TextAt(std::string(Root) + "PassHeader/Premium/Label"), c.offer);
    EXPECT_EQ(ButtonAt(std::string(Root) + "PassHeader/Premium").Interactable(), c.offerOpen);
    // White leaves the reward art in its own colours. That needs both ownership and a level
    // already reached; in the other cases the art is tinted.
    const Platform::Color art = Node(row + "PremiumRewardArt").GetComponent<Platform::Canvas::Image>()->GetColor();
    const bool white = art.r == 1 && art.g == 1 && art.b == 1;
    EXPECT_EQ(white, c.owned && c.level <= 5);
}

// An unreached level is named before missing ownership: level 6 reads 需第 6 階 for owner and
// non-owner alike, and 需典藏通行證 appears only at level 5, where ownership is all that is missing. The
// offer depends on ownership alone.
INSTANTIATE_TEST_SUITE_P(
    BattlePass, CollectorCells,
    ::testing::Values(CollectorCase{true, 5, "領取", true, "領取", true, "典藏已啟用", false},
                      CollectorCase{true, 6, "需第 6 階", false, "需第 6 階", false, "典藏已啟用", false},
                      CollectorCase{false, 5, "需典藏通行證", false, "領取", true, "典藏 NT$330", true},
                      CollectorCase{false, 6, "需第 6 階", false, "需第 6 階", false, "典藏 NT$330", true}));

// Two taps on different levels and tracks show that each button carries its own pair. The claimed
// level 2 has the seal in place of a button, so it cannot be tapped again.
TEST_F(BattlePassTest, AClaimButtonClaimsItsLevelAndTrackAndAClaimedTrackShowsTheSeal) {
    services->Reach(5);
    services->Progress().PremiumOwned = true;
    services->Progress().ClaimedFreeLevels = {2};
    ASSERT_TRUE(Build());
    ButtonAt(Row(3) + "Premium/Claim").Press();
    ButtonAt(Row(4) + "Free/Claim").Press();
    EXPECT_EQ(claims, (std::vector<ClaimCall>{{3, true}, {4, false}}));
    EXPECT_NE(page.Find(Row(2) + "Free/Claimed"), nullptr);
    EXPECT_EQ(page.Find(Row(2) + "Free/Claim"), nullptr);
}

// The page asks about stamps during Build and not again in later frames; otherwise the seal could
// strike anew while the page stands. Levels 1 and 2 are both claimed, but only free level 2 is
// reported as new.
TEST_F(BattlePassTest, OnlyTheTrackClaimedJustNowStampsAndOnlyWhileThePageIsBuilt) {
    services->Reach(3);
    services->Progress().ClaimedFreeLevels = {1, 2};
    int asked = 0;
    BattlePassScreenContext context = Context();
    context.StampNewClaim = [&asked](int32_t level, bool premium) {
        ++asked;
        return level == 2 && !premium;
    };
    ASSERT_TRUE(BattlePassScreenView::Build(page, context));
    const int duringBuild = asked;
    EXPECT_GT(duringBuild, 0);
    for (int i = 0; i < 5; ++i) engine.Frame(1 / 30.0);
    EXPECT_EQ(asked, duringBuild);
    // Counts the impact components under a level's claimed seal; a seal that was there before has
    // none.
    const auto stamps = [this](int32_t level) {
        std::vector<MetaArt::RewardSealImpact*> found;
        Node(Row(level) + "Free/Claimed").GetComponentsInChildren(found, true);
        return found.size();
    };
    EXPECT_GT(stamps(2), 0u);
    EXPECT_EQ(stamps(1), 0u);
}

// One reward fills the space from 0.38 to 1.01, a height of 0.63. Three share that same space in
// slices of 0.21, from 1.01 to 0.80, to 0.59, to 0.38.
TEST_F(BattlePassTest, ACellShowsOneRewardLargeAndSeveralStackedTopDown) {
    const Core::Rewards::RewardTableEntry one{"one", {{Core::Rewards::RewardType::Gold, 500}}};
    const Core::Rewards::RewardTableEntry three{"three",
                                                {{Core::Rewards::RewardType::Gold, 500},
                                                 {Core::Rewards::RewardType::Diamond, 0},
                                                 {Core::Rewards::RewardType::Diamond, 20},
                                                 {Core::Rewards::RewardType::GachaTicket, 1}}};
    Platform::Canvas::Node& single =
        BattlePassScreenView::Track(page, "Single", &one, true, false, {}, 0.1f, 0.44f, false, "需第 1 階", false);
    ASSERT_NE(single.FindChild("RewardEntry_0"), nullptr);
    EXPECT_EQ(single.FindChild("RewardEntry_1"), nullptr);
    EXPECT_FLOAT_EQ(single.FindChild("RewardEntry_0")->Transform().AnchorMin().y, 0.38f);
    EXPECT_FLOAT_EQ(single.FindChild("RewardEntry_0")->Transform().AnchorMax().y, 1.01f);

    // The empty entry is left out: three slices of 0.21, the first at the top.
    Platform::Canvas::Node& stacked =
        BattlePassScreenView::Track(page, "Stacked", &three, true, false, {}, 0.56f, 0.9f, true, "需第 1 階", false);
    EXPECT_EQ(stacked.FindChild("RewardEntry_3"), nullptr);
    for (int32_t i = 0; i < 3; ++i) {
        const Platform::Canvas::Node* entry = stacked.FindChild("RewardEntry_" + std::to_string(i));
        ASSERT_NE(entry, nullptr);
        EXPECT_NEAR(entry->Transform().AnchorMax().y, 1.01f - 0.21f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(entry->Transform().AnchorMin().y, 0.80f - 0.21f * static_cast<float>(i), 1e-5f);
    }
    // The large entry must use a larger font as well, not just a larger box.
    std::vector<Text*> singleTexts, stackedTexts;
    single.FindChild("RewardEntry_0")->GetComponentsInChildren(singleTexts, true);
    stacked.FindChild("RewardEntry_0")->GetComponentsInChildren(stackedTexts, true);
    ASSERT_FALSE(singleTexts.empty());
    ASSERT_FALSE(stackedTexts.empty());
    EXPECT_GT(singleTexts.front()->FontSize(), stackedTexts.front()->FontSize());
}

// A null table and a table without entries show the same reward line but differ in the button:
// null locks it and reads 準備中, while the empty table can still be claimed, so the level does not
// stay open for good.
TEST_F(BattlePassTest, AMissingTableIsBeingPreparedAndAnEmptyOneKeepsItsButton) {
    const Core::Rewards::RewardTableEntry empty{"empty", {}};
    Platform::Canvas::Node& missing =
        BattlePassScreenView::Track(page, "Missing", nullptr, true, false, {}, 0.1f, 0.44f, false, "需第 1 階", false);
    EXPECT_EQ(missing.Find("Reward")->GetComponent<Text>()->GetText(), "獎勵準備中");
    EXPECT_EQ(missing.Find("Claim/Label")->GetComponent<Text>()->GetText(), "準備中");
    EXPECT_FALSE(missing.Find("Claim")->GetComponent<Platform::Canvas::Button>()->Interactable());

    Platform::Canvas::Node& bare =
        BattlePassScreenView::Track(page, "Bare", &empty, true, false, {}, 0.1f, 0.44f, false, "需第 1 階", false);
    EXPECT_EQ(bare.Find("Reward")->GetComponent<Text>()->GetText(), "獎勵準備中");
    EXPECT_EQ(bare.Find("Claim/Label")->GetComponent<Text>()->GetText(), "領取");
    EXPECT_TRUE(bare.Find("Claim")->GetComponent<Platform::Canvas::Button>()->Interactable());
}

TEST_F(BattlePassTest, RowsAreAFifthOfTheTrackAreaAndFollowItOnlyPastATenth) {
    ASSERT_TRUE(Build());
    // Lays the canvas out first, since the track area has no measured height to divide before
    // that.
    scene.UpdateCanvas();
    Platform::Canvas::Node& tracks = Node(std::string(Root) + "PassTracks");
    auto* fit = tracks.GetComponent<PassRowsFit>();
    ASSERT_NE(fit, nullptr);
    // Reads the height asked of the layout, which PassRowsFit sets; the height actually laid out
    // is checked after the next frame.
    const auto rowHeight = [&] {
        return Node(Row(1)).GetComponent<Platform::Canvas::LayoutElement>()->PreferredHeight();
    };
    const float height = tracks.Transform().GetRect().height;
    EXPECT_NEAR(rowHeight(), height / 5, 0.01f);
    engine.Frame(1 / 30.0);
    EXPECT_NEAR(Node(Row(1)).Transform().GetRect().height, height / 5, 0.05f);

    // Shrinking the area by 0.4 moves a row by 0.08: no relayout.
    const float before = rowHeight();
    Node(std::string(Root) + "PassTracks").Transform().SetOffsets({0, 0}, {0, -0.4f});
    engine.Frame(1 / 30.0);
    EXPECT_FLOAT_EQ(rowHeight(), before);
    // The offset counts from the full area and not from the step before, so the area is 100 lower
    // than at first and each of the five rows loses 20.
    Node(std::string(Root) + "PassTracks").Transform().SetOffsets({0, 0}, {0, -100});
    engine.Frame(1 / 30.0);
    EXPECT_NEAR(rowHeight(), tracks.Transform().GetRect().height / 5, 0.01f);
    EXPECT_NEAR(rowHeight(), before - 20, 0.1f);
}

// True means that the page still fits and its offer text was rewritten; false means that it was
// built for another season or ownership and has to be built again.
TEST_F(BattlePassTest, TheScreenRefresherRewritesTheOfferUntilTheSeasonOrOwnershipChanges) {
    BattlePassScreenView::ScreenRefresher refresh = Build();
    ASSERT_TRUE(refresh);
    const std::string offer = std::string(Root) + "PassHeader/Premium/Label";
    // Without a price the button falls back to the plain name of the pass.
    price.reset();
    EXPECT_TRUE(refresh());
    EXPECT_EQ(TextAt(offer), "典藏通行證");
    price = "US$9.99";
    EXPECT_TRUE(refresh());
    EXPECT_EQ(TextAt(offer), "典藏 US$9.99");

    services->Progress().PremiumOwned = true;
    EXPECT_FALSE(refresh());
    // The refresher compares with the state at the build and does not remember an earlier false,
    // so it is true again once ownership is back to what it was.
    services->Progress().PremiumOwned = false;
    EXPECT_TRUE(refresh());
    services->Progress().SeasonId = "monthly-2027-02";
    EXPECT_FALSE(refresh());
}

// A refresher can outlive its page. It has to notice that the page's content is destroyed and
// answer false without writing to the old labels.
TEST_F(BattlePassTest, TheScreenRefresherIsFalseOnceThePageIsGone) {
    BattlePassScreenView::ScreenRefresher refresh = Build();
    ASSERT_TRUE(refresh);
    Node("RewardSafeArea").DestroyImmediate();
    EXPECT_FALSE(refresh());
}

// The inputs are the current price and the reference price; the rest is what the preview shows for
// them and whether its button takes taps.
struct PriceCase {
    std::optional<std::string> price;
    std::optional<std::string> reference;
    std::string line;
    std::string button;
    bool buyable;
};

class PreviewPrices : public BattlePassTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PreviewPrices, ThePriceLineAndTheBuyButtonFollowThePrice) {
    const PriceCase& c = GetParam();
    price = c.price;
    BattlePassScreenContext context = Context();
    context.ReferencePrice = c.reference;
    // The context is copied into Build, so the purchase hook has to be set before it.
    int bought = 0;
    context.PurchasePremium = [&bought] { ++bought; };
    ASSERT_TRUE(BattlePassScreenView::Build(page, context));
    // The offer button opens the preview once; a second tap leaves it alone.
    ButtonAt(std::string(Root) + "PassHeader/Premium").Press();
    ButtonAt(std::string(Root) + "PassHeader/Premium").Press();
    int previews = 0;
    // Adds one for each child with the preview's name, so a second preview opened by the second
    // tap would show up as 2.
    for (size_t i = 0; i < page.ChildCount(); ++i) previews += page.Child(i).Name() == "PremiumPassPreview";
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(TextAt("PremiumPassPreview/PremiumPrice"), c.line);
    EXPECT_EQ(TextAt("PremiumPassPreview/ConfirmPremiumPurchase/Label"), c.button);
    Platform::Canvas::Button& buy = ButtonAt("PremiumPassPreview/ConfirmPremiumPurchase");
    EXPECT_EQ(buy.Interactable(), c.buyable);
    if (c.buyable) {
        buy.Press();
        EXPECT_EQ(bought, 1);
    }
}

// Only a current price allows buying. A reference price is shown as information while the button
// stays closed, and one made of spaces counts as none.
INSTANTIATE_TEST_SUITE_P(BattlePass, PreviewPrices,
                         ::testing::Values(PriceCase{"NT$330", "NT$330", "NT$330", "購買 NT$330", true},
                                           PriceCase{std::nullopt, "NT$330", "參考價 NT$330（商店尚未開放）",
                                                     "尚未開放", false},
                                           PriceCase{std::nullopt, "  ", "尚未開放", "尚未開放", false},
                                           PriceCase{std::nullopt, std::nullopt, "尚未開放", "尚未開放", false}));

// The refresher reaches past the header into an open preview and unlocks its button when a price
// arrives. With the preview closed it must still succeed, as the page itself is intact.
TEST_F(BattlePassTest, AnOpenPreviewTakesTheRefreshedPriceAndIgnoresItOnceClosed) {
    price.reset();
    BattlePassScreenView::ScreenRefresher refresh = Build();
    ButtonAt(std::string(Root) + "PassHeader/Premium").Press();
    price = "NT$330";
    ASSERT_TRUE(refresh());
    EXPECT_EQ(TextAt("PremiumPassPreview/PremiumPrice"), "NT$330");
    EXPECT_TRUE(ButtonAt("PremiumPassPreview/ConfirmPremiumPurchase").Interactable());

    ButtonAt("PremiumPassPreview/PremiumPreviewHero/ClosePremiumPreview").Press();
    // The closed preview is looked for after one frame, which gives its removal time to take
    // place.
    engine.Frame(1 / 30.0);
    EXPECT_EQ(page.FindChild("PremiumPassPreview"), nullptr);
    price.reset();
    EXPECT_TRUE(refresh());
    ButtonAt(std::string(Root) + "PassHeader/Premium").Press();
    // A preview opened anew reads the price of that moment, not the NT$330 shown before. Context
    // sets no reference price, so the line falls to 尚未開放.
    EXPECT_EQ(TextAt("PremiumPassPreview/PremiumPrice"), "尚未開放");
}

// A season of 12 levels shows that the counts come from the season in use and not from the usual
// 30. At level 3 without ownership, the collector rewards of levels 1, 2 and 3 could be claimed
// after buying, hence 3.
TEST_F(BattlePassTest, ThePreviewCountsTheSeasonsOwnLevelsAndShowsItsEndAtUtc8) {
    services = std::make_unique<PassServices>(Testing::ShortSeason(12));
    services->Reach(3);
    // Called directly, without Build, so the preview must work from the context alone.
    BattlePassScreenView::PremiumPreview(page, Context());
    EXPECT_EQ(TextAt("PremiumPassPreview/PremiumBenefits"), "解鎖典藏軌道 · 共 12 階獎勵");
    EXPECT_EQ(TextAt("PremiumPassPreview/FinalRewardTitle"), "第 12 階 · 賽季限定獎勵");
    EXPECT_EQ(TextAt("PremiumPassPreview/RetroactiveRewards"), "目前第 3 階，解鎖後可補領 3 份獎勵");
    EXPECT_NE(page.Find("PremiumPassPreview/PremiumPreviewReward_0"), nullptr);
    // The January season ends at the start of February in UTC+8.
    EXPECT_EQ(TextAt("PremiumPassPreview/PremiumPurchaseNote"),
              "有效至 2027/02/01 00:00（GMT+8）\n每月 1 日重置，不自動續購");
    // The voyage card's three gold lanes pulse one after another.
    for (int32_t i = 0; i < 3; ++i) {
        auto* tile = page.Find("PremiumPassPreview/VoyageBenefit/BoardArt/Board/GoldLane" + std::to_string(i))
                         ->GetComponent<UI::WishTileGraphic>();
        ASSERT_NE(tile, nullptr);
        // Each lane has its own sample number, 0 to 2, which sets its turn in the pulse.
        EXPECT_EQ(tile->Sample(), i);
        EXPECT_TRUE(tile->Premium());
        EXPECT_EQ(tile->Mask(), UI::WishTileGraphic::Left | UI::WishTileGraphic::Right);
    }
}

// The offset in the text is honoured before the shift to UTC+8: 16:00Z becomes midnight of the
// next day, a +08:00 time stays as it is, and 09:30+09:00 is 00:30Z and so 08:30. Text that is no
// time gives no value instead of a made-up date.
TEST(BattlePassSeasonEnd, ReadsAtUtc8OrNotAtAll) {
    EXPECT_EQ(BattlePassScreenView::SeasonEndAtUtc8("2027-01-31T16:00:00Z"), "2027/02/01 00:00");
    EXPECT_EQ(BattlePassScreenView::SeasonEndAtUtc8("2027-02-01T00:00:00.0000000+08:00"), "2027/02/01 00:00");
    EXPECT_EQ(BattlePassScreenView::SeasonEndAtUtc8("2027-03-01T09:30:00+09:00"), "2027/03/01 08:30");
    EXPECT_EQ(BattlePassScreenView::SeasonEndAtUtc8("next month"), std::nullopt);
}

// The line with the end date is left out whole, so neither the raw text nor an empty date reaches
// the player.
TEST_F(BattlePassTest, AnUnreadableSeasonEndLeavesOnlyTheResetRuleInTheNote) {
    auto season = std::make_shared<Core::BattlePass::BattlePassDefinition>(*Testing::ShippedSeason());
    // With Monthly off, the season goes by the dates written below and not by the calendar month.
    season->Monthly = false;
    season->StartsAtUtc = "2027-01-01T00:00:00+08:00";
    season->EndsAtUtc = "when the stars align";
    services = std::make_unique<PassServices>(season);
    BattlePassScreenView::PremiumPreview(page, Context());
    EXPECT_EQ(TextAt("PremiumPassPreview/PremiumPurchaseNote"), "每月 1 日重置，不自動續購");
}

// The clock stands at 10 January 2027, past the end on 1 December 2026. The ended season is the
// reason shown on both tracks, ahead of the level needed or missing ownership.
TEST_F(BattlePassTest, AnEndedSeasonLocksEveryUnclaimedCellAndTheOffer) {
    auto season = std::make_shared<Core::BattlePass::BattlePassDefinition>(*Testing::ShippedSeason());
    season->Monthly = false;
    season->StartsAtUtc = "2026-11-01T00:00:00+08:00";
    season->EndsAtUtc = "2026-12-01T00:00:00+08:00";
    services = std::make_unique<PassServices>(season);
    // Confirms the setup: if the season were still running, the locks below would have another
    // cause.
    ASSERT_FALSE(services->pass.IsSeasonActive());
    ASSERT_TRUE(Build());
    for (const char* track : {"Free", "Premium"}) {
        EXPECT_EQ(TextAt(Row(1) + track + "/Claim/Label"), "本季已結束") << track;
        EXPECT_FALSE(ButtonAt(Row(1) + track + "/Claim").Interactable()) << track;
    }
    EXPECT_FALSE(ButtonAt(std::string(Root) + "PassHeader/Premium").Interactable());
    EXPECT_EQ(TextAt(std::string(Root) + "InterstellarHero/SeasonTitlePlaque/SeasonCountdown"), "本季已結束");
}

// At level 2 without ownership, the free rewards of levels 1 and 2 are waiting and the collector
// track adds none. A new player has nothing to claim, so the summary turns into encouragement and
// the button is locked.
TEST_F(BattlePassTest, TheFooterCountsWaitingRewardsAndClaimsThemAll) {
    int all = 0;
    BattlePassScreenContext context = Context();
    context.ClaimAll = [&all] { ++all; };
    services->Reach(2);
    ASSERT_TRUE(BattlePassScreenView::Build(page, context));
    EXPECT_EQ(TextAt(std::string(Root) + "PassActions/ClaimableSummary"), "2 份獎勵待領取");
    ButtonAt(std::string(Root) + "PassActions/ClaimAll").Press();
    EXPECT_EQ(all, 1);

    // The old page is destroyed before the services it points into are replaced. The second Build
    // takes a new Context, since the one above still points to the old services.
    Node(Root).DestroyImmediate();
    services = std::make_unique<PassServices>();
    ASSERT_TRUE(Build());
    EXPECT_EQ(TextAt(std::string(Root) + "PassActions/ClaimableSummary"), "繼續戰鬥，提升階級");
    EXPECT_FALSE(ButtonAt(std::string(Root) + "PassActions/ClaimAll").Interactable());
}

// The countdown on a label of its own, with a clock the test moves.
class CountdownTest : public StyleKitTest {
protected:
    CountdownTest()
        : label(UI::UiFactory::Text("SeasonCountdown", root, "", 28, {1, 1, 1, 1},
                                    Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1})),
          countdown(label.GetNode().AddComponent<PassSeasonCountdown>()) {}
    void Start(std::string_view end) {
        countdown.Initialize(end, [this] { return now; });
    }
    void At(const char* text) { now = Platform::Time::ParseRoundTrip(text).value(); }
    // One test selects English, and the language is shared by all tests, so the source language is
    // put back here.
    ~CountdownTest() override { UI::GameLanguage::Select(UI::GameLanguage::SourceCode); }

    Platform::Time::TimePoint now = Platform::Time::ParseRoundTrip("2027-01-31T15:00:00Z").value();
    Text& label;
    PassSeasonCountdown& countdown;
};

// Minutes are rounded up: one hour reads 60, 59 min 30 s still reads 60, and 59 min exactly reads
// 59. Refresh leaves the label alone while the number and the language stay the same.
TEST_F(CountdownTest, RewritesOnlyWhenTheWholeMinutesOrTheLanguageChange) {
    Start("2027-01-31T16:00:00Z");
    EXPECT_EQ(countdown.LastMinutes(), 60);
    EXPECT_EQ(label.GetText(), UI::GameLanguage::RemainingTime(60, "本季已結束"));

    // 59 min 30 s still rounds up to 60: the text is left as it is.
    label.SetText("untouched");
    At("2027-01-31T15:00:30Z");
    countdown.Refresh();
    EXPECT_EQ(label.GetText(), "untouched");
    At("2027-01-31T15:01:00Z");
    countdown.Refresh();
    EXPECT_EQ(countdown.LastMinutes(), 59);
    EXPECT_EQ(label.GetText(), UI::GameLanguage::RemainingTime(59, "本季已結束"));

    // The minutes stay at 59 here, so the language alone must cause the new text.
    label.SetText("untouched");
    UI::GameLanguage::Select("en");
    countdown.Refresh();
    EXPECT_EQ(label.GetText(), UI::GameLanguage::RemainingTime(59, "本季已結束"));
    EXPECT_NE(label.GetText(), "untouched");
}

// The clock jumps half an hour at once, but three frames of 0.25 s add up to only 0.75 s, so the
// old 60 stays. Two more bring the sum to 1.25 s, past the one-second mark, and the countdown
// reads 30.
TEST_F(CountdownTest, RunsOnceASecondOfFrameTime) {
    Start("2027-01-31T16:00:00Z");
    At("2027-01-31T15:30:00Z");
    for (int i = 0; i < 3; ++i) engine.Frame(0.25);
    EXPECT_EQ(countdown.LastMinutes(), 60);
    for (int i = 0; i < 2; ++i) engine.Frame(0.25);
    EXPECT_EQ(countdown.LastMinutes(), 30);
}

// Covers the exact moment of the end, a time a month later and ends that are no time at all. All
// give 0 and the ended text, so a broken date never shows a negative or invented remainder.
TEST_F(CountdownTest, NeverCountsBelowZero) {
    struct Case {
        const char* end;
        const char* now;
    };
    for (const Case& c :
         {Case{"2027-01-31T16:00:00Z", "2027-01-31T16:00:00Z"}, Case{"2027-01-31T16:00:00Z", "2027-03-01T00:00:00Z"},
          Case{"soon", "2027-01-31T15:00:00Z"}, Case{"", "2027-01-31T15:00:00Z"}}) {
        // The clock is set before Start because Initialize reads it and writes the label at once,
        // without waiting for a frame.
        At(c.now);
        Start(c.end);
        EXPECT_EQ(countdown.LastMinutes(), 0) << c.end << " at " << c.now;
        EXPECT_EQ(label.GetText(), "本季已結束") << c.end << " at " << c.now;
    }
}

} // namespace
} // namespace Pelloran::Screens::Pass
