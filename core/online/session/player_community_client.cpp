/*
 * Turns each community or session call of the player into one HTTP request through the gateway and
 * hands back its typed result. The client holds nothing but the gateway, so the caller supplies
 * the token every time and must switch to the new one after a resume. Most methods pass the
 * gateway's task straight on. Those that ask about a particular player or match may instead wait
 * for the reply and compare its id with the one asked for, turning a successful reply about
 * something else into a rejection.
 */
#include "core/online/session/player_community_client.h"

#include <algorithm>

#include "platform/base/guid.h"
#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Online {

PlayerCommunityClient::PlayerCommunityClient(RemoteBackendConfiguration configuration,
                                             std::shared_ptr<IRemoteHttpTransport> transport)
    : gateway_(std::move(configuration), std::move(transport)) {}

Platform::Task<RemoteCallResult<OnlineAuthenticationEnvelope>>
PlayerCommunityClient::Resume(std::string accessToken, Platform::CancellationToken cancellation, bool newClient) {
    // The session's next token arrives in the reply's Session. It is not remembered here, so the
    // caller has to store it before making another call.
    return gateway_.SendAsync<OnlineAuthenticationEnvelope>(
        RemoteHttpMethod::Post, newClient ? "/auth/game-account/resume?newClient=1" : "/auth/game-account/resume", "{}",
        std::move(accessToken), std::move(cancellation));
}

