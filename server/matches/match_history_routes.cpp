/*
 * Serves the HTTP routes around a match: history, film, a friend's broadcast, acknowledging,
 * abandoning, leaving, league and reunion. Each handler first resolves the bearer token to a
 * player, answers 401 without one, and then asks on that player's behalf. Settled matches are read
 * from the records, while running ones are reached through the host and the matchmaker. The
 * handlers run after AddMatchHistoryRoutes has returned and hold references, so the objects passed
 * in must outlive the router.
 */
#include "server/matches/match_history_routes.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/base/json_fields.h"

namespace Pelloran::Server::Matches {

namespace {

using Http::HttpReply;
using Http::HttpRequest;

HttpReply NotAuthenticated() { return HttpReply::Error(401, "not-authenticated", "A signed-in session is required."); }
// Shared by the routes so that an unknown match and one the caller does not play in cannot be told
// apart.
HttpReply NotFound() { return HttpReply::Error(404, "match-not-found", "This player has no such match."); }

bool PlaysIn(const Matchmaker::Match& match, const std::string& player) {
    return std::find(match.PlayerIds.begin(), match.PlayerIds.end(), player) != match.PlayerIds.end();
}

// "page=" of the query as a page index; 0 when absent or not a whole number of at most 9 digits.
int64_t PageOf(const std::string& query) {
    // Walks the pairs between '&' signs, and the first "page=" decides. For "a=1&page=2" the first
    // pair ends at 3, the walk goes on at 4, and the answer is 2.
    size_t at = 0;
    while (at < query.size()) {
        // Without a further '&' find gives npos, which min cuts to the query's length; the step
        // past it then ends the loop.
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string_view pair(query.data() + at, end - at);
        if (pair.starts_with("page=")) {
            const std::string_view digits = pair.substr(5);
            // Nine digits fit an int64_t with room to spare, so stoll cannot throw here. A sign is
            // no digit, so "-1" gives 0.
            if (digits.empty() || digits.size() > 9 ||
                !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return 0;
            return std::stoll(std::string(digits));
        }
        at = end + 1;
    }
    return 0;
}

// Copies the record's JSON and sets the mark last, so a "Success" of the record's own would be
// overwritten.
nlohmann::json Answer(const Platform::Json::json& record) {
    nlohmann::json body(record);
    body["Success"] = true;
    return body;
}

} // namespace

// clock is copied into the two handlers that need the time; areFriends is moved into the balcony's
// handler.
void AddMatchHistoryRoutes(Http::Router& router, Matchmaker& matchmaker, MatchHost& host, MatchRecords& records,
                           Auth::AccessTokens& tokens, std::function<int64_t()> clock,
                           std::function<bool(const std::string&, const std::string&)> areFriends) {
    router.Add("GET", "/community/history", [&records, &tokens](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        auto page = records.History(*player, PageOf(request.Query));
        page["Success"] = true;
        return HttpReply::Json(200, page);
    });

    router.Add("GET", "/community/history/{}/film", [&records, &tokens](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const std::string& id = request.Params[0];
        // Asked before the film, so that a match the caller has no settled result in and a match
        // without a film get different codes. A running match is not in the records yet and ends
        // here too.
        if (!records.FinishedOf(id, *player)) return NotFound();
        const auto film = records.Film(id, *player);
        if (!film || !film->Readable())
            return HttpReply::Error(404, "film-not-found", "No film of this match was kept.");
        return HttpReply::Json(200, Answer(Core::Online::ToJson(*film)));
    });

    router.Add("GET", "/community/balcony/{}",
               [&host, &tokens, areFriends = std::move(areFriends)](HttpRequest& request) {
                   const auto player = tokens.PlayerOf(request);
                   if (!player) return NotAuthenticated();
                   const std::string& friendId = request.Params[0];
                   // An empty areFriends refuses everybody rather than being called, which would
                   // throw.
                   if (friendId == *player || !areFriends || !areFriends(*player, friendId))
                       return HttpReply::Error(403, "not-friends", "Only a friend's match can be watched.");
                   // Held while the friend plays nothing, but under the client's own wait.
                   const auto until = std::chrono::steady_clock::now() + BalconyHold;
                   // Looked up once before any waiting, so a match already under way is answered
                   // at once.
                   auto view = host.BroadcastOf(friendId);
                   const Http::HoldSlot hold;
                   // Polls about ten times a second until a view appears, the hold runs out or the
                   // server stops. Where the slot tests false there is no wait and the answer is
                   // given straight away. The thread sleeps in between, so each held request
                   // occupies its handler for up to BalconyHold.
                   while (hold && !view && std::chrono::steady_clock::now() < until && !request.ServerStopping()) {
                       std::this_thread::sleep_for(std::chrono::milliseconds(100));
                       view = host.BroadcastOf(friendId);
                   }
                   if (!view) {
                       // Nothing to watch: a wait of 0 is no countdown, and the spectator stops.
                       view.emplace();
                       view->State = "waiting";
                   }
                   return HttpReply::Json(200, Answer(Core::Online::ToJson(*view)));
               });

    router.Add("POST", "/matchmaking/finished/{}/ack", [&matchmaker, &records, &tokens](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const std::string& id = request.Params[0];
        // The records are asked before the matchmaker, since a settled match may be gone from
        // there. Acknowledging sets a flag and moves no trophies, so a client that lost the answer
        // can ask again and gets the same numbers.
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
        // A mode the server runs with no record yet is still being played or waits to be written;
        // ending it here would cut across the host's own settlement.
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
        // The id in the path must be the caller's active match and that match a trial, so this
        // route cannot end a match of another mode.
        if (!active || active->MatchId != request.Params[0] || active->Mode != "trial") return NotFound();
        // The server's trial ends as a surrender, which it settles and records like any end.
        if (!host.GiveUp(active->MatchId, *player)) matchmaker.EndMatch(active->MatchId);
        return HttpReply::Json(200, {{"Success", true}});
    });

    router.Add("POST", "/matchmaking/coop/{}/leave", [&matchmaker, &host, &tokens](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const auto active = matchmaker.ActiveMatchOf(*player);
        // The same test as for a trial: an old id or another mode ends nothing.
        if (!active || active->MatchId != request.Params[0] || active->Mode != "coop") return NotFound();
        // The partner plays on; the one who left is never led back into this match.
        host.Leave(active->MatchId, *player);
        // Departs whatever Leave answered, since the host may hold no room for the match.
        matchmaker.Depart(active->MatchId, *player);
        return HttpReply::Json(200, {{"Success", true}});
    });

    router.Add("GET", "/community/league", [&records, &tokens, clock](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        // League puts "Success" into its answer itself, unlike History.
        return HttpReply::Json(200, records.League(*player, clock()));
    });

    router.Add("GET", "/community/reunion/{}", [&matchmaker, &tokens, clock](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        // Whatever the reason for there being no window, the caller sees the same 404.
        const auto window = matchmaker.Reunion(request.Params[0], *player, clock());
        if (!window) return NotFound();
        return HttpReply::Json(200, {{"Success", true}, {"Invited", window->Invited}, {"Seconds", window->Seconds}});
    });
}

} // namespace Pelloran::Server::Matches
