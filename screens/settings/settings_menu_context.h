#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/accounts/google_identity_adapter.h"
#include "core/profile/player_profile.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Settings {

// What the server said of the game account's Google link.
enum class GoogleLinkStatus : int32_t { Unknown = 0, Loading = 1, Unlinked = 2, Linked = 3, Failed = 4 };

// What the settings panel shows and where it reports each intent. Built anew on every show or
// refresh; a missing callback makes its control do nothing.
struct SettingsMenuContext {
    Core::Profile::PlayerSettingsData Settings;
    std::optional<Core::Profile::ExternalAccountLinkData> GoogleAccount;
    Core::Accounts::AccountLinkAvailability GoogleAvailability = Core::Accounts::AccountLinkAvailability::NotConfigured;
    GoogleLinkStatus LinkStatus = GoogleLinkStatus::Unknown;
    bool GoogleLinkBusy = false;
    bool SignedIn = false;
    std::string SignedInProvider;
    std::string SignedInDisplayName;
    // The last action's message; blank shows the default hint.
    std::string Feedback;

    std::function<void()> ToggleMusic, ToggleSound;
    std::function<void(Core::Profile::DamageNumberDisplayMode)> SetDamageNumberMode;
    std::function<void(int32_t)> SetFrameRate;
    // Opens the statistics consent page over the given overlay; missing: no statistics button.
    std::function<void(Platform::Canvas::Node& overlay)> OpenStats;
    // Opens the battle performance sheet over the given overlay.
    std::function<void(Platform::Canvas::Node& overlay)> OpenPerformance;
    std::function<void(std::string code)> SetLanguage;
    std::function<void()> SignInGoogle, ManageGoogleLink, RefreshGoogleLinkStatus, Logout, Close;
    // The two web pages of the account and privacy section.
    std::function<void()> OpenPrivacyPolicy, RequestAccountDeletion;
};

} // namespace Pelloran::Screens::Settings
