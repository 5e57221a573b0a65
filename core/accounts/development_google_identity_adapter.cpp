/*
 * Builds a Google-like identity from the current local session, without any network call.
 * SignInAsync reports a missing session as an unsuccessful result, and AcquireCredentialAsync
 * reuses it but turns that result into an exception.
 */
#include "core/accounts/development_google_identity_adapter.h"

#include "core/accounts/google_sign_in_exception.h"

namespace Pelloran::Core::Accounts {

AccountLinkAvailability ToAccountLinkAvailability(PlatformIdentityAvailability availability) {
    switch (availability) {
    case PlatformIdentityAvailability::Ready: return AccountLinkAvailability::Ready;
    case PlatformIdentityAvailability::DevelopmentPreview: return AccountLinkAvailability::DevelopmentPreview;
    case PlatformIdentityAvailability::NotSupported:
    case PlatformIdentityAvailability::NotConfigured: break;
    }
    return AccountLinkAvailability::NotConfigured;
}

Platform::Task<GoogleIdentityResult>
DevelopmentGoogleIdentityAdapter::SignInAsync(Platform::CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    const LocalAuthenticationSession& session = authentication_.CurrentSession();
    GoogleIdentityResult result;
    // An empty player id means no local identity exists yet. Going on would give every such caller
    // the bare prefix as its user id.
    if (session.PlayerId.empty()) {
        result.Message = "尚未建立本機身分，無法綁定 Google。";
        co_return result;
    }
    result.Success = true;
    result.ProviderUserId = UserIdPrefix + session.PlayerId;
    result.DisplayName = session.DisplayName;
    result.IsDevelopmentIdentity = true;
    co_return result;
}

Platform::Task<Online::PlatformIdentityCredential>
DevelopmentGoogleIdentityAdapter::AcquireCredentialAsync(Platform::CancellationToken cancellation) {
    const GoogleIdentityResult result = co_await SignInAsync(cancellation);
    if (!result.Success) throw GoogleSignInException(result.Message);
    // The prefixed user id takes the place of an ID token and the fixed word "development" that of
    // a nonce.
    co_return Online::PlatformIdentityCredential{"google", result.ProviderUserId, "development", result.DisplayName};
}

} // namespace Pelloran::Core::Accounts
