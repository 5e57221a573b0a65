// The battle pass and trophy road flows through the host, over a stand-in mobile store and recording
// page builders: what the services and the profile did, the result shown and where it returns, the
// seals fresh during exactly one rebuild, the offer refresh on product changes and the collector price.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/iap/development_iap_service.h"
#include "core/iap/mobile_store_iap_service.h"
#include "core/store/billing_identity.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Iap::IapProductInfo;
using Core::Iap::IapServiceState;
using Core::Rewards::RewardDefinition;
using Platform::Canvas::Node;
using PassClaims = std::set<PassController::PassClaim>;

// Prices and state as a test sets them, and what the pass asks of the store.
class PassStore final : public Core::Iap::MobileStoreIapService {
public:
    IapServiceState State() const override { return state; }
    // An id without an entry gives nullopt, which is how a test presents a product the store does
    // not know.
    std::optional<IapProductInfo> Product(std::string_view id) const override {
        const auto it = products.find(id);
        if (it == products.end()) return std::nullopt;
        return it->second;
    }
    bool IsPurchaseBusy() const override { return busy; }
    // Records the request and nothing more: ownership does not change, so a test that needs an
    // owned track sets PremiumOwned itself.
    void BeginPurchase(std::string_view id) override { begun.emplace_back(id); }
    void RetryPending() override { ++retries; }

    IapServiceState state = IapServiceState::Ready;
    // The transparent std::less<> lets find take the string_view as it is; with the default
    // comparison, Product would have to build a string first.
    std::map<std::string, IapProductInfo, std::less<>> products;
    bool busy = false;
    std::vector<std::string> begun;
    int retries = 0;
};

std::shared_ptr<Core::Store::StoreCatalog> Catalogue() {
    auto catalog = std::make_shared<Core::Store::StoreCatalog>();
    Core::Store::StoreProductDefinition collector;
    collector.ProductId = "collector_pass_monthly_330";
    collector.PlatformProductId = "play_collector";
    collector.Kind = Core::Store::StoreProductKind::PremiumBattlePass;
    // Differs from the label, so a shown NT$330 cannot have been made from this amount.
    collector.SuggestedPriceTwd = 990;
    // The preview shows the authored label, not a price made from the suggested amount.
    collector.PriceLabel = "NT$330";
    catalog->Products = {collector};
    return catalog;
}

