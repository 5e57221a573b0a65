#pragma once

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Overclock {

// The player's overclock modules, kept inside the saved profile: the profile's revision is the one
// revision of both. Every route takes the bearer token; the path's player id must be the token's
// player (401 "not-authenticated", 403 "forbidden"), and a malformed id answers 400
// "invalid-player-id". Every answer is an `OverclockOperationResult` {Success, Duplicate, ErrorCode,
// Message, RequestId, Diamonds, Revision, CommittedRevision, CommittedDiamonds, State, ModuleIds}.
//
// GET "/overclock/{id}" → 200 {Success true, State, Revision, Diamonds} of the saved profile; a
// player without one has an empty State and Revision 0.
//
// POST "/overclock/{id}/draw" with an `OverclockDrawRequest` {TacticalGear, PoolId, Count, RequestId,
// ExpectedRevision}; POST "/overclock/{id}/equip" with an `OverclockEquipRequest` {Loadout,
// ExpectedRevision, RequestId}. Both:
//   - 400 "invalid-json" for a body that is not a JSON object, 400 "invalid-request" when a field is
//     missing or of the wrong kind, or RequestId is not 1 to 128 printable characters;
//   - a request id already served answers its first answer again with Duplicate true, whatever the
//     revision, without running again (409 "request-conflict" when it served the other route);
//   - else 409 "revision-conflict" (with the saved Revision) unless ExpectedRevision is the saved one;
//   - a refusal of the rules (an unknown pool, a bad count, too few diamonds; a hero not unlocked, a
//     module not owned or not fitting) answers 200 with Success false and the rules' ErrorCode and
//     Message, changing nothing;
//   - a success saves the profile at Revision + 1 with the new State and Diamonds and answers them,
//     with ModuleIds (the drawn ones, in order) and CommittedRevision = Revision.
// The answer is recorded under the request id in the same transaction as the profile it changed.
//
// POST "/overclock/{id}/ancient-chest" with a chest request {TacticalGear, RequestId, ChoiceId, Count,
// ExpectedRevision, Profile} → 200 {Success, Duplicate, ErrorCode, Message, Profile, Revision,
// Prizes [{Id, Amount}]}. It is judged on the saved profile; the uploaded Profile is not trusted.
// Without ChoiceId, Count must be exactly the chests the saved co-op waves earned and are not yet
// claimed (400 "chest-unavailable"); with ChoiceId and Count 0, one "s_amplifier_choice" ticket
// becomes that S-tier amplifier (400 "chest-choice"). 400 "chest-overflow" when a balance would pass
// what a profile holds, 404 "profile-not-found" without a saved profile, 400 "invalid-request" for a
// malformed body; the request id and revision rules are those above (409 "revision-conflict",
// "request-conflict"). A success saves the profile at Revision + 1 with its new Currencies,
// Inventory, Overclock and AncientChestsClaimed, and answers the whole saved profile.
void AddOverclockRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens);

} // namespace Pelloran::Server::Overclock
