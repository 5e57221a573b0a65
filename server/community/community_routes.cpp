#include "server/community/community_routes.h"

namespace Pelloran::Server::Community {

void AddCommunityRoutes(Http::Router&, Store::Database&, Auth::AccessTokens&, std::function<int64_t()>) {}

} // namespace Pelloran::Server::Community
