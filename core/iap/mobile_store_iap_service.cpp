/*
 * Takes a purchase from the payment sheet to a granted and confirmed order. The state lives in one
 * shared Road, held by the service and by its running coroutines, so a coroutine can outlast the
 * service and stops when it finds the owner gone. Connecting loads the products and then the
 * pending orders. Starting a purchase only opens the sheet; the paid order comes back through the
 * store's Purchased event. That event, the pending check and a restore all end in Deliver, which
 * verifies with the server, grants through the fulfilment and confirms to the store, in that
 * order.
 */
#include "core/iap/mobile_store_iap_service.h"

#include <exception>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/online/remote_backend_gateway.h"
#include "platform/async/task.h"
#include "platform/base/json_fwd.h"
#include "platform/base/log.h"
#include "platform/device/platform_store.h"

namespace Pelloran::Core::Iap {

namespace {

using Platform::Task;
using Platform::Device::PlatformPurchase;

// Player-facing outcomes, shown unchanged.
constexpr std::string_view ProductUnavailable = "此商品暫時無法購買，請稍後重試。";
constexpr std::string_view SignInFirst = "請先登入遊戲帳號。";
constexpr std::string_view SignInAgain = "請重新登入遊戲帳號。";
constexpr std::string_view BillingNotConfigured = "付款服務尚未準備完成，請稍後再試。";
constexpr std::string_view BillingUnavailable = "無法連線付款服務，請稍後再試。";
constexpr std::string_view Restricted = "此裝置目前不允許付款。";
constexpr std::string_view Cancelled = "已取消付款。";
constexpr std::string_view PaymentFailed = "付款未完成，請稍後再試。";
constexpr std::string_view Deferred = "付款等待核准，核准後會自動送達。";
constexpr std::string_view VerificationPending = "付款已完成，訂單驗證中，稍後會自動送達。";
constexpr std::string_view ReceiptRejected = "訂單驗證失敗，這筆訂單不會入帳。";
constexpr std::string_view FulfillmentPending = "訂單已驗證，獎勵尚未送達，稍後會自動補發。";
constexpr std::string_view NotYetOpen = "尚未開放";

// Success and ReceiptValidated keep their default of false. The code is for the program to branch
// on, the message for the player.
IapPurchaseResult Failure(std::string productId, std::string_view code, std::string_view message) {
    IapPurchaseResult result;
    result.ProductId = std::move(productId);
    result.ErrorCode = std::string(code);
    result.Message = std::string(message);
    return result;
}

} // namespace

// Each coroutine takes the shared_ptr by value, which keeps the store, the gateway and the flags
// alive across a co_await even if the service is destroyed meanwhile. The owner is a raw pointer,
// so Live() has to be tested again after a wait before the owner is used.
struct MobileStoreIapService::Road : std::enable_shared_from_this<Road> {
    MobileStoreIapService* owner = nullptr; // none once disposed
    std::shared_ptr<Platform::Device::IPlatformStore> store;
    std::unique_ptr<Online::RemoteBackendGateway> gateway;
    std::string billingPath;
    std::string playerId;
    std::function<std::optional<std::string>()> accessToken;
    Fulfillment fulfillment;
    std::function<std::string(std::string_view)> resolve;

    IapServiceState state = IapServiceState::NotConfigured;
    bool connecting = false;
    // The transparent comparison lets Product() search with a string_view without building a
    // string.
    std::map<std::string, IapProductInfo, std::less<>> products;
    bool busy = false;
    // The platform's product id, not the catalogue's, because the store's failure and deferral
    // events are matched against it.
    std::string busyProduct;
    bool checkingPending = false;
    // Set by the request and cleared when a pending check takes it up; restoreRunning covers the
    // time after that, and IsRestoring() reads both.
    bool restoreRequested = false;
    bool restoreRunning = false;
    // The order ids whose delivery is under way.
    std::set<std::string> delivering;
    std::vector<Platform::Subscription> subscriptions;

    bool Live() const { return owner != nullptr; }

