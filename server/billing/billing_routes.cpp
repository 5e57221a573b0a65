/*
 * Verifies signed Google Play receipts and records each order in billing_orders for the player who
 * bought it. The route first needs an active token and a configured key. Verify then checks the
 * signature over the raw receipt text, parses that text, and matches its product and account with
 * the request before it touches the database. An order seen before is answered from its stored
 * row, so a client may repeat the call after a lost reply. The Apple routes answer 503 alike.
 */
#include "server/billing/billing_routes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/store/billing_identity.h"
#include "platform/base/base64.h"
#include "platform/base/time.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/ecdsa_p256.h"
#include "platform/crypto/sha256.h"

namespace Pelloran::Server::Billing {

namespace {

using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;
namespace EcdsaP256 = Platform::Crypto::EcdsaP256;

// Stored in the store column; together with the order id it identifies an order.
constexpr std::string_view GooglePlay = "google-play";
constexpr size_t MaxIdLength = 128;
constexpr size_t MaxReceiptLength = 4096;
// 9999-12-01T00:00:00Z: the last month whose season can still be named.
constexpr int64_t LastPurchaseMillis = 253'399'622'400'000;

HttpReply NotConfigured() {
    return HttpReply::Error(503, "billing-not-configured", "Purchases cannot be verified on this server.");
}

// A present, non-blank text of at most `limit` bytes.
std::optional<std::string> Text(const json& body, const char* key, size_t limit) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) return std::nullopt;
    std::string value = found->get<std::string>();
    if (value.empty() || value.size() > limit || value.find_first_not_of(" \t\r\n") == std::string::npos)
        return std::nullopt;
    // Returned as sent, not trimmed: the signature covers the receipt's exact bytes, and dropping
    // one trailing line break would change the digest.
    return value;
}

// The signed facts that Verify uses after the signature has held. PurchaseTime is in Unix
// milliseconds.
struct Receipt {
    std::string OrderId;
    std::string PlatformProductId;
    int64_t PurchaseTime = 0;
    std::string Account;
};

std::optional<Receipt> ReadReceipt(const std::string& text) {
    const auto body = Http::ParseJsonObject(text);
    if (!body) return std::nullopt;
    Receipt receipt;
    const auto orderId = Text(*body, "OrderId", MaxIdLength);
    const auto product = Text(*body, "PlatformProductId", MaxIdLength);
    const auto account = Text(*body, "Account", MaxIdLength);
    // Required for a receipt to count as one, but not kept in the result.
    const auto token = Text(*body, "PurchaseToken", MaxReceiptLength);
    const auto time = body->find("PurchaseTime");
    // The time has to be a JSON integer; 1.5 and a quoted number are both refused.
    if (!orderId || !product || !account || !token || time == body->end() || !time->is_number_integer())
        return std::nullopt;
    receipt.PurchaseTime = time->get<int64_t>();
    // The upper bound is exclusive: 253399622399999 passes and one more is refused. An unsigned
    // value beyond the int64_t range, such as 9223372036854775808, turns negative in the
    // conversion above and fails the first test.
    if (receipt.PurchaseTime <= 0 || receipt.PurchaseTime >= LastPurchaseMillis) return std::nullopt;
    receipt.OrderId = *orderId;
    receipt.PlatformProductId = *product;
    receipt.Account = *account;
    return receipt;
}

bool SignatureHolds(const std::vector<uint8_t>& key, const std::string& receipt, const std::string& signature) {
    std::vector<uint8_t> bytes;
    std::string error;
    // The P1363 form is r and s side by side, 32 bytes each on P-256, so a signature of another
    // length is refused before anything is hashed.
    if (!Platform::Base64::TryDecode(signature, bytes, error) || bytes.size() != EcdsaP256::P1363SignatureLength)
        return false;
    const auto digest = Platform::Crypto::Sha256::Hash(std::string_view(receipt));
    // A key or signature that the verifier rejects by throwing counts as a signature that does not
    // hold, so the client gets a 400 and the exception stays inside.
    try {
        return EcdsaP256::VerifyDigestP1363(key, digest, bytes);
    } catch (const Platform::Crypto::CryptographicError&) {
        return false;
    }
}

