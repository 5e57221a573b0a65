#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Fleet {

// The guild a player sits in, as the guild knows it.
struct FleetGuild {
    std::string Seat;
    // The guild's name index.
    int32_t Banner = 0;
    // The player's co-op points this week.
    int32_t Points = 0;
    // The player beat the week's co-op boss on the day asked about: one more strike that day.
    bool ClearedToday = false;
};

// What the fleet asks of the community and the guild, given by the host so the fleet owns neither.
// Either may be missing: then nobody is a friend and nobody sits in a guild. Both are called outside
// the fleet's database lock, so they may use the database themselves.
struct FleetPeers {
    std::function<bool(const std::string& player, const std::string& other)> AreFriends;
    // The player's guild at the moment (unix seconds); none outside a guild.
    std::function<std::optional<FleetGuild>(const std::string& player, int64_t unixSeconds)> GuildOf;
};

// The cloud fleet of each player.
//
// POST "/profiles/{owner}/fleet" with a FleetOrder {Action, Seat, Friend, Day, Choice, Index, Revision}
// answers 200 with the owner's FleetDeck after the order (Owner = the token's player, Friend = the
// order's). Days turn at 00:00 UTC (day = unix seconds / 86400 + 3, so day % 7 is 0 on Mondays), weeks
// on Mondays (week = day / 7). The deck's Status:
//   "ok"          a "visit": the deck as it is;
//   "applied"     the order was carried out (Revision rose);
//   "refresh"     the order's Revision, Day or Seat is not the deck's, or the deck does not allow the
//                 order (nothing to deliver or claim, not affordable or locked, nothing to show);
//   "membership"  "strike", "build" or "trade" outside a guild;
//   "pledged"     a "strike" for a guild other than the one the player first struck for this week;
//   "empty"       a "strike" without strikes left today (1 a day, 1 more after beating the co-op boss);
//   "not-friends" a "gift" to someone who is not a friend (or to oneself);
//   "already"     a "gift" to a friend already given one today;
//   "limit"       a "gift" after 5 sent today, or to a friend who took in 5 today;
//   "unchanged"   a "show" or "permit" that changes nothing.
// Actions: "strike" (Choice: a chord code) deals CloudFleet::Power on today's target to the guild's
// armour, gives 3 medals on the target (else 2) and 1 wood, and keeps the guild's best strike of the
// day for the race (the week's distance is the sum of the daily bests); "build" delivers 1 wood for 1
// medal, once a day; "claim" (Choice: task 0..3); "prize" takes last week's race medals when two or
// more guilds raced; "trade" (Choice: keepsake 0..8); "show" (Choice: keepsake id 1..9 or 0 to empty,
// Index: slot 0..2); "permit" (Choice: 1 to let friends watch, 0 to stop); "gift" gives the friend 1
// medal. The race lists the week's ten best fleets and the player's own when below them; a line's Sail
// counts the members sailing for that guild.
// Refusals: 400 "invalid-player-id" for a malformed owner; 401 "not-authenticated" without a valid
// token; 403 "forbidden" for another player's fleet; 400 "invalid-json" for a body that is not a JSON
// object; 400 "invalid-order" for an unknown action or a Choice or Index outside the action's range;
// 400 "invalid-friend" for a malformed Friend.
void AddFleetRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens, FleetPeers peers,
                    std::function<int64_t()> clock);

// Whether the player lets friends watch their matches. Takes the database lock: call it outside one.
bool SharesMatches(Store::Database& database, const std::string& player);
// The keepsakes on the player's display shelf, 0 for none. Takes the database lock.
int64_t ShelfOf(Store::Database& database, const std::string& player);

} // namespace Pelloran::Server::Fleet
