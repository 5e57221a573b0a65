#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/accounts/password_hash.h"
#include "server/store/database.h"

namespace Pelloran::Server::Accounts {

// Seconds since the Unix epoch; tests move it forward to reach an expiry.
using UnixClock = std::function<int64_t()>;

// Game accounts, sign-in identities and registration codes in the server's database.
class AccountStore final {
public:
    // A code is good for 10 minutes and 5 wrong tries. How often one is mailed is the sign-in
    // limits' business (SignInLimits), kept per client.
    static constexpr int64_t CodeLifetimeSeconds = 600;
    static constexpr int64_t MaxWrongCodes = 5;

    AccountStore(Store::Database& database, UnixClock clock) : database_(database), clock_(std::move(clock)) {}

    struct Account {
        std::string PlayerId;
        std::string AccountName;
        std::string DisplayName;
        std::string Email;
        PasswordHash Password;
    };
    // The account of a name in any letter case.
    std::optional<Account> Find(std::string_view accountName);

    // A new six-digit code for the address and account, replacing any earlier one.
    std::string GrantCode(std::string_view email, std::string_view accountName);

    enum class Registration { Created, AccountExists, InvalidCode, CodeExpired };
    struct RegistrationOutcome {
        Registration Result = Registration::InvalidCode;
        std::string PlayerId;
    };
    // Spends the address's code and creates the account in one transaction. A wrong code counts a
    // try and creates nothing; an expired one is forgotten.
    RegistrationOutcome Register(std::string_view accountName, std::string_view email, std::string_view code,
                                 const PasswordHash& password);

    enum class CodeCheck { Spent, InvalidCode, CodeExpired };
    // Spends the address's code for the account, as registering does, without creating anything:
    // the owner proving the account's address.
    CodeCheck SpendCode(std::string_view accountName, std::string_view email, std::string_view code);

    // The player of a provider's subject, made on its first sign-in.
    std::string PlayerForIdentity(std::string_view provider, std::string_view subject, std::string_view displayName);
    enum class Link { Linked, LinkedElsewhere, PlayerHasAnother };
    // Ties a provider's subject to an existing player, so that its later sign-ins reach that player.
    // Linking the same pair again is a success.
    Link LinkIdentity(std::string_view provider, std::string_view subject, std::string_view playerId,
                      std::string_view displayName);
    // Whether the player has an identity of the provider.
    bool HasIdentity(std::string_view provider, std::string_view playerId);

    // The display name kept for an identity's or an account's player; empty when unknown.
    std::string DisplayNameOf(std::string_view playerId);

    // Account names compare without letter case; e-mail addresses trimmed and in lower case.
    static std::string AccountKey(std::string_view accountName);
    static std::string NormalizeEmail(std::string_view email);
    static bool IsValidEmail(std::string_view normalizedEmail);

    // The server's clock, in Unix seconds.
    int64_t Now() const { return clock_(); }

private:
    // Checks and spends the code under the caller's lock and transaction.
    CodeCheck Spend(std::string_view key, std::string_view email, std::string_view code, int64_t now);

    Store::Database& database_;
    UnixClock clock_;
};

} // namespace Pelloran::Server::Accounts
