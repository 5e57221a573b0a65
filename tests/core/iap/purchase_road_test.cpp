// The whole purchase road on the desktop: the sandbox store's payment sheet, the game server's
// verification, a fulfilment that grants diamonds into a real profile once per transaction, and the
// store's confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/iap/development_iap_service.h"
#include "core/iap/google_play_iap_service.h"
#include "core/profile/json_player_repository.h"
#include "core/profile/player_service.h"
#include "platform/async/main_thread.h"
#include "platform/device/platform_store.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/game_server.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Core::Iap {
namespace {

using Platform::Device::SandboxOutcome;
using Platform::Device::SandboxStore;

// The store's own id for the product. Results carry the resolved form instead, here
// product-diamonds_tier_1.
constexpr std::string_view Pack = "diamonds_tier_1";
// Granted by the fulfilment in Game, not by the server, so Gained is compared with this number.
constexpr int32_t PackDiamonds = 60;

// The file in which the sandbox store keeps its orders. Tests read, save and rewrite it to replay
// or alter an order.
std::filesystem::path OrdersFile(const std::filesystem::path& folder) {
    return folder / std::string(SandboxStore::OrdersFileName);
}

// Returns the whole file, or an empty string if it cannot be opened.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One player's game: a profile in a folder of its own, the store of the shared sandbox folder and the
// purchase service, with every event it raised.
struct Game {
    // The token is granted from playerId, not from player, which has been moved from by then. This
    // relies on playerId being declared before token, as members are initialised in declaration
    // order.
    Game(const Testing::GameServer& server, const std::filesystem::path& sandbox, std::string player)
        : server(server), playerId(std::move(player)), token(server.GrantToken(playerId)) {
        players = std::make_unique<Profile::PlayerService>(
            std::make_shared<Profile::JsonPlayerRepository>(profileFolder.Path(), playerId),
            Profile::UnitDefinitionList{}, playerId);
        // Read before Start, because a new service may find a paid order and grant it. Gained then
        // measures only what purchases added.
        startDiamonds = players->Profile().Currencies.Diamonds;
        store = std::make_shared<SandboxStore>(sandbox, &settings);
        // The products must be set before the service connects and loads them. The price 170 is
        // shown as NT$170.
        store->SetProducts({{std::string(Pack), 170}});
        Start(server.HttpBase());
    }

    // A new service, as the game makes one at its next start.
    void Start(const std::string& base) {
        // The old service is shut down before its successor connects, so that two of them do not
        // work on the same orders.
        if (service) service->Dispose();
        // The token is looked up through this at each request, so a test can sign the player out
        // later by resetting the member.
        service = std::make_unique<GooglePlayIapService>(
            base, playerId, [this]() -> std::optional<std::string> { return token; }, store);
        service->SetProductIdResolver([](std::string_view id) { return "product-" + std::string(id); });
        // The constructor may already have found a paid order, but its result arrives through the
        // main thread queue. The fulfilment and the handlers below are therefore in place before
        // the test pumps.
        service->SetFulfillment([this](const IapPurchaseResult& receipt) { return Grant(receipt); });
        // Only the subscriptions are renewed. The recorded events stay, so counts run on across
        // restarts: after one completion, a test waits for 2 following the next Start.
        subscriptions.clear();
        subscriptions.push_back(
            service->PurchaseBusyChanged.Subscribe([this](bool active) { busy.push_back(active); }));
        subscriptions.push_back(
            service->PurchaseCompleted.Subscribe([this](const IapPurchaseResult& r) { completed.push_back(r); }));
        subscriptions.push_back(
            service->RecoveryNotice.Subscribe([this](const std::string& text) { notices.push_back(text); }));
    }

