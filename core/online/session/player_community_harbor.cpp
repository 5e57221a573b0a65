/*
 * Sends wardrobe changes and reads or changes the player's guild through the shared gateway. The
 * wardrobe call waits for its answer to check the owner; the guild call hands the gateway's task
 * straight back.
 */
#include "core/online/guild_records.h"
#include "core/online/harbor_wardrobe.h"
#include "core/online/session/player_community_client.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

Platform::Task<RemoteCallResult<HarborWardrobe>>
PlayerCommunityClient::Dress(std::string accessToken, std::string owner, TailorRequest request) {
    // The owner is not moved into the call because the check after the wait still needs it. It is
    // sent and compared exactly as given, without trimming, so the caller must pass the precise
    // id.
    auto reply = co_await gateway_.SendAsync<HarborWardrobe>(RemoteHttpMethod::Post,
                                                             "/profiles/" + EscapeUriDataString(owner) + "/wardrobe",
                                                             ToJson(request).dump(), std::move(accessToken));
    // Another player's wardrobe is never shown as this one's.
    if (reply.Success && reply.Value->Owner != owner)
        co_return RemoteCallResult<HarborWardrobe>::Rejected(reply.StatusCode, "wrong-owner",
                                                             "The server answered another player's wardrobe.");
    co_return reply;
}

Platform::Task<RemoteCallResult<GuildSummary>> PlayerCommunityClient::Guild(std::string accessToken,
                                                                            std::optional<GuildAction> action,
                                                                            Platform::CancellationToken cancellation) {
    // Without an action this only reads the guild with a GET and an empty body; with one, the same
    // path takes a POST.
    if (!action)
        return gateway_.SendAsync<GuildSummary>(RemoteHttpMethod::Get, "/community/guild", "", std::move(accessToken),
                                                std::move(cancellation));
    return gateway_.SendAsync<GuildSummary>(RemoteHttpMethod::Post, "/community/guild", ToJson(*action).dump(),
                                            std::move(accessToken), std::move(cancellation));
}

} // namespace Pelloran::Core::Online