Platform::Task<RemoteCallResult<CommunityReply>>
PlayerCommunityClient::SessionStatus(std::string accessToken, Platform::CancellationToken cancellation, bool watch) {
    // A watching call may be held by the server, so it passes 3 extra seconds of waiting; without
    // them a held answer could run into the ordinary time-out. A plain status call passes 0.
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
    // Escaping keeps the id within one path segment: an id "a/b" is sent as "a%2Fb", where a bare
    // slash would lead to another route.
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

Platform::Task<RemoteCallResult<CommunityReply>> PlayerCommunityClient::LeaveCoop(std::string accessToken,
                                                                                  std::string matchId) {
    return gateway_.SendAsync<CommunityReply>(RemoteHttpMethod::Post,
                                              "/matchmaking/coop/" + EscapeUriDataString(matchId) + "/leave", "{}",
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

namespace {

// A reply that names another player or match than the one asked about is not taken.
template <class T>
RemoteCallResult<T> Mismatch(const RemoteCallResult<T>& reply, const char* code, const char* message) {
    // The status code of the reply is kept, so a rejection made here can still carry the status of
    // a successful answer. Callers should go by the error code, not by the status.
    return RemoteCallResult<T>::Rejected(reply.StatusCode, code, message);
}

} // namespace

Platform::Task<RemoteCallResult<CommunityReply>> PlayerCommunityClient::Me(std::string accessToken,
                                                                           Platform::CancellationToken cancellation) {
    return gateway_.SendAsync<CommunityReply>(RemoteHttpMethod::Get, "/community/me", "", std::move(accessToken),
                                              std::move(cancellation));
}

Platform::Task<RemoteCallResult<CommunityPageData>>
PlayerCommunityClient::List(std::string accessToken, int32_t page, std::string name, bool friends, std::string since,
                            Platform::CancellationToken cancellation) {
    // The page is always present, so every later part can begin with "&". Page -2 with the name
    // "A&B" and friends set gives "/community/players?page=0&name=A%26B&friends=true"; unescaped,
    // the "&" in the name would start a new parameter.
    std::string path = "/community/players?page=" + std::to_string(std::max(0, page));
    if (!name.empty()) path += "&name=" + EscapeUriDataString(name);
    if (friends) path += "&friends=true";
    if (!since.empty()) path += "&since=" + EscapeUriDataString(since);
    // Only a call with a since version is a long poll, so only that one gets the 8 extra seconds;
    // a first load without a version passes 0.
    return gateway_.SendAsync<CommunityPageData>(RemoteHttpMethod::Get, std::move(path), "", std::move(accessToken),
                                                 std::move(cancellation), since.empty() ? 0.0 : ListWaitSeconds);
}

Platform::Task<RemoteCallResult<PlayerProfileDetails>> PlayerCommunityClient::Profile(std::string accessToken,
                                                                                      std::string playerId) {
    // The id is copied into the path and not moved, because it is compared again after the wait.
    // As a by-value parameter it lives in the coroutine's frame until then.
    auto reply = co_await gateway_.SendAsync<PlayerProfileDetails>(
        RemoteHttpMethod::Get, "/community/profiles/" + EscapeUriDataString(playerId), "", std::move(accessToken));
    // Success is tested first, since Value is only read for a successful reply. Details without a
    // Player are refused too, because nothing in them shows whose they are.
    if (reply.Success && (!reply.Value->Player || reply.Value->Player->PlayerId != playerId))
        co_return Mismatch(reply, "player-mismatch", "The server answered with another player's profile.");
    co_return reply;
}

Platform::Task<RemoteCallResult<CommunityReply>> PlayerCommunityClient::Friend(std::string accessToken,
                                                                               std::string target, std::string action) {
    const Platform::Json::json body = {{"PlayerId", target}, {"Action", action}};
    auto reply = co_await gateway_.SendAsync<CommunityReply>(RemoteHttpMethod::Post, "/community/friends", body.dump(),
                                                             std::move(accessToken));
    // Unlike in Profile, a reply without a Player passes here; only a card that names somebody
    // else is refused. Callers therefore check Player before they use it.
    if (reply.Success && reply.Value->Player && reply.Value->Player->PlayerId != target)
        co_return Mismatch(reply, "player-mismatch", "The server answered about another player.");
    co_return reply;
}

Platform::Task<RemoteCallResult<CommunityReply>> PlayerCommunityClient::Decline(std::string accessToken,
                                                                                std::string inviteId) {
    // The double braces matter: a list of one key and value pair becomes a JSON object, while
    // single braces would make an array of two strings.
    const Platform::Json::json body = {{"InviteId", inviteId}};
    return gateway_.SendAsync<CommunityReply>(RemoteHttpMethod::Post, "/community/decline", body.dump(),
                                              std::move(accessToken));
}

Platform::Task<RemoteCallResult<CommunityReply>> PlayerCommunityClient::Rename(std::string accessToken,
                                                                               std::string name,
                                                                               std::string commanderLanguage,
                                                                               std::string requestId) {
    // " r1 " is sent as "r1", and "  " is replaced by a fresh GUID. That GUID is not handed back,
    // so a caller that may need to repeat a rename must choose the id itself and pass the same one
    // each time.
    std::string request = Platform::Text::Trim(requestId);
    if (request.empty()) request = Platform::Guid::NewGuid();
    const Platform::Json::json body = {
        {"DisplayName", name}, {"CommanderLanguage", commanderLanguage}, {"RequestId", request}};
    return gateway_.SendAsync<CommunityReply>(RemoteHttpMethod::Post, "/community/name", body.dump(),
                                              std::move(accessToken));
}

Platform::Task<RemoteCallResult<PlayerProfileDetails>>
PlayerCommunityClient::SaveAppearance(std::string accessToken, ProfileAppearanceRequest request) {
    // The reply is handed on without the player comparison that Profile makes on the same type.
    return gateway_.SendAsync<PlayerProfileDetails>(RemoteHttpMethod::Post, "/community/profile",
                                                    ToJson(request).dump(), std::move(accessToken));
}

Platform::Task<RemoteCallResult<CommunityReply>> PlayerCommunityClient::Result(std::string accessToken,
                                                                               CommunityResultRequest request) {
    // ToJson only reads the request, which leaves its MatchId intact for the comparison after the
    // wait.
    auto reply = co_await gateway_.SendAsync<CommunityReply>(RemoteHttpMethod::Post, "/community/results",
                                                             ToJson(request).dump(), std::move(accessToken));
    // A reply without a receipt passes, so success alone does not mean that a settlement came with
    // it; callers look at Receipt as well.
    if (reply.Success && reply.Value->Receipt && reply.Value->Receipt->MatchId != request.MatchId)
        co_return Mismatch(reply, "receipt-mismatch", "The server answered with another match's settlement.");
    co_return reply;
}

Platform::Task<RemoteCallResult<MatchResultReceipt>> PlayerCommunityClient::ResultReceipt(std::string accessToken,
                                                                                          std::string matchId) {
    auto reply = co_await gateway_.SendAsync<MatchResultReceipt>(
        RemoteHttpMethod::Get, "/community/results/" + EscapeUriDataString(matchId), "", std::move(accessToken));
    // Here the receipt is the whole reply and not an optional part of it, so its MatchId must
    // equal the requested id exactly, and a receipt with an empty one is refused for any real
    // match id.
    if (reply.Success && reply.Value->MatchId != matchId)
        co_return Mismatch(reply, "receipt-mismatch", "The server answered with another match's settlement.");
    co_return reply;
}

} // namespace Pelloran::Core::Online
