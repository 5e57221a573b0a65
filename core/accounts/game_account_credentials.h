#pragma once

#include <string>

namespace Pelloran::Core::Accounts {

// What the player typed into the game-account form. The secrets live only as long as one sign-in.
struct GameAccountCredentials {
    std::string AccountName;
    std::string Password;
    std::string ConfirmPassword;
    std::string Email;
    std::string VerificationCode;

    // Overwrites the password, its confirmation and the code before the memory is given back.
    void ClearSecrets();
};

} // namespace Pelloran::Core::Accounts
