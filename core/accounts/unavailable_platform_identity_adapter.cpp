/*
 * Refuses to supply credentials and treats signing out as already done.
 */
#include "core/accounts/unavailable_platform_identity_adapter.h"

#include "core/accounts/google_sign_in_exception.h"

namespace Pelloran::Core::Accounts {

Platform::Task<Online::PlatformIdentityCredential>
UnavailablePlatformIdentityAdapter::AcquireCredentialAsync(Platform::CancellationToken) {
    throw GoogleSignInException("此裝置不支援這種登入方式。");
    // Never reached, but co_return makes this a coroutine, so the exception goes to the task's
    // promise.
    co_return Online::PlatformIdentityCredential{};
}

Platform::Task<void> UnavailablePlatformIdentityAdapter::SignOutAsync(Platform::CancellationToken) { co_return; }

} // namespace Pelloran::Core::Accounts
