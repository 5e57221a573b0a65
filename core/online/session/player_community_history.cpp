/*
 * Fetches match history pages, the film of one match and a friend's broadcast. These are plain
 * GETs whose gateway tasks go back to the caller unchanged, failures included.
 */
#include "core/online/session/player_community_client.h"

#include <algorithm>
#include <string>

namespace Pelloran::Core::Online {

Platform::Task<RemoteCallResult<MatchHistoryPageData>> PlayerCommunityClient::History(std::string accessToken,
                                                                                      int32_t page) {
    // A negative page is raised to the first one: -3 asks for page=0.
    return gateway_.SendAsync<MatchHistoryPageData>(RemoteHttpMethod::Get,
                                                    "/community/history?page=" + std::to_string(std::max(0, page)), "",
                                                    std::move(accessToken));
}

Platform::Task<RemoteCallResult<ArenaReel>> PlayerCommunityClient::Watch(std::string accessToken, std::string matchId) {
    // The match id is escaped because it is a path segment: a slash in it would otherwise change
    // the route.
    return gateway_.SendAsync<ArenaReel>(RemoteHttpMethod::Get,
                                         "/community/history/" + EscapeUriDataString(matchId) + "/film", "",
                                         std::move(accessToken));
}

Platform::Task<RemoteCallResult<SkyBroadcast>>
PlayerCommunityClient::Balcony(std::string accessToken, std::string friendId,
                               Platform::CancellationToken cancellation) {
    // Unlike the two calls above, this one passes on the caller's cancellation and gives
    // BalconySeconds as a further argument.
    return gateway_.SendAsync<SkyBroadcast>(RemoteHttpMethod::Get,
                                            "/community/balcony/" + EscapeUriDataString(friendId), "",
                                            std::move(accessToken), std::move(cancellation), BalconySeconds);
}

} // namespace Pelloran::Core::Online
