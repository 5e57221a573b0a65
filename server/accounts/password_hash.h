#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pelloran::Server::Accounts {

// A password as the database keeps it: PBKDF2-HMAC-SHA256 over a random salt, never the password.
struct PasswordHash {
    // Raised for new hashes only; each row keeps the count it was made with.
    static constexpr int64_t Iterations = 600000;

    std::string SaltHex;
    std::string HashHex;
    int64_t IterationCount = Iterations;

    // A fresh 16-byte salt from the system's secure source.
    static PasswordHash Create(std::string_view password, int64_t iterations = Iterations);
    // Whether the password gives this hash; compared in constant time.
    bool Matches(std::string_view password) const;
};

} // namespace Pelloran::Server::Accounts
