/*
 * Keeps bearer tokens as rows of access_tokens whose state starts as 'active' and can leave it for
 * 'rotated', 'replaced' or 'revoked'; nothing here turns a row active again. Methods that write
 * take the database lock, open a transaction, and commit after their last statement; Insert and
 * ReplaceSignedIn rely on that caller. An empty provider marks a token from Grant, which later
 * sign-ins leave alone. Requests are tied to a player by BearerToken, then Find, which PlayerFor
 * narrows to active tokens.
 */
#include "server/auth/access_tokens.h"

#include <array>
#include <cctype>
#include <stdexcept>

#include "platform/base/time.h"
#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/sha256.h"

namespace Pelloran::Server::Auth {

namespace {

// Hashes the hex text the client holds, not the raw bytes behind it. There is no salt, because
// rows are found by equality and the same token must give the same hash.
std::string TokenHash(std::string_view token) {
    return Platform::Crypto::Sha256::ToLowerHex(Platform::Crypto::Sha256::Hash(token));
}

} // namespace

std::string AccessTokens::Insert(std::string_view playerId, std::string_view provider) {
    std::string token = Platform::Crypto::Sha256::ToLowerHex(Platform::Crypto::AesGcm::RandomBytes(32));
    database_
        .Prepare("INSERT INTO access_tokens (token_sha256, player_id, granted_utc, state, provider) "
                 "VALUES (?1, ?2, ?3, 'active', ?4)")
        .Bind(1, TokenHash(token))
        .Bind(2, playerId)
        .Bind(3, Platform::Time::FormatRoundTrip(Platform::Time::Now()))
        .Bind(4, provider)
        .Run();
    // The plain token leaves through this return value alone. The row has just its hash, so a
    // token the caller loses cannot be read back.
    return token;
}

// Of a player's active sign-in token, active Grant token and already rotated token, this changes
// just the first. The state test keeps older outcomes as they were recorded.
void AccessTokens::ReplaceSignedIn(std::string_view playerId) {
    database_
        .Prepare("UPDATE access_tokens SET state = 'replaced' "
                 "WHERE player_id = ?1 AND state = 'active' AND provider <> ''")
        .Bind(1, playerId)
        .Run();
}

std::string AccessTokens::Grant(std::string_view playerId) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    std::string token = Insert(playerId, "");
    transaction.Commit();
    return token;
}

std::string AccessTokens::SignIn(std::string_view playerId, std::string_view provider) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    // Must run before Insert; afterwards the new row would match the update and be replaced at
    // birth.
    ReplaceSignedIn(playerId);
    // Empty text is kept for Grant, so a sign-in without a provider is stored as "unknown". Stored
    // empty, it would escape later replacement.
    std::string token = Insert(playerId, provider.empty() ? "unknown" : provider);
    transaction.Commit();
    return token;
}

std::optional<AccessTokens::Session> AccessTokens::Find(std::string_view token) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT player_id, provider, state FROM access_tokens WHERE token_sha256 = ?1");
    read.Bind(1, TokenHash(token));
    if (!read.Step()) return std::nullopt;
    // Status starts as Active, so 'active' needs no branch below.
    Session session{read.Text(0), read.Text(1), State::Active};
    const std::string state = read.Text(2);
    if (state == "rotated")
        session.Status = State::Rotated;
    else if (state == "replaced")
        session.Status = State::Replaced;
    else if (state == "revoked")
        session.Status = State::Revoked;
    return session;
}

std::optional<std::string> AccessTokens::PlayerFor(std::string_view token) {
    auto session = Find(token);
    if (!session || session->Status != State::Active) return std::nullopt;
    return std::move(session->PlayerId);
}

std::optional<std::string> AccessTokens::Rotate(std::string_view token, bool replaceOthers) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    // The check and the update share one lock and transaction, so of two requests with the same
    // token one gets the successor and the other finds no active row.
    auto read =
        database_.Prepare("SELECT player_id, provider FROM access_tokens WHERE token_sha256 = ?1 AND state = 'active'");
    read.Bind(1, TokenHash(token));
    if (!read.Step()) return std::nullopt;
    const std::string playerId = read.Text(0);
    const std::string provider = read.Text(1);
    // Marked first, so the old token ends as 'rotated'. If ReplaceSignedIn reached it while
    // active, its holder would be told of a sign-in on another device. Insert comes last, to keep
    // the new token out of that update.
    database_.Prepare("UPDATE access_tokens SET state = 'rotated' WHERE token_sha256 = ?1")
        .Bind(1, TokenHash(token))
        .Run();
    if (replaceOthers) ReplaceSignedIn(playerId);
    std::string next = Insert(playerId, provider);
    transaction.Commit();
    return next;
}

bool AccessTokens::Revoke(std::string_view token) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    auto read = database_.Prepare("SELECT 1 FROM access_tokens WHERE token_sha256 = ?1 AND state = 'active'");
    read.Bind(1, TokenHash(token));
    if (!read.Step()) return false;
    database_.Prepare("UPDATE access_tokens SET state = 'revoked' WHERE token_sha256 = ?1")
        .Bind(1, TokenHash(token))
        .Run();
    transaction.Commit();
    return true;
}

// Returns a view into the caller's text, which must outlive it. "BEARER  abc " gives "abc".
std::optional<std::string_view> AccessTokens::BearerToken(std::string_view authorization) {
    constexpr std::string_view Scheme = "bearer ";
    if (authorization.size() <= Scheme.size()) return std::nullopt;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (size_t i = 0; i < Scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(authorization[i])) != Scheme[i]) return std::nullopt;
    std::string_view token = authorization.substr(Scheme.size());
    while (!token.empty() && (token.front() == ' ' || token.front() == '\t')) token.remove_prefix(1);
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t')) token.remove_suffix(1);
    if (token.empty()) return std::nullopt;
    return token;
}

std::optional<std::string> AccessTokens::PlayerOf(const Http::HttpRequest& request) {
    const auto token = BearerToken(request.Header("Authorization"));
    return token ? PlayerFor(*token) : std::nullopt;
}

std::optional<AccessTokens::Refusal> AccessTokens::RefuseUnlessOwner(const Http::HttpRequest& request,
                                                                     std::string_view playerId) {
    const auto owner = PlayerOf(request);
    if (!owner) return Refusal{401, "not-authenticated", "Sign in first."};
    if (*owner != playerId) return Refusal{403, "forbidden", "This belongs to another player."};
    return std::nullopt;
}

} // namespace Pelloran::Server::Auth
