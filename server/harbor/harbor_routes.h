#pragma once

#include <cstdint>
#include <functional>

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Harbor {

// The player's harbor: the wardrobe, the guild and the star album.
void AddHarborRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                     std::function<int64_t()> clock);

} // namespace Pelloran::Server::Harbor
