#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Accounts {

// What the device's Google sign-in answered for one nonce.
struct GoogleSignInOutcome {
    bool Success = false;
    bool Cancelled = false;
    // The Google ID token bound to the nonce; never logged.
    std::string IdToken;
    std::string UserId;
    std::string DisplayName;
    // Why it failed, for the player.
    std::string Message;
};

// The device's Google sign-in: "signIn" for a server nonce, "signOut", "cancel".
class IGoogleSignInPlugin {
public:
    virtual ~IGoogleSignInPlugin() = default;
    virtual bool Available() const = 0;
    virtual Platform::Task<GoogleSignInOutcome> SignIn(std::string nonce, Platform::CancellationToken cancellation) = 0;
    virtual void SignOut() = 0;
    virtual void Cancel() = 0;
};

// A Google account set up for development and tests. The token issuer makes the ID token for a
// nonce in the form the development server verifies; the desktop has no Google account of its own.
struct DevelopmentGoogleAccount {
    std::string UserId;
    std::string DisplayName;
    std::function<std::string(std::string_view nonce)> IssueIdToken;
};

// The desktop's stand-in: not available on this device, unless a development account is set up.
class DesktopGoogleSignInPlugin final : public IGoogleSignInPlugin {
public:
    static constexpr const char* NotAvailableMessage = "此裝置無法使用 Google 登入。";

    DesktopGoogleSignInPlugin() = default;
    explicit DesktopGoogleSignInPlugin(DevelopmentGoogleAccount account) : account_(std::move(account)) {}

    bool Available() const override { return static_cast<bool>(account_.IssueIdToken); }
    Platform::Task<GoogleSignInOutcome> SignIn(std::string nonce, Platform::CancellationToken cancellation) override;
    void SignOut() override { signedIn_ = false; }
    void Cancel() override {}
    bool SignedIn() const { return signedIn_; }

private:
    DevelopmentGoogleAccount account_;
    bool signedIn_ = false;
};

} // namespace Pelloran::Core::Accounts
