#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/matches/match_host.h"
#include "server/matches/matchmaker.h"
#include "server/store/database.h"

namespace Pelloran::Server::Community {

// The players' community: the paged player list, friends and invitations, public profiles and
// appearance, renames, and the results of matches. Every route takes the bearer token (401
// "not-authenticated" without a valid one); bodies are JSON objects (400 "invalid-json" otherwise).
// A card (PublicPlayerData) is {PlayerId, DisplayName, CommanderLanguage, Trophies, VersusWins, Rank
// (place on the trophy ranking, equal trophies share it), Relationship ("Self", "Friend", "Sent",
// "Received", "None"), InviteId and InviteMode (a friend's open match invitation to the caller),
// Revision (the player's recorded matches plus renames: it only grows)}.
//
// GET "/community/me" -> {Success, Replaced: false, Settled: false, PendingInvites (open match
//   invitations from friends), Player: the caller's card}.
// GET "/community/players?page=&name=&friends=true&since=" -> {Version, Players, Total, Page, Me}:
//   30 a page; friends=true lists friends and requests both ways (invitations first, then requests
//   received, friends, requests sent); name keeps the players whose name holds it (any letter case)
//   or whose id it is; otherwise the whole trophy ranking. Version is a digest of the page: with
//   since equal to it the answer is held up to 8 s until the page differs. 400 "invalid-page" for a
//   page that is not a number.
// GET "/community/profiles/{id}" -> PlayerProfileDetails of any player the server knows: public by
//   design (the card, the appearance, level, best wave, unlocked count, recorded results and the
//   showcase codes; never the wallet). 404 "player-not-found".
// POST "/community/friends" {PlayerId, Action: "request" | "accept" | "remove"} -> {Success,
//   PendingInvites, Player: the target's card}. A request to a player who asked first makes them
//   friends. 400 "invalid-action", 400 "invalid-target" (blank or oneself), 404 "player-not-found",
//   409 "no-friend-request" (accepting what was never asked).
// POST "/community/decline" {InviteId} -> {Success}: the inviter is told "invite-declined".
//   400 "invalid-request" for a blank id; 404 "invite-closed" for one not open to the caller.
// POST "/community/profile" {AvatarUnitId, Biography, Region, ExpectedRevision} -> the saved
//   PlayerProfileDetails. 400 "invalid-appearance" (not an avatar key, or a biography or region the
//   game's presentation rules refuse), 409 "stale-revision", 403 "avatar-not-owned" (neither the
//   default avatar nor unlocked in the saved profile).
// POST "/community/name" {DisplayName, CommanderLanguage, RequestId} -> {Success, Player: the
//   renamed card}. The price (20 diamonds) leaves the saved profile in the same transaction as the
//   new name (profile, account and identities); the same RequestId again answers the same success
//   and charges nothing. 400 "invalid-name" (the name rules' code when they give one),
//   400 "invalid-language", 400 "invalid-request" (blank RequestId), 409 "profile-not-found" (no
//   saved profile to charge), 409 "insufficient-diamonds".
// POST "/community/results" {MatchId, WinnerPlayerId} -> {Success, Settled, Player, Receipt}. The
//   server settles only from its own records; WinnerPlayerId is a hint it never takes (a differing
//   hint is logged). A match of the caller still running answers Settled false (ask again); one the
//   server paired but did not run is settled with no trophy change (Authority "device"). 400
//   "invalid-result" (blank MatchId), 400 "result-rejected" (no such match of the caller).
// GET "/community/results/{id}" -> MatchResultReceipt {MatchId, Settled, Outcome, HasTrophyChange,
//   Streak, TrophiesBefore, TrophiesAfter, TrophyChange, FinishedAtUtc, RulesVersion, Authority:
//   "server"}. 404 "result-not-found".
// The codes other features keep that a public profile shows: the wardrobe's visible code
// (StyleCode) and the fleet's keepsake shelf (Shelf); an empty function shows 0.
struct CommunityShowcase {
    std::function<int64_t(const std::string& playerId)> StyleCode;
    std::function<int64_t(const std::string& playerId)> Shelf;
};

void AddCommunityRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                        Matches::MatchRecords& records, Matches::Matchmaker& matchmaker, std::function<int64_t()> clock,
                        CommunityShowcase showcase = {});

} // namespace Pelloran::Server::Community