    // The store's own fulfilment stands in here: the diamonds and the transaction id in one profile
    // transaction, and a transaction already there grants nothing but still answers success.
    bool Grant(const IapPurchaseResult& receipt) {
        // Counted before any early return, so a count of 0 proves that fulfilment was never
        // reached, which a zero gain alone would not.
        ++grantCalls;
        // Refusing leaves the order unconfirmed in the store, to be offered again at the next
        // check.
        if (failGrants) return false;
        const auto& granted = players->Profile().ValidatedPurchaseTransactionIds;
        // Success is the right answer for a transaction already granted: a refusal would keep the
        // order pending and bring it back at each check.
        if (std::find(granted.begin(), granted.end(), receipt.TransactionId) != granted.end()) return true;
        return players
            ->ExecuteAtomic("iap:" + receipt.TransactionId, "iap:" + receipt.ProductId,
                            [&](Profile::PlayerProfile& profile) {
                                profile.Currencies.Diamonds += PackDiamonds;
                                profile.ValidatedPurchaseTransactionIds.push_back(receipt.TransactionId);
                                return true;
                            })
            .Success;
    }

    int32_t Gained() const { return players->Profile().Currencies.Diamonds - startDiamonds; }
    // Asks the store directly, past the service, and only for this player, as the games of the
    // suite share one orders file.
    size_t PendingOrders() { return store->QueryPendingAsync(playerId).Get().size(); }

    // A purchase whose sheet pays but never answers.
    void PayWithoutAnswer() {
        // Needs the Pending outcome. It waits on the store because no completion is coming. A
        // failed assertion here leaves only this helper, not the test that called it.
        service->BeginPurchase(Pack);
        ASSERT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return PendingOrders() == 1; }, 20));
    }

    // A wait on the server's answers: bounded for I/O only, and telling what the server heard when
    // it gives up.
    ::testing::AssertionResult WaitFor(size_t completions) {
        // Takes the total number of completions since the Game was built, not the number of new
        // ones.
        if (Platform::MainThreadQueue::Default().PumpUntil([&] { return completed.size() >= completions; }, 60))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << completed.size() << " of " << completions << " purchases completed in 60 s; the server's log:\n"
               << server.Log();
    }

    // Held by reference, so the server must outlive the game.
    const Testing::GameServer& server;
    std::string playerId;
    std::optional<std::string> token;
    // Declared before the player service, so the folder is removed only after that service is
    // gone.
    Testing::TempFolder profileFolder{"iap-profile"};
    std::unique_ptr<Profile::PlayerService> players;
    int32_t startDiamonds = 0;
    // The store is given the address of these settings, so they are declared ahead of it and
    // destroyed after it.
    Platform::Storage::MemoryStoredSettings settings;
    std::shared_ptr<SandboxStore> store;
    std::unique_ptr<GooglePlayIapService> service;
    bool failGrants = false;
    int grantCalls = 0;
    // The busy changes in order; true then false stands for one complete purchase, and an empty
    // list means none began.
    std::vector<bool> busy;
    std::vector<IapPurchaseResult> completed;
    std::vector<std::string> notices;
    std::vector<Platform::Subscription> subscriptions;
};

// Shares one server and one sandbox folder among its tests. What keeps them apart is the player
// id, so a new test needs an id of its own or it may pick up another test's orders.
class PurchaseRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sandbox = new Testing::TempFolder("iap-sandbox");
        Platform::Storage::MemoryStoredSettings settings;
        const auto keyFile = sandbox->Path() / std::string(SandboxStore::PublicKeyFileName);
        // The returned text is dropped; the call is made so that the public key file exists before
        // the server is pointed at it. Each Game later opens the folder with settings of its own
        // and its receipts still verify, so the key does not depend on these settings.
        SandboxStore(sandbox->Path(), &settings).PublicKeyPem();
        Testing::GameServer::Options options;
        options.BillingSandboxKey = keyFile;
        server = new Testing::GameServer(options);
    }
    static void TearDownTestSuite() {
        // The server goes first, since its key file lies in the sandbox folder.
        delete server;
        delete sandbox;
    }

    // Returns a pointer because the callbacks inside Game hold its address. Setting the outcome
    // after construction is early enough, as no payment sheet opens before BeginPurchase.
    std::unique_ptr<Game> Play(const std::string& player, SandboxOutcome outcome) {
        auto game = std::make_unique<Game>(*server, sandbox->Path(), player);
        game->store->SetOutcome(outcome);
        return game;
    }

    static Testing::TempFolder* sandbox;
    static Testing::GameServer* server;
};

