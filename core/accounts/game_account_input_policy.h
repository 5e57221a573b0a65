#pragma once

#include <string>

#include "core/accounts/game_account_credentials.h"

namespace Pelloran::Core::Accounts {

// The form's rules, checked before anything is sent; the server checks the same again.
struct GameAccountInputPolicy {
    static constexpr size_t MinAccountLength = 4;
    static constexpr size_t MaxAccountLength = 20;
    static constexpr size_t MinPasswordLength = 8;
    static constexpr size_t MaxPasswordLength = 64;

    // The first rule the credentials break, as the player's message; empty when they pass. When
    // registering, the confirmation must equal the password byte for byte.
    static std::string Validate(const GameAccountCredentials& credentials, bool registration);

    // 4 to 20 ASCII letters or digits.
    static bool IsValidAccountName(const std::string& accountName);
    // 8 to 64 ASCII letters or digits.
    static bool IsValidPassword(const std::string& password);
};

} // namespace Pelloran::Core::Accounts
