// The store's flows through the host, over a stand-in mobile store: refusals before the platform is
// asked, the wait overlay and its 60 s notice, each completed purchase's message and return, the
// gold exchange, the in-place refresh and the legendary presentation after a grant.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/iap/development_iap_service.h"
#include "core/iap/mobile_store_iap_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/commerce/store_purchase_overlay.h"
#include "shell/host/pelloran_app.h"
#include "shell/store/purchase_switches.h"
#include "tests/support/app_boot.h"
#include "tests/support/app_test_access.h"

namespace Pelloran::Shell {
namespace {

using Core::Store::StoreCatalog;
using Core::Store::StoreProductKind;
using Platform::Canvas::Node;

// What the store is asked, and its busy state as a test sets it.
class StandInStore final : public Core::Iap::MobileStoreIapService {
public:
    // Returns whatever the test has set. Beginning a purchase doesn't turn it on, so two purchases
    // in a row are both recorded.
    bool IsPurchaseBusy() const override { return busy; }
    // Only notes the platform's product id, copied because the view may not outlive the call.
    // Nothing completes until a test raises the event itself.
    void BeginPurchase(std::string_view platformProductId) override { begun.emplace_back(platformProductId); }
    void RetryPending() override { ++retries; }

    bool busy = false;
    std::vector<std::string> begun;
    int retries = 0;
};

// Builds a fresh catalogue on each call, so a change made in one test can't reach another.
std::shared_ptr<StoreCatalog> Catalogue() {
    auto catalog = std::make_shared<StoreCatalog>();
    auto product = [](std::string id, StoreProductKind kind, int32_t limit) {
        Core::Store::StoreProductDefinition p;
        p.ProductId = id;
        // The prefix makes the two ids differ, so a test can see that the store is asked with the
        // platform's id and not the catalogue's.
        p.PlatformProductId = "play_" + id;
        p.Kind = kind;
        p.PurchaseLimit = limit;
        p.SuggestedPriceTwd = 170;
        return p;
    };
    // A limit of 1 marks a product sold once; 0 means no limit. The diamond pack has to stay last,
    // because its amount is set through back().
    catalog->Products = {product("taiji_special_offer", StoreProductKind::Bundle, 1),
                         product("starter_bundle", StoreProductKind::Bundle, 1),
                         product("diamond_pack_small", StoreProductKind::DiamondPack, 0)};
    catalog->Products.back().DiamondAmount = 300;
    // Costs 60 diamonds and gives 5000 gold; the exchange test works out its balances from these
    // two numbers.
    catalog->Exchanges = {{"gold_small", 60, 5000, true}};
    return catalog;
}

class StoreFlowsTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-store"});
        auto stand = std::make_unique<StandInStore>();
        // Taken before the move, since the controller owns the service afterwards. Another
        // UseStore call may leave this pointer dangling.
        store = stand.get();
        StoreArea().UseStore(Catalogue(), std::move(stand));
    }
    // Each step is a thirtieth of a second, so the 20 frames after a press cover about two thirds
    // of a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    Core::Profile::PlayerProfile& Profile() { return app->Runtime()->playerService->Profile(); }
    // Searches the whole canvas and not just the current screen, so modals and overlays are found
    // as well.
    Node* At(std::string_view name) const { return app->Canvas()->FindDescendant(name, false); }
    void Press(std::string_view name, std::string_view within = {}) {
        // A scope picks the right button when several open parts have one of the same name;
        // without it the search covers the whole canvas.
        Node* scope = within.empty() ? app->Canvas() : At(within);
        ASSERT_NE(scope, nullptr) << within;
        Node* node = scope->FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<Platform::Canvas::Button>();
        ASSERT_NE(button, nullptr) << name;
        // Raises the click directly, so this shows what the button does but not that a pointer
        // could reach it.
        button->OnClick().Raise();
        // A question leaves with its exit motion before its answer runs.
        Frames(20);
    }
    // A missing modal, node or text gives the marker, so a comparison fails with a readable value
    // instead of a crash.
    std::string TextIn(std::string_view modal, std::string_view name) const {
        Node* overlay = At(modal);
        Node* node = overlay ? overlay->FindDescendant(name, false) : nullptr;
        auto* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    std::string Screen() const { return app->Screens().CurrentScreenName(); }
    StoreController& StoreArea() { return PelloranAppTestAccess::Store(*app); }

    StandInStore* store = nullptr;
};

TEST_F(StoreFlowsTest, APaymentStillBusyOrAOnceOnlyProductOwnedIsRefusedBeforeTheStoreIsAsked) {
    store->busy = true;
    StoreArea().PurchaseIap("diamond_pack_small");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "付款仍在處理");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "請等待上一筆付款完成。");
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "StoreScreen");
    EXPECT_TRUE(store->begun.empty());
    store->busy = false;

    // Ownership has two sources: the profile's list of purchases and the bundles verified for a
    // named player. One product is placed in each, so each source has to refuse on its own.
    Profile().PurchasedProductIds = {"taiji_special_offer"};
    StoreArea().State().verifiedBundles = {"starter_bundle"};
    struct Case {
        const char* product;
        const char* owner; // whose verified bundles the host holds
        const char* returns;
    };
    // The first case leaves the verified owner empty, so its refusal can come only from the
    // profile. The second names the current player, which makes the verified bundle count. The two
    // also return to different screens.
    const Case cases[] = {{"taiji_special_offer", "", "LobbyScreen"},
                          {"starter_bundle", Profile().PlayerId.c_str(), "StoreScreen"}};
    for (const Case& c : cases) {
        StoreArea().State().verifiedBundleOwner = c.owner;
        StoreArea().PurchaseIap(c.product);
        EXPECT_EQ(TextIn("MessageModal", "Title"), "已購買") << c.product;
        EXPECT_EQ(TextIn("MessageModal", "Message"), "此商品限購一次。") << c.product;
        Press("Close", "MessageModal");
        EXPECT_EQ(Screen(), c.returns) << c.product;
    }
    // Checked again after both refusals: the store must not hear of a purchase that was turned
    // down.
    EXPECT_TRUE(store->begun.empty());

    // Another player's verified bundles own nothing here; a product without a limit is always offered.
    StoreArea().State().verifiedBundleOwner = "someone-else";
    StoreArea().PurchaseIap("starter_bundle");
    StoreArea().PurchaseIap("diamond_pack_small");
    // Both requests arrive in order and under the platform's ids, which also shows that the
    // verified bundle was ignored for a different owner.
    EXPECT_EQ(store->begun, (std::vector<std::string>{"play_starter_bundle", "play_diamond_pack_small"}));
    EXPECT_EQ(At("MessageModal"), nullptr);
}

