#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/backend/development_instance_identity.h"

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

// Who the start-up player is on this device. The id is an outside value: it reaches file names only
// through the profile repository's sanitised name.
using DevelopmentInstanceIdentity = Core::Backend::DevelopmentInstanceIdentity;

} // namespace Pelloran::Shell