Testing::TempFolder* PurchaseRoad::sandbox = nullptr;
Testing::GameServer* PurchaseRoad::server = nullptr;

TEST_F(PurchaseRoad, ListsTheStoreProductsAndAPlaceholderForOthers) {
    const auto game = Play("p-list", SandboxOutcome::Success);
    EXPECT_EQ(game->service->State(), IapServiceState::Ready);
    const auto pack = game->service->Product(Pack);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->LocalizedPrice, "NT$170");
    EXPECT_TRUE(pack->Available);
    const auto unknown = game->service->Product("unknown_pack");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->LocalizedPrice, "尚未開放");
    EXPECT_FALSE(unknown->Available);

    game->service->BeginPurchase("unknown_pack");
    // The refusal arrives within BeginPurchase itself, so no pumping is needed, and the busy state
    // is never raised.
    ASSERT_EQ(game->completed.size(), 1u);
    EXPECT_EQ(game->completed[0].ErrorCode, "product-unavailable");
    EXPECT_EQ(game->completed[0].Message, "此商品暫時無法購買，請稍後重試。");
    EXPECT_TRUE(game->busy.empty());
}

TEST_F(PurchaseRoad, APaidOrderIsVerifiedGrantedOnceAndConfirmed) {
    const auto game = Play("p-success", SandboxOutcome::Success);
    game->service->BeginPurchase(Pack);
    // Busy from the moment of the call, before the sheet or the server has answered.
    EXPECT_TRUE(game->service->IsPurchaseBusy());
    ASSERT_TRUE(game->WaitFor(1));
    const auto& result = game->completed[0];
    EXPECT_TRUE(result.Success) << result.ErrorCode;
    EXPECT_TRUE(result.ReceiptValidated);
    EXPECT_EQ(result.ProductId, "product-diamonds_tier_1");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(result.TransactionId.rfind("SANDBOX.", 0), 0u);
    EXPECT_EQ(result.PurchaseSeasonId.rfind("monthly-", 0), 0u);
    EXPECT_FALSE(result.Receipt.empty());
    EXPECT_EQ(game->busy, (std::vector<bool>{true, false}));
    EXPECT_FALSE(game->service->IsPurchaseBusy());
    EXPECT_EQ(game->Gained(), PackDiamonds);
    // Confirmation has taken the order out of the store, so a later check cannot find it again.
    EXPECT_EQ(game->PendingOrders(), 0u);
    // The server logs the call, never the receipt or the order in it.
    const std::string log = server->Log();
    EXPECT_NE(log.find("/billing/google-play/verify"), std::string::npos);
    EXPECT_EQ(log.find(result.TransactionId), std::string::npos);
}

TEST_F(PurchaseRoad, AFailedOrCancelledSheetGrantsNothingAndEndsTheWait) {
    const struct {
        SandboxOutcome outcome;
        const char* code;
        const char* message;
    } cases[] = {{SandboxOutcome::Failure, "purchase-failed", "付款未完成，請稍後再試。"},
                 {SandboxOutcome::Cancel, "purchase-cancelled", "已取消付款。"}};
    for (const auto& c : cases) {
        // The code is part of the player id, as in p-purchase-failed, so the two cases do not
        // share orders.
        const auto game = Play(std::string("p-") + c.code, c.outcome);
        game->service->BeginPurchase(Pack);
        ASSERT_TRUE(game->WaitFor(1)) << c.code;
        EXPECT_FALSE(game->completed[0].Success);
        EXPECT_EQ(game->completed[0].ErrorCode, c.code);
        EXPECT_EQ(game->completed[0].Message, c.message);
        EXPECT_EQ(game->busy, (std::vector<bool>{true, false})) << c.code;
        EXPECT_EQ(game->Gained(), 0);
        // The receipt never reached fulfilment at all, which is stricter than the balance being
        // unchanged.
        EXPECT_EQ(game->grantCalls, 0);
        EXPECT_EQ(game->PendingOrders(), 0u);
    }
}