TEST_F(StoreFlowsTest, TheDevelopmentServiceGrantsAtOnceWithoutAStore) {
    StoreArea().UseStore(Catalogue(), std::make_unique<Core::Iap::DevelopmentIapService>(
                                          PlayerRuntime::CatalogueProducts(Catalogue().get())));
    const int32_t diamonds = Profile().Currencies.Diamonds;
    StoreArea().PurchaseIap("diamond_pack_small");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "購買完成");
    // The grant arrives within the call, with no event raised: 300 is the amount set for the small
    // pack.
    EXPECT_EQ(Profile().Currencies.Diamonds, diamonds + 300);
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "StoreScreen");
    StoreArea().PurchaseIap("no_such_product");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "目前無法購買");
    // An unknown product is refused with a message, and the balance still holds just the one
    // grant.
    EXPECT_EQ(Profile().Currencies.Diamonds, diamonds + 300);
}

TEST_F(StoreFlowsTest, EachCompletedPurchaseClosesTheOverlayAndShowsItsMessageAndReturn) {
    struct Case {
        const char* product;
        bool success;
        const char* title;
        const char* text;
        const char* returns;
    };
    // The texts depend on the product as well as on success: the special offer and the monthly
    // card have their own, and a failure shows the message from the receipt.
    const Case cases[] = {
        {"diamond_pack_small", true, "購買完成", "鑽石已送達。", "StoreScreen"},
        {"taiji_special_offer", true, "購買完成", "太極獎勵已送達；已擁有時轉為 20 個太極星命碎片。", "LobbyScreen"},
        {"diamond_pack_small", false, "付款狀態", "商店尚未就緒。", "StoreScreen"},
        {"monthly_copper_twd170", true, "月卡已啟用", "每日獎勵可在月卡頁領取，期滿不會自動續費。",
         "MonthlyAgreementScreen"},
    };
    for (const Case& c : cases) {
        // Starts each case from the lobby, so the screen reached after closing can't be one left
        // over from the case before.
        app->ShowLobby();
        Frames(2);
        // The store turning busy is what opens the overlay; no purchase has to be begun for it.
        store->PurchaseBusyChanged.Raise(true);
        ASSERT_NE(StoreArea().PurchaseOverlay(), nullptr) << c.product;
        Core::Iap::IapPurchaseResult receipt;
        receipt.ProductId = c.product;
        receipt.Success = c.success;
        // Only a failed receipt carries a message, so the text after a success must come from the
        // host itself.
        receipt.Message = c.success ? "" : "商店尚未就緒。";
        store->PurchaseCompleted.Raise(receipt);
        // Checked without running a frame: the completion has to let go of the overlay within the
        // event.
        EXPECT_EQ(StoreArea().PurchaseOverlay(), nullptr) << c.product;
        EXPECT_EQ(TextIn("MessageModal", "Title"), c.title) << c.product;
        EXPECT_EQ(TextIn("MessageModal", "Message"), c.text) << c.product;
        Press("Close", "MessageModal");
        EXPECT_EQ(Screen(), c.returns) << c.product;
    }

    // The store's recovery notices are shown only where a purchase is made.
    store->RecoveryNotice.Raise("已補發一筆訂單。");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "購買紀錄");
    Press("Close", "MessageModal");
    app->ShowLobby();
    Frames(2);
    store->RecoveryNotice.Raise("已補發一筆訂單。");
    EXPECT_EQ(At("MessageModal"), nullptr);
}

