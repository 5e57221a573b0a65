#pragma once

// A community client of the game's HTTP transport over a test server's base address.

#include <memory>
#include <string>

#include "core/online/remote_http_transport.h"
#include "core/online/session/player_community_client.h"

namespace Pelloran::Testing {

inline Core::Online::PlayerCommunityClient CommunityClientOf(std::string base) {
    Core::Online::RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = std::move(base);
    return Core::Online::PlayerCommunityClient(configuration, std::make_shared<Core::Online::RemoteHttpTransport>());
}

} // namespace Pelloran::Testing
