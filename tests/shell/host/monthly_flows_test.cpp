// The monthly agreements through the host: the page from the store's link and the lobby's, its header
// and back, a purchase with and without the mobile store, and today's claim with its receipt, refused
// the second time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/iap/development_iap_service.h"
#include "core/iap/mobile_store_iap_service.h"
#include "core/rewards/service/reward_service.h"
#include "core/store/service/store_catalog.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"

namespace Pelloran::Shell {
namespace {

using Core::Store::StoreCatalog;
using Platform::Canvas::Node;

// The mobile store as the flows ask it: its state set by the test.
class StandInStore final : public Core::Iap::MobileStoreIapService {
public:
    // Reads the public field at the time of the call, so a test changes what the flows see by
    // assigning to it, without putting in another store.
    Core::Iap::IapServiceState State() const override { return state; }
    bool IsPurchaseBusy() const override { return false; }
    // The id is copied into a string, as the view may not outlive the call. Nothing is granted and
    // no event is raised, so a purchase through this store stays unanswered.
    void BeginPurchase(std::string_view platformProductId) override { begun.emplace_back(platformProductId); }
    void RetryPending() override { ++retries; }

    Core::Iap::IapServiceState state = Core::Iap::IapServiceState::Ready;
    std::vector<std::string> begun;
    int retries = 0;
};

// The copper agreement with the authored reward tables, and its product.
std::shared_ptr<StoreCatalog> Catalogue() {
    // A new object on every call, so a test may change its copy without touching another's.
    auto catalog = std::make_shared<StoreCatalog>();
    Core::Store::StoreProductDefinition product;
    product.ProductId = "monthly_copper_twd170";
    // The flows are asked to buy by ProductId, while the mobile store is handed this id. As the
    // two differ, a recorded purchase shows which one was passed on.
    product.PlatformProductId = "play_monthly_copper";
    product.Kind = Core::Store::StoreProductKind::MonthlyAgreement;
    product.SuggestedPriceTwd = 170;
    catalog->Products = {product};
    Core::Store::MonthlyAgreementDefinition agreement;
    agreement.AgreementId = "monthly-copper";
    // The link from agreement to product; taken from the product itself so that the two ids cannot
    // drift apart.
    agreement.ProductId = product.ProductId;
    agreement.Title = "銅星月卡";
    agreement.Description = "立即獲得 300 鑽石，30 天內每日可領 60 鑽石與 2,000 金幣。";
    // Only names: the tables themselves belong to the running app's reward service, where the
    // claim test looks the daily one up and stops if it is missing.
    agreement.ImmediateRewardTableId = "monthly-copper-immediate";
    agreement.DailyRewardTableId = "monthly-copper-daily";
    catalog->MonthlyAgreements = {agreement};
    return catalog;
}

// Boots the app and swaps its store before each test. The tests then call the store controller or
// press nodes by name, and read the outcome from the screen, the modal and the profile.
class MonthlyFlowsTest : public ModuleFlowSteps {
protected:
    void SetUp() override {
        // The boot comes first, because StoreArea() dereferences the app.
        Boot({.FolderPrefix = "pelloran-monthly"});
        UseDevelopmentStore();
    }
    void UseDevelopmentStore() {
        // Catalogue() runs twice, so the service's products come from a second, equal catalogue.
        // That temporary lives until the end of this statement, long enough for the call that
        // takes its raw pointer.
        StoreArea().UseStore(Catalogue(), std::make_unique<Core::Iap::DevelopmentIapService>(
                                              PlayerRuntime::CatalogueProducts(Catalogue().get())));
    }
    std::string Screen() const { return app->Screens().CurrentScreenName(); }
    StoreController& StoreArea() { return PelloranAppTestAccess::Store(*app); }
    std::string ClaimLabel() const {
        Node* claim = At("Claim_monthly-copper");
        Node* label = claim ? claim->FindChild("Label") : nullptr;
        return label ? label->GetComponent<Platform::Canvas::Text>()->GetText() : "<none>";
    }
};

TEST_F(MonthlyFlowsTest, TheStoresLinkAndTheLobbysOpenThePageAndItsBackReturnsToTheLobby) {
    struct Case {
        const char* from;
        std::function<void()> open;
    };
    // Each entry builds its page context afresh when called, so the link is taken from the
    // controller as it stands at that moment.
    const Case cases[] = {{"the store", [this] { StoreArea().BuildStoreContext().OpenMonthly(); }},
                          {"the lobby", [this] { app->Lobby().HomeContext().OpenMonthlyAgreement(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Both rounds start in the lobby, so the second does not depend on where the first one
        // ended.
        app->ShowLobby();
        Frames(2);
        c.open();
        Frames(2);
        EXPECT_EQ(Screen(), "MonthlyAgreementScreen");
        ASSERT_NE(At("MonthlyAgreementContent"), nullptr);
        EXPECT_NE(At("MonthlyAgreementWallet"), nullptr);
        EXPECT_NE(At("Agreement_monthly-copper"), nullptr);
        // Nothing has been bought, so the card is listed but its button says that claiming comes
        // after activation.
        EXPECT_EQ(ClaimLabel(), "啟用後可領取");
        Press("Back");
        EXPECT_EQ(Screen(), "LobbyScreen");
    }
}

TEST_F(MonthlyFlowsTest, AMobileStoreIsAskedToPayAndOneNotConfiguredToRetryItsOrders) {
    auto stand = std::make_unique<StandInStore>();
    // Taken before the move empties the unique_ptr: the controller owns the store from then on,
    // while the test still sets its state and reads its records.
    StandInStore* store = stand.get();
    StoreArea().UseStore(Catalogue(), std::move(stand));
    StoreArea().ShowMonthlyAgreement();
    // Opening the page over a Ready store asks for no retry; the second opening, over one that is
    // NotConfigured, asks exactly once.
    EXPECT_EQ(store->retries, 0);
    store->state = Core::Iap::IapServiceState::NotConfigured;
    StoreArea().ShowMonthlyAgreement();
    EXPECT_EQ(store->retries, 1);

    // The state is still NotConfigured here, and the request reaches the store all the same.
    StoreArea().PurchaseMonthlyAgreement("monthly_copper_twd170");
    EXPECT_EQ(store->begun, (std::vector<std::string>{"play_monthly_copper"}));
    // The store's answer comes later, through its events.
    EXPECT_EQ(At("MessageModal"), nullptr);
    // With no answer from the store, the profile must not hold the agreement yet.
    EXPECT_EQ(Profile().MonthlyAgreementFor("monthly-copper"), nullptr);
}

TEST_F(MonthlyFlowsTest, WithoutAMobileStoreAPurchaseStartsTheAgreementAndReturnsToThePage) {
    StoreArea().ShowMonthlyAgreement();
    // The modal is read straight after this call with no frame in between, so the development
    // store's answer has to be handled within it.
    StoreArea().PurchaseMonthlyAgreement("monthly_copper_twd170");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "月卡已啟用");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "每日獎勵可在月卡頁領取，期滿不會自動續費。");
    ASSERT_NE(Profile().MonthlyAgreementFor("monthly-copper"), nullptr);
    // The page shown after the close has to reflect the purchase: the same button that read as not
    // yet active now offers today's reward.
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "MonthlyAgreementScreen");
    EXPECT_EQ(ClaimLabel(), "領取今日獎勵");
    EXPECT_EQ(TextIn("Agreement_monthly-copper", "State"), "已啟用 · 剩餘約 30 天");

    // An id the catalogue lacks ends in the refusal modal, and closing it leads to the same page
    // as a success does.
    StoreArea().PurchaseMonthlyAgreement("no_such_agreement");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "目前無法購買");
    EXPECT_NE(TextIn("MessageModal", "Message"), "");
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "MonthlyAgreementScreen");
}

