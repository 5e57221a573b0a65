#include "server/accounts/account_store.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "platform/base/guid.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/sha256.h"

namespace Pelloran::Server::Accounts {

namespace {

std::string CodeHash(std::string_view email, std::string_view code) {
    return Platform::Crypto::Sha256::ToLowerHex(
        Platform::Crypto::Sha256::Hash(std::string(email) + "\n" + std::string(code)));
}

// Six digits, uniform: a draw past the last whole million is drawn again.
std::string NewCode() {
    constexpr uint32_t Limit = 4294000000u;
    uint32_t value = 0;
    do {
        const auto bytes = Platform::Crypto::AesGcm::RandomBytes(sizeof value);
        std::memcpy(&value, bytes.data(), sizeof value);
    } while (value >= Limit);
    std::string code = std::to_string(value % 1000000u);
    return std::string(6 - code.size(), '0') + code;
}

std::string NowText() { return Platform::Time::FormatRoundTrip(Platform::Time::Now()); }

void InsertIdentity(Store::Database& database, std::string_view provider, std::string_view subject,
                    std::string_view playerId, std::string_view displayName) {
    database
        .Prepare("INSERT INTO identities (provider, subject, player_id, display_name, created_utc) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, provider)
        .Bind(2, subject)
        .Bind(3, playerId)
        .Bind(4, displayName)
        .Bind(5, NowText())
        .Run();
}

} // namespace

std::string AccountStore::AccountKey(std::string_view accountName) {
    return Platform::Text::ToLowerInvariant(accountName);
}

std::string AccountStore::NormalizeEmail(std::string_view email) {
    return Platform::Text::ToLowerInvariant(Platform::Text::Trim(email));
}

bool AccountStore::IsValidEmail(std::string_view email) {
    if (email.size() < 3 || email.size() > 254) return false;
    const size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view domain = email.substr(at + 1);
    if (domain.empty() || domain.find('.') == std::string_view::npos || domain.front() == '.' || domain.back() == '.')
        return false;
    return std::all_of(email.begin(), email.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
}

std::optional<AccountStore::Account> AccountStore::Find(std::string_view accountName) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT player_id, account_name, display_name, password_salt, password_hash, "
                                  "password_iterations, email FROM accounts WHERE account_key = ?1");
    read.Bind(1, AccountKey(accountName));
    if (!read.Step()) return std::nullopt;
    Account account;
    account.PlayerId = read.Text(0);
    account.AccountName = read.Text(1);
    account.DisplayName = read.Text(2);
    account.Password.SaltHex = read.Text(3);
    account.Password.HashHex = read.Text(4);
    account.Password.IterationCount = read.Int(5);
    account.Email = read.Text(6);
    return account;
}

std::string AccountStore::GrantCode(std::string_view email, std::string_view accountName) {
    const int64_t now = clock_();
    std::string code = NewCode();
    auto lock = database_.Lock();
    database_
        .Prepare("INSERT OR REPLACE INTO email_codes (email, account_key, code_sha256, expires_unix, "
                 "failed_attempts, last_sent_unix, window_start_unix, window_count) "
                 "VALUES (?1, ?2, ?3, ?4, 0, ?5, ?5, 1)")
        .Bind(1, email)
        .Bind(2, AccountKey(accountName))
        .Bind(3, CodeHash(email, code))
        .Bind(4, now + CodeLifetimeSeconds)
        .Bind(5, now)
        .Run();
    return code;
}

AccountStore::CodeCheck AccountStore::Spend(std::string_view key, std::string_view email, std::string_view code,
                                            int64_t now) {
    auto read = database_.Prepare(
        "SELECT account_key, code_sha256, expires_unix, failed_attempts FROM email_codes WHERE email = ?1");
    read.Bind(1, email);
    // A code already spent or burnt leaves its row with a blank hash.
    if (!read.Step() || read.Text(1).empty()) return CodeCheck::InvalidCode;
    const std::string expected = read.Text(1);
    const std::string given = CodeHash(email, code);
    const bool matches = read.Text(0) == key && expected.size() == given.size() &&
                         CRYPTO_memcmp(expected.data(), given.data(), given.size()) == 0;
    if (now >= read.Int(2)) {
        database_.Prepare("UPDATE email_codes SET code_sha256 = '' WHERE email = ?1").Bind(1, email).Run();
        return CodeCheck::CodeExpired;
    }
    if (!matches) {
        const int64_t failed = read.Int(3) + 1;
        database_
            .Prepare("UPDATE email_codes SET failed_attempts = ?2, "
                     "code_sha256 = CASE WHEN ?2 >= ?3 THEN '' ELSE code_sha256 END WHERE email = ?1")
            .Bind(1, email)
            .Bind(2, failed)
            .Bind(3, MaxWrongCodes)
            .Run();
        return CodeCheck::InvalidCode;
    }
    database_.Prepare("UPDATE email_codes SET code_sha256 = '' WHERE email = ?1").Bind(1, email).Run();
    return CodeCheck::Spent;
}

AccountStore::CodeCheck AccountStore::SpendCode(std::string_view accountName, std::string_view email,
                                                std::string_view code) {
    const int64_t now = clock_();
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    const CodeCheck check = Spend(AccountKey(accountName), email, code, now);
    transaction.Commit();
    return check;
}

AccountStore::RegistrationOutcome AccountStore::Register(std::string_view accountName, std::string_view email,
                                                         std::string_view code, const PasswordHash& password) {
    const int64_t now = clock_();
    const std::string key = AccountKey(accountName);
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    {
        auto taken = database_.Prepare("SELECT 1 FROM accounts WHERE account_key = ?1");
        taken.Bind(1, key);
        if (taken.Step()) return {Registration::AccountExists, ""};
    }
    switch (Spend(key, email, code, now)) {
    case CodeCheck::InvalidCode: transaction.Commit(); return {Registration::InvalidCode, ""};
    case CodeCheck::CodeExpired: transaction.Commit(); return {Registration::CodeExpired, ""};
    case CodeCheck::Spent: break;
    }
    RegistrationOutcome outcome{Registration::Created, "ga-" + Platform::Guid::NewGuid()};
    database_
        .Prepare("INSERT INTO accounts (player_id, account_key, account_name, display_name, email, password_salt, "
                 "password_hash, password_iterations, created_utc) VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, outcome.PlayerId)
        .Bind(2, key)
        .Bind(3, accountName)
        .Bind(4, email)
        .Bind(5, password.SaltHex)
        .Bind(6, password.HashHex)
        .Bind(7, password.IterationCount)
        .Bind(8, NowText())
        .Run();
    transaction.Commit();
    return outcome;
}

std::string AccountStore::PlayerForIdentity(std::string_view provider, std::string_view subject,
                                            std::string_view displayName) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    auto read = database_.Prepare("SELECT player_id FROM identities WHERE provider = ?1 AND subject = ?2");
    read.Bind(1, provider).Bind(2, subject);
    if (read.Step()) return read.Text(0);
    std::string playerId = "id-" + Platform::Guid::NewGuid();
    InsertIdentity(database_, provider, subject, playerId, displayName);
    transaction.Commit();
    return playerId;
}

AccountStore::Link AccountStore::LinkIdentity(std::string_view provider, std::string_view subject,
                                              std::string_view playerId, std::string_view displayName) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    auto owner = database_.Prepare("SELECT player_id FROM identities WHERE provider = ?1 AND subject = ?2");
    owner.Bind(1, provider).Bind(2, subject);
    if (owner.Step()) return owner.Text(0) == playerId ? Link::Linked : Link::LinkedElsewhere;
    auto other = database_.Prepare("SELECT 1 FROM identities WHERE provider = ?1 AND player_id = ?2");
    other.Bind(1, provider).Bind(2, playerId);
    if (other.Step()) return Link::PlayerHasAnother;
    InsertIdentity(database_, provider, subject, playerId, displayName);
    transaction.Commit();
    return Link::Linked;
}

bool AccountStore::HasIdentity(std::string_view provider, std::string_view playerId) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT 1 FROM identities WHERE provider = ?1 AND player_id = ?2");
    read.Bind(1, provider).Bind(2, playerId);
    return read.Step();
}

std::string AccountStore::DisplayNameOf(std::string_view playerId) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT display_name FROM accounts WHERE player_id = ?1 UNION ALL "
                                  "SELECT display_name FROM identities WHERE player_id = ?1");
    read.Bind(1, playerId);
    return read.Step() ? read.Text(0) : std::string();
}

} // namespace Pelloran::Server::Accounts