TEST_F(PurchaseRoad, ADeferredOrderEndsTheWaitAndIsGrantedWhenPaidLater) {
    const auto game = Play("p-deferred", SandboxOutcome::Deferred);
    game->service->BeginPurchase(Pack);
    ASSERT_TRUE(game->WaitFor(1));
    EXPECT_EQ(game->completed[0].ErrorCode, "purchase-deferred");
    EXPECT_EQ(game->completed[0].Message, "付款等待核准，核准後會自動送達。");
    // A deferred payment may take long to be approved, so the player is freed now and the order
    // completes separately.
    EXPECT_FALSE(game->service->IsPurchaseBusy());
    EXPECT_EQ(game->Gained(), 0);

    // The approval comes; the next check of pending orders finds it paid.
    game->service->RetryPending();
    // Waits for 2 because the deferred result was already recorded as the first completion.
    ASSERT_TRUE(game->WaitFor(2));
    EXPECT_TRUE(game->completed[1].Success) << game->completed[1].ErrorCode;
    EXPECT_EQ(game->Gained(), PackDiamonds);
    EXPECT_EQ(game->PendingOrders(), 0u);
}

TEST_F(PurchaseRoad, AnOrderPaidBeforeACrashIsGrantedAtTheNextStart) {
    const auto game = Play("p-pending", SandboxOutcome::Pending);
    game->PayWithoutAnswer();
    // One more pump gives any completion already queued the chance to show up before the list is
    // checked to be empty.
    Platform::MainThreadQueue::Default().Pump();
    EXPECT_TRUE(game->completed.empty());
    EXPECT_TRUE(game->service->IsPurchaseBusy());

    // Busy: a second tap starts nothing.
    game->service->BeginPurchase(Pack);
    EXPECT_EQ(game->PendingOrders(), 1u);
    EXPECT_TRUE(game->completed.empty());

    // The game ends without the sheet's answer; at its next start the store still holds the paid order.
    const auto saved = ReadText(OrdersFile(sandbox->Path()));
    // A new store object can know the order only from the folder, which is what a restart of the
    // game would leave. The products are not carried over and must be set again.
    game->store = std::make_shared<SandboxStore>(sandbox->Path(), &game->settings);
    game->store->SetProducts({{std::string(Pack), 170}});
    game->Start(server->HttpBase());
    ASSERT_TRUE(game->WaitFor(1));
    EXPECT_TRUE(game->completed[0].Success) << game->completed[0].ErrorCode;
    EXPECT_EQ(game->Gained(), PackDiamonds);
    EXPECT_EQ(game->PendingOrders(), 0u);

    // Had the confirmation been lost, the store would hand the order out again: the server replays
    // it and the profile grants nothing twice.
    { std::ofstream(OrdersFile(sandbox->Path()), std::ios::trunc) << saved; }
    // The store object is the same one that confirmed the order, so it has to read the rewritten
    // file to offer the order again.
    game->Start(server->HttpBase());
    ASSERT_TRUE(game->WaitFor(2));
    EXPECT_TRUE(game->completed[1].Success);
    EXPECT_EQ(game->completed[1].TransactionId, game->completed[0].TransactionId);
    // Still 60 and not 120: Grant finds the transaction id in the profile and adds nothing.
    EXPECT_EQ(game->Gained(), PackDiamonds);
    EXPECT_EQ(game->PendingOrders(), 0u);

    // The same receipt sent again: its player is answered with the replay, anyone else is refused.
    nlohmann::json order;
    // Kept in a named variable because, before C++23, a temporary parsed inside the loop header
    // would be destroyed before the first pass.
    const auto savedOrders = nlohmann::json::parse(saved);
    // Other tests of the suite leave orders in the same file, so the one wanted is picked by
    // account.
    for (const auto& item : savedOrders["Orders"])
        if (item["AccountId"] == "p-pending") order = item;
    // Receipt and signature are passed on exactly as stored, since the signature fits only that
    // receipt text.
    const std::string body = nlohmann::json{
        {"ProductId", "product-diamonds_tier_1"},
        {"PlatformProductId", Pack},
        {"Receipt", order["Receipt"]},
        {"Signature",
         order["Signature"]}}.dump();
    const auto replay = server->Call("POST", "/billing/google-play/verify", body, *game->token);
    EXPECT_EQ(replay.Status, 200);
    EXPECT_EQ(replay.Json()["Replayed"], true);
    const auto stranger = server->Call("POST", "/billing/google-play/verify", body, server->GrantToken("p-stranger"));
    // The stranger's session is valid, so the conflict comes from the order already belonging to
    // another player.
    EXPECT_EQ(stranger.Status, 409);
}

