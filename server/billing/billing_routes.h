#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/store/service/store_catalog.h"

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Billing {

// The public P-256 key (SEC1, 65 bytes) of a SubjectPublicKeyInfo PEM file; throws when the file
// cannot be read or holds another kind of key.
std::vector<uint8_t> ReadSandboxPublicKey(const std::filesystem::path& pemFile);

// The store receipts the game sends before anything is granted.
//
// POST "/billing/google-play/status" (bearer token) answers 200 {"Success": true, "Configured": bool}:
// whether receipts can be verified (the sandbox key is configured).
// POST "/billing/google-play/verify" (bearer token) with {"ProductId", "PlatformProductId", "Receipt",
// "Signature"}: Receipt is the store's JSON text {"OrderId", "PlatformProductId", "PurchaseTime" (unix
// milliseconds), "Account", "PurchaseToken"}, Signature the Base64 of its ECDSA P-256 signature (R||S)
// over the SHA-256 of the receipt's bytes. The first verify of an order answers 200 {"Success": true,
// "Valid": true, "Replayed": false, "TransactionId" (the order id), "ProductId", "PlatformProductId",
// "PurchaseSeasonId" ("monthly-yyyy-MM" of the purchase time at UTC+8)} and records the order for the
// player with its purchase time; a later verify of it by the same player answers the recorded order
// with "Replayed" true.
// Refusals: 401 "not-authenticated"; 503 "billing-not-configured" without a key; 400 "invalid-json",
// "invalid-request" (a field missing, blank or too long), "invalid-signature" (a signature that is not
// the store's), "invalid-receipt" (a signed text that is not a receipt), "product-mismatch" (the
// receipt names another platform product); 409 "receipt-account-mismatch" (bought for another
// account) and "receipt-already-used" (the order was recorded for another player).
// 400 "product-id-mismatch": the ProductId the game names is not the catalogue's product of the
// signed platform product (a platform product the catalogue does not list keeps the game's name, as
// no catalogue product is bought with it).
// "/billing/apple/status" and "/billing/apple/verify" answer 503 "billing-not-configured".
void AddBillingRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                      std::optional<std::vector<uint8_t>> sandboxPublicKey,
                      std::shared_ptr<const Core::Store::StoreCatalog> catalog);

} // namespace Pelloran::Server::Billing
