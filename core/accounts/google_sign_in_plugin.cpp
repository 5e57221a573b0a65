/*
 * Answers a sign-in from a configured development account, checking cancellation once on entry and
 * then availability before it issues a token.
 */
#include "core/accounts/google_sign_in_plugin.h"

namespace Pelloran::Core::Accounts {

Platform::Task<GoogleSignInOutcome> DesktopGoogleSignInPlugin::SignIn(std::string nonce,
                                                                      Platform::CancellationToken cancellation) {
    GoogleSignInOutcome outcome;
    if (cancellation.IsCancellationRequested()) {
        outcome.Cancelled = true;
        co_return outcome;
    }
    if (!Available()) {
        outcome.Message = NotAvailableMessage;
        co_return outcome;
    }
    outcome.Success = true;
    // Available() has just shown that the issuer is set; calling an empty std::function would
    // throw std::bad_function_call.
    outcome.IdToken = account_.IssueIdToken(nonce);
    outcome.UserId = account_.UserId;
    outcome.DisplayName = account_.DisplayName;
    signedIn_ = true;
    co_return outcome;
}

} // namespace Pelloran::Core::Accounts
