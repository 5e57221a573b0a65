#pragma once

#include <cstdint>
#include <functional>

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/matches/match_host.h"
#include "server/matches/matchmaker.h"

namespace Pelloran::Server::Matches {

// The routes around a finished match (the README's game-server section gives the bodies): POST
// "/matchmaking/finished/{id}/ack", POST "/matchmaking/trial/{id}/abandon" and GET
// "/community/reunion/{id}", each taking the bearer token of a player of that match (any other
// caller gets 404 "match-not-found", so that match ids reveal nothing), and GET "/community/league".
// clock answers the server's Unix time.
void AddMatchHistoryRoutes(Http::Router& router, Matchmaker& matchmaker, MatchHost& host, MatchRecords& records,
                           Auth::AccessTokens& tokens, std::function<int64_t()> clock);

} // namespace Pelloran::Server::Matches
