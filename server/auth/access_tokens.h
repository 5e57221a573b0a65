#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/http/http_message.h"
#include "server/store/database.h"

namespace Pelloran::Server::Auth {

// Bearer access tokens the server granted to one player each. The database keeps only their SHA-256,
// so a copy of the file signs no one in.
class AccessTokens final {
public:
    explicit AccessTokens(Store::Database& database) : database_(database) {}

    // A new token of 64 hex digits from the system's secure random source, with no sign-in behind it
    // (development grants): no later sign-in replaces it.
    std::string Grant(std::string_view playerId);
    // The player an active token was granted to; none for a token this server never granted or one
    // that was rotated, replaced or revoked.
    std::optional<std::string> PlayerFor(std::string_view token);

    enum class State { Active, Rotated, Replaced, Revoked };
    struct Session {
        std::string PlayerId;
        std::string Provider;
        State Status = State::Active;
    };
    // What the server knows of a token, whatever its state; none for a token it never granted.
    std::optional<Session> Find(std::string_view token);

    // A signed-in session's first token. Every other active session of the player that came from a
    // sign-in is replaced, so its client learns it was signed in elsewhere.
    std::string SignIn(std::string_view playerId, std::string_view provider);
    // The next token of an active session; the old one stops working. replaceOthers: the player's
    // other signed-in sessions are replaced, as a new sign-in would. None when the token is not active
    // (it was meanwhile rotated, replaced or revoked).
    std::optional<std::string> Rotate(std::string_view token, bool replaceOthers);
    // Ends an active session; false when the token was not active.
    bool Revoke(std::string_view token);

    // The player whose active token the request carries as its bearer; none without one.
    std::optional<std::string> PlayerOf(const Http::HttpRequest& request);

    // The token of an "Authorization: Bearer <token>" header (the scheme without letter case); none
    // for another scheme or a blank token.
    static std::optional<std::string_view> BearerToken(std::string_view authorization);

    struct Refusal {
        int Status = 401;
        std::string ErrorCode;
        std::string Message;
        Http::HttpReply Reply() const { return Http::HttpReply::Error(Status, ErrorCode, Message); }
    };
    // Whether the request's bearer token belongs to playerId: none when it does; else the refusal,
    // 401 "not-authenticated" without a valid token, 403 "forbidden" with another player's.
    std::optional<Refusal> RefuseUnlessOwner(const Http::HttpRequest& request, std::string_view playerId);

private:
    // Inserts under the caller's lock and transaction.
    std::string Insert(std::string_view playerId, std::string_view provider);
    void ReplaceSignedIn(std::string_view playerId);

    Store::Database& database_;
};

} // namespace Pelloran::Server::Auth
