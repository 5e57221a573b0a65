#pragma once

#include <functional>

#include "platform/base/time.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Host {

// GET "/health" → 200 `ServerHealthResponse` {`Ok`: true, `WritesOk`: true, `ServerTimeUtc`: the
// server's clock in round-trip form} once the database answers a read and takes writes, else 503 with
// `Ok` false and `WritesOk` saying whether writes succeed. Writes are judged by the latest one, and by
// a one-row rewrite at most once a second of the server's clock. It needs no token: the game probes it
// before anyone signs in, and sets its service clocks by the time.
void AddHealthRoutes(Http::Router& router, Store::Database& database, Platform::Time::UtcNow clock);

} // namespace Pelloran::Server::Host