TEST_F(StoreFlowsTest, AnOverlayWaitingAMinuteGivesItsNoticeOnceAndALaterCompletionStillEndsTheRoad) {
    StoreArea().ShowStore();
    // Opening the store asks once for pending purchases to be tried again.
    EXPECT_EQ(store->retries, 1);
    store->PurchaseBusyChanged.Raise(true);
    Screens::Commerce::StorePurchaseOverlay* overlay = StoreArea().PurchaseOverlay();
    ASSERT_NE(overlay, nullptr);
    // Moves the overlay's own clock without running frames: 59 s stays below the limit, and 2 s
    // more make 61 s and pass it.
    overlay->Step(59);
    EXPECT_EQ(At("MessageModal"), nullptr);
    overlay->Step(2);
    EXPECT_EQ(StoreArea().PurchaseOverlay(), nullptr);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "付款仍在處理");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "請等待商店回應；若已付款，訂單會在驗證後送達。請勿重複購買。");
    // Once: the same overlay, stepped again before it is gone, says nothing more.
    Node* notice = At("MessageModal");
    // The controller has already let go of this overlay, so the pointer is usable only because no
    // frame has run since. Don't add frames before this step.
    overlay->Step(61);
    // Comparing nodes and not texts shows that no second, identical notice took the place of the
    // first.
    EXPECT_EQ(At("MessageModal"), notice);
    Frames(2);

    // The payment ends after the notice: its own message replaces it.
    Core::Iap::IapPurchaseResult receipt;
    receipt.ProductId = "diamond_pack_small";
    receipt.Success = true;
    store->PurchaseCompleted.Raise(receipt);
    Frames(1);
    EXPECT_EQ(TextIn("MessageModal", "Title"), "購買完成");

    // A new wait replaces the old overlay, and the end of the payment closes whichever is open.
    store->PurchaseBusyChanged.Raise(true);
    // A second busy signal with no end in between must not leave two overlays behind.
    store->PurchaseBusyChanged.Raise(true);
    // A replaced overlay may stay in the tree until frames have run, so they come before the
    // count.
    Frames(2);
    std::vector<Screens::Commerce::StorePurchaseOverlay*> open;
    app->Canvas()->GetComponentsInChildren(open, false);
    EXPECT_EQ(open.size(), 1u);
    // The end of the busy state alone closes the overlay; no receipt is needed.
    store->PurchaseBusyChanged.Raise(false);
    EXPECT_EQ(StoreArea().PurchaseOverlay(), nullptr);
    Frames(2);
    open.clear();
    app->Canvas()->GetComponentsInChildren(open, false);
    EXPECT_TRUE(open.empty());
}

