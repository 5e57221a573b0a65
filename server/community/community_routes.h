#pragma once

#include <cstdint>
#include <functional>

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Community {

// The players' community: the paged player list, friends and invitations, public profiles and
// appearance, renames, and the results of matches.
void AddCommunityRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                        std::function<int64_t()> clock);

} // namespace Pelloran::Server::Community
