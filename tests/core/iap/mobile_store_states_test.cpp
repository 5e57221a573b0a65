// The mobile store service over a store the test drives: its states, reconnecting, one pending
// check at a time, and the sheet's own refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/iap/google_play_iap_service.h"
#include "platform/async/main_thread.h"
#include "platform/async/task.h"
#include "platform/crypto/ecdsa_p256.h"
#include "platform/device/platform_store.h"
#include "tests/support/game_server.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Core::Iap {
namespace {

using namespace Platform::Device;

// Answers the service from public fields a test sets beforehand. Its tasks are already complete
// when returned, so the service can connect and load products inside its constructor without the
// main thread queue being pumped. Only a held pending query stays open.
class ScriptedStore final : public IPlatformStore {
public:
    PlatformConnection connection = PlatformConnection::Connected;
    PlatformLaunch launch = PlatformLaunch::Opened;
    int connects = 0;
    int pendingQueries = 0;
    // Held: each pending query waits until the test answers it.
    bool holdPending = false;
    // Source behind the latest held query. It stays empty until QueryPendingAsync runs with
    // holdPending set, so a test must be sure a query was made before it dereferences this.
    std::optional<Platform::TaskCompletionSource<std::vector<PlatformPurchase>>> pending;

    Platform::Task<PlatformConnection> ConnectAsync() override {
        ++connects;
        return Platform::FromResult(connection);
    }
    Platform::Task<std::vector<PlatformProduct>> QueryProductsAsync() override {
        return Platform::FromResult(std::vector<PlatformProduct>{{"pack", "NT$30", true}});
    }
    PlatformLaunch LaunchPurchase(std::string_view, std::string_view) override { return launch; }
    Platform::Task<std::vector<PlatformPurchase>> QueryPendingAsync(std::string_view) override {
        ++pendingQueries;
        if (!holdPending) return Platform::FromResult(std::vector<PlatformPurchase>{});
        // Each held query gets a fresh source, because a source can be completed only once. This
        // destroys the one before it, so a test should answer one query before it provokes the
        // next.
        pending.emplace();
        return pending->GetTask();
    }
    Platform::Task<bool> ConfirmAsync(const PlatformPurchase&) override { return Platform::FromResult(true); }
    Platform::Task<std::vector<PlatformPurchase>> RestoreAsync(std::string_view) override {
        return Platform::FromResult(std::vector<PlatformPurchase>{});
    }
};

// Ties a scripted store, a session token and the service under test together and records the
// events raised. The lambdas capture this, so an instance must stay where it was built.
struct Service {
    explicit Service(std::string base, std::optional<std::string> signedIn = std::string("token"),
                     bool holdPending = false)
        : token(std::move(signedIn)) {
        // Must come before the service is made, because its constructor already asks for pending
        // orders when the player is signed in.
        store->holdPending = holdPending;
        iap = std::make_unique<GooglePlayIapService>(
            std::move(base), "p1", [this] { return token; }, store);
        // Subscribing is possible only once the service exists, so anything raised during its
        // construction goes unrecorded.
        subscriptions.push_back(iap->ProductsChanged.Subscribe([this] { ++productsChanged; }));
        subscriptions.push_back(
            iap->PurchaseCompleted.Subscribe([this](const IapPurchaseResult& r) { completed.push_back(r); }));
    }
    bool WaitFor(size_t count) {
        // Pumps on the calling thread for at most 20 seconds and returns false on a timeout. The
        // comparison is at least rather than equal, so an extra completion cannot make it wait in
        // vain.
        return Platform::MainThreadQueue::Default().PumpUntil([&] { return completed.size() >= count; }, 20);
    }

