#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/accounts/google_sign_in_plugin.h"
#include "core/accounts/platform_identity_adapter.h"
#include "core/online/remote_http_transport.h"

namespace Pelloran::Core::Accounts {

// Google sign-in for the game server: a nonce from the server's challenge, then the device's Google
// sign-in for that nonce. On the desktop the device's sign-in is the stand-in plug-in, so this
// reports NotConfigured unless a development account was set up.
class AndroidGoogleIdentityAdapter final : public IPlatformIdentityAdapter {
public:
    static constexpr const char* ChallengeRoute = "/auth/game-account/google/challenge";
    static constexpr const char* NoNonceMessage = "登入伺服器未提供驗證碼。";
    static constexpr const char* UnreachableMessage = "無法連線登入服務，請稍後再試。";
    static constexpr const char* CancelledMessage = "已取消 Google 登入。";

    explicit AndroidGoogleIdentityAdapter(std::string apiBaseUrl, std::shared_ptr<IGoogleSignInPlugin> plugin = nullptr,
                                          std::shared_ptr<Online::IRemoteHttpTransport> transport = nullptr);

    PlatformIdentityAvailability Availability() const override;
    // Provider "google", the ID token and the server's nonce.
    Platform::Task<Online::PlatformIdentityCredential>
    AcquireCredentialAsync(Platform::CancellationToken cancellation) override;
    Platform::Task<void> SignOutAsync(Platform::CancellationToken cancellation) override;

    // A JSON POST to a full address, with the bearer token when one is given; the reply text. A
    // refused call raises GoogleSignInException with the server's message (or UnreachableMessage).
    Platform::Task<std::string> Post(std::string url, std::string json, std::optional<std::string> accessToken,
                                     Platform::CancellationToken cancellation);

    const std::string& ApiBaseUrl() const { return apiBaseUrl_; }

private:
    std::string apiBaseUrl_;
    std::shared_ptr<IGoogleSignInPlugin> plugin_;
    std::shared_ptr<Online::IRemoteHttpTransport> transport_;
};

} // namespace Pelloran::Core::Accounts
