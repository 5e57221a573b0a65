#pragma once

#include <cstdint>

#include "core/online/platform_identity_credential.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Accounts {

enum class PlatformIdentityAvailability : int32_t {
    Ready = 0,
    DevelopmentPreview = 1,
    NotSupported = 2,
    NotConfigured = 3
};

// One platform's sign-in (Google, Apple, ...): a credential for the game server's sign-in.
class IPlatformIdentityAdapter {
public:
    virtual ~IPlatformIdentityAdapter() = default;
    virtual PlatformIdentityAvailability Availability() const = 0;
    // Raises GoogleSignInException (a message for the player) or OperationCancelledError.
    virtual Platform::Task<Online::PlatformIdentityCredential>
    AcquireCredentialAsync(Platform::CancellationToken cancellation) = 0;
    virtual Platform::Task<void> SignOutAsync(Platform::CancellationToken cancellation) = 0;
};

} // namespace Pelloran::Core::Accounts
