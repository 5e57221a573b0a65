#pragma once

#include <functional>

#include "platform/base/time.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Host {

// GET "/health" → 200 `ServerHealthResponse` {`Ok`: true, `ServerTimeUtc`: the server's clock in
// round-trip form} once the database answers a read, else 503 with `Ok` false. It needs no token:
// the game probes it before anyone signs in, and sets its service clocks by the time.
void AddHealthRoutes(Http::Router& router, Store::Database& database, Platform::Time::UtcNow clock);

} // namespace Pelloran::Server::Host
