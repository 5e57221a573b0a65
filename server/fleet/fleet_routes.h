#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Fleet {

// What the fleet asks of the community, given by the host so the fleet does not own friendships.
struct FleetPeers {
    std::function<bool(const std::string& player, const std::string& other)> AreFriends;
};

// The cloud fleet of each player.
void AddFleetRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens, FleetPeers peers,
                    std::function<int64_t()> clock);

} // namespace Pelloran::Server::Fleet
