/*
 * Keeps the profile's Google link by passing sign-in results to the player service. Link writes to
 * the profile only after a successful sign-in with a usable user id, so a refused attempt leaves
 * an existing link as it was.
 */
#include "core/accounts/google_account_link_service.h"

#include "platform/base/text.h"

namespace Pelloran::Core::Accounts {

GoogleAccountLinkService::GoogleAccountLinkService(Profile::PlayerService& players, IGoogleIdentityAdapter& google,
                                                   Platform::Time::UtcNow clock)
    : players_(players), google_(google),
      clock_(clock ? std::move(clock) : Platform::Time::UtcNow(Platform::Time::Now)) {}

std::optional<Profile::ExternalAccountLinkData> GoogleAccountLinkService::Current() const {
    // Provider names match regardless of ASCII case, so "Google" is found too. The first match
    // wins and is returned as a copy.
    for (const Profile::ExternalAccountLinkData& link : players_.Profile().LinkedAccounts)
        if (Platform::Text::EqualsOrdinalIgnoreCase(link.Provider, Provider)) return link;
    return std::nullopt;
}

Platform::Task<GoogleIdentityResult> GoogleAccountLinkService::Link(Platform::CancellationToken cancellation) {
    GoogleIdentityResult result = co_await google_.SignInAsync(cancellation);
    if (!result.Success) co_return result;
    // A sign-in can succeed yet carry a blank id. The result is turned into a failure here, so the
    // caller never sees Success for a link that wasn't stored.
    if (Platform::Text::IsNullOrWhiteSpace(result.ProviderUserId)) {
        result.Success = false;
        result.Message = "Google 未提供帳號識別碼。";
        co_return result;
    }
    Profile::ExternalAccountLinkData link;
    link.Provider = Provider;
    link.ProviderUserId = result.ProviderUserId;
    link.DisplayName = result.DisplayName;
    link.LinkedAtUtc = Platform::Time::FormatRoundTrip(clock_());
    link.IsDevelopmentLink = result.IsDevelopmentIdentity;
    players_.LinkExternalAccount(link);
    co_return result;
}

void GoogleAccountLinkService::Unlink() { players_.UnlinkExternalAccount(Provider); }

} // namespace Pelloran::Core::Accounts
