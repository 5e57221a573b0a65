#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/online/harbor_wardrobe.h"
#include "server/accounts/account_store.h"
#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/matches/match_host.h"
#include "server/profiles/profile_store.h"
#include "server/store/database.h"

namespace Pelloran::Server::Harbor {

// The player's harbor: the wardrobe, the guild and the star album. Every route takes the bearer
// token; a path's player id must be the token's player (401 "not-authenticated", 403 "forbidden"),
// and a malformed id answers 400 "invalid-player-id".
//
// POST "/profiles/{owner}/wardrobe" with a `TailorRequest` {Action, Slot, Item, Revision} → 200
// `HarborWardrobe` {Owner, Status, Code, Sails, Lifetime, Revision, Owned, Free, Gold, Seals,
// Collector}. What the player owns comes from the server's own records, never from the request:
// Sails are the player's server matches not ended by a surrender, Seals the cup stage of the
// season, Lifetime the lifetime road card and Collector the season's collector pass of the saved
// profile; owned items are the fund tiers claimed here, the cup's seal items (Title 1..3; Gate,
// Board and Victory 3 and 4 from stages 1, 2 and 3), the collector pass's items (Orb, Card and
// Frame 3 and 4) and the festival keepsakes of the saved profile (Board 1, Gate 1, Title 5,
// Victory 5). "visit" answers Status "ok"; "equip" and "claim" are judged by the wardrobe's own
// rules and a change raises the revision; "refresh" (a stale revision), "locked", "invalid" and
// "ok" (nothing to change) answer 200 with the wardrobe unchanged. 400 "invalid-json" for a body
// that is not a JSON object.
//
// GET "/community/guild" → 200 `GuildSummary` of the server's current week (Members empty without
// a guild). POST "/community/guild" with a `GuildAction` {Action, Invite, Seat, Banner} → 200 the
// summary after it:
//   "create" Banner 0..15 (400 "guild-banner"); the creator leads and gets a fresh invite.
//   "join" Invite of 8 characters of "23456789ABCDEFGHJKLMNPQRSTUVWXYZ" (400 "guild-invite"), of a
//     guild that exists (404 "guild-invite") and has room for one more of 20 (409 "guild-full").
//   Both refuse a player already in a guild: 409 "guild-already-member".
//   "leave" and "rotate" need Seat = the player's guild (409 "guild-stale"). Leaving renews the
//     invite, hands the lead to the earliest member left, and the last one out closes the guild.
//     Only the leader rotates: 409 "guild-leader".
//   Any other action: 400 "guild-action".
// Points are counted per week and guild; a player's personal points stay theirs across guilds. They
// are earned by the co-op matches the server runs, as each settles (MatchRecords::Record); Cleared
// once the guild's points reach CoopWeek::GuildGoal.
//
// PUT "/profiles/{id}/star-album" with a `StarAlbum` → 200 the album the server keeps: the saved one
// combined with the upload (the saved album first, so a halo change made against an older revision
// is dropped). 400 "invalid-star-album" for an album that is not valid, 400 "star-album-full" when
// the two together hold more than the album's capacity.
void AddHarborRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                     Profiles::ProfileStore& profiles, Accounts::AccountStore& accounts, Matches::MatchRecords& matches,
                     std::function<int64_t()> clock);

// The guild a player sits in at a moment, for the features that reward membership.
struct GuildSeat {
    std::string Seat;
    int32_t Banner = 0;
    // The player's co-op points in the week holding the moment.
    int32_t Points = 0;
};
// None outside a guild. Takes the database lock: call it outside one.
std::optional<GuildSeat> GuildSeatOf(Store::Database& database, const std::string& playerId, int64_t unixSeconds);

// The appearance code the player wears, 0 before the first visit. Takes the database lock.
int64_t WornCodeOf(Store::Database& database, const std::string& playerId);

// The wardrobe a "visit" answers (Status "ok"), for the features that hand it out with their own
// records. Takes the database lock: call it outside one.
Core::Online::HarborWardrobe WardrobeOf(Store::Database& database, Profiles::ProfileStore& profiles,
                                        Matches::MatchRecords& matches, const std::string& owner, int64_t nowUnix);

} // namespace Pelloran::Server::Harbor