    // Asks the callback anew each time, so a sign-out is noticed at the next call. A token of only
    // whitespace counts as none.
    std::optional<std::string> Token() const {
        if (!accessToken) return std::nullopt;
        auto token = accessToken();
        if (token && token->find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
        return token;
    }

    // An empty answer from the resolver falls back to the platform id, so the result is empty only
    // for an empty input.
    std::string CatalogueId(std::string_view platformProductId) const {
        if (resolve) {
            std::string id = resolve(platformProductId);
            if (!id.empty()) return id;
        }
        return std::string(platformProductId);
    }

    // Raises only on a real change, and after both fields are updated, so a handler that reads
    // IsPurchaseBusy() sees the new value.
    void SetBusy(bool active, std::string_view product = {}) {
        if (busy == active) return;
        busy = active;
        busyProduct = active ? std::string(product) : std::string();
        if (Live()) owner->PurchaseBusyChanged.Raise(active);
    }

    // Ends the purchase the outcome belongs to, then tells the game.
    void Complete(const IapPurchaseResult& result, std::string_view platformProductId) {
        if (!Live()) return;
        // An order recovered in the background must not end another purchase: while "a" is being
        // bought, an outcome for "b" is still raised below but leaves the busy flag set.
        if (busy && busyProduct == platformProductId) SetBusy(false);
        // Tested again because a handler of the busy event may have disposed the service.
        if (Live()) owner->PurchaseCompleted.Raise(result);
    }

    void RaiseProductsChanged() {
        if (Live()) owner->ProductsChanged.Raise();
    }

    // The route is appended to the billing path: "/billing/google-play" with "/verify" posts to
    // "/billing/google-play/verify".
    Task<Online::RemoteCallResult<Platform::Json::json>> Call(std::string route, std::string body, std::string token) {
        return gateway->SendJsonAsync(Online::RemoteHttpMethod::Post, billingPath + route, std::move(body),
                                      std::move(token));
    }

    static Task<> Connect(std::shared_ptr<Road> road);
    static Task<> CheckPending(std::shared_ptr<Road> road);
    static Task<> Purchase(std::shared_ptr<Road> road, std::string platformProductId, std::string token);
    static Task<> Deliver(std::shared_ptr<Road> road, PlatformPurchase purchase);
};

// The connecting flag is set before the first wait, so a second call made meanwhile returns at
// once.
Task<> MobileStoreIapService::Road::Connect(std::shared_ptr<Road> road) {
    if (!road->Live() || road->connecting || !road->store) co_return;
    road->connecting = true;
    road->state = IapServiceState::Loading;
    road->RaiseProductsChanged();
    // Error is the starting assumption: an exception, or a connection answer not handled below,
    // leaves it in place, and that is the state from which CanRetryProducts() offers another try.
    IapServiceState next = IapServiceState::Error;
    std::vector<Platform::Device::PlatformProduct> listed;
    try {
        const auto connection = co_await road->store->ConnectAsync();
        if (connection == Platform::Device::PlatformConnection::Connected) {
            listed = co_await road->store->QueryProductsAsync();
            // Set only after the products have arrived, so a query that throws does not end in
            // Ready with an empty list.
            next = IapServiceState::Ready;
        } else if (connection == Platform::Device::PlatformConnection::Unsupported) {
            next = IapServiceState::NotConfigured;
        }
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("The store could not be reached: ") + error.what());
    }
    if (!road->Live()) co_return;
    road->connecting = false;
    road->state = next;
    // The list is replaced as a whole. After a failed connection it is empty, and Product()
    // answers its placeholder for every id.
    road->products.clear();
    for (const auto& product : listed)
        road->products[product.ProductId] = {product.ProductId, product.LocalizedPrice, product.Available};
    road->RaiseProductsChanged();
    // Orders paid while the game was away are finished as soon as the store answers.
    if (next == IapServiceState::Ready && road->Token()) co_await CheckPending(road);
}

// Runs one at a time and only in state Ready. The orders are delivered one after another, each
// awaited before the next.
Task<> MobileStoreIapService::Road::CheckPending(std::shared_ptr<Road> road) {
    if (!road->Live() || road->checkingPending || road->state != IapServiceState::Ready) co_return;
    road->checkingPending = true;
    try {
        const auto pending = co_await road->store->QueryPendingAsync(road->playerId);
        for (const auto& purchase : pending) {
            if (!road->Live()) co_return;
            co_await Deliver(road, purchase);
        }
        // The restore shares the guarded run of the pending check, so a request made while the
        // pending orders were being delivered is also taken up here.
        if (road->Live() && road->restoreRequested) {
            // No wait lies between the two flags, so IsRestoring() does not drop to false in
            // between.
            road->restoreRequested = false;
            road->restoreRunning = true;
            const auto owned = co_await road->store->RestoreAsync(road->playerId);
            for (const auto& purchase : owned) {
                if (!road->Live()) break;
                co_await Deliver(road, purchase);
            }
            road->restoreRunning = false;
        }
    } catch (const std::exception& error) {
        road->restoreRunning = false;
        Platform::Log::Warning(std::string("The store's pending orders could not be read: ") + error.what());
    }
    road->checkingPending = false;
}

// Asks the server before opening the sheet, so the player is not led to pay while the server
// reports that billing is not configured. Every early exit with a live owner goes through
// Complete, which ends the busy state set by BeginPurchase.
Task<> MobileStoreIapService::Road::Purchase(std::shared_ptr<Road> road, std::string platformProductId,
                                             std::string token) {
    const std::string productId = road->CatalogueId(platformProductId);
    const auto status = co_await road->Call("/status", "{}", token);
    if (!road->Live()) co_return;
    if (!status.Success) {
        if (status.StatusCode == 401 || status.StatusCode == 403)
            road->Complete(Failure(productId, "login-required", SignInAgain), platformProductId);
        else if (status.ErrorCode == "billing-not-configured")
            road->Complete(Failure(productId, "billing-not-configured", BillingNotConfigured), platformProductId);
        else
            road->Complete(Failure(productId, "billing-unavailable", BillingUnavailable), platformProductId);
        co_return;
    }
    // The is_object test has to come first, since value() throws on JSON that is not an object. A
    // missing "Configured" counts as false.
    if (!status.Value->is_object() || !status.Value->value("Configured", false)) {
        road->Complete(Failure(productId, "billing-not-configured", BillingNotConfigured), platformProductId);
        co_return;
    }
    // The player may have signed out while the server answered.
    if (!road->Token()) {
        road->Complete(Failure(productId, "login-required", SignInAgain), platformProductId);
        co_return;
    }
    switch (road->store->LaunchPurchase(platformProductId, road->playerId)) {
    // The busy state stays set here; the delivery, failure or deferral of this product ends it.
    case Platform::Device::PlatformLaunch::Opened: break; // the sheet answers through the store's callbacks
    case Platform::Device::PlatformLaunch::Restricted:
        road->Complete(Failure(productId, "restricted", Restricted), platformProductId);
        break;
    case Platform::Device::PlatformLaunch::Unavailable:
        road->Complete(Failure(productId, "billing-unavailable", BillingUnavailable), platformProductId);
        break;
    }
}

// The purchase is taken by value because the event handler only has a reference, which need not
// last beyond the first wait.
Task<> MobileStoreIapService::Road::Deliver(std::shared_ptr<Road> road, PlatformPurchase purchase) {
    // One delivery per order at a time: the sheet's answer and a pending check may meet.
    if (!road->Live() || !road->delivering.insert(purchase.OrderId).second) co_return;
    const std::string productId = road->CatalogueId(purchase.ProductId);
    // The order id is released before the outcome is raised, so a handler that starts another
    // check can have the same order delivered again. The captures refer to this coroutine's own
    // frame, so the lambda must not be kept beyond it.
    const auto finish = [&](const IapPurchaseResult& result) {
        road->delivering.erase(purchase.OrderId);
        road->Complete(result, purchase.ProductId);
    };
    const auto token = road->Token();
    if (!token) {
        finish(Failure(productId, "login-required", SignInAgain));
        co_return;
    }
    const nlohmann::json body = {{"ProductId", productId},
                                 {"PlatformProductId", purchase.ProductId},
                                 {"Receipt", purchase.Receipt},
                                 {"Signature", purchase.Signature}};
    const auto verified = co_await road->Call("/verify", body.dump(), *token);
    if (!road->Live()) co_return;
    // Every refusal leaves the order unconfirmed: the store hands it out again (or refunds it).
    if (!verified.Success || !verified.Value->is_object() || !verified.Value->value("Valid", false)) {
        // The order of the tests matters. The sign-in statuses and the billing-not-configured code
        // are taken out before the general 4xx case, which tells the player the order is refused.
        // For example 401 asks for a new sign-in, 422 gives receipt-rejected, and 503, or a 200
        // whose "Valid" is false, gives verification-pending.
        if (verified.StatusCode == 401 || verified.StatusCode == 403)
            finish(Failure(productId, "login-required", SignInAgain));
        else if (verified.ErrorCode == "billing-not-configured")
            finish(Failure(productId, "billing-not-configured", BillingNotConfigured));
        else if (verified.StatusCode >= 400 && verified.StatusCode < 500)
            finish(Failure(productId, "receipt-rejected", ReceiptRejected));
        else
            finish(Failure(productId, "verification-pending", VerificationPending));
        co_return;
    }
    const auto& answer = *verified.Value;
    IapPurchaseResult result;
    result.ReceiptValidated = true;
    // The server's ids win; the catalogue id and the store's order id stand in when the answer
    // lacks them.
    result.ProductId = answer.value("ProductId", productId);
    result.TransactionId = answer.value("TransactionId", purchase.OrderId);
    result.Receipt = purchase.Receipt;
    result.PurchaseSeasonId = answer.value("PurchaseSeasonId", "");
    // Stays false when no fulfilment is set or when it throws, and both leave the order
    // unconfirmed. The fulfilment sees ReceiptValidated true while Success is still false.
    bool granted = false;
    try {
        granted = road->fulfillment && road->fulfillment(result);
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("A verified purchase could not be granted: ") + error.what());
    }
    if (!road->Live()) co_return;
    if (!granted) {
        // Kept unconfirmed: the next check verifies it again (as a replay) and grants it then.
        IapPurchaseResult failed = result;
        // Unlike the outcomes built by Failure, this one keeps ReceiptValidated true along with
        // the transaction id.
        failed.ErrorCode = "fulfillment-pending";
        failed.Message = std::string(FulfillmentPending);
        finish(failed);
        co_return;
    }
    // Confirming comes after granting on purpose: the other way round, a grant that failed would
    // leave a paid order which the store regards as finished.
    bool confirmed = false;
    try {
        confirmed = co_await road->store->ConfirmAsync(purchase);
    } catch (const std::exception&) {}
    // An order left unconfirmed comes back later; the profile grants a transaction only once.
    if (!confirmed) Platform::Log::Warning("A granted order could not be confirmed to the store yet.");
    if (!road->Live()) co_return;
    // Set even when the confirmation failed, because the player already has the goods.
    result.Success = true;
    finish(result);
}

