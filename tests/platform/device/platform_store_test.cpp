// The sandbox store: its outcomes, its order file across restarts, its private signing key and the
// receipts that key signs.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "platform/base/base64.h"
#include "platform/crypto/ecdsa_p256.h"
#include "platform/crypto/sha256.h"
#include "platform/device/platform_store.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Platform::Device {
namespace {

constexpr std::string_view Pack = "diamonds_tier_1";

// Collects the callbacks in the order they arrive. A test that opens several stores gets the
// callbacks of all of them in these same lists.
struct Seen {
    std::vector<PlatformPurchase> purchased;
    std::vector<PlatformPurchaseFailure> failed;
    std::vector<PlatformPurchaseDeferral> deferred;
};

class SandboxStoreTest : public ::testing::Test {
protected:
    // Builds a new store over the same folder and settings on each call, so a second call within a
    // test stands for a restart. Each call adds three more subscriptions, which live until the
    // fixture goes.
    std::shared_ptr<SandboxStore> Open() {
        auto store = std::make_shared<SandboxStore>(folder.Path(), &settings);
        store->SetProducts({{std::string(Pack), 170}, {"monthly_copper_twd170", 170}});
        subscriptions.push_back(
            store->Purchased.Subscribe([this](const PlatformPurchase& p) { seen.purchased.push_back(p); }));
        subscriptions.push_back(
            store->PurchaseFailed.Subscribe([this](const PlatformPurchaseFailure& f) { seen.failed.push_back(f); }));
        subscriptions.push_back(store->PurchaseDeferred.Subscribe(
            [this](const PlatformPurchaseDeferral& d) { seen.deferred.push_back(d); }));
        return store;
    }

    // Callbacks are queued for the main thread, so nothing reaches the Seen lists until this has
    // run.
    static void Pump() { MainThreadQueue::Default().Pump(); }

    // Expects the query to be finished when it returns, without a pump. This matters for a
    // deferred order, because asking for the pending orders also pays it.
    static std::vector<PlatformPurchase> Pending(SandboxStore& store, std::string_view account) {
        const auto task = store.QueryPendingAsync(account);
        EXPECT_TRUE(task.IsCompleted());
        return task.Get();
    }

    // Checks the Base64 signature, in the raw P1363 form, against the SHA-256 of the exact receipt
    // text. Parsing the receipt and writing it out again could change its bytes and so break the
    // match. A signature that does not decode counts as not verified.
    static bool Verifies(SandboxStore& store, const PlatformPurchase& purchase) {
        std::vector<uint8_t> signature;
        std::string error;
        if (!Base64::TryDecode(purchase.Signature, signature, error)) return false;
        const auto key = Crypto::EcdsaP256::PublicKeyFromPem(store.PublicKeyPem());
        return Crypto::EcdsaP256::VerifyDigestP1363(key, Crypto::Sha256::Hash(purchase.Receipt), signature);
    }

    Testing::TempFolder folder{"sandbox-store"};
    Storage::MemoryStoredSettings settings;
    Seen seen;
    // Declared last and so destroyed first: the callbacks held here write into seen, which must
    // outlive them.
    std::vector<Subscription> subscriptions;
};

// Matching is exact. A capital letter, a trailing space or an empty text gives no outcome instead
// of a nearest guess.
TEST(SandboxOutcomeText, ParsesTheFiveOutcomesOnly) {
    const std::vector<std::pair<std::string, std::optional<SandboxOutcome>>> cases = {
        {"success", SandboxOutcome::Success},
        {"failure", SandboxOutcome::Failure},
        {"cancel", SandboxOutcome::Cancel},
        {"deferred", SandboxOutcome::Deferred},
        {"pending", SandboxOutcome::Pending},
        {"Success", std::nullopt},
        {"", std::nullopt},
        {"pending ", std::nullopt}};
    for (const auto& [text, outcome] : cases) EXPECT_EQ(ParseSandboxOutcome(text), outcome) << text;
}

TEST_F(SandboxStoreTest, ListsTheCatalogueProductsWithTheirPrices) {
    const auto store = Open();
    const auto products = store->QueryProductsAsync().Get();
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].ProductId, Pack);
    EXPECT_EQ(products[0].LocalizedPrice, "NT$170");
    EXPECT_TRUE(products[0].Available);
    // An unlisted product and an empty account are both refused by the return value itself, not by
    // a later callback.
    EXPECT_EQ(store->LaunchPurchase("unlisted", "p1"), PlatformLaunch::Unavailable);
    EXPECT_EQ(store->LaunchPurchase(Pack, ""), PlatformLaunch::Unavailable);

    // Replaces the catalogue instead of adding to it, so the new product is found at index 0.
    store->SetProducts({{"big_pack", 1990}});
    EXPECT_EQ(store->QueryProductsAsync().Get().at(0).LocalizedPrice, "NT$1,990") << "grouped as the store shows it";
}

