#include "server/matches/match_channel_routes.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <thread>

#include "server/http/http_server.h"

namespace Pelloran::Server::Matches {

namespace {

using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;

json StartOf(const Matchmaker::Match& match) {
    return {{"Type", "start"},
            {"Match",
             {{"MatchId", match.MatchId},
              {"ServerTick", 0},
              {"Mode", match.Mode},
              {"Stage", match.Stage},
              {"Period", match.Period},
              {"Seed", match.Seed},
              {"Friendly", false},
              {"Players", match.Players}}}};
}

} // namespace

namespace {

// Played from the channel's own thread: reads until the socket ends, while a writer thread of the
// channel sends what the room queues for it.
void Serve(Http::WebSocketChannel& channel, MatchRoom& room, const std::string& player) {
    auto outbox = std::make_shared<ChannelOutbox>();
    std::thread writer([&channel, outbox] {
        while (auto message = outbox->Pop())
            if (!channel.Write(**message)) break;
        // Replaced by a newer channel of the player, or broken: the read below ends too.
        channel.Close();
    });
    while (auto text = channel.Read()) {
        const auto message = json::parse(*text, nullptr, false);
        if (!message.is_object()) continue;
        const auto type = message.value("Type", json());
        if (type == "ready") {
            const auto last = message.find("LastTick");
            room.Attach(player, last != message.end() && last->is_number_integer() ? last->get<int64_t>() : 0, outbox);
        } else if (type == "command") {
            const auto command = message.find("Command");
            room.Offer(player, command != message.end() ? *command : json());
        }
    }
    room.Detach(player, outbox);
    outbox->Close();
    writer.join();
}

} // namespace

void AddMatchChannelRoutes(Http::Router& router, Matchmaker& matchmaker, MatchHost& host, Auth::AccessTokens& tokens) {
    const auto gate = [&matchmaker, &tokens](const HttpRequest& request) -> std::optional<HttpReply> {
        const auto player = tokens.PlayerOf(request);
        if (!player) return HttpReply::Error(401, "not-authenticated", "A signed-in session is required.");
        const auto match = matchmaker.FindMatch(request.Params[0]);
        if (!match) return HttpReply::Error(404, "match-not-found", "The server has no such match.");
        const bool member =
            std::find(match->PlayerIds.begin(), match->PlayerIds.end(), *player) != match->PlayerIds.end();
        if (!member || !matchmaker.TokenOpens(match->MatchId, *player, std::string(request.Header("X-Match-Token"))))
            return HttpReply::Error(403, "forbidden", "This session does not play in this match.");
        if (Http::QueryValue(request.Query, "revision").value_or("") != match->PvpRevision)
            return HttpReply::Error(409, "revision-mismatch", "The game plays other rules than this match.");
        return std::nullopt;
    };
    router.AddSocket(
        "/matches/{}",
        [&matchmaker, &host, &tokens](Http::WebSocketChannel& channel, const HttpRequest& request) {
            // The gate admitted this bearer for this match a moment ago.
            const auto player = tokens.PlayerOf(request);
            if (!player) return;
            if (const auto room = host.Room(request.Params[0])) {
                Serve(channel, *room, *player);
                return;
            }
            while (auto text = channel.Read()) {
                const auto message = json::parse(*text, nullptr, false);
                if (!message.is_object() || message.value("Type", json()) != "ready") continue;
                const auto match = matchmaker.FindMatch(request.Params[0]);
                if (!match || !channel.Write(StartOf(*match).dump())) return;
            }
        },
        gate);
}

} // namespace Pelloran::Server::Matches