MobileStoreIapService::MobileStoreIapService() : road_(std::make_shared<Road>()) { road_->owner = this; }

MobileStoreIapService::MobileStoreIapService(std::shared_ptr<Platform::Device::IPlatformStore> store,
                                             std::string apiBaseUrl, std::string billingPath, std::string playerId,
                                             std::function<std::optional<std::string>()> accessToken)
    : road_(std::make_shared<Road>()) {
    auto& road = *road_;
    road.owner = this;
    road.store = std::move(store);
    Online::RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = std::move(apiBaseUrl);
    road.gateway =
        std::make_unique<Online::RemoteBackendGateway>(configuration, std::make_shared<Online::RemoteHttpTransport>());
    road.billingPath = std::move(billingPath);
    road.playerId = std::move(playerId);
    road.accessToken = std::move(accessToken);
    if (!road.store) return;
    // The handlers hold the Road weakly. The Road owns their subscriptions, so a strong pointer
    // here could form a cycle that keeps it alive.
    std::weak_ptr<Road> weak = road_;
    road.subscriptions.push_back(road.store->Purchased.Subscribe([weak](const PlatformPurchase& purchase) {
        const auto r = weak.lock();
        // Another account's order is left for that account's own service.
        if (r && r->Live() && purchase.AccountId == r->playerId) Road::Deliver(r, purchase);
    }));
    road.subscriptions.push_back(
        road.store->PurchaseFailed.Subscribe([weak](const Platform::Device::PlatformPurchaseFailure& failure) {
            const auto r = weak.lock();
            // A failure names a product and no order, so it is matched to the purchase under way;
            // one that nobody waits for is dropped.
            if (!r || !r->busy || r->busyProduct != failure.ProductId) return;
            const bool cancelled = failure.Reason == Platform::Device::PlatformPurchaseFailureReason::Cancelled;
            r->Complete(Failure(r->CatalogueId(failure.ProductId), cancelled ? "purchase-cancelled" : "purchase-failed",
                                cancelled ? Cancelled : PaymentFailed),
                        failure.ProductId);
        }));
    road.subscriptions.push_back(
        road.store->PurchaseDeferred.Subscribe([weak](const Platform::Device::PlatformPurchaseDeferral& deferral) {
            const auto r = weak.lock();
            if (!r || !r->busy || r->busyProduct != deferral.ProductId) return;
            // Ends the busy state so that the player can go on. Once approved, the order arrives
            // as an ordinary purchase and goes through Deliver.
            r->Complete(Failure(r->CatalogueId(deferral.ProductId), "purchase-deferred", Deferred), deferral.ProductId);
        }));
    road.subscriptions.push_back(road.store->AccountChanged.Subscribe([weak] {
        if (const auto r = weak.lock(); r && r->Live()) Road::Connect(r);
    }));
    // Comes last, so the handlers are in place before the store is asked to connect.
    Road::Connect(road_);
}

