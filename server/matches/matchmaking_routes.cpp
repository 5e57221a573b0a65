/*
 * Lets a signed-in player ask for a match, poll the ticket and withdraw it over HTTP. Each handler
 * first turns the session token into a player id, then passes that id to the matchmaker, so a
 * request reaches only that player's own tickets. The POST handler also checks the mode, the rules
 * word and, for some modes, the team before a ticket is made, or hands back a running match when
 * asked only to resume. Refusals from the matchmaker go out with the status and code it chose.
 */
#include "server/matches/matchmaking_routes.h"

#include <algorithm>
#include <string>

namespace Pelloran::Server::Matches {

namespace {

using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;

HttpReply NotAuthenticated() { return HttpReply::Error(401, "not-authenticated", "A signed-in session is required."); }

// The comparison is exact, so "Versus" is refused. Of these words, "versus" and "coop" wait for a
// second player, while the others start at once.
bool IsModeWord(const std::string& word) {
    return word == "versus" || word == "draft" || word == "coop" || word == "trial" || word == "endless";
}

// Creating and polling share this body, so a client reads both the same way. MatchId and
// MatchToken stay empty until the ticket is matched. An answer shows no InviteId, since the id it
// holds belongs to the friend's invitation. The wait is held at 0 if the clock has stepped back
// behind the ticket's creation.
json TicketReply(const Matchmaker::Ticket& ticket, const Platform::Time::TimePoint now) {
    const int64_t nowUnix = Platform::Time::ToUnixSeconds(now);
    json body = {{"Success", true},
                 {"ErrorCode", ""},
                 {"Message", ""},
                 {"State", ticket.ShownState()},
                 {"Ticket",
                  {{"TicketId", ticket.TicketId},
                   {"ServerUtc", Platform::Time::FormatRoundTrip(now)},
                   {"WaitedSeconds", static_cast<double>(std::max<int64_t>(0, nowUnix - ticket.CreatedUnix))},
                   {"PlayerTrophies", ticket.Player.value("Trophies", 0)},
                   {"TrophyRange", 0},
                   {"Targeted", ticket.Targeted()},
                   {"InviteId", ticket.Answer ? std::string() : ticket.InviteId}}},
                 {"MatchId", ticket.MatchId},
                 {"MatchToken", ticket.MatchToken}};
    return body;
}

} // namespace

// The handlers keep references to the matchmaker, host, records and tokens, so these must outlive
// the router; the clock is copied.
void AddMatchmakingRoutes(Http::Router& router, Matchmaker& matchmaker, MatchHost& host, MatchRecords& records,
                          Auth::AccessTokens& tokens, Platform::Time::UtcNow clock) {
    router.Add("POST", "/matchmaking/tickets", [&matchmaker, &host, &records, &tokens, clock](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        const std::string mode = body->value("Mode", json()).is_string() ? (*body)["Mode"].get<std::string>() : "";
        if (!IsModeWord(mode)) return HttpReply::Error(400, "invalid-mode", "Mode is not a mode of this server.");
        const auto text = [&body](const char* key) {
            const auto it = body->find(key);
            return it != body->end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        const std::string friendId = text("FriendId");
        const auto revision = body->find("PvpRevision");
        // Checked before the resume branch, so resuming a match also needs the server's rules
        // word. The code differs for a friend request so that the client can tell an invitation's
        // failure from an ordinary one.
        if (revision == body->end() || !revision->is_string() || *revision != MatchRoom::RulesWord)
            return friendId.empty()
                       ? HttpReply::Error(409, "revision-mismatch", "The game plays other rules than this server.")
                       : HttpReply::Error(409, "invite-version", "The game plays other rules than its friend.");
        const auto now = clock();
        if (body->value("ResumeOnly", false)) {
            const auto active = matchmaker.ActiveMatchOf(*player);
            if (!active) return HttpReply::Error(404, "no-active-match", "No match of this player is running.");
            // The match keeps only a hash of the old token, so a new one has to be issued. The
            // player is looked up again under a fresh lock, hence the second check for an empty
            // result.
            const auto token = matchmaker.ReissueToken(active->MatchId, *player);
            if (!token) return HttpReply::Error(404, "no-active-match", "No match of this player is running.");
            return HttpReply::Json(
                200, {{"Success", true}, {"State", "matched"}, {"MatchId", active->MatchId}, {"MatchToken", *token}});
        }
        json entrant = body->value("Player", json::object());
        // A string or an array here would make the write to "Trophies" below throw, so anything
        // but an object becomes an empty one.
        if (!entrant.is_object()) entrant = json::object();
        if (MatchRoom::RunsOnServer(mode) && !host.TeamSeats(entrant))
            return HttpReply::Error(400, "invalid-team", "The team names no hero of this game.");
        // The standing is the server's own, whatever the game reports.
        entrant["Trophies"] = records.TrophiesOf(*player);
        Matchmaker::Request ticket;
        ticket.PlayerId = *player;
        ticket.Mode = mode;
        ticket.PvpRevision = MatchRoom::RulesWord;
        ticket.Player = std::move(entrant);
        const auto stage = body->find("Stage");
        // A missing stage, "4" as text or 2.5 all become 1. Create also raises anything below 1,
        // so -3 ends as 1.
        ticket.Stage = stage != body->end() && stage->is_number_integer() ? stage->get<int32_t>() : 1;
        ticket.Period = text("Period");
        ticket.FriendId = friendId;
        ticket.AcceptInvite = text("AcceptInvite");
        ticket.Reunion = text("Reunion");
        const auto created = matchmaker.Create(std::move(ticket), Platform::Time::ToUnixSeconds(now));
        if (!created.Made) return HttpReply::Error(created.Status, created.ErrorCode, created.Message);
        return HttpReply::Json(200, TicketReply(*created.Made, now));
    });

    router.Add("GET", "/matchmaking/tickets/{}", [&matchmaker, &tokens, clock](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        // Find expires overdue tickets first, so the poll itself is enough to show a ticket that
        // has run out.
        const auto ticket = matchmaker.Find(*player, request.Params[0], Platform::Time::ToUnixSeconds(clock()));
        if (!ticket) return HttpReply::Error(404, "ticket-not-found", "This player has no such ticket.");
        return HttpReply::Json(200, TicketReply(*ticket, clock()));
    });

    router.Add("DELETE", "/matchmaking/tickets/{}", [&matchmaker, &tokens](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        // There are three outcomes: empty for a ticket that is unknown or another player's, false
        // for one already matched, and true once it is cancelled.
        const auto cancelled = matchmaker.Cancel(*player, request.Params[0]);
        if (!cancelled) return HttpReply::Error(404, "ticket-not-found", "This player has no such ticket.");
        if (!*cancelled) return HttpReply::Error(409, "ticket-matched", "The ticket already has a match.");
        return HttpReply::Json(200, {{"Success", true}, {"State", "cancelled"}});
    });
}

} // namespace Pelloran::Server::Matches
