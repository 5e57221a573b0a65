#pragma once

#include <optional>

#include "core/accounts/google_identity_adapter.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Accounts {

// The profile's link to a Google account.
class GoogleAccountLinkService {
public:
    static constexpr const char* Provider = "google";

    GoogleAccountLinkService(Profile::PlayerService& players, IGoogleIdentityAdapter& google,
                             Platform::Time::UtcNow clock = {});

    AccountLinkAvailability Availability() const { return google_.LinkAvailability(); }
    // The profile's linked account of provider "google", or none.
    std::optional<Profile::ExternalAccountLinkData> Current() const;
    bool IsLinked() const { return Current().has_value(); }

    // Signs in with Google and, on success, stores the link (user id, name, the UTC time in
    // round-trip form, the development flag) in the profile.
    Platform::Task<GoogleIdentityResult> Link(Platform::CancellationToken cancellation = {});
    void Unlink();

private:
    Profile::PlayerService& players_;
    IGoogleIdentityAdapter& google_;
    Platform::Time::UtcNow clock_;
};

} // namespace Pelloran::Core::Accounts