MobileStoreIapService::~MobileStoreIapService() { Dispose(); }

IapServiceState MobileStoreIapService::State() const { return road_->state; }

std::optional<IapProductInfo> MobileStoreIapService::Product(std::string_view platformProductId) const {
    const auto found = road_->products.find(platformProductId);
    if (found != road_->products.end()) return found->second;
    // This service answers an unknown id with a placeholder and not with none: "x" gives the id
    // "x", the not-yet-open text as its price, and Available false.
    return IapProductInfo{std::string(platformProductId), std::string(NotYetOpen), false};
}

bool MobileStoreIapService::IsPurchaseBusy() const { return road_->busy; }

bool MobileStoreIapService::IsRestoring() const { return road_->restoreRequested || road_->restoreRunning; }

bool MobileStoreIapService::CanRetryProducts() const {
    return road_->state == IapServiceState::Error && !road_->connecting && road_->Live();
}

bool MobileStoreIapService::CanOfferProduct(std::string_view platformProductId) const {
    return road_->store != nullptr && platformProductId.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

// A call while disposed or busy is ignored without an event. The refusals below are raised before
// the busy state is set, so they cause no PurchaseBusyChanged.
void MobileStoreIapService::BeginPurchase(std::string_view platformProductId) {
    auto& road = *road_;
    if (!road.Live() || road.busy) return;
    if (IsRestoring()) {
        RecoveryNotice.Raise(std::string(RestoringNotice));
        return;
    }
    const std::string productId = road.CatalogueId(platformProductId);
    const auto product = Product(platformProductId);
    if (!CanOfferProduct(platformProductId) || State() != IapServiceState::Ready || !product || !product->Available) {
        PurchaseCompleted.Raise(Failure(productId, "product-unavailable", ProductUnavailable));
        return;
    }
    const auto token = road.Token();
    if (!token) {
        PurchaseCompleted.Raise(Failure(productId, "login-required", SignInFirst));
        return;
    }
    // Set before the coroutine starts, so a second tap during the status call is ignored.
    road.SetBusy(true, platformProductId);
    Road::Purchase(road_, std::string(platformProductId), *token);
}

// Does nothing without a token, since each delivery needs one. From NotConfigured or Error it
// reconnects instead, and Connect checks the pending orders itself once the store is ready.
void MobileStoreIapService::RetryPending() {
    auto& road = *road_;
    if (!road.Live() || !road.store || !road.Token()) return;
    if (road.state == IapServiceState::NotConfigured || road.state == IapServiceState::Error) {
        Road::Connect(road_);
        return;
    }
    Road::CheckPending(road_);
}

void MobileStoreIapService::RetryProductLoad() {
    if (!road_->Live() || road_->connecting || road_->state == IapServiceState::Loading) return;
    Road::Connect(road_);
}

void MobileStoreIapService::RestoreOwnedPurchases() {
    if (!road_->Live() || !road_->store) return;
    // Set before RetryPending so that the check it starts finds the request.
    road_->restoreRequested = true;
    RetryPending();
}

void MobileStoreIapService::SetFulfillment(Fulfillment fulfillment) { road_->fulfillment = std::move(fulfillment); }

void MobileStoreIapService::SetProductIdResolver(std::function<std::string(std::string_view)> resolve) {
    road_->resolve = std::move(resolve);
}

// Can be called repeatedly; the destructor calls it too. Clearing the owner makes waiting
// coroutines stop at their next Live() test, and dropping the fulfilment releases whatever it
// captured. The busy flag is reset directly, without an event.
void MobileStoreIapService::Dispose() {
    auto& road = *road_;
    if (!road.Live()) return;
    road.owner = nullptr;
    road.subscriptions.clear();
    road.fulfillment = nullptr;
    road.busy = false;
}

} // namespace Pelloran::Core::Iap
