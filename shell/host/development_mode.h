#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Shell {

// Development conveniences (the local session's constant token, "dev-" sign-in tokens, development
// backend and identity components) are honoured only in a development build or behind the explicit
// switch "--orlune-development", which is off by default.
struct DevelopmentMode {
    static constexpr std::string_view Switch = "--orlune-development";
    // The constant token a local session carries: it never signs anything in on a server.
    static constexpr std::string_view LocalSessionToken = "local-offline-session";
    static constexpr std::string_view DevelopmentTokenPrefix = "dev-";

    static bool Enabled(const std::vector<std::string>& args, bool developmentBuild);
    // Whether a token of a sign-in road is a development token that this mode may honour: never
    // outside development mode.
    static bool HonoursDevelopmentToken(std::string_view token, bool developmentMode);
};

// Who the start-up player is on this device: the value of "--orlune-device-id", else
// "orlune-local-player". The id is an outside value: it reaches file names only through the profile
// repository's sanitised name.
struct DevelopmentInstanceIdentity {
    static constexpr std::string_view DeviceIdSwitch = "--orlune-device-id";
    static constexpr std::string_view DisplayNameSwitch = "--orlune-display-name";
    static constexpr std::string_view LocalPlayerId = "orlune-local-player";

    static std::string ResolveDeviceId(const std::vector<std::string>& args, std::string_view fallback = {});
};

} // namespace Pelloran::Shell