TEST_F(SandboxStoreTest, TheStoredSettingChoosesTheOutcomeAndSetOutcomeOverridesIt) {
    // Written before the store is opened, so the first Outcome() call already answers it with no
    // SetOutcome.
    settings.SetString(SandboxStore::OutcomeSettingKey, "cancel");
    const auto store = Open();
    EXPECT_EQ(store->Outcome(), SandboxOutcome::Cancel);
    EXPECT_EQ(store->LaunchPurchase(Pack, "p1"), PlatformLaunch::Opened);
    store->SetOutcome(SandboxOutcome::Failure);
    // Each launch keeps the outcome in force when it was made. Both callbacks are still waiting
    // here, yet the first later reports Cancelled and the second Failed.
    EXPECT_EQ(store->LaunchPurchase(Pack, "p1"), PlatformLaunch::Opened);
    EXPECT_TRUE(seen.failed.empty()) << "callbacks arrive on a later pump";
    Pump();
    ASSERT_EQ(seen.failed.size(), 2u);
    EXPECT_EQ(seen.failed[0].Reason, PlatformPurchaseFailureReason::Cancelled);
    EXPECT_EQ(seen.failed[1].Reason, PlatformPurchaseFailureReason::Failed);
    EXPECT_TRUE(Pending(*store, "p1").empty());
}

TEST_F(SandboxStoreTest, APaidOrderCarriesASignedReceiptForItsAccount) {
    const auto store = Open();
    // No outcome was stored or set, and the order is paid: success is the default.
    ASSERT_EQ(store->LaunchPurchase(Pack, "p1"), PlatformLaunch::Opened);
    Pump();
    ASSERT_EQ(seen.purchased.size(), 1u);
    const auto& purchase = seen.purchased[0];
    const auto receipt = nlohmann::json::parse(purchase.Receipt);
    EXPECT_EQ(receipt["OrderId"], purchase.OrderId);
    EXPECT_EQ(receipt["PlatformProductId"], Pack);
    EXPECT_EQ(receipt["Account"], "p1");
    EXPECT_TRUE(receipt["PurchaseTime"].is_number_integer());
    EXPECT_FALSE(receipt["PurchaseToken"].get<std::string>().empty());
    EXPECT_TRUE(Verifies(*store, purchase));

    // Swaps two characters for two others, so the text keeps its length and only the signature can
    // give the change away.
    PlatformPurchase forged = purchase;
    forged.Receipt.replace(forged.Receipt.find("p1"), 2, "p2");
    EXPECT_FALSE(Verifies(*store, forged));

    // Until it is confirmed the order stays pending, for its own account only.
    EXPECT_EQ(Pending(*store, "p1").size(), 1u);
    EXPECT_TRUE(Pending(*store, "p2").empty());
    // Confirming takes the order off the pending list. A second confirm of the same purchase finds
    // nothing to close and answers false.
    EXPECT_TRUE(store->ConfirmAsync(purchase).Get());
    EXPECT_TRUE(Pending(*store, "p1").empty());
    EXPECT_FALSE(store->ConfirmAsync(purchase).Get());
}