// Puts recorders in place of the two page builders. A test opens a page through the pass
// controller, then calls the callbacks of the context it was given, as the page's buttons would,
// and reads the modal, the profile and the recorded builds.
class PassFlowsTest : public ModuleFlowSteps {
protected:
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-pass-flows"});
        // The expected titles and messages are source-language text, so that language is selected
        // for each test rather than left to whatever was current.
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        auto stand = std::make_unique<PassStore>();
        // Taken before the move, after which the local pointer is empty.
        store = stand.get();
        StoreArea().UseStore(Catalogue(), std::move(stand));
        // Must be in place before a page is first shown, or that build would go unrecorded.
        PassArea().buildBattlePassPage = [this](Node&, const Screens::Pass::BattlePassScreenContext& context) {
            // The page asks every track while it is built, as the real one does.
            PassClaims stamped;
            const int32_t max = context.Service->Definition()->MaxLevel;
            // Asks both tracks of every level from 1 to MaxLevel inclusive, so the set holds all
            // stamps that were given. That lets a test prove that exactly the expected seals were
            // fresh, and not merely that those were among them.
            for (int32_t level = 1; level <= max; ++level)
                for (const bool premium : {false, true})
                    if (context.StampNewClaim(level, premium)) stamped.insert({level, premium});
            passBuilds.push_back(stamped);
            // A copy of the latest build's context, so its callbacks can still be called once the
            // builder has returned.
            passContext = context;
            // The refresher handed back to the controller. True means the offer was rewritten in
            // place; false makes the controller rebuild the page.
            return [this] {
                ++offerRefreshes;
                return offerStillValid;
            };
        };
        PassArea().buildTrophyRoadPage = [this](Node&, const Screens::Pass::TrophyRoadScreenContext* context) {
            trophyContext = *context;
            // Unlike the pass's refresher this one returns nothing, so a road refresh has no way
            // to ask for a rebuild.
            return [this] { ++roadRefreshes; };
        };
        // Levels 1 to 3 can be claimed on the free track, and on the premium track once
        // PremiumOwned is set. Level 4 and above are still locked.
        Pass().UnlockedLevel = 3;
    }
    Core::Profile::BattlePassProgressData& Pass() { return Profile().BattlePass; }
    StoreController& StoreArea() { return PelloranAppTestAccess::Store(*app); }
    PassController& PassArea() { return PelloranAppTestAccess::Pass(*app); }
    std::string Title() const { return TextIn("MessageModal", "Title"); }
    std::string Message() const { return TextIn("MessageModal", "Message"); }
    std::string Screen() const { return app->Screens().CurrentScreenName(); }
    // Reads the rewards from the running services, so the receipts are checked against the
    // authored data. The level must exist in the definition, as its tier is used without a test. A
    // missing table gives an empty list, which callers should rule out before comparing.
    std::vector<RewardDefinition> TableOf(int32_t level, bool premium) const {
        const auto* tier = app->Runtime()->battlePassService->Definition()->Tier(level);
        const auto* table =
            app->Runtime()->rewardService->FindTable(premium ? tier->PremiumRewardTableId : tier->FreeRewardTableId);
        return table ? table->Rewards : std::vector<RewardDefinition>{};
    }
    // The id of the newest processed transaction. At least one must have been processed, since
    // back() on an empty vector is undefined.
    std::string LastRequest() { return Profile().ProcessedTransactionIds.back(); }

    // Not owned: the store controller holds the object. A test that puts in another store must
    // stop using this pointer.
    PassStore* store = nullptr;
    // One entry per build of the pass page, holding the claims stamped in it; the size therefore
    // counts the rebuilds.
    std::vector<PassClaims> passBuilds;
    Screens::Pass::BattlePassScreenContext passContext;
    Screens::Pass::TrophyRoadScreenContext trophyContext;
    int offerRefreshes = 0;
    // What the pass refresher answers; a test sets it to false to force a rebuild.
    bool offerStillValid = true;
    int roadRefreshes = 0;
};

TEST_F(PassFlowsTest, ClaimingOneTrackRebuildsThePassWithExactlyThatSealFreshOnce) {
    Pass().PremiumOwned = true;
    PassArea().ShowBattlePass();
    ASSERT_EQ(passBuilds.size(), 1u);
    // A plain opening stamps nothing, even though rewards are waiting.
    EXPECT_TRUE(passBuilds.back().empty());

    passContext.Claim(2, true);
    EXPECT_EQ(Title(), "領取成功");
    // TableOf gives an empty list for a missing table, and two empty lists would compare as equal
    // below.
    ASSERT_FALSE(TableOf(2, true).empty());
    EXPECT_EQ(Items(), Words(TableOf(2, true)));
    // regex_match covers the whole string, so the id must be the prefix and 32 lowercase hex
    // digits with nothing after them. The prefix alone would not do, as the claim-all ids begin
    // with it too.
    EXPECT_TRUE(std::regex_match(LastRequest(), std::regex("pass-claim-[0-9a-f]{32}"))) << LastRequest();
    EXPECT_EQ(Pass().ClaimedPremiumLevels, (std::vector<int32_t>{2}));
    EXPECT_TRUE(Pass().ClaimedFreeLevels.empty());
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "BattlePassScreen");
    // The opening was the first build, so claim and close together add exactly one.
    ASSERT_EQ(passBuilds.size(), 2u);
    EXPECT_EQ(passBuilds.back(), (PassClaims{{2, true}}));
    EXPECT_FALSE(PassArea().IsFreshPassSeal(2, true)) << "only while the page is rebuilt";

    // Refusals show the service's text and rebuild without a stamp.
    struct Case {
        int32_t level;
        bool premium;
        const char* message;
    };
    // In turn: a track claimed just above, a level the pass does not have, and one beyond the
    // three unlocked. A null message leaves the text open. The space at the end of the other
    // message is part of the comparison.
    const Case refusals[] = {{2, true, nullptr}, {99, false, "通行證階級不存在。 "}, {5, false, nullptr}};
    for (const Case& c : refusals) {
        passContext.Claim(c.level, c.premium);
        EXPECT_EQ(Title(), "無法領取") << c.level;
        if (c.message) {
            EXPECT_EQ(Message(), c.message);
        }
        EXPECT_TRUE(Items().empty()) << "a refusal shows no items";
        Press("Close", "MessageModal");
        EXPECT_EQ(Screen(), "BattlePassScreen");
        // Looks at the build made after the refusal; a stamp left over from the earlier claim
        // would show up here.
        EXPECT_TRUE(passBuilds.back().empty()) << c.level;
    }
    // The refused claims, the repeated one among them, must leave no trace in the profile.
    EXPECT_EQ(Pass().ClaimedPremiumLevels, (std::vector<int32_t>{2}));
}

