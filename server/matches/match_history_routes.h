#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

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
//
// The history, films and the balcony, each with the bearer token (else 401 "not-authenticated"):
// - GET "/community/history?page=N" → {"Success", "Matches", "Total", "Page", "PageSize" (20)}: the
//   caller's finished versus and draft matches, newest first; a page index that is absent, negative
//   or not a number is 0, and a page past the end has no "Matches". Each entry: "CanReplay" (a film
//   was kept), "Contest" (""), "MatchId", "OpponentId", "OpponentName", "Result" ("Victory",
//   "Defeat" or "Draw" with no winner), "StartedAtUtc", "FinishedAtUtc" (ISO 8601 round-trip),
//   "EndReason" ("SelfSurrender", "OpponentSurrender", "RoundResult", "CoreIntegrityDepleted", ...),
//   "MyTeamUnitIds", "OpponentTeamUnitIds", "HasTrophyChange" (true: the server settled it) and
//   "TrophyChange" (0 for an unranked match).
// - GET "/community/history/{id}/film" → the ArenaReel with "Success": the caller's lane near, their
//   heroes "A", the outcome theirs; frames sampled while the server ran the match (at most 320, ticks
//   of 1/20 s). 404 "match-not-found" for a match the caller did not play, 404 "film-not-found" for
//   one that kept no film (the other modes).
// - GET "/community/balcony/{friend}" → the SkyBroadcast with "Success": the friend's running versus,
//   draft or co-op match as it stood ArenaTape::Delay ago ("live"), "waiting" with "Wait" seconds to
//   go before then, or, when the friend plays nothing, "waiting" with "Wait" 0 after holding the
//   answer up to BalconyHold for a match to start. 403 "not-friends" unless areFriends(caller,
//   friend) (the caller's own id included).
void AddMatchHistoryRoutes(Http::Router& router, Matchmaker& matchmaker, MatchHost& host, MatchRecords& records,
                           Auth::AccessTokens& tokens, std::function<int64_t()> clock,
                           std::function<bool(const std::string&, const std::string&)> areFriends);

// Under the client's 4 s of extra wait.
inline constexpr std::chrono::milliseconds BalconyHold{3500};

} // namespace Pelloran::Server::Matches
