/*
 * Trades a server challenge for a Google credential in two steps: Post fetches a nonce, then the
 * plug-in signs in with that same nonce. Both travel in the returned credential beside the display
 * name. Refusals, missing data and a player's own cancel surface as GoogleSignInException with a
 * displayable message, while a fired cancellation token is checked after each wait and takes
 * precedence over whatever came back.
 */
#include "core/accounts/android_google_identity_adapter.h"

#include <nlohmann/json.hpp>

#include "core/accounts/google_sign_in_exception.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Accounts {

namespace {

// Strips every trailing slash, so "host//" becomes "host". ChallengeRoute begins with its own
// slash, and the joined address then has exactly one between them.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Yields an empty string for a missing key, a non-string value or a body that isn't an object.
// Text that failed to parse arrives as a discarded value and takes the same path, so callers need
// only test for empty.
std::string TextField(const nlohmann::json& body, const char* key) {
    if (!body.is_object()) return {};
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

AndroidGoogleIdentityAdapter::AndroidGoogleIdentityAdapter(std::string apiBaseUrl,
                                                           std::shared_ptr<IGoogleSignInPlugin> plugin,
                                                           std::shared_ptr<Online::IRemoteHttpTransport> transport)
    : apiBaseUrl_(WithoutTrailingSlash(std::move(apiBaseUrl))),
      plugin_(plugin ? std::move(plugin) : std::make_shared<DesktopGoogleSignInPlugin>()),
      transport_(transport ? std::move(transport) : std::make_shared<Online::RemoteHttpTransport>()) {}

PlatformIdentityAvailability AndroidGoogleIdentityAdapter::Availability() const {
    return plugin_->Available() ? PlatformIdentityAvailability::Ready : PlatformIdentityAvailability::NotConfigured;
}

Platform::Task<std::string> AndroidGoogleIdentityAdapter::Post(std::string url, std::string json,
                                                               std::optional<std::string> accessToken,
                                                               Platform::CancellationToken cancellation) {
    Online::RemoteHttpRequest request;
    request.Method = Online::RemoteHttpMethod::Post;
    request.Url = std::move(url);
    request.Body = std::move(json);
    request.Headers.push_back({"Accept", "application/json"});
    request.Headers.push_back({"Content-Type", "application/json"});
    // A token that is absent or only whitespace sends no Authorization header at all, rather than
    // a bare "Bearer ".
    if (accessToken) {
        const std::string token = Platform::Text::Trim(*accessToken);
        if (!token.empty()) request.Headers.push_back({"Authorization", "Bearer " + token});
    }
    const Online::RemoteHttpResponse response = co_await transport_->SendAsync(std::move(request), cancellation);
    // Checked before the status, so a call cancelled in flight ends as a cancellation and not as
    // an unreachable server.
    cancellation.ThrowIfCancellationRequested();
    if (response.StatusCode >= 200 && response.StatusCode < 300) co_return response.Body;
    std::string message;
    // Status 0 skips the body and gets UnreachableMessage. For other codes outside 200 to 299 the
    // body may not be JSON, so parsing runs with exceptions off: a 502 with an HTML page also ends
    // in UnreachableMessage.
    if (response.StatusCode != 0)
        message = Platform::Text::Trim(TextField(nlohmann::json::parse(response.Body, nullptr, false), "Message"));
    throw GoogleSignInException(message.empty() ? UnreachableMessage : message);
}

Platform::Task<Online::PlatformIdentityCredential>
AndroidGoogleIdentityAdapter::AcquireCredentialAsync(Platform::CancellationToken cancellation) {
    const std::string reply = co_await Post(apiBaseUrl_ + ChallengeRoute, "{}", std::nullopt, cancellation);
    const std::string nonce = Platform::Text::Trim(TextField(nlohmann::json::parse(reply, nullptr, false), "Nonce"));
    if (nonce.empty()) throw GoogleSignInException(NoNonceMessage);

    // The plug-in's own sign-in window has no cancellation of ours: tell it when ours fires.
    auto plugin = plugin_;
    // The callback holds its own reference to the plug-in, so it doesn't rely on this adapter
    // still existing when the token fires.
    const auto registration = cancellation.Register([plugin] { plugin->Cancel(); });
    const GoogleSignInOutcome outcome = co_await plugin->SignIn(nonce, cancellation);
    cancellation.ThrowIfCancellationRequested();
    if (outcome.Cancelled) throw GoogleSignInException(CancelledMessage);
    // Success alone isn't enough: without an ID token there is nothing to put in the credential,
    // so that outcome is refused too.
    if (!outcome.Success || outcome.IdToken.empty())
        throw GoogleSignInException(outcome.Message.empty() ? UnreachableMessage : outcome.Message);
    co_return Online::PlatformIdentityCredential{"google", outcome.IdToken, nonce, outcome.DisplayName};
}

Platform::Task<void> AndroidGoogleIdentityAdapter::SignOutAsync(Platform::CancellationToken) {
    plugin_->SignOut();
    co_return;
}

} // namespace Pelloran::Core::Accounts