TEST_F(PassFlowsTest, ClaimAllFromThePassReturnsThereWithEveryNewClaimStamped) {
    Pass().PremiumOwned = true;
    // One track is claimed beforehand, to tell a new claim from an old one. Three unlocked levels
    // on two tracks make six, so five remain to be stamped.
    Pass().ClaimedFreeLevels = {1};
    PassArea().ShowBattlePass();
    passContext.ClaimAll();
    EXPECT_EQ(Title(), "全部領取成功");
    EXPECT_TRUE(std::regex_match(LastRequest(), std::regex("pass-claim-all-[0-9a-f]{32}"))) << LastRequest();
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "BattlePassScreen");
    // The set lacks {1, false}, which was claimed before, and has nothing above level 3.
    EXPECT_EQ(passBuilds.back(), (PassClaims{{2, false}, {3, false}, {1, true}, {2, true}, {3, true}}));
    EXPECT_FALSE(PassArea().IsFreshPassSeal(2, false));
}

TEST_F(PassFlowsTest, ClaimAllFromTheLobbyCardReturnsToTheLobbyWhoseCardStampsTheNewClaims) {
    // PremiumOwned stays unset, so the free track alone is claimed: level 1 is already there, 2
    // and 3 are added.
    Pass().ClaimedFreeLevels = {1};
    app->ShowLobby();
    Frames(2);
    // The button is looked for inside StarPass, the lobby's card, so this claim starts without the
    // pass page.
    Press("ClaimHomePass", "StarPass");
    EXPECT_EQ(Title(), "全部領取成功");
    EXPECT_EQ(Pass().ClaimedFreeLevels, (std::vector<int32_t>{1, 2, 3}));
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "LobbyScreen");
    // Counts the impact components under a tier's node, which mark a seal as freshly stamped. A
    // tier that is not found counts as 0.
    const auto stamped = [this](int32_t level) {
        Node* tier = At("Tier_" + std::to_string(level));
        std::vector<Screens::MetaArt::RewardSealImpact*> impacts;
        if (tier) tier->GetComponentsInChildren(impacts, true);
        return impacts.size();
    };
    EXPECT_EQ(stamped(1), 0u) << "claimed before";
    EXPECT_EQ(stamped(2), 1u);
    EXPECT_EQ(stamped(3), 1u);
    // Level 4 is still locked, so it was neither claimed nor stamped.
    EXPECT_EQ(stamped(4), 0u);
    EXPECT_TRUE(passBuilds.empty()) << "the pass page was not opened";
}

