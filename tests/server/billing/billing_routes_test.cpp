// The billing routes on a database of their own: receipts signed by the sandbox key are verified
// once per order and player; anything else is refused.
#include "server/billing/billing_routes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/base64.h"
#include "platform/crypto/ecdsa_p256.h"
#include "platform/crypto/sha256.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace Pelloran::Server;
using nlohmann::json;
namespace EcdsaP256 = Pelloran::Platform::Crypto::EcdsaP256;

// 2027-01-31T16:30:00Z, already February at UTC+8.
constexpr int64_t LateJanuaryUtc = 1'801'413'000'000;

// Signs receipts with a key pair generated for each test and gives the routes just the public
// half. A test must call Open before its first Post, because the router has no billing routes
// until then.
class BillingRoutes : public ::testing::Test {
protected:
    // Passing false registers the same routes with no key, so they answer that billing is not
    // configured instead of being unknown paths. The catalogue ties diamonds_small to
    // diamonds_tier_1 and diamonds_large to diamonds_tier_9, the pairs that the mismatch cases
    // play against each other.
    void Open(bool configured) {
        auto catalog = std::make_shared<Pelloran::Core::Store::StoreCatalog>();
        for (const auto& [product, platform] :
             {std::pair{"diamonds_small", "diamonds_tier_1"}, std::pair{"diamonds_large", "diamonds_tier_9"}}) {
            catalog->Products.emplace_back();
            catalog->Products.back().ProductId = product;
            catalog->Products.back().PlatformProductId = platform;
        }
        Billing::AddBillingRoutes(router, database, tokens, configured ? std::optional(key.PublicKey()) : std::nullopt,
                                  catalog);
    }

    // Grants a token on a player's first request and reuses it afterwards, so repeated calls come
    // from the same bearer.
    std::string Token(const std::string& player) {
        if (!tokenOf.count(player)) tokenOf[player] = tokens.Grant(player);
        return tokenOf[player];
    }

    // An empty player sends no Authorization header and is granted no token. The reply body has to
    // be JSON, refusals included, since json::parse throws on anything else and fails the test.
    std::pair<int, json> Post(const std::string& path, const std::string& body, const std::string& player) {
        Http::HttpRequest request;
        request.Method = "POST";
        request.Path = path;
        request.Body = body;
        if (!player.empty()) request.Headers["Authorization"] = "Bearer " + Token(player);
        const auto reply = router.Dispatch(request);
        return {reply.Status, json::parse(reply.Body)};
    }

    // Returns the receipt as text, not as a JSON object, because the signature covers its exact
    // bytes. It then travels as a string inside the request body and so keeps those bytes.
    static std::string Receipt(const std::string& order, const std::string& account,
                               const std::string& product = "diamonds_tier_1", int64_t time = LateJanuaryUtc) {
        return json{{"OrderId", order},
                    {"PlatformProductId", product},
                    {"PurchaseTime", time},
                    {"Account", account},
                    {"PurchaseToken", "token-" + order}}
            .dump();
    }

    // Hashes the receipt with SHA-256, signs the digest and encodes the result as Base64. The
    // P1363 form is the two signature numbers joined at fixed width, 64 bytes for P-256, and not
    // the DER form. Taking the key as a parameter lets a case sign with one the routes do not
    // know.
    std::string Signed(const std::string& receipt, const EcdsaP256::SigningKey& by) const {
        return Pelloran::Platform::Base64::Encode(
            by.SignDigestP1363(Pelloran::Platform::Crypto::Sha256::Hash(receipt)));
    }

    // An empty signature means a valid one by the fixture's key. The platform argument sets just
    // the product claimed beside the receipt, so it can disagree with the product that was signed.
    json Body(const std::string& receipt, std::string signature = {}, const std::string& platform = "diamonds_tier_1") {
        if (signature.empty()) signature = Signed(receipt, key);
        return {{"ProductId", "diamonds_small"},
                {"PlatformProductId", platform},
                {"Receipt", receipt},
                {"Signature", signature}};
    }

    // Works on a copy and changes a field outside the signed receipt, so the signature stays valid
    // and the product check is what answers.
    static json Named(json body, const std::string& productId) {
        body["ProductId"] = productId;
        return body;
    }

    std::pair<int, json> Verify(const json& body, const std::string& player) {
        return Post("/billing/google-play/verify", body.dump(), player);
    }

    // Members are built from top to bottom: the database needs the folder and the token store
    // needs the database. The reverse order at the end closes the database before the folder is
    // removed.
    Pelloran::Testing::TempFolder folder{"billing-routes"};
    Store::Database database{folder.Path() / "server.db"};
    Auth::AccessTokens tokens{database};
    Http::Router router;
    EcdsaP256::SigningKey key = EcdsaP256::SigningKey::Generate();
    std::map<std::string, std::string> tokenOf;
};

