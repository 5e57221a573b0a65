#pragma once

#include <atomic>
#include <cstdint>

#include "server/auth/access_tokens.h"
#include "server/http/fault_table.h"
#include "server/http/router.h"
#include "server/matches/match_host.h"

namespace Pelloran::Server::Host {

// Development: POST "/dev/tokens" with {`PlayerId`} → {`Success`, `PlayerId`, `AccessToken`}, a token
// for that player (until sign-in routes grant them).
void AddDevTokenRoutes(Http::Router& router, Auth::AccessTokens& tokens);

// Tests: POST "/dev/faults" with a `FaultRule` adds it, DELETE "/dev/faults" clears them all; the
// WebSocket "/dev/echo" sends every text message back.
void AddFaultRoutes(Http::Router& router, Http::FaultTable& faults);

// Tests: POST "/dev/clock" with {`AdvanceSeconds`} (0 to 10 years) moves the server's clock forward;
// with {`UnixSeconds`} it sets the clock to that moment (either way), 400 "invalid-clock" otherwise.
void AddClockRoutes(Http::Router& router, std::atomic<int64_t>& offsetSeconds);

// Tests, with stepped matches: POST "/dev/matches/step" with {`Ticks`} (1 to 36000) ticks every
// running match that many cadences → {`Success`, `Matches`: [{`MatchId`, `Tick`, `Finished`}]} of every
// match kept; 400 "invalid-step" otherwise.
void AddMatchStepRoutes(Http::Router& router, Matches::MatchHost& host);

} // namespace Pelloran::Server::Host