TEST_F(PassFlowsTest, AClaimAllThatFailsLeavesNoFreshSealsEvenOverASeasonsEnd) {
    PassArea().ShowBattlePass();
    // Lowered after the page was built: the open page still offers its claim, and the service then
    // finds nothing to give.
    Pass().UnlockedLevel = 0;
    passContext.ClaimAll();
    EXPECT_EQ(Title(), "無法領取");
    EXPECT_EQ(Message(), "目前沒有可領取的獎勵，請確認賽季與階級。");
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "BattlePassScreen");
    EXPECT_TRUE(passBuilds.back().empty());

    // Opened in this month with tracks to claim, claimed once the month is over: the new season has none.
    Pass().UnlockedLevel = 3;
    PassArea().ShowBattlePass();
    // A copy, because the claim below replaces the season id in the profile.
    const std::string season = Pass().SeasonId;
    // Five minutes past the end of the season that the runtime's clock is in, which puts the next
    // reading into the new one.
    const auto next = Core::Store::BillingIdentity::SeasonEnd(app->Runtime()->clock()) + std::chrono::minutes(5);
    // An assertion, because without the shift the claim would still fall in the old season, where
    // three levels are open, and would succeed.
    ASSERT_TRUE(app->ServerTime().Observe(Platform::Time::FormatRoundTrip(next, 0), Platform::Time::Now(), {}));
    passContext.ClaimAll();
    // Nothing but the claim ran since the time moved, so the claim itself has to open the new
    // season before it looks for rewards.
    EXPECT_NE(Pass().SeasonId, season);
    EXPECT_TRUE(Pass().ClaimedFreeLevels.empty());
    EXPECT_EQ(Title(), "無法領取");
    EXPECT_EQ(Message(), "目前沒有可領取的獎勵，請確認賽季與階級。");
    Press("Close", "MessageModal");
    // The rewards that were claimable when the page opened must not come back as stamps after the
    // failed claim.
    EXPECT_TRUE(passBuilds.back().empty());
}

TEST_F(PassFlowsTest, ThePassBuildsFromTheShellsServicesAndLeavesToTheLobby) {
    store->state = IapServiceState::NotConfigured;
    PassArea().ShowBattlePass();
    EXPECT_EQ(store->retries, 1) << "pending orders asked for while the store is not configured";
    // Compares addresses: the page works on the live profile and not on a copy of it.
    EXPECT_EQ(passContext.Profile, &Profile());
    // The authored label is there even though the store is not configured and lists no products.
    EXPECT_EQ(passContext.ReferencePrice, std::optional<std::string>("NT$330"));
    // The recording builder adds no nodes, so the content node has to be made outside it.
    ASSERT_NE(app->Screens().Screen()->FindChild("BattlePassContent"), nullptr);
    passContext.Back();
    EXPECT_EQ(Screen(), "LobbyScreen");
}

TEST_F(PassFlowsTest, AProductChangeRefreshesThePassOfferOrRebuildsAndElsewhereDoesNothing) {
    PassArea().ShowBattlePass();
    // The refresher answers true, so the event leads to one refresh and no second build.
    store->ProductsChanged.Raise();
    EXPECT_EQ(offerRefreshes, 1);
    EXPECT_EQ(passBuilds.size(), 1u) << "the offer was rewritten in place";

    // Now the refresher reports that its page no longer fits. It is asked once, and the rebuild
    // follows without a further refresh.
    offerStillValid = false;
    store->ProductsChanged.Raise();
    EXPECT_EQ(offerRefreshes, 2);
    EXPECT_EQ(passBuilds.size(), 2u) << "a page built for another season or ownership is rebuilt";
    EXPECT_EQ(Screen(), "BattlePassScreen");

    app->ShowLobby();
    Frames(2);
    store->ProductsChanged.Raise();
    // The direct call has to be as harmless away from the pass page as the event is.
    PassArea().RefreshBattlePass();
    EXPECT_EQ(offerRefreshes, 2) << "the refresher of a page gone is never called";
    EXPECT_EQ(passBuilds.size(), 2u);
    EXPECT_EQ(roadRefreshes, 0);
    EXPECT_EQ(Screen(), "LobbyScreen");
}

