#pragma once

#include <string>

#include "core/accounts/platform_identity_adapter.h"

namespace Pelloran::Core::Accounts {

// A platform whose sign-in this device does not offer: it says so and never signs in.
class UnavailablePlatformIdentityAdapter final : public IPlatformIdentityAdapter {
public:
    UnavailablePlatformIdentityAdapter(std::string provider, PlatformIdentityAvailability availability)
        : provider_(std::move(provider)), availability_(availability) {}

    const std::string& Provider() const { return provider_; }
    PlatformIdentityAvailability Availability() const override { return availability_; }
    // Raises GoogleSignInException "此裝置不支援這種登入方式。".
    Platform::Task<Online::PlatformIdentityCredential>
    AcquireCredentialAsync(Platform::CancellationToken cancellation) override;
    Platform::Task<void> SignOutAsync(Platform::CancellationToken cancellation) override;

private:
    std::string provider_;
    PlatformIdentityAvailability availability_;
};

} // namespace Pelloran::Core::Accounts
