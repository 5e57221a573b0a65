#include "server/accounts/development_mailbox.h"

namespace Pelloran::Server::Accounts {

void DevelopmentMailbox::Deliver(const std::string& email, const std::string& code) {
    std::lock_guard lock(mutex_);
    auto& letter = letters_[email];
    letter.Code = code;
    ++letter.Count;
}

std::optional<DevelopmentMailbox::Letter> DevelopmentMailbox::Newest(const std::string& email) const {
    std::lock_guard lock(mutex_);
    const auto it = letters_.find(email);
    if (it == letters_.end()) return std::nullopt;
    return it->second;
}

} // namespace Pelloran::Server::Accounts