// A price needs a Ready store, a known product whose flag is true, and a price text that is not
// blank. The first case meets all of these, and each later one breaks a single condition, with two
// spaces standing for the blank text.
TEST_F(PassFlowsTest, TheCollectorPriceIsShownOnlyWhileTheStoreCanSellIt) {
    struct Case {
        IapServiceState state;
        std::optional<IapProductInfo> info;
        std::optional<std::string> price;
    };
    const IapProductInfo sold{"play_collector", "NT$ 330", true};
    const Case cases[] = {
        {IapServiceState::Ready, sold, "NT$ 330"},
        {IapServiceState::Loading, sold, std::nullopt},
        {IapServiceState::Error, sold, std::nullopt},
        {IapServiceState::NotConfigured, sold, std::nullopt},
        {IapServiceState::Ready, std::nullopt, std::nullopt},
        {IapServiceState::Ready, IapProductInfo{"play_collector", "NT$ 330", false}, std::nullopt},
        {IapServiceState::Ready, IapProductInfo{"play_collector", "  ", true}, std::nullopt},
    };
    // Opened once for all cases: CurrentPrice reads the store anew on each call, so the same
    // context follows every change.
    PassArea().ShowBattlePass();
    for (const Case& c : cases) {
        store->state = c.state;
        // Cleared first, or a case without a product would still find the one from the case
        // before.
        store->products.clear();
        if (c.info) store->products["play_collector"] = *c.info;
        EXPECT_EQ(passContext.CurrentPrice(), c.price) << static_cast<int>(c.state);
    }
    // A catalogue that no longer sells the product: no price, whatever the store says.
    store->state = IapServiceState::Ready;
    store->products["play_collector"] = sold;
    auto disabled = Catalogue();
    // The new store is Ready by default and sells the product at a price, so this flag is the one
    // thing left that can withhold it.
    disabled->Products.front().Enabled = false;
    auto again = std::make_unique<PassStore>();
    again->products["play_collector"] = sold;
    StoreArea().UseStore(disabled, std::move(again));
    // Asked of the controller directly, as no page was opened for the new store.
    EXPECT_EQ(PassArea().CollectorPassPrice(), std::nullopt);
}

TEST_F(PassFlowsTest, BuyingTheCollectorTrackStartsOnePurchaseAndNeverWhenOwned) {
    PassArea().ShowBattlePass();
    // A busy store means that an earlier purchase is still open. The request is dropped without a
    // word: nothing begun and no modal.
    store->busy = true;
    passContext.PurchasePremium();
    EXPECT_TRUE(store->begun.empty()) << "a purchase request while busy is ignored";
    EXPECT_EQ(At("MessageModal"), nullptr);
    store->busy = false;
    passContext.PurchasePremium();
    EXPECT_EQ(store->begun, (std::vector<std::string>{"play_collector"}));

    // The store is free again, so it is the ownership that stops this request. It is answered with
    // a modal, and the count of begun purchases stays at 1.
    Pass().PremiumOwned = true;
    passContext.PurchasePremium();
    EXPECT_EQ(Title(), "本季典藏已啟用");
    EXPECT_EQ(Message(), "下個月新賽季開始後可再次購買。");
    EXPECT_EQ(store->begun.size(), 1u);
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "BattlePassScreen");
}

TEST_F(PassFlowsTest, WithoutThePlatformStoreTheCollectorTrackIsGrantedAtOnceOrRefused) {
    // Builds the service from the catalogue's own products, so with an empty catalogue the service
    // has nothing to sell either.
    const auto development = [](std::shared_ptr<Core::Store::StoreCatalog> catalog) {
        return std::make_unique<Core::Iap::DevelopmentIapService>(PlayerRuntime::CatalogueProducts(catalog.get()));
    };
    // No product at all: the purchase has to end in a refusal and leave the track unowned.
    auto none = std::make_shared<Core::Store::StoreCatalog>();
    StoreArea().UseStore(none, development(none));
    PassArea().ShowBattlePass();
    passContext.PurchasePremium();
    EXPECT_EQ(Title(), "目前無法購買");
    EXPECT_NE(Message(), "<none>");
    EXPECT_FALSE(Pass().PremiumOwned);
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "BattlePassScreen");

    // Put in while the pass is on screen. The page's callback has to use the store now in place,
    // not the one it was built with.
    StoreArea().UseStore(Catalogue(), development(Catalogue()));
    passContext.PurchasePremium();
    EXPECT_EQ(Title(), "典藏已啟用");
    // Granted by the time the call returns; no frame is run and no later event is awaited.
    EXPECT_TRUE(Pass().PremiumOwned);
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "BattlePassScreen");
}