TEST_F(BillingRoutes, AFirstVerifyRecordsTheOrderAndARepeatByItsPlayerReplaysIt) {
    Open(true);
    const auto [status, answer] = Post("/billing/google-play/status", "{}", "p1");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(answer["Configured"], true);

    const auto body = Body(Receipt("SANDBOX.1", "p1"));
    const auto [first, granted] = Verify(body, "p1");
    ASSERT_EQ(first, 200) << granted.dump();
    EXPECT_EQ(granted["Valid"], true);
    EXPECT_EQ(granted["Replayed"], false);
    EXPECT_EQ(granted["TransactionId"], "SANDBOX.1");
    EXPECT_EQ(granted["ProductId"], "diamonds_small");
    EXPECT_EQ(granted["PlatformProductId"], "diamonds_tier_1");
    // The purchase at 16:30 UTC on 31 January is 00:30 on 1 February at UTC+8, so it counts for
    // the February season. A season taken from the UTC date would be monthly-2027-01.
    EXPECT_EQ(granted["PurchaseSeasonId"], "monthly-2027-02");

    // Sending the identical body again succeeds, so a client that lost the first answer can retry.
    // Replayed tells it that the order was already recorded.
    const auto [again, replayed] = Verify(body, "p1");
    EXPECT_EQ(again, 200);
    EXPECT_EQ(replayed["Replayed"], true);
    EXPECT_EQ(replayed["TransactionId"], "SANDBOX.1");
    EXPECT_EQ(replayed["PurchaseSeasonId"], "monthly-2027-02");
}

TEST_F(BillingRoutes, RefusesEveryReceiptThatIsNotThisPlayersSignedOrder) {
    Open(true);
    // Records SANDBOX.7 for p1, which the "an order of another player" row below depends on.
    ASSERT_EQ(Verify(Body(Receipt("SANDBOX.7", "p1")), "p1").first, 200);
    const auto other = EcdsaP256::SigningKey::Generate();
    const std::string receipt = Receipt("SANDBOX.2", "p1");
    std::string tampered = receipt;
    // Both order ids are nine characters long, so the altered receipt is still well-formed JSON
    // with every field. Just the signature can give the change away.
    tampered.replace(tampered.find("SANDBOX.2"), 9, "SANDBOX.3");
    // Each row expects its own code as well as its status, since several share 400 and the status
    // alone would not show which check refused. The {} passed as a signature in "another product"
    // is an empty string, so that receipt is signed properly.
    const struct {
        const char* name;
        json body;
        std::string player;
        int status;
        const char* code;
    } cases[] = {
        {"another key", Body(receipt, Signed(receipt, other)), "p1", 400, "invalid-signature"},
        {"altered text", Body(tampered, Signed(receipt, key)), "p1", 400, "invalid-signature"},
        {"not base64", Body(receipt, "!!!!"), "p1", 400, "invalid-signature"},
        {"another account", Body(receipt), "p2", 409, "receipt-account-mismatch"},
        {"another product", Body(receipt, {}, "monthly_gold_twd690"), "p1", 400, "product-mismatch"},
        {"not a receipt", Body("{\"OrderId\":\"x\"}"), "p1", 400, "invalid-receipt"},
        {"another catalogue product named", Named(Body(receipt), "diamonds_large"), "p1", 400, "product-id-mismatch"},
        {"a name the signed product does not have", Named(Body(receipt), "diamonds_free"), "p1", 400,
         "product-id-mismatch"},
        // The same order signed again for someone else is still the first player's.
        {"an order of another player", Body(Receipt("SANDBOX.7", "p2")), "p2", 409, "receipt-already-used"},
        {"missing fields", json{{"ProductId", "diamonds_small"}}, "p1", 400, "invalid-request"},
        {"no token", Body(receipt), "", 401, "not-authenticated"},
    };
    // The checks do not stop at a failure, and each carries the row's name, so one broken row does
    // not hide the rest.
    for (const auto& c : cases) {
        const auto [status, answer] = Verify(c.body, c.player);
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(answer["ErrorCode"], c.code) << c.name;
    }
    // Nothing refused was recorded: the untouched order still verifies for the first time.
    const auto [status, answer] = Verify(Body(receipt), "p1");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(answer["Replayed"], false);
}

TEST_F(BillingRoutes, WithoutTheKeyAndForAppleNothingIsVerified) {
    Open(false);
    EXPECT_EQ(Post("/billing/google-play/status", "{}", "p1").second["Configured"], false);
    // The status route asks for a signed-in player even when there is no key to report on.
    EXPECT_EQ(Post("/billing/google-play/status", "{}", "").first, 401);
    // The receipt is signed correctly and belongs to p1, so the missing key is the one reason left
    // for the 503.
    const auto [status, answer] = Verify(Body(Receipt("SANDBOX.1", "p1")), "p1");
    EXPECT_EQ(status, 503);
    EXPECT_EQ(answer["ErrorCode"], "billing-not-configured");
    for (const char* route : {"/billing/apple/status", "/billing/apple/verify"}) {
        const auto [appleStatus, apple] = Post(route, "{}", "p1");
        EXPECT_EQ(appleStatus, 503) << route;
        EXPECT_EQ(apple["ErrorCode"], "billing-not-configured") << route;
    }
}

TEST(BillingSandboxKey, ReadsOnlyAP256PublicKeyFile) {
    Pelloran::Testing::TempFolder folder{"billing-key"};
    const auto key = EcdsaP256::SigningKey::Generate();
    // The stream is a temporary that is destroyed at the end of its statement, so the text is
    // flushed and the file closed before the path is handed to the reader.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / name) << text;
        return folder.Path() / name;
    };
    EXPECT_EQ(Billing::ReadSandboxPublicKey(write("public.pem", key.PublicKeyPem())), key.PublicKey());
    // The private half of the same key pair is refused although it is a valid PEM file, and a
    // missing file throws the same exception type instead of returning an empty key.
    EXPECT_THROW(Billing::ReadSandboxPublicKey(write("private.pem", key.ToPem())), std::runtime_error);
    EXPECT_THROW(Billing::ReadSandboxPublicKey(folder.Path() / "missing.pem"), std::runtime_error);
}

} // namespace