TEST_F(StoreFlowsTest, TheGoldExchangeAsksFirstAndShowsOneGoldRewardOrItsRefusal) {
    // The lobby's gold chip opens the exchange.
    Press("GoldChip");
    EXPECT_EQ(Screen(), "GoldExchangeScreen");

    // An unknown exchange is refused at once, without the confirmation question.
    StoreArea().RequestGoldExchange("no_such_exchange");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "兌換失敗");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "找不到這個兌換項目。");
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "GoldExchangeScreen");

    // Enough for one exchange of 60 and not for two, so a double charge couldn't pass unseen.
    Profile().Currencies.Diamonds = 100;
    const int32_t gold = Profile().Currencies.Gold;
    StoreArea().RequestGoldExchange("gold_small");
    EXPECT_EQ(TextIn("ConfirmationModal", "Title"), "確認兌換");
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), "確定消耗 60 鑽石，兌換 5,000 金幣嗎？");
    Press("Cancel", "ConfirmationModal");
    EXPECT_EQ(Screen(), "GoldExchangeScreen");
    // Cancelling must cost nothing; the balance is read before the question is asked again.
    EXPECT_EQ(Profile().Currencies.Diamonds, 100);

    StoreArea().RequestGoldExchange("gold_small");
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "兌換完成");
    // The first reward has to exist and a second must not, so the gold is shown once.
    ASSERT_NE(At("Reward_0"), nullptr);
    EXPECT_EQ(At("Reward_1"), nullptr);
    EXPECT_EQ(Profile().Currencies.Gold, gold + 5000);
    // 100 - 60 = 40 diamonds are left after the single confirmed exchange.
    EXPECT_EQ(Profile().Currencies.Diamonds, 40);
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "GoldExchangeScreen");

    // The diamond chip, from the lobby's bar.
    app->ShowLobby();
    Frames(2);
    Press("DiamondChip");
    EXPECT_EQ(Screen(), "DiamondStoreScreen");
}

TEST_F(StoreFlowsTest, TheRefreshKeepsTheStoreWhereItWasScrolledAndElseOnlyMarksTheCacheStale) {
    app->ShowLobby();
    Frames(2);
    const int32_t revision = StoreArea().State().storePresentationRevision;
    // The address of the screen's node; if it is the same after the refresh, the lobby was not
    // rebuilt.
    Node* home = app->Screens().Screen();
    StoreArea().RefreshStoreAfterTransaction();
    // The revision goes up on any screen, so a store page prepared earlier counts as out of date
    // when it is opened next.
    EXPECT_EQ(StoreArea().State().storePresentationRevision, revision + 1);
    EXPECT_EQ(app->Screens().Screen(), home);

    StoreArea().ShowStore();
    Frames(5);
    std::vector<Platform::Canvas::ScrollRect*> views;
    app->Screens().Screen()->FindChild("StoreContent")->GetComponentsInChildren(views, false);
    ASSERT_FALSE(views.empty());
    // A position away from both ends, so a view reset to its top or bottom can't pass the final
    // check.
    views.front()->SetVerticalNormalizedPosition(0.4f);
    Frames(1);
    // Makes sure that the scroll position held before the refresh; otherwise the comparison
    // afterwards would mean nothing.
    ASSERT_NEAR(views.front()->VerticalNormalizedPosition(), 0.4f, 0.01f);
    // This local name hides the fixture's store pointer for the rest of the test.
    Node* store = app->Screens().Screen();
    StoreArea().RefreshStoreAfterTransaction();
    EXPECT_EQ(StoreArea().State().storePresentationRevision, revision + 2);
    EXPECT_EQ(app->Screens().Screen(), store);
    // Looked up again because the refresh may have rebuilt the content, which would leave the old
    // pointers dangling.
    views.clear();
    app->Screens().Screen()->FindChild("StoreContent")->GetComponentsInChildren(views, false);
    ASSERT_FALSE(views.empty());
    EXPECT_NEAR(views.front()->VerticalNormalizedPosition(), 0.4f, 0.01f);
}

