#pragma once

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/matches/match_host.h"
#include "server/matches/matchmaker.h"

namespace Pelloran::Server::Matches {

// The WebSocket "/matches/{id}?revision=" + rules word. The upgrade needs the bearer token of a
// player of the match and that player's "X-Match-Token": 401 "not-authenticated", 403 "forbidden",
// 404 "match-not-found", 409 "revision-mismatch". A match the server runs answers "ready" with the
// start or the frames after the channel's last tick and takes the player's commands; any other match
// answers "ready" with its start.
void AddMatchChannelRoutes(Http::Router& router, Matchmaker& matchmaker, MatchHost& host, Auth::AccessTokens& tokens);

} // namespace Pelloran::Server::Matches