    // The store and the token are declared before the service, so they are still alive while it is
    // destroyed. The subscriptions come last and therefore go first.
    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    std::optional<std::string> token;
    std::unique_ptr<GooglePlayIapService> iap;
    int productsChanged = 0;
    std::vector<IapPurchaseResult> completed;
    std::vector<Platform::Subscription> subscriptions;
};

TEST(MobileStoreStates, AFailedConnectionCanBeRetriedAndAnUnsupportedStoreIsNotConfigured) {
    auto failing = std::make_shared<ScriptedStore>();
    failing->connection = PlatformConnection::Failed;
    // Nothing in this test needs the game server: the address is a loopback port with no server of
    // the test behind it, and the service still reaches Ready later on.
    GooglePlayIapService iap(
        "http://127.0.0.1:1", "p1", [] { return std::optional<std::string>("t"); }, failing);
    EXPECT_EQ(iap.State(), IapServiceState::Error);
    EXPECT_TRUE(iap.CanRetryProducts());
    // A product can be looked up even without a connection; it comes back as an entry marked
    // unavailable, not as an empty optional.
    EXPECT_FALSE(iap.Product("pack")->Available);

    failing->connection = PlatformConnection::Connected;
    iap.RetryProductLoad();
    // One connection from the constructor and one from the retry.
    EXPECT_EQ(failing->connects, 2);
    EXPECT_EQ(iap.State(), IapServiceState::Ready);
    EXPECT_FALSE(iap.CanRetryProducts());
    EXPECT_EQ(iap.Product("pack")->LocalizedPrice, "NT$30");

    auto unsupported = std::make_shared<ScriptedStore>();
    unsupported->connection = PlatformConnection::Unsupported;
    GooglePlayIapService none(
        "http://127.0.0.1:1", "p1", [] { return std::optional<std::string>("t"); }, unsupported);
    EXPECT_EQ(none.State(), IapServiceState::NotConfigured);
    EXPECT_FALSE(none.CanRetryProducts());
    // A signed-in retry of pending orders reconnects first.
    unsupported->connection = PlatformConnection::Connected;
    none.RetryPending();
    EXPECT_EQ(none.State(), IapServiceState::Ready);

    none.Dispose();
    none.RetryProductLoad();
    // Still two, from the constructor and RetryPending: after Dispose a retry no longer reaches
    // the store.
    EXPECT_EQ(unsupported->connects, 2);
    EXPECT_FALSE(none.CanRetryProducts());
}

TEST(MobileStoreStates, PendingOrdersAreAskedForOneRequestAtATimeAndOnlyWhenSignedIn) {
    Service service("http://127.0.0.1:1", std::string("token"), true);
    ASSERT_EQ(service.iap->State(), IapServiceState::Ready);
    EXPECT_EQ(service.store->pendingQueries, 1) << "asked at once when the store answers";
    // The first query is still held, so both of these calls are dropped rather than queued up.
    service.iap->RetryPending();
    service.iap->RetryPending();
    EXPECT_EQ(service.store->pendingQueries, 1);
    service.store->pending->TrySetResult({});
    // Lets the service take in the answer on this thread; until it has, a further retry would
    // still count as a second request.
    Platform::MainThreadQueue::Default().Pump();
    service.iap->RetryPending();
    EXPECT_EQ(service.store->pendingQueries, 2);
    service.store->pending->TrySetResult({});
    Platform::MainThreadQueue::Default().Pump();

    // Holding is off here, yet the count stays 0, which covers both the query at construction and
    // the explicit retry.
    Service signedOut("http://127.0.0.1:1", std::nullopt);
    signedOut.iap->RetryPending();
    EXPECT_EQ(signedOut.store->pendingQueries, 0);
}

TEST(MobileStoreStates, TheSheetsAndTheServersRefusalsEndThePurchase) {
    // The server needs a key file to accept billing calls at all. Any valid public key will do,
    // since no case here gets as far as a signed receipt.
    Testing::TempFolder keys("iap-keys");
    { std::ofstream(keys.Path() / "public.pem") << Platform::Crypto::EcdsaP256::SigningKey::Generate().PublicKeyPem(); }
    Testing::GameServer::Options options;
    options.BillingSandboxKey = keys.Path() / "public.pem";
    Testing::GameServer server(options);
    // Each row breaks one thing only. The first two are refused by the launch itself while token
    // and server are good; the last two have a launch that would open, but a bad token or no
    // server.
    const struct {
        const char* name;
        PlatformLaunch launch;
        bool validToken;
        bool reachable;
        const char* code;
        const char* message;
    } cases[] = {
        {"restricted device", PlatformLaunch::Restricted, true, true, "restricted", "此裝置目前不允許付款。"},
        {"sheet unavailable", PlatformLaunch::Unavailable, true, true, "billing-unavailable",
         "無法連線付款服務，請稍後再試。"},
        {"expired session", PlatformLaunch::Opened, false, true, "login-required", "請重新登入遊戲帳號。"},
        {"server away", PlatformLaunch::Opened, true, false, "billing-unavailable", "無法連線付款服務，請稍後再試。"},
    };
    for (const auto& c : cases) {
        Service service(c.reachable ? server.HttpBase() : "http://127.0.0.1:1",
                        c.validToken ? server.GrantToken("p1") : std::string("not-a-token"));
        // Setting this after construction is early enough, because the launch result is read only
        // when a purchase opens the sheet.
        service.store->launch = c.launch;
        service.iap->BeginPurchase("pack");
        ASSERT_TRUE(service.WaitFor(1)) << c.name;
        EXPECT_EQ(service.completed[0].ErrorCode, c.code) << c.name;
        EXPECT_EQ(service.completed[0].Message, c.message) << c.name;
        // Whichever side refuses, the busy state must be released, or the player could not start
        // another purchase.
        EXPECT_FALSE(service.iap->IsPurchaseBusy()) << c.name;
    }
}

} // namespace
} // namespace Pelloran::Core::Iap
