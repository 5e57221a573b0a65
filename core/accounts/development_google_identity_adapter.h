#pragma once

#include <string>

#include "core/accounts/google_identity_adapter.h"
#include "core/accounts/local_authentication_service.h"
#include "core/accounts/platform_identity_adapter.h"

namespace Pelloran::Core::Accounts {

// A development Google identity over the local session: "dev-google-" + the local player id. Its
// credential is made here, not by Google, so it is for the local backend only and never goes to the
// game server.
class DevelopmentGoogleIdentityAdapter final : public IGoogleIdentityAdapter, public IPlatformIdentityAdapter {
public:
    static constexpr const char* UserIdPrefix = "dev-google-";

    explicit DevelopmentGoogleIdentityAdapter(const IAuthenticationService& authentication)
        : authentication_(authentication) {}

    AccountLinkAvailability LinkAvailability() const override { return AccountLinkAvailability::DevelopmentPreview; }
    Platform::Task<GoogleIdentityResult> SignInAsync(Platform::CancellationToken cancellation) override;

    PlatformIdentityAvailability Availability() const override {
        return PlatformIdentityAvailability::DevelopmentPreview;
    }
    Platform::Task<Online::PlatformIdentityCredential>
    AcquireCredentialAsync(Platform::CancellationToken cancellation) override;
    Platform::Task<void> SignOutAsync(Platform::CancellationToken) override { co_return; }

private:
    const IAuthenticationService& authentication_;
};

} // namespace Pelloran::Core::Accounts
