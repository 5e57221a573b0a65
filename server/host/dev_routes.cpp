/*
 * Registers development and test endpoints that grant tokens, inject faults, shift the clock and
 * tick matches by hand. Each handler that reads a body parses it as a JSON object and checks its
 * fields before it touches shared state, so a refused call changes nothing. The handlers keep
 * references to the objects passed in, which must therefore outlive the router. The clock routes
 * write one atomic offset and never the system time, so the caller has to add that offset wherever
 * it reads the time.
 */
#include "server/host/dev_routes.h"

#include <memory>
#include <string>

#include "platform/base/time.h"
#include "server/http/http_server.h"
#include "server/profiles/profile_validation.h"

namespace Pelloran::Server::Host {

using Http::HttpReply;
using Http::HttpRequest;

namespace {
// 9999-12-31T23:59:59Z.
constexpr int64_t LastUnixSecond = 253'402'300'799;
// An hour of match time a call.
constexpr int64_t MaxSteppedTicks = 36000;
} // namespace

void AddDevTokenRoutes(Http::Router& router, Auth::AccessTokens& tokens) {
    router.Add("POST", "/dev/tokens", [&tokens](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        // Without a body the iterator is only a placeholder. The test below checks the body first
        // and stops there, so the placeholder is never compared or read.
        const auto player = body ? body->find("PlayerId") : nlohmann::json::const_iterator();
        if (!body || player == body->end() || !player->is_string() || !Profiles::IsValidKey(player->get<std::string>()))
            return HttpReply::Error(400, "invalid-player-id", "PlayerId must be 1 to 128 printable characters.");
        const std::string playerId = player->get<std::string>();
        return HttpReply::Json(200,
                               {{"Success", true}, {"PlayerId", playerId}, {"AccessToken", tokens.Grant(playerId)}});
    });
}

void AddFaultRoutes(Http::Router& router, Http::FaultTable& faults) {
    router.Add("POST", "/dev/faults", [&faults](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        std::string error;
        auto rule = Http::FaultRule::FromJson(*body, error);
        if (!rule) return HttpReply::Error(400, "invalid-fault", error);
        faults.Add(std::move(*rule));
        return HttpReply::Json(200, {{"Success", true}});
    });
    router.Add("DELETE", "/dev/faults", [&faults](HttpRequest&) {
        faults.Clear();
        return HttpReply::Json(200, {{"Success", true}});
    });
    router.AddSocket("/dev/echo", [](const std::shared_ptr<Http::WebSocketChannel>& channel, const HttpRequest&) {
        // The callback holds no share in the channel, so it cannot keep a closed one alive. A
        // message that arrives after the channel is gone is dropped.
        std::weak_ptr<Http::WebSocketChannel> weak = channel;
        Http::ChannelCallbacks callbacks;
        callbacks.OnMessage = [weak](const std::string& text) {
            if (const auto open = weak.lock()) open->Send(text);
        };
        return callbacks;
    });
}

void AddClockRoutes(Http::Router& router, std::atomic<int64_t>& offsetSeconds) {
    router.Add("POST", "/dev/clock", [&offsetSeconds](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        // Dated windows (campaigns) need a moment of their own, whatever day the test runs on.
        const auto at = body ? body->find("UnixSeconds") : nlohmann::json::const_iterator();
        // UnixSeconds wins when both fields are sent; AdvanceSeconds is then ignored.
        if (body && at != body->end()) {
            // The type is tested before the value is read, because get would throw on a string.
            // The bounds also keep the subtraction below from overflowing.
            if (!at->is_number_integer() || at->get<int64_t>() < 1 || at->get<int64_t>() > LastUnixSecond)
                return HttpReply::Error(400, "invalid-clock", "UnixSeconds must be a moment from 1970 to 9999.");
            // The offset is measured from the real clock, so it replaces earlier shifts instead of
            // adding to them. With real time at 1000000, a request for 1000600 stores 600 and one
            // for 999000 stores -1000.
            const int64_t offset = at->get<int64_t>() - Platform::Time::ToUnixSeconds(Platform::Time::Now());
            offsetSeconds = offset;
            return HttpReply::Json(200, {{"Success", true}, {"OffsetSeconds", offset}});
        }
        const auto advance = body ? body->find("AdvanceSeconds") : nlohmann::json::const_iterator();
        // The limit is 316224000 seconds for one call; repeated calls add up beyond it.
        if (!body || advance == body->end() || !advance->is_number_integer() || advance->get<int64_t>() < 0 ||
            advance->get<int64_t>() > int64_t{10} * 366 * 86400)
            return HttpReply::Error(400, "invalid-clock", "AdvanceSeconds must be 0 to ten years.");
        // The atomic addition returns the new total, so the reply carries the whole offset and not
        // this step: 60 after an earlier 3600 answers 3660.
        const int64_t offset = offsetSeconds += advance->get<int64_t>();
        return HttpReply::Json(200, {{"Success", true}, {"OffsetSeconds", offset}});
    });
}

void AddMatchStepRoutes(Http::Router& router, Matches::MatchHost& host) {
    router.Add("POST", "/dev/matches/step", [&host](HttpRequest& request) {
        const auto body = Http::ParseJsonObject(request.Body);
        const auto ticks = body ? body->find("Ticks") : nlohmann::json::const_iterator();
        if (!body || ticks == body->end() || !ticks->is_number_integer() || ticks->get<int64_t>() < 1 ||
            ticks->get<int64_t>() > MaxSteppedTicks)
            return HttpReply::Error(400, "invalid-step", "Ticks must be 1 to 36000.");
        // The range check above lets the count fit an int. An empty result means that this host
        // does not take manual steps.
        const auto stepped = host.Step(static_cast<int>(ticks->get<int64_t>()));
        if (!stepped) return HttpReply::Error(400, "invalid-step", "The server's matches tick by themselves.");
        auto matches = nlohmann::json::array();
        for (const auto& match : *stepped)
            matches.push_back({{"MatchId", match.MatchId}, {"Tick", match.Tick}, {"Finished", match.Finished}});
        return HttpReply::Json(200, {{"Success", true}, {"Matches", std::move(matches)}});
    });
}

} // namespace Pelloran::Server::Host
