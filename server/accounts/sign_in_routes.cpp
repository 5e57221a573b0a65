/*
 * Registers the HTTP handlers that create accounts, open, resume, watch and end sessions, and link
 * a Google identity, plus two groups of development routes. A typical handler parses the JSON
 * body, refuses bad fields with an error code, asks AccountStore or GoogleIdentityVerifier, and
 * lets AccessTokens issue the token that Envelope returns. An account comes about in two calls:
 * send-code mails a code, then register spends it. Handlers that limit requests share one
 * SignInLimits, so a lock that login causes is the one unlock lifts. The stores, the verifier and
 * the mailbox are held by reference or raw pointer and must outlive the router's handlers.
 */
#include "server/accounts/sign_in_routes.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/text.h"
#include "server/accounts/sign_in_limits.h"

namespace Pelloran::Server::Accounts {

namespace {

using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;

// Marks sessions opened by register and login. The Google link route demands this provider, and
// "/auth/identity" refuses it as a client's claim, so an outside identity cannot pass for a game
// account.
constexpr std::string_view GameAccountProvider = "game-account";

// A missing key and a value of another type both read as empty text: {"AccountName": 5} ends at
// the same name check as a body without the name. Handlers therefore need no type checks, but
// cannot tell the two cases apart.
std::string Field(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Compares whole parts and decodes nothing: "a=2&watch=1" has "watch=1", while "watch=10" and
// "watch=%31" do not.
bool QueryHas(std::string_view query, std::string_view pair) {
    for (const auto& part : Platform::Text::Split(query, '&'))
        if (part == pair) return true;
    return false;
}

// Both bounds are inclusive and count bytes. The ranges are spelled out so that the locale plays
// no part, and each byte of a non-ASCII UTF-8 character fails them; text that passes has as many
// characters as bytes.
bool AsciiLettersOrDigits(std::string_view text, size_t low, size_t high) {
    if (text.size() < low || text.size() > high) return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool IsValidAccountName(std::string_view name) { return AsciiLettersOrDigits(name, 4, 20); }
// Handlers trim names but not passwords before the check, so a password with a space at its end is
// refused at registration instead of being silently changed.
bool IsValidPassword(std::string_view password) { return AsciiLettersOrDigits(password, 8, 64); }

// The views are copied into the JSON while the reply is built, so a caller may pass the temporary
// string that SignIn returns.
HttpReply Envelope(std::string_view playerId, std::string_view token, std::string_view displayName,
                   std::string_view provider) {
    return HttpReply::Json(
        200,
        {{"Success", true},
         {"ErrorCode", ""},
         {"Message", ""},
         {"Session",
          {{"PlayerId", playerId}, {"AccessToken", token}, {"DisplayName", displayName}, {"Provider", provider}}}});
}

// The body shared by the code routes and the 429 replies. retryAfter is in seconds: 0 beside an
// error that waiting does not cure, the remaining wait beside a limit, and the resend interval
// beside a success.
json CodeReply(bool success, std::string_view code, std::string_view message, int64_t retryAfter) {
    return {{"Success", success}, {"ErrorCode", code}, {"Message", message}, {"RetryAfterSeconds", retryAfter}};
}

// Has the same 401 status as NotSignedIn; the Replaced flag and the code let a client tell a
// session taken over by another sign-in from one that is merely gone.
HttpReply ReplacedReply() {
    return HttpReply::Json(401, {{"Success", false},
                                 {"Replaced", true},
                                 {"ErrorCode", "session-replaced"},
                                 {"Message", "This account signed in on another device."}});
}

HttpReply NotSignedIn() { return HttpReply::Error(401, "not-authenticated", "Sign in first."); }

HttpReply TooMany(const SignInLimits::Refusal& refusal) {
    return HttpReply::Json(429, CodeReply(false, refusal.ErrorCode, refusal.Message, refusal.RetryAfterSeconds));
}

HttpReply CodeLimited(int64_t wait) {
    // A refusal with its wait is a reply, not a failed call, so the client can count down.
    return HttpReply::Json(200, CodeReply(false, "code-rate-limited", "Wait before asking for another code.", wait));
}

} // namespace

// The handlers run long after this call returns. They copy options, but its Mailbox stays a raw
// pointer to the caller's object.
void AddSignInRoutes(Http::Router& router, AccountStore& accounts, Auth::AccessTokens& tokens,
                     GoogleIdentityVerifier& google, SignInOptions options) {
    // One limiter for the handlers that capture it, kept alive by their shared pointers. With one
    // limiter per handler, unlock would clear a lock that login never sees. It takes its time from
    // the account store, so limits and the store follow one clock.
    auto limits = std::make_shared<SignInLimits>([&accounts] { return accounts.Now(); });

    router.Add("POST", "/auth/game-account/send-code", [&accounts, options, limits](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Json(400, CodeReply(false, "invalid-json", "The body is not a JSON object.", 0));
        const std::string account = Platform::Text::Trim(Field(*body, "AccountName"));
        // Register normalizes the address the same way, so a code granted here is looked up under
        // the same spelling there.
        const std::string email = AccountStore::NormalizeEmail(Field(*body, "Email"));
        if (!IsValidAccountName(account))
            return HttpReply::Json(400,
                                   CodeReply(false, "invalid-account", "Account names are 4-20 letters or digits.", 0));
        if (!AccountStore::IsValidEmail(email))
            return HttpReply::Json(400, CodeReply(false, "invalid-email", "The e-mail address is not valid.", 0));
        // Has to come before Deliver, which dereferences the pointer.
        if (!options.Mailbox)
            return HttpReply::Json(503, CodeReply(false, "email-not-configured", "This server sends no e-mail.", 0));
        // An early answer that spares the player a useless code. It reserves nothing: the name can
        // still be taken before register runs, which is why register reports "account-exists" as
        // well.
        if (accounts.Find(account))
            return HttpReply::Json(409, CodeReply(false, "account-exists", "That account name is taken.", 0));
        // Comes after the other refusals, so a mistyped address or a taken name does not reach the
        // limiter. A result above 0 is the wait: 42 gives status 200 with Success false and
        // RetryAfterSeconds 42, and no code is granted.
        if (const int64_t wait = limits->AdmitCode(email, request.RemoteAddress); wait > 0) return CodeLimited(wait);
        options.Mailbox->Deliver(email, accounts.GrantCode(email, account));
        // The game shows this reply's text as it stands, so it is written in the game's source language,
        // which its tables translate.
        return HttpReply::Json(200,
                               CodeReply(true, "", "驗證碼寄至你的信箱，10 分鐘內有效。", SignInLimits::ResendSeconds));
    });

    // The same answer whether or not the account exists or is locked, so it tells no one either.
    router.Add("POST", "/auth/game-account/unlock/send-code", [&accounts, options, limits](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Json(400, CodeReply(false, "invalid-json", "The body is not a JSON object.", 0));
        const std::string account = Platform::Text::Trim(Field(*body, "AccountName"));
        if (!IsValidAccountName(account))
            return HttpReply::Json(400,
                                   CodeReply(false, "invalid-account", "Account names are 4-20 letters or digits.", 0));
        if (!options.Mailbox)
            return HttpReply::Json(503, CodeReply(false, "email-not-configured", "This server sends no e-mail.", 0));
        // The result may be empty and is not answered as an error; the lines below carry both
        // cases to the same reply.
        const auto found = accounts.Find(account);
        const std::string key = AccountStore::AccountKey(account);
        // A name without an account is limited under a made-up address built from its key. Without
        // it, asking again and again would bring a wait for existing names alone and so give them
        // away.
        const std::string address = found ? found->Email : "account:" + key;
        if (const int64_t wait = limits->AdmitCode(address, request.RemoteAddress); wait > 0) return CodeLimited(wait);
        // Only a locked account gets a letter. The test of found comes first because the rest
        // reads its address. An unlocked or unknown account falls through to the reply below,
        // which is worded to fit each case.
        if (found && limits->Locked(key)) options.Mailbox->Deliver(found->Email, accounts.GrantCode(found->Email, key));
        return HttpReply::Json(200, CodeReply(true, "", "When the account is locked, a code went to its address.",
                                              SignInLimits::ResendSeconds));
    });

    router.Add("POST", "/auth/game-account/unlock", [&accounts, limits](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        const std::string account = Platform::Text::Trim(Field(*body, "AccountName"));
        const std::string code = Platform::Text::Trim(Field(*body, "VerificationCode"));
        // A malformed name is not looked up. It ends in the same "invalid-code" reply as an
        // unknown account or a code that is not six bytes long, so the reply does not say which of
        // them was wrong.
        const auto found = IsValidAccountName(account) ? accounts.Find(account) : std::nullopt;
        if (!found || code.size() != 6) return HttpReply::Error(400, "invalid-code", "The code is wrong or was used.");
        // The address comes from the stored account, not from the request, so a code has to belong
        // to the mailbox on record. Spent is the one result that leaves the switch; the other two
        // return.
        switch (accounts.SpendCode(account, found->Email, code)) {
        case AccountStore::CodeCheck::InvalidCode:
            return HttpReply::Error(400, "invalid-code", "The code is wrong or was used.");
        case AccountStore::CodeCheck::CodeExpired:
            return HttpReply::Error(400, "code-expired", "The code has expired; ask for a new one.");
        case AccountStore::CodeCheck::Spent: break;
        }
        // Login counts its guesses under this same key, so both sides must build it with
        // AccountKey. Unlocking opens no session: the player still has to log in.
        limits->Unlock(AccountStore::AccountKey(account));
        return HttpReply::Json(200, {{"Success", true}, {"Unlocked", true}, {"ErrorCode", ""}, {"Message", ""}});
    });

    router.Add("POST", "/auth/game-account/register", [&accounts, &tokens, options](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        const std::string account = Platform::Text::Trim(Field(*body, "AccountName"));
        // Taken as sent, without trimming, since the hash must cover exactly what the player will
        // type at login.
        const std::string password = Field(*body, "Password");
        const std::string email = AccountStore::NormalizeEmail(Field(*body, "Email"));
        const std::string code = Platform::Text::Trim(Field(*body, "VerificationCode"));
        if (!IsValidAccountName(account))
            return HttpReply::Error(400, "invalid-account", "Account names are 4-20 letters or digits.");
        if (!IsValidPassword(password))
            return HttpReply::Error(400, "invalid-password", "Passwords are 8-64 letters or digits.");
        // The confirmation is optional. If it is sent as something other than text, Field yields
        // an empty string, which cannot equal a password that has just passed the 8-byte minimum.
        if (body->contains("ConfirmPassword") && Field(*body, "ConfirmPassword") != password)
            return HttpReply::Error(400, "password-mismatch", "The two passwords differ.");
        if (!AccountStore::IsValidEmail(email))
            return HttpReply::Error(400, "invalid-email", "The e-mail address is not valid.");
        // A cheap length test ahead of the costly hash: a code of 5 or 7 bytes is refused without
        // hashing anything.
        if (code.size() != 6) return HttpReply::Error(400, "invalid-code", "The code is wrong or was used.");
        // The slow hash runs before the database lock is taken.
        const auto hash = PasswordHash::Create(password, options.PasswordIterations);
        // The store judges the name and the code together here. The free name seen by send-code
        // may be gone by now, and outcome.PlayerId is used only after Created.
        const auto outcome = accounts.Register(account, email, code, hash);
        switch (outcome.Result) {
        case AccountStore::Registration::AccountExists:
            return HttpReply::Error(409, "account-exists", "That account name is taken.");
        case AccountStore::Registration::InvalidCode:
            return HttpReply::Error(400, "invalid-code", "The code is wrong or was used.");
        case AccountStore::Registration::CodeExpired:
            return HttpReply::Error(400, "code-expired", "The code has expired; ask for a new one.");
        case AccountStore::Registration::Created: break;
        }
        // Registration signs the player in at once, so no login call has to follow. The display
        // name in this answer is the account name as typed, after trimming.
        return Envelope(outcome.PlayerId, tokens.SignIn(outcome.PlayerId, GameAccountProvider), account,
                        GameAccountProvider);
    });

    router.Add("POST", "/auth/game-account/login", [&accounts, &tokens, options, limits](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        const std::string account = Platform::Text::Trim(Field(*body, "AccountName"));
        const std::string password = Field(*body, "Password");
        const bool validName = IsValidAccountName(account);
        // Unknown names are counted too, so a wait does not tell which names exist; names that can never
        // be an account share one key.
        const std::string key = validName ? AccountStore::AccountKey(account) : std::string();
        // A refused guess is not checked at all, the right password included.
        if (const auto refusal = limits->AdmitLogin(key, request.RemoteAddress)) return TooMany(*refusal);
        // A name that fails the format check skips the lookup but still goes through the decoy
        // hash below.
        const auto found = validName ? accounts.Find(account) : std::nullopt;
        // An unknown name costs a hash too, so the answer's time does not tell which names exist.
        static const PasswordHash Decoy = PasswordHash::Create("decoy-password", options.PasswordIterations);
        // The comma operator runs the decoy hash, drops its result and yields false, so no
        // password can match an unknown name. Decoy is made once, during the first login request
        // that gets this far, and keeps the iteration count in force at that moment.
        const bool matches = found ? found->Password.Matches(password) : (Decoy.Matches(password), false);
        // One reply for both failures, so the text does not tell a wrong password from an unknown
        // name.
        if (!found || !matches) return HttpReply::Error(401, "invalid-login", "Wrong account name or password.");
        // Must be given the same key and address as AdmitLogin, and only after the password
        // matched; reported earlier, a wrong guess would count as a success.
        limits->LoginSucceeded(key, request.RemoteAddress);
        return Envelope(found->PlayerId, tokens.SignIn(found->PlayerId, GameAccountProvider), found->DisplayName,
                        GameAccountProvider);
    });

    router.Add("POST", "/auth/identity", [&accounts, &tokens, &google, options](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        // Lowercasing makes "Google" and "google" one provider and keeps "Game-Account" from
        // slipping past the comparison with the reserved name below.
        const std::string provider = Platform::Text::ToLowerInvariant(Platform::Text::Trim(Field(*body, "Provider")));
        const std::string token = Field(*body, "IdentityToken");
        std::string displayName = Platform::Text::Trim(Field(*body, "DisplayName"));
        if (provider.empty() || provider.size() > 32 || provider == GameAccountProvider || token.empty() ||
            token.size() > 4096)
            return HttpReply::Error(401, "invalid-credential", "The sign-in credential is not valid.");
        // Filled by one of the two accepting branches below; the third returns, so
        // PlayerForIdentity is not reached without a credential that was accepted.
        std::string subject;
        // The "dev-" prefix picks the branch, even for Google. With provider "google", the token
        // "dev-7" skips Verify: a server with a mailbox takes "dev-7" itself as the subject, and
        // one without a mailbox answers 401. Another provider with an ordinary token also ends at
        // the 401.
        if (provider == "google" && !Platform::Text::StartsWith(token, "dev-")) {
            const auto verified = google.Verify(token, Field(*body, "Nonce"));
            if (!verified) return HttpReply::Error(401, "invalid-credential", "The Google sign-in did not verify.");
            subject = verified->Subject;
            // A name from the verified credential outranks the one the client wrote in the body;
            // the client's name remains when the credential has none.
            if (!verified->DisplayName.empty()) displayName = verified->DisplayName;
        } else if (options.Mailbox && Platform::Text::StartsWith(token, "dev-") && token.size() <= 128) {
            // Only a development server takes an identity on its word.
            subject = token;
        } else {
            return HttpReply::Error(401, "invalid-credential", "This server cannot verify that sign-in.");
        }
        // The limit is in bytes: a name of 64 stays and one of 65 is replaced whole. Cutting it
        // instead could split a UTF-8 character.
        if (displayName.empty() || displayName.size() > 64) displayName = "Player";
        const std::string playerId = accounts.PlayerForIdentity(provider, subject, displayName);
        // The name is read back from the store, so the answer shows what the store holds for this
        // player, whatever name came with the request.
        return Envelope(playerId, tokens.SignIn(playerId, provider), accounts.DisplayNameOf(playerId), provider);
    });

    router.Add("POST", "/auth/game-account/google/challenge", [&google, limits](HttpRequest& request) {
        // One client's flood waits on its own, before it can fill the table every sign-in shares.
        if (const int64_t wait = limits->AdmitChallenge(request.RemoteAddress); wait > 0)
            return TooMany({"challenge-rate-limited", "Too many Google sign-ins from here; wait a little.", wait});
        // An empty result means the shared table is full, a state other clients may have caused.
        // It is answered with 503 and "busy", unlike the 429 for this client's own flood.
        const auto nonce = google.NewNonce();
        if (!nonce) return HttpReply::Error(503, "busy", "Too many sign-ins are open; try again shortly.");
        return HttpReply::Json(200, {{"Success", true},
                                     {"Nonce", *nonce},
                                     {"ExpiresInSeconds", int64_t{GoogleIdentityVerifier::NonceLifetimeSeconds}}});
    });

    router.Add("GET", "/auth/game-account/google/status", [&accounts, &tokens](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotSignedIn();
        return HttpReply::Json(200, {{"Success", true}, {"Linked", accounts.HasIdentity("google", *player)}});
    });

    router.Add("POST", "/auth/game-account/google/link", [&accounts, &tokens, &google](HttpRequest& request) {
        const auto bearer = Auth::AccessTokens::BearerToken(request.Header("Authorization"));
        // Uses Find and not PlayerOf because the provider is needed too. The session is checked
        // before the body is parsed, so a caller who is not signed in gets 401 even with broken
        // JSON.
        const auto session = bearer ? tokens.Find(*bearer) : std::nullopt;
        if (!session || session->Status != Auth::AccessTokens::State::Active) return NotSignedIn();
        // Tokens from AccessTokens::Grant have an empty provider and are refused here as well.
        if (session->Provider != GameAccountProvider)
            return HttpReply::Error(403, "game-account-required", "Sign in with a game account to link Google.");
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        if (Platform::Text::ToLowerInvariant(Platform::Text::Trim(Field(*body, "Provider"))) != "google")
            return HttpReply::Error(400, "invalid-credential", "Only a Google credential links here.");
        const auto verified = google.Verify(Field(*body, "IdentityToken"), Field(*body, "Nonce"));
        if (!verified) return HttpReply::Error(401, "invalid-credential", "The Google sign-in did not verify.");
        // The player comes from the session, not from the body, so a caller can link Google to no
        // account but their own. The two conflicts get separate codes: the Google identity belongs
        // to someone else, or this player already has a different one.
        switch (accounts.LinkIdentity("google", verified->Subject, session->PlayerId, verified->DisplayName)) {
        case AccountStore::Link::LinkedElsewhere:
            return HttpReply::Error(409, "google-linked-elsewhere", "That Google account belongs to another player.");
        case AccountStore::Link::PlayerHasAnother:
            return HttpReply::Error(409, "already-linked", "This account is linked to another Google account.");
        case AccountStore::Link::Linked: break;
        }
        return HttpReply::Json(200, {{"Success", true}, {"Linked", true}, {"ErrorCode", ""}, {"Message", ""}});
    });

    router.Add("POST", "/auth/game-account/resume", [&accounts, &tokens](HttpRequest& request) {
        const auto bearer = Auth::AccessTokens::BearerToken(request.Header("Authorization"));
        const auto session = bearer ? tokens.Find(*bearer) : std::nullopt;
        // Answered before the rotation, which would fail for a replaced token too and report it as
        // a plain "session-expired".
        if (session && session->Status == Auth::AccessTokens::State::Replaced) return ReplacedReply();
        const bool newClient = QueryHas(request.Query, "newClient=1");
        // A session without a provider came from Grant and is not resumed. Rotate checks the state
        // again under its own lock, so a token that another request rotated since Find yields
        // nothing and ends in the 401 below.
        const auto next = session && !session->Provider.empty() ? tokens.Rotate(*bearer, newClient) : std::nullopt;
        if (!next) return HttpReply::Error(401, "session-expired", "The session has ended; sign in again.");
        // Player and provider carry over from the old token; a resumed game-account session can
        // still link Google.
        return Envelope(session->PlayerId, *next, accounts.DisplayNameOf(session->PlayerId), session->Provider);
    });

    router.Add("GET", "/auth/game-account/status", [&accounts, &tokens](HttpRequest& request) {
        const auto bearer = Auth::AccessTokens::BearerToken(request.Header("Authorization"));
        if (!bearer) return NotSignedIn();
        auto session = tokens.Find(*bearer);
        // Watching holds the answer until the session changes, but under the client's 3 s of extra wait.
        const Http::HoldSlot hold;
        // Without a slot the request is answered at once from the first lookup, as it is without
        // "watch=1". The slot object lives until the handler returns and so spans the whole wait.
        if (hold && session && session->Status == Auth::AccessTokens::State::Active &&
            QueryHas(request.Query, "watch=1")) {
            // Polls about every 100 ms, at most some 25 times. The time is tested before each
            // sleep, so the wait can run one nap over, to roughly 2.6 s. The steady clock keeps a
            // change of the system time from stretching it.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
            while (std::chrono::steady_clock::now() < until && !request.ServerStopping()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                // Overwrites the first result, so the checks after the loop judge the latest
                // state. Find holds the database lock during the lookup alone, not during the
                // sleep.
                session = tokens.Find(*bearer);
                if (!session || session->Status != Auth::AccessTokens::State::Active) break;
            }
        }
        // Has to precede the next check: a replaced session is not active either, and would
        // otherwise get the plain "Sign in first."
        if (session && session->Status == Auth::AccessTokens::State::Replaced) return ReplacedReply();
        if (!session || session->Status != Auth::AccessTokens::State::Active) return NotSignedIn();
        return HttpReply::Json(
            200, {{"Success", true},
                  {"Replaced", false},
                  {"Settled", false},
                  {"PendingInvites", 0},
                  {"Player",
                   {{"PlayerId", session->PlayerId}, {"DisplayName", accounts.DisplayNameOf(session->PlayerId)}}}});
    });

    router.Add("POST", "/auth/game-account/logout", [&tokens](HttpRequest& request) {
        const auto bearer = Auth::AccessTokens::BearerToken(request.Header("Authorization"));
        // Revoke reports false for a token that is no longer active, so a second logout with the
        // same token gets 401.
        if (!bearer || !tokens.Revoke(*bearer)) return NotSignedIn();
        return HttpReply::Json(200, {{"Success", true}, {"Replaced", false}});
    });
}

void AddMailboxRoutes(Http::Router& router, DevelopmentMailbox& mailbox) {
    router.Add("POST", "/dev/mailbox", [&mailbox](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        // The same normalization as in send-code, so a different spelling of the address still
        // finds its letter.
        const std::string email = AccountStore::NormalizeEmail(Field(*body, "Email"));
        const auto letter = mailbox.Newest(email);
        if (!letter) return HttpReply::Error(404, "no-mail", "Nothing was sent to that address.");
        return HttpReply::Json(200,
                               {{"Success", true}, {"Email", email}, {"Code", letter->Code}, {"Count", letter->Count}});
    });
}

void AddGoogleStandInRoutes(Http::Router& router, GoogleIdentityVerifier& google) {
    router.Add("POST", "/dev/google/id-token", [&google](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        // Not trimmed, and measured in bytes. A missing DisplayName or Nonce does not stop the
        // request; it reaches the minting call as empty text.
        const std::string subject = Field(*body, "Subject");
        if (subject.empty() || subject.size() > 255)
            return HttpReply::Error(400, "invalid-subject", "Subject must be 1 to 255 bytes.");
        return HttpReply::Json(200, {{"Success", true},
                                     {"IdToken", google.MintDevelopmentToken(subject, Field(*body, "DisplayName"),
                                                                             Field(*body, "Nonce"))}});
    });
}

} // namespace Pelloran::Server::Accounts