TEST_F(MonthlyFlowsTest, TodaysClaimShowsItsReceiptOnceAndIsRefusedTheSecondTime) {
    // A claim needs an active agreement, and closing the purchase result opens the page whose
    // claim button is pressed below.
    StoreArea().PurchaseMonthlyAgreement("monthly_copper_twd170");
    Press("Close", "MessageModal");
    const Core::Rewards::RewardTableEntry* table = app->Runtime()->rewardService->FindTable("monthly-copper-daily");
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->Rewards.empty());
    // Read after the purchase, so diamonds granted by buying cannot make the later check for an
    // increase pass.
    const int32_t diamonds = Profile().Currencies.Diamonds;

    Press("Claim_monthly-copper");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "領取成功");
    // The receipt lists the day's table, item by item.
    Node* modal = At("MessageModal");
    ASSERT_NE(modal, nullptr);
    // The receipt must have a node for each entry of the table, numbered from 0.
    for (size_t i = 0; i < table->Rewards.size(); ++i)
        EXPECT_NE(modal->FindDescendant("Reward_" + std::to_string(i), false), nullptr) << i;
    // The first index past the table must be absent, so nothing extra is listed: with two rewards,
    // Reward_0 and Reward_1 exist and Reward_2 does not.
    EXPECT_EQ(modal->FindDescendant("Reward_" + std::to_string(table->Rewards.size()), false), nullptr);
    EXPECT_GT(Profile().Currencies.Diamonds, diamonds);
    EXPECT_FALSE(Profile().MonthlyAgreementFor("monthly-copper")->LastClaimDateUtc.empty());
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "MonthlyAgreementScreen");
    EXPECT_EQ(ClaimLabel(), "今日已領取");

    const int32_t after = Profile().Currencies.Diamonds;
    // Calls the controller directly instead of pressing the button, so the refusal has to come
    // from the flow itself and not from the state of the page.
    StoreArea().ClaimMonthlyAgreement("monthly-copper");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "目前無法領取");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "今天已領取，或月卡已到期。");
    EXPECT_EQ(Profile().Currencies.Diamonds, after);
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "MonthlyAgreementScreen");

    // The title is the same as for a repeated claim; the message alone tells an unknown agreement
    // from one already claimed or expired.
    StoreArea().ClaimMonthlyAgreement("monthly-unknown");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "目前無法領取");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "找不到對應的月卡方案。");
}

} // namespace
} // namespace Pelloran::Shell
