#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/online/cloud_fleet.h"
#include "core/online/guild_records.h"
#include "core/online/harbor_wardrobe.h"
#include "core/online/reels/arena_reel.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/session/community_records.h"
#include "core/online/session/match_history_records.h"
#include "core/online/session/online_session_records.h"

namespace Pelloran::Core::Online {

// The player's calls to the game server's community and session routes; every one carries the
// bearer token it is given, in the header only.
class PlayerCommunityClient {
public:
    PlayerCommunityClient(RemoteBackendConfiguration configuration, std::shared_ptr<IRemoteHttpTransport> transport);

    // POST "/auth/game-account/resume" (newClient: "?newClient=1") with "{}": the session's next
    // token; the one given stops working.
    Platform::Task<RemoteCallResult<OnlineAuthenticationEnvelope>>
    Resume(std::string accessToken, Platform::CancellationToken cancellation, bool newClient);
    // GET "/auth/game-account/status" (watch: "?watch=1", which the server may hold up to 3 s).
    Platform::Task<RemoteCallResult<CommunityReply>>
    SessionStatus(std::string accessToken, Platform::CancellationToken cancellation, bool watch);
    // POST "/auth/game-account/logout" with "{}"; not cancellable, so a sign-out's revocation is
    // never cut short.
    Platform::Task<RemoteCallResult<CommunityReply>> Logout(std::string accessToken);

    // POST "/matchmaking/finished/" + the escaped id + "/ack" with "{}": the game has shown this
    // finished match's result.
    Platform::Task<RemoteCallResult<CommunityReply>> AcknowledgeBattle(std::string accessToken, std::string matchId);
    // POST "/matchmaking/trial/" + the escaped id + "/abandon" with "{}": the player gives up a trial
    // the server runs.
    Platform::Task<RemoteCallResult<CommunityReply>> AbandonTrial(std::string accessToken, std::string matchId);
    // POST "/matchmaking/coop/{id}/leave": the player leaves a running co-op match for good.
    Platform::Task<RemoteCallResult<CommunityReply>> LeaveCoop(std::string accessToken, std::string matchId);
    // GET "/community/reunion/" + the escaped id: the rematch offer after a match.
    Platform::Task<RemoteCallResult<CrewReply>> Reunion(std::string accessToken, std::string matchId);
    // GET "/community/league": the monthly cup.
    Platform::Task<RemoteCallResult<CupBoard>> League(std::string accessToken);

    // Players, friends, public profiles, renames and match results.

    // GET "/community/me": the caller's own card and the count of invitations waiting for them.
    Platform::Task<RemoteCallResult<CommunityReply>> Me(std::string accessToken,
                                                        Platform::CancellationToken cancellation = {});
    // GET "/community/players?page=" max(0, page), "&name=" the escaped name when one is given,
    // "&friends=true" for friends only, "&since=" the escaped version for a long poll (the server
    // holds the answer up to ListWaitSeconds for the page to change).
    Platform::Task<RemoteCallResult<CommunityPageData>> List(std::string accessToken, int32_t page, std::string name,
                                                             bool friends, std::string since,
                                                             Platform::CancellationToken cancellation = {});
    // GET "/community/profiles/" + the escaped id. Details of another player than the one asked
    // for are refused as "player-mismatch".
    Platform::Task<RemoteCallResult<PlayerProfileDetails>> Profile(std::string accessToken, std::string playerId);
    // POST "/community/friends" with PlayerId and Action ("request", "accept" or "remove"); the
    // reply's Player is the target with the new relationship (another player's card is refused as
    // "player-mismatch").
    Platform::Task<RemoteCallResult<CommunityReply>> Friend(std::string accessToken, std::string target,
                                                            std::string action);
    // POST "/community/decline" with InviteId; "invite-closed" when it was withdrawn, answered or expired.
    Platform::Task<RemoteCallResult<CommunityReply>> Decline(std::string accessToken, std::string inviteId);
    // POST "/community/name" with DisplayName, CommanderLanguage (empty keeps it) and RequestId. The
    // server charges the rename's diamonds on the saved profile in the same request, once per request
    // id (a blank one becomes a new GUID), so a retried confirmation is never charged twice.
    Platform::Task<RemoteCallResult<CommunityReply>> Rename(std::string accessToken, std::string name,
                                                            std::string commanderLanguage, std::string requestId = {});
    // POST "/community/profile": the saved details; 409 for a stale ExpectedRevision,
    // "avatar-not-owned" for an avatar the account has not unlocked.
    Platform::Task<RemoteCallResult<PlayerProfileDetails>> SaveAppearance(std::string accessToken,
                                                                          ProfileAppearanceRequest request);
    // POST "/community/results": a rejected result answers 400. A receipt for another match than the
    // one sent is refused as "receipt-mismatch".
    Platform::Task<RemoteCallResult<CommunityReply>> Result(std::string accessToken, CommunityResultRequest request);
    // GET "/community/results/" + the escaped id: the server's settlement; a receipt of another match
    // is refused as "receipt-mismatch".
    Platform::Task<RemoteCallResult<MatchResultReceipt>> ResultReceipt(std::string accessToken, std::string matchId);

    // How long the server may hold a long poll of the list.
    static constexpr double ListWaitSeconds = 8.0;

    // ---

    // Match history, films and the balcony.

    // GET "/community/history?page=" + max(0, page): one page of the caller's finished PvP matches,
    // newest first.
    Platform::Task<RemoteCallResult<MatchHistoryPageData>> History(std::string accessToken, int32_t page);
    // GET "/community/history/" + the escaped id + "/film": the film of one of the caller's matches.
    Platform::Task<RemoteCallResult<ArenaReel>> Watch(std::string accessToken, std::string matchId);
    // GET "/community/balcony/" + the escaped friend id: the friend's running match, which the server
    // may hold up to BalconySeconds for one to start.
    Platform::Task<RemoteCallResult<SkyBroadcast>> Balcony(std::string accessToken, std::string friendId,
                                                           Platform::CancellationToken cancellation);
    static constexpr double BalconySeconds = 4.0;

    // ---

    // The wardrobe and the guild.

    // POST "/profiles/" + the escaped owner + "/wardrobe" with the request: the owner's wardrobe after
    // it, taken only when it is the owner's.
    Platform::Task<RemoteCallResult<HarborWardrobe>> Dress(std::string accessToken, std::string owner,
                                                           TailorRequest request);
    // GET "/community/guild" without an action, POST with one: the player's guild this week.
    Platform::Task<RemoteCallResult<GuildSummary>> Guild(std::string accessToken, std::optional<GuildAction> action,
                                                         Platform::CancellationToken cancellation = {});

    // ---

    // The cloud fleet.

    // POST "/profiles/" + the escaped owner + "/fleet" with the order: the owner's fleet after it. A
    // deck for another player is refused as "owner-mismatch"; a blank owner is refused without a call.
    Platform::Task<RemoteCallResult<FleetDeck>> Fleet(std::string accessToken, std::string owner, FleetOrder order,
                                                      Platform::CancellationToken cancellation);

    // ---

    // The watching status call's wait on top of the time-out.
    static constexpr double WatchSeconds = 3.0;

private:
    RemoteBackendGateway gateway_;
};

} // namespace Pelloran::Core::Online
