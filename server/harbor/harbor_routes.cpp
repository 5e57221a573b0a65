#include "server/harbor/harbor_routes.h"

namespace Pelloran::Server::Harbor {

void AddHarborRoutes(Http::Router&, Store::Database&, Auth::AccessTokens&, std::function<int64_t()>) {}

} // namespace Pelloran::Server::Harbor