TEST_F(PassFlowsTest, TheSealsOfAClaimAreFreshOnlyWhileItsShowRunsEvenWhenItFails) {
    bool seen = false;
    // ShowPassSeals returns a function, called at once by the parentheses at the end. The seals
    // are fresh while the show passed in runs, and just for the listed track: level 4 premium, not
    // level 4 free.
    PassArea().ShowPassSeals(
        [&] { seen = PassArea().IsFreshPassSeal(4, true) && !PassArea().IsFreshPassSeal(4, false); }, {{4, true}})();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(PassArea().IsFreshPassSeal(4, true));
    // Kept in a variable so that the call itself can be checked for the exception.
    const auto failing = PassArea().ShowPassSeals([] { throw std::runtime_error("rebuild failed"); }, {{1, false}});
    EXPECT_THROW(failing(), std::runtime_error);
    // The seals must be cleared on the way out of the exception too; otherwise the next build
    // would stamp a claim whose show had failed.
    EXPECT_FALSE(PassArea().IsFreshPassSeal(1, false));
}

// ---- The trophy road ----

class TrophyFlowsTest : public PassFlowsTest {
protected:
    // Counts the nodes of a name in the whole subtree, the starting node included. A destroyed
    // node that is still in the tree adds nothing itself, though its children are still visited.
    static int Count(const Node& node, std::string_view name) {
        int count = node.Name() == name && !node.IsDestroyed() ? 1 : 0;
        for (size_t i = 0; i < node.ChildCount(); ++i) count += Count(node.Child(i), name);
        return count;
    }
    Core::Progression::TrophyRoadService& Road() { return *app->Runtime()->trophyRoadService; }
    // Strings together the rewards of every milestone that could be claimed now, in the road's
    // order, which is the order the receipt is compared in. Call it before claiming, as claimed
    // milestones drop out.
    std::vector<RewardDefinition> ClaimableRewards() {
        std::vector<RewardDefinition> rewards;
        for (const auto& state : Road().States(true))
            if (!state.Claimed && state.Claimable)
                rewards.insert(rewards.end(), state.Definition.Rewards.begin(), state.Definition.Rewards.end());
        return rewards;
    }
};

TEST_F(TrophyFlowsTest, ClaimingOneMilestoneShowsItsRewardsAndRefreshesTheRoadOnClose) {
    // A rating high enough for some milestones to be claimable; the check on the id below stops
    // the test if none is.
    Profile().PvPRating = 1000;
    store->state = IapServiceState::NotConfigured;
    PassArea().ShowTrophyRoad();
    EXPECT_EQ(Screen(), "TrophyRoadScreen");
    EXPECT_EQ(store->retries, 1);
    EXPECT_EQ(trophyContext.Service, &Road());
    std::string first;
    std::vector<RewardDefinition> rewards;
    for (const auto& state : Road().States(true))
        if (state.Claimable && !state.Claimed) {
            // Id and rewards are copied before the claim, since the states come from a call and
            // the claim changes them.
            first = state.Definition.Id;
            rewards = state.Definition.Rewards;
            break;
        }
    ASSERT_FALSE(first.empty());

    trophyContext.Claim(first);
    EXPECT_EQ(Title(), "領取成功");
    EXPECT_EQ(Items(), Words(rewards));
    EXPECT_TRUE(std::regex_match(LastRequest(), std::regex("trophy-road-[0-9a-f]{32}"))) << LastRequest();
    // A single claim leaves the road alone until its result is closed, whereas claiming all
    // refreshes at once as well.
    EXPECT_EQ(roadRefreshes, 0);
    Press("Close", "MessageModal");
    EXPECT_EQ(roadRefreshes, 1);
    EXPECT_EQ(Screen(), "TrophyRoadScreen") << "refreshed in place, not rebuilt";

    struct Case {
        std::string id;
        std::string message;
    };
    // The milestone just claimed, then one that does not exist. An empty message means the wording
    // is left open.
    const Case refusals[] = {{first, ""}, {"no-such-milestone", "找不到獎盃里程碑。"}};
    for (const Case& c : refusals) {
        trophyContext.Claim(c.id);
        EXPECT_EQ(Title(), "目前無法領取") << c.id;
        if (!c.message.empty()) {
            EXPECT_EQ(Message(), c.message);
        }
        Press("Close", "MessageModal");
    }
    // One refresh from the successful claim and one from each of the two refusals, so a refusal
    // refreshes on close as well.
    EXPECT_EQ(roadRefreshes, 3);
}

