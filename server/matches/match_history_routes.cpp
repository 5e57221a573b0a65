#include "server/matches/match_history_routes.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace Pelloran::Server::Matches {

namespace {

using Http::HttpReply;
using Http::HttpRequest;

HttpReply NotAuthenticated() { return HttpReply::Error(401, "not-authenticated", "A signed-in session is required."); }
HttpReply NotFound() { return HttpReply::Error(404, "match-not-found", "This player has no such match."); }

bool PlaysIn(const Matchmaker::Match& match, const std::string& player) {
    return std::find(match.PlayerIds.begin(), match.PlayerIds.end(), player) != match.PlayerIds.end();
}

} // namespace

void AddMatchHistoryRoutes(Http::Router& router, Matchmaker& matchmaker, MatchHost& host, MatchRecords& records,
                           Auth::AccessTokens& tokens, std::function<int64_t()> clock) {
    router.Add("POST", "/matchmaking/finished/{}/ack", [&matchmaker, &records, &tokens](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const std::string& id = request.Params[0];
        if (const auto finished = records.FinishedOf(id, *player)) {
            records.Acknowledge(id, *player);
            return HttpReply::Json(200, {{"Success", true},
                                         {"Settled", true},
                                         {"WinnerPlayerId", finished->WinnerPlayerId},
                                         {"TrophiesBefore", finished->TrophiesBefore},
                                         {"Trophies", finished->TrophiesAfter}});
        }
        const auto match = matchmaker.FindMatch(id);
        if (!match || !PlaysIn(*match, *player)) return NotFound();
        if (MatchRoom::RunsOnServer(match->Mode))
            return HttpReply::Error(409, "match-running", "The match has not ended yet.");
        // A match the game played on the device: the server settles nothing of it and lets it go.
        matchmaker.EndMatch(id);
        return HttpReply::Json(200, {{"Success", true}, {"Settled", false}});
    });

    router.Add("POST", "/matchmaking/trial/{}/abandon", [&matchmaker, &host, &tokens](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const auto active = matchmaker.ActiveMatchOf(*player);
        if (!active || active->MatchId != request.Params[0] || active->Mode != "trial") return NotFound();
        // The server's trial ends as a surrender, which it settles and records like any end.
        if (!host.GiveUp(active->MatchId, *player)) matchmaker.EndMatch(active->MatchId);
        return HttpReply::Json(200, {{"Success", true}});
    });

    router.Add("GET", "/community/league", [&records, &tokens, clock](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        return HttpReply::Json(200, records.League(*player, clock()));
    });

    router.Add("GET", "/community/reunion/{}", [&matchmaker, &tokens, clock](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const auto window = matchmaker.Reunion(request.Params[0], *player, clock());
        if (!window) return NotFound();
        return HttpReply::Json(200, {{"Success", true}, {"Invited", window->Invited}, {"Seconds", window->Seconds}});
    });
}

} // namespace Pelloran::Server::Matches