// First deliveries and replays share this shape; Replayed is what tells the client which of the
// two it got.
json Answer(const std::string& orderId, const std::string& productId, const std::string& platformProductId,
            const std::string& seasonId, bool replayed) {
    return {{"Success", true},
            {"Valid", true},
            {"Replayed", replayed},
            {"TransactionId", orderId},
            {"ProductId", productId},
            {"PlatformProductId", platformProductId},
            {"PurchaseSeasonId", seasonId}};
}

// Whether the game's name for a product is the product the store signed: a catalogue product is
// named only for its own platform product, and a listed platform product only by its own name.
bool NamesSignedProduct(const Core::Store::StoreCatalog* catalog, const std::string& productId,
                        const std::string& signedPlatformProduct) {
    // Without a catalogue there is nothing to compare with, so each name is accepted.
    if (!catalog) return true;
    bool listed = false;
    for (const auto& product : catalog->Products) {
        // Take a catalogue with "gems" for "g1" and "pass" for "p1". "gems" with a receipt for
        // "g1" is accepted below, and "gems" with one for "p1" stops here. "other" with "g1" sets
        // listed and is refused at the end.
        if (product.ProductId == productId && product.PlatformProductId != signedPlatformProduct) return false;
        if (product.PlatformProductId == signedPlatformProduct) {
            if (product.ProductId == productId) return true;
            listed = true;
        }
    }
    // Reached when no entry matched both names. "other" with "x9", neither of them in the
    // catalogue, leaves listed false and passes.
    return !listed;
}

HttpReply Verify(HttpRequest& request, Store::Database& database, const std::string& player,
                 const std::vector<uint8_t>& key, const Core::Store::StoreCatalog* catalog) {
    const auto body = Http::ParseJsonObject(request.Body);
    if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
    const auto productId = Text(*body, "ProductId", MaxIdLength);
    const auto platformProductId = Text(*body, "PlatformProductId", MaxIdLength);
    const auto receiptText = Text(*body, "Receipt", MaxReceiptLength);
    const auto signature = Text(*body, "Signature", 512);
    if (!productId || !platformProductId || !receiptText || !signature)
        return HttpReply::Error(400, "invalid-request",
                                "The body needs ProductId, PlatformProductId, Receipt and Signature.");
    // Checked before the receipt is parsed, so the fields read below are ones the key's owner
    // signed.
    if (!SignatureHolds(key, *receiptText, *signature))
        return HttpReply::Error(400, "invalid-signature", "The receipt is not signed by the store.");
    const auto receipt = ReadReceipt(*receiptText);
    if (!receipt) return HttpReply::Error(400, "invalid-receipt", "The signed text is not a store receipt.");
    // After this the request's platform product equals the signed one, so storing the request's
    // copy below records the signed value.
    if (receipt->PlatformProductId != *platformProductId)
        return HttpReply::Error(400, "product-mismatch", "The receipt is for another product.");
    if (!NamesSignedProduct(catalog, *productId, receipt->PlatformProductId))
        return HttpReply::Error(400, "product-id-mismatch", "The product named is not the one the receipt is for.");
    // Ties the order to the signed-in player: a receipt copied from someone else has a valid
    // signature but names another account.
    if (receipt->Account != player)
        return HttpReply::Error(409, "receipt-account-mismatch", "The order was bought for another account.");
    // The season follows from the signed purchase time, not from the time of this call, so an
    // order bought on the last day of a season and verified later keeps its season.
    const std::string seasonId =
        Core::Store::BillingIdentity::SeasonId(Platform::Time::FromUnixMilliseconds(receipt->PurchaseTime));

    // Held from the lookup to the commit. Otherwise two requests for one order could both find no
    // row and both go on to insert it.
    auto lock = database.Lock();
    Store::Transaction transaction(database);
    auto read = database.Prepare("SELECT player_id, product_id, platform_product_id, purchase_season_id "
                                 "FROM billing_orders WHERE store = ?1 AND order_id = ?2");
    read.Bind(1, GooglePlay).Bind(2, receipt->OrderId);
    if (read.Step()) {
        if (read.Text(0) != player)
            return HttpReply::Error(409, "receipt-already-used", "The order was delivered to another player.");
        // The names and the season come from the stored row, not from this request, so a repeat
        // gets what was first recorded. Nothing was written on this path, so there is nothing to
        // commit.
        return HttpReply::Json(200, Answer(receipt->OrderId, read.Text(1), read.Text(2), read.Text(3), true));
    }
    database
        .Prepare("INSERT INTO billing_orders (store, order_id, player_id, product_id, platform_product_id, "
                 "purchase_season_id, verified_utc, purchase_unix_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, GooglePlay)
        .Bind(2, receipt->OrderId)
        .Bind(3, player)
        .Bind(4, *productId)
        .Bind(5, *platformProductId)
        .Bind(6, seasonId)
        .Bind(7, Platform::Time::FormatRoundTrip(Platform::Time::Now()))
        .Bind(8, receipt->PurchaseTime)
        .Run();
    // The order is committed before success is reported, so an answer with Replayed false has a
    // row behind it.
    transaction.Commit();
    return HttpReply::Json(200, Answer(receipt->OrderId, *productId, *platformProductId, seasonId, false));
}

} // namespace