TEST_F(TrophyFlowsTest, ClaimAllRefreshesAtOnceAndAgainOnCloseAndNothingLeftIsRefused) {
    Profile().PvPRating = 1000;
    PassArea().ShowTrophyRoad();
    const std::vector<RewardDefinition> rewards = ClaimableRewards();
    // With fewer than two, claiming all could not be told from claiming one.
    ASSERT_GE(rewards.size(), 2u);
    trophyContext.ClaimAll();
    EXPECT_EQ(roadRefreshes, 1) << "the cards update under the result";
    EXPECT_EQ(Title(), "獎勵已領取");
    EXPECT_EQ(Items(), Words(rewards));
    EXPECT_TRUE(std::regex_match(LastRequest(), std::regex("trophy-road-all-[0-9a-f]{32}"))) << LastRequest();
    // Asks the service again: the claim must have reached every open milestone, not just those on
    // the receipt.
    EXPECT_TRUE(ClaimableRewards().empty());
    Press("Close", "MessageModal");
    EXPECT_EQ(roadRefreshes, 2);

    // With nothing left, the answer is a refusal with a message and no items.
    trophyContext.ClaimAll();
    EXPECT_EQ(Title(), "目前無法領取");
    EXPECT_NE(Message(), "<none>");
    EXPECT_TRUE(Items().empty());
}

TEST_F(TrophyFlowsTest, AProductChangeRefreshesTheRoadOnlyWhileItIsShown) {
    PassArea().ShowTrophyRoad();
    store->ProductsChanged.Raise();
    EXPECT_EQ(roadRefreshes, 1);
    // The event reaches the page shown and no other: the pass's refresher and builder stay
    // untouched.
    EXPECT_EQ(offerRefreshes, 0);
    EXPECT_TRUE(passBuilds.empty());
    app->ShowLobby();
    Frames(2);
    store->ProductsChanged.Raise();
    // Unchanged from before the lobby, so the road's refresher is no longer called once its page
    // is gone.
    EXPECT_EQ(roadRefreshes, 1);
}

TEST_F(TrophyFlowsTest, TheRoadsButtonsLeadToTheirFlowsAndItsRulesOpenOnceAsTheTransientModal) {
    PassArea().ShowTrophyRoad();
    Node* canvas = app->Canvas();
    // Opened twice in a row with no frame in between; the count must already be 1, without waiting
    // for a later cleanup.
    for (int i = 0; i < 2; ++i) trophyContext.Help();
    EXPECT_EQ(Count(*canvas, "TrophyRewardHelp"), 1) << "a second opening replaces the first";
    Node* rules = app->Screens().TransientModal();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->Name(), "TrophyRewardHelp");
    app->Screens().CloseTransientModal();
    // Two frames run after the close before the nodes are counted again.
    Frames(2);
    EXPECT_EQ(Count(*canvas, "TrophyRewardHelp"), 0);
    EXPECT_EQ(app->Canvas(), canvas);
    EXPECT_EQ(Screen(), "TrophyRoadScreen");

    trophyContext.BuyCollector();
    // The road's button leads to the same purchase as the pass page: one request, for the
    // collector product.
    EXPECT_EQ(store->begun, (std::vector<std::string>{"play_collector"}));
    trophyContext.Back();
    EXPECT_EQ(Screen(), "LobbyScreen");
}

} // namespace
} // namespace Pelloran::Shell
