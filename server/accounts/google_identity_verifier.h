#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/accounts/account_store.h"

namespace Pelloran::Server::Accounts {

// Google sign-in as the server checks it: a nonce the server handed out, spent by the first ID token
// that carries it. Verifying a real Google ID token needs Google's signing keys, which this server
// does not fetch; on a development server a stand-in token signed with a key of this process
// (made by POST "/dev/google/id-token") is verified instead. Without development nothing verifies.
class GoogleIdentityVerifier final {
public:
    static constexpr int64_t NonceLifetimeSeconds = 300;
    // Unspent nonces kept at most; a challenge past it is refused until some expire.
    static constexpr size_t MaxOpenNonces = 10000;

    GoogleIdentityVerifier(bool development, UnixClock clock);

    // 32 hex digits from the secure source; none while too many are open.
    std::optional<std::string> NewNonce();

    // Development only: the stand-in ID token of a Google account for a nonce.
    std::string MintDevelopmentToken(std::string_view subject, std::string_view displayName,
                                     std::string_view nonce) const;

    struct Identity {
        std::string Subject;
        std::string DisplayName;
    };
    // The account an ID token proves for this nonce, spending the nonce; none for a token that does
    // not verify, another nonce, or a nonce this server never handed out, already spent or expired.
    std::optional<Identity> Verify(std::string_view idToken, std::string_view nonce);

    bool Development() const { return development_; }

private:
    std::string Sign(std::string_view payload) const;

    bool development_;
    UnixClock clock_;
    std::string key_;
    std::mutex mutex_;
    std::map<std::string, int64_t> nonces_;
};

} // namespace Pelloran::Server::Accounts
