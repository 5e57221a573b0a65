#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/accounts/platform_identity_adapter.h"
#include "platform/async/task.h"

namespace Pelloran::Screens::SignIn {

enum class GameAccountFormMode : int32_t { None = 0, Login = 1, Register = 2 };

// What the host shows on the sign-in screen and where the screen reports each intent. A missing
// callback makes its control do nothing.
struct LoginScreenContext {
    Core::Accounts::PlatformIdentityAvailability GoogleAvailability =
        Core::Accounts::PlatformIdentityAvailability::NotConfigured;
    Core::Accounts::PlatformIdentityAvailability AppleAvailability =
        Core::Accounts::PlatformIdentityAvailability::NotConfigured;
    std::string Feedback;
    bool Busy = false;
    GameAccountFormMode GameAccountMode = GameAccountFormMode::None;
    std::string GameAccountName;
    std::string GameAccountEmail;

    std::function<void()> SignInGoogle, SignInApple, OpenGameAccount, CloseGameAccount, ShowGameAccountLogin,
        ShowGameAccountRegister;
    // Missing: no resume button.
    std::function<void()> ResumeLogin;
    std::function<void(std::string account, std::string password)> LoginGameAccount;
    std::function<void(std::string account, std::string password, std::string confirmation, std::string email,
                       std::string code)>
        RegisterGameAccount;
    // Sends the code mail; the answer is shown under the code field.
    std::function<Platform::Task<std::string>(std::string account, std::string email)> SendRegistrationCode;
    std::function<int(std::string_view email)> EmailRetrySeconds;
    std::function<bool(std::string_view email)> EmailWasSent;
    std::function<bool(std::string_view email)> EmailSending;
};

} // namespace Pelloran::Screens::SignIn