// Both failures become a runtime_error that names the file. The crypto error is translated because
// by itself it would not say which file held the bad key.
std::vector<uint8_t> ReadSandboxPublicKey(const std::filesystem::path& pemFile) {
    std::ifstream in(pemFile, std::ios::binary);
    if (!in) throw std::runtime_error("The billing sandbox key cannot be read: " + pemFile.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return EcdsaP256::PublicKeyFromPem(text.str());
    } catch (const Platform::Crypto::CryptographicError&) {
        throw std::runtime_error("The billing sandbox key is not a P-256 public key: " + pemFile.string());
    }
}

// The handlers refer to database and tokens, which must outlive them, while the key and the shared
// catalogue move into the verify handler and live as long as it does. The status handler keeps
// just a flag telling whether there is a key.
void AddBillingRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                      std::optional<std::vector<uint8_t>> sandboxPublicKey,
                      std::shared_ptr<const Core::Store::StoreCatalog> catalog) {
    router.Add("POST", "/billing/google-play/status",
               [&tokens, configured = sandboxPublicKey.has_value()](HttpRequest& request) {
                   if (!tokens.PlayerOf(request)) return HttpReply::Error(401, "not-authenticated", "Sign in first.");
                   return HttpReply::Json(200, json{{"Success", true}, {"Configured", configured}});
               });
    router.Add(
        "POST", "/billing/google-play/verify",
        [&database, &tokens, key = std::move(sandboxPublicKey), catalog = std::move(catalog)](HttpRequest& request) {
            // The token is checked before the key, so a caller who is not signed in gets 401
            // whether or not billing is configured.
            const auto player = tokens.PlayerOf(request);
            if (!player) return HttpReply::Error(401, "not-authenticated", "Sign in first.");
            if (!key) return NotConfigured();
            return Verify(request, database, *player, *key, catalog.get());
        });
    // Both routes exist so that a client gets a definite "billing-not-configured"; they look at
    // neither the token nor the body.
    for (const char* route : {"/billing/apple/status", "/billing/apple/verify"})
        router.Add("POST", route, [](HttpRequest&) { return NotConfigured(); });
}

} // namespace Pelloran::Server::Billing
