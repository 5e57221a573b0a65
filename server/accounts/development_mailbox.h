#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Pelloran::Server::Accounts {

// Where codes go when the server runs with --dev-accounts: kept in memory for tests and local
// play to read back, never written to a log or a file.
class DevelopmentMailbox final {
public:
    struct Letter {
        std::string Code;
        int64_t Count = 0;
    };
    void Deliver(const std::string& email, const std::string& code);
    // The newest code sent to the address, and how many were sent to it.
    std::optional<Letter> Newest(const std::string& email) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Letter> letters_;
};

} // namespace Pelloran::Server::Accounts
