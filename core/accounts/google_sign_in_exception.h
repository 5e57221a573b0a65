#pragma once

#include <stdexcept>
#include <string>

namespace Pelloran::Core::Accounts {

// A sign-in failure whose message is meant for the player.
class GoogleSignInException : public std::runtime_error {
public:
    explicit GoogleSignInException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Pelloran::Core::Accounts
