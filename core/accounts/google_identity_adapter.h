#pragma once

#include <cstdint>
#include <string>

#include "core/accounts/platform_identity_adapter.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Accounts {

// Whether the Google account of a profile can be linked here. A sign-in adapter's availability maps
// onto it: Ready and DevelopmentPreview as they are, NotSupported and NotConfigured as NotConfigured.
enum class AccountLinkAvailability : int32_t { Ready = 0, DevelopmentPreview = 1, NotConfigured = 2 };

AccountLinkAvailability ToAccountLinkAvailability(PlatformIdentityAvailability availability);

// The answer of a Google sign-in made to link the account.
struct GoogleIdentityResult {
    bool Success = false;
    std::string ProviderUserId;
    std::string DisplayName;
    bool IsDevelopmentIdentity = false;
    std::string Message;
};

// The Google sign-in an account link uses.
class IGoogleIdentityAdapter {
public:
    virtual ~IGoogleIdentityAdapter() = default;
    virtual AccountLinkAvailability LinkAvailability() const = 0;
    // Never raises for a refused sign-in: the result says why.
    virtual Platform::Task<GoogleIdentityResult> SignInAsync(Platform::CancellationToken cancellation) = 0;
};

} // namespace Pelloran::Core::Accounts
