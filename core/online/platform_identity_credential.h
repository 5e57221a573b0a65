#pragma once

#include <string>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// What a platform sign-in hands the game server: the provider's identity token for the server's
// nonce.
struct PlatformIdentityCredential {
    std::string Provider;
    std::string IdentityToken;
    std::string Nonce;
    std::string DisplayName;
};

void FromJson(const Platform::Json::json& j, PlatformIdentityCredential& value);
Platform::Json::json ToJson(const PlatformIdentityCredential& value);

} // namespace Pelloran::Core::Online