TEST_F(SandboxStoreTest, APendingOrderIsPaidWithoutAnAnswerAndSurvivesARestart) {
    {
        const auto store = Open();
        // With this outcome the order is paid and recorded but no purchase callback comes, as when
        // an app dies before it hears the answer.
        store->SetOutcome(SandboxOutcome::Pending);
        ASSERT_EQ(store->LaunchPurchase(Pack, "p1"), PlatformLaunch::Opened);
        Pump();
        EXPECT_TRUE(seen.purchased.empty());
    }
    const auto again = Open();
    const auto pending = Pending(*again, "p1");
    ASSERT_EQ(pending.size(), 1u);
    // Checked with the public key of the second store, so the signing key must have survived the
    // restart along with the order.
    EXPECT_TRUE(Verifies(*again, pending[0]));
    EXPECT_EQ(again->RestoreAsync("p1").Get().size(), 1u);
}

TEST_F(SandboxStoreTest, AnUnreadableOrderFileIsNeverWrittenOver) {
    { std::ofstream(folder.Path() / std::string(SandboxStore::OrdersFileName)) << "{ broken"; }
    const auto store = Open();
    // The launch still answers Opened. The trouble with the file shows only afterwards, as a
    // failure callback and no purchase.
    ASSERT_EQ(store->LaunchPurchase(Pack, "p1"), PlatformLaunch::Opened);
    Pump();
    EXPECT_TRUE(seen.purchased.empty());
    ASSERT_EQ(seen.failed.size(), 1u);
    std::ifstream file(folder.Path() / std::string(SandboxStore::OrdersFileName));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "{ broken");
}

TEST_F(SandboxStoreTest, ADeferredOrderIsPaidAtALaterCheckOrWhenSettled) {
    const auto store = Open();
    store->SetOutcome(SandboxOutcome::Deferred);
    ASSERT_EQ(store->LaunchPurchase(Pack, "p1"), PlatformLaunch::Opened);
    ASSERT_EQ(store->LaunchPurchase(Pack, "p2"), PlatformLaunch::Opened);
    Pump();
    ASSERT_EQ(seen.deferred.size(), 2u);
    EXPECT_TRUE(seen.purchased.empty());
    EXPECT_TRUE(store->RestoreAsync("p1").Get().empty()) << "nothing is owned before it is paid";

    // The check itself pays the deferred order of p1 and hands it back signed, under the order id
    // announced when it was deferred.
    const auto pending = Pending(*store, "p1");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].OrderId, seen.deferred[0].OrderId);
    EXPECT_TRUE(Verifies(*store, pending[0]));

    // Pays what is still deferred. The order of p1 was already paid by the check above, which sent
    // no callback, so the one purchase announced here belongs to p2.
    store->SettleDeferred();
    Pump();
    ASSERT_EQ(seen.purchased.size(), 1u);
    EXPECT_EQ(seen.purchased[0].AccountId, "p2");
}

TEST_F(SandboxStoreTest, TheKeyIsMadeOnceInAPrivateFile) {
    const auto store = Open();
    const std::string pem = store->PublicKeyPem();
    ASSERT_FALSE(pem.empty());
    struct stat info {};
    ASSERT_EQ(::stat((folder.Path() / std::string(SandboxStore::KeyFileName)).c_str(), &info), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A second store over the same folder reads the existing key. A newly made one would give a
    // different PEM.
    EXPECT_EQ(Open()->PublicKeyPem(), pem);
    std::ifstream publicFile(folder.Path() / std::string(SandboxStore::PublicKeyFileName));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(publicFile), {}), pem);

    // A key file others may read is never used: nothing is paid with it.
    ::chmod((folder.Path() / std::string(SandboxStore::KeyFileName)).c_str(), 0644);
    // The store must be opened again, since it is on opening that the wider permissions are met.
    // The launch still opens but ends as a failure, and no order is left pending.
    const auto exposed = Open();
    EXPECT_TRUE(exposed->PublicKeyPem().empty());
    ASSERT_EQ(exposed->LaunchPurchase(Pack, "p1"), PlatformLaunch::Opened);
    Pump();
    EXPECT_TRUE(seen.purchased.empty());
    ASSERT_EQ(seen.failed.size(), 1u);
    EXPECT_TRUE(Pending(*exposed, "p1").empty());
}

} // namespace
} // namespace Pelloran::Platform::Device
