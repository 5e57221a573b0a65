#pragma once

#include <functional>

#include "platform/base/time.h"
#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/matches/match_host.h"
#include "server/matches/matchmaker.h"

namespace Pelloran::Server::Matches {

// POST "/matchmaking/tickets", GET and DELETE "/matchmaking/tickets/{id}" (the README's game-server
// section gives the bodies). Every route takes the bearer token of a session.
void AddMatchmakingRoutes(Http::Router& router, Matchmaker& matchmaker, MatchHost& host, MatchRecords& records,
                          Auth::AccessTokens& tokens, Platform::Time::UtcNow clock);

} // namespace Pelloran::Server::Matches
