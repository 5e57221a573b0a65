#pragma once

#include "server/accounts/account_store.h"
#include "server/accounts/development_mailbox.h"
#include "server/accounts/google_identity_verifier.h"
#include "server/auth/access_tokens.h"
#include "server/http/router.h"

namespace Pelloran::Server::Accounts {

struct SignInOptions {
    // Codes go to this mailbox and "dev-" identity tokens sign in; none: no mail service and only
    // verified identities (send-code answers 503 "email-not-configured").
    DevelopmentMailbox* Mailbox = nullptr;
    // The cost of new password hashes.
    int64_t PasswordIterations = PasswordHash::Iterations;
};

// The sign-in routes (the design is in the README's server section):
// POST "/auth/game-account/send-code", "/auth/game-account/register", "/auth/game-account/login",
// "/auth/game-account/unlock/send-code", "/auth/game-account/unlock", "/auth/identity",
// "/auth/game-account/resume", "/auth/game-account/logout"; GET "/auth/game-account/status"; the Google
// challenge, link status and link. Login guesses, codes and challenges are limited per client address
// (HttpRequest::RemoteAddress) and guesses per account too (SignInLimits). Every session answer is an envelope
// {`Success`, `Session`
// {`PlayerId`, `AccessToken`, `DisplayName`, `Provider`}}.
void AddSignInRoutes(Http::Router& router, AccountStore& accounts, Auth::AccessTokens& tokens,
                     GoogleIdentityVerifier& google, SignInOptions options);

// Development: POST "/dev/mailbox" with {`Email`} → {`Success`, `Email`, `Code`, `Count`}, the newest
// code mailed to the address (404 "no-mail").
void AddMailboxRoutes(Http::Router& router, DevelopmentMailbox& mailbox);

// Development: POST "/dev/google/id-token" with {`Nonce`, `Subject`, `DisplayName`} → {`Success`,
// `IdToken`}, the stand-in Google ID token that the desktop's Google sign-in hands back.
void AddGoogleStandInRoutes(Http::Router& router, GoogleIdentityVerifier& google);

} // namespace Pelloran::Server::Accounts
