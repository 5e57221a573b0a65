/*
 * Takes a player's WebSocket for a match and turns its messages into calls on that match. A gate
 * checks session, match, membership and rules before the upgrade. The socket is then bound to the
 * room the host runs or, where the host has none, to a handler that answers "ready" with a start
 * message. With a room, outgoing frames pass through a ChannelOutbox whose waker pops and sends
 * them, while incoming messages become Attach, Resync or Offer. The callbacks hold the room
 * strongly and the channel weakly, so a socket keeps its room alive but not itself.
 */
#include "server/matches/match_channel_routes.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/http_server.h"

namespace Pelloran::Server::Matches {

namespace {

using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;

// Built from the matchmaker's record alone, as no room exists to ask; hence the fixed tick of 0.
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

// The message as a JSON object; a channel that sends anything else is closed, as its client is broken.
std::optional<json> ObjectOf(Http::WebSocketChannel& channel, const std::string& text) {
    // With exceptions off, broken text parses to a discarded value, which is no object either, so
    // it leaves by the same way as valid JSON like 5 or [].
    auto message = json::parse(text, nullptr, false);
    if (message.is_object()) return message;
    channel.Close(1008, "not-json");
    return std::nullopt;
}

// The room queues frames in the outbox; each push wakes the channel, which sends them on. The lock
// keeps two wakes from sending out of order.
Http::ChannelCallbacks Serve(const std::shared_ptr<Http::WebSocketChannel>& channel, std::shared_ptr<MatchRoom> room,
                             const std::string& player) {
    auto outbox = std::make_shared<ChannelOutbox>();
    auto sending = std::make_shared<std::mutex>();
    std::weak_ptr<Http::WebSocketChannel> weak = channel;
    // The waker is stored in the outbox, so capturing the outbox strongly would make a ring that
    // never frees itself.
    std::weak_ptr<ChannelOutbox> weakOutbox = outbox;
    outbox->SetWaker([weak, weakOutbox, sending] {
        const auto open = weak.lock();
        const auto box = weakOutbox.lock();
        if (!open || !box) return;
        std::lock_guard one(*sending);
        // The queue is drained before Closed is asked, so messages still waiting go out ahead of
        // the close. A failed send ends the pass at once.
        while (auto message = box->TryPop())
            if (!open->Send(std::move(*message))) return;
        // Replaced by a newer channel of the player, or too far behind.
        if (box->Closed()) open->Close();
    });
    Http::ChannelCallbacks callbacks;
    callbacks.OnMessage = [weak, room, outbox, player](const std::string& text) {
        const auto open = weak.lock();
        if (!open) return;
        const auto message = ObjectOf(*open, text);
        if (!message) return;
        // A missing "Type" reads as null, which equals none of the names below: such a message is
        // ignored and the channel stays open.
        const auto type = message->value("Type", json());
        if (type == "ready") {
            // The tick must be a JSON integer; a missing one, "12" or 12.0 counts as 0.
            const auto last = message->find("LastTick");
            room->Attach(player, last != message->end() && last->is_number_integer() ? last->get<int64_t>() : 0, outbox,
                         message->value("Frames", json()) == MatchRoom::ChangeFrames);
        } else if (type == "resync") {
            room->Resync(player, outbox);
        } else if (type == "command") {
            // A message without "Command" still reaches the room, as null, so judging it is left
            // to Offer.
            const auto command = message->find("Command");
            room->Offer(player, command != message->end() ? *command : json());
        }
    };
    // Detach gets the outbox as well as the player, which lets the room tell this channel from
    // another of the same player. The waker is cleared before Close so that nothing more is sent
    // through it.
    callbacks.OnClose = [room, outbox, player] {
        room->Detach(player, outbox);
        outbox->SetWaker({});
        outbox->Close();
    };
    return callbacks;
}

} // namespace

// The handlers keep references to matchmaker, host and tokens, so all three must outlive the
// router.
void AddMatchChannelRoutes(Http::Router& router, Matchmaker& matchmaker, MatchHost& host, Auth::AccessTokens& tokens) {
    const auto gate = [&matchmaker, &tokens](const HttpRequest& request) -> std::optional<HttpReply> {
        const auto player = tokens.PlayerOf(request);
        if (!player) return HttpReply::Error(401, "not-authenticated", "A signed-in session is required.");
        const auto match = matchmaker.FindMatch(request.Params[0]);
        if (!match) return HttpReply::Error(404, "match-not-found", "The server has no such match.");
        const bool member =
            std::find(match->PlayerIds.begin(), match->PlayerIds.end(), *player) != match->PlayerIds.end();
        // Not being in the match and holding a wrong match token give one and the same answer.
        if (!member || !matchmaker.TokenOpens(match->MatchId, *player, std::string(request.Header("X-Match-Token"))))
            return HttpReply::Error(403, "forbidden", "This session does not play in this match.");
        if (Http::QueryValue(request.Query, "revision").value_or("") != match->PvpRevision)
            return HttpReply::Error(409, "revision-mismatch", "The game plays other rules than this match.");
        return std::nullopt;
    };
    router.AddSocket(
        "/matches/{}",
        [&matchmaker, &host, &tokens](const std::shared_ptr<Http::WebSocketChannel>& channel,
                                      const HttpRequest& request) -> Http::ChannelCallbacks {
            // The gate admitted this bearer for this match a moment ago.
            const auto player = tokens.PlayerOf(request);
            // The gate passes on no player, so the token is resolved again, and it may have lapsed
            // in between.
            if (!player) {
                channel->Close(1008, "not-authenticated");
                return {};
            }
            if (auto room = host.Room(request.Params[0])) return Serve(channel, std::move(room), *player);
            std::weak_ptr<Http::WebSocketChannel> weak = channel;
            Http::ChannelCallbacks callbacks;
            // The id is copied because the request belongs to this call, while the callback runs
            // later. The match is looked up again on "ready", since it may have ended after the
            // upgrade.
            callbacks.OnMessage = [weak, &matchmaker, matchId = request.Params[0]](const std::string& text) {
                const auto open = weak.lock();
                if (!open) return;
                const auto message = ObjectOf(*open, text);
                if (!message || message->value("Type", json()) != "ready") return;
                const auto match = matchmaker.FindMatch(matchId);
                if (!match || !open->Send(MessageText(StartOf(*match)))) open->Close();
            };
            return callbacks;
        },
        gate);
}

} // namespace Pelloran::Server::Matches
