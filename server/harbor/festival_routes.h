#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/festival/festival_records.h"
#include "server/auth/access_tokens.h"
#include "server/harbor/festival_book.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Harbor {

// POST "/profiles/{id}/harbor" with a `FestivalRequest` {Action, Hero, Season, Day, Option, Revision}
// → 200 `FestivalSnapshot` {PlayerId, Status, ServerUtc, SharedDamage, Window, Book}. The bearer token
// must be the path's player (401 "not-authenticated", 403 "forbidden"), a malformed id answers 400
// "invalid-player-id" and a body that is not a JSON object 400 "invalid-json".
//
// The server keeps each player's book. Every call first brings it to the server's festival day and
// counts the player's matches from the server's own records (see FestivalTallyOf); any change
// raises the book's Revision. "visit" answers Status "ok"; every other action is judged by
// ApplyFestivalAction against the request's Revision, Day and Season. Payments go into the book's
// ledger, which the device reconciles into its profile.
//
// The sky whale is fought in co-op on the weekend: each co-op match played out on the week's
// Saturday or Sunday deals WhaleHit damage, and a won one (the week's boss beaten) WhaleHit more.
// SharedDamage is every player's damage of the week together.
void AddFestivalRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                       std::function<int64_t()> clock, Core::Festival::FestivalWindow window = {});

constexpr int32_t WhaleHit = 20;

// The player's counters for the book's day and week (and its returning week), from the server's
// match records: matches ended by a surrender count for no one; a win counts in a trial, a co-op
// match or a ranked versus match, never in a friendly one. A versus match is ranked by its recorded
// flag; a row recorded before the flag was kept is ranked when it moved the player's trophies. The
// kills are the player's own lane's, summed; Longest is the highest wave one match reached. Takes
// no lock: call it under the database's.
FestivalTally FestivalTallyOf(Store::Database& database, const std::string& playerId,
                              const Core::Festival::FestivalBook& book);

// Every player's whale damage in the week together. Takes no lock.
int32_t FestivalSharedDamage(Store::Database& database, int32_t week);

} // namespace Pelloran::Server::Harbor
