#include "core/online/session/player_community_client.h"

namespace Pelloran::Core::Online {

PlayerCommunityClient::PlayerCommunityClient(RemoteBackendConfiguration configuration,
                                             std::shared_ptr<IRemoteHttpTransport> transport)
    : gateway_(std::move(configuration), std::move(transport)) {}

Platform::Task<RemoteCallResult<OnlineAuthenticationEnvelope>>
PlayerCommunityClient::Resume(std::string accessToken, Platform::CancellationToken cancellation, bool newClient) {
    return gateway_.SendAsync<OnlineAuthenticationEnvelope>(
        RemoteHttpMethod::Post, newClient ? "/auth/game-account/resume?newClient=1" : "/auth/game-account/resume", "{}",
        std::move(accessToken), std::move(cancellation));
}

Platform::Task<RemoteCallResult<CommunityReply>>
PlayerCommunityClient::SessionStatus(std::string accessToken, Platform::CancellationToken cancellation, bool watch) {
    return gateway_.SendAsync<CommunityReply>(
        RemoteHttpMethod::Get, watch ? "/auth/game-account/status?watch=1" : "/auth/game-account/status", "",
        std::move(accessToken), std::move(cancellation), watch ? WatchSeconds : 0.0);
}

Platform::Task<RemoteCallResult<CommunityReply>> PlayerCommunityClient::Logout(std::string accessToken) {
    return gateway_.SendAsync<CommunityReply>(RemoteHttpMethod::Post, "/auth/game-account/logout", "{}",
                                              std::move(accessToken));
}

Platform::Task<RemoteCallResult<CommunityReply>> PlayerCommunityClient::AcknowledgeBattle(std::string accessToken,
                                                                                          std::string matchId) {
    return gateway_.SendAsync<CommunityReply>(RemoteHttpMethod::Post,
                                              "/matchmaking/finished/" + EscapeUriDataString(matchId) + "/ack", "{}",
                                              std::move(accessToken));
}

Platform::Task<RemoteCallResult<CommunityReply>> PlayerCommunityClient::AbandonTrial(std::string accessToken,
                                                                                     std::string matchId) {
    return gateway_.SendAsync<CommunityReply>(RemoteHttpMethod::Post,
                                              "/matchmaking/trial/" + EscapeUriDataString(matchId) + "/abandon", "{}",
                                              std::move(accessToken));
}

Platform::Task<RemoteCallResult<CrewReply>> PlayerCommunityClient::Reunion(std::string accessToken,
                                                                           std::string matchId) {
    return gateway_.SendAsync<CrewReply>(RemoteHttpMethod::Get, "/community/reunion/" + EscapeUriDataString(matchId),
                                         "", std::move(accessToken));
}

Platform::Task<RemoteCallResult<CupBoard>> PlayerCommunityClient::League(std::string accessToken) {
    return gateway_.SendAsync<CupBoard>(RemoteHttpMethod::Get, "/community/league", "", std::move(accessToken));
}

} // namespace Pelloran::Core::Online
