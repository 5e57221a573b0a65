#include "server/fleet/fleet_routes.h"

namespace Pelloran::Server::Fleet {

void AddFleetRoutes(Http::Router&, Store::Database&, Auth::AccessTokens&, FleetPeers, std::function<int64_t()>) {}

} // namespace Pelloran::Server::Fleet
