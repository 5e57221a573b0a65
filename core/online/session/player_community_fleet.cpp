/*
 * Posts a fleet order for one player and passes on the answered deck, but turns a deck that names
 * another owner into a rejection.
 */
#include "core/online/session/player_community_client.h"
#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Online {

Platform::Task<RemoteCallResult<FleetDeck>> PlayerCommunityClient::Fleet(std::string accessToken, std::string owner,
                                                                         FleetOrder order,
                                                                         Platform::CancellationToken cancellation) {
    using Result = RemoteCallResult<FleetDeck>;
    // The trimmed id serves both the path and the owner check below, so " p7 " is sent and
    // compared as "p7".
    const std::string id = Platform::Text::Trim(owner);
    if (id.empty()) co_return Result::Rejected(0, "invalid-owner", "A fleet call needs the owner's player id.");
    // With the replace handler, invalid UTF-8 in the order becomes a substitute character; the
    // default handler would make dump throw.
    std::string body = ToJson(order).dump(-1, ' ', false, Platform::Json::json::error_handler_t::replace);
    auto reply = co_await gateway_.SendAsync<FleetDeck>(
        RemoteHttpMethod::Post, "/profiles/" + EscapeUriDataString(id) + "/fleet", std::move(body),
        std::move(accessToken), std::move(cancellation));
    // Another player's deck must never be drawn as the player's own.
    if (reply.Success && reply.Value->Owner != id)
        co_return Result::Rejected(reply.StatusCode, "owner-mismatch", "The fleet answered for another player.");
    co_return reply;
}

} // namespace Pelloran::Core::Online