TEST_F(PurchaseRoad, AGrantThatFailsLeavesTheOrderForTheNextCheck) {
    const auto game = Play("p-grant-later", SandboxOutcome::Success);
    game->failGrants = true;
    game->service->BeginPurchase(Pack);
    ASSERT_TRUE(game->WaitFor(1));
    EXPECT_FALSE(game->completed[0].Success);
    // Validation and success are separate: the server accepted the receipt, but the grant failed,
    // so the order has to stay.
    EXPECT_TRUE(game->completed[0].ReceiptValidated);
    EXPECT_EQ(game->completed[0].ErrorCode, "fulfillment-pending");
    EXPECT_FALSE(game->service->IsPurchaseBusy());
    EXPECT_EQ(game->PendingOrders(), 1u);

    game->failGrants = false;
    game->service->RetryPending();
    // The second completion carries the same transaction id, so this is the first payment
    // delivered late and not a new one.
    ASSERT_TRUE(game->WaitFor(2));
    EXPECT_TRUE(game->completed[1].Success);
    EXPECT_EQ(game->completed[1].TransactionId, game->completed[0].TransactionId);
    EXPECT_EQ(game->Gained(), PackDiamonds);
    EXPECT_EQ(game->PendingOrders(), 0u);
}

TEST_F(PurchaseRoad, AForgedReceiptIsRefusedAndGrantsNothing) {
    // The Pending outcome leaves a paid order lying in the store, where it can be altered before
    // the server has seen it.
    const auto game = Play("p-forged", SandboxOutcome::Pending);
    game->PayWithoutAnswer();
    auto orders = nlohmann::json::parse(ReadText(OrdersFile(sandbox->Path())));
    for (auto& order : orders["Orders"]) {
        // Orders of other players in the shared file are left as they are.
        if (order["AccountId"] != "p-forged") continue;
        // The receipt is JSON text held as a string inside the order, so it is parsed by itself
        // and dumped back to a string.
        auto receipt = nlohmann::json::parse(order["Receipt"].get<std::string>());
        receipt["PlatformProductId"] = "monthly_gold_twd690";
        // Order and receipt are changed alike and still agree with each other. The signature is
        // left alone and no longer fits the receipt.
        order["ProductId"] = "monthly_gold_twd690";
        order["Receipt"] = receipt.dump();
    }
    { std::ofstream(OrdersFile(sandbox->Path()), std::ios::trunc) << orders.dump(); }

    game->Start(server->HttpBase());
    ASSERT_TRUE(game->WaitFor(1));
    EXPECT_FALSE(game->completed[0].Success);
    EXPECT_EQ(game->completed[0].ErrorCode, "receipt-rejected");
    EXPECT_EQ(game->completed[0].Message, "訂單驗證失敗，這筆訂單不會入帳。");
    EXPECT_EQ(game->grantCalls, 0);
    EXPECT_EQ(game->Gained(), 0);
}

