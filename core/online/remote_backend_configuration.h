#pragma once

#include <string>

namespace Pelloran::Core::Online {

// Where the game server is and how long its calls may take, for one connection mode.
struct RemoteBackendConfiguration {
    // "http://127.0.0.1:5050" or "https://...": routes are appended to it.
    std::string ApiBaseUrl;
    // The base of the match channel's addresses.
    std::string WebSocketUrl;
    // The least time a call may take; long polls add their wait on top (see RemoteBackendGateway).
    double TimeoutSeconds = 6.0;
    // Whether the game may carry on offline when the server cannot be reached.
    bool OfflineFallback = false;
};

} // namespace Pelloran::Core::Online
