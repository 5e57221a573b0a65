/*
 * Checks the page's nodes, labels and buttons without drawing them. A test sets the rating,
 * purchases, clock or store, builds the page with Show() or updates it with refresh(), and then
 * reads it by node name. Presses are followed through the context's callbacks, mostly to counters,
 * and in the seal test into the real service. Many tests run a table of cases over one player, so
 * each case has to set or clear whatever the case before it changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "tests/screens/pass/trophy_road_fixture.h"

namespace Pelloran::Screens::Pass {
namespace {

namespace Ui = Platform::Canvas;
using Core::Iap::IapServiceState;
using Testing::Collector;
using Testing::FakeMobileStore;
using Testing::Lifetime;
using Testing::TrophyRoadPageTest;

// Compares exactly, alpha included: the expected colours are the view's own constants, so no
// rounding comes between.
bool SameColor(Platform::Color a, Platform::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(TrophyRoadPageTest, WithoutProfileOrServiceThePageShowsTheStateCard) {
    struct Case {
        const char* name;
        bool context, profile, service;
    };
    for (const Case& c : {Case{"no context", false, true, true}, Case{"no profile", true, false, true},
                          Case{"no service", true, true, false}}) {
        SCOPED_TRACE(c.name);
        // A copy is emptied, so the fixture's context stays whole for the next case.
        TrophyRoadScreenContext partial = context;
        if (!c.profile) partial.Profile = nullptr;
        if (!c.service) partial.Service = nullptr;
        Ui::Node& page = root.CreateChild(c.name);
        const std::function<void()> refresh = TrophyRoadScreenView::Build(page, c.context ? &partial : nullptr);
        // The view owes its caller a callable refresh even when there is no page to update, and
        // calling it must not reach for the missing part.
        ASSERT_TRUE(refresh);
        refresh();
        EXPECT_EQ(TextOf(page, "Title"), "里程碑尚未載入");
        EXPECT_EQ(TextOf(page, "Detail"), "競技進度資料目前不可用。");
        EXPECT_EQ(page.FindDescendant("Retry", true), nullptr);
        EXPECT_EQ(page.FindDescendant("TrophyRoadPage", true), nullptr);
    }
}

TEST_F(TrophyRoadPageTest, MilestonesOfOneTrophyCountShareARowNodeAndLabel) {
    Show();
    const Ui::Node& content = Node("TrophyRoadScrollContent");
    // The table has free milestones at 100, 300 and 1200. The rows at 600 and 900 come from the
    // paid lanes alone and take the lifetime milestone's id.
    EXPECT_EQ(ChildNames(content),
              (std::vector<std::string>{"TrophyMilestone_road-0100", "TrophyMilestone_road-0300",
                                        "TrophyMilestone_road-lifetime-600", "TrophyMilestone_road-lifetime-900",
                                        "TrophyMilestone_road-1200"}));
    std::vector<std::string> cards;
    const Ui::Node& row = Row("road-0300");
    // The row also holds its node and track, so the cards are picked out by their button. Their
    // order is the order of the lanes.
    for (size_t i = 0; i < row.ChildCount(); ++i)
        if (row.Child(i).GetComponent<Ui::Button>()) cards.push_back(row.Child(i).Name());
    EXPECT_EQ(cards, (std::vector<std::string>{"FreeReward", "LifetimeReward", "CollectorReward"}));
    int nodes = 0;
    // The comparison adds 1 or 0, which catches a second node where three milestones share the
    // row.
    for (size_t i = 0; i < row.ChildCount(); ++i) nodes += row.Child(i).Name() == "TrophyNode";
    EXPECT_EQ(nodes, 1);
    EXPECT_EQ(TextOf(Row("road-1200"), "Requirement"), "1,200");
    // Each card spans its lane.
    const Ui::Node& lifetime = CardOf("road-0300", "LifetimeReward");
    // The lane runs from 0.415 to 0.69 of the row's width.
    EXPECT_FLOAT_EQ(lifetime.Transform().AnchorMin().x, 0.415f);
    EXPECT_FLOAT_EQ(lifetime.Transform().AnchorMax().x, 0.69f);
}

TEST_F(TrophyRoadPageTest, TrackSegmentsJoinTheRowsAndLightByTheRating) {
    Rating(300); // the 600 row's cards are all locked: its segment still lights from the rating
    Show();
    // The track ends at the first and last rows, which have no neighbour to join.
    EXPECT_EQ(Row("road-0100").FindChild("PreviousTrack"), nullptr);
    EXPECT_EQ(Row("road-1200").FindChild("NextTrack"), nullptr);
    struct Case {
        const char* row;
        const char* segment;
        bool lit;
    };
    // A join is made of two halves, the NextTrack of one row and the PreviousTrack of the
    // following one, and both go by the farther row. At 300 trophies the halves between 100 and
    // 300 are lit, while those between 300 and 600 stay dim.
    for (const Case& c : {Case{"road-0100", "NextTrack", true}, Case{"road-0300", "PreviousTrack", true},
                          Case{"road-0300", "NextTrack", false}, Case{"road-lifetime-600", "PreviousTrack", false},
                          Case{"road-1200", "PreviousTrack", false}}) {
        SCOPED_TRACE(std::string(c.row) + " " + c.segment);
        const Ui::Node* segment = Row(c.row).FindChild(c.segment);
        ASSERT_NE(segment, nullptr);
        EXPECT_TRUE(SameColor(segment->GetComponent<Ui::Image>()->GetColor(),
                              c.lit ? TrophyRoadScreenView::LitTrack : TrophyRoadScreenView::DimTrack));
        // The track is decoration and must not take taps.
        EXPECT_FALSE(segment->GetComponent<Ui::Image>()->RaycastTarget());
    }
    // Reaching 600 exactly is enough to light the half that leads there.
    Rating(600);
    Show();
    EXPECT_TRUE(SameColor(Row("road-0300").FindChild("NextTrack")->GetComponent<Ui::Image>()->GetColor(),
                          TrophyRoadScreenView::LitTrack));
    // The badge shows the reached picture only where the row's first milestone is reached.
    EXPECT_EQ(Row("road-0300").FindDescendant("Badge")->GetComponent<Ui::Image>()->GetSprite(),
              TrophyRoadScreenView::MilestoneBadges(0));
    // Picture 0 is the reached badge and picture 1 the other: at 600 trophies row 300 is reached
    // and row 1200 is not.
    EXPECT_EQ(Row("road-1200").FindDescendant("Badge")->GetComponent<Ui::Image>()->GetSprite(),
              TrophyRoadScreenView::MilestoneBadges(1));
}

TEST_F(TrophyRoadPageTest, EachCardSaysWhetherItCanBeClaimedNotYetReachedOrLocked) {
    Rating(300);
    OwnLifetime();
    Show();
    struct Case {
        const char* row;
        const char* card;
        const char* status;
    };
    // A shut lane outranks a missing rating. The collector card at 1200 is both locked and out of
    // reach, and it says locked; the lifetime card beside it, in an open lane, says not reached.
    for (const Case& c :
         {Case{"road-0100", "FreeReward", "點擊領取"}, Case{"road-0100", "LifetimeReward", "點擊領取"},
          Case{"road-0300", "CollectorReward", "未解鎖"}, Case{"road-1200", "FreeReward", "未達成"},
          Case{"road-1200", "LifetimeReward", "未達成"}, Case{"road-1200", "CollectorReward", "未解鎖"}}) {
        SCOPED_TRACE(std::string(c.row) + " " + c.card);
        const Ui::Node& card = CardOf(c.row, c.card);
        EXPECT_EQ(TextOf(card, "ClaimStatus"), c.status);
        // A card takes taps exactly when it invites them.
        EXPECT_EQ(ButtonOf(card).Interactable(), std::string(c.status) == "點擊領取");
    }
}

TEST_F(TrophyRoadPageTest, CollectorShardsAreTitledByTheHeroAndBreakLinesWhereTheNameSaysSo) {
    Show();
    const Ui::Node& free = CardOf("road-0300", "FreeReward");
    const Ui::Node& shard = CardOf("road-0300", "CollectorReward");
    // A shard needs the hero's name to mean anything, while the diamonds beside it show just their
    // amount.
    EXPECT_EQ(TextOf(shard, "Reward"), "S · 星輝女王 碎片 ×1");
    EXPECT_EQ(TextOf(free, "Reward"), "×30");
    // Compared with the shared naming function, so the card must use the same wording for a
    // ticket.
    EXPECT_EQ(TextOf(CardOf("road-0100", "LifetimeReward"), "Reward"),
              MetaArt::PassRewardVisuals::CellName({Core::Rewards::RewardType::GachaTicket, 1}));

    // The doubled backslash puts two characters, a backslash and an n, into the name. The page has
    // to turn them into a real line break.
    Core::Rewards::RewardDefinition::UnitNames[Testing::RoadHero] = "星輝\\n女王";
    Show();
    const Ui::Node& broken = CardOf("road-0300", "CollectorReward");
    EXPECT_EQ(TextOf(broken, "Reward"), "S · 星輝\n女王 碎片 ×1");
    struct Layout {
        const Ui::Node* card;
        float iconBottom, iconTop, labelTop, size;
    };
    // The two-line title gets more room: its label reaches up to 0.515 instead of 0.46, the icon
    // starts at 0.5 instead of 0.42, and the type drops from 25 to 22. The free card is looked up
    // again because the earlier reference belonged to the page that Show() destroyed.
    for (const Layout& l : {Layout{&broken, 0.5f, 0.94f, 0.515f, 22},
                            Layout{&CardOf("road-0300", "FreeReward"), 0.42f, 0.89f, 0.46f, 25}}) {
        SCOPED_TRACE(l.card->Name());
        const Ui::Node* icon = l.card->FindChild("RewardIconSlot");
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->Transform().AnchorMin().y, l.iconBottom);
        EXPECT_FLOAT_EQ(icon->Transform().AnchorMax().y, l.iconTop);
        const Ui::Node* label = l.card->FindChild("Reward");
        EXPECT_FLOAT_EQ(label->Transform().AnchorMax().y, l.labelTop);
        EXPECT_FLOAT_EQ(label->GetComponent<Ui::Text>()->FontSize(), l.size);
    }
}

TEST_F(TrophyRoadPageTest, ClaimAllCountsWhatCanBeClaimedNow) {
    Show();
    EXPECT_EQ(Caption("TrophyClaimAll"), "暫無可領取");
    EXPECT_FALSE(Button("TrophyClaimAll").Interactable());
    // The total takes in all three lanes, the shut ones too: 3 free, 5 lifetime and 4 collector
    // rewards.
    EXPECT_EQ(TextOf(*screen, "ClaimedCount"), "已領取 0 / 12");

    Rating(300);
    OwnLifetime();
    // The rating has to be set first, or the service would refuse the claim.
    Claim("road-0100");
    refresh();
    // road-0300, road-lifetime-100 and road-lifetime-300 are left; the collector lane is shut.
    EXPECT_EQ(Caption("TrophyClaimAll"), "一鍵領取 (3)");
    EXPECT_TRUE(Button("TrophyClaimAll").Interactable());
    EXPECT_EQ(TextOf(*screen, "ClaimedCount"), "已領取 1 / 12");
    // The button makes one call for the whole batch, not one for each of the three rewards.
    Button("TrophyClaimAll").Press();
    EXPECT_EQ(claimAlls, 1);
}

TEST_F(TrophyRoadPageTest, ACardTappedTwiceClaimsOnceAndARefusedClaimIsRestored) {
    Rating(300);
    Show();
    Ui::Button& card = ButtonOf(CardOf("road-0300", "FreeReward"));
    // The first press disables the card before any answer comes, so the second press finds it shut
    // and no second claim is sent.
    card.Press();
    card.Press();
    EXPECT_EQ(claims, std::vector<std::string>{"road-0300"});
    EXPECT_FALSE(card.Interactable());
    refresh(); // nothing was claimed: the card is offered again
    EXPECT_TRUE(card.Interactable());
    EXPECT_EQ(TextOf(CardOf("road-0300", "FreeReward"), "ClaimStatus"), "點擊領取");

    // The refresh function can outlive the page, for instance when a claim is answered after the
    // player has left, so it must notice that its nodes are gone.
    screen->DestroyImmediate();
    screen = nullptr;
    refresh(); // the page is gone: nothing to update
}

TEST_F(TrophyRoadPageTest, TheSealIsAddedOnceAndStampsInOnlyWhenClaimedSinceTheLastRefresh) {
    Rating(300);
    Claim("road-0100"); // claimed before the page opened
    Show();
    const Ui::Node& early = CardOf("road-0100", "FreeReward");
    ASSERT_NE(early.FindChild("Claimed"), nullptr);
    // The seal of an older claim is simply there. The impact component marks a seal that stamps
    // in.
    EXPECT_EQ(early.FindChild("Claimed")->GetComponent<MetaArt::RewardSealImpact>(), nullptr);
    // The label still exists but is blank, since the seal now tells the state.
    EXPECT_EQ(TextOf(early, "ClaimStatus"), "");
    EXPECT_TRUE(SameColor(early.FindChild("ClaimStatus")->GetComponent<Ui::Text>()->GetColor(),
                          TrophyRoadScreenView::ClaimedInk));

    // From here a press really claims, so the next refresh sees a reward that was open at the last
    // one.
    context.Claim = [this](const std::string& id) { Claim(id); };
    Show();
    Ui::Node& card = CardOf("road-0300", "FreeReward");
    ButtonOf(card).Press();
    // The first refresh adds the seal; the second must find it in place and not add another.
    refresh();
    refresh();
    int seals = 0;
    for (size_t i = 0; i < card.ChildCount(); ++i) seals += card.Child(i).Name() == "Claimed";
    EXPECT_EQ(seals, 1);
    EXPECT_NE(card.FindChild("Claimed")->GetComponent<MetaArt::RewardSealImpact>(), nullptr);
    EXPECT_FALSE(ButtonOf(card).Interactable());
    EXPECT_EQ(TextOf(*screen, "ClaimedCount"), "已領取 2 / 12");

    // A new month: the claims of the last one are gone.
    clock.Set("2026-02-01T00:00:00+08:00");
    // The clock now stands at 16:00 on 31 January in UTC, so the claims lapse by the month at
    // UTC+8.
    Show();
    EXPECT_EQ(TextOf(*screen, "ClaimedCount"), "已領取 0 / 12");
    EXPECT_EQ(CardOf("road-0300", "FreeReward").FindChild("Claimed"), nullptr);
}

TEST_F(TrophyRoadPageTest, TheNextMilestoneIsTheFirstOfAnOpenLaneAboveTheRating) {
    struct Case {
        int32_t rating;
        bool lifetime;
        const char* heading;
        const char* detail;
        bool icon;
    };
    // At exactly 300 trophies the milestone at 300 is no longer next. With the lifetime lane open
    // the next is 600; without it the rows at 600 and 900 hold nothing to claim, so the free one
    // at 1200 follows. At 5000 none is left, and the panel has no icon.
    for (const Case& c : {Case{300, true, "達到 600 杯即可領取", "永久卡加贈", true},
                          Case{300, false, "達到 1,200 杯即可領取", "傳奇里程碑", true},
                          Case{5000, true, "已達最高里程碑", "領取獎勵，繼續挑戰", false}}) {
        SCOPED_TRACE(c.rating);
        Rating(c.rating);
        // The cases share one player, so the card bought for the first would otherwise open the
        // lane in the second.
        player.Profile().PurchasedProductIds.clear();
        if (c.lifetime) OwnLifetime();
        Show();
        const Ui::Node& panel = Node("NextMilestonePanel");
        EXPECT_EQ(TextOf(panel, "NextMilestone"), c.heading);
        EXPECT_EQ(TextOf(panel, "NextMilestoneDetail"), c.detail);
        EXPECT_EQ(panel.FindChild("RewardIconSlot") != nullptr, c.icon);
    }
}

TEST_F(TrophyRoadPageTest, TheSeasonNoteGivesTheFirstDayOfNextMonthAtUtcPlusEight) {
    clock.Set("2026-01-31T15:59:00Z"); // 23:59 on the 31st at UTC+8
    Show();
    EXPECT_EQ(TextOf(*screen, "SeasonRoadNote"), "本季至 2/1 00:00（GMT+8）");
    clock.Set("2026-12-31T16:00:00Z"); // already January at UTC+8
    Show();
    EXPECT_EQ(TextOf(*screen, "SeasonRoadNote"), "本季至 2/1 00:00（GMT+8）");
    // In December the next month wraps round to 1 instead of running on to 13.
    clock.Set("2026-12-20T00:00:00Z");
    Show();
    EXPECT_EQ(TextOf(*screen, "SeasonRoadNote"), "本季至 1/1 00:00（GMT+8）");
}

TEST_F(TrophyRoadPageTest, TheCardOffersShowOwnershipPriceOrWhyTheyCannotSell) {
    struct Case {
        const char* name;
        bool mobile;
        IapServiceState state;
        const char* price; // none: the store does not know the product
        bool canRetry, busy, owned;
        const char* caption;
        bool interactable;
    };
    using S = IapServiceState;
    // Ownership hides the price. Otherwise a known price is shown, and a busy store keeps it but
    // shuts the button. Without a price the plain store points to the phone, and the mobile store
    // says it is loading or offers a reload, even when it is ready but lacks the product.
    const Case cases[] = {
        {"owned", false, S::Ready, "NT$990", false, false, true, "永久卡已啟用", false},
        {"priced", false, S::Ready, "NT$990", false, false, false, "永久卡\nNT$990", true},
        {"plain store without the product", false, S::Ready, nullptr, false, false, false, "永久卡\n手機購買", false},
        {"mobile store loading", true, S::Loading, nullptr, false, false, false, "永久卡\n載入中", false},
        {"mobile store failed", true, S::Error, nullptr, true, false, false, "永久卡\n重載價格", true},
        {"mobile store ready without the product", true, S::Ready, nullptr, false, false, false, "永久卡\n重載價格",
         true},
        {"mobile store priced", true, S::Ready, "NT$990", false, false, false, "永久卡\nNT$990", true},
        {"mobile store busy", true, S::Ready, "NT$990", false, true, false, "永久卡\nNT$990", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMobileStore mobile;
        plain.products.clear();
        mobile.state = c.state;
        mobile.canRetry = c.canRetry;
        mobile.busy = c.busy;
        if (c.price) {
            // Both stores get the same product, and the context decides which of them the page
            // asks.
            plain.products[std::string(Lifetime)] = {std::string(Lifetime), c.price, true};
            mobile.products[std::string(Lifetime)] = {std::string(Lifetime), c.price, true};
        }
        context.Iap = c.mobile ? static_cast<Core::Iap::IIapService*>(&mobile) : &plain;
        player.Profile().PurchasedProductIds.clear();
        if (c.owned) OwnLifetime();
        Show();
        EXPECT_EQ(Caption("BuyLifetimeCard"), c.caption);
        EXPECT_EQ(Button("BuyLifetimeCard").Interactable(), c.interactable);
        lifetimeBuys = 0;
        // Switching the button on by hand reaches the handler in the disabled cases too. The
        // handler goes by price and state: the busy case counts one buy here, and on the page the
        // disabled button holds it back.
        Button("BuyLifetimeCard").SetInteractable(true);
        Button("BuyLifetimeCard").Press();
        // Only a product the store offers is bought; otherwise the mobile store is asked again.
        EXPECT_EQ(lifetimeBuys, c.price && c.state == S::Ready ? 1 : 0);
        // The failed mobile store is asked again once. The plain store without the product leads
        // to neither a purchase nor a retry.
        EXPECT_EQ(mobile.retries, c.mobile && !(c.price && c.state == S::Ready) ? 1 : 0);
        // The mobile store lives for one case, so the context and the page are moved back to the
        // plain one before it goes.
        context.Iap = &plain;
        Show();
    }
}

TEST_F(TrophyRoadPageTest, TheCollectorOfferIsTheCollectorTrack) {
    plain.products[std::string(Collector)] = {std::string(Collector), "NT$330", true};
    Show();
    EXPECT_EQ(Caption("BuyCollectorCard"), "典藏\nNT$330");
    Button("BuyCollectorCard").Press();
    EXPECT_EQ(collectorBuys, 1);
    EXPECT_EQ(lifetimeBuys, 0);
    OwnCollector();
    // The offer changes in place; a purchase does not need the page to be rebuilt.
    refresh();
    EXPECT_EQ(Caption("BuyCollectorCard"), "典藏已啟用");
    EXPECT_FALSE(Button("BuyCollectorCard").Interactable());
}

TEST_F(TrophyRoadPageTest, TheRulesModalListsFiveRulesAndClosesFromItsBackdropOrItsButton) {
    int closed = 0;
    // Built straight on the root without Show(): the modal needs no page or context.
    Ui::Node& modal = TrophyRoadScreenView::ShowRewardHelp(root, [&closed] { ++closed; });
    EXPECT_EQ(modal.Name(), "TrophyRewardHelp");
    EXPECT_EQ(modal.Parent(), &root);
    ASSERT_NE(modal.GetComponent<Ui::Canvas>(), nullptr);
    // A canvas of its own with a high order lets the modal lie above the page wherever it stands
    // among the children.
    EXPECT_GE(modal.GetComponent<Ui::Canvas>()->SortingOrder(), 510);
    const Ui::Node* card = modal.FindDescendant("RewardRulesCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextOf(*card, "Title"), "里程碑獎勵說明");
    const std::vector<std::pair<std::string, std::string>> rules = {
        {"免費獎勵", "達到該站所需獎盃數，即可領取。"},
        {"永久卡", "每 300 盃可領 70 鑽石，其餘里程碑各領 1 張星核召喚券。"},
        {"典藏通行證", "本季持證者每 300 盃可領指定 S 級傳奇英雄碎片 1 枚。"},
        {"領取次數", "每季每站各欄可領一次，以目前獎盃數判定。"},
        {"領取期限", "每月 1 日 00:00 換季，未領獎勵到期。"},
    };
    for (size_t i = 0; i < rules.size(); ++i) {
        SCOPED_TRACE(i);
        const Ui::Node* rule = card->FindChild("Rule" + std::to_string(i));
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(TextOf(*rule, "Category"), rules[i].first);
        EXPECT_EQ(TextOf(*rule, "RuleText"), rules[i].second);
        // The rules step down by 0.148 of the card: the first has its top at 0.785 and the fifth
        // at 0.785 - 4 × 0.148 = 0.193. The tolerance absorbs float rounding.
        EXPECT_NEAR(rule->Transform().AnchorMax().y, 0.785f - 0.148f * static_cast<float>(i), 1e-5f);
        const Ui::Node* divider = card->FindChild("Divider" + std::to_string(i));
        ASSERT_NE(divider, nullptr);
        EXPECT_FALSE(divider->GetComponent<Ui::Image>()->RaycastTarget());
    }
    // Both ways out run the same callback. The modal does not remove itself, so the close button
    // can still be pressed after the backdrop; taking it down is left to the callback.
    ButtonOf(*modal.FindChild("Backdrop")).Press();
    ButtonOf(*card->FindChild("CloseRewardHelp")).Press();
    EXPECT_EQ(closed, 2);
}

} // namespace
} // namespace Pelloran::Screens::Pass