TEST_F(StoreFlowsTest, OnlyLegendaryHeroesTheGrantAddedArePresented) {
    auto& unlocked = Profile().UnlockedUnits;
    // Sets a known start whatever the new profile holds: one hero surely locked, the other surely
    // unlocked. The second check avoids a duplicate entry.
    unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), "frostqueen"), unlocked.end());
    if (std::find(unlocked.begin(), unlocked.end(), "dawnwarden") == unlocked.end())
        unlocked.emplace_back("dawnwarden");
    const auto before = StoreArea().SnapshotUnlockedUnits();
    int completed = 0;
    // Nothing was added since the snapshot, so there is nothing to present and the callback runs
    // within the call.
    StoreArea().PresentNewLegendaryUnits(before, [&] { ++completed; });
    EXPECT_EQ(completed, 1);

    unlocked.emplace_back("frostqueen");
    StoreArea().PresentNewLegendaryUnits(before, [&] { ++completed; });
    // Still one: with a reveal on show the callback has to wait for it, and this test doesn't
    // close it.
    EXPECT_EQ(completed, 1);
    EXPECT_NE(At("LegendaryAcquisitionReveal"), nullptr);
}

TEST(PurchaseSwitchesTest, TheSandboxOutcomeIsTakenFromItsSwitchAndAnUnknownWordIsRefused) {
    using Platform::Device::SandboxOutcome;
    struct Case {
        std::vector<std::string> args;
        std::optional<SandboxOutcome> outcome;
        bool refused;
    };
    // A known word gives its outcome wherever the switch stands in the list. A misspelt word or a
    // switch without a word gives no outcome and a refusal, while no switch at all is simply no
    // choice.
    const Case cases[] = {
        {{}, std::nullopt, false},
        {{"-sandboxPurchase", "success"}, SandboxOutcome::Success, false},
        {{"-sandboxPurchase", "failure"}, SandboxOutcome::Failure, false},
        {{"-sandboxPurchase", "cancel"}, SandboxOutcome::Cancel, false},
        {{"-sandboxPurchase", "deferred"}, SandboxOutcome::Deferred, false},
        {{"-x", "-sandboxPurchase", "pending"}, SandboxOutcome::Pending, false},
        {{"-sandboxPurchase", "sucess"}, std::nullopt, true},
        {{"-sandboxPurchase"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const PurchaseSwitches::SandboxChoice choice = PurchaseSwitches::Sandbox(c.args);
        const std::string at = c.args.empty() ? "no switch" : c.args.back();
        EXPECT_EQ(choice.Outcome, c.outcome) << at;
        EXPECT_EQ(!choice.Refused.empty(), c.refused) << at;
    }
    // The refusal quotes the word it didn't know, so a typing mistake can be seen in the message.
    EXPECT_NE(PurchaseSwitches::Sandbox({"-sandboxPurchase", "sucess"}).Refused.find("\"sucess\""), std::string::npos);
}

TEST(PurchaseSwitchesTest, ImmediatePurchasesNeedTheSwitchAndTheDevelopmentConveniences) {
    const std::vector<std::string> on{"-developmentImmediatePurchases"};
    // Each condition alone must not be enough: here the conveniences are on without the switch,
    // and below the switch is set without them.
    EXPECT_FALSE(PurchaseSwitches::ImmediatePurchases({}, true));
    EXPECT_FALSE(PurchaseSwitches::ImmediatePurchases(on, false));
    EXPECT_TRUE(PurchaseSwitches::ImmediatePurchases(on, true));
}

TEST(StoreFlowTexts, AFlashSaleClaimShowsItsReceiptOrTheServicesOwnText) {
    Core::Store::FlashSaleCommandResult result;
    result.Message = "今日特惠已領取。";
    result.Success = true;
    EXPECT_EQ(StoreController::FlashSaleClaimText(result), "今日特惠已領取。");
    // With a reward in the result the text becomes a receipt built from the rewards, and the
    // service's message is no longer used.
    result.Rewards = {{Core::Rewards::RewardType::Gold, 500}};
    EXPECT_NE(StoreController::FlashSaleClaimText(result), "今日特惠已領取。");
    // Finding the prefix at position 0 means that the text starts with it; the wording after it is
    // left open.
    EXPECT_EQ(StoreController::FlashSaleClaimText(result).rfind("本次獲得：", 0), 0u);
    // The rewards are still filled in, so this shows that a failed claim shows the service's
    // message and never a receipt.
    result.Success = false;
    EXPECT_EQ(StoreController::FlashSaleClaimText(result), "今日特惠已領取。");
}

} // namespace
} // namespace Pelloran::Shell