TEST_F(PurchaseRoad, WithoutASignedInPlayerNothingStarts) {
    const auto game = Play("p-signed-out", SandboxOutcome::Success);
    // The service connected while the player was signed in; the purchase must look at the token
    // anew to notice the change.
    game->token.reset();
    game->service->BeginPurchase(Pack);
    ASSERT_EQ(game->completed.size(), 1u);
    EXPECT_EQ(game->completed[0].ErrorCode, "login-required");
    EXPECT_EQ(game->completed[0].Message, "請先登入遊戲帳號。");
    EXPECT_TRUE(game->busy.empty());
    EXPECT_EQ(game->PendingOrders(), 0u);
}

TEST_F(PurchaseRoad, APurchaseDuringARestoreOnlyRaisesTheNotice) {
    const auto game = Play("p-restore", SandboxOutcome::Pending);
    game->PayWithoutAnswer();
    game->Start(server->HttpBase()); // finds the paid order and verifies it
    // Drops the true that the first service raised and never took back, so the check below sees
    // only what happens during the restore.
    game->busy.clear();
    game->service->RestoreOwnedPurchases();
    EXPECT_TRUE(game->service->IsRestoring());
    // Answered by the notice alone, without a completion or a busy change, so the caller is not
    // told of a purchase that never started.
    game->service->BeginPurchase(Pack);
    EXPECT_EQ(game->notices, (std::vector<std::string>{"正在核對原有訂單，請稍候。"}));
    EXPECT_TRUE(game->busy.empty());
    ASSERT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return !game->service->IsRestoring(); }, 20));
    // The order was found at the start and lies in the store during the restore as well, yet it
    // completes just once.
    ASSERT_EQ(game->completed.size(), 1u);
    EXPECT_TRUE(game->completed[0].Success);
    EXPECT_EQ(game->Gained(), PackDiamonds);
}

TEST(PurchaseRoadWithoutKey, AServerWithoutTheSandboxKeyRefusesToStart) {
    // Built with default options and thus without a sandbox key, unlike the server the fixture
    // shares.
    Testing::GameServer server;
    Testing::TempFolder sandbox("iap-sandbox-unkeyed");
    Game game(server, sandbox.Path(), "p-unkeyed");
    game.service->BeginPurchase(Pack);
    ASSERT_TRUE(game.WaitFor(1));
    EXPECT_EQ(game.completed[0].ErrorCode, "billing-not-configured");
    EXPECT_EQ(game.completed[0].Message, "付款服務尚未準備完成，請稍後再試。");
    // The purchase does begin, and the server's refusal then ends it. No paid order is left in the
    // store.
    EXPECT_EQ(game.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(game.PendingOrders(), 0u);
}

TEST(DevelopmentIap, ListsItsProductsAsReadyAndAvailable) {
    // The last field is passed as false, and the service still lists the product as available.
    const DevelopmentIapService service({{"diamonds_tier_1", "NT$170", false}});
    EXPECT_EQ(service.State(), IapServiceState::Ready);
    const auto product = service.Product("diamonds_tier_1");
    ASSERT_TRUE(product);
    EXPECT_TRUE(product->Available);
    EXPECT_EQ(product->LocalizedPrice, "NT$170");
    // An unknown id gives an empty optional here, whereas GooglePlayIapService answers with an
    // unavailable placeholder.
    EXPECT_FALSE(service.Product("other"));
}

} // namespace
} // namespace Pelloran::Core::Iap
